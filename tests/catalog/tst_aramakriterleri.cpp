#include "AramaKriterleri.h"

#include <QtTest>

namespace {

QVariant parametre(const AramaKriterleri &k, const QString &ad, bool plasiyer = false)
{
    for (const auto &[n, v] : k.parametreler(QStringLiteral("120.01"), plasiyer))
        if (n == ad)
            return v;
    qFatal("parametre yok");
    return {};
}

AramaGecmisiKaydi kayit(const QString &metin)
{
    AramaGecmisiKaydi k;
    k.metin = metin;
    return k;
}

} // namespace

class TestAramaKriterleri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fourteenParametersInCallOrder()
    {
        AramaKriterleri k;
        k.metin = QStringLiteral("FİLTRE");
        k.kmp = true;
        QStringList adlar;
        for (const auto &p : k.parametreler(QStringLiteral("120.01"), true))
            adlar << p.first;
        QCOMPARE(aramaCagrisi(QStringLiteral("ap_Liste")),
                 QStringLiteral("EXEC ap_Liste :") + adlar.join(QStringLiteral(",:")));
        QCOMPARE(adlar.size(), 14);
        QCOMPARE(parametre(k, QStringLiteral("CARIKOD")).toString(), QStringLiteral("120.01"));
        QCOMPARE(parametre(k, QStringLiteral("KMP")).typeId(), QMetaType::Bool);
        QCOMPARE(parametre(k, QStringLiteral("KMP")).toBool(), true);
        QCOMPARE(parametre(k, QStringLiteral("YENI")).toBool(), false);
        QCOMPARE(parametre(k, QStringLiteral("ISPLASIYER"), true).toBool(), true);
        QCOMPARE(parametre(k, QStringLiteral("ISPLASIYER"), false).toBool(), false);
    }

    // Which selections count as a criterion, what they send and what the log summary says.
    void selections_data()
    {
        QTest::addColumn<int>("durumIndex");
        QTest::addColumn<int>("anaIndex");
        QTest::addColumn<bool>("kriterVar");
        QTest::addColumn<QString>("stokDurum");
        QTest::addColumn<QString>("anaGrup");
        QTest::addColumn<QString>("ozet");
        QTest::newRow("nothing") << -1 << -1 << false << QString() << QString() << QString();
        QTest::newRow("blank status item") << 0 << -1 << true << QStringLiteral(" ") << QString() << QString();
        QTest::newRow("status Kritik") << 2 << -1 << true << QStringLiteral("S2") << QString()
                                       << QStringLiteral("[Stok Durumu]->{Kritik} ");
        QTest::newRow("blank main group") << -1 << 0 << false << QString() << QString() << QString();
        QTest::newRow("main group ABC") << -1 << 3 << true << QString() << QStringLiteral("ABC%")
                                        << QStringLiteral("[Ana Ürün Grubu]->{FİLTRELER} ");
    }
    void selections()
    {
        QFETCH(int, durumIndex);
        QFETCH(int, anaIndex);
        AramaKriterleri k;
        k.durumIndex = durumIndex;
        if (durumIndex == 0)
            k.durum = {QStringLiteral(" "), QString()};
        else if (durumIndex > 0)
            k.durum = {QStringLiteral("S2"), QStringLiteral("Kritik")};
        k.anaIndex = anaIndex;
        if (anaIndex == 0)
            k.ana = {QStringLiteral(" "), QString()};
        else if (anaIndex > 0)
            k.ana = {QStringLiteral("ABC"), QStringLiteral("FİLTRELER")};
        QTEST(k.vrtkontrol(), "kriterVar");
        QTEST(parametre(k, QStringLiteral("STOKDURUM")).toString(), "stokDurum");
        QTEST(parametre(k, QStringLiteral("ANAGRUP")).toString(), "anaGrup");
        QTEST(k.ozet(), "ozet");
        // What is not set goes as the empty text: a null QString would be bound as NULL.
        int texts = 0;
        for (const auto &[ad, deger] : k.parametreler(QStringLiteral("120.01"), false)) {
            if (deger.typeId() != QMetaType::QString)
                continue;
            ++texts;
            QVERIFY2(!deger.toString().isNull(), qPrintable(ad));
        }
        QCOMPARE(texts, 11);
    }

    void eachCriterionCounts_data()
    {
        QTest::addColumn<int>("which");
        for (int i = 0; i < 14; ++i)
            QTest::newRow(QByteArray::number(i).constData()) << i;
    }
    void eachCriterionCounts()
    {
        QFETCH(int, which);
        AramaKriterleri k;
        QString *texts[] = {&k.metin, &k.marka, &k.aracMarka, &k.aracModel, &k.muadil, &k.tamamlayici,
                            &k.orjinalKodu, &k.grupKodu, &k.alt1.aciklama, &k.alt2.aciklama, &k.ana.aciklama};
        if (which < 11)
            *texts[which] = QStringLiteral("X");
        else if (which == 11)
            k.kmp = true;
        else if (which == 12)
            k.yeni = true;
        else
            k.ldYedek = true;
        QVERIFY(k.vrtkontrol());
    }

    void nothingFoundMessage_data()
    {
        QTest::addColumn<QString>("marka");
        QTest::addColumn<bool>("kmp");
        QTest::addColumn<bool>("yeni");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("brand and text") << QStringLiteral("BOSCH") << false << false << QStringLiteral("XYZ")
                                        << QStringLiteral("BOSCH Markalı  XYZ aramalı  ürün bulunamadı.. ");
        QTest::newRow("campaign and new") << QString() << true << true << QString()
                                          << QStringLiteral(" Kampanyalı  Yeni  ürün bulunamadı.. ");
        QTest::newRow("vehicle or group only") << QString() << false << false << QString() << QString();
    }
    void nothingFoundMessage()
    {
        AramaKriterleri k;
        QFETCH(QString, marka);
        QFETCH(bool, kmp);
        QFETCH(bool, yeni);
        QFETCH(QString, metin);
        k.marka = marka;
        k.kmp = kmp;
        k.yeni = yeni;
        k.metin = metin;
        k.aracMarka = QStringLiteral("FORD");
        QTEST(k.bulunamadiMesaji(), "mesaj");
    }

    void summaryPiecesInOrder()
    {
        AramaKriterleri k;
        k.metin = QStringLiteral("FILTRE");
        k.marka = QStringLiteral("BOSCH");
        k.kmp = true;
        QCOMPARE(k.ozet(), QStringLiteral("[Hızlı Arama]->{FILTRE} [Tedarikçi]->{BOSCH} [Kampanya]->{x} "));

        AramaKriterleri t;
        t.grupKodu = QStringLiteral("G1");
        t.muadil = QStringLiteral("77");
        t.yeni = true;
        t.alt1Index = 0;
        t.alt1 = {QStringLiteral("A1"), QStringLiteral("YAĞ")};
        t.aracModel = QStringLiteral("FOCUS");
        t.aracMarka = QStringLiteral("FORD");
        t.orjinalKodu = QStringLiteral("OE-1");
        QCOMPARE(t.ozet(), QStringLiteral("[Araç Marka]->{FORD} [Araç Model]->{FOCUS} [Alt Ürün Grubu 1]->{YAĞ} "
                                          "[Yeni]->{x} [Muadil]->{77} [Orjinal Kodu]->{OE-1} [Grup Kodu]->{G1} "));
        QCOMPARE(parametre(t, QStringLiteral("ALTGRUP1")).toString(), QStringLiteral("A1"));
    }

    void historyKeepsFourAndStepsBackRound()
    {
        AramaGecmisi g;
        for (int i = 1; i <= 5; ++i) {
            g.imleciSifirla();
            g.ekle(kayit(QString::number(i)));
        }
        QStringList gorulen;
        for (int i = 0; i < 5; ++i)
            gorulen << g.geri().metin;
        QCOMPARE(gorulen, (QStringList{"5", "4", "3", "2", "5"}));
        QCOMPARE(g.imlec(), 3);
    }

    void turkishUpperCase()
    {
        QCOMPARE(turkceBuyukHarf(QStringLiteral("filtre ışık çğöşü")), QStringLiteral("FİLTRE IŞIK ÇĞÖŞÜ"));
    }
};

QTEST_GUILESS_MAIN(TestAramaKriterleri)
#include "tst_aramakriterleri.moc"
