/*
 * Builds the basket page and runs its commands. kur lays out the widgets and wires each action
 * through guvenli, so any exception reaches reportError instead of escaping a slot. actSepetOpen
 * reloads the rows through sepetYukle into SepetModel, restores the focused row and fills the
 * totals; every command that changes the basket calls it afterwards. m_yukleniyor is raised while
 * the model is filled so the model's tick callback does not write back to the database. Commands
 * that depend on the main window run through std::function callbacks, and each one checks its
 * callback before calling it.
 */
#include "TfrmSepetSayfasi.h"

#include "AramaGridDelegate.h"
#include "ErrorHandler.h"
#include "GridSunum.h"
#include "HizliSiparisPenceresi.h"
#include "KolonDuzeni.h"
#include "Login.h"
#include "Messages.h"
#include "Process.h"
#include "SepetModel.h"
#include "TAyar.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TfrmSiparisBilgi.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Format string handed to sayiBicimle for every amount box on the page, including the zeros
// written by actSepetAltBosalt.
const QString kTutar = QStringLiteral(",0.00;-,0.00");

// Amount boxes are display-only. NoFocus keeps them out of the keyboard path, so the tab order set
// in kur never stops on them.
QLineEdit *tutarKutusu(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// No rows are loaded here; loading waits for showEvent after sign-in. actSepetAltBosalt leaves the
// hidden line-discount box alone, so it is zeroed separately.
TfrmSepetSayfasi::TfrmSepetSayfasi(Connection &db, TProgramUser &user, TProperties &profile, QWidget *parent)
    : QWidget(parent), m_db(db), m_user(user), m_profile(profile)
{
    setObjectName(QStringLiteral("frmSepetSayfasi"));
    kur();
    actSepetAltBosalt();
    numSatirIskTutar->setText(sayiBicimle(0, kTutar));
}

TfrmSepetSayfasi::~TfrmSepetSayfasi() = default;

// Catches everything, including non-std exceptions, and reports it with this page as the sender.
// The failed work is not retried, and the caller goes on normally after the report.
template<class F>
void TfrmSepetSayfasi::guvenli(F work)
{
    try {
        work();
    } catch (...) {
        reportError(this, std::current_exception());
    }
}

// When the main window sets modalCalistir, the dialog runs through it; otherwise exec runs it.
// Callers compare the result with QDialog::Accepted.
int TfrmSepetSayfasi::modal(QDialog &dialog)
{
    return modalCalistir ? modalCalistir(dialog) : dialog.exec();
}

// ---------------------------------------------------------------- building

void TfrmSepetSayfasi::kur()
{
    // The order matters. gridKur must run before menuKur, because the menu is parented to
    // grdSepetView and its actions are added to it. hizliSiparisKur finds grpIslem by object name,
    // so it must run after that group box exists.
    auto *ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);

    // Scope and select-all.
    auto *ust = new QHBoxLayout;
    rdoSepet = new QGroupBox(this);
    rdoSepet->setObjectName(QStringLiteral("rdoSepet"));
    auto *rl = new QHBoxLayout(rdoSepet);
    rl->setContentsMargins(6, 2, 6, 2);
    rbKullaniciSepeti = new QRadioButton(QStringLiteral("Kullanıcı Sepeti"), rdoSepet);
    rbKullaniciSepeti->setObjectName(QStringLiteral("rbKullaniciSepeti"));
    rbTumSepet = new QRadioButton(QStringLiteral("Tüm Sepet"), rdoSepet);
    rbTumSepet->setObjectName(QStringLiteral("rbTumSepet"));
    rl->addWidget(rbKullaniciSepeti);
    rl->addWidget(rbTumSepet);
    // Switching scope emits idToggled twice, once for the button turned off and once for the one
    // turned on. The handler reloads only on the checked one, so each switch loads once.
    auto *kapsam = new QButtonGroup(this);
    kapsam->addButton(rbKullaniciSepeti, 0);
    kapsam->addButton(rbTumSepet, 1);
    // Set before the connect below, so the initial check does not start a load before sign-in.
    rbTumSepet->setChecked(true);
    connect(kapsam, &QButtonGroup::idToggled, this, [this](int, bool secili) {
        if (secili)
            guvenli([this] { actSepetOpen(); });
    });
    chkSepetOnay = new QCheckBox(QStringLiteral("Tümünü Seç"), this);
    chkSepetOnay->setObjectName(QStringLiteral("chkSepetOnay"));
    chkSepetOnay->setChecked(true);
    // clicked is emitted only on user clicks, not on setChecked, so changing the box from code
    // writes no ticks.
    connect(chkSepetOnay, &QCheckBox::clicked, this, [this](bool secili) { guvenli([&] { tumunuSecTiklandi(secili); }); });
    ust->addWidget(rdoSepet);
    ust->addWidget(chkSepetOnay);
    ust->addStretch(1);
    ana->addLayout(ust);

    auto *orta = new QHBoxLayout;
    auto *sol = new QVBoxLayout;
    gridKur();
    sol->addWidget(grdSepetView, 1);
    auto *alt = new QHBoxLayout;
    lblToplamMiktar = new QLabel(this);
    lblToplamMiktar->setObjectName(QStringLiteral("lblToplamMiktar"));
    lblSatirSayisi = new QLabel(this);
    lblSatirSayisi->setObjectName(QStringLiteral("lblSatirSayisi"));
    alt->addWidget(lblSatirSayisi);
    alt->addStretch(1);
    alt->addWidget(lblToplamMiktar);
    sol->addLayout(alt);
    auto *grpNot = new QGroupBox(QStringLiteral("Notlar"), this);
    grpNot->setObjectName(QStringLiteral("grpNot"));
    auto *nl = new QHBoxLayout(grpNot);
    nl->setContentsMargins(6, 2, 6, 4);
    edtNot = new QLineEdit(grpNot);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    edtNot->setMaxLength(280);
    nl->addWidget(edtNot);
    sol->addWidget(grpNot);
    orta->addLayout(sol, 1);

    auto *sag = new QVBoxLayout;
    rdoSevkiyatYeri = new QGroupBox(QStringLiteral("Sevkiyat Yeri"), this);
    rdoSevkiyatYeri->setObjectName(QStringLiteral("rdoSevkiyatYeri"));
    // The layout is made empty so sevkiyatYerleriGoster can add radio buttons through layout().
    // The box stays hidden until it is told to show.
    new QVBoxLayout(rdoSevkiyatYeri);
    rdoSevkiyatYeri->hide();
    m_sevkiyatYerleri = new QButtonGroup(this);
    m_sevkiyatYerleri->setObjectName(QStringLiteral("grpSevkiyatYeri"));
    sag->addWidget(rdoSevkiyatYeri);

    auto *grpToplam = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    grpToplam->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto *f = new QFormLayout(grpToplam);
    numBrutTutar = tutarKutusu("numBrutTutar", grpToplam);
    numIskonto = tutarKutusu("numIskonto", grpToplam);
    numAraToplam = tutarKutusu("numAraToplam", grpToplam);
    numKdv = tutarKutusu("numKdv", grpToplam);
    numGenelToplam = tutarKutusu("numGenelToplam", grpToplam);
    numSatirIskTutar = tutarKutusu("numSatirIskTutar", grpToplam);
    // Kept out of the form rows and hidden. Its text is still filled by toplamlariGoster and the
    // constructor.
    numSatirIskTutar->hide();
    f->addRow(QStringLiteral("Brüt Tutar"), numBrutTutar);
    f->addRow(QStringLiteral("İskonto"), numIskonto);
    f->addRow(QStringLiteral("Ara Toplam"), numAraToplam);
    f->addRow(QStringLiteral("KDV"), numKdv);
    f->addRow(QStringLiteral("Genel Toplam"), numGenelToplam);
    sag->addWidget(grpToplam);

    auto *grpIslem = new QGroupBox(QStringLiteral("İşlem"), this);
    grpIslem->setObjectName(QStringLiteral("grpIslem"));
    auto *il = new QVBoxLayout(grpIslem);
    actHemenSiparisAction = new QAction(QStringLiteral("Hemen"), this);
    actHemenSiparisAction->setObjectName(QStringLiteral("actHemenSiparis"));
    connect(actHemenSiparisAction, &QAction::triggered, this, [this] { guvenli([this] { actHemenSiparis(); }); });
    actSepetSilAction = new QAction(QStringLiteral("Tüm Sepeti Sil"), this);
    actSepetSilAction->setObjectName(QStringLiteral("actSepetSil"));
    connect(actSepetSilAction, &QAction::triggered, this, [this] { guvenli([this] { actSepetSil(); }); });
    btnSiparisGonder = new QPushButton(QStringLiteral("Sipariş Gönder"), grpIslem);
    btnSiparisGonder->setObjectName(QStringLiteral("btnSiparisGonder"));
    // Both buttons trigger their actions, so a click and the action share one guvenli-wrapped
    // handler.
    connect(btnSiparisGonder, &QPushButton::clicked, actHemenSiparisAction, &QAction::trigger);
    btnSepetSil = new QPushButton(QStringLiteral("Tüm Sepeti Sil"), grpIslem);
    btnSepetSil->setObjectName(QStringLiteral("btnSepetSil"));
    connect(btnSepetSil, &QPushButton::clicked, actSepetSilAction, &QAction::trigger);
    il->addWidget(btnSiparisGonder);
    il->addWidget(btnSepetSil);
    sag->addWidget(grpIslem);
    sag->addStretch(1);
    auto *sagPanel = new QWidget(this);
    sagPanel->setObjectName(QStringLiteral("pnlSepetSag"));
    sagPanel->setLayout(sag);
    sag->setContentsMargins(0, 0, 0, 0);
    sagPanel->setFixedWidth(230);
    orta->addWidget(sagPanel);
    ana->addLayout(orta, 1);

    menuKur();
    hizliSiparisKur();
    // Tab order runs scope, select-all, grid, note, shipping place, then the two buttons; the
    // grid's own Tab navigation is turned off in gridKur so Tab leaves it.
    setTabOrder(rbKullaniciSepeti, rbTumSepet);
    setTabOrder(rbTumSepet, chkSepetOnay);
    setTabOrder(chkSepetOnay, grdSepetView);
    setTabOrder(grdSepetView, edtNot);
    setTabOrder(edtNot, rdoSevkiyatYeri);
    setTabOrder(rdoSevkiyatYeri, btnSiparisGonder);
    setTabOrder(btnSiparisGonder, btnSepetSil);
    // With the model still empty, this shows a total quantity of 0 and 0 rows.
    altBilgiGoster();
}

void TfrmSepetSayfasi::gridKur()
{
    // The model reports each tick change with the row key; onayYaz ignores these during loads.
    m_model = new SepetModel(this);
    m_model->onayDegisti = [this](qint64 key, bool onay) { onayYaz(key, onay); };
    grdSepetView = new QTableView(this);
    grdSepetView->setObjectName(QStringLiteral("grdSepetView"));
    grdSepetView->setModel(m_model);
    grdSepetView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSepetView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSepetView->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSepetView->setContextMenuPolicy(Qt::CustomContextMenu);
    grdSepetView->setTabKeyNavigation(false);
    QHeaderView *h = grdSepetView->horizontalHeader();
    h->setHighlightSections(false);
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setMinimumSectionSize(16);
    grdSepetView->verticalHeader()->hide();
    // Row height is the font height plus 10 pixels of padding.
    grdSepetView->verticalHeader()->setDefaultSectionSize(grdSepetView->fontMetrics().height() + 10);

    // Widths are keyed by field name. Any design column not listed here gets 64; for example
    // STOK_ADI gets 220 and ORAN1 gets 64.
    const QHash<QString, int> genislik = {
        {QStringLiteral("sp_onay"), 44},       {QStringLiteral("stok_kodu"), 120},  {QStringLiteral("STOK_ADI"), 220},
        {QStringLiteral("IMG"), 30},           {QStringLiteral("sp_not"), 100},     {QStringLiteral("sepet_kayit"), 90},
        {QStringLiteral("uretici_kodu"), 110}, {QStringLiteral("kayit_zamani"), 80}, {QStringLiteral("marka"), 90},
        {QStringLiteral("muadil"), 30},        {QStringLiteral("miktar"), 60},      {QStringLiteral("stok_durum"), 90},
        {QStringLiteral("TSTOKDURUM"), 90},    {QStringLiteral("olcu_br1"), 50},    {QStringLiteral("Liste_fiat"), 90},
        {QStringLiteral("NETMALIYET"), 90},    {QStringLiteral("KDVNETMALIYET"), 110}, {QStringLiteral("NETTOPLAM"), 90},
        {QStringLiteral("KDVLINETTOPLAM"), 120}, {QStringLiteral("raf_kodu"), 70},
    };
    const QList<SepetKolonu> kolonlar = SepetModel::tasarimKolonlari();
    for (int c = 0; c < kolonlar.size(); ++c) {
        grdSepetView->setColumnWidth(c, genislik.value(kolonlar[c].alan, 64));
        grdSepetView->setColumnHidden(c, kolonlar[c].gizli);
    }
    // Installs the first delegate; sunumAyarla forces sepetGridi on anyway.
    GridSunumBaglami b;
    b.sepetGridi = true;
    sunumAyarla(b);

    // The filter turns plain Enter on the grid into a quantity change.
    grdSepetView->installEventFilter(this);
    connect(grdSepetView, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { guvenli([&] { ciftTiklandi(i); }); });
    connect(grdSepetView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_menu->popup(grdSepetView->viewport()->mapToGlobal(p)); });
}

void TfrmSepetSayfasi::menuKur()
{
    m_menu = new QMenu(grdSepetView);
    m_menu->setObjectName(QStringLiteral("pmSepet"));
    // Each item gets a WidgetShortcut and is added to the grid, so its key works only while the
    // grid has focus. For example, Delete in the note box does not delete a row.
    const auto oge = [this](const char *name, const char *text, const QKeySequence &key, auto work) {
        auto *a = m_menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        grdSepetView->addAction(a);
        connect(a, &QAction::triggered, this, [this, work] { guvenli(work); });
        return a;
    };
    oge("mnSatirSil", "Satır Sil", QKeySequence(Qt::Key_Delete), [this] { satirSil(); });
    oge("mnMiktarDegistir", "Miktar Değiştir", {}, [this] { miktarDegistir(); });
    m_excelMenu = oge("mnExceleAktar", "Excel'e Aktar", {}, [this] {
        if (excelAktar)
            excelAktar(grdSepetView);
    });
    // Hidden until kullaniciTipiUygula receives user type 2.
    m_excelMenu->setVisible(false);
    oge("mnStokKoduKopyala", "Stok Kodu Kopyala", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { stokKoduKopyala(); });
}

// ---------------------------------------------------------------- settings from the main window

void TfrmSepetSayfasi::sevkiyatYerleriGoster(const QList<TSube> &subeler, bool gorunur)
{
    // Old buttons are removed from the group and deleted before the new list is added, so repeated
    // calls do not pile up buttons.
    for (QAbstractButton *b : m_sevkiyatYerleri->buttons()) {
        m_sevkiyatYerleri->removeButton(b);
        delete b;
    }
    bool ilk = true;
    for (const TSube &sube : subeler) {
        // The text, the deger property and the group id (DepoKodu) are read back by sevkiyatYeri.
        // Only the first place starts checked.
        auto *r = new QRadioButton(sube.SubeAdi, rdoSevkiyatYeri);
        r->setProperty("deger", sube.Deger);
        m_sevkiyatYerleri->addButton(r, sube.DepoKodu);
        rdoSevkiyatYeri->layout()->addWidget(r);
        r->setChecked(ilk);
        ilk = false;
    }
    // Visibility is independent of the list. An empty list with gorunur shows an empty box, and
    // sevkiyatYeri then answers nullopt.
    rdoSevkiyatYeri->setVisible(gorunur);
}

std::optional<SevkiyatYeri> TfrmSepetSayfasi::sevkiyatYeri() const
{
    // Nullopt when no place exists or none is checked; otherwise the name, deger and DepoKodu of
    // the checked button.
    QAbstractButton *b = m_sevkiyatYerleri->checkedButton();
    if (!b)
        return std::nullopt;
    return SevkiyatYeri{b->text(), b->property("deger").toString(), m_sevkiyatYerleri->id(b)};
}

void TfrmSepetSayfasi::sabitBasliklariUygula()
{
    // IskKolonN names the header of column ORANN. For example, a non-empty IskKolon3 renames
    // ORAN3; an empty entry keeps the model's header.
    const QStringList isk = {m_profile.IskKolon1, m_profile.IskKolon2, m_profile.IskKolon3, m_profile.IskKolon4,
                             m_profile.IskKolon5, m_profile.IskKolon6, m_profile.IskKolon7};
    for (int i = 0; i < 7; ++i)
        if (!isk[i].isEmpty())
            m_model->setBaslik(m_model->kolon(QStringLiteral("ORAN%1").arg(i + 1)), isk[i]);
    // Each stock caption renames both the stok_durum and the STOK_BAKIYE column of its level; an
    // empty caption leaves both unchanged.
    const auto baslik = [this](const char *alan, const QString &b) {
        if (!b.isEmpty())
            m_model->setBaslik(m_model->kolon(QString::fromLatin1(alan)), b);
    };
    baslik("stok_durum", m_profile.StokDurumCaption);
    baslik("STOK_BAKIYE", m_profile.StokDurumCaption);
    baslik("stok_durum1", m_profile.StokDurumCaption1);
    baslik("STOK_BAKIYE1", m_profile.StokDurumCaption1);
    baslik("stok_durum2", m_profile.StokDurumCaption2);
    baslik("STOK_BAKIYE2", m_profile.StokDurumCaption2);
    baslik("stok_durum3", m_profile.StokDurumCaption3);
    baslik("STOK_BAKIYE3", m_profile.StokDurumCaption3);
}

void TfrmSepetSayfasi::kolonDuzeniUygula(const KolonDuzeni &duzen)
{
    // Only the named columns change. Names the model does not know (kolon < 0) are skipped, and
    // unnamed columns keep their state.
    const QHash<QString, bool> kolonlar = duzen.sepetKolonlari();
    for (auto it = kolonlar.cbegin(); it != kolonlar.cend(); ++it) {
        const int c = m_model->kolon(it.key());
        if (c >= 0)
            grdSepetView->setColumnHidden(c, !it.value());
    }
}

void TfrmSepetSayfasi::yetkiUygula(const TYetki &y)
{
    // RESIM_GOSTER and MUADIL_GOSTER show their column when true, while MIKTAR_GOSTERME hides the
    // balance when true.
    grdSepetView->setColumnHidden(m_model->kolon(QStringLiteral("IMG")), !y.RESIM_GOSTER);
    grdSepetView->setColumnHidden(m_model->kolon(QStringLiteral("muadil")), !y.MUADIL_GOSTER);
    grdSepetView->setColumnHidden(m_model->kolon(QStringLiteral("STOK_BAKIYE")), y.MIKTAR_GOSTERME);
}

void TfrmSepetSayfasi::sunumAyarla(const GridSunumBaglami &baglam)
{
    // Works on a copy, forcing the basket flags on. An existing AramaGridDelegate is reused;
    // otherwise a new one is created and owned by the grid.
    GridSunumBaglami b = baglam;
    b.sepetGridi = true;
    b.kampanya = QColor(Qt::white); // the basket's campaign row style
    if (auto *d = qobject_cast<AramaGridDelegate *>(grdSepetView->itemDelegate()))
        d->setBaglam(std::move(b));
    else
        grdSepetView->setItemDelegate(new AramaGridDelegate(std::move(b), grdSepetView));
    // Repaints so the new context applies to rows already on screen.
    grdSepetView->viewport()->update();
}

void TfrmSepetSayfasi::kullaniciTipiUygula(int kullaniciTipi)
{
    m_excelMenu->setVisible(kullaniciTipi == 2);
}

void TfrmSepetSayfasi::cepIskontoGoster(bool goster)
{
    grdSepetView->setColumnHidden(m_model->kolon(QStringLiteral("cep_isk")), !goster);
}

bool TfrmSepetSayfasi::tumSepet() const
{
    return rbTumSepet->isChecked();
}

// ---------------------------------------------------------------- loading

void TfrmSepetSayfasi::showEvent(QShowEvent *event)
{
    // Every show reloads the basket, but only after sign-in.
    QWidget::showEvent(event);
    if (GirisYapildi)
        guvenli([this] { actSepetOpen(); });
}

void TfrmSepetSayfasi::actSepetOpen()
{
    // The focused row is remembered by its key, not its row number, so it survives rows moving.
    // With no focus, the key is 0 and the column is 1.
    const QModelIndex odak = grdSepetView->currentIndex();
    const qint64 anahtar = odak.isValid() ? m_model->anahtar(odak.row()) : 0;
    const int kolon = odak.isValid() ? odak.column() : 1;

    SepetYuklemesi y = sepetYukle(m_db, SepetOturum::of(m_user), tumSepet());
    // Raised while the model is filled so tick notifications from doldur reach onayYaz and are
    // dropped instead of written.
    m_yukleniyor = true;
    m_model->doldur(std::move(y.satirlar));
    m_yukleniyor = false;
    // Runs before the empty check so the labels also show 0 rows on an empty basket.
    altBilgiGoster();
    // An empty basket zeroes the visible totals; the loaded y.toplamlar are not shown.
    if (m_model->rowCount() == 0) {
        actSepetAltBosalt();
        return;
    }
    try {
        // A negative result, meaning the key is gone (for example after a row delete), falls back
        // to the first row.
        const int satir = std::max(0, m_model->satirBul(anahtar));
        grdSepetView->setCurrentIndex(m_model->index(satir, kolon));
        toplamlariGoster(y.toplamlar);
    } catch (const std::exception &e) {
        showMessage(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), MessageKind::Attention);
    }
}

void TfrmSepetSayfasi::toplamlariGoster(const SepetToplamlari &t)
{
    // Stored so actHemenSiparis reads the grand total from the last load. araToplam and
    // genelToplam are computed by SepetToplamlari, not here.
    m_toplamlar = t;
    numBrutTutar->setText(sayiBicimle(t.brutTutar, kTutar));
    numIskonto->setText(sayiBicimle(t.toplamIsk, kTutar));
    numAraToplam->setText(sayiBicimle(t.araToplam(), kTutar));
    numKdv->setText(sayiBicimle(t.kdv, kTutar));
    numGenelToplam->setText(sayiBicimle(t.genelToplam(), kTutar));
    numSatirIskTutar->setText(sayiBicimle(t.satirIsk, kTutar));
}

void TfrmSepetSayfasi::actSepetAltBosalt()
{
    // The hidden line-discount amount keeps its value.
    const double satirIsk = m_toplamlar.satirIsk;
    m_toplamlar = SepetToplamlari{};
    m_toplamlar.satirIsk = satirIsk;
    // Only the five visible boxes are zeroed; numSatirIskTutar's text is left as it was.
    for (QLineEdit *e : {numBrutTutar, numIskonto, numAraToplam, numKdv, numGenelToplam})
        e->setText(sayiBicimle(0, kTutar));
}

void TfrmSepetSayfasi::altBilgiGoster()
{
    // Total quantity comes from the model, and the row count is the model's rowCount.
    lblToplamMiktar->setText(QStringLiteral("T.Miktar : ") + sayiBicimle(m_model->toplamMiktar(), QStringLiteral("#,##0.")));
    lblSatirSayisi->setText(QStringLiteral("Satır : ") + QString::number(m_model->rowCount()));
}

bool TfrmSepetSayfasi::SepetDoluMu()
{
    try {
        // First loads in the current scope, so a failure there also answers false.
        actSepetOpen();
        {
            // The scope change reloads below, without the change handler's error window.
            const QSignalBlocker b1(rbTumSepet);
            const QSignalBlocker b2(rbKullaniciSepeti);
            const QSignalBlocker b3(rdoSepet);
            QButtonGroup *g = rbTumSepet->group();
            const QSignalBlocker b4(g);
            // With the group's signals blocked, idToggled does not fire, so no extra reload runs
            // and errors do not open a window. The page stays in the whole scope afterwards.
            rbTumSepet->setChecked(true);
        }
        actSepetOpen();
        // The answer comes from the whole-scope load.
        return m_model->rowCount() > 0;
    } catch (...) {
        return false;
    }
}

bool TfrmSepetSayfasi::satirVar() const
{
    // Commands need an open model with at least one row.
    return m_model->acik() && m_model->rowCount() > 0;
}

// ---------------------------------------------------------------- commands

void TfrmSepetSayfasi::tumunuSecTiklandi(bool secili)
{
    if (!satirVar())
        return;
    // The label follows the new state, then every row in the current scope is written in one call
    // and the page reloads.
    chkSepetOnay->setText(secili ? QStringLiteral("Tümünü Seç") : QStringLiteral("Tümünü Boşalt"));
    sepetTumunuOnayla(m_db, SepetOturum::of(m_user), tumSepet(), secili);
    actSepetOpen();
}

void TfrmSepetSayfasi::onayYaz(qint64 inckeyno, bool onay)
{
    if (m_yukleniyor)
        return;
    // Written at once by the row's key; the reload waits until the check box's own event
    // has finished with the model.
    guvenli([&] { sepetSatirOnayla(m_db, inckeyno, onay); });
    // A failed write is reported by guvenli and the reload is still queued, so the grid shows what
    // the database now holds.
    QMetaObject::invokeMethod(this, [this] { guvenli([this] { actSepetOpen(); }); }, Qt::QueuedConnection);
}

void TfrmSepetSayfasi::satirSil()
{
    // Needs a focused row and the user's confirmation; a No answer changes nothing.
    if (!satirVar() || !grdSepetView->currentIndex().isValid())
        return;
    if (!askQuestion(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    // The error is held so the reload always runs, even when the delete fails, then rethrown for
    // the caller's guvenli to report.
    std::exception_ptr hata;
    try {
        sepetSatirSil(m_db, m_model->anahtar(grdSepetView->currentIndex().row()));
    } catch (...) {
        hata = std::current_exception();
    }
    actSepetOpen();
    if (hata)
        std::rethrow_exception(hata);
}

void TfrmSepetSayfasi::actSepetSil()
{
    if (!satirVar())
        return;
    if (!askQuestion(QStringLiteral("Sepet silinecektir,Eminmisiniz?")))
        return;
    std::exception_ptr hata;
    try {
        // Deletes all rows in the chosen scope, not just the ticked ones.
        sepetSil(m_db, SepetOturum::of(m_user), tumSepet());
    } catch (...) {
        hata = std::current_exception();
    }
    actSepetOpen();
    if (hata)
        std::rethrow_exception(hata);
}

void TfrmSepetSayfasi::miktarDegistir()
{
    // Without a focused row or the sepeteUrunEkle callback, nothing happens.
    if (!satirVar() || !grdSepetView->currentIndex().isValid() || !sepeteUrunEkle)
        return;
    // The focused row's stock code goes to the callback with the source "sepet"; the basket
    // reloads after the callback returns.
    sepeteUrunEkle(odakAlani("stok_kodu"), QStringLiteral("sepet"));
    actSepetOpen();
}

QString TfrmSepetSayfasi::odakAlani(const char *alan) const
{
    const QModelIndex i = grdSepetView->currentIndex();
    // An empty string when no cell has focus.
    return i.isValid() ? m_model->alan(i.row(), QLatin1String(alan)).toString() : QString();
}

void TfrmSepetSayfasi::stokKoduKopyala()
{
    const QModelIndex i = grdSepetView->currentIndex();
    // Copies the display text of the focused cell, whichever column it is in; nothing happens with
    // no focus.
    if (i.isValid())
        QApplication::clipboard()->setText(m_model->data(i).toString());
}

void TfrmSepetSayfasi::ciftTiklandi(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QString alan = m_model->kolonAlani(index.column());
    const int satir = index.row();
    // Non-numeric values count as 0. A muadil value of 3 opens the equivalents with muadil_kod; a
    // value of 0 falls through to a quantity change.
    if (alan == QLatin1String("muadil") && sayiDegeri(m_model->alan(satir, alan)).value_or(0) > 0) {
        // Without the callback, the double-click does nothing, not even a quantity change.
        if (!muadilSiparisAc)
            return;
        muadilSiparisAc(m_model->alan(satir, QStringLiteral("muadil_kod")).toString());
        actSepetOpen();
        return;
    }
    // Leading and trailing spaces are ignored, so " 1" also opens the picture.
    if (alan == QLatin1String("IMG") && m_model->alan(satir, alan).toString().trimmed() == QLatin1String("1")) {
        if (resimGoster)
            resimGoster(m_model->alan(satir, QStringLiteral("stok_kodu")).toString(),
                        m_model->alan(satir, QStringLiteral("stok_adi")).toString());
        return;
    }
    if (alan == QLatin1String("sp_onay"))
        return; // the check box takes the click
    // Any other column, including a picture column without "1", changes the quantity.
    miktarDegistir();
}

bool TfrmSepetSayfasi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdSepetView && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Only Enter without modifiers is taken; returning true consumes it so the view does not
        // act on it too. Shift+Enter passes through.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            guvenli([this] { miktarDegistir(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- order

std::optional<SevkBilgisi> TfrmSepetSayfasi::SevkBilgiAl()
{
    // Shipping types are loaded for each dialog; cancelling gives nullopt, and the submission then
    // stops.
    TfrmSiparisBilgi dialog(sevkTipleri(m_db, m_user.CariKodu, m_user.isSalesman()), m_profile.BakiyeTakibi, this);
    if (modal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return SevkBilgisi{dialog.sevkTipi(), dialog.bakiyeTakibi()};
}

void TfrmSepetSayfasi::actHemenSiparis()
{
    // The submission gets its steps as callbacks. Without musteriYukle, only the basket is
    // reloaded.
    SiparisGonderim g(m_profile, m_user);
    g.musteriYukle = [this] {
        if (musteriYukle)
            musteriYukle();
        else
            actSepetOpen();
    };
    // Reads the totals stored by the last actSepetOpen, not a fresh calculation.
    g.genelToplam = [this] { return m_toplamlar.genelToplam(); };
    g.sepetSatirVar = [this] { return satirVar(); };
    // A tick is written the moment it is made, so nothing waits here.
    g.vadesiGecmisBorc = [this](const QString &cari, int gun) { return vadesiGecmisBorc(m_db, cari, gun); };
    g.odemeKontrol = [this](const QString &cari, double tutar, bool nakliye) {
        return OdemeKontrol(m_db, cari, tutar, nakliye);
    };
    g.odemeIstekKaydet = [this](const SiparisParametreleri &p, double tutar) { return odemeIstekKaydet(m_db, p, tutar); };
    // These std::function members are copied at this point, so the main window must set them
    // before the submission runs.
    g.posSayfasiHazirla = posSayfasiGoster;
    g.odemeSayfasiAc = odemeSayfasiAc;
    g.sevkBilgiAl = [this] { return SevkBilgiAl(); };
    g.siparisKaydet = [this](const SiparisParametreleri &p) { siparisKaydet(m_db, p); };
    // Only a recorded order clears the note and reloads; any other result keeps the note for
    // another try.
    if (g.gonder(tumSepet(), edtNot->text(), sevkiyatYeri()) == SiparisGonderim::Sonuc::Kaydedildi) {
        edtNot->clear();
        actSepetOpen();
    }
}

// ---------------------------------------------------------------- quick order

void TfrmSepetSayfasi::hizliSiparisKur()
{
    // Found by object name, so kur must have created grpIslem. The button goes below the two
    // existing ones.
    auto *grpIslem = findChild<QGroupBox *>(QStringLiteral("grpIslem"));
    auto *btn = new QPushButton(QStringLiteral("Hızlı Sipariş"), grpIslem);
    btn->setObjectName(QStringLiteral("btnHizliSiparis"));
    btn->setToolTip(QStringLiteral("Kod ve miktar listesini yapıştırarak ya da Excel dosyasından sepete ekler (Ctrl+Shift+V)."));
    grpIslem->layout()->addWidget(btn);
    // The button opens an empty window, while the shortcut fills it from the clipboard.
    connect(btn, &QPushButton::clicked, this, [this] { hizliSiparis(false); });
    auto *kisayol = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), this);
    // The shortcut works while focus is anywhere inside the page.
    kisayol->setContext(Qt::WidgetWithChildrenShortcut);
    connect(kisayol, &QShortcut::activated, this, [this] { hizliSiparis(true); });
}

void TfrmSepetSayfasi::hizliSiparis(bool panodan)
{
    TfrmHizliSiparis pencere(m_db, SepetOturum::of(m_user), this);
    if (panodan)
        pencere.metinEkle(QApplication::clipboard()->text());
    // The dialog's result is ignored; the basket reloads however the dialog was closed.
    modal(pencere);
    guvenli([this] { actSepetOpen(); });
}
