#include "ServerDemo.h"
#include "Connection.h"
#include "DbError.h"
#include "MssqlKit.h"
#include "Statement.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

enum class Kind { Text, Number, Integer, DateTime, Binary };

struct Column {
    QString name;
    QString type;
    bool identity = false;
};

struct Table {
    QString name;
    QList<Column> columns;
    bool triggers = false;
};

Kind kindOf(const QString &type)
{
    const QString t = type.toLower();
    if (t.contains(QLatin1String("date")) || t == QLatin1String("time"))
        return Kind::DateTime;
    if (t.contains(QLatin1String("binary")) || t == QLatin1String("image"))
        return Kind::Binary;
    if (t.endsWith(QLatin1String("int")) || t == QLatin1String("bit"))
        return Kind::Integer;
    if (t == QLatin1String("decimal") || t == QLatin1String("numeric") || t == QLatin1String("float")
        || t == QLatin1String("real") || t.endsWith(QLatin1String("money")))
        return Kind::Number;
    return Kind::Text;
}

// The dbo tables of the server with the columns a row can be given.
QHash<QString, Table> serverTables(Connection &server)
{
    Statement s(server, QStringLiteral(
        "SELECT t.name AS tablo, c.name AS kolon, ty.name AS tip, c.is_identity AS kimlik, "
        "CASE WHEN EXISTS (SELECT 1 FROM sys.triggers r WHERE r.parent_id = t.object_id) THEN 1 ELSE 0 END AS tetik "
        "FROM sys.tables t JOIN sys.columns c ON c.object_id = t.object_id "
        "JOIN sys.types ty ON ty.user_type_id = c.user_type_id "
        "WHERE t.schema_id = SCHEMA_ID(N'dbo') AND t.is_ms_shipped = 0 AND c.is_computed = 0 "
        "AND ty.name NOT IN (N'timestamp', N'rowversion') ORDER BY t.name, c.column_id"));
    s.open();
    QHash<QString, Table> tables;
    for (; !s.eof(); s.next()) {
        Table &t = tables[s.text(QStringLiteral("tablo")).toLower()];
        t.name = s.text(QStringLiteral("tablo"));
        t.triggers = s.boolean(QStringLiteral("tetik"));
        t.columns.append({s.text(QStringLiteral("kolon")), s.text(QStringLiteral("tip")), s.boolean(QStringLiteral("kimlik"))});
    }
    return tables;
}

QSqlQuery sqliteQuery(Connection &embedded, const QString &sql)
{
    QSqlQuery q(embedded.database());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw DbError(sqlErrorText(q.lastError()));
    return q;
}

QString sqliteName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QStringList embeddedTables(Connection &embedded)
{
    QSqlQuery q = sqliteQuery(embedded, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                      "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QStringList embeddedColumns(Connection &embedded, const QString &table)
{
    QSqlQuery q = sqliteQuery(embedded, QStringLiteral("SELECT name FROM pragma_table_info(%1)").arg(sqliteName(table)));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

} // namespace

// NULLs keep the column's type: a NULL bound as text cannot go into a binary column.
QVariant serverDemoValue(const QVariant &v, const QString &serverType)
{
    const Kind kind = kindOf(serverType);
    switch (kind) {
    case Kind::DateTime: {
        if (v.isNull())
            return QVariant(QMetaType::fromType<QDateTime>());
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        const QDateTime d = dateTimeFromText(v.toString());
        if (!d.isValid())
            throw DbError(QStringLiteral("'%1' bir tarih değil.").arg(v.toString()));
        return d;
    }
    case Kind::Binary:
        return v.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(v.toByteArray());
    case Kind::Integer: {
        if (v.isNull())
            return QVariant(QMetaType::fromType<qlonglong>());
        bool ok = false;
        // A double converts to a whole number by rounding; a fraction must not.
        if (v.typeId() != QMetaType::Double) {
            const qlonglong n = v.toLongLong(&ok);
            if (ok)
                return n;
        }
        const double d = v.toDouble(&ok);
        if (!ok || d != std::floor(d))
            throw DbError(QStringLiteral("'%1' bir tamsayı değil.").arg(v.toString()));
        return qlonglong(d);
    }
    case Kind::Number: {
        if (v.isNull())
            return QVariant(QMetaType::fromType<double>());
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' bir sayı değil.").arg(v.toString()));
        return d;
    }
    case Kind::Text:
        return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.toString());
    }
    return v;
}

namespace {

void serverExec(Connection &server, const QString &sql)
{
    QSqlQuery q(server.database());
    if (!q.exec(sql))
        throw DbError(sqlErrorText(q.lastError()));
}

bool serverHasRows(Connection &server, const QString &table)
{
    Statement s(server, QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT TOP (1) 1 AS x FROM dbo.%1) t").arg(mssqlQuoteName(table)));
    s.open();
    return s.integer(QStringLiteral("n")) > 0;
}

// SQL Server takes at most 2100 parameters and 1000 rows a statement.
int rowsPerStatement(int columns)
{
    return std::clamp(2000 / std::max(columns, 1), 1, 1000);
}

QString insertText(const QString &table, const QStringList &columns, int rows)
{
    QStringList names;
    for (const QString &c : columns)
        names << mssqlQuoteName(c);
    const QString row = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO dbo.%1 (%2) VALUES %3")
        .arg(mssqlQuoteName(table), names.join(QLatin1Char(',')), QStringList(rows, row).join(QLatin1Char(',')));
}

qint64 copyTable(Connection &embedded, Connection &server, const Table &target, const QString &source)
{
    QList<Column> columns;
    QStringList names;
    QStringList sourceNames;
    for (const QString &c : embeddedColumns(embedded, source)) {
        const auto it = std::find_if(target.columns.begin(), target.columns.end(),
                                     [&](const Column &t) { return t.name.compare(c, Qt::CaseInsensitive) == 0; });
        if (it == target.columns.end())
            continue;
        columns << *it;
        names << it->name;
        sourceNames << sqliteName(c);
    }
    if (columns.isEmpty())
        return 0;
    const bool identity = std::any_of(columns.begin(), columns.end(), [](const Column &c) { return c.identity; });
    const QString quoted = QStringLiteral("dbo.") + mssqlQuoteName(target.name);
    if (identity)
        serverExec(server, QStringLiteral("SET IDENTITY_INSERT %1 ON").arg(quoted));

    const int perStatement = rowsPerStatement(int(columns.size()));
    QSqlQuery full(server.database());
    bool fullPrepared = false;
    QVariantList pending;
    qint64 rows = 0;
    const auto flush = [&](int count) {
        QSqlQuery partial(server.database());
        QSqlQuery &q = count == perStatement ? full : partial;
        if (count == perStatement && !fullPrepared) {
            if (!full.prepare(insertText(target.name, names, count)))
                throw DbError(sqlErrorText(full.lastError()));
            fullPrepared = true;
        } else if (count != perStatement && !partial.prepare(insertText(target.name, names, count))) {
            throw DbError(sqlErrorText(partial.lastError()));
        }
        for (int i = 0; i < pending.size(); ++i)
            q.bindValue(i, pending[i]);
        if (!q.exec())
            throw DbError(sqlErrorText(q.lastError()));
        rows += count;
        pending.clear();
    };

    QSqlQuery read = sqliteQuery(embedded, QStringLiteral("SELECT %1 FROM %2").arg(sourceNames.join(QLatin1Char(',')), sqliteName(source)));
    int buffered = 0;
    while (read.next()) {
        for (int i = 0; i < columns.size(); ++i)
            pending << serverDemoValue(read.value(i), columns[i].type);
        if (++buffered == perStatement) {
            flush(buffered);
            buffered = 0;
        }
    }
    if (read.lastError().isValid())
        throw DbError(sqlErrorText(read.lastError()));
    if (buffered > 0)
        flush(buffered);
    if (identity)
        serverExec(server, QStringLiteral("SET IDENTITY_INSERT %1 OFF").arg(quoted));
    return rows;
}

} // namespace

ServerDemoCopy copyDemoToServer(Connection &embedded, Connection &server,
                                const std::function<void(const QString &table, qint64 rows)> &copied)
{
    if (!embedded.isEmbedded() || server.kind() != Connection::Kind::SqlServer)
        throw DbError(QStringLiteral("Demo verisi gömülü veritabanından SQL Server'a kopyalanır."));
    const QHash<QString, Table> targets = serverTables(server);

    // Tables with triggers first; the order is otherwise the embedded database's.
    QStringList order = embeddedTables(embedded);
    order.removeAll(QStringLiteral("tb_sema_surum"));
    std::stable_sort(order.begin(), order.end(), [&](const QString &a, const QString &b) {
        return targets.value(a.toLower()).triggers > targets.value(b.toLower()).triggers;
    });

    ServerDemoCopy result;
    runInTransaction(server, [&] {
        for (const QString &name : order) {
            const auto it = targets.constFind(name.toLower());
            if (it == targets.constEnd()) {
                result.notThere << name;
                continue;
            }
            if (serverHasRows(server, it->name)) {
                result.kept << it->name;
                continue;
            }
            qint64 rows = 0;
            try {
                rows = copyTable(embedded, server, *it, name);
            } catch (const DbError &e) {
                throw DbError(QStringLiteral("%1: %2").arg(it->name, e.message()));
            }
            result.rows += rows;
            ++result.tables;
            if (copied)
                copied(it->name, rows);
        }
    });
    return result;
}
