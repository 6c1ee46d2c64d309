#include "Connection.h"
#include "DbError.h"
#include "EmbeddedServer.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <array>
#include <memory>

#include <sys/stat.h>

namespace {

QByteArray garbage()
{
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 37 + 11) % 256));
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<Connection> openEmptyFile(const QString &path)
{
    QFile(path).open(QIODevice::WriteOnly);
    auto c = std::make_unique<Connection>(QStringLiteral("bos"));
    c->open(embeddedConnectionText(path));
    return c;
}

QStringList column(Connection &c, const QString &sql)
{
    Statement s(c, sql);
    s.open();
    QStringList values;
    for (; !s.eof(); s.next())
        values << s.text(s.columns().first());
    return values;
}

// Everything a schema step can change: the objects and the recorded versions.
QStringList dump(Connection &c)
{
    return column(c, QStringLiteral("SELECT type || ' ' || name || ': ' || IFNULL(sql, '') FROM sqlite_master ORDER BY type, name"))
        + column(c, QStringLiteral("SELECT surum || ' ' || dosya || ' ' || uygulama_zamani FROM tb_sema_surum ORDER BY surum"));
}

int count(Connection &c, const QString &table)
{
    Statement s(c, QStringLiteral("SELECT count(*) AS N FROM ") + table);
    s.open();
    return s.integer(QStringLiteral("N"));
}

QList<SchemaMigration> fixtureSteps(int upTo)
{
    const QList<SchemaMigration> all = {
        {1, QStringLiteral("0001_ilk.sql"),
         QStringLiteral("CREATE TABLE t_bir (id INTEGER PRIMARY KEY, ad TEXT COLLATE NOCASE);\n"
                        "INSERT INTO t_bir (ad) VALUES ('ŞİŞLİ');")},
        {2, QStringLiteral("0002_iki.sql"),
         QStringLiteral("ALTER TABLE t_bir ADD COLUMN kod TEXT;\n"
                        "CREATE VIEW vw_bir AS SELECT id, af_EngChange(ad) AS ad FROM t_bir;")},
    };
    return all.mid(0, upTo);
}

// The second process of the concurrency test.
int insertRows(const QString &path, int worker, int rows)
{
    installEmbeddedEngine();
    try {
        Connection c(QStringLiteral("isci"));
        c.open(embeddedConnectionText(path));
        for (int i = 0; i < rows; ++i)
            runInTransaction(c, [&] {
                Statement(c, QStringLiteral("INSERT INTO t_eszamanli (isci, sira) VALUES (:isci, :sira)"))
                    .bindInt(QStringLiteral("isci"), worker)
                    .bindInt(QStringLiteral("sira"), i)
                    .exec();
            });
    } catch (const AppError &e) {
        QTextStream(stderr) << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

class TestDatabaseFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installEmbeddedEngine(); }

    void createsCurrentSchemaAndRerunChangesNothing()
    {
        const QList<SchemaMigration> steps = schemaMigrations();
        QVERIFY2(!steps.isEmpty(), "no schema steps are built in");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("merkez.db"));
        QCOMPARE(createEmbeddedDatabase(path), steps.last().version);

        Connection c(QStringLiteral("t"));
        c.open(embeddedConnectionText(path));
        QCOMPARE(column(c, QStringLiteral("PRAGMA journal_mode")), QStringList{QStringLiteral("wal")});
        QStringList versions;
        for (const SchemaMigration &s : steps)
            versions << QString::number(s.version);
        QCOMPARE(column(c, QStringLiteral("SELECT surum FROM tb_sema_surum ORDER BY surum")), versions);
        // Views are compiled only when read: each must find its tables and functions.
        for (const QString &view : column(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"))) {
            try {
                Statement(c, QStringLiteral("SELECT * FROM ") + view + QStringLiteral(" LIMIT 0")).open();
            } catch (const DbError &e) {
                QFAIL(qPrintable(view + QStringLiteral(": ") + e.message()));
            }
        }

        const QStringList before = dump(c);
        QCOMPARE(upgradeEmbeddedDatabase(c), 0);
        QCOMPARE(dump(c), before);
    }

    // A database made before the server's collation has its text indexes in SQLite's
    // ASCII order; the upgrade rebuilds them, so lookups through them find every row.
    void upgradeRebuildsIndexesInTheServerCollation()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("eski.db"));
        const QList<SchemaMigration> steps = schemaMigrations();
        {
            sqlite3 *raw = nullptr;
            QCOMPARE(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
            QString sql = QStringLiteral("CREATE TABLE tb_sema_surum (surum INTEGER PRIMARY KEY, dosya TEXT NOT NULL, "
                                         "uygulama_zamani TEXT NOT NULL);");
            for (const SchemaMigration &step : steps) {
                if (step.version >= 4)
                    break;
                sql += step.sql + QStringLiteral(";\nINSERT INTO tb_sema_surum VALUES (%1, '%2', '2026-01-01 00:00:00.000');")
                                      .arg(step.version)
                                      .arg(step.name);
            }
            sql += QStringLiteral("INSERT INTO tb_robot (d_kelime) VALUES ('İnce'), ('ılık'), ('Ilık'), ('iz'), ('Çay'), ('cam'), "
                                  "('dal'), ('Şu'), ('su'), ('ılgın'), ('IRMAK'), ('ısı');");
            char *error = nullptr;
            const int rc = sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &error);
            const QString message = QString::fromUtf8(error ? error : "");
            sqlite3_free(error);
            sqlite3_close(raw);
            QVERIFY2(rc == SQLITE_OK, qPrintable(message));
        }
        Connection c(QStringLiteral("eski"));
        c.open(embeddedConnectionText(path));
        QCOMPARE(schemaVersion(c), 3);
        QVERIFY(column(c, QStringLiteral("PRAGMA integrity_check")) != QStringList{QStringLiteral("ok")});
        upgradeEmbeddedDatabase(c);
        QCOMPARE(column(c, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        QCOMPARE(column(c, QStringLiteral("SELECT d_kelime FROM tb_robot INDEXED BY ix_robot_dkelime WHERE d_kelime = 'ILIK' "
                                          "ORDER BY inckeyno")),
                 (QStringList{QStringLiteral("ılık"), QStringLiteral("Ilık")}));
    }

    void stepsApplyInOrderEachOnce()
    {
        QTemporaryDir dir;
        auto c = openEmptyFile(dir.filePath(QStringLiteral("adim.db")));
        QCOMPARE(schemaVersion(*c), 0);
        QCOMPARE(applyMigrations(*c, fixtureSteps(1)), 1);
        QCOMPARE(schemaVersion(*c), 1);
        QCOMPARE(applyMigrations(*c, fixtureSteps(2)), 1);
        QCOMPARE(schemaVersion(*c), 2);
        QCOMPARE(applyMigrations(*c, fixtureSteps(2)), 0);
        QCOMPARE(count(*c, QStringLiteral("t_bir")), 1);
        QCOMPARE(column(*c, QStringLiteral("SELECT ad FROM vw_bir")), QStringList{QStringLiteral("sisli")});
    }

    void failingStepIsRolledBackAndNamed()
    {
        QTemporaryDir dir;
        auto c = openEmptyFile(dir.filePath(QStringLiteral("bozuk.db")));
        QList<SchemaMigration> steps = fixtureSteps(1);
        steps << SchemaMigration{2, QStringLiteral("0002_bozuk.sql"),
                                 QStringLiteral("CREATE TABLE t_iki (id INTEGER);\nINSERT INTO t_yok VALUES (1);")};
        try {
            applyMigrations(*c, steps);
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("0002_bozuk.sql")) && e.message().contains(QStringLiteral("t_yok")),
                     qPrintable(e.message()));
        }
        QCOMPARE(schemaVersion(*c), 1);
        QCOMPARE(column(*c, QStringLiteral("SELECT name FROM sqlite_master WHERE name = 't_iki'")), QStringList());
        QCOMPARE(count(*c, QStringLiteral("t_bir")), 1);
    }

    void newerDatabaseIsRefused()
    {
        QTemporaryDir dir;
        auto c = openEmptyFile(dir.filePath(QStringLiteral("yeni.db")));
        applyMigrations(*c, fixtureSteps(2));
        const QStringList before = dump(*c);
        try {
            applyMigrations(*c, fixtureSteps(1));
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("(2)")), qPrintable(e.message()));
        }
        QCOMPARE(dump(*c), before);
    }

    void existingFileIsKeptUnlessOverwriteIsAsked()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("var.db"));
        writeFile(path, garbage());
        try {
            createEmbeddedDatabase(path);
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("zaten var")) && e.message().contains(path), qPrintable(e.message()));
        }
        QCOMPARE(readFile(path), garbage());

        QVERIFY(createEmbeddedDatabase(path, true) > 0);
        Connection c(QStringLiteral("t"));
        c.open(embeddedConnectionText(path));
        QCOMPARE(schemaVersion(c), schemaMigrations().last().version);
    }

    // It holds password digests and the ERP password: owner only, the file and the -wal and
    // -shm beside it, whatever the umask lets through.
    void databaseFilesAreOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gizli.db"));
        const mode_t umaskBefore = ::umask(0022);
        createEmbeddedDatabase(path);
        ::umask(umaskBefore);
        Connection c(QStringLiteral("t"));
        c.open(embeddedConnectionText(path));
        Statement(c, QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = '1.0.0.0'")).exec();
        for (const QString &f : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
            struct stat st {};
            QVERIFY2(::stat(QFile::encodeName(f).constData(), &st) == 0, qPrintable(f));
            QCOMPARE(int(st.st_mode & 0777), 0600);
        }
        QVERIFY(embeddedDatabaseComplete(c));
    }

    void garbageFileIsRefusedUntouched()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cop.db"));
        writeFile(path, garbage());
        Connection c(QStringLiteral("t"));
        try {
            c.open(embeddedConnectionText(path));
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(path) && e.message().contains(QStringLiteral("not a database")), qPrintable(e.message()));
        }
        QVERIFY(!c.isOpen());
        QCOMPARE(readFile(path), garbage());
    }

    void lockedDatabaseFailsClearlyAndChangesNothing()
    {
        TestDatabase db;
        Statement(db.connection(), QStringLiteral("CREATE TABLE t_kilit (ad TEXT)")).exec();
        Connection holder(QStringLiteral("tutan"));
        holder.open(db.connectionText());
        holder.begin();
        Statement(holder, QStringLiteral("INSERT INTO t_kilit VALUES ('tutan')")).exec();
        // Waits out the 5 s busy timeout.
        try {
            Statement(db.connection(), QStringLiteral("INSERT INTO t_kilit VALUES ('bekleyen')")).exec();
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("database is locked")), qPrintable(e.message()));
        }
        holder.rollback();
        QCOMPARE(count(db.connection(), QStringLiteral("t_kilit")), 0);
        Statement(db.connection(), QStringLiteral("INSERT INTO t_kilit VALUES ('sonra')")).exec();
        QCOMPARE(count(db.connection(), QStringLiteral("t_kilit")), 1);
    }

    void twoProcessesInsertingLoseNoRow()
    {
        TestDatabase db;
        Statement(db.connection(), QStringLiteral("CREATE TABLE t_eszamanli (isci INTEGER NOT NULL, sira INTEGER NOT NULL, "
                                                  "PRIMARY KEY (isci, sira))"))
            .exec();
        const int rows = 200;
        std::array<QProcess, 2> workers;
        for (int w = 0; w < 2; ++w)
            workers[w].start(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--insert-rows"), db.path(), QString::number(w + 1), QString::number(rows)});
        for (QProcess &p : workers) {
            QVERIFY(p.waitForFinished(120000));
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        }
        QCOMPARE(count(db.connection(), QStringLiteral("t_eszamanli")), 2 * rows);
        QCOMPARE(column(db.connection(), QStringLiteral("SELECT isci || ':' || count(*) FROM t_eszamanli GROUP BY isci ORDER BY isci")),
                 (QStringList{QStringLiteral("1:200"), QStringLiteral("2:200")}));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--insert-rows") == 0)
        return insertRows(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), atoi(argv[4]));
    TestDatabaseFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_database.moc"
