/*
 * Draws each place's current picture and lays out the banner and footer strips. BannerResmi
 * rescales its place's row into a cached pixmap whenever the place signals a change or the widget
 * resizes, so painting only copies that pixmap. The banner strip takes its height from its layout
 * and derives its width from that height. The footer strip has a fixed height, spans the window,
 * and sets its two buttons over its right end once it is wide enough.
 */
#include "BannerSeridi.h"
#include "BannerYeri.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int kDugme = 24;
// Where the buttons sit, from the right edge, once the strip is wide enough.
constexpr int kIleriSagdan = 40;
// Geri sits 24 px left of İleri, exactly one button width, so the two buttons touch.
constexpr int kGeriSagdan = 64;
constexpr int kBannerEnAz = 250;
constexpr int kFooterEnAz = 900;
constexpr int kAralik = 4;

// The text also serves as the tooltip and accessible name, while the button shows only its arrow.
QToolButton *dugme(const char *ad, const QString &metin, Qt::ArrowType ok, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(ad));
    b->setText(metin);
    b->setToolTip(metin);
    b->setAccessibleName(metin);
    b->setArrowType(ok);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setFixedSize(kDugme, kDugme);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void dugmeleriYerlestir(QToolButton *geri, QToolButton *ileri, int genislik, int y, int enAz)
{
    // Below the minimum width the buttons are not moved at all. For example, at width 345 Geri
    // goes to x 281 and İleri to x 305.
    if (genislik < enAz)
        return;
    geri->move(genislik - kGeriSagdan, y);
    ileri->move(genislik - kIleriSagdan, y);
}

} // namespace

BannerResmi::BannerResmi(BannerYeri *yer, QWidget *parent) : QWidget(parent), m_yer(yer)
{
    setToolTip(QStringLiteral("Detaylar için çift tıklayınız.."));
    setCursor(Qt::PointingHandCursor);
    // Opaque painting means paintEvent must cover every pixel, so the blank case fills the rect.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(yer, &BannerYeri::resimDegisti, this, &BannerResmi::yenile);
}

void BannerResmi::yenile()
{
    const BannerSatiri *s = m_yer->gosterilen();
    // The picture is scaled at the device pixel ratio to stay sharp on high-DPI screens, and its
    // aspect is ignored so it fills the widget exactly. A missing row, a null image or a zero size
    // leaves the pixmap blank.
    if (!s || s->RESIM.isNull() || size().isEmpty())
        m_olcekli = QPixmap();
    else
        m_olcekli = QPixmap::fromImage(
            s->RESIM.scaled(size() * devicePixelRatioF(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    if (!m_olcekli.isNull())
        m_olcekli.setDevicePixelRatio(devicePixelRatioF());
    update();
}

void BannerResmi::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    yenile();
}

void BannerResmi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_olcekli.isNull())
        p.fillRect(rect(), palette().window());
    else
        p.drawPixmap(0, 0, m_olcekli);
}

void BannerResmi::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a left-button double-click emits ciftTiklandi.
    if (event->button() == Qt::LeftButton)
        Q_EMIT ciftTiklandi();
}

BannerSeridi::BannerSeridi(BannerYeri *sol, BannerYeri *sag, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlBanner"));
    m_sol = new BannerResmi(sol, this);
    m_sol->setObjectName(QStringLiteral("imgBannerLeft"));
    m_sag = new BannerResmi(sag, this);
    m_sag->setObjectName(QStringLiteral("imgBannerRight"));
    m_geri = dugme("btnBannerGeri", QStringLiteral("Geri"), Qt::LeftArrow, this);
    m_ileri = dugme("btnBannerIleri", QStringLiteral("İleri"), Qt::RightArrow, this);
    // The layout sets the height, and resizeEvent then fixes the width to match it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    setFixedWidth(kResimBoyu.width());
}

QSize BannerSeridi::resimBoyu(int yukseklik)
{
    // A height of 336 gives (336-24-8)/2 = 152, so each picture is 345x152. A height of 200 gives
    // 84 and a width of 84*345/152 = 190. Heights below 32 clamp to 0.
    const int h = qBound(0, (yukseklik - kDugme - 2 * kAralik) / 2, kResimBoyu.height());
    return {h * kResimBoyu.width() / kResimBoyu.height(), h};
}

QSize BannerSeridi::sizeHint() const
{
    // This is 2*(152+4)+24 = 336, the height at which both pictures are at full size.
    return {kResimBoyu.width(), 2 * (kResimBoyu.height() + kAralik) + kDugme};
}

QSize BannerSeridi::minimumSizeHint() const
{
    // A zero minimum lets the layout shrink the strip on small screens.
    return {0, 0};
}

void BannerSeridi::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize boy = resimBoyu(height());
    // The width follows the height; the height comes from the grid beside, so this settles.
    if (width() != boy.width()) {
        // Changing the width causes another resize, and the layout of the children is done on that
        // pass.
        setFixedWidth(boy.width());
        return;
    }
    m_sol->setGeometry(QRect(QPoint(0, 0), boy));
    m_sag->setGeometry(QRect(QPoint(0, boy.height() + kAralik), boy));
    // The buttons take the row below the pictures.
    const int y = 2 * (boy.height() + kAralik);
    dugmeleriYerlestir(m_geri, m_ileri, width(), y, kBannerEnAz);
    // Below 250 px wide only the row changes; the buttons keep their previous x.
    if (width() < kBannerEnAz) {
        m_geri->move(m_geri->x(), y);
        m_ileri->move(m_ileri->x(), y);
    }
}

FooterSeridi::FooterSeridi(BannerYeri *yer, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlFooter"));
    m_resim = new BannerResmi(yer, this);
    m_resim->setObjectName(QStringLiteral("imgFooter"));
    m_geri = dugme("btnFooterGeri", QStringLiteral("Geri"), Qt::LeftArrow, this);
    m_ileri = dugme("btnFooterIleri", QStringLiteral("İleri"), Qt::RightArrow, this);
    // Raising the buttons keeps them above the picture, which covers the whole strip.
    m_geri->raise();
    m_ileri->raise();
    setFixedHeight(kYukseklik);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void FooterSeridi::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_resim->setGeometry(rect());
    // The buttons are centred vertically: (54-24)/2 = 15.
    dugmeleriYerlestir(m_geri, m_ileri, m_resim->width(), (height() - kDugme) / 2, kFooterEnAz);
}
