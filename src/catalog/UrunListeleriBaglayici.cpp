/*
 * Builds the product-list pages into the main window's existing tabs, ties each list to the
 * session's customer or salesman code, and gives each catalogue page a browser made through the
 * TarayiciKancalari hooks. The Sayfalar widgets must exist before construction.
 * urunListeleriAyarla reapplies the start dates, the vehicle column and the presentation.
 * Switching work-area pages then fills the page's list, once GirisYapildi is true.
 */
#include "UrunListeleriBaglayici.h"

#include "ErrorHandler.h"
#include "Process.h"
#include "TAyar.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "UrunListesi.h"

#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>

UrunListeleriBaglayici::UrunListeleriBaglayici(Connection &db, TProgramUser &user, TProperties &profile, TAyar &ayar,
                                               const Sayfalar &sayfalar, TarayiciKancalari tarayici, QWidget *pencere)
    : QObject(pencere), m_db(db), m_user(user), m_profile(profile), m_ayar(ayar), m_sayfalar(sayfalar),
      m_tarayici(std::move(tarayici)), m_pencere(pencere)
{
    const auto yerlestir = [](QWidget *sayfa, QWidget *icerik) {
        auto *l = new QVBoxLayout(sayfa);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(icerik);
    };
    const auto sekme = [](QTabWidget *sekmeler, const char *ad, const char *baslik) {
        auto *t = new QWidget(sekmeler);
        t->setObjectName(QString::fromLatin1(ad));
        sekmeler->addTab(t, QString::fromUtf8(baslik));
        return t;
    };
    // The code is read each time a list runs, not copied here, so a customer chosen later is what
    // the statements receive.
    const auto cari = [this] { return m_user.CariKodu; };
    const Sayfalar &s = m_sayfalar;

    m_bugunGiren = new TfrmBugunGiren(m_db, s.tabBugunGiren);
    m_bugunGiren->cariKodu = cari;
    yerlestir(s.tabBugunGiren, m_bugunGiren);
    m_enCokSatan = new TfrmEnCokSatan(m_db, s.tabEnCokSatan);
    m_enCokSatan->cariKodu = cari;
    yerlestir(s.tabEnCokSatan, m_enCokSatan);
    // The new tabs are appended in this order after any tabs already on the salesman page.
    QWidget *tabHareketsiz = sekme(s.pgcPlasiyer, "tabHareketsizStok", "Hareketsiz Stok");
    m_hareketsizStok = new TfrmHareketsizStok(m_db, tabHareketsiz);
    m_hareketsizStok->cariKodu = cari;
    yerlestir(tabHareketsiz, m_hareketsizStok);
    QWidget *tabFiyat = sekme(s.pgcPlasiyer, "tabFiyatiDegisen", "Fiyatı Değişen Ürünler");
    m_fiyatiDegisen = new TfrmFiyatiDegisen(m_db, tabFiyat);
    m_fiyatiDegisen->cariKodu = cari;
    yerlestir(tabFiyat, m_fiyatiDegisen);
    QWidget *tabArama = sekme(s.pgcPlasiyer, "tabAramaSorgulama", "Arama Sorgulama");
    m_aramaSorgulama = new TfrmAramaSorgulama(m_db, tabArama);
    m_aramaSorgulama->plasiyerKodu = [this] { return m_user.CariPlasiyerKodu; };
    yerlestir(tabArama, m_aramaSorgulama);
    QWidget *tabKritik = sekme(s.pgcSatisDestek, "tabKritikStok", "Kritik Stok Raporu");
    m_kritikStok = new TfrmKritikStok(m_db, tabKritik);
    yerlestir(tabKritik, m_kritikStok);

    m_kataloglar = new TfrmKataloglar(m_db, s.tabKatalog);
    yerlestir(s.tabKatalog, m_kataloglar);
    // The browser is made with the list's browser panel as parent and added to the panel's own
    // layout; addresses reach it only through WebBrowserOpen.
    m_katalogTarayici = m_tarayici.olustur(m_kataloglar->tarayiciAlani());
    m_kataloglar->tarayiciAlani()->layout()->addWidget(m_katalogTarayici);
    m_kataloglar->adresAc = [this](const QUrl &adres) { WebBrowserOpen(m_katalogTarayici, adres); };

    m_webKatalog = new TfrmWebKatalog(s.tabTeccat);
    yerlestir(s.tabTeccat, m_webKatalog);
    m_webKatalogTarayici = m_tarayici.olustur(m_webKatalog->tarayiciAlani());
    m_webKatalog->tarayiciAlani()->layout()->addWidget(m_webKatalogTarayici);
    m_webKatalog->adresAc = [this](const QUrl &adres) { WebBrowserOpen(m_webKatalogTarayici, adres); };
    m_webKatalog->yenile = [this] { m_tarayici.yenile(m_webKatalogTarayici); };

    // The main window is the connection's context, so the handler ends with it; an index of -1
    // gives a null widget that matches no page.
    connect(s.pgcWorkArea, &QTabWidget::currentChanged, m_pencere,
            [this](int index) { sayfaGosterildi(m_sayfalar.pgcWorkArea->widget(index)); });
}

QList<TUrunListesi *> UrunListeleriBaglayici::urunListeleri() const
{
    // Only these four take part in presentation and vehicle-column settings; the search log,
    // critical stock and catalogue lists are left out.
    return {m_bugunGiren, m_enCokSatan, m_hareketsizStok, m_fiyatiDegisen};
}

void UrunListeleriBaglayici::WebBrowserOpen(QWidget *browser, const QUrl &address)
{
    if (browser)
        m_tarayici.yukle(browser, address); // masks the floating-point exceptions around the navigation
}

void UrunListeleriBaglayici::urunListeleriAyarla(const GridSunumBaglami &sunum)
{
    m_bugunGiren->tarihleriSifirla();
    m_aramaSorgulama->tarihleriSifirla();
    for (TUrunListesi *liste : urunListeleri()) {
        liste->aracKolonuGoster(m_profile.AracMarka);
        liste->sunumAyarla(sunum);
    }
}

void UrunListeleriBaglayici::sayfaGosterildi(QWidget *page)
{
    if (!GirisYapildi)
        return;
    try {
        // The arrivals list is filled when the stock page comes forward, and the catalogue links
        // are refetched on every showing. The web catalogue opens its address only the first time.
        // Other pages do nothing, and a failure is reported against the main window instead of
        // leaving the slot.
        if (page == m_sayfalar.tabStok)
            m_bugunGiren->getir();
        else if (page == m_sayfalar.tabKatalog)
            m_kataloglar->getir();
        else if (page == m_sayfalar.tabTeccat)
            m_webKatalog->gosterildi(m_ayar.katalogAdresi);
    } catch (...) {
        reportError(m_pencere, std::current_exception());
    }
}
