/*
 * Tests the virtual POS connector against a fresh test database, with its browser, error window,
 * sound, notification and report hooks swapped for recorders. Each test builds an Ortam, drives
 * the page, and then checks the recorders and the database. An Ortam owns the window, the four
 * tabs in a fixed order (index 2 is the second payment system), the connector and every recorder.
 * Its constructor installs process-wide error handling that its destructor removes. Amounts print
 * in the Turkish locale, so 1234.56 appears as "1.234,56".
 */
#include "ErrorHandler.h"
#include "ErrorLog.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Rapor.h"
#include "SanalPos.h"
#include "SanalPosBaglayici.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TestDatabase.h"
#include "TfrmHata.h"
#include "TfrmSanalPosSayfasi.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtTest>

// The virtual POS tab on an embedded database: which address each page opens and where,
// the request it records, the receipts and their printout, and the back office's alerts.
namespace {

void run(Connection &c, const QString &sql)
{
    Statement(c, sql).exec();
}

// Returns the first column of the first row as an integer. It returns 0 when the query yields no
// rows, because value() on the empty lists gives a default.
qint64 sayi(Connection &c, const QString &sql)
{
    Statement q(c, sql);
    q.open();
    return q.result().rows.value(0).value(0).toLongLong();
}

const QString kPos = QStringLiteral("https://odeme.example/");
const QString kPos2 = QStringLiteral("https://odeme2.example/");

// Member order matters: pencere is destroyed before profile, user and db, and it takes the
// connector (its child) with it, so the connector never outlives the objects it holds references
// to.
struct Ortam {
    RecordingMessenger mesajlar;
    QTemporaryDir gunluk;
    TestDatabase db;
    TProgramUser user;
    TProperties profile;
    QWidget pencere;
    QTabWidget *pgc = new QTabWidget(&pencere);
    // These tabs are created without a parent; addTab reparents them under pgc, so the window
    // still deletes them.
    QWidget *duyuru = new QWidget, *islem = new QWidget, *pos2 = new QWidget, *makbuz = new QWidget;
    QToolButton *btnSanalPos = new QToolButton(&pencere);
    QTimer *timerPos = new QTimer(&pencere);
    SanalPosBaglayici *baglayici = nullptr;

    // Each of these lists records what a hook received, in order, so tests can compare exact
    // sequences.
    QList<QUrl> sistemde;
    QList<QWidget *> olusturulan;
    QList<QPair<QString, QUrl>> yuklenen; // browser's name, address
    QStringList hatalar;
    QList<Rapor> raporlar;
    QStringList bildirimler;
    int ses = 0;

    Ortam()
    {
        // The Turkish default locale makes amounts print with a dot for thousands and a comma for
        // decimals, as the expected strings require.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        setErrorLogPath(gunluk.filePath(QStringLiteral("hata.log")));
        // The error window is replaced by a lambda that records the message text, so a failing
        // query adds to hatalar instead of opening a dialog.
        setErrorWindowPresenter([this](TfrmHata &w) { hatalar << w.fHata; });
        Connection &c = db.connection();
        run(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, adres1, adres2, tel1) VALUES "
                              "('120.01', 'YILDIZ OTO', 'Çarşı Cad. 5', 'Yenimahalle / ANKARA', '0312 555 12 12'), "
                              "('A&B 1/ç', 'ÖZEL KOD', '', '', '')"));
        user.CariKodu = QStringLiteral("120.01");
        user.Plasiyermi = QStringLiteral("H");
        // This value is expected to reappear as TERMINAL_NO "2" in the recorded request.
        user.TerninalNo = 2;
        profile.SanalPosUrl = kPos;

        pgc->addTab(duyuru, QStringLiteral("Sanal Pos Duyuru"));
        pgc->addTab(islem, QStringLiteral("Sanal Pos İşlem"));
        pgc->addTab(pos2, QStringLiteral("Sanal Pos 2"));
        pgc->addTab(makbuz, QStringLiteral("Pos Makbuzları"));
        new QVBoxLayout(&pencere);
        pencere.layout()->addWidget(pgc);

        TarayiciKancalari k;
        // The creation hook makes a plain widget under the given parent and records it, so a test
        // can count how many browsers were made.
        k.olustur = [this](QWidget *parent) {
            auto *w = new QWidget(parent);
            olusturulan << w;
            return w;
        };
        k.yukle = [this](QWidget *t, const QUrl &adres) { yuklenen.append({t->objectName(), adres}); };
        k.sistemdeAc = [this](const QUrl &adres) { sistemde << adres; };
        baglayici = new SanalPosBaglayici(c, user, profile, {pgc, {pgc, duyuru, islem, pos2, makbuz}, btnSanalPos, timerPos},
                                          k, &pencere);
        baglayici->sesCal = [this] { ++ses; };
        baglayici->bildirimGoster = [this](const QString &metin, const QString &adet) { bildirimler << metin + " | " + adet; };
        // Reports are captured instead of shown, so the printout can be checked without a printer
        // or dialog.
        sayfa()->raporGoster = [this](const Rapor &r) { raporlar << r; };
    }
    ~Ortam()
    {
        // The presenter and log path are global, so they are reset here; otherwise a later test
        // would call into this destroyed object.
        setErrorWindowPresenter({});
        setErrorLogPath({});
    }
    TfrmSanalPosSayfasi *sayfa() const { return baglayici->sayfa(); }
    Connection &c() { return db.connection(); }
    // Several behaviours only start once the tab widget is really shown, so tests call this before
    // switching tabs.
    void goster()
    {
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    }
    void makbuzEkle(const QString &cari, const QString &tarih, const QString &islemNo, double tutar, int bildirildi = 1)
    {
        // The bank, instalment count, card holder, masked card number, approval code and IP are
        // fixed; only the customer, time, transaction number, amount and reported flag vary.
        Statement q(c(), QStringLiteral(
            "INSERT INTO tb_snlps_odeme (CARI_KOD, ISLEMTARIHI, BANKAADI, TAKSITSAYISI, KARTUZERINDEKIISIM, KARTNO, "
            "ONAYKODU, ISLEMNO, TUTAR, KOMISYONLUTUTAR, IPADRES, BILDIRILDI) VALUES (:cari, :tarih, 'Ziraat Bankası', 3, "
            "'AYŞE KAYA', '4543 12** **** 1234', '654321', :no, :tutar, :komisyonlu, '88.230.1.7', :bildirildi)"));
        q.bindText(QStringLiteral("cari"), cari)
            .bindText(QStringLiteral("tarih"), tarih)
            .bindText(QStringLiteral("no"), islemNo)
            .bindDouble(QStringLiteral("tutar"), tutar)
            .bindDouble(QStringLiteral("komisyonlu"), tutar * 1.05)
            .bindInt(QStringLiteral("bildirildi"), bildirildi);
        q.exec();
    }
};

// Writes the report to a PDF in a temporary directory, stores the page count through sayfaSayisi,
// and returns the text that pdftotext extracts with its layout kept. It returns an empty string if
// the tool takes longer than 30 seconds or exits with an error. The directory and the PDF are
// removed on return.
QString pdfMetni(const Rapor &r, int *sayfaSayisi)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("makbuz.pdf"));
    *sayfaSayisi = RaporCizici::pdfYaz(r, pdf);
    QProcess p;
    // The "-" output argument makes pdftotext write to standard output, which is read below.
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestSanalPos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Which address each page opens, and where: the payment page of the recorded request in
    // the tab's browser or the user's, the second payment system with the session's ids.
    void adresler_data()
    {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<bool>("harici");
        QTest::addColumn<QString>("plasiyer"); // salesman code, empty: a customer session
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QString>("tarayici"); // browser name, empty: the user's browser
        QTest::addColumn<QString>("adres");
        // SiparisOnNo=1 is the number of the first request that the fresh database records.
        const QString odeme = kPos + QStringLiteral("Home/IndexNewLite?SiparisOnNo=1");
        QTest::newRow("payment, embedded") << "islem" << false << "" << "120.01" << "WebBrowserPos" << odeme;
        QTest::newRow("payment, user's browser") << "islem" << true << "" << "120.01" << "" << odeme;
        QTest::newRow("payment, salesman") << "islem" << false << "P001" << "120.01" << "WebBrowserPos" << odeme;
        QTest::newRow("second system, customer")
            << "pos2" << false << "" << "120.01" << "WebBrowserPos2"
            << kPos2 + "sanalpos3?Tutar=0&SabitTutar=false&KullId=120.01&CariKod=120.01&SiparisNo=0";
        // Even with PosExternal set, the second system is expected to load in its embedded
        // browser, not in the user's.
        QTest::newRow("second system, salesman")
            << "pos2" << true << "P001" << "120.01" << "WebBrowserPos2"
            << kPos2 + "sanalpos3?Tutar=0&SabitTutar=false&KullId=P001&CariKod=120.01&SiparisNo=0";
        QTest::newRow("second system, code to encode")
            << "pos2" << false << "" << "A&B 1/ç" << "WebBrowserPos2"
            << kPos2 + "sanalpos3?Tutar=0&SabitTutar=false&KullId=A%26B%201%2F%C3%A7&CariKod=A%26B%201%2F%C3%A7&SiparisNo=0";
    }
    void adresler()
    {
        QFETCH(QString, sayfa);
        QFETCH(bool, harici);
        QFETCH(QString, plasiyer);
        QFETCH(QString, cari);
        QFETCH(QString, tarayici);
        QFETCH(QString, adres);
        Ortam o;
        // Of the three rows, only the active 'ParamPOS' row should be picked: another system is
        // active, and a 'ParamPOS' row with a different address is inactive.
        run(o.c(), QStringLiteral("INSERT INTO tb_snlps_DigerOdemeSistemleri (SISTEM_ADI, URL, ISAKTIF) VALUES "
                                  "('Eski', 'https://eski.example/', 1), ('ParamPOS', 'https://kapali.example/', 0), "
                                  "('ParamPOS', '%1', 1)").arg(kPos2));
        o.profile.PosExternal = harici;
        o.user.CariKodu = cari;
        if (!plasiyer.isEmpty()) {
            o.user.Plasiyermi = QStringLiteral("E");
            o.user.PlasiyerKodu = plasiyer;
        }
        // This decides whether tab 2 is shown; with an active row it must be visible before the
        // window appears.
        o.sayfa()->digerSanalPos();
        QVERIFY(o.pgc->isTabVisible(2));
        o.goster();
        o.pgc->setCurrentWidget(sayfa == QLatin1String("islem") ? o.islem : o.pos2);

        // StrictMode rejects a malformed expected address, so a typo in the data cannot pass as a
        // match.
        const QUrl beklenen(adres, QUrl::StrictMode);
        QVERIFY(beklenen.isValid());
        if (tarayici.isEmpty()) {
            QCOMPARE(o.sistemde, QList<QUrl>{beklenen});
            QVERIFY(o.yuklenen.isEmpty());
            QVERIFY(o.olusturulan.isEmpty());
            // When the user's browser is used, the page shows a label telling the user to continue
            // in that browser.
            QVERIFY(o.islem->findChild<QWidget *>(QStringLiteral("lblTarayicidanDevam"))->isVisible());
        } else {
            QCOMPARE(o.yuklenen, (QList<QPair<QString, QUrl>>{{tarayici, beklenen}}));
            QVERIFY(o.sistemde.isEmpty());
            QCOMPARE(o.olusturulan.size(), 1);
        }
        // The second system records no payment request, so the database check below is only done
        // for the payment page.
        if (sayfa == QLatin1String("pos2")) {
            const QUrlQuery q(o.yuklenen.value(0).second);
            QCOMPARE(q.queryItemValue(QStringLiteral("CariKod"), QUrl::FullyDecoded), cari);
            // Exactly the five parameters Tutar, SabitTutar, KullId, CariKod and SiparisNo are
            // expected, with nothing extra.
            QCOMPARE(q.queryItems().size(), 5);
            QCOMPARE(sayi(o.c(), QStringLiteral("SELECT count(*) FROM tb_odemeistek")), 0);
            return;
        }
        // The request as the server keeps it: a direct payment of the session's sender.
        Statement q(o.c(), QStringLiteral("SELECT CARI_KODU, PLASIYER_KODU, TERMINAL_NO, SIPARIS_NOT, GONDERENID, TUTAR, "
                                          "DEPO_KODU FROM tb_odemeistek"));
        q.open();
        QCOMPARE(q.result().rows.size(), 1);
        QStringList kayit;
        for (const QVariant &v : q.result().rows.first())
            kayit << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        QCOMPARE(kayit, (QStringList{cari, QString(), QStringLiteral("2"), QStringLiteral("DIREK POS"),
                                     plasiyer.isEmpty() ? cari : plasiyer, QStringLiteral("0"), QString()}));
    }

    // Without an active row of the build's payment system the page stays hidden and opens nothing.
    void ikinciSistemYok()
    {
        Ortam o;
        // Only an inactive 'ParamPOS' row and an active row of another system exist, so no usable
        // second-system address is present.
        run(o.c(), QStringLiteral("INSERT INTO tb_snlps_DigerOdemeSistemleri (SISTEM_ADI, URL, ISAKTIF) VALUES "
                                  "('ParamPOS', 'https://kapali.example/', 0), ('Baska', 'https://baska.example/', 1)"));
        o.sayfa()->digerSanalPos();
        QVERIFY(!o.pgc->isTabVisible(2));
        // Asking directly for the second page must still create and load nothing.
        o.sayfa()->pos2Goster();
        QVERIFY(o.yuklenen.isEmpty());
        QVERIFY(o.olusturulan.isEmpty());
    }

    // A request the server does not record (number 0) opens nothing quietly; one that fails
    // goes to the error handling and opens nothing either.
    void istekAcilmaz_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QString>("bozan");
        QTest::addColumn<int>("hata");
        // A customer code with no customer record makes the request come back as number 0; this is
        // expected to produce no error.
        QTest::newRow("number 0: no customer card") << "999.99" << "" << 0;
        // Dropping the table makes recording fail, and exactly one error must reach the error
        // window.
        QTest::newRow("database error") << "120.01" << "DROP TABLE tb_odemeistek" << 1;
    }
    void istekAcilmaz()
    {
        QFETCH(QString, cari);
        QFETCH(QString, bozan);
        QFETCH(int, hata);
        // Both browser modes must open nothing, embedded or external.
        for (bool harici : {false, true}) {
            Ortam o;
            o.profile.PosExternal = harici;
            o.user.CariKodu = cari;
            if (!bozan.isEmpty())
                run(o.c(), bozan);
            o.goster();
            o.pgc->setCurrentWidget(o.islem);
            QCOMPARE(o.hatalar.size(), hata);
            QVERIFY(o.yuklenen.isEmpty());
            QVERIFY(o.sistemde.isEmpty());
            QVERIFY(o.mesajlar.entries().isEmpty());
        }
    }

    // The order submission marks the page: showing it records nothing and the order's
    // payment page opens in it; the next showing records a request again. The toolbar
    // button records one request even when the page was in front already.
    void siparisOdemesi()
    {
        Ortam o;
        o.goster();
        const QUrl siparis(kPos + QStringLiteral("Home/IndexNewLite?SiparisOnNo=77"));
        // The window starts with tab 0 in front, so this switches to the payment tab and leaves
        // the mark that the showing then takes off.
        o.sayfa()->siparisOdemesiHazirla();
        QCOMPARE(o.pgc->currentWidget(), o.islem);
        QVERIFY(!o.sayfa()->isaretli());
        o.sayfa()->odemeSayfasiAc(siparis);
        // The order's own address is loaded, and no new request row is written for it.
        QCOMPARE(sayi(o.c(), QStringLiteral("SELECT count(*) FROM tb_odemeistek")), 0);
        QCOMPARE(o.yuklenen, (QList<QPair<QString, QUrl>>{{QStringLiteral("WebBrowserPos"), siparis}}));

        // In front already: nothing would take a mark off, so none is left behind.
        o.sayfa()->siparisOdemesiHazirla();
        QVERIFY(!o.sayfa()->isaretli());

        // The button records a new request even though the payment tab is already current, and
        // reuses the browser made earlier.
        o.btnSanalPos->click();
        QCOMPARE(sayi(o.c(), QStringLiteral("SELECT count(*) FROM tb_odemeistek")), 1);
        QCOMPARE(o.yuklenen.size(), 2);
        QCOMPARE(o.yuklenen.last().second, QUrl(kPos + QStringLiteral("Home/IndexNewLite?SiparisOnNo=1")));
        QCOMPARE(o.olusturulan.size(), 1);
    }

    // The receipts of the customer, the last one current; the printout of the current row on
    // one A5 landscape page, read back from the PDF.
    void makbuz()
    {
        // The printout is checked through pdftotext, so the test is skipped where that tool is
        // missing.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Ortam o;
        o.makbuzEkle(QStringLiteral("120.01"), QStringLiteral("2026-03-02 10:15:00.000"), QStringLiteral("111111111"), 500);
        o.makbuzEkle(QStringLiteral("120.01"), QStringLiteral("2026-03-05 14:40:00.000"), QStringLiteral("222222222"), 1234.56);
        // This receipt belongs to another customer and must not appear in the list.
        o.makbuzEkle(QStringLiteral("120.02"), QStringLiteral("2026-03-06 09:00:00.000"), QStringLiteral("333333333"), 99);
        o.goster();
        o.pgc->setCurrentWidget(o.makbuz);
        ListeModeli *m = o.sayfa()->makbuzModeli();
        QCOMPARE(m->rowCount(), 2);
        // Row 1, the later of the two receipts, must be current; the printout below depends on
        // this.
        QCOMPARE(o.sayfa()->makbuzGridi()->currentIndex().row(), 1);

        o.sayfa()->makbuzYazdir();
        QCOMPARE(o.raporlar.size(), 1);
        const Rapor &r = o.raporlar.first();
        QCOMPARE(r.sayfaDuzeni().pageSize().id(), QPageSize::A5);
        QCOMPARE(r.sayfaDuzeni().orientation(), QPageLayout::Landscape);
        int sayfalar = 0;
        const QString metin = pdfMetni(r, &sayfalar);
        QCOMPARE(sayfalar, 1);
        for (const QString &beklenen :
             {QStringLiteral("Kredi Kartı Makbuzu"), QStringLiteral("05.03.2026 14:40"), QStringLiteral("222222222"),
              QStringLiteral("YILDIZ OTO"), QStringLiteral("AYŞE KAYA"), QStringLiteral("4543 12** **** 1234"),
              QStringLiteral("1.234,56 TL"), QStringLiteral("654321"), QStringLiteral("Bu işlem ile 1.234,56 TL lik tutar 3"),
              QStringLiteral("88.230.1.7 Ip Adresinden Bağlanılarak"), QStringLiteral("Müşteri Bilgileri"),
              QStringLiteral("Çarşı Cad. 5 Yenimahalle / ANKARA"), QStringLiteral("0312 555 12 12"),
              QStringLiteral("Kart Bilgileri"), QStringLiteral("1.296,29 TL"), QStringLiteral("Kredi Kartı Çeken Firma Kaşe İmza")})
            QVERIFY2(metin.contains(beklenen), qPrintable(beklenen + QStringLiteral(" not in:\n") + metin));
        // The other receipt's transaction number must not appear, so only the current row is
        // printed.
        QVERIFY(!metin.contains(QStringLiteral("111111111")));

        // Another customer without receipts: the list empties and prints nothing.
        o.user.CariKodu = QStringLiteral("120.09");
        // The same model object is reloaded for the new customer, so m stays valid.
        o.sayfa()->makbuzlariAc();
        QCOMPARE(m->rowCount(), 0);
        o.sayfa()->makbuzYazdir();
        // With no rows, printing produces no report, and the count stays at one.
        QCOMPARE(o.raporlar.size(), 1);
    }

    // Each new card payment is announced once, with the sound, its customer and amount; a
    // database failure is silent.
    void posBildirimi()
    {
        Ortam o;
        // Two unreported payments (flag 0) and one already reported payment (flag 1) that must
        // never be announced.
        o.makbuzEkle(QStringLiteral("120.01"), QStringLiteral("2026-03-05 14:40:00.000"), QStringLiteral("2"), 1234.56, 0);
        o.makbuzEkle(QStringLiteral("A&B 1/ç"), QStringLiteral("2026-03-05 09:00:00.000"), QStringLiteral("1"), 99, 0);
        o.makbuzEkle(QStringLiteral("120.01"), QStringLiteral("2026-03-01 09:00:00.000"), QStringLiteral("0"), 5, 1);
        // Emitting timeout directly runs the check three times without waiting for the timer. Only
        // two announcements are expected, so later ticks must not repeat a payment.
        for (int i = 0; i < 3; ++i)
            QMetaObject::invokeMethod(o.timerPos, "timeout");
        // The 99 payment is inserted second but expected first, so this checks the connector's
        // ordering, not insertion order. Each text is the code and name, then the amount followed
        // by "Ödeme".
        QCOMPARE(o.bildirimler, (QStringList{QStringLiteral("A&B 1/ç ÖZEL KOD | 99,00 TL Ödeme"),
                                             QStringLiteral("120.01 YILDIZ OTO | 1.234,56 TL Ödeme")}));
        QCOMPARE(o.ses, 2);

        // With the table gone, the next tick must fail silently, with no notification, no error
        // window and no message.
        run(o.c(), QStringLiteral("DROP TABLE tb_snlps_odeme"));
        QMetaObject::invokeMethod(o.timerPos, "timeout");
        QCOMPARE(o.bildirimler.size(), 2);
        QVERIFY(o.hatalar.isEmpty());
        QVERIFY(o.mesajlar.entries().isEmpty());
    }
};

QTEST_MAIN(TestSanalPos)
#include "tst_sanalpos.moc"
