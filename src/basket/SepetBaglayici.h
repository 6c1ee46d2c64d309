#pragma once
#include <QObject>

#include <functional>

class Connection;
class QAction;
class QDialog;
class TfrmSepetSayfasi;
class TProgramUser;
class TProperties;

// The basket's part of the main window: the basket page, its commands (Ctrl+S and the open
// basket lookups) and the overdue warning. What reaches into the
// session or other pages comes through the callbacks, which the main window sets.
class SepetBaglayici : public QObject
{
public:
    // The main window's widgets the basket uses.
    struct Sayfalar {
        QWidget *tabSepet;
        QAction *actSepet;
    };

    // pencere is the main window: it holds the commands, parents the windows and is the
    // sender of reported errors.
    SepetBaglayici(Connection &db, TProgramUser &user, TProperties &profile, const Sayfalar &sayfalar,
                   QWidget *pencere);

    std::function<int(QDialog &)> modalCalistir;
    // Loads a customer into the session.
    std::function<void(const QString &cariKod, int terminal)> musteriYukle;
    // Brings a work-area page forward and presses its toolbar button.
    std::function<void(QWidget *sayfa)> sayfaGoster;
    std::function<void(const QString &stokKodu, const QString &kaynak)> sepeteUrunEkle;

    TfrmSepetSayfasi *sayfa() const { return m_sepet; }
    // The open-basket lookups (TRehberTuru): a salesman's, his customers', everybody's.
    void acikSepetSec(int tur);
    // The overdue-debt warning of the session's customer.
    void vadeKontrol();

private:
    Connection &m_db;
    TProgramUser &m_user;
    TProperties &m_profile;
    Sayfalar m_sayfalar;
    QWidget *m_pencere;
    TfrmSepetSayfasi *m_sepet = nullptr;
};
