#include "LoginArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

QPixmap blank(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    return pm;
}

void drawBrakeDisc(QPainter &p, const QPointF &c, qreal r)
{
    // Shadow under the disc.
    p.setPen(Qt::NoPen);
    QRadialGradient shadow(c + QPointF(4, 6), r * 1.08);
    shadow.setColorAt(0.85, QColor(0, 0, 0, 90));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(4, 6), r * 1.08, r * 1.08);

    // Friction ring.
    QRadialGradient steel(c - QPointF(r * 0.3, r * 0.35), r * 1.5);
    steel.setColorAt(0.0, QColor(0xF2, 0xF4, 0xF7));
    steel.setColorAt(0.55, QColor(0xB4, 0xBB, 0xC4));
    steel.setColorAt(1.0, QColor(0x6A, 0x72, 0x7D));
    p.setBrush(steel);
    p.setPen(QPen(QColor(0x4A, 0x50, 0x58), 1.5));
    p.drawEllipse(c, r, r);

    // Machining rings.
    p.setBrush(Qt::NoBrush);
    for (qreal f : {0.93, 0.84, 0.75}) {
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        p.drawEllipse(c, r * f, r * f);
    }

    // Cross-drilled holes in two staggered rows.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2B, 0x30, 0x36));
    for (int i = 0; i < 18; ++i) {
        const qreal a = qDegreesToRadians(i * 20.0);
        const qreal rr = (i % 2 == 0) ? r * 0.82 : r * 0.70;
        p.drawEllipse(c + QPointF(qCos(a) * rr, qSin(a) * rr), r * 0.045, r * 0.045);
    }

    // Hat.
    QRadialGradient hat(c - QPointF(r * 0.12, r * 0.15), r * 0.6);
    hat.setColorAt(0.0, QColor(0x9A, 0xA3, 0xAE));
    hat.setColorAt(1.0, QColor(0x4B, 0x53, 0x5D));
    p.setBrush(hat);
    p.setPen(QPen(QColor(0x30, 0x35, 0x3B), 1.2));
    p.drawEllipse(c, r * 0.52, r * 0.52);

    // Wheel bolts and centre bore.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const qreal a = qDegreesToRadians(-90.0 + i * 72.0);
        const QPointF b = c + QPointF(qCos(a) * r * 0.34, qSin(a) * r * 0.34);
        p.setBrush(QColor(0x1E, 0x22, 0x27));
        p.drawEllipse(b, r * 0.07, r * 0.07);
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(b - QPointF(r * 0.02, r * 0.02), r * 0.025, r * 0.025);
    }
    p.setBrush(QColor(0x16, 0x19, 0x1D));
    p.drawEllipse(c, r * 0.17, r * 0.17);
}

void drawCaliper(QPainter &p, const QPointF &c, qreal r)
{
    // An arc-shaped caliper over the upper right of the disc.
    QPainterPath outer;
    const QRectF big(c.x() - r * 1.06, c.y() - r * 1.06, r * 2.12, r * 2.12);
    const QRectF small(c.x() - r * 0.68, c.y() - r * 0.68, r * 1.36, r * 1.36);
    outer.arcMoveTo(big, 10);
    outer.arcTo(big, 10, 62);
    outer.arcTo(small, 72, -62);
    outer.closeSubpath();

    QLinearGradient red(c + QPointF(r * 0.2, -r), c + QPointF(r, 0));
    red.setColorAt(0.0, QColor(0xF0, 0x4A, 0x3A));
    red.setColorAt(1.0, QColor(0xA8, 0x1C, 0x14));
    p.setBrush(red);
    p.setPen(QPen(QColor(0x6E, 0x10, 0x0B), 1.5));
    p.drawPath(outer);

    // Highlight along the caliper.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 2, Qt::SolidLine, Qt::RoundCap));
    const QRectF mid(c.x() - r * 0.98, c.y() - r * 0.98, r * 1.96, r * 1.96);
    p.drawArc(mid, 18 * 16, 44 * 16);
}

} // namespace

QPixmap girisResmi(const QSize &size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0.0, QColor(0x0B, 0x1D, 0x33));
    bg.setColorAt(0.6, QColor(0x17, 0x3A, 0x5E));
    bg.setColorAt(1.0, QColor(0x23, 0x55, 0x84));
    p.fillRect(pm.rect(), bg);

    // Faint speed stripes.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        QPainterPath stripe;
        const qreal x = w * 0.30 + i * 48;
        stripe.moveTo(x, h);
        stripe.lineTo(x + 60, 0);
        stripe.lineTo(x + 78, 0);
        stripe.lineTo(x + 18, h);
        stripe.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 10 + i * 2));
        p.drawPath(stripe);
    }

    const qreal r = h * 0.36;
    const QPointF c(h * 0.55, h * 0.5);
    drawBrakeDisc(p, c, r);
    drawCaliper(p, c, r);

    // Name and line.
    const qreal textX = h * 1.1;
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(int(h * 0.25));
    title.setBold(true);
    title.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QPointF(textX + 2, h * 0.52 + 2), QStringLiteral("SERVANTO"));
    p.setPen(Qt::white);
    p.drawText(QPointF(textX, h * 0.52), QStringLiteral("SERVANTO"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(int(h * 0.085));
    p.setFont(sub);
    p.setPen(QColor(0xB8, 0xD4, 0xF0));
    p.drawText(QPointF(textX + 2, h * 0.70), QStringLiteral("Oto Yedek Parça Sipariş Sistemi"));

    // Accent bar along the bottom.
    QLinearGradient accent(0, 0, w, 0);
    accent.setColorAt(0.0, QColor(0xF0, 0x4A, 0x3A));
    accent.setColorAt(1.0, QColor(0xF5, 0xA6, 0x23));
    p.fillRect(QRectF(0, h - 4, w, 4), accent);
    return pm;
}

QPixmap portResmi(bool acik, int size)
{
    QPixmap pm = blank(QSize(size, size));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, 1, size - 2, size - 2);
    QRadialGradient g(box.center() - QPointF(size * 0.15, size * 0.2), size * 0.7);
    g.setColorAt(0.0, acik ? QColor(0x7B, 0xE0, 0x7F) : QColor(0xFF, 0x7D, 0x70));
    g.setColorAt(1.0, acik ? QColor(0x1F, 0x8A, 0x2E) : QColor(0xB3, 0x1B, 0x12));
    p.setBrush(g);
    p.setPen(QPen(acik ? QColor(0x16, 0x5E, 0x20) : QColor(0x7A, 0x10, 0x0A), 1));
    p.drawEllipse(box);

    p.setPen(QPen(Qt::white, size * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal s = size;
    if (acik) {
        QPainterPath tick;
        tick.moveTo(s * 0.28, s * 0.52);
        tick.lineTo(s * 0.44, s * 0.68);
        tick.lineTo(s * 0.72, s * 0.34);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
        p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
    }
    return pm;
}

QPixmap portBekliyorResmi(int size)
{
    QPixmap pm = blank(QSize(size, size));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xC8, 0xCC, 0xD2));
    p.setPen(QPen(QColor(0x8A, 0x90, 0x98), 1));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5A, 0x60, 0x68));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(size * (0.3 + 0.2 * i), size * 0.5), size * 0.06, size * 0.06);
    return pm;
}

QPixmap kilitResmi(int size)
{
    QPixmap pm = blank(QSize(size, size));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;

    // Shackle.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x6B, 0x73, 0x7D), s * 0.09, Qt::SolidLine, Qt::FlatCap));
    QPainterPath shackle;
    shackle.moveTo(s * 0.30, s * 0.48);
    shackle.lineTo(s * 0.30, s * 0.32);
    shackle.arcTo(QRectF(s * 0.30, s * 0.10, s * 0.40, s * 0.40), 180, -180);
    shackle.lineTo(s * 0.70, s * 0.48);
    p.drawPath(shackle);

    // Body.
    QLinearGradient body(0, s * 0.45, 0, s * 0.92);
    body.setColorAt(0.0, QColor(0xF5, 0xB9, 0x42));
    body.setColorAt(1.0, QColor(0xC7, 0x7D, 0x0E));
    p.setBrush(body);
    p.setPen(QPen(QColor(0x8A, 0x55, 0x08), 1.2));
    p.drawRoundedRect(QRectF(s * 0.18, s * 0.45, s * 0.64, s * 0.46), s * 0.08, s * 0.08);

    // Keyhole.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4A, 0x2E, 0x05));
    p.drawEllipse(QPointF(s * 0.5, s * 0.62), s * 0.065, s * 0.065);
    p.drawRect(QRectF(s * 0.475, s * 0.64, s * 0.05, s * 0.14));
    return pm;
}
