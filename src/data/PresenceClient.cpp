#include "PresenceClient.h"

namespace {
constexpr int kWaitMs = 5000;
}

PresenceClient::PresenceClient(QObject *parent) : QObject(parent) {}

bool PresenceClient::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

bool PresenceClient::connectAndSend(const QString &host, const QString &line)
{
    disconnectFromService();
    if (host.isEmpty())
        return false;
    m_socket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    if (!m_socket.waitForConnected(kWaitMs)) {
        m_socket.abort();
        return false;
    }
    return send(line);
}

bool PresenceClient::send(const QString &line)
{
    if (!isConnected())
        return false;
    const QByteArray data = line.toUtf8() + "\r\n";
    if (m_socket.write(data) != data.size() || !m_socket.waitForBytesWritten(kWaitMs)) {
        m_socket.abort();
        return false;
    }
    return true;
}

void PresenceClient::disconnectFromService()
{
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
}
