#include "GuncellemeKiti.h"
#include "CredentialCipher.h"
#include "CurlHazirla.h"
#include "IniFile.h"
#include "Installation.h"
#include "SettingsFolder.h"
#include "TProperties.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <curl/curl.h>

namespace {

const QString kBolum = QStringLiteral("Guncelleme");
const QByteArray kBaslik = "SERVANTO-GUNCELLEME 1";
const QString kHazirlik = QStringLiteral(".guncelleme");
const QString kYedek = QStringLiteral(".yedek");
const QString kGunluk = QStringLiteral("yerlestirme");
const QByteArray kGunlukBaslik = "SERVANTO-YERLESTIRME 1";
// A control file is a few lines per file; anything this big is not one.
constexpr qsizetype kKontrolSiniri = 1 << 20;

bool hata(QString *out, const QString &metin)
{
    if (out)
        *out = metin;
    return false;
}

struct Aktarim {
    std::function<bool(const char *, size_t)> yaz;
    std::function<void(qint64)> ilerleme;
    const std::atomic_bool *vazgec = nullptr;
    bool yazilamadi = false;
};

size_t yazCb(char *data, size_t size, size_t count, void *user)
{
    auto *a = static_cast<Aktarim *>(user);
    const size_t n = size * count;
    if (!a->yaz(data, n)) {
        a->yazilamadi = true;
        return 0;
    }
    return n;
}

int ilerlemeCb(void *user, curl_off_t, curl_off_t indirilen, curl_off_t, curl_off_t)
{
    auto *a = static_cast<Aktarim *>(user);
    if (a->vazgec && a->vazgec->load())
        return 1;
    if (a->ilerleme)
        a->ilerleme(qint64(indirilen));
    return 0;
}

GuncellemeKiti::Hata hataTuru(CURLcode rc)
{
    switch (rc) {
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return GuncellemeKiti::Hata::DosyaYok;
    case CURLE_ABORTED_BY_CALLBACK:
        return GuncellemeKiti::Hata::Vazgecildi;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_WRITE_ERROR:
        return GuncellemeKiti::Hata::Aktarim;
    default:
        // Resolving, connecting, TLS, certificate and login failures, and a server that
        // stops answering: the server cannot be used.
        return GuncellemeKiti::Hata::Baglanti;
    }
}

bool yolOlustur(const QString &dosya)
{
    return QDir().mkpath(QFileInfo(dosya).absolutePath());
}

// One line a file of the journal: "E name" when the program had the file (its old copy
// goes to the backup folder), "Y name" when it is new.
struct GunlukSatiri {
    bool eskiVar = false;
    QString ad;
};

bool gunlukYaz(const QString &yol, const QList<GunlukSatiri> &satirlar)
{
    QByteArray metin = kGunlukBaslik + '\n';
    for (const GunlukSatiri &s : satirlar)
        metin += (s.eskiVar ? "E " : "Y ") + s.ad.toUtf8() + '\n';
    // Written whole or not at all, and on the disk before the first file moves.
    QSaveFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(metin) == metin.size() && f.commit();
}

// nullopt for a journal that cannot be read: then nothing may be touched.
std::optional<QList<GunlukSatiri>> gunlukOku(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> satirlar = f.readAll().split('\n');
    if (satirlar.value(0) != kGunlukBaslik)
        return std::nullopt;
    QList<GunlukSatiri> out;
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QByteArray &s = satirlar[i];
        if (s.isEmpty())
            continue;
        const QString ad = QString::fromUtf8(s.mid(2));
        if (s.size() < 3 || (s[0] != 'E' && s[0] != 'Y') || s[1] != ' ' || !guvenliDosyaAdi(ad))
            return std::nullopt;
        out.append({s[0] == 'E', ad});
    }
    return out;
}

} // namespace

GuncellemeAyarlari guncellemeAyarlariOku(const TProperties &profile)
{
    GuncellemeAyarlari a;
    const QString dosya = QString::fromLatin1(Installation::fileName);
    a.sunucu = IniOku(dosya, kBolum, QStringLiteral("Sunucu")).trimmed();
    bool ok = false;
    const int port = IniOku(dosya, kBolum, QStringLiteral("Port")).trimmed().toInt(&ok);
    if (ok && port > 0 && port < 65536)
        a.port = port;
    a.klasor = IniOku(dosya, kBolum, QStringLiteral("Klasor"), profile.CompanyBr).trimmed();
    a.kullanici = IniOku(dosya, kBolum, QStringLiteral("Kullanici"));
    const QString sifre = IniOku(dosya, kBolum, QStringLiteral("Sifre"));
    try {
        a.sifre = profile.decipher(sifre);
    } catch (const CipherError &e) {
        throw settingCipherError(dosya, kBolum, QStringLiteral("Sifre"), e);
    }
    a.sertifika = IniOku(dosya, kBolum, QStringLiteral("Sertifika")).trimmed();
    if (!a.sertifika.isEmpty() && QFileInfo(a.sertifika).isRelative())
        a.sertifika = settingsFile(a.sertifika);
    return a;
}

// ---------------------------------------------------------------- control file

bool guvenliDosyaAdi(const QString &ad)
{
    if (ad.isEmpty() || ad.size() > 400 || ad.startsWith(QLatin1Char('/')) || ad.contains(QLatin1Char('\\'))
        || ad.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : ad)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    const QStringList parcalar = ad.split(QLatin1Char('/'));
    for (const QString &p : parcalar)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return false;
    // The staging folder is the kit's own.
    return parcalar.first().compare(kHazirlik, Qt::CaseInsensitive) != 0;
}

std::optional<QList<int>> surumNumaralari(const QString &surum)
{
    const QStringList parcalar = surum.split(QLatin1Char('.'));
    if (parcalar.size() != 4)
        return std::nullopt;
    QList<int> out;
    for (const QString &p : parcalar) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok || n < 0 || p.isEmpty() || !p.at(0).isDigit())
            return std::nullopt;
        out << n;
    }
    return out;
}

bool surumDahaYeni(const QString &aday, const QString &mevcut)
{
    const auto a = surumNumaralari(aday);
    const auto m = surumNumaralari(mevcut);
    return a && m && *a > *m;
}

std::optional<KontrolDosyasi> kontrolDosyasiCoz(const QByteArray &metin, QString *hataMetni)
{
    if (metin.size() > kKontrolSiniri)
        return hata(hataMetni, QStringLiteral("kontrol dosyası çok büyük")), std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString tum = utf8(metin);
    if (utf8.hasError() || tum.contains(QChar(u'\0')))
        return hata(hataMetni, QStringLiteral("kontrol dosyası UTF-8 metin değil")), std::nullopt;

    KontrolDosyasi k;
    bool baslikVar = false;
    bool tarihVar = false;
    int satirNo = 0;
    for (QString satir : tum.split(QLatin1Char('\n'))) {
        ++satirNo;
        if (satir.endsWith(QLatin1Char('\r')))
            satir.chop(1);
        if (satir.trimmed().isEmpty() || satir.startsWith(QLatin1Char('#')))
            continue;
        const auto red = [&](const QString &neden) {
            hata(hataMetni, QStringLiteral("kontrol dosyası satır %1: %2").arg(satirNo).arg(neden));
            return std::nullopt;
        };
        if (!baslikVar) {
            if (satir.toUtf8() != kBaslik)
                return red(QStringLiteral("başlık \"%1\" değil").arg(QString::fromLatin1(kBaslik)));
            baslikVar = true;
            continue;
        }
        const qsizetype bosluk = satir.indexOf(QLatin1Char(' '));
        const QString anahtar = bosluk < 0 ? satir : satir.left(bosluk);
        const QString deger = bosluk < 0 ? QString() : satir.mid(bosluk + 1);
        if (anahtar == QLatin1String("SURUM")) {
            if (!k.surum.isEmpty() || !surumNumaralari(deger))
                return red(QStringLiteral("sürüm dört sayı olmalı ve bir kez yazılmalı"));
            k.surum = deger;
        } else if (anahtar == QLatin1String("TARIH")) {
            k.tarih = QDate::fromString(deger, QStringLiteral("yyyy-MM-dd"));
            if (tarihVar || !k.tarih.isValid())
                return red(QStringLiteral("tarih yyyy-aa-gg olmalı ve bir kez yazılmalı"));
            tarihVar = true;
        } else if (anahtar == QLatin1String("YENI")) {
            k.yenilikler << deger;
        } else if (anahtar == QLatin1String("DOSYA")) {
            const QStringList p = deger.split(QLatin1Char(' '));
            if (p.size() < 3)
                return red(QStringLiteral("dosya satırı: özet, boyut, ad"));
            const QByteArray ozet = QByteArray::fromHex(p[0].toLatin1());
            bool ok = false;
            const qint64 boyut = p[1].toLongLong(&ok);
            const QString ad = deger.section(QLatin1Char(' '), 2);
            if (p[0].size() != 64 || ozet.size() != 32 || QString::fromLatin1(ozet.toHex()) != p[0].toLower())
                return red(QStringLiteral("SHA-256 özeti 64 onaltılık rakam olmalı"));
            if (!ok || boyut < 0 || !p[1].at(0).isDigit())
                return red(QStringLiteral("boyut bir sayı olmalı"));
            if (!guvenliDosyaAdi(ad))
                return red(QStringLiteral("\"%1\" program klasörünün dışına yazar ya da geçersiz").arg(ad));
            for (const GuncellemeDosyasi &d : std::as_const(k.dosyalar))
                if (d.ad.compare(ad, Qt::CaseInsensitive) == 0)
                    return red(QStringLiteral("\"%1\" iki kez yazılmış").arg(ad));
            k.dosyalar.append({ad, boyut, ozet});
        } else {
            return red(QStringLiteral("bilinmeyen satır \"%1\"").arg(anahtar.left(40)));
        }
    }
    if (!baslikVar)
        return hata(hataMetni, QStringLiteral("kontrol dosyası boş")), std::nullopt;
    if (k.surum.isEmpty() || !tarihVar)
        return hata(hataMetni, QStringLiteral("kontrol dosyasında sürüm ya da tarih yok")), std::nullopt;
    return k;
}

QByteArray kontrolDosyasiYaz(const KontrolDosyasi &k)
{
    QByteArray out = kBaslik + '\n';
    out += "SURUM " + k.surum.toUtf8() + '\n';
    out += "TARIH " + k.tarih.toString(QStringLiteral("yyyy-MM-dd")).toUtf8() + '\n';
    for (const QString &y : k.yenilikler)
        out += "YENI " + y.toUtf8() + '\n';
    for (const GuncellemeDosyasi &d : k.dosyalar)
        out += "DOSYA " + d.sha256.toHex() + ' ' + QByteArray::number(d.boyut) + ' ' + d.ad.toUtf8() + '\n';
    return out;
}

QByteArray sha256Dosya(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// ---------------------------------------------------------------- the kit

GuncellemeKiti::GuncellemeKiti(GuncellemeAyarlari ayarlar, QString programKlasoru, QString programSurumu)
    : m_ayarlar(std::move(ayarlar)), m_klasor(std::move(programKlasoru)), m_surum(std::move(programSurumu))
{
}

QString GuncellemeKiti::hazirlikKlasoru() const
{
    return QDir(m_klasor).filePath(kHazirlik);
}

QByteArray GuncellemeKiti::adres(const QString &yol) const
{
    QByteArray host = m_ayarlar.sunucu.trimmed().toUtf8();
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    QByteArray url = "ftp://" + host + ':' + QByteArray::number(m_ayarlar.port);
    QStringList parcalar = m_ayarlar.klasor.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parcalar += yol.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &p : std::as_const(parcalar))
        url += '/' + p.toUtf8().toPercentEncoding();
    return url;
}

GuncellemeKiti::Sonuc GuncellemeKiti::indir(const QString &yol, const std::function<bool(const char *, size_t)> &yaz,
                                            const std::function<void(qint64)> &ilerleme,
                                            const std::atomic_bool *vazgec, long toplamSureSn) const
{
    if (!m_ayarlar.tanimli())
        return {Hata::Baglanti, QStringLiteral("güncelleme sunucusu tanımlı değil")};
    curlHazirla();
    CURL *curl = curl_easy_init();
    if (!curl)
        return {Hata::Baglanti, QStringLiteral("curl_easy_init")};
    Aktarim aktarim{yaz, ilerleme, vazgec};
    const QByteArray url = adres(yol);
    const QByteArray kullanici = m_ayarlar.kullanici.toUtf8();
    const QByteArray sifre = m_ayarlar.sifre.toUtf8();
    const QByteArray ca = QFile::encodeName(m_ayarlar.sertifika);
    char hataMetni[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, kullanici.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, sifre.constData());
    // The password crosses the network: TLS on the control and the data connection, or nothing.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_FTPPORT, nullptr); // passive
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, yazCb);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &aktarim);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ilerlemeCb);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &aktarim);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_ayarlar.baglantiSuresiSn));
    if (toplamSureSn > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, toplamSureSn);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
    // A transfer that stalls for half a minute is given up rather than waited on forever.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, hataMetni);

    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (rc == CURLE_OK)
        return {};
    const QString neden = QString::fromUtf8(*hataMetni ? hataMetni : curl_easy_strerror(rc));
    if (rc == CURLE_WRITE_ERROR && aktarim.yazilamadi)
        return {Hata::Ozet, neden};
    return {hataTuru(rc), QStringLiteral("%1: %2").arg(yol, neden)};
}

GuncellemeKiti::Sonuc GuncellemeKiti::kontrolEt(KontrolDosyasi &kontrol, const std::atomic_bool *vazgec,
                                                long toplamSureSn) const
{
    QByteArray metin;
    const Sonuc s = indir(
        QString::fromLatin1(kKontrolDosyasi),
        [&metin](const char *data, size_t n) {
            metin.append(data, qsizetype(n));
            return metin.size() <= kKontrolSiniri;
        },
        {}, vazgec, toplamSureSn);
    if (s.hata == Hata::Ozet)
        return {Hata::Bozuk, QStringLiteral("kontrol dosyası çok büyük")};
    if (!s.ok())
        return s;
    QString neden;
    const auto k = kontrolDosyasiCoz(metin, &neden);
    if (!k)
        return {Hata::Bozuk, neden};
    kontrol = *k;
    return {};
}

bool GuncellemeKiti::yeniSurumVar() const
{
    if (!m_ayarlar.tanimli())
        return false;
    KontrolDosyasi k;
    // Asked on the main thread before each login: a server that connects but stalls must
    // not hold the login window for long either.
    return kontrolEt(k, nullptr, 10).ok() && surumDahaYeni(k.surum, m_surum);
}

QList<GuncellemeDosyasi> GuncellemeKiti::yuklenecekler(const KontrolDosyasi &kontrol) const
{
    // Compared with the program as it was, not with a placement left half done; should
    // that not be undone, the update run says so.
    yarimKalaniGeriAl();
    QList<GuncellemeDosyasi> out;
    for (const GuncellemeDosyasi &d : kontrol.dosyalar) {
        const QString yerel = QDir(m_klasor).filePath(d.ad);
        const QFileInfo fi(yerel);
        if (!fi.isFile() || fi.size() != d.boyut || sha256Dosya(yerel) != d.sha256)
            out << d;
    }
    return out;
}

GuncellemeKiti::Sonuc GuncellemeKiti::guncelle(const QList<GuncellemeDosyasi> &dosyalar, const Ilerleme &ilerleme,
                                               const std::atomic_bool *vazgec) const
{
    // A file must not take the place of a folder of the program: the folder would go to the
    // backups and be lost with them.
    for (const GuncellemeDosyasi &d : dosyalar) {
        if (QFileInfo(QDir(m_klasor).filePath(d.ad)).isDir())
            return {Hata::Kurulum,
                    QStringLiteral("%1 programın bir klasörü, yerine dosya konamaz; hiçbir dosya değiştirilmedi.").arg(d.ad)};
    }
    if (const Sonuc yarim = yarimKalaniGeriAl(); !yarim.ok())
        return yarim;
    const QString hazirlik = hazirlikKlasoru();
    QDir(hazirlik).removeRecursively();
    if (!QDir().mkpath(hazirlik))
        return {Hata::Kurulum, QStringLiteral("%1 klasörü oluşturulamadı").arg(hazirlik)};
    const auto temizle = [&hazirlik] { QDir(hazirlik).removeRecursively(); };

    qint64 toplam = 0;
    for (const GuncellemeDosyasi &d : dosyalar)
        toplam += d.boyut;
    qint64 onceki = 0;
    for (int i = 0; i < dosyalar.size(); ++i) {
        const GuncellemeDosyasi &d = dosyalar[i];
        const QString hedef = QDir(hazirlik).filePath(d.ad);
        QFile f(hedef);
        if (!yolOlustur(hedef) || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            temizle();
            return {Hata::Kurulum, QStringLiteral("%1 yazılamadı").arg(hedef)};
        }
        QCryptographicHash ozet(QCryptographicHash::Sha256);
        qint64 gelen = 0;
        const Sonuc s = indir(
            d.ad,
            [&](const char *data, size_t n) {
                gelen += qint64(n);
                // More than the control names is refused as it comes, not after the whole of it.
                if (gelen > d.boyut)
                    return false;
                ozet.addData(QByteArrayView(data, qsizetype(n)));
                return f.write(data, qint64(n)) == qint64(n);
            },
            [&](qint64 n) {
                if (ilerleme)
                    ilerleme(i, n, d.boyut, onceki + n, toplam);
            },
            vazgec);
        f.close();
        const bool yanlis = s.hata == Hata::Ozet || (s.ok() && (gelen != d.boyut || ozet.result() != d.sha256));
        if (yanlis) {
            temizle();
            return {Hata::Ozet, QStringLiteral("%1 dosyası sunucudakinden farklı geldi (boyut ya da SHA-256 "
                                               "tutmuyor); hiçbir dosya değiştirilmedi.")
                                    .arg(d.ad)};
        }
        if (!s.ok()) {
            temizle();
            return s;
        }
        onceki += d.boyut;
        if (ilerleme)
            ilerleme(i, d.boyut, d.boyut, onceki, toplam);
    }
    const Sonuc s = yerlestir(dosyalar);
    // A journal still there is a placement that could not be undone: its backups stay for
    // the next run.
    if (!QFileInfo::exists(QDir(hazirlik).filePath(kGunluk)))
        temizle();
    return s;
}

GuncellemeKiti::Sonuc GuncellemeKiti::yerlestir(const QList<GuncellemeDosyasi> &dosyalar,
                                                 const std::function<void(int, bool)> &adim) const
{
    const QDir program(m_klasor);
    const QDir hazirlik(hazirlikKlasoru());
    const QDir yedek(hazirlik.filePath(kYedek));
    const QString calisan = QFileInfo(QCoreApplication::applicationFilePath()).fileName();

    QList<GunlukSatiri> gunluk;
    for (const GuncellemeDosyasi &d : dosyalar)
        gunluk.append({QFileInfo::exists(program.filePath(d.ad)), d.ad});
    if (!gunlukYaz(hazirlik.filePath(kGunluk), gunluk))
        return {Hata::Kurulum, QStringLiteral("%1 yazılamadı; hiçbir dosya değiştirilmedi.").arg(hazirlik.filePath(kGunluk))};

    for (int i = 0; i < dosyalar.size(); ++i) {
        const GuncellemeDosyasi &d = dosyalar[i];
        const QString hedef = program.filePath(d.ad);
        QFile::Permissions izin = QFileInfo(d.ad).fileName() == calisan
                                      ? QFile::Permissions(0x7755) // rwxr-xr-x
                                      : QFile::Permissions(0x6644); // rw-r--r--
        bool ok = yolOlustur(hedef);
        if (ok && gunluk[i].eskiVar) {
            izin = QFile::permissions(hedef);
            const QString eski = yedek.filePath(d.ad);
            ok = yolOlustur(eski) && QFile::rename(hedef, eski);
            if (ok && adim)
                adim(i, false);
        }
        ok = ok && QFile::rename(hazirlik.filePath(d.ad), hedef);
        if (ok)
            QFile::setPermissions(hedef, izin);
        if (!ok) {
            const Sonuc geri = yarimKalaniGeriAl();
            return {Hata::Kurulum, geri.ok() ? QStringLiteral("%1 yerine konamadı; program eski hâline döndürüldü.").arg(d.ad)
                                             : QStringLiteral("%1 yerine konamadı; %2").arg(d.ad, geri.mesaj)};
        }
        if (adim)
            adim(i, true);
    }
    QFile::remove(hazirlik.filePath(kGunluk));
    return {};
}

GuncellemeKiti::Sonuc GuncellemeKiti::yarimKalaniGeriAl(bool *geriAlindi) const
{
    if (geriAlindi)
        *geriAlindi = false;
    const QDir program(m_klasor);
    const QDir hazirlik(hazirlikKlasoru());
    const QString yol = hazirlik.filePath(kGunluk);
    if (!QFileInfo::exists(yol))
        return {};
    const auto hata = [&](const QString &neden) {
        return Sonuc{Hata::Kurulum, QStringLiteral("Yarıda kalmış güncelleme geri alınamadı: %1. %2 klasörüne "
                                                   "dokunulmadan yeniden denenecek.")
                                        .arg(neden, hazirlik.path())};
    };
    const std::optional<QList<GunlukSatiri>> gunluk = gunlukOku(yol);
    if (!gunluk)
        return hata(QStringLiteral("%1 okunamadı").arg(yol));
    // Backwards, as the files were placed. A file whose new copy is still staged never moved.
    for (auto it = gunluk->crbegin(); it != gunluk->crend(); ++it) {
        const QString hedef = program.filePath(it->ad);
        if (it->eskiVar) {
            const QString eski = hazirlik.filePath(kYedek + QLatin1Char('/') + it->ad);
            if (!QFileInfo::exists(eski))
                continue;
            if ((QFileInfo::exists(hedef) && !QFile::remove(hedef)) || !QFile::rename(eski, hedef))
                return hata(QStringLiteral("%1 eski hâline döndürülemedi").arg(it->ad));
        } else if (QFileInfo::exists(hedef) && !QFileInfo::exists(hazirlik.filePath(it->ad))) {
            if (!QFile::remove(hedef))
                return hata(QStringLiteral("%1 silinemedi").arg(it->ad));
        } else {
            continue;
        }
        if (geriAlindi)
            *geriAlindi = true;
    }
    QFile::remove(yol);
    QDir(hazirlik).removeRecursively();
    return {};
}
