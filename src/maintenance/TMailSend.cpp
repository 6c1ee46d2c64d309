#include "TMailSend.h"
#include "Clock.h"
#include "CurlHazirla.h"
#include "ErpText.h"

#include <curl/curl.h>

#include <cstring>

namespace {

// A Latin-1 letter whose byte ISO-8859-9 gave to a Turkish letter.
bool isReplacedLatin1(char16_t c)
{
    return c < 0x100 && turkishLetterOfByte(static_cast<unsigned char>(c)) != 0;
}

// RFC 2047 encoded word; long texts are split so each word stays within 75 characters.
QByteArray encodedWord(const QString &text)
{
    const QByteArray bytes = toLatin5(text);
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size() || i == 0; i += 45) {
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?iso-8859-9?B?" + bytes.mid(i, 45).toBase64() + "?=";
    }
    return out;
}

struct Upload {
    QByteArray data;
    qsizetype offset = 0;
};

size_t readUpload(char *buffer, size_t size, size_t count, void *user)
{
    auto *upload = static_cast<Upload *>(user);
    const size_t room = size * count;
    const size_t left = size_t(upload->data.size() - upload->offset);
    const size_t n = left < room ? left : room;
    std::memcpy(buffer, upload->data.constData() + upload->offset, n);
    upload->offset += qsizetype(n);
    return n;
}

} // namespace

QByteArray toLatin5(const QString &text, bool htmlReferences)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (const unsigned char b = turkishLetterByte(c)) {
            out += char(b);
        } else if (c < 0x100 && !isReplacedLatin1(c)) {
            out += char(c);
        } else if (htmlReferences) {
            // HTML can still name a character the charset lacks.
            char32_t code = c;
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                code = QChar::surrogateToUcs4(c, text.at(++i).unicode());
            out += "&#" + QByteArray::number(quint32(code)) + ';';
        } else {
            out += '?';
        }
    }
    return out;
}

QString fromLatin5(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        const char16_t letter = turkishLetterOfByte(byte);
        out += QChar(letter ? letter : char16_t(byte));
    }
    return out;
}

TMailSend::TMailSend(const QString &host, const QString &senderName, const QString &password,
                     const QString &account, int port)
    : m_host(host), m_senderName(senderName), m_password(password), m_account(account), m_port(port)
{
}

QByteArray TMailSend::message(const QString &recipient, const QString &subject, const QStringList &body) const
{
    const QByteArray html = toLatin5(body.join(QStringLiteral("\r\n")), true);
    QByteArray encoded = html.toBase64();
    QByteArray wrapped;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        wrapped += encoded.mid(i, 76) + "\r\n";

    QByteArray m;
    m += "Date: " + clockNow().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "From: " + encodedWord(m_senderName) + " <" + m_account.toLatin1() + ">\r\n";
    m += "To: <" + recipient.toLatin1() + ">\r\n";
    m += "Subject: " + encodedWord(subject) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/html; charset=\"iso-8859-9\"\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    m += wrapped;
    return m;
}

bool TMailSend::isLocalHost(const QString &host)
{
    const QString h = host.trimmed().toLower();
    return h == QLatin1String("localhost") || h == QLatin1String("127.0.0.1") || h == QLatin1String("::1")
        || h == QLatin1String("[::1]");
}

bool TMailSend::send(const QString &recipient, const QString &subject, const QStringList &body)
{
    m_lastError.clear();
    if (m_host.trimmed().isEmpty() || recipient.trimmed().isEmpty() || m_account.trimmed().isEmpty()) {
        m_lastError = QStringLiteral("mail server, account or recipient not set");
        return false;
    }
    curlHazirla();
    CURL *curl = curl_easy_init();
    if (!curl) {
        m_lastError = QStringLiteral("curl_easy_init failed");
        return false;
    }

    Upload upload{message(recipient, subject, body)};
    QByteArray host = m_host.trimmed().toUtf8();
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    const QByteArray url = "smtp://" + host + ':' + QByteArray::number(m_port);
    const bool plain = m_plainLocal && isLocalHost(m_host);
    const QByteArray from = '<' + m_account.toLatin1() + '>';
    const QByteArray to = '<' + recipient.toLatin1() + '>';
    const QByteArray user = m_account.toLatin1();
    // The decoded password holds 8-bit characters, one per byte.
    const QByteArray password = m_password.toLatin1();
    char errorText[CURL_ERROR_SIZE] = {};

    curl_slist *recipients = curl_slist_append(nullptr, to.constData());
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(plain ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_USE_SSL_FAILED)
        m_lastError = QStringLiteral("%1 sunucusu TLS (STARTTLS) sunmuyor; şifre açık metin olarak gönderilmediği için "
                                     "oturum açılmadı (%2)")
                          .arg(m_host.trimmed(), QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(rc)));
    else if (rc != CURLE_OK)
        m_lastError = QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(rc));
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK;
}
