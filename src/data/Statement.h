#pragma once
#include "EmbeddedEngine.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class Connection;

// Rows a statement returned, read by column name (case-insensitive, as the server's
// collation is). A column the statement did not return is an error; NULL reads as an empty
// text, false or 0.
class Rows
{
public:
    bool eof() const { return m_row >= m_result.rows.size(); }
    void next() { ++m_row; }
    void first() { m_row = 0; }
    int recordCount() const { return int(m_result.rows.size()); }
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    bool isEmpty() const { return m_result.rows.isEmpty(); }

    bool hasColumn(const QString &column) const;
    QStringList columns() const { return m_result.columns; }
    const ResultSet &result() const { return m_result; }

    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const;
    QString text(const QString &column) const;
    int integer(const QString &column) const;
    qint64 bigInteger(const QString &column) const;
    double number(const QString &column) const;
    // Bit or numeric columns: non-zero is true. ("E"/"H" columns are read with text().)
    bool boolean(const QString &column) const;
    QDateTime dateTime(const QString &column) const;

protected:
    void setResult(ResultSet result);
    void clearResult();

private:
    int columnIndex(const QString &column) const;

    ResultSet m_result;
    QHash<QString, int> m_index;
    int m_row = 0;
};

// An ad-hoc statement on a connection: placeholders ":name" bound by name (a name that is
// not in the text is an error), opened when it returns rows or executed. Errors are
// DbError carrying the driver's message.
class Statement : public Rows
{
public:
    explicit Statement(Connection &connection, const QString &sql = {});

    void setSql(const QString &sql);
    // Adds a line; the lines are joined with line breaks.
    void add(const QString &line);
    QString sql() const { return m_sql; }

    Statement &bind(const QString &name, const QVariant &value);
    Statement &bindText(const QString &name, const QString &value) { return bind(name, QVariant(value)); }
    Statement &bindInt(const QString &name, int value) { return bind(name, QVariant(value)); }
    Statement &bindBool(const QString &name, bool value) { return bind(name, QVariant(value)); }
    Statement &bindDouble(const QString &name, double value) { return bind(name, QVariant(value)); }
    Statement &bindDateTime(const QString &name, const QDateTime &value) { return bind(name, QVariant(value)); }

    // Statement timeout in seconds (SQL Server); 0 leaves the driver's default.
    void setTimeout(int seconds) { m_timeout = seconds; }

    // Runs a statement that returns rows.
    Statement &open();
    // Runs a statement and answers the number of rows it changed (-1 when unknown).
    int exec();

    // Output values of an EXEC ... OUTPUT on the embedded database.
    QVariant output(const QString &name) const;

private:
    int run();

    Connection &m_connection;
    QString m_sql;
    QVariantMap m_bound; // keyed by the placeholder as written in the text
    QVariantMap m_outputs;
    int m_timeout = 30;
};

// The stored-procedure command form: the command text is the procedure's name, the
// parameters are declared in order ("@NAME", type, direction) and outputs are read after
// the call. Command timeout 90 s.
class StoredProcedure : public Rows
{
public:
    enum class Type { Text, Integer, Boolean, Float, DateTime };

    // A text output with no size of its own: the longest nvarchar short of MAX.
    static constexpr int defaultTextSize = 4000;

    StoredProcedure(Connection &connection, const QString &name);

    StoredProcedure &input(const QString &name, Type type, const QVariant &value);
    // size: the declared length of a text output in characters (0: defaultTextSize). On
    // SQL Server the parameter is bound with it, so the value does not come back cut.
    StoredProcedure &output(const QString &name, Type type, int size = 0);

    // Runs the procedure; its result set, if any, is read as with Statement.
    void exec();
    QVariant outputValue(const QString &name) const;

    // How a parameter is bound on SQL Server (ODBC SQLBindParameter): direction, C and SQL
    // types, column size in characters or digits, decimal digits and buffer length.
    struct Binding {
        int direction = 0;
        int cType = 0;
        int sqlType = 0;
        quint64 columnSize = 0;
        int decimalDigits = 0;
        qint64 bufferBytes = 0;
    };
    QList<Binding> bindings() const;

private:
    struct Param {
        QString name;
        Type type;
        QVariant value;
        bool output;
        int size = 0;
    };
    static Binding bindingOf(const Param &p);

    Connection &m_connection;
    QString m_name;
    QList<Param> m_params;
    QVariantMap m_outputs;
};

// A date-time written as the embedded database stores it ("yyyy-MM-dd HH:mm:ss.zzz", also
// without milliseconds, seconds or time, or with a "T"); invalid for any other text.
QDateTime dateTimeFromText(const QString &text);

// A text as it is bound: a null QString would reach the server as NULL, so it becomes the
// empty text. (Statement and StoredProcedure bind every text this way; NULL is bound only as a
// null QVariant.)
QString nonNullText(const QString &text);

// Converts a value to what the embedded database stores: date-times as
// "yyyy-MM-dd HH:mm:ss.zzz" texts (so they compare as the server's would), booleans as 1/0.
QVariant embeddedValue(const QVariant &value);
