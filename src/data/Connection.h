#pragma once
#include "ConnectionText.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>

// One database connection of the program, opened from a connection text. A server address
// "file:..." opens the embedded central database; any other address is SQL Server through
// ODBC (FreeTDS) with a 5 s login timeout.
class Connection
{
public:
    enum class Kind { None, SqlServer, Embedded };

    explicit Connection(const QString &label);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens (closing first); DbError with the driver's message when it fails.
    void open(const QString &connectionText);
    // Closes and opens again with the last text.
    void reopen();
    void close();
    bool isOpen() const;

    Kind kind() const { return m_kind; }
    bool isEmbedded() const { return m_kind == Kind::Embedded; }
    QString connectionText() const { return m_text; }
    QString filePath() const { return m_filePath; }
    QSqlDatabase database() const;

    // The embedded database's path must still name the file that was opened: a file deleted
    // or replaced meanwhile would take writes that nobody ever reads. DbError worded as a
    // lost connection (the data module's reconnect path) when it does not. Nothing to check
    // on SQL Server.
    void requireSameFile() const;

    bool inTransaction() const { return m_inTransaction; }
    void begin();
    void commit();
    void rollback();

    // Another connection holds the embedded file's write lock: SQLite asks between tries
    // whether to wait on (5 s in all). A wait that lasts shows the wait window, so the
    // program is seen waiting, not frozen; the statement's LockWaitScope closes it.
    bool waitForLock(int attempt);
    void lockWaitEnded();
    static QString lockWaitText();

private:
    QString m_name;
    QString m_text;
    QString m_filePath;
    // Device and inode of the embedded file when it was opened.
    quint64 m_fileDevice = 0;
    quint64 m_fileInode = 0;
    Kind m_kind = Kind::None;
    bool m_inTransaction = false;
    QElapsedTimer m_lockWait;
    bool m_lockWaitShown = false;
};

// Ends, with the statement, the wait window a lock wait of the connection showed.
class LockWaitScope
{
public:
    explicit LockWaitScope(Connection &connection) : m_connection(connection) {}
    ~LockWaitScope() { m_connection.lockWaitEnded(); }
    LockWaitScope(const LockWaitScope &) = delete;
    LockWaitScope &operator=(const LockWaitScope &) = delete;

private:
    Connection &m_connection;
};

// Runs work in a transaction: begins one unless one is already open, commits what it
// began, and rolls back on any error before passing the error on.
template<class Work>
void runInTransaction(Connection &connection, Work &&work)
{
    const bool own = !connection.inTransaction();
    if (own)
        connection.begin();
    try {
        work();
        if (own)
            connection.commit();
    } catch (...) {
        if (own && connection.inTransaction())
            connection.rollback();
        throw;
    }
}
