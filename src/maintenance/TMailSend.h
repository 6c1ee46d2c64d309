#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Sends one HTML mail over SMTP: STARTTLS before the login with the account and password
// (a server that does not offer it is refused, so the password never travels in the
// clear), the account as sender address, body and headers in ISO-8859-9.
class TMailSend
{
public:
    TMailSend(const QString &host, const QString &senderName, const QString &password, const QString &account,
              int port = 587);

    // Plain SMTP for a relay on this machine (localhost, 127.0.0.1, ::1); any other host
    // still needs TLS.
    void setPlainAllowedLocally(bool allowed) { m_plainLocal = allowed; }
    static bool isLocalHost(const QString &host);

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
    bool m_plainLocal = false;
    QString m_lastError;
};

// ISO-8859-9 (Latin-5) bytes of a text: Latin-1 with the six Turkish letters in place of
// Icelandic ones. A character it lacks becomes "?", or with htmlReferences an HTML
// character reference.
QByteArray toLatin5(const QString &text, bool htmlReferences = false);
// The reverse, for reading a message back.
QString fromLatin5(const QByteArray &bytes);
