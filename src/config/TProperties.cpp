#include "TProperties.h"
#include "CredentialCipher.h"
#include "IniFile.h"
#include "Installation.h"
#include "SqlClientAlias.h"

namespace {
const QString kSettings = QStringLiteral("Ayarlar.ini");
const QString kConnect = QStringLiteral("Connect");
} // namespace

TProperties::TProperties()
{
    UserName = Installation::profileValue(QStringLiteral("UserName"));
    Password = Installation::profileValue(QStringLiteral("Password"));
    DataBase = Installation::profileValue(QStringLiteral("DataBase"));
    ProgramKey = Installation::profileValue(QStringLiteral("ProgramKey"));
    EmailPass = Installation::profileValue(QStringLiteral("EmailPass"));
    DefaultPort = Installation::profileValue(QStringLiteral("Port"));
    writeSqlClientAlias(DefaultServer);
}

QString TProperties::decipher(const QString &stored) const
{
    if (stored.trimmed().isEmpty())
        return {};
    return CredentialCipher(ProgramKey).decipher(stored);
}

QString TProperties::decipherProfile(const QString &stored, const QString &key) const
{
    try {
        return decipher(stored);
    } catch (const CipherError &e) {
        throw settingCipherError(QString::fromLatin1(Installation::fileName), QStringLiteral("Profil"), key, e);
    }
}

QString TProperties::connectValue(const QString &key) const
{
    try {
        return decipher(IniOku(kSettings, kConnect, key));
    } catch (const CipherError &e) {
        throw settingCipherError(kSettings, kConnect, key, e);
    }
}

QString TProperties::hostKey() const
{
    return LocalConnection ? QStringLiteral("Host_Local") : QStringLiteral("Host");
}

QString TProperties::encipher(const QString &plain) const
{
    return CredentialCipher(ProgramKey).encipher(plain);
}

QString TProperties::HostName() const
{
    return connectValue(hostKey());
}

QString TProperties::ServisHost() const
{
    const QString host = HostName();
    const int slash = host.indexOf(QLatin1Char('\\'));
    return slash < 0 ? QString() : host.left(slash);
}

int TProperties::Port() const
{
    const QString key = QStringLiteral("Port");
    const QString text = (IniOku(kSettings, kConnect, key).trimmed().isEmpty() ? decipherProfile(DefaultPort, key)
                                                                                 : connectValue(key))
                             .trimmed();
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' geçerli bir port numarası değil").arg(text));
    return port;
}
