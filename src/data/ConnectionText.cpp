#include "ConnectionText.h"
#include "SettingsFolder.h"

#include <QDir>
#include <QStringList>

namespace {

// A value with a separator in it is enclosed in double quotes, as OLE DB texts allow.
QString piece(const QString &value)
{
    if (value.contains(QLatin1Char(';')) || value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))) {
        QString v = value;
        v.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + v + QLatin1Char('"');
    }
    return value;
}

// ODBC values with special characters go in braces, inner closing braces doubled.
QString odbcValue(const QString &value)
{
    if (value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) || value.contains(QLatin1Char('}'))
        || value.contains(QLatin1Char('=')) || value != value.trimmed()) {
        QString v = value;
        v.replace(QLatin1Char('}'), QLatin1String("}}"));
        return QLatin1Char('{') + v + QLatin1Char('}');
    }
    return value;
}

} // namespace

QString composeConnectionText(const ConnectionParts &p)
{
    QString text = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=")
        + piece(p.user) + QStringLiteral(";Initial Catalog=") + piece(p.catalog) + QStringLiteral(";Data Source=")
        + piece(p.port >= 0 ? p.host + QLatin1Char(',') + QString::number(p.port) : p.host);
    text += QStringLiteral(";Password=") + piece(p.password) + QStringLiteral(";Application Name=") + piece(p.applicationName);
    return text;
}

ConnectionParts parseConnectionText(const QString &text)
{
    ConnectionParts p;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed();
        QString value;
        i = eq + 1;
        if (i < n && text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
            i = semi < 0 ? n : semi + 1;
        } else {
            const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
            value = text.mid(i, (semi < 0 ? n : semi) - i);
            i = semi < 0 ? n : semi + 1;
        }
        if (key.compare(QLatin1String("User ID"), Qt::CaseInsensitive) == 0) {
            p.user = value;
        } else if (key.compare(QLatin1String("Initial Catalog"), Qt::CaseInsensitive) == 0) {
            p.catalog = value;
        } else if (key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0) {
            p.password = value;
        } else if (key.compare(QLatin1String("Application Name"), Qt::CaseInsensitive) == 0) {
            p.applicationName = value;
        } else if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0) {
            const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
            bool ok = false;
            const int port = comma < 0 ? -1 : value.mid(comma + 1).trimmed().toInt(&ok);
            if (ok) {
                p.host = value.left(comma);
                p.port = port;
            } else {
                p.host = value;
                p.port = -1;
            }
        }
    }
    return p;
}

QString applicationName(const QString &userCode, int terminal, const QString &version)
{
    return userCode + QStringLiteral(".t") + QString::number(terminal) + QStringLiteral(".v") + version;
}

QString embeddedDatabasePath(const QString &host)
{
    const QString h = host.trimmed();
    if (!h.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return {};
    const QString path = h.mid(5);
    return QDir::cleanPath(QDir(settingsFolder()).absoluteFilePath(path));
}

QString odbcConnectionString(const ConnectionParts &p)
{
    QStringList items;
    items << QStringLiteral("DRIVER={FreeTDS}") << QStringLiteral("SERVER=") + odbcValue(p.host);
    if (p.port >= 0)
        items << QStringLiteral("PORT=") + QString::number(p.port);
    items << QStringLiteral("DATABASE=") + odbcValue(p.catalog) << QStringLiteral("UID=") + odbcValue(p.user)
          << QStringLiteral("PWD=") + odbcValue(p.password) << QStringLiteral("APP=") + odbcValue(p.applicationName)
          << QStringLiteral("TDS_Version=7.4") << QStringLiteral("ClientCharset=UTF-8");
    return items.join(QLatin1Char(';')) + QLatin1Char(';');
}
