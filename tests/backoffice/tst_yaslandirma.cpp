#include "CubukGrafik.h"
#include "ListeModeli.h"
#include "TfrmBolgeYaslandirma.h"
#include "TfrmYaslandirmaPaneli.h"
#include "Yaslandirma.h"

#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QTableView>
#include <QtTest>

namespace {

void run(Connection &c, const QString &sql)
{
    Statement(c, sql).exec();
}

QDateTime gun(int fark)
{
    return QDate::currentDate().addDays(fark).startOfDay();
}

// C1 (salesman PX): debits 1000 due 40 days ago, 500 due 10 days ago, 300 due in 5 days;
// a payment of 600. Oldest first, the payment leaves 400 of the first debit open:
//   open 400 (40 days), 500 (10 days), 300 (-5 days); running 400, 900, 1200
//   delay of the overdue ones (400*40 + 500*10) / 900 = 23.3 -> 23
//   average due (16000 + 5000 - 1500) / 1200 = 16.25 days ago -> today - 16
// C2 (salesman PY): 100 overdue for 400 days, outside every range. C3: paid in full.
// C4: no movement at all.
struct Ortam {
    TestDatabase db;
    RecordingMessenger mesaj;
    Ortam()
    {
        QLocale::setDefault(QLocale::c());
        Connection &c = db.connection();
        run(c, QStringLiteral("INSERT INTO tb_bolge (KOD, ACIKLAMA) VALUES ('R1', 'MARMARA')"));
        run(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, adres1, il, ilce, tel1, KOSUL_KODU, "
                              "PLASIYER_KODU, KOD1, VADE_GUNU, cari_durumu) VALUES "
                              "('C1', 'ŞİMŞEK OTO', 'Sanayi 4', 'BURSA', 'Osmangazi', '0224', 'K1', 'PX', 'R1', 30, 'B'), "
                              "('C2', 'ÇINAR OTO', '', 'İZMİR', 'Bornova', '', 'K2', 'PY', 'R1', 60, ''), "
                              "('C3', 'DOĞAN OTO', '', 'BURSA', 'Nilüfer', '', 'K1', 'PX', 'R1', 30, ''), "
                              "('C4', 'EMRE OTO', '', 'BURSA', 'Nilüfer', '', 'K1', 'PX', 'R1', 30, '')"));
        run(c, QStringLiteral("INSERT INTO TBLCASABITEK (CARI_KOD, KULL2S, KULL3S, KULL4S, KULL6S, KULL8S, KULL8N) "
                              "VALUES ('C1', N'Haftal\u00FDk', 'A', 'Not', N'Ay\u00FEe', 'Risk limiti', 75000)"));
        const auto ekle = [&](const char *cari, int tarih, int vade, const char *belge, double borc, double alacak) {
            Statement(c, QStringLiteral("INSERT INTO tblcahar (cari_kod, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU, "
                                        "borc, alacak) VALUES (:cari, :tarih, :vade, :belge, :aciklama, :tur, :borc, :alacak)"))
                .bindText(QStringLiteral("cari"), QLatin1String(cari))
                .bindDateTime(QStringLiteral("tarih"), gun(tarih))
                .bindDateTime(QStringLiteral("vade"), gun(vade))
                .bindText(QStringLiteral("belge"), QLatin1String(belge))
                .bindText(QStringLiteral("aciklama"), QStringLiteral("Sat\u00FD\u00FE Faturas\u00FD"))
                .bindText(QStringLiteral("tur"), borc > 0 ? QStringLiteral("B") : QStringLiteral("G"))
                .bindDouble(QStringLiteral("borc"), borc)
                .bindDouble(QStringLiteral("alacak"), alacak)
                .exec();
        };
        ekle("C1", -25, 5, "F3", 300, 0); // entered first, due last
        ekle("C1", -70, -40, "F1", 1000, 0);
        ekle("C1", -40, -10, "F2", 500, 0);
        ekle("C1", -20, -20, "T1", 0, 600);
        ekle("C2", -430, -400, "F9", 100, 0);
        ekle("C3", -50, -20, "F5", 250, 0);
        ekle("C3", -10, -10, "T5", 0, 250);
    }
};

} // namespace

class TestYaslandirma : public QObject
{
    Q_OBJECT
private slots:
    void rapor();
    void borcYok();
    void kosulSatiri_data();
    void kosulSatiri();
    void panel();
    void bolgeListesi_data();
    void bolgeListesi();
    void aralikSinirlari_data();
    void aralikSinirlari();
};

void TestYaslandirma::rapor()
{
    Ortam o;
    const Yaslandirma::Sonuc s = Yaslandirma::getir(o.db.connection(), QStringLiteral("C1"));
    QVERIFY(s.hata.isEmpty());
    QCOMPARE(s.satirlar.rows.size(), 3);
    // FISNO, TUTAR, ADAT, GUN, TOPLAM of each open item, oldest due first.
    const QList<QVariantList> beklenen = {{QStringLiteral("F1"), 400.0, 16000.0, 40, 400.0},
                                          {QStringLiteral("F2"), 500.0, 5000.0, 10, 900.0},
                                          {QStringLiteral("F3"), 300.0, -1500.0, -5, 1200.0}};
    for (int r = 0; r < 3; ++r) {
        const QVariantList &row = s.satirlar.rows[r];
        QCOMPARE(row[1].toString(), beklenen[r][0].toString());
        QCOMPARE(row[4].toDouble(), beklenen[r][1].toDouble());
        QCOMPARE(row[5].toDouble(), beklenen[r][2].toDouble());
        QCOMPARE(row[6].toInt(), beklenen[r][3].toInt());
        QCOMPARE(row[7].toDouble(), beklenen[r][4].toDouble());
        QCOMPARE(tarihDegeri(row[3]).toDateTime().date(), QDate::currentDate().addDays(-beklenen[r][3].toInt()));
    }
    QCOMPARE(s.gecikmeGun, 23);
    QCOMPARE(s.odemeVade, QDate::currentDate().addDays(-16));
    QCOMPARE(s.isim, QStringLiteral("ŞİMŞEK OTO"));
    QCOMPARE(s.kosul, QStringLiteral("K1"));

    const Rapor r = Yaslandirma::rapor(s, QStringLiteral("C1"), QStringLiteral("FİRMA"), QString());
    QCOMPARE(r.satirlar.size(), 3);
    QCOMPARE(r.satirlar[0][2].toString(), QStringLiteral("Satış Faturası")); // ERP letters shown as Turkish
    QCOMPARE(r.toplamlar[0].deger, QStringLiteral("1,200.00"));
    QVERIFY(r.sonSatirlar[0].startsWith(QStringLiteral("Toplam Gecikme Günü")));
    QVERIFY(r.sonSatirlar[0].endsWith(QStringLiteral(": 23")));
    QVERIFY(r.sonSatirlar[1].endsWith(QDate::currentDate().addDays(-16).toString(QStringLiteral(": dd.MM.yyyy"))));
}

void TestYaslandirma::borcYok()
{
    Ortam o;
    for (const char *cari : {"C3", "C4"}) {
        o.mesaj.clear();
        bool onizlendi = false;
        Yaslandirma::goster(o.db.connection(), QLatin1String(cari), QStringLiteral("FİRMA"), true, nullptr,
                            [&](const Rapor &) { onizlendi = true; });
        QVERIFY(!onizlendi);
        QCOMPARE(o.mesaj.texts(), QStringList{QStringLiteral("Müşterinin borcu bulunmamaktadır.")});
        QCOMPARE(o.mesaj.entries().first().kind, MessageKind::Positive);
    }
}

void TestYaslandirma::kosulSatiri_data()
{
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QString>("kosul");
    QTest::newRow("bayi") << false << QString();
    QTest::newRow("plasiyer") << true << QStringLiteral("K1");
}

void TestYaslandirma::kosulSatiri()
{
    QFETCH(bool, plasiyer);
    QFETCH(QString, kosul);
    Ortam o;
    std::optional<Rapor> rapor;
    Yaslandirma::goster(o.db.connection(), QStringLiteral("C1"), QStringLiteral("FİRMA"), plasiyer, nullptr,
                        [&](const Rapor &r) { rapor = r; });
    QVERIFY(rapor);
    QCOMPARE(rapor->baslik, QStringLiteral("FİRMA"));
    const RaporAlani &satir = rapor->ustAlanlar.last();
    QCOMPARE(satir.etiket, QStringLiteral("Koşul"));
    QCOMPARE(satir.deger, kosul);
}

void TestYaslandirma::panel()
{
    Ortam o;
    TfrmYaslandirmaPaneli p(o.db.connection());
    QVERIFY(!p.doldur(QStringLiteral("C3"))); // nothing open: nothing changes
    QCOMPARE(p.model()->rowCount(), 0);
    QVERIFY(p.doldur(QStringLiteral("C1")));
    QCOMPARE(p.model()->rowCount(), 3);
    const QColor kirmizi(255, 119, 119);
    for (int r = 0; r < 3; ++r) {
        const QVariant renk = p.model()->data(p.model()->index(r, 0), Qt::BackgroundRole);
        QCOMPARE(renk.isValid() && renk.value<QColor>() == kirmizi, r < 2);
    }
    QCOMPARE(p.model()->alan(1, QStringLiteral("ORTALAMA")).toInt(), 23);
    QCOMPARE(p.model()->alan(2, QStringLiteral("ORTALAMA")).toInt(), 16);
    QVERIFY(p.grid()->isColumnHidden(p.model()->kolon(QStringLiteral("KirmiziMi"))));
    QCOMPARE(p.alan(QStringLiteral("edtOps")), QStringLiteral("Haftalık"));
    QCOMPARE(p.alan(QStringLiteral("edtMko")), QStringLiteral("Ayşe"));
    QCOMPARE(p.alan(QStringLiteral("edtGecikmeGun")), QStringLiteral("23"));
    QCOMPARE(p.alan(QStringLiteral("edtVadeKontrol")), QStringLiteral("Risk limiti 75,000.00"));
    QCOMPARE(p.altToplam(), QStringLiteral("Toplam: 1,200    Gün: 40"));
    QCOMPARE(p.grafik()->degerler(), (QList<double>{300, 500, 0, 400, 0, 0}));
}

void TestYaslandirma::bolgeListesi_data()
{
    QTest::addColumn<QString>("plasiyer");
    QTest::addColumn<QStringList>("cariler");
    QTest::newRow("salesman") << QStringLiteral("PX") << QStringList{QStringLiteral("C1")};
    QTest::newRow("every region") << QString() << QStringList{QStringLiteral("C1"), QStringLiteral("C2")};
}

void TestYaslandirma::bolgeListesi()
{
    QFETCH(QString, plasiyer);
    QFETCH(QStringList, cariler);
    Ortam o;
    TfrmBolgeYaslandirma sayfa(o.db.connection());
    sayfa.plasiyerKodu = [&] { return plasiyer; };
    sayfa.yenile();
    ListeModeli &m = *sayfa.model();
    QStringList gelen;
    for (int r = 0; r < m.rowCount(); ++r)
        gelen << m.alan(r, QStringLiteral("CARI_KOD")).toString();
    QCOMPARE(gelen, cariler);
    const int c1 = int(gelen.indexOf(QStringLiteral("C1")));
    QCOMPARE(m.alan(c1, QStringLiteral("KOD_ACIKLAMA")).toString(), QStringLiteral("MARMARA"));
    QCOMPARE(m.alan(c1, QStringLiteral("BAKIYE")).toDouble(), 1200.0);
    QCOMPARE(m.alan(c1, QStringLiteral("KILIT")).toString(), QStringLiteral("B"));
    QCOMPARE(m.alan(c1, QStringLiteral("VADE")).toInt(), 30);
    const double s[6] = {300, 500, 0, 400, 0, 0};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(m.alan(c1, QStringLiteral("S%1").arg(i + 1)).toDouble(), s[i]);
    if (plasiyer.isEmpty()) {
        // Overdue for longer than the last range: in the balance only.
        const int c2 = int(gelen.indexOf(QStringLiteral("C2")));
        QCOMPARE(m.alan(c2, QStringLiteral("BAKIYE")).toDouble(), 100.0);
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(m.alan(c2, QStringLiteral("S%1").arg(i)).toDouble(), 0.0);
    }
    QCOMPARE(sayfa.grafik()->degerler(), (QList<double>{300, 500, 0, 400, 0, 0}));
    QVERIFY(sayfa.altToplam().startsWith(plasiyer.isEmpty() ? QStringLiteral("Bakiye: 1,300.00")
                                                            : QStringLiteral("Bakiye: 1,200.00")));
}

// One debt of 100 overdue by a given number of days (negative: not yet due): the region
// list puts it in the range whose first and last day the caption names, or in none; the
// panel draws it red once it is due, today included.
void TestYaslandirma::aralikSinirlari_data()
{
    QTest::addColumn<int>("gecikme");
    QTest::addColumn<int>("aralik"); // 1..6 for S1..S6, 0 for none
    QTest::addColumn<bool>("kirmizi");
    QTest::newRow("due in 61 days") << -61 << 0 << false;
    QTest::newRow("due in 60 days, S1 first day") << -60 << 1 << false;
    QTest::newRow("due tomorrow") << -1 << 1 << false;
    QTest::newRow("due today, S1 last day, red") << 0 << 1 << true;
    QTest::newRow("1 day, S2 first day") << 1 << 2 << true;
    QTest::newRow("15 days, S2 last day") << 15 << 2 << true;
    QTest::newRow("16 days, S3 first day") << 16 << 3 << true;
    QTest::newRow("30 days, S3 last day") << 30 << 3 << true;
    QTest::newRow("31 days, S4 first day") << 31 << 4 << true;
    QTest::newRow("45 days, S4 last day") << 45 << 4 << true;
    QTest::newRow("46 days, S5 first day") << 46 << 5 << true;
    QTest::newRow("90 days, S5 last day") << 90 << 5 << true;
    QTest::newRow("91 days, S6 first day") << 91 << 6 << true;
    QTest::newRow("360 days, S6 last day") << 360 << 6 << true;
    QTest::newRow("361 days") << 361 << 0 << true;
}

void TestYaslandirma::aralikSinirlari()
{
    QFETCH(int, gecikme);
    QFETCH(int, aralik);
    QFETCH(bool, kirmizi);
    Ortam o;
    Connection &c = o.db.connection();
    run(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, PLASIYER_KODU, KOD1, VADE_GUNU) VALUES "
                          "('C9', 'SINIR OTO', 'PZ', 'R1', 30)"));
    Statement(c, QStringLiteral("INSERT INTO tblcahar (cari_kod, TARIH, VADE_TARIHI, BELGE_NO, HAREKET_TURU, borc, alacak) "
                                "VALUES ('C9', :tarih, :vade, 'F1', 'B', 100, 0)"))
        .bindDateTime(QStringLiteral("tarih"), gun(-gecikme - 30))
        .bindDateTime(QStringLiteral("vade"), gun(-gecikme))
        .exec();

    TfrmBolgeYaslandirma sayfa(c);
    sayfa.plasiyerKodu = [] { return QStringLiteral("PZ"); };
    sayfa.yenile();
    ListeModeli &m = *sayfa.model();
    QCOMPARE(m.rowCount(), 1);
    QCOMPARE(m.alan(0, QStringLiteral("BAKIYE")).toDouble(), 100.0);
    for (int i = 1; i <= 6; ++i)
        QCOMPARE(m.alan(0, QStringLiteral("S%1").arg(i)).toDouble(), i == aralik ? 100.0 : 0.0);

    const Yaslandirma::Sonuc panel = Yaslandirma::getir(c, QStringLiteral("C9"), true);
    QCOMPARE(panel.satirlar.rows.size(), 1);
    const int k = int(panel.satirlar.columns.indexOf(QStringLiteral("KirmiziMi")));
    QVERIFY(k >= 0);
    QCOMPARE(panel.satirlar.rows[0][k].toBool(), kirmizi);
}

QTEST_MAIN(TestYaslandirma)
#include "tst_yaslandirma.moc"
