#pragma once
#include "DbError.h"
#include "EmbeddedEngine.h"

#include <QString>
#include <QVariant>

#include <sqlite3.h>

// A statement run on the embedded database's SQLite connection directly, for procedure
// bodies written in SQLite's own SQL (the rewrite is for the client's T-SQL texts).
class SqliteQuery
{
public:
    SqliteQuery(sqlite3 *db, const QString &sql) : m_db(db)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
            fail();
    }
    ~SqliteQuery() { sqlite3_finalize(m_stmt); }
    SqliteQuery(const SqliteQuery &) = delete;
    SqliteQuery &operator=(const SqliteQuery &) = delete;

    // Named parameters ":name"; a name the text does not use is ignored, so that one
    // set of values serves statements with and without a filter.
    SqliteQuery &bind(const char *name, const QString &value)
    {
        if (const int i = sqlite3_bind_parameter_index(m_stmt, name)) {
            const QByteArray utf8 = value.toUtf8();
            check(sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
        }
        return *this;
    }
    SqliteQuery &bind(const char *name, qint64 value)
    {
        if (const int i = sqlite3_bind_parameter_index(m_stmt, name))
            check(sqlite3_bind_int64(m_stmt, i, value));
        return *this;
    }

    SqliteQuery &bindNumber(const char *name, double value)
    {
        if (const int i = sqlite3_bind_parameter_index(m_stmt, name))
            check(sqlite3_bind_double(m_stmt, i, value));
        return *this;
    }

    // Makes a stepped statement ready to be bound and run again.
    void reset() { sqlite3_reset(m_stmt); }
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    QString text(int i) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, i)) : QString();
    }
    qint64 integer(int i) const { return sqlite3_column_int64(m_stmt, i); }
    double number(int i) const { return sqlite3_column_double(m_stmt, i); }
    bool isNull(int i) const { return sqlite3_column_type(m_stmt, i) == SQLITE_NULL; }
    QVariant value(int i) const
    {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(integer(i)));
        case SQLITE_FLOAT: return QVariant(number(i));
        case SQLITE_TEXT: return QVariant(text(i));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i)));
        default: return QVariant();
        }
    }

    // Every remaining row, with the statement's column names.
    ResultSet readAll()
    {
        ResultSet rs;
        const int n = sqlite3_column_count(m_stmt);
        for (int i = 0; i < n; ++i)
            rs.columns << QString::fromUtf8(sqlite3_column_name(m_stmt, i));
        while (step()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << value(i);
            rs.rows << row;
        }
        return rs;
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail();
    }
    [[noreturn]] void fail() { throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db))); }

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};
