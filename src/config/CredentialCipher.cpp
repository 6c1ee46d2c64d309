#include "CredentialCipher.h"
#include "ProgramEncoding.h"
#include "SettingsFolder.h"

#include <QHash>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>

namespace {

const QByteArray kPrefix = QByteArrayLiteral("v1:");
const QByteArray kDateSalt = QByteArrayLiteral("2019-03-14");
constexpr int kIterations = 20000;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray deriveKey(const QString &programKey)
{
    // Deriving is deliberately slow; the program deciphers often, so keep one per key.
    // Worker threads decipher too; the lock is held while deriving so a key is derived once.
    static std::mutex lock;
    static QHash<QString, QByteArray> cache;
    const std::lock_guard<std::mutex> guard(lock);
    auto it = cache.constFind(programKey);
    if (it != cache.constEnd())
        return *it;
    const QByteArray secret = ProgramEncoding::decode(programKey).toLatin1();
    if (secret.isEmpty())
        throw CipherError(QStringLiteral("Program anahtarı tanımlı değil; şifreli ayarlar çözülemiyor."));
    QByteArray key(32, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char *>(kDateSalt.constData()), int(kDateSalt.size()),
                          kIterations, EVP_sha256(), int(key.size()),
                          reinterpret_cast<unsigned char *>(key.data())) != 1)
        throw CipherError(QStringLiteral("Anahtar türetilemedi."));
    cache.insert(programKey, key);
    return key;
}

unsigned char *bytes(QByteArray &b)
{
    return reinterpret_cast<unsigned char *>(b.data());
}

const unsigned char *bytes(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

} // namespace

CipherError settingCipherError(const QString &fileName, const QString &section, const QString &key,
                               const CipherError &why)
{
    return CipherError(QStringLiteral("%1 dosyasındaki [%2] %3 değeri çözülemedi: %4")
                           .arg(settingsFile(fileName), section, key, why.message()));
}

CredentialCipher::CredentialCipher(const QString &programKey) : m_key(deriveKey(programKey)) {}

QString CredentialCipher::encipher(const QString &plain) const
{
    const QByteArray data = plain.toUtf8();
    QByteArray nonce(kNonceSize, '\0');
    if (RAND_bytes(bytes(nonce), kNonceSize) != 1)
        throw CipherError(QStringLiteral("Rastgele sayı üretilemedi."));

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray out(data.size() + 16, '\0');
    QByteArray tag(kTagSize, '\0');
    int len = 0;
    int total = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(m_key), bytes(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), bytes(out), &len, bytes(data), int(data.size())) != 1)
        throw CipherError(QStringLiteral("Değer şifrelenemedi."));
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), bytes(out) + total, &len) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1)
        throw CipherError(QStringLiteral("Değer şifrelenemedi."));
    total += len;
    out.truncate(total);
    return QString::fromLatin1(kPrefix + (nonce + out + tag).toBase64());
}

bool CredentialCipher::isEnciphered(const QString &stored)
{
    return stored.trimmed().startsWith(QLatin1String(kPrefix));
}

QString CredentialCipher::decipher(const QString &stored) const
{
    const QByteArray text = stored.trimmed().toLatin1();
    if (text.isEmpty())
        return {};
    const auto refused = [] {
        return CipherError(QStringLiteral("Şifreli ayar değeri bozuk ya da başka bir anahtarla şifrelenmiş; çözülemedi."));
    };
    if (!text.startsWith(kPrefix))
        throw refused();
    const auto result = QByteArray::fromBase64Encoding(text.mid(kPrefix.size()), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &decoded = result.decoded;
    if (!result || decoded.size() < kNonceSize + kTagSize)
        throw refused();
    const QByteArray nonce = decoded.left(kNonceSize);
    QByteArray tag = decoded.right(kTagSize);
    const QByteArray body = decoded.mid(kNonceSize, decoded.size() - kNonceSize - kTagSize);

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray out(body.size() + 16, '\0');
    int len = 0;
    int total = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(m_key), bytes(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), bytes(out), &len, bytes(body), int(body.size())) != 1)
        throw refused();
    total = len;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), bytes(out) + total, &len) != 1)
        throw refused();
    total += len;
    out.truncate(total);
    return QString::fromUtf8(out);
}
