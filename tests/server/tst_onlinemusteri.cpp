#include "EmbeddedServer.h"
#include "Statement.h"
#include "TestDatabase.h"
#include "procedures/OturumKaydi.h"

#include <QDateTime>
#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<Connection> baglan(TestDatabase &db, const QString &uygulama)
{
    auto c = std::make_unique<Connection>(uygulama);
    c->open(embeddedConnectionText(db.path(), uygulama));
    return c;
}

} // namespace

class TestOnlineMusteri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void uygulamaAdi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("gecerli");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QString>("surum");
        QTest::newRow("bayi") << "120.01.t2.v2.47.0.1" << true << "120.01" << 2 << "2.47.0.1";
        QTest::newRow("kodda .t") << "AB.t1.t12.v1.0.0.0" << true << "AB.t1" << 12 << "1.0.0.0";
        QTest::newRow("plasiyer") << "P001.t1.v1.0.0.0" << true << "P001" << 1 << "1.0.0.0";
        QTest::newRow("banner") << "banner" << false << "" << 0 << "";
        QTest::newRow("ERP") << "B2B" << false << "" << 0 << "";
        QTest::newRow("eksik sürüm") << "120.01.t2.v2.47" << false << "" << 0 << "";
        QTest::newRow("kod yok") << ".t2.v2.47.0.1" << false << "" << 0 << "";
    }
    void uygulamaAdi()
    {
        QFETCH(QString, ad);
        QFETCH(bool, gecerli);
        QString kod;
        QString surum;
        int terminal = 0;
        QCOMPARE(uygulamaAdiCoz(ad, &kod, &terminal, &surum), gecerli);
        if (!gecerli)
            return;
        QTEST(kod, "kod");
        QTEST(terminal, "terminal");
        QTEST(surum, "surum");
    }

    // The open program connections of the last 15 minutes, named from the customer card (or
    // the salesman), filtered to a salesman's customers when a code is given.
    void acikBaglantilarListelenir()
    {
        TestDatabase db;
        Connection &c = db.connection();
        Statement(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, PLASIYER_KODU) VALUES "
                                    "('120.01', 'DEMİR OTO', 'P01'), ('120.02', 'ŞAHİN OTO', 'P02')"))
            .exec();
        Statement(c, QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, ADI, PLASIYER_KODU) "
                                    "VALUES ('P001', 'AYŞE KARA', 'P01')"))
            .exec();
        // A program that died without closing 20 minutes ago is no longer online.
        const QString eski = QDateTime::currentDateTime().addSecs(-20 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        Statement eskiSatir(c, QStringLiteral("INSERT INTO tb_baglanti (UYGULAMA_ADI, MAKINE, BASLANGIC, SON_AKTIVITE) "
                                              "VALUES ('120.02.t5.v1.0.0.0', 'eski', :t, :t)"));
        eskiSatir.bindText(QStringLiteral("t"), eski);
        eskiSatir.exec();

        auto bayi = baglan(db, QStringLiteral("120.01.t2.v1.0.0.0"));
        auto bayi2 = baglan(db, QStringLiteral("120.02.t1.v0.9.0.0"));
        auto plasiyer = baglan(db, QStringLiteral("P001.t1.v1.0.0.0"));
        auto banner = baglan(db, QStringLiteral("banner"));
        auto erp = baglan(db, QStringLiteral("B2B"));
        auto kapanan = baglan(db, QStringLiteral("120.01.t3.v1.0.0.0"));
        for (int i = 0; i < 3; ++i)
            Statement(*kapanan, QStringLiteral("select VERSIYON from tb_ayarlar")).open();
        kapanan->close();

        // The closed connection keeps its statements and its close.
        Statement kayit(c, QStringLiteral("SELECT SORGU_SAYISI, KAPANIS FROM tb_baglanti "
                                          "WHERE UYGULAMA_ADI = '120.01.t3.v1.0.0.0'"));
        kayit.open();
        QCOMPARE(kayit.recordCount(), 1);
        QCOMPARE(kayit.integer(QStringLiteral("SORGU_SAYISI")), 3);
        QVERIFY(!kayit.text(QStringLiteral("KAPANIS")).isEmpty());

        Statement q(c, QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY"));
        q.bind(QStringLiteral("PLASIYERKODU"), QVariant());
        q.bindText(QStringLiteral("COMPANY"), QStringLiteral("Velmora"));
        q.open();
        QStringList satirlar;
        for (; !q.eof(); q.next())
            satirlar << QStringLiteral("%1|%2|%3|%4").arg(q.text(QStringLiteral("cari_kod")), q.text(QStringLiteral("cari_isim")),
                                                          q.text(QStringLiteral("UTERM")), q.text(QStringLiteral("UVERSIYON")));
        QCOMPARE(satirlar, (QStringList{QStringLiteral("120.01|DEMİR OTO|2|1.0.0.0"),
                                        QStringLiteral("120.02|ŞAHİN OTO|1|0.9.0.0"),
                                        QStringLiteral("P001|AYŞE KARA|1|1.0.0.0")}));
        q.first();
        QVERIFY(!q.text(QStringLiteral("UIP")).isEmpty());
        QVERIFY(!q.text(QStringLiteral("UTIME")).isEmpty());
        QCOMPARE(q.integer(QStringLiteral("AKTIF_SURE")), 0);
        QCOMPARE(q.text(QStringLiteral("PERIOD")), QStringLiteral("0:00"));
        QCOMPARE(q.integer(QStringLiteral("SORGU_SAYISI")), 0); // nothing ran on it yet

        Statement p(c, QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY"));
        p.bindText(QStringLiteral("PLASIYERKODU"), QStringLiteral("P01"));
        p.bindText(QStringLiteral("COMPANY"), QStringLiteral("Velmora"));
        p.open();
        QCOMPARE(p.recordCount(), 1);
        QCOMPARE(p.text(QStringLiteral("cari_kod")), QStringLiteral("120.01"));
    }
};

QTEST_MAIN(TestOnlineMusteri)
#include "tst_onlinemusteri.moc"
