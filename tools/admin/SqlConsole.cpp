#include "SqlConsole.h"
#include "Connection.h"
#include "ConnectionText.h"
#include "DbError.h"
#include "EmbeddedEngine.h"
#include "EmbeddedServer.h"
#include "MssqlKit.h"
#include "ProcedureRegistry.h"
#include "SettingsFolder.h"
#include "Statement.h"
#include "TProperties.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

EmbeddedEngine &engine()
{
    installEmbeddedEngine();
    return *embeddedEngine();
}

// One field of a result line: tabs and line breaks inside a value would break the line.
QString field(const QVariant &v)
{
    if (v.isNull())
        return {};
    QString s;
    if (v.typeId() == QMetaType::QByteArray)
        s = QStringLiteral("0x") + QString::fromLatin1(v.toByteArray().toHex().toUpper());
    else if (v.typeId() == QMetaType::Double)
        s = QString::number(v.toDouble(), 'g', 15);
    else
        s = v.toString();
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return s;
}

QString firstLine(const QString &message)
{
    return message.simplified();
}

} // namespace

QStringList splitSqlBatches(const QString &script)
{
    QStringList batches;
    for (const MssqlKitBatch &b : splitMssqlBatches(QString(), script))
        batches << b.sql;
    return batches;
}

QString checkSqlBatch(Connection &connection, const QString &batch)
{
    try {
        if (!connection.isOpen())
            throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."));
        EmbeddedEngine &e = engine();
        if (const auto call = e.parseExec(batch)) {
            QList<ProcedureArgument> arguments;
            for (const ExecArgument &a : call->arguments)
                arguments.append({a.parameter.startsWith(QLatin1Char('@')) ? a.parameter.mid(1) : a.parameter,
                                  a.placeholder.isEmpty() ? a.literal : QVariant(), a.output});
            ProcedureRegistry::check(call->procedure, arguments);
            return {};
        }
        for (const QString &statement : e.rewrite(batch)) {
            QSqlQuery q(connection.database());
            if (!q.prepare(statement))
                throw DbError(sqlErrorText(q.lastError()));
        }
        return {};
    } catch (const DbError &e) {
        return e.message();
    }
}

void runSqlBatch(Connection &connection, const QString &batch, QTextStream &out)
{
    engine();
    Statement s(connection, batch);
    const int changed = s.exec();
    if (!s.columns().isEmpty()) {
        out << s.columns().join(QLatin1Char('\t')) << '\n';
        for (const QVariantList &row : s.result().rows) {
            QStringList fields;
            for (const QVariant &v : row)
                fields << field(v);
            out << fields.join(QLatin1Char('\t')) << '\n';
        }
    } else if (changed >= 0) {
        out << changed << " row(s) changed\n";
    }
}

int runSqlScript(Connection &connection, const QString &script, bool checkOnly, QTextStream &out, QTextStream &err)
{
    int status = 0;
    const QStringList batches = splitSqlBatches(script);
    for (qsizetype i = 0; i < batches.size(); ++i) {
        if (checkOnly) {
            const QString error = checkSqlBatch(connection, batches[i]);
            out << (error.isEmpty() ? QStringLiteral("ok") : firstLine(error)) << '\n';
            status = error.isEmpty() ? status : 1;
            continue;
        }
        try {
            runSqlBatch(connection, batches[i], out);
        } catch (const DbError &e) {
            err << "batch " << (i + 1) << ": " << firstLine(e.message()) << '\n';
            status = 1;
        }
        out.flush();
        err.flush();
    }
    return status;
}

int cmdSql(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList positional;
    bool checkOnly = false;
    for (const QString &a : arguments) {
        if (a == QLatin1String("--check"))
            checkOnly = true;
        else if (a.startsWith(QLatin1String("--")))
            positional << QString(); // an unknown option makes the usage line below
        else
            positional << a;
    }
    if (positional.size() != 1 || positional.first().isEmpty()) {
        err << "usage: servanto-admin sql DIR [--check]   (T-SQL on standard input, batches separated by GO)\n";
        return 2;
    }
    setSettingsFolder(positional.first());
    const QString path = embeddedDatabasePath(TProperties().HostName());
    if (path.isEmpty()) {
        err << "the settings of " << settingsFolder() << " name no embedded database (Host file:PATH)\n";
        return 1;
    }
    installEmbeddedEngine();
    Connection db(QStringLiteral("sql"));
    try {
        db.open(embeddedConnectionText(path));
    } catch (const DbError &e) {
        err << e.message() << '\n';
        return 1;
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        err << "cannot read standard input\n";
        return 1;
    }
    return runSqlScript(db, QString::fromUtf8(input.readAll()), checkOnly, out, err);
}
