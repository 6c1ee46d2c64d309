#include "AppIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

struct Glyph {
    QColor tile;
    bool round = false; // a disc instead of a rounded square (message kinds)
};

const QHash<QString, Glyph> &glyphs()
{
    static const QHash<QString, Glyph> table = {
        {QStringLiteral("arama"), {QColor(0x1f, 0x6f, 0xc5)}},
        {QStringLiteral("sepet"), {QColor(0xe6, 0x7e, 0x22)}},
        {QStringLiteral("siparis"), {QColor(0x27, 0x9a, 0x5a)}},
        {QStringLiteral("stok"), {QColor(0x8e, 0x5b, 0x2e)}},
        {QStringLiteral("finans"), {QColor(0x16, 0x8a, 0x7e)}},
        {QStringLiteral("kampanya"), {QColor(0xd0, 0x3a, 0x5c)}},
        {QStringLiteral("katalog"), {QColor(0x5b, 0x4b, 0xb7)}},
        {QStringLiteral("repxpert"), {QColor(0x1b, 0x8f, 0xb8)}},
        {QStringLiteral("plasiyer"), {QColor(0x3d, 0x5a, 0x80)}},
        {QStringLiteral("satisdestek"), {QColor(0x6c, 0x3f, 0x99)}},
        {QStringLiteral("oem"), {QColor(0x7f, 0x8c, 0x8d)}},
        {QStringLiteral("sanalpos"), {QColor(0x2c, 0x3e, 0x50)}},
        {QStringLiteral("istek"), {QColor(0xc0, 0x7a, 0x10)}},
        {QStringLiteral("iade"), {QColor(0xb0, 0x3a, 0x2e)}},
        {QStringLiteral("sifre"), {QColor(0x9a, 0x7d, 0x0a)}},
        {QStringLiteral("takip"), {QColor(0x2e, 0x86, 0xc1)}},
        {QStringLiteral("klavye"), {QColor(0x5d, 0x6d, 0x7e)}},
        {QStringLiteral("rehber"), {QColor(0x1a, 0x52, 0x76)}},
        {QStringLiteral("vade"), {QColor(0xa9, 0x32, 0x26)}},
        {QStringLiteral("musteri"), {QColor(0x11, 0x7a, 0x65)}},
        {QStringLiteral("yardim"), {QColor(0x21, 0x8c, 0x4a)}},
        {QStringLiteral("hakkinda"), {QColor(0x34, 0x49, 0x5e)}},
        {QStringLiteral("hesap"), {QColor(0x51, 0x5a, 0x5a)}},
        {QStringLiteral("kopyala"), {QColor(0x5d, 0x6d, 0x7e)}},
        {QStringLiteral("telefon"), {QColor(0x25, 0xa1, 0x4a), true}},
        {QStringLiteral("olumlu"), {QColor(0x2e, 0x9e, 0x4f), true}},
        {QStringLiteral("dikkat"), {QColor(0xf0, 0xa8, 0x00), true}},
        {QStringLiteral("uyari"), {QColor(0xd6, 0x32, 0x2f), true}},
        {QStringLiteral("soru"), {QColor(0x1f, 0x6f, 0xc5), true}},
    };
    return table;
}

void text(QPainter &p, const QString &t, int pixelSize)
{
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(pixelSize);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, t);
}

// The white glyph on a 64 x 64 canvas.
void drawGlyph(QPainter &p, const QString &name)
{
    const QColor white(Qt::white);
    QPen pen(white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);

    if (name == QLatin1String("arama")) {
        p.drawEllipse(QPointF(27, 27), 12, 12);
        pen.setWidth(7);
        p.setPen(pen);
        p.drawLine(QPointF(36, 36), QPointF(48, 48));
    } else if (name == QLatin1String("sepet")) {
        QPainterPath path;
        path.moveTo(10, 16);
        path.lineTo(18, 16);
        path.lineTo(24, 40);
        path.lineTo(48, 40);
        path.lineTo(53, 22);
        path.lineTo(20, 22);
        p.drawPath(path);
        p.setBrush(white);
        p.drawEllipse(QPointF(26, 49), 4, 4);
        p.drawEllipse(QPointF(46, 49), 4, 4);
    } else if (name == QLatin1String("siparis")) {
        p.drawRoundedRect(QRectF(16, 12, 32, 42), 4, 4);
        pen.setWidth(4);
        p.setPen(pen);
        for (int y : {24, 33, 42})
            p.drawLine(22, y, 42, y);
    } else if (name == QLatin1String("stok")) {
        QPainterPath path;
        path.moveTo(32, 10);
        path.lineTo(52, 20);
        path.lineTo(52, 44);
        path.lineTo(32, 54);
        path.lineTo(12, 44);
        path.lineTo(12, 20);
        path.closeSubpath();
        path.moveTo(12, 20);
        path.lineTo(32, 30);
        path.lineTo(52, 20);
        path.moveTo(32, 30);
        path.lineTo(32, 54);
        p.drawPath(path);
    } else if (name == QLatin1String("finans")) {
        p.drawRoundedRect(QRectF(9, 18, 46, 28), 4, 4);
        p.drawEllipse(QPointF(32, 32), 7, 7);
    } else if (name == QLatin1String("kampanya")) {
        text(p, QStringLiteral("%"), 36);
    } else if (name == QLatin1String("katalog")) {
        QPainterPath path;
        path.moveTo(32, 18);
        path.cubicTo(26, 13, 16, 13, 10, 16);
        path.lineTo(10, 48);
        path.cubicTo(16, 45, 26, 45, 32, 50);
        path.cubicTo(38, 45, 48, 45, 54, 48);
        path.lineTo(54, 16);
        path.cubicTo(48, 13, 38, 13, 32, 18);
        path.lineTo(32, 50);
        p.drawPath(path);
    } else if (name == QLatin1String("repxpert")) {
        p.drawEllipse(QPointF(32, 32), 20, 20);
        p.drawEllipse(QRectF(24, 12, 16, 40));
        p.drawLine(12, 32, 52, 32);
    } else if (name == QLatin1String("plasiyer") || name == QLatin1String("musteri")) {
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(32, 22), 10, 10);
        QPainterPath body;
        body.moveTo(12, 54);
        body.cubicTo(12, 36, 52, 36, 52, 54);
        body.closeSubpath();
        p.drawPath(body);
    } else if (name == QLatin1String("satisdestek")) {
        p.drawArc(QRectF(14, 12, 36, 36), 0, 180 * 16);
        p.setBrush(white);
        p.drawRoundedRect(QRectF(11, 30, 9, 16), 3, 3);
        p.drawRoundedRect(QRectF(44, 30, 9, 16), 3, 3);
        p.setBrush(Qt::NoBrush);
        pen.setWidth(3);
        p.setPen(pen);
        p.drawArc(QRectF(24, 36, 24, 18), 270 * 16, 90 * 16);
    } else if (name == QLatin1String("oem")) {
        QPainterPath tag;
        tag.moveTo(12, 14);
        tag.lineTo(32, 14);
        tag.lineTo(52, 34);
        tag.lineTo(34, 52);
        tag.lineTo(14, 32);
        tag.closeSubpath();
        p.drawPath(tag);
        p.setBrush(white);
        p.drawEllipse(QPointF(22, 23), 3, 3);
    } else if (name == QLatin1String("sanalpos")) {
        p.drawRoundedRect(QRectF(9, 16, 46, 32), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawRect(QRectF(9, 23, 46, 7));
        p.drawRect(QRectF(15, 37, 14, 4));
    } else if (name == QLatin1String("istek")) {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(10, 12, 44, 30), 8, 8);
        bubble.moveTo(20, 42);
        bubble.lineTo(18, 54);
        bubble.lineTo(31, 42);
        p.drawPath(bubble);
    } else if (name == QLatin1String("iade")) {
        QPainterPath path;
        path.moveTo(18, 26);
        path.lineTo(40, 26);
        path.cubicTo(54, 26, 54, 50, 40, 50);
        path.lineTo(26, 50);
        p.drawPath(path);
        p.drawLine(18, 26, 27, 17);
        p.drawLine(18, 26, 27, 35);
    } else if (name == QLatin1String("sifre")) {
        p.drawEllipse(QPointF(22, 32), 10, 10);
        p.drawLine(32, 32, 54, 32);
        p.drawLine(46, 32, 46, 41);
        p.drawLine(53, 32, 53, 39);
    } else if (name == QLatin1String("takip")) {
        QPainterPath eye;
        eye.moveTo(8, 32);
        eye.cubicTo(20, 14, 44, 14, 56, 32);
        eye.cubicTo(44, 50, 20, 50, 8, 32);
        p.drawPath(eye);
        p.setBrush(white);
        p.drawEllipse(QPointF(32, 32), 6, 6);
    } else if (name == QLatin1String("klavye")) {
        pen.setWidth(4);
        p.setPen(pen);
        p.drawRoundedRect(QRectF(8, 18, 48, 28), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        for (int x = 14; x <= 46; x += 8)
            p.drawRect(QRectF(x, 24, 4, 4));
        for (int x = 18; x <= 42; x += 8)
            p.drawRect(QRectF(x, 31, 4, 4));
        p.drawRect(QRectF(20, 38, 24, 4));
    } else if (name == QLatin1String("rehber")) {
        p.drawRoundedRect(QRectF(15, 10, 36, 44), 4, 4);
        p.drawLine(10, 20, 18, 20);
        p.drawLine(10, 32, 18, 32);
        p.drawLine(10, 44, 18, 44);
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(34, 26), 6, 6);
        QPainterPath body;
        body.moveTo(23, 45);
        body.cubicTo(23, 33, 45, 33, 45, 45);
        body.closeSubpath();
        p.drawPath(body);
    } else if (name == QLatin1String("vade")) {
        pen.setWidth(4);
        p.setPen(pen);
        p.drawRoundedRect(QRectF(10, 14, 44, 40), 4, 4);
        p.drawLine(10, 25, 54, 25);
        p.drawLine(22, 9, 22, 18);
        p.drawLine(42, 9, 42, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        for (int y : {31, 41})
            for (int x : {16, 27, 38})
                p.drawRect(QRectF(x, y, 7, 6));
    } else if (name == QLatin1String("hesap")) {
        pen.setWidth(4);
        p.setPen(pen);
        p.drawRoundedRect(QRectF(14, 8, 36, 48), 4, 4);
        p.drawRect(QRectF(20, 14, 24, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        for (int y : {30, 39, 47})
            for (int x : {20, 29, 38})
                p.drawRect(QRectF(x, y, 6, 5));
    } else if (name == QLatin1String("kopyala")) {
        pen.setWidth(4);
        p.setPen(pen);
        p.drawRoundedRect(QRectF(12, 10, 26, 32), 3, 3);
        p.setBrush(QColor(0x5d, 0x6d, 0x7e));
        p.drawRoundedRect(QRectF(24, 22, 26, 32), 3, 3);
    } else if (name == QLatin1String("telefon")) {
        QPainterPath handset;
        handset.moveTo(20, 14);
        handset.lineTo(26, 22);
        handset.lineTo(22, 28);
        handset.cubicTo(25, 35, 29, 39, 36, 42);
        handset.lineTo(42, 38);
        handset.lineTo(50, 44);
        handset.lineTo(46, 50);
        handset.cubicTo(30, 52, 12, 34, 14, 18);
        handset.closeSubpath();
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        p.drawPath(handset);
    } else if (name == QLatin1String("olumlu")) {
        pen.setWidth(7);
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(18, 33), QPointF(28, 43), QPointF(46, 22)}));
    } else if (name == QLatin1String("dikkat")) {
        text(p, QStringLiteral("!"), 40);
    } else if (name == QLatin1String("uyari")) {
        pen.setWidth(7);
        p.setPen(pen);
        p.drawLine(22, 22, 42, 42);
        p.drawLine(42, 22, 22, 42);
    } else if (name == QLatin1String("soru") || name == QLatin1String("yardim")) {
        text(p, QStringLiteral("?"), 40);
    } else if (name == QLatin1String("hakkinda")) {
        text(p, QStringLiteral("i"), 40);
    }
}

QPixmap render(const QString &name, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 64.0, size / 64.0);
    const Glyph g = glyphs().value(name, Glyph{QColor(0x7f, 0x8c, 0x8d)});
    QLinearGradient shade(0, 0, 0, 64);
    shade.setColorAt(0, g.tile.lighter(125));
    shade.setColorAt(1, g.tile.darker(110));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    if (g.round)
        p.drawEllipse(QRectF(2, 2, 60, 60));
    else
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 14, 14);
    drawGlyph(p, name);
    return pm;
}

} // namespace

QIcon appIcon(const QString &name)
{
    static QHash<QString, QIcon> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(render(name, size));
    cache.insert(name, icon);
    return icon;
}
