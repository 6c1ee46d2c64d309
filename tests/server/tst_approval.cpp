#include "EmbeddedServer.h"
#include "SqlText.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QtTest>

// The back office's approval and shipping lists on a small fixture worked out by hand.
class TestApproval : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;

    QStringList rows(const QString &sql, const QVariantList &values, const QStringList &columns)
    {
        Statement q(m_db->connection(), sql);
        const QStringList names = placeholderNames(sql);
        for (int i = 0; i < names.size(); ++i)
            q.bind(names[i], values.value(i));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList fields;
            for (const QString &c : columns)
                fields << q.text(c);
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        installEmbeddedEngine();
        m_db = std::make_unique<TestDatabase>();
        const auto sql = [&](const char *text) { Statement(m_db->connection(), QString::fromUtf8(text)).exec(); };
        sql("INSERT INTO tb_carisabit (cari_kod, cari_isim, il, ilce, KOD1, PLASIYER_KODU) VALUES "
            "('C1', 'Şahin Oto', 'İzmir', 'Bornova', 'EGE', 'P1'), ('C2', 'Kaya Ltd', 'Ankara', 'Çankaya', 'IC', 'P2')");
        sql("INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES (1, 2, 'Merkez Depo')");
        // 1 waiting, 2 transferred, 3 waiting and locked, 4 failed transfer, 5 deleted.
        sql("INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, SUBE_KODU, DEPO_KODU, genel_toplam, onaylanmis, "
            "kilitli, kilit_aciklama, siparis_not) VALUES "
            "(1, 'C1', '2026-01-02 10:00:00.000', 1, 2, 120.5, 'H', 'H', NULL, 'acil'), "
            "(2, 'C1', '2026-01-01 09:00:00.000', 1, 2, 10, 'E', 'H', NULL, NULL), "
            "(3, 'C2', '2026-01-03 11:00:00.000', 0, 0, 75, 'H', 'E', 'Vade aşımı', NULL), "
            "(4, 'C2', '2026-01-01 08:00:00.000', 0, 0, 30, 'X', 'H', NULL, NULL), "
            "(5, 'C2', '2026-01-04 08:00:00.000', 0, 0, 5, 'S', 'H', NULL, NULL)");
        // Stock: A 10, B 3, C none (sold out), D no movement at all.
        sql("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, GRUP_KODU) VALUES "
            "('A', 'Balata', 'U-A', 'BOSCH', 'G1'), ('B', 'Filtre', 'U-B', 'MANN', 'G2'), "
            "('C', 'Buji', 'U-C', 'NGK', 'G3'), ('D', 'Kayış', 'U-D', 'GATES', 'G4')");
        sql("INSERT INTO TBLSTHAR (STOK_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_TARIH, DEPO_KODU) VALUES "
            "('A', 'G', 10, '2026-01-01', 1), ('B', 'G', 3, '2026-01-01', 1), ('C', 'G', 2, '2026-01-01', 1), "
            "('C', 'C', 2, '2026-01-02', 1)");
        // Customer order lines: A covered, B partly, C and D not at all; a closed line and a
        // fully delivered one stay out; supplier orders for C count as on order.
        sql("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_CARIKOD, STHAR_TARIH, STHAR_GCKOD, STHAR_HTUR, "
            "STHAR_GCMIK, FIRMA_DOVTUT, STHAR_NF) VALUES "
            "('A', 'S1', 'C1', '2026-01-05', 'C', 'H', 6, 1, 12.5), "
            "('B', 'S2', 'C2', '2026-01-05', 'C', 'H', 5, 0, 4), "
            "('C', 'S2', 'C2', '2026-01-05', 'C', 'H', 4, 1, 3.333), "
            "('D', 'S1', 'C1', '2026-01-05', 'C', 'H', 2, 0, 7), "
            "('A', 'S3', 'C1', '2026-01-05', 'C', 'K', 9, 0, 1), "
            "('B', 'S4', 'C1', '2026-01-05', 'C', 'H', 2, 2, 1), "
            "('C', 'T1', NULL, '2026-01-05', 'G', 'H', 20, 5, 1), "
            "('C', 'T2', NULL, '2026-01-05', 'G', 'H', 4, 4, 1)");
    }
    void cleanupTestCase() { m_db.reset(); }

    void lists_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("expected");
        const QString bekleyen = QStringLiteral("EXEC ap_BekleyenSiparis :KILIT");
        const QStringList onay = {"siparis_no", "SUBEADI", "kilitli", "KILIT_SEBEP", "cari_kodu", "cari_isim",
                                  "IL",         "ILCE",    "genel_toplam", "siparis_not", "ONAYLANMIS"};
        QTest::newRow("waiting, all") << bekleyen << QVariantList{QVariant()} << onay
                                      << QStringList{"4||H||C2|Kaya Ltd|Ankara|Çankaya|30||X",
                                                     "1|Merkez Depo|H||C1|Şahin Oto|İzmir|Bornova|120.5|acil|H",
                                                     "3||E|Vade aşımı|C2|Kaya Ltd|Ankara|Çankaya|75||H"};
        QTest::newRow("waiting, locked left out") << bekleyen << QVariantList{"H"} << QStringList{"siparis_no"}
                                                  << QStringList{"4", "1"};
        QTest::newRow("ready to ship")
            << QStringLiteral("EXEC ap_SevkeHazirStok") << QVariantList{}
            << QStringList{"kod1", "PLASIYER_KODU", "CARI_KOD", "cari_isim", "fisno", "stok_kodu", "stok_adi", "MARKA",
                           "GRUP_KODU", "durumu", "BAKIYE", "miktar", "TESLIMMIK", "KALANMIK", "kalantutar"}
            << QStringList{"EGE|P1|C1|Şahin Oto|S1|A|Balata|BOSCH|G1|Tam|10|6|1|5|62.5",
                           "IC|P2|C2|Kaya Ltd|S2|B|Filtre|MANN|G2|Kısmi|3|5|0|5|20"};
        QTest::newRow("cannot ship")
            << QStringLiteral("EXEC ap_SevkEdilemeyenStok") << QVariantList{}
            << QStringList{"kod1", "CARI_KOD", "fisno", "stok_kodu", "miktar", "TESLIMMIK", "KALANMIK", "stok_satsipmik",
                           "kalantutar"}
            << QStringList{"EGE|C1|S1|D|2|0|2|0|14", "IC|C2|S2|C|4|1|3|15|10"};
    }
    void lists()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, expected);
        QCOMPARE(rows(sql, values, columns), expected);
    }
};

QTEST_MAIN(TestApproval)
#include "tst_approval.moc"
