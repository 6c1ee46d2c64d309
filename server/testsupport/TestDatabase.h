#pragma once
#include "Connection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A fresh embedded central database with the full schema in a temporary folder, opened on
// a connection; both go away with the object. Installs the embedded engine. The schema is
// built once per process and copied for each database.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    Connection &connection() { return *m_connection; }
    QString path() const { return m_path; }
    // Opens further connections (other threads, other processes) on the same file.
    QString connectionText() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Connection> m_connection;
};
