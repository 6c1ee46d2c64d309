#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

struct sqlite3;

// A SQL Server date-time as the embedded database stores it: a date and the milliseconds
// into that day, with no time zone (so no daylight-saving gap can shift it).
struct SqlDateTime {
    QDate date;
    qint64 msecs = 0;
};

// Reads "yyyy-MM-dd[ HH:mm[:ss[.fff]]]" (also with 'T'), "yyyyMMdd[ time]" and the Turkish
// "dd.MM.yyyy[ time]" / "dd/MM/yyyy"; nothing when the text is none of these.
std::optional<SqlDateTime> parseSqlDateTime(const QString &text);
// SQL Server's number-to-date rule: 0 is 1900-01-01, the fraction is the time of day.
SqlDateTime sqlDateTimeFromDays(double days);
// "yyyy-MM-dd HH:mm:ss.zzz", the form every date-time is stored in.
QString formatSqlDateTime(const SqlDateTime &value);

// dbo.af_EngChange: the text folded for case- and accent-insensitive comparison.
QString foldForComparison(const QString &text);
// dbo.af_EBelge: whether an invoice number is an e-invoice / e-archive number.
bool isElectronicDocumentNumber(const QString &number);

// The raw handle of an open QSQLITE connection; DbError for any other driver.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// Registers the SQL Server functions the client's texts use, the rewrite's helpers, LIKE
// and the server's collation (as NOCASE, the collation the schema's text columns declare)
// on one connection; DbError when SQLite refuses one.
void registerCompatFunctions(sqlite3 *db);
