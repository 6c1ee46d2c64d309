#pragma once
#include <QObject>
#include <QTcpSocket>

// The TCP client of the distributor's presence service: one identification line, then a
// keep-alive line now and then. Nothing is read back.
class PresenceClient : public QObject
{
    Q_OBJECT
public:
    explicit PresenceClient(QObject *parent = nullptr);

    quint16 port = 10255;

    bool isConnected() const;
    // Connects to host and sends line; false on any failure (left disconnected).
    bool connectAndSend(const QString &host, const QString &line);
    // Sends one line on the open connection; false when it failed.
    bool send(const QString &line);
    void disconnectFromService();

private:
    QTcpSocket m_socket;
};
