#include "CompatFunctions.h"
#include "EmbeddedServer.h"
#include "Statement.h"
#include "TestDatabase.h"
#include "procedures/SearchIndex.h"

#include <QtTest>

#include <memory>

// The catalogue search as the client calls it ("EXEC ap_Liste" with fourteen values) on a
// small catalogue made to tell the tiers, filters and customers apart.
class TestSearch : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;

    struct Call {
        QString metin, marka, cari = QStringLiteral("C1"), anaGrup, altGrup1, altGrup2, aracMarka, aracModel, muadil,
                        tamamlayici, durum;
        bool kmp = false, yeni = false, plasiyer = false;
        QString procedure = QStringLiteral("ap_Liste");
    };

    // Binds the values whose placeholders the text uses.
    void exec(const QString &sql, const QVariantMap &values = {})
    {
        Statement s(m_db->connection(), sql);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (sql.contains(QLatin1Char(':') + it.key()))
                s.bind(it.key(), it.value());
        s.exec();
    }

    std::unique_ptr<Statement> search(const Call &c)
    {
        auto s = std::make_unique<Statement>(
            m_db->connection(),
            QStringLiteral("EXEC %1 :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                           ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER")
                .arg(c.procedure));
        s->bindText(QStringLiteral("METIN"), c.metin)
            .bindText(QStringLiteral("MARKA"), c.marka)
            .bindText(QStringLiteral("CARIKOD"), c.cari)
            .bindText(QStringLiteral("ANAGRUP"), c.anaGrup)
            .bindText(QStringLiteral("ALTGRUP1"), c.altGrup1)
            .bindText(QStringLiteral("ALTGRUP2"), c.altGrup2)
            .bindText(QStringLiteral("ARACMARKA"), c.aracMarka)
            .bindText(QStringLiteral("ARACMODEL"), c.aracModel)
            .bindText(QStringLiteral("MUADIL"), c.muadil)
            .bindText(QStringLiteral("TAMAMLAYICI"), c.tamamlayici)
            .bindText(QStringLiteral("STOKDURUM"), c.durum)
            .bindBool(QStringLiteral("KMP"), c.kmp)
            .bindBool(QStringLiteral("YENI"), c.yeni)
            .bindBool(QStringLiteral("ISPLASIYER"), c.plasiyer);
        s->open();
        return s;
    }

    QStringList codes(const Call &c)
    {
        const auto s = search(c);
        QStringList list;
        for (s->first(); !s->eof(); s->next())
            list << s->text(QStringLiteral("stok_kodu"));
        return list;
    }

    QStringList text(const QString &metin)
    {
        Call c;
        c.metin = metin;
        return codes(c);
    }

    void item(const QString &code, const QString &name, const QString &maker, const QString &brand,
              const QString &group, double price, const QString &extra = QString(), const QVariantMap &values = {})
    {
        QVariantMap v = values;
        v.insert(QStringLiteral("kod"), code);
        v.insert(QStringLiteral("ad"), name);
        v.insert(QStringLiteral("uretici"), maker);
        v.insert(QStringLiteral("marka"), brand);
        v.insert(QStringLiteral("ana"), group.left(2));
        v.insert(QStringLiteral("alt"), group);
        v.insert(QStringLiteral("fiat"), price);
        exec(QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, ANA_GRUP, ALT_GRUP1, "
                            "SATIS_FIAT1, ASGARI_STOK, KDV_ORANI) VALUES (:kod, :ad, :uretici, :marka, :ana, :alt, :fiat, 2, 20)"),
             v);
        if (!extra.isEmpty())
            exec(QStringLiteral("UPDATE tb_stoksabit SET %1 WHERE STOK_KODU = :kod").arg(extra), v);
    }

    void stock(const QString &code, int warehouse, double quantity, const QString &kind = QStringLiteral("G"),
               const QString &customer = QString(), const QDateTime &date = QDate(2020, 1, 1).startOfDay(),
               const QString &document = QString())
    {
        exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, DEPO_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_CARIKOD, "
                            "STHAR_TARIH, STHAR_FTIRSIP) VALUES (:k, :d, :g, :m, :c, :t, :f)"),
             {{QStringLiteral("k"), code},
              {QStringLiteral("d"), warehouse},
              {QStringLiteral("g"), kind},
              {QStringLiteral("m"), quantity},
              {QStringLiteral("c"), customer.isEmpty() ? QVariant() : QVariant(customer)},
              {QStringLiteral("t"), date},
              {QStringLiteral("f"), document.isEmpty() ? QVariant() : QVariant(document)}});
    }

    static QDateTime day(int offset)
    {
        return QDate::currentDate().addDays(offset).startOfDay();
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        exec(QStringLiteral("INSERT INTO tb_kosul (KOSUL_KODU) VALUES ('A1'), ('B1')"));
        exec(QStringLiteral("INSERT INTO tb_kosuldetay (KOSUL_KODU, MARKA, ISK1, ISK2, ISK5) VALUES "
                            "('A1', '', 10, 5, 0), ('A1', 'BOSCH', 20, 0, 2), ('B1', '', 5, 0, 0)"));
        exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, KOSUL_KODU, CARICARPAN, kl_carpan) VALUES "
                            "('C1', 'A1', 1, 1.2), ('C2', 'B1', 1.1, 1)"));

        item(QStringLiteral("BSH-0986452041"), QStringLiteral("ÖN FREN BALATASI FORD FOCUS"), QStringLiteral("0 986 452 041"),
             QStringLiteral("BOSCH"), QStringLiteral("0101"), 100, QStringLiteral("MUADILID = 7"));
        item(QStringLiteral("TRW-GDB1550"), QStringLiteral("ARKA FREN BALATASI FORD FOCUS"), QStringLiteral("GDB1550"),
             QStringLiteral("TRW"), QStringLiteral("0101"), 80, QStringLiteral("MUADILID = 7"));
        item(QStringLiteral("MNF-W7195"), QStringLiteral("YAĞ FİLTRESİ TOYOTA COROLLA"), QStringLiteral("W 719/5"),
             QStringLiteral("MANN"), QStringLiteral("0201"), 50, QStringLiteral("STOK_NOT = 'Kutusunda'"));
        item(QStringLiteral("MNF-C2939"), QStringLiteral("HAVA FİLTRESİ RENAULT CLIO"), QStringLiteral("C 29 39"),
             QStringLiteral("MANN"), QStringLiteral("0202"), 60, QStringLiteral("YENIURUN = 'E'"));
        item(QStringLiteral("SKF-VKM1"), QStringLiteral("TRİGER KAYIŞ SETİ"), QStringLiteral("VKMA 01"),
             QStringLiteral("SKF"), QStringLiteral("0701"), 900);
        item(QStringLiteral("NGK-BKR6"), QStringLiteral("BUJİ"), QStringLiteral("BKR6E"), QStringLiteral("NGK"),
             QStringLiteral("0401"), 40, QStringLiteral("TEDARIKCI_STOK = 1, TEDARIKCI_ACIKLAMA = 'Tedarikçide 5 adet'"));
        item(QStringLiteral("FEB-100"), QStringLiteral("ROTİL"), QStringLiteral("100"), QStringLiteral("FEBI"),
             QStringLiteral("0301"), 0);
        item(QStringLiteral("FEB-200"), QStringLiteral("SALINCAK"), QStringLiteral("200"), QStringLiteral("FEBI"),
             QStringLiteral("0301"), 70);
        item(QStringLiteral("BSH-098645"), QStringLiteral("FİLTRE BOSCH"), QStringLiteral("098645"), QStringLiteral("BOSCH"),
             QStringLiteral("0203"), 30);
        item(QStringLiteral("HLL-1"), QStringLiteral("CONTA W7195 UYUMLU"), QStringLiteral("H1"), QStringLiteral("HELLA"),
             QStringLiteral("0701"), 10);
        item(QStringLiteral("HLL-2"), QStringLiteral("CONTA"), QStringLiteral("W7195-1"), QStringLiteral("HELLA"),
             QStringLiteral("0701"), 10);
        item(QStringLiteral("FEB-300"), QStringLiteral("ROTEL BAŞI"), QStringLiteral("300"), QStringLiteral("FEBI"),
             QStringLiteral("0301"), 70);

        exec(QStringLiteral("INSERT INTO tb_stokoem (STOK_KODU, OEM_NO) VALUES ('MNF-W7195', '90915-YZZD2')"));
        exec(QStringLiteral("INSERT INTO tb_stokarac (STOK_KODU, ARAC_MARKA, ARAC_MODEL) VALUES "
                            "('BSH-0986452041', 'FORD', 'FOCUS'), ('TRW-GDB1550', 'FORD', 'FOCUS'), "
                            "('TRW-GDB1550', 'FORD', 'FIESTA'), ('MNF-W7195', 'TOYOTA', 'COROLLA')"));
        exec(QStringLiteral("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('BUJI', 'ATESLEYICI, ATESLEME')"));
        exec(QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES ('Bakım seti')"));
        exec(QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (1, 'MNF-W7195'), "
                            "(1, 'MNF-C2939')"));
        exec(QStringLiteral("INSERT INTO tb_kampanya (STOK_KODU, KAMPANYA_TIPI, KMP_ISK, BASLAMA_ZAMANI, BITIS_ZAMANI) "
                            "VALUES ('MNF-C2939', 2, 10, :bas, :bit), ('FEB-200', 2, 10, :eskibas, :eskibit)"),
             {{QStringLiteral("bas"), day(-5)},
              {QStringLiteral("bit"), day(5)},
              {QStringLiteral("eskibas"), day(-50)},
              {QStringLiteral("eskibit"), day(-20)}});
        // Stock: 1VAR, 2KRT by balance; 3YOL and 3MAL by open purchase orders.
        stock(QStringLiteral("BSH-0986452041"), 1, 10);
        stock(QStringLiteral("BSH-0986452041"), 2, 4);
        stock(QStringLiteral("MNF-W7195"), 1, 1);
        stock(QStringLiteral("BSH-098645"), 3, 6);
        stock(QStringLiteral("HLL-1"), 1, 3);
        stock(QStringLiteral("HLL-2"), 1, 3);
        stock(QStringLiteral("FEB-300"), 1, 3);
        exec(QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCKOD, STHAR_HTUR, STHAR_GCMIK, STHAR_TESTAR) "
                            "VALUES ('MNF-C2939', 'A1', 'G', 'H', 10, :sonra), ('SKF-VKM1', 'A2', 'G', 'H', 5, :once)"),
             {{QStringLiteral("sonra"), day(7)}, {QStringLiteral("once"), day(-1)}});
        // Purchase history: C1 bought item 1 this year and has it in the basket; C2 last year.
        stock(QStringLiteral("BSH-0986452041"), 1, 1, QStringLiteral("C"), QStringLiteral("C1"),
              QDate(QDate::currentDate().year(), 1, 1).startOfDay(), QStringLiteral("1"));
        stock(QStringLiteral("BSH-0986452041"), 1, 1, QStringLiteral("C"), QStringLiteral("C2"),
              QDate(QDate::currentDate().year() - 1, 6, 1).startOfDay(), QStringLiteral("3"));
        exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('C1', 'BSH-0986452041', 1)"));
    }
    void cleanup() { m_db.reset(); }

    void quickTextMatches_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("expected");
        const QStringList focus = {QStringLiteral("BSH-0986452041"), QStringLiteral("TRW-GDB1550")};
        const QStringList filtre = {QStringLiteral("BSH-098645"), QStringLiteral("MNF-W7195"), QStringLiteral("MNF-C2939")};
        QTest::newRow("stock code as stored") << QStringLiteral("BSH-0986452041") << QStringList{QStringLiteral("BSH-0986452041")};
        QTest::newRow("stock code, other separators and case")
            << QStringLiteral("bsh 0986.452/041") << QStringList{QStringLiteral("BSH-0986452041")};
        QTest::newRow("maker code without its blanks") << QStringLiteral("0986452041") << QStringList{QStringLiteral("BSH-0986452041")};
        QTest::newRow("OEM number without dash") << QStringLiteral("90915yzzd2") << QStringList{QStringLiteral("MNF-W7195")};
        QTest::newRow("OEM number spaced") << QStringLiteral("90915 YZZD2") << QStringList{QStringLiteral("MNF-W7195")};
        QTest::newRow("code prefix") << QStringLiteral("GDB 15") << QStringList{QStringLiteral("TRW-GDB1550")};
        QTest::newRow("exact code, then code prefix, then name")
            << QStringLiteral("w7195") << QStringList{QStringLiteral("MNF-W7195"), QStringLiteral("HLL-2"), QStringLiteral("HLL-1")};
        QTest::newRow("Turkish capitals") << QStringLiteral("FİLTRE") << filtre;
        QTest::newRow("lower case") << QStringLiteral("filtre") << filtre;
        QTest::newRow("title case") << QStringLiteral("Filtre") << filtre;
        QTest::newRow("dotless capital I") << QStringLiteral("FILTRE") << filtre;
        QTest::newRow("words in any order") << QStringLiteral("FOCUS BALATA") << focus;
        QTest::newRow("word beginnings") << QStringLiteral("bal foc") << focus;
        QTest::newRow("every word must match") << QStringLiteral("ARKA FOCUS") << QStringList{QStringLiteral("TRW-GDB1550")};
        QTest::newRow("tb_robot correction") << QStringLiteral("ateşleyici") << QStringList{QStringLiteral("NGK-BKR6")};
        QTest::newRow("one letter wrong") << QStringLiteral("SALINJAK") << QStringList{QStringLiteral("FEB-200")};
        QTest::newRow("one letter missing") << QStringLiteral("SALNCAK") << QStringList{QStringLiteral("FEB-200")};
        QTest::newRow("one letter extra") << QStringLiteral("SALLINCAK") << QStringList{QStringLiteral("FEB-200")};
        QTest::newRow("two letters swapped") << QStringLiteral("SLAINCAK") << QStringList{QStringLiteral("FEB-200")};
        QTest::newRow("a near spelling is not used when the word itself is found")
            << QStringLiteral("ROTIL") << QStringList{QStringLiteral("FEB-100")};
        QTest::newRow("two letters wrong") << QStringLiteral("SALIJNAK") << QStringList{};
        QTest::newRow("nothing like it") << QStringLiteral("XYZXYZ") << QStringList{};
    }
    void quickTextMatches()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, expected);
        QCOMPARE(text(metin), expected);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("brand with text") << QStringLiteral("marka") << QStringLiteral("BOSCH") << QStringLiteral("FREN")
                                         << QStringList{QStringLiteral("BSH-0986452041")};
        QTest::newRow("brand alone") << QStringLiteral("marka") << QStringLiteral("mann") << QString()
                                     << QStringList{QStringLiteral("MNF-C2939"), QStringLiteral("MNF-W7195")};
        QTest::newRow("vehicle make") << QStringLiteral("aracMarka") << QStringLiteral("FORD") << QString()
                                      << QStringList{QStringLiteral("BSH-0986452041"), QStringLiteral("TRW-GDB1550")};
        QTest::newRow("vehicle make and model") << QStringLiteral("aracMarka+aracModel") << QStringLiteral("FORD|FIESTA")
                                                << QString() << QStringList{QStringLiteral("TRW-GDB1550")};
        // A filter with a text is checked against the name matches in the ranking's order.
        QTest::newRow("vehicle make and model with text") << QStringLiteral("aracMarka+aracModel") << QStringLiteral("FORD|FIESTA")
                                                          << QStringLiteral("fren") << QStringList{QStringLiteral("TRW-GDB1550")};
        QTest::newRow("vehicle make with text") << QStringLiteral("aracMarka") << QStringLiteral("FORD") << QStringLiteral("balata")
                                                << QStringList{QStringLiteral("BSH-0986452041"), QStringLiteral("TRW-GDB1550")};
        QTest::newRow("vehicle with brand and text") << QStringLiteral("aracMarka+marka") << QStringLiteral("FORD|TRW")
                                                     << QStringLiteral("FREN") << QStringList{QStringLiteral("TRW-GDB1550")};
        QTest::newRow("campaign with text") << QStringLiteral("kmp") << QString() << QStringLiteral("filtresi")
                                            << QStringList{QStringLiteral("MNF-C2939")};
        QTest::newRow("status in stock with text") << QStringLiteral("durum") << QStringLiteral("S1") << QStringLiteral("conta")
                                                   << QStringList{QStringLiteral("HLL-1"), QStringLiteral("HLL-2")};
        QTest::newRow("status none with text") << QStringLiteral("durum") << QStringLiteral("S5") << QStringLiteral("fren")
                                               << QStringList{QStringLiteral("TRW-GDB1550")};
        QTest::newRow("status on the way with text") << QStringLiteral("durum") << QStringLiteral("S3")
                                                     << QStringLiteral("filtresi") << QStringList{QStringLiteral("MNF-C2939")};
        QTest::newRow("status with supplier with text") << QStringLiteral("durum") << QStringLiteral("S4")
                                                        << QStringLiteral("buji") << QStringList{QStringLiteral("NGK-BKR6")};
        QTest::newRow("main group pattern") << QStringLiteral("anaGrup") << QStringLiteral("02%") << QString()
                                            << QStringList{QStringLiteral("BSH-098645"), QStringLiteral("MNF-C2939"),
                                                           QStringLiteral("MNF-W7195")};
        QTest::newRow("main group and text") << QStringLiteral("anaGrup") << QStringLiteral("02%") << QStringLiteral("bosch")
                                             << QStringList{QStringLiteral("BSH-098645")};
        QTest::newRow("sub group") << QStringLiteral("altGrup1") << QStringLiteral("0202") << QString()
                                   << QStringList{QStringLiteral("MNF-C2939")};
        QTest::newRow("campaign (a finished one does not count)")
            << QStringLiteral("kmp") << QString() << QString() << QStringList{QStringLiteral("MNF-C2939")};
        QTest::newRow("new items") << QStringLiteral("yeni") << QString() << QString() << QStringList{QStringLiteral("MNF-C2939")};
        QTest::newRow("equivalent group") << QStringLiteral("muadil") << QStringLiteral("7") << QString()
                                          << QStringList{QStringLiteral("BSH-0986452041"), QStringLiteral("TRW-GDB1550")};
        QTest::newRow("equivalent group that is no number") << QStringLiteral("muadil") << QStringLiteral("7 OR 1=1")
                                                            << QString() << QStringList{};
        QTest::newRow("complementary list") << QStringLiteral("tamamlayici") << QStringLiteral("'MNF-W7195','NGK-BKR6'")
                                            << QString() << QStringList{QStringLiteral("MNF-W7195"), QStringLiteral("NGK-BKR6")};
        QTest::newRow("complementary list in brackets, quote doubled")
            << QStringLiteral("tamamlayici") << QStringLiteral(" ('FEB-100', 'O''NEIL')") << QString()
            << QStringList{QStringLiteral("FEB-100")};
        QTest::newRow("complementary text without literals") << QStringLiteral("tamamlayici") << QStringLiteral("1=1")
                                                             << QString() << QStringList{};
    }
    void filters()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, metin);
        QFETCH(QStringList, expected);
        Call c;
        c.metin = metin;
        if (field == QLatin1String("marka"))
            c.marka = value;
        else if (field == QLatin1String("aracMarka"))
            c.aracMarka = value;
        else if (field == QLatin1String("aracMarka+aracModel"))
            std::tie(c.aracMarka, c.aracModel) = std::pair(value.section(u'|', 0, 0), value.section(u'|', 1, 1));
        else if (field == QLatin1String("aracMarka+marka"))
            std::tie(c.aracMarka, c.marka) = std::pair(value.section(u'|', 0, 0), value.section(u'|', 1, 1));
        else if (field == QLatin1String("durum"))
            c.durum = value;
        else if (field == QLatin1String("anaGrup"))
            c.anaGrup = value;
        else if (field == QLatin1String("altGrup1"))
            c.altGrup1 = value;
        else if (field == QLatin1String("kmp"))
            c.kmp = true;
        else if (field == QLatin1String("yeni"))
            c.yeni = true;
        else if (field == QLatin1String("muadil"))
            c.muadil = value;
        else if (field == QLatin1String("tamamlayici"))
            c.tamamlayici = value;
        // Without a text the filters alone choose, in no promised order.
        QStringList got = codes(c);
        if (metin.isEmpty()) {
            got.sort();
            expected.sort();
        }
        QCOMPARE(got, expected);
    }

    // Each filter item finds exactly the items whose status column shows its code.
    // Each status filter finds exactly the items whose rows carry that status.
    void compareStatusFilterWithRows(QMultiHash<QString, QString> &byStatus, bool everyStatusUsed)
    {
        Call all;
        all.durum = QStringLiteral(" ");
        const auto rows = search(all);
        QCOMPARE(rows->recordCount(), 12);
        byStatus.clear();
        for (rows->first(); !rows->eof(); rows->next())
            byStatus.insert(rows->text(QStringLiteral("stok_durum")), rows->text(QStringLiteral("stok_kodu")));
        const QList<std::pair<QString, QString>> filters = {
            {QStringLiteral("S1"), QStringLiteral("1VAR")}, {QStringLiteral("S2"), QStringLiteral("2KRT")},
            {QStringLiteral("S3"), QStringLiteral("3YOL")}, {QStringLiteral("S4"), QStringLiteral("4SU")},
            {QStringLiteral("S5"), QStringLiteral("5YOK")}, {QStringLiteral("S6"), QStringLiteral("3ARA")},
            {QStringLiteral("S7"), QStringLiteral("3MAL")}};
        for (const auto &[filter, status] : filters) {
            Call c;
            c.durum = filter;
            QStringList got = codes(c);
            QStringList expected = byStatus.values(status);
            got.sort();
            expected.sort();
            if (everyStatusUsed)
                QVERIFY2(!expected.isEmpty(), qPrintable(status));
            QCOMPARE(got, expected);
        }
    }

    void statusFilter()
    {
        QMultiHash<QString, QString> byStatus;
        compareStatusFilterWithRows(byStatus, true);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(byStatus.values(QStringLiteral("1VAR")).size(), 5);
        QCOMPARE(byStatus.value(QStringLiteral("2KRT")), QStringLiteral("MNF-W7195"));
        QCOMPARE(byStatus.value(QStringLiteral("3YOL")), QStringLiteral("MNF-C2939"));
        QCOMPARE(byStatus.value(QStringLiteral("3MAL")), QStringLiteral("SKF-VKM1"));
        QCOMPARE(byStatus.value(QStringLiteral("4SU")), QStringLiteral("NGK-BKR6"));
        QCOMPARE(byStatus.value(QStringLiteral("3ARA")), QStringLiteral("FEB-100"));
        QStringList none = byStatus.values(QStringLiteral("5YOK"));
        none.sort();
        QCOMPARE(none, (QStringList{QStringLiteral("FEB-200"), QStringLiteral("TRW-GDB1550")}));
    }

    // The filter reads a per-item summary kept by triggers; the rows read the movements.
    void statusFilterFollowsMovements()
    {
        const QString open = QStringLiteral(
            "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCKOD, STHAR_HTUR, STHAR_GCMIK, STHAR_TESTAR) VALUES ");
        const struct {
            QString sql, code, status;
        } steps[] = {
            {QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, DEPO_KODU, STHAR_GCKOD, STHAR_GCMIK) "
                            "VALUES ('feb-200', 1, 'G', 100)"),
             QStringLiteral("FEB-200"), QStringLiteral("1VAR")},
            {QStringLiteral("UPDATE TBLSTHAR SET STOK_KODU = 'TRW-GDB1550' WHERE STOK_KODU = 'FEB-200'"),
             QStringLiteral("FEB-200"), QStringLiteral("5YOK")},
            {QString(), QStringLiteral("TRW-GDB1550"), QStringLiteral("1VAR")},
            {QStringLiteral("UPDATE TBLSTHAR SET STHAR_GCKOD = 'C' WHERE STOK_KODU = 'TRW-GDB1550'"),
             QStringLiteral("TRW-GDB1550"), QStringLiteral("5YOK")},
            {QStringLiteral("UPDATE TBLSTHAR SET STHAR_GCMIK = 0.5 WHERE STOK_KODU = 'BSH-098645'"),
             QStringLiteral("BSH-098645"), QStringLiteral("2KRT")},
            {QStringLiteral("DELETE FROM TBLSTHAR WHERE STOK_KODU = 'BSH-098645'"), QStringLiteral("BSH-098645"),
             QStringLiteral("5YOK")},
            {open + QStringLiteral("('FEB-200', 'A3', 'G', 'H', 4, '2999-01-01 00:00:00.000')"),
             QStringLiteral("FEB-200"), QStringLiteral("3YOL")},
            {QStringLiteral("UPDATE TBLSIPATRA SET STHAR_TESTAR = '2000-01-01 00:00:00.000' WHERE STOK_KODU = 'FEB-200'"),
             QStringLiteral("FEB-200"), QStringLiteral("3MAL")},
            {QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 10 WHERE STOK_KODU = 'MNF-C2939'"),
             QStringLiteral("MNF-C2939"), QStringLiteral("5YOK")},
            {QStringLiteral("DELETE FROM TBLSIPATRA WHERE STOK_KODU = 'SKF-VKM1'"), QStringLiteral("SKF-VKM1"),
             QStringLiteral("5YOK")},
        };
        QMultiHash<QString, QString> byStatus;
        for (const auto &step : steps) {
            if (!step.sql.isEmpty())
                exec(step.sql);
            compareStatusFilterWithRows(byStatus, false);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(byStatus.values(step.status).contains(step.code), qPrintable(step.sql));
        }
    }

    void rowOfACustomer_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<double>("liste");
        QTest::addColumn<QList<double>>("oranlar");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("kdvli");
        QTest::addColumn<double>("sizin");
        QTest::addColumn<QString>("icon");
        // C1: the BOSCH rates of condition A1 (20, then 2 as rate 5); C2: the general
        // rate of B1 on a list price raised by its multiplier 1.1.
        QTest::newRow("C1") << QStringLiteral("C1") << 100.0 << QList<double>{20, 0, 0, 0, 2, 0, 0} << 78.4 << 94.08
                            << 112.9 << QStringLiteral("13");
        QTest::newRow("C2") << QStringLiteral("C2") << 110.0 << QList<double>{5, 0, 0, 0, 0, 0, 0} << 104.5 << 125.4
                            << 125.4 << QStringLiteral("2");
    }
    void rowOfACustomer()
    {
        QFETCH(QString, cari);
        QFETCH(double, liste);
        QFETCH(QList<double>, oranlar);
        QFETCH(double, net);
        QFETCH(double, kdvli);
        QFETCH(double, sizin);
        QFETCH(QString, icon);
        Call c;
        c.cari = cari;
        c.metin = QStringLiteral("BSH-0986452041");
        const auto r = search(c);
        QCOMPARE(r->recordCount(), 1);
        QCOMPARE(r->number(QStringLiteral("LISTE_FIAT")), liste);
        const QStringList rateColumns = {QStringLiteral("oran1"), QStringLiteral("oran2"), QStringLiteral("oran3"),
                                         QStringLiteral("oran4"), QStringLiteral("ORAN5"), QStringLiteral("ORAN6"),
                                         QStringLiteral("ORAN7")};
        for (int i = 0; i < 7; ++i)
            QCOMPARE(r->number(rateColumns[i]), oranlar[i]);
        QCOMPARE(r->number(QStringLiteral("netmaliyet")), net);
        QCOMPARE(r->number(QStringLiteral("KDVNETMALIYET")), kdvli);
        QCOMPARE(r->number(QStringLiteral("sizin_fiat")), sizin);
        QCOMPARE(r->text(QStringLiteral("STOKICON")), icon);
        // The same for everybody.
        QCOMPARE(r->number(QStringLiteral("stok_bakiye")), 12.0);
        QCOMPARE(r->number(QStringLiteral("stok_bakiye1")), 8.0);
        QCOMPARE(r->number(QStringLiteral("stok_bakiye2")), 4.0);
        QCOMPARE(r->number(QStringLiteral("stok_bakiye3")), 0.0);
        QCOMPARE(r->number(QStringLiteral("GIRISMIK")), 14.0);
        QCOMPARE(r->number(QStringLiteral("CIKISMIK")), 2.0);
        QCOMPARE(r->text(QStringLiteral("stok_durum")), QStringLiteral("1VAR"));
        QCOMPARE(r->text(QStringLiteral("stok_durum1")), QStringLiteral("1VAR"));
        QCOMPARE(r->text(QStringLiteral("stok_durum2")), QStringLiteral("5YOK"));
        QCOMPARE(r->integer(QStringLiteral("muadil")), 2); // its equivalent has no stock
        QCOMPARE(r->integer(QStringLiteral("muadil_kod")), 7);
    }

    void flags()
    {
        const auto equivalent = search([] { Call c; c.metin = QStringLiteral("TRW-GDB1550"); return c; }());
        QCOMPARE(equivalent->integer(QStringLiteral("muadil")), 1); // its equivalent is in stock
        QCOMPARE(equivalent->text(QStringLiteral("STOKICON")), QString());

        Call c;
        c.metin = QStringLiteral("MNF-C2939");
        const auto campaign = search(c);
        QCOMPARE(campaign->integer(QStringLiteral("KAMPANYA")), 2);
        QCOMPARE(campaign->integer(QStringLiteral("KMP_ACIKLAMA")), 1);
        QCOMPARE(campaign->integer(QStringLiteral("tamamlayici")), 1);
        QCOMPARE(campaign->number(QStringLiteral("netmaliyet")), 60 * 0.9 * 0.95 * 0.9);

        c.metin = QStringLiteral("FEB-200");
        const auto expired = search(c);
        QCOMPARE(expired->integer(QStringLiteral("KAMPANYA")), 0);
        QCOMPARE(expired->integer(QStringLiteral("STOKNOT")), 0);

        c.metin = QStringLiteral("MNF-W7195");
        const auto note = search(c);
        QCOMPARE(note->integer(QStringLiteral("STOKNOT")), 1);
        QCOMPARE(note->integer(QStringLiteral("muadil")), 0);

        c.metin = QStringLiteral("NGK-BKR6");
        QCOMPARE(search(c)->text(QStringLiteral("TSTOKDURUM")), QStringLiteral("1"));
    }

    void listNewCarriesThePicture()
    {
        const QByteArray jpeg("\xFF\xD8\xFF\xE0picture", 11);
        exec(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI, SIRA) VALUES ('FEB-100', 'FEB-100.jpg', :b, 1)"),
             {{QStringLiteral("b"), jpeg}});
        Call c;
        c.metin = QStringLiteral("FEB-100");
        c.procedure = QStringLiteral("ap_ListeNew");
        const auto r = search(c);
        QCOMPARE(r->integer(QStringLiteral("IMG")), 1);
        QCOMPARE(r->value(QStringLiteral("STOK_IMG")).toByteArray(), jpeg);
        c.procedure = QStringLiteral("ap_Liste");
        QVERIFY(!search(c)->hasColumn(QStringLiteral("STOK_IMG")));
    }

    void hostileTextIsSearchedAsText_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("quote") << QStringLiteral("'") << QStringList{};
        QTest::newRow("percent") << QStringLiteral("%") << QStringList{};
        QTest::newRow("underscore") << QStringLiteral("_") << QStringList{};
        QTest::newRow("bracket") << QStringLiteral("[") << QStringList{};
        QTest::newRow("FTS syntax") << QStringLiteral("\"ROTİL\"*(") << QStringList{QStringLiteral("FEB-100")};
        QTest::newRow("statement") << QStringLiteral("';DROP TABLE tb_stoksabit;--") << QStringList{};
        QTest::newRow("word with percent") << QStringLiteral("ROTİL%") << QStringList{QStringLiteral("FEB-100")};
        QTest::newRow("10,000 letters") << QString(10000, u'A') << QStringList{};
        QTest::newRow("10,000 characters of words")
            << QStringLiteral("FREN ").repeated(2000) << QStringList{QStringLiteral("BSH-0986452041"), QStringLiteral("TRW-GDB1550")};
    }
    void hostileTextIsSearchedAsText()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, expected);
        QCOMPARE(text(metin), expected);
        Statement count(m_db->connection(), QStringLiteral("SELECT COUNT(*) AS n FROM tb_stoksabit"));
        count.open();
        QCOMPARE(count.integer(QStringLiteral("n")), 12);
    }

    void nothingAskedFindsNothing() { QCOMPARE(codes(Call()), QStringList()); }

    void rowLimit()
    {
        exec(QStringLiteral("UPDATE tb_sunucu_ayar SET DEGER = '2' WHERE AYAR_ADI = 'ARAMA_SATIR_SINIRI'"));
        QCOMPARE(text(QStringLiteral("W7195")), (QStringList{QStringLiteral("MNF-W7195"), QStringLiteral("HLL-2")}));
        Call all;
        all.durum = QStringLiteral(" ");
        QCOMPARE(codes(all).size(), 2);
        exec(QStringLiteral("UPDATE tb_sunucu_ayar SET DEGER = 'x' WHERE AYAR_ADI = 'ARAMA_SATIR_SINIRI'"));
        QCOMPARE(codes(all).size(), 12);
    }

    // Inserted, renamed, re-coded and deleted items are found (or not) at once, and a
    // rebuilt index answers the same and keeps following changes.
    void indexFollowsTheCatalogue()
    {
        for (int round = 0; round < 2; ++round) {
            item(QStringLiteral("YNI-1"), QStringLiteral("DEBRİYAJ SETİ"), QStringLiteral("YN 1/%1").arg(round),
                 QStringLiteral("YENI"), QStringLiteral("0601"), 10);
            QCOMPARE(text(QStringLiteral("debriyaj")), QStringList{QStringLiteral("YNI-1")});
            QCOMPARE(text(QStringLiteral("YN1%1").arg(round)), QStringList{QStringLiteral("YNI-1")});
            exec(QStringLiteral("UPDATE tb_stoksabit SET STOK_ADI = 'VOLAN', URETICI_KODU = 'V-9' WHERE STOK_KODU = 'YNI-1'"));
            QCOMPARE(text(QStringLiteral("debriyaj")), QStringList());
            QCOMPARE(text(QStringLiteral("volan")), QStringList{QStringLiteral("YNI-1")});
            QCOMPARE(text(QStringLiteral("V9")), QStringList{QStringLiteral("YNI-1")});
            exec(QStringLiteral("INSERT INTO tb_stokoem (STOK_KODU, OEM_NO) VALUES ('YNI-1', 'OE 55.1'), ('YNI-1', 'OE 55.1')"));
            exec(QStringLiteral("DELETE FROM tb_stokoem WHERE INCKEYNO = (SELECT MAX(INCKEYNO) FROM tb_stokoem)"));
            QCOMPARE(text(QStringLiteral("OE551")), QStringList{QStringLiteral("YNI-1")});
            exec(QStringLiteral("DELETE FROM tb_stokoem WHERE STOK_KODU = 'YNI-1'"));
            QCOMPARE(text(QStringLiteral("OE551")), QStringList());
            exec(QStringLiteral("DELETE FROM tb_stoksabit WHERE STOK_KODU = 'YNI-1'"));
            QCOMPARE(text(QStringLiteral("volan")), QStringList());
            QCOMPARE(text(QStringLiteral("YNI-1")), QStringList());

            // The embedded index rebuilt from scratch answers the same; SQL Server has no such
            // rebuild, so there the second round only repeats the first.
            if (!TestDatabase::onServer()) {
                // Within a tier the order is the index's, so compare as sets.
                QStringList before = text(QStringLiteral("FİLTRE"));
                m_db->connection().begin();
                QCOMPARE(rebuildSearchIndex(sqliteHandle(m_db->connection().database())), 12);
                m_db->connection().commit();
                QStringList after = text(QStringLiteral("FİLTRE"));
                before.sort();
                after.sort();
                QCOMPARE(after, before);
            }
            QCOMPARE(text(QStringLiteral("90915 YZZD2")), QStringList{QStringLiteral("MNF-W7195")});
        }
    }

    void criteriaLists()
    {
        exec(QStringLiteral("INSERT INTO tb_urungrup (GRUP_KODU, GRUP_ADI, SEVIYE) VALUES ('01', 'Fren', 1), "
                            "('02', 'Filtre', 1), ('0101', 'Fren Balatası', 2), ('0201', 'Yağ Filtresi', 2), "
                            "('010101', 'Fren Balatası / Binek', 3)"));
        const auto list = [&](const QString &sql, const QVariantMap &values = {}) {
            Statement s(m_db->connection(), sql);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                s.bind(it.key(), it.value());
            s.open();
            QStringList rows;
            for (; !s.eof(); s.next()) {
                QStringList cells;
                for (const QString &column : s.columns())
                    cells << s.text(column);
                rows << cells.join(u'|');
            }
            return rows;
        };
        QCOMPARE(list(QStringLiteral("EXEC ap_Marka")),
                 (QStringList{QStringLiteral("BOSCH"), QStringLiteral("FEBI"), QStringLiteral("HELLA"), QStringLiteral("MANN"),
                              QStringLiteral("NGK"), QStringLiteral("SKF"), QStringLiteral("TRW")}));
        Statement marka(m_db->connection(), QStringLiteral("EXEC ap_Marka"));
        marka.open();
        QVERIFY(marka.hasColumn(QStringLiteral("MARKA")));
        QCOMPARE(list(QStringLiteral("EXEC ap_AracMarka")), (QStringList{QStringLiteral("FORD"), QStringLiteral("TOYOTA")}));
        QCOMPARE(list(QStringLiteral("EXEC ap_AracModel :MARKA"), {{QStringLiteral("MARKA"), QStringLiteral("FORD")}}),
                 (QStringList{QStringLiteral("FIESTA"), QStringLiteral("FOCUS")}));
        QCOMPARE(list(QStringLiteral("EXEC ap_AnaKategori")), (QStringList{QStringLiteral("01|Fren"), QStringLiteral("02|Filtre")}));
        QCOMPARE(list(QStringLiteral("EXEC ap_AltKategori :KOD"), {{QStringLiteral("KOD"), QStringLiteral("01%")}}),
                 QStringList{QStringLiteral("0101|Fren Balatası")});
        QCOMPARE(list(QStringLiteral("EXEC ap_AltKategori2")), QStringList{QStringLiteral("010101|Fren Balatası / Binek")});
        QCOMPARE(list(QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"), {{QStringLiteral("STOKKODU"), QStringLiteral("MNF-W7195")}}),
                 QStringList{QStringLiteral("Kutusunda")});
        QCOMPARE(list(QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"), {{QStringLiteral("STOKKODU"), QStringLiteral("FEB-100")}}),
                 QStringList());
        QCOMPARE(list(QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"),
                      {{QStringLiteral("STOKKODU"), QStringLiteral("NGK-BKR6")}, {QStringLiteral("PLASIYERMI"), true}}),
                 QStringList{QStringLiteral("Tedarikçide 5 adet")});
    }

    void keyFolding()
    {
        QCOMPARE(searchCodeKey(QStringLiteral(" İş-12.3/4_5 ")), QStringLiteral("is12345"));
        QCOMPARE(searchWords(QStringLiteral("YAĞ FİLTRESİ (6PK-1070)")),
                 (QStringList{QStringLiteral("yag"), QStringLiteral("filtresi"), QStringLiteral("6pk"), QStringLiteral("1070")}));
    }
};

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
