#include "EmbeddedServer.h"
#include "CompatFunctions.h"
#include "Connection.h"
#include "ConnectionText.h"
#include "DbError.h"
#include "EmbeddedEngine.h"
#include "ProcedureRegistry.h"
#include "procedures/OturumKaydi.h"
#include "TsqlRewrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

#ifdef SERVANTO_SCHEMA_RESOURCE
// A static library's resources are registered only when asked for.
static void initSchemaResource()
{
    Q_INIT_RESOURCE(servanto_schema);
}
#endif

namespace {

class ServerEngine final : public EmbeddedEngine
{
public:
    void prepareConnection(QSqlDatabase &db) override { registerCompatFunctions(sqliteHandle(db)); }
    QStringList rewrite(const QString &tsql) const override { return rewriteTsql(tsql); }
    std::optional<ExecCall> parseExec(const QString &tsql) const override { return parseExecCall(tsql); }
    ProcedureOutcome callProcedure(Connection &connection, const QString &name,
                                   const QList<ProcedureArgument> &arguments) override
    {
        return ProcedureRegistry::call(connection, name, arguments);
    }
    void connectionOpened(Connection &connection, const QString &applicationName) override
    {
        OturumKaydi::acildi(connection, applicationName);
    }
    void statementRunning(Connection &connection) override { OturumKaydi::sorgu(connection); }
    void connectionClosing(Connection &connection) override { OturumKaydi::kapaniyor(connection); }
};

void requireEmbedded(const Connection &connection)
{
    if (!connection.isOpen() || !connection.isEmbedded())
        throw DbError(QStringLiteral("Şema adımları yalnız açık bir gömülü veritabanına uygulanır."));
}

void execScript(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK)
        return;
    const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_free(error);
    throw DbError(message);
}

QSqlQuery query(Connection &connection, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(connection.database());
    if (!q.prepare(sql))
        throw DbError(sqlErrorText(q.lastError()));
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(sqlErrorText(q.lastError()));
    return q;
}

// The user_version of a database whose build has not finished (the letters "YARIM").
constexpr int kIncompleteMark = 0x59415249;

QStringList companionFiles(const QString &file)
{
    return {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm"), file + QStringLiteral("-journal")};
}

const QString versionTable = QStringLiteral("CREATE TABLE IF NOT EXISTS tb_sema_surum ("
                                            "surum INTEGER PRIMARY KEY, dosya TEXT NOT NULL, "
                                            "uygulama_zamani TEXT NOT NULL)");

} // namespace

void installEmbeddedEngine()
{
    static ServerEngine engine;
    static std::once_flag once;
    std::call_once(once, [] {
        registerAllProcedures();
        setEmbeddedEngine(&engine);
    });
}

QList<SchemaMigration> schemaMigrations()
{
#ifdef SERVANTO_SCHEMA_RESOURCE
    static std::once_flag once;
    std::call_once(once, initSchemaResource);
#endif
    static const QRegularExpression stepName(QStringLiteral("^(\\d{4})_.+\\.sql$"));
    QList<SchemaMigration> steps;
    const QDir dir(QStringLiteral(":/schema"));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = stepName.match(name);
        if (!m.hasMatch())
            continue;
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Şema adımı okunamadı: %1").arg(name));
        steps.append({m.captured(1).toInt(), name, QString::fromUtf8(file.readAll())});
    }
    std::sort(steps.begin(), steps.end(), [](const auto &a, const auto &b) { return a.version < b.version; });
    for (qsizetype i = 1; i < steps.size(); ++i)
        if (steps[i].version == steps[i - 1].version)
            throw DbError(QStringLiteral("İki şema adımı aynı sürümde: %1, %2").arg(steps[i - 1].name, steps[i].name));
    return steps;
}

const SchemaColumns &schemaColumns()
{
    static const SchemaColumns columns = [] {
        SchemaColumns out;
        sqlite3 *db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
            sqlite3_close(db);
            return out;
        }
        try {
            registerCompatFunctions(db);
            for (const SchemaMigration &step : schemaMigrations())
                execScript(db, step.sql);
        } catch (const DbError &e) {
            // Without the schema's types the rewrite leaves + and comparisons to run time.
            qWarning("schema columns unknown: %s", qPrintable(e.message()));
            sqlite3_close(db);
            return out;
        }
        sqlite3_stmt *tables = nullptr;
        sqlite3_prepare_v2(db, "SELECT t.name, c.name FROM sqlite_master t, pragma_table_info(t.name) c "
                               "WHERE t.type = 'table'", -1, &tables, nullptr);
        while (tables && sqlite3_step(tables) == SQLITE_ROW) {
            const auto table = reinterpret_cast<const char *>(sqlite3_column_text(tables, 0));
            const auto column = reinterpret_cast<const char *>(sqlite3_column_text(tables, 1));
            const char *type = nullptr, *collation = nullptr;
            if (sqlite3_table_column_metadata(db, "main", table, column, &type, &collation, nullptr, nullptr, nullptr) != SQLITE_OK)
                continue;
            const QString declared = QString::fromUtf8(type ? type : "").toUpper();
            SchemaColumn &c = out[QString::fromUtf8(column).toUpper()];
            if (declared.contains(QLatin1String("CHAR")) || declared.contains(QLatin1String("TEXT")) || declared.contains(QLatin1String("CLOB")))
                (qstricmp(collation, "NOCASE") == 0 ? c.text : c.loose) = true;
            else if (!declared.contains(QLatin1String("BLOB")) && !declared.isEmpty())
                c.number = true;
        }
        sqlite3_finalize(tables);
        sqlite3_close(db);
        return out;
    }();
    return columns;
}

int schemaVersion(Connection &connection)
{
    requireEmbedded(connection);
    QSqlQuery exists = query(connection, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'tb_sema_surum'"));
    if (!exists.next() || exists.value(0).toInt() == 0)
        return 0;
    QSqlQuery q = query(connection, QStringLiteral("SELECT IFNULL(MAX(surum), 0) FROM tb_sema_surum"));
    return q.next() ? q.value(0).toInt() : 0;
}

int applyMigrations(Connection &connection, const QList<SchemaMigration> &migrations)
{
    requireEmbedded(connection);
    QList<SchemaMigration> steps = migrations;
    std::sort(steps.begin(), steps.end(), [](const auto &a, const auto &b) { return a.version < b.version; });
    const int current = schemaVersion(connection);
    const int newest = steps.isEmpty() ? 0 : steps.last().version;
    if (current > newest)
        throw DbError(QStringLiteral("Veritabanının şema sürümü (%1) bu programın tanıdığı en yeni sürümden (%2) yeni.")
                          .arg(current)
                          .arg(newest));

    sqlite3 *db = sqliteHandle(connection.database());
    int applied = 0;
    for (const SchemaMigration &step : steps) {
        if (step.version <= current)
            continue;
        try {
            connection.begin();
            execScript(db, versionTable);
            // Another process may have applied it while this one waited for the lock.
            if (schemaVersion(connection) >= step.version) {
                connection.rollback();
                continue;
            }
            execScript(db, step.sql);
            const QDateTime now = QDateTime::currentDateTime();
            query(connection, QStringLiteral("INSERT INTO tb_sema_surum (surum, dosya, uygulama_zamani) VALUES (?, ?, ?)"),
                  {step.version, step.name, formatSqlDateTime({now.date(), now.time().msecsSinceStartOfDay()})});
            connection.commit();
            ++applied;
        } catch (const DbError &e) {
            if (connection.inTransaction())
                connection.rollback();
            throw DbError(QStringLiteral("Şema adımı %1 uygulanamadı: %2").arg(step.name, e.message()));
        }
    }
    return applied;
}

int upgradeEmbeddedDatabase(Connection &connection)
{
    return applyMigrations(connection, schemaMigrations());
}

QString embeddedConnectionText(const QString &path, const QString &applicationName)
{
    ConnectionParts parts;
    parts.host = QStringLiteral("file:") + path;
    parts.applicationName = applicationName;
    return composeConnectionText(parts);
}

bool embeddedDatabaseComplete(Connection &connection)
{
    requireEmbedded(connection);
    QSqlQuery q = query(connection, QStringLiteral("PRAGMA user_version"));
    return !q.next() || q.value(0).toInt() != kIncompleteMark;
}

void markEmbeddedDatabaseComplete(Connection &connection)
{
    requireEmbedded(connection);
    query(connection, QStringLiteral("PRAGMA user_version = 0"));
}

void requireCompleteEmbeddedDatabase(Connection &connection)
{
    if (!embeddedDatabaseComplete(connection))
        throw DbError(QStringLiteral("Veritabanı eksik: %1 kurulurken yarıda kalmış. Yeniden kurulmalı "
                                     "(servanto-admin init-demo --force).")
                          .arg(connection.filePath()));
}

void restrictEmbeddedDatabaseFile(const QString &path)
{
    for (const QString &f : companionFiles(QFileInfo(path).absoluteFilePath()))
        if (QFileInfo::exists(f))
            QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

int createEmbeddedDatabase(const QString &path, bool overwrite, bool leaveIncomplete)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    const QStringList companions = companionFiles(file);
    if (QFileInfo::exists(file)) {
        if (!overwrite)
            throw DbError(QStringLiteral("Veritabanı dosyası zaten var: %1").arg(file));
        for (const QString &f : companions)
            if (QFileInfo::exists(f) && !QFile::remove(f))
                throw DbError(QStringLiteral("Eski veritabanı dosyası silinemedi: %1").arg(f));
    }
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        throw DbError(QStringLiteral("Veritabanı klasörü oluşturulamadı: %1").arg(QFileInfo(file).absolutePath()));
    {
        // Owner only from the start: SQLite gives its -wal, -shm and -journal files the mode
        // of the database file.
        QFile created(file);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw DbError(QStringLiteral("Veritabanı dosyası oluşturulamadı: %1 (%2)").arg(file, created.errorString()));
    }
    installEmbeddedEngine();
    try {
        Connection connection(QStringLiteral("create"));
        connection.open(embeddedConnectionText(file));
        query(connection, QStringLiteral("PRAGMA user_version = %1").arg(kIncompleteMark));
        QSqlQuery wal = query(connection, QStringLiteral("PRAGMA journal_mode=WAL"));
        if (!wal.next() || wal.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            throw DbError(QStringLiteral("Veritabanı WAL kipine alınamadı: %1").arg(file));
        wal.finish();
        upgradeEmbeddedDatabase(connection);
        if (!leaveIncomplete)
            markEmbeddedDatabaseComplete(connection);
        return schemaVersion(connection);
    } catch (...) {
        for (const QString &f : companions)
            QFile::remove(f);
        throw;
    }
}
