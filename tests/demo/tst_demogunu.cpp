/*
 * Seeds 50 stock cards, writes a demo day some days back, then brings the demo forward to today
 * with demoGunuIlerlet. Each row checks how many days were filled in, the arrivals, the invoice
 * lines and the price rises those days produced. A second call on the same day must add nothing.
 * init installs the embedded engine and builds a fresh database for every test, and cleanup drops
 * it, so no test sees another's rows.
 */
#include "DemoGunu.h"
#include "EmbeddedServer.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QtTest>

// Bringing a demo forward to a later day gives that day arrivals and price changes, once.
class TestDemoGunu : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;

    // Returns the first column of the first row as an int. Only meant for single-value queries
    // such as COUNT(*), which always return one row.
    int sayi(const QString &sql)
    {
        Statement q(m_db->connection(), sql);
        q.open();
        return q.result().rows.first().value(0).toInt();
    }
    int bugunGelen()
    {
        // Counts the rows the stored procedure returns for today, giving an empty customer code
        // and the start of today as both bounds of the range.
        Statement q(m_db->connection(), QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON"));
        q.bindText(QStringLiteral("CARIKOD"), QString())
            .bind(QStringLiteral("ILK"), QDate::currentDate().startOfDay())
            .bind(QStringLiteral("SON"), QDate::currentDate().startOfDay());
        q.open();
        return q.recordCount();
    }

private Q_SLOTS:
    void init()
    {
        installEmbeddedEngine();
        m_db = std::make_unique<TestDatabase>();
        // The statement is prepared once and executed again with fresh bindings on each pass of
        // the loop.
        Statement item(m_db->connection(), QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, SATIS_FIAT1, "
                                                          "ALIS_FIAT1, BR1_PAYDA) VALUES (:k, 'Parça', :f, 10, 2)"));
        // K0 gets a selling price of 0 and K1 to K49 get 20 + i, so K5 sells for 25. Every card
        // has a purchase price of 10.
        for (int i = 0; i < 50; ++i)
            item.bindText(QStringLiteral("k"), QStringLiteral("K%1").arg(i)).bindDouble(QStringLiteral("f"), i ? 20.0 + i : 0.0).exec();
    }
    void cleanup() { m_db.reset(); }

    void bringsForward_data()
    {
        QTest::addColumn<int>("gunOnce");
        QTest::addColumn<int>("gun");
        QTest::newRow("three days old") << 3 << 3;
        // A demo thirty days old is brought forward by only ten days, so the return value is
        // capped.
        QTest::newRow("a month old: the last ten days") << 30 << 10;
        QTest::newRow("made today") << 0 << 0;
    }
    void bringsForward()
    {
        QFETCH(int, gunOnce);
        QFETCH(int, gun);
        const QDate bugun = QDate::currentDate();
        demoGunuYaz(m_db->connection(), bugun.addDays(-gunOnce));
        // The return value is the number of days that were filled in.
        QCOMPARE(demoGunuIlerlet(m_db->connection(), bugun), gun);
        // 30 items a day (the one without a price is never picked), one invoice a day
        QCOMPARE(bugunGelen(), gun ? 30 : 0);
        // Each day adds 30 movements of quantity 10. Three days give 90 rows, and "made today"
        // gives none.
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_GCMIK = 10")), 30 * gun);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATKALEM_ADEDI = 30")), gun);
        // Only a day that was brought forward can raise a selling price above its previous price.
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit WHERE ONCEKI_FIAT > 0 AND SATIS_FIAT1 > ONCEKI_FIAT")) > 0,
                 gun > 0);
        // once only
        QCOMPARE(demoGunuIlerlet(m_db->connection(), bugun), 0);
        QCOMPARE(bugunGelen(), gun ? 30 : 0);
    }

    void notADemo()
    {
        // No demo day was written, so nothing is brought forward and no stock movement exists.
        QCOMPARE(demoGunuIlerlet(m_db->connection(), QDate::currentDate()), 0);
        QCOMPARE(sayi(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR")), 0);
    }
};

QTEST_MAIN(TestDemoGunu)
#include "tst_demogunu.moc"
