#include "EmbeddedServer.h"
#include "SqlText.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QDate>
#include <QtTest>

// The product list procedures on a small catalogue whose answers are worked out by hand:
// each list is read as the client sends it.
namespace {

QString gun(int once)
{
    return QDate::currentDate().addDays(-once).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

} // namespace

class TestLists : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;

    void hareket(const char *stok, const char *gc, double miktar, int once, const char *ftirsip, const char *cari)
    {
        Statement q(m_db->connection(),
                    QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_TARIH, "
                                   "STHAR_FTIRSIP, STHAR_CARIKOD, DEPO_KODU) VALUES (:s, :gc, :m, :t, :f, :c, 1)"));
        q.bindText(QStringLiteral("s"), QLatin1String(stok)).bindText(QStringLiteral("gc"), QLatin1String(gc));
        q.bindDouble(QStringLiteral("m"), miktar).bindText(QStringLiteral("t"), gun(once));
        q.bind(QStringLiteral("f"), ftirsip ? QVariant(QLatin1String(ftirsip)) : QVariant());
        q.bind(QStringLiteral("c"), cari ? QVariant(QLatin1String(cari)) : QVariant());
        q.exec();
    }

private Q_SLOTS:
    void initTestCase()
    {
        installEmbeddedEngine();
        m_db = std::make_unique<TestDatabase>();
        Connection &c = m_db->connection();
        const auto sql = [&](const QString &text) { Statement(c, text).exec(); };
        sql(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, PLASIYER_KODU, CARICARPAN) VALUES "
                           "('C1', 'Şahin Oto', 'P1', 1.1), ('C2', 'Kaya Ltd', 'P2', 1)"));
        sql(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA) VALUES ('P1', 'Ali Veli')"));
        // A and B are equivalents; C is below its minimum; C, D and E had price changes.
        Statement item(c, QStringLiteral(
            "INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, KOD_2, SATIS_FIAT1, ONCEKI_FIAT, "
            "FIAT_DEGISIM_TARIHI, ASGARI_STOK, AZAMI_STOK, MUADILID) VALUES (:k, :a, :u, 'BOSCH', 'K2', :f, :o, :t, :asg, 50, :m)"));
        struct Urun {
            const char *kod, *ad;
            double fiyat, onceki;
            int degisim; // days ago, -1 never
            double asgari;
            int muadil;
        };
        for (const Urun &u : {Urun{"A", "Fren balatası", 100, 0, -1, 5, 7}, Urun{"B", "Balata muadili", 50, 0, -1, 0, 7},
                              Urun{"C", "Yağ filtresi", 20, 18, 3, 10, 0}, Urun{"D", "Hava filtresi", 45, 40, 20, 0, 0},
                              Urun{"E", "Buji", 30, 30, 1, 0, 0}, Urun{"F", "Silecek", 15, 0, -1, 2, 0}}) {
            item.bindText(QStringLiteral("k"), QLatin1String(u.kod)).bindText(QStringLiteral("a"), QString::fromUtf8(u.ad));
            item.bindText(QStringLiteral("u"), QStringLiteral("U-") + QLatin1String(u.kod));
            item.bindDouble(QStringLiteral("f"), u.fiyat).bindDouble(QStringLiteral("o"), u.onceki);
            item.bind(QStringLiteral("t"), u.degisim < 0 ? QVariant() : QVariant(gun(u.degisim)));
            item.bindDouble(QStringLiteral("asg"), u.asgari).bindInt(QStringLiteral("m"), u.muadil);
            item.exec();
        }
        // Opening stock; arrivals from suppliers; a customer's return; sales.
        hareket("A", "G", 20, 200, nullptr, nullptr);
        hareket("C", "G", 3, 200, nullptr, nullptr);
        hareket("D", "G", 8, 200, nullptr, nullptr);
        hareket("A", "G", 10, 0, "2", "320.01");
        hareket("C", "G", 5, 2, "4", "320.02");
        hareket("D", "G", 4, 15, "2", "320.01");
        hareket("B", "G", 1, 0, "2", "C1");
        hareket("A", "C", 12, 5, "1", "C1");
        hareket("C", "C", 4, 10, "3", "C2");
        hareket("B", "C", 1, 100, "1", "C1");
        // Open orders of C: a customer's (6, 2 delivered) and one at a supplier (10).
        sql(QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCKOD, STHAR_HTUR, STHAR_GCMIK, FIRMA_DOVTUT) "
                           "VALUES ('C', 'S1', 'C', 'H', 6, 2), ('C', 'S2', 'G', 'H', 10, 0), ('C', 'S3', 'C', 'K', 9, 0)"));
        Statement arama(c, QStringLiteral("INSERT INTO TB_ARAMA (KULLID, KISIT1, SONUC, ZAMANI) VALUES (:k, :m, :s, :z)"));
        for (const auto &[kim, metin, sonuc, once] :
             {std::tuple{"C1", "BALATA", 5, 1}, std::tuple{"C2", "FİLTRE", 0, 2}, std::tuple{"P1", "DİSK", 3, 0},
              std::tuple{"C1", "ESKİ", 1, 40}}) {
            arama.bindText(QStringLiteral("k"), QLatin1String(kim)).bindText(QStringLiteral("m"), QString::fromUtf8(metin));
            arama.bindInt(QStringLiteral("s"), sonuc).bindText(QStringLiteral("z"), gun(once).replace(11, 2, QStringLiteral("10")));
            arama.exec();
        }
        sql(QStringLiteral("INSERT INTO tb_katalog (katalogisim, katalogadres, SIRA) VALUES "
                           "('İkinci', 'https://b.example/', 2), ('Birinci', 'https://a.example/', 1)"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void list_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("degerler");
        QTest::addColumn<QStringList>("kolonlar");
        QTest::addColumn<QStringList>("beklenen");
        const QDate bugun = QDate::currentDate();
        const QVariant bugunD = bugun.startOfDay();
        const QString girenSql = QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON");
        const QStringList girenKolon = {"IMG", "stok_kodu", "stok_adi", "uretici_kodu", "STHAR_GCMIK", "muadil",
                                        "muadil_kod", "stok_durum", "marka", "arac_marka", "LISTE_FIAT"};
        QTest::newRow("arrivals, ten days") << girenSql << QVariantList{"C1", bugun.addDays(-10).startOfDay(), bugunD}
                                            << girenKolon
                                            << QStringList{"0|A|Fren balatası|U-A|10|2|7|1VAR|BOSCH||110",
                                                           "0|C|Yağ filtresi|U-C|5|0|0|2KRT|BOSCH||22"};
        QTest::newRow("arrivals, today") << girenSql << QVariantList{"C2", bugunD, bugunD}
                                         << QStringList{"stok_kodu", "STHAR_GCMIK", "LISTE_FIAT"} << QStringList{"A|10|100"};
        QTest::newRow("best sellers") << QStringLiteral("EXEC ap_CokSatan :CARIKOD") << QVariantList{"C1"}
                                      << QStringList{"IMG", "stok_kodu", "stok_adi", "URETICI_KODU", "stok_durum", "marka",
                                                     "arac_marka", "LISTE_FIAT"}
                                      << QStringList{"0|A|Fren balatası|U-A|1VAR|BOSCH||110",
                                                     "0|C|Yağ filtresi|U-C|2KRT|BOSCH||22"};
        const QString hareketsiz = QStringLiteral("EXEC ap_HareketsizStok :CARIKOD,:DAY");
        QTest::newRow("non-moving, 7 days") << hareketsiz << QVariantList{"C2", 7}
                                            << QStringList{"IMG", "stok_kodu", "stok_adi", "URETICI_KODU", "stok_bakiye",
                                                           "marka", "arac_marka", "LISTE_FIAT"}
                                            << QStringList{"0|D|Hava filtresi|U-D|12|BOSCH||45",
                                                           "0|C|Yağ filtresi|U-C|4|BOSCH||20"};
        QTest::newRow("non-moving, 30 days") << hareketsiz << QVariantList{"C2", 30} << QStringList{"stok_kodu"}
                                             << QStringList{"D"};
        const QString fiyat = QStringLiteral("EXEC ap_FiyatiDegisen :CARIKOD,:DAY");
        QTest::newRow("price changed, 10 days") << fiyat << QVariantList{"C1", 10}
                                                << QStringList{"IMG", "stok_kodu", "stok_adi", "URETICI_KODU", "stok_durum",
                                                               "marka", "arac_marka", "FIAT1", "LISTE_FIAT"}
                                                << QStringList{"0|C|Yağ filtresi|U-C|2KRT|BOSCH||19.8|22"};
        QTest::newRow("price changed, 30 days") << fiyat << QVariantList{"C2", 30} << QStringList{"stok_kodu", "FIAT1"}
                                                << QStringList{"C|18", "D|40"};
        QTest::newRow("critical stock")
            << QStringLiteral("EXEC ap_KritikStok") << QVariantList{}
            << QStringList{"stok_kodu", "stok_adi", "URETICI_KODU", "marka", "KOD_2", "KOD_3", "GIRIS_MIK", "CIKIS_MIK",
                           "STOK_BAKIYE", "asgari_stok", "AZAMI_STOK", "STOK_MUSSIPMIK", "stok_satsipmik", "SATIS_FIAT1",
                           "SATIS_FIAT2", "ALIS_FIAT1", "ALIS_FIAT2"}
            << QStringList{"C|Yağ filtresi|U-C|BOSCH|K2||8|4|4|10|50|4|10|20|0|0|0",
                           "F|Silecek|U-F|BOSCH|K2||0|0|0|2|50|0|0|15|0|0|0"};
        // Sent without EXEC, as the client does.
        const QString arama = QStringLiteral("ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH");
        const QVariantList ay = {bugun.addDays(-30).startOfDay(), bugunD};
        QTest::newRow("search history, all") << arama << (QVariantList{QVariant()} + ay)
                                             << QStringList{"KULLID", "cari_isim", "KISIT1", "SONUC"}
                                             << QStringList{"P1|Ali Veli|DİSK|3", "C1|Şahin Oto|BALATA|5",
                                                            "C2|Kaya Ltd|FİLTRE|0"};
        QTest::newRow("search history, one salesman") << arama << (QVariantList{"P1"} + ay) << QStringList{"KULLID"}
                                                      << QStringList{"P1", "C1"};
        QTest::newRow("catalogues") << QStringLiteral("EXEC ap_KatalogListesi") << QVariantList{}
                                    << QStringList{"katalogisim", "katalogadres"}
                                    << QStringList{"Birinci|https://a.example/", "İkinci|https://b.example/"};
    }
    void list()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, degerler);
        QFETCH(QStringList, kolonlar);
        QFETCH(QStringList, beklenen);
        Statement q(m_db->connection(), sql);
        const QStringList adlar = placeholderNames(sql);
        for (int i = 0; i < adlar.size(); ++i)
            q.bind(adlar[i], degerler.value(i));
        q.open();
        QStringList satirlar;
        for (; !q.eof(); q.next()) {
            QStringList alanlar;
            for (const QString &k : kolonlar)
                alanlar << q.text(k);
            satirlar << alanlar.join(QLatin1Char('|'));
        }
        QCOMPARE(satirlar, beklenen);
    }

    // The search history's time column is a date-time the client can read.
    void searchHistoryTimes()
    {
        Statement q(m_db->connection(), QStringLiteral("ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH"));
        q.bind(QStringLiteral("PLAKODU"), QVariant())
            .bind(QStringLiteral("BASTARIH"), QDate::currentDate().startOfDay())
            .bind(QStringLiteral("BITTARIH"), QDate::currentDate().startOfDay());
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.dateTime(QStringLiteral("ZAMANI")), QDate::currentDate().startOfDay().addSecs(10 * 3600));
    }
};

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
