#pragma once
#include "AppError.h"

#include <QByteArray>
#include <QString>

class CipherError : public AppError
{
public:
    explicit CipherError(const QString &message) : AppError(message, "ECipherError") {}
};

// A value of a settings file that could not be deciphered, named for support: the file's
// path, the section and the key, then why.
CipherError settingCipherError(const QString &fileName, const QString &section, const QString &key,
                               const CipherError &why);

// Enciphers the credentials kept in the profile and the settings file: AES-256-GCM with a
// key derived (PBKDF2-HMAC-SHA256) from the decoded program key and a fixed date. The key
// itself is never stored. A value that was altered or enciphered under another key is
// refused, never deciphered into garbage.
class CredentialCipher
{
public:
    // programKey: the key text in the program's base-64 style encoding.
    explicit CredentialCipher(const QString &programKey);

    QString encipher(const QString &plain) const;
    // An empty text stays empty (a missing setting); anything else must decipher cleanly.
    QString decipher(const QString &stored) const;
    // Whether a stored text has this cipher's form (as opposed to an older encoding).
    static bool isEnciphered(const QString &stored);

private:
    QByteArray m_key;
};
