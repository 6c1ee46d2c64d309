/*
 * Checks how UrunListeleriBaglayici wires the product-list pages into a main window's tab widgets.
 * The Alan fixture builds the tabs, a test database and settings, and sends every error window
 * into a list. It also passes browser hooks that only record which browser was created, which one
 * loaded which address, and which one reloaded. Tests switch pages through goster and toggle the
 * global GirisYapildi flag. They show that lists and the web catalogue load only while that flag
 * is set, and that each catalogue browser is created inside its own page.
 */
#include "ErrorHandler.h"
#include "Messages.h"
#include "Process.h"
#include "TAyar.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TestDatabase.h"
#include "TfrmHata.h"
#include "UrunListeleriBaglayici.h"
#include "UrunListesi.h"

#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// The lists' pages as the main window shows them: a list fills when its page comes to the
// front of a session, and the catalogue pages reach their own browsers.
namespace {

struct Alan {
    RecordingMessenger mesajlar;
    TestDatabase db;
    TProgramUser user;
    TProperties profile;
    TAyar ayar;
    QWidget pencere;
    QTabWidget *pgcWorkArea = new QTabWidget(&pencere);
    // tabArama is never handed to the binder; it exists only so that goster has a page to switch
    // away from.
    QWidget *tabArama = new QWidget, *tabStok = new QWidget, *tabKatalog = new QWidget, *tabTeccat = new QWidget;
    QTabWidget *pgcPlasiyer = new QTabWidget(&pencere), *pgcSatisDestek = new QTabWidget(&pencere);
    QWidget *tabBugunGiren = new QWidget(&pencere), *tabEnCokSatan = new QWidget(&pencere);
    UrunListeleriBaglayici *listeler = nullptr;

    QList<QWidget *> tarayicilar; // in the order made
    QList<QPair<QWidget *, QUrl>> yuklenen;
    QList<QWidget *> yenilenen;
    QStringList hatalar;

    Alan()
    {
        // Error windows are captured as text in hatalar instead of being shown, so a test can
        // assert that none appeared.
        setErrorWindowPresenter([this](TfrmHata &w) { hatalar << w.fHata; });
        for (QWidget *w : {tabArama, tabStok, tabKatalog, tabTeccat})
            pgcWorkArea->addTab(w, QString());
        TarayiciKancalari k;
        // Each browser gets the parent the binder passes in, so isAncestorOf can tell which page
        // owns it, and tarayicilar keeps creation order: index 0 is the catalogue's, index 1 the
        // web catalogue's.
        k.olustur = [this](QWidget *parent) {
            auto *w = new QWidget(parent);
            tarayicilar << w;
            return w;
        };
        k.yukle = [this](QWidget *t, const QUrl &adres) { yuklenen.append({t, adres}); };
        k.yenile = [this](QWidget *t) { yenilenen << t; };
        listeler = new UrunListeleriBaglayici(db.connection(), user, profile, ayar,
                                              {pgcWorkArea, tabStok, tabBugunGiren, tabEnCokSatan, pgcPlasiyer,
                                               pgcSatisDestek, tabKatalog, tabTeccat},
                                              k, &pencere);
    }
    // The presenter lambda captures this, so it must be cleared before the fixture is destroyed.
    ~Alan() { setErrorWindowPresenter(nullptr); }
    void goster(QWidget *sayfa)
    {
        // Switching to tabArama first makes the current page really change, so the binder sees the
        // page come to the front even when it was already current.
        pgcWorkArea->setCurrentWidget(tabArama);
        pgcWorkArea->setCurrentWidget(sayfa);
    }
};

} // namespace

class TestUrunListeleriBaglayici : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // GirisYapildi is process-wide, so each test starts logged out no matter where the last one
    // stopped.
    void cleanup() { GirisYapildi = false; }

    void pagesFillOnlyInASession()
    {
        Alan a;
        a.ayar.katalogAdresi = QStringLiteral("https://katalog.example/");
        GirisYapildi = false;
        a.goster(a.tabStok);
        a.goster(a.tabTeccat);
        QVERIFY(!a.listeler->bugunGiren()->model()->acik());
        QVERIFY(a.yuklenen.isEmpty());

        GirisYapildi = true;
        a.goster(a.tabStok);
        QVERIFY(a.listeler->bugunGiren()->model()->acik());
        QVERIFY(a.hatalar.isEmpty());
    }

    void catalogueBrowsersAreTheirPagesOwn()
    {
        Alan a;
        a.ayar.katalogAdresi = QStringLiteral("https://katalog.example/");
        // Both browsers exist right after construction, before any page has been shown or a
        // session started.
        QCOMPARE(a.tarayicilar.size(), 2); // the catalogue's and the web catalogue's
        auto *webKatalog = a.tabTeccat->findChild<TfrmWebKatalog *>();
        QWidget *webTarayici = a.tarayicilar[1];
        QVERIFY(webKatalog->isAncestorOf(webTarayici));
        QVERIFY(a.listeler->kataloglar()->isAncestorOf(a.tarayicilar[0]));

        GirisYapildi = true;
        a.goster(a.tabTeccat);
        // The second showing must not load again; the comparison below expects exactly one load.
        a.goster(a.tabTeccat); // once per run
        QCOMPARE(a.yuklenen, (QList<QPair<QWidget *, QUrl>>{{webTarayici, QUrl(a.ayar.katalogAdresi)}}));
        // The refresh button on the web catalogue page reaches the yenile hook with that page's
        // browser.
        webKatalog->findChild<QPushButton *>(QStringLiteral("btnSayfayiYenile"))->click();
        QCOMPARE(a.yenilenen, QList<QWidget *>{webTarayici});

        // adresAc loads through the catalogue's own browser, the first one created, not the web
        // catalogue's.
        a.listeler->kataloglar()->adresAc(QUrl(QStringLiteral("https://bosch.example/")));
        QCOMPARE(a.yuklenen.last(), (QPair<QWidget *, QUrl>{a.tarayicilar[0], QUrl(QStringLiteral("https://bosch.example/"))}));
    }
};

QTEST_MAIN(TestUrunListeleriBaglayici)
#include "tst_urunlisteleribaglayici.moc"
