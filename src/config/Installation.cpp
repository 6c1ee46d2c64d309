#include "Installation.h"
#include "IniFile.h"
#include "SettingsFolder.h"

#include <QDir>
#include <QFileInfo>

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

QString missingSettings()
{
    const QString settings = QStringLiteral("Ayarlar.ini");
    const QString folder = QDir::toNativeSeparators(settingsFolder());
    const bool haveSettings = QFileInfo::exists(settingsFile(settings));
    const bool haveRecord = QFileInfo::exists(settingsFile(file()));
    if (!haveSettings && !haveRecord)
        return QStringLiteral("%1 klasöründe Ayarlar.ini ve Kurulum.ini yok: deneme için "
                              "\"servanto-admin init-demo %1\", gerçek bir kurulum için \"servanto-admin profile\", "
                              "\"connect\" ve \"install\" komutlarıyla oluşturun.")
            .arg(folder);
    if (!haveRecord)
        return QStringLiteral("%1 klasöründe Kurulum.ini yok: \"servanto-admin profile %1\" ve "
                              "\"servanto-admin install %1 --workstation dealer --terminal 1\" komutlarıyla oluşturun.")
            .arg(folder);
    const auto connect = [&](const char *key) {
        return IniOku(settings, QStringLiteral("Connect"), QString::fromLatin1(key)).trimmed();
    };
    if (!haveSettings || (connect("Host").isEmpty() && connect("Host_Local").isEmpty()))
        return QStringLiteral("%1 klasöründe %2: \"servanto-admin connect %1 --host SUNUCU\" komutuyla yazın.")
            .arg(folder, haveSettings ? QStringLiteral("Ayarlar.ini dosyasında sunucu adresi ([Connect] Host) yok")
                                      : QStringLiteral("Ayarlar.ini yok"));
    return {};
}

} // namespace Installation
