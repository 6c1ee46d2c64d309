#include "Installation.h"
#include "IniFile.h"

namespace Installation {

namespace {
QString file()
{
    return QString::fromLatin1(fileName);
}
} // namespace

int loginMode()
{
    return IniOku(file(), QStringLiteral("Kurulum"), QStringLiteral("GirisModu"), QStringLiteral("1")).toInt() == 0 ? 0 : 1;
}

int terminalNo()
{
    const int n = IniOku(file(), QStringLiteral("Kurulum"), QStringLiteral("TerminalNo"), QStringLiteral("1")).toInt();
    return n > 0 ? n : 1;
}

QString firstPasswordDigest()
{
    return IniOku(file(), QStringLiteral("Kurulum"), QStringLiteral("IlkSifreOzeti")).toUpper();
}

QString profileValue(const QString &key)
{
    return IniOku(file(), QStringLiteral("Profil"), key);
}

} // namespace Installation
