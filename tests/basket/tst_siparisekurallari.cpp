#include "SiparisEkleKurallari.h"

#include <QtTest>

using namespace SiparisEkleKurallari;

// The confirmation rules of the add-to-basket dialog as one table: what was typed, the
// item's minimum, box and discount cap, and what the dialog must do. A typed price (fiyat)
// first goes through the price -> discount link as leaving the price box does.
class TestSiparisEkleKurallari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onay_data();
    void onay();
};

void TestSiparisEkleKurallari::onay_data()
{
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<int>("minSip");
    QTest::addColumn<int>("koli");
    QTest::addColumn<QString>("cep");
    QTest::addColumn<QString>("fiyat"); // typed price; empty: not typed
    QTest::addColumn<double>("net");
    QTest::addColumn<int>("kisit");
    QTest::addColumn<bool>("kisitVar");
    QTest::addColumn<QString>("ozel");
    // expected
    QTest::addColumn<int>("sonuc");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<bool>("koliSor");
    QTest::addColumn<double>("hayir"); // written without the question or on "Hayır"
    QTest::addColumn<double>("evet");  // written on "Evet"
    QTest::addColumn<double>("cepSonuc");
    QTest::addColumn<double>("fiyatSonuc"); // the price box after the link
    QTest::addColumn<double>("ozelSonuc");  // the special price written

    const int S = Karar::Sessiz, R = Karar::Reddedildi, Y = Karar::Yaz;
    const QString kat = minimumKatMesaji();
    const QString gecersiz = miktarGecersizMesaji();
    const QString aralik = iskontoAralikMesaji();
    const QString koli10 = koliSorusu(10, QStringLiteral("ADET"));
    const auto satir = [](const char *ad) { return &QTest::newRow(ad); };

    // Box completion with 10 per box.
    *satir("koli10 q4") << "4" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << false << 4.0 << 4.0 << 0.0 << 100.0 << 0.0;
    *satir("koli10 q5") << "5" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << true << 5.0 << 10.0 << 0.0 << 100.0 << 0.0;
    *satir("koli10 q7") << "7" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << true << 7.0 << 10.0 << 0.0 << 100.0 << 0.0;
    *satir("koli10 q10") << "10" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << false << 10.0 << 10.0 << 0.0 << 100.0 << 0.0;
    *satir("koli10 q13") << "13" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << true << 13.0 << 20.0 << 0.0 << 100.0 << 0.0;
    *satir("koli10 q20") << "20" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << false << 20.0 << 20.0 << 0.0 << 100.0 << 0.0;
    *satir("koli10 q23") << "23" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << true << 23.0 << 30.0 << 0.0 << 100.0 << 0.0;
    *satir("koli10 q30") << "30" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << false << 30.0 << 30.0 << 0.0 << 100.0 << 0.0;
    *satir("one per box never asks") << "7" << 1 << 1 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << false << 7.0 << 7.0 << 0.0 << 100.0 << 0.0;
    *satir("no box never asks") << "7" << 1 << 0 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << false << 7.0 << 7.0 << 0.0 << 100.0 << 0.0;

    // Minimum multiple, checked on the typed quantity before the box question.
    *satir("min5 q12") << "12" << 5 << 1 << "0" << "" << 100.0 << 0 << false << "0" << R << kat << false << 0.0 << 0.0 << 0.0 << 100.0 << 0.0;
    *satir("min5 q15") << "15" << 5 << 1 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << false << 15.0 << 15.0 << 0.0 << 100.0 << 0.0;
    *satir("min3 koli10 q12") << "12" << 3 << 10 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << true << 12.0 << 20.0 << 0.0 << 100.0 << 0.0;
    *satir("min0 no rule") << "7" << 0 << 1 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << false << 7.0 << 7.0 << 0.0 << 100.0 << 0.0;
    *satir("grouped 1.000") << "1.000" << 5 << 1 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << false << 1000.0 << 1000.0 << 0.0 << 100.0 << 0.0;

    // Quantities that keep the dialog open.
    *satir("q0 silent") << "0" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << S << "" << false << 0.0 << 0.0 << 0.0 << 100.0 << 0.0;
    *satir("empty silent") << "" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << S << "" << false << 0.0 << 0.0 << 0.0 << 100.0 << 0.0;
    *satir("negative silent") << "-5" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << S << "" << false << 0.0 << 0.0 << 0.0 << 100.0 << 0.0;
    *satir("fraction") << "2,5" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << R << gecersiz << false << 0.0 << 0.0 << 0.0 << 100.0 << 0.0;
    *satir("text") << "on iki" << 1 << 10 << "0" << "" << 100.0 << 0 << false << "0" << R << gecersiz << false << 0.0 << 0.0 << 0.0 << 100.0 << 0.0;
    *satir("2^31") << "2147483648" << 1 << 1 << "0" << "" << 100.0 << 0 << false << "0" << R << gecersiz << false << 0.0 << 0.0 << 0.0 << 100.0 << 0.0;
    *satir("2^31-1") << "2147483647" << 1 << 1 << "0" << "" << 100.0 << 0 << false << "0" << Y << "" << false << 2147483647.0 << 2147483647.0 << 0.0 << 100.0 << 0.0;
    *satir("huge") << "99999999999999999999999" << 1 << 1 << "0" << "" << 100.0 << 0 << false << "0" << R << gecersiz << false << 0.0 << 0.0 << 0.0 << 100.0 << 0.0;

    // Pocket discount: the per-item cap applies only when the session caps discounts.
    *satir("cap 15, 15.5 capped") << "1" << 1 << 1 << "15,5" << "" << 100.0 << 15 << true << "0" << R << iskontoKisitMesaji(15) << false << 0.0 << 0.0 << 15.5 << 84.5 << 0.0;
    *satir("cap 15, 15.5 free") << "1" << 1 << 1 << "15,5" << "" << 100.0 << 15 << false << "0" << Y << "" << false << 1.0 << 1.0 << 15.5 << 84.5 << 0.0;
    *satir("cap 15, 15 capped") << "1" << 1 << 1 << "15" << "" << 100.0 << 15 << true << "0" << Y << "" << false << 1.0 << 1.0 << 15.0 << 85.0 << 0.0;
    *satir("discount 100") << "1" << 1 << 1 << "100" << "" << 250.0 << 0 << false << "0" << Y << "" << false << 1.0 << 1.0 << 100.0 << 0.0 << 0.0;
    *satir("discount 100.01") << "1" << 1 << 1 << "100,01" << "" << 100.0 << 0 << false << "0" << R << aralik << false << 0.0 << 0.0 << 100.01 << -0.01 << 0.0;
    *satir("discount -1") << "1" << 1 << 1 << "-1" << "" << 100.0 << 0 << false << "0" << R << aralik << false << 0.0 << 0.0 << -1.0 << 101.0 << 0.0;
    *satir("discount text") << "1" << 1 << 1 << "yüzde" << "" << 100.0 << 0 << false << "0" << R << aralik << false << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    *satir("special price text") << "1" << 1 << 1 << "0" << "" << 100.0 << 0 << false << "bedava" << R << ozelFiyatGecersizMesaji() << false << 0.0 << 0.0 << 0.0 << 100.0 << 0.0;
    *satir("special price -0,01") << "1" << 1 << 1 << "0" << "" << 100.0 << 0 << false << "-0,01" << R << ozelFiyatGecersizMesaji() << false << 0.0 << 0.0 << 0.0 << 100.0 << 0.0;
    *satir("special price with a pocket discount") << "1" << 1 << 1 << "10" << "" << 100.0 << 0 << false << "70" << Y << "" << false << 1.0 << 1.0 << 10.0 << 90.0 << 70.0;
    *satir("special price kept") << "1" << 1 << 1 << "0" << "" << 100.0 << 0 << false << "1.234,50 TL" << Y << "" << false << 1.0 << 1.0 << 0.0 << 100.0 << 1234.5;

    // Price typed: the discount follows, rounded to 2 decimals.
    *satir("price 90 net 100") << "1" << 1 << 1 << "0" << "90" << 100.0 << 0 << false << "0" << Y << "" << false << 1.0 << 1.0 << 10.0 << 90.0 << 0.0;
    *satir("price 66,67 net 200") << "1" << 1 << 1 << "0" << "66,67" << 200.0 << 0 << false << "0" << Y << "" << false << 1.0 << 1.0 << 66.67 << 66.67 << 0.0;
    *satir("price above net") << "1" << 1 << 1 << "0" << "120" << 100.0 << 0 << false << "0" << R << aralik << false << 0.0 << 0.0 << -20.0 << 120.0 << 0.0;
    *satir("price below 0") << "1" << 1 << 1 << "0" << "-1" << 100.0 << 0 << false << "0" << R << aralik << false << 0.0 << 0.0 << 101.0 << -1.0 << 0.0;
    *satir("price with net 0 keeps discount") << "1" << 1 << 1 << "5" << "90" << 0.0 << 0 << false << "0" << Y << "" << false << 1.0 << 1.0 << 5.0 << 0.0 << 0.0;
    *satir("discount 33,333 price") << "1" << 1 << 1 << "33,333" << "" << 10.0 << 0 << false << "0" << Y << "" << false << 1.0 << 1.0 << 33.333 << 6.67 << 0.0;
}

void TestSiparisEkleKurallari::onay()
{
    QFETCH(QString, miktar);
    QFETCH(int, minSip);
    QFETCH(int, koli);
    QFETCH(QString, cep);
    QFETCH(QString, fiyat);
    QFETCH(double, net);
    QFETCH(int, kisit);
    QFETCH(bool, kisitVar);
    QFETCH(QString, ozel);
    QFETCH(int, sonuc);
    QFETCH(QString, mesaj);
    QFETCH(bool, koliSor);
    QFETCH(double, hayir);
    QFETCH(double, evet);
    QFETCH(double, cepSonuc);
    QFETCH(double, fiyatSonuc);
    QFETCH(double, ozelSonuc);

    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    double fiyatKutusu = 0;
    if (!fiyat.isEmpty()) {
        // Leaving the price box: the discount follows when there is a net price, else the
        // price goes back to the one of the discount.
        const std::optional<double> f = sayiOku(fiyat, tr);
        QVERIFY(f);
        if (const std::optional<double> d = fiyattanIskonto(net, *f)) {
            cep = tr.toString(*d, 'f', 2);
            fiyatKutusu = *f;
        } else {
            QCOMPARE(net, 0.0);
            fiyatKutusu = iskontodanFiyat(net, *sayiOku(cep, tr));
        }
    } else if (const std::optional<double> d = sayiOku(cep, tr)) {
        fiyatKutusu = iskontodanFiyat(net, *d);
    }
    QCOMPARE(fiyatKutusu, fiyatSonuc);
    if (const std::optional<double> d = sayiOku(cep, tr))
        QCOMPARE(*d, cepSonuc);

    const Girdi g{miktar, cep, ozel, minSip, koli, kisit, kisitVar, QStringLiteral("ADET")};
    const Karar k = onayla(g, tr);
    QCOMPARE(int(k.sonuc), sonuc);
    QCOMPARE(k.mesaj, mesaj);
    QCOMPARE(k.koliSor, koliSor);
    if (k.sonuc == Karar::Yaz) {
        QCOMPARE(k.miktar, hayir);
        QCOMPARE(k.koliMiktari, evet);
        QCOMPARE(k.cepIsk, cepSonuc);
        QCOMPARE(k.ozelFiyat, ozelSonuc);
        QCOMPARE(k.soru, koliSor ? koliSorusu(koli, QStringLiteral("ADET")) : QString());
    }
}

QTEST_APPLESS_MAIN(TestSiparisEkleKurallari)
#include "tst_siparisekurallari.moc"
