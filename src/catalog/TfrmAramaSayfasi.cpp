/*
 * Builds and runs a product search page: a criteria panel, a legend strip, a results grid and a
 * product information panel, stacked in that order in one vertical layout. Bul collects the
 * criteria through kriterler, runs the stored procedure in m_prosedur, fills AramaSonucModel, logs
 * the search to TB_ARAMA and records it in m_gecmis for the "<" button. The grid's focused row
 * drives the information panel and the context menu actions. The host wires in behaviour through
 * optional callbacks (sayfayiOneGetir, baglantiKontrol, modalCalistir, resimGoster,
 * muadilAyriEkran and others), and each is checked before it is called. Column visibility,
 * captions, permissions and the delegate are applied afterwards by the host through
 * kolonDuzeniUygula, sabitBasliklariUygula, yetkiUygula and sunumAyarla.
 */
#include "TfrmAramaSayfasi.h"

#include "AramaGridDelegate.h"
#include "AramaListeleri.h"
#include "AramaSonucModel.h"
#include "ExcelAktar.h"
#include "ErrorHandler.h"
#include "KolonDuzeni.h"
#include "LejantSeridi.h"
#include "Login.h"
#include "Messages.h"
#include "Statement.h"
#include "StokDurum.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TfrmTedarikci.h"
#include "MuadilIslemleri.h"
#include "TfrmMuadilSiparis.h"
#include "TfrmTamamlayiciUrun.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Shown both by Bul and by gorunumDegistir when no search criterion is filled.
const QString kKriterYok = QStringLiteral("En az bir kriter seçmelisiniz...");

// Typing in the brand box is limited to the list: a text is accepted only while some item
// begins with it (Turkish case folded).
class ListeDogrulayici : public QValidator
{
public:
    // Parented to the combo, so the combo's lifetime bounds the validator's lifetime and m_combo
    // stays valid.
    ListeDogrulayici(QComboBox *combo) : QValidator(combo), m_combo(combo) {}

    // Both sides are passed through turkceBuyukHarf, so case does not matter. With items "BOSCH"
    // and "BREMBO", "br" gives Intermediate (a prefix of BREMBO), "bosch" gives Acceptable, and
    // "X" gives Invalid, which blocks that keystroke.
    State validate(QString &input, int &) const override
    {
        // An empty box is acceptable so that the brand filter can be cleared.
        if (input.isEmpty())
            return Acceptable;
        const QString u = turkceBuyukHarf(input);
        State state = Invalid;
        for (int i = 0; i < m_combo->count(); ++i) {
            const QString t = turkceBuyukHarf(m_combo->itemText(i));
            // An exact match ends the scan at once; a prefix match only marks Intermediate and
            // keeps looking for an exact match further down.
            if (t == u)
                return Acceptable;
            if (t.startsWith(u))
                state = Intermediate;
        }
        return state;
    }

    // Replaces the text with the first item, in list order, whose folded form starts with the
    // folded input. Empty input and text that matches no item are left unchanged.
    void fixup(QString &input) const override
    {
        const QString u = turkceBuyukHarf(input);
        for (int i = 0; i < m_combo->count(); ++i)
            if (!u.isEmpty() && turkceBuyukHarf(m_combo->itemText(i)).startsWith(u)) {
                input = m_combo->itemText(i);
                return;
            }
    }

private:
    QComboBox *m_combo;
};

// Formats a money value with two decimals in the default locale; invalid or null values give an
// empty label rather than "0,00".
QString paraMetni(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? QLocale().toString(v.toDouble(), 'f', 2) : QString();
}

// The same as paraMetni but with no decimals, for discount rates.
QString oranMetni(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? QLocale().toString(v.toDouble(), 'f', 0) : QString();
}

} // namespace

// The builders must run in this order. Each one appends to the vertical layout created first,
// which sets the on-screen order. menuKur parents the menu on grdArama, so gridKur must come
// first. muadilKur looks up m_menu and m_muadilMenu, so it needs menuKur.
TfrmAramaSayfasi::TfrmAramaSayfasi(Connection &db, TProgramUser &user, TProperties &profile, QWidget *parent)
    : QWidget(parent), m_db(db), m_user(user), m_profile(profile)
{
    setObjectName(QStringLiteral("TfrmAramaSayfasi"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    kriterPaneliKur();
    m_lejant = new LejantSeridi(this);
    m_lejant->setObjectName(QStringLiteral("pnlLejant"));
    // A long legend must not widen the window past the screen; it wraps instead.
    QSizePolicy lejantBoyu(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Height-for-width lets the layout give the wrapped legend as many lines as the page width
    // needs.
    lejantBoyu.setHeightForWidth(true);
    m_lejant->setSizePolicy(lejantBoyu);
    l->addWidget(m_lejant);
    gridKur();
    bilgiPaneliKur();
    menuKur();
    muadilKur();
}

TfrmAramaSayfasi::~TfrmAramaSayfasi() = default;

// ---------------------------------------------------------------- building

void TfrmAramaSayfasi::kriterPaneliKur()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlKriter"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(1);
    // Each field takes two grid rows: the caption at row*2 and the widget under it at row*2+1. For
    // example, alan(1, 2, …) puts the caption at row 2 and the widget at row 3 of column 2. The
    // column keeps the largest stretch asked for so far.
    const auto alan = [&](int row, int col, QLabel *label, QWidget *w, int stretch) {
        g->addWidget(label, row * 2, col);
        g->addWidget(w, row * 2 + 1, col);
        g->setColumnStretch(col, std::max(stretch, g->columnStretch(col)));
        label->setBuddy(w);
    };
    const auto etiket = [panel](const char *name, const char *text) {
        auto *lbl = new QLabel(QString::fromUtf8(text), panel);
        lbl->setObjectName(QString::fromLatin1(name));
        return lbl;
    };
    const auto kutu = [panel](const char *name, bool editable) {
        auto *c = new QComboBox(panel);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(editable);
        c->setMinimumContentsLength(8);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMaxVisibleItems(20);
        return c;
    };

    edtHizliArama = new QLineEdit(panel);
    edtHizliArama->setObjectName(QStringLiteral("edtHizliArama"));
    edtHizliArama->setClearButtonEnabled(true);
    // Filtered so that a double click selects the whole text (see eventFilter).
    edtHizliArama->installEventFilter(this);
    // Upper-cases the text as it is typed. setText moves the caret to the end, so the old position
    // is put back. textEdited is not emitted for setText, so this does not recurse.
    connect(edtHizliArama, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString u = turkceBuyukHarf(t);
        if (u != t) {
            const int pos = edtHizliArama->cursorPosition();
            edtHizliArama->setText(u);
            edtHizliArama->setCursorPosition(pos);
        }
    });

    cmbMarka = kutu("cmbMarka", true);
    // NoInsert together with ListeDogrulayici keeps typed text from adding new brands to the list.
    cmbMarka->setInsertPolicy(QComboBox::NoInsert);
    cmbMarka->setValidator(new ListeDogrulayici(cmbMarka));
    cmbMarka->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cmbMarka->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    cmbAracMarka = kutu("cmbAracMarka", false);
    cmbModel = kutu("cmbModel", false);
    cmbDurum = kutu("cmbDurum", false);
    cmbAna = kutu("cmbAna", false);
    cmbAlt1 = kutu("cmbAlt1", false);
    cmbAlt2 = kutu("cmbAlt2", false);

    // The blank first item carries " " as its data. Index -1 below leaves the combo with no
    // selection at all, which is different from picking the blank item.
    cmbDurum->addItem(QString(), QStringLiteral(" "));
    for (const auto &[deger, aciklama] : {std::pair{"S1", "Var"}, {"S2", "Kritik"}, {"S3", "Tedarik Sürecinde"},
                                          {"S4", "Sipariş İle"}, {"S5", "Yok"}, {"S6", "Arayınız"},
                                          {"S7", "Mal Kabul Aşamasında"}}) {
        const QString d = QString::fromUtf8(deger);
        // The stock status code (S1…S7) is kept as item data, with the caption as text and an icon
        // chosen from the code.
        cmbDurum->addItem(stokDurumFiltreIkonu(d), QString::fromUtf8(aciklama), d);
    }
    cmbDurum->setCurrentIndex(-1);
    cmbAna->addItem(QString(), QStringLiteral(" "));
    cmbAna->setCurrentIndex(-1);

    lblTedarikci = etiket("lblTedarikci", "Tedarikçi");
    lblTedarikci->setToolTip(QStringLiteral("Tüm Liste için Tıklayınız"));
    lblTedarikci->setCursor(Qt::PointingHandCursor);
    lblTedarikci->setStyleSheet(QStringLiteral("text-decoration: underline; color: #1f4e8c;"));
    // Clicks are handled in eventFilter, which opens the full supplier list.
    lblTedarikci->installEventFilter(this);

    alan(0, 0, etiket("lblHizliArama", "Hızlı Arama"), edtHizliArama, 3);
    alan(0, 1, lblTedarikci, cmbMarka, 2);
    alan(0, 2, etiket("lblAracMarka", "Araç Marka"), cmbAracMarka, 2);
    alan(0, 3, etiket("lblAracModel", "Araç Model"), cmbModel, 2);
    alan(1, 0, etiket("lblStokDurumu", "Stok Durumu"), cmbDurum, 3);
    alan(1, 1, etiket("lblAna", "Ürün Ana Kategori"), cmbAna, 2);
    alan(1, 2, etiket("lblAlt1", "Ürün Alt Kategori"), cmbAlt1, 2);
    alan(1, 3, etiket("lblAlt2", "Alt Ürün Grubu 2"), cmbAlt2, 2);

    chkKmp = new QCheckBox(QStringLiteral("Kampanya"), panel);
    chkKmp->setObjectName(QStringLiteral("chkKmp"));
    chkYeni = new QCheckBox(QStringLiteral("Yeni Ürün"), panel);
    chkYeni->setObjectName(QStringLiteral("chkYeni"));
    chkLDYedek = new QCheckBox(panel);
    chkLDYedek->setObjectName(QStringLiteral("chkLDYedek"));
    // These hidden edits hold criteria that only code fills in (equivalent group, complementary
    // key, original code, group code). kriterler reads them like any visible field.
    const auto gizli = [panel](const char *name) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(QString::fromLatin1(name));
        e->hide();
        return e;
    };
    edtMuadil = gizli("edtMuadil");
    edtTamamlayici = gizli("edtTamamlayici");
    edtOrjinalKodu = gizli("edtOrjinalKodu");
    edtGrupKodu = gizli("edtGrupKodu");
    chkLDYedek->hide();

    // The search runs through this action. The button forwards to it, and Bul disables both while
    // it works.
    actBul = new QAction(QStringLiteral("Bul"), this);
    actBul->setObjectName(QStringLiteral("actBul"));
    connect(actBul, &QAction::triggered, this, &TfrmAramaSayfasi::bulTiklandi);
    const auto dugme = [panel](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), panel);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    btnBul = dugme("btnBul", "Bul");
    // The only default button. The others lose auto-default just below, so keyPressEvent can rely
    // on btnBul->isDefault() to route Enter to a search.
    btnBul->setDefault(true);
    btnBul->setMinimumWidth(80);
    connect(btnBul, &QPushButton::clicked, actBul, &QAction::trigger);
    btnTemizle = dugme("btnTemizle", "Temizle");
    btnTemizle->setToolTip(QStringLiteral("Temizle (F3)"));
    connect(btnTemizle, &QPushButton::clicked, this, [this] {
        try {
            Temizle();
        } catch (...) {
            reportError(this, std::current_exception());
        }
    });
    btnOnceki = dugme("btnOnceki", "<");
    btnOnceki->setToolTip(QStringLiteral("Önceki Aramalar"));
    btnOnceki->setFixedWidth(32);
    connect(btnOnceki, &QPushButton::clicked, this, [this] {
        try {
            AramaGecmisiYukle();
        } catch (...) {
            reportError(this, std::current_exception());
        }
    });
    btnGorunum = dugme("btnGorunum", "Katalog Görünüm");
    btnGorunum->setToolTip(QStringLiteral("Görünüm"));
    // "Tag" holds the current view mode (0 list, 1 catalog). gorunumUygula writes it and
    // gorunumDegistir reads it to toggle.
    btnGorunum->setProperty("Tag", 0);
    btnGorunum->hide();
    connect(btnGorunum, &QPushButton::clicked, this, [this] {
        try {
            gorunumDegistir();
        } catch (...) {
            reportError(this, std::current_exception());
        }
    });
    for (QPushButton *b : {btnBul, btnTemizle, btnOnceki, btnGorunum})
        b->setAutoDefault(false);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(4);
    dugmeler->addWidget(btnBul);
    dugmeler->addWidget(btnTemizle);
    dugmeler->addWidget(btnOnceki);
    dugmeler->addWidget(btnGorunum);
    // Cell (1, 4) is the widget row of the first criteria row, so the buttons line up with the
    // edit boxes rather than with their captions.
    g->addLayout(dugmeler, 1, 4);
    auto *secimler = new QHBoxLayout;
    secimler->setSpacing(12);
    secimler->addWidget(chkKmp);
    secimler->addWidget(chkYeni);
    secimler->addWidget(chkLDYedek);
    for (QWidget *w : {edtMuadil, edtTamamlayici, edtOrjinalKodu, edtGrupKodu})
        secimler->addWidget(w);
    secimler->addStretch();
    // Row 3 is the widget row of the second criteria row.
    g->addLayout(secimler, 3, 4);

    // Picking a main category loads its subcategories into cmbAlt1.
    connect(cmbAna, &QComboBox::currentIndexChanged, this, [this](int i) {
        try {
            anaGrupDegisti(i);
        } catch (...) {
            reportError(this, std::current_exception());
        }
    });
    // Picking a vehicle brand reloads the model list in cmbModel.
    connect(cmbAracMarka, &QComboBox::currentIndexChanged, this, [this] {
        try {
            aracMarkaDegisti();
        } catch (...) {
            reportError(this, std::current_exception());
        }
    });

    // layout() is the QVBoxLayout made in the constructor, so the panel becomes the first item on
    // the page.
    static_cast<QVBoxLayout *>(layout())->addWidget(panel);
}

void TfrmAramaSayfasi::gridKur()
{
    m_model = new AramaSonucModel(this);
    grdArama = new QTableView(this);
    grdArama->setObjectName(QStringLiteral("grdArama"));
    grdArama->setModel(m_model);
    // The grid is read-only and single-row. Row selection lets the current row stand for one
    // product in every action.
    grdArama->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdArama->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdArama->setSelectionMode(QAbstractItemView::SingleSelection);
    grdArama->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grdArama->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grdArama->setWordWrap(true);
    grdArama->setAlternatingRowColors(false);
    grdArama->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView *h = grdArama->horizontalHeader();
    h->setSectionsMovable(false);
    h->setFixedHeight(35);
    h->setHighlightSections(false);
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setMinimumSectionSize(16);
    QHeaderView *v = grdArama->verticalHeader();
    v->hide();
    // The default row height is the font height plus 10. gorunurSatirlariBoyutla grows visible
    // rows beyond this when their text wraps.
    v->setDefaultSectionSize(grdArama->fontMetrics().height() + 10);
    v->setMinimumSectionSize(grdArama->fontMetrics().height() + 10);

    // Wide enough for the captions the profile and the server settings give them later
    // ("Stok Durumu", discount names); stored widths replace these.
    const QHash<QString, int> genislik = {
        {QStringLiteral("IMG"), 42},            {QStringLiteral("stok_kodu"), 130},     {QStringLiteral("stok_adi"), 280},
        {QStringLiteral("uretici_kodu"), 120},  {QStringLiteral("Marka"), 110},         {QStringLiteral("ACIKLAMA"), 160},
        {QStringLiteral("arac_marka"), 110},    {QStringLiteral("olcu_br1"), 60},       {QStringLiteral("STOKICON"), 84},
        {QStringLiteral("stok_durum"), 95},     {QStringLiteral("stok_durum1"), 95},    {QStringLiteral("stok_durum2"), 95},
        {QStringLiteral("stok_bakiye"), 95},    {QStringLiteral("stok_bakiye1"), 95},   {QStringLiteral("stok_bakiye2"), 95},
        {QStringLiteral("stok_bakiye3"), 95},   {QStringLiteral("oran1"), 82},          {QStringLiteral("oran2"), 82},
        {QStringLiteral("oran3"), 82},          {QStringLiteral("oran4"), 82},          {QStringLiteral("ORAN5"), 82},
        {QStringLiteral("ORAN6"), 82},          {QStringLiteral("ORAN7"), 82},          {QStringLiteral("STOKPUAN"), 60},
        {QStringLiteral("DOVIZ_ACIKLAMA"), 85}, {QStringLiteral("LISTE_FIAT"), 100},    {QStringLiteral("DOV_FIAT"), 100},
        {QStringLiteral("netmaliyet"), 110},    {QStringLiteral("KDVNETMALIYET"), 120}, {QStringLiteral("sizin_fiat"), 120},
        {QStringLiteral("raf_kodu"), 80},
    };
    const QFontMetrics baslikYazisi(h->font());
    const QList<AramaKolonu> kolonlar = AramaSonucModel::tasarimKolonlari();
    for (int c = 0; c < kolonlar.size(); ++c) {
        // Each column gets at least its caption width plus 20 pixels of padding. Columns missing
        // from genislik fall back to 60. For example, a caption 70 pixels wide gives max(60, 90) =
        // 90, while stok_kodu keeps 130.
        const int sigan = kolonlar[c].baslik.isEmpty() ? 0 : baslikYazisi.horizontalAdvance(kolonlar[c].baslik) + 20;
        grdArama->setColumnWidth(c, std::max(genislik.value(kolonlar[c].alan, 60), sigan));
        // Only the purchase history shows until a layout says otherwise.
        grdArama->setColumnHidden(c, kolonlar[c].alan != QLatin1String("STOKICON"));
    }

    grdArama->installEventFilter(this);
    // Scrolling brings new rows into view, so they are measured as they appear.
    connect(grdArama->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfrmAramaSayfasi::gorunurSatirlariBoyutla);
    // Runs on every change of the focused row. Bul blocks these signals during a fill so the panel
    // is refreshed once, afterwards.
    connect(grdArama->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        try {
            urunBilgisiYenile();
        } catch (...) {
            reportError(this, std::current_exception());
        }
    });
    connect(grdArama, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_menu->popup(grdArama->viewport()->mapToGlobal(p)); });
    // Stretch 1 lets the grid take all spare height; the panels around it keep their natural size.
    static_cast<QVBoxLayout *>(layout())->addWidget(grdArama, 1);
}

void TfrmAramaSayfasi::bilgiPaneliKur()
{
    grpUrunBilgi = new QGroupBox(QStringLiteral("Ürün Bilgileri (F12)"), this);
    grpUrunBilgi->setObjectName(QStringLiteral("grpUrunBilgi"));
    auto *l = new QHBoxLayout(grpUrunBilgi);
    l->setContentsMargins(6, 2, 6, 4);

    // Builds one caption-over-value cell and returns the cell widget. The caption and value labels
    // come back through the reference parameters so callers can keep whichever of them they need.
    const auto alanPaneli = [this](const char *name, QLabel *&etiketOut, QLabel *&degerOut, const QString &etiket) {
        auto *w = new QWidget(grpUrunBilgi);
        w->setObjectName(QString::fromLatin1(name));
        auto *f = new QVBoxLayout(w);
        f->setContentsMargins(0, 0, 0, 0);
        f->setSpacing(1);
        etiketOut = new QLabel(etiket, w);
        degerOut = new QLabel(w);
        degerOut->setFrameShape(QFrame::StyledPanel);
        degerOut->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        degerOut->setMinimumWidth(64);
        f->addWidget(etiketOut);
        f->addWidget(degerOut);
        return w;
    };
    // Receives the captions of fields whose text never changes, so those labels are not kept.
    QLabel *unused = nullptr;
    pnlListeFiyat = alanPaneli("pnlListeFiyat", unused, lblListeFiat, QStringLiteral("Liste Fiyatı"));
    l->addWidget(pnlListeFiyat);

    // Builds the discount cells from ilk to son and appends their labels to m_iskEtiket and
    // m_iskDeger. Because the calls below go 1–3, 4–6, 7, index i in both lists is discount i+1.
    // sabitBasliklariUygula, kolonDuzeniUygula and urunBilgisiYenile all rely on that order.
    const auto grup = [this, &alanPaneli](const char *name, int ilk, int son) {
        auto *w = new QWidget(grpUrunBilgi);
        w->setObjectName(QString::fromLatin1(name));
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (int i = ilk; i <= son; ++i) {
            QLabel *e = nullptr, *d = nullptr;
            h->addWidget(alanPaneli(QStringLiteral("pnlIsk%1").arg(i).toLatin1().constData(), e, d, QString()));
            d->setObjectName(QStringLiteral("lblOran%1").arg(i));
            m_iskEtiket << e;
            m_iskDeger << d;
        }
        return w;
    };
    pnlGenelIsk = grup("pnlGenelIsk", 1, 3);
    pnlSatirIsk = grup("pnlSatirIsk", 4, 6);
    pnlIsk7 = grup("pnlSatirIsk7", 7, 7);
    l->addWidget(pnlGenelIsk);
    l->addWidget(pnlSatirIsk);
    l->addWidget(pnlIsk7);
    pnlNetMaliyet = alanPaneli("pnlNetMaliyet", unused, lblNetMaliyet, QStringLiteral("Net Maliyet"));
    pnlKdvNetMaliyet = alanPaneli("pnlKdvNetMaliyet", unused, lblKdvNetMaliyet, QStringLiteral("Kdvli Net Maliyet"));
    l->addWidget(pnlNetMaliyet);
    l->addWidget(pnlKdvNetMaliyet);

    memBilgi = new QPlainTextEdit(grpUrunBilgi);
    memBilgi->setObjectName(QStringLiteral("memBilgi"));
    memBilgi->setReadOnly(true);
    memBilgi->setContextMenuPolicy(Qt::NoContextMenu);
    memBilgi->setFixedHeight(56);
    // Filtered so that the information text cannot be copied to the clipboard.
    memBilgi->installEventFilter(this);
    l->addWidget(memBilgi, 1);
    static_cast<QVBoxLayout *>(layout())->addWidget(grpUrunBilgi);
}

void TfrmAramaSayfasi::menuKur()
{
    // Parented to the grid; the context menu request handler pops it up at the click position.
    m_menu = new QMenu(grdArama);
    m_menu->setObjectName(QStringLiteral("pmArama"));
    struct Oge {
        const char *name;
        const char *text;
        QKeySequence key;
        bool gorunur;
    };
    const QList<Oge> ogeler = {
        {"mnTakipListesineEkle", "Takip Listesine Ekle", {}, true},
        {"mnAlanAyarlari", "Alan Ayarları", {}, true},
        {"mnResimGoster", "Resim Göster", QKeySequence(Qt::CTRL | Qt::Key_R), true},
        {"mnMuadilleriniGoster", "Muadillerini Göster", QKeySequence(Qt::CTRL | Qt::Key_D), true},
        {"mnTamamlayiciUrunler", "Tamamlayıcı Ürünleri Göster", {}, false},
        {"mnExceleAktar", "Excel'e Aktar", {}, false},
        {"mnCariBazdaStokHareket", "Cari Bazda Stok Hareket", QKeySequence(Qt::CTRL | Qt::Key_W), true},
        {"mnStokHareket", "Stok Hareket", QKeySequence(Qt::CTRL | Qt::Key_Q), false},
        {"mnStokKoduKopyala", "Stok Kodu Kopyala", QKeySequence(Qt::CTRL | Qt::Key_C), true},
        {"mnStokBazindaBakiye", "Stok Bazında Sipariş Bakiyelerini Göster", {}, false},
        {"mnCariBazindaBakiye", "Cari Bazında Sipariş Bakiyelerini Göster", {}, false},
    };
    // Every item starts disabled. Only those wired below, and the two in muadilKur, are enabled.
    for (const Oge &o : ogeler) {
        auto *a = m_menu->addAction(QString::fromUtf8(o.text));
        a->setObjectName(QString::fromLatin1(o.name));
        a->setShortcut(o.key);
        // WidgetShortcut together with adding the action to the grid makes Ctrl+C, Ctrl+D and the
        // other keys work only while the grid has focus, without opening the menu.
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setVisible(o.gorunur);
        // Their work comes with the watch list, pictures, stock movements,
        // the export and the order balances.
        a->setEnabled(false);
        grdArama->addAction(a);
    }
    // findChild finds these because QMenu::addAction creates each action with the menu as parent.
    auto *alanAyarlari = m_menu->findChild<QAction *>(QStringLiteral("mnAlanAyarlari"));
    alanAyarlari->setEnabled(true);
    connect(alanAyarlari, &QAction::triggered, this, &TfrmAramaSayfasi::alanAyarlariIstendi);
    auto *kopyala = m_menu->findChild<QAction *>(QStringLiteral("mnStokKoduKopyala"));
    kopyala->setEnabled(true);
    connect(kopyala, &QAction::triggered, this, &TfrmAramaSayfasi::stokKoduKopyala);
    m_muadilMenu = m_menu->findChild<QAction *>(QStringLiteral("mnMuadilleriniGoster"));
    m_excelMenu = m_menu->findChild<QAction *>(QStringLiteral("mnExceleAktar"));
    // Enabled here but still invisible until kullaniciTipiUygula shows it for user type 2.
    m_excelMenu->setEnabled(true);
    connect(m_excelMenu, &QAction::triggered, this, [this] { ExceleAktar(grdArama, this, QStringLiteral("Arama")); });
}

// ---------------------------------------------------------------- start-up and layout

void TfrmAramaSayfasi::kriterListeleriniYukle()
{
    // Fills the criteria combos from the database. The host calls this after construction; the
    // constructor does not.
    const QStringList markalar = AramaListeleri::markalar(m_db);
    cmbMarka->clear();
    cmbMarka->addItems(markalar);
    cmbMarka->setCurrentIndex(0);

    const QStringList aracMarkalari = AramaListeleri::aracMarkalari(m_db);
    {
        // The blocker keeps aracMarkaDegisti from running while the list is rebuilt and index 0 is
        // set.
        const QSignalBlocker b(cmbAracMarka);
        cmbAracMarka->clear();
        cmbAracMarka->addItems(aracMarkalari);
        cmbAracMarka->setCurrentIndex(0);
    }

    const QList<DegerAciklama> gruplar = AramaListeleri::anaKategoriler(m_db);
    const QSignalBlocker b(cmbAna);
    // Keeps the blank first item added in kriterPaneliKur and replaces every category after it.
    while (cmbAna->count() > 1)
        cmbAna->removeItem(1);
    for (const DegerAciklama &g : gruplar)
        cmbAna->addItem(g.aciklama, g.deger);
    // With cmbAna still blocked, index -1 does not trigger anaGrupDegisti, so cmbAlt1 is left as
    // it was.
    cmbAna->setCurrentIndex(-1);
}

void TfrmAramaSayfasi::sabitBasliklariUygula()
{
    // The seven discount captions from the profile go both to the grid columns oran1…ORAN7 and to
    // the matching labels in the information panel.
    const QStringList isk = {m_profile.IskKolon1, m_profile.IskKolon2, m_profile.IskKolon3, m_profile.IskKolon4,
                             m_profile.IskKolon5, m_profile.IskKolon6, m_profile.IskKolon7};
    const QStringList oranlar = {QStringLiteral("oran1"), QStringLiteral("oran2"), QStringLiteral("oran3"),
                                 QStringLiteral("oran4"), QStringLiteral("ORAN5"), QStringLiteral("ORAN6"),
                                 QStringLiteral("ORAN7")};
    for (int i = 0; i < 7; ++i) {
        m_model->setBaslik(m_model->kolon(oranlar[i]), isk[i]);
        m_iskEtiket[i]->setText(isk[i]);
    }
    const auto baslik = [this](const char *alan, const QString &b) {
        const int c = m_model->kolon(QString::fromLatin1(alan));
        if (c >= 0)
            m_model->setBaslik(c, b);
    };
    // A status column and its balance column share one caption from the profile; stok_bakiye3 has
    // no status partner.
    baslik("stok_durum", m_profile.StokDurumCaption);
    baslik("stok_bakiye", m_profile.StokDurumCaption);
    baslik("stok_durum1", m_profile.StokDurumCaption1);
    baslik("stok_bakiye1", m_profile.StokDurumCaption1);
    baslik("stok_durum2", m_profile.StokDurumCaption2);
    baslik("stok_bakiye2", m_profile.StokDurumCaption2);
    baslik("stok_bakiye3", m_profile.StokDurumCaption3);
}

// duzen maps field names to visibility; names that match no model column are skipped. Afterwards
// the caption of sizin_fiat and the two score columns are set from the arguments, and the
// information panel cells are shown or hidden from the same layout.
void TfrmAramaSayfasi::kolonDuzeniUygula(const KolonDuzeni &duzen, bool puanUygulamasi, bool puanDeger)
{
    const QHash<QString, bool> kolonlar = duzen.aramaKolonlari(m_profile.StokDurum);
    for (auto it = kolonlar.cbegin(); it != kolonlar.cend(); ++it) {
        int c = m_model->kolon(it.key());
        // The picture column is bound to IMG or STOK_IMG by the view mode.
        if (c < 0 && (it.key().compare(QLatin1String("IMG"), Qt::CaseInsensitive) == 0
                      || it.key().compare(QLatin1String("STOK_IMG"), Qt::CaseInsensitive) == 0))
            c = 0;
        // The campaign price field has no column of its own in the model, so it is mapped to the
        // model's unbound column.
        if (c < 0 && it.key() == KampanyaFiyatiAlani)
            c = m_model->bagsizKolon();
        if (c >= 0)
            grdArama->setColumnHidden(c, !it.value());
    }
    m_model->setBaslik(m_model->kolon(QStringLiteral("sizin_fiat")), duzen.baslik);
    grdArama->setColumnHidden(m_model->kolon(QStringLiteral("STOKPUAN")), !puanUygulamasi);
    grdArama->setColumnHidden(m_model->kolon(QStringLiteral("STOKPUANDEGER")), !puanDeger);

    pnlGenelIsk->setVisible(duzen.genelGrupGorunur());
    pnlSatirIsk->setVisible(duzen.satirGrupGorunur());
    for (int i = 0; i < 6; ++i)
        m_iskDeger[i]->parentWidget()->setVisible(duzen.gorunur(QStringLiteral("kl_isk%1").arg(i + 1)));
    pnlIsk7->setVisible(duzen.gorunur(QStringLiteral("kl_isk7")));
    pnlListeFiyat->setVisible(duzen.gorunur(QStringLiteral("kl_liste_fiyati")));
    pnlNetMaliyet->setVisible(duzen.gorunur(QStringLiteral("kl_net_maliyet")));
    pnlKdvNetMaliyet->setVisible(duzen.gorunur(QStringLiteral("kl_kdv_dahil_net_maliyet")));
    // Showing or hiding columns changes how text wraps, so the visible rows are measured again.
    gorunurSatirlariBoyutla();
}

void TfrmAramaSayfasi::yetkiUygula(const TYetki &y)
{
    // Column 0 is the picture column.
    grdArama->setColumnHidden(0, !y.RESIM_GOSTER);
    grdArama->setColumnHidden(m_model->kolon(QStringLiteral("muadil")), !y.MUADIL_GOSTER);
    m_muadilMenu->setVisible(y.MUADIL_GOSTER);
    // The sense is inverted: MIKTAR_GOSTERME set to true hides the stock balance.
    grdArama->setColumnHidden(m_model->kolon(QStringLiteral("stok_bakiye")), y.MIKTAR_GOSTERME);
}

// baglam is taken by value and moved into the new delegate.
void TfrmAramaSayfasi::sunumAyarla(GridSunumBaglami baglam, bool dovizGoster, const QString &dovizMetni)
{
    m_lejant->ayarla(dovizGoster, dovizMetni, baglam.muadilVarYok, baglam.kampanya);
    LejantSeridi *lejant = m_lejant;
    // The delegate reads the "call us" text from the legend each time through this closure, so it
    // follows later changes made by ayarla.
    baglam.arayinizYazisi = [lejant] { return lejant->arayinizYazisi(); };
    QAbstractItemDelegate *eski = grdArama->itemDelegate();
    grdArama->setItemDelegate(new AramaGridDelegate(std::move(baglam), grdArama));
    // Only a delegate owned by the grid is deleted. deleteLater leaves it alive until the event
    // loop returns, in case the view is still using it during this call.
    if (eski && eski->parent() == grdArama)
        eski->deleteLater();
    gorunurSatirlariBoyutla();
}

void TfrmAramaSayfasi::kullaniciTipiUygula(int kullaniciTipi)
{
    m_excelMenu->setVisible(kullaniciTipi == 2);
}

void TfrmAramaSayfasi::bilgiPaneliGoster(bool goster)
{
    // Hiding the panel stops urunBilgisiYenile from working and from running its database lookup;
    // showing it refreshes it at once.
    grpUrunBilgi->setVisible(goster);
    if (goster)
        urunBilgisiYenile();
}

bool TfrmAramaSayfasi::bilgiPaneliGorunur() const
{
    // isHidden reports the panel's own flag, so the answer holds even while the page itself is not
    // on screen.
    return !grpUrunBilgi->isHidden();
}

// ---------------------------------------------------------------- criteria

AramaKriterleri TfrmAramaSayfasi::kriterler() const
{
    AramaKriterleri k;
    k.metin = edtHizliArama->text();
    k.marka = cmbMarka->currentText();
    k.aracMarka = cmbAracMarka->currentText();
    k.aracModel = cmbModel->currentText();
    k.muadil = edtMuadil->text();
    k.tamamlayici = edtTamamlayici->text();
    k.orjinalKodu = edtOrjinalKodu->text();
    k.grupKodu = edtGrupKodu->text();
    // An index of -1 leaves da at its default value; the index is passed on, so the criteria can
    // tell "nothing picked" apart from the blank item.
    const auto secim = [](const QComboBox *c, int &index, DegerAciklama &da) {
        index = c->currentIndex();
        if (index >= 0)
            da = {c->itemData(index).toString(), c->itemText(index)};
    };
    secim(cmbAna, k.anaIndex, k.ana);
    secim(cmbAlt1, k.alt1Index, k.alt1);
    secim(cmbAlt2, k.alt2Index, k.alt2);
    secim(cmbDurum, k.durumIndex, k.durum);
    k.kmp = chkKmp->isChecked();
    k.yeni = chkYeni->isChecked();
    k.ldYedek = chkLDYedek->isChecked();
    return k;
}

void TfrmAramaSayfasi::anaGrupDegisti(int index)
{
    // Index -1 and the blank first item are ignored, so clearing the main category leaves cmbAlt1
    // unchanged (Temizle clears it explicitly).
    if (index < 0 || cmbAna->itemText(index).isEmpty())
        return;
    cmbAlt1->clear();
    cmbAlt1->setCurrentIndex(-1);
    const QList<DegerAciklama> gruplar = AramaListeleri::altKategoriler(m_db, cmbAna->itemData(index).toString());
    for (const DegerAciklama &g : gruplar)
        cmbAlt1->addItem(g.aciklama, g.deger);
    cmbAlt1->setCurrentIndex(-1);
}

void TfrmAramaSayfasi::aracMarkaDegisti()
{
    // The model list is emptied first, so an empty vehicle brand ends with an empty model list.
    cmbModel->clear();
    cmbModel->setCurrentIndex(-1);
    const QString marka = cmbAracMarka->currentText();
    if (marka.isEmpty())
        return;
    cmbModel->addItems(AramaListeleri::aracModelleri(m_db, marka));
    cmbModel->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- search

void TfrmAramaSayfasi::bulTiklandi()
{
    try {
        Bul();
    } catch (...) {
        reportError(this, std::current_exception());
    }
}

// Order of checks: permission, page brought to front, connection, then criteria. Only after all
// pass is the model closed and the query run.
void TfrmAramaSayfasi::Bul()
{
    if (!m_user.isSalesman() && !m_user.Aramayapsin) {
        showMessage(QStringLiteral("Arama yapma yetkiniz bulunmamaktadır"), MessageKind::Attention);
        return;
    }
    // A new search moves the history cursor back to its start, so the next "<" begins from the
    // newest entry.
    m_gecmis.imleciSifirla();
    btnBul->setEnabled(false);
    actBul->setEnabled(false);
    // The scope guard re-enables search on every way out, including the early returns below and
    // exceptions from the query.
    const auto bitir = qScopeGuard([this] {
        btnBul->setEnabled(true);
        actBul->setEnabled(true);
    });
    if (sayfayiOneGetir)
        sayfayiOneGetir();
    // The connection check is skipped when ZUVHost is set.
    if (!m_profile.ZUVHost && baglantiKontrol && !baglantiKontrol())
        return;

    const AramaKriterleri k = kriterler();
    if (!k.vrtkontrol()) {
        showMessage(kKriterYok, MessageKind::Attention);
        return;
    }

    // The old result is closed before the new statement runs.
    m_model->kapat();
    Statement q(m_db, aramaCagrisi(m_prosedur));
    for (const auto &[ad, deger] : k.parametreler(m_user.CariKodu, m_user.isSalesman()))
        q.bind(ad, deger);
    q.open();
    // The row count is taken from the statement and used for the empty check, for focus and for
    // the log entry.
    const int sonuc = q.recordCount();
    {
        // The product information follows the focused row, not every row of the fill.
        const QSignalBlocker b(grdArama->selectionModel());
        m_model->doldur(q.result());
    }

    if (sonuc == 0) {
        const QString mesaj = k.bulunamadiMesaji();
        if (!mesaj.isEmpty())
            showMessage(mesaj, MessageKind::Attention);
        edtHizliArama->setFocus();
    } else {
        grdArama->setFocus();
        int ilk = 0;
        // Finds the first visible column so the focus lands on a cell the user can see. For
        // example, with columns 0–2 hidden it stops at 3. The loop never goes past the last
        // column, even when that column is hidden.
        while (ilk < m_model->columnCount() - 1 && grdArama->isColumnHidden(ilk))
            ++ilk;
        grdArama->setCurrentIndex(m_model->index(0, ilk));
        grdArama->scrollToTop();
    }
    gorunurSatirlariBoyutla();
    // This is the single information refresh for the new result, since the fill above blocked the
    // row-change signal.
    urunBilgisiYenile();

    aramaLogla(k, sonuc);
    // Searches run for equivalents (edtMuadil filled by muadilleriGoster) are kept out of the
    // history.
    if (k.muadil.isEmpty())
        m_gecmis.ekle(AramaGecmisiKaydi::from(k));
}

void TfrmAramaSayfasi::aramaLogla(const AramaKriterleri &k, int sonuc)
{
    Statement q(m_db);
    q.add(QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)"));
    q.add(QString());
    q.add(QStringLiteral("VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"));
    // Salesmen are logged by their salesman code and customers by their customer code.
    q.bindText(QStringLiteral("KULLID"), m_user.isSalesman() ? m_user.PlasiyerKodu : m_user.CariKodu);
    q.bindInt(QStringLiteral("TERMINALNO"), m_user.TerninalNo);
    q.bindText(QStringLiteral("KISIT1"), k.ozet());
    q.bindInt(QStringLiteral("SONUC"), sonuc);
    // The active time comes from the host callback, or 0 when none is set.
    q.bindDouble(QStringLiteral("AKTIFSURE"), aktifDakika ? aktifDakika() : 0.0);
    q.exec();
}

void TfrmAramaSayfasi::Temizle()
{
    metinVeMarkaBosalt();
    for (QLineEdit *e : {edtMuadil, edtTamamlayici, edtGrupKodu, edtOrjinalKodu})
        e->clear();
    // Setting index 0 may fire aracMarkaDegisti and reload models; cmbModel is still cleared
    // below, so the page ends with no model list either way.
    cmbAracMarka->setCurrentIndex(cmbAracMarka->count() > 0 ? 0 : -1);
    for (QCheckBox *c : {chkKmp, chkYeni, chkLDYedek})
        c->setChecked(false);
    cmbModel->setCurrentIndex(-1);
    // anaGrupDegisti ignores index -1, so the subcategories are cleared explicitly below.
    cmbAna->setCurrentIndex(-1);
    cmbDurum->setCurrentIndex(-1);
    cmbAlt2->setCurrentIndex(-1);
    cmbAlt1->clear();
    cmbModel->clear();
    m_model->kapat();
    urunBilgisiYenile();
    if (sayfayiOneGetir)
        sayfayiOneGetir();
    edtHizliArama->setFocus();
    // Clearing also restarts history browsing from the newest entry.
    m_gecmis.imleciSifirla();
}

// Each press steps one entry back through m_gecmis and writes it into the criteria; no search runs
// until Bul.
void TfrmAramaSayfasi::AramaGecmisiYukle()
{
    const AramaGecmisiKaydi &e = m_gecmis.geri();
    edtHizliArama->setText(e.metin);
    chkKmp->setChecked(e.kmp);
    chkYeni->setChecked(e.yeni);
    markaYaz(e.marka);
    // This order matters: setting the vehicle brand fires aracMarkaDegisti, which loads that
    // brand's models before the next line looks the model up. A name not in the list gives -1 and
    // clears the selection.
    cmbAracMarka->setCurrentIndex(cmbAracMarka->findText(e.aracMarka));
    cmbModel->setCurrentIndex(cmbModel->findText(e.aracModel));
    // The stock status is restored by its index in cmbDurum rather than by its text.
    cmbDurum->setCurrentIndex(e.durumIndex);
    edtGrupKodu->setText(e.grupKodu);
    edtOrjinalKodu->setText(e.orjinalKodu);
}

// Mode 1 is the catalog view: column 0 shows STOK_IMG at 200 pixels and searches use ap_ListeNew.
// Any other mode is the list view: IMG at 42 pixels and ap_Liste. It takes effect on the next Bul.
void TfrmAramaSayfasi::gorunumUygula(int mod)
{
    const bool katalog = mod == 1;
    m_model->setKolonAlani(0, katalog ? QStringLiteral("STOK_IMG") : QStringLiteral("IMG"));
    grdArama->setColumnWidth(0, katalog ? 200 : 42);
    btnGorunum->setText(katalog ? QStringLiteral("Liste Görünüm") : QStringLiteral("Katalog Görünüm"));
    btnGorunum->setProperty("Tag", mod);
    m_prosedur = katalog ? QStringLiteral("ap_ListeNew") : QStringLiteral("ap_Liste");
}

void TfrmAramaSayfasi::gorunumDegistir()
{
    if (!vrtkontrol()) {
        showMessage(kKriterYok, MessageKind::Attention);
        return;
    }
    // Toggles between 0 and 1 using the mode stored in "Tag", then searches again in the new view.
    gorunumUygula(btnGorunum->property("Tag").toInt() == 1 ? 0 : 1);
    Bul();
}

void TfrmAramaSayfasi::musteriDegisti()
{
    if (sepetSayfasiOnde && sepetSayfasiOnde())
        return; // the basket reloads itself for the new customer
    // With criteria present the result is refreshed for the new customer; otherwise the page is
    // cleared.
    if (vrtkontrol())
        Bul();
    else
        Temizle();
}

void TfrmAramaSayfasi::hizliAramayaOdaklan()
{
    edtHizliArama->setFocus();
}

void TfrmAramaSayfasi::markaYaz(const QString &marka)
{
    // An exact list item is selected; any other text is put into the edit field as typed.
    const int i = cmbMarka->findText(marka);
    if (i >= 0)
        cmbMarka->setCurrentIndex(i);
    else
        cmbMarka->setEditText(marka);
}

void TfrmAramaSayfasi::metinVeMarkaIleAra(const QString &metin, const QString &marka)
{
    edtHizliArama->setText(metin);
    markaYaz(marka);
    // click() goes through actBul and bulTiklandi, so errors are reported. While a search has the
    // button disabled, the click does nothing.
    btnBul->click();
}

// Puts a widget to the right of the grid. The grid is moved into a horizontal row at its old place
// in the vertical layout, and that row keeps stretch 1.
void TfrmAramaSayfasi::yanAlanEkle(QWidget *alan)
{
    auto *l = static_cast<QVBoxLayout *>(layout());
    const int yer = l->indexOf(grdArama);
    l->removeWidget(grdArama);
    auto *sira = new QHBoxLayout;
    sira->setSpacing(l->spacing());
    sira->addWidget(grdArama, 1);
    sira->addWidget(alan);
    l->insertLayout(yer, sira, 1);
}

void TfrmAramaSayfasi::metinVeMarkaBosalt()
{
    edtHizliArama->clear();
    // Index 0 is selected first and the edit text is then blanked, so the brand box ends up empty.
    cmbMarka->setCurrentIndex(cmbMarka->count() > 0 ? 0 : -1);
    cmbMarka->setEditText(QString());
}

void TfrmAramaSayfasi::tedarikciListesi()
{
    // Opened modally with the supplier list; Secilen holds the choice and stays empty when nothing
    // was chosen.
    TfrmTedarikci w(AramaListeleri::tedarikciler(m_db), this);
    modal(w);
    window()->activateWindow(); // the keys go back to the search page
    if (!w.Secilen.isEmpty())
        markaYaz(w.Secilen);
    // Searches whenever the brand box holds text after the dialog, including a brand that was
    // already there when the dialog was cancelled.
    if (!cmbMarka->currentText().isEmpty())
        Bul();
}

void TfrmAramaSayfasi::stokKoduKopyala()
{
    // Copies the display data of the current cell, in whichever column the focus is.
    const QModelIndex i = grdArama->currentIndex();
    if (i.isValid())
        QApplication::clipboard()->setText(m_model->data(i).toString());
}

int TfrmAramaSayfasi::modal(QDialog &dialog)
{
    // The host can run dialogs its own way through modalCalistir; without it, exec() is used.
    return modalCalistir ? modalCalistir(dialog) : dialog.exec();
}

// ---------------------------------------------------------------- grid and panel

void TfrmAramaSayfasi::urunBilgisiYenile()
{
    if (grpUrunBilgi->isHidden())
        return;
    const int row = grdArama->currentIndex().row();
    // With no open result, no rows or no current row, every field is blanked and the database
    // lookup is skipped.
    const bool var = m_model->acik() && m_model->rowCount() > 0 && row >= 0;
    const auto alan = [this, row, var](const char *ad) {
        return var ? m_model->alan(row, QString::fromLatin1(ad)) : QVariant();
    };
    lblListeFiat->setText(paraMetni(alan("liste_fiat")));
    for (int i = 0; i < 7; ++i)
        m_iskDeger[i]->setText(oranMetni(alan(QStringLiteral("ORAN%1").arg(i + 1).toLatin1().constData())));
    lblNetMaliyet->setText(paraMetni(alan("netmaliyet")));
    lblKdvNetMaliyet->setText(paraMetni(alan("KDVNETMALIYET")));
    memBilgi->clear();
    if (var)
        memBilgi->setPlainText(AramaListeleri::stokBilgisi(m_db, alan("STOK_KODU").toString()));
}

void TfrmAramaSayfasi::gorunurSatirlariBoyutla()
{
    // Rows grow to fit their text; only the rows in sight are measured, so a big answer
    // costs no more than a small one.
    if (m_model->rowCount() == 0)
        return;
    // rowAt gives -1 when no row is at that point. An empty top means row 0. An empty bottom means
    // the rows end above the viewport edge, so son is capped at the last row or at ilk+60. For
    // example, 10 rows that all fit give min(9, 0 + 60) = 9.
    const int ilk = std::max(0, grdArama->rowAt(0));
    int son = grdArama->rowAt(grdArama->viewport()->height());
    if (son < 0)
        son = std::min(m_model->rowCount() - 1, ilk + 60);
    for (int r = ilk; r <= son; ++r)
        grdArama->resizeRowToContents(r);
}

bool TfrmAramaSayfasi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdArama) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Enter on a result row adds that product to the basket instead of starting a search,
            // and consumes the key.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_model->acik()
                && m_model->rowCount() > 0) {
                // With no current row the first row is used.
                const int row = std::max(0, grdArama->currentIndex().row());
                // The add-to-basket dialog listens here once the basket is built.
                Q_EMIT sepeteEkle(m_model->alan(row, QStringLiteral("stok_kodu")).toString(), QStringLiteral("liste"));
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // While the grid has focus, btnBul stops being default, so keyPressEvent does not turn
            // Enter into a new search; leaving the grid restores it.
            btnBul->setDefault(false);
        } else if (event->type() == QEvent::FocusOut) {
            btnBul->setDefault(true);
        } else if (event->type() == QEvent::Resize) {
            gorunurSatirlariBoyutla();
        }
    } else if (watched == edtHizliArama && event->type() == QEvent::MouseButtonDblClick) {
        edtHizliArama->selectAll();
        return true;
    } else if (watched == lblTedarikci && event->type() == QEvent::MouseButtonRelease) {
        try {
            tedarikciListesi();
        } catch (...) {
            reportError(this, std::current_exception());
        }
        // The release is consumed whether or not the supplier list raised an error.
        return true;
    } else if (watched == memBilgi) {
        // The information text is not for copying.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy))
            return true;
        // Any key release inside the information text also empties the clipboard.
        if (event->type() == QEvent::KeyRelease)
            QApplication::clipboard()->clear();
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmAramaSayfasi::keyPressEvent(QKeyEvent *event)
{
    // Enter that reaches the page unhandled runs a search, but only while btnBul is default (focus
    // not in the grid) and enabled (no search running).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && btnBul->isDefault()
        && btnBul->isEnabled()) {
        event->accept();
        bulTiklandi();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmAramaSayfasi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time the page is shown, typing goes straight into the quick-search box.
    edtHizliArama->setFocus();
}

// ---------------------------------------------------------------- equivalents and complementary products

void TfrmAramaSayfasi::muadilKur()
{
    // Wraps a callable so that an exception from it is reported on this page rather than escaping
    // the signal.
    const auto korumali = [this](auto is) {
        return [this, is] {
            try {
                is();
            } catch (...) {
                reportError(this, std::current_exception());
            }
        };
    };
    m_muadilMenu->setEnabled(true);
    connect(m_muadilMenu, &QAction::triggered, this, korumali([this] { muadilleriGoster(); }));
    auto *tamamlayici = m_menu->findChild<QAction *>(QStringLiteral("mnTamamlayiciUrunler"));
    tamamlayici->setEnabled(true);
    connect(tamamlayici, &QAction::triggered, this, korumali([this] { tamamlayicilariGoster(); }));
    connect(grdArama, &QAbstractItemView::doubleClicked, this,
            [this, korumali](const QModelIndex &index) { korumali([this, index] { hucreCiftTiklandi(index); })(); });
}

void TfrmAramaSayfasi::hucreCiftTiklandi(const QModelIndex &index)
{
    // Clicks on an empty or closed result do nothing.
    if (!index.isValid() || !m_model->acik() || m_model->rowCount() == 0)
        return;
    const int row = index.row();
    // aramaHucreEylemi picks the action from the field bound to the clicked column and from the
    // row's IMG value.
    switch (aramaHucreEylemi(m_model->kolonAlani(index.column()), m_model->alan(row, QStringLiteral("IMG")))) {
    case AramaHucreEylemi::Resim:
        // The picture is shown only when the host supplies resimGoster.
        if (resimGoster)
            resimGoster(m_model->alan(row, QStringLiteral("stok_kodu")).toString(),
                        m_model->alan(row, QStringLiteral("stok_adi")).toString());
        break;
    case AramaHucreEylemi::Muadil:
        muadilleriGoster();
        break;
    case AramaHucreEylemi::Tamamlayici:
        tamamlayicilariGoster();
        break;
    case AramaHucreEylemi::Sepet:
        Q_EMIT sepeteEkle(m_model->alan(row, QStringLiteral("stok_kodu")).toString(), QStringLiteral("liste"));
        break;
    case AramaHucreEylemi::Yok:
        break;
    }
}

void TfrmAramaSayfasi::muadilleriGoster()
{
    const int row = grdArama->currentIndex().row();
    if (!m_model->acik() || row < 0 || row >= m_model->rowCount())
        return;
    // Rows with no equivalents (a count of 0 or less) do nothing.
    if (m_model->alan(row, QStringLiteral("muadil")).toInt() <= 0)
        return;
    const QString kod = m_model->alan(row, QStringLiteral("muadil_kod")).toString();
    // The host decides whether equivalents open in their own window or replace the page's result.
    if (muadilAyriEkran && muadilAyriEkran()) {
        muadilPenceresiAc(kod);
        return;
    }
    // The page is cleared first, so the search runs on the equivalent group alone.
    Temizle();
    edtMuadil->setText(kod);
    // The hidden criterion is cleared after the search, even when Bul throws, so later searches do
    // not carry it.
    const auto bosalt = qScopeGuard([this] { edtMuadil->clear(); });
    Bul();
}

void TfrmAramaSayfasi::muadilPenceresiAc(const QString &muadilKod)
{
    // The dialog copies the grid's visible status and balance columns and their captions, so it
    // shows what the page shows.
    TfrmMuadilSiparis w(m_db, m_user.CariKodu, m_user.isSalesman(), this);
    w.fMuadilID = muadilKod;
    const auto kolon = [this](const char *alan) { return m_model->kolon(QString::fromLatin1(alan)); };
    // A column counts as visible only if the model has it and the grid is not hiding it.
    const auto gorunur = [&](const char *alan) { return kolon(alan) >= 0 && !grdArama->isColumnHidden(kolon(alan)); };
    const auto baslik = [&](const char *alan) {
        return kolon(alan) >= 0 ? m_model->headerData(kolon(alan), Qt::Horizontal).toString() : QString();
    };
    w.fStokDurumVisible = gorunur("stok_durum");
    w.fStokDurum1Visible = gorunur("stok_durum1");
    w.fStokDurum2Visible = gorunur("stok_durum2");
    w.fStokBakiyeVisible = gorunur("stok_bakiye");
    w.fStokBakiye1Visible = gorunur("stok_bakiye1");
    w.fStokBakiye2Visible = gorunur("stok_bakiye2");
    w.fKoliAdetVisible = gorunur("br2_payda");
    w.fStokBakiyeCaption = baslik("stok_bakiye");
    w.fStokBakiye1Caption = baslik("stok_bakiye1");
    w.fStokBakiye2Caption = baslik("stok_bakiye2");
    // The basket and picture callbacks are passed on from the host; muadilPenceresiHazirla may
    // adjust the dialog before it opens.
    w.sepeteSatirEkle = muadilSepeteEkle;
    w.resimGoster = resimGoster;
    if (muadilPenceresiHazirla)
        muadilPenceresiHazirla(w);
    modal(w);
}

void TfrmAramaSayfasi::tamamlayicilariGoster()
{
    const int row = grdArama->currentIndex().row();
    if (!m_model->acik() || row < 0 || row >= m_model->rowCount())
        return;
    // Only rows whose tamamlayici value is exactly 1 have complementary products.
    if (m_model->alan(row, QStringLiteral("tamamlayici")).toInt() != 1)
        return;
    TfrmTamamlayiciUrun w(m_db, this);
    w.stok_kodu = m_model->alan(row, QStringLiteral("stok_kodu")).toString();
    // When the dialog asks for a group's members, the page clears itself, searches with the given
    // key in the hidden edit, and clears that edit again afterwards.
    w.uyeleriAra = [this](const QString &kriter) {
        Temizle();
        edtTamamlayici->setText(kriter);
        const auto bosalt = qScopeGuard([this] { edtTamamlayici->clear(); });
        Bul();
    };
    modal(w);
}
