#include "Connection.h"
#include "DbError.h"
#include "EmbeddedEngine.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QAtomicInt g_counter;
EmbeddedEngine *g_engine = nullptr;

void execOrThrow(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(sqlErrorText(q.lastError()));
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
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            throw DbError(sqlErrorText(db.lastError()));
        try {
            // Opening is lazy; the first read tells whether the file is a database at all.
            execOrThrow(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
            if (g_engine)
                g_engine->prepareConnection(db);
        } catch (const DbError &e) {
            db.close();
            throw DbError(QStringLiteral("%1: %2").arg(path, e.message()));
        }
        m_filePath = path;
        m_kind = Kind::Embedded;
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
            db.close();
        }
    }
    m_inTransaction = false;
    m_kind = Kind::None;
}

void Connection::begin()
{
    if (!isOpen())
        throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    QSqlDatabase db = database();
    if (isEmbedded()) {
        // Take the write lock at once, so two writers wait for each other instead of
        // failing when a read lock would have to be upgraded.
        execOrThrow(db, QStringLiteral("BEGIN IMMEDIATE"));
    } else if (!db.transaction()) {
        throw DbError(sqlErrorText(db.lastError()));
    }
    m_inTransaction = true;
}

void Connection::commit()
{
    QSqlDatabase db = database();
    if (isEmbedded())
        execOrThrow(db, QStringLiteral("COMMIT"));
    else if (!db.commit())
        throw DbError(sqlErrorText(db.lastError()));
    m_inTransaction = false;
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
