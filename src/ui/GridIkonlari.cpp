/*
 * Builds the grid's icons from vector drawings instead of image files: each named icon is drawn on
 * a 64 x 64 canvas, and gridIkonu scales that drawing into pixmaps of six sizes and keeps the
 * resulting QIcon in a static cache keyed by name. ciz dispatches a name to one drawing routine,
 * most of which start from the shaded disc or tile of zemin and paint white shapes on it with the
 * rounded pen of kalem. The public helpers at the end turn a cell value into the right name, and
 * an unknown name yields a null icon.
 */
#include "GridIkonlari.h"

#include "GridSunum.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

const QColor beyaz(Qt::white);

// Round caps and joins keep thick strokes such as the check mark and arrows from ending in sharp
// corners.
QPen kalem(const QColor &renk, qreal kalinlik)
{
    return QPen(renk, kalinlik, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A disc (status codes) or a rounded tile (flags) with a soft top-down shade.
void zemin(QPainter &p, const QColor &renk, bool yuvarlak)
{
    // The gradient runs over the full 64-unit height, from a lighter shade of renk at the top to a
    // darker one at the bottom.
    QLinearGradient golge(0, 0, 0, 64);
    golge.setColorAt(0, renk.lighter(118));
    golge.setColorAt(1, renk.darker(112));
    p.setPen(QPen(renk.darker(150), 2));
    p.setBrush(golge);
    if (yuvarlak)
        p.drawEllipse(QRectF(3, 3, 58, 58));
    else
        p.drawRoundedRect(QRectF(3, 3, 58, 58), 12, 12);
}

// Sets a bold font of the given pixel size in canvas units and draws the text in white, centred in
// alan, which is the whole canvas by default.
void yazi(QPainter &p, const QString &t, int piksel, const QRectF &alan = QRectF(0, 0, 64, 64))
{
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(piksel);
    p.setFont(f);
    p.setPen(beyaz);
    p.drawText(alan, Qt::AlignCenter, t);
}

// A code not listed here draws nothing, but ciz only passes the codes it has checked.
void durumCiz(QPainter &p, const QString &kod)
{
    // 1VAR is a white check mark on a disc, 2KRT an exclamation mark made of a line and a dot,
    // 5YOK a cross.
    if (kod == QLatin1String("1VAR")) {
        zemin(p, QColor(0x2e, 0x9e, 0x4f), true);
        p.setPen(kalem(beyaz, 8));
        p.drawPolyline(QPolygonF({QPointF(17, 33), QPointF(28, 44), QPointF(47, 21)}));
    } else if (kod == QLatin1String("2KRT")) {
        zemin(p, QColor(0xf0, 0xa0, 0x00), true);
        p.setPen(kalem(beyaz, 9));
        p.drawLine(QPointF(32, 15), QPointF(32, 36));
        p.setPen(Qt::NoPen);
        p.setBrush(beyaz);
        p.drawEllipse(QPointF(32, 48), 5.5, 5.5);
    } else if (kod == QLatin1String("3YOL")) {
        // a lorry
        zemin(p, QColor(0x1f, 0x6f, 0xc5), true);
        // Body and cab are separate filled shapes; the wheels come last in a darker fill with a
        // white rim, so they overlap the body's lower edge.
        p.setPen(Qt::NoPen);
        p.setBrush(beyaz);
        p.drawRoundedRect(QRectF(10, 20, 27, 21), 2, 2);
        QPainterPath kabin;
        kabin.moveTo(39, 25);
        kabin.lineTo(47, 25);
        kabin.lineTo(54, 33);
        kabin.lineTo(54, 41);
        kabin.lineTo(39, 41);
        kabin.closeSubpath();
        p.drawPath(kabin);
        p.setBrush(QColor(0x1f, 0x6f, 0xc5).darker(130));
        p.setPen(QPen(beyaz, 3));
        p.drawEllipse(QPointF(20, 44), 5, 5);
        p.drawEllipse(QPointF(45, 44), 5, 5);
    } else if (kod == QLatin1String("4SU")) {
        // a clock: brought in when ordered, it takes time
        zemin(p, QColor(0x7d, 0x4c, 0xb8), true);
        p.setPen(kalem(beyaz, 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(32, 32), 18, 18);
        p.setPen(kalem(beyaz, 6));
        p.drawLine(QPointF(32, 32), QPointF(32, 20));
        p.drawLine(QPointF(32, 32), QPointF(41, 37));
    } else if (kod == QLatin1String("5YOK")) {
        zemin(p, QColor(0xd6, 0x32, 0x2f), true);
        p.setPen(kalem(beyaz, 8));
        p.drawLine(QPointF(21, 21), QPointF(43, 43));
        p.drawLine(QPointF(43, 21), QPointF(21, 43));
    } else if (kod == QLatin1String("3ARA")) {
        // a telephone handset
        zemin(p, QColor(0x11, 0x8f, 0x8f), true);
        // The handset is one closed path of lines and curves, filled in white with no outline.
        QPainterPath ahize;
        ahize.moveTo(19, 14);
        ahize.lineTo(27, 14);
        ahize.lineTo(30, 24);
        ahize.lineTo(25, 28);
        ahize.cubicTo(28, 35, 31, 38, 37, 40);
        ahize.lineTo(41, 35);
        ahize.lineTo(51, 38);
        ahize.lineTo(51, 46);
        ahize.cubicTo(50, 50, 46, 52, 42, 51);
        ahize.cubicTo(28, 48, 17, 37, 14, 23);
        ahize.cubicTo(13, 18, 15, 15, 19, 14);
        ahize.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(beyaz);
        p.drawPath(ahize);
    } else if (kod == QLatin1String("3MAL")) {
        // a parcel being received
        zemin(p, QColor(0x9a, 0x64, 0x30), true);
        p.setPen(kalem(beyaz, 4));
        p.setBrush(Qt::NoBrush);
        // The outline is a closed hexagon; the two further subpaths draw the lid's edges and the
        // front edge from (32, 30) down to the bottom corner.
        QPainterPath kutu;
        kutu.moveTo(32, 14);
        kutu.lineTo(49, 22);
        kutu.lineTo(49, 42);
        kutu.lineTo(32, 50);
        kutu.lineTo(15, 42);
        kutu.lineTo(15, 22);
        kutu.closeSubpath();
        kutu.moveTo(15, 22);
        kutu.lineTo(32, 30);
        kutu.lineTo(49, 22);
        kutu.moveTo(32, 30);
        kutu.lineTo(32, 50);
        p.drawPath(kutu);
    }
}

void fabrikaCiz(QPainter &p)
{
    // A tile, not a disc: a white outline with a saw-tooth roof and a chimney on the right, then
    // three windows painted in the tile colour so they look cut out.
    zemin(p, QColor(0x3d, 0x4f, 0x63), false);
    QPainterPath f;
    f.moveTo(10, 52);
    f.lineTo(10, 30);
    f.lineTo(21, 23);
    f.lineTo(21, 30);
    f.lineTo(32, 23);
    f.lineTo(32, 30);
    f.lineTo(42, 23);
    f.lineTo(42, 11);
    f.lineTo(51, 11);
    f.lineTo(51, 52);
    f.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(beyaz);
    p.drawPath(f);
    p.setBrush(QColor(0x3d, 0x4f, 0x63));
    for (int x : {15, 26, 37})
        p.drawRect(QRectF(x, 38, 6, 6));
}

// Two arrows in opposite directions: one part stands for another.
void muadilCiz(QPainter &p, const QColor &renk)
{
    zemin(p, renk, false);
    p.setPen(kalem(beyaz, 6));
    p.setBrush(Qt::NoBrush);
    // One arrow points right along y = 23 and one left along y = 41; only the tile colour differs
    // between the three equivalent icons.
    p.drawLine(QPointF(13, 23), QPointF(47, 23));
    p.drawPolyline(QPolygonF({QPointF(39, 14), QPointF(49, 23), QPointF(39, 32)}));
    p.drawLine(QPointF(51, 41), QPointF(17, 41));
    p.drawPolyline(QPolygonF({QPointF(25, 32), QPointF(15, 41), QPointF(25, 50)}));
}

void tamamlayiciCiz(QPainter &p)
{
    // a puzzle piece
    zemin(p, QColor(0x5b, 0x4b, 0xb7), false);
    // Two arcs with negative sweeps bulge a knob out of the top edge and one out of the right edge
    // of the square.
    QPainterPath y;
    y.moveTo(14, 22);
    y.lineTo(25, 22);
    y.arcTo(QRectF(25, 12, 12, 12), 200, -220);
    y.lineTo(48, 22);
    y.lineTo(48, 31);
    y.arcTo(QRectF(44, 31, 12, 12), 110, -220);
    y.lineTo(48, 52);
    y.lineTo(14, 52);
    y.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(beyaz);
    p.drawPath(y);
}

void etiketCiz(QPainter &p, const QColor &renk)
{
    // a price tag with its hole
    zemin(p, renk, false);
    QPainterPath t;
    t.moveTo(12, 32);
    t.lineTo(26, 16);
    t.lineTo(52, 16);
    t.lineTo(52, 48);
    t.lineTo(26, 48);
    t.closeSubpath();
    QPainterPath delik;
    delik.addEllipse(QPointF(26, 32), 4.5, 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(beyaz);
    // Subtracting the hole leaves it unpainted, so the tile shows through; the two lines are then
    // drawn in the tile colour across the white tag.
    p.drawPath(t.subtracted(delik));
    p.setPen(kalem(renk, 4));
    p.drawLine(QPointF(35, 27), QPointF(46, 27));
    p.drawLine(QPointF(35, 37), QPointF(46, 37));
}

void yuzdeCiz(QPainter &p)
{
    const QColor renk(0xe6, 0x6a, 0x10);
    zemin(p, renk, false);
    p.setPen(kalem(beyaz, 6));
    // A slash and two empty circles, top left and bottom right, form a percent sign.
    p.drawLine(QPointF(45, 15), QPointF(19, 49));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(20, 21), 6, 6);
    p.drawEllipse(QPointF(44, 43), 6, 6);
}

void yildizCiz(QPainter &p)
{
    zemin(p, QColor(0x28, 0x35, 0x93), false);
    QPolygonF y;
    // Ten points alternate between radius 23 and 10, 36 degrees apart, starting straight up from
    // the centre (32, 34): the first tip is at (32, 11).
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? 23 : 10;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        y << QPointF(32 + r * std::cos(a), 34 + r * std::sin(a));
    }
    p.setPen(QPen(beyaz, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xff, 0xd8, 0x40));
    p.drawPolygon(y);
}

void notCiz(QPainter &p)
{
    // a yellow sheet with a folded corner
    const QColor sari(0xf7, 0xd3, 0x3c);
    // The note uses no zemin tile; the sheet nearly fills the canvas and its top-right corner is
    // cut for the fold.
    QPainterPath k;
    k.moveTo(10, 6);
    k.lineTo(42, 6);
    k.lineTo(54, 18);
    k.lineTo(54, 58);
    k.lineTo(10, 58);
    k.closeSubpath();
    p.setPen(QPen(QColor(0x9a, 0x7b, 0x0a), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(sari);
    p.drawPath(k);
    p.setBrush(sari.darker(125));
    p.drawPolygon(QPolygonF({QPointF(42, 6), QPointF(42, 18), QPointF(54, 18)}));
    p.setPen(kalem(QColor(0x6b, 0x55, 0x05), 4));
    for (int y : {26, 36, 46})
        p.drawLine(QPointF(18, y), QPointF(46, y));
}

void resimCiz(QPainter &p)
{
    // a photo: sky, sun and a hill in a frame
    p.setPen(QPen(QColor(0x35, 0x4a, 0x5f), 3));
    p.setBrush(QColor(0x8f, 0xd0, 0xf5));
    p.drawRoundedRect(QRectF(5, 11, 54, 42), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xc8, 0x2c));
    p.drawEllipse(QPointF(44, 24), 6, 6);
    QPainterPath tepe;
    tepe.moveTo(7, 51);
    tepe.lineTo(24, 28);
    tepe.lineTo(35, 41);
    tepe.lineTo(42, 34);
    tepe.lineTo(57, 51);
    tepe.closeSubpath();
    p.setBrush(QColor(0x2e, 0x8b, 0x45));
    p.drawPath(tepe);
}

// Three slots, one per digit: 1 this year (green), 2 last year (blue), 3 in the basket
// (orange); a slot is filled when its digit is in the value.
void alimCiz(QPainter &p, const QString &deger)
{
    // Colours follow the slot order: index 0 for digit 1, 1 for 2, 2 for 3.
    const QColor renkler[3] = {QColor(0x2e, 0x9e, 0x4f), QColor(0x1f, 0x6f, 0xc5), QColor(0xe6, 0x7e, 0x22)};
    for (int i = 0; i < 3; ++i) {
        // Each slot is 18 wide with 2 between, at x 3, 23 and 43, and spans nearly the full
        // height.
        const QRectF r(3 + i * 20, 6, 18, 52);
        // QChar(u'1' + i) is the digit of slot i, so "13" fills the first and third slots and
        // leaves the second grey.
        const bool dolu = deger.contains(QChar(u'1' + i));
        if (dolu) {
            p.setPen(QPen(renkler[i].darker(140), 2));
            p.setBrush(renkler[i]);
        } else {
            p.setPen(QPen(QColor(0xb8, 0xb8, 0xb8), 2));
            p.setBrush(QColor(0xf2, 0xf2, 0xf2));
        }
        p.drawRoundedRect(r, 5, 5);
        if (dolu)
            yazi(p, QString(QChar(u'1' + i)), 22, r);
    }
}

bool alimDegeri(const QString &d)
{
    // Only non-empty sets of the digits 1 to 3 written in increasing order are accepted; "21",
    // "11" or an empty value give no icon.
    static const QStringList gecerli = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                        QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("23"),
                                        QStringLiteral("123")};
    return gecerli.contains(d);
}

// Draws the named icon on a 64 x 64 canvas; false for an unknown name.
bool ciz(QPainter &p, const QString &ad)
{
    // The prefix "durum:" has six characters, so mid(6) is the code; "alim:" has five.
    if (ad.startsWith(QLatin1String("durum:"))) {
        const QString kod = ad.mid(6);
        static const QStringList kodlar = {QStringLiteral("1VAR"), QStringLiteral("2KRT"), QStringLiteral("3YOL"),
                                           QStringLiteral("4SU"),  QStringLiteral("5YOK"), QStringLiteral("3ARA"),
                                           QStringLiteral("3MAL")};
        // Unknown codes return false before anything is drawn, which gridIkonu turns into a null
        // icon.
        if (!kodlar.contains(kod))
            return false;
        durumCiz(p, kod);
    } else if (ad.startsWith(QLatin1String("alim:"))) {
        if (!alimDegeri(ad.mid(5)))
            return false;
        alimCiz(p, ad.mid(5));
    } else if (ad == QLatin1String("fabrika")) {
        fabrikaCiz(p);
    } else if (ad == QLatin1String("muadil1")) {
        muadilCiz(p, QColor(0x2e, 0x9e, 0x4f));
    } else if (ad == QLatin1String("muadil2")) {
        muadilCiz(p, QColor(0xc0, 0x39, 0x2b));
    } else if (ad == QLatin1String("muadil")) {
        muadilCiz(p, QColor(0x1f, 0x6f, 0xc5));
    } else if (ad == QLatin1String("tamamlayici")) {
        tamamlayiciCiz(p);
    } else if (ad == QLatin1String("kampanya1")) {
        etiketCiz(p, QColor(0xc9, 0x2a, 0x52));
    } else if (ad == QLatin1String("kampanya2")) {
        yuzdeCiz(p);
    } else if (ad == QLatin1String("kmp")) {
        yildizCiz(p);
    } else if (ad == QLatin1String("not")) {
        notCiz(p);
    } else if (ad == QLatin1String("resim")) {
        resimCiz(p);
    } else {
        return false;
    }
    return true;
}

} // namespace

QIcon gridIkonu(const QString &ad)
{
    // A function-local static, so each name is drawn only once for the life of the program, null
    // icons for unknown names included.
    static QHash<QString, QIcon> onbellek;
    const auto it = onbellek.constFind(ad);
    if (it != onbellek.constEnd())
        return *it;
    QIcon ikon;
    // Each size redraws the 64-unit drawing scaled by size / 64, e.g. 0.25 for 16 pixels, so QIcon
    // can pick a sharp pixmap for every size it is asked for.
    for (int boy : {16, 20, 24, 32, 48, 64}) {
        QPixmap pm(boy, boy);
        // The transparent fill lets the row background show around discs and tiles.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(boy / 64.0, boy / 64.0);
        // ciz answers the same for every size, so an unknown name stops at the first size and
        // leaves the icon without pixmaps; the painter then ends in its destructor.
        if (!ciz(p, ad))
            break;
        // The painter has to finish before the pixmap is handed to the icon.
        p.end();
        ikon.addPixmap(pm);
    }
    onbellek.insert(ad, ikon);
    return ikon;
}

QIcon fabrikaStokIkonu() { return gridIkonu(QStringLiteral("fabrika")); }
QIcon muadilStoktaIkonu() { return gridIkonu(QStringLiteral("muadil1")); }
QIcon muadilStokYokIkonu() { return gridIkonu(QStringLiteral("muadil2")); }
QIcon muadilOrtakIkonu() { return gridIkonu(QStringLiteral("muadil")); }
QIcon tamamlayiciIkonu() { return gridIkonu(QStringLiteral("tamamlayici")); }
QIcon netFiyatKampanyaIkonu() { return gridIkonu(QStringLiteral("kampanya1")); }
QIcon yuzdeKampanyaIkonu() { return gridIkonu(QStringLiteral("kampanya2")); }
QIcon kmpIkonu() { return gridIkonu(QStringLiteral("kmp")); }
QIcon stokNotIkonu() { return gridIkonu(QStringLiteral("not")); }
QIcon resimIkonu() { return gridIkonu(QStringLiteral("resim")); }

// The value is trimmed before it becomes part of the name, so " 12 " and "12" share one icon.
QIcon alimGecmisiIkonu(const QString &deger)
{
    return gridIkonu(QStringLiteral("alim:") + deger.trimmed());
}

QIcon muadilHucreIkonu(const QVariant &deger, bool muadilVarYok)
{
    // Only the numbers 1 and 2 show an icon; without muadilVarYok both get the shared icon, with
    // it 1 gets muadilStoktaIkonu and 2 muadilStokYokIkonu.
    const std::optional<double> d = sayiDegeri(deger);
    if (!d || (*d != 1 && *d != 2))
        return QIcon();
    if (!muadilVarYok)
        return muadilOrtakIkonu();
    return *d == 1 ? muadilStoktaIkonu() : muadilStokYokIkonu();
}

QIcon kampanyaHucreIkonu(const QVariant &deger)
{
    // 1 selects the price-tag icon and 2 the percent icon; any other or unreadable value shows
    // none.
    const std::optional<double> d = sayiDegeri(deger);
    if (d && *d == 1)
        return netFiyatKampanyaIkonu();
    if (d && *d == 2)
        return yuzdeKampanyaIkonu();
    return QIcon();
}
