#include "Connection.h"
#include "DbError.h"
#include "EmbeddedServer.h"
#include "SepetVeri.h"
#include "SepeteUrunEkle.h"
#include "Statement.h"
#include "TStokBilgi.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <memory>

// The basket and the order as the client sends them (the functions of SepetVeri and
// TStokBilgi) against the procedures of a fresh embedded database.

namespace {

void run(Connection &db, const QString &sql, const QVariantMap &values = {})
{
    Statement q(db, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

double scalar(Connection &db, const QString &sql, const QVariantMap &values = {})
{
    Statement q(db, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    return q.result().rows.value(0).value(0).toDouble();
}

SepetOturum bayi(int terminal)
{
    return {QStringLiteral("120.01"), QStringLiteral("H"), QString(), terminal};
}

SepetOturum plasiyer()
{
    return {QStringLiteral("120.01"), QStringLiteral("E"), QStringLiteral("P001"), 1};
}

SiparisParametreleri siparis(const SepetOturum &o, bool tumu)
{
    SiparisParametreleri p;
    p.oturum = o;
    p.tumu = tumu;
    p.siparisNot = QStringLiteral("Öğleden önce gelsin");
    p.sevkFirma = QStringLiteral("KARGO");
    p.gonderenId = o.kayitId();
    p.subeKodu = QStringLiteral("0");
    p.depoKodu = 1;
    return p;
}

qint64 ekle(Connection &db, const SepetOturum &o, const QString &stok, double miktar, bool onay, double cep = 0,
            double ozel = 0, const QString &spNot = QString())
{
    sepeteSatirEkle(db, o, {stok, miktar, cep, spNot, ozel});
    const qint64 key = qint64(scalar(db, QStringLiteral("SELECT MAX(inckeyno) FROM tb_sepet")));
    sepetSatirOnayla(db, key, onay);
    return key;
}

// Three items of two brands with the customer's condition on them, one in a campaign.
//   A: 100 × (1 − 10%) × (1 − 5%) = 85.50; B: 50 × (1 − 20%) × (1 − 10% campaign) = 36;
//   C: 200 × (1 − 20%) = 160. VAT 20% on each.
void katalog(Connection &db)
{
    run(db, QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI, BR1_PAYDA, "
                           "BR2_PAYDA, OLCU_BR1, ISKONTO_KISIT, UYARI) VALUES "
                           "('A', 'Fren Balatası', 'BOSCH', 100, 20, 2, 10, 'ADET', 15, ''), "
                           "('B', 'Yağ Filtresi', 'SACHS', 50, 20, 1, 1, 'ADET', 0, 'Son parti'), "
                           "('C', 'Amortisör', 'MONROE', 200, 20, 1, 1, 'ADET', 0, '')"));
    run(db, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, KOSUL_KODU, SANALPOS_ZORUNLU) VALUES "
                           "('120.01', 'Velmora Oto', 'K1', 'H'), ('120.05', 'Peşin Oto', 'K1', 'E')"));
    run(db, QStringLiteral("INSERT INTO tb_kosuldetay (KOSUL_KODU, MARKA, ISK1, ISK2) VALUES ('K1', 'BOSCH', 10, 5), "
                           "('K1', '', 20, 0)"));
    run(db, QStringLiteral("INSERT INTO tb_kampanya (STOK_KODU, KAMPANYA_TIPI, KMP_ISK) VALUES ('B', 2, 10)"));
}

struct Sepet {
    qint64 a1, b2, cPls, aOzel, baska;
};

// Dealer terminal 1: A×2 ticked, A×1 at special price 70 not ticked; dealer terminal 2:
// B×4 ticked; salesman P001: C×1 with 10% pocket discount ticked; another customer's row.
Sepet sepet(Connection &db)
{
    Sepet s;
    s.a1 = ekle(db, bayi(1), QStringLiteral("A"), 2, true, 0, 0, QStringLiteral("a1"));
    s.b2 = ekle(db, bayi(2), QStringLiteral("B"), 4, true, 0, 0, QStringLiteral("b2"));
    s.cPls = ekle(db, plasiyer(), QStringLiteral("C"), 1, true, 10, 0, QStringLiteral("c"));
    s.aOzel = ekle(db, bayi(1), QStringLiteral("A"), 1, false, 0, 70, QStringLiteral("ozel"));
    s.baska = ekle(db, {QStringLiteral("120.05"), QStringLiteral("H"), QString(), 1}, QStringLiteral("B"), 3, true);
    return s;
}

QList<qint64> keys(const ResultSet &rs)
{
    QList<qint64> k;
    const int c = int(rs.columns.indexOf(QStringLiteral("INCKEYNO")));
    for (const QVariantList &r : rs.rows)
        k << r.value(c).toLongLong();
    return k;
}

QVariant cell(const ResultSet &rs, qint64 key, const QString &column)
{
    const int k = int(rs.columns.indexOf(QStringLiteral("INCKEYNO")));
    const int c = int(rs.columns.indexOf(column));
    for (const QVariantList &r : rs.rows)
        if (r.value(k).toLongLong() == key)
            return r.value(c);
    return {};
}

// The connection text a child process opens; it may carry a password, so it goes in the
// environment rather than on the command line.
const char *const kChildConnection = "SERVANTO_TEST_CONNECTION";

// A child process: submits orders or adds ticked rows on the same database.
int child(const QStringList &args)
{
    installEmbeddedEngine();
    Connection db(QStringLiteral("cocuk"));
    db.open(qEnvironmentVariable(kChildConnection));
    const QString mode = args.value(0);
    const int n = args.value(1).toInt();
    if (mode == QLatin1String("siparis")) {
        const int terminal = args.value(2).toInt();
        int sent = 0;
        for (int i = 0; i < n; ++i) {
            try {
                siparisKaydet(db, siparis(bayi(terminal), true));
                ++sent;
            } catch (const DbError &) {
                // nothing ticked at that moment
            }
            QThread::msleep(3);
        }
        return sent >= 0 ? 0 : 1;
    }
    if (mode == QLatin1String("diyalog")) {
        // The add dialog of one terminal for items K0..Kn-1: the basket check when it
        // opens, the user typing, the write. All children start together.
        const int terminal = args.value(2).toInt();
        const QString basla = args.value(3);
        while (!QFile::exists(basla))
            QThread::msleep(1);
        for (int i = 0; i < n; ++i) {
            const QString kod = QStringLiteral("K%1").arg(i);
            const std::optional<SepetSatiri> acilista = sepetSatiriBul(db, QStringLiteral("120.01"), kod);
            QThread::msleep(5);
            SepeteYaz(db, bayi(terminal), {kod, 1, 0, QStringLiteral("t%1").arg(terminal), 0},
                      acilista ? std::optional<qint64>(acilista->inckeyno) : std::nullopt);
        }
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        ekle(db, bayi(3), QStringLiteral("B"), 1, true, 0, 0, QStringLiteral("m%1").arg(i));
        QThread::msleep(1);
    }
    return 0;
}

} // namespace

class TestBasket : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;
    Connection &db() { return m_db->connection(); }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        katalog(db());
    }
    void cleanup() { m_db.reset(); }

    // Rows and totals of each scope; totals over ticked rows only.
    void scopeRowsAndTotals_data()
    {
        QTest::addColumn<int>("oturum"); // 1, 2 dealer terminals, 0 the salesman
        QTest::addColumn<bool>("tumu");
        QTest::addColumn<QStringList>("notlar");
        QTest::addColumn<QList<double>>("toplamlar"); // brüt, satır isk., toplam isk., KDV
        // whole: A 2×100 → 171, B 4×50 → 144, C 200 → 144 (pocket 10% of 160)
        QTest::newRow("whole basket") << 1 << true << QStringList{"a1", "b2", "c", "ozel"}
                                      << QList<double>{600, 125, 141, 91.8};
        QTest::newRow("dealer terminal 1") << 1 << false << QStringList{"a1", "ozel"} << QList<double>{200, 29, 29, 34.2};
        QTest::newRow("dealer terminal 2") << 2 << false << QStringList{"b2"} << QList<double>{200, 56, 56, 28.8};
        QTest::newRow("salesman") << 0 << false << QStringList{"c"} << QList<double>{200, 40, 56, 28.8};
    }
    void scopeRowsAndTotals()
    {
        QFETCH(int, oturum);
        QFETCH(bool, tumu);
        QFETCH(QStringList, notlar);
        QFETCH(QList<double>, toplamlar);
        sepet(db());
        const SepetYuklemesi y = sepetYukle(db(), oturum ? bayi(oturum) : plasiyer(), tumu);
        QStringList gelen;
        const int c = int(y.satirlar.columns.indexOf(QStringLiteral("sp_not")));
        for (const QVariantList &r : y.satirlar.rows)
            gelen << r.value(c).toString();
        QCOMPARE(gelen, notlar);
        QCOMPARE(y.toplamlar.brutTutar, toplamlar[0]);
        QCOMPARE(y.toplamlar.satirIsk, toplamlar[1]);
        QCOMPARE(y.toplamlar.toplamIsk, toplamlar[2]);
        QCOMPARE(y.toplamlar.kdv, toplamlar[3]);
    }

    // A row's prices: the customer's net price as the search shows it, then the row's own terms.
    void rowPricesFollowTheSearchAndTheRowsTerms()
    {
        const Sepet s = sepet(db());
        const ResultSet rs = sepetYukle(db(), bayi(1), true).satirlar;
        for (const char *column : {"sp_onay", "stok_kodu", "STOK_ADI", "IMG", "sp_not", "sepet_kayit", "uretici_kodu",
                                   "kayit_zamani", "marka", "muadil", "muadil_kod", "miktar", "stok_durum", "stok_durum1",
                                   "stok_durum2", "stok_durum3", "TSTOKDURUM", "STOK_BAKIYE", "STOK_BAKIYE3", "olcu_br1",
                                   "Liste_fiat", "ORAN1", "ORAN7", "cep_isk", "OZELFIYAT", "NETMALIYET", "KDVNETMALIYET",
                                   "NETTOPLAM", "KDVLINETTOPLAM", "raf_kodu", "KAMPANYA"})
            QVERIFY2(rs.columns.contains(QLatin1String(column)), column);
        QCOMPARE(cell(rs, s.a1, QStringLiteral("NETMALIYET")).toDouble(), 85.5);
        QCOMPARE(cell(rs, s.a1, QStringLiteral("NETTOPLAM")).toDouble(), 171.0);
        QCOMPARE(cell(rs, s.a1, QStringLiteral("KDVLINETTOPLAM")).toDouble(), 205.2);
        QCOMPARE(cell(rs, s.b2, QStringLiteral("KAMPANYA")).toInt(), 2);
        QCOMPARE(cell(rs, s.cPls, QStringLiteral("NETMALIYET")).toDouble(), 144.0);
        QCOMPARE(cell(rs, s.cPls, QStringLiteral("sepet_kayit")).toString(), QStringLiteral("P001"));
        QCOMPARE(cell(rs, s.aOzel, QStringLiteral("NETMALIYET")).toDouble(), 70.0);
        QCOMPARE(cell(rs, s.aOzel, QStringLiteral("sp_onay")).toInt(), 0);

        // The add-to-basket dialog and the search grid show the same price.
        TStokBilgi bilgi;
        bilgi.StokKodu = QStringLiteral("A");
        bilgi.BilgiGetir(db(), QStringLiteral("120.01"));
        Statement liste(db(), QStringLiteral("EXEC ap_Liste :METIN,'',:CARIKOD,'','','','','','','','',0,0,0"));
        liste.bindText(QStringLiteral("METIN"), QStringLiteral("A")).bindText(QStringLiteral("CARIKOD"), QStringLiteral("120.01")).open();
        QVERIFY(!liste.isEmpty());
        QCOMPARE(liste.number(QStringLiteral("netmaliyet")), 85.5);
        QCOMPARE(bilgi.NetFiat, 85.5);
        QCOMPARE(bilgi.ListeFiat, 100.0);
        QCOMPARE(bilgi.KdvliNetFiyat, 102.6);
        QCOMPARE(bilgi.MinSiparis, 2);
        QCOMPARE(bilgi.KoliAdedi, 10);
        QCOMPARE(bilgi.IskontoKisit, 15);
        QCOMPARE(bilgi.StokAdi, QStringLiteral("Fren Balatası"));
        // An unknown item keeps the last item's values.
        bilgi.StokKodu = QStringLiteral("YOK");
        bilgi.BilgiGetir(db(), QStringLiteral("120.01"));
        QCOMPARE(bilgi.StokAdi, QStringLiteral("Fren Balatası"));
        bilgi.StokKodu = QStringLiteral("B");
        bilgi.BilgiGetir(db(), QStringLiteral("120.01"));
        QCOMPARE(bilgi.Uyari, QStringLiteral("Son parti"));
        QCOMPARE(bilgi.NetFiat, 36.0);
    }

    // A row's own terms on item A (the customer's net price 85.50, two of it): a special
    // price above 0 replaces the net price and the pocket discount does not apply on top;
    // a special price of 0 or below is no special price.
    void rowTermsSetTheNetPrice_data()
    {
        QTest::addColumn<double>("cep");
        QTest::addColumn<double>("ozel");
        QTest::addColumn<double>("net");
        QTest::newRow("no terms") << 0.0 << 0.0 << 85.5;
        QTest::newRow("pocket discount 10%") << 10.0 << 0.0 << 76.95;
        QTest::newRow("special price") << 0.0 << 70.0 << 70.0;
        QTest::newRow("special price with a pocket discount") << 10.0 << 70.0 << 70.0;
        QTest::newRow("negative special price") << 10.0 << -5.0 << 76.95;
    }
    void rowTermsSetTheNetPrice()
    {
        QFETCH(double, cep);
        QFETCH(double, ozel);
        QFETCH(double, net);
        const qint64 key = ekle(db(), bayi(1), QStringLiteral("A"), 2, true, cep, ozel);
        const ResultSet rs = sepetYukle(db(), bayi(1), false).satirlar;
        QCOMPARE(cell(rs, key, QStringLiteral("NETMALIYET")).toDouble(), net);
        QCOMPARE(cell(rs, key, QStringLiteral("NETTOPLAM")).toDouble(), std::round(net * 2 * 100) / 100);
    }

    // Tick-all and delete-all touch the scope only; one row goes by its key.
    void tickAndDeleteKeepToTheScope_data()
    {
        QTest::addColumn<bool>("tumu");
        QTest::addColumn<int>("kalan"); // rows of 120.01 left after deleting the scope of terminal 1
        QTest::newRow("user basket") << false << 2;
        QTest::newRow("whole basket") << true << 0;
    }
    void tickAndDeleteKeepToTheScope()
    {
        QFETCH(bool, tumu);
        QFETCH(int, kalan);
        const Sepet s = sepet(db());
        sepetTumunuOnayla(db(), bayi(1), tumu, false);
        const QVariantMap cari{{QStringLiteral("c"), QStringLiteral("120.01")}};
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :c AND sp_onay = 1"), cari)),
                 tumu ? 0 : 2);
        sepetTumunuOnayla(db(), bayi(1), tumu, true);
        QCOMPARE(sepetYukle(db(), bayi(1), tumu).toplamlar.brutTutar, tumu ? 700.0 : 300.0);

        sepetSil(db(), bayi(1), tumu);
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :c"), cari)), kalan);
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.05'"))), 1);

        sepetSatirSil(db(), s.baska);
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.05'"))), 0);
    }

    // SepetKotrol's lookup finds the customer's row of the item from any session; the
    // update hands the row to the updating session.
    void existingRowIsUpdatedNotDoubled()
    {
        QVERIFY(!sepetSatiriBul(db(), QStringLiteral("120.01"), QStringLiteral("A")));
        sepeteSatirEkle(db(), bayi(2), {QStringLiteral("A"), 4, 0, QStringLiteral("ilk"), 0});
        const auto bulunan = sepetSatiriBul(db(), QStringLiteral("120.01"), QStringLiteral("a"));
        QVERIFY(bulunan);
        QCOMPARE(bulunan->miktar, 4.0);
        QCOMPARE(bulunan->kayitId, QStringLiteral("120.01"));
        QCOMPARE(bulunan->spNot, QStringLiteral("ilk"));
        QVERIFY(!sepetSatiriBul(db(), QStringLiteral("120.05"), QStringLiteral("A")));

        sepetSatiriGuncelle(db(), plasiyer(), bulunan->inckeyno, {QStringLiteral("A"), 6, 5, QStringLiteral("ikinci"), 80});
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet"))), 1);
        const auto guncel = sepetSatiriBul(db(), QStringLiteral("120.01"), QStringLiteral("A"));
        QCOMPARE(guncel->miktar, 6.0);
        QCOMPARE(guncel->cepIsk, 5.0);
        QCOMPARE(guncel->ozelFiyat, 80.0);
        QCOMPARE(guncel->kayitId, QStringLiteral("P001"));
        QCOMPARE(keys(sepetYukle(db(), plasiyer(), false).satirlar), QList<qint64>{bulunan->inckeyno});
        QVERIFY(sepetYukle(db(), bayi(2), false).satirlar.rows.isEmpty());
    }

    // The ticked rows of the scope become one order whose totals are the basket's; the
    // lines keep the discount chain; the rest stays in the basket.
    void orderTakesTheTickedRowsOfTheScope()
    {
        const Sepet s = sepet(db());
        const SepetToplamlari once = sepetYukle(db(), bayi(1), true).toplamlar;
        siparisKaydet(db(), siparis(bayi(1), true));

        Statement h(db(), QStringLiteral("SELECT * FROM tb_siparis"));
        h.open();
        QCOMPARE(h.recordCount(), 1);
        QCOMPARE(h.text(QStringLiteral("cari_kodu")), QStringLiteral("120.01"));
        QCOMPARE(h.text(QStringLiteral("SEVKFIRMA")), QStringLiteral("KARGO"));
        QCOMPARE(h.text(QStringLiteral("siparis_not")), QStringLiteral("Öğleden önce gelsin"));
        QCOMPARE(h.integer(QStringLiteral("DEPO_KODU")), 1);
        QCOMPARE(h.text(QStringLiteral("onaylanmis")), QStringLiteral("H"));
        QCOMPARE(h.number(QStringLiteral("brut_toplam")), once.brutTutar);
        QCOMPARE(std::round(h.number(QStringLiteral("iskonto")) * 100) / 100, once.toplamIsk);
        QCOMPARE(std::round(h.number(QStringLiteral("kdv")) * 100) / 100, once.kdv);
        QCOMPARE(std::round(h.number(QStringLiteral("genel_toplam")) * 100) / 100, once.genelToplam());

        Statement d(db(), QStringLiteral("SELECT * FROM tb_siparisdetay ORDER BY SIRA"));
        d.open();
        QStringList notlar;
        for (; !d.eof(); d.next()) {
            notlar << d.text(QStringLiteral("sp_not"));
            double net = d.number(QStringLiteral("brutfiyat"));
            for (int i = 1; i <= 6; ++i)
                net *= 1 - d.number(QStringLiteral("isk%1").arg(i)) / 100;
            QVERIFY(std::abs(net - d.number(QStringLiteral("netfiyat"))) < 1e-9);
        }
        QCOMPARE(notlar, (QStringList{"a1", "b2", "c"}));
        QCOMPARE(keys(sepetYukle(db(), bayi(1), true).satirlar), QList<qint64>{s.aOzel});
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.05'"))), 1);

        // What is waiting counts as the customer's open order quantity, with the ERP's open lines.
        run(db(), QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_CARIKOD, STHAR_GCKOD, STHAR_HTUR, "
                                 "STHAR_GCMIK, FIRMA_DOVTUT) VALUES ('A', 'S1', '120.01', 'C', 'H', 5, 2), "
                                 "('A', 'S2', '120.01', 'C', 'K', 9, 0), ('A', 'S3', '120.02', 'C', 'H', 9, 0)"));
        TStokBilgi bilgi;
        bilgi.StokKodu = QStringLiteral("A");
        QCOMPARE(bilgi.SiparisKontrol(db(), QStringLiteral("120.01")), 5.0);
        run(db(), QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'E'"));
        QCOMPARE(bilgi.SiparisKontrol(db(), QStringLiteral("120.01")), 3.0);
    }

    void nothingTickedMakesNoOrder()
    {
        sepet(db());
        sepetTumunuOnayla(db(), bayi(1), false, false);
        QVERIFY_THROWS_EXCEPTION(DbError, siparisKaydet(db(), siparis(bayi(1), false)));
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis"))), 0);
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet"))), 5);
    }

    // A statement failing inside the order leaves nothing written and the basket as it was.
    void failingLineLeavesEverythingAsItWas()
    {
        sepet(db());
        m_db->failWrites(QStringLiteral("tb_siparisdetay"), TestDatabase::Write::Insert, QStringLiteral("test hatası"),
                         QStringLiteral("SIRA"), 2);
        QVERIFY_THROWS_EXCEPTION(DbError, siparisKaydet(db(), siparis(bayi(1), true)));
        QVERIFY(!db().inTransaction());
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis"))), 0);
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay"))), 0);
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE sp_onay = 1"))), 4);
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet"))), 5);
    }

    // Two terminals send the customer's whole basket over and over while a third keeps
    // adding ticked rows: every row ends in exactly one order line or still in the basket.
    void concurrentSubmissionsNeitherDoubleNorLose()
    {
        for (int i = 0; i < 40; ++i)
            ekle(db(), bayi(1), QStringLiteral("A"), 2, true, 0, 0, QStringLiteral("b%1").arg(i));
        const QString exe = QCoreApplication::applicationFilePath();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildConnection), m_db->connectionText());
        QList<std::shared_ptr<QProcess>> children;
        const QList<QStringList> runs = {
            {QStringLiteral("--cocuk"), QStringLiteral("siparis"), QStringLiteral("25"), QStringLiteral("1")},
            {QStringLiteral("--cocuk"), QStringLiteral("siparis"), QStringLiteral("25"), QStringLiteral("2")},
            {QStringLiteral("--cocuk"), QStringLiteral("ekle"), QStringLiteral("120")},
        };
        for (const QStringList &args : runs) {
            auto p = std::make_shared<QProcess>();
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(exe, args);
            QVERIFY(p->waitForStarted());
            children << p;
        }
        for (const auto &p : children) {
            QVERIFY(p->waitForFinished(90000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }

        QHash<QString, int> seen;
        for (const QString &sql : {QStringLiteral("SELECT sp_not FROM tb_siparisdetay"), QStringLiteral("SELECT sp_not FROM tb_sepet")}) {
            Statement q(db(), sql);
            for (q.open(); !q.eof(); q.next())
                ++seen[q.text(QStringLiteral("sp_not"))];
        }
        QCOMPARE(seen.size(), 160);
        for (int i = 0; i < 40; ++i)
            QCOMPARE(seen.value(QStringLiteral("b%1").arg(i)), 1);
        for (int i = 0; i < 120; ++i)
            QCOMPARE(seen.value(QStringLiteral("m%1").arg(i)), 1);
        QVERIFY(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis")) >= 1);
        QCOMPARE(int(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis s WHERE NOT EXISTS "
                                                 "(SELECT 1 FROM tb_siparisdetay d WHERE d.siparis_no = s.siparis_no)"))),
                 0);
    }

    // Three terminals add the same 100 items through the add dialog at once: each item
    // ends in one basket row.
    void concurrentAddsKeepOneRowPerItem()
    {
        const QString exe = QCoreApplication::applicationFilePath();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildConnection), m_db->connectionText());
        QTemporaryDir dir;
        const QString basla = dir.filePath(QStringLiteral("basla"));
        QList<std::shared_ptr<QProcess>> children;
        for (const char *terminal : {"1", "2", "3"}) {
            auto p = std::make_shared<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->setProcessEnvironment(env);
            p->start(exe, {QStringLiteral("--cocuk"), QStringLiteral("diyalog"), QStringLiteral("100"),
                           QLatin1String(terminal), basla});
            QVERIFY(p->waitForStarted());
            children << p;
        }
        QFile f(basla);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        for (const auto &p : children) {
            QVERIFY(p->waitForFinished(90000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        Statement q(db(), QStringLiteral("SELECT stok_kodu, COUNT(*) AS n, SUM(miktar) AS m FROM tb_sepet "
                                         "GROUP BY stok_kodu ORDER BY stok_kodu"));
        q.open();
        QCOMPARE(q.recordCount(), 100);
        QStringList cift;
        for (; !q.eof(); q.next()) {
            if (q.integer(QStringLiteral("n")) != 1)
                cift << q.text(QStringLiteral("stok_kodu"));
            QVERIFY(q.number(QStringLiteral("m")) >= 1 && q.number(QStringLiteral("m")) <= 3);
        }
        QVERIFY2(cift.isEmpty(), qPrintable(cift.join(u',')));
    }

    // Payment first only for a customer whose card asks for it; each request gets a number.
    void paymentDecisionAndRequestNumber()
    {
        QCOMPARE(OdemeKontrol(db(), QStringLiteral("120.01"), 500, false).gerekli, false);
        QCOMPARE(OdemeKontrol(db(), QStringLiteral("120.01"), 500, false).tutar, 0.0);
        const OdemeKontrolSonucu pesin = OdemeKontrol(db(), QStringLiteral("120.05"), 500, true);
        QVERIFY(pesin.gerekli);
        QCOMPARE(pesin.tutar, 500.0);
        QVERIFY(!OdemeKontrol(db(), QStringLiteral("120.05"), 0, false).gerekli);

        SiparisParametreleri p = siparis({QStringLiteral("120.05"), QStringLiteral("H"), QString(), 1}, true);
        p.nakliye = true;
        const int ilk = odemeIstekKaydet(db(), p, 500);
        const int ikinci = odemeIstekKaydet(db(), p, 250.5);
        QVERIFY(ilk > 0);
        QVERIFY(ikinci > ilk);
        Statement q(db(), QStringLiteral("SELECT * FROM tb_odemeistek WHERE ODEMENO = :n"));
        q.bind(QStringLiteral("n"), ikinci).open();
        QCOMPARE(q.number(QStringLiteral("TUTAR")), 250.5);
        QCOMPARE(q.number(QStringLiteral("NAKLIYE")), 1.0);
        QCOMPARE(q.text(QStringLiteral("CARI_KODU")), QStringLiteral("120.05"));
        QCOMPARE(q.text(QStringLiteral("DEPO_KODU")), QStringLiteral("1"));
        QCOMPARE(odemeIstekKaydet(db(), p, 0), 0);
    }

    // Credits pay the oldest debts first; what is left of debts due before the limit is overdue.
    void overdueDebt_data()
    {
        QTest::addColumn<double>("alacak");
        QTest::addColumn<int>("vade");
        QTest::addColumn<double>("s1");
        QTest::newRow("one debt overdue") << 300.0 << 30 << 700.0;
        QTest::newRow("both overdue") << 300.0 << 5 << 1200.0;
        QTest::newRow("paid off") << 2000.0 << 5 << 0.0;
        QTest::newRow("none that old") << 0.0 << 90 << 0.0;
        // Overdue means due more than VADE days ago.
        QTest::newRow("exactly VADE days old") << 300.0 << 60 << 0.0;
        QTest::newRow("a day more than VADE") << 300.0 << 59 << 700.0;
    }
    void overdueDebt()
    {
        QFETCH(double, alacak);
        QFETCH(int, vade);
        QFETCH(double, s1);
        const QDate today = QDate::currentDate();
        const auto gun = [&](int n) { return today.addDays(-n).startOfDay(); };
        run(db(), QStringLiteral("INSERT INTO tblcahar (cari_kod, TARIH, VADE_TARIHI, borc, alacak) VALUES "
                                 "('120.01', :t1, :v1, 1000, 0), ('120.01', :t2, NULL, 500, 0), "
                                 "('120.01', :t2, NULL, 0, :alacak), ('120.05', :t1, :v1, 999, 0)"),
            {{QStringLiteral("t1"), gun(80)}, {QStringLiteral("v1"), gun(60)}, {QStringLiteral("t2"), gun(10)},
             {QStringLiteral("alacak"), alacak}});
        QCOMPARE(vadesiGecmisBorc(db(), QStringLiteral("120.01"), vade), s1);
    }

    void shippingTypes()
    {
        run(db(), QStringLiteral("INSERT INTO tb_sevktipi (SEVK_TIPI, SEVK_ACIKLAMA, SIRA, PLASIYER_OZEL) VALUES "
                                 "('KARGO', 'Anlaşmalı kargo', 1, 'H'), ('PLASİYER', 'Elden', 2, 'E')"));
        sepet(db());
        siparisKaydet(db(), siparis(bayi(1), true));
        const ResultSet bayiTipleri = sevkTipleri(db(), QStringLiteral("120.01"), false);
        QCOMPARE(bayiTipleri.columns, (QStringList{"SEVK_TIPI", "SEVK_ACIKLAMA", "SEVK_DETAY"}));
        QCOMPARE(bayiTipleri.rows.size(), 2);
        QCOMPARE(bayiTipleri.rows[0][0].toString(), QStringLiteral("SEÇİNİZ"));
        QCOMPARE(bayiTipleri.rows[0][2].toString(), QStringLiteral("KARGO"));
        QCOMPARE(bayiTipleri.rows[1][0].toString(), QStringLiteral("KARGO"));
        QCOMPARE(bayiTipleri.rows[1][2].toString(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        const ResultSet plsTipleri = sevkTipleri(db(), QStringLiteral("120.01"), true);
        QCOMPARE(plsTipleri.rows.size(), 3);
        QCOMPARE(plsTipleri.rows[2][0].toString(), QStringLiteral("PLASİYER"));
        QCOMPARE(plsTipleri.rows[2][2].toString(), QString());
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--cocuk")) {
        try {
            return child(args.mid(2));
        } catch (const AppError &e) {
            qWarning("%s", qPrintable(e.message()));
            return 2;
        }
    }
    TestBasket test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_basket.moc"
