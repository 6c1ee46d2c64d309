#include "TestDatabase.h"
#include "AppError.h"
#include "DbError.h"
#include "EmbeddedServer.h"
#include "MssqlKit.h"
#include "SqlText.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>

namespace {

const char *const kEngine = "SERVANTO_TEST_ENGINE";
const char *const kServer = "SERVANTO_TEST_SERVER";

// A SQL Server run without a server ends before any case starts, as CTest's skip.
[[maybe_unused]] const bool g_serverRunPossible = [] {
    const char *server = std::getenv(kServer);
    if (TestDatabase::onServer() && (!server || !*server)) {
        std::fputs("SERVANTO_TEST_SERVER is not set: the SQL Server runs are skipped\n", stdout);
        std::fflush(stdout);
        std::_Exit(TestDatabase::skippedCode);
    }
    return true;
}();

QString templateDatabase()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        if (!folder.isValid())
            throw AppError(QStringLiteral("Geçici klasör oluşturulamadı."));
        const QString p = folder.filePath(QStringLiteral("template.db"));
        createEmbeddedDatabase(p);
        return p;
    }();
    return path;
}

const QList<MssqlKitBatch> &serverKit()
{
    static const QList<MssqlKitBatch> plan = [] {
        const QList<MssqlKitBatch> p = mssqlKitPlan({QString(), true}, {});
        if (p.isEmpty())
            throw AppError(QStringLiteral("This build carries no SQL Server kit (server/mssql)."));
        return p;
    }();
    return plan;
}

void exec(Connection &connection, const QString &sql)
{
    QSqlQuery q(connection.database());
    if (!q.exec(sql))
        throw DbError(sqlErrorText(q.lastError()));
    while (q.nextResult()) {
    }
    if (q.lastError().isValid())
        throw DbError(sqlErrorText(q.lastError()));
}

// national: a text literal in SQL Server's N'...' form.
QString literal(const QVariant &value, bool national)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return (national ? QStringLiteral("N") : QString()) + sqlQuote(value.toString());
    }
}

QAtomicInt g_counter;

} // namespace

TestServer testServer()
{
    const QString text = qEnvironmentVariable(kServer);
    const QString form = QStringLiteral("SERVANTO_TEST_SERVER must read host,port,user,password");
    QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 4)
        throw AppError(form);
    TestServer s;
    s.host = parts.takeFirst().trimmed();
    bool ok = false;
    s.port = parts.takeFirst().trimmed().toInt(&ok);
    s.user = parts.takeFirst().trimmed();
    s.password = parts.join(QLatin1Char(','));
    if (s.host.isEmpty() || !ok || s.port < 1 || s.port > 65535 || s.user.isEmpty())
        throw AppError(form + QStringLiteral(" (the port a number from 1 to 65535)"));
    return s;
}

bool TestDatabase::onServer()
{
    const char *engine = std::getenv(kEngine);
    return engine && qstricmp(engine, "mssql") == 0;
}

TestDatabase::TestDatabase()
{
    installEmbeddedEngine();
    if (onServer()) {
        createOnServer();
        return;
    }
    if (!m_dir.isValid())
        throw AppError(QStringLiteral("Geçici klasör oluşturulamadı."));
    m_path = m_dir.filePath(QStringLiteral("central.db"));
    if (!QFile::copy(templateDatabase(), m_path))
        throw AppError(QStringLiteral("Test veritabanı kopyalanamadı: %1").arg(m_path));
    m_connection = std::make_unique<Connection>(QStringLiteral("test"));
    m_connection->open(connectionText());
}

TestDatabase::~TestDatabase()
{
    if (!m_catalog.isEmpty())
        dropFromServer();
}

QString TestDatabase::connectionText() const
{
    if (m_catalog.isEmpty())
        return embeddedConnectionText(m_path, QStringLiteral("test"));
    const TestServer s = testServer();
    return composeConnectionText({s.user, m_catalog, s.host, s.port, s.password, QStringLiteral("servanto-test")});
}

void TestDatabase::createOnServer()
{
    const TestServer s = testServer();
    m_master = std::make_unique<Connection>(QStringLiteral("test-master"));
    try {
        m_master->open(composeConnectionText({s.user, QStringLiteral("master"), s.host, s.port, s.password,
                                              QStringLiteral("servanto-test")}));
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("The SQL Server of SERVANTO_TEST_SERVER (%1,%2) cannot be reached: %3")
                          .arg(s.host)
                          .arg(s.port)
                          .arg(e.message()));
    }
    // Recognisable, so that one left behind by a crash can be found and dropped.
    const QString name = QStringLiteral("servanto_test_%1_%2_%3")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")))
                             .arg(QCoreApplication::applicationPid())
                             .arg(g_counter.fetchAndAddRelaxed(1));
    // A Latin default, as the kit asks: under a Turkish one SQL Server matches object and
    // column names with the Turkish I/ı and İ/i. The text columns declare Turkish_CI_AS.
    exec(*m_master, QStringLiteral("CREATE DATABASE %1 COLLATE Latin1_General_100_CI_AS").arg(mssqlQuoteName(name)));
    m_catalog = name;
    try {
        // A scratch database need not wait for its log at each of the fixtures' commits.
        exec(*m_master, QStringLiteral("ALTER DATABASE %1 SET DELAYED_DURABILITY = FORCED").arg(mssqlQuoteName(name)));
        m_connection = std::make_unique<Connection>(QStringLiteral("test"));
        m_connection->open(connectionText());
        applyMssqlKit(*m_connection, serverKit());
    } catch (...) {
        dropFromServer();
        throw;
    }
}

void TestDatabase::dropFromServer()
{
    m_connection.reset();
    const QString name = mssqlQuoteName(m_catalog);
    try {
        // Connections a case left open (other threads, child processes) are ended first.
        exec(*m_master, QStringLiteral("ALTER DATABASE %1 SET SINGLE_USER WITH ROLLBACK IMMEDIATE").arg(name));
        exec(*m_master, QStringLiteral("DROP DATABASE %1").arg(name));
    } catch (const AppError &e) {
        qWarning("scratch database %s was not dropped: %s", qPrintable(m_catalog), qPrintable(e.message()));
    }
    m_catalog.clear();
    m_master.reset();
}

void TestDatabase::withKeysGiven(const QString &table, const std::function<void()> &insert)
{
    if (m_catalog.isEmpty()) {
        insert();
        return;
    }
    const QString quoted = QStringLiteral("dbo.") + mssqlQuoteName(table);
    exec(*m_connection, QStringLiteral("SET IDENTITY_INSERT %1 ON").arg(quoted));
    try {
        insert();
    } catch (...) {
        exec(*m_connection, QStringLiteral("SET IDENTITY_INSERT %1 OFF").arg(quoted));
        throw;
    }
    exec(*m_connection, QStringLiteral("SET IDENTITY_INSERT %1 OFF").arg(quoted));
}

void TestDatabase::failWrites(const QString &table, Write write, const QString &message, const QString &column,
                              const QVariant &value)
{
    const QString name = QStringLiteral("tr_test_hata_%1").arg(g_counter.fetchAndAddRelaxed(1));
    const QString event = write == Write::Insert ? QStringLiteral("INSERT") : QStringLiteral("UPDATE");
    if (m_catalog.isEmpty()) {
        const QString when = column.isEmpty() ? QString() : QStringLiteral(" WHEN NEW.\"%1\" = %2").arg(column, literal(value, false));
        exec(*m_connection, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON \"%3\"%4 BEGIN SELECT RAISE(ABORT, %5); END")
                                .arg(name, event, table, when, sqlQuote(message)));
        return;
    }
    const QString where =
        column.isEmpty() ? QString() : QStringLiteral(" WHERE %1 = %2").arg(mssqlQuoteName(column), literal(value, true));
    exec(*m_connection, QStringLiteral("CREATE TRIGGER dbo.%1 ON dbo.%2 AFTER %3 AS\nBEGIN\n    SET NOCOUNT ON;\n"
                                       "    IF EXISTS (SELECT 1 FROM inserted%4)\n        THROW 50000, N%5, 1;\nEND")
                            .arg(name, mssqlQuoteName(table), event, where, sqlQuote(message)));
}
