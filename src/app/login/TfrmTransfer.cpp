#include "TfrmTransfer.h"
#include "AppError.h"
#include "ConnectionText.h"
#include "LoginArt.h"
#include "TProperties.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The TCP host of a server address: an SQL Server instance name does not belong to it.
QString tcpHost(const QString &address)
{
    return address.section(QLatin1Char('\\'), 0, 0).trimmed();
}
} // namespace

TfrmTransfer::TfrmTransfer(TProperties &profile, QWidget *parent, int timeoutMs)
    : QDialog(parent), m_timeoutMs(timeoutMs)
{
    setObjectName(QStringLiteral("TfrmTransfer"));
    setWindowTitle(QStringLiteral("Port Kontrol"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 18, 22, 14);
    layout->setSpacing(14);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    layout->addLayout(grid);

    auto row = [&](Satir &satir, int r, const QString &caption, const QString &name) {
        auto *label = new QLabel(caption, this);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        satir.resim = new QLabel(this);
        satir.resim->setObjectName(name);
        satir.resim->setPixmap(portBekliyorResmi());
        satir.resim->setFixedSize(30, 30);
        satir.adres = new QLabel(this);
        satir.adres->setObjectName(name + QStringLiteral("Adres"));
        satir.adres->setStyleSheet(QStringLiteral("color: #5f6670;"));
        grid->addWidget(satir.resim, r, 0);
        grid->addWidget(label, r, 1);
        grid->addWidget(satir.adres, r, 2);
    };
    row(m_zuv, 0, QStringLiteral("ZUV Port"), QStringLiteral("imgZuvPort"));
    row(m_sql, 1, QStringLiteral("SQL Port"), QStringLiteral("imgSqlPort"));
    grid->setColumnStretch(2, 1);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setMinimumWidth(90);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setMinimumWidth(320);

    QString host;
    int port = -1;
    try {
        host = tcpHost(profile.HostName());
        port = profile.Port();
    } catch (const AppError &) {
        // An unreadable address or port leaves the rows closed.
    }
    const QString dosya = embeddedDatabasePath(host);
    if (!dosya.isEmpty()) {
        // A database file on this computer has no port to try; the rows would only show
        // an address that means nothing.
        auto *yerel = new QLabel(QStringLiteral("Veritabanı bu bilgisayarda (%1); port kontrolü gerekmiyor.")
                                     .arg(QDir::toNativeSeparators(dosya)),
                                 this);
        yerel->setObjectName(QStringLiteral("lblYerelVeritabani"));
        yerel->setWordWrap(true);
        yerel->setMinimumWidth(360);
        layout->insertWidget(0, yerel);
        for (int i = 0; i < grid->count(); ++i)
            grid->itemAt(i)->widget()->hide();
    }
    dene(m_zuv, host, ZuvPort);
    dene(m_sql, host, port);
}

void TfrmTransfer::dene(Satir &satir, const QString &host, int port)
{
    satir.adres->setText(port > 0 && !host.isEmpty() ? host + QLatin1Char(':') + QString::number(port) : QString());
    // An embedded database ("file:...") has no port to reach.
    if (host.isEmpty() || host.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) || port <= 0 || port > 65535) {
        QTimer::singleShot(0, this, [this, &satir] { sonuc(satir, false); });
        return;
    }
    satir.soket = new QTcpSocket(this);
    connect(satir.soket, &QTcpSocket::connected, this, [this, &satir] { sonuc(satir, true); });
    connect(satir.soket, &QTcpSocket::errorOccurred, this, [this, &satir] { sonuc(satir, false); });
    QTimer::singleShot(m_timeoutMs, this, [this, &satir] { sonuc(satir, false); });
    satir.soket->connectToHost(host, quint16(port));
}

void TfrmTransfer::sonuc(Satir &satir, bool acik)
{
    if (satir.durum != Durum::Bekliyor)
        return;
    satir.durum = acik ? Durum::Acik : Durum::Kapali;
    satir.resim->setPixmap(portResmi(acik));
    satir.resim->setToolTip(acik ? QStringLiteral("Açık") : QStringLiteral("Kapalı"));
    if (satir.soket)
        satir.soket->abort();
    if (bitti())
        Q_EMIT kontrolBitti();
}
