#include "Connection.h"
#include "DbError.h"
#include "EmbeddedEngine.h"
#include "Messages.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

QAtomicInt g_counter;
EmbeddedEngine *g_engine = nullptr;

void execOrThrow(QSqlDatabase &db, const QString &sql, bool write = false)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw write ? DbError::ofWrite(q.lastError()) : DbError(sqlErrorText(q.lastError()));
}

// As long as SQLite's own busy timeout waited; the wait window only for a wait that lasts.
constexpr qint64 kLockWaitMs = 5000;
constexpr qint64 kLockWaitShownAfterMs = 250;

int busyHandler(void *connection, int attempt)
{
    return static_cast<Connection *>(connection)->waitForLock(attempt) ? 1 : 0;
}

// Which file a path names now: device and inode. False when it names none. Windows does not
// let an open database file be deleted or replaced, so there the name is enough.
bool fileIdentity(const QString &path, quint64 *device, quint64 *inode)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *device = quint64(st.st_dev);
    *inode = quint64(st.st_ino);
    return true;
#else
    *device = *inode = 0;
    return QFileInfo(path).isFile();
#endif
}

} // namespace

EmbeddedEngine *embeddedEngine()
{
    return g_engine;
}

void setEmbeddedEngine(EmbeddedEngine *engine)
{
    g_engine = engine;
}

Connection::Connection(const QString &label)
    : m_name(QStringLiteral("%1-%2").arg(label).arg(g_counter.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    return m_kind != Kind::None && QSqlDatabase::contains(m_name) && database().isOpen();
}

void Connection::open(const QString &connectionText)
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    m_text = connectionText;
    m_filePath.clear();
    m_kind = Kind::None;

    const ConnectionParts parts = parseConnectionText(connectionText);
    const QString path = embeddedDatabasePath(parts.host);
    if (!path.isEmpty()) {
        if (!QFileInfo(path).isFile())
            throw DbError(QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(path));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            throw DbError(sqlErrorText(db.lastError()));
        // In place of the driver's busy timeout, which slept through the whole wait.
        if (const QVariant h = db.driver()->handle(); h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            if (sqlite3 *handle = *static_cast<sqlite3 *const *>(h.constData()))
                sqlite3_busy_handler(handle, busyHandler, this);
        try {
            // Opening is lazy; the first read tells whether the file is a database at all.
            execOrThrow(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
            if (g_engine)
                g_engine->prepareConnection(db);
        } catch (const DbError &e) {
            db.close();
            throw DbError(QStringLiteral("%1: %2").arg(path, e.message()));
        }
        if (!fileIdentity(path, &m_fileDevice, &m_fileInode)) {
            db.close();
            throw DbError(QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(path));
        }
        m_filePath = path;
        m_kind = Kind::Embedded;
        if (g_engine)
            g_engine->connectionOpened(*this, parts.applicationName);
        return;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    db.setDatabaseName(odbcConnectionString(parts));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5;SQL_ATTR_CONNECTION_TIMEOUT=5"));
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open()) {
        QString message = sqlErrorText(db.lastError());
        if (message.isEmpty())
            message = QStringLiteral("Sunucuya bağlanılamadı: %1").arg(parts.host);
        throw DbError(message);
    }
    m_kind = Kind::SqlServer;
}

void Connection::reopen()
{
    open(m_text);
}

void Connection::close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = database();
        if (db.isOpen()) {
            if (m_inTransaction)
                db.rollback();
            if (m_kind == Kind::Embedded && g_engine)
                g_engine->connectionClosing(*this);
            db.close();
        }
    }
    m_inTransaction = false;
    m_kind = Kind::None;
}

void Connection::requireSameFile() const
{
    if (m_kind != Kind::Embedded)
        return;
    quint64 device = 0;
    quint64 inode = 0;
    if (fileIdentity(m_filePath, &device, &inode) && device == m_fileDevice && inode == m_fileInode)
        return;
    // The words the reconnect path recognises as a lost connection come first.
    throw DbError(QStringLiteral("Bağlantı başarısız oldu: veritabanı dosyası %1 açıldıktan sonra silinmiş ya da "
                                 "değiştirilmiş")
                      .arg(m_filePath));
}

void Connection::begin()
{
    if (!isOpen())
        throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    requireSameFile();
    QSqlDatabase db = database();
    if (isEmbedded()) {
        // Take the write lock at once, so two writers wait for each other instead of
        // failing when a read lock would have to be upgraded.
        const LockWaitScope lockWait(*this);
        execOrThrow(db, QStringLiteral("BEGIN IMMEDIATE"), true);
    } else if (!db.transaction()) {
        throw DbError(sqlErrorText(db.lastError()));
    }
    m_inTransaction = true;
}

void Connection::commit()
{
    QSqlDatabase db = database();
    if (isEmbedded()) {
        try {
            requireSameFile();
        } catch (const DbError &) {
            rollback();
            throw;
        }
        const LockWaitScope lockWait(*this);
        execOrThrow(db, QStringLiteral("COMMIT"), true);
    } else if (!db.commit()) {
        throw DbError(sqlErrorText(db.lastError()));
    }
    m_inTransaction = false;
}

QString Connection::lockWaitText()
{
    return QStringLiteral("Veritabanı başka bir kullanıcının işlemi nedeniyle meşgul, bekleniyor...");
}

bool Connection::waitForLock(int attempt)
{
    if (attempt == 0 || !m_lockWait.isValid())
        m_lockWait.start();
    const qint64 waited = m_lockWait.elapsed();
    if (waited >= kLockWaitMs)
        return false;
    // Only the program's own thread has windows; workers wait quietly.
    const QCoreApplication *app = QCoreApplication::instance();
    if (!m_lockWaitShown && waited >= kLockWaitShownAfterMs && app && QThread::currentThread() == app->thread()) {
        m_lockWaitShown = true;
        messenger().waitBegin(lockWaitText());
    }
    QThread::msleep(10);
    return true;
}

void Connection::lockWaitEnded()
{
    m_lockWait.invalidate();
    if (m_lockWaitShown) {
        m_lockWaitShown = false;
        messenger().waitEnd();
    }
}

void Connection::rollback()
{
    m_inTransaction = false;
    QSqlDatabase db = database();
    if (isEmbedded()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        db.rollback();
    }
}
