#pragma once
#include "TarayiciKancalari.h"

#include <QObject>

#include <functional>

class Connection;
class QAbstractButton;
class QDialog;
class QTabWidget;
class TfrmAramaSayfasi;
class TfrmSiparisSayfasi;
class TProgramUser;
class TProperties;

// The order tab's part of the main window: the three order pages loading as they are shown,
// the returns page, the search grid's two balance items and the request window's button.
class SiparisTakipBaglayici : public QObject
{
public:
    // The main window's widgets the order tab uses.
    struct Sayfalar {
        QTabWidget *pgcWorkArea;
        QWidget *tabSiparis;
        QTabWidget *pgcSiparis;
        QWidget *tabOnaylanmamisSiparis;
        QWidget *tabOnaylanmisSiparis;
        QWidget *tabSiparisBakiye;
        QWidget *tabIade;
        QAbstractButton *btnIstekSikayet;
    };

    // pencere is the main window: it parents the windows and is the sender of reported errors.
    SiparisTakipBaglayici(Connection &db, TProgramUser &user, TProperties &profile, TfrmAramaSayfasi &arama,
                          const Sayfalar &sayfalar, TarayiciKancalari tarayici, QWidget *pencere);

    std::function<int(QDialog &)> modalCalistir;

    TfrmSiparisSayfasi *sayfa() const { return m_siparis; }

private:
    // Loads the order page just shown, if it is one of the three.
    void icSayfaGosterildi(QWidget *sayfa);
    void calismaSayfasiGosterildi(QWidget *sayfa);
    // Binds a balance item of the search grid to the window it opens for the focused stock.
    template <typename Pencere>
    void aramaMenusu(const char *ad, Pencere pencere);

    Connection &m_db;
    TProgramUser &m_user;
    TProperties &m_profile;
    TfrmAramaSayfasi &m_arama;
    Sayfalar m_sayfalar;
    TarayiciKancalari m_tarayici;
    QWidget *m_pencere;
    TfrmSiparisSayfasi *m_siparis = nullptr;
};
