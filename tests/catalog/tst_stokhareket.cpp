#include "EmbeddedServer.h"
#include "OemNumaralariSayfasi.h"
#include "Statement.h"
#include "StokHareket.h"
#include "TProgramUser.h"
#include "TestDatabase.h"
#include "TfrmStokHareket.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

// The movement procedures and OEM numbers as the stock detail windows call them, on a small
// fixture: one item moved in two years by two customers and two salesmen.
class TestStokHareket : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;

    void exec(const QString &sql)
    {
        Statement s(m_db->connection(), sql);
        s.exec();
    }

    static QStringList belgeler(const ResultSet &r)
    {
        const int c = r.columns.indexOf(QStringLiteral("FISNO"));
        QStringList list;
        for (const QVariantList &row : r.rows)
            list << row.value(c).toString();
        return list;
    }

    static QVariant deger(const ResultSet &r, int row, const QString &column)
    {
        return r.rows.value(row).value(r.columns.indexOf(column));
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        exec(QStringLiteral("INSERT INTO TB_STOKTABLO (YIL, SIRKET) VALUES (2026, 'TBLSTHAR2026'), (2025, 'TBLSTHAR2025')"));
        exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim) VALUES ('C1', 'Yıldız Oto'), ('C2', 'Kaya Ltd')"));
        exec(QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, ONCEKI_KOD) VALUES "
                            "('X-1', 'FREN DİSKİ', 'E-X-1'), ('Y-2', 'BALATA', NULL)"));
        // FISNO says what the row is for.
        exec(QStringLiteral(
            "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_CARIKOD, STHAR_TARIH, STHAR_GCKOD, STHAR_GCMIK, STHAR_NF, "
            "STHAR_BF, STHAR_KDV, PLASIYER_KODU, SUBE_KODU, DEPO_KODU, STHAR_ACIKLAMA, STHAR_SATISK) VALUES "
            "('X-1', 'C1-P1-2026', 'C1', '2026-03-05 00:00:00.000', 'C', 4, 100, 125, 20, 'P1', 0, 1, 'C1', 0.0001),"
            "('X-1', 'C1-P1-2025', 'C1', '2025-11-02 00:00:00.000', 'C', 2, 90, 110, 20, 'P1', 0, 1, 'C1', 0),"
            "('X-1', 'C2-P1-2026', 'C2', '2026-04-01 00:00:00.000', 'C', 1, 100, 125, 20, 'P1', 0, 1, 'C2', 0),"
            "('X-1', 'DEVIR-2026', NULL, '2026-01-01 00:00:00.000', 'G', 10, 60, 60, 20, NULL, 1, 3, 'Devir', 0),"
            "('X-1', 'C1-P2-2026', 'C1', '2026-06-01 00:00:00.000', 'C', 3, 95, 125, 20, 'P2', 0, 1, 'C1', 0),"
            "('Y-2', 'C1-Y-2026', 'C1', '2026-02-01 00:00:00.000', 'C', 5, 10, 10, 20, 'P1', 0, 1, 'C1', 0),"
            "('E-X-1', 'ESKI-2026', 'C1', '2026-01-15 00:00:00.000', 'C', 7, 80, 80, 20, 'P1', 0, 1, 'C1', 0)"));
        exec(QStringLiteral("INSERT INTO tb_stokoem (STOK_KODU, OEM_NO) VALUES ('X-1', '1K0 615 301'), "
                            "('Y-2', '7701 208 265'), ('X-1', '5Q0 615 301')"));
    }

    void cariHareketleri_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QString>("sirket");
        QTest::addColumn<QString>("plasiyer");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("this year, any salesman")
            << "C1" << "TBLSTHAR2026" << "" << QStringList{"C1-P1-2026", "C1-P2-2026"};
        QTest::newRow("this year, salesman P1") << "C1" << "TBLSTHAR2026" << "P1" << QStringList{"C1-P1-2026"};
        QTest::newRow("last year") << "C1" << "TBLSTHAR2025" << "" << QStringList{"C1-P1-2025"};
        QTest::newRow("other customer") << "C2" << "TBLSTHAR2026" << "" << QStringList{"C2-P1-2026"};
    }

    void cariHareketleri()
    {
        QFETCH(QString, cari);
        QFETCH(QString, sirket);
        QFETCH(QString, plasiyer);
        QFETCH(QStringList, beklenen);
        QCOMPARE(belgeler(cariStokHareketleri(m_db->connection(), QStringLiteral("X-1"), cari, sirket, plasiyer)),
                 beklenen);
    }

    void cariHareketSutunlari()
    {
        const ResultSet r = cariStokHareketleri(m_db->connection(), QStringLiteral("X-1"), QStringLiteral("C1"),
                                                QStringLiteral("TBLSTHAR2026"), QString());
        QCOMPARE(deger(r, 0, QStringLiteral("CLC_CIKIS_MIK")).toDouble(), 4.0);
        QCOMPARE(deger(r, 0, QStringLiteral("CLC_GIRIS_MIK")).toDouble(), 0.0);
        QCOMPARE(deger(r, 0, QStringLiteral("KDVLI")).toDouble(), 120.0);
        QCOMPARE(deger(r, 0, QStringLiteral("STHAR_BF")).toDouble(), 125.0);
        for (const char *c : {"SUBE_KODU", "STHAR_ACIKLAMA", "PLASIYER_KODU", "IRSALIYE_NO", "IRSALIYE_TARIH",
                              "STRA_SATISK6", "STHAR_MALFISK", "STHAR_ODEGUN"})
            QVERIFY2(r.columns.contains(QString::fromLatin1(c)), c);
    }

    void tumHareketler_data()
    {
        QTest::addColumn<QString>("plasiyer");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("any salesman") << "" << QStringList{"DEVIR-2026", "C1-P1-2026", "C2-P1-2026", "C1-P2-2026"};
        // The opening stock has no salesman and stays.
        QTest::newRow("salesman P1") << "P1" << QStringList{"DEVIR-2026", "C1-P1-2026", "C2-P1-2026"};
    }

    void tumHareketler()
    {
        QFETCH(QString, plasiyer);
        QFETCH(QStringList, beklenen);
        const ResultSet r =
            tumStokHareketleri(m_db->connection(), QStringLiteral("X-1"), QStringLiteral("TBLSTHAR2026"), plasiyer);
        QCOMPARE(belgeler(r), beklenen);
        QCOMPARE(deger(r, 0, QStringLiteral("CLC_GIRIS_MIK")).toDouble(), 10.0);
        QCOMPARE(deger(r, 0, QStringLiteral("DEPO_KODU")).toInt(), 3);
        QCOMPARE(deger(r, 0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("Devir"));
        QCOMPARE(deger(r, 1, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("Yıldız Oto"));
    }

    void bilinmeyenKaynakHatadir()
    {
        QVERIFY_THROWS_EXCEPTION(std::exception, cariStokHareketleri(m_db->connection(), QStringLiteral("X-1"),
                                                                     QStringLiteral("C1"), QStringLiteral("TBLSTHAR"),
                                                                     QString()));
    }

    void yillarVeOncekiKod()
    {
        const QList<HareketYili> yillar = hareketYillari(m_db->connection());
        QCOMPARE(yillar.size(), 2);
        QCOMPARE(yillar[0].yil, QStringLiteral("2026"));
        QCOMPARE(yillar[0].sirket, QStringLiteral("TBLSTHAR2026"));
        QCOMPARE(oncekiKodOku(m_db->connection(), QStringLiteral("X-1")), QStringLiteral("E-X-1"));
        QCOMPARE(oncekiKodOku(m_db->connection(), QStringLiteral("Y-2")), QString());
        QCOMPARE(oncekiKodOku(m_db->connection(), QStringLiteral("YOK")), QString());
    }

    void oemNumaralariSirasiyla()
    {
        QCOMPARE(oemNumaralari(m_db->connection(), QStringLiteral("X-1")),
                 (QStringList{QStringLiteral("1K0 615 301"), QStringLiteral("5Q0 615 301")}));
        OemNumaralariSayfasi sayfa(m_db->connection());
        sayfa.goster(QStringLiteral("Y-2"), QStringLiteral("BALATA"));
        QCOMPARE(sayfa.numaralar(), QStringList{QStringLiteral("7701 208 265")});
        sayfa.temizle();
        QVERIFY(sayfa.numaralar().isEmpty());
    }

    // The customer window: the session's customer, the previous code switch, no salesman as NULL.
    void cariPenceresi()
    {
        TProgramUser user;
        user.CariKodu = QStringLiteral("C1");
        user.Cariisim = QStringLiteral("Yıldız Oto");
        TfrmStokHareket w(m_db->connection(), user, QStringLiteral("X-1"), QStringLiteral("FREN DİSKİ"));
        w.yukle();
        QCOMPARE(w.model()->rowCount(), 2);
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edtOncekiKod"))->text(), QStringLiteral("E-X-1"));
        w.oncekiKodaGec();
        QVERIFY(w.oncekiKodIleMi());
        QCOMPARE(w.model()->rowCount(), 1);
        QCOMPARE(w.model()->alan(0, QStringLiteral("FISNO")).toString(), QStringLiteral("ESKI-2026"));
        w.oncekiKodaGec();
        QCOMPARE(w.model()->rowCount(), 2);
        QCOMPARE(w.model()->data(w.model()->index(0, 0)).toString(), QStringLiteral("05.03.2026"));
        // The first discount is shown multiplied back.
        TfrmStokHareketDetay detay(*w.model(), 0);
        QCOMPARE(detay.findChild<QLineEdit *>(QStringLiteral("edtSatIsk1"))->text(), QLocale().toString(10.0, 'f', 2));
    }

    void oncekiKoduOlmayanDegismez()
    {
        TProgramUser user;
        user.CariKodu = QStringLiteral("C1");
        TfrmStokHareket w(m_db->connection(), user, QStringLiteral("Y-2"), QStringLiteral("BALATA"));
        w.yukle();
        w.oncekiKodaGec();
        QVERIFY(!w.oncekiKodIleMi());
        QCOMPARE(w.model()->rowCount(), 1);
    }

    void tumHareketRenkleri()
    {
        TProgramUser user;
        TfrmTumStokHareket w(m_db->connection(), user, QStringLiteral("X-1"), QStringLiteral("FREN DİSKİ"));
        w.yukle();
        QCOMPARE(w.model()->rowCount(), 4);
        QCOMPARE(w.model()->data(w.model()->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 191, 191));
        QCOMPARE(w.model()->data(w.model()->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(193, 255, 193));
    }
};

QTEST_MAIN(TestStokHareket)
#include "tst_stokhareket.moc"
