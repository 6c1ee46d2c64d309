#include "ErrorHandler.h"
#include "ErrorLog.h"
#include "GuncellemeBaglayici.h"
#include "GuncellemeKiti.h"
#include "Messages.h"
#include "Process.h"
#include "Statement.h"
#include "TestDatabase.h"
#include "TProperties.h"
#include "TfrmHata.h"
#include "WebUpdateWizard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace {

const QString kKullanici = QStringLiteral("velmora");
const QString kSifre = QStringLiteral("Gizli-21");

int kapaliPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    const int port = server.serverPort();
    server.close();
    return port;
}

QString pythonWithPyftpdlib()
{
    QStringList adaylar;
    const QString ayarli = qEnvironmentVariable("SERVANTO_PYTHON");
    if (!ayarli.isEmpty())
        adaylar << ayarli;
    adaylar << QStringLiteral("python3") << QStringLiteral("/usr/bin/python3");
    for (const QString &python : adaylar) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib, OpenSSL")});
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return {};
}

bool yaz(const QString &yol, const QByteArray &icerik)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(icerik) == icerik.size();
}

QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

GuncellemeDosyasi dosya(const QString &ad, const QByteArray &icerik)
{
    return {ad, icerik.size(), QCryptographicHash::hash(icerik, QCryptographicHash::Sha256)};
}

// Every file of a folder with its content, to tell "nothing changed".
QMap<QString, QByteArray> klasorIcerigi(const QString &klasor)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(klasor, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        out.insert(QDir(klasor).relativeFilePath(yol), oku(yol));
    }
    return out;
}

// The files of the placement that a child process is killed in: many, in subfolders, and
// every tenth one new to the program.
struct YarimDosya {
    QString ad;
    QByteArray eski; // empty: the program has no such file
    QByteArray yeni;
};
constexpr int kYarimSayisi = 400;
QList<YarimDosya> yarimDosyalar()
{
    QList<YarimDosya> out;
    for (int i = 0; i < kYarimSayisi; ++i) {
        const QString ad = i % 3 == 0   ? QStringLiteral("lib/p%1.so").arg(i, 3, 10, QLatin1Char('0'))
                           : i % 3 == 1 ? QStringLiteral("veri/p%1.dat").arg(i, 3, 10, QLatin1Char('0'))
                                        : QStringLiteral("p%1.bin").arg(i, 3, 10, QLatin1Char('0'));
        out.append({ad, i % 10 == 9 ? QByteArray() : "eski " + QByteArray::number(i), "yeni sürüm " + QByteArray::number(i)});
    }
    return out;
}

// The child: places the staged files of the folder it is given and stops, waiting to be
// killed, once it has told the step the test names ("i a": file i's old copy set aside,
// "i y": its new copy in place).
int yerlestirenCocuk(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const GuncellemeKiti kit(GuncellemeAyarlari{}, qEnvironmentVariable("SERVANTO_YERLESTIR_KLASOR"), QStringLiteral("1.0.0.0"));
    const QByteArray dur = qgetenv("SERVANTO_YERLESTIR_DUR");
    QList<GuncellemeDosyasi> dosyalar;
    for (const YarimDosya &d : yarimDosyalar())
        dosyalar << GuncellemeDosyasi{d.ad, d.yeni.size(), QCryptographicHash::hash(d.yeni, QCryptographicHash::Sha256)};
    const auto sonuc = kit.yerlestir(dosyalar, [&](int i, bool yerinde) {
        const QByteArray adim = QByteArray::number(i) + (yerinde ? " y" : " a");
        std::printf("%s\n", adim.constData());
        std::fflush(stdout);
        if (adim == dur)
            std::getchar(); // the test kills the process here
    });
    std::printf("bitti %d\n", int(sonuc.hata));
    return 0;
}

// An FTP server of the test, run by tests/maintenance/ftps_server.py.
class FtpSunucusu
{
public:
    bool baslat(const QString &python, const QString &kip, const QString &kok, const QString &sertifikaKlasoru)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QDir(sertifikaKlasoru).filePath(kip + QStringLiteral(".log")));
        m_process.start(python, {QStringLiteral(FTPS_SERVER_SCRIPT), kip, kok, kKullanici, kSifre, sertifikaKlasoru});
        if (!m_process.waitForStarted(20000))
            return false;
        for (int i = 0; i < 300 && !m_process.canReadLine(); ++i)
            m_process.waitForReadyRead(100);
        const QByteArray satir = m_process.readLine().trimmed();
        if (!satir.startsWith("PORT "))
            return false;
        port = satir.mid(5).toInt();
        return port > 0;
    }
    ~FtpSunucusu()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    int port = 0;

private:
    QProcess m_process;
};

} // namespace

class TestGuncelleme : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    FtpSunucusu m_tls;
    FtpSunucusu m_duz;
    QString m_kok;
    QString m_sertifika;
    int m_sayac = 0;

    GuncellemeAyarlari ayarlar(const QString &klasor, int port = 0) const
    {
        GuncellemeAyarlari a;
        a.sunucu = QStringLiteral("127.0.0.1");
        a.port = port ? port : m_tls.port;
        a.klasor = klasor;
        a.kullanici = kKullanici;
        a.sifre = kSifre;
        a.sertifika = m_sertifika;
        return a;
    }

    // A distributor folder on the server: the control file and the files it offers.
    QString yayinla(const QString &klasor, const QString &surum, const QList<QPair<QString, QByteArray>> &dosyalar,
                    const QList<GuncellemeDosyasi> &kontrolDosyalari = {})
    {
        KontrolDosyasi k;
        k.surum = surum;
        k.tarih = QDate(2026, 12, 13);
        k.yenilikler = {QStringLiteral("Arama ekranında İ/ı düzeltmesi"), QStringLiteral("Sepet toplamları")};
        for (const auto &[ad, icerik] : dosyalar) {
            yaz(QDir(m_kok).filePath(klasor + QLatin1Char('/') + ad), icerik);
            k.dosyalar << dosya(ad, icerik);
        }
        if (!kontrolDosyalari.isEmpty())
            k.dosyalar = kontrolDosyalari;
        yaz(QDir(m_kok).filePath(klasor + QStringLiteral("/DAzuvora.inf")), kontrolDosyasiYaz(k));
        return klasor;
    }

    // The installed program: a scratch folder with the old files.
    QString program(const QList<QPair<QString, QByteArray>> &dosyalar)
    {
        const QString klasor = m_tmp.filePath(QStringLiteral("program%1").arg(++m_sayac));
        for (const auto &[ad, icerik] : dosyalar)
            yaz(QDir(klasor).filePath(ad), icerik);
        return klasor;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        setErrorLogPath(m_tmp.filePath(QStringLiteral("servanto.log")));
        m_kok = m_tmp.filePath(QStringLiteral("ftp"));
        m_sertifika = m_tmp.filePath(QStringLiteral("sertifika"));
        QVERIFY(QDir().mkpath(m_kok));
        QVERIFY(QDir().mkpath(m_sertifika));
        const QString python = pythonWithPyftpdlib();
        if (python.isEmpty())
            QFAIL("no python3 with pyftpdlib and OpenSSL (scripts/setup installs python3-pyftpdlib python3-openssl)");
        QVERIFY(m_tls.baslat(python, QStringLiteral("tls"), m_kok, m_sertifika));
        QVERIFY(m_duz.baslat(python, QStringLiteral("plain"), m_kok, m_sertifika));
        m_sertifika = QDir(m_sertifika).filePath(QStringLiteral("ca.pem"));
        QVERIFY(QFileInfo::exists(m_sertifika));
    }

    // ------------------------------------------------------------ versions

    void surumMetinOlarakKarsilastirilir_data()
    {
        QTest::addColumn<QString>("gerekli");
        QTest::addColumn<bool>("farkli");
        QTest::newRow("aynı") << "2.47.0.1" << false;
        QTest::newRow("sonda boşluk") << "2.47.0.1 " << true;
        QTest::newRow("başta boşluk") << " 2.47.0.1" << true;
        QTest::newRow("düşük sürüm") << "2.46.9.9" << true;
        QTest::newRow("sıfır ekli") << "2.47.0.01" << true;
        QTest::newRow("satır yok") << "" << true;
    }
    void surumMetinOlarakKarsilastirilir()
    {
        QFETCH(QString, gerekli);
        QFETCH(bool, farkli);
        QCOMPARE(surumFarkli(gerekli, QStringLiteral("2.47.0.1")), farkli);
    }

    void yeniSurumDortSayiylaKarsilastirilir_data()
    {
        QTest::addColumn<QString>("aday");
        QTest::addColumn<bool>("yeni");
        QTest::newRow("üçüncü sayı büyük") << "2.47.1.0" << true;
        QTest::newRow("sayı olarak, metin olarak değil") << "2.47.0.10" << true;
        QTest::newRow("ilk sayı büyük") << "3.0.0.0" << true;
        QTest::newRow("aynı") << "2.47.0.9" << false;
        QTest::newRow("eski") << "2.46.99.99" << false;
        QTest::newRow("üç sayı") << "2.48.0" << false;
        QTest::newRow("harf") << "2.48.0.x" << false;
        QTest::newRow("eksi") << "2.48.0.-1" << false;
    }
    void yeniSurumDortSayiylaKarsilastirilir()
    {
        QFETCH(QString, aday);
        QFETCH(bool, yeni);
        QCOMPARE(surumDahaYeni(aday, QStringLiteral("2.47.0.9")), yeni);
    }

    // ------------------------------------------------------------ control file

    void kontrolDosyasiOkunur()
    {
        const QByteArray ozet = QByteArray(64, 'a');
        const QByteArray metin = "# Velmora\r\n"
                                 "SERVANTO-GUNCELLEME 1\r\n"
                                 "SURUM 2.48.0.0\r\n"
                                 "TARIH 2026-12-01\r\n"
                                 "\r\n"
                                 "YENI Şifre ekranı yenilendi\r\n"
                                 "DOSYA " + ozet + " 1234 servanto\r\n"
                                 "DOSYA " + ozet.toUpper() + " 0 lib/Türkçe ad.so\r\n";
        QString hata;
        const auto k = kontrolDosyasiCoz(metin, &hata);
        QVERIFY2(k, qPrintable(hata));
        QCOMPARE(k->surum, QStringLiteral("2.48.0.0"));
        QCOMPARE(k->tarih, QDate(2026, 12, 1));
        QCOMPARE(k->yenilikler, QStringList{QStringLiteral("Şifre ekranı yenilendi")});
        QCOMPARE(k->dosyalar.size(), 2);
        QCOMPARE(k->dosyalar[1].ad, QStringLiteral("lib/Türkçe ad.so"));
        QCOMPARE(k->dosyalar[0].boyut, 1234);
        QCOMPARE(k->dosyalar[0].sha256, QByteArray(32, char(0xAA)));

        // What the kit writes it reads back unchanged.
        const auto geri = kontrolDosyasiCoz(kontrolDosyasiYaz(*k));
        QVERIFY(geri);
        QCOMPARE(kontrolDosyasiYaz(*geri), kontrolDosyasiYaz(*k));
    }

    void bozukKontrolDosyasiReddedilir_data()
    {
        const QByteArray bas = "SERVANTO-GUNCELLEME 1\nSURUM 2.48.0.0\nTARIH 2026-12-01\n";
        const QByteArray ozet = QByteArray(64, 'b');
        const auto satir = [&](const QByteArray &ad) { return bas + "DOSYA " + ozet + " 10 " + ad + "\n"; };
        QTest::addColumn<QByteArray>("metin");
        QTest::newRow("boş") << QByteArray();
        QTest::newRow("HTML") << QByteArray("<html><body>404</body></html>");
        QTest::newRow("ikili") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
        QTest::newRow("UTF-8 değil") << QByteArray("SERVANTO-GUNCELLEME 1\nYENI \xfe\xff\n");
        QTest::newRow("başlık başka sürüm") << QByteArray("SERVANTO-GUNCELLEME 2\nSURUM 2.48.0.0\nTARIH 2026-12-01\n");
        QTest::newRow("sürüm yok") << QByteArray("SERVANTO-GUNCELLEME 1\nTARIH 2026-12-01\n");
        QTest::newRow("sürüm üç sayı") << QByteArray("SERVANTO-GUNCELLEME 1\nSURUM 2.48.0\nTARIH 2026-12-01\n");
        QTest::newRow("iki sürüm") << bas + "SURUM 2.49.0.0\n";
        QTest::newRow("tarih bozuk") << QByteArray("SERVANTO-GUNCELLEME 1\nSURUM 2.48.0.0\nTARIH 31/12/2026\n");
        QTest::newRow("bilinmeyen satır") << bas + "CALISTIR rm -rf /\n";
        QTest::newRow("kısa özet") << bas + "DOSYA abcd 10 a\n";
        QTest::newRow("özet onaltılık değil") << bas + "DOSYA " + QByteArray(64, 'g') + " 10 a\n";
        QTest::newRow("boyut eksi") << bas + "DOSYA " + ozet + " -1 a\n";
        QTest::newRow("ad yok") << bas + "DOSYA " + ozet + " 10\n";
        QTest::newRow("üst klasör") << satir("../servanto");
        QTest::newRow("içeride üst klasör") << satir("lib/../../x");
        QTest::newRow("kök yolu") << satir("/usr/bin/servanto");
        QTest::newRow("sürücü") << satir("C:/Windows/x.dll");
        QTest::newRow("ters bölü") << satir("lib\\..\\x");
        QTest::newRow("boş parça") << satir("lib//x");
        QTest::newRow("nokta") << satir("./x");
        QTest::newRow("hazırlık klasörü") << satir(".guncelleme/x");
        QTest::newRow("aynı ad iki kez") << satir("a") + "DOSYA " + ozet + " 10 A\n";
    }
    void bozukKontrolDosyasiReddedilir()
    {
        QFETCH(QByteArray, metin);
        QString hata;
        QVERIFY(!kontrolDosyasiCoz(metin, &hata));
        QVERIFY(!hata.isEmpty());
    }

    // ------------------------------------------------------------ the kit against a local FTP server

    void yeniSurumKurulur()
    {
        const QByteArray yeniProgram = QByteArray("YENİ PROGRAM ").repeated(20000); // a few hundred kB
        const QString klasor = yayinla(QStringLiteral("Velmora"), QStringLiteral("1.0.0.1"),
                                       {{QStringLiteral("servanto"), yeniProgram},
                                        {QStringLiteral("lib/yeni.so"), QByteArray("yeni kitaplık")},
                                        {QStringLiteral("DElsttrk.ini"), QByteArray("[tr]\n")},
                                        {QStringLiteral("lib/ayni.so"), QByteArray("yeni-1")}});
        // lib/ayni.so has the new one's size but another digest.
        const QString yerel = program({{QStringLiteral("servanto"), QByteArray("eski program")},
                                       {QStringLiteral("DElsttrk.ini"), QByteArray("[tr]\n")},
                                       {QStringLiteral("lib/ayni.so"), QByteArray("eski-1")},
                                       {QStringLiteral("Ayarlar.ini"), QByteArray("[Connect]\n")}});
        const GuncellemeKiti kit(ayarlar(klasor), yerel, QStringLiteral("1.0.0.0"));
        QVERIFY(kit.yeniSurumVar());
        QVERIFY(!GuncellemeKiti(ayarlar(klasor), yerel, QStringLiteral("1.0.0.1")).yeniSurumVar());

        KontrolDosyasi k;
        const auto kontrol = kit.kontrolEt(k);
        QVERIFY2(kontrol.ok(), qPrintable(kontrol.mesaj));
        QCOMPARE(k.yenilikler.first(), QStringLiteral("Arama ekranında İ/ı düzeltmesi"));
        // The unchanged file is not fetched again.
        const QList<GuncellemeDosyasi> yuklenecek = kit.yuklenecekler(k);
        QCOMPARE(yuklenecek.size(), 3);
        QCOMPARE(yuklenecek[0].ad, QStringLiteral("servanto"));
        QCOMPARE(yuklenecek[1].ad, QStringLiteral("lib/yeni.so"));
        QCOMPARE(yuklenecek[2].ad, QStringLiteral("lib/ayni.so"));

        qint64 sonToplam = -1;
        qint64 toplam = 0;
        const auto sonuc = kit.guncelle(yuklenecek, [&](int, qint64, qint64, qint64 tg, qint64 t) {
            QVERIFY(tg >= sonToplam);
            sonToplam = tg;
            toplam = t;
        });
        QVERIFY2(sonuc.ok(), qPrintable(sonuc.mesaj));
        QCOMPARE(oku(QDir(yerel).filePath(QStringLiteral("servanto"))), yeniProgram);
        QCOMPARE(oku(QDir(yerel).filePath(QStringLiteral("lib/yeni.so"))), QByteArray("yeni kitaplık"));
        QCOMPARE(oku(QDir(yerel).filePath(QStringLiteral("lib/ayni.so"))), QByteArray("yeni-1"));
        QCOMPARE(oku(QDir(yerel).filePath(QStringLiteral("Ayarlar.ini"))), QByteArray("[Connect]\n"));
        QCOMPARE(sonToplam, toplam);
        QCOMPARE(toplam, yeniProgram.size() + QByteArray("yeni kitaplık").size() + QByteArray("yeni-1").size());
        QVERIFY(!QFileInfo::exists(kit.hazirlikKlasoru()));
        QVERIFY(kit.yuklenecekler(k).isEmpty());
    }

    // A file that arrives with another digest or size is refused and nothing is replaced.
    void yanlisOzetReddedilir_data()
    {
        QTest::addColumn<QByteArray>("kontroldeki");
        QTest::newRow("aynı boyut, başka içerik") << QByteArray("YENİ PROGRAX");
        QTest::newRow("kontrol daha kısa") << QByteArray("YENİ");
        QTest::newRow("kontrol daha uzun") << QByteArray("YENİ PROGRAM VE DAHASI");
    }
    void yanlisOzetReddedilir()
    {
        QFETCH(QByteArray, kontroldeki);
        const QString klasor = yayinla(QStringLiteral("ozet%1").arg(m_sayac),
                                       QStringLiteral("1.0.0.1"),
                                       {{QStringLiteral("lib/a.so"), QByteArray("yeni a")},
                                        {QStringLiteral("servanto"), QByteArray("YENİ PROGRAM")}},
                                       {dosya(QStringLiteral("lib/a.so"), QByteArray("yeni a")),
                                        dosya(QStringLiteral("servanto"), kontroldeki)});
        const QString yerel = program({{QStringLiteral("servanto"), QByteArray("eski program")},
                                       {QStringLiteral("lib/a.so"), QByteArray("eski a")}});
        const auto once = klasorIcerigi(yerel);
        const GuncellemeKiti kit(ayarlar(klasor), yerel, QStringLiteral("1.0.0.0"));
        KontrolDosyasi k;
        QVERIFY(kit.kontrolEt(k).ok());
        const auto sonuc = kit.guncelle(kit.yuklenecekler(k));
        QCOMPARE(sonuc.hata, GuncellemeKiti::Hata::Ozet);
        QVERIFY2(sonuc.mesaj.contains(QStringLiteral("servanto")), qPrintable(sonuc.mesaj));
        QCOMPARE(klasorIcerigi(yerel), once);
    }

    // A file that cannot be put in place undoes the ones placed before it.
    void yerlestirmeHatasiGeriAlinir()
    {
        const QString klasor = yayinla(QStringLiteral("geriAl"), QStringLiteral("1.0.0.1"),
                                       {{QStringLiteral("servanto"), QByteArray("yeni")},
                                        {QStringLiteral("veri/b.dat"), QByteArray("yeni b")}});
        // "veri" is a file here, so veri/b.dat has nowhere to go.
        const QString yerel = program({{QStringLiteral("servanto"), QByteArray("eski")},
                                       {QStringLiteral("veri"), QByteArray("bir dosya")}});
        const auto once = klasorIcerigi(yerel);
        const GuncellemeKiti kit(ayarlar(klasor), yerel, QStringLiteral("1.0.0.0"));
        KontrolDosyasi k;
        QVERIFY(kit.kontrolEt(k).ok());
        const auto sonuc = kit.guncelle(kit.yuklenecekler(k));
        QCOMPARE(sonuc.hata, GuncellemeKiti::Hata::Kurulum);
        QVERIFY(sonuc.mesaj.contains(QStringLiteral("veri/b.dat")));
        QCOMPARE(klasorIcerigi(yerel), once);
    }

    // A file named like a folder of the program is refused before anything is fetched or
    // moved: the folder would otherwise go to the backups and be cleaned away with them.
    void klasorYerineDosyaReddedilir()
    {
        const QString klasor = yayinla(QStringLiteral("klasorYerine"), QStringLiteral("1.0.0.1"),
                                       {{QStringLiteral("servanto"), QByteArray("yeni")}, {QStringLiteral("lib"), QByteArray("7 bayt.")}});
        const QString yerel = program({{QStringLiteral("servanto"), QByteArray("eski")},
                                       {QStringLiteral("lib/a.so"), QByteArray("kitaplık a")},
                                       {QStringLiteral("lib/b.so"), QByteArray("kitaplık b")}});
        const auto once = klasorIcerigi(yerel);
        const GuncellemeKiti kit(ayarlar(klasor), yerel, QStringLiteral("1.0.0.0"));
        KontrolDosyasi k;
        QVERIFY(kit.kontrolEt(k).ok());
        int indirilen = 0;
        const auto sonuc = kit.guncelle(kit.yuklenecekler(k), [&](int, qint64, qint64, qint64, qint64) { ++indirilen; });
        QCOMPARE(sonuc.hata, GuncellemeKiti::Hata::Kurulum);
        QVERIFY2(sonuc.mesaj.startsWith(QStringLiteral("lib programın bir klasörü")), qPrintable(sonuc.mesaj));
        QCOMPARE(indirilen, 0);
        QCOMPARE(klasorIcerigi(yerel), once);
        QVERIFY(QFileInfo(QDir(yerel).filePath(QStringLiteral("lib"))).isDir());
        QVERIFY(!QFileInfo::exists(kit.hazirlikKlasoru()));
    }

    // A child process placing many files is killed part way: at the next start (or the next
    // update run) the journal puts the program back to all old files (or, through the
    // update, all new ones), never a mix.
    void yarimKalanYerlestirmeTamamlanir_data()
    {
        QTest::addColumn<QString>("dur");      // the step the child stops at; empty: killed at once
        QTest::addColumn<bool>("guncelleme"); // recovered by the next update run, else by the start
        QTest::newRow("ilk dosya yerinde") << "0 y" << false;
        QTest::newRow("yarısında, eskisi kenarda") << QStringLiteral("%1 a").arg(kYarimSayisi / 2) << false;
        QTest::newRow("sondan bir önce") << QStringLiteral("%1 y").arg(kYarimSayisi - 2) << false;
        QTest::newRow("bir anda öldürülen") << QString() << false;
        QTest::newRow("yarısında, sonraki güncelleme") << QStringLiteral("%1 y").arg(kYarimSayisi / 2) << true;
    }
    void yarimKalanYerlestirmeTamamlanir()
    {
        QFETCH(QString, dur);
        QFETCH(bool, guncelleme);
        QList<QPair<QString, QByteArray>> eskiler, yeniler;
        for (const YarimDosya &d : yarimDosyalar()) {
            if (!d.eski.isEmpty())
                eskiler << qMakePair(d.ad, d.eski);
            yeniler << qMakePair(d.ad, d.yeni);
        }
        const QString yerel = program(eskiler);
        const auto eski = klasorIcerigi(yerel);
        const QString yayin = yayinla(QStringLiteral("yarim%1").arg(m_sayac), QStringLiteral("1.0.0.1"), yeniler);
        const GuncellemeKiti kit(ayarlar(yayin), yerel, QStringLiteral("1.0.0.0"));
        // What the download leaves: every new file checked and staged.
        for (const auto &[ad, icerik] : std::as_const(yeniler))
            QVERIFY(yaz(QDir(kit.hazirlikKlasoru()).filePath(ad), icerik));
        QMap<QString, QByteArray> yeni;
        for (const auto &[ad, icerik] : std::as_const(yeniler))
            yeni.insert(ad, icerik);

        QProcess cocuk;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SERVANTO_YERLESTIR_KLASOR"), yerel);
        env.insert(QStringLiteral("SERVANTO_YERLESTIR_DUR"), dur);
        cocuk.setProcessEnvironment(env);
        cocuk.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(cocuk.waitForStarted(20000));
        // Read until the child stops at its step (or, killed at once, has placed a file).
        QByteArray son;
        const auto yeter = [&] { return dur.isEmpty() ? son.endsWith(" y") : son == dur.toUtf8(); };
        while (!yeter() && (cocuk.canReadLine() || cocuk.waitForReadyRead(30000)))
            son = cocuk.readLine().trimmed();
        cocuk.kill();
        QVERIFY(cocuk.waitForFinished(20000));
        QVERIFY2(!son.startsWith("bitti") || dur.isEmpty(), son.constData());

        if (!dur.isEmpty()) {
            // Killed part way: the program is neither the old nor the new one now.
            auto yarim = klasorIcerigi(yerel);
            yarim.removeIf([](const auto &dosya) { return dosya.key().startsWith(QLatin1String(".guncelleme/")); });
            QVERIFY(yarim != eski);
            QVERIFY(yarim != yeni);
        }

        if (guncelleme) {
            KontrolDosyasi k;
            QVERIFY(kit.kontrolEt(k).ok());
            const auto sonuc = kit.guncelle(kit.yuklenecekler(k));
            QVERIFY2(sonuc.ok(), qPrintable(sonuc.mesaj));
            QCOMPARE(klasorIcerigi(yerel), yeni);
        } else {
            bool geriAlindi = false;
            const auto sonuc = kit.yarimKalaniGeriAl(&geriAlindi);
            QVERIFY2(sonuc.ok(), qPrintable(sonuc.mesaj));
            const auto sonra = klasorIcerigi(yerel);
            if (dur.isEmpty() && sonra == yeni) // the child finished before the kill landed
                return;
            QVERIFY(geriAlindi);
            QCOMPARE(sonra, eski);
        }
        QVERIFY(!QFileInfo::exists(kit.hazirlikKlasoru()));
    }

    void sunucuSorunlari_data()
    {
        QTest::addColumn<int>("durum"); // 0 closed port, 1 wrong password, 2 plain FTP, 3 no CA, 4 no file, 5 garbage
        QTest::addColumn<int>("hata");
        QTest::newRow("sunucu kapalı") << 0 << int(GuncellemeKiti::Hata::Baglanti);
        QTest::newRow("yanlış şifre") << 1 << int(GuncellemeKiti::Hata::Baglanti);
        // The password never goes out over plain FTP.
        QTest::newRow("TLS sunmayan sunucu") << 2 << int(GuncellemeKiti::Hata::Baglanti);
        QTest::newRow("sertifika doğrulanamıyor") << 3 << int(GuncellemeKiti::Hata::Baglanti);
        QTest::newRow("kontrol dosyası yok") << 4 << int(GuncellemeKiti::Hata::DosyaYok);
        QTest::newRow("kontrol dosyası bozuk") << 5 << int(GuncellemeKiti::Hata::Bozuk);
    }
    void sunucuSorunlari()
    {
        QFETCH(int, durum);
        QFETCH(int, hata);
        yaz(QDir(m_kok).filePath(QStringLiteral("bozuk/DAzuvora.inf")), "<html>Not Found</html>");
        QDir().mkpath(QDir(m_kok).filePath(QStringLiteral("bos")));
        GuncellemeAyarlari a = ayarlar(durum == 5 ? QStringLiteral("bozuk") : QStringLiteral("bos"));
        if (durum == 0)
            a.port = kapaliPort();
        if (durum == 1)
            a.sifre = QStringLiteral("yanlış");
        if (durum == 2)
            a.port = m_duz.port;
        if (durum == 3)
            a.sertifika.clear();
        const GuncellemeKiti kit(a, m_tmp.path(), QStringLiteral("1.0.0.0"));
        KontrolDosyasi k;
        const auto sonuc = kit.kontrolEt(k);
        QCOMPARE(int(sonuc.hata), hata);
        QVERIFY(!kit.yeniSurumVar());
    }

    // No update server configured: the login's question answers at once and does not block.
    void sunucuTanimsizGirisiBeklemez()
    {
        const GuncellemeKiti kit(GuncellemeAyarlari{}, m_tmp.path(), QStringLiteral("1.0.0.0"));
        QVERIFY(!kit.yeniSurumVar());
        KontrolDosyasi k;
        QCOMPARE(kit.kontrolEt(k).hata, GuncellemeKiti::Hata::Baglanti);
    }

    // ------------------------------------------------------------ the wizard

    void sihirbazGuncellerVeYenidenBaslatir()
    {
        const QString klasor = yayinla(QStringLiteral("sihirbaz"), QStringLiteral("1.0.0.1"),
                                       {{QStringLiteral("servanto"), QByteArray("sihirbazla gelen")}});
        const QString yerel = program({{QStringLiteral("servanto"), QByteArray("eski")}});
        WebUpdateWizard w(GuncellemeKiti(ayarlar(klasor), yerel, QStringLiteral("1.0.0.0")));
        int yenidenBaslatma = 0;
        w.yenidenBaslat = [&] { ++yenidenBaslatma; };
        QCOMPARE(w.windowTitle(), QStringLiteral("Program Güncelleme"));
        w.show(); // it checks at once
        auto *sonraki = w.findChild<QPushButton *>(QStringLiteral("btnSonraki"));
        QTRY_VERIFY_WITH_TIMEOUT(sonraki->isVisible(), 20000);
        QCOMPARE(w.durum(), QStringLiteral("Yeni sürümü bulundu"));
        sonraki->click();
        auto *al = w.findChild<QPushButton *>(QStringLiteral("btnGuncellemeleriAl"));
        QVERIFY(al->isVisible());
        al->click();
        auto *yeniden = w.findChild<QPushButton *>(QStringLiteral("btnYenidenBaslat"));
        QTRY_VERIFY_WITH_TIMEOUT(yeniden->isVisible(), 20000);
        QCOMPARE(w.durum(), QStringLiteral("Güncelleme tamamlandı ..."));
        QCOMPARE(oku(QDir(yerel).filePath(QStringLiteral("servanto"))), QByteArray("sihirbazla gelen"));
        yeniden->click();
        QCOMPARE(yenidenBaslatma, 1);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(w.guncellendi());
    }

    void sihirbazHatalariGosterir_data()
    {
        QTest::addColumn<int>("durum"); // 0 server down, 1 wrong digest, 2 same version
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("sunucu yok") << 0 << QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı");
        QTest::newRow("yanlış özet") << 1 << QStringLiteral("Güncelleme yüklemesi yapılamadı");
        QTest::newRow("yeni sürüm yok") << 2 << QStringLiteral("Yeni sürüm mevcut değil.");
    }
    void sihirbazHatalariGosterir()
    {
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        const QString klasor = yayinla(QStringLiteral("sihirbazHata%1").arg(durum),
                                       durum == 2 ? QStringLiteral("1.0.0.0") : QStringLiteral("1.0.0.1"),
                                       {{QStringLiteral("servanto"), QByteArray("yeni")}},
                                       {dosya(QStringLiteral("servanto"), durum == 1 ? "yeni?" : "yeni")});
        const QString yerel = program({{QStringLiteral("servanto"), QByteArray("eski")}});
        GuncellemeAyarlari a = ayarlar(klasor);
        if (durum == 0)
            a.port = kapaliPort();
        WebUpdateWizard w(GuncellemeKiti(a, yerel, QStringLiteral("1.0.0.0")));
        w.yenidenBaslat = [] { QFAIL("no restart after a failure"); };
        w.show();
        auto *sonraki = w.findChild<QPushButton *>(QStringLiteral("btnSonraki"));
        if (durum == 1) {
            QTRY_VERIFY_WITH_TIMEOUT(sonraki->isVisible(), 20000);
            sonraki->click();
            w.findChild<QPushButton *>(QStringLiteral("btnGuncellemeleriAl"))->click();
        }
        auto *cikis = w.findChild<QPushButton *>(QStringLiteral("btnCikis"));
        QTRY_COMPARE_WITH_TIMEOUT(w.durum(), mesaj, 20000);
        QVERIFY(cikis->isVisible());
        QCOMPARE(oku(QDir(yerel).filePath(QStringLiteral("servanto"))), QByteArray("eski"));
        QVERIFY(!w.guncellendi());
    }

    // ------------------------------------------------------------ the checks of the main window

    // The ten-minute check: equal goes on; a difference (even a trailing blank, or no row)
    // announces the update, runs the wizard and closes the window, whose question a "no"
    // answers: the program stays and the timer stays stopped. A database error stops it too.
    void zamanlayiciKontrolu_data()
    {
        QTest::addColumn<QString>("sunucudaki"); // "<satır yok>", "<hata>" or VERSIYON
        QTest::addColumn<bool>("sihirbaz");
        QTest::addColumn<bool>("calisiyor");
        QTest::newRow("aynı") << "1.0.0.0" << false << true;
        QTest::newRow("sonda boşluk") << "1.0.0.0 " << true << false;
        QTest::newRow("düşük") << "0.9.0.0" << true << false;
        QTest::newRow("satır yok") << "<satır yok>" << true << false;
        QTest::newRow("veritabanı hatası") << "<hata>" << false << false;
    }
    void zamanlayiciKontrolu()
    {
        QFETCH(QString, sunucudaki);
        QFETCH(bool, sihirbaz);
        QFETCH(bool, calisiyor);
        TestDatabase db;
        if (sunucudaki == QLatin1String("<hata>")) {
            Statement(db.connection(), QStringLiteral("DROP TABLE tb_ayarlar")).exec();
        } else if (sunucudaki != QLatin1String("<satır yok>")) {
            Statement ins(db.connection(), QStringLiteral("INSERT INTO tb_ayarlar (VERSIYON) VALUES (:v)"));
            ins.bindText(QStringLiteral("v"), sunucudaki);
            ins.exec();
        }
        RecordingMessenger mesajlar;
        TProperties profile;
        // The main window's close: it asks, and the recorded answer is "no".
        struct Pencere : QWidget {
            int soruldu = 0;
            void closeEvent(QCloseEvent *e) override
            {
                ++soruldu;
                if (askQuestion(QStringLiteral("Programdan çıkılacak eminmisiniz?.")))
                    e->accept();
                else
                    e->ignore();
            }
        } pencere;
        pencere.show();
        QTimer timer;
        timer.setInterval(600000);
        GuncellemeBaglayici b(db.connection(), profile, &timer, &pencere);
        b.programSurumu = [] { return QStringLiteral("1.0.0.0"); };
        int sihirbazlar = 0;
        QString pencereAdi;
        b.modalCalistir = [&](QDialog &d) {
            ++sihirbazlar;
            pencereAdi = d.objectName();
            return int(QDialog::Rejected);
        };
        int hatalar = 0;
        setErrorWindowPresenter([&](TfrmHata &) { ++hatalar; });
        timer.start();
        b.zamanlayiciTick();
        setErrorWindowPresenter({});

        QCOMPARE(timer.isActive(), calisiyor);
        QCOMPARE(sihirbazlar, sihirbaz ? 1 : 0);
        QCOMPARE(pencereAdi, sihirbaz ? QStringLiteral("WebUpdateWizard") : QString());
        QCOMPARE(pencere.soruldu, sihirbaz ? 1 : 0);
        QVERIFY(pencere.isVisible()); // declined: the program stays
        QCOMPARE(mesajlar.texts().contains(QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak..")), sihirbaz);
        QCOMPARE(hatalar, sunucudaki == QLatin1String("<hata>") ? 1 : 0);
    }

    // At start-up a difference runs the wizard and ends the program; the message says the
    // update failed only when the wizard did not install one.
    void baslangicKontrolu()
    {
        TestDatabase db;
        TProperties profile;
        QTimer timer;
        QWidget pencere;
        GuncellemeBaglayici b(db.connection(), profile, &timer, &pencere);
        b.programSurumu = [] { return QStringLiteral("1.0.0.0"); };
        int sihirbazlar = 0;
        b.modalCalistir = [&](QDialog &) {
            ++sihirbazlar;
            return int(QDialog::Rejected);
        };
        int kapatma = 0;
        setMainWindowCloser([&] { ++kapatma; });
        RecordingMessenger mesajlar;

        GirisYapildi = true;
        QVERIFY(!b.baslangicKontrolu(QStringLiteral("1.0.0.0")));
        QCOMPARE(sihirbazlar, 0);
        QVERIFY(GirisYapildi);

        QVERIFY(b.baslangicKontrolu(QStringLiteral("1.0.0.0 ")));
        QCOMPARE(sihirbazlar, 1);
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Güncelleme başarısız..")});
        QVERIFY(!GirisYapildi);
        QCOMPARE(kapatma, 1);
        setMainWindowCloser({});
    }

    void cleanupTestCase() { setErrorLogPath({}); }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("SERVANTO_YERLESTIR_KLASOR"))
        return yerlestirenCocuk(argc, argv);
    QApplication app(argc, argv);
    TestGuncelleme test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_guncelleme.moc"
