/*
 * Tests the sales analysis queries and pages against a small hand-built database. Each test builds
 * its own Ortam and runs a SatisAnalizi query, either directly or through a page's getir. The
 * data-driven prosedurler binds values to each query's placeholders in the order they appear in
 * the text, then compares the record count and the sum of one column. The page tests work through
 * the pages' hooks (plasiyerKodu, kod, faturaAc, excelAktar) and their date or month boxes. They
 * then read the models, the charts, the double-click results and the RecordingMessenger.
 */
#include "AnalizSayfalari.h"
#include "CubukGrafik.h"
#include "ListeModeli.h"
#include "SatisAnalizi.h"
#include "TAyar.h"

#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <QtTest>

namespace {

// Runs one statement that has no bound values and returns no rows.
void run(Connection &c, const QString &sql)
{
    Statement(c, sql).exec();
}

// Builds the date-time text used by the inserts: the date, a space and a time that defaults to
// midnight.
QString gun(const QDate &d, const char *saat = "00:00:00.000")
{
    return d.toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(saat);
}

// Two salesmen, PX (premium 2 %, collections 0.5 %) with the customer C1 and PY with C2.
// PX: invoice F1 of March (net 1000: BOSCH 2 x 300, MANN 4 x 100; its BOSCH line came on
// waybill W2), a return R1 of April (net 100), a collection of 400 in March, a return
// credit (no collection), the waybill W1 waiting, today's order 1 (240, urgent courier)
// and order 3 ten days ago (60), today's card payment of 500 and an older one of 100.
// PY: invoice F2 (BOSCH 1 x 300), today's order 2 and card payment of 300.
struct Ortam {
    TestDatabase db;
    // Some tests check it to show that nothing was reported and that the wait depth is back at 0.
    RecordingMessenger mesaj;
    const QDate bugun = QDate::currentDate();
    // Both dates are in the current year, so the whole-year queries below include them; mart is
    // the 10th of March and nisan the 5th of April.
    const QDate mart = QDate(QDate::currentDate().year(), 3, 10);
    const QDate nisan = QDate(QDate::currentDate().year(), 4, 5);
    Ortam()
    {
        // Fixes the default locale, so number and date text does not depend on the machine.
        QLocale::setDefault(QLocale::c());
        Connection &c = db.connection();
        run(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, KOD1, PLASIYER_KODU) VALUES "
                              "('C1', 'ŞİMŞEK OTO', 'MRM', 'PX'), ('C2', 'ÇINAR OTO', 'EGE', 'PY')"));
        run(c, QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, PRIM_ORANI, TAHSILAT_PRIM_ORANI) VALUES "
                              "('PX', 'Plasiyer X', 2, 0.5), ('PY', 'Plasiyer Y', 3, 1)"));
        run(c, QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, MARKA) VALUES "
                              "('S1', 'Fren Balatası', 'BOSCH'), ('S2', 'Yağ Filtresi', 'MANN')"));
        // The net amounts in the expected figures equal GENELTOPLAM minus KDV: F1 1200 - 200 =
        // 1000, R1 120 - 20 = 100, F2 360 - 60 = 300. The FTIRSIP '3' rows are the waybills.
        run(c, QStringLiteral("INSERT INTO TBLFATUIRS (FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, GENELTOPLAM, KDV, "
                              "PLA_KODU, FATKALEM_ADEDI, ACIKLAMA) VALUES "
                              "('1', 'F1', 'C1', '%1', 2, 1200, 200, 'PX', 2, ''), "
                              "('2', 'R1', 'C1', '%2', 4, 120, 20, 'PX', 1, ''), "
                              "('1', 'F2', 'C2', '%1', 2, 360, 60, 'PY', 1, ''), "
                              "('3', 'W1', 'C1', '%2', 2, 600, 100, 'PX', 3, '17'), "
                              "('3', 'W2', 'C1', '%1', 2, 720, 120, 'PX', 1, '12')")
                   .arg(gun(mart), gun(nisan)));
        run(c, QStringLiteral("INSERT INTO TBLFATUEK (FKOD, FATIRSNO, CKOD, ACIK4) VALUES ('3', 'W1', 'C1', 'ACÝL SEVK')"));
        // F1's BOSCH line carries W2 as its waybill; no line names W1.
        run(c, QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_BGTIP, STHAR_ACIKLAMA, "
                              "STHAR_CARIKOD, STHAR_GCKOD, STHAR_GCMIK, STHAR_NF, STHAR_TARIH, IRSALIYE_NO) VALUES "
                              "('S1', 'F1', '1', 'F', 'C1', 'C1', 'C', 2, 300, '%1', 'W2'), "
                              "('S2', 'F1', '1', 'F', 'C1', 'C1', 'C', 4, 100, '%1', NULL), "
                              "('S1', 'F2', '1', 'F', 'C2', 'C2', 'C', 1, 300, '%1', NULL)")
                   .arg(gun(mart)));
        // The collection falls on March 20, still in March, which the monthly chart in
        // primCiftTiklama relies on.
        run(c, QStringLiteral("INSERT INTO tblcahar (cari_kod, TARIH, BELGE_NO, ACIKLAMA, HAREKET_TURU, PLASIYER_KODU, "
                              "borc, alacak) VALUES "
                              "('C1', '%1', 'TAH1', 'Nakit tahsilat', 'D', 'PX', 0, 400), "
                              "('C1', '%2', 'R1', 'Ýade Faturasý', 'C', 'PX', 0, 120), "
                              "('C1', '%1', 'F1', 'Satýþ Faturasý', 'B', 'PX', 1200, 0)")
                   .arg(gun(mart.addDays(10)), gun(nisan)));
        // Order 1 is today's and urgent, and order 3 is ten days old; both count for PX in the
        // queries below, and order 2 does not.
        run(c, QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, SEVKFIRMA, genel_toplam, onaylanmis, "
                              "plasiyermi, GONDERENID) VALUES "
                              "(1, 'C1', '%1', 'ACİL KURYE', 240, 'H', 'E', 'PX'), "
                              "(2, 'C2', '%1', 'KARGO', 120, 'H', 'H', 'C2'), "
                              "(3, 'C1', '%2', 'KARGO', 60, 'E', 'H', 'C1')")
                   .arg(gun(bugun, "10:15:00.000"), gun(bugun.addDays(-10), "09:00:00.000")));
        run(c, QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, netfiyat, "
                              "kdv_orani, kayit_id) VALUES "
                              "(1, 1, 'C1', 'S1', 2, 100, 20, 'PX'), (2, 1, 'C2', 'S2', 1, 100, 20, 'C2'), "
                              "(3, 1, 'C1', 'S2', 1, 50, 20, 'C1')"));
        // Only C1's 500 is dated today; its 100 is 40 days old and falls outside a one-day range.
        run(c, QStringLiteral("INSERT INTO tb_snlps_odeme (CARI_KOD, ISLEMTARIHI, BANKAADI, TUTAR) VALUES "
                              "('C1', '%1', 'Banka A', 500), ('C2', '%1', 'Banka B', 300), ('C1', '%2', 'Banka A', 100)")
                   .arg(gun(bugun, "11:00:00.000"), gun(bugun.addDays(-40))));
        // 'Toplantı' runs from three days ago to three days ahead and 'Eski' ended twenty days
        // ago, so exactly one notice is running now.
        run(c, QStringLiteral("INSERT INTO tb_plasiyerbildirim (BASLIK, ACIKLAMA, PLASIYER_KODU, BASLAMA_ZAMANI, "
                              "BITIS_ZAMANI) VALUES ('Toplantı', 'Pazartesi 09:30', NULL, '%1', '%2'), "
                              "('Eski', 'Bitti', NULL, '%3', '%4')")
                   .arg(gun(bugun.addDays(-3)), gun(bugun.addDays(3)), gun(bugun.addDays(-30)), gun(bugun.addDays(-20))));
        // C1 has 10 and 5.5 points, 15.5 in all.
        run(c, QStringLiteral("INSERT INTO tb_puan (CARI_KOD, TARIH, BELGE_NO, ACIKLAMA, PUAN) VALUES "
                              "('C1', '%1', 'F1', 'Fatura puanı', 10), ('C1', '%2', 'F9', 'Fatura puanı', 5.5), "
                              "('C2', '%1', 'F2', 'Fatura puanı', 7)")
                   .arg(gun(mart), gun(nisan)));
    }
    Connection &c() { return db.connection(); }
};

// Sums one column of a result through SatisAnalizi::toplam.
double toplamAlan(const ResultSet &rs, const QString &alan)
{
    return SatisAnalizi::toplam(rs, alan);
}

} // namespace

class TestAnaliz : public QObject
{
    Q_OBJECT
private slots:
    void prosedurler_data();
    void prosedurler();
    void primSatirlari();
    void bosKodKurali_data();
    void bosKodKurali();
    void varsayilanlar();
    void bosKodlaListeCalismaz();
    void secilmeyenPlasiyerdeGetirBirSeyYapmaz();
    void primCiftTiklama();
    void irsaliyeCiftTiklama();
    void ikinciSorguIlkiBossaCalismaz();
    void siparisAktarimiTumAlanlar();
    void bildirimGosterildikceYenilenir();
};

void TestAnaliz::prosedurler_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("degerler"); // the bound values in the order of the text
    QTest::addColumn<int>("satir");
    QTest::addColumn<QString>("alan");
    QTest::addColumn<double>("toplam");

    const QDate bugun = QDate::currentDate();
    const int yil = bugun.year();
    const QVariant yilBasi(QDate(yil, 1, 1)), yilSonu(QDate(yil, 12, 31)), bu(bugun);
    // A null string value that stands for no salesman code.
    const QVariant bos(QMetaType(QMetaType::QString));
    using namespace SatisAnalizi;
    // Today only order 1 (240) is PX's; the three values fill the salesman, the start and the end,
    // in that order.
    QTest::newRow("orders of today") << siparisAnalizSorgusu() << QVariantList{"PX", bu, bu} << 1
                                     << QStringLiteral("genel_toplam") << 240.0;
    // Widening the range to 30 days adds order 3: 240 + 60 = 300.
    QTest::newRow("orders of a month") << siparisAnalizSorgusu() << QVariantList{"PX", QVariant(bugun.addDays(-30)), bu}
                                       << 2 << QStringLiteral("genel_toplam") << 300.0;
    // Order 1's line is 2 x 100 with 20 % VAT, which gives 240.
    QTest::newRow("order lines with VAT") << siparisAnalizDetaySorgusu() << QVariantList{"PX", bu, bu} << 1
                                          << QStringLiteral("kdvnettutar") << 240.0;
    QTest::newRow("orders, no salesman") << siparisAnalizSorgusu() << QVariantList{bos, bu, bu} << 0
                                         << QStringLiteral("genel_toplam") << 0.0;
    QTest::newRow("orders, start after end") << siparisAnalizSorgusu() << QVariantList{"PX", bu, QVariant(bugun.addDays(-1))}
                                             << 0 << QStringLiteral("genel_toplam") << 0.0;
    QTest::newRow("card payments of today") << sanalPosSorgusu() << QVariantList{"PX", bu, bu} << 1
                                            << QStringLiteral("TUTAR") << 500.0;
    // PX's rows are sale F1 (net 1000 at 2 %, premium 20), collection 400 (at 0.5 %, premium 2)
    // and return R1 (net 100, premium -2). Premiums sum to 20 + 2 - 2 = 20 and amounts to 1000 +
    // 400 - 100 = 1300.
    QTest::newRow("premium of the year") << primSorgusu() << QVariantList{"PX", yilBasi, yilSonu} << 3
                                         << QStringLiteral("PRIM") << 20.0;
    QTest::newRow("premium amounts") << primSorgusu() << QVariantList{"PX", yilBasi, yilSonu} << 3
                                     << QStringLiteral("TUTAR") << 1300.0;
    // PY's only row is F2, net 300 at 3 %, which gives 9.
    QTest::newRow("premium of another salesman") << primSorgusu() << QVariantList{"PY", yilBasi, yilSonu} << 1
                                                 << QStringLiteral("PRIM") << 9.0;
    QTest::newRow("premium, start after end") << primSorgusu() << QVariantList{"PX", yilSonu, yilBasi} << 0
                                              << QStringLiteral("PRIM") << 0.0;
    // BOSCH 2 x 300 = 600 and MANN 4 x 100 = 400, both in March, give two rows totalling 1000; the
    // last two values are the first and last month.
    QTest::newRow("brands of the year") << plsMarkaSorgusu() << QVariantList{"PX", 1, 12} << 2
                                        << QStringLiteral("satis_tutari") << 1000.0;
    // All sales are in March, so April to December is empty.
    QTest::newRow("brands after March") << plsMarkaSorgusu() << QVariantList{"PX", 4, 12} << 0
                                        << QStringLiteral("satis_tutari") << 0.0;
    QTest::newRow("brands, start month after end") << plsMarkaSorgusu() << QVariantList{"PX", 5, 3} << 0
                                                   << QStringLiteral("satis_tutari") << 0.0;
    QTest::newRow("brands, no salesman") << plsMarkaSorgusu() << QVariantList{bos, 1, 12} << 0
                                         << QStringLiteral("satis_tutari") << 0.0;
    // Only the waiting waybill W1, with a total of 600, is listed.
    QTest::newRow("pending waybills") << irsaliyeSorgusu() << QVariantList{"PX"} << 1 << QStringLiteral("GENELTOPLAM")
                                      << 600.0;
    QTest::newRow("customer brands") << cariMarkaSorgusu() << QVariantList{"C2", 1, 12} << 1
                                     << QStringLiteral("satis_tutari") << 300.0;
    // C1's stock lines have quantities 2 + 4 = 6.
    QTest::newRow("customer brand stocks") << cariMarkaDetaySorgusu() << QVariantList{"C1", 1, 12} << 2
                                           << QStringLiteral("MIKTAR") << 6.0;
    QTest::newRow("points") << puanSorgusu() << QVariantList{"C1"} << 2 << QStringLiteral("PUAN") << 15.5;
    // Only 'Toplantı' is running; the expected sum of the text column is 0, so only the row count
    // matters here.
    QTest::newRow("notices running now") << bildirimSorgusu() << QVariantList{} << 1 << QStringLiteral("BASLIK") << 0.0;
}

void TestAnaliz::prosedurler()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, degerler);
    QFETCH(int, satir);
    QFETCH(QString, alan);
    QFETCH(double, toplam);
    Ortam o;
    Statement q(o.c(), sql);
    // Bind by the text's own placeholder names, in order.
    QRegularExpression yer(QStringLiteral(":(\\w+)"));
    // Each value takes the next placeholder found in the SQL, so degerler must list the values in
    // text order and must not have more values than the SQL has placeholders.
    auto it = yer.globalMatch(sql);
    for (const QVariant &d : degerler)
        q.bind(it.next().captured(1), d);
    q.open();
    QCOMPARE(q.recordCount(), satir);
    QCOMPARE(toplamAlan(q.result(), alan), toplam);
}

void TestAnaliz::primSatirlari()
{
    Ortam o;
    Statement q(o.c(), SatisAnalizi::primSorgusu());
    const int yil = QDate::currentDate().year();
    // Bound by name: salesman PX over the whole current year.
    q.bind(QStringLiteral("PLASIYERKODU"), QStringLiteral("PX"))
        .bind(QStringLiteral("BASLAMA"), QDate(yil, 1, 1))
        .bind(QStringLiteral("BITIS"), QDate(yil, 12, 31));
    q.open();
    QStringList gorulen;
    for (; !q.eof(); q.next())
        gorulen << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.text(QStringLiteral("TIPI")), q.text(QStringLiteral("BELGE_NO")),
                            q.text(QStringLiteral("CARI_ISIM")))
                       .arg(q.number(QStringLiteral("TUTAR")))
                       .arg(q.number(QStringLiteral("PRIM")));
    // The rows come as sale, collection, return, with the amounts and premiums worked out in
    // prosedurler_data; the return is negative.
    QCOMPARE(gorulen, QStringList({QStringLiteral("Satis Prim F1 ŞİMŞEK OTO 1000 20"),
                                   QStringLiteral("Tahsilat Prim TAH1 ŞİMŞEK OTO 400 2"),
                                   QStringLiteral("Iade Prim R1 ŞİMŞEK OTO -100 -2")}));
}

void TestAnaliz::bosKodKurali_data()
{
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("nullKurali");
    QTest::addColumn<bool>("verilir");
    QTest::addColumn<bool>("null");
    // With a code, both rules pass it as text; with an empty code, the Null rule passes a null
    // value and the unset rule passes nothing at all.
    QTest::newRow("code, null rule") << QStringLiteral("P001") << true << true << false;
    QTest::newRow("code, unset rule") << QStringLiteral("P001") << false << true << false;
    QTest::newRow("empty, null rule") << QString() << true << true << true;
    QTest::newRow("empty, unset rule") << QString() << false << false << false;
}

void TestAnaliz::bosKodKurali()
{
    QFETCH(QString, kod);
    QFETCH(bool, nullKurali);
    QFETCH(bool, verilir);
    QFETCH(bool, null);
    // kodDegeri returns an optional, which is empty when no value is to be given.
    const auto d = SatisAnalizi::kodDegeri(kod, nullKurali ? SatisAnalizi::BosKod::Null : SatisAnalizi::BosKod::Verilmez);
    QCOMPARE(d.has_value(), verilir);
    if (d) {
        QCOMPARE(d->isNull(), null);
        if (!null)
            QCOMPARE(d->toString(), kod);
    }
}

void TestAnaliz::varsayilanlar()
{
    Ortam o;
    const QDate bugun = QDate::currentDate();
    TfrmPlasiyerPrim prim(o.c(), TfrmPlasiyerPrim::Tur::Kendi);
    // The premium page opens on the whole current year, and the order analysis opens on today
    // only.
    QCOMPARE(prim.baslangic()->date(), QDate(bugun.year(), 1, 1));
    QCOMPARE(prim.bitis()->date(), QDate(bugun.year(), 12, 31));
    TfrmSiparisAnaliz siparis(o.c());
    QCOMPARE(siparis.baslangic()->date(), bugun);
    QCOMPARE(siparis.bitis()->date(), bugun);
    TfrmMarkaAnalizi marka(o.c(), TfrmMarkaAnalizi::Tur::Plasiyer);
    // The month boxes list twelve months by name from January to December, with the month number
    // as the item data.
    QCOMPARE(marka.baslangic()->count(), 12);
    QCOMPARE(marka.baslangic()->currentText(), QStringLiteral("Ocak"));
    QCOMPARE(marka.bitis()->currentText(), QStringLiteral("Aralık"));
    QCOMPARE(marka.bitis()->currentData().toInt(), 12);
}

void TestAnaliz::bosKodlaListeCalismaz()
{
    // The premium list leaves an empty code unset: nothing runs, the list stays closed and
    // nothing is reported.
    Ortam o;
    TfrmPlasiyerPrim prim(o.c(), TfrmPlasiyerPrim::Tur::Kendi);
    // The hook supplies the code the page runs for; here it is empty.
    prim.plasiyerKodu = [] { return QString(); };
    prim.getir();
    QVERIFY(!prim.model()->acik());
    // The order analysis passes it as NULL: it runs and answers nothing.
    TfrmSiparisAnaliz siparis(o.c());
    siparis.plasiyerKodu = [] { return QString(); };
    siparis.getir();
    QVERIFY(siparis.siparisler()->acik());
    QCOMPARE(siparis.siparisler()->rowCount(), 0);
    QVERIFY(o.mesaj.entries().isEmpty());
}

void TestAnaliz::secilmeyenPlasiyerdeGetirBirSeyYapmaz()
{
    Ortam o;
    TfrmPlasiyerPrim prim(o.c(), TfrmPlasiyerPrim::Tur::Secilen);
    TfrmMarkaAnalizi marka(o.c(), TfrmMarkaAnalizi::Tur::Secilen);
    // Pages for a chosen salesman leave their models closed while no salesman is chosen.
    prim.getir();
    marka.getir();
    QVERIFY(!prim.model()->acik());
    QVERIFY(!marka.model()->acik());

    // The box is filled with PX and PY from the database; choosing PY gives F2's single premium
    // row.
    plasiyerleriDoldur(prim.plasiyer(), PlasiyerListesiYukle(o.c()));
    QCOMPARE(prim.plasiyer()->count(), 2);
    prim.plasiyer()->setCurrentIndex(prim.plasiyer()->findData(QStringLiteral("PY")));
    prim.getir();
    QCOMPARE(prim.model()->rowCount(), 1);
    // No salesman codes: the box keeps what it had.
    plasiyerleriDoldur(prim.plasiyer(), {});
    QCOMPARE(prim.plasiyer()->count(), 2);
}

void TestAnaliz::primCiftTiklama()
{
    Ortam o;
    TfrmPlasiyerPrim prim(o.c(), TfrmPlasiyerPrim::Tur::Kendi);
    prim.plasiyerKodu = [] { return QStringLiteral("PX"); };
    QList<FaturaKimligi> acilan;
    prim.faturaAc = [&](const FaturaKimligi &f) { acilan << f; };
    prim.getir();
    QCOMPARE(prim.model()->rowCount(), 3);
    for (int r = 0; r < prim.model()->rowCount(); ++r)
        QCOMPARE(prim.ciftTikla(r), prim.model()->alan(r, QStringLiteral("TIPI")).toString() == QLatin1String("Satis Prim"));
    QCOMPARE(acilan.size(), 1);
    QCOMPARE(acilan[0].faturaNo, QStringLiteral("F1"));
    QCOMPARE(acilan[0].cariKodu, QStringLiteral("C1"));
    // The invoice is identified by its number, customer, date and customer name.
    QCOMPARE(acilan[0].tarih, o.mart);
    QCOMPARE(acilan[0].cariIsim, QStringLiteral("ŞİMŞEK OTO"));
    // The chart shows the premium per month from the same rows: March 20 + 2, April -2.
    QCOMPARE(prim.grafik()->degerler(), QList<double>({22.0, -2.0}));

    // The premium of any salesman opens nothing.
    TfrmPlasiyerPrim tum(o.c(), TfrmPlasiyerPrim::Tur::Secilen);
    // Shares the recording hook, so any invoice opened here would also be added to acilan.
    tum.faturaAc = prim.faturaAc;
    plasiyerleriDoldur(tum.plasiyer(), PlasiyerListesiYukle(o.c()));
    tum.plasiyer()->setCurrentIndex(tum.plasiyer()->findData(QStringLiteral("PX")));
    tum.getir();
    // On the chosen-salesman page even the first row opens nothing and returns false.
    QVERIFY(!tum.ciftTikla(0));
    QCOMPARE(acilan.size(), 1);
}

void TestAnaliz::irsaliyeCiftTiklama()
{
    Ortam o;
    TfrmBekleyenIrsaliye liste(o.c());
    liste.plasiyerKodu = [] { return QStringLiteral("PX"); };
    QList<FaturaKimligi> acilan;
    liste.faturaAc = [&](const FaturaKimligi &f) { acilan << f; };
    QVERIFY(!liste.ciftTikla(0)); // not open yet
    liste.getir();
    // After getir, row 0 is W1 and its date comes back as nisan.
    QVERIFY(liste.ciftTikla(0));
    QCOMPARE(acilan.size(), 1);
    QCOMPARE(acilan[0].faturaNo, QStringLiteral("W1"));
    QCOMPARE(acilan[0].tarih, o.nisan);
    // The ERP's letters are turned back for the grid.
    QCOMPARE(liste.model()->alan(0, QStringLiteral("ACIK4")).toString(), QStringLiteral("ACİL SEVK"));
}

void TestAnaliz::ikinciSorguIlkiBossaCalismaz()
{
    Ortam o;
    TfrmSiparisAnaliz siparis(o.c());
    siparis.plasiyerKodu = [] { return QStringLiteral("PX"); };
    // Days -5 to -4 hold no orders, so the line query never runs and the lines model stays closed.
    siparis.baslangic()->setDate(o.bugun.addDays(-5));
    siparis.bitis()->setDate(o.bugun.addDays(-4));
    siparis.getir();
    QCOMPARE(siparis.siparisler()->rowCount(), 0);
    QVERIFY(!siparis.detayAcik());
    QVERIFY(!siparis.satirlar()->acik());

    siparis.baslangic()->setDate(o.bugun.addDays(-30));
    siparis.bitis()->setDate(o.bugun);
    // Thirty days back to today holds orders 3 and 1; because order 1 is row 1, the older order 3
    // comes first.
    siparis.getir();
    QVERIFY(siparis.detayAcik());
    QCOMPARE(siparis.siparisler()->rowCount(), 2);
    // The lines shown are those of the focused order only, and urgent orders read in words.
    QCOMPARE(siparis.satirlar()->rowCount(), 1);
    QCOMPARE(siparis.satirlar()->alan(0, QStringLiteral("siparis_no")), siparis.siparisler()->alan(0, QStringLiteral("siparis_no")));
    QCOMPARE(siparis.siparisler()->alan(1, QStringLiteral("SEVKTIPI")).toString(), QStringLiteral("ACİL SEVK"));

    TfrmMarkaAnalizi cari(o.c(), TfrmMarkaAnalizi::Tur::Cari);
    cari.kod = [] { return QStringLiteral("C1"); };
    // Index 5 is June, after C1's only sales in March, so there are no brand rows and no stock
    // query runs.
    cari.baslangic()->setCurrentIndex(5);
    cari.getir();
    QCOMPARE(cari.model()->rowCount(), 0);
    QVERIFY(!cari.detayAcik());
    // From January the two brands appear, and the stock list shows the first brand's stock.
    cari.baslangic()->setCurrentIndex(0);
    cari.getir();
    QVERIFY(cari.detayAcik());
    QCOMPARE(cari.model()->rowCount(), 2);
    QCOMPARE(cari.stoklar()->rowCount(), 1); // the first brand's stock
    // The chart values per brand are BOSCH 600 and MANN 400.
    QCOMPARE(cari.grafik()->degerler(), QList<double>({600.0, 400.0}));
    // Both runs leave the wait depth at 0.
    QCOMPARE(o.mesaj.waitDepth(), 0);
}

void TestAnaliz::siparisAktarimiTumAlanlar()
{
    Ortam o;
    TfrmSiparisAnaliz siparis(o.c());
    siparis.plasiyerKodu = [] { return QStringLiteral("PX"); };
    // From 30 days back to the default end of today, orders 3 and 1 are listed.
    siparis.baslangic()->setDate(o.bugun.addDays(-30));
    int satir = -1, kolon = -1;
    QString sevk;
    // Captures the grid passed to the export: its row and column counts and the SEVKTIPI text of
    // the last row.
    siparis.excelAktar = [&](QTableView *grid) {
        satir = grid->model()->rowCount();
        kolon = grid->model()->columnCount();
        for (int c = 0; c < kolon; ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("SEVKTIPI"))
                sevk = grid->model()->index(satir - 1, c).data().toString();
    };
    siparis.getir();
    QCOMPARE(siparis.satirlar()->rowCount(), 1);
    // The orders level: every field of the procedure, the shipping type as its code.
    siparis.aktar(false);
    QCOMPARE(satir, 2);
    QCOMPARE(kolon, 15);
    QCOMPARE(sevk, QStringLiteral("A"));
    // The lines level: the lines of every listed order, not only the focused one's.
    siparis.aktar(true);
    QCOMPARE(satir, 2);
    QCOMPARE(kolon, 17);
}

void TestAnaliz::bildirimGosterildikceYenilenir()
{
    Ortam o;
    TfrmPlasiyerBildirim sayfa(o.c());
    sayfa.show();
    // Showing the page runs its query once, and one notice is running.
    QCOMPARE(sayfa.calismaSayisi(), 1);
    QCOMPARE(sayfa.model()->rowCount(), 1);
    // A new notice for PX that starts yesterday and has no end time.
    run(o.c(), QStringLiteral("INSERT INTO tb_plasiyerbildirim (BASLIK, ACIKLAMA, PLASIYER_KODU, BASLAMA_ZAMANI) "
                              "VALUES ('Hedef', 'Ay sonu', 'PX', '%1')")
                   .arg(gun(o.bugun.addDays(-1))));
    sayfa.hide();
    // Showing the page again after hiding it runs the query a second time and picks up the new
    // notice.
    sayfa.show();
    QCOMPARE(sayfa.calismaSayisi(), 2);
    QCOMPARE(sayfa.model()->rowCount(), 2);
    // The title gets the salesman code added in parentheses.
    QCOMPARE(sayfa.model()->alan(1, QStringLiteral("BASLIK")).toString(), QStringLiteral("Hedef (PX)"));
}

QTEST_MAIN(TestAnaliz)
#include "tst_analiz.moc"
