#include "ListeModeli.h"
#include "Tahsilat.h"
#include "TahsilatSayfalari.h"
#include "TfrmTahsilat.h"

#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

void run(Connection &c, const QString &sql)
{
    Statement(c, sql).exec();
}

int sayi(Connection &c, const QString &sql)
{
    Statement q(c, sql);
    q.open();
    return q.result().rows.first().value(0).toInt();
}

struct Ortam {
    TestDatabase db;
    RecordingMessenger mesaj;
    Ortam()
    {
        QLocale::setDefault(QLocale::c());
        run(db.connection(), QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, il, ilce, PLASIYER_KODU) VALUES "
                                            "('C1', 'ŞİMŞEK OTO', 'BURSA', 'Osmangazi', 'PX'), "
                                            "('C2', 'ÇINAR OTO', 'İZMİR', 'Bornova', 'PY')"));
    }
    Connection &c() { return db.connection(); }
};

} // namespace

class TestTahsilat : public QObject
{
    Q_OBJECT
private slots:
    void tutar_data();
    void tutar();
    void ortalamaVade_data();
    void ortalamaVade();
    void tahsilatYazilirOkunur();
    void vadeKutusu_data();
    void vadeKutusu();
    void baskaGunlerListeyeGirmez();
    void gecersizTutarYazilmaz_data();
    void gecersizTutarYazilmaz();
    void birGuneBirZiyaret();
    void ziyaretSorusu_data();
    void ziyaretSorusu();
    void ziyaretListesi();
};

void TestTahsilat::tutar_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("beklenen"); // 0: refused
    QTest::newRow("whole") << QStringLiteral("250") << 250.0;
    QTest::newRow("decimal comma") << QStringLiteral("150,75") << 150.75;
    QTest::newRow("zero") << QStringLiteral("0") << 0.0;
    QTest::newRow("zero decimals") << QStringLiteral("0,00") << 0.0;
    QTest::newRow("negative") << QStringLiteral("-5") << 0.0;
    QTest::newRow("text") << QStringLiteral("yüz") << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
}

void TestTahsilat::tutar()
{
    QFETCH(QString, metin);
    QFETCH(double, beklenen);
    const std::optional<double> t = Tahsilat::tutar(metin);
    QCOMPARE(t.value_or(0.0), beklenen);
}

void TestTahsilat::ortalamaVade_data()
{
    QTest::addColumn<QList<int>>("gunler");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("15.5 to the even 16") << QList<int>{10, 21} << 16;
    QTest::newRow("2.5 to the even 2") << QList<int>{2, 3} << 2;
    QTest::newRow("past due dates") << QList<int>{-10, 4} << -3;
}

void TestTahsilat::ortalamaVade()
{
    QFETCH(QList<int>, gunler);
    QFETCH(int, beklenen);
    const QDate bugun(2026, 3, 1);
    ResultSet r;
    r.columns = {QStringLiteral("TL_VADE"), QStringLiteral("TL_MIKTAR")};
    for (int g : gunler)
        r.rows.append({bugun.addDays(g).toString(QStringLiteral("yyyy-MM-dd 00:00:00.000")), 100.0});
    QCOMPARE(Tahsilat::ortalamaVade(r, bugun), bugun.addDays(beklenen));
}

void TestTahsilat::tahsilatYazilirOkunur()
{
    Ortam o;
    const QDate bugun = QDate::currentDate();
    TfrmTahsilat w(o.c(), QStringLiteral("C1"), QStringLiteral("ŞİMŞEK OTO"), bugun, QStringLiteral("PX"));
    QVERIFY(!w.vade()->isEnabled());
    w.tip()->setCurrentText(QStringLiteral("Çek"));
    QVERIFY(w.vade()->isEnabled());
    w.vade()->setDate(bugun.addDays(30));
    w.miktar()->setText(QStringLiteral("1500"));
    w.not_()->setText(QStringLiteral("Elden"));
    QVERIFY(w.tahsilatEkle());
    QCOMPARE(w.tip()->currentText(), QStringLiteral("Nakit")); // entry line reset
    QCOMPARE(w.miktar()->text(), QStringLiteral("0"));
    w.miktar()->setText(QStringLiteral("500"));
    QVERIFY(w.tahsilatEkle());

    // Read back from the table, not from the window.
    const ResultSet r = Tahsilat::gunun(o.c(), QStringLiteral("C1"), bugun);
    QCOMPARE(r.rows.size(), 2);
    Statement q(o.c(), QStringLiteral("SELECT TL_TAHSILATSEKLI, TL_VADE, TL_MIKTAR, TL_NOT, TL_KAYDEDEN, TL_TARIH "
                                      "FROM TB_TAHSILATLISTESI ORDER BY TL_INCKEYNO"));
    q.open();
    QCOMPARE(q.text(QStringLiteral("TL_TAHSILATSEKLI")), QStringLiteral("Çek"));
    QCOMPARE(q.dateTime(QStringLiteral("TL_VADE")).date(), bugun.addDays(30));
    QCOMPARE(q.number(QStringLiteral("TL_MIKTAR")), 1500.0);
    QCOMPARE(q.text(QStringLiteral("TL_NOT")), QStringLiteral("Elden"));
    QCOMPARE(q.text(QStringLiteral("TL_KAYDEDEN")), QStringLiteral("PX"));
    QCOMPARE(q.dateTime(QStringLiteral("TL_TARIH")).date(), bugun);
    q.next();
    QCOMPARE(q.dateTime(QStringLiteral("TL_VADE")).date(), bugun); // cash: due today

    // 1500 in 30 days and 500 today: 22.5 days, to the even 22.
    QCOMPARE(w.model()->rowCount(), 2);
    QCOMPARE(w.durum(0), bugun.addDays(22).toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(w.durum(1), QStringLiteral("2,000.00"));
    QCOMPARE(w.durum(2), QStringLiteral("2"));

    o.mesaj.answerNext(true);
    w.kayitSil(0);
    QCOMPARE(o.mesaj.texts().last(), QStringLiteral("Kayıt silinecek eminmisiniz.."));
    QCOMPARE(Tahsilat::gunun(o.c(), QStringLiteral("C1"), bugun).rows.size(), 1);
    QCOMPARE(w.model()->rowCount(), 1);
}

// Each collection type against the "Vade" box: "Çek" and "Senet" (and no selection) keep
// a due date of their own; every other type is due today and the box is locked.
void TestTahsilat::vadeKutusu_data()
{
    QTest::addColumn<int>("sira"); // index in the type list; -1 none selected
    QTest::addColumn<bool>("vadeli");
    QTest::newRow("Nakit") << 0 << false;
    QTest::newRow("Çek") << 1 << true;
    QTest::newRow("Senet") << 2 << true;
    QTest::newRow("Havale") << 3 << false;
    QTest::newRow("K.Kartı") << 4 << false;
    QTest::newRow("Taksitli K.Kartı") << 5 << false;
    QTest::newRow("Virman") << 6 << false;
    QTest::newRow("no selection") << -1 << true;
}

void TestTahsilat::vadeKutusu()
{
    QFETCH(int, sira);
    QFETCH(bool, vadeli);
    Ortam o;
    const QDate bugun = QDate::currentDate();
    TfrmTahsilat w(o.c(), QStringLiteral("C1"), QStringLiteral("ŞİMŞEK OTO"), bugun, QStringLiteral("PX"));
    QCOMPARE(w.tip()->count(), 7);
    if (sira >= 0)
        QCOMPARE(w.tip()->itemText(sira), QString::fromUtf8(QTest::currentDataTag()));
    w.tip()->setCurrentText(QStringLiteral("Senet"));
    w.vade()->setDate(bugun.addDays(30));
    w.tip()->setCurrentIndex(sira);
    QCOMPARE(w.vade()->isEnabled(), vadeli);
    QCOMPARE(w.vade()->date(), vadeli ? bugun.addDays(30) : bugun);
}

// The window lists the collections of its customer and day only; a collection added while
// it shows another day is dated today and so stays out of that day's list.
void TestTahsilat::baskaGunlerListeyeGirmez()
{
    Ortam o;
    const QDate bugun = QDate::currentDate();
    const QDate dun = bugun.addDays(-1);
    Tahsilat::ekle(o.c(), {QStringLiteral("C1"), dun, QStringLiteral("Çek"), bugun.addDays(10), 100, {}, QStringLiteral("PX")});
    Tahsilat::ekle(o.c(), {QStringLiteral("C1"), dun, QStringLiteral("Senet"), bugun.addDays(30), 300, {}, QStringLiteral("PX")});
    Tahsilat::ekle(o.c(), {QStringLiteral("C1"), bugun, QStringLiteral("Nakit"), bugun, 1000, {}, QStringLiteral("PX")});
    Tahsilat::ekle(o.c(), {QStringLiteral("C1"), dun.addDays(-1), QStringLiteral("Nakit"), bugun, 50, {}, QStringLiteral("PX")});
    Tahsilat::ekle(o.c(), {QStringLiteral("C2"), dun, QStringLiteral("Nakit"), bugun, 70, {}, QStringLiteral("PY")});

    TfrmTahsilat w(o.c(), QStringLiteral("C1"), QStringLiteral("ŞİMŞEK OTO"), dun, QStringLiteral("PX"));
    QCOMPARE(w.model()->rowCount(), 2);
    // (100 × 10 + 300 × 30) / 400 = 25 days from today.
    QCOMPARE(w.durum(0), bugun.addDays(25).toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(w.durum(1), QStringLiteral("400.00"));
    QCOMPARE(w.durum(2), QStringLiteral("2"));

    w.miktar()->setText(QStringLiteral("20"));
    QVERIFY(w.tahsilatEkle());
    QCOMPARE(w.model()->rowCount(), 2);
    QCOMPARE(w.durum(1), QStringLiteral("400.00"));
    QCOMPARE(Tahsilat::gunun(o.c(), QStringLiteral("C1"), bugun).rows.size(), 2);
}

void TestTahsilat::gecersizTutarYazilmaz_data()
{
    QTest::addColumn<QString>("metin");
    QTest::newRow("zero") << QStringLiteral("0");
    QTest::newRow("negative") << QStringLiteral("-100");
    QTest::newRow("text") << QStringLiteral("abc");
}

void TestTahsilat::gecersizTutarYazilmaz()
{
    QFETCH(QString, metin);
    Ortam o;
    TfrmTahsilat w(o.c(), QStringLiteral("C1"), QStringLiteral("ŞİMŞEK OTO"), QDate::currentDate(), QStringLiteral("PX"));
    w.miktar()->setText(metin);
    QVERIFY(!w.tahsilatEkle());
    QCOMPARE(o.mesaj.entries().last().kind, MessageKind::Warning);
    QCOMPARE(w.miktar()->text(), metin); // kept for correction
    QCOMPARE(sayi(o.c(), QStringLiteral("SELECT count(*) FROM TB_TAHSILATLISTESI")), 0);
}

void TestTahsilat::birGuneBirZiyaret()
{
    Ortam o;
    const QDateTime simdi = QDateTime(QDate::currentDate(), QTime(10, 15));
    Tahsilat::Ziyaret z = Tahsilat::ziyaretOku(o.c(), QStringLiteral("C1"), simdi.date(), simdi);
    QVERIFY(z.yeni);
    z.notlar = QStringLiteral("İlk");
    Tahsilat::ziyaretKaydet(o.c(), z);
    // A second new visit of the same customer and day changes the one row.
    Tahsilat::Ziyaret ikinci = Tahsilat::ziyaretOku(o.c(), QStringLiteral("C1"), simdi.date().addDays(-1), simdi);
    QVERIFY(ikinci.yeni);
    ikinci.cikis = simdi.addSecs(3600);
    ikinci.notlar = QStringLiteral("İkinci");
    Tahsilat::ziyaretKaydet(o.c(), ikinci);
    QCOMPARE(sayi(o.c(), QStringLiteral("SELECT count(*) FROM TB_ZIYARET")), 1);

    const Tahsilat::Ziyaret okunan = Tahsilat::ziyaretOku(o.c(), QStringLiteral("C1"), simdi.date(), simdi.addDays(1));
    QVERIFY(!okunan.yeni);
    QCOMPARE(okunan.notlar, QStringLiteral("İkinci"));
    QCOMPARE(okunan.giris, simdi);
    QCOMPARE(okunan.cikis, simdi.addSecs(3600));
}

void TestTahsilat::ziyaretSorusu_data()
{
    QTest::addColumn<bool>("tahsilat");
    QTest::addColumn<bool>("cevap");
    QTest::addColumn<int>("ziyaret");
    QTest::newRow("collection: saved unasked") << true << false << 1;
    QTest::newRow("none, yes") << false << true << 1;
    QTest::newRow("none, no") << false << false << 0;
}

void TestTahsilat::ziyaretSorusu()
{
    QFETCH(bool, tahsilat);
    QFETCH(bool, cevap);
    QFETCH(int, ziyaret);
    Ortam o;
    {
        TfrmTahsilat w(o.c(), QStringLiteral("C1"), QStringLiteral("ŞİMŞEK OTO"), QDate::currentDate(), QStringLiteral("PX"));
        if (tahsilat) {
            w.miktar()->setText(QStringLiteral("100"));
            QVERIFY(w.tahsilatEkle());
        }
        w.ziyaretNotu()->setPlainText(QStringLiteral("Katalog bırakıldı"));
        o.mesaj.answerNext(cevap);
        w.accept();
    }
    QCOMPARE(o.mesaj.texts().contains(QStringLiteral("Ziyaret kaydı oluşturulsun mu?")), !tahsilat);
    QCOMPARE(sayi(o.c(), QStringLiteral("SELECT count(*) FROM TB_ZIYARET WHERE cari_kod = 'C1' AND notlar = 'Katalog bırakıldı'")),
             ziyaret);
}

void TestTahsilat::ziyaretListesi()
{
    Ortam o;
    const QDate bugun = QDate::currentDate();
    Tahsilat::ekle(o.c(), {QStringLiteral("C1"), bugun, QStringLiteral("Nakit"), bugun, 100, {}, QStringLiteral("PX")});
    Tahsilat::ekle(o.c(), {QStringLiteral("C1"), bugun, QStringLiteral("Havale"), bugun, 50.25, {}, QStringLiteral("PX")});
    Tahsilat::ekle(o.c(), {QStringLiteral("C2"), bugun.addDays(-40), QStringLiteral("Nakit"), bugun, 70, {}, {}});
    Tahsilat::ziyaretKaydet(o.c(), {true, QStringLiteral("C2"), bugun.addDays(-1), bugun.startOfDay(), bugun.startOfDay(), {}});

    TfrmTahsilatListesi liste(o.c());
    liste.baslangic()->setDate(bugun.addDays(-7));
    liste.bitis()->setDate(bugun);
    liste.getir();
    ListeModeli &m = *liste.model();
    QCOMPARE(m.rowCount(), 2); // C2's visit without a collection, C1's day; C2's old collection is outside
    QCOMPARE(m.alan(0, QStringLiteral("CARI_KOD")).toString(), QStringLiteral("C2"));
    QCOMPARE(m.alan(0, QStringLiteral("TAHSILAT")).toDouble(), 0.0);
    QCOMPARE(m.alan(1, QStringLiteral("CARI_KOD")).toString(), QStringLiteral("C1"));
    QCOMPARE(m.alan(1, QStringLiteral("TAHSILAT")).toDouble(), 150.25);
    QCOMPARE(m.alan(1, QStringLiteral("CARI_ISIM")).toString(), QStringLiteral("ŞİMŞEK OTO"));

    liste.plasiyerKodu = [] { return QStringLiteral("PX"); };
    liste.getir();
    QCOMPARE(m.rowCount(), 1);
    QCOMPARE(m.alan(0, QStringLiteral("CARI_KOD")).toString(), QStringLiteral("C1"));
}

QTEST_MAIN(TestTahsilat)
#include "tst_tahsilat.moc"
