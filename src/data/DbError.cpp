#include "DbError.h"

#include <QSqlError>

QString sqlErrorText(const QSqlError &e)
{
    QString text = e.databaseText().trimmed();
    const QString driver = e.driverText().trimmed();
    if (text.isEmpty())
        return driver;
    if (!driver.isEmpty() && !text.contains(driver))
        text = driver + QStringLiteral(": ") + text;
    return text;
}

QString DbError::lockedText()
{
    return QStringLiteral("Değişiklik kaydedilemedi: veritabanı başka bir kullanıcının işlemi nedeniyle meşgul. "
                          "Lütfen biraz sonra yeniden deneyiniz.");
}

QString DbError::notSavedText()
{
    return QStringLiteral("Değişiklik kaydedilemedi.");
}

DbError DbError::ofWrite(const QSqlError &error)
{
    DbError e(sqlErrorText(error));
    // SQLite: 5 busy, 6 locked. SQL Server: 1205 deadlock victim, 1222 lock request timeout.
    const QString code = error.nativeErrorCode().trimmed();
    const bool kilit = code == QLatin1String("5") || code == QLatin1String("6") || code == QLatin1String("1205")
                       || code == QLatin1String("1222");
    e.setSummary(kilit ? lockedText() : notSavedText());
    return e;
}

bool isWriteStatement(const QString &sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        if (sql[i].isSpace() || sql[i] == QLatin1Char(';') || sql[i] == QLatin1Char('(')) {
            ++i;
        } else if (sql[i] == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && sql[j].isLetter())
        ++j;
    const QString word = sql.mid(i, j - i).toUpper();
    return word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") || word == QLatin1String("DELETE")
           || word == QLatin1String("MERGE") || word == QLatin1String("REPLACE");
}
