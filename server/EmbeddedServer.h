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
// new file is removed again. The file and its -wal and -shm companions are readable by
// their owner only: the database holds password digests and the ERP password.
// leaveIncomplete: the caller fills it further and marks it complete as its last write.
int createEmbeddedDatabase(const QString &path, bool overwrite = false, bool leaveIncomplete = false);

// A database is marked incomplete from its first byte until whoever builds it marks it
// complete; one whose build was cut off keeps the mark. A database without the mark (also
// one made before the mark existed) is complete.
bool embeddedDatabaseComplete(Connection &connection);
void markEmbeddedDatabaseComplete(Connection &connection);
// DbError saying the database's build was cut off, when it was.
void requireCompleteEmbeddedDatabase(Connection &connection);

// Makes the database file and its companions readable and writable by their owner only.
void restrictEmbeddedDatabaseFile(const QString &path);

// The connection text that opens the embedded database at path.
QString embeddedConnectionText(const QString &path, const QString &applicationName = QString());
