#include "ErrorLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

QString g_logPath;

// Qt's long time formats carry the time zone ("t"); the workstation's long time of the
// program's home platform does not, so the zone is dropped. Quoted literals are kept.
QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    return out.simplified();
}

} // namespace

QString errorLogPath()
{
    if (!g_logPath.isEmpty())
        return g_logPath;
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.dir().absoluteFilePath(exe.completeBaseName() + QStringLiteral(".log"));
}

void setErrorLogPath(const QString &path)
{
    g_logPath = path;
}

QString errorTimeText(const QDateTime &time)
{
    const QLocale locale;
    return locale.toString(time, locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ')
                                     + withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString errorLogLine(const QDateTime &time, const QString &activeWindow, const QString &className,
                     const QString &message)
{
    // A message over several lines would break "one line per error".
    QString oneLine = message;
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return errorTimeText(time) + QStringLiteral(" : ") + activeWindow + QStringLiteral(" : ") + QStringLiteral(" : ")
        + className + QStringLiteral(" : ") + oneLine;
}

bool appendErrorLog(const QString &line)
{
    QFile file(errorLogPath());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
#ifdef Q_OS_WIN
    const QByteArray lineBreak = QByteArrayLiteral("\r\n");
#else
    const QByteArray lineBreak = QByteArrayLiteral("\n");
#endif
    QByteArray bytes = line.toUtf8() + lineBreak;
    // A last line cut short (a crash mid-write, an editor) must not swallow this one.
    if (const qint64 size = file.size(); size > 0) {
        char last = '\n';
        if (!file.seek(size - 1) || !file.getChar(&last))
            return false;
        if (last != '\n')
            bytes.prepend(lineBreak);
    }
    return file.write(bytes) == bytes.size() && file.flush();
}
