/*
 * Builds the main window of the ordering program and leads a session from login to exit. The
 * constructor creates the profile, the data module and the session records, then wires actions,
 * status panels, timers and the toolbar. It hands each work area to a binder object, along with
 * page widgets and callbacks such as runModal and showPage. The first show queues FormShow, which
 * runs the login dialog and baslangic. baslangic loads server settings, the customer, column
 * layouts and permissions, then starts timers and the modal dimming watcher. Closing asks
 * FormCloseQuery. ProgramClose then stops timers, closes the database and saves control state; it
 * runs once, from closeEvent or the destructor.
 */
#include "TfrmListeMain.h"
#include "ui_TfrmListeMain.h"

#include "AppIcons.h"
#include "AramaGridDelegate.h"
#include "AramaSonucModel.h"
#include "GridTekerlegi.h"
#include "KorumaliKomut.h"
#include "MuadilBaglayici.h"
#include "KolonDuzeni.h"
#include "ConnectionText.h"
#include "ErrorHandler.h"
#include "Messages.h"
#include "OverflowRow.h"
#include "Process.h"
#include "ProfileLook.h"
#include "Rehber.h"
#include "SepetBaglayici.h"
#include "SiparisKapamaBaglayici.h"
#include "YaslandirmaBaglayici.h"
#include "CariEkstre.h"
#include "SiparisOnayBaglayici.h"
#include "SanalPosBaglayici.h"
#include "SiparisTakipBaglayici.h"
#include "TakipListesiBaglayici.h"
#include "MesajBaglayici.h"
#include "BannerBaglayici.h"
#include "StokDetayBaglayici.h"
#include "SepeteUrunEkle.h"
#include "SqlText.h"
#include "StoredSettings.h"
#include "TAyar.h"
#include "TDataListeModul.h"
#include "TFormArkaplan.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TStokBilgi.h"
#include "TfrmAramaSayfasi.h"
#include "TfrmSepetSayfasi.h"
#include "TfrmSiparisSayfasi.h"
#include "PopupMessage.h"
#include "UyariSesi.h"
#include "TfrmCalculator.h"
#include "TfrmKolonAyar.h"
#include "TfrmGirisEkrani.h"
#include "TfrmMusteriBilgi.h"
#include "TfrmTusBilgi.h"
#include "TfrmUserPasswordChange.h"
#include "SatirGezgini.h"
#include "UrunListeleriBaglayici.h"
#include "UrunListesi.h"
#include "ExcelAktar.h"
#include "FinansBaglayici.h"
#include "AnalizBaglayici.h"
#include "GuncellemeBaglayici.h"
#include "TfrmOnlineMusteri.h"
#include "TemsilciKarti.h"
#include "TfrmMuadilSiparis.h"
#include "UzaktanDestek.h"
#include "WebSayfasi.h"
#include "SepetVeri.h"
#include "Version.h"
#include "WebOnbellek.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// When set, runModal calls this instead of QDialog::exec, so tests can answer every dialog the
// window opens. An empty function restores exec.
TfrmListeMain::ModalRunner g_modalRunner;

// These check boxes and the grids below are read back in ProfilUygula and written in ProgramClose,
// under this window's object name.
const QStringList kStoredCheckBoxes = {QStringLiteral("chkKilit"), QStringLiteral("chkMesaj"), QStringLiteral("chkSes")};
// The search result grid and the catalogue list keep their column widths once they exist.
const QStringList kStoredGrids = {QStringLiteral("grdArama"), QStringLiteral("grdKatalogView")};

// ackCariSecimExecute appends the user's quoted AyniCari value. The picker then lists only
// customers that share that same non-empty AYNICARI value.
const QString kCokluCariKisit = QStringLiteral("AND AYNICARI <> '' AND AYNICARI =");

// Makes the lowest-index visible tab current. If every tab is hidden, the current tab is left as
// it was.
void selectFirstVisible(QTabWidget *pages)
{
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i)) {
            pages->setCurrentIndex(i);
            return;
        }
}

// A tab page's parent is the tab widget's inner stack, so the parent chain is walked up to the
// nearest QTabWidget. The walk stops there even when the page is not one of its tabs (indexOf
// gives -1 and nothing changes).
void setPageVisible(QWidget *page, bool visible)
{
    for (QWidget *w = page->parentWidget(); w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            const int i = tabs->indexOf(page);
            if (i >= 0)
                tabs->setTabVisible(i, visible);
            return;
        }
}

} // namespace

void TfrmListeMain::setModalRunnerForTests(ModalRunner runner)
{
    g_modalRunner = std::move(runner);
}

// Every dialog in this file, and those the binders open through their modalCalistir callbacks,
// passes through here. That is what makes the test runner effective.
int TfrmListeMain::runModal(QDialog &dialog)
{
    return g_modalRunner ? g_modalRunner(dialog) : dialog.exec();
}

TfrmListeMain::TfrmListeMain(QWidget *parent) : QMainWindow(parent), ui(new Ui::TfrmListeMain)
{
    // The ui widgets must exist first: every later step places or hides them.
    ui->setupUi(this);
    setWindowIcon(appIcon(QStringLiteral("sepet")));
    m_profile = std::make_unique<TProperties>();
    // The data module is given the profile by reference, so the profile is created before it.
    m_data = std::make_unique<TDataListeModul>(*m_profile);
    // The search page (its history cursor starts at 0) reads the session record, so both
    // exist before the stored column widths are restored into its grid.
    m_user = std::make_unique<TProgramUser>();
    m_ayar = std::make_unique<TAyar>();
    m_stokBilgi = std::make_unique<TStokBilgi>();

    // The order of these calls matters. createActions comes before wireToolbar, which gives
    // buttons ackCariSecim, actMusteriBilgileri and actSepet. The timers exist before the binders
    // that receive them. Most later areas take *m_arama, so the search page comes before them. The
    // basket page comes before sanalPosKur, and siparisTakipBagla and siparisOnayKur come before
    // siparisKapamaKur, which takes both pages.
    createActions();
    createStatusBar();
    createTimers();
    wireToolbar();
    aramaSayfasiKur();
    sepeteEklemeKur();
    sepetSayfasiKur();
    stokDetayBagla();
    urunListeleriKur();
    sayfalariBagla();
    siparisTakipBagla();
    siparisOnayKur();
    siparisKapamaKur();
    sanalPosKur();
    takipListesiKur();
    yaslandirmaKur();
    mesajlarKur();
    finansKur();
    bannerKur();
    guncellemeKur();
    // Runs after guncellemeKur, since it calls m_guncelleme. It also runs after aramaSayfasiKur,
    // so the stored width of the search grid has a grid to go into.
    ProfilUygula();

    m_errorHandler = std::make_unique<ErrorHandler>(this, m_data.get(), m_profile.get());
    // Error reports carry the current customer's code and name. While no customer is loaded they
    // carry an empty record.
    m_errorHandler->customer = [this]() -> ReportCustomer {
        if (!m_user || m_user->CariKodu.isEmpty())
            return {};
        return {m_user->CariKodu, m_user->Cariisim};
    };
    installErrorHandler(m_errorHandler.get());
    // Active time is only counted while the application has focus: tmrAktif runs between
    // activation and deactivation.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            ActivePrg();
        else
            DeactivePrg();
    });
    // Code elsewhere can close the main window through this hook. The destructor clears it again.
    setMainWindowCloser([this] { close(); });

    // The salesman analyses are only used from baslangic and AyarUygula, both of which run after
    // the constructor.
    analizlerKur();
}

TfrmListeMain::~TfrmListeMain()
{
    // The wheel filter is removed from the application before its unique_ptr destroys it.
    if (m_tekerlek)
        qApp->removeEventFilter(m_tekerlek.get());
    // ProgramClose does nothing when closeEvent already ran it. Otherwise this is where timers
    // stop and control state is saved.
    ProgramClose();
    // The watcher's callbacks capture this. Destroying it removes its application-wide filter
    // before the rest of the window goes away.
    m_modalWatcher.reset();
    setMainWindowCloser({});
    installErrorHandler(nullptr);
    delete ui;
}

// ---------------------------------------------------------------- creation

void TfrmListeMain::createActions()
{
    // name becomes the action's object name, text is UTF-8, and member, when given, receives the
    // created action.
    struct Command {
        const char *name;
        const char *text;
        QList<QKeySequence> keys;
        QAction **member;
    };
    const QList<Command> commands = {
        {"ackCariSecim", "Cari Rehber", {QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_1)}, &ackCariSecim},
        {"actTemizle", "Temizle", {QKeySequence(Qt::Key_F3)}, nullptr},
        {"ackSepet", "Sepet", {QKeySequence(Qt::CTRL | Qt::Key_S)}, nullptr},
        {"ackHizliArama", "Hızlı Arama", {QKeySequence(Qt::CTRL | Qt::Key_F)}, nullptr},
        {"ackResim", "Resim Göster", {QKeySequence(Qt::CTRL | Qt::Key_R)}, nullptr},
        {"ackIskonto", "Ürün Bilgileri", {QKeySequence(Qt::Key_F12)}, nullptr},
        {"ackSepetSecim", "Plasiyer Açık Sepetleri", {QKeySequence(Qt::CTRL | Qt::Key_M)}, nullptr},
        {"ackCalculator", "Hesap Makinası", {QKeySequence(Qt::CTRL | Qt::Key_H)}, &ackCalculator},
        {"ackTumSepetSecim", "Tüm Açık Sepetler", {QKeySequence(Qt::CTRL | Qt::Key_N)}, nullptr},
        {"ackMusteriSepetSecim", "Müşteri Açık Sepetleri", {QKeySequence(Qt::CTRL | Qt::Key_B)}, nullptr},
        {"actFooter", "Footer Aç", {QKeySequence(Qt::Key_F11)}, nullptr},
        {"actMusteriBilgileri", "Müşteri Bilgileri", {QKeySequence(Qt::CTRL | Qt::Key_X)}, &actMusteriBilgileri},
        {"ackOdemeSecim", "Ödeme", {QKeySequence(Qt::CTRL | Qt::Key_O)}, nullptr},
        {"actSepet", "Sepet", {}, &actSepet},
    };
    // Each action is added to the window, so its shortcuts work anywhere in it. Actions without a
    // member are reached later by name, through komutAc in the areas they belong to. Until then
    // they stay disabled, except "ackOdemeSecim".
    for (const Command &s : commands) {
        auto *a = new QAction(QString::fromUtf8(s.text), this);
        a->setObjectName(QString::fromLatin1(s.name));
        a->setShortcuts(s.keys);
        addAction(a);
        if (s.member)
            *s.member = a;
        else if (qstrcmp(s.name, "ackOdemeSecim") != 0)
            a->setEnabled(false); // its command comes with the work it belongs to
    }

    connect(ackCariSecim, &QAction::triggered, this, [this] { ackCariSecimExecute(); });
    ackCariSecim->setIcon(appIcon(QStringLiteral("rehber")));
    // The customer picker stays hidden and disabled until baslangic turns it on for salesmen and
    // for dealers with several accounts.
    setActionShown(ackCariSecim, false);
    ackCariSecim->setEnabled(false);

    connect(actMusteriBilgileri, &QAction::triggered, this, [this] { musteriBilgileri(); });
    actMusteriBilgileri->setIcon(appIcon(QStringLiteral("musteri")));
    actMusteriBilgileri->setEnabled(false);
    setActionShown(actMusteriBilgileri, false);

    connect(ackCalculator, &QAction::triggered, this, [this] { hesapMakinasi(); });
    // btnSepet triggers this action, so the toolbar button and Ctrl+S share one path to the basket
    // page.
    connect(actSepet, &QAction::triggered, this, [this] { showPage(ui->tabSepet); });
}

// Keeps an action and its toolbar button shown or hidden together. The two buttons with default
// actions have their visibility set explicitly alongside.
void TfrmListeMain::setActionShown(QAction *action, bool shown)
{
    action->setVisible(shown);
    if (action == ackCariSecim)
        ui->btnCariRehber->setVisible(shown);
    else if (action == actMusteriBilgileri)
        ui->btnMusteriBilgileri->setVisible(shown);
}

void TfrmListeMain::createStatusBar()
{
    // The panels' order fixes their indices: 0 customer code, 1 name, 2 terminal, 3 condition
    // code, 4 phone, 5 program info. musteriGoster and AyarUygula write them by these indices.
    const QList<QPair<const char *, int>> panels = {{"pnlCariKodu", 140},   {"pnlMusteriUnvani", 380},
                                                     {"pnlTerminalNo", 100}, {"pnlKosulKodu", 80},
                                                     {"pnlTelefon", 120},    {"pnlPrgBilgi", 0}};
    for (const auto &[name, width] : panels) {
        auto *l = new QLabel(ui->StBarMain);
        l->setObjectName(QString::fromLatin1(name));
        l->setContentsMargins(4, 0, 4, 0);
        // At least the given width, wider when the text needs it; the explicit minimum lets
        // a narrow screen cut a long name rather than push the window past its edge.
        if (width > 0) {
            l->setMinimumWidth(width);
            ui->StBarMain->addWidget(l);
        } else {
            l->setMinimumWidth(1);
            ui->StBarMain->addWidget(l, 1);
        }
        m_statusPanels << l;
    }
}

// Timers are parented to the window and are not started. The object name lets them be found by
// name.
QTimer *TfrmListeMain::timer(const char *name, int interval)
{
    auto *t = new QTimer(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(interval);
    return t;
}

void TfrmListeMain::createTimers()
{
    // Ticks once a second; each tick adds one second to the active time shown in lblAktifSure.
    tmrAktif = timer("tmrAktif", 1000);
    connect(tmrAktif, &QTimer::timeout, this, &TfrmListeMain::tmrAktifTimer);
    // Their ticks are wired by the areas they belong to.
    tmrBannerLeft = timer("tmrBannerLeft", 18000);
    tmrBannerRight = timer("tmrBannerRight", 18000);
    tmrFooter = timer("tmrFooter", 18000);
    tmrReklam = timer("tmrReklam", 405000);
    tmrReklam2 = timer("tmrReklam2", 360000);
    tmrYuruyenYazi = timer("tmrYuruyenYazi", 30000);
    TimerVersiyonKontrol = timer("TimerVersiyonKontrol", 600000);
    tmrTakipListesi = timer("tmrTakipListesi", 3600000);
    tmrSiparisOnay = timer("tmrSiparisOnay", 60000);
    TimerPos = timer("TimerPos", 65000);
}

void TfrmListeMain::wireToolbar()
{
    // The page tabs are never shown. The toolbar buttons choose the page through showPage.
    ui->pgcWorkArea->tabBar()->hide();
    const QList<QPair<QToolButton *, QWidget *>> pages = {
        {ui->btnArama, ui->tabArama},           {ui->btnSiparis, ui->tabSiparis},
        {ui->btnStok, ui->tabStok},             {ui->btnFinans, ui->tabFinans},
        {ui->btnKampanya, ui->tabKampanya},     {ui->btnTaccat, ui->tabTeccat},
        {ui->btnKatalog, ui->tabKatalog},       {ui->btnPlasiyer, ui->tabPlasiyer},
        {ui->btnSatisDestek, ui->tabSatisDestek}, {ui->btnOemFiyatlar, ui->TabOemFiyatlar},
        {ui->btnSanalPos, ui->tabSanalPOS},     {ui->btnIade, ui->TabIade},
    };
    for (const auto &[button, page] : pages) {
        // The page is copied into the lambda, so each button keeps its own target after the loop
        // moves on.
        QWidget *target = page;
        connect(button, &QToolButton::clicked, this, [this, target] { showPage(target); });
    }
    connect(ui->btnSepet, &QToolButton::clicked, actSepet, &QAction::trigger);

    const QList<QPair<QToolButton *, const char *>> icons = {
        {ui->btnArama, "arama"},         {ui->btnSepet, "sepet"},          {ui->btnSiparis, "siparis"},
        {ui->btnStok, "stok"},           {ui->btnFinans, "finans"},        {ui->btnKampanya, "kampanya"},
        {ui->btnTaccat, "repxpert"},     {ui->btnKatalog, "katalog"},      {ui->btnPlasiyer, "plasiyer"},
        {ui->btnSatisDestek, "satisdestek"}, {ui->btnOemFiyatlar, "oem"},  {ui->btnSanalPos, "sanalpos"},
        {ui->btnIstekSikayet, "istek"},  {ui->btnIade, "iade"},            {ui->btnSifreDegistir, "sifre"},
        {ui->btnTakipListesiDenetle, "takip"}, {ui->btnKisayolTuslari, "klavye"}, {ui->btnCariRehber, "rehber"},
        {ui->btnOrtalamaVade, "vade"},   {ui->btnMusteriBilgileri, "musteri"}, {ui->btnUzaktanYardim, "yardim"},
        {ui->btnHakkinda, "hakkinda"},   {ui->imgTemsilci, "telefon"},
    };
    for (const auto &[button, icon] : icons)
        button->setIcon(appIcon(QString::fromLatin1(icon)));

    // Hidden until the session or the settings show them.
    for (QWidget *w : {static_cast<QWidget *>(ui->btnKampanya), static_cast<QWidget *>(ui->btnTaccat),
                       static_cast<QWidget *>(ui->btnPlasiyer), static_cast<QWidget *>(ui->btnSatisDestek),
                       static_cast<QWidget *>(ui->btnOemFiyatlar), static_cast<QWidget *>(ui->btnSanalPos),
                       static_cast<QWidget *>(ui->btnIade), static_cast<QWidget *>(ui->grpTemsilci),
                       static_cast<QWidget *>(ui->pnlDoviz)})
        w->hide();
    // These pages are removed from their tab strips until the settings or permissions bring them
    // back.
    for (QWidget *page : {ui->tabYaslandirma, ui->tabKazanilanPuanlar, ui->tabSanalPos2})
        setPageVisible(page, false);

    ui->btnCariRehber->setDefaultAction(ackCariSecim);
    ui->btnCariRehber->setText(QStringLiteral("Cari Rehber"));
    ui->btnMusteriBilgileri->setDefaultAction(actMusteriBilgileri);
    setActionShown(ackCariSecim, false);
    setActionShown(actMusteriBilgileri, false);
    connect(ui->btnSifreDegistir, &QToolButton::clicked, this, [this] { sifreDegistir(false); });
    connect(ui->btnUzaktanYardim, &QToolButton::clicked, this, [this] { uzaktanYardim(); });
    connect(ui->btnHakkinda, &QToolButton::clicked, this, [this] { hakkinda(); });
    connect(ui->btnKisayolTuslari, &QToolButton::clicked, this, [this] { tusBilgisi(); });
    // TemsilciKarti keeps references to dbSirket and *m_user, both owned by this window and alive
    // as long as it is.
    m_temsilci = new TemsilciKarti(m_data->dbSirket, *m_user,
                                   {ui->grpTemsilci, ui->lblTemsilciAdi, ui->lblTemsilciTel, ui->lblTemsilciMail, ui->imgTemsilci}, this);

    duzenleAraclar();

    // A long customer name must not widen the window past the screen (the explicit
    // minimum stands in for the label's, which is its whole text).
    ui->pnlMusteriAdi->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui->pnlMusteriAdi->setMinimumWidth(200);
    // The window opens on the search page with its button checked.
    ui->btnArama->setChecked(true);
    ui->pgcWorkArea->setCurrentWidget(ui->tabArama);
}

void TfrmListeMain::duzenleAraclar()
{
    // Both toolbars keep whole captions at any width: what does not fit goes into "»".
    auto *pnlButonlar = new QWidget(ui->pnlUst);
    // The top buttons move from hlUst into an OverflowRow on a new panel. The panel goes in at
    // position 0 with stretch 1, so it gets the width the rest of the row leaves.
    pnlButonlar->setObjectName(QStringLiteral("pnlButonlar"));
    pnlButonlar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_ustSira = new OverflowRow(pnlButonlar);
    m_ustSira->setSpacing(ui->hlUst->spacing());
    for (QToolButton *b : {ui->btnArama, ui->btnSepet, ui->btnSiparis, ui->btnStok, ui->btnFinans, ui->btnKampanya,
                           ui->btnTaccat, ui->btnKatalog, ui->btnPlasiyer, ui->btnSatisDestek, ui->btnOemFiyatlar,
                           ui->btnSanalPos, ui->btnIstekSikayet, ui->btnIade}) {
        ui->hlUst->removeWidget(b);
        m_ustSira->addWidget(b);
    }
    ui->hlUst->removeItem(ui->spUst);
    // The spacer would take the space the overflow row now fills. After it is deleted, its ui
    // pointer is cleared so no one reaches the freed item.
    delete ui->spUst;
    ui->spUst = nullptr;
    ui->hlUst->insertWidget(0, pnlButonlar, 1);
    // The shortcut bar takes what it needs and leaves the rest to the customer's name.
    ui->pnlKisayol->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    m_kisayolSira = OverflowRow::replaceLayout(ui->pnlKisayol);
    // Cleared for the same reason as spUst, since the shortcut bar's layout has been replaced.
    ui->hlKisayol = nullptr;
}

void TfrmListeMain::ProfilUygula()
{
    // Grids that do not exist yet are skipped on reading, so the catalogue grid's widths only
    // return once the grid is there.
    if (auto settings = storedSettings(m_profile->CompanyBr))
        readStoredControls(*settings, this, kStoredCheckBoxes, kStoredGrids);
    applyProgramStyle();
    setStyleSheet(profileStyleSheet(*m_profile));
    m_guncelleme->ayarlariUygula(); // the toolkit's own Turkish texts are loaded by the program entry
}

// ---------------------------------------------------------------- session start

void TfrmListeMain::showEvent(QShowEvent *event)
{
    // Without a window manager nobody carries out "maximised": take the screen's work area.
    if (!m_formShowStarted && (windowState() & Qt::WindowMaximized) && screen())
        setGeometry(screen()->availableGeometry());
    QMainWindow::showEvent(event);
    // The login waits until the window has been shown and painted. m_formShowStarted is only set
    // inside FormShow, so several show events before that run may queue several calls; the guard
    // there lets only the first through.
    if (!m_formShowStarted)
        QTimer::singleShot(0, this, &TfrmListeMain::FormShow);
}

void TfrmListeMain::FormShow()
{
    // Also skipped when the window was closed before the queued call arrived.
    if (m_formShowStarted || m_closed)
        return;
    m_formShowStarted = true;
    try {
        baslangic();
    } catch (...) {
        // The rest of the start-up is skipped; the window stays with what was set up.
        reportError(this, std::current_exception());
    }
}

void TfrmListeMain::baslangic()
{
    {
        // The login dialog lives in this block and is destroyed before the session continues.
        TfrmGirisEkrani giris(*m_data, *m_profile, *m_user, this);
        giris.MusteriYukle = [this](const QString &kod) { MusteriYukle(kod, m_user->TerninalNo); };
        m_guncelleme->girisKancalari(giris.YeniVersiyonVar, giris.GuncellemeSihirbazi);
        runModal(giris);
    }
    // With no login, close() reaches FormCloseQuery, which returns true at once for a session that
    // never logged in. The window closes without a question.
    if (!GirisYapildi) {
        close();
        return;
    }
    if (SifreDegistirmeZorunlu)
        sifreDegistir(true);

    AcilisMesaji();
    AyarYukle();

    if (m_user->isSalesman()) {
        ackCariSecim->setEnabled(true);
        setActionShown(ackCariSecim, true);
        // A salesman must pick a customer. Cancelling the picker clears GirisYapildi, so the
        // window also closes without the exit question.
        const QString kod = RehberSec(TRehberTuru::rbCari, m_data->dbSirket, m_user->PlasiyerCariKisit, this);
        if (kod.isEmpty()) {
            GirisYapildi = false;
            close();
            return;
        }
        MusteriYukle(kod, m_user->TerninalNo);
    } else if (m_profile->CokluCari && AyniCariVarMi(m_data->dbSirket, m_user->AyniCari)) {
        ackCariSecim->setEnabled(true);
        setActionShown(ackCariSecim, true);
    }

    EkranAyarla();
    m_analiz->oturumAcildi();
    // The presence line names the salesman's code for salesmen and the customer's code otherwise,
    // together with terminal and version.
    m_data->setPresenceLine(applicationName(m_user->isSalesman() ? m_user->PlasiyerKodu : m_user->CariKodu,
                                            m_user->TerninalNo, programVersion()));
    m_data->AppUserKontrol();
    m_arama->kriterListeleriniYukle();
    // The watch list is checked hourly from now on. The other timers wait until later in this
    // method, or for their areas.
    tmrTakipListesi->start();
    GetGridValues();
    setWindowTitle(m_profile->Company.isEmpty() ? QStringLiteral("Servanto") : m_profile->Company);
    // This build's company key selects no per-company override.
    m_sepetAlani->vadeKontrol();
    m_posAlani->digerSanalPos();
    (new TWebCache)->baslat();

    // Salesmen only get the lock warning. For other users the permission record is loaded and
    // applied when one is found, and an invoice-locked customer ("B") gets the profile's message.
    if (m_user->isSalesman()) {
        durumUyarisi();
    } else {
        m_yetki = YetkiYukle(*m_data, *m_user, m_user->CariKodu, m_user->TerninalNo);
        if (m_yetki)
            YetkiUygula(*m_yetki);
        if (m_profile->FaturaKilit && m_user->Durumu == QLatin1String("B"))
            showMessage(m_profile->FaturaMesaj, MessageKind::Attention);
    }
    korumali(this, [this] { m_yaslandirma->musteriDegisti(); }); // only with OzelYaslandirma
    m_data->startWatchdog(); // does nothing while the profile's ZUVHost is on
    // The warning sound is only created for user type 2. The sesCal callbacks do nothing while it
    // is missing.
    if (m_user->KullaniciTipi == 2 && !m_uyariSesi)
        m_uyariSesi = new UyariSesi(this);
    // When the update check takes over, the rest of the start-up is skipped. There is then no
    // balance page, no dimming layer or modal watcher, and the advertisement and version timers
    // are not started.
    if (m_guncelleme->baslangicKontrolu(m_ayar->Versiyon))
        return;
    if (m_ayar->SiparisBakiyeGorunsun) {
        // A failing balance fetch is reported without stopping the start-up.
        try {
            m_siparis->bakiyeleriGetir();
            // When open balances exist, the order page opens on its balance tab; clicking
            // btnSiparis also shows the page and checks the button.
            if (m_siparis->bakiyeModeli()->rowCount() > 0) {
                ui->pgcSiparis->setCurrentWidget(ui->tabSiparisBakiye);
                ui->btnSiparis->click();
            }
        } catch (...) {
            reportError(this, std::current_exception());
        }
    }
    // The stock movement item works exactly when it is shown; no company override of this
    // build shows it.
    if (QAction *hareket = m_arama->grid()->findChild<QAction *>(QStringLiteral("mnStokHareket")))
        hareket->setEnabled(hareket->isVisible());
    // The layer and its watcher only exist from here on, so the login and start-up messages open
    // without dimming.
    m_arkaplan = std::make_unique<TFormArkaplan>();
    m_modalWatcher = std::make_unique<ModalWatcher>([this] { ModalBegin(); }, [this] { ModalEnd(); });
    tmrReklam->start();
    tmrReklam2->start();
    TimerVersiyonKontrol->start();
    // The login and the start-up messages were the active windows; the shortcuts need this one.
    activateWindow();
}

void TfrmListeMain::durumUyarisi()
{
    // "B" warns of the invoice lock and "C" of a lock on all operations. Any other state says
    // nothing.
    if (m_user->Durumu == QLatin1String("B"))
        showMessage(QStringLiteral("Müşteri Fatura işlemlerine kilitli"), MessageKind::Attention);
    else if (m_user->Durumu == QLatin1String("C"))
        showMessage(QStringLiteral("Müşteri Tüm işlemlere Kilitli"), MessageKind::Attention);
}

// ---------------------------------------------------------------- server settings

void TfrmListeMain::AyarYukle()
{
    ::AyarYukle(m_data->dbSirket, *m_profile, *m_ayar);
    // The global AyarYukle fills the profile and the server settings from the company database.
    // They are then applied to the window.
    AyarUygula();
}

void TfrmListeMain::AyarUygula()
{
    const TAyar &a = *m_ayar;
    const TProperties &p = *m_profile;
    // The toolbar, status, image, banner and message settings are only applied when the server
    // returned a settings record. The steps after this block run either way.
    if (a.AyarBulundu) {
        ui->btnTaccat->setVisible(a.IsKatalog);
        if (!a.KatalogName.isEmpty())
            ui->btnTaccat->setText(a.KatalogName);
        // Panel 5 is the stretching program info panel, and its tooltip shows the whole text when
        // it is cut.
        m_statusPanels[5]->setText(a.PrgBilgi);
        m_statusPanels[5]->setToolTip(a.PrgBilgi);
        ui->pnlMusteriAdi->setVisible(a.MusteriIsim);
        ui->btnIade->setVisible(p.IadeAktif);
        sevkiyatYerleriGoster();
        QPixmap pos;
        // An empty or undecodable image leaves the announcement picture as it was.
        if (!a.PosImage.isEmpty() && pos.loadFromData(a.PosImage))
            ui->imgPosDuyuru->setPixmap(pos);
        m_banner->ayarlariUygula(a); // the footer and banner timers, each with one tick at once
        m_mesajlar->ayarlariUygula(a);
    }

    m_arama->bilgiPaneliGoster(a.FiyatSekmesi);
    m_arama->kullaniciTipiUygula(m_user->KullaniciTipi);
    m_sepet->kullaniciTipiUygula(m_user->KullaniciTipi);
    if (m_user->KullaniciTipi == 2) {
        ui->btnSatisDestek->show();
        m_finans->sayfa()->ciroEdileniGoster();
        // For user type 2, the order approval and POS timers only run when the session asks for
        // those messages.
        if (m_user->SiparisMessage)
            tmrSiparisOnay->start();
        if (m_user->PosMessage)
            TimerPos->start();
    }
    if (m_user->isSalesman()) {
        ui->btnPlasiyer->show();
        m_analiz->cariMarkaExcelGoster(true);
        // "Sipariş İşlemleri" stays for every session: dealers ask for cancelling and shipping
        // too. The balance menu items follow the session as the menu opens.
        bugunGiren().excelMenu()->setVisible(true);
        enCokSatan().excelMenu()->setVisible(true);
        bugunGiren().bakiyeGoster(true);
        actMusteriBilgileri->setEnabled(true);
        setActionShown(actMusteriBilgileri, true);
    }
    // Dealers get their salesman card here. For salesmen it is refilled on each customer change in
    // MusteriYukle.
    m_temsilci->goster();
}

void TfrmListeMain::sevkiyatYerleriGoster()
{
    m_sepet->sevkiyatYerleriGoster(m_ayar->Subeler, m_profile->IsCokluSube);
}

void TfrmListeMain::EkranAyarla()
{
    // Each list's page sets its own date range as it is made.
    m_arama->sabitBasliklariUygula();
    m_sepet->sabitBasliklariUygula();
    m_sepet->cepIskontoGoster(!m_user->isSalesman());
    ui->btnSanalPos->setVisible(m_profile->SanalPos);
    // Tabs hidden earlier may have been the current ones, so each tab set moves to its first
    // visible tab.
    for (QTabWidget *pages : {ui->pgcFinans, ui->pgcPlasiyer, ui->pgcSatisDestek, ui->pgcSiparis, ui->pgcStok})
        selectFirstVisible(pages);
    ui->pnlDoviz->setVisible(m_profile->DovizVisible);
    if (m_profile->DovizVisible) {
        ui->lblEuro->setText(QStringLiteral("Euro : ")
                             + DovizKuruMetni(DovizKuruGetir(m_data->dbSirket, m_profile->EuroID)));
        ui->lblDolar->setText(QStringLiteral("Dolar : ")
                              + DovizKuruMetni(DovizKuruGetir(m_data->dbSirket, m_profile->DolarID)));
    }
    // The grid's colours, hints and the legend, with the equivalent indicators MuadilVarYok asks for.
    const TProperties &p = *m_profile;
    // Built from the profile and server settings, plus the database and the salesman flag. The
    // basket and product lists get copies; the search page gets the value moved in last, which is
    // why it must stay the final use.
    GridSunumBaglami sunum = gridSunumu(p, *m_ayar);
    sunum.db = &m_data->dbSirket;
    sunum.plasiyer = m_user->isSalesman();
    m_sepet->sunumAyarla(sunum);
    m_listeler->urunListeleriAyarla(sunum);
    m_arama->sunumAyarla(std::move(sunum), p.DovizVisible,
                         p.DovizVisible ? ui->lblEuro->text() + QStringLiteral("   ") + ui->lblDolar->text() : QString());
}

void TfrmListeMain::GetGridValues()
{
    // The column layout is read for the salesman or the customer and the user. alanAyarlari reads
    // it again after the column dialog is accepted.
    const KolonDuzeni duzen =
        KolonDuzeni::oku(m_data->dbSirket, m_user->isSalesman(), m_user->CariKodu, m_user->KullaniciKodu);
    m_arama->kolonDuzeniUygula(duzen, m_profile->PuanUygulamasi, m_profile->PuanDeger);
    m_sepet->kolonDuzeniUygula(duzen);
}

void TfrmListeMain::YetkiUygula(const TYetki &y)
{
    // Each permission shows or hides its tab. The tab sets are then moved off any hidden current
    // tab.
    setPageVisible(ui->tabCariHareket, y.HAREKET_GORME);
    setPageVisible(ui->tabSanalPosIslem, y.POS_KULLANIM);
    if (!y.POS_KULLANIM)
        ui->btnSanalPos->hide();
    setPageVisible(ui->tabBekleyenEvrak, y.BEKLEMEVRAK_GORME);
    setPageVisible(ui->tabEnCokSatan, y.ENCOKSATAN_GORME);
    setPageVisible(ui->tabMarkaSatis, y.REPXPERT_GORME);
    m_arama->yetkiUygula(y);
    m_sepet->yetkiUygula(y);
    m_finans->sayfa()->yaslandirmaTusu()->setVisible(y.YASLANDIRMA_GORME);
    selectFirstVisible(ui->pgcFinans);
    selectFirstVisible(ui->pgcStok);
}

// ---------------------------------------------------------------- customer

void TfrmListeMain::MusteriYukle(const QString &cariKod, int terminal)
{
    // The session record is changed first, because the labels, the finance page and the salesman
    // card all read it.
    m_user->MusteriYukle(m_data->dbSirket, cariKod, terminal);
    musteriGoster();
    m_finans->sayfa()->musteriDegisti(); // no movements of the previous account stay on screen
    if (m_user->isSalesman())
        m_temsilci->goster();
    try {
        // The basket is reloaded only when its page is in front. Otherwise it is read again when
        // next opened.
        if (currentPage() == ui->tabSepet)
            m_sepet->actSepetOpen();
        m_arama->musteriDegisti();
    } catch (...) {
        // A failed refresh must not undo the customer change.
        reportError(this, std::current_exception());
    }
}

void TfrmListeMain::musteriGoster()
{
    // The profile's EkBilgi is appended to the customer name shown on the bar.
    ui->pnlMusteriAdi->setText(m_user->Cariisim + m_profile->EkBilgi);
    ui->pnlMusteriAdi->setToolTip(ui->pnlMusteriAdi->text()); // the bar may be too narrow for a long name
    // Panels 0 to 4 follow the order set in createStatusBar.
    m_statusPanels[0]->setText(QStringLiteral("Cari Kodu : ") + m_user->CariKodu);
    m_statusPanels[1]->setText(QStringLiteral("Müşteri Ünvanı : ") + m_user->Cariisim);
    m_statusPanels[1]->setToolTip(m_statusPanels[1]->text());
    m_statusPanels[2]->setText(QStringLiteral("Terminal No: ") + QString::number(m_user->TerninalNo));
    m_statusPanels[3]->setText(QStringLiteral("K1 : ") + m_user->KosulKodu);
    m_statusPanels[4]->setText(QStringLiteral("Tel: ") + m_user->CariTel);
}

void TfrmListeMain::ackCariSecimExecute()
{
    // Nothing happens while the database connection check fails.
    if (!m_data->BaglantiKontrol())
        return;
    if (m_user->isSalesman()) {
        const QString kod = RehberSec(TRehberTuru::rbCari, m_data->dbSirket, m_user->PlasiyerCariKisit, this);
        // An empty pick keeps the current customer. The lock warning, due-date check and aging
        // refresh still run for whoever is current.
        if (!kod.isEmpty())
            MusteriYukle(kod, m_user->TerninalNo);
        durumUyarisi();
        m_sepetAlani->vadeKontrol();
        korumali(this, [this] { m_yaslandirma->musteriDegisti(); }); // only with OzelYaslandirma
    } else if (m_profile->CokluCari) {
        // For example, AyniCari ABC gives the condition "AND AYNICARI <> '' AND AYNICARI ="
        // followed by the quoted value, so only accounts of that group are listed.
        const QStringList kisit = {kCokluCariKisit + sqlQuote(m_user->AyniCari)};
        const QString kod = RehberSec(TRehberTuru::rbMusteri, m_data->dbSirket, kisit, this);
        if (!kod.isEmpty())
            MusteriYukle(kod, m_user->TerninalNo);
    }
}

bool TfrmListeMain::SepetDoluMu()
{
    return m_sepet->SepetDoluMu();
}

// ---------------------------------------------------------------- closing

bool TfrmListeMain::FormCloseQuery()
{
    if (!GirisYapildi)
        return true;
    // With a full basket and the profile's basket question, "yes" closes the window. "No" shows
    // the basket and keeps the window open.
    if (m_profile->IsSepetSorgu && SepetDoluMu()) {
        if (askQuestion(QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.")))
            return true;
        showPage(ui->tabSepet);
        return false;
    }
    return askQuestion(QStringLiteral("Programdan çıkılacak eminmisiniz?."));
}

void TfrmListeMain::closeEvent(QCloseEvent *event)
{
    // Once ProgramClose has run, the window closes without asking again.
    if (!m_closed && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    ProgramClose();
    // Emitted only after the timers have stopped and the settings have been saved.
    Q_EMIT programEnded();
}

void TfrmListeMain::ProgramClose()
{
    if (m_closed)
        return;
    // Set first, so a second call from the destructor or from closeEvent returns at once.
    m_closed = true;
    m_data->stopWatchdog(); // also disconnects the presence client
    // All eleven timers are stopped, so no tick reaches the closed database.
    for (QTimer *t : {tmrTakipListesi, tmrReklam, tmrReklam2, tmrSiparisOnay, tmrYuruyenYazi, tmrBannerLeft,
                      tmrBannerRight, tmrFooter, TimerPos, TimerVersiyonKontrol, tmrAktif})
        t->stop();
    m_banner->bitir();
    if (m_data->dbSirket.isOpen())
        m_data->dbSirket.close();
    if (m_arkaplan)
        m_arkaplan->hide();
    // Control state is saved last, under the same company name ProfilUygula read it from.
    if (auto settings = storedSettings(m_profile->CompanyBr))
        writeStoredControls(*settings, this, kStoredCheckBoxes, kStoredGrids);
}

// ---------------------------------------------------------------- hooks

void TfrmListeMain::ActivePrg()
{
    tmrAktif->start();
    ProgramAktif = true;
}

void TfrmListeMain::DeactivePrg()
{
    tmrAktif->stop();
    ProgramAktif = false;
}

void TfrmListeMain::tmrAktifTimer()
{
    // QTime wraps at midnight, so counting goes 00:59:59 to 01:00:00 and restarts from 00:00:00
    // after 23:59:59.
    m_aktifSure = m_aktifSure.addSecs(1);
    ui->lblAktifSure->setText(m_aktifSure.toString(QStringLiteral("HH:mm:ss")));
}

double TfrmListeMain::TimeToMinute(const QTime &time)
{
    // Seconds are dropped, so 01:30:45 becomes 90 minutes. The search page reads this through
    // aktifDakika.
    return time.hour() * 60.0 + time.minute();
}

void TfrmListeMain::ModalBegin()
{
    // Dimming also needs the profile's EkrarKarartma flag and a layer created by baslangic.
    if (m_profile->EkrarKarartma && m_arkaplan)
        m_arkaplan->showOver(this);
}

void TfrmListeMain::ModalEnd()
{
    // The layer is hidden whether or not the flag is set; hiding a hidden layer changes nothing.
    if (m_arkaplan)
        m_arkaplan->hide();
    // Without a window manager nobody gives the window back its activation when the last
    // dialog closes, and its shortcuts (Ctrl+S, Ctrl+F ...) would stay dead until a click.
    if (isVisible())
        activateWindow();
}

// ---------------------------------------------------------------- pages and small windows

QWidget *TfrmListeMain::currentPage() const
{
    return ui->pgcWorkArea->currentWidget();
}

void TfrmListeMain::showPage(QWidget *page)
{
    // The matching toolbar button is checked too. A page without a button in the list is still
    // shown.
    ui->pgcWorkArea->setCurrentWidget(page);
    const QList<QPair<QWidget *, QToolButton *>> buttons = {
        {ui->tabArama, ui->btnArama},       {ui->tabSepet, ui->btnSepet},
        {ui->tabSiparis, ui->btnSiparis},   {ui->tabStok, ui->btnStok},
        {ui->tabFinans, ui->btnFinans},     {ui->tabKampanya, ui->btnKampanya},
        {ui->tabTeccat, ui->btnTaccat},     {ui->tabKatalog, ui->btnKatalog},
        {ui->tabPlasiyer, ui->btnPlasiyer}, {ui->tabSatisDestek, ui->btnSatisDestek},
        {ui->TabOemFiyatlar, ui->btnOemFiyatlar}, {ui->tabSanalPOS, ui->btnSanalPos},
        {ui->TabIade, ui->btnIade},
    };
    for (const auto &[p, b] : buttons)
        if (p == page)
            b->setChecked(true);
}

QString TfrmListeMain::statusPanelText(int index) const
{
    // An index outside 0 to 5 gives an empty string.
    return index >= 0 && index < m_statusPanels.size() ? m_statusPanels[index]->text() : QString();
}

void TfrmListeMain::sifreDegistir(bool zorunlu)
{
    // When zorunlu is true, the change was required by the session rather than asked for by the
    // user.
    TfrmUserPasswordChange window(*m_data, *m_user, zorunlu, this);
    runModal(window);
}

void TfrmListeMain::musteriBilgileri()
{
    TfrmMusteriBilgi window(*m_user, this);
    runModal(window);
}

void TfrmListeMain::hesapMakinasi()
{
    TfrmCalculator window(this);
    runModal(window);
}

void TfrmListeMain::uzaktanYardim()
{
    UzaktanDestekBaslat();
}

void TfrmListeMain::hakkinda()
{
    QMessageBox box(this);
    box.setObjectName(QStringLiteral("frmHakkinda"));
    box.setWindowTitle(QStringLiteral("Hakkında"));
    box.setIconPixmap(appIcon(QStringLiteral("sepet")).pixmap(64, 64));
    box.setText(QStringLiteral("<b>Servanto</b> — Yedek Parça Sipariş Sistemi"));
    box.setInformativeText(QStringLiteral("Versiyon: %1<br>%2").arg(programVersion(), m_profile->FirmaUnvan));
    box.setStandardButtons(QMessageBox::Ok);
    runModal(box);
}

// ---------------------------------------------------------------- search page

void TfrmListeMain::aramaSayfasiKur()
{
    m_arama = new TfrmAramaSayfasi(m_data->dbSirket, *m_user, *m_profile, ui->tabStokListesi);
    auto *l = new QVBoxLayout(ui->tabStokListesi);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(m_arama);

    // These callbacks tie the search page to the window. It reads the active minutes, checks the
    // connection and runs dialogs through runModal.
    m_arama->aktifDakika = [this] { return TimeToMinute(m_aktifSure); };
    m_arama->baglantiKontrol = [this] { return m_data->BaglantiKontrol(); };
    m_arama->sayfayiOneGetir = [this] {
        // The quick search field only gets focus when the page is switched to. If the search page
        // is already in front, its focus stays where it was.
        if (currentPage() != ui->tabArama) {
            showPage(ui->tabArama);
            m_arama->hizliAramayaOdaklan();
        }
        ui->pgcArama->setCurrentWidget(ui->tabStokListesi);
    };
    m_arama->sepetSayfasiOnde = [this] { return currentPage() == ui->tabSepet; };
    m_arama->modalCalistir = [this](QDialog &d) { return runModal(d); };
    connect(m_arama, &TfrmAramaSayfasi::alanAyarlariIstendi, this, [this] { korumali(this, [this] { alanAyarlari(); }); });

    // komutAc attaches work to the action of that object name that createActions made.
    const auto komut = [this](const char *name, std::function<void()> work) { komutAc(this, name, std::move(work)); };
    komut("actTemizle", [this] { m_arama->Temizle(); });
    komut("ackHizliArama", [this] {
        showPage(ui->tabArama);
        ui->pgcArama->setCurrentWidget(ui->tabStokListesi);
        m_arama->hizliAramayaOdaklan();
    });
    komut("ackIskonto", [this] { m_arama->bilgiPaneliGoster(!m_arama->bilgiPaneliGorunur()); });
    // The info panel starts hidden. AyarUygula later shows it according to the server's
    // FiyatSekmesi setting.
    m_arama->bilgiPaneliGoster(false);

    m_tekerlek = std::make_unique<GridTekerlegi>();
    // The wheel handler filters the events of the whole application. The destructor removes it
    // before it is destroyed.
    qApp->installEventFilter(m_tekerlek.get());
    muadilKur();
}

void TfrmListeMain::alanAyarlari()
{
    const TProperties &p = *m_profile;
    TfrmKolonAyar window(m_data->dbSirket, m_user->isSalesman(), m_user->CariKodu, m_user->KullaniciKodu,
                         {p.IskKolon1, p.IskKolon2, p.IskKolon3, p.IskKolon4, p.IskKolon5, p.IskKolon6, p.IskKolon7},
                         this);
    // The grids take the new layout only when the column dialog is accepted.
    if (runModal(window) == QDialog::Accepted)
        GetGridValues();
}

void TfrmListeMain::tusBilgisi()
{
    TfrmTusBilgi window(m_user->isSalesman(), this);
    runModal(window);
}

// ---------------------------------------------------------------- add to basket

void TfrmListeMain::sepeteEklemeKur()
{
    connect(m_arama, &TfrmAramaSayfasi::sepeteEkle, this, &TfrmListeMain::SepeteUrunEkle);
}

void TfrmListeMain::SepeteUrunEkle(const QString &stokKodu, const QString &kaynak)
{
    try {
        // A new adding routine is built for every call, so it always sees the current settings and
        // customer.
        const SiparisEkleAyarlari ayarlar{m_ayar->SiparisUyarisi, m_profile->MinSiparisGelsin, m_profile->KalemNot,
                                          m_profile->PuanUygulamasi, m_profile->PuanDeger};
        TSepeteEkleme ekleme(m_data->dbSirket, *m_user, *m_stokBilgi, ayarlar, AramaGridAynasi::of(*m_arama),
                             [this](QDialog &d) { return runModal(d); }, this);
        ekleme.SepeteUrunEkle(stokKodu, kaynak);
    } catch (...) {
        reportError(this, std::current_exception());
    }
}

// ---------------------------------------------------------------- basket page

void TfrmListeMain::sepetSayfasiKur()
{
    m_sepetAlani = new SepetBaglayici(m_data->dbSirket, *m_user, *m_profile, {ui->tabSepet, actSepet}, this);
    // m_sepet is the page the binder built. The window only keeps the pointer.
    m_sepet = m_sepetAlani->sayfa();
    m_sepetAlani->modalCalistir = [this](QDialog &d) { return runModal(d); };
    m_sepetAlani->musteriYukle = [this](const QString &kod, int terminal) { MusteriYukle(kod, terminal); };
    m_sepetAlani->sayfaGoster = [this](QWidget *page) { showPage(page); };
    m_sepetAlani->sepeteUrunEkle = [this](const QString &stokKodu, const QString &kaynak) {
        SepeteUrunEkle(stokKodu, kaynak);
    };
}

// ---------------------------------------------------------------- stock detail

void TfrmListeMain::formRenginiVer(QDialog &d) const
{
    // The profile's form colour is converted with winColor and applied as the dialog's background.
    d.setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(winColor(m_profile->P_FormColor).name()));
}

void TfrmListeMain::stokDetayBagla()
{
    m_stokDetay = new StokDetayBaglayici(m_data->dbSirket, *m_user, *m_arama,
                                         {ui->pgcArama, ui->tabOemNumaralari, ui->pgcSatisDestek}, this);
    m_stokDetay->modalCalistir = [this](QDialog &d) { return runModal(d); };
    m_stokDetay->formRenginiVer = [this](QDialog &d) { formRenginiVer(d); };
    m_stokDetay->aramaSayfasiOnde = [this] { return currentPage() == ui->tabArama; };
}

// ---------------------------------------------------------------- equivalents and complementary products

void TfrmListeMain::muadilKur()
{
    m_muadil = new MuadilBaglayici(m_data->dbSirket, *m_profile, *m_arama, ui->pgcSatisDestek, this);
    m_muadil->modalCalistir = [this](QDialog &d) { return runModal(d); };
}

// ---------------------------------------------------------------- product lists

void TfrmListeMain::urunListeleriKur()
{
    m_listeler = new UrunListeleriBaglayici(m_data->dbSirket, *m_user, *m_profile, *m_ayar,
                                            {ui->pgcWorkArea, ui->tabStok, ui->tabBugunGiren, ui->tabEnCokSatan,
                                             ui->pgcPlasiyer, ui->pgcSatisDestek, ui->tabKatalog, ui->tabTeccat},
                                            gomuluTarayiciKancalari(), this);
}

TfrmBugunGiren &TfrmListeMain::bugunGiren() { return *m_listeler->bugunGiren(); }
TfrmEnCokSatan &TfrmListeMain::enCokSatan() { return *m_listeler->enCokSatan(); }
TfrmHareketsizStok &TfrmListeMain::hareketsizStok() { return *m_listeler->hareketsizStok(); }
TfrmFiyatiDegisen &TfrmListeMain::fiyatiDegisen() { return *m_listeler->fiyatiDegisen(); }
TfrmAramaSorgulama &TfrmListeMain::aramaSorgulama() { return *m_listeler->aramaSorgulama(); }
TfrmKritikStok &TfrmListeMain::kritikStok() { return *m_listeler->kritikStok(); }
TfrmKataloglar &TfrmListeMain::kataloglar() { return *m_listeler->kataloglar(); }

// ---------------------------------------------------------------- between the pages

// What one page opens in another's windows: pictures, equivalents, movements, the add-to-basket
// routine and the grid export.
void TfrmListeMain::sayfalariBagla()
{
    // Runs a piece of work through ::korumali with this window, for the callbacks below.
    const auto korumali = [this](const std::function<void()> &work) { ::korumali(this, work); };

    // Both strings are ignored: the picture window steps through the search grid's own rows.
    m_arama->resimGoster = [this](const QString &, const QString &) { m_stokDetay->resimleriGez(); };
    // Ordering from the equivalents window inserts the row as it is; the add-to-basket
    // dialog's checks do not run there.
    m_arama->muadilSepeteEkle = [this](const QString &stokKodu, double miktar) {
        SepetYazim yazim;
        yazim.stokKodu = stokKodu;
        yazim.miktar = miktar;
        sepeteSatirEkle(m_data->dbSirket, SepetOturum::of(*m_user), yazim);
    };
    m_arama->muadilPenceresiHazirla = [this](TfrmMuadilSiparis &w) {
        w.resimGoster = [this](const QString &kod, const QString &ad) { m_stokDetay->stokResmiGoster(kod, ad, nullptr); };
        w.stokHareket = [this](const QString &kod) { m_stokDetay->tumStokHareketGoster(kod, QString()); };
        w.cariStokHareket = [this](const QString &kod) { m_stokDetay->cariStokHareketGoster(kod, QString()); };
    };

    m_sepet->resimGoster = [this, korumali](const QString &kod, const QString &ad) {
        korumali([&] {
            // The row walker over the basket grid lives only for this call and lets the picture
            // window step through basket lines.
            GridSatirGezgini gezgin(m_sepet->grid());
            m_stokDetay->stokResmiGoster(kod, ad, &gezgin);
        });
    };
    m_sepet->muadilSiparisAc = [this, korumali](const QString &muadilKod) {
        korumali([&] { m_arama->muadilPenceresiAc(muadilKod); });
    };
    m_sepet->excelAktar = [this](QTableView *grid) { ExceleAktar(grid, this, QStringLiteral("Sepet")); };

    // Every product list gets the same three hooks: add to basket, pictures and equivalents.
    for (TUrunListesi *liste : m_listeler->urunListeleri()) {
        liste->sepeteUrunEkle = [this](const QString &kod, const QString &kaynak) { SepeteUrunEkle(kod, kaynak); };
        liste->resimGoster = [this, korumali](const QList<ListeUrunu> &urunler, int secili) {
            korumali([&] { m_stokDetay->listeResmiGoster(urunler, secili); });
        };
        liste->muadilGoster = [this, korumali](const QString &muadilKod) {
            korumali([&] { m_arama->muadilPenceresiAc(muadilKod); });
        };
    }
}

// ---------------------------------------------------------------- order tab, returns, requests

void TfrmListeMain::siparisTakipBagla()
{
    m_siparisTakip = new SiparisTakipBaglayici(m_data->dbSirket, *m_user, *m_profile, *m_arama,
                                               {ui->pgcWorkArea, ui->tabSiparis, ui->pgcSiparis,
                                                ui->tabOnaylanmamisSiparis, ui->tabOnaylanmisSiparis,
                                                ui->tabSiparisBakiye, ui->TabIade, ui->btnIstekSikayet},
                                               gomuluTarayiciKancalari(), this);
    m_siparis = m_siparisTakip->sayfa();
    m_siparisTakip->modalCalistir = [this](QDialog &d) { return runModal(d); };
}

// ---------------------------------------------------------------- back-office order approval

void TfrmListeMain::siparisOnayKur()
{
    // The spacer is removed so the approval area the binder adds can use the page's height. Its ui
    // pointer is cleared after deletion.
    ui->vlSiparisOnay->removeItem(ui->spSiparisOnayV);
    delete ui->spSiparisOnayV;
    ui->spSiparisOnayV = nullptr;
    m_onayAlani = new SiparisOnayBaglayici(*m_data, *m_user, *m_profile, *m_ayar,
                                           {ui->pgcWorkArea, ui->tabSatisDestek, ui->pgcSatisDestek,
                                            ui->tabSiparisOnay, ui->vlSiparisOnay, ui->chkSes, ui->chkMesaj,
                                            ui->chkKilit, tmrSiparisOnay},
                                           this);
    m_siparisOnay = m_onayAlani->sayfa();
    m_onayAlani->modalCalistir = [this](QDialog &d) { return runModal(d); };
    m_onayAlani->sayfaGoster = [this](QWidget *page) { showPage(page); };
    m_onayAlani->sesCal = [this] {
        // There is no sound until baslangic has created it for user type 2.
        if (m_uyariSesi)
            m_uyariSesi->cal();
    };
    m_onayAlani->bildirimGoster = [](const QString &metin, int adet, std::function<void()> tiklaninca) {
        PopupMessage(metin, QString::number(adet), appIcon(QStringLiteral("dikkat")).pixmap(48), std::move(tiklaninca));
    };
}

// ---------------------------------------------------------------- order line closing, balance operations

void TfrmListeMain::siparisKapamaKur()
{
    m_kapama = new SiparisKapamaBaglayici(*m_data, *m_user, *m_profile,
                                          {ui->pgcSatisDestek, ui->pgcPlasiyer, m_siparisOnay, m_siparis}, this);
    m_kapama->modalCalistir = [this](QDialog &d) { return runModal(d); };
    // Each area's Excel export names its file after what the grid shows.
    m_kapama->excelAktar = [this](QTableView *grid) { ExceleAktar(grid, this, QStringLiteral("Sipariş Bakiye")); };
    // A shipping request is worked off in the merge window, with the customer's requested lines.
    m_kapama->birlestirmeAc = [this](const QString &cari) { m_onayAlani->birlestirmeAc(cari, true); };
}

// ---------------------------------------------------------------- virtual POS

void TfrmListeMain::sanalPosKur()
{
    m_posAlani = new SanalPosBaglayici(m_data->dbSirket, *m_user, *m_profile,
                                       {ui->tabSanalPOS,
                                        {ui->pgcSanalPos, ui->tabSanalPosDuyuru, ui->tabSanalPosIslem, ui->tabSanalPos2,
                                         ui->tabPosMakbuz},
                                        ui->btnSanalPos, TimerPos},
                                       gomuluTarayiciKancalari(), this);
    // The POS area needs the basket page, so sepetSayfasiKur must run first.
    m_posAlani->sepeteBagla(*m_sepet);
    m_posAlani->sayfaGoster = [this](QWidget *page) { showPage(page); };
    m_posAlani->sesCal = [this] {
        if (m_uyariSesi)
            m_uyariSesi->cal();
    };
    m_posAlani->bildirimGoster = [](const QString &metin, const QString &adet) {
        PopupMessage(metin, adet, appIcon(QStringLiteral("dikkat")).pixmap(48), {});
    };
}

// ---------------------------------------------------------------- watch list

void TfrmListeMain::takipListesiKur()
{
    m_takip = new TakipListesiBaglayici(m_data->dbSirket, *m_user, *m_arama,
                                        {ui->pgcWorkArea, ui->tabSiparis, ui->pgcSiparis, ui->tabTakipListesi,
                                         ui->pgcPlasiyer, m_siparis->bakiyeGrid(), ui->btnTakipListesiDenetle,
                                         tmrTakipListesi},
                                        this);
    m_takip->modalCalistir = [this](QDialog &d) { return runModal(d); };
    m_takip->sepeteUrunEkle = [this](const QString &kod, const QString &kaynak) { SepeteUrunEkle(kod, kaynak); };
    m_takip->excelAktar = [this](QTableView *grid) { ExceleAktar(grid, this, QStringLiteral("Takip Listesi")); };
    m_takip->sepetDegisti = [this] {
        // The basket is only reloaded when it is on screen.
        if (m_sepet->isVisible())
            m_sepet->actSepetOpen();
    };
}

// ---------------------------------------------------------------- aging, collections and visits

void TfrmListeMain::yaslandirmaKur()
{
    m_yaslandirma = new YaslandirmaBaglayici(*m_data, *m_user, *m_profile,
                                             {ui->pgcFinans, ui->tabYaslandirma, ui->pgcPlasiyer, ui->btnFinans}, this);
    m_yaslandirma->modalCalistir = [this](QDialog &d) { return runModal(d); };
    m_yaslandirma->excelAktar = [this](QTableView *grid) { ExceleAktar(grid, this, QStringLiteral("Yaşlandırma")); };
    m_yaslandirma->ekstreBas = [this](const QString &cari) {
        // The statement printed is always this year's, headed with the profile's company title.
        cariEkstreYazdir(m_data->dbSirket, cari, EkstreYili::BuYil, m_profile->FirmaUnvan, this);
    };
}

// ---------------------------------------------------------------- announcements and the news line

void TfrmListeMain::mesajlarKur()
{
    m_mesajlar = new MesajBaglayici(m_data->dbSirket, *m_user, *m_profile,
                                    {tmrReklam, tmrReklam2, tmrYuruyenYazi, ui->vl_tabArama}, this);
    m_mesajlar->modalCalistir = [this](QDialog &d) { return runModal(d); };
}

void TfrmListeMain::AcilisMesaji()
{
    m_mesajlar->AcilisMesaji();
}

// ---------------------------------------------------------------- finance page, due date calculator

void TfrmListeMain::finansKur()
{
    m_finans = new FinansBaglayici(*m_data, *m_user, *m_profile,
                                   {ui->pgcWorkArea, ui->tabFinans, ui->btnFinans, ui->btnOrtalamaVade,
                                    {ui->pgcFinans, ui->tabCariHareket, ui->tabBekleyenEvrak, ui->tabBaBs,
                                     ui->tabBankaHesaplari}},
                                   gomuluTarayiciKancalari(), this);
    m_finans->modalCalistir = [this](QDialog &d) { return runModal(d); };
    TfrmFinansSayfasi *sayfa = m_finans->sayfa();
    sayfa->aramaSayfasinaDon = [this] { showPage(ui->tabArama); };
    sayfa->excelAktar = [this](QTableView *grid) { ExceleAktar(grid, this, QStringLiteral("Cari Hareket")); };
}

// ---------------------------------------------------------------- salesman analyses

void TfrmListeMain::analizlerKur()
{
    m_analiz = new AnalizBaglayici(m_data->dbSirket, *m_user, *m_profile,
                                   {ui->pgcPlasiyer, ui->pgcSatisDestek, ui->tabMarkaSatis, ui->pgcFinans,
                                    ui->tabKazanilanPuanlar},
                                   gomuluTarayiciKancalari(), this);
    m_analiz->excelAktar = [this](QTableView *grid, const QString &ad) { ExceleAktar(grid, this, ad); };
}

// ---------------------------------------------------------------- banners and the footer

void TfrmListeMain::bannerKur()
{
    m_banner = new BannerBaglayici(
        {tmrBannerLeft, tmrBannerRight, tmrFooter, [this](QWidget *w) { m_arama->yanAlanEkle(w); }, ui->vlMain},
        this);
    m_banner->baglantiMetni = [this] { return m_data->BannerConnection(); };
    m_banner->ara = [this](const QString &metin, const QString &marka) { m_arama->metinVeMarkaIleAra(metin, marka); };
    m_banner->kutulariBosalt = [this] { m_arama->metinVeMarkaBosalt(); };
    m_banner->webAc = [](const QUrl &url) { sistemTarayicisindaAc(url); };
    m_banner->korumali = [this](const std::function<void()> &is) { ::korumali(this, is); };
    // F11 toggles the footer.
    komutAc(this, "actFooter", [this] { m_banner->footerAcKapa(); });
}

// ---------------------------------------------------------------- version check and update

void TfrmListeMain::guncellemeKur()
{
    m_guncelleme = new GuncellemeBaglayici(m_data->dbSirket, *m_profile, TimerVersiyonKontrol, this);
    m_guncelleme->modalCalistir = [this](QDialog &d) { return runModal(d); };
    // The online customer list becomes an extra tab of the salesman page.
    m_onlineMusteri = new TfrmOnlineMusteri(m_data->dbSirket, ui->pgcPlasiyer);
    // Both values are read when the list asks, so they follow the session rather than the values
    // at start-up.
    m_onlineMusteri->plasiyerKodu = [this] { return m_user->CariPlasiyerKodu; };
    m_onlineMusteri->sirket = [this] { return m_profile->CompanyBr; };
    ui->pgcPlasiyer->addTab(m_onlineMusteri, QStringLiteral("Online Müşteri"));
}
