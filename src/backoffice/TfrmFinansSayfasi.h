#pragma once
#include "CariEkstre.h"
#include "TFrmFaturaDetay.h"

#include <QDialog>
#include <QObject>

#include <functional>

class Connection;
class ListeModeli;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TProgramUser;
class TProperties;

// "Şifrenizi giriniz..": the movement password of a dealer's terminal. Stays open on a
// wrong password (with a message) and when the user has no row; accepted on a match.
class TfrmHareketSifre : public QDialog
{
    Q_OBJECT
public:
    TfrmHareketSifre(Connection &db, const QString &kullaniciKodu, int terminal, QWidget *parent = nullptr);
    QLineEdit *sifreKutusu() const { return m_sifre; }
    QPushButton *tamamDugmesi() const { return m_tamam; }
    void tamam();

private:
    Connection &m_db;
    QString m_kod;
    int m_terminal;
    QLineEdit *m_sifre = nullptr;
    QPushButton *m_tamam = nullptr;
};

// The finance page's tabs, filled at run time in the tabs the main window already holds:
// the account movements with their totals and statements, the cheques and notes waiting,
// BA/BS and the bank accounts. The aging tab is not this page's.
class TfrmFinansSayfasi : public QObject
{
    Q_OBJECT
public:
    struct Sekmeler {
        QTabWidget *pgcFinans;
        QWidget *tabCariHareket;
        QWidget *tabBekleyenEvrak;
        QWidget *tabBaBs;
        QWidget *tabBankaHesaplari;
    };
    TfrmFinansSayfasi(Connection &db, TProgramUser &user, TProperties &profile, const Sekmeler &sekmeler,
                      TarayiciKancalari tarayici, QWidget *pencere);

    // Hooks of the main window.
    std::function<int(QDialog &)> modalCalistir;
    std::function<bool()> sayfaOnde;          // the finance page is the one in front
    std::function<void()> aramaSayfasinaDon;  // a refused movement password
    std::function<void(QTableView *)> excelAktar;
    std::function<void(const Rapor &)> onizle; // the statement preview (default: the report preview)
    std::function<void(const FaturaKimligi &)> faturaAc;            // default: the invoice detail
    std::function<void(const QString &uuid, const QString &tip)> eBelgeAc; // default: the e-document viewer

    // The "Finans" button: the movement tab locked again, then "Cari Hareket" selected (it
    // asks for the password) when visible, otherwise "Banka Hesapları".
    void finansAcildi();
    // Leaving the finance page locks the movement tab again.
    void kilitle() { m_kilitli = true; }
    bool kilitli() const { return m_kilitli; }
    // On showing the movement tab: true when the user may see it. A refused password keeps
    // it locked and sends the main window to the search page.
    bool hareketSekmesiGirisi();

    // "Cari Hesap Getir" for the session's customer.
    void cariHesapGetir();
    // "Cari Hesap Yazdır" / "Önceki Sene ": the statement of the session's customer.
    void ekstreYazdir(EkstreYili yil);
    // "Yaşlandırma Hesapla": the aging report of the session's customer (hidden without the
    // customer's YASLANDIRMA_GORME right).
    void yaslandirmaHesapla();
    QPushButton *yaslandirmaTusu() const { return m_yaslandirmaTusu; }
    void cekSenetGetir();
    // The back office sees to whom a waiting document was endorsed ("Ciro Edilen").
    void ciroEdileniGoster();
    QTableView *cekSenetGrid() const { return m_cekSenetGrid; }
    void babsGetir();
    void tumBabsGetir();
    void bankaHesaplariGetir();
    // A double click on a movement cell: the e-document for "Getir" in "E-Belge", else the
    // invoice detail for invoice kinds B and C.
    void hareketCiftTiklandi(int row, int column);
    // Another customer became current: every list and the totals emptied.
    void musteriDegisti();

    ListeModeli *hareketModeli() const { return m_hareket; }
    QTableView *hareketGrid() const { return m_hareketGrid; }
    ListeModeli *cekSenetModeli() const { return m_cekSenet; }
    ListeModeli *babsModeli() const { return m_babs; }
    ListeModeli *tumBabsModeli() const { return m_tumBabs; }
    ListeModeli *bankaModeli() const { return m_banka; }
    QString borcToplami() const;
    QString alacakToplami() const;
    QString bakiyeBasligi() const;
    QString bakiye() const;
    QString cekSenetToplami() const;

private:
    int calistir(QDialog &d);
    void toplamlariYaz(double borc, double alacak);
    void sekmeDegisti(int index);
    QWidget *hareketSekmesiKur();
    QWidget *cekSenetSekmesiKur();
    QWidget *babsSekmesiKur();
    QWidget *bankaSekmesiKur();

    Connection &m_db;
    TProgramUser &m_user;
    TProperties &m_profile;
    Sekmeler m_sekmeler;
    TarayiciKancalari m_tarayici;
    QWidget *m_pencere;
    bool m_kilitli = true;
    bool m_soruluyor = false;

    ListeModeli *m_hareket = nullptr;
    QTableView *m_hareketGrid = nullptr;
    QPushButton *m_yaslandirmaTusu = nullptr;
    QLineEdit *m_borc = nullptr;
    QLineEdit *m_alacak = nullptr;
    QLineEdit *m_bakiye = nullptr;
    QLabel *m_bakiyeBaslik = nullptr;
    ListeModeli *m_cekSenet = nullptr;
    QLabel *m_cekSenetToplam = nullptr;
    ListeModeli *m_babs = nullptr;
    QLabel *m_babsToplam = nullptr;
    ListeModeli *m_tumBabs = nullptr;
    QLabel *m_tumBabsToplam = nullptr;
    QWidget *m_tumBabsKutusu = nullptr;
    ListeModeli *m_banka = nullptr;
    QTableView *m_cekSenetGrid = nullptr;
    QTableView *m_babsGrid = nullptr;
    QTableView *m_tumBabsGrid = nullptr;
    QTableView *m_bankaGrid = nullptr;
};
