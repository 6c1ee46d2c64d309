/*
 * Paints and sizes product-grid cells and answers their tooltips by looking each cell up in the
 * SatirKaynagi behind the view's model. Every entry point first maps the view index to the source
 * cell with kaynakHucresi and reads the field by its lower-cased column name; when the model is
 * not a SatirKaynagi it falls back to plain QStyledItemDelegate behaviour. initStyleOption sets
 * colours, alignment and number text and blanks the icon columns, paint lets the base class draw
 * that and then puts the icon or picture on top, and sizeHint reserves room for them. The
 * per-session choices all come from the GridSunumBaglami held in m_baglam.
 */
#include "AramaGridDelegate.h"

#include "GridIkonlari.h"
#include "GridSunum.h"
#include "SatirKaynagi.h"
#include "StokDurum.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QToolTip>

namespace {

// Null both when the mapped source cell is invalid and when its model is some other kind; every
// caller takes null as "draw as usual".
const SatirKaynagi *kaynak(const QModelIndex &index)
{
    const QModelIndex h = kaynakHucresi(index);
    return h.isValid() ? dynamic_cast<const SatirKaynagi *>(h.model()) : nullptr;
}

// Lower-cased so the comparisons below match however the source spells the column's field, e.g.
// "STOK_IMG" becomes "stok_img".
QString alanAdi(const SatirKaynagi &k, const QModelIndex &index)
{
    return k.kolonAlani(index.column()).toLower();
}

// True only when the value reads as exactly the number 1; null, 0, 2 or text that sayiDegeri
// cannot read all give false.
bool birMi(const QVariant &v)
{
    const std::optional<double> d = sayiDegeri(v);
    return d && *d == 1;
}

// The columns whose cell shows an icon or a picture instead of text; initStyleOption blanks their
// text and sizeHint gives them at least 24 x 22.
bool ikonAlani(const QString &alan)
{
    static const QStringList alanlar = {
        QStringLiteral("img"),         QStringLiteral("stoknot"),     QStringLiteral("stokicon"),
        QStringLiteral("muadil"),      QStringLiteral("tamamlayici"), QStringLiteral("kmp_aciklama"),
        QStringLiteral("stok_durum"),  QStringLiteral("stok_durum1"), QStringLiteral("stok_durum2"),
        QStringLiteral("stok_durum3"), QStringLiteral("tstokdurum"),  QStringLiteral("kampanya"),
        QStringLiteral("stok_img")};
    return alanlar.contains(alan);
}

// An unset colour in the context is invalid, and so is the result for a value outside the enum;
// initStyleOption then keeps the grid's own background.
QColor stilRengi(const GridSunumBaglami &b, SatirStili stil)
{
    switch (stil) {
    case SatirStili::IlkSatir:
        return b.ilkSatir;
    case SatirStili::SonrakiSatir:
        return b.sonrakiSatir;
    case SatirStili::Kampanya:
        return b.kampanya;
    case SatirStili::Renk1:
        return b.renk1;
    case SatirStili::Renk2:
        return b.renk2;
    }
    return {};
}

// The item's picture in the catalogue view, decoded once per distinct image.
QPixmap stokResmi(const QVariant &deger)
{
    const QByteArray veri = deger.toByteArray();
    if (veri.isEmpty())
        return {};
    // The key joins the bytes' hash and their length, so rows carrying identical image bytes share
    // one decoded pixmap in the global QPixmapCache.
    const QString anahtar = QStringLiteral("stok_img:%1:%2").arg(qHash(veri)).arg(veri.size());
    QPixmap pm;
    // A failed decode leaves pm null, which paint and sizeHint treat as no picture.
    if (!QPixmapCache::find(anahtar, &pm)) {
        pm.loadFromData(veri);
        QPixmapCache::insert(anahtar, pm);
    }
    return pm;
}

} // namespace

AramaGridDelegate::AramaGridDelegate(GridSunumBaglami baglam, QObject *parent)
    : QStyledItemDelegate(parent), m_baglam(std::move(baglam))
{
}

QIcon AramaGridDelegate::hucreIkonu(const QModelIndex &index) const
{
    const SatirKaynagi *k = kaynak(index);
    const QModelIndex h = kaynakHucresi(index); // the row source's own row and column
    if (!k)
        return {};
    const QString alan = alanAdi(*k, h);
    const QVariant v = k->alan(h.row(), alan);
    // The picture flag: null, blank text or a numeric 0 mean no picture; any other value, text
    // included, shows the picture icon.
    if (alan == QLatin1String("img")) {
        const std::optional<double> d = sayiDegeri(v);
        const bool yok = v.isNull() || v.toString().trimmed().isEmpty() || (d && *d == 0);
        return yok ? QIcon() : resimIkonu();
    }
    if (alan == QLatin1String("stoknot"))
        return birMi(v) ? stokNotIkonu() : QIcon();
    if (alan == QLatin1String("stokicon"))
        return alimGecmisiIkonu(v.toString());
    if (alan == QLatin1String("muadil"))
        return muadilHucreIkonu(v, m_baglam.muadilVarYok);
    if (alan == QLatin1String("tamamlayici"))
        return birMi(v) ? tamamlayiciIkonu() : QIcon();
    if (alan == QLatin1String("kmp_aciklama"))
        return birMi(v) ? kmpIkonu() : QIcon();
    // A prefix test, so stok_durum1, stok_durum2 and stok_durum3 share the status icons with
    // stok_durum.
    if (alan.startsWith(QLatin1String("stok_durum")))
        return stokDurumIkonu(v.toString());
    // Compared as text, not as a number, so only "1" after trimming shows the icon.
    if (alan == QLatin1String("tstokdurum"))
        return v.toString().trimmed() == QLatin1String("1") ? fabrikaStokIkonu() : QIcon();
    if (alan == QLatin1String("kampanya"))
        return kampanyaHucreIkonu(v);
    return {};
}

QString AramaGridDelegate::hucreIpucu(const QModelIndex &index) const
{
    const SatirKaynagi *k = kaynak(index);
    const QModelIndex h = kaynakHucresi(index); // the row source's own row and column
    if (!k)
        return {};
    const int satir = h.row();
    const QString alan = alanAdi(*k, h);
    const QVariant v = k->alan(satir, alan);
    // The stock code and the numeric fields are read only by the branches that need them, so cells
    // without such a hint cost no extra reads.
    const auto stokKodu = [&] { return k->alan(satir, QStringLiteral("stok_kodu")).toString(); };
    // A missing or unreadable numeric field counts as 0 in the price hints.
    const auto sayi = [&](const char *ad) { return sayiDegeri(k->alan(satir, QLatin1String(ad))).value_or(0); };

    // A sales-rep session asks the server through db and gets nothing without a connection; other
    // sessions build the dealer hint from the cell's code and the call-us text.
    if (alan == QLatin1String("stok_durum")) {
        if (m_baglam.plasiyer)
            return m_baglam.db ? stokDurumPlasiyerIpucu(*m_baglam.db, stokKodu()) : QString();
        // The legend's live text, when the callback is set, wins over the design text of the 3ARA
        // status code.
        const QString arayiniz = m_baglam.arayinizYazisi ? m_baglam.arayinizYazisi()
                                                         : stokDurumKoduBul(QStringLiteral("3ARA"))->bayiIpucu;
        return stokDurumBayiIpucu(v.toString(), arayiniz);
    }
    if (alan == QLatin1String("stok_durum2"))
        return stokDurum2Ipucu();
    // The basket grid uses one wording whatever muadilVarYok says; other grids pass the setting
    // on.
    if (alan == QLatin1String("muadil"))
        return m_baglam.sepetGridi ? sepetMuadilIpucu(v) : muadilIpucu(v, m_baglam.muadilVarYok);
    if (alan == QLatin1String("tamamlayici"))
        return tamamlayiciIpucu(v);
    if (alan == QLatin1String("kampanya"))
        return kampanyaIpucu(v);
    if (alan == QLatin1String("stokicon"))
        return stokIconIpucu(v);
    if (alan == QLatin1String("stoknot"))
        return (birMi(v) && m_baglam.db) ? stokNotIpucu(*m_baglam.db, stokKodu()) : QString();
    if (alan == QLatin1String("tstokdurum"))
        return (v.toString().trimmed() == QLatin1String("1") && m_baglam.db)
                   ? fabrikaStokIpucu(*m_baglam.db, stokKodu(), m_baglam.plasiyer)
                   : QString();
    // The list-price hint takes the seven rates oran1 through oran7 and the two net-cost fields of
    // the same row.
    if (alan == QLatin1String("liste_fiat"))
        return listeFiyatIpucu({sayi("oran1"), sayi("oran2"), sayi("oran3"), sayi("oran4"), sayi("oran5"),
                                sayi("oran6"), sayi("oran7")},
                               sayi("netmaliyet"), sayi("kdvnetmaliyet"));
    if (alan == QLatin1String("sizin_fiat"))
        return satisFiyatIpucu(sayi("kdvnetmaliyet"));
    if (alan == QLatin1String("kilitli"))
        return kilitIpucu(v, k->alan(satir, QStringLiteral("KILIT_SEBEP")));
    return {};
}

void AramaGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class runs first so that the model's text, icon and palette exist before they are
    // overridden here.
    QStyledItemDelegate::initStyleOption(option, index);
    const SatirKaynagi *k = kaynak(index);
    const QModelIndex h = kaynakHucresi(index); // the row source's own row and column
    if (!k)
        return;
    const int satir = h.row();
    const QString alan = alanAdi(*k, h);

    // Rows alternate as the grid shows them, not as they lie behind a proxy.
    const QColor zemin = stilRengi(m_baglam, satirStili(index.row(), k->alan(satir, QStringLiteral("KAMPANYA")),
                                                           k->alan(satir, QStringLiteral("RENK1")),
                                                           k->alan(satir, QStringLiteral("RENK2"))));
    // KAMPANYA, RENK1 and RENK2 come from the source row while the alternation uses the view row;
    // an invalid colour leaves the default background.
    if (zemin.isValid())
        option->backgroundBrush = zemin;
    if (m_baglam.aktif.isValid())
        option->palette.setColor(QPalette::Highlight, m_baglam.aktif);
    if (m_baglam.aktifYazi.isValid())
        option->palette.setColor(QPalette::HighlightedText, m_baglam.aktifYazi);

    // Icon columns lose text, icon and the display and decoration features, so the base paint
    // draws only background and selection and paint adds the icon afterwards.
    if (ikonAlani(alan)) {
        option->text.clear();
        option->icon = QIcon();
        option->features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
        return;
    }

    const QVariant v = k->alan(satir, alan);
    const QString bicim = kolonBicimi(index.model(), index.column());
    // A column with a grid format shows its number right-aligned in that format; a value that is
    // not a number shows as an empty cell, not as its raw text.
    if (!bicim.isEmpty()) {
        const std::optional<double> d = sayiDegeri(v);
        option->text = d ? sayiBicimle(*d, bicim, option->locale) : QString();
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    } else if (alan == QLatin1String("olcu_br1")) {
        option->displayAlignment = Qt::AlignCenter;
    } else if (alan == QLatin1String("raf_kodu")) {
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }

    // bakiyeRenkleri may or may not give colours; only when it does do they replace the background
    // and text colour.
    if (bakiyeAlani(alan)) {
        if (const std::optional<HucreRenkleri> renk = bakiyeRenkleri(v)) {
            // The balance colours stay visible on the selected row too.
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = renk->zemin;
            option->palette.setColor(QPalette::Text, renk->yazi);
        }
    }
}

void AramaGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The base paint draws background, selection and any text first; the icon or picture goes on
    // top.
    QStyledItemDelegate::paint(painter, option, index);
    const SatirKaynagi *k = kaynak(index);
    const QModelIndex h = kaynakHucresi(index); // the row source's own row and column
    if (!k)
        return;
    const QString alan = alanAdi(*k, h);
    // Inset by 2 pixels left and right and 1 top and bottom so icons keep clear of the grid lines.
    const QRect alanRect = option.rect.adjusted(2, 1, -2, -1);

    if (alan == QLatin1String("stok_img")) {
        const QPixmap pm = stokResmi(k->alan(h.row(), alan));
        if (!pm.isNull()) {
            // Scaled to fit the inset rect keeping its aspect ratio, then centred: a 400 x 300
            // picture in a 200 x 149 cell has a 196 x 147 inset and is drawn at 196 x 147.
            const QPixmap olcekli = pm.scaled(alanRect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QRect hedef(QPoint(), olcekli.size());
            hedef.moveCenter(alanRect.center());
            painter->drawPixmap(hedef, olcekli);
        }
        return;
    }

    const QIcon ikon = hucreIkonu(index);
    if (ikon.isNull())
        return;
    // Icons are square, as tall as the inset cell but between 8 and 20 pixels: a 22-pixel row
    // gives an inset of 20 and a 20-pixel icon, a 12-pixel row gives 10, a 6-pixel row still gets
    // 8.
    const int boy = qBound(8, qMin(alanRect.height(), 20), 20);
    QRect hedef(0, 0, boy, boy);
    hedef.moveCenter(alanRect.center());
    if (alan == QLatin1String("tstokdurum"))
        hedef.moveRight(alanRect.right());
    ikon.paint(painter, hedef, Qt::AlignCenter);
}

QSize AramaGridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize boy = QStyledItemDelegate::sizeHint(option, index);
    const SatirKaynagi *k = kaynak(index);
    const QModelIndex h = kaynakHucresi(index); // the row source's own row and column
    if (!k)
        return boy;
    const QString alan = alanAdi(*k, h);
    if (alan == QLatin1String("stok_img")) {
        // the picture at the catalogue view's column width, never taller than 200
        const QPixmap pm = stokResmi(k->alan(h.row(), alan));
        // Width 200 and height scaled to 196 pixels of width plus 2, capped at 200: a 400 x 300
        // picture gives 300 * 196 / 400 + 2 = 149. expandedTo only ever grows the base hint.
        if (!pm.isNull() && pm.width() > 0)
            boy = boy.expandedTo(QSize(200, qMin(200, pm.height() * 196 / pm.width() + 2)));
    } else if (ikonAlani(alan)) {
        // Room for a 20-pixel icon inside the 2- and 1-pixel insets.
        boy = boy.expandedTo(QSize(24, 22));
    }
    return boy;
}

bool AramaGridDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    // Only tooltips on SatirKaynagi cells are handled here; other help events and other models go
    // to the base class.
    if (event->type() != QEvent::ToolTip || !kaynak(index))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString ipucu = hucreIpucu(index);
    // An empty hint hides any tooltip still showing and returns true, so the model's own tooltip
    // is not shown in its place.
    if (ipucu.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // Carriage returns become newlines so that text with bare CR line breaks shows on separate
    // lines.
    ipucu.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Passing the cell rect makes the tooltip go away once the pointer leaves that cell.
    QToolTip::showText(event->globalPos(), ipucu, view, option.rect);
    return true;
}
