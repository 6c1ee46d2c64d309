#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QTime>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "Login.h"

class ErrorHandler;
class ModalWatcher;
class OverflowRow;
class QAction;
class QDialog;
class QLabel;
class QToolButton;
class TAyar;
class TDataListeModul;
class TFormArkaplan;
class TProgramUser;
class TProperties;
class TfrmAramaSayfasi;
class SepetBaglayici;
class TfrmSepetSayfasi;
class TfrmSiparisSayfasi;
class TfrmSiparisOnaySayfasi;
class SiparisKapamaBaglayici;
class SanalPosBaglayici;
class YaslandirmaBaglayici;
class FinansBaglayici;
class AnalizBaglayici;
class TemsilciKarti;
class SiparisOnayBaglayici;
class SiparisTakipBaglayici;
class TakipListesiBaglayici;
class UyariSesi;
class GridTekerlegi;
class MuadilBaglayici;
class StokDetayBaglayici;
struct TStokBilgi;
class TfrmBugunGiren;
class TfrmEnCokSatan;
class TfrmHareketsizStok;
class TfrmFiyatiDegisen;
class TfrmAramaSorgulama;
class TfrmKritikStok;
class TfrmKataloglar;
class UrunListeleriBaglayici;
class MesajBaglayici;
class BannerBaglayici;
class GuncellemeBaglayici;
class TfrmOnlineMusteri;

namespace Ui {
class TfrmListeMain;
}

// The main window: lives as long as the process, owns the build profile, the data module,
// the session record and the server settings, runs the start-up of a session when first
// shown and tears it down when closed.
class TfrmListeMain : public QMainWindow
{
    Q_OBJECT
public:
    // FormCreate: builds the profile and the session objects and applies the profile.
    explicit TfrmListeMain(QWidget *parent = nullptr);
    ~TfrmListeMain() override;

    TProperties &profile() { return *m_profile; }
    TDataListeModul &data() { return *m_data; }
    TProgramUser &user() { return *m_user; }
    TAyar &ayar() { return *m_ayar; }
    // The permissions of a customer session; empty for salesmen and when the server has none.
    const std::optional<TYetki> &yetki() const { return m_yetki; }

    // The start-up sequence of a session; runs once, on the first showing.
    void FormShow();
    // Whether the window may close now (asks the user when a session runs).
    bool FormCloseQuery();
    // The teardown: timers, connection, stored control settings. Runs once.
    void ProgramClose();

    // Server settings: reads them and switches the window accordingly.
    void AyarYukle();
    // What the server settings switch on the window (the part of AyarYukle after reading).
    void AyarUygula();
    // Sets the window up for the session: captions, date ranges, rates, pages.
    void EkranAyarla();
    // Shows or hides the pages, buttons and columns a customer's permissions govern.
    void YetkiUygula(const TYetki &yetki);
    // Reads the user's result-grid layout and applies it.
    void GetGridValues();
    TfrmAramaSayfasi &aramaSayfasi() { return *m_arama; }
    TfrmSepetSayfasi &sepetSayfasi() { return *m_sepet; }
    TfrmSiparisOnaySayfasi &siparisOnaySayfasi() { return *m_siparisOnay; }
    // Loads a customer into the session and shows it in the name bar and status bar.
    void MusteriYukle(const QString &cariKod, int terminal);
    // Whether the customer's whole basket holds a row; false on any failure.
    bool SepetDoluMu();
    // The customer choice command ("Cari Rehber", Ctrl+F1 / Ctrl+1).
    void ackCariSecimExecute();
    // Puts one item into the basket through the add-to-basket dialog; kaynak "liste" from a
    // product list, "sepet" from the basket. Errors go to the error handler.
    void SepeteUrunEkle(const QString &stokKodu, const QString &kaynak);

    // Activation hooks: the activity timer counts only while the program has the focus.
    void ActivePrg();
    void DeactivePrg();
    // Modal hooks: dim the screen behind modal windows when the settings ask for it.
    void ModalBegin();
    void ModalEnd();

    // Hours × 60 + minutes of a time of day (seconds dropped).
    static double TimeToMinute(const QTime &time);
    // The time the program has had the focus in this session.
    QTime aktifSure() const { return m_aktifSure; }

    // The page in front; brings a page forward and presses its toolbar button.
    QWidget *currentPage() const;
    void showPage(QWidget *page);

    QString statusPanelText(int index) const;
    // The sign-in announcement.
    void AcilisMesaji();

    // The product list pages.
    TfrmBugunGiren &bugunGiren();
    TfrmEnCokSatan &enCokSatan();
    TfrmHareketsizStok &hareketsizStok();
    TfrmFiyatiDegisen &fiyatiDegisen();
    TfrmAramaSorgulama &aramaSorgulama();
    TfrmKritikStok &kritikStok();
    TfrmKataloglar &kataloglar();

    // How this window shows its modal dialogs (login, password change, boxes). Tests
    // install their own so that no dialog blocks; nullptr restores exec().
    using ModalRunner = std::function<int(QDialog &)>;
    static void setModalRunnerForTests(ModalRunner runner);

Q_SIGNALS:
    // The window closed for good: the program should end.
    void programEnded();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ProfilUygula();
    void createActions();
    void createStatusBar();
    void createTimers();
    void wireToolbar();
    void duzenleAraclar();
    void baslangic();
    void musteriGoster();
    void durumUyarisi();
    void sevkiyatYerleriGoster();
    void sifreDegistir(bool zorunlu);
    void musteriBilgileri();
    void hesapMakinasi();
    void uzaktanYardim();
    void hakkinda();
    void aramaSayfasiKur();
    void muadilKur();
    void alanAyarlari();
    void tusBilgisi();
    void sepeteEklemeKur();
    void sepetSayfasiKur();
    void stokDetayBagla();
    void sayfalariBagla();
    void siparisOnayKur();
    void siparisKapamaKur();
    void sanalPosKur();
    void yaslandirmaKur();
    void finansKur();
    void formRenginiVer(QDialog &d) const;
    void urunListeleriKur();
    void siparisTakipBagla();
    void takipListesiKur();
    void tmrAktifTimer();
    void setActionShown(QAction *action, bool shown);
    int runModal(QDialog &dialog);
    void mesajlarKur();
    void analizlerKur();
    void bannerKur();
    void guncellemeKur();
    QTimer *timer(const char *name, int interval);

    Ui::TfrmListeMain *ui;
    std::unique_ptr<TProperties> m_profile;
    std::unique_ptr<TDataListeModul> m_data;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TAyar> m_ayar;
    std::unique_ptr<TStokBilgi> m_stokBilgi;
    std::unique_ptr<ErrorHandler> m_errorHandler;
    std::optional<TYetki> m_yetki;
    TfrmAramaSayfasi *m_arama = nullptr;
    std::unique_ptr<GridTekerlegi> m_tekerlek;
    MuadilBaglayici *m_muadil = nullptr;
    StokDetayBaglayici *m_stokDetay = nullptr;
    TfrmSepetSayfasi *m_sepet = nullptr;
    SepetBaglayici *m_sepetAlani = nullptr;
    TfrmSiparisSayfasi *m_siparis = nullptr;
    SiparisTakipBaglayici *m_siparisTakip = nullptr;
    UrunListeleriBaglayici *m_listeler = nullptr;
    TfrmSiparisOnaySayfasi *m_siparisOnay = nullptr;
    SiparisOnayBaglayici *m_onayAlani = nullptr;
    SiparisKapamaBaglayici *m_kapama = nullptr;
    SanalPosBaglayici *m_posAlani = nullptr;
    TakipListesiBaglayici *m_takip = nullptr;
    YaslandirmaBaglayici *m_yaslandirma = nullptr;
    FinansBaglayici *m_finans = nullptr;
    UyariSesi *m_uyariSesi = nullptr; // back-office users only
    MesajBaglayici *m_mesajlar = nullptr;
    AnalizBaglayici *m_analiz = nullptr;
    TemsilciKarti *m_temsilci = nullptr;
    BannerBaglayici *m_banner = nullptr;
    GuncellemeBaglayici *m_guncelleme = nullptr;
    TfrmOnlineMusteri *m_onlineMusteri = nullptr;

    QAction *ackCariSecim = nullptr;
    QAction *actMusteriBilgileri = nullptr;
    QAction *actSepet = nullptr;
    QAction *ackCalculator = nullptr;
    QList<QLabel *> m_statusPanels;
    OverflowRow *m_ustSira = nullptr;
    OverflowRow *m_kisayolSira = nullptr;

    QTimer *tmrAktif = nullptr;
    QTimer *tmrBannerLeft = nullptr;
    QTimer *tmrBannerRight = nullptr;
    QTimer *tmrFooter = nullptr;
    QTimer *tmrReklam = nullptr;
    QTimer *tmrReklam2 = nullptr;
    QTimer *tmrYuruyenYazi = nullptr;
    QTimer *TimerVersiyonKontrol = nullptr;
    QTimer *tmrTakipListesi = nullptr;
    QTimer *tmrSiparisOnay = nullptr;
    QTimer *TimerPos = nullptr;

    QTime m_aktifSure{0, 0, 0};
    std::unique_ptr<TFormArkaplan> m_arkaplan;
    std::unique_ptr<ModalWatcher> m_modalWatcher;
    bool m_formShowStarted = false;
    bool m_closed = false;
};
