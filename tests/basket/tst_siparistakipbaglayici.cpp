/*
 * Runs SiparisTakipBaglayici on a hand-built work area: an outer tab widget with search, order and
 * returns tabs, and the order tab holding three pages plus a request button. Each data row sets
 * the global GirisYapildi before the fixture is built. It then switches tabs and reads the waiting
 * page's row count and the addresses passed to the sistemdeAc hook. cleanup clears the flag
 * afterwards so no row leaves a session open for the next one.
 */
#include "Messages.h"
#include "Process.h"
#include "SiparisTakipBaglayici.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TestDatabase.h"
#include "TfrmAramaSayfasi.h"
#include "TfrmSiparisSayfasi.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The order tab as the main window's work area shows it: the order pages load when they come
// forward and the returns page hands its request to the user's browser, each only while a user
// is signed in.
namespace {

struct Alan {
    RecordingMessenger mesajlar;
    TestDatabase db;
    TProgramUser user;
    TProperties profile;
    QWidget pencere;
    // pencere owns the work area and the button; the tabs made with new are reparented to their
    // tab widgets by addTab.
    QTabWidget *pgcWorkArea = new QTabWidget(&pencere);
    QWidget *tabBos = new QWidget;
    QTabWidget *pgcSiparis = new QTabWidget;
    QWidget *tabOnaylanmamis = new QWidget, *tabOnaylanmis = new QWidget, *tabBakiye = new QWidget;
    QWidget *tabIade = new QWidget;
    QPushButton *btnIstekSikayet = new QPushButton(&pencere);
    TfrmAramaSayfasi *arama = nullptr;
    SiparisTakipBaglayici *baglayici = nullptr;
    QList<QUrl> sistemde;

    Alan()
    {
        user.CariKodu = QStringLiteral("120.01");
        user.Plasiyermi = QStringLiteral("H");
        user.KullaniciKodu = QStringLiteral("120.01");
        user.TerninalNo = 2;
        user.IadeYetki = QStringLiteral("IADE");
        profile.IadeUrl = QStringLiteral("https://iade.example/giris");
        Statement q(db.connection(), QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis) "
                                                    "VALUES (9, '120.01', 'H')"));
        q.exec();

        pgcWorkArea->addTab(tabBos, QStringLiteral("Arama"));
        pgcWorkArea->addTab(pgcSiparis, QStringLiteral("Sipariş"));
        pgcWorkArea->addTab(tabIade, QStringLiteral("İade"));
        pgcSiparis->addTab(tabOnaylanmamis, QStringLiteral("Onaylanmamış Siparişler"));
        pgcSiparis->addTab(tabOnaylanmis, QStringLiteral("Onaylanmış Siparişler"));
        pgcSiparis->addTab(tabBakiye, QStringLiteral("Sipariş Bakiyeleri"));
        arama = new TfrmAramaSayfasi(db.connection(), user, profile, tabBos);
        TarayiciKancalari k;
        k.sistemdeAc = [this](const QUrl &adres) { sistemde << adres; };
        // The braced list hands over the work area, the order tab widget (twice), the three order
        // pages, the returns tab and the request button.
        baglayici = new SiparisTakipBaglayici(db.connection(), user, profile, *arama,
                                              {pgcWorkArea, pgcSiparis, pgcSiparis, tabOnaylanmamis, tabOnaylanmis,
                                               tabBakiye, tabIade, btnIstekSikayet},
                                              k, &pencere);
    }
    // Reads the row count of the waiting page's grid.
    int bekleyenSiparis() const { return baglayici->sayfa()->siparisGrid(false)->model()->rowCount(); }
};

} // namespace

class TestSiparisTakipBaglayici : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // GirisYapildi is global, so it is reset after every data row.
    void cleanup() { GirisYapildi = false; }

    void pagesFollowTheSession_data()
    {
        QTest::addColumn<bool>("oturum");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }
    void pagesFollowTheSession()
    {
        QFETCH(bool, oturum);
        // Set before the fixture is built, so the connector sees the session state from the start.
        GirisYapildi = oturum;
        Alan a;
        a.pgcWorkArea->setCurrentWidget(a.pgcSiparis);
        QCOMPARE(a.bekleyenSiparis(), oturum ? 1 : 0);

        // Leaving the returns tab and coming back shows it twice, so two requests are expected.
        a.pgcWorkArea->setCurrentWidget(a.tabIade);
        a.pgcWorkArea->setCurrentWidget(a.tabBos);
        a.pgcWorkArea->setCurrentWidget(a.tabIade);
        if (!oturum) {
            QVERIFY(a.sistemde.isEmpty());
            return;
        }
        Statement q(a.db.connection(), QStringLiteral("SELECT MAX(IADENO) FROM tb_iadeistek"));
        q.open();
        // Every visit is a new request with its own page.
        const int son = q.result().rows.value(0).value(0).toInt();
        QCOMPARE(a.sistemde, (QList<QUrl>{QUrl(QStringLiteral("https://iade.example/giris?iadegirisid=%1").arg(son - 1)),
                                          QUrl(QStringLiteral("https://iade.example/giris?iadegirisid=%1").arg(son))}));
    }
};

QTEST_MAIN(TestSiparisTakipBaglayici)
#include "tst_siparistakipbaglayici.moc"
