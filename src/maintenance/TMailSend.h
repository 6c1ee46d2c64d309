#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Sends one HTML mail over SMTP: STARTTLS when the server offers it, login with the
// account and password, the account as sender address, body and headers in ISO-8859-9.
class TMailSend
{
public:
    TMailSend(const QString &host, const QString &senderName, const QString &password, const QString &account,
              int port = 587);

    // Connects, logs in, sends, disconnects. False on any error (lastError() says which).
    bool send(const QString &recipient, const QString &subject, const QStringList &body);
    QString lastError() const { return m_lastError; }

    // The whole message as it goes on the wire (headers, blank line, encoded body).
    QByteArray message(const QString &recipient, const QString &subject, const QStringList &body) const;

private:
    QString m_host;
    QString m_senderName;
    QString m_password;
    QString m_account;
    int m_port;
    QString m_lastError;
};

// ISO-8859-9 (Latin-5) bytes of a text: Latin-1 with the six Turkish letters in place of
// Icelandic ones. A character it lacks becomes "?", or with htmlReferences an HTML
// character reference.
QByteArray toLatin5(const QString &text, bool htmlReferences = false);
// The reverse, for reading a message back.
QString fromLatin5(const QByteArray &bytes);
