#include "IniFile.h"
#include "Messages.h"
#include "SettingsFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

struct Lines {
    bool ok = true;
    QStringList lines;
};

Lines readLines(const QString &path)
{
    Lines result;
    QFile file(path);
    if (!file.exists())
        return result;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        result.ok = false;
        return result;
    }
    QByteArray data = file.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const QString text = QString::fromUtf8(data);
    result.lines = text.split(QLatin1Char('\n'));
    for (QString &line : result.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!result.lines.isEmpty() && result.lines.constLast().isEmpty())
        result.lines.removeLast();
    return result;
}

bool isSection(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool isKey(const QString &line, const QString &key, QString *value)
{
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return false;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QString IniOku(const QString &fileName, const QString &section, const QString &key, const QString &def)
{
    const Lines file = readLines(settingsFile(fileName));
    if (!file.ok) {
        showMessage(QStringLiteral("Ini dosyadan okunamadı"), MessageKind::SystemError, QStringLiteral("Hata"));
        return {};
    }
    bool inSection = false;
    QString name;
    QString value;
    for (const QString &line : file.lines) {
        if (isSection(line, &name))
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
        else if (inSection && isKey(line, key, &value))
            return value;
    }
    return def;
}

bool IniYaz(const QString &fileName, const QString &section, const QString &key, const QString &value)
{
    const QString path = settingsFile(fileName);
    Lines file = readLines(path);
    if (!file.ok)
        return false;

    QStringList &lines = file.lines;
    const QString entry = key + QLatin1Char('=') + value;
    int sectionAt = -1;
    int lastInSection = -1;
    bool done = false;
    QString name;
    QString old;
    for (int i = 0; i < lines.size() && !done; ++i) {
        if (isSection(lines[i], &name)) {
            if (sectionAt >= 0)
                break;
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = lastInSection = i;
        } else if (sectionAt >= 0) {
            if (isKey(lines[i], key, &old)) {
                lines[i] = entry;
                done = true;
            } else if (!lines[i].trimmed().isEmpty()) {
                lastInSection = i;
            }
        }
    }
    if (!done) {
        if (sectionAt < 0) {
            if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
                lines << QString();
            lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        } else {
            lines.insert(lastInSection + 1, entry);
        }
    }

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    return out.commit();
}

QString iniBool(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool iniToBool(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n != 0;
}
