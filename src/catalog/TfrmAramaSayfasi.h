#pragma once
#include "AramaKriterleri.h"

#include <QWidget>

#include <functional>

class AramaSonucModel;
class Connection;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TProgramUser;
class TProperties;
class TfrmMuadilSiparis;
class LejantSeridi;
struct KolonDuzeni;
struct TYetki;
struct GridSunumBaglami;

// The product search page: the criteria panel, the legend, the result grid and the product
// information panel. The main window places it and wires it; the rules live in
// AramaKriterleri and AramaListeleri.
class TfrmAramaSayfasi : public QWidget
{
    Q_OBJECT
public:
    TfrmAramaSayfasi(Connection &db, TProgramUser &user, TProperties &profile, QWidget *parent = nullptr);
    ~TfrmAramaSayfasi() override;

    // Set by the main window.
    std::function<double()> aktifDakika;        // minutes of active use, for the search log
    std::function<bool()> baglantiKontrol;      // the connection check before a search
    std::function<void()> sayfayiOneGetir;      // brings the search page forward, button pressed
    std::function<bool()> sepetSayfasiOnde;     // the basket page is in front
    // How the page shows its modal windows; exec() when empty.
    std::function<int(QDialog &)> modalCalistir;

    // Start-up: the brand, vehicle make and main group lists, in this order.
    void kriterListeleriniYukle();
    // The captions that come from the profile and the server settings.
    void sabitBasliklariUygula();
    // A user's column layout: grid columns, information panel fields and the price caption.
    void kolonDuzeniUygula(const KolonDuzeni &duzen, bool puanUygulamasi, bool puanDeger);
    // A dealer's permissions over the picture, equivalents and quantity columns.
    void yetkiUygula(const TYetki &yetki);
    // The grid's drawing and the legend, once the server settings are known.
    void sunumAyarla(GridSunumBaglami baglam, bool dovizGoster, const QString &dovizMetni);
    // Back-office users see the export item.
    void kullaniciTipiUygula(int kullaniciTipi);

    void bilgiPaneliGoster(bool goster);
    bool bilgiPaneliGorunur() const;

    AramaKriterleri kriterler() const;
    bool vrtkontrol() const { return kriterler().vrtkontrol(); }

    // actBul: the search; errors go on to the caller after the button is enabled again.
    void Bul();
    // actTemizle
    void Temizle();
    // "<"
    void AramaGecmisiYukle();
    // "Katalog Görünüm" / "Liste Görünüm"
    void gorunumDegistir();
    // The session changed its customer: search again, or clear when no criterion is set.
    void musteriDegisti();
    // Ctrl+F and showing the page.
    void hizliAramayaOdaklan();
    // Search with text and brand: fills the quick-search and brand boxes (either may be
    // empty) and presses "Bul".
    void metinVeMarkaIleAra(const QString &metin, const QString &marka);
    // Empties the quick-search and brand boxes.
    void metinVeMarkaBosalt();
    // Puts a widget at the right of the result grid (the banners), so that the grid keeps
    // its height.
    void yanAlanEkle(QWidget *alan);
    // The supplier list window.
    void tedarikciListesi();
    // Copies the focused cell of the result grid.
    void stokKoduKopyala();

    // Equivalents and complementary products; set by the main window.
    std::function<bool()> muadilAyriEkran; // MUADIL_AYRIEKRAN: equivalents in their own window
    std::function<void(const QString &stokKodu, const QString &stokAdi)> resimGoster;
    std::function<void(const QString &stokKodu, double miktar)> muadilSepeteEkle; // the direct basket insert
    std::function<void(TfrmMuadilSiparis &)> muadilPenceresiHazirla;               // further callbacks
    // "Muadillerini Göster" and the "T" cell, on the focused row.
    void muadilleriGoster();
    void tamamlayicilariGoster();
    // The equivalents window of a group, with this grid's status and balance columns.
    void muadilPenceresiAc(const QString &muadilKod);
    // A double-click on a result cell, routed by its column.
    void hucreCiftTiklandi(const QModelIndex &index);

    const AramaGecmisi &gecmis() const { return m_gecmis; }
    QString prosedur() const { return m_prosedur; }
    AramaSonucModel *model() const { return m_model; }
    QTableView *grid() const { return grdArama; }

Q_SIGNALS:
    // Enter on a result row: the row's stock code for the add-to-basket routine.
    void sepeteEkle(const QString &stokKodu, const QString &kaynak);
    // "Alan Ayarları" was chosen.
    void alanAyarlariIstendi();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void kriterPaneliKur();
    void gridKur();
    void bilgiPaneliKur();
    void menuKur();
    void muadilKur();
    void anaGrupDegisti(int index);
    void aracMarkaDegisti();
    void aramaLogla(const AramaKriterleri &k, int sonuc);
    void urunBilgisiYenile();
    void gorunumUygula(int mod);
    void gorunurSatirlariBoyutla();
    void bulTiklandi();
    // Puts a brand into the brand box: its list entry when it has one, else as typed text.
    void markaYaz(const QString &marka);
    int modal(QDialog &dialog);

    Connection &m_db;
    TProgramUser &m_user;
    TProperties &m_profile;
    AramaSonucModel *m_model = nullptr;
    AramaGecmisi m_gecmis;
    QString m_prosedur = QStringLiteral("ap_Liste");

    QLineEdit *edtHizliArama = nullptr;
    QComboBox *cmbMarka = nullptr;
    QComboBox *cmbAracMarka = nullptr;
    QComboBox *cmbModel = nullptr;
    QComboBox *cmbDurum = nullptr;
    QComboBox *cmbAna = nullptr;
    QComboBox *cmbAlt1 = nullptr;
    QComboBox *cmbAlt2 = nullptr;
    QCheckBox *chkKmp = nullptr;
    QCheckBox *chkYeni = nullptr;
    QCheckBox *chkLDYedek = nullptr;
    QLineEdit *edtMuadil = nullptr;
    QLineEdit *edtTamamlayici = nullptr;
    QLineEdit *edtOrjinalKodu = nullptr;
    QLineEdit *edtGrupKodu = nullptr;
    QPushButton *btnBul = nullptr;
    QPushButton *btnTemizle = nullptr;
    QPushButton *btnOnceki = nullptr;
    QPushButton *btnGorunum = nullptr;
    QLabel *lblTedarikci = nullptr;
    QAction *actBul = nullptr;

    LejantSeridi *m_lejant = nullptr;
    QTableView *grdArama = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_muadilMenu = nullptr;
    QAction *m_excelMenu = nullptr;

    QGroupBox *grpUrunBilgi = nullptr;
    QPlainTextEdit *memBilgi = nullptr;
    QList<QLabel *> m_iskEtiket;  // discount captions 1-7
    QList<QLabel *> m_iskDeger;   // discount values 1-7
    QWidget *pnlGenelIsk = nullptr; // discounts 1-3
    QWidget *pnlSatirIsk = nullptr; // discounts 4-6
    QWidget *pnlIsk7 = nullptr;
    QWidget *pnlListeFiyat = nullptr;
    QWidget *pnlNetMaliyet = nullptr;
    QWidget *pnlKdvNetMaliyet = nullptr;
    QLabel *lblListeFiat = nullptr;
    QLabel *lblNetMaliyet = nullptr;
    QLabel *lblKdvNetMaliyet = nullptr;
};
