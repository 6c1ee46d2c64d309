#include "TDataListeModul.h"
#include "AppError.h"
#include "Messages.h"
#include "Process.h"
#include "TProperties.h"
#include "Version.h"

#include <QStringList>

bool HataKontrol(const QString &errorMessage)
{
    static const QStringList texts = {
        QStringLiteral("Parametre nesnesi hatalı tanımlanmış."),
        QStringLiteral("cannot perform this operation on a closed dataset"),
        QStringLiteral("[DBNETLIB][Connection"),
        QStringLiteral("Bağlantı başarısız oldu"),
        QStringLiteral("Socket Error # 10053"),
        QStringLiteral("Socket Error # 10054"),
        // The same failures as the ODBC driver of this build words them.
        QStringLiteral("Communication link failure"),
        QStringLiteral("Write to the server failed"),
    };
    for (const QString &t : texts)
        if (errorMessage.contains(t, Qt::CaseSensitive))
            return true;
    return false;
}

TDataListeModul::TDataListeModul(TProperties &profile, QObject *parent) : QObject(parent), m_profile(profile)
{
    tmrKontrol.setObjectName(QStringLiteral("tmrKontrol"));
    tmrKontrol.setInterval(60000);
    connect(&tmrKontrol, &QTimer::timeout, this, &TDataListeModul::tmrKontrolTimer);
}

TDataListeModul::~TDataListeModul()
{
    stopWatchdog();
}

ConnectionParts TDataListeModul::sirketParts() const
{
    ConnectionParts p;
    p.user = m_profile.decipherProfile(m_profile.UserName, QStringLiteral("UserName"));
    p.catalog = m_profile.decipherProfile(m_profile.DataBase, QStringLiteral("DataBase"));
    p.host = m_profile.HostName();
    p.port = m_profile.Port();
    p.password = m_profile.decipherProfile(m_profile.Password, QStringLiteral("Password"));
    return p;
}

QString TDataListeModul::SirketConnectionText(const QString &userCode, int terminal) const
{
    ConnectionParts p = sirketParts();
    p.applicationName = applicationName(userCode, terminal, programVersion());
    return composeConnectionText(p);
}

void TDataListeModul::openSirket(const QString &userCode, int terminal)
{
    dbSirket.open(SirketConnectionText(userCode, terminal));
}

QString TDataListeModul::BannerConnection() const
{
    ConnectionParts p = sirketParts();
    p.applicationName = QStringLiteral("banner");
    return composeConnectionText(p);
}

QString TDataListeModul::NetsisConnectionText(const QString &user, const QString &database, const QString &host,
                                              const QString &password)
{
    ConnectionParts p;
    p.user = user;
    p.catalog = database;
    p.host = host;
    p.port = -1;
    p.password = password;
    p.applicationName = QStringLiteral("B2B");
    return composeConnectionText(p);
}

bool TDataListeModul::BaglantiKontrol()
{
    bool ok = true;
    dbSirket.close();
    Q_EMIT connectionReopened();
    try {
        dbSirket.reopen();
    } catch (const AppError &) {
        ok = false;
    }
    if (!ok) {
        showMessage(QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"), MessageKind::Attention);
        endSession();
    }
    if (!TCPClient.isConnected()) {
        try {
            AppUserKontrol();
        } catch (...) {
        }
    }
    return ok;
}

void TDataListeModul::AppUserKontrol()
{
    if (m_profile.ZUVHost)
        return;
    try {
        TCPClient.connectAndSend(m_profile.ServisHost(), m_presenceLine);
    } catch (...) {
        // The presence service is optional; the next watchdog tick tries again.
    }
}

void TDataListeModul::startWatchdog()
{
    if (!m_profile.ZUVHost)
        tmrKontrol.start();
}

void TDataListeModul::stopWatchdog()
{
    tmrKontrol.stop();
    TCPClient.disconnectFromService();
}

void TDataListeModul::tmrKontrolTimer()
{
    if (m_profile.ZUVHost)
        return;
    if (TCPClient.isConnected()) {
        if (!TCPClient.send(QStringLiteral("PNG")))
            TCPClient.disconnectFromService();
    } else {
        AppUserKontrol();
    }
}
