#pragma once
#include <QList>
#include <QObject>

#include <functional>

class Connection;
class QDialog;
class QTabWidget;
class SatirGezgini;
class TProgramUser;
class TfrmAramaSayfasi;
struct ListeUrunu;

// The stock detail's part of the main window: the picture window and the stock movements of
// the search result's row (menu items and Ctrl+R), the OEM numbers page and the word
// corrections on the sales support page's "İşlemler". The other pages open the same
// windows through it.
class StokDetayBaglayici : public QObject
{
public:
    // The main window's widgets the stock detail uses.
    struct Sayfalar {
        QTabWidget *pgcArama;
        QWidget *tabOemNumaralari;
        QTabWidget *pgcSatisDestek;
    };

    // pencere is the main window: it holds the commands, parents the windows and is the
    // sender of reported errors.
    StokDetayBaglayici(Connection &db, TProgramUser &user, TfrmAramaSayfasi &arama, const Sayfalar &sayfalar,
                       QWidget *pencere);

    std::function<int(QDialog &)> modalCalistir;
    // Gives a window the profile's form colour.
    std::function<void(QDialog &)> formRenginiVer;
    // The search page is in front.
    std::function<bool()> aramaSayfasiOnde;

    void stokResmiGoster(const QString &stokKodu, const QString &stokAdi, SatirGezgini *gezgin);
    // The picture window on urunler[secili], stepping through the list; nothing when secili
    // is outside it.
    void listeResmiGoster(const QList<ListeUrunu> &urunler, int secili);
    void cariStokHareketGoster(const QString &stokKodu, const QString &stokAdi);
    void tumStokHareketGoster(const QString &stokKodu, const QString &stokAdi);
    // The picture window stepping through the result from its focused row (double-click on
    // the picture cell).
    void resimleriGez();

private:
    Connection &m_db;
    TProgramUser &m_user;
    TfrmAramaSayfasi &m_arama;
    QWidget *m_pencere;
    std::function<void()> m_resimGezinti;
};
