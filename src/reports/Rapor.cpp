/*
 * Turns a Rapor into pages of positioned items and paints them. Dizici walks down the page with a
 * running m_y: the title, then header fields on the first page, then column headings, then one row
 * per data line, then a closing rule and the totals. When a row does not fit, a new page starts
 * and the title and headings are repeated. Page variables and footers are added only after all
 * pages exist, because {sayfaSayisi} needs the final count. ciz sets the layout, lays the pages
 * out on the device it paints, and hands each page to sayfaCiz; yazdir, pdfYaz and onizle all go
 * through ciz.
 */
#include "Rapor.h"

#include "GridSunum.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <cmath>

QPageLayout Rapor::sayfaDuzeni() const
{
    // Margins are 10 mm on each side; page size and orientation come from kagit and yon.
    return QPageLayout(QPageSize(kagit), yon, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QString Rapor::hucreMetni(int satir, int kolon) const
{
    // value() gives an empty QVariant for a row or column out of range, so a short row prints
    // empty cells.
    const QVariant v = satirlar.value(satir).value(kolon);
    const QString bicim = kolonlar.value(kolon).bicim;
    // The column format applies only when sayiDegeri gives a number; otherwise the value's own
    // text is printed.
    if (!bicim.isEmpty())
        if (const std::optional<double> d = sayiDegeri(v))
            return sayiBicimle(*d, bicim);
    return v.toString();
}

QString Rapor::doldur(const QString &metin, int sayfa, int sayfaSayisi) const
{
    // \w+ needs at least one word character and allows no space, so {} and {a b} stay untouched.
    static const QRegularExpression degisken(QStringLiteral("\\{(\\w+)\\}"));
    QString sonuc;
    qsizetype son = 0;
    for (auto it = degisken.globalMatch(metin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString ad = m.captured(1);
        // The replacement starts as the whole match, so an unknown name is copied back as written,
        // braces included.
        QString deger = m.captured(0);
        if (ad == QLatin1String("sayfa"))
            deger = QString::number(sayfa);
        else if (ad == QLatin1String("sayfaSayisi"))
            deger = QString::number(sayfaSayisi);
        else if (ad == QLatin1String("tarih"))
            deger = basimTarihi.toString(QStringLiteral("dd.MM.yyyy"));
        else if (ad == QLatin1String("saat"))
            deger = basimTarihi.toString(QStringLiteral("hh:mm"));
        else if (degiskenler.contains(ad))
            deger = degiskenler.value(ad);
        // Appends the text since the previous match, then the replacement: "Sayfa
        // {sayfa}/{sayfaSayisi}" on page 2 of 5 gives "Sayfa 2/5".
        sonuc += metin.mid(son, m.capturedStart() - son) + deger;
        son = m.capturedEnd();
    }
    // The tail after the last match; with no match this is the whole text.
    return sonuc + metin.mid(son);
}

QStringList RaporSayfasi::metinler() const
{
    QStringList l;
    // Lines carry no text and are left out; the order is the page's item order.
    for (const RaporOgesi &o : ogeler)
        if (o.tur != RaporOgesi::Tur::Cizgi)
            l << o.metin;
    return l;
}

namespace {

using Tur = RaporOgesi::Tur;

QFont yazi(Tur tur)
{
    // Each kind of text has one fixed font. Cizgi gets the plain family at the default size, and
    // sayfaCiz draws no text with it.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    switch (tur) {
    case Tur::Baslik:
        f.setPointSizeF(14);
        f.setBold(true);
        break;
    case Tur::Etiket:
    case Tur::KolonBasligi:
    case Tur::Toplam:
        // Column headings are 8 pt, labels and totals 9 pt, all bold.
        f.setPointSizeF(Tur::KolonBasligi == tur ? 8 : 9);
        f.setBold(true);
        break;
    case Tur::Metin:
        f.setPointSizeF(9);
        break;
    case Tur::Hucre:
        f.setPointSizeF(8);
        break;
    case Tur::AltBilgi:
        f.setPointSizeF(7.5);
        break;
    case Tur::Cizgi:
        break;
    }
    return f;
}

constexpr int kEnCokSatir = 3; // lines of a wrapped cell

// Word wrap onto at most kEnCokSatir lines; the last one takes the rest, elided.
QString sar(const QString &metin, const QFontMetricsF &fm, double genislik)
{
    QStringList satirlar;
    QString kalan = metin.simplified();
    // Stops one line early so the last line takes whatever is left, elided; a text that already
    // fits leaves the loop at once.
    while (!kalan.isEmpty() && satirlar.size() < kEnCokSatir - 1) {
        if (fm.horizontalAdvance(kalan) <= genislik)
            break;
        // The longest head of the text that fits, broken at a space when there is one.
        qsizetype sigan = 1;
        while (sigan < kalan.size() && fm.horizontalAdvance(kalan.left(sigan + 1)) <= genislik)
            ++sigan;
        // The search starts at index sigan, the first character that did not fit, so a space right
        // after the head still counts as a break. Where the width fits ten characters, "alpha beta
        // gamma" splits into "alpha beta" and "gamma". With no space, the head is cut mid-word.
        const qsizetype bosluk = kalan.lastIndexOf(u' ', sigan);
        const qsizetype kes = bosluk > 0 ? bosluk : sigan;
        satirlar << kalan.left(kes).trimmed();
        kalan = kalan.mid(kes).trimmed();
    }
    if (!kalan.isEmpty())
        satirlar << fm.elidedText(kalan, Qt::ElideRight, genislik);
    return satirlar.join(u'\n');
}

class Dizici
{
public:
    Dizici(const Rapor &r, const QSizeF &alan, QPaintDevice &olcu) : m_r(r), m_alan(alan), m_olcu(olcu)
    {
        // 1.2 mm of padding inside cells and after labels, in device pixels.
        m_bosluk = mm(1.2);
    }

    QList<RaporSayfasi> diz()
    {
        // The footer block has one line per altBilgiler entry, one date-and-page line, and 2 mm.
        // m_alt is the lowest y the body may use.
        const double altYukseklik = (m_r.altBilgiler.size() + 1) * satirYuksekligi(Tur::AltBilgi) + mm(2);
        m_alt = m_alan.height() - altYukseklik;

        yeniSayfa();
        ustAlanlar();
        kolonBasliklari();
        for (int s = 0; s < m_r.satirlar.size(); ++s)
            satir(s);
        cizgi();
        toplamlar();

        // Second pass: variables are filled only now that the page count is known; cell texts and
        // lines stay as they are.
        const int sayfaSayisi = int(m_sayfalar.size());
        for (int i = 0; i < sayfaSayisi; ++i) {
            RaporSayfasi &sayfa = m_sayfalar[i];
            for (RaporOgesi &o : sayfa.ogeler)
                if (o.tur != Tur::Hucre && o.tur != Tur::Cizgi)
                    o.metin = m_r.doldur(o.metin, i + 1, sayfaSayisi);
            altBilgi(sayfa, i + 1, sayfaSayisi, altYukseklik);
        }
        return m_sayfalar;
    }

private:
    // Millimetres become pixels through the measuring device's vertical DPI: at 300 dpi, 1.2 mm is
    // about 14.2 px.
    double mm(double v) const { return v * m_olcu.logicalDpiY() / 25.4; }
    // Metrics are taken on m_olcu, so text widths are in the same pixels as the item rectangles.
    QFontMetricsF olcu(Tur tur) const { return QFontMetricsF(yazi(tur), &m_olcu); }
    double satirYuksekligi(Tur tur) const { return olcu(tur).lineSpacing(); }

    void ekle(Tur tur, const QRectF &alan, const QString &metin, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter)
    {
        // Always appends to the page being filled, which is the last one.
        m_sayfalar.last().ogeler.append({tur, alan, metin, hiza});
    }

    void cizgi()
    {
        // A zero-height rectangle; sayfaCiz draws its top edge across the full width.
        ekle(Tur::Cizgi, QRectF(0, m_y, m_alan.width(), 0), QString());
    }

    // The title on every page.
    void yeniSayfa()
    {
        m_sayfalar.append(RaporSayfasi());
        m_y = 0;
        const double h = satirYuksekligi(Tur::Baslik);
        ekle(Tur::Baslik, QRectF(0, 0, m_alan.width(), h), m_r.baslik, Qt::AlignHCenter | Qt::AlignVCenter);
        // The title is followed by a 3 mm gap.
        m_y = h + mm(3);
    }

    // Two columns of label and value, first page only.
    void ustAlanlar()
    {
        const auto &alanlar = m_r.ustAlanlar;
        if (alanlar.isEmpty())
            return;
        const QFontMetricsF etiketOlcu = olcu(Tur::Etiket);
        const QFontMetricsF metinOlcu = olcu(Tur::Metin);
        // The left column takes the odd field: 5 fields split as 3 and 2.
        const qsizetype yarisi = (alanlar.size() + 1) / 2;
        const double sutun = m_alan.width() / 2;
        const double h = std::max(satirYuksekligi(Tur::Etiket), satirYuksekligi(Tur::Metin));
        for (int yan = 0; yan < 2; ++yan) {
            const qsizetype bas = yan * yarisi;
            const qsizetype son = std::min(alanlar.size(), bas + yarisi);
            double etiketGenisligi = 0;
            for (qsizetype i = bas; i < son; ++i)
                etiketGenisligi = std::max(etiketGenisligi, etiketOlcu.horizontalAdvance(alanlar[i].etiket + QStringLiteral(" :")));
            etiketGenisligi += m_bosluk;
            const double x = yan * sutun;
            // Values are elided to the part of the half page that the label leaves.
            const double degerGenisligi = sutun - etiketGenisligi - 2 * m_bosluk;
            for (qsizetype i = bas; i < son; ++i) {
                const double y = m_y + (i - bas) * h;
                ekle(Tur::Etiket, QRectF(x, y, etiketGenisligi, h), alanlar[i].etiket + QStringLiteral(" :"));
                ekle(Tur::Metin, QRectF(x + etiketGenisligi, y, degerGenisligi, h),
                     metinOlcu.elidedText(alanlar[i].deger, Qt::ElideRight, degerGenisligi));
            }
        }
        // Moves down by the taller column, yarisi rows, plus a 4 mm gap.
        m_y += yarisi * h + mm(4);
    }

    QList<double> kolonGenislikleri() const
    {
        double toplam = 0;
        for (const RaporKolonu &k : m_r.kolonlar)
            toplam += std::max(0.0, k.genislik);
        QList<double> g;
        for (const RaporKolonu &k : m_r.kolonlar)
            g << (toplam > 0 ? m_alan.width() * std::max(0.0, k.genislik) / toplam : 0);
        return g;
    }

    void kolonBasliklari()
    {
        if (m_r.kolonlar.isEmpty())
            return;
        const QFontMetricsF fm = olcu(Tur::KolonBasligi);
        // Headings take one elided line with padding above and below, and rules go above and below
        // the heading row.
        const double h = fm.lineSpacing() + 2 * m_bosluk;
        cizgi();
        double x = 0;
        const QList<double> g = kolonGenislikleri();
        for (int k = 0; k < m_r.kolonlar.size(); ++k) {
            const RaporKolonu &kolon = m_r.kolonlar[k];
            const QRectF alan(x + m_bosluk, m_y, g[k] - 2 * m_bosluk, h);
            ekle(Tur::KolonBasligi, alan, fm.elidedText(kolon.baslik, Qt::ElideRight, alan.width()),
                 kolon.hiza | Qt::AlignVCenter);
            x += g[k];
        }
        m_y += h;
        cizgi();
    }

    void satir(int s)
    {
        const QFontMetricsF fm = olcu(Tur::Hucre);
        const QList<double> g = kolonGenislikleri();
        QStringList metinler;
        // Row height follows the cell with the most lines, at least one.
        int enCok = 1;
        for (int k = 0; k < m_r.kolonlar.size(); ++k) {
            const double w = g[k] - 2 * m_bosluk;
            const QString ham = m_r.hucreMetni(s, k);
            QString metin = m_r.kolonlar[k].tasma == RaporKolonu::Tasma::Sar ? sar(ham, fm, w)
                                                                              : fm.elidedText(ham, Qt::ElideRight, w);
            enCok = std::max(enCok, int(metin.count(u'\n')) + 1);
            metinler << metin;
        }
        const double h = enCok * fm.lineSpacing() + 2 * m_bosluk;
        // A page carries at least one line, so a line never waits for a page it cannot fit.
        if (m_y + h > m_alt && m_satirVar) {
            // A break closes the page with a rule, then repeats the title and column headings; the
            // header fields are not repeated.
            cizgi();
            yeniSayfa();
            kolonBasliklari();
        }
        m_satirVar = true;
        double x = 0;
        for (int k = 0; k < m_r.kolonlar.size(); ++k) {
            // Cells are top-aligned inside the padded rectangle, so the wrapped and single-line
            // cells of a row start at the same height.
            ekle(Tur::Hucre, QRectF(x + m_bosluk, m_y + m_bosluk, g[k] - 2 * m_bosluk, h - 2 * m_bosluk), metinler[k],
                 m_r.kolonlar[k].hiza | Qt::AlignTop);
            x += g[k];
        }
        m_y += h;
    }

    void toplamlar()
    {
        // Nothing is added when there are neither totals nor closing lines.
        if (m_r.toplamlar.isEmpty() && m_r.sonSatirlar.isEmpty())
            return;
        const double h = std::max(satirYuksekligi(Tur::Toplam), satirYuksekligi(Tur::Metin));
        const double blok = (m_r.toplamlar.size() + m_r.sonSatirlar.size()) * h + mm(2);
        // The whole block moves to a new page together; that page gets the title but no column
        // headings.
        if (m_y + blok > m_alt) {
            yeniSayfa();
        }
        m_y += mm(2);
        // Totals sit in the right 40% of the width: the label takes the first 55% of it, and the
        // value takes the rest less padding.
        const double genislik = m_alan.width() * 0.4;
        const double x = m_alan.width() - genislik;
        for (const RaporAlani &t : m_r.toplamlar) {
            ekle(Tur::Toplam, QRectF(x, m_y, genislik * 0.55, h), t.etiket + QStringLiteral(" :"),
                 Qt::AlignRight | Qt::AlignVCenter);
            ekle(Tur::Metin, QRectF(x + genislik * 0.55, m_y, genislik * 0.45 - m_bosluk, h), t.deger,
                 Qt::AlignRight | Qt::AlignVCenter);
            m_y += h;
        }
        for (const QString &satir : m_r.sonSatirlar) {
            ekle(Tur::Metin, QRectF(0, m_y, m_alan.width(), h), satir, Qt::AlignLeft | Qt::AlignVCenter);
            m_y += h;
        }
    }

    void altBilgi(RaporSayfasi &sayfa, int no, int sayi, double yukseklik)
    {
        const double h = satirYuksekligi(Tur::AltBilgi);
        // The footer starts 2 mm below m_alt, and its rule sits 1 mm above its first line.
        double y = m_alan.height() - yukseklik + mm(2);
        const double w = m_alan.width();
        sayfa.ogeler.append({Tur::Cizgi, QRectF(0, y - mm(1), w, 0), QString(), Qt::AlignLeft});
        for (const QString &satir : m_r.altBilgiler) {
            sayfa.ogeler.append({Tur::AltBilgi, QRectF(0, y, w, h), m_r.doldur(satir, no, sayi), Qt::AlignLeft | Qt::AlignVCenter});
            y += h;
        }
        sayfa.ogeler.append({Tur::AltBilgi, QRectF(0, y, w / 2, h), m_r.doldur(QStringLiteral("{tarih} {saat}"), no, sayi),
                             Qt::AlignLeft | Qt::AlignVCenter});
        // The last line shows the print date and time on the left half, and "page of count" on the
        // right half.
        sayfa.ogeler.append({Tur::AltBilgi, QRectF(w / 2, y, w / 2, h), QStringLiteral("Sayfa %1 / %2").arg(no).arg(sayi),
                             Qt::AlignRight | Qt::AlignVCenter});
    }

    const Rapor &m_r;
    QSizeF m_alan;
    QPaintDevice &m_olcu;
    QList<RaporSayfasi> m_sayfalar;
    double m_y = 0;
    double m_alt = 0;
    double m_bosluk = 0;
    bool m_satirVar = false;
};

} // namespace

namespace RaporCizici {

QList<RaporSayfasi> diz(const Rapor &rapor, const QSizeF &alan, QPaintDevice &olcu)
{
    return Dizici(rapor, alan, olcu).diz();
}

void sayfaCiz(QPainter &painter, const RaporSayfasi &sayfa)
{
    painter.save();
    QPen kalem(Qt::black);
    // The pen is 0.2 mm wide, in device pixels.
    kalem.setWidthF(painter.device()->logicalDpiY() * 0.2 / 25.4);
    painter.setPen(kalem);
    // A statement runs to hundreds of pages: the font changes only with the kind of text, and
    // a single line is put at its baseline directly, which spares the rectangle's text layout.
    std::optional<Tur> sonTur;
    QFontMetricsF fm(painter.font(), painter.device());
    for (const RaporOgesi &o : sayfa.ogeler) {
        if (o.tur == Tur::Cizgi) {
            painter.drawLine(o.alan.topLeft(), o.alan.topRight());
            continue;
        }
        if (sonTur != o.tur) {
            // yazi() builds the font anew, and the metrics are then remeasured on the painter's
            // device.
            painter.setFont(yazi(o.tur));
            fm = QFontMetricsF(painter.font(), painter.device());
            sonTur = o.tur;
        }
        // Wrapped cells use the rectangle overload, which lays out their lines by the alignment.
        if (o.metin.contains(u'\n')) {
            painter.drawText(o.alan, int(o.hiza), o.metin);
            continue;
        }
        // For a single line, x follows the horizontal alignment, and y is the baseline. With
        // VCenter, a 50 px rectangle with ascent 30 and descent 10 puts the baseline at top + 5 +
        // 30 = top + 35.
        qreal x = o.alan.left();
        if (o.hiza & Qt::AlignRight)
            x = o.alan.right() - fm.horizontalAdvance(o.metin);
        else if (o.hiza & Qt::AlignHCenter)
            x = o.alan.left() + (o.alan.width() - fm.horizontalAdvance(o.metin)) / 2;
        qreal y = o.alan.top() + fm.ascent();
        if (o.hiza & Qt::AlignBottom)
            y = o.alan.bottom() - fm.descent();
        else if (o.hiza & Qt::AlignVCenter)
            y = o.alan.top() + (o.alan.height() - fm.ascent() - fm.descent()) / 2 + fm.ascent();
        painter.drawText(QPointF(x, y), o.metin);
    }
    painter.restore();
}

int ciz(const Rapor &rapor, QPagedPaintDevice &cihaz)
{
    cihaz.setPageLayout(rapor.sayfaDuzeni());
    QPainter painter;
    // Answers 0 when the painter cannot start on the device, and nothing is laid out.
    if (!painter.begin(&cihaz))
        return 0;
    // Width and height are read after the layout is set, so pages are laid out on the printable
    // area at the device's own resolution.
    const QList<RaporSayfasi> sayfalar = diz(rapor, QSizeF(cihaz.width(), cihaz.height()), cihaz);
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
        // The painter starts on the first page; each later page needs newPage first.
        if (i > 0)
            cihaz.newPage();
        sayfaCiz(painter, sayfalar[i]);
    }
    painter.end();
    return int(sayfalar.size());
}

int yazdir(const Rapor &rapor, QPrinter &yazici)
{
    yazici.setDocName(rapor.baslik);
    return ciz(rapor, yazici);
}

int pdfYaz(const Rapor &rapor, const QString &dosya)
{
    QPdfWriter pdf(dosya);
    // At 300 dpi, mm() and the pen width scale to that resolution.
    pdf.setResolution(300);
    pdf.setTitle(rapor.baslik);
    pdf.setCreator(QStringLiteral("Servanto"));
    return ciz(rapor, pdf);
}

void onizle(const Rapor &rapor, QWidget *parent)
{
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setPageLayout(rapor.sayfaDuzeni());
    yazici.setDocName(rapor.baslik);
    QPrintPreviewDialog dialog(&yazici, parent);
    dialog.setWindowTitle(rapor.baslik);
    // The preview asks for pages again whenever it needs them, and each request lays the report
    // out from scratch. rapor is held by reference, which exec keeps in scope while the dialog
    // runs.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&rapor](QPrinter *p) { yazdir(rapor, *p); });
    dialog.resize(900, 700);
    dialog.exec();
}

} // namespace RaporCizici
