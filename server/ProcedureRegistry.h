#pragma once
#include "EmbeddedEngine.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class Connection;
class Rows;

// One declared parameter of a stored procedure, named without the at-sign.
struct ProcedureParameter {
    enum class Type { Text, Integer, Boolean, Float, DateTime };
    enum class Direction { Input, Output };

    QString name;
    Type type = Type::Text;
    Direction direction = Direction::Input;
    // A parameter without a default must be given; an output parameter starts as NULL.
    std::optional<QVariant> defaultValue = std::nullopt;

    bool isOutput() const { return direction == Direction::Output; }
};

struct ProcedureDefinition;

// What a running procedure sees: the caller's connection (its own statements run there,
// inside the caller's transaction if one is open), its values by parameter name
// (case-insensitive; NULL reads as empty, 0 or false), and where its result set and output
// values go. A procedure that writes more than once wraps its work in runInTransaction.
class ProcedureContext
{
public:
    ProcedureContext(Connection &connection, const ProcedureDefinition &definition, QList<QVariant> values);

    Connection &connection() const { return m_connection; }
    QString procedure() const;

    QVariant value(const QString &parameter) const;
    bool isNull(const QString &parameter) const { return value(parameter).isNull(); }
    QString text(const QString &parameter) const;
    qint64 integer(const QString &parameter) const;
    double number(const QString &parameter) const;
    bool boolean(const QString &parameter) const;
    QDateTime dateTime(const QString &parameter) const; // invalid when NULL

    void setOutput(const QString &parameter, const QVariant &value);
    void setResult(ResultSet result) { m_result = std::move(result); }
    void setResult(const Rows &rows);
    void setRowsAffected(int rows) { m_rowsAffected = rows; }

    ProcedureOutcome outcome() const;

private:
    int indexOf(const QString &parameter) const;

    Connection &m_connection;
    const ProcedureDefinition &m_definition;
    QList<QVariant> m_values;
    std::optional<ResultSet> m_result;
    int m_rowsAffected = -1;
};

struct ProcedureDefinition {
    QString name;
    QList<ProcedureParameter> parameters; // in declared order: positional arguments follow it
    std::function<void(ProcedureContext &)> body;
};

// The stored procedures of the embedded central database, by name (case-insensitive).
// Each group of procedures registers itself from its own file in server/procedures/,
// called by registerAllProcedures().
class ProcedureRegistry
{
public:
    // Throws AppError when the name is already taken.
    static void add(ProcedureDefinition definition);
    static bool contains(const QString &name);
    // Every registered procedure, by name.
    static QList<ProcedureDefinition> definitions();

    // Maps the arguments (positional first, then "@NAME = value" ones) to the declared
    // parameters, converts them to the declared types and runs the procedure. DbError for
    // an unknown procedure, an argument it does not take, too many arguments or a missing
    // one without default, each naming the procedure and the parameter.
    static ProcedureOutcome call(Connection &connection, const QString &name, const QList<ProcedureArgument> &arguments);
    // The same checks of the name and the arguments as call, without running it.
    static void check(const QString &name, const QList<ProcedureArgument> &arguments);
};

// Registers every business procedure; installEmbeddedEngine() calls it once.
void registerAllProcedures();
