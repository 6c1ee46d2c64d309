#include "HizliSiparisDosya.h"

#include "AppError.h"
#include "Windows1254.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <unzip.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace HizliSiparis {

namespace {

AppError okunamadi(const QString &neden)
{
    return AppError(QStringLiteral("Dosya okunamadı: %1").arg(neden));
}

QString sayi(qint64 n)
{
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    return turkce.toString(n);
}

// What one reading has counted against its bounds; asks whether it was called off.
class Sayac
{
public:
    explicit Sayac(const Okuma &okuma) : m_okuma(okuma) {}
    const Sinirlar &sinir() const { return m_okuma.sinirlar; }

    // Called for every row and cell; looks at the flag only now and then.
    void adim()
    {
        if ((++m_adim & 0x3FF) == 0)
            iptalMi();
    }
    void iptalMi() const
    {
        if (m_okuma.iptal && m_okuma.iptal->load(std::memory_order_relaxed))
            throw OkumaIptal{};
    }
    void ilerleme(qint64 yapilan, qint64 toplam, int bas, int son)
    {
        const int yuzde = toplam > 0 ? bas + int((son - bas) * std::min(yapilan, toplam) / toplam) : bas;
        if (m_okuma.ilerleme && yuzde != m_yuzde) {
            m_yuzde = yuzde;
            m_okuma.ilerleme(yuzde);
        }
    }
    void satir(qint64 satirNo) const
    {
        if (satirNo > sinir().satir)
            throw AppError(satirSiniriMesaji(sinir().satir));
    }
    void kolon(qint64 kolonNo) const
    {
        if (kolonNo >= sinir().kolon)
            throw AppError(kolonSiniriMesaji(sinir().kolon));
    }
    void hucre(qint64 yeni)
    {
        m_hucre += yeni;
        if (m_hucre > sinir().hucre)
            throw AppError(hucreSiniriMesaji(sinir().hucre));
    }

private:
    const Okuma &m_okuma;
    quint32 m_adim = 0;
    int m_yuzde = -1;
    qint64 m_hucre = 0;
};

// The workbook's archive, closed with the object.
class Arsiv
{
public:
    explicit Arsiv(const QString &yol) : m_zip(unzOpen64(QFile::encodeName(yol).constData())) {}
    ~Arsiv()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    Arsiv(const Arsiv &) = delete;
    Arsiv &operator=(const Arsiv &) = delete;
    bool acik() const { return m_zip != nullptr; }

    // The member's bytes; nullopt when the archive has no such member. The progress moves
    // from bas to son while it inflates.
    std::optional<QByteArray> oku(const QString &ad, Sayac &sayac, int bas = 0, int son = 0)
    {
        if (unzLocateFile(m_zip, ad.toUtf8().constData(), 0) != UNZ_OK)
            return std::nullopt;
        unz_file_info64 bilgi{};
        if (unzGetCurrentFileInfo64(m_zip, &bilgi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw AppError(dosyaTabloDegilMesaji());
        // The size the archive declares is refused before anything inflates; the bytes that
        // do inflate are counted too, should a header understate them.
        const qint64 sinir = sayac.sinir().bolumBoyutu;
        if (bilgi.uncompressed_size > quint64(sinir))
            throw AppError(boyutSiniriMesaji(sinir));
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw okunamadi(ad);
        QByteArray veri;
        char tampon[65536];
        int n = 0;
        while ((n = unzReadCurrentFile(m_zip, tampon, sizeof tampon)) > 0) {
            if (veri.size() + n > sinir) {
                unzCloseCurrentFile(m_zip);
                throw AppError(boyutSiniriMesaji(sinir));
            }
            veri.append(tampon, n);
            sayac.iptalMi();
            sayac.ilerleme(veri.size(), qint64(bilgi.uncompressed_size), bas, son);
        }
        const int kapanis = unzCloseCurrentFile(m_zip);
        if (n < 0 || kapanis != UNZ_OK)
            throw AppError(dosyaTabloDegilMesaji());
        return veri;
    }

private:
    unzFile m_zip;
};

// Reads one member of the workbook with the given reader; false when the member is missing.
// The reader's progress moves from bas to son, half for inflating and half for parsing.
template<class F>
bool uyeOku(Arsiv &zip, const QString &ad, Sayac &sayac, F oku, int bas = 0, int son = 0)
{
    const int orta = (bas + son) / 2;
    const std::optional<QByteArray> veri = zip.oku(ad, sayac, bas, orta);
    if (!veri)
        return false;
    QXmlStreamReader xml(*veri);
    oku(xml, [&] {
        sayac.adim();
        sayac.ilerleme(xml.characterOffset(), veri->size(), orta, son);
    });
    if (xml.hasError())
        throw AppError(dosyaTabloDegilMesaji());
    return true;
}

// The text of an element holding <t> runs (a shared string, an inline string), without the
// phonetic runs that only guide the reading of East Asian names.
QString metinOku(QXmlStreamReader &xml)
{
    const QString bitis = xml.name().toString();
    QString metin;
    int fonetik = 0;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++fonetik;
            else if (xml.name() == QLatin1String("t") && fonetik == 0)
                metin += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --fonetik;
            else if (xml.name() == bitis)
                break;
        }
    }
    return metin;
}

// "BC12" -> 54 (from 0); -1 for a reference without letters. The letters are counted before
// any arithmetic: the format's last column, XFD, has three.
int kolonNo(QStringView ref, const Sayac &sayac)
{
    qsizetype harf = 0;
    while (harf < ref.size() && ((ref[harf] >= u'A' && ref[harf] <= u'Z') || (ref[harf] >= u'a' && ref[harf] <= u'z')))
        ++harf;
    if (harf == 0)
        return -1;
    if (harf > 3)
        throw AppError(kolonSiniriMesaji(sayac.sinir().kolon));
    int n = 0;
    for (qsizetype i = 0; i < harf; ++i)
        n = n * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
    sayac.kolon(n - 1);
    return n - 1;
}

QString sayiMetni(const QString &deger, const QLocale &locale)
{
    bool ok = false;
    const double d = deger.toDouble(&ok);
    if (!ok)
        return deger;
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    QLocale l = locale;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(d, 'g', QLocale::FloatingPointShortest);
}

// The first sheet's member: workbook.xml names it, its relationships give the path.
QString ilkSayfa(Arsiv &zip, Sayac &sayac)
{
    QString rid;
    if (!uyeOku(zip, QStringLiteral("xl/workbook.xml"), sayac, [&](QXmlStreamReader &xml, auto adim) {
            while (rid.isEmpty() && !xml.atEnd()) {
                xml.readNext();
                adim();
                if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
                    for (const QXmlStreamAttribute &a : xml.attributes()) {
                        if (a.name() == QLatin1String("id"))
                            rid = a.value().toString();
                    }
                    if (rid.isEmpty())
                        rid = QStringLiteral("?");
                }
            }
        }))
        throw AppError(dosyaTabloDegilMesaji());
    QString hedef;
    uyeOku(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), sayac, [&](QXmlStreamReader &xml, auto adim) {
        while (hedef.isEmpty() && !xml.atEnd()) {
            xml.readNext();
            adim();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
                && xml.attributes().value(QLatin1String("Id")) == rid)
                hedef = xml.attributes().value(QLatin1String("Target")).toString();
        }
    });
    if (hedef.isEmpty())
        return QStringLiteral("xl/worksheets/sheet1.xml");
    return hedef.startsWith(u'/') ? hedef.mid(1) : QStringLiteral("xl/") + hedef;
}

} // namespace

QString dosyaTabloDegilMesaji()
{
    return QStringLiteral("Dosya bir Excel (.xlsx) ya da .csv tablosu değil.");
}

QString boyutSiniriMesaji(qint64 bayt)
{
    return QStringLiteral("Dosya okunamadı: açıldığında %1 MB sınırını aşıyor.").arg(sayi(bayt / (1024 * 1024)));
}

QString satirSiniriMesaji(int satir)
{
    return QStringLiteral("Dosya okunamadı: en çok %1 satır okunabilir.").arg(sayi(satir));
}

QString kolonSiniriMesaji(int kolon)
{
    return QStringLiteral("Dosya okunamadı: en çok %1 kolon (A'dan %2'ye) okunabilir.").arg(sayi(kolon), kolonAdi(kolon - 1));
}

QString hucreSiniriMesaji(qint64 hucre)
{
    return QStringLiteral("Dosya okunamadı: en çok %1 hücre okunabilir.").arg(sayi(hucre));
}

QString kolonAdi(int kolon)
{
    QString ad;
    for (int n = kolon + 1; n > 0; n = (n - 1) / 26)
        ad.prepend(QChar(u'A' + (n - 1) % 26));
    return ad;
}

Tablo xlsxOku(const QString &yol, const QLocale &locale, const Okuma &okuma)
{
    Sayac sayac(okuma);
    Arsiv zip(yol);
    if (!zip.acik())
        throw AppError(dosyaTabloDegilMesaji());
    const QString sayfa = ilkSayfa(zip, sayac);

    QStringList ortak;
    uyeOku(zip, QStringLiteral("xl/sharedStrings.xml"), sayac, [&](QXmlStreamReader &xml, auto adim) {
        while (!xml.atEnd()) {
            xml.readNext();
            adim();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                ortak << metinOku(xml);
        }
    });

    Tablo tablo;
    const bool bulundu = uyeOku(
        zip, sayfa, sayac,
        [&](QXmlStreamReader &xml, auto adim) {
            qint64 satir = -1;
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement())
                    continue;
                adim();
                if (xml.name() == QLatin1String("row")) {
                    bool ok = false;
                    const qint64 r = xml.attributes().value(QLatin1String("r")).toLongLong(&ok);
                    satir = ok && r > 0 ? r - 1 : satir + 1;
                    sayac.satir(satir + 1);
                    continue;
                }
                if (xml.name() != QLatin1String("c") || satir < 0)
                    continue;
                const QXmlStreamAttributes a = xml.attributes();
                const QString tur = a.value(QLatin1String("t")).toString();
                qint64 kolon = kolonNo(a.value(QLatin1String("r")), sayac);
                if (kolon < 0) {
                    kolon = tablo.size() > satir ? tablo[satir].size() : 0;
                    sayac.kolon(kolon);
                }
                QString deger;
                if (tur == QLatin1String("inlineStr")) {
                    deger = metinOku(xml);
                } else {
                    while (!xml.atEnd()) {
                        xml.readNext();
                        if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                            deger = xml.readElementText();
                        else if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                            break;
                    }
                    if (tur == QLatin1String("s"))
                        deger = ortak.value(deger.toInt());
                    else if (tur.isEmpty() || tur == QLatin1String("n"))
                        deger = sayiMetni(deger, locale);
                }
                if (deger.isEmpty())
                    continue;
                while (tablo.size() <= satir)
                    tablo.append(QStringList());
                QStringList &hucreler = tablo[satir];
                if (hucreler.size() <= kolon) {
                    sayac.hucre(kolon + 1 - hucreler.size());
                    hucreler.resize(kolon + 1);
                }
                hucreler[kolon] = deger;
            }
        },
        0, 100);
    if (!bulundu)
        throw AppError(dosyaTabloDegilMesaji());
    return tablo;
}

Tablo csvOku(const QByteArray &veri, const Okuma &okuma)
{
    Sayac sayac(okuma);
    if (veri.size() > sayac.sinir().bolumBoyutu)
        throw AppError(boyutSiniriMesaji(sayac.sinir().bolumBoyutu));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString metin = utf8.decode(veri);
    if (utf8.hasError())
        metin = fromWindows1254(veri);
    if (metin.startsWith(QChar(0xFEFF)))
        metin.remove(0, 1);

    const QString ilk = metin.left(metin.indexOf(u'\n'));
    const QChar ayirici = ilk.contains(u';') ? u';' : ilk.contains(u'\t') ? u'\t' : u',';
    Tablo tablo;
    QStringList satir;
    QString hucre;
    bool tirnak = false;
    const auto hucreBitti = [&] {
        sayac.kolon(satir.size());
        sayac.hucre(1);
        satir << hucre;
        hucre.clear();
    };
    const auto satirBitti = [&] {
        hucreBitti();
        sayac.satir(tablo.size() + 1);
        tablo << satir;
        satir.clear();
    };
    for (qsizetype i = 0; i < metin.size(); ++i) {
        if ((i & 0xFFFF) == 0) {
            sayac.iptalMi();
            sayac.ilerleme(i, metin.size(), 0, 100);
        }
        const QChar c = metin[i];
        if (tirnak) {
            if (c == u'"') {
                if (i + 1 < metin.size() && metin[i + 1] == u'"') {
                    hucre += u'"';
                    ++i;
                } else {
                    tirnak = false;
                }
            } else {
                hucre += c;
            }
        } else if (c == u'"' && hucre.isEmpty()) {
            tirnak = true;
        } else if (c == ayirici) {
            hucreBitti();
        } else if (c == u'\n') {
            satirBitti();
        } else if (c != u'\r') {
            hucre += c;
        }
    }
    if (!hucre.isEmpty() || !satir.isEmpty())
        satirBitti();
    return tablo;
}

Tablo dosyaOku(const QString &yol, const QLocale &locale, const Okuma &okuma)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw okunamadi(f.errorString());
    const QByteArray bas = f.peek(8);
    if (bas.startsWith("PK\x03\x04")) {
        f.close();
        return xlsxOku(yol, locale, okuma);
    }
    if (bas.startsWith("\xD0\xCF\x11\xE0"))
        throw AppError(QStringLiteral("Eski Excel dosyası (.xls) okunamıyor: dosyayı Excel'de .xlsx olarak kaydediniz."));
    if (f.size() > okuma.sinirlar.bolumBoyutu)
        throw AppError(boyutSiniriMesaji(okuma.sinirlar.bolumBoyutu));
    const QByteArray veri = f.readAll();
    if (veri.contains('\0'))
        throw AppError(dosyaTabloDegilMesaji());
    return csvOku(veri, okuma);
}

Kolonlar kolonlariBul(const Tablo &tablo)
{
    Kolonlar k;
    qsizetype ilk = 0;
    while (ilk < tablo.size() && tablo[ilk].join(QString()).trimmed().isEmpty())
        ++ilk;
    if (ilk == tablo.size())
        return k;
    const QStringList &baslik = tablo[ilk];
    for (int i = 0; i < baslik.size(); ++i) {
        if (k.kod < 0 && kodBasligiMi(baslik[i]))
            k.kod = i;
        else if (k.miktar < 0 && miktarBasligiMi(baslik[i]))
            k.miktar = i;
    }
    if (k.kod >= 0) {
        k.baslik = true;
        return k;
    }
    k.miktar = -1;
    for (int i = 0; i < baslik.size(); ++i) {
        if (!baslik[i].trimmed().isEmpty()) {
            k.kod = i;
            break;
        }
    }
    if (k.kod >= 0 && k.kod + 1 < baslik.size())
        k.miktar = k.kod + 1;
    return k;
}

QList<Satir> tablodanSatirlar(const Tablo &tablo, const Kolonlar &kolonlar)
{
    QList<Satir> satirlar;
    if (kolonlar.kod < 0)
        return satirlar;
    bool baslikGecildi = !kolonlar.baslik;
    for (qsizetype i = 0; i < tablo.size(); ++i) {
        const QStringList &r = tablo[i];
        const QString kod = r.value(kolonlar.kod).trimmed();
        const QString miktar = kolonlar.miktar >= 0 ? r.value(kolonlar.miktar).trimmed() : QString();
        if (kod.isEmpty() && miktar.isEmpty())
            continue;
        if (!baslikGecildi) {
            baslikGecildi = true;
            continue;
        }
        Satir s;
        s.kaynakSatiri = int(i + 1);
        s.kod = kod;
        s.miktarYazili = !miktar.isEmpty();
        s.miktar = miktar.isEmpty() ? QStringLiteral("1") : miktar;
        if (!baslikMi(s))
            satirlar << s;
    }
    return satirlar;
}

} // namespace HizliSiparis
