/*
 * Builds one INSERT with a ? for each column and prepares it once, then reuses it for every row.
 * Each << binds the next parameter in column order, and row() checks that all columns were given,
 * steps, resets and returns the new rowid. Every SQLite failure becomes a DbError carrying
 * SQLite's message, the table and the stage.
 */
#include "BulkInsert.h"
#include "DbError.h"

#include <sqlite3.h>

BulkInsert::BulkInsert(sqlite3 *db, const char *table, std::initializer_list<const char *> columns)
    : m_db(db), m_table(table), m_columns(int(columns.size()))
{
    // For table T with columns a and b this gives "INSERT INTO T (a, b) VALUES (?, ?)".
    std::string sql = "INSERT INTO ";
    sql += table;
    sql += " (";
    std::string values;
    bool first = true;
    for (const char *c : columns) {
        if (!first) {
            sql += ", ";
            values += ", ";
        }
        first = false;
        sql += c;
        values += '?';
    }
    sql += ") VALUES (" + values + ")";
    check(sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr),
          "prepare");
}

BulkInsert::~BulkInsert()
{
    sqlite3_finalize(m_stmt);
}

void BulkInsert::check(int rc, const char *what)
{
    // step answers DONE or ROW when it succeeds, so those codes also pass.
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return;
    throw DbError(QStringLiteral("%1 (%2, %3)")
                      .arg(QString::fromUtf8(sqlite3_errmsg(m_db)), QString::fromStdString(m_table),
                           QString::fromLatin1(what)));
}

BulkInsert &BulkInsert::operator<<(std::nullptr_t)
{
    // Parameters are numbered from 1, so the pre-increment binds the first value to 1 and leaves
    // m_next equal to the count given.
    check(sqlite3_bind_null(m_stmt, ++m_next), "bind");
    return *this;
}

BulkInsert &BulkInsert::operator<<(std::int64_t v)
{
    check(sqlite3_bind_int64(m_stmt, ++m_next, v), "bind");
    return *this;
}

BulkInsert &BulkInsert::operator<<(double v)
{
    check(sqlite3_bind_double(m_stmt, ++m_next, v), "bind");
    return *this;
}

BulkInsert &BulkInsert::operator<<(std::string_view v)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the QString overload's temporary UTF-8
    // array may die right after.
    check(sqlite3_bind_text(m_stmt, ++m_next, v.data(), int(v.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

BulkInsert &BulkInsert::operator<<(const QString &v)
{
    // Only a null QString binds NULL; an empty non-null one binds ''.
    if (v.isNull())
        return operator<<(nullptr);
    const QByteArray utf8 = v.toUtf8();
    return operator<<(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

BulkInsert &BulkInsert::operator<<(const QByteArray &v)
{
    if (v.isEmpty())
        return operator<<(nullptr);
    check(sqlite3_bind_blob(m_stmt, ++m_next, v.constData(), int(v.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

std::int64_t BulkInsert::row()
{
    if (m_next != m_columns)
        throw DbError(QStringLiteral("%1: %2 değer verildi, %3 sütun var")
                          .arg(QString::fromStdString(m_table))
                          .arg(m_next)
                          .arg(m_columns));
    check(sqlite3_step(m_stmt), "step");
    // Zeroing m_next makes the next row start again at parameter 1.
    sqlite3_reset(m_stmt);
    m_next = 0;
    ++m_rows;
    return sqlite3_last_insert_rowid(m_db);
}

void sqliteExec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return;
    // Prefers the message sqlite3_exec filled in and falls back to the connection's.
    const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    throw DbError(message);
}

void sqliteExec(sqlite3 *db, const QString &sql)
{
    sqliteExec(db, sql.toUtf8().constData());
}
