#pragma once
#include "TarayiciKancalari.h"

#include <QList>
#include <QObject>
#include <QUrl>

class Connection;
class QTabWidget;
class TAyar;
class TProgramUser;
class TProperties;
class TUrunListesi;
class TfrmAramaSorgulama;
class TfrmBugunGiren;
class TfrmEnCokSatan;
class TfrmFiyatiDegisen;
class TfrmHareketsizStok;
class TfrmKataloglar;
class TfrmKritikStok;
class TfrmWebKatalog;
struct GridSunumBaglami;

// The product lists' part of the main window: the list pages on the stock, salesman and
// sales support pages, the catalogue and the web catalogue with their browsers, and the
// lists that fill themselves when their page comes to the front.
class UrunListeleriBaglayici : public QObject
{
public:
    // The main window's widgets the lists go into.
    struct Sayfalar {
        QTabWidget *pgcWorkArea;
        QWidget *tabStok;
        QWidget *tabBugunGiren;
        QWidget *tabEnCokSatan;
        QTabWidget *pgcPlasiyer;
        QTabWidget *pgcSatisDestek;
        QWidget *tabKatalog;
        QWidget *tabTeccat;
    };

    // pencere is the main window, the sender of reported errors.
    UrunListeleriBaglayici(Connection &db, TProgramUser &user, TProperties &profile, TAyar &ayar,
                           const Sayfalar &sayfalar, TarayiciKancalari tarayici, QWidget *pencere);

    TfrmBugunGiren *bugunGiren() const { return m_bugunGiren; }
    TfrmEnCokSatan *enCokSatan() const { return m_enCokSatan; }
    TfrmHareketsizStok *hareketsizStok() const { return m_hareketsizStok; }
    TfrmFiyatiDegisen *fiyatiDegisen() const { return m_fiyatiDegisen; }
    TfrmAramaSorgulama *aramaSorgulama() const { return m_aramaSorgulama; }
    TfrmKritikStok *kritikStok() const { return m_kritikStok; }
    TfrmKataloglar *kataloglar() const { return m_kataloglar; }
    // The lists a user orders from, with the picture and equivalents cells.
    QList<TUrunListesi *> urunListeleri() const;

    // Navigates an embedded browser to an address, floating-point exceptions masked.
    void WebBrowserOpen(QWidget *browser, const QUrl &address);
    // EkranAyarla's part for the lists: start dates, the vehicle-make column, the presentation.
    void urunListeleriAyarla(const GridSunumBaglami &sunum);
    // A work-area page came to the front: its list fills itself.
    void sayfaGosterildi(QWidget *page);

private:
    Connection &m_db;
    TProgramUser &m_user;
    TProperties &m_profile;
    TAyar &m_ayar;
    Sayfalar m_sayfalar;
    TarayiciKancalari m_tarayici;
    QWidget *m_pencere;
    TfrmBugunGiren *m_bugunGiren = nullptr;
    TfrmEnCokSatan *m_enCokSatan = nullptr;
    TfrmHareketsizStok *m_hareketsizStok = nullptr;
    TfrmFiyatiDegisen *m_fiyatiDegisen = nullptr;
    TfrmAramaSorgulama *m_aramaSorgulama = nullptr;
    TfrmKritikStok *m_kritikStok = nullptr;
    TfrmKataloglar *m_kataloglar = nullptr;
    TfrmWebKatalog *m_webKatalog = nullptr;
    QWidget *m_katalogTarayici = nullptr;
    QWidget *m_webKatalogTarayici = nullptr;
};
