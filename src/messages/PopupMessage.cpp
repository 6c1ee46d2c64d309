/*
 * A frameless, always-on-top notification whose fade is run by one timer in three phases. baslat
 * places it and starts Giris. adim raises the opacity step by step, waits one Bekle tick, then
 * lowers the opacity and closes. Both the end of the fade and a click close it, and
 * WA_DeleteOnClose frees it.
 */
#include "PopupMessage.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TPopupBildirim::TPopupBildirim(const QString &baslik, const QString &metin, const QPixmap &resim,
                               std::function<void()> tiklaninca, PopupZamanlama zamanlama)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_tiklaninca(std::move(tiklaninca)), m_z(zamanlama), m_zaman(new QTimer(this))
{
    setObjectName(QStringLiteral("PopupMessage"));
    // The window has no parent, so closing is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    // It appears without taking the focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("TPopupBildirim { background: #fffbe6; border: 1px solid #b08800; }"));
    auto *resimEtiketi = new QLabel(this);
    resimEtiketi->setPixmap(resim.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto *baslikEtiketi = new QLabel(baslik, this);
    baslikEtiketi->setObjectName(QStringLiteral("lblBaslik"));
    baslikEtiketi->setTextFormat(Qt::PlainText);
    baslikEtiketi->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto *metinEtiketi = new QLabel(metin, this);
    metinEtiketi->setObjectName(QStringLiteral("lblMesaj"));
    // Server texts (customer names, payment notes) are shown as written, never as markup.
    metinEtiketi->setTextFormat(Qt::PlainText);
    metinEtiketi->setWordWrap(true);
    auto *yazi = new QVBoxLayout;
    yazi->addWidget(baslikEtiketi);
    yazi->addWidget(metinEtiketi, 1);
    auto *duzen = new QHBoxLayout(this);
    duzen->addWidget(resimEtiketi, 0, Qt::AlignTop);
    duzen->addLayout(yazi, 1);
    setFixedWidth(320);
    adjustSize();
    connect(m_zaman, &QTimer::timeout, this, &TPopupBildirim::adim);
}

void TPopupBildirim::baslat()
{
    QScreen *ekran = QGuiApplication::primaryScreen();
    // Without a screen, a 1024x768 area stands in for the position.
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(0, 0, 1024, 768);
    // An 8-pixel margin from the right and bottom: with right 1919 and width 320, x is 1591.
    move(alan.right() - width() - 8, alan.bottom() - height() - 8);
    setWindowOpacity(0.0);
    show();
    m_evre = Evre::Giris;
    m_adim = 0;
    m_zaman->start(m_z.girisMs);
}

void TPopupBildirim::adim()
{
    switch (m_evre) {
    case Evre::Giris:
        // With the defaults, opacity goes 0.1, 0.2 … 1.0 over 10 ticks of 25 ms. The wait is one
        // 3000 ms tick, and the fade-out goes from 0.9 to 0 over 10 ticks of 50 ms.
        setWindowOpacity(double(++m_adim) / m_z.girisAdim);
        if (m_adim >= m_z.girisAdim) {
            m_evre = Evre::Bekle;
            m_zaman->start(m_z.bekleMs);
        }
        break;
    case Evre::Bekle:
        m_evre = Evre::Cikis;
        m_adim = 0;
        m_zaman->start(m_z.cikisMs);
        break;
    case Evre::Cikis:
        setWindowOpacity(1.0 - double(++m_adim) / m_z.cikisAdim);
        if (m_adim >= m_z.cikisAdim) {
            m_zaman->stop();
            close();
        }
        break;
    }
}

void TPopupBildirim::mousePressEvent(QMouseEvent *)
{
    // The timer stops first, so no fade step runs while the action does.
    m_zaman->stop();
    if (m_tiklaninca)
        m_tiklaninca();
    close();
}

TPopupBildirim *PopupMessage(const QString &mesaj, const QString &adet, const QPixmap &resim,
                             std::function<void()> tiklaninca)
{
    // The header reads "Uyari (adet)", with the given count text inside the brackets.
    auto *w = new TPopupBildirim(QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), adet), mesaj, resim,
                                 std::move(tiklaninca));
    w->baslat();
    return w;
}
