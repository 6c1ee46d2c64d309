#include "TFrmSiparisDetay.h"

#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

namespace {

void run(Connection &c, const QString &sql)
{
    Statement(c, sql).exec();
}

double header(Connection &c, const QString &kolon)
{
    Statement s(c, QStringLiteral("select %1 from tb_siparis where siparis_no=5").arg(kolon));
    s.open();
    return s.number(kolon);
}

// Order 5: two lines, 3 × 100 with isk1 10 and isk4 5, and 2 × 50; purchase prices give a
// margin of 12 % (grade "E").
struct Ortam {
    TestDatabase db;
    RecordingMessenger mesaj;
    SiparisDetayAyarlari ayar;
    Ortam()
    {
        Connection &c = db.connection();
        QLocale::setDefault(QLocale::c());
        run(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, PLASIYER_KODU) VALUES ('120.01', 'P01')"));
        run(c, QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, ALIS_FIAT1, BR1_PAYDA) VALUES "
                              "('A1', 'Balata', 75.24, 4), ('B2', 'Filtre', 44, 1)"));
        run(c, QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu) VALUES (5, '120.01', '120.01')"));
        run(c, QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, "
                              "isk4, kdv_orani) VALUES (5, 1, '120.01', 'A1', 3, 100, 10, 5, 20), "
                              "(5, 2, '120.01', 'B2', 2, 50, 0, 0, 10)"));
        run(c, QStringLiteral("INSERT INTO tblcahar (cari_kod, borc, alacak) VALUES ('120.01', 100, 0), ('120.01', 0, 250)"));
        ayar.siparisDegisim = true;
    }
};

} // namespace

class TestSiparisDetay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void miktar_data();
    void miktar();
    void acilis();
    void satirIslemleri();
    void siparisSil();
    void netsisKutusu_data();
    void netsisKutusu();
    void muhasebeOnayi();
};

void TestSiparisDetay::miktar_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("gecerli");
    QTest::newRow("3") << "3" << true;
    QTest::newRow("2.5") << "2.5" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("text") << "beş" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSiparisDetay::miktar()
{
    QLocale::setDefault(QLocale::c());
    QFETCH(QString, metin);
    QTEST(gecerliMiktar(metin).has_value(), "gecerli");
}

// Lines drawn by their discounts, and the grade from the stored net prices.
void TestSiparisDetay::acilis()
{
    Ortam o;
    Statement(o.db.connection(), QStringLiteral("update tb_siparisdetay set netfiyat=brutfiyat*0.9*0.95 where stok_kodu='A1'")).exec();
    Statement(o.db.connection(), QStringLiteral("update tb_siparisdetay set netfiyat=50 where stok_kodu='B2'")).exec();
    TFrmSiparisDetay w(o.db.connection(), {}, {}, o.ayar, QStringLiteral("D001"), 5);
    QCOMPARE(w.kalemTablosu()->rowCount(), 2);
    QCOMPARE(w.kalemTablosu()->item(0, 1)->text(), QStringLiteral("A1"));
    // isk4 > 0 is drawn light red
    QCOMPARE(w.kalemTablosu()->item(0, 1)->background().color(), QColor(255, 138, 138));
    QVERIFY(w.kalemTablosu()->item(1, 1)->background().style() == Qt::NoBrush);
    // nettoplam 256.5 + 100 = 356.5, alis 225.72 + 88 = 313.72: margin 12.0 % -> "E"
    QCOMPARE(w.puan(), QStringLiteral("E"));
    // 100 debit, 250 credit: the balance shows without a sign
    QCOMPARE(w.bakiyeMetni(), QStringLiteral("150.00"));
    QVERIFY(o.mesaj.entries().isEmpty());
}

// A quantity of 0 is refused and changes nothing; an edit and a delete each bring the
// header totals along.
void TestSiparisDetay::satirIslemleri()
{
    Ortam o;
    Connection &c = o.db.connection();
    TFrmSiparisDetay w(c, {}, {}, o.ayar, QStringLiteral("D001"), 5);
    const int a1 = w.kalemTablosu()->item(0, 0)->data(Qt::UserRole).toInt();
    const int b2 = w.kalemTablosu()->item(1, 0)->data(Qt::UserRole).toInt();

    QVERIFY(!w.satirGuncelle(a1, 0, {10, 0, 0, 5, 0, 0}));
    QCOMPARE(o.mesaj.texts().last(), QStringLiteral("İşlem Tamamlanamadı.."));

    // 4 × 100, no discounts; B2 2 × 50: brüt 500, kdv 80 + 10 = 90
    QVERIFY(w.satirGuncelle(a1, 4, {0, 0, 0, 0, 0, 0}));
    QCOMPARE(header(c, QStringLiteral("brut_toplam")), 500.0);
    QCOMPARE(header(c, QStringLiteral("kdv")), 90.0);
    QCOMPARE(w.toplamMetni(QStringLiteral("genel_toplam")), QStringLiteral("590.00"));

    o.mesaj.answerNext(false);
    w.satirSil(b2);
    QCOMPARE(w.kalemTablosu()->rowCount(), 2);
    o.mesaj.answerNext(true);
    w.satirSil(b2);
    QCOMPARE(w.kalemTablosu()->rowCount(), 1);
    QCOMPARE(header(c, QStringLiteral("brut_toplam")), 400.0);
    QCOMPARE(w.toplamMetni(QStringLiteral("genel_toplam")), QStringLiteral("480.00"));
}

void TestSiparisDetay::siparisSil()
{
    Ortam o;
    Connection &c = o.db.connection();
    TFrmSiparisDetay w(c, {}, {}, o.ayar, QStringLiteral("D001"), 5);
    o.mesaj.answerNext(true);
    w.siparisiSil();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    Statement s(c, QStringLiteral("select onaylanmis, ONAYLAYAN from tb_siparis where siparis_no=5"));
    s.open();
    QCOMPARE(s.text(QStringLiteral("onaylanmis")), QStringLiteral("S"));
    QCOMPARE(s.text(QStringLiteral("ONAYLAYAN")), QStringLiteral("D001"));
    // the lines stay
    Statement k(c, QStringLiteral("select count(*) as n from tb_siparisdetay where siparis_no=5"));
    k.open();
    QCOMPARE(k.integer(QStringLiteral("n")), 2);
}

// "Basım" starts from ISPRINTCHECK; the salesman selector shows only with ISPLSCHANGE and
// lines, each salesman code once, the customer card's chosen.
void TestSiparisDetay::netsisKutusu_data()
{
    QTest::addColumn<bool>("basim");
    QTest::addColumn<bool>("plasiyerDegisimi");
    QTest::addColumn<bool>("kalemVar");
    QTest::addColumn<bool>("seciciGorunur");
    QTest::newRow("both off") << false << false << true << false;
    QTest::newRow("both on") << true << true << true << true;
    QTest::newRow("salesman change, no lines") << false << true << false << false;
}

void TestSiparisDetay::netsisKutusu()
{
    QFETCH(bool, basim);
    QFETCH(bool, plasiyerDegisimi);
    QFETCH(bool, kalemVar);
    QFETCH(bool, seciciGorunur);
    Ortam o;
    Connection &c = o.db.connection();
    run(c, QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, ADI, PLASIYER_KODU) VALUES "
                          "('ali', 'Ali Yılmaz', 'P01'), ('ayse', 'Ayşe Şahin', 'P02'), ('d1', 'Destek', 'P01')"));
    if (!kalemVar)
        run(c, QStringLiteral("delete from tb_siparisdetay"));
    o.ayar.basim = basim;
    o.ayar.plasiyerDegisimi = plasiyerDegisimi;
    TFrmSiparisDetay w(c, {}, {}, o.ayar, QStringLiteral("D001"), 5);
    QCOMPARE(w.basimKutusu()->isChecked(), basim);
    QCOMPARE(w.basimKutusu()->text(), QStringLiteral("Basım"));
    QComboBox *secici = w.plasiyerSecici();
    QCOMPARE(secici->isVisibleTo(&w), seciciGorunur);
    if (!seciciGorunur)
        return;
    const QAbstractItemModel *m = secici->model();
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Plasiyer Kodu"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Açıklama"));
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("P02"));
    QCOMPARE(m->index(1, 1).data().toString(), QStringLiteral("Ayşe Şahin"));
    QCOMPARE(secici->currentText(), QStringLiteral("P01"));
}

// With the aging hook set, the accounting approval shows the ordering customer's aging before
// its question; the approval itself is unchanged.
void TestSiparisDetay::muhasebeOnayi()
{
    Ortam o;
    Connection &c = o.db.connection();
    run(c, QStringLiteral("update tb_siparis set muhasebe_onay='H', kayit_carikodu='120.02' where siparis_no=5"));
    o.ayar.muhasebeOnay = true;
    TFrmSiparisDetay w(c, {}, {}, o.ayar, QStringLiteral("D001"), 5);
    QStringList gorulen;
    w.yaslandirmaGoster = [&](const QString &cari) { gorulen << cari + QStringLiteral("/") + QString::number(o.mesaj.entries().size()); };
    o.mesaj.answerNext(true);
    w.muhasebeOnayla();
    QCOMPARE(gorulen, QStringList{QStringLiteral("120.02/0")});
    Statement s(c, QStringLiteral("select muhasebe_onay, onaylayan from tb_siparis where siparis_no=5"));
    s.open();
    QCOMPARE(s.text(QStringLiteral("muhasebe_onay")), QStringLiteral("E"));
    QCOMPARE(s.text(QStringLiteral("onaylayan")), QStringLiteral("D001"));
}

QTEST_MAIN(TestSiparisDetay)
#include "tst_siparisdetay.moc"
