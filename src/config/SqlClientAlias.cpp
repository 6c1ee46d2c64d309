#include "SqlClientAlias.h"

#ifdef Q_OS_WIN
#include <QSettings>
#endif

bool writeSqlClientAlias(const QString &serverAddress)
{
    if (serverAddress.isEmpty())
        return false;
#ifdef Q_OS_WIN
    const QString name = serverAddress + QStringLiteral(",2500");
    QSettings reg(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\MSSQLServer\\Client\\ConnectTo"),
                  QSettings::NativeFormat);
    reg.setValue(name, QStringLiteral("DBMSSOCN,") + name);
    reg.sync();
    return reg.status() == QSettings::NoError;
#else
    // Client aliases are a Windows SQL client (registry) concept; FreeTDS on other
    // platforms is given the address and port directly, so there is nothing to write.
    return false;
#endif
}
