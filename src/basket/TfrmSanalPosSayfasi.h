#pragma once
#include "TarayiciKancalari.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class Connection;
class ListeModeli;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class TProgramUser;
class TProperties;
struct Rapor;

// The pages of the virtual POS tab: "Sanal Pos İşlem" records a payment request and opens
// its payment page (here or in the user's browser), "Sanal Pos 2" opens the second payment
// system, "Pos Makbuzları" lists the customer's card receipts and prints one. The client
// only opens addresses: card data is entered on the payment sites, never here. The browsers
// are made the first time their page is shown.
class TfrmSanalPosSayfasi : public QObject
{
public:
    struct Sayfalar {
        QTabWidget *pgcSanalPos;
        QWidget *tabDuyuru;
        QWidget *tabIslem;
        QWidget *tabPos2;
        QWidget *tabMakbuz;
    };

    // pencere parents the windows and is the sender of reported errors.
    TfrmSanalPosSayfasi(Connection &db, TProgramUser &user, TProperties &profile, const Sayfalar &sayfalar,
                        TarayiciKancalari tarayici, QWidget *pencere);

    // Brings the virtual POS tab forward in the work area.
    std::function<void()> sekmeGoster;
    // The receipt's print preview.
    std::function<void(const Rapor &)> raporGoster;

    // The toolbar button "Sanal Pos": the announcement first, then the payment page.
    void ac();
    // The order submission is about to open its payment page: showing the page now must not
    // record a request of its own.
    void siparisOdemesiHazirla();
    // Opens a payment page: in the user's browser when SANALPOS_EXTERNAL is on, otherwise on
    // "Sanal Pos İşlem".
    void odemeSayfasiAc(const QUrl &adres);
    // DigerSanalPos, after sign-in: shows "Sanal Pos 2" when the build's second payment
    // system is active. Failures leave the page hidden.
    void digerSanalPos();

    // The show handling of the pages (and their "Sayfayı Yenile").
    void islemGoster();
    void pos2Goster();
    void makbuzlariAc();
    // "Sanal Pos Makbuz": the receipt of the current row; nothing on an empty list.
    void makbuzYazdir();

    ListeModeli *makbuzModeli() const { return m_makbuzlar; }
    QTableView *makbuzGridi() const { return m_grid; }
    QWidget *posTarayici() const { return m_tarayici1; }
    QWidget *pos2Tarayici() const { return m_tarayici2; }
    bool isaretli() const { return m_isaret; }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void islemSayfasiKur();
    void pos2SayfasiKur();
    void makbuzSayfasiKur();
    void harici(bool acik);
    QWidget *tarayiciOlustur(QWidget *&tarayici, QWidget *sayfa, const char *ad, int konum);

    Connection &m_db;
    TProgramUser &m_user;
    TProperties &m_profile;
    Sayfalar m_s;
    TarayiciKancalari m_tarayici;
    QWidget *m_pencere;
    QWidget *m_tarayici1 = nullptr;
    QWidget *m_tarayici2 = nullptr;
    QPushButton *m_yenile1 = nullptr;
    QLabel *m_bekleyin = nullptr;
    ListeModeli *m_makbuzlar = nullptr;
    QTableView *m_grid = nullptr;
    QString m_ikinciAdres;
    bool m_isaret = false;
};
