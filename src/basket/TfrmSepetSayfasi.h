#pragma once
#include "SepetVeri.h"
#include "SiparisGonderim.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class Connection;
class QAction;
class QButtonGroup;
class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class SepetModel;
class TProgramUser;
class TProperties;
struct GridSunumBaglami;
struct KolonDuzeni;
struct TSube;
struct TYetki;

// The basket page: the customer's basket rows in scope with their totals, ticking rows for
// the order, deleting rows, changing a quantity, the order note, the shipping place and
// "Sipariş Gönder". The main window places it and sets the callbacks; a callback it does
// not set makes its command do nothing.
class TfrmSepetSayfasi : public QWidget
{
    Q_OBJECT
public:
    TfrmSepetSayfasi(Connection &db, TProgramUser &user, TProperties &profile, QWidget *parent = nullptr);
    ~TfrmSepetSayfasi() override;

    std::function<void(const QString &stokKodu, const QString &kaynak)> sepeteUrunEkle;
    std::function<void(const QString &muadilKod)> muadilSiparisAc;
    std::function<void(const QString &stokKodu, const QString &stokAdi)> resimGoster;
    std::function<void(QTableView *grid)> excelAktar;
    std::function<void(const QUrl &adres)> odemeSayfasiAc;
    // Shows the payment page's tab before a payment request is recorded.
    std::function<void()> posSayfasiGoster;
    std::function<int(QDialog &)> modalCalistir;
    // Step 1 of the submission: reloads the customer card (and the basket with it).
    std::function<void()> musteriYukle;

    // actSepetOpen: reloads the basket in the chosen scope, keeping the focused row.
    void actSepetOpen();
    // actSepetAltBosalt: the five visible totals to 0.
    void actSepetAltBosalt();
    // Whether the customer's whole basket has a row (reloads it in the whole scope). Any
    // failure answers false.
    bool SepetDoluMu();
    // actHemenSiparis: "Sipariş Gönder".
    void actHemenSiparis();
    // "Satır Sil", "Tüm Sepeti Sil", "Miktar Değiştir", "Stok Kodu Kopyala".
    void satirSil();
    void actSepetSil();
    void miktarDegistir();
    void stokKoduKopyala();

    // What the main window hands over after the server settings and the layout are known.
    void sevkiyatYerleriGoster(const QList<TSube> &subeler, bool gorunur);
    std::optional<SevkiyatYeri> sevkiyatYeri() const;
    void sabitBasliklariUygula();
    void kolonDuzeniUygula(const KolonDuzeni &duzen);
    void yetkiUygula(const TYetki &yetki);
    void sunumAyarla(const GridSunumBaglami &baglam);
    void kullaniciTipiUygula(int kullaniciTipi);
    // The pocket discount column is hidden for salesmen.
    void cepIskontoGoster(bool goster);

    // "Hızlı Sipariş" (Ctrl+Shift+V opens it with the clipboard's lines): a list of codes
    // and quantities into the basket; the basket is reloaded when it closes.
    void hizliSiparis(bool panodan);

    bool tumSepet() const;
    SepetModel *model() const { return m_model; }
    QTableView *grid() const { return grdSepetView; }
    const SepetToplamlari &toplamlar() const { return m_toplamlar; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void kur();
    void gridKur();
    void menuKur();
    void hizliSiparisKur();
    void tumunuSecTiklandi(bool secili);
    void ciftTiklandi(const QModelIndex &index);
    void onayYaz(qint64 inckeyno, bool onay);
    void toplamlariGoster(const SepetToplamlari &t);
    void altBilgiGoster();
    bool satirVar() const;
    QString odakAlani(const char *alan) const;
    std::optional<SevkBilgisi> SevkBilgiAl();
    int modal(QDialog &dialog);
    // Runs work and shows what it throws through the error handler.
    template<class F>
    void guvenli(F work);

    Connection &m_db;
    TProgramUser &m_user;
    TProperties &m_profile;
    SepetModel *m_model = nullptr;
    SepetToplamlari m_toplamlar;
    bool m_yukleniyor = false;

    QTableView *grdSepetView = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_excelMenu = nullptr;
    QCheckBox *chkSepetOnay = nullptr;
    QGroupBox *rdoSepet = nullptr;
    QRadioButton *rbKullaniciSepeti = nullptr;
    QRadioButton *rbTumSepet = nullptr;
    QGroupBox *rdoSevkiyatYeri = nullptr;
    QButtonGroup *m_sevkiyatYerleri = nullptr;
    QLineEdit *numBrutTutar = nullptr;
    QLineEdit *numIskonto = nullptr;
    QLineEdit *numAraToplam = nullptr;
    QLineEdit *numKdv = nullptr;
    QLineEdit *numGenelToplam = nullptr;
    QLineEdit *numSatirIskTutar = nullptr;
    QLineEdit *edtNot = nullptr;
    QLabel *lblToplamMiktar = nullptr;
    QLabel *lblSatirSayisi = nullptr;
    QPushButton *btnSiparisGonder = nullptr;
    QPushButton *btnSepetSil = nullptr;
    QAction *actHemenSiparisAction = nullptr;
    QAction *actSepetSilAction = nullptr;
};
