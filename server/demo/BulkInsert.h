#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One prepared INSERT reused for every row of a table: values are bound in column order
// with <<, and row() writes them. The raw SQLite interface, because binding through
// QSqlQuery costs several times more per value at catalogue scale.
class BulkInsert
{
public:
    BulkInsert(sqlite3 *db, const char *table, std::initializer_list<const char *> columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert &) = delete;
    BulkInsert &operator=(const BulkInsert &) = delete;

    BulkInsert &operator<<(std::nullptr_t);
    BulkInsert &operator<<(int v) { return operator<<(std::int64_t(v)); }
    BulkInsert &operator<<(std::int64_t v);
    BulkInsert &operator<<(double v);
    BulkInsert &operator<<(std::string_view v);
    BulkInsert &operator<<(const std::string &v) { return operator<<(std::string_view(v)); }
    BulkInsert &operator<<(const char *v) { return operator<<(std::string_view(v)); }
    BulkInsert &operator<<(const QString &v);
    // A blob; an empty array is bound as NULL.
    BulkInsert &operator<<(const QByteArray &v);

    // Writes the bound row (every column must have been given) and answers its rowid.
    std::int64_t row();
    std::int64_t rows() const { return m_rows; }

private:
    void check(int rc, const char *what);

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    std::string m_table;
    int m_columns = 0;
    int m_next = 0;
    std::int64_t m_rows = 0;
};

// Runs statements without results; DbError with SQLite's message on failure.
void sqliteExec(sqlite3 *db, const char *sql);
void sqliteExec(sqlite3 *db, const QString &sql);
