/*
 * Draws the news text into a pixmap once and then only moves that pixmap across the strip. setText
 * and font changes rebuild the pixmap through metniCiz. baslat, durdur, show and hide set flags,
 * and kareleriAyarla runs the frame timer only while scrolling is on, the strip is on screen and
 * there is text. Each frame, kare advances m_kayma by the elapsed time, and paintEvent places the
 * pixmap at metinKonumu.
 */
#include "HaberSeridi.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

namespace {

const QColor kZemin(0x1b, 0x26, 0x33);
const QColor kYazi(0xff, 0xc8, 0x3d);
// Wider pictures than this are not made: a text that long is cut.
constexpr int kEnGenisMetin = 16000;

} // namespace

HaberSeridi::HaberSeridi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ledHaber"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.1);
    setFont(f);
    m_kare.setTimerType(Qt::PreciseTimer);
    connect(&m_kare, &QTimer::timeout, this, &HaberSeridi::kare);
    kareleriAyarla();
}

void HaberSeridi::setAdimGecikmesi(int ms)
{
    // The delay is floored at 10 ms, so 3 becomes 10. This also keeps the division in kare away
    // from zero.
    m_gecikme = std::max(ms, 10);
    kareleriAyarla();
}

void HaberSeridi::setText(const QString &text)
{
    // The same text returns early, so the pixmap is not rebuilt and the scroll position is kept.
    if (text == m_text)
        return;
    m_text = text;
    metniCiz();
    update();
}

void HaberSeridi::baslat()
{
    m_kayiyor = true;
    m_kayma = 0;
    m_sonKare.start();
    // m_sonX starts at the right edge, so the first frame repaints only once the text has really
    // moved.
    m_sonX = metinKonumu();
    kareleriAyarla();
    update();
}

void HaberSeridi::durdur()
{
    m_kayiyor = false;
    kareleriAyarla();
}

// Integer arithmetic: a delay of 100 gives 2*100/3 = 66, clamped to 50; a delay of 30 gives 20,
// raised to 25.
int HaberSeridi::kareAraligi() const
{
    // Two pixels a frame move evenly and cost half of one pixel a frame.
    return std::clamp(2 * m_gecikme / kAdimPx, 25, 50);
}

// The travel is the strip width plus the text width, so the text leaves fully at the left before
// it enters again at the right. With width 400 and text 600, a scroll of 700 gives x = -300, and
// 1000 wraps to x = 400.
int HaberSeridi::metinKonumu() const
{
    const double yol = width() + m_metin.deviceIndependentSize().width();
    if (yol <= 0)
        return width();
    return width() - int(std::fmod(m_kayma, yol));
}

void HaberSeridi::kareleriAyarla()
{
    m_kare.setInterval(kareAraligi());
    const bool ciz = m_kayiyor && m_ekranda && !m_text.isEmpty();
    if (ciz && !m_kare.isActive()) {
        m_sonKare.start(); // the time off screen is not scrolled
        m_kare.start();
    } else if (!ciz) {
        m_kare.stop();
    }
}

void HaberSeridi::kare()
{
    // Speed is kAdimPx per m_gecikme ms whatever the frame rate: 40 ms elapsed at a delay of 100
    // adds 1.2 px.
    m_kayma += double(m_sonKare.restart()) * kAdimPx / m_gecikme;
    const int x = metinKonumu();
    // A frame that does not move the text by a whole pixel asks for no repaint.
    if (x == m_sonX)
        return;
    m_sonX = x;
    update();
}

void HaberSeridi::metniCiz()
{
    if (m_text.isEmpty()) {
        m_metin = QPixmap();
        return;
    }
    const QFontMetrics fm(font());
    const QString metin = fm.elidedText(m_text, Qt::ElideRight, kEnGenisMetin);
    const qreal oran = devicePixelRatioF();
    // The width adds two average characters of background after the text. The pixmap is made in
    // device pixels and marked with the ratio, so it draws at its logical size.
    const QSize boy(fm.horizontalAdvance(metin) + 2 * fm.averageCharWidth(), fm.height());
    QPixmap resim(boy * oran);
    resim.setDevicePixelRatio(oran);
    resim.fill(kZemin);
    QPainter p(&resim);
    p.setFont(font());
    p.setPen(kYazi);
    p.drawText(QRect(QPoint(0, 0), boy), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, metin);
    p.end();
    m_metin = resim;
}

QSize HaberSeridi::sizeHint() const
{
    return {400, QFontMetrics(font()).height() + 8};
}

QSize HaberSeridi::minimumSizeHint() const
{
    return {50, sizeHint().height()};
}

void HaberSeridi::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // With WA_OpaquePaintEvent Qt does not clear the area, so the background is filled here first.
    p.fillRect(event->rect(), kZemin);
    if (m_metin.isNull())
        return;
    const int y = (height() - int(m_metin.deviceIndependentSize().height())) / 2;
    // When stopped, the text is drawn at the last frame's position, so durdur leaves it where it
    // was.
    p.drawPixmap(m_kayiyor ? metinKonumu() : m_sonX, y, m_metin);
}

void HaberSeridi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_ekranda = true;
    kareleriAyarla();
}

void HaberSeridi::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Also a minimised window's (whose widgets still count as visible).
    m_ekranda = false;
    kareleriAyarla();
}

void HaberSeridi::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A font change rebuilds the pixmap, and updateGeometry is needed because sizeHint follows the
    // font height.
    if (event->type() == QEvent::FontChange) {
        metniCiz();
        updateGeometry();
    }
}
