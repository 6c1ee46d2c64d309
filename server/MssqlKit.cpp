#include "MssqlKit.h"
#include "AppError.h"
#include "Connection.h"
#include "DbError.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <mutex>

#ifdef SERVANTO_MSSQL_RESOURCE
static void initMssqlResource()
{
    Q_INIT_RESOURCE(servanto_mssql);
}
#endif

namespace {

const QString kFunctions = QStringLiteral("functions.sql");
const QString kSynonyms = QStringLiteral("erp/synonyms.sql");
const QString kErpTables = QStringLiteral("erp/erp_tables.sql");
const QString kProcedures = QStringLiteral("procedures/");
const QString kErpDatabaseMark = QStringLiteral("$(ERP_DATABASE)");

const QString kVersionTable = QStringLiteral(
    "IF OBJECT_ID(N'dbo.tb_sema_surum', N'U') IS NULL\n"
    "    CREATE TABLE dbo.tb_sema_surum (\n"
    "        surum int NOT NULL CONSTRAINT pk_tb_sema_surum PRIMARY KEY,\n"
    "        dosya nvarchar(200) COLLATE Turkish_CI_AS NOT NULL,\n"
    "        uygulama_zamani datetime NOT NULL CONSTRAINT df_tb_sema_surum_uygulama_zamani DEFAULT GETDATE()\n"
    "    )");

QString textOf(const QList<QPair<QString, QString>> &files, const QString &name)
{
    for (const auto &[file, text] : files)
        if (file == name)
            return text;
    return {};
}

bool hasFile(const QList<QPair<QString, QString>> &files, const QString &name)
{
    return std::any_of(files.begin(), files.end(), [&](const auto &f) { return f.first == name; });
}

// Statements SQL Server refuses inside a user transaction.
bool refusesTransaction(const QString &sql)
{
    static const QRegularExpression words(
        QStringLiteral("\\b(CREATE|ALTER|DROP)\\s+(FULLTEXT|DATABASE)\\b"), QRegularExpression::CaseInsensitiveOption);
    return words.match(sql).hasMatch();
}

QString failure(const MssqlKitBatch &batch, const QString &driverText)
{
    return QStringLiteral("%1, satır %2: %3").arg(batch.file).arg(batch.line).arg(driverText);
}

// One batch as SQL Server gets it. The driver reports an error of a statement after the
// batch's first only when the next result is asked for, so every result is walked.
void execBatch(Connection &connection, const MssqlKitBatch &batch)
{
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    if (q.exec(batch.sql))
        while (q.nextResult()) {
        }
    if (q.lastError().isValid())
        throw DbError(failure(batch, sqlErrorText(q.lastError())));
}

void execText(Connection &connection, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
    if (ok && !values.isEmpty()) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        throw DbError(sqlErrorText(q.lastError()));
}

bool stepRecorded(Connection &connection, int step, bool lock)
{
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    // The lock keeps a second installer from running the same step until this one ends.
    const QString sql = lock ? QStringLiteral("SELECT COUNT(*) FROM dbo.tb_sema_surum WITH (UPDLOCK, HOLDLOCK) WHERE surum = ?")
                             : QStringLiteral("SELECT COUNT(*) FROM dbo.tb_sema_surum WHERE surum = ?");
    if (!q.prepare(sql))
        throw DbError(sqlErrorText(q.lastError()));
    q.addBindValue(step);
    if (!q.exec() || !q.next())
        throw DbError(sqlErrorText(q.lastError()));
    return q.value(0).toInt() > 0;
}

void recordStep(Connection &connection, int step, const QString &file)
{
    execText(connection, QStringLiteral("INSERT INTO dbo.tb_sema_surum (surum, dosya, uygulama_zamani) VALUES (?, ?, GETDATE())"),
             {step, file});
}

// Runs one step's batches; answers false when the step was recorded by someone else.
bool applyStep(Connection &connection, const QList<MssqlKitBatch> &batches)
{
    const MssqlKitBatch &first = batches.first();
    const bool inOne = std::none_of(batches.begin(), batches.end(),
                                    [](const MssqlKitBatch &b) { return refusesTransaction(b.sql); });
    if (!inOne) {
        if (stepRecorded(connection, first.step, false))
            return false;
        for (const MssqlKitBatch &b : batches)
            execBatch(connection, b);
        recordStep(connection, first.step, first.file);
        return true;
    }
    bool applied = true;
    runInTransaction(connection, [&] {
        if (stepRecorded(connection, first.step, true)) {
            applied = false;
            return;
        }
        for (const MssqlKitBatch &b : batches)
            execBatch(connection, b);
        try {
            recordStep(connection, first.step, first.file);
        } catch (const DbError &e) {
            throw DbError(failure(first, e.message()));
        }
    });
    return applied;
}

} // namespace

int mssqlKitStep(const QString &file)
{
    static const QRegularExpression stepName(QStringLiteral("^(\\d{4})_[^/]+\\.sql$"));
    const QRegularExpressionMatch m = stepName.match(file);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString mssqlQuoteName(const QString &name)
{
    if (name.isEmpty())
        throw AppError(QStringLiteral("Veritabanı adı boş olamaz."));
    if (name.size() > 128)
        throw AppError(QStringLiteral("Veritabanı adı 128 karakterden uzun olamaz."));
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            throw AppError(QStringLiteral("Veritabanı adı denetim karakteri içeremez (U+%1).")
                               .arg(c.unicode(), 4, 16, QLatin1Char('0')));
    QString quoted = name;
    quoted.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + quoted + QLatin1Char(']');
}

QList<MssqlKitBatch> splitMssqlBatches(const QString &file, const QString &text)
{
    static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"), QRegularExpression::CaseInsensitiveOption);
    const int step = mssqlKitStep(file);
    QList<MssqlKitBatch> batches;
    QStringList current;
    int firstLine = 0;
    auto flush = [&] {
        while (!current.isEmpty() && current.last().trimmed().isEmpty())
            current.removeLast();
        if (!current.isEmpty())
            batches.append({file, firstLine, current.join(QLatin1Char('\n')), step});
        current.clear();
        firstLine = 0;
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].endsWith(QLatin1Char('\r')) ? lines[i].chopped(1) : lines[i];
        if (go.match(line).hasMatch()) {
            flush();
            continue;
        }
        if (current.isEmpty()) {
            if (line.trimmed().isEmpty())
                continue;
            firstLine = i + 1;
        }
        current << line;
    }
    flush();
    return batches;
}

QList<QPair<QString, QString>> mssqlKitFiles()
{
#ifdef SERVANTO_MSSQL_RESOURCE
    static std::once_flag once;
    std::call_once(once, initMssqlResource);
#endif
    const QString root = QStringLiteral(":/mssql/");
    QList<QPair<QString, QString>> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Kurulum dosyası okunamadı: %1").arg(path));
        files.append({path.mid(root.size()), QString::fromUtf8(f.readAll())});
    }
    std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return files;
}

QList<MssqlKitBatch> mssqlKitPlan(const MssqlKitOptions &options, const QSet<int> &appliedSteps)
{
    return mssqlKitPlan(mssqlKitFiles(), options, appliedSteps);
}

QList<MssqlKitBatch> mssqlKitPlan(const QList<QPair<QString, QString>> &files, const MssqlKitOptions &options,
                                  const QSet<int> &appliedSteps)
{
    if (!options.erpDatabase.isEmpty() && options.erpTables)
        throw AppError(QStringLiteral("ERP nesneleri ya eş anlamlılarla başka bir veritabanından ya da bu "
                                      "veritabanındaki tablolardan gelir; ikisi birden seçilemez."));
    QList<MssqlKitBatch> plan;
    const auto add = [&](const QString &file, const QString &text) { plan += splitMssqlBatches(file, text); };

    add(kFunctions, textOf(files, kFunctions));
    if (!options.erpDatabase.isEmpty()) {
        if (!hasFile(files, kSynonyms))
            throw AppError(QStringLiteral("Kurulumda %1 yok.").arg(kSynonyms));
        QString text = textOf(files, kSynonyms);
        add(kSynonyms, text.replace(kErpDatabaseMark, mssqlQuoteName(options.erpDatabase)));
    } else if (options.erpTables) {
        if (!hasFile(files, kErpTables))
            throw AppError(QStringLiteral("Kurulumda %1 yok.").arg(kErpTables));
        add(kErpTables, textOf(files, kErpTables));
    }

    QList<QPair<int, QString>> steps;
    for (const auto &[file, text] : files)
        if (const int step = mssqlKitStep(file))
            steps.append({step, file});
    std::sort(steps.begin(), steps.end());
    for (qsizetype i = 1; i < steps.size(); ++i)
        if (steps[i].first == steps[i - 1].first)
            throw AppError(QStringLiteral("İki şema adımı aynı numarada: %1, %2").arg(steps[i - 1].second, steps[i].second));
    for (const auto &[step, file] : steps)
        if (!appliedSteps.contains(step))
            add(file, textOf(files, file));

    // A folder below procedures/ is no part of the kit.
    QStringList procedures;
    for (const auto &[file, text] : files)
        if (file.startsWith(kProcedures) && file.endsWith(QLatin1String(".sql"))
            && !file.mid(kProcedures.size()).contains(QLatin1Char('/')))
            procedures << file;
    procedures.sort();
    for (const QString &file : procedures)
        add(file, textOf(files, file));
    return plan;
}

QSet<int> mssqlAppliedSteps(Connection &connection)
{
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("IF OBJECT_ID(N'dbo.tb_sema_surum', N'U') IS NOT NULL SELECT surum FROM dbo.tb_sema_surum "
                               "ELSE SELECT CAST(NULL AS int) AS surum WHERE 1 = 0")))
        throw DbError(sqlErrorText(q.lastError()));
    QSet<int> steps;
    while (q.next())
        steps.insert(q.value(0).toInt());
    if (q.lastError().isValid())
        throw DbError(sqlErrorText(q.lastError()));
    return steps;
}

MssqlKitResult applyMssqlKit(Connection &connection, const QList<MssqlKitBatch> &plan, const MssqlKitProgress &progress)
{
    if (connection.kind() != Connection::Kind::SqlServer || !connection.isOpen())
        throw DbError(QStringLiteral("Kurulum yalnızca açık bir SQL Server bağlantısına uygulanır."));
    if (connection.inTransaction())
        throw DbError(QStringLiteral("Kurulum açık bir işlemin içinde uygulanamaz."));
    execText(connection, kVersionTable);

    MssqlKitResult result;
    for (qsizetype i = 0; i < plan.size();) {
        qsizetype end = i + 1;
        while (end < plan.size() && plan[end].file == plan[i].file)
            ++end;
        const QList<MssqlKitBatch> batches = plan.mid(i, end - i);
        if (progress)
            progress(plan[i].file, plan[i].step, int(batches.size()));
        bool applied = true;
        if (plan[i].step) {
            applied = applyStep(connection, batches);
            result.steps += applied ? 1 : 0;
        } else {
            for (const MssqlKitBatch &b : batches)
                execBatch(connection, b);
        }
        if (applied) {
            ++result.files;
            result.batches += int(batches.size());
        }
        i = end;
    }
    return result;
}
