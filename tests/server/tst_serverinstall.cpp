#include "AdminCommands.h"
#include "AppError.h"
#include "DbError.h"
#include "MssqlKit.h"
#include "ServerDemo.h"
#include "TestDatabase.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The SQL Server kit's loader, servanto-admin server-install up to its connection, and the
// route of the server-side tests to a SQL Server up to theirs. No SQL Server runs here.

namespace {

using Files = QList<QPair<QString, QString>>;

struct Ran {
    int code = 0;
    QString out, err;
};

Ran admin(const QStringList &arguments)
{
    Ran r;
    QTextStream out(&r.out), err(&r.err);
    r.code = runAdmin(arguments, out, err);
    out.flush();
    err.flush();
    return r;
}

// "line|sql" of each batch.
QStringList described(const QList<MssqlKitBatch> &batches)
{
    QStringList d;
    for (const MssqlKitBatch &b : batches)
        d << QStringLiteral("%1|%2").arg(b.line).arg(b.sql);
    return d;
}

// The files of a plan in the order they come, each once.
QStringList planFiles(const QList<MssqlKitBatch> &plan)
{
    QStringList files;
    for (const MssqlKitBatch &b : plan)
        if (files.isEmpty() || files.last() != b.file)
            files << b.file;
    return files;
}

// A kit of a few files, given out of order, with files the install does not take.
Files fixtureKit()
{
    return {{QStringLiteral("procedures/basket.sql"), QStringLiteral("CREATE OR ALTER PROCEDURE dbo.ap_B AS SELECT 1\n")},
            {QStringLiteral("0010_search.sql"), QStringLiteral("CREATE TABLE dbo.t10 (a int)\nGO\n")},
            {QStringLiteral("0002_views.sql"), QStringLiteral("DROP VIEW IF EXISTS dbo.v\nGO\nCREATE VIEW dbo.v AS SELECT 1 AS x\n")},
            {QStringLiteral("functions.sql"), QStringLiteral("CREATE OR ALTER FUNCTION dbo.af_EBelge() RETURNS int AS BEGIN RETURN 0 END\n")},
            {QStringLiteral("erp/synonyms.sql"),
             QStringLiteral("-- ERP\nCREATE SYNONYM dbo.TBLSTHAR FOR $(ERP_DATABASE).dbo.TBLSTHAR\nGO\n"
                            "CREATE SYNONYM dbo.TBLSIPAMAS FOR $(ERP_DATABASE).dbo.TBLSIPAMAS\n")},
            {QStringLiteral("erp/erp_tables.sql"), QStringLiteral("CREATE TABLE dbo.TBLSTHAR (a int)\n")},
            {QStringLiteral("procedures/aging.sql"), QStringLiteral("CREATE OR ALTER PROCEDURE dbo.ap_A AS SELECT 1\n")},
            {QStringLiteral("procedures/old/unused.sql"), QStringLiteral("SELECT 'not installed'\n")},
            {QStringLiteral("checks.sql"), QStringLiteral("SELECT 'not installed'\n")},
            {QStringLiteral("0001_tables.sql"), QStringLiteral("CREATE TABLE dbo.t1 (a int)\nGO\nCREATE TABLE dbo.t2 (a int)\n")}};
}

// A settings folder naming a SQL Server that answers no one (port 1 of this machine).
void serverFolder(const QString &dir, const QStringList &profile = {QStringLiteral("--database"), QStringLiteral("Servanto")},
                  bool withHost = true)
{
    QCOMPARE(admin(QStringList{QStringLiteral("profile"), dir, QStringLiteral("--db-user"), QStringLiteral("sa"),
                               QStringLiteral("--db-password"), QStringLiteral("Gizli-Parola")}
                   + profile)
                 .code,
             0);
    if (withHost)
        QCOMPARE(admin({QStringLiteral("connect"), dir, QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                        QStringLiteral("--port"), QStringLiteral("1")})
                     .code,
                 0);
}

// Where a file of the plan belongs in the install order.
int rank(const QString &file)
{
    if (file == QLatin1String("functions.sql"))
        return 0;
    if (file.startsWith(QLatin1String("erp/")))
        return 1;
    if (mssqlKitStep(file))
        return 2;
    return file.startsWith(QLatin1String("procedures/")) ? 3 : 4;
}

} // namespace

class TestServerInstall : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitsOnGoLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("batches");
        QTest::newRow("any case, blanks around") << QStringLiteral("SELECT 1\n  go \t\nSELECT 2\nGo\n")
                                                 << QStringList{QStringLiteral("1|SELECT 1"), QStringLiteral("3|SELECT 2")};
        QTest::newRow("CRLF line breaks") << QStringLiteral("A\r\nGO\r\n\r\nB\r\nC\r\n")
                                          << QStringList{QStringLiteral("1|A"), QStringLiteral("4|B\nC")};
        QTest::newRow("empty batches left out, first line is the first not blank")
            << QStringLiteral("\n\nGO\nGO\n\n   \n  X\nY\n\n\n") << QStringList{QStringLiteral("7|  X\nY")};
        QTest::newRow("GO as a word of a line is text")
            << QStringLiteral("SELECT 'GO'\nGOTO x\nGO;\nPRINT 1 GO\n-- GO\n")
            << QStringList{QStringLiteral("1|SELECT 'GO'\nGOTO x\nGO;\nPRINT 1 GO\n-- GO")};
        QTest::newRow("no GO at the end") << QStringLiteral("A\nGO\nB") << QStringList{QStringLiteral("1|A"), QStringLiteral("3|B")};
        QTest::newRow("nothing") << QString() << QStringList{};
    }
    void splitsOnGoLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, batches);
        QCOMPARE(described(splitMssqlBatches(QStringLiteral("procedures/x.sql"), text)), batches);
    }

    void stepsAreNumberedFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("step");
        QTest::newRow("step") << QStringLiteral("0012_orders.sql") << 12;
        QTest::newRow("first") << QStringLiteral("0001_tables.sql") << 1;
        QTest::newRow("three digits") << QStringLiteral("012_orders.sql") << 0;
        QTest::newRow("in a folder") << QStringLiteral("procedures/0012_x.sql") << 0;
        QTest::newRow("not sql") << QStringLiteral("0012_orders.txt") << 0;
        QTest::newRow("functions") << QStringLiteral("functions.sql") << 0;
    }
    void stepsAreNumberedFiles()
    {
        QFETCH(QString, file);
        QFETCH(int, step);
        QCOMPARE(mssqlKitStep(file), step);
        const QList<MssqlKitBatch> b = splitMssqlBatches(file, QStringLiteral("A\nGO\nB\n"));
        QCOMPARE(b.size(), 2);
        QCOMPARE(b[1].step, step);
    }

    // Functions, the ERP objects asked for, the steps not yet recorded in number order, then
    // the procedures in name order; other files are no part of the install.
    void planOrder_data()
    {
        QTest::addColumn<QString>("erpDatabase");
        QTest::addColumn<bool>("erpTables");
        QTest::addColumn<QList<int>>("applied");
        QTest::addColumn<QStringList>("files");
        const QStringList procedures = {QStringLiteral("procedures/aging.sql"), QStringLiteral("procedures/basket.sql")};
        QTest::newRow("no ERP objects, nothing recorded")
            << QString() << false << QList<int>{}
            << QStringList{QStringLiteral("functions.sql"), QStringLiteral("0001_tables.sql"), QStringLiteral("0002_views.sql"),
                           QStringLiteral("0010_search.sql")}
                   + procedures;
        QTest::newRow("ERP tables, step 2 recorded")
            << QString() << true << QList<int>{2}
            << QStringList{QStringLiteral("functions.sql"), QStringLiteral("erp/erp_tables.sql"), QStringLiteral("0001_tables.sql"),
                           QStringLiteral("0010_search.sql")}
                   + procedures;
        QTest::newRow("synonyms, every step recorded")
            << QStringLiteral("NETSIS") << false << QList<int>{1, 2, 10}
            << QStringList{QStringLiteral("functions.sql"), QStringLiteral("erp/synonyms.sql")} + procedures;
    }
    void planOrder()
    {
        QFETCH(QString, erpDatabase);
        QFETCH(bool, erpTables);
        QFETCH(QList<int>, applied);
        QFETCH(QStringList, files);
        const QList<MssqlKitBatch> plan =
            mssqlKitPlan(fixtureKit(), {erpDatabase, erpTables}, QSet<int>(applied.begin(), applied.end()));
        QCOMPARE(planFiles(plan), files);
        for (const MssqlKitBatch &b : plan)
            QCOMPARE(b.step, mssqlKitStep(b.file));
    }

    void synonymsNameTheErpDatabaseQuoted()
    {
        const QList<MssqlKitBatch> plan = mssqlKitPlan(fixtureKit(), {QStringLiteral("Net]sis 2026"), false}, {1, 2, 10});
        QStringList synonyms;
        for (const MssqlKitBatch &b : plan)
            if (b.file == QLatin1String("erp/synonyms.sql"))
                synonyms << QStringLiteral("%1|%2").arg(b.line).arg(b.sql);
        QCOMPARE(synonyms, (QStringList{QStringLiteral("1|-- ERP\nCREATE SYNONYM dbo.TBLSTHAR FOR [Net]]sis 2026].dbo.TBLSTHAR"),
                                        QStringLiteral("4|CREATE SYNONYM dbo.TBLSIPAMAS FOR [Net]]sis 2026].dbo.TBLSIPAMAS")}));
    }

    void planRefusals_data()
    {
        QTest::addColumn<QString>("erpDatabase");
        QTest::addColumn<bool>("erpTables");
        QTest::addColumn<QString>("extraFile");
        QTest::addColumn<QString>("dropFile");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("both ERP choices") << QStringLiteral("NETSIS") << true << QString() << QString() << QStringLiteral("ikisi birden");
        QTest::newRow("no synonyms file") << QStringLiteral("NETSIS") << false << QString() << QStringLiteral("erp/synonyms.sql")
                                          << QStringLiteral("erp/synonyms.sql");
        QTest::newRow("no ERP tables file") << QString() << true << QString() << QStringLiteral("erp/erp_tables.sql")
                                            << QStringLiteral("erp/erp_tables.sql");
        QTest::newRow("two files of one step") << QString() << false << QStringLiteral("0010_again.sql") << QString()
                                               << QStringLiteral("0010_again.sql");
        QTest::newRow("line break in the ERP name") << QStringLiteral("NET\nSIS") << false << QString() << QString()
                                                    << QStringLiteral("U+000a");
    }
    void planRefusals()
    {
        QFETCH(QString, erpDatabase);
        QFETCH(bool, erpTables);
        QFETCH(QString, extraFile);
        QFETCH(QString, dropFile);
        QFETCH(QString, fragment);
        Files files = fixtureKit();
        if (!extraFile.isEmpty())
            files.append({extraFile, QStringLiteral("SELECT 1\n")});
        files.removeIf([&](const auto &f) { return f.first == dropFile; });
        try {
            mssqlKitPlan(files, {erpDatabase, erpTables}, {});
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(fragment), qPrintable(e.message()));
        }
    }

    void quotesNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted"); // empty: refused
        QTest::newRow("closing bracket doubled") << QStringLiteral("a]b") << QStringLiteral("[a]]b]");
        QTest::newRow("only brackets") << QStringLiteral("]]") << QStringLiteral("[]]]]]");
        QTest::newRow("opening bracket kept") << QStringLiteral("x[y") << QStringLiteral("[x[y]");
        QTest::newRow("Turkish letters, blank, quote") << QStringLiteral("Şirket 2026'") << QStringLiteral("[Şirket 2026']");
        QTest::newRow("128 characters") << QString(128, u'a') << u'[' + QString(128, u'a') + u']';
        QTest::newRow("129 characters") << QString(129, u'a') << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("tab") << QStringLiteral("a\tb") << QString();
        QTest::newRow("line break") << QStringLiteral("a\nb]") << QString();
        QTest::newRow("NUL") << QString(QStringLiteral("ab") + QChar(u'\0')) << QString();
        QTest::newRow("DEL") << QStringLiteral("a\u007F") << QString();
        QTest::newRow("C1 next line") << QStringLiteral("a\u0085") << QString();
    }
    void quotesNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        if (quoted.isEmpty())
            QVERIFY_THROWS_EXCEPTION(AppError, mssqlQuoteName(name));
        else
            QCOMPARE(mssqlQuoteName(name), quoted);
    }

    // The resource holds every .sql file of the kit folder this was built from, unchanged.
    void resourceIsTheKitFolder()
    {
        QMap<QString, QString> onDisk;
        const QString root = QStringLiteral(SERVANTO_MSSQL_DIR);
        QDirIterator it(root, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            onDisk.insert(QDir(root).relativeFilePath(f.fileName()), QString::fromUtf8(f.readAll()));
        }
        QMap<QString, QString> inResource;
        for (const auto &[file, text] : mssqlKitFiles())
            inResource.insert(file, text);
        QCOMPARE(inResource.keys(), onDisk.keys());
        QVERIFY(inResource == onDisk);
    }

    // The kit this build carries, in install order: each file once and whole, in its place.
    void resourcePlanOrder()
    {
        const Files files = mssqlKitFiles();
        if (files.isEmpty())
            QSKIP("this build carries no SQL Server kit");
        const QList<MssqlKitBatch> plan = mssqlKitPlan({QString(), true}, {});
        const QStringList order = planFiles(plan);
        QCOMPARE(QSet<QString>(order.begin(), order.end()).size(), order.size());
        for (qsizetype i = 1; i < order.size(); ++i) {
            const QString &a = order[i - 1], &b = order[i];
            QVERIFY2(rank(a) < rank(b) || (rank(a) == rank(b) && (rank(a) == 2 ? mssqlKitStep(a) < mssqlKitStep(b) : a < b)),
                     qPrintable(a + QStringLiteral(" before ") + b));
        }
        for (const auto &[file, text] : files) {
            const bool installed = mssqlKitStep(file) || file == QLatin1String("functions.sql") || file == QLatin1String("erp/erp_tables.sql")
                                   || (file.startsWith(QLatin1String("procedures/")) && file.count(u'/') == 1);
            QList<MssqlKitBatch> own;
            for (const MssqlKitBatch &b : plan)
                if (b.file == file)
                    own << b;
            QCOMPARE(described(own), installed ? described(splitMssqlBatches(file, text)) : QStringList());
        }
    }

    // The kit is T-SQL for SQL Server: nothing of it runs on the embedded database.
    void kitIsAppliedToSqlServerOnly()
    {
        TestDatabase embedded;
        const QList<MssqlKitBatch> plan = mssqlKitPlan(fixtureKit(), {}, {});
        try {
            applyMssqlKit(embedded.connection(), plan);
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("Kurulum yalnızca açık bir SQL Server bağlantısına uygulanır."));
        }
    }

    // The embedded database has commands of its own; the sentence says which.
    void embeddedFolderIsRefused_data()
    {
        QTest::addColumn<bool>("check");
        QTest::newRow("install") << false;
        QTest::newRow("check") << true;
    }
    void embeddedFolderIsRefused()
    {
        QFETCH(bool, check);
        QTemporaryDir dir;
        QCOMPARE(admin({QStringLiteral("connect"), dir.path(), QStringLiteral("--host"), QStringLiteral("file:servanto.db"),
                        QStringLiteral("--port"), QStringLiteral("1433")})
                     .code,
                 0);
        QStringList arguments{QStringLiteral("server-install"), dir.path(), QStringLiteral("--erp-tables")};
        if (check)
            arguments << QStringLiteral("--check");
        const Ran r = admin(arguments);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("name the embedded database (file:servanto.db), not a SQL Server; use init-demo "
                                               "or upgrade for the embedded database")),
                 qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    // --check with the server out of reach: the whole plan of the kit carried, and the
    // sentence that the recorded steps could not be read.
    void checkListsThePlan()
    {
        QTemporaryDir dir;
        serverFolder(dir.path());
        const Ran r = admin({QStringLiteral("server-install"), dir.path(), QStringLiteral("--erp-tables"), QStringLiteral("--check")});
        QCOMPARE(r.code, 1);
        QVERIFY(!r.err.contains(QStringLiteral("Gizli-Parola")));
        if (mssqlKitFiles().isEmpty()) {
            QCOMPARE(r.err, QStringLiteral("this servanto-admin carries no SQL Server kit\n"));
            return;
        }
        const QList<MssqlKitBatch> plan = mssqlKitPlan({QString(), true}, {});
        QStringList expected;
        QStringList steps;
        for (const MssqlKitBatch &b : plan) {
            expected << QStringLiteral("  %1:%2").arg(b.file).arg(b.line) + (b.step ? QStringLiteral(" (step %1)").arg(b.step) : QString());
            if (b.step && !steps.contains(QString::number(b.step)))
                steps << QString::number(b.step);
        }
        const QStringList lines = r.out.split(u'\n');
        const qsizetype first = lines.indexOf(QStringLiteral("batches in order:")) + 1;
        QVERIFY(first > 0);
        QCOMPARE(lines.mid(first, expected.size()), expected);
        QVERIFY(lines.contains(QStringLiteral("server-install plan for Servanto on 127.0.0.1,1")));
        QVERIFY(lines.contains(QStringLiteral("ERP objects: ERP-shaped tables in the database itself")));
        QVERIFY(lines.contains(QStringLiteral("steps to apply: ") + (steps.isEmpty() ? QStringLiteral("none") : steps.join(u' '))));
        QVERIFY(lines.filter(QStringLiteral("steps recorded: not known (could not read them: ")).size() == 1);
        QVERIFY(lines.contains(QStringLiteral("%1 batch(es) in %2 file(s); nothing was changed").arg(plan.size()).arg(planFiles(plan).size())));
        QVERIFY2(r.err.startsWith(QStringLiteral("could not read the recorded steps of Servanto on 127.0.0.1,1: ")), qPrintable(r.err));
    }

    // Installing needs the server: out of reach, one clear sentence and nothing else.
    void unreachableServerStopsTheInstall()
    {
        QTemporaryDir dir;
        serverFolder(dir.path());
        const Ran r = admin({QStringLiteral("server-install"), dir.path(), QStringLiteral("--erp-database"), QStringLiteral("NETSIS")});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.startsWith(QStringLiteral("cannot reach Servanto on 127.0.0.1,1: ")), qPrintable(r.err));
        QVERIFY(!r.err.contains(QStringLiteral("Gizli-Parola")));
    }

    void badCalls_data()
    {
        QTest::addColumn<QString>("folder"); // server, noDatabase, master, noHost
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("both ERP choices") << "server" << QStringList{"--erp-database", "NETSIS", "--erp-tables"} << 2
                                          << "--erp-database and --erp-tables exclude each other";
        QTest::newRow("control character in the ERP name") << "server" << QStringList{"--erp-database", "NET\x01SIS"} << 2
                                                           << "--erp-database: ";
        QTest::newRow("empty ERP name") << "server" << QStringList{"--erp-database", ""} << 2 << "--erp-database: ";
        QTest::newRow("demo with synonyms") << "server" << QStringList{"--erp-database", "NETSIS", "--demo"} << 2
                                            << "--demo writes ERP rows of its own";
        QTest::newRow("unknown option") << "server" << QStringList{"--force"} << 2 << "unknown option --force";
        QTest::newRow("two folders") << "server" << QStringList{"other"} << 2 << "usage: servanto-admin server-install";
        QTest::newRow("no database in the profile") << "noDatabase" << QStringList{"--check"} << 1
                                                    << "names no database; servanto-admin profile DIR --database NAME";
        QTest::newRow("system database") << "master" << QStringList{} << 1 << "the profile names the system database MASTER";
        QTest::newRow("no server address") << "noHost" << QStringList{"--check"} << 1
                                           << "name no server; servanto-admin connect DIR --host";
    }
    void badCalls()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QString, fragment);
        QTemporaryDir dir;
        if (folder == QLatin1String("noDatabase"))
            serverFolder(dir.path(), {});
        else if (folder == QLatin1String("master"))
            serverFolder(dir.path(), {QStringLiteral("--database"), QStringLiteral("MASTER")});
        else
            serverFolder(dir.path(), {QStringLiteral("--database"), QStringLiteral("Servanto")}, folder != QLatin1String("noHost"));
        const Ran r = admin(QStringList{QStringLiteral("server-install"), dir.path()} + options);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(fragment), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    void demoValuesTakeTheColumnsType_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("bound");
        const QDateTime when(QDate(2026, 2, 28), QTime(13, 5, 9, 120));
        QTest::newRow("date text") << QVariant(QStringLiteral("2026-02-28 13:05:09.120")) << "datetime" << QVariant(when);
        QTest::newRow("day text") << QVariant(QStringLiteral("2026-02-28")) << "date" << QVariant(QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
        QTest::newRow("NULL date") << QVariant() << "datetime" << QVariant(QMetaType::fromType<QDateTime>());
        QTest::newRow("blob") << QVariant(QByteArray("\xFF\xD8", 2)) << "varbinary" << QVariant(QByteArray("\xFF\xD8", 2));
        QTest::newRow("NULL blob") << QVariant() << "varbinary" << QVariant(QMetaType::fromType<QByteArray>());
        QTest::newRow("NULL image") << QVariant() << "image" << QVariant(QMetaType::fromType<QByteArray>());
        QTest::newRow("number text into decimal") << QVariant(QStringLiteral("12.5")) << "decimal" << QVariant(12.5);
        QTest::newRow("integer into nvarchar") << QVariant(120) << "nvarchar" << QVariant(QStringLiteral("120"));
        QTest::newRow("flag into bit") << QVariant(1) << "bit" << QVariant(qlonglong(1));
        QTest::newRow("whole REAL into int") << QVariant(3.0) << "int" << QVariant(qlonglong(3));
        QTest::newRow("number text into bigint") << QVariant(QStringLiteral("120")) << "bigint" << QVariant(qlonglong(120));
        QTest::newRow("NULL text") << QVariant() << "nvarchar" << QVariant(QMetaType::fromType<QString>());
    }
    void demoValuesTakeTheColumnsType()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, type);
        QFETCH(QVariant, bound);
        const QVariant v = serverDemoValue(value, type);
        QCOMPARE(v.metaType(), bound.metaType());
        QCOMPARE(v.isNull(), bound.isNull());
        QCOMPARE(v, bound);
    }

    // Nothing is changed on the way: what the column cannot hold as it is stops the copy.
    void demoValuesTheColumnCannotHold_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("type");
        QTest::newRow("no date") << QVariant(QStringLiteral("31.02.2026")) << "datetime";
        QTest::newRow("text into int") << QVariant(QStringLiteral("1VAR")) << "int";
        QTest::newRow("fraction into int") << QVariant(2.5) << "int";
        QTest::newRow("empty text into decimal") << QVariant(QString(QLatin1String(""))) << "decimal";
    }
    void demoValuesTheColumnCannotHold()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, type);
        QVERIFY_THROWS_EXCEPTION(DbError, serverDemoValue(value, type));
    }

    // A SQL Server run without SERVANTO_TEST_SERVER ends before its first case with CTest's
    // skip code and one line.
    void serverRunWithoutServerIsSkipped()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SERVANTO_TEST_ENGINE"), QStringLiteral("mssql"));
        env.remove(QStringLiteral("SERVANTO_TEST_SERVER"));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("splitsOnGoLines")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), TestDatabase::skippedCode);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
                 QStringLiteral("SERVANTO_TEST_SERVER is not set: the SQL Server runs are skipped\n"));
    }

    void testServerSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("parts"); // empty: refused
        QTest::newRow("password with commas") << QStringLiteral(" db.local , 1433,sa,p,w,") << QStringList{"db.local", "1433", "sa", "p,w,"};
        QTest::newRow("empty password") << QStringLiteral("db,14330,sa,") << QStringList{"db", "14330", "sa", ""};
        QTest::newRow("highest port") << QStringLiteral("db,65535,sa,x") << QStringList{"db", "65535", "sa", "x"};
        QTest::newRow("three parts") << QStringLiteral("db,1433,sa") << QStringList{};
        QTest::newRow("port not a number") << QStringLiteral("db,x,sa,p") << QStringList{};
        QTest::newRow("port 0") << QStringLiteral("db,0,sa,p") << QStringList{};
        QTest::newRow("port 65536") << QStringLiteral("db,65536,sa,p") << QStringList{};
        QTest::newRow("no host") << QStringLiteral(",1433,sa,p") << QStringList{};
        QTest::newRow("no user") << QStringLiteral("db,1433,,p") << QStringList{};
    }
    void testServerSetting()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, parts);
        qputenv("SERVANTO_TEST_SERVER", setting.toUtf8());
        if (parts.isEmpty()) {
            try {
                testServer();
                QFAIL("no error");
            } catch (const AppError &e) {
                QVERIFY2(e.message().startsWith(QStringLiteral("SERVANTO_TEST_SERVER must read host,port,user,password")),
                         qPrintable(e.message()));
            }
        } else {
            const TestServer s = testServer();
            QCOMPARE((QStringList{s.host, QString::number(s.port), s.user, s.password}), parts);
        }
        qunsetenv("SERVANTO_TEST_SERVER");
    }

    // Everything up to the connection: a server out of reach is one clear failure naming it,
    // without the password.
    void unreachableTestServerFailsClearly()
    {
        qputenv("SERVANTO_TEST_ENGINE", "mssql");
        qputenv("SERVANTO_TEST_SERVER", "127.0.0.1,1,sa,Gizli-Parola,9");
        QVERIFY(TestDatabase::onServer());
        QString message;
        try {
            TestDatabase db;
        } catch (const DbError &e) {
            message = e.message();
        }
        qunsetenv("SERVANTO_TEST_ENGINE");
        qunsetenv("SERVANTO_TEST_SERVER");
        QVERIFY2(message.startsWith(QStringLiteral("The SQL Server of SERVANTO_TEST_SERVER (127.0.0.1,1) cannot be reached: ")),
                 qPrintable(message));
        QVERIFY(!message.contains(QStringLiteral("Gizli-Parola")));
        QVERIFY(!TestDatabase::onServer());
        // The embedded database again, with its file.
        TestDatabase embedded;
        QVERIFY(!embedded.path().isEmpty());
        QVERIFY(embedded.connection().isEmbedded());
    }
};

QTEST_GUILESS_MAIN(TestServerInstall)
#include "tst_serverinstall.moc"
