/*
 * Builds the announcement dialog's two bodies once in the constructor: a picture label, and a
 * panel with a heading over a wrapped message. Both start hidden, and each show picks one. The
 * caller sets the public fields, calls resimYukle for a picture, then shows the window; showEvent
 * runs FormShow, which reads fTip, picks the body, sizes the window and centres it on its screen.
 * A mouse press accepts the dialog. done records a periodic announcement once through the kaydet
 * callback and keeps any exception for the caller to read through kayitHatasi.
 */
#include "TfrmBildirim.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

TfrmBildirim::TfrmBildirim(const QString &baslik, const QString &mesajBaslik, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_mesajBaslik(mesajBaslik)
{
    setObjectName(QStringLiteral("TfrmBildirim"));
    setWindowTitle(baslik);
    setStyleSheet(QStringLiteral("TfrmBildirim { background: white; border: 1px solid #8a8a8a; }"));

    // FormShow shows at most one of the two bodies, so a type other than M or R leaves an empty
    // bordered window.
    imgResim = new QLabel(this);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setAlignment(Qt::AlignCenter);
    imgResim->hide();

    pnlMesaj = new QFrame(this);
    pnlMesaj->setObjectName(QStringLiteral("pnlMesaj"));
    pnlMesaj->hide();
    lblCompany = new QLabel(pnlMesaj);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    lblCompany->setTextFormat(Qt::PlainText);
    lblCompany->setAlignment(Qt::AlignCenter);
    lblCompany->setMinimumHeight(40);
    lblCompany->setStyleSheet(QStringLiteral("background: #c8102e; color: white; font-size: 14pt; font-weight: bold;"));
    // Texts come from the server: tags in them are shown as written, never interpreted.
    lblMesaj = new QLabel(pnlMesaj);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setTextFormat(Qt::PlainText);
    lblMesaj->setWordWrap(true);
    lblMesaj->setAlignment(Qt::AlignCenter);
    lblMesaj->setMargin(12);
    lblMesaj->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    auto *panel = new QVBoxLayout(pnlMesaj);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(lblCompany);
    panel->addWidget(lblMesaj, 1);

    // Kept as a member because FormShow changes its margins on each show: 1 px around the text
    // panel, none around a picture.
    m_duzen = new QVBoxLayout(this);
    auto *duzen = m_duzen;
    duzen->setSpacing(0);
    duzen->addWidget(imgResim, 1);
    duzen->addWidget(pnlMesaj, 1);
    // The text size is a starting value; FormShow sets the final size on every show.
    setFixedSize(kMetinBoyu);
}

bool TfrmBildirim::resimYukle(const QByteArray &png)
{
    // Cleared first, so an empty or failed load leaves no earlier picture behind, and FormShow
    // then uses the picture-less size.
    m_resim = QPixmap();
    return !png.isEmpty() && m_resim.loadFromData(png, "PNG");
}

void TfrmBildirim::showEvent(QShowEvent *event)
{
    // Layout runs on every show, so fields changed between two shows take effect.
    FormShow();
    QDialog::showEvent(event);
}

void TfrmBildirim::FormShow()
{
    // Falls back to the primary screen, and then to a fixed 1024x768 area when no screen is known.
    const QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(0, 0, 1024, 768);
    QSize boy = kMetinBoyu;
    imgResim->hide();
    pnlMesaj->hide();
    m_duzen->setContentsMargins(1, 1, 1, 1);
    // Each show starts with both bodies hidden and the text size, so a window shown again as
    // another type carries nothing over.
    if (fTip == QLatin1String("M")) {
        lblCompany->setText(m_mesajBaslik);
        lblMesaj->setText(fMesaj);
        pnlMesaj->show();
    } else if (fTip == QLatin1String("R")) {
        if (m_resim.isNull()) {
            // An R announcement with no usable picture (never loaded, or resimYukle failed) gets
            // its own fixed size and shows neither body.
            boy = kResimsizBoy;
        } else {
            // A picture larger than the screen is shown whole, scaled down.
            QPixmap resim = m_resim;
            const QSize sigar = alan.size();
            // For example, a 3000x1000 picture on a 1920x1040 area becomes 1920x640, because
            // KeepAspectRatio scales by the limiting side.
            if (resim.width() > sigar.width() || resim.height() > sigar.height())
                resim = resim.scaled(sigar, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            imgResim->setPixmap(resim);
            imgResim->show();
            m_duzen->setContentsMargins(0, 0, 0, 0);
            // The window takes the picture's exact size, and the margins are zero, so the picture
            // fills the window.
            boy = resim.size();
        }
    }
    setFixedSize(boy);
    // Centred on the available area: a 400x250 window on a 1920x1040 area starting at (0,0) goes
    // to (760, 395).
    move(alan.center() - QPoint(boy.width() / 2, boy.height() / 2));
}

void TfrmBildirim::mousePressEvent(QMouseEvent *event)
{
    // The press is consumed here, and the dialog closes with the Accepted result.
    event->accept();
    accept();
}

void TfrmBildirim::done(int result)
{
    // m_kapandi makes the first call to done the only one that records, even if accept, reject and
    // close all reach done.
    if (!m_kapandi) {
        m_kapandi = true;
        // The sign-in announcement is never recorded.
        if (fYeri == QLatin1String("P") && kaydet) {
            try {
                // Recording needs both yeri P and a kaydet callback; any fIslem other than INSERT
                // is sent as UPDATE.
                kaydet(fIslem == QLatin1String("INSERT") ? fIslem : QStringLiteral("UPDATE"), finckeyno);
            } catch (...) {
                // An event handler must not throw: the caller reads it after the window.
                m_kayitHatasi = std::current_exception();
            }
        }
    }
    // Runs after a failed recording too, so the window closes either way.
    QDialog::done(result);
}
