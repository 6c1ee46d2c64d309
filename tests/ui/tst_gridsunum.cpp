#include "DbError.h"
#include "GridSunum.h"
#include "StokDurum.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QtTest>

Q_DECLARE_METATYPE(SatirStili)

namespace {

const QLocale turkce(QLocale::Turkish, QLocale::Turkey);

// An open ERP order line of a stock; the defaults make it open.
void siparisSatiri(Connection &c, const QString &stok, const QString &gc, double miktar, double teslim,
                   const QString &tarih, const QString &htur = QStringLiteral("H"), const QString &yedek6 = {})
{
    Statement q(c, QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_GCKOD, STHAR_HTUR, STHAR_GCMIK, "
                                  "FIRMA_DOVTUT, STHAR_TARIH, C_YEDEK6) VALUES (:s, 'F1', :gc, :h, :m, :t, :tar, :y)"));
    q.bindText(QStringLiteral("s"), stok).bindText(QStringLiteral("gc"), gc).bindText(QStringLiteral("h"), htur);
    q.bindDouble(QStringLiteral("m"), miktar).bindDouble(QStringLiteral("t"), teslim);
    q.bindText(QStringLiteral("tar"), tarih);
    q.bind(QStringLiteral("y"), yedek6.isEmpty() ? QVariant() : QVariant(yedek6));
    q.exec();
}

} // namespace

class TestGridSunum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusCodeTable()
    {
        QStringList kodlar;
        for (const StokDurumKodu &k : stokDurumKodlari())
            kodlar << k.kod;
        QCOMPARE(kodlar, (QStringList{"1VAR", "2KRT", "3YOL", "4SU", "5YOK", "3ARA", "3MAL"}));

        struct Satir {
            const char *kod, *ipucu, *filtre, *aciklama;
        };
        const Satir beklenen[] = {
            {"1VAR", "Stok Var", "S1", "Var"},
            {"2KRT", "Stok Kritik Miktarda", "S2", "Kritik"},
            {"3YOL", "Stok Tedarik Sürecinde", "S3", "Tedarik Sürecinde"},
            {"4SU", "Sipariş Üzerine Getirtilir.", "S4", "Sipariş İle"},
            {"5YOK", "Stok Yok", "S5", "Yok"},
            {"3ARA", "Bizi arayın", "S6", "Arayınız"},
            {"3MAL", "Mal Kabul Aşamasında.", "S7", "Mal Kabul Aşamasında"},
        };
        for (const Satir &s : beklenen) {
            const StokDurumKodu *k = stokDurumKoduBul(QString::fromUtf8(s.kod));
            QVERIFY2(k, s.kod);
            QCOMPARE(k->filtreDeger, QString::fromUtf8(s.filtre));
            QCOMPARE(k->filtreAciklama, QString::fromUtf8(s.aciklama));
            // 3ARA shows whatever the legend's call-us label says now
            QCOMPARE(stokDurumBayiIpucu(QString::fromUtf8(s.kod), QStringLiteral("Bizi arayın")),
                     QString::fromUtf8(s.ipucu));
        }
        QCOMPARE(stokDurumKoduBul(QStringLiteral("3ARA"))->bayiIpucu, QStringLiteral("Arayınız.."));
        QCOMPARE(stokDurumBayiIpucu(QStringLiteral("4SU "), {}), QStringLiteral("Sipariş Üzerine Getirtilir."));
        for (const QString &bilinmeyen : {QString(), QStringLiteral("6XYZ"), QStringLiteral("1var")})
            QCOMPARE(stokDurumBayiIpucu(bilinmeyen, QStringLiteral("x")), QString());
        QCOMPARE(stokDurum2Ipucu(), QStringLiteral("Temin süresi minumum 15 gündür"));
    }

    void listPriceHint_data()
    {
        QTest::addColumn<QList<double>>("oranlar");
        QTest::addColumn<QString>("ilkSatir");
        QTest::newRow("rate 1 and rate 5") << QList<double>{10, 0, 0, 0, 5, 0, 0} << "İskonto : %10++5";
        QTest::newRow("all seven") << QList<double>{10, 5, 3, 2, 1, 4, 6} << "İskonto : %10+5+3+2+1+4+6";
        QTest::newRow("1 and 4") << QList<double>{10, 0, 0, 7, 0, 0, 0} << "İskonto : %10+7";
        QTest::newRow("rate 1 alone") << QList<double>{25, 0, 0, 0, 0, 0, 0} << "İskonto : %25+";
        QTest::newRow("none") << QList<double>{0, 0, 0, 0, 0, -3, 0} << "İskonto : %";
        QTest::newRow("locale decimals") << QList<double>{12.5, 0, 0, 0, 0, 0, 0.25} << "İskonto : %12,5++0,25";
    }

    void listPriceHint()
    {
        QFETCH(QList<double>, oranlar);
        QFETCH(QString, ilkSatir);
        std::array<double, 7> o{};
        std::copy(oranlar.begin(), oranlar.end(), o.begin());
        QCOMPARE(listeFiyatIpucu(o, 1234.5, 1481.4, turkce),
                 ilkSatir + "\r\rNet Fiyat : 1.234,50 TL\rKDV'li Net Fiyat : 1.481,40 TL");
    }

    void numberFormats_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("bicim");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("money") << 1234.5 << ",0.00;-,0.00" << "1.234,50";
        QTest::newRow("money negative") << -1234.567 << ",0.00;-,0.00" << "-1.234,57";
        QTest::newRow("money TL") << 1234567.891 << ",0.00 TL;-,0.00 TL" << "1.234.567,89 TL";
        QTest::newRow("money TL negative") << -3.0 << ",0.00 TL;-,0.00 TL" << "-3,00 TL";
        QTest::newRow("whole") << 1234.6 << ",0.;-,0." << "1.235";
        QTest::newRow("whole negative") << -12000.0 << ",0.;-,0." << "-12.000";
        QTest::newRow("negative rounding to zero") << -0.4 << ",0.;-,0." << "0";
        QTest::newRow("amount") << 0.0 << "###,##0.00" << "0,00";
        QTest::newRow("amount negative, one section") << -1500.0 << "###,##0.00" << "-1.500,00";
        QTest::newRow("optional decimals") << 2.5 << "#,##0.##" << "2,5";
        QTest::newRow("no grouping") << 1234.5 << "0.00" << "1234,50";
    }

    void numberFormats()
    {
        QFETCH(double, deger);
        QFETCH(QString, bicim);
        QFETCH(QString, beklenen);
        QCOMPARE(sayiBicimle(deger, bicim, turkce), beklenen);
    }

    void fieldFormats()
    {
        const QString tam = ",0.;-,0.", para = ",0.00;-,0.00", tl = ",0.00 TL;-,0.00 TL";
        const QList<std::pair<const char *, QString>> tablo = {
            {"br1_payda", tam},     {"BR2_PAYDA", tam},      {"GIRISMIK", tam},   {"CIKISMIK", tam},
            {"stok_bakiye", tam},   {"stok_bakiye3", tam},   {"oran1", tam},      {"ORAN7", tam},
            {"DOV_FIAT", para},     {"LISTE_FIAT", para},    {"netmaliyet", tl},  {"KDVNETMALIYET", tl},
            {"sizin_fiat", tl},     {"stok_adi", QString()}, {"raf_kodu", QString()}};
        for (const auto &[alan, bicim] : tablo)
            QVERIFY2(alanBicimi(QLatin1String(alan)) == bicim, alan);
        QCOMPARE(satisFiyatIpucu(1456.7, turkce), QStringLiteral("1.456,70"));
    }

    void flagHints()
    {
        // value, MuadilVarYok on, search hint, basket hint
        const QList<std::tuple<QVariant, bool, QString, QString>> muadil = {
            {1, true, "Muadili var, stokta mevcut", "Muadili var, stokta mevcut"},
            {2, true, "Muadili var, stokta mevcut değil", "Muadili var, stokta mevcut değil"},
            {1, false, "Muadili var", "Muadili var, stokta mevcut"},
            {2, false, "Muadili var", "Muadili var, stokta mevcut değil"},
            {QStringLiteral("2"), false, "Muadili var", "Muadili var, stokta mevcut değil"},
            {0, true, "", ""},
            {3, true, "", ""},
            {QVariant(), true, "", ""},
        };
        for (const auto &[deger, ayar, arama, sepet] : muadil) {
            QCOMPARE(muadilIpucu(deger, ayar), arama);
            QCOMPARE(sepetMuadilIpucu(deger), sepet);
        }

        QCOMPARE(tamamlayiciIpucu(1), QStringLiteral("Tamamlayıcısı var"));
        QCOMPARE(tamamlayiciIpucu(2), QStringLiteral("Tamamlayıcısı var"));
        QCOMPARE(tamamlayiciIpucu(0), QString());
        QCOMPARE(tamamlayiciIpucu(QStringLiteral("x")), QString());
        QCOMPARE(kampanyaIpucu(1), QStringLiteral("Net Fiyat Kampanyası"));
        QCOMPARE(kampanyaIpucu(2), QStringLiteral("Yüzde Kampanyası"));
        QCOMPARE(kampanyaIpucu(0), QString());
        QCOMPARE(kampanyaIpucu(3), QString());

        const QList<std::pair<QVariant, QString>> alim = {
            {"1", "Bu sene almış"},
            {"2", "Geçen sene almış"},
            {"3", "Sepette var"},
            {"12", "Bu Sene ve geçen sene almış"},
            {13, "Bu Sene almış ve sepette var"},
            {"23", "Geçen Sene almış ve sepette var"},
            {"123", "Bu Sene, geçen sene almış ve sepette var"},
            {"21", ""},
            {"0", ""},
            {QVariant(), ""},
        };
        for (const auto &[deger, metin] : alim)
            QCOMPARE(stokIconIpucu(deger), metin);

        QCOMPARE(kilitIpucu(QStringLiteral("E"), QStringLiteral("Muhasebe inceliyor")), QStringLiteral("Muhasebe inceliyor"));
        QCOMPARE(kilitIpucu(QStringLiteral("H"), QStringLiteral("eski sebep")), QString());
    }

    void balanceColours()
    {
        const QColor yesil(121, 255, 121), kirmizi(255, 91, 91);
        const QList<std::tuple<QVariant, QColor, QColor>> tablo = {
            {0, kirmizi, QColor(Qt::white)},
            {0.5, yesil, QColor(Qt::black)},
            {-2, kirmizi, QColor(Qt::white)},
            {QStringLiteral("0,5"), yesil, QColor(Qt::black)},
            {QStringLiteral("12"), yesil, QColor(Qt::black)},
        };
        for (const auto &[deger, zemin, yazi] : tablo) {
            const std::optional<HucreRenkleri> r = bakiyeRenkleri(deger);
            QVERIFY(r);
            QCOMPARE(r->zemin, zemin);
            QCOMPARE(r->yazi, yazi);
        }
        for (const QVariant &bos : {QVariant(), QVariant(QString()), QVariant(QStringLiteral("yok"))})
            QVERIFY(!bakiyeRenkleri(bos));
        QVERIFY(bakiyeAlani(QStringLiteral("STOK_BAKIYE2")));
        QVERIFY(!bakiyeAlani(QStringLiteral("stok_bakiye4")));
    }

    void rowStyle_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<QVariant>("kampanya");
        QTest::addColumn<QVariant>("renk1");
        QTest::addColumn<QVariant>("renk2");
        QTest::addColumn<SatirStili>("beklenen");
        const QVariant yok;
        QTest::newRow("even row") << 0 << QVariant(0) << QVariant(0) << QVariant(0) << SatirStili::IlkSatir;
        QTest::newRow("odd row") << 3 << QVariant(0) << QVariant(0) << QVariant(0) << SatirStili::SonrakiSatir;
        QTest::newRow("campaign") << 1 << QVariant(2) << QVariant(0) << QVariant(0) << SatirStili::Kampanya;
        QTest::newRow("campaign and RENK1") << 0 << QVariant(1) << QVariant(1) << QVariant(0) << SatirStili::Renk1;
        QTest::newRow("campaign and RENK2") << 0 << QVariant(1) << QVariant(0) << QVariant(1) << SatirStili::Renk2;
        QTest::newRow("RENK1 and RENK2") << 1 << QVariant(0) << QVariant(1) << QVariant(1) << SatirStili::Renk2;
        QTest::newRow("unreadable flags leave the style") << 1 << QVariant(1) << QVariant("x") << yok << SatirStili::Kampanya;
        QTest::newRow("no flags at all") << 2 << yok << yok << yok << SatirStili::IlkSatir;
    }

    void rowStyle()
    {
        QFETCH(int, satir);
        QFETCH(QVariant, kampanya);
        QFETCH(QVariant, renk1);
        QFETCH(QVariant, renk2);
        QFETCH(SatirStili, beklenen);
        QCOMPARE(satirStili(satir, kampanya, renk1, renk2), beklenen);
    }

    void salesmanStatusHint()
    {
        TestDatabase db;
        Connection &c = db.connection();
        QCOMPARE(stokDurumPlasiyerIpucu(c, QStringLiteral("A-1")), QStringLiteral("\r"));

        // supplier orders: open 10-4 and 3-0; delivered, closed and 'P' lines do not count
        siparisSatiri(c, "A-1", "G", 10, 4, "2026-10-01");
        siparisSatiri(c, "A-1", "G", 3, 0, "2026-11-15");
        siparisSatiri(c, "A-1", "G", 5, 5, "2026-12-01");
        siparisSatiri(c, "A-1", "G", 9, 0, "2026-12-02", "K");
        siparisSatiri(c, "A-1", "G", 9, 0, "2026-12-03", "H", "P");
        siparisSatiri(c, "B-2", "G", 50, 0, "2026-12-04");
        QCOMPARE(stokDurumPlasiyerIpucu(c, QStringLiteral("A-1")), QStringLiteral("Siparis Tarihi:2026-11-15 9 Adet\r"));

        siparisSatiri(c, "A-1", "C", 7, 2, "2026-12-05");
        QCOMPARE(stokDurumPlasiyerIpucu(c, QStringLiteral("A-1")),
                 QStringLiteral("Siparis Tarihi:2026-11-15 9 Adet\rMüşteri Siparişi :5 Adet"));
        QCOMPARE(stokDurumPlasiyerIpucu(c, QStringLiteral("C-3")), QStringLiteral("\r"));
    }

    void failingHintStatements()
    {
        TestDatabase db;
        db.connection().close();
        // the note swallows every error; the factory stock text does not
        QCOMPARE(stokNotIpucu(db.connection(), QStringLiteral("A-1")), QString());
        QVERIFY_THROWS_EXCEPTION(DbError, fabrikaStokIpucu(db.connection(), QStringLiteral("A-1"), true));
        QVERIFY_THROWS_EXCEPTION(DbError, stokDurumPlasiyerIpucu(db.connection(), QStringLiteral("A-1")));
    }
};

QTEST_GUILESS_MAIN(TestGridSunum)
#include "tst_gridsunum.moc"
