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

    // NULL, or the same kind (text or not) and value.
    static void verifyValue(const QVariant &actual, const QVariant &expected)
    {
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

    void exec(const QString &sql)
    {
        Statement s(m_db->connection(), sql);
        s.exec();
    }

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
        QTest::newRow("fold a decomposed İ") << QStringLiteral("dbo.af_EngChange('I\u0307STANBUL','')") << text("istanbul");
        QTest::newRow("fold a decomposed lower-case İ") << QStringLiteral("dbo.af_EngChange('i\u0307zmir','')") << text("izmir");
        QTest::newRow("fold Â Î Û") << QStringLiteral("dbo.af_EngChange('ÂLÎ ÛMÎT','')") << text("ali umit");
        QTest::newRow("fold â î û") << QStringLiteral("dbo.af_EngChange('hâlâ îmân ûzûm','')") << text("hala iman uzum");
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
        verifyValue(select(expression), expected);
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
        QTest::newRow("a text that is no number + 1") << QStringLiteral("'abc' + 1") << QStringLiteral("'abc' değeri int");
        QTest::newRow("a decimal text + an int") << QStringLiteral("'12.5' + 1") << QStringLiteral("'12.5'");
        QTest::newRow("text - text") << QStringLiteral("'a' - 'b'") << QStringLiteral("metinlerle");
        QTest::newRow("LIKE ESCAPE of two characters") << QStringLiteral("'a' LIKE 'a' ESCAPE '!!'") << QStringLiteral("ESCAPE");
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

    // What SQL Server answers for SQL outside the client's quoted texts: + and - by the
    // operands' types, TOP per SELECT, the server's Turkish case-insensitive collation and
    // LIKE, and date texts against date-time columns. :P1 and :P2 are bound when given.
    void serverSemantics_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariantList>("bound");
        QTest::addColumn<QVariant>("expected");
        const QVariant null;
        auto text = [](const char *s) { return QVariant(QString::fromUtf8(s)); };
        auto integer = [](qlonglong n) { return QVariant(n); };
        auto yes = QVariant(1LL), no = QVariant(0LL);
        const QVariantList none;
        auto truth = [](const char *condition) {
            return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(QString::fromUtf8(condition));
        };
        auto count = [](const char *from) { return QStringLiteral("(SELECT COUNT(*) FROM %1)").arg(QString::fromUtf8(from)); };

        QTest::newRow("two text columns") << QStringLiteral("(SELECT d_kelime + y_kelime FROM tb_robot WHERE inckeyno = 1)") << none << text("abcd");
        QTest::newRow("text column + CASE")
            << QStringLiteral("(SELECT d_kelime + CASE WHEN 1 = 1 THEN 'x' END FROM tb_robot WHERE inckeyno = 1)") << none << text("abx");
        QTest::newRow("number column + 1") << QStringLiteral("(SELECT inckeyno + 1 FROM tb_robot WHERE inckeyno = 1)") << none << integer(2);
        QTest::newRow(":P1 + :P2, texts") << QStringLiteral(":P1 + :P2") << QVariantList{QStringLiteral("ab"), QStringLiteral("cd")} << text("abcd");
        QTest::newRow(":P1 + :P2, numbers") << QStringLiteral(":P1 + :P2") << QVariantList{2, 3} << integer(5);
        QTest::newRow(":P1 + :P2, a text number and a number") << QStringLiteral(":P1 + :P2") << QVariantList{QStringLiteral("12"), 1} << integer(13);
        QTest::newRow("'12' + 1") << QStringLiteral("'12' + 1") << none << integer(13);
        QTest::newRow("1 + ' 12 '") << QStringLiteral("1 + ' 12 '") << none << integer(13);
        QTest::newRow("'1.5' + 1.0") << QStringLiteral("'1.5' + 1.0") << none << QVariant(2.5);
        QTest::newRow("'a' + NULL") << QStringLiteral("'a' + NULL") << none << null;
        QTest::newRow("NULL parameter") << QStringLiteral(":P1 + 'x'") << QVariantList{QVariant()} << null;
        QTest::newRow("GETDATE() + 1 is tomorrow") << QStringLiteral("DATEDIFF(day, GETDATE(), GETDATE() + 1)") << none << integer(1);
        QTest::newRow("date + number of days") << QStringLiteral("CONVERT(DATETIME, '2026-12-13') + 1") << none << text("2026-12-14 00:00:00.000");
        QTest::newRow("date + fraction") << QStringLiteral("CONVERT(DATETIME, '2026-12-13') + 0.25") << none << text("2026-12-13 06:00:00.000");
        QTest::newRow("date - number") << QStringLiteral("CONVERT(DATETIME, '2026-01-01') - 1") << none << text("2025-12-31 00:00:00.000");
        QTest::newRow("date column + 1")
            << QStringLiteral("(SELECT BASLAMA_ZAMANI + 1 FROM TB_BANNER WHERE INCKEYNO = 2)") << none << text("2026-12-14 10:30:00.000");
        QTest::newRow("left to right") << QStringLiteral("10 - :P1 + 2 * :P2") << QVariantList{QStringLiteral("2"), 3} << integer(14);
        QTest::newRow("text joined, then a number")
            << QStringLiteral("'1' + '2' + 3") << none << integer(15);

        QTest::newRow("TOP of the first SELECT of a UNION ALL")
            << count("(SELECT TOP 1 d_kelime FROM tb_robot UNION ALL SELECT d_kelime FROM tb_robot)") << none << integer(7);
        QTest::newRow("TOP of both, ORDER BY of the union")
            << count("(SELECT TOP 1 d_kelime FROM tb_robot UNION ALL SELECT TOP (2) y_kelime FROM tb_robot ORDER BY 1)") << none << integer(3);

        QTest::newRow("'şişli' = 'ŞİŞLİ'") << truth("'şişli' = 'ŞİŞLİ'") << none << yes;
        QTest::newRow("'x ' = 'x'") << truth("'x ' = 'x'") << none << yes;
        QTest::newRow("I pairs with ı") << truth("'ılık' = 'ILIK'") << none << yes;
        QTest::newRow("I is not i") << truth("'I' = 'i'") << none << no;
        QTest::newRow("İ pairs with i") << truth("'İnce' = 'ince'") << none << yes;
        QTest::newRow("accents count") << truth("'s' = 'ş'") << none << no;
        QTest::newRow("parameter and literal") << truth(":P1 = 'E'") << QVariantList{QStringLiteral("e")} << yes;
        QTest::newRow("ISNULL of blanks = ''") << truth("ISNULL('  ', 'x') = ''") << none << yes;
        QTest::newRow("text column, blanks and case") << count("tb_robot WHERE d_kelime = 'AB  '") << none << integer(1);
        QTest::newRow("text column, Turkish case") << count("tb_robot WHERE d_kelime = 'ÇAY'") << none << integer(1);
        QTest::newRow("Turkish alphabet order")
            << QStringLiteral("(SELECT group_concat(d_kelime, ',') FROM (SELECT d_kelime FROM tb_robot WHERE inckeyno > 1 ORDER BY d_kelime))")
            << none << text("cam,Çay,dal,Ilık,İnce");
        QTest::newRow("DISTINCT folds case") << count("(SELECT DISTINCT UPPER(d_kelime) FROM tb_robot WHERE d_kelime IN ('çay', 'ÇAY'))")
                                             << none << integer(1);

        QTest::newRow("LIKE folds Turkish case") << truth("'ŞİŞLİ ÇARŞI' LIKE 'şişli%'") << none << yes;
        QTest::newRow("LIKE I is not i") << truth("'IĞDIR' LIKE '%iğ%'") << none << no;
        QTest::newRow("LIKE [A-C]") << truth("'bursa' LIKE '[A-C]%'") << none << yes;
        QTest::newRow("LIKE [A-C] leaves out Ç") << truth("'Çorum' LIKE '[A-C]%'") << none << no;
        QTest::newRow("LIKE [A-C] leaves out D") << truth("'Denizli' LIKE '[A-C]%'") << none << no;
        QTest::newRow("LIKE [^a]") << truth("'xbc' LIKE '[^a]%'") << none << yes;
        QTest::newRow("LIKE [^a] refuses a") << truth("'Abc' LIKE '[^a]%'") << none << no;
        QTest::newRow("LIKE [abc] list") << truth("'c1' LIKE '[abc]_'") << none << yes;
        QTest::newRow("LIKE _ is one character") << truth("'ac' LIKE 'a_c'") << none << no;
        QTest::newRow("LIKE [_] is literal") << truth("'a_c' LIKE 'a[_]c' AND 'abc' NOT LIKE 'a[_]c'") << none << yes;
        QTest::newRow("LIKE ESCAPE") << truth("'%5' LIKE '!%%' ESCAPE '!' AND '55' NOT LIKE '!%%' ESCAPE '!'") << none << yes;
        QTest::newRow("LIKE % in the middle") << truth("'ab-x-cd' LIKE 'ab%cd'") << none << yes;
        QTest::newRow("LIKE NULL") << QStringLiteral("NULL LIKE 'a'") << none << null;
        QTest::newRow("LIKE on a column") << count("tb_robot WHERE d_kelime LIKE '[a-c]%'") << none << integer(2);
        QTest::newRow("LIKE prefix on an indexed column") << count("tb_robot WHERE d_kelime LIKE 'ı%' OR d_kelime LIKE 'İN_E'")
                                                          << none << integer(2);
        QTest::newRow("LIKE prefix, I is not i") << count("tb_robot WHERE d_kelime LIKE 'il%'") << none << integer(0);

        QTest::newRow("date text = that day's midnight") << count("TB_BANNER WHERE BASLAMA_ZAMANI = :P1") << QVariantList{QStringLiteral("2026-12-13")}
                                                          << integer(1);
        QTest::newRow("date text >=") << count("TB_BANNER WHERE BASLAMA_ZAMANI >= '2026-12-13'") << none << integer(2);
        QTest::newRow("Turkish date text") << count("TB_BANNER WHERE BASLAMA_ZAMANI < '14.12.2026'") << none << integer(2);
        QTest::newRow("BETWEEN date texts")
            << count("TB_BANNER WHERE BASLAMA_ZAMANI BETWEEN :P1 AND :P2") << QVariantList{QStringLiteral("2026-12-13 10:00"), QStringLiteral("2026-12-13 11:00")}
            << integer(1);
        QTest::newRow("a bound date-time") << count("TB_BANNER WHERE BASLAMA_ZAMANI = :P1")
                                           << QVariantList{QDateTime(QDate(2026, 12, 13), QTime(10, 30))} << integer(1);
    }
    void serverSemantics()
    {
        QFETCH(QString, expression);
        QFETCH(QVariantList, bound);
        QFETCH(QVariant, expected);
        exec(QStringLiteral("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('ab', 'cd'), ('Çay', 'x'), ('cam', 'x'), "
                            "('İnce', 'x'), ('dal', 'x'), ('Ilık', 'x')"));
        exec(QStringLiteral("INSERT INTO TB_BANNER (KONUM, BASLAMA_ZAMANI) VALUES ('L', '2026-12-13 00:00:00.000'), "
                            "('L', '2026-12-13 10:30:00.000')"));
        Statement s(m_db->connection(), QStringLiteral("SELECT ") + expression + QStringLiteral(" AS V"));
        for (int i = 0; i < bound.size(); ++i)
            s.bind(QStringLiteral("P%1").arg(i + 1), bound[i]);
        s.open();
        verifyValue(s.value(QStringLiteral("V")), expected);
    }

    // The collation keeps the text columns' indexes usable: a lookup is a search, not a scan.
    void lookupsStillUseIndexes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("plan");
        QTest::newRow("text equality") << QStringLiteral("SELECT * FROM tb_robot WHERE d_kelime = :P1")
                                       << QStringLiteral("USING INDEX ix_robot_dkelime (d_kelime=?)");
        QTest::newRow("LIKE with a prefix") << QStringLiteral("SELECT * FROM tb_robot WHERE d_kelime LIKE 'ab%'")
                                            << QStringLiteral("USING INDEX ix_robot_dkelime (d_kelime>? AND d_kelime<?)");
        QTest::newRow("text and date-time range")
            << QStringLiteral("SELECT * FROM tb_kampanya WHERE STOK_KODU = :P1 AND BITIS_ZAMANI >= :P2")
            << QStringLiteral("USING INDEX ix_kampanya_stok (STOK_KODU=? AND BITIS_ZAMANI>?)");
    }
    void lookupsStillUseIndexes()
    {
        QFETCH(QString, query);
        QFETCH(QString, plan);
        Statement s(m_db->connection(), QStringLiteral("EXPLAIN QUERY PLAN ") + query);
        if (query.contains(QLatin1String(":P1")))
            s.bind(QStringLiteral("P1"), QStringLiteral("x"));
        if (query.contains(QLatin1String(":P2")))
            s.bind(QStringLiteral("P2"), QStringLiteral("2026-12-13"));
        s.open();
        QStringList details;
        for (; !s.eof(); s.next())
            details << s.text(QStringLiteral("detail"));
        QVERIFY2(details.join(QLatin1Char('\n')).contains(plan), qPrintable(details.join(QLatin1Char('\n'))));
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
