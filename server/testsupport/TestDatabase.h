#pragma once
#include "Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>

// A fresh central database with the full schema, opened on a connection; both go away with
// the object. Installs the embedded engine.
//
// By default it is an embedded database in a temporary folder; the schema is built once per
// process and copied for each database. With SERVANTO_TEST_ENGINE=mssql (the *_mssql CTest
// entries) it is a scratch database on the SQL Server that SERVANTO_TEST_SERVER names
// ("host,port,user,password"; the password is everything after the third comma), made with a
// unique name and a Latin default collation, given the SQL Server kit with the ERP-shaped
// tables, reached through the
// program's own ODBC connection and dropped again. Without SERVANTO_TEST_SERVER such a run
// says so on one line and ends with the code CTest reads as skipped before any case starts.
class TestDatabase
{
public:
    // The exit code of a SQL Server run without a server (the entries' SKIP_RETURN_CODE).
    static constexpr int skippedCode = 77;

    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    Connection &connection() { return *m_connection; }
    // The embedded database's file; empty on SQL Server.
    QString path() const { return m_path; }
    // Opens further connections (other threads, other processes) on the same database. On
    // SQL Server it carries the password: hand it to a child process in its environment,
    // not on its command line.
    QString connectionText() const;

    // Whether this process runs its cases against SQL Server.
    static bool onServer();

    // Runs insert, whose statements give the table's identity column its values (SQL Server
    // wants IDENTITY_INSERT for that; the embedded database takes them as they are).
    void withKeysGiven(const QString &table, const std::function<void()> &insert);

    // A trigger that makes writes of a table fail with message: every one, or only those of
    // rows whose column holds value. The whole statement fails and writes nothing.
    enum class Write { Insert, Update };
    void failWrites(const QString &table, Write write, const QString &message, const QString &column = {},
                    const QVariant &value = {});

private:
    void createOnServer();
    void dropFromServer();

    QTemporaryDir m_dir;
    QString m_path;
    QString m_catalog;
    std::unique_ptr<Connection> m_master;
    std::unique_ptr<Connection> m_connection;
};

// The server named by SERVANTO_TEST_SERVER. AppError saying the expected form when it is
// not "host,port,user,password".
struct TestServer {
    QString host;
    int port = 0;
    QString user;
    QString password;
};
TestServer testServer();

// Skips a case that inspects the embedded engine itself (SQLite's catalogue, its files, the
// C++ procedures) when the cases run on SQL Server; why names what it inspects.
#define SKIP_ON_SQL_SERVER(why)                                                                                        \
    do {                                                                                                               \
        if (TestDatabase::onServer())                                                                                  \
            QSKIP("not on SQL Server: " why);                                                                          \
    } while (false)
