#include "SiparisToplam.h"

#include "Statement.h"
#include "TestDatabase.h"

#include <QLocale>
#include <QtTest>

using namespace SiparisToplam;

Q_DECLARE_METATYPE(SiparisToplam::GenelIskontolar)

class TestSiparisToplam : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void toplamlar_data();
    void toplamlar();
    void veritabaniAyniSonuc();
    void karPuani_data();
    void karPuani();
};

// Two lines, hand computed:
//   A: 10 × 100, isk1 20, isk2 10 -> L = 0.72, net 720, VAT 20 %
//   B:  4 ×  50, no line discount -> L = 1,    net 200, VAT 10 %
// Brüt 1200, line discounts 280, N = 920.
void TestSiparisToplam::toplamlar_data()
{
    QTest::addColumn<GenelIskontolar>("genel");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("iskonto");
    QTest::addColumn<double>("kdv");
    QTest::addColumn<double>("isk1t");
    QTest::addColumn<double>("isk2t");
    QTest::addColumn<double>("isk3t");

    // G = 1: iskonto = 280; kdv = 720·0.20 + 200·0.10 = 164.
    QTest::newRow("no general discount") << GenelIskontolar{0, 0, 0} << 1.0 << 280.0 << 164.0 << 0.0 << 0.0 << 0.0;
    // G = 0.9·0.95 = 0.855: net after all = 920·0.855 = 786.6, iskonto = 1200 − 786.6 = 413.4;
    // kdv = 0.855·164 = 140.22; amounts 92, 0.05·828 = 41.4, 0.
    QTest::newRow("10, 5, 0") << GenelIskontolar{10, 5, 0} << 0.855 << 413.4 << 140.22 << 92.0 << 41.4 << 0.0;
    // G = 0.5·0.5·0.5 = 0.125: net 115, iskonto 1085, kdv 20.5; amounts 460, 230, 115.
    QTest::newRow("50, 50, 50 compound") << GenelIskontolar{50, 50, 50} << 0.125 << 1085.0 << 20.5 << 460.0 << 230.0
                                        << 115.0;
}

void TestSiparisToplam::toplamlar()
{
    QFETCH(GenelIskontolar, genel);
    const QList<Kalem> kalemler = {{100, 10, {20, 10, 0, 0, 0, 0}, 20}, {50, 4, {}, 10}};
    QCOMPARE(satirCarpani({20, 10, 0, 0, 0, 0}), 0.72);
    QTEST(genelCarpan(genel), "g");

    const Toplamlar t = hesapla(kalemler, genel);
    QCOMPARE(t.brut, 1200.0);
    QCOMPARE(t.satirIskonto, 280.0);
    QTEST(t.iskonto, "iskonto");
    QTEST(t.kdv, "kdv");
    QCOMPARE(t.araToplam(), 1200.0 - t.iskonto);
    QCOMPARE(t.genelToplam, t.araToplam() + t.kdv);
    QTEST(t.genelIskTutar[0], "isk1t");
    QTEST(t.genelIskTutar[1], "isk2t");
    QTEST(t.genelIskTutar[2], "isk3t");
}

// The statement on the ordering database gives what the plain function gives, under a
// locale whose decimal separator is a comma, and writes the header; lines of another
// customer with the same order number stay out.
void TestSiparisToplam::veritabaniAyniSonuc()
{
    const QLocale eski;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TestDatabase tdb;
    Connection &db = tdb.connection();
    Statement(db, QStringLiteral("insert into tb_siparis (siparis_no,cari_kodu,genel_isk1o,genel_isk2o,genel_isk3o) "
                                 "values (7,'120.01',10,5,0)")).exec();
    const auto line = [&](const QString &cari, double fiyat, double miktar, double isk1, double isk2, double kdv) {
        Statement(db, QStringLiteral("insert into tb_siparisdetay (siparis_no,cari_kodu,stok_kodu,brutfiyat,miktar,isk1,"
                                     "isk2,kdv_orani) values (7,:c,'X',:f,:m,:i1,:i2,:k)"))
            .bindText(QStringLiteral("c"), cari).bindDouble(QStringLiteral("f"), fiyat)
            .bindDouble(QStringLiteral("m"), miktar).bindDouble(QStringLiteral("i1"), isk1)
            .bindDouble(QStringLiteral("i2"), isk2).bindDouble(QStringLiteral("k"), kdv).exec();
    };
    line(QStringLiteral("120.01"), 100, 10, 20, 10, 20);
    line(QStringLiteral("120.01"), 50, 4, 0, 0, 10);
    line(QStringLiteral("999.99"), 1000, 1, 0, 0, 20);

    const Toplamlar t = yenile(db, 7);
    QLocale::setDefault(eski);
    QCOMPARE(t.brut, 1200.0);
    QCOMPARE(t.iskonto, 413.4);
    QCOMPARE(t.kdv, 140.22);

    Statement h(db, QStringLiteral("select brut_toplam,iskonto,kdv,genel_toplam,genel_isk1t,genel_isk2t,genel_isk3t "
                                   "from tb_siparis where siparis_no=7"));
    h.open();
    QCOMPARE(h.number(QStringLiteral("brut_toplam")), 1200.0);
    QCOMPARE(h.number(QStringLiteral("iskonto")), 413.4);
    QCOMPARE(h.number(QStringLiteral("kdv")), 140.22);
    QCOMPARE(h.number(QStringLiteral("genel_toplam")), 1200.0 - 413.4 + 140.22);
    QCOMPARE(h.number(QStringLiteral("genel_isk1t")), 92.0);
    QCOMPARE(h.number(QStringLiteral("genel_isk2t")), 41.4);
    QCOMPARE(h.number(QStringLiteral("genel_isk3t")), 0.0);

    QVERIFY_THROWS_EXCEPTION(std::exception, yenile(db, 8));
}

void TestSiparisToplam::karPuani_data()
{
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("alis");
    QTest::addColumn<QString>("puan");
    // margin = (net − alis)·100/net; each grade's upper bound belongs to it
    QTest::newRow("loss") << 100.0 << 120.0 << "H";
    QTest::newRow("0") << 100.0 << 100.0 << "H";
    QTest::newRow("0.5") << 100.0 << 99.5 << "G";
    QTest::newRow("5") << 100.0 << 95.0 << "G";
    QTest::newRow("6") << 100.0 << 94.0 << "F";
    QTest::newRow("10") << 100.0 << 90.0 << "F";
    QTest::newRow("15") << 100.0 << 85.0 << "E";
    QTest::newRow("20") << 100.0 << 80.0 << "D";
    QTest::newRow("25") << 100.0 << 75.0 << "C";
    QTest::newRow("30") << 100.0 << 70.0 << "B";
    QTest::newRow("31") << 100.0 << 69.0 << "A";
    QTest::newRow("no net total") << 0.0 << 0.0 << "H";
}

void TestSiparisToplam::karPuani()
{
    QFETCH(double, net);
    QFETCH(double, alis);
    QTEST(SiparisToplam::karPuani(net, alis), "puan");
}

QTEST_GUILESS_MAIN(TestSiparisToplam)
#include "tst_siparistoplam.moc"
