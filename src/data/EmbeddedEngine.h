#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class Connection;

// A result set read into memory: column names as the statement returned them, and rows.
struct ResultSet {
    QStringList columns;
    QList<QVariantList> rows;
};

// One argument of an "EXEC name a, b, @P = c" text.
struct ExecArgument {
    QString parameter;   // "@P" when the text names the parameter; empty when positional
    QString placeholder; // the :name it is bound from; empty for a literal
    QVariant literal;    // the literal value (NULL when the text says NULL)
    bool output = false; // "OUTPUT" after the argument
};

struct ExecCall {
    QString procedure;
    QList<ExecArgument> arguments;
};

// A value passed to a stored procedure. name is without the at-sign; empty when only the
// position is known.
struct ProcedureArgument {
    QString name;
    QVariant value;
    bool output = false;
};

struct ProcedureOutcome {
    std::optional<ResultSet> result;
    QVariantMap outputs; // by parameter name without the at-sign
    int rowsAffected = -1;
};

// What the embedded central database supplies in place of SQL Server: functions, the
// rewrite of T-SQL-only forms and the stored procedures. The server library installs one.
class EmbeddedEngine
{
public:
    virtual ~EmbeddedEngine() = default;
    // Registers functions and collations on a freshly opened connection; throws DbError.
    virtual void prepareConnection(QSqlDatabase &db) = 0;
    // The statements SQLite runs for a T-SQL text that is not an EXEC, in order.
    virtual QStringList rewrite(const QString &tsql) const = 0;
    // The call an "EXEC ..." text makes; nothing when the text is not an EXEC.
    virtual std::optional<ExecCall> parseExec(const QString &tsql) const = 0;
    // Runs a registered procedure; DbError for an unknown name or a wrong parameter.
    virtual ProcedureOutcome callProcedure(Connection &connection, const QString &name,
                                           const QList<ProcedureArgument> &arguments) = 0;
    // The server's session list: a connection opened with an application name, a statement
    // is about to run on it, it is closing. Never throws; nothing by default.
    virtual void connectionOpened(Connection &, const QString & /*applicationName*/) {}
    virtual void statementRunning(Connection &) {}
    virtual void connectionClosing(Connection &) {}
};

EmbeddedEngine *embeddedEngine();
void setEmbeddedEngine(EmbeddedEngine *engine);
