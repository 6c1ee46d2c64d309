#pragma once
#include <QList>
#include <QString>

class Connection;

// Installs the embedded central database's engine (functions, rewrite, procedures) for
// every connection of this process. Call once at start; later calls do nothing.
void installEmbeddedEngine();

// One schema step: server/schema/NNNN_name.sql, NNNN being its version. Its SQL is
// SQLite's own and holds no transaction statements: each step runs in one transaction.
struct SchemaMigration {
    int version = 0;
    QString name;
    QString sql;
};

// The schema steps built into the program, in version order.
QList<SchemaMigration> schemaMigrations();

// The version recorded in the database's tb_sema_surum; 0 for a database without one.
int schemaVersion(Connection &connection);

// Applies, in order and each in its own transaction, the steps newer than the database's
// version and records each; answers how many it applied. A failing step is rolled back and
// reported by name (DbError); the steps before it stay. A database newer than the steps
// is refused.
int applyMigrations(Connection &connection, const QList<SchemaMigration> &migrations);
int upgradeEmbeddedDatabase(Connection &connection);

// Creates a new embedded database file in WAL mode with the current schema and answers
// its version. An existing file is refused unless overwrite is set; on any failure the
// new file is removed again.
int createEmbeddedDatabase(const QString &path, bool overwrite = false);

// The connection text that opens the embedded database at path.
QString embeddedConnectionText(const QString &path, const QString &applicationName = QString());
