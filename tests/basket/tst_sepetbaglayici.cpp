/*
 * Tests that the basket connector opens payment pages either in the user's browser or in an
 * embedded browser inside the payment tab. An Alan builds the window, the payment tab widget, the
 * basket page and the action, and replaces the browser and page-showing hooks with recorders. The
 * single test opens two addresses through the basket page and checks where they went. In embedded
 * mode, one browser must be created on the first opening and reused for the second.
 */
#include "Messages.h"
#include "SepetBaglayici.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TestDatabase.h"
#include "TfrmSepetSayfasi.h"

#include <QAction>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

// The payment page the basket opens: in the user's browser or in the embedded one, which is
// made once and only when a payment page is really opened.
namespace {

struct Alan {
    RecordingMessenger mesajlar;
    TestDatabase db;
    TProgramUser user;
    TProperties profile;
    QWidget pencere;
    QWidget *tabSepet = new QWidget(&pencere);
    QTabWidget *pgcSanalPos = new QTabWidget(&pencere);
    // The work-area page and the payment tab widget are the same object here, so showing the work
    // area is recorded as this pointer.
    QWidget *tabSanalPOS = pgcSanalPos; // the work-area page holding pgcSanalPos
    QWidget *tabSanalPosIslem = new QWidget;
    QAction *actSepet = new QAction(&pencere);
    SepetBaglayici *baglayici = nullptr;

    QList<QUrl> sistemde;
    QList<QWidget *> olusturulan;
    QList<QPair<QWidget *, QUrl>> yuklenen;
    QList<QWidget *> gosterilen;

    Alan()
    {
        new QVBoxLayout(tabSepet);
        pgcSanalPos->addTab(new QWidget, QStringLiteral("İşlemler"));
        pgcSanalPos->addTab(tabSanalPosIslem, QStringLiteral("Ödeme"));
        // These actions exist only as named children of the window; the test never refers to them
        // again.
        for (const char *ad : {"ackSepet", "ackSepetSecim", "ackTumSepetSecim", "ackMusteriSepetSecim"}) {
            auto *a = new QAction(&pencere);
            a->setObjectName(QLatin1String(ad));
        }
        TarayiciKancalari k;
        k.olustur = [this](QWidget *parent) {
            auto *w = new QWidget(parent);
            olusturulan << w;
            return w;
        };
        // Unlike the POS test, this recorder keeps the browser pointer itself, so the test can
        // check that both loads used the same browser.
        k.yukle = [this](QWidget *t, const QUrl &adres) { yuklenen.append({t, adres}); };
        k.sistemdeAc = [this](const QUrl &adres) { sistemde << adres; };
        baglayici = new SepetBaglayici(db.connection(), user, profile,
                                       {tabSepet, tabSanalPOS, pgcSanalPos, tabSanalPosIslem, actSepet}, k, &pencere);
        baglayici->sayfaGoster = [this](QWidget *sayfa) { gosterilen << sayfa; };
    }
};

} // namespace

class TestSepetBaglayici : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paymentPage_data()
    {
        QTest::addColumn<bool>("harici");
        QTest::newRow("embedded") << false;
        QTest::newRow("user's browser") << true;
    }
    void paymentPage()
    {
        QFETCH(bool, harici);
        Alan a;
        a.profile.PosExternal = harici;
        const QUrl ilk(QStringLiteral("https://pos.example/odeme?no=1")), ikinci(QStringLiteral("https://pos.example/odeme?no=2"));
        // Through the basket page's own callback, as "Ödeme" uses it.
        a.baglayici->sayfa()->odemeSayfasiAc(ilk);
        // Moving the payment tab widget away from "Ödeme" checks that the second opening brings
        // the payment tab back to the front.
        a.pgcSanalPos->setCurrentIndex(0);
        a.baglayici->sayfa()->odemeSayfasiAc(ikinci);

        if (harici) {
            // External mode sends both addresses to the user's browser in order and never makes an
            // embedded one.
            QCOMPARE(a.sistemde, (QList<QUrl>{ilk, ikinci}));
            QVERIFY(a.olusturulan.isEmpty());
            QVERIFY(a.yuklenen.isEmpty());
            QVERIFY(a.gosterilen.isEmpty());
            return;
        }
        QVERIFY(a.sistemde.isEmpty());
        QCOMPARE(a.olusturulan.size(), 1);
        QWidget *tarayici = a.olusturulan.first();
        QCOMPARE(tarayici->objectName(), QStringLiteral("WebBrowserPos"));
        QCOMPARE(tarayici->parentWidget(), a.tabSanalPosIslem);
        // The browser must be both a child of the payment tab and placed in its layout, not just
        // parented there.
        QVERIFY(a.tabSanalPosIslem->layout()->indexOf(tarayici) >= 0);
        QCOMPARE(a.yuklenen, (QList<QPair<QWidget *, QUrl>>{{tarayici, ilk}, {tarayici, ikinci}}));
        // The work-area page is shown once for each opening, so twice.
        QCOMPARE(a.gosterilen, (QList<QWidget *>{a.tabSanalPOS, a.tabSanalPOS}));
        QCOMPARE(a.pgcSanalPos->currentWidget(), a.tabSanalPosIslem);
    }
};

QTEST_MAIN(TestSepetBaglayici)
#include "tst_sepetbaglayici.moc"
