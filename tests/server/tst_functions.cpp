#include "DbError.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QtTest>

#include <memory>

// The SQL Server functions as the client's texts call them: through Statement, so the
// rewrite and the functions registered on the connection work together.
class TestFunctions : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;

    QVariant select(const QString &expression)
    {
        Statement s(m_db->connection(), QStringLiteral("SELECT ") + expression + QStringLiteral(" AS V"));
        s.open();
        return s.value(QStringLiteral("V"));
    }

private Q_SLOTS:
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    void functions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        const QVariant null;
        auto text = [](const char *s) { return QVariant(QString::fromUtf8(s)); };
        auto integer = [](qlonglong n) { return QVariant(n); };

        // DATEDIFF counts boundaries crossed.
        QTest::newRow("day across midnight") << QStringLiteral("DATEDIFF(day, '2024-12-31 23:59:59.997', '2025-01-01 00:00:00.000')") << integer(1);
        QTest::newRow("dd backwards") << QStringLiteral("DATEDIFF(dd, '2024-03-10', '2024-03-01')") << integer(-9);
        QTest::newRow("d") << QStringLiteral("DATEDIFF(d, '2024-02-28', '2024-03-01')") << integer(2);
        QTest::newRow("year boundary") << QStringLiteral("DATEDIFF(year, '2024-12-31', '2025-01-01')") << integer(1);
        QTest::newRow("yyyy within a year") << QStringLiteral("DATEDIFF(yyyy, '2024-01-01', '2024-12-31')") << integer(0);
        QTest::newRow("yy") << QStringLiteral("DATEDIFF(yy, '2020-06-01', '2024-01-01')") << integer(4);
        QTest::newRow("month boundary") << QStringLiteral("DATEDIFF(month, '2024-01-31', '2024-02-01')") << integer(1);
        QTest::newRow("mm over a year end") << QStringLiteral("DATEDIFF(mm, '2023-11-15', '2024-02-14')") << integer(3);
        QTest::newRow("m") << QStringLiteral("DATEDIFF(m, '2024-05-01', '2024-05-31')") << integer(0);
        QTest::newRow("hour boundary") << QStringLiteral("DATEDIFF(hour, '2024-01-01 10:59:59.999', '2024-01-01 11:00:00.000')") << integer(1);
        QTest::newRow("hh within an hour") << QStringLiteral("DATEDIFF(hh, '2024-01-01 10:00:00', '2024-01-01 10:59:59')") << integer(0);
        QTest::newRow("minute across midnight") << QStringLiteral("DATEDIFF(minute, '2024-01-01 23:59:59', '2024-01-02 00:00:00')") << integer(1);
        QTest::newRow("mi") << QStringLiteral("DATEDIFF(mi, '2024-01-01 00:00', '2024-01-01 01:30')") << integer(90);
        QTest::newRow("n") << QStringLiteral("DATEDIFF(n, '2024-01-01 00:00:59', '2024-01-01 00:01:00')") << integer(1);
        QTest::newRow("second boundary") << QStringLiteral("DATEDIFF(second, '2024-01-01 00:00:00.999', '2024-01-01 00:00:01.000')") << integer(1);
        QTest::newRow("ss a day") << QStringLiteral("DATEDIFF(ss, '2024-01-01', '2024-01-02')") << integer(86400);
        QTest::newRow("s") << QStringLiteral("DATEDIFF(s, '2024-01-01 00:00:00.000', '2024-01-01 00:00:00.999')") << integer(0);
        QTest::newRow("week: Saturday to Sunday") << QStringLiteral("DATEDIFF(week, '2024-06-08', '2024-06-09')") << integer(1);
        QTest::newRow("wk: Sunday to Saturday") << QStringLiteral("DATEDIFF(wk, '2024-06-09', '2024-06-15')") << integer(0);
        QTest::newRow("day number 0 is 1900-01-01") << QStringLiteral("DATEDIFF(dd, 0, '2024-05-10 13:45:12.345')") << integer(45420);
        QTest::newRow("DATEDIFF of NULL") << QStringLiteral("DATEDIFF(day, NULL, '2024-01-01')") << null;

        QTest::newRow("month end clamps in a leap year") << QStringLiteral("DATEADD(month, 1, '2024-01-31')") << text("2024-02-29 00:00:00.000");
        QTest::newRow("m clamps") << QStringLiteral("DATEADD(m, 1, '2023-01-31')") << text("2023-02-28 00:00:00.000");
        QTest::newRow("yy from 29 February") << QStringLiteral("DATEADD(yy, 1, '2024-02-29 10:00:00.000')") << text("2025-02-28 10:00:00.000");
        QTest::newRow("mi backwards over midnight") << QStringLiteral("DATEADD(mi, -90, '2024-01-01 00:30:00.000')") << text("2023-12-31 23:00:00.000");
        QTest::newRow("hh over a month end") << QStringLiteral("DATEADD(hh, 25, '2024-03-30 23:00:00.000')") << text("2024-04-01 00:00:00.000");
        QTest::newRow("ss keeps milliseconds") << QStringLiteral("DATEADD(ss, 1, '2024-12-31 23:59:59.500')") << text("2025-01-01 00:00:00.500");
        QTest::newRow("wk") << QStringLiteral("DATEADD(wk, 2, '2024-05-10')") << text("2024-05-24 00:00:00.000");
        QTest::newRow("Turkish date text") << QStringLiteral("DATEADD(day, 10, '10.05.2024')") << text("2024-05-20 00:00:00.000");
        QTest::newRow("today at midnight (banner form)")
            << QStringLiteral("DATEADD(dd, 0, DATEDIFF(dd, 0, '2024-05-10 13:45:12.345'))") << text("2024-05-10 00:00:00.000");
        QTest::newRow("DATEADD of NULL") << QStringLiteral("DATEADD(day, 1, NULL)") << null;

        QTest::newRow("ISNULL of NULL") << QStringLiteral("ISNULL(NULL, 'yok')") << text("yok");
        QTest::newRow("ISNULL of a value") << QStringLiteral("ISNULL('var', 'yok')") << text("var");

        QTest::newRow("style 104") << QStringLiteral("CONVERT(VARCHAR(10), '2024-05-10 13:45:12.345', 104)") << text("10.05.2024");
        QTest::newRow("style 103") << QStringLiteral("CONVERT(VARCHAR(10), '2024-05-10 13:45:12.345', 103)") << text("10/05/2024");
        QTest::newRow("style 112") << QStringLiteral("CONVERT(VARCHAR(8), '2024-05-10 13:45:12.345', 112)") << text("20240510");
        QTest::newRow("style 120") << QStringLiteral("CONVERT(VARCHAR(19), '2024-05-10 13:45:12.345', 120)") << text("2024-05-10 13:45:12");
        QTest::newRow("style 108") << QStringLiteral("CONVERT(VARCHAR(8), '2024-05-10 13:45:12.345', 108)") << text("13:45:12");
        QTest::newRow("style 104 cut to the length") << QStringLiteral("CONVERT(VARCHAR(5), '2024-05-10', 104)") << text("10.05");
        QTest::newRow("NVARCHAR(n) shortens") << QStringLiteral("CONVERT(NVARCHAR(3), 'abcdef')") << text("abc");
        QTest::newRow("CHAR(n) pads") << QStringLiteral("CONVERT(CHAR(4), 'ab')") << text("ab  ");
        QTest::newRow("number to VARCHAR") << QStringLiteral("CONVERT(VARCHAR, 42)") << text("42");
        QTest::newRow("text to INT") << QStringLiteral("CONVERT(INT, ' 42 ')") << integer(42);
        QTest::newRow("INT truncates") << QStringLiteral("CONVERT(INT, -12.9)") << integer(-12);
        QTest::newRow("empty text to INT") << QStringLiteral("CONVERT(INT, '')") << integer(0);
        QTest::newRow("text to FLOAT") << QStringLiteral("CONVERT(FLOAT, '3.5')") << QVariant(3.5);
        QTest::newRow("MONEY keeps four decimals") << QStringLiteral("CONVERT(MONEY, 2.123456)") << QVariant(2.1235);
        QTest::newRow("DECIMAL rounds a half up") << QStringLiteral("CONVERT(DECIMAL(18,2), 2.345)") << QVariant(2.35);
        QTest::newRow("DECIMAL without scale") << QStringLiteral("CONVERT(DECIMAL, 12.5)") << integer(13);
        QTest::newRow("BIT of a number") << QStringLiteral("CONVERT(BIT, 5)") << integer(1);
        QTest::newRow("BIT of true") << QStringLiteral("CONVERT(BIT, 'true')") << integer(1);
        QTest::newRow("CAST AS BIT") << QStringLiteral("CAST(0 AS BIT)") << integer(0);
        QTest::newRow("DATETIME from style 104") << QStringLiteral("CONVERT(DATETIME, '10.05.2024', 104)") << text("2024-05-10 00:00:00.000");
        QTest::newRow("DATETIME from style 101") << QStringLiteral("CONVERT(DATETIME, '05/10/2024', 101)") << text("2024-05-10 00:00:00.000");
        QTest::newRow("DATE drops the time") << QStringLiteral("CONVERT(DATE, '2024-05-10 13:45:12.345')") << text("2024-05-10 00:00:00.000");
        QTest::newRow("CAST AS DATETIME") << QStringLiteral("CAST('2024-05-10' AS DATETIME)") << text("2024-05-10 00:00:00.000");
        QTest::newRow("CAST AS VARCHAR joined") << QStringLiteral("CAST(12 AS VARCHAR(5)) + 'x'") << text("12x");
        QTest::newRow("CONVERT of NULL") << QStringLiteral("CONVERT(INT, NULL)") << null;

        QTest::newRow("fold ŞİŞLİ") << QStringLiteral("dbo.af_EngChange('ŞİŞLİ','')") << text("sisli");
        QTest::newRow("fold ışık") << QStringLiteral("dbo.af_EngChange('ışık','')") << text("isik");
        QTest::newRow("fold Þ") << QStringLiteral("dbo.af_EngChange('Þ','')") << text("s");
        QTest::newRow("fold Ý") << QStringLiteral("dbo.af_EngChange('Ý','')") << text("i");
        QTest::newRow("fold the rest") << QStringLiteral("dbo.af_EngChange('ÇÖÜĞ ðþý IĞDIR Kâğıt','')") << text("coug gsi igdir kagit");
        QTest::newRow("fold with one argument") << QStringLiteral("dbo.af_EngChange('Ðenİz')") << text("geniz");
        QTest::newRow("fold NULL") << QStringLiteral("dbo.af_EngChange(NULL,'')") << null;
        QTest::newRow("lookup filter matches")
            << QStringLiteral("CASE WHEN dbo.af_EngChange('ŞİŞLİ ÇARŞI','') LIKE dbo.af_EngChange('%sisli%','') THEN 1 ELSE 0 END") << integer(1);
        QTest::newRow("lookup filter misses")
            << QStringLiteral("CASE WHEN dbo.af_EngChange('KADIKÖY','') LIKE dbo.af_EngChange('%şişli%','') THEN 1 ELSE 0 END") << integer(0);

        QTest::newRow("e-invoice number") << QStringLiteral("dbo.af_EBelge('GIB2024000000001','120.01')") << integer(1);
        QTest::newRow("e-archive number, one argument") << QStringLiteral("dbo.af_EBelge('abc2024123456789')") << integer(1);
        QTest::newRow("trailing blanks") << QStringLiteral("dbo.af_EBelge('ABC2024123456789  ')") << integer(1);
        QTest::newRow("15 characters") << QStringLiteral("dbo.af_EBelge('ABC202412345678')") << integer(0);
        QTest::newRow("17 characters") << QStringLiteral("dbo.af_EBelge('ABC20241234567890')") << integer(0);
        QTest::newRow("digit in the series") << QStringLiteral("dbo.af_EBelge('A1C2024123456789')") << integer(0);
        QTest::newRow("letter in the number") << QStringLiteral("dbo.af_EBelge('ABC2024A23456789')") << integer(0);
        QTest::newRow("ERP paper number") << QStringLiteral("dbo.af_EBelge('000000000012345')") << integer(0);
        QTest::newRow("no number") << QStringLiteral("dbo.af_EBelge(NULL)") << integer(0);

        QTest::newRow("RIGHT") << QStringLiteral("UPPER(RIGHT('resim.jpg',3))") << text("JPG");
        QTest::newRow("LEFT") << QStringLiteral("LEFT('abc', 2)") << text("ab");
        QTest::newRow("RIGHT longer than the text") << QStringLiteral("RIGHT('ab', 5)") << text("ab");
        QTest::newRow("LEFT of NULL") << QStringLiteral("LEFT(NULL, 2)") << null;
        QTest::newRow("district / province") << QStringLiteral("ISNULL(NULL, '') + ' / ' + ISNULL('KADIKÖY', '')") << text(" / KADIKÖY");
    }
    void functions()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        const QVariant actual = select(expression);
        if (expected.isNull()) {
            QVERIFY2(actual.isNull(), qPrintable(actual.toString()));
            return;
        }
        QCOMPARE(actual.typeId() == QMetaType::QString, expected.typeId() == QMetaType::QString);
        if (expected.typeId() == QMetaType::Double)
            QCOMPARE(actual.toDouble(), expected.toDouble());
        else
            QCOMPARE(actual.toString(), expected.toString());
    }

    void errorsNameTheirCause_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("unknown date part") << QStringLiteral("DATEDIFF(fortnight, '2024-01-01', '2024-01-02')") << QStringLiteral("fortnight");
        QTest::newRow("not a date") << QStringLiteral("DATEADD(day, 1, 'dün')") << QStringLiteral("dün");
        QTest::newRow("impossible date") << QStringLiteral("DATEADD(day, 1, '2024-02-30')") << QStringLiteral("2024-02-30");
        QTest::newRow("not an integer") << QStringLiteral("CONVERT(INT, 'abc')") << QStringLiteral("abc");
        QTest::newRow("INT overflow") << QStringLiteral("CONVERT(INT, 3000000000)") << QStringLiteral("taşma");
        QTest::newRow("unknown type") << QStringLiteral("CONVERT(GEOGRAPHY, 'x')") << QStringLiteral("GEOGRAPHY");
        QTest::newRow("unknown style") << QStringLiteral("CONVERT(VARCHAR(10), '2024-05-10', 999)") << QStringLiteral("999");
        QTest::newRow("negative length") << QStringLiteral("LEFT('abc', -1)") << QStringLiteral("LEFT");
    }
    void errorsNameTheirCause()
    {
        QFETCH(QString, expression);
        QFETCH(QString, fragment);
        try {
            select(expression);
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(fragment), qPrintable(e.message()));
        }
    }

    void boundDateTimesReachTheFunctions()
    {
        Statement s(m_db->connection(), QStringLiteral("SELECT DATEDIFF(day, :a, :b) AS GUN, DATEADD(hour, 1, :b) AS SONRA"));
        s.bindDateTime(QStringLiteral("a"), QDateTime(QDate(2024, 1, 1), QTime(23, 0)));
        s.bindDateTime(QStringLiteral("b"), QDateTime(QDate(2024, 1, 3), QTime(0, 30)));
        s.open();
        QCOMPARE(s.integer(QStringLiteral("GUN")), 2);
        QCOMPARE(s.dateTime(QStringLiteral("SONRA")), QDateTime(QDate(2024, 1, 3), QTime(1, 30)));
    }

    void getDateIsTheLocalTimeNow()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const QString now = select(QStringLiteral("GETDATE()")).toString();
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$")).match(now).hasMatch(), qPrintable(now));
        const QDateTime read = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        QVERIFY(read >= before.addMSecs(-1) && read <= after);
    }
};

QTEST_GUILESS_MAIN(TestFunctions)
#include "tst_functions.moc"
