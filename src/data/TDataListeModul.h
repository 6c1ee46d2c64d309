#pragma once
#include "Connection.h"
#include "PresenceClient.h"

#include <QObject>
#include <QTimer>

class TProperties;

// Connection-class errors: the connection dropped, so the handler re-opens it instead of
// reporting. Case-sensitive substring test on the error's message.
bool HataKontrol(const QString &errorMessage);

// The program's connections and the few operations that guard them.
class TDataListeModul : public QObject
{
    Q_OBJECT
public:
    explicit TDataListeModul(TProperties &profile, QObject *parent = nullptr);
    ~TDataListeModul() override;

    Connection dbSirket{QStringLiteral("dbSirket")};
    Connection dbNetsis{QStringLiteral("dbNetsis")};
    PresenceClient TCPClient;
    QTimer tmrKontrol;

    // The ordering database's connection text for a user signing in on a terminal.
    QString SirketConnectionText(const QString &userCode, int terminal) const;
    // Opens dbSirket for a user signing in; DbError when it fails.
    void openSirket(const QString &userCode, int terminal);
    // The connection text of a banner worker: dbSirket's, named "banner".
    QString BannerConnection() const;
    // The ERP database's connection text (no port piece), named "B2B".
    static QString NetsisConnectionText(const QString &user, const QString &database, const QString &host,
                                        const QString &password);

    // Closes and re-opens dbSirket. On failure tells the user, ends the session and answers false.
    bool BaglantiKontrol();

    // The line the presence service knows this workstation by (user code.t<terminal>.v<version>).
    void setPresenceLine(const QString &line) { m_presenceLine = line; }
    void AppUserKontrol();
    void startWatchdog();
    void stopWatchdog();
    void tmrKontrolTimer();

Q_SIGNALS:
    // dbSirket was closed and opened again: every result shown from it is stale.
    void connectionReopened();

private:
    ConnectionParts sirketParts() const;

    TProperties &m_profile;
    QString m_presenceLine;
};
