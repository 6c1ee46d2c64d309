#include "DbError.h"
#include "EmbeddedServer.h"
#include "ProcedureRegistry.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using Type = ProcedureParameter::Type;
using Direction = ProcedureParameter::Direction;

// Procedures as the client reaches them: "EXEC ..." texts through Statement and the
// stored-procedure command, both routed by the embedded engine to the registry.
class TestProcedures : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        installEmbeddedEngine();
        // Test-only: adds A and B with its own statement on the caller's connection.
        ProcedureRegistry::add({QStringLiteral("ap_TestTopla"),
                                {{QStringLiteral("A"), Type::Integer},
                                 {QStringLiteral("B"), Type::Integer, Direction::Input, QVariant(10)},
                                 {QStringLiteral("NOT"), Type::Text, Direction::Input, QVariant()},
                                 {QStringLiteral("TOPLAM"), Type::Float, Direction::Output}},
                                [](ProcedureContext &ctx) {
                                    Statement s(ctx.connection(), QStringLiteral("SELECT :a + :b AS TOPLAM, :n AS NOTU"));
                                    s.bind(QStringLiteral("a"), ctx.value(QStringLiteral("A")))
                                        .bind(QStringLiteral("b"), ctx.value(QStringLiteral("B")))
                                        .bind(QStringLiteral("n"), ctx.value(QStringLiteral("NOT")))
                                        .open();
                                    ctx.setOutput(QStringLiteral("TOPLAM"), s.value(QStringLiteral("TOPLAM")));
                                    ctx.setResult(s);
                                }});
        ProcedureRegistry::add({QStringLiteral("ap_TestIsim"),
                                {{QStringLiteral("KOD"), Type::Text}, {QStringLiteral("ISIM"), Type::Text, Direction::Output}},
                                [](ProcedureContext &ctx) {
                                    ctx.setOutput(QStringLiteral("ISIM"), ctx.text(QStringLiteral("KOD")) + QStringLiteral(" Şahin Oto Yedek Parça"));
                                }});
        ProcedureRegistry::add({QStringLiteral("ap_TestEkle"),
                                {{QStringLiteral("AD"), Type::Text}},
                                [](ProcedureContext &ctx) {
                                    Statement(ctx.connection(), QStringLiteral("INSERT INTO t_deneme (ad) VALUES (:ad)"))
                                        .bindText(QStringLiteral("ad"), ctx.text(QStringLiteral("AD")))
                                        .exec();
                                }});
    }
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        Statement(m_db->connection(), QStringLiteral("CREATE TABLE t_deneme (ad nvarchar(100))")).exec();
        if (!TestDatabase::onServer())
            return;
        // The test procedures of initTestCase, as SQL Server has them. Its stored-procedure
        // call is positional, so TOPLAM comes third here; the cases name NOT where they give it.
        for (const char *sql :
             {"CREATE PROCEDURE dbo.ap_TestTopla @A int, @B int = 10, @TOPLAM decimal(19,4) = NULL OUTPUT, "
              "@NOT nvarchar(4000) = NULL AS\nBEGIN\n    SET NOCOUNT ON;\n    SET @TOPLAM = @A + @B;\n"
              "    SELECT @A + @B AS TOPLAM, @NOT AS NOTU;\nEND",
              "CREATE PROCEDURE dbo.ap_TestIsim @KOD nvarchar(35), @ISIM nvarchar(200) = NULL OUTPUT AS\nBEGIN\n"
              "    SET NOCOUNT ON;\n    SET @ISIM = @KOD + N' Şahin Oto Yedek Parça';\nEND",
              "CREATE PROCEDURE dbo.ap_TestEkle @AD nvarchar(100) AS\nBEGIN\n    SET NOCOUNT ON;\n"
              "    INSERT INTO dbo.t_deneme (ad) VALUES (@AD);\nEND"}) {
            QSqlQuery q(m_db->connection().database());
            QVERIFY2(q.exec(QString::fromUtf8(sql)), qPrintable(q.lastError().text()));
        }
    }
    void cleanup() { m_db.reset(); }

    void execRoutesArguments_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<int>("sum");
        QTest::addColumn<QString>("note");
        QTest::newRow("positional") << QStringLiteral("EXEC ap_TestTopla :a, :b")
                                    << QVariantMap{{QStringLiteral("a"), 2}, {QStringLiteral("b"), 3}} << 5 << QString();
        QTest::newRow("named, in another order") << QStringLiteral("EXEC ap_TestTopla @B = :b,@A=:a")
                                                 << QVariantMap{{QStringLiteral("a"), 2}, {QStringLiteral("b"), 3}} << 5 << QString();
        QTest::newRow("default taken") << QStringLiteral("EXEC ap_TestTopla :a")
                                       << QVariantMap{{QStringLiteral("a"), 2}} << 12 << QString();
        QTest::newRow("literals") << QStringLiteral("EXEC ap_TestTopla 4, @NOT = 'düz ''yazı'''") << QVariantMap{} << 14
                                  << QStringLiteral("düz 'yazı'");
        QTest::newRow("name in another case, dbo.")
            << QStringLiteral("execute dbo.AP_TESTTOPLA @a=:x,@not=:n")
            << QVariantMap{{QStringLiteral("x"), 1}, {QStringLiteral("n"), QStringLiteral("y")}} << 11 << QStringLiteral("y");
        QTest::newRow("text converted to the integer parameter")
            << QStringLiteral("EXEC ap_TestTopla :a, '7'") << QVariantMap{{QStringLiteral("a"), QStringLiteral("1")}} << 8 << QString();
        QTest::newRow("sent without EXEC") << QStringLiteral("ap_TestTopla :a,:b")
                                           << QVariantMap{{QStringLiteral("a"), 20}, {QStringLiteral("b"), 1}} << 21 << QString();
    }
    void execRoutesArguments()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, values);
        QFETCH(int, sum);
        QFETCH(QString, note);
        Statement s(m_db->connection(), sql);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            s.bind(it.key(), it.value());
        s.open();
        QCOMPARE(s.recordCount(), 1);
        QCOMPARE(s.integer(QStringLiteral("TOPLAM")), sum);
        QCOMPARE(s.text(QStringLiteral("NOTU")), note);
    }

    void outputThroughStatement()
    {
        SKIP_ON_SQL_SERVER("Statement hands back OUTPUT values of the embedded procedures only");
        Statement positional(m_db->connection(), QStringLiteral("EXEC ap_TestTopla :a, :b, NULL, :t OUTPUT"));
        positional.bindInt(QStringLiteral("a"), 2).bindInt(QStringLiteral("b"), 3).bind(QStringLiteral("t"), QVariant());
        positional.exec();
        QCOMPARE(positional.output(QStringLiteral("@TOPLAM")).toInt(), 5);

        Statement named(m_db->connection(), QStringLiteral("EXEC ap_TestTopla @A = :a, @toplam = :t OUTPUT"));
        named.bindInt(QStringLiteral("a"), 2).bind(QStringLiteral("t"), QVariant());
        named.exec();
        QCOMPARE(named.output(QStringLiteral("TOPLAM")).toInt(), 12);
    }

    void outputThroughStoredProcedure()
    {
        StoredProcedure sp(m_db->connection(), QStringLiteral("ap_TestTopla"));
        sp.input(QStringLiteral("@A"), StoredProcedure::Type::Integer, 20)
            .input(QStringLiteral("@B"), StoredProcedure::Type::Integer, 22)
            .output(QStringLiteral("@Toplam"), StoredProcedure::Type::Float);
        sp.exec();
        QCOMPARE(sp.outputValue(QStringLiteral("@Toplam")).toDouble(), 42.0);
        QCOMPARE(sp.integer(QStringLiteral("TOPLAM")), 42);
    }

    // The declared size is for SQL Server's binding; the embedded call hands the value as set.
    void textOutputWithItsSize()
    {
        StoredProcedure sp(m_db->connection(), QStringLiteral("ap_TestIsim"));
        sp.input(QStringLiteral("@KOD"), StoredProcedure::Type::Text, QStringLiteral("120.01"))
            .output(QStringLiteral("@ISIM"), StoredProcedure::Type::Text, 100);
        sp.exec();
        QCOMPARE(sp.outputValue(QStringLiteral("@ISIM")).toString(), QStringLiteral("120.01 Şahin Oto Yedek Parça"));
    }

    void wrongCallsNameProcedureAndParameter_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("fragments");
        QTest::newRow("unknown procedure") << QStringLiteral("EXEC ap_Yok 1") << QStringList{QStringLiteral("Saklı yordam bulunamadı: ap_Yok")};
        QTest::newRow("parameter it does not take")
            << QStringLiteral("EXEC ap_TestTopla @A = 1, @C = 2") << QStringList{QStringLiteral("ap_TestTopla"), QStringLiteral("@C")};
        QTest::newRow("too many") << QStringLiteral("EXEC ap_TestTopla 1, 2, 'x', 4, 5")
                                  << QStringList{QStringLiteral("ap_TestTopla"), QStringLiteral("en çok 4")};
        QTest::newRow("missing without default")
            << QStringLiteral("EXEC ap_TestTopla @B = 1") << QStringList{QStringLiteral("ap_TestTopla"), QStringLiteral("@A")};
        QTest::newRow("positional after named")
            << QStringLiteral("EXEC ap_TestTopla @A = 1, 2") << QStringList{QStringLiteral("ap_TestTopla"), QStringLiteral("konumsal")};
        QTest::newRow("given twice") << QStringLiteral("EXEC ap_TestTopla 1, @A = 2")
                                     << QStringList{QStringLiteral("ap_TestTopla"), QStringLiteral("@A")};
        QTest::newRow("not convertible") << QStringLiteral("EXEC ap_TestTopla 'abc'")
                                         << QStringList{QStringLiteral("ap_TestTopla"), QStringLiteral("@A"), QStringLiteral("abc")};
        QTest::newRow("OUTPUT on an input") << QStringLiteral("EXEC ap_TestTopla 1, 2 OUTPUT")
                                            << QStringList{QStringLiteral("ap_TestTopla"), QStringLiteral("@B")};
    }
    void wrongCallsNameProcedureAndParameter()
    {
        SKIP_ON_SQL_SERVER("the texts are the embedded procedure registry's");
        QFETCH(QString, sql);
        QFETCH(QStringList, fragments);
        try {
            Statement(m_db->connection(), sql).exec();
            QFAIL("no error");
        } catch (const DbError &e) {
            for (const QString &f : fragments)
                QVERIFY2(e.message().contains(f), qPrintable(e.message()));
        }
    }

    void storedProcedureWithUnknownParameter()
    {
        SKIP_ON_SQL_SERVER("the embedded registry checks parameter names; SQL Server's call is positional");
        StoredProcedure sp(m_db->connection(), QStringLiteral("ap_TestTopla"));
        sp.input(QStringLiteral("@A"), StoredProcedure::Type::Integer, 1).input(QStringLiteral("@X"), StoredProcedure::Type::Text, QStringLiteral("?"));
        try {
            sp.exec();
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("@X")), qPrintable(e.message()));
        }
    }

    void procedureWritesInTheCallersTransaction()
    {
        Connection &c = m_db->connection();
        c.begin();
        Statement(c, QStringLiteral("EXEC ap_TestEkle :ad")).bindText(QStringLiteral("ad"), QStringLiteral("geri alınacak")).exec();
        c.rollback();
        runInTransaction(c, [&] {
            Statement(c, QStringLiteral("EXEC ap_TestEkle 'kalacak'")).exec();
        });
        Statement rows(c, QStringLiteral("SELECT ad FROM t_deneme"));
        rows.open();
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.text(QStringLiteral("ad")), QStringLiteral("kalacak"));
    }

    void nameRegisteredTwiceIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(AppError, ProcedureRegistry::add({QStringLiteral("AP_TESTTOPLA"), {}, [](ProcedureContext &) {}}));
    }
};

QTEST_GUILESS_MAIN(TestProcedures)
#include "tst_procedures.moc"
