/*
 * Drives the embedded ERP library against a fresh test database seeded with two customers, three
 * stock cards and branch parameters for branches 0 and 1. The tests save sales orders and waybills
 * and read the rows back with their computed totals. They also check that a failed save leaves no
 * row behind, and use ErpProbe to record library calls and to fail a chosen one. Other tests cover
 * the open and close order of runErpOperation, number series, condition mode, queries and
 * printing. main also runs as the child process of the number-uniqueness test when it is started
 * with --take-numbers.
 */
#include "Connection.h"
#include "DbError.h"
#include "EmbeddedErp.h"
#include "EmbeddedServer.h"
#include "ErpSession.h"
#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <cstdio>

namespace {

// The base date for the tests. fillOrder derives all six header dates from it.
const QDateTime kDate(QDate(2026, 3, 2), QTime(0, 0));
// The order of fillOrder: the first line's net price after discounts 10, 5, 1.5, 2, 2.5, 3.
const double kNet1 = 100 * 0.9 * 0.95 * 0.985 * 0.98 * 0.975 * 0.97;
// The first line contributes 3 × kNet1. The second line's net price of 40 is set directly, and the
// third line takes 200 from VAL-585's SATIS_FIAT1.
const double kOrderNet = 3 * kNet1 + 2 * 40 + 200;
// Each line uses the VAT rate of its stock card: 20 for the first and third lines, 10 for
// MNN-W712.
const double kOrderVat = 3 * kNet1 * 0.2 + 2 * 40 * 0.1 + 200 * 0.2;

// Runs raw SQL for setup the ERP layer does not offer, such as triggers and hand-written rows. Any
// failure becomes a DbError that names the statement.
void run(Connection &c, const QString &sql)
{
    QSqlQuery q(c.database());
    if (!q.exec(sql))
        throw DbError(sql + QStringLiteral(": ") + sqlErrorText(q.lastError()));
}

// C001 carries salesman P01 and 30 due days, which switch B and the condition tests read back,
// while C002 has neither. Branch 0 leaves C_YEDEK16 null and branch 1 sets it to 'E', which is
// what conditionMode relies on.
void seed(Connection &c)
{
    run(c, QStringLiteral("INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, VADE_GUNU) VALUES "
                          "('C001', 'Yýldýz Oto', 'P01', 30), ('C002', 'Ege Yedek', NULL, 0)"));
    run(c, QStringLiteral("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, SATIS_FIAT1, SATIS_FIAT2, KDV_ORANI) VALUES "
                          "('BSH-0986', 'Fren Balatası', 90, 85, 20), ('MNN-W712', 'Yağ Filtresi', 45, 40, 10), "
                          "('VAL-585', 'Silecek', 200, 180, 20)"));
    run(c, QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, NULL), (1, 'E')"));
}

// The table and condition are pasted into the SQL text, not bound. The default condition counts
// every row.
int count(Connection &c, const QString &table, const QString &where = QStringLiteral("1 = 1"))
{
    Statement s(c, QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2").arg(table, where));
    return s.open().integer(QStringLiteral("N"));
}

// A kernel with the company of a branch open, for tests that drive the library directly.
struct OpenCompany {
    std::unique_ptr<ErpKernel> kernel;
    // Members are destroyed in reverse order of declaration, so the company is released before the
    // kernel that opened it.
    std::unique_ptr<ErpCompany> company;

    // create must run on the kernel before openCompany. Only the branch varies; the other login
    // fields are fixed.
    explicit OpenCompany(const ErpDatabase &db, int branch = 0)
    {
        kernel = newErpKernel(db);
        kernel->create();
        ErpCompanyLogin login;
        login.database = QStringLiteral("VELMORA2026");
        login.databaseUser = QStringLiteral("TEMELSET");
        login.erpUser = QStringLiteral("NETSIS");
        login.branch = branch;
        company = kernel->openCompany(login);
    }
    std::unique_ptr<ErpDocument> document(ErpDocumentType type) { return kernel->newDocument(*company, type); }
};

// Uses the same database and ERP user as OpenCompany, with only the branch chosen by the caller.
ErpSessionLogin sessionLogin(int branch)
{
    return {QStringLiteral("VELMORA2026"), QStringLiteral("NETSIS"), QStringLiteral("x"), branch};
}

// An order the way order transfer writes one: three lines, the third on the card's defaults.
std::unique_ptr<ErpDocument> fillOrder(OpenCompany &erp, const QString &number)
{
    auto doc = erp.document(ErpDocumentType::SalesOrder);
    // With switch A off, the caller must give the number itself, as done below; numberSeries shows
    // that saving without one then throws.
    doc->switchA(false);
    ErpHeader &h = doc->header();
    h.setDocumentNumber(number);
    h.setCustomerCode(QStringLiteral("C001"));
    // Date n is kDate plus n − 1 days and n minutes. Date 2, for example, is the next day at
    // 00:02.
    for (int n = 1; n <= 6; ++n)
        h.setDate(n, kDate.addDays(n - 1).addSecs(n * 60));
    h.setVatIncluded(false);
    h.setSalesmanCode(QStringLiteral("P07"));
    h.setAciklama(QStringLiteral("4711"));
    for (int n = 1; n <= 14; ++n)
        h.setAcik(n, QStringLiteral("açık %1").arg(n));
    h.setFreightAmount(125.5);
    h.setProjectCode(QStringLiteral("PRJ1"));

    ErpLine &a = doc->newLine(QStringLiteral("BSH-0986"));
    a.setQuantity(3);
    a.setGrossPrice(100);
    a.setVatRate(20);
    for (int n = 1; n <= 6; ++n)
        a.setDiscount(n, n == 1 ? 10 : n == 2 ? 5 : n / 2.0);
    a.setWarehouseCode(2);
    a.setNote(QStringLiteral("acil"));
    a.setDueDate(kDate.addDays(45));
    a.setPaymentDays(45);
    a.setProjectCode(QStringLiteral("PRJ1"));
    // The price, P1 and P2 come back as STHAR_FIYAT, D_YEDEK1 and D_YEDEK2.
    a.setPrice(110);
    a.setP1(120);
    a.setP2(121);

    ErpLine &b = doc->newLine(QStringLiteral("MNN-W712"));
    b.setQuantity(2);
    b.setGrossPrice(50);
    // The net price of 40 is given directly, with no discounts. Order line number 7 is stored as
    // STRA_SIPKONT.
    b.setNetPrice(40);
    b.setOrderLineNumber(7);

    // Only the quantity is set. The save fills in the card's price of 200, SATIS_FIAT2 of 180 in
    // D_YEDEK2, and line number 3.
    doc->newLine(QStringLiteral("VAL-585")).setQuantity(1);
    return doc;
}

} // namespace

// Each test gets a new seeded database from init, and cleanup destroys it.
class TestErp : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // Points the library at the test connection only, leaving the other two parts empty.
    // savesInsideTheOrderingTransaction builds one with all three parts.
    ErpDatabase m_erp;

    Connection &db() { return m_db->connection(); }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        seed(db());
        m_erp = ErpDatabase{&db(), {}, nullptr};
        // An empty print handler makes printing fail until a test installs its own.
        setErpPrintHandler({});
    }

    void cleanup() { m_db.reset(); }

    void salesOrderIsWrittenAndReadBack()
    {
        OpenCompany erp(m_erp);
        auto doc = fillOrder(erp, QStringLiteral("S00000000000007"));
        doc->save();
        QCOMPARE(doc->header().documentNumber(), QStringLiteral("S00000000000007"));
        // line() counts from zero, so this is the third line, whose price came from its stock
        // card.
        QCOMPARE(doc->line(2).price(), 200.0); // the stock card's price

        Statement h(db(), QStringLiteral("SELECT * FROM TBLSIPAMAS"));
        h.open();
        QCOMPARE(h.recordCount(), 1);
        QCOMPARE(h.text("FATIRS_NO"), QStringLiteral("S00000000000007"));
        // In these tests FTIRSIP "6" marks a sales order and "3" marks a waybill.
        QCOMPARE(h.text("FTIRSIP"), QStringLiteral("6"));
        QCOMPARE(h.integer("SUBE_KODU"), 0);
        QCOMPARE(h.text("CARI_KODU"), QStringLiteral("C001"));
        // The column names follow setDate's indices 1 to 6 in order.
        const char *dates[] = {"TARIH", "SIPARIS_TEST", "KAYITTARIHI", "FIYATTARIHI", "ODEMETARIHI", "DUZELTMETARIHI"};
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(h.dateTime(QLatin1String(dates[n - 1])), kDate.addDays(n - 1).addSecs(n * 60));
        QCOMPARE(h.text("KDV_DAHILMI"), QStringLiteral("H"));
        QCOMPARE(h.text("PLA_KODU"), QStringLiteral("P07"));
        QCOMPARE(h.text("ACIKLAMA"), QStringLiteral("4711"));
        QCOMPARE(h.number("FAT_ALTM1"), 125.5);
        QCOMPARE(h.text("PROJE_KODU"), QStringLiteral("PRJ1"));
        QCOMPARE(h.integer("FATKALEM_ADEDI"), 3);
        // The gross total is 3·100 + 2·50 + 200 = 600.
        QCOMPARE(h.number("BRUTTUTAR"), 600.0);
        // SAT_ISKT holds the total discount, which is gross minus net.
        QCOMPARE(h.number("SAT_ISKT"), 600.0 - kOrderNet);
        QCOMPARE(h.number("KDV"), kOrderVat);
        // The grand total adds the 125.5 freight to the net and VAT.
        QCOMPARE(h.number("GENELTOPLAM"), kOrderNet + kOrderVat + 125.5);

        // The 14 extra texts go to a separate row, keyed by document kind, number and customer.
        Statement ek(db(), QStringLiteral("SELECT * FROM TBLFATUEK WHERE FKOD = '6' AND FATIRSNO = 'S00000000000007' AND CKOD = 'C001'"));
        ek.open();
        QCOMPARE(ek.recordCount(), 1);
        for (int n = 1; n <= 14; ++n)
            QCOMPARE(ek.text(QStringLiteral("ACIK%1").arg(n)), QStringLiteral("açık %1").arg(n));

        Statement l(db(), QStringLiteral("SELECT * FROM TBLSIPATRA ORDER BY SIRA"));
        l.open();
        QCOMPARE(l.recordCount(), 3);
        // Checks the fields each line copies from the header. The customer code goes to
        // STHAR_ACIKLAMA, STHAR_TARIH is date 1 (kDate + 60 s), STHAR_TESTAR is date 2, and the
        // delivered quantity starts at 0.
        for (; !l.eof(); l.next()) {
            QCOMPARE(l.text("FISNO"), QStringLiteral("S00000000000007"));
            QCOMPARE(l.text("STHAR_FTIRSIP"), QStringLiteral("6"));
            QCOMPARE(l.text("STHAR_ACIKLAMA"), QStringLiteral("C001"));
            QCOMPARE(l.text("STHAR_GCKOD"), QStringLiteral("C"));
            QCOMPARE(l.text("STHAR_HTUR"), QStringLiteral("H"));
            QCOMPARE(l.dateTime("STHAR_TARIH"), kDate.addSecs(60));
            QCOMPARE(l.dateTime("STHAR_TESTAR"), kDate.addDays(1).addSecs(120));
            QCOMPARE(l.number("FIRMA_DOVTUT"), 0.0);
        }
        l.first();
        QCOMPARE(l.text("STOK_KODU"), QStringLiteral("BSH-0986"));
        QCOMPARE(l.number("STHAR_GCMIK"), 3.0);
        QCOMPARE(l.number("STHAR_BF"), 100.0);
        QCOMPARE(l.number("STHAR_NF"), kNet1);
        QCOMPARE(l.number("STHAR_KDV"), 20.0);
        // The first discount is stored scaled down: 10 percent reads back as 0.0001, hence the
        // multiplication by 100000.
        QCOMPARE(l.number("STHAR_SATISK") * 100000, 10.0);
        QCOMPARE(l.number("STHAR_SATISK2"), 5.0);
        QCOMPARE(l.number("STRA_SATISK3"), 1.5);
        QCOMPARE(l.number("STRA_SATISK4"), 2.0);
        QCOMPARE(l.number("STRA_SATISK5"), 2.5);
        QCOMPARE(l.number("STRA_SATISK6"), 3.0);
        QCOMPARE(l.integer("DEPO_KODU"), 2);
        QCOMPARE(l.text("EKALAN"), QStringLiteral("acil"));
        QCOMPARE(l.text("EKALAN1"), QStringLiteral("acil"));
        // No line number was set on the first line, so it takes its position, 1.
        QCOMPARE(l.integer("STRA_SIPKONT"), 1);
        QCOMPARE(l.dateTime("VADE_TARIHI"), kDate.addDays(45));
        QCOMPARE(l.integer("STHAR_ODEGUN"), 45);
        QCOMPARE(l.text("PROJE_KODU"), QStringLiteral("PRJ1"));
        QCOMPARE(l.number("STHAR_FIYAT"), 110.0);
        QCOMPARE(l.number("D_YEDEK1"), 120.0);
        QCOMPARE(l.number("D_YEDEK2"), 121.0);
        QCOMPARE(l.text("PLASIYER_KODU"), QStringLiteral("P07"));
        l.next();
        QCOMPARE(l.number("STHAR_NF"), 40.0);
        QCOMPARE(l.integer("STRA_SIPKONT"), 7);
        QCOMPARE(l.number("STHAR_KDV"), 10.0);
        l.next();
        QCOMPARE(l.number("STHAR_BF"), 200.0);
        QCOMPARE(l.number("D_YEDEK2"), 180.0);
        // The third line had no number set either and gets its position, 3, while the second keeps
        // the 7 it was given.
        QCOMPARE(l.integer("STRA_SIPKONT"), 3);
        // The line had no note, so EKALAN stays null rather than empty.
        QVERIFY(l.isNull("EKALAN"));
    }

    void waybillLandsInItsTablesAndDeliversTheOrderLines()
    {
        OpenCompany erp(m_erp);
        fillOrder(erp, QStringLiteral("S00000000000007"))->save();

        auto w = erp.document(ErpDocumentType::SalesWaybill);
        w->switchA(false);
        w->header().setDocumentNumber(QStringLiteral("I00000000000001"));
        w->header().setCustomerCode(QStringLiteral("C001"));
        w->header().setDate(1, kDate);
        w->header().setVatIncluded(true);
        // Switch B is set after the header fields and before the lines.
        w->switchB(true);
        ErpLine &a = w->newLine(QStringLiteral("BSH-0986"));
        a.setQuantity(2);
        a.setGrossPrice(100);
        a.setOrderNumber(QStringLiteral("S00000000000007"));
        a.setOrderLineNumber(1);
        a.setDiscount(1, 10);
        a.setNetPrice(90);
        a.setWarehouseCode(2);
        a.setNote(QStringLiteral("raf 4"));
        a.setPaymentDays(30);
        ErpLine &b = w->newLine(QStringLiteral("VAL-585"));
        b.setQuantity(1);
        b.setOrderNumber(QStringLiteral("S00000000000007"));
        b.setOrderLineNumber(3);
        w->save();

        Statement h(db(), QStringLiteral("SELECT * FROM TBLFATUIRS"));
        h.open();
        QCOMPARE(h.recordCount(), 1);
        QCOMPARE(h.text("FTIRSIP"), QStringLiteral("3"));
        QCOMPARE(h.text("FATIRS_NO"), QStringLiteral("I00000000000001"));
        QCOMPARE(h.text("KDV_DAHILMI"), QStringLiteral("E"));
        QCOMPARE(h.text("PLA_KODU"), QStringLiteral("P01")); // switch B: the customer card's salesman
        QCOMPARE(h.number("GENELTOPLAM"), 380.0);             // VAT included in 2·90 + 200
        // Waybills write no row of extra texts.
        QCOMPARE(count(db(), QStringLiteral("TBLFATUEK"), QStringLiteral("FKOD = '3'")), 0);

        Statement l(db(), QStringLiteral("SELECT * FROM TBLSTHAR ORDER BY SIRA"));
        l.open();
        QCOMPARE(l.recordCount(), 2);
        QCOMPARE(l.text("STHAR_FTIRSIP"), QStringLiteral("3"));
        QCOMPARE(l.text("STHAR_GCKOD"), QStringLiteral("C"));
        QCOMPARE(l.text("STHAR_BGTIP"), QStringLiteral("I"));
        QCOMPARE(l.text("STHAR_CARIKOD"), QStringLiteral("C001"));
        // The waybill line keeps the order number and line number it delivers against.
        QCOMPARE(l.text("STHAR_SIPNUM"), QStringLiteral("S00000000000007"));
        QCOMPARE(l.integer("STRA_SIPKONT"), 1);
        QCOMPARE(l.text("STHAR_SIP_TURU"), QStringLiteral("H"));
        QCOMPARE(l.number("STHAR_GCMIK"), 2.0);
        QCOMPARE(l.number("STHAR_NF"), 90.0);
        QCOMPARE(l.number("STHAR_SATISK") * 100000, 10.0);
        QCOMPARE(l.integer("DEPO_KODU"), 2);
        QCOMPARE(l.text("EKALAN"), QStringLiteral("raf 4"));
        QCOMPARE(l.integer("STHAR_ODEGUN"), 30);
        // Each waybill line also carries the waybill's own number.
        QCOMPARE(l.text("IRSALIYE_NO"), QStringLiteral("I00000000000001"));

        Statement o(db(), QStringLiteral("SELECT STRA_SIPKONT, FIRMA_DOVTUT FROM TBLSIPATRA ORDER BY SIRA"));
        o.open();
        QList<double> delivered;
        for (; !o.eof(); o.next())
            delivered << o.number("FIRMA_DOVTUT");
        QCOMPARE(delivered, (QList<double>{2, 0, 1}));
    }

    // Each failure carries its message and leaves no part of the document behind.
    void failedSaveLeavesNoDocument_data()
    {
        // fault chooses how the save is made to fail, and message is the text the thrown error
        // must contain.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("library refuses the save") << "Document.save" << "Kayıt kilitli";
        QTest::newRow("database refuses the third line") << "trigger" << "disk dolu";
        QTest::newRow("number already used") << "duplicate" << "S00000000000007 numaralı belge daha önce kaydedilmiş.";
        QTest::newRow("waybill names a missing order line") << "waybill" << "Sipariş kalemi bulunamadı: S00000000000099 / 1 / BSH-0986";
    }

    void failedSaveLeavesNoDocument()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        ErpProbe probe;
        OpenCompany erp(m_erp);
        QString number = QStringLiteral("S00000000000007");
        std::unique_ptr<ErpDocument> doc;
        // The second line names order S…99, which does not exist, so the save fails when it looks
        // that order line up.
        if (fault == QLatin1String("waybill")) {
            number = QStringLiteral("I00000000000001");
            doc = erp.document(ErpDocumentType::SalesWaybill);
            doc->switchA(false);
            doc->header().setDocumentNumber(number);
            doc->header().setCustomerCode(QStringLiteral("C001"));
            // A valid line comes first, so TBLSTHAR staying empty shows that it does not survive
            // the failure.
            doc->newLine(QStringLiteral("VAL-585")).setQuantity(1);
            ErpLine &l = doc->newLine(QStringLiteral("BSH-0986"));
            l.setQuantity(1);
            l.setOrderNumber(QStringLiteral("S00000000000099"));
            l.setOrderLineNumber(1);
        } else {
            if (fault == QLatin1String("Document.save"))
                probe.failCall(fault, message);
            if (fault == QLatin1String("trigger"))
                run(db(), QStringLiteral("CREATE TRIGGER fail_third BEFORE INSERT ON TBLSIPATRA WHEN NEW.STOK_KODU = 'VAL-585' "
                                         "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
            if (fault == QLatin1String("duplicate")) {
                // A header with the same number but another customer already exists. headersBefore
                // counts it, so that row stays allowed afterwards.
                run(db(), QStringLiteral("INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU) VALUES ('6', '%1', 'C002')").arg(number));
            }
            doc = fillOrder(erp, number);
        }
        const int headersBefore = count(db(), QStringLiteral("TBLSIPAMAS"));

        try {
            doc->save();
            QFAIL("save did not fail");
        } catch (const ErpError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            // Every failure here reaches the caller as the same kind of error, whatever its
            // source.
            QCOMPARE(e.kind(), "EOleException");
        }
        // Even the failing saves must not leave a transaction open on the test connection.
        QVERIFY(!db().inTransaction());
        QCOMPARE(count(db(), QStringLiteral("TBLSIPAMAS")), headersBefore);
        QCOMPARE(count(db(), QStringLiteral("TBLSIPATRA")), 0);
        QCOMPARE(count(db(), QStringLiteral("TBLFATUIRS")), 0);
        QCOMPARE(count(db(), QStringLiteral("TBLSTHAR")), 0);
        QCOMPARE(count(db(), QStringLiteral("TBLFATUEK")), 0);
    }

    void probeFailsTheNthCall()
    {
        ErpProbe probe;
        OpenCompany erp(m_erp);
        auto doc = erp.document(ErpDocumentType::SalesOrder);
        // Drops the calls recorded while the company and document were opened, so the header call
        // becomes call 1.
        probe.clear();
        // The second call after clear fails, which here is newLine, since setting the customer is
        // the first call.
        probe.failCall(2, QStringLiteral("Bellek yetersiz"));
        doc->header().setCustomerCode(QStringLiteral("C001"));
        QVERIFY_THROWS_EXCEPTION(ErpError, doc->newLine(QStringLiteral("BSH-0986")));
        QCOMPARE(probe.calls(), (QStringList{"Header.set:CustomerCode", "Document.newLine"}));
        doc->newLine(QStringLiteral("BSH-0986")); // only that call failed
        // A library check failing by itself: an unknown stock card.
        try {
            doc->newLine(QStringLiteral("YOK-1"));
            QFAIL("unknown stock code accepted");
        } catch (const ErpError &e) {
            QCOMPARE(e.message(), QStringLiteral("Stok kartı bulunamadı: YOK-1"));
        }
    }

    // Each row gives the call to fail, the branch, the expected return value, the message shown to
    // the user, the message thrown and the expected last calls.
    void lifecycle_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("branch");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("thrown");
        QTest::addColumn<QStringList>("tail");

        // Even on success the company is closed before the kernel.
        const QStringList closing = {"Company.close", "Kernel.close"};
        QTest::newRow("success") << "" << 0 << true << "" << "" << closing;
        QTest::newRow("kernel cannot be created")
            << "Kernel.create" << 0 << false << "NetopenX ayarları bulunamıyor...Lisans bulunamadı" << ""
            << QStringList{"Kernel.create", "Kernel.close"};
        QTest::newRow("company cannot be opened")
            << "Kernel.openCompany" << 0 << false << "Netsis Hata : Lisans bulunamadı" << ""
            << QStringList{"Kernel.openCompany", "Kernel.close"};
        // Nothing is failed here: branch 9 has no parameter row, so opening the company reports
        // it.
        QTest::newRow("unknown branch") << "" << 9 << false << "Netsis Hata : Şube bulunamadı: 9" << ""
                                        << QStringList{"Kernel.openCompany", "Kernel.close"};
        // A failure inside the work is thrown to the caller with this prefix and shows no message,
        // so result keeps its initial false.
        QTest::newRow("work fails") << "Document.save" << 0 << false << ""
                                    << "Netsis Uyari Mesajı: Lisans bulunamadı" << closing;
        // A failing close of the company still lets the operation answer true and shows nothing.
        QTest::newRow("logging off fails") << "Company.close" << 0 << true << "" << "" << closing;
    }

    void lifecycle()
    {
        QFETCH(QString, failing);
        QFETCH(int, branch);
        QFETCH(bool, answer);
        QFETCH(QString, shown);
        QFETCH(QString, thrown);
        QFETCH(QStringList, tail);
        // Collects the messages shown to the user while the test runs.
        RecordingMessenger messages;
        ErpProbe probe;
        if (!failing.isEmpty())
            probe.failCall(failing, QStringLiteral("Lisans bulunamadı"));

        bool ran = false;
        bool result = false;
        QString error;
        try {
            // The lambda is the work runErpOperation performs on the opened session; ran records
            // whether it was reached.
            result = runErpOperation(m_erp, sessionLogin(branch), [&](ErpSession &s) {
                ran = true;
                QCOMPARE(s.company().branch(), branch);
                auto doc = s.newDocument(ErpDocumentType::SalesOrder);
                doc->switchA(false);
                doc->header().setDocumentNumber(QStringLiteral("S00000000000001"));
                doc->header().setCustomerCode(QStringLiteral("C001"));
                doc->newLine(QStringLiteral("BSH-0986")).setQuantity(1);
                doc->save();
            });
        } catch (const ErpError &e) {
            error = e.message();
        }
        QCOMPARE(result, answer);
        QCOMPARE(error, thrown);
        // The work runs only if the kernel was created and the company opened, which needs no
        // Kernel.* failure and branch 0.
        QCOMPARE(ran, !failing.startsWith(QLatin1String("Kernel.")) && branch == 0);
        if (shown.isEmpty()) {
            QVERIFY(messages.entries().isEmpty());
        } else {
            QCOMPARE(messages.entries().size(), 1);
            QCOMPARE(messages.entries().first().text, shown);
            QVERIFY(messages.entries().first().kind == MessageKind::Attention);
        }
        const QStringList calls = probe.calls();
        // Compares only the last tail.size() calls, since the earlier ones differ between rows.
        QCOMPARE(calls.mid(calls.size() - tail.size()), tail);
        // The kernel is closed exactly once in every row, even when it could not be created.
        QCOMPARE(calls.count(QStringLiteral("Kernel.close")), 1);
        QCOMPARE(calls.count(QStringLiteral("Company.close")), ran ? 1 : 0);
        // A header remains only if the work ran and its save was not failed.
        QCOMPARE(count(db(), QStringLiteral("TBLSIPAMAS")), failing == QLatin1String("Document.save") || !ran ? 0 : 1);
    }

    // dbSirket holds a write transaction while the ERP document is saved; on one embedded
    // file the second connection would wait for that lock until it gave up.
    void savesInsideTheOrderingTransaction()
    {
        // A second connection for the library, opened later from the connection text.
        Connection netsis(QStringLiteral("netsis"));
        const ErpDatabase shared{&netsis, m_db->connectionText(), &db()};
        // The outer transaction is opened and written to before the company opens, so it already
        // holds the write lock.
        db().begin();
        run(db(), QStringLiteral("UPDATE TBLSFATUPRM SET C_YEDEK16 = 'H' WHERE SUBE_KODU = 0"));
        OpenCompany erp(shared);
        QVERIFY(netsis.isOpen()); // opened from the connection text
        auto doc = erp.document(ErpDocumentType::SalesOrder);
        // Takes the next number of series A while the outer transaction is still open.
        const QString number = doc->nextNumber(QStringLiteral("A"));
        doc->switchA(false);
        doc->header().setDocumentNumber(number);
        doc->header().setCustomerCode(QStringLiteral("C001"));
        doc->newLine(QStringLiteral("BSH-0986")).setQuantity(1);
        doc->save();
        // The save neither commits nor ends the outer transaction.
        QVERIFY(db().inTransaction());
        QCOMPARE(count(db(), QStringLiteral("TBLSIPAMAS")), 1);
        db().commit();
        // The second connection sees the order only after the commit.
        QCOMPARE(count(netsis, QStringLiteral("TBLSIPAMAS")), 1);
    }

    void numberSeries()
    {
        OpenCompany erp(m_erp);
        auto order = erp.document(ErpDocumentType::SalesOrder);
        // A number is the series letter followed by 14 digits, and each letter counts on its own.
        // A lowercase letter takes the same series as its capital.
        QCOMPARE(order->nextNumber(QStringLiteral("A")), QStringLiteral("A00000000000001"));
        QCOMPARE(order->nextNumber(QStringLiteral("a")), QStringLiteral("A00000000000002"));
        QCOMPARE(order->nextNumber(QStringLiteral("B")), QStringLiteral("B00000000000001"));
        // Waybills count on their own; a number used by hand moves the counter past it.
        run(db(), QStringLiteral("INSERT INTO TBLFATUIRS (FTIRSIP, FATIRS_NO, CARI_KODU) VALUES ('3', 'A00000000000100', 'C001')"));
        // The waybill series continues after the hand-written 100, giving 101.
        QCOMPARE(erp.document(ErpDocumentType::SalesWaybill)->nextNumber(QStringLiteral("A")), QStringLiteral("A00000000000101"));
        // The order series is not moved by the waybill row and continues at 3.
        QCOMPARE(order->nextNumber(QStringLiteral("A")), QStringLiteral("A00000000000003"));
        // A prefix of two letters is rejected.
        QVERIFY_THROWS_EXCEPTION(ErpError, order->nextNumber(QStringLiteral("AB")));

        // Switch A off: no number is an error; on (the default): save takes the next one.
        auto manual = erp.document(ErpDocumentType::SalesOrder);
        manual->switchA(false);
        manual->header().setCustomerCode(QStringLiteral("C001"));
        manual->newLine(QStringLiteral("BSH-0986"));
        QVERIFY_THROWS_EXCEPTION(ErpError, manual->save());
        auto automatic = erp.document(ErpDocumentType::SalesOrder);
        automatic->header().setCustomerCode(QStringLiteral("C001"));
        automatic->newLine(QStringLiteral("BSH-0986"));
        automatic->save();
        // Orders of series A already reached 3 above, so the automatic number is 4.
        QCOMPARE(automatic->header().documentNumber(), QStringLiteral("A00000000000004"));
    }

    // Starts two copies of this test binary as children and checks that the numbers they take at
    // the same time never collide.
    void numbersAreUniqueAcrossProcesses()
    {
        QList<QProcess *> processes;
        for (int i = 0; i < 2; ++i) {
            auto *p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--take-numbers"), m_db->connectionText(), QStringLiteral("50")});
            // A child prints ready only after it has connected and opened its company.
            QVERIFY(p->waitForReadyRead(30000)); // connected and ready
            QCOMPARE(p->readLine(), QByteArray("ready\n"));
            processes << p;
        }
        // Both go signals are written before either child is waited on, so the two take numbers at
        // the same time.
        for (QProcess *p : processes) // both start taking at once
            p->write("go\n");
        for (QProcess *p : processes)
            QVERIFY(p->waitForBytesWritten(30000));
        QSet<QString> all;
        for (QProcess *p : processes) {
            QVERIFY(p->waitForFinished(60000));
            // A failing child's error text, written to stderr by main, becomes the failure
            // message.
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            const QStringList numbers = QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(numbers.size(), 50);
            for (const QString &n : numbers)
                QVERIFY2(QRegularExpression(QStringLiteral("^C\\d{14}$")).match(n).hasMatch(), qPrintable(n));
            all.unite(QSet<QString>(numbers.begin(), numbers.end()));
            delete p;
        }
        // 100 distinct numbers out of 2 × 50 means no number was handed out twice.
        QCOMPARE(all.size(), 100);
        // The series reached 100, the total both children took.
        QVERIFY(all.contains(QStringLiteral("C00000000000100")));
    }

    void conditionMode()
    {
        // Branch 1 is the one whose C_YEDEK16 is 'E' in the seed.
        OpenCompany erp(m_erp, 1);
        auto query = erp.kernel->newQuery(*erp.company);
        // Reads the branch flag back through the library's own query object.
        query->open(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =1"));
        QCOMPARE(query->fieldByName(QStringLiteral("C_YEDEK16")), QStringLiteral("E"));

        auto doc = erp.document(ErpDocumentType::SalesOrder);
        doc->switchA(false);
        doc->header().setDocumentNumber(QStringLiteral("K00000000000001"));
        doc->header().setCustomerCode(QStringLiteral("C001"));
        doc->header().setDate(1, kDate);
        doc->newLine(QStringLiteral("BSH-0986")).setQuantity(4);
        // conditionLine throws before the two condition operations have run.
        QVERIFY_THROWS_EXCEPTION(ErpError, doc->conditionLine(0)); // before the condition operations
        doc->conditionOperation1();
        doc->conditionOperation2();
        ErpLine &l = doc->conditionLine(0);
        QCOMPARE(l.paymentDays(), 30);
        QCOMPARE(l.dueDate(), kDate.addDays(30));
        QCOMPARE(l.price(), 90.0);
        QCOMPARE(doc->header().salesmanCode(), QStringLiteral("P01"));
        doc->save();

        // The saved header and line keep branch 1 and the values the conditions filled in.
        Statement h(db(), QStringLiteral("SELECT SUBE_KODU, ODEMEGUNU, ODEMETARIHI, PLA_KODU FROM TBLSIPAMAS"));
        h.open();
        QCOMPARE(h.integer("SUBE_KODU"), 1);
        QCOMPARE(h.integer("ODEMEGUNU"), 30);
        QCOMPARE(h.dateTime("ODEMETARIHI"), kDate.addDays(30));
        QCOMPARE(h.text("PLA_KODU"), QStringLiteral("P01"));
        Statement l2(db(), QStringLiteral("SELECT STHAR_ODEGUN, VADE_TARIHI FROM TBLSIPATRA"));
        l2.open();
        QCOMPARE(l2.integer("STHAR_ODEGUN"), 30);
        QCOMPARE(l2.dateTime("VADE_TARIHI"), kDate.addDays(30));
    }

    void queryClosesLinesAndPrintRendersTheDocument()
    {
        OpenCompany erp(m_erp);
        fillOrder(erp, QStringLiteral("S00000000000007"))->save();

        auto query = erp.kernel->newQuery(*erp.company);
        // The UPDATE names SIPATRA and uses GETDATE(), yet the check reads TBLSIPATRA, so this
        // shows the statement reached the stored order line.
        query->execute(QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = 'S00000000000007' "
                                      "AND STOK_KODU = 'BSH-0986' AND STRA_SIPKONT = '1'AND STHAR_ACIKLAMA = 'C001' "
                                      "AND STHAR_GCKOD = 'C'"));
        query->open(QStringLiteral("SELECT STHAR_HTUR, YEDEK17 FROM TBLSIPATRA WHERE STRA_SIPKONT = 1"));
        QCOMPARE(query->fieldByName(QStringLiteral("STHAR_HTUR")), QStringLiteral("K"));
        QVERIFY(!query->fieldByName(QStringLiteral("YEDEK17")).isEmpty());
        // An unknown field or table throws rather than returning empty.
        QVERIFY_THROWS_EXCEPTION(ErpError, query->fieldByName(QStringLiteral("YOK")));
        QVERIFY_THROWS_EXCEPTION(ErpError, query->execute(QStringLiteral("UPDATE YOK SET A = 1")));
        // An empty result gives an empty string instead of throwing.
        query->open(QStringLiteral("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE 1 = 0"));
        QCOMPARE(query->fieldByName(QStringLiteral("STHAR_HTUR")), QString());

        auto print = erp.kernel->newPrint(*erp.company);
        // No print handler is installed after init, so printing fails with its message.
        try {
            print->print(ErpDocumentType::SalesOrder, QStringLiteral("S00000000000007"), QStringLiteral("C001"));
            QFAIL("printed without a printer");
        } catch (const ErpError &e) {
            QCOMPARE(e.message(), QStringLiteral("Yazıcı tanımlı değil."));
        }
        QList<ErpPrintout> printed;
        // The handler captures each printout instead of sending it to a printer.
        setErpPrintHandler([&](const ErpPrintout &p) { printed << p; });
        print->print(ErpDocumentType::SalesOrder, QStringLiteral("S00000000000007"), QStringLiteral("C001"));
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0].documentNumber, QStringLiteral("S00000000000007"));
        const ErpPrintout &p = printed[0];
        QCOMPARE(p.title(), QStringLiteral("SATIŞ SİPARİŞİ"));
        QCOMPARE(p.customerCode, QStringLiteral("C001"));
        QCOMPARE(p.customerName, QStringLiteral("Yıldız Oto")); // stored in the ERP's letters
        QStringList codes;
        for (const ErpPrintLine &l : p.lines)
            codes << l.stockCode;
        QCOMPARE(codes, (QStringList{QStringLiteral("BSH-0986"), QStringLiteral("MNN-W712"), QStringLiteral("VAL-585")}));
        QCOMPARE(p.lines[0].quantity, 3.0);
        QCOMPARE(p.lines[0].netPrice, kNet1);
        // The line amount is quantity times net price, 3 × kNet1.
        QCOMPARE(p.lines[0].amount, 3 * kNet1);
        QCOMPARE(p.vat, kOrderVat);
        QCOMPARE(p.total, kOrderNet + kOrderVat + 125.5);
        // The number belongs to an order, so printing it as a waybill throws and the handler is
        // not called again.
        QVERIFY_THROWS_EXCEPTION(ErpError, print->print(ErpDocumentType::SalesWaybill, QStringLiteral("S00000000000007"),
                                                        QStringLiteral("C001")));
        QCOMPARE(printed.size(), 1);
    }
};

// A child process of numbersAreUniqueAcrossProcesses: takes numbers of series C and prints them.
static int takeNumbers(const QString &connectionText, int howMany)
{
    // The child is a new process, so it must install the engine itself before connecting.
    installEmbeddedEngine();
    Connection c(QStringLiteral("child"));
    c.open(connectionText);
    // Only the child's own connection is given to the library.
    OpenCompany erp(ErpDatabase{&c, {}, nullptr});
    auto doc = erp.document(ErpDocumentType::SalesOrder);
    // The flush makes ready reach the parent's waitForReadyRead and readLine through the pipe at
    // once.
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    // Blocks until the parent writes go. End of input returns 2 and takes no numbers.
    if (!std::fgets(go, sizeof go, stdin))
        return 2;
    for (int i = 0; i < howMany; ++i)
        std::printf("%s\n", qPrintable(doc->nextNumber(QStringLiteral("C"))));
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Runs as a child only with exactly three arguments after the program name. An AppError
    // becomes a line on stderr and exit code 1, which the parent shows.
    if (argc == 4 && qstrcmp(argv[1], "--take-numbers") == 0) {
        try {
            return takeNumbers(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
        } catch (const AppError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
    }
    // Otherwise the binary runs the tests as usual.
    TestErp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_erp.moc"
