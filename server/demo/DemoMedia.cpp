/*
 * Renders demo images entirely in memory and returns them as encoded PNG or JPEG bytes: a part
 * picture, a banner, a footer strip, an announcement and a card payment promo. Each public
 * function makes a fixed-size RGB32 image, fills it with a diagonal gradient from background(),
 * may add a vector motif from drawMotif() chosen by a group number modulo 9, and draws text with a
 * built-in 5×7 bitmap font. Text flows through turkishUpper(), then letter(), which splits a
 * marked Turkish capital into a base character plus mark rows, then glyph() for the bitmap.
 * drawCentred() steps the dot scale down until the text fits its box, and encode() writes the
 * finished image into a byte array.
 */
#include "DemoMedia.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <array>
#include <cstdint>

namespace DemoMedia {

namespace {

using Glyph = std::array<std::uint8_t, 7>;

// 5 × 7 pixel glyphs, rows from the top, bit 4 the left column.
const Glyph *glyph(char16_t c)
{
    // Pairs one character with its seven row bitmaps.
    struct Entry {
        char16_t c;
        Glyph rows;
    };
    // Built once on first call and holds only capitals, digits and some punctuation, so lower-case
    // text must be upper-cased first, as drawText does.
    static const Entry table[] = {
        {u'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {u'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
        {u'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {u'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
        {u'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {u'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
        {u'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {u'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {u'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {u'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
        {u'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {u'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {u'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {u'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
        {u'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {u'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {u'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {u'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
        {u'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {u'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {u'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {u'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
        {u'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {u'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
        {u'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {u'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
        {u'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {u'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {u'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {u'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {u'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {u'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {u'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {u'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {u'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {u'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {u'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {u',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
        {u'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {u'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
        {u'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {u':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
        {u'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}}, {u'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
        {u'\'', {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}}, {u'&', {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}},
        {u'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}}, {u')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
        {u'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}}, {u'*', {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00}},
    };
    // Linear scan; the first matching entry wins.
    for (const Entry &e : table)
        if (e.c == c)
            return &e.rows;
    // Space and every unlisted character get null, which drawText renders as an empty cell apart
    // from any mark rows.
    return nullptr;
}

// The Turkish letters are a Latin letter with a mark: two rows above the glyph, two below.
struct Letter {
    // Character whose table glyph forms the body of the cell.
    char16_t base;
    // Drawn in cell rows 0 and 1, above the seven glyph rows.
    std::array<std::uint8_t, 2> above;
    // Drawn in cell rows 9 and 10, below the glyph.
    std::array<std::uint8_t, 2> below;
};

// Expects upper-case input; any other character, including lower-case marked letters, maps to
// itself with empty marks and still goes through glyph().
Letter letter(char16_t c)
{
    switch (c) {
    case u'Ç': return {u'C', {0, 0}, {0x04, 0x08}};
    case u'Ş': return {u'S', {0, 0}, {0x04, 0x08}};
    case u'Ğ': return {u'G', {0x11, 0x0E}, {0, 0}};
    case u'İ': return {u'I', {0, 0x04}, {0, 0}};
    case u'Ö': return {u'O', {0, 0x0A}, {0, 0}};
    case u'Ü': return {u'U', {0, 0x0A}, {0, 0}};
    default: return {c, {0, 0}, {0, 0}};
    }
}

// Upper case the Turkish way (i → İ, ı → I).
QString turkishUpper(const QString &text)
{
    // One output character per input character, so text and its upper-cased form have the same
    // length and textWidth can measure either.
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        // Tested before toUpper because plain Unicode upper-casing would turn 'i' into undotted
        // 'I'.
        if (ch == u'i')
            out += u'İ';
        else if (ch == u'ı')
            out += u'I';
        else
            out += ch.toUpper();
    }
    return out;
}

// A cell is 5 glyph columns plus a 1-column gap, and 2 mark rows + 7 glyph rows + 2 mark rows + 1
// spare row.
constexpr int cellWidth = 6;
constexpr int cellHeight = 12;

// Pixel width without the trailing gap; "ABC" at scale 2 is 3*6*2-2 = 34, and an empty string
// gives -scale.
int textWidth(const QString &text, int scale)
{
    return int(text.size()) * cellWidth * scale - scale;
}

// x and y are the top-left of the first cell, and scale is the side in pixels of one font dot.
void drawText(QPainter &p, int x, int y, const QString &text, int scale, const QColor &color)
{
    const QString upper = turkishUpper(text);
    // save/restore keeps the antialiasing, pen and brush changes below from reaching the caller.
    p.save();
    // With antialiasing off, every dot is a sharp square.
    p.setRenderHint(QPainter::Antialiasing, false);
    // No pen, so each rectangle covers exactly scale×scale pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (int i = 0; i < upper.size(); ++i) {
        const Letter l = letter(upper[i].unicode());
        const Glyph *g = glyph(l.base);
        // Cells advance by 6*scale pixels, so the one-column gap separates letters.
        const int left = x + i * cellWidth * scale;
        // Mask 0x10 >> b walks from the leftmost column (b = 0) to the rightmost (b = 4); bits
        // 0x11 fill columns 0 and 4.
        auto row = [&](std::uint8_t bits, int r) {
            for (int b = 0; b < 5; ++b)
                if (bits & (0x10 >> b))
                    p.drawRect(left + b * scale, y + r * scale, scale, scale);
        };
        row(l.above[0], 0);
        row(l.above[1], 1);
        // When the base has no glyph, the seven body rows are skipped but the mark rows are still
        // drawn.
        if (g)
            for (int r = 0; r < 7; ++r)
                row((*g)[r], r + 2);
        row(l.below[0], 9);
        row(l.below[1], 10);
    }
    p.restore();
}

// Lowers scale one step at a time while the text is too wide, stopping at 1; a 13-character title
// in a 215-px box needs 231 px at scale 3, so it drops to scale 2 (154 px). At scale 1 it is drawn
// even when wider, centred so it spills equally past both edges.
void drawCentred(QPainter &p, const QRect &box, const QString &text, int scale, const QColor &color)
{
    while (scale > 1 && textWidth(text, scale) > box.width())
        --scale;
    const int x = box.left() + (box.width() - textWidth(text, scale)) / 2;
    // Centres the full 12-row cell, mark rows included, so marked and plain letters share one
    // baseline.
    const int y = box.top() + (box.height() - cellHeight * scale) / 2;
    drawText(p, x, y, text, scale, color);
}

// Wraps any hue, negative or above 359, into 0..359: hue+180 = 400 becomes 40, and -30 becomes
// 330.
QColor tone(int hue, int saturation, int value)
{
    return QColor::fromHsv(((hue % 360) + 360) % 360, saturation, value);
}

// The part itself, inside box.
void drawMotif(QPainter &p, const QRectF &box, int mainGroup, int hue)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c = box.center();
    // r is half the shorter side, so the motif fits a centred square; every size below is a
    // multiple of r and scales with the box.
    const double r = std::min(box.width(), box.height()) / 2.0;
    const QColor metal(170, 174, 180);
    const QColor dark(70, 74, 80);
    const QColor accent = tone(hue, 200, 210);
    // The outline widens with the motif but is never thinner than 1 px.
    p.setPen(QPen(dark, std::max(1.0, r / 30)));
    // In C++ a negative mainGroup gives a negative remainder, which matches no case and falls to
    // the default motif.
    switch (mainGroup % 9) {
    case 0: { // brake disc
        QRadialGradient g(c, r);
        g.setColorAt(0, QColor(220, 222, 226));
        g.setColorAt(1, metal);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
        p.setBrush(QColor(120, 124, 130));
        p.drawEllipse(c, r * 0.45, r * 0.45);
        p.setBrush(dark);
        for (int i = 0; i < 5; ++i) {
            // Five holes 72° apart on a ring at 0.28r.
            const double a = i * 2 * M_PI / 5;
            p.drawEllipse(QPointF(c.x() + std::cos(a) * r * 0.28, c.y() + std::sin(a) * r * 0.28), r * 0.06, r * 0.06);
        }
        p.drawEllipse(c, r * 0.14, r * 0.14);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(c.x() + r * 0.35, c.y() - r * 0.95, r * 0.45, r * 0.8), r * 0.1, r * 0.1);
        break;
    }
    case 1: { // filter
        const QRectF body(c.x() - r * 0.55, c.y() - r * 0.8, r * 1.1, r * 1.6);
        QLinearGradient g(body.topLeft(), body.topRight());
        g.setColorAt(0, accent.darker(140));
        g.setColorAt(0.5, accent.lighter(130));
        g.setColorAt(1, accent.darker(140));
        p.setBrush(g);
        p.drawRoundedRect(body, r * 0.12, r * 0.12);
        p.setBrush(metal);
        p.drawEllipse(QRectF(body.left(), body.top() - r * 0.12, body.width(), r * 0.24));
        // Five pleat lines at the sixths of the body width.
        for (int i = 1; i < 6; ++i)
            p.drawLine(QPointF(body.left() + body.width() * i / 6, body.top() + r * 0.15),
                       QPointF(body.left() + body.width() * i / 6, body.bottom() - r * 0.1));
        break;
    }
    case 2: { // shock absorber with spring
        p.setBrush(metal);
        p.drawRect(QRectF(c.x() - r * 0.12, c.y() - r * 0.95, r * 0.24, r * 1.9));
        QPainterPath spring;
        spring.moveTo(c.x() - r * 0.4, c.y() - r * 0.7);
        // Eight segments alternating between ±0.4r, each 0.18r lower, so the zigzag runs from
        // -0.7r to +0.74r.
        for (int i = 0; i < 8; ++i)
            spring.lineTo(c.x() + (i % 2 ? -0.4 : 0.4) * r, c.y() - r * 0.7 + (i + 1) * r * 0.18);
        p.setBrush(Qt::NoBrush);
        // The spring is an open path, so it is stroked with a thick round-capped pen, not filled.
        p.setPen(QPen(accent, r * 0.12, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(spring);
        break;
    }
    case 3: { // spark plug
        p.setBrush(QColor(245, 245, 240));
        p.drawRoundedRect(QRectF(c.x() - r * 0.18, c.y() - r * 0.95, r * 0.36, r * 0.9), r * 0.1, r * 0.1);
        QPolygonF hex;
        // Six vertices 60° apart with a vertical radius of only 0.2r, giving a flattened hexagon.
        for (int i = 0; i < 6; ++i)
            hex << QPointF(c.x() + std::cos(i * M_PI / 3) * r * 0.35, c.y() + r * 0.05 + std::sin(i * M_PI / 3) * r * 0.2);
        p.setBrush(metal);
        p.drawPolygon(hex);
        p.setBrush(accent);
        p.drawRect(QRectF(c.x() - r * 0.12, c.y() + r * 0.25, r * 0.24, r * 0.6));
        break;
    }
    case 4: { // bulb
        QRadialGradient g(c - QPointF(r * 0.2, r * 0.4), r);
        g.setColorAt(0, QColor(255, 255, 230));
        g.setColorAt(1, tone(hue, 120, 255));
        p.setBrush(g);
        p.drawEllipse(QPointF(c.x(), c.y() - r * 0.25), r * 0.55, r * 0.6);
        p.setBrush(metal);
        p.drawRect(QRectF(c.x() - r * 0.25, c.y() + r * 0.3, r * 0.5, r * 0.5));
        p.setPen(QPen(accent, r * 0.05));
        for (int i = 0; i < 7; ++i) {
            // Angles run from 180° to 360° in 30° steps; with y pointing down, their sines are
            // non-positive, so the rays fan across the top of the bulb.
            const double a = M_PI + i * M_PI / 6;
            p.drawLine(QPointF(c.x() + std::cos(a) * r * 0.7, c.y() - r * 0.25 + std::sin(a) * r * 0.75),
                       QPointF(c.x() + std::cos(a) * r * 0.95, c.y() - r * 0.25 + std::sin(a) * r * 0.98));
        }
        break;
    }
    case 5:
    case 6: { // gear or clutch
        QPainterPath gear;
        // Group 5 gets 18 metal teeth, group 6 gets 12 accent-coloured teeth.
        const int teeth = mainGroup % 9 == 5 ? 18 : 12;
        // 2*teeth+1 points alternate outer (even i) and inner (odd i) radius; the last point, at
        // 2π, lands on the first and closes the outline. With 12 teeth that is 25 points, 15°
        // apart.
        for (int i = 0; i <= teeth * 2; ++i) {
            const double a = i * M_PI / teeth;
            const double rr = (i % 2 ? 0.82 : 1.0) * r * 0.95;
            const QPointF pt(c.x() + std::cos(a) * rr, c.y() + std::sin(a) * rr);
            if (i == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
        }
        p.setBrush(mainGroup % 9 == 5 ? metal : accent);
        p.drawPath(gear);
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(c, r * 0.3, r * 0.3);
        break;
    }
    case 7: { // radiator
        const QRectF body(c.x() - r * 0.9, c.y() - r * 0.6, r * 1.8, r * 1.2);
        p.setBrush(metal);
        p.drawRect(body);
        // Fins stay 1 px wide at every motif size.
        p.setPen(QPen(dark, 1));
        for (int i = 1; i < 14; ++i)
            p.drawLine(QPointF(body.left() + body.width() * i / 14, body.top()),
                       QPointF(body.left() + body.width() * i / 14, body.bottom()));
        p.setBrush(accent);
        p.drawRect(QRectF(body.left(), body.top() - r * 0.12, body.width(), r * 0.12));
        p.drawRect(QRectF(body.left(), body.bottom(), body.width(), r * 0.12));
        break;
    }
    // Handles group 8 and the negative remainders.
    default: { // battery
        const QRectF body(c.x() - r * 0.85, c.y() - r * 0.55, r * 1.7, r * 1.2);
        p.setBrush(QColor(40, 44, 52));
        p.drawRoundedRect(body, r * 0.08, r * 0.08);
        p.setBrush(accent);
        p.drawRect(QRectF(body.left(), body.top(), body.width(), r * 0.3));
        p.setBrush(metal);
        p.drawRect(QRectF(body.left() + r * 0.25, body.top() - r * 0.15, r * 0.25, r * 0.15));
        p.drawRect(QRectF(body.right() - r * 0.5, body.top() - r * 0.15, r * 0.25, r * 0.15));
        break;
    }
    }
    p.restore();
}

QByteArray encode(const QImage &image, Format format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is written at quality 82; -1 leaves PNG at Qt's default setting.
    image.save(&buffer, format == Format::Jpeg ? "JPG" : "PNG", format == Format::Jpeg ? 82 : -1);
    return bytes;
}

// Light mode fades from white to a pale tint; dark mode fades from a strong shade to a brighter
// one 25° further round the hue circle.
void background(QPainter &p, const QRect &r, int hue, bool light)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    if (light) {
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, tone(hue, 25, 235));
    } else {
        g.setColorAt(0, tone(hue, 220, 120));
        g.setColorAt(1, tone(hue + 25, 200, 200));
    }
    p.fillRect(r, g);
}

} // namespace

// 240×180 image: the 120-px motif is centred horizontally (60 + 120 + 60), with an 18-px coloured
// header bar above it and the code in a strip at the bottom.
QByteArray partPicture(int mainGroup, const QString &brand, const QString &code, int hue, Format format)
{
    QImage image(240, 180, QImage::Format_RGB32);
    QPainter p(&image);
    background(p, image.rect(), hue, true);
    drawMotif(p, QRectF(60, 22, 120, 120), mainGroup, hue);
    p.fillRect(QRect(0, 0, 240, 18), tone(hue, 200, 150));
    // Starts at scale 1, so no shrinking happens; up to 40 characters fit (40*6-1 = 239).
    drawCentred(p, QRect(0, 1, 240, 16), brand, 1, Qt::white);
    // At scale 2 up to 20 characters fit (20*12-2 = 238); longer codes fall to scale 1.
    drawCentred(p, QRect(0, 150, 240, 26), code, 2, QColor(40, 40, 40));
    p.end();
    return encode(image, format);
}

// Always JPEG; the text uses the left 215-px column and the motif sits on the right.
QByteArray banner(const QString &title, const QString &subtitle, int mainGroup, int hue)
{
    QImage image(345, 152, QImage::Format_RGB32);
    QPainter p(&image);
    background(p, image.rect(), hue, false);
    // The motif hue is rotated 180° so it contrasts with the background.
    drawMotif(p, QRectF(225, 22, 110, 110), mainGroup, hue + 180);
    drawCentred(p, QRect(8, 28, 215, 48), title, 3, Qt::white);
    drawCentred(p, QRect(8, 84, 215, 36), subtitle, 2, QColor(255, 236, 150));
    p.end();
    return encode(image, Format::Jpeg);
}

QByteArray footer(const QString &text, int hue)
{
    QImage image(1000, 54, QImage::Format_RGB32);
    QPainter p(&image);
    background(p, image.rect(), hue, false);
    // At scale 3 up to 54 characters fit (54*18-3 = 969 ≤ 980); the 36-px cell fits the 46-px box.
    drawCentred(p, QRect(10, 4, 980, 46), text, 3, Qt::white);
    p.end();
    return encode(image, Format::Jpeg);
}

QByteArray announcement(const QString &title, const QString &text, int hue)
{
    QImage image(400, 250, QImage::Format_RGB32);
    QPainter p(&image);
    background(p, image.rect(), hue, false);
    p.fillRect(QRect(0, 0, 400, 52), QColor(190, 20, 30));
    drawCentred(p, QRect(0, 4, 400, 44), title, 3, Qt::white);
    // The group is derived from hue, so hue picks both colour and motif: hue 200 gives 200/40 = 5,
    // the 18-tooth gear.
    drawMotif(p, QRectF(140, 62, 120, 120), hue / 40, hue + 180);
    drawCentred(p, QRect(10, 192, 380, 50), text, 2, Qt::white);
    p.end();
    return encode(image, Format::Png);
}

// Fixed artwork: three overlapping cards, each offset 40 px right and 30 px down, with hues 110°
// apart and a chip rectangle, next to three lines of fixed text.
QByteArray posPicture()
{
    QImage image(600, 300, QImage::Format_RGB32);
    QPainter p(&image);
    background(p, image.rect(), 210, false);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 3; ++i) {
        const QRectF card(40 + i * 40, 70 + i * 30, 260, 160);
        p.setPen(QPen(QColor(30, 30, 30), 2));
        p.setBrush(tone(20 + i * 110, 180, 230));
        p.drawRoundedRect(card, 14, 14);
        p.setBrush(QColor(230, 190, 80));
        p.drawRoundedRect(QRectF(card.left() + 24, card.top() + 50, 44, 32), 5, 5);
    }
    // Nine characters at scale 5 need 9*30-5 = 265 ≤ 290 px, so no shrinking; the 60-px cell is
    // taller than the 50-px box, so it extends 5 px above and below it.
    drawCentred(p, QRect(300, 60, 290, 50), QStringLiteral("SANAL POS"), 5, Qt::white);
    // The dotted capitals are drawn as base 'I' plus a mark row through letter(); 15 characters
    // need 267 px at scale 3.
    drawCentred(p, QRect(300, 130, 290, 40), QStringLiteral("9 TAKSİT İMKANI"), 3, QColor(255, 236, 150));
    drawCentred(p, QRect(300, 190, 290, 40), QStringLiteral("GÜVENLİ 3D ÖDEME"), 2, Qt::white);
    p.end();
    return encode(image, Format::Png);
}

} // namespace DemoMedia
