#include "HizliSiparisDosya.h"

#include "AppError.h"
#include "Windows1254.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <unzip.h>

#include <cmath>
#include <optional>

namespace HizliSiparis {

namespace {

AppError okunamadi(const QString &neden)
{
    return AppError(QStringLiteral("Dosya okunamadı: %1").arg(neden));
}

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

    // The member's bytes; nullopt when the archive has no such member.
    std::optional<QByteArray> oku(const QString &ad)
    {
        if (unzLocateFile(m_zip, ad.toUtf8().constData(), 0) != UNZ_OK)
            return std::nullopt;
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw okunamadi(ad);
        QByteArray veri;
        char tampon[65536];
        int n = 0;
        while ((n = unzReadCurrentFile(m_zip, tampon, sizeof tampon)) > 0)
            veri.append(tampon, n);
        const int kapanis = unzCloseCurrentFile(m_zip);
        if (n < 0 || kapanis != UNZ_OK)
            throw AppError(dosyaTabloDegilMesaji());
        return veri;
    }

private:
    unzFile m_zip;
};

// Reads one member of the workbook with the given reader; false when the member is missing.
template<class F>
bool uyeOku(Arsiv &zip, const QString &ad, F oku)
{
    const std::optional<QByteArray> veri = zip.oku(ad);
    if (!veri)
        return false;
    QXmlStreamReader xml(*veri);
    oku(xml);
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

// "BC12" -> 54 (from 0); -1 for a reference without letters.
int kolonNo(QStringView ref)
{
    int n = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        n = n * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    return i == 0 ? -1 : n - 1;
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
QString ilkSayfa(Arsiv &zip)
{
    QString rid;
    if (!uyeOku(zip, QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader &xml) {
            while (rid.isEmpty() && !xml.atEnd()) {
                xml.readNext();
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
    uyeOku(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader &xml) {
        while (hedef.isEmpty() && !xml.atEnd()) {
            xml.readNext();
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

Tablo xlsxOku(const QString &yol, const QLocale &locale)
{
    Arsiv zip(yol);
    if (!zip.acik())
        throw AppError(dosyaTabloDegilMesaji());
    const QString sayfa = ilkSayfa(zip);

    QStringList ortak;
    uyeOku(zip, QStringLiteral("xl/sharedStrings.xml"), [&](QXmlStreamReader &xml) {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                ortak << metinOku(xml);
        }
    });

    Tablo tablo;
    const bool bulundu = uyeOku(zip, sayfa, [&](QXmlStreamReader &xml) {
        int satir = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("row")) {
                bool ok = false;
                const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
                satir = ok && r > 0 ? r - 1 : satir + 1;
                continue;
            }
            if (xml.name() != QLatin1String("c") || satir < 0)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            const QString tur = a.value(QLatin1String("t")).toString();
            int kolon = kolonNo(a.value(QLatin1String("r")));
            if (kolon < 0)
                kolon = tablo.size() > satir ? int(tablo[satir].size()) : 0;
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
            while (hucreler.size() <= kolon)
                hucreler.append(QString());
            hucreler[kolon] = deger;
        }
    });
    if (!bulundu)
        throw AppError(dosyaTabloDegilMesaji());
    return tablo;
}

Tablo csvOku(const QByteArray &veri)
{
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
    for (qsizetype i = 0; i < metin.size(); ++i) {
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
            satir << hucre;
            hucre.clear();
        } else if (c == u'\n') {
            satir << hucre;
            hucre.clear();
            tablo << satir;
            satir.clear();
        } else if (c != u'\r') {
            hucre += c;
        }
    }
    if (!hucre.isEmpty() || !satir.isEmpty()) {
        satir << hucre;
        tablo << satir;
    }
    return tablo;
}

Tablo dosyaOku(const QString &yol, const QLocale &locale)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw okunamadi(f.errorString());
    const QByteArray bas = f.peek(8);
    if (bas.startsWith("PK\x03\x04")) {
        f.close();
        return xlsxOku(yol, locale);
    }
    if (bas.startsWith("\xD0\xCF\x11\xE0"))
        throw AppError(QStringLiteral("Eski Excel dosyası (.xls) okunamıyor: dosyayı Excel'de .xlsx olarak kaydediniz."));
    const QByteArray veri = f.readAll();
    if (veri.contains('\0'))
        throw AppError(dosyaTabloDegilMesaji());
    return csvOku(veri);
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
