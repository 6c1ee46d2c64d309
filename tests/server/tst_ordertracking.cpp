#include "Connection.h"
#include "SepetVeri.h"
#include "SiparisTakipVeri.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QDate>
#include <QtTest>

#include <memory>

// The customer's order tab as the client sends it, against the procedures of a fresh
// central database.

namespace {

void run(Connection &db, const QString &sql, const QVariantMap &values = {})
{
    Statement q(db, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

ResultSet select(Connection &db, const QString &sql)
{
    Statement q(db, sql);
    q.open();
    return q.result();
}

QVariantList column(const ResultSet &rs, const QString &name)
{
    const int c = int(rs.columns.indexOf(name));
    QVariantList v;
    for (const QVariantList &r : rs.rows)
        v << (c < 0 ? QVariant(QStringLiteral("<no column %1>").arg(name)) : r.value(c));
    return v;
}

SepetOturum bayi()
{
    return {QStringLiteral("120.01"), QStringLiteral("H"), QString(), 3};
}

SepetOturum plasiyer()
{
    return {QStringLiteral("120.01"), QStringLiteral("E"), QStringLiteral("P001"), 1};
}

// Orders of 120.01 in every state (1 waiting, 2 back after a failed transfer, 3 in the
// ERP, 4 deleted) and one of another customer; ERP order lines of 120.01: open, delivered
// in part, delivered in full, closed, outside the dates, and another customer's.
void fixture(TestDatabase &t)
{
    Connection &db = t.connection();
    run(db, QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, SATIS_FIAT1, KDV_ORANI) VALUES "
                           "('A', 'Fren Balatası', 'U-A', 'BOSCH', 100, 20), ('B', 'Yağ Filtresi', 'U-B', 'SACHS', 50, 20)"));
    t.withKeysGiven(QStringLiteral("tb_siparis"), [&] {
        run(db, QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis, genel_toplam, siparis_not, GONDERENID, "
                               "entegre_no, onaylayan, siparis_yanit) VALUES "
                               "(1, '120.01', 'H', 120, 'bekliyor', '120.01', NULL, NULL, NULL), "
                               "(2, '120.01', 'X', 60, 'hatalı', '120.01', NULL, NULL, NULL), "
                               "(3, '120.01', 'E', 240, 'onaylı', '120.01', 'SIP000000000003', 'D001', 'Yarın sevk'), "
                               "(4, '120.01', 'S', 10, 'silindi', '120.01', NULL, NULL, NULL), "
                               "(5, '120.05', 'H', 99, 'başka', '120.05', NULL, NULL, NULL)"));
    });
    run(db, QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, stok_kodu, miktar, netfiyat, kdv_orani, cep_isk, "
                           "OZELFIYAT, sp_not, kayit_id) VALUES "
                           "(1, 1, 'A', 1, 100, 20, 0, 0, 'n1', '120.01'), "
                           "(2, 1, 'B', 1, 50, 20, 0, 0, 'n2', '120.01'), "
                           "(3, 1, 'A', 2, 85.5, 20, 5, 0, 'ilk', '120.01'), "
                           "(3, 2, 'B', 3, 40, 20, 0, 40, 'ikinci', '120.01'), "
                           "(4, 1, 'A', 9, 100, 20, 0, 0, 'sil', '120.01'), "
                           "(5, 1, 'B', 7, 50, 20, 0, 0, 'başka', '120.05')"));
    const int y = QDate::currentDate().year();
    run(db, QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_ACIKLAMA, STHAR_CARIKOD, STRA_SIPKONT, STHAR_TARIH, "
                           "STHAR_GCMIK, FIRMA_DOVTUT, C_YEDEK6) VALUES "
                           "('A', 'SIP000000000010', '120.01', '120.01', 1, :mart1, 5, 0, NULL), "
                           "('B', 'SIP000000000010', '120.01', '120.01', 2, :mart1, 4, 1, NULL), "
                           "('A', 'SIP000000000011', '120.01', '120.01', 1, :mart2, 2, 2, NULL), "
                           "('B', 'SIP000000000012', '120.01', '120.01', 1, :mart3, 6, 0, 'P'), "
                           "('A', 'SIP000000000013', '120.01', '120.01', 1, :eski, 3, 0, NULL), "
                           "('A', 'SIP000000000014', '120.05', '120.05', 1, :mart1, 8, 0, NULL)"),
        {{QStringLiteral("mart1"), QDate(y, 3, 1).startOfDay()},
         {QStringLiteral("mart2"), QDate(y, 3, 2).startOfDay()},
         {QStringLiteral("mart3"), QDate(y, 3, 3).startOfDay()},
         {QStringLiteral("eski"), QDate(1999, 1, 1).startOfDay()}});
}

} // namespace

class TestOrderTracking : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;
    Connection &db() { return m_db->connection(); }
    const QDate ilk = QDate(QDate::currentDate().year() - 1, 1, 1);
    const QDate son = QDate(QDate::currentDate().year(), 12, 31);

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        fixture(*m_db);
    }
    void cleanup() { m_db.reset(); }

    // Waiting lists what is still here (also after a failed transfer), approved what is in
    // the ERP; deleted orders and other customers' are in neither. Lines follow their
    // headers; amounts are net price × quantity, with VAT on top.
    void ordersByState_data()
    {
        QTest::addColumn<bool>("onay");
        QTest::addColumn<QVariantList>("siparisler");
        QTest::addColumn<QVariantList>("satirlar");
        QTest::addColumn<QVariantList>("kdvli");
        QTest::newRow("waiting") << false << QVariantList{2, 1} << QVariantList{2, 1} << QVariantList{60.0, 120.0};
        QTest::newRow("approved") << true << QVariantList{3} << QVariantList{3, 3} << QVariantList{205.2, 144.0};
    }
    void ordersByState()
    {
        QFETCH(bool, onay);
        QFETCH(QVariantList, siparisler);
        QFETCH(QVariantList, satirlar);
        QFETCH(QVariantList, kdvli);
        const ResultSet h = siparisListesi(db(), QStringLiteral("120.01"), onay);
        QCOMPARE(column(h, QStringLiteral("siparis_no")), siparisler);
        const ResultSet d = siparisSatirlari(db(), QStringLiteral("120.01"), onay);
        QCOMPARE(column(d, QStringLiteral("siparis_no")), satirlar);
        QCOMPARE(column(d, QStringLiteral("kdvnettutar")), kdvli);
        if (onay) {
            QCOMPARE(column(h, QStringLiteral("entegre_no")), QVariantList{QStringLiteral("SIP000000000003")});
            QCOMPARE(column(h, QStringLiteral("siparis_yanit")), QVariantList{QStringLiteral("Yarın sevk")});
            QCOMPARE(column(d, QStringLiteral("nettutar")), (QVariantList{171.0, 120.0}));
            QCOMPARE(column(d, QStringLiteral("stok_adi")), (QVariantList{QStringLiteral("Fren Balatası"), QStringLiteral("Yağ Filtresi")}));
            QCOMPARE(column(d, QStringLiteral("GONDEREN_ID")), (QVariantList{QStringLiteral("120.01"), QStringLiteral("120.01")}));
        }
    }

    void customerWithoutOrdersGetsEmptyLists()
    {
        QVERIFY(siparisListesi(db(), QStringLiteral("120.99"), false).rows.isEmpty());
        QVERIFY(siparisSatirlari(db(), QStringLiteral("120.99"), true).rows.isEmpty());
    }

    // The order's lines go into the asking session's basket with their terms; the order
    // itself stays as it was.
    void orderContentsBackToBasket()
    {
        siparisiSepeteEkle(db(), 3, plasiyer());
        const ResultSet s = select(db(), QStringLiteral("SELECT cari_kodu, stok_kodu, miktar, cep_isk, OZELFIYAT, sp_not, "
                                                       "plasiyermi, plasiyer_kodu, terminal_no, kayit_id FROM tb_sepet "
                                                       "ORDER BY inckeyno"));
        QCOMPARE(s.rows.size(), 2);
        QCOMPARE(s.rows[0], (QVariantList{QStringLiteral("120.01"), QStringLiteral("A"), 2.0, 5.0, 0.0, QStringLiteral("ilk"),
                                          QStringLiteral("E"), QStringLiteral("P001"), 1, QStringLiteral("P001")}));
        QCOMPARE(column(s, QStringLiteral("stok_kodu")).at(1), QVariant(QStringLiteral("B")));
        QCOMPARE(column(s, QStringLiteral("OZELFIYAT")).at(1), QVariant(40.0));
        QCOMPARE(select(db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = 3")).rows[0][0].toInt(), 2);

        // A customer session writes its own code and terminal; an unknown order adds nothing.
        siparisiSepeteEkle(db(), 1, bayi());
        siparisiSepeteEkle(db(), 999, bayi());
        const ResultSet b = select(db(), QStringLiteral("SELECT stok_kodu, kayit_id, terminal_no, plasiyermi FROM tb_sepet "
                                                       "WHERE plasiyermi = 'H'"));
        QCOMPARE(b.rows, (QList<QVariantList>{{QStringLiteral("A"), QStringLiteral("120.01"), 3, QStringLiteral("H")}}));
    }

    // Open lines only (ordered more than delivered, not closed), between the days, of the
    // customer; the open quantity is what is left to deliver.
    void balances()
    {
        const ResultSet r = siparisBakiyeleri(db(), QStringLiteral("120.01"), ilk, son);
        QCOMPARE(column(r, QStringLiteral("FISNO")),
                 (QVariantList{QStringLiteral("SIP000000000010"), QStringLiteral("SIP000000000010")}));
        QCOMPARE(column(r, QStringLiteral("stok_kodu")), (QVariantList{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(column(r, QStringLiteral("KALANMIK")), (QVariantList{5.0, 3.0}));
        QCOMPARE(column(r, QStringLiteral("TESLIMMIK")), (QVariantList{0.0, 1.0}));
        QCOMPARE(column(r, QStringLiteral("stok_Adi")).at(0), QVariant(QStringLiteral("Fren Balatası")));
        for (const QString &c : {QStringLiteral("sthar_tarih"), QStringLiteral("URETICI_KODU"), QStringLiteral("MARKA"),
                                 QStringLiteral("muadil"), QStringLiteral("muadil_kod"), QStringLiteral("STOK_DURUM"),
                                 QStringLiteral("STOK_BAKIYE"), QStringLiteral("STHAR_GCMIK")})
            QVERIFY2(r.columns.contains(c), qPrintable(c));

        // The whole range of the customer-based dialog reaches the old order too.
        QCOMPARE(siparisBakiyeleri(db(), QStringLiteral("120.01"), QDate(1900, 1, 1), QDate(2050, 12, 31)).rows.size(), 3);
        QVERIFY(siparisBakiyeleri(db(), QStringLiteral("120.01"), son.addDays(1), son.addYears(1)).rows.isEmpty());
    }

    // Every customer's open lines of one item, with the customer's name.
    void itemBalancesOfAllCustomers()
    {
        run(db(), QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim) VALUES ('120.01', 'Velmora Oto'), "
                                 "('120.05', 'Peşin Oto')"));
        const ResultSet r = stokMusteriSiparisleri(db(), QStringLiteral("A"));
        QCOMPARE(column(r, QStringLiteral("FISNO")),
                 (QVariantList{QStringLiteral("SIP000000000013"), QStringLiteral("SIP000000000010"),
                               QStringLiteral("SIP000000000014")}));
        QCOMPARE(column(r, QStringLiteral("CARI_ISIM")),
                 (QVariantList{QStringLiteral("Velmora Oto"), QStringLiteral("Velmora Oto"), QStringLiteral("Peşin Oto")}));
        QCOMPARE(column(r, QStringLiteral("KALANMIK")), (QVariantList{3.0, 5.0, 8.0}));
    }

    // A balance line back to the basket writes the open cancellation record and a basket
    // row of the open quantity, even when the basket already holds the item.
    void balanceLineBackToBasket_data()
    {
        QTest::addColumn<bool>("salesman");
        QTest::addColumn<QString>("kayitId");
        QTest::addColumn<int>("terminal");
        QTest::newRow("customer") << false << QStringLiteral("120.01") << 3;
        QTest::newRow("salesman") << true << QStringLiteral("P001") << 1;
    }
    void balanceLineBackToBasket()
    {
        QFETCH(bool, salesman);
        QFETCH(QString, kayitId);
        QFETCH(int, terminal);
        const SepetOturum o = salesman ? plasiyer() : bayi();
        sepeteSatirEkle(db(), o, {QStringLiteral("B"), 1, 0, QString(), 0});
        const QDate bugun(2026, 5, 4);
        bakiyeyiSepeteEkle(db(), o, {QStringLiteral("SIP000000000010"), QStringLiteral("B"), 3}, bugun);

        const ResultSet i = select(db(), QStringLiteral("SELECT cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, "
                                                       "islem, durum, ACIKLAMA, KAYITID, TERMINALNO FROM tb_siparisbakiyeislem"));
        QCOMPARE(i.rows.size(), 1);
        QVariantList rec = i.rows[0];
        QCOMPARE(QDateTime::fromString(rec[1].toString().left(19), Qt::ISODate).date(), bugun);
        rec.removeAt(1);
        QCOMPARE(rec, (QVariantList{QStringLiteral("120.01"), QStringLiteral("B"), QStringLiteral("SIP000000000010"), 3.0,
                                    QStringLiteral("IPTAL"), QStringLiteral("A"), QStringLiteral("Sepete eklendi."), kayitId,
                                    terminal}));

        const ResultSet s = select(db(), QStringLiteral("SELECT miktar, sp_not, cep_isk, OZELFIYAT, kayit_id FROM tb_sepet "
                                                       "WHERE stok_kodu = 'B' ORDER BY inckeyno"));
        QCOMPARE(s.rows.size(), 2);
        QCOMPARE(s.rows[1], (QVariantList{3.0, QStringLiteral("Sipariş Bakiyeden"), 0.0, 0.0, kayitId}));
    }

    // The cancellation record never stays without its basket row.
    void balanceLineFailureWritesNothing()
    {
        m_db->failWrites(QStringLiteral("tb_sepet"), TestDatabase::Write::Insert, QStringLiteral("red"));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 bakiyeyiSepeteEkle(db(), bayi(), {QStringLiteral("SIP000000000010"), QStringLiteral("A"), 5},
                                                    QDate::currentDate()));
        QCOMPARE(select(db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparisbakiyeislem")).rows[0][0].toInt(), 0);
    }

    void returnRequest()
    {
        const int n1 = iadeIstekKaydet(db(), {QStringLiteral("120.01"), QStringLiteral("IADE"), QStringLiteral("3"),
                                              QStringLiteral("Velmora Oto"), false});
        const int n2 = iadeIstekKaydet(db(), {QStringLiteral("120.01"), QStringLiteral("IADE"), QStringLiteral("P001"),
                                              QString(), true});
        QVERIFY(n1 > 0);
        QCOMPARE(n2, n1 + 1);
        const ResultSet r = select(db(), QStringLiteral("SELECT CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI FROM tb_iadeistek "
                                                       "ORDER BY IADENO"));
        QCOMPARE(r.rows[0], (QVariantList{QStringLiteral("120.01"), QStringLiteral("IADE"), QStringLiteral("3"),
                                          QStringLiteral("Velmora Oto"), 0}));
        QCOMPARE(r.rows[1].value(4), QVariant(1));
        // Without a customer nothing is opened.
        QCOMPARE(iadeIstekKaydet(db(), {QString(), QStringLiteral("IADE"), QStringLiteral("3"), QString(), false}), 0);
        QCOMPARE(select(db(), QStringLiteral("SELECT COUNT(*) FROM tb_iadeistek")).rows[0][0].toInt(), 2);
    }

    void requestRecord()
    {
        istekOneriKaydet(db(), plasiyer(), QStringLiteral("Katalogda resimler büyüsün"));
        const ResultSet r = select(db(), QStringLiteral("SELECT CARI_KOD, KAYITID, MESSAGE FROM TB_ISTEKSIKAYET"));
        QCOMPARE(r.rows, (QList<QVariantList>{{QStringLiteral("120.01"), QStringLiteral("P001"),
                                               QStringLiteral("Katalogda resimler büyüsün")}}));
    }
};

QTEST_GUILESS_MAIN(TestOrderTracking)
#include "tst_ordertracking.moc"
