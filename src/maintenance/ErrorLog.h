#pragma once
#include <QDateTime>
#include <QString>

// The error log beside the executable: the program's path with its extension replaced by
// ".log" (servanto -> servanto.log, X.exe -> X.log); one line per error, appended.
QString errorLogPath();
// Tests point the log elsewhere; an empty path restores the default.
void setErrorLogPath(const QString &path);

// The workstation's short date and long time, as the log and the error window show them.
QString errorTimeText(const QDateTime &time);

// "<time> : <active window> :  : <class> : <message>"
QString errorLogLine(const QDateTime &time, const QString &activeWindow, const QString &className,
                     const QString &message);

// Appends one line; false when the file cannot be opened or written.
bool appendErrorLog(const QString &line);
