/*
 * A QObject controller that fills three pages handed in by its owner: unapproved orders, approved
 * orders, and order balances for a date range. Each order page pairs a header grid with a detail
 * grid; all detail lines of the customer are loaded once and a proxy filter shows only the lines
 * of the focused header, refiltered whenever that header's current row changes. Context menus add
 * an approved order's content or a balance line to the basket, or hand the balance grid to an
 * export callback. The same file holds the balance dialogs by stock or by customer, the request
 * and suggestion dialog, and iadeBaslat, which records a return request and opens its page.
 */
#include "TfrmSiparisSayfasi.h"

#include "AramaGridDelegate.h"
#include "GridSunum.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "SiparisTakipVeri.h"
#include "TProgramUser.h"

#include <QAction>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSortFilterProxyModel>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Display format for the amount columns.
const QString kTutar = QStringLiteral(",0.00;-,0.00");

// Accepts any model, including the detail proxy or nullptr; TfrmMusteriSiparis sets its model
// later.
QTableView *yeniGrid(QWidget *parent, QAbstractItemModel *model, const char *ad)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QLatin1String(ad));
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->setWordWrap(false);
    return g;
}

// Field names the model lacks (kolon below 0) are skipped, so hiding never touches a wrong column.
void kolonGizle(QTableView *g, const ListeModeli *m, const QStringList &alanlar)
{
    for (const QString &a : alanlar)
        if (const int c = m->kolon(a); c >= 0)
            g->setColumnHidden(c, true);
}

// The focused row of a grid, -1 when none (the first row when only the list has rows).
int odak(const QTableView *g)
{
    const QModelIndex i = g->currentIndex();
    if (i.isValid())
        return i.row();
    return g->model()->rowCount() > 0 ? 0 : -1;
}

} // namespace

// Layouts are installed straight onto the given pages, so none of them may have a layout already;
// the pages are not owned here.
TfrmSiparisSayfasi::TfrmSiparisSayfasi(Connection &db, TProgramUser &user, QWidget *onaylanmamis, QWidget *onaylanmis,
                                       QWidget *bakiye, QObject *parent)
    : QObject(parent), m_db(db), m_user(user)
{
    siparisSayfasiKur(m_bekleyen, onaylanmamis, false);
    siparisSayfasiKur(m_onayli, onaylanmis, true);

    // Only the approved page gets the add-to-basket menu; the menu is parented to its grid and
    // goes with it.
    auto *menu = new QMenu(m_onayli.baslik);
    QAction *sepeteEkle = menu->addAction(QStringLiteral("Sipariş içeriğini sepete ekle"));
    sepeteEkle->setObjectName(QStringLiteral("mnSiparisSepeteEkle"));
    connect(sepeteEkle, &QAction::triggered, this, [this] { siparisIcerigiSepeteEkle(); });
    m_onayli.baslik->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the context object, so the connection ends when the menu does.
    connect(m_onayli.baslik, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &p) { menu->popup(m_onayli.baslik->viewport()->mapToGlobal(p)); });

    // Order balances.
    m_bakiye = new ListeModeli({{QStringLiteral("FISNO"), QStringLiteral("Sipariş No")},
                                {QStringLiteral("sthar_tarih"), QStringLiteral("Tarihi"), {}, true},
                                {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu")},
                                {QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı")},
                                {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu")},
                                {QStringLiteral("MARKA"), QStringLiteral("Marka")},
                                {QStringLiteral("muadil"), QStringLiteral("Muadil")},
                                {QStringLiteral("STOK_DURUM"), QStringLiteral("Stok Durumu")},
                                {QStringLiteral("STOK_BAKIYE"), QStringLiteral("Bakiye")},
                                {QStringLiteral("STHAR_GCMIK"), QStringLiteral("Sipariş Miktarı")},
                                {QStringLiteral("TESLIMMIK"), QStringLiteral("Gönderilen Miktar")},
                                {QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar")}},
                               this);
    auto *v = new QVBoxLayout(bakiye);
    auto *ust = new QHBoxLayout;
    m_ilk = new QDateEdit(bakiye);
    m_ilk->setObjectName(QStringLiteral("dtBaslangic"));
    m_son = new QDateEdit(bakiye);
    m_son->setObjectName(QStringLiteral("dtBitis"));
    // Both date edits get the same popup and day.month.year display.
    for (QDateEdit *d : {m_ilk, m_son}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    auto *getir = new QPushButton(QStringLiteral("Getir"), bakiye);
    getir->setObjectName(QStringLiteral("btnBakiyeGetir"));
    connect(getir, &QPushButton::clicked, this, [this] { bakiyeleriGetir(); });
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), bakiye));
    ust->addWidget(m_ilk);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), bakiye));
    ust->addWidget(m_son);
    ust->addWidget(getir);
    m_bakiyeIslem = new QPushButton(QStringLiteral("Sipariş İşlemleri"), bakiye);
    m_bakiyeIslem->setObjectName(QStringLiteral("btnSiparisIslemleri"));
    // Disabled at start; the modelReset connection below keeps it enabled only while the balance
    // list has rows.
    m_bakiyeIslem->setEnabled(false);
    connect(m_bakiyeIslem, &QPushButton::clicked, this, [this] {
        // Rows are checked again at click time, and an unset bakiyeIslemleri makes the click do
        // nothing.
        if (bakiyeIslemleri && m_bakiye->rowCount() > 0)
            bakiyeIslemleri();
    });
    connect(m_bakiye, &QAbstractItemModel::modelReset, m_bakiyeIslem,
            [this] { m_bakiyeIslem->setEnabled(m_bakiye->rowCount() > 0); });
    ust->addWidget(m_bakiyeIslem);
    ust->addStretch(1);
    v->addLayout(ust);
    m_bakiyeGrid = yeniGrid(bakiye, m_bakiye, "grdSiparisBakiye");
    // STOK_BAKIYE is hidden from view but stays readable from the model.
    kolonGizle(m_bakiyeGrid, m_bakiye, {QStringLiteral("STOK_BAKIYE")});
    v->addWidget(m_bakiyeGrid, 1);
    // The default range runs from 1 January of the previous year to 31 December of the current
    // year.
    tarihleriAyarla(QDate::currentDate());

    // The grids' number formats and the stock status icons and hints.
    GridSunumBaglami sunum;
    // The delegates start with only the database set; sunumAyarla fills the salesman and display
    // settings later.
    sunum.db = &m_db;
    // One delegate per grid, parented to that grid.
    for (QTableView *g : {m_bekleyen.baslik, m_bekleyen.satir, m_onayli.baslik, m_onayli.satir, m_bakiyeGrid})
        g->setItemDelegate(new AramaGridDelegate(sunum, g));

    auto *bmenu = new QMenu(m_bakiyeGrid);
    QAction *excel = bmenu->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mnBakiyeExcel"));
    connect(excel, &QAction::triggered, this, [this] {
        // With excelAktar unset the action does nothing.
        if (excelAktar)
            excelAktar(m_bakiyeGrid);
    });
    QAction *bsepet = bmenu->addAction(QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"));
    bsepet->setObjectName(QStringLiteral("mnBakiyeSepeteEkle"));
    connect(bsepet, &QAction::triggered, this, [this] { bakiyeSepeteEkle(); });
    m_bakiyeGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_bakiyeGrid, &QWidget::customContextMenuRequested, bmenu,
            [this, bmenu](const QPoint &p) { bmenu->popup(m_bakiyeGrid->viewport()->mapToGlobal(p)); });
}

void TfrmSiparisSayfasi::sunumAyarla(const GridSunumBaglami &sunum)
{
    // Grids whose delegate is not an AramaGridDelegate are skipped.
    for (QTableView *g : {m_bekleyen.baslik, m_bekleyen.satir, m_onayli.baslik, m_onayli.satir, m_bakiyeGrid})
        if (auto *d = qobject_cast<AramaGridDelegate *>(g->itemDelegate())) {
            // Only three fields are overwritten; the rest of each delegate's context, including
            // the database, is kept.
            GridSunumBaglami b = d->baglam();
            b.plasiyer = sunum.plasiyer;
            b.muadilVarYok = sunum.muadilVarYok;
            b.arayinizYazisi = sunum.arayinizYazisi;
            d->setBaglam(std::move(b));
        }
}

// Builds one order page; onay selects the approved page's object names and leaves its approval
// columns visible.
void TfrmSiparisSayfasi::siparisSayfasiKur(SiparisSayfasi &s, QWidget *sayfa, bool onay)
{
    s.basliklar = new ListeModeli({{QStringLiteral("siparis_no"), QStringLiteral("Siparis No")},
                                   {QStringLiteral("tarih"), QStringLiteral("Tarih"), {}, true},
                                   {QStringLiteral("entegre_no"), QStringLiteral("Entegre No")},
                                   {QStringLiteral("onaylayan"), QStringLiteral("Onaylayan")},
                                   {QStringLiteral("AKTARAN"), QStringLiteral("Aktaran")},
                                   {QStringLiteral("onay_tarih"), QStringLiteral("Aktarım Tarihi"), {}, true},
                                   {QStringLiteral("genel_toplam"), QStringLiteral("Genel Toplam"), kTutar},
                                   {QStringLiteral("siparis_not"), QStringLiteral("Mesaj")},
                                   {QStringLiteral("siparis_yanit"), QStringLiteral("Yanıt")}},
                                  this);
    s.satirlar = new ListeModeli({{QStringLiteral("siparis_no"), QStringLiteral("Siparis No")},
                                  {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu")},
                                  {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı")},
                                  {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu")},
                                  {QStringLiteral("KAYIT_ID"), QStringLiteral("Kaydeden")},
                                  {QStringLiteral("GONDEREN_ID"), QStringLiteral("Gönderen")},
                                  {QStringLiteral("miktar"), QStringLiteral("Miktar")},
                                  {QStringLiteral("net_fiat"), QStringLiteral("Net Fiyat"), kTutar},
                                  {QStringLiteral("nettutar"), QStringLiteral("Net Tutar"), kTutar},
                                  {QStringLiteral("kdvnettutar"), QStringLiteral("Kdv Dahil Net Tutar "), kTutar}},
                                 this);
    s.filtre = new QSortFilterProxyModel(this);
    s.filtre->setSourceModel(s.satirlar);
    // The proxy matches on the order-number column only; satirlariSuz sets the pattern.
    s.filtre->setFilterKeyColumn(s.satirlar->kolon(QStringLiteral("siparis_no")));

    auto *v = new QVBoxLayout(sayfa);
    auto *bolme = new QSplitter(Qt::Vertical, sayfa);
    // Headers sit above the details in a vertical splitter, so the user can resize the two.
    s.baslik = yeniGrid(bolme, s.basliklar, onay ? "grdOnaylanmisSiparis" : "grdOnaylanmamisSiparis");
    auto *alt = new QWidget(bolme);
    auto *av = new QVBoxLayout(alt);
    av->setContentsMargins(0, 0, 0, 0);
    av->addWidget(new QLabel(QStringLiteral("Stok Bilgileri"), alt));
    s.satir = yeniGrid(alt, s.filtre, onay ? "grdOnaylanmisSiparisDetay" : "grdOnaylanmamisSiparisDetay");
    av->addWidget(s.satir);
    v->addWidget(bolme);
    // The detail grid hides the order number because its header row already shows it.
    kolonGizle(s.satir, s.satirlar, {QStringLiteral("siparis_no")});
    // The pending page hides the approval and transfer fields and who saved or sent each line.
    if (!onay) {
        kolonGizle(s.baslik, s.basliklar,
                   {QStringLiteral("entegre_no"), QStringLiteral("onaylayan"), QStringLiteral("AKTARAN"),
                    QStringLiteral("onay_tarih"), QStringLiteral("siparis_yanit")});
        kolonGizle(s.satir, s.satirlar, {QStringLiteral("KAYIT_ID"), QStringLiteral("GONDEREN_ID")});
    }
    // s is m_bekleyen or m_onayli, members that live as long as this object, so capturing its
    // address in the lambda is valid for the connection's life.
    SiparisSayfasi *sp = &s;
    connect(s.baslik->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, sp] { satirlariSuz(*sp); });
}

void TfrmSiparisSayfasi::satirlariSuz(SiparisSayfasi &s)
{
    const int r = odak(s.baslik);
    const QString no = r < 0 ? QStringLiteral("\x01") : s.basliklar->alan(r, QStringLiteral("siparis_no")).toString();
    // Escaped and anchored for an exact match: order 12 does not also show the lines of order 123.
    s.filtre->setFilterRegularExpression(QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(no))));
    // Columns are fitted to the rows left after filtering.
    kolonlariSigdir(s.satir);
}

void TfrmSiparisSayfasi::siparisleriYukle(bool onay)
{
    // Nothing is loaded while acik() is false.
    if (!acik())
        return;
    SiparisSayfasi &s = onay ? m_onayli : m_bekleyen;
    // Both models are closed first, so when the header list comes back empty the details stay
    // closed and satirlariSuz filters an empty model.
    s.basliklar->kapat();
    s.satirlar->kapat();
    s.basliklar->doldur(siparisListesi(m_db, m_user.CariKodu, onay));
    if (s.basliklar->rowCount() > 0) {
        // Details are fetched only when headers exist; focusing the first header fires
        // currentRowChanged, and the call to satirlariSuz below covers the empty case, where no
        // signal fires.
        s.satirlar->doldur(siparisSatirlari(m_db, m_user.CariKodu, onay));
        s.baslik->setCurrentIndex(s.basliklar->index(0, 0));
    }
    kolonlariSigdir(s.baslik);
    satirlariSuz(s);
}

void TfrmSiparisSayfasi::siparisIcerigiSepeteEkle()
{
    if (!askQuestion(QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?")))
        return;
    // odak falls back to row 0, so the action works on the first order before the user clicks one.
    const int r = odak(m_onayli.baslik);
    if (m_onayli.basliklar->acik() && r >= 0)
        siparisiSepeteEkle(m_db, m_onayli.basliklar->alan(r, QStringLiteral("siparis_no")).toInt(), SepetOturum::of(m_user));
    showMessage(QStringLiteral("Siparişin tüm kalemleri sepete eklendi"), MessageKind::Positive);
}

void TfrmSiparisSayfasi::tarihleriAyarla(const QDate &bugun)
{
    // Worked case: with today in year Y the range is 01.01.(Y−1) to 31.12.Y.
    m_ilk->setDate(QDate(bugun.year() - 1, 1, 1));
    m_son->setDate(QDate(bugun.year(), 12, 31));
}

void TfrmSiparisSayfasi::bakiyeleriGetir()
{
    if (!acik())
        return;
    m_bakiye->kapat();
    // The whole balance list is replaced with the rows for the chosen range and the user's
    // customer code.
    m_bakiye->doldur(siparisBakiyeleri(m_db, m_user.CariKodu, m_ilk->date(), m_son->date()));
    kolonlariSigdir(m_bakiyeGrid);
}

void TfrmSiparisSayfasi::bakiyeSepeteEkle()
{
    if (!askQuestion(QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz")))
        return;
    // The question comes first; an unfilled list or no focused row then returns without a message.
    const int r = odak(m_bakiyeGrid);
    if (!m_bakiye->acik() || r < 0)
        return;
    // Only the order number, stock code and remaining quantity of the focused row are passed on.
    BakiyeSatiri satir;
    satir.fisNo = m_bakiye->alan(r, QStringLiteral("FISNO")).toString();
    satir.stokKodu = m_bakiye->alan(r, QStringLiteral("stok_kodu")).toString();
    satir.kalanMiktar = m_bakiye->alan(r, QStringLiteral("KALANMIK")).toDouble();
    // Today's date goes with the row.
    bakiyeyiSepeteEkle(m_db, SepetOturum::of(m_user), satir, QDate::currentDate());
    showMessage(QStringLiteral("Sipariş Bakiyesi ") + satir.stokKodu + QStringLiteral(" Kodlu stok ")
                    + genelSayi(satir.kalanMiktar) + QStringLiteral(" adet olarak eklendi"),
                MessageKind::Positive);
}

// ---------------------------------------------------------------- order balance dialogs

TfrmMusteriSiparis::TfrmMusteriSiparis(const QString &baslik, QWidget *parent) : QDialog(parent)
{
    // Shared base of both balance dialogs: a grid without a model until a subclass calls listele.
    setWindowTitle(baslik);
    auto *v = new QVBoxLayout(this);
    m_grid = yeniGrid(this, nullptr, "grdBakiye");
    v->addWidget(m_grid, 1);
    auto *butonlar = new QDialogButtonBox(this);
    QPushButton *tamam = butonlar->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(butonlar);
    resize(760, 420);
}

void TfrmMusteriSiparis::listele(ListeModeli *model)
{
    // The dialog does not take ownership of the model here; each subclass creates it with the
    // dialog as parent.
    m_grid->setModel(model);
    kolonlariSigdir(m_grid);
    // Wide enough to show every column, as far as the screen allows.
    const QMargins kenar = layout()->contentsMargins();
    // Needed width is the header length plus frame, scroll bar and layout margins: 900 + 2×1 + 16
    // + 9 + 9 = 936.
    const int gerekli = m_grid->horizontalHeader()->length() + 2 * m_grid->frameWidth()
                        + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kenar.left() + kenar.right();
    // Without a screen the limit equals the needed width.
    const int ekran = screen() ? screen()->availableGeometry().width() - 40 : gerekli;
    // The width never drops below its current value and never exceeds the screen limit unless the
    // current width already does; with width 760 and limit 1880, 936 stays 936 and 2000 becomes
    // 1880.
    resize(std::clamp(gerekli, width(), std::max(width(), ekran)), height());
}

TfrmMusteriSiparis::TfrmMusteriSiparis(Connection &db, const QString &stokKodu, QWidget *parent)
    : TfrmMusteriSiparis(QStringLiteral("Müşteri Sipariş Bakiyeleri"), parent)
{
    setObjectName(QStringLiteral("TfrmMusteriSiparis"));
    // Shows every customer with an open order for one stock code.
    auto *m = new ListeModeli({{QStringLiteral("STHAR_TARIH"), QStringLiteral("Tarih"), {}, true},
                               {QStringLiteral("FISNO"), QStringLiteral("Fiş No")},
                               {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu")},
                               {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim")},
                               {QStringLiteral("STHAR_GCMIK"), QStringLiteral("Sipariş Miktarı")},
                               {QStringLiteral("TESLIMMIK"), QStringLiteral("Teslim Miktarı")},
                               {QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar")}},
                              this);
    // Filled in the constructor, so a failing query throws out of it and no dialog is built.
    m->doldur(stokMusteriSiparisleri(db, stokKodu));
    listele(m);
}

TfrmMusteriSiparisCari::TfrmMusteriSiparisCari(Connection &db, const QString &cariKodu, QWidget *parent)
    : TfrmMusteriSiparis(QStringLiteral("Müşteri bazında sipariş bakiyeleri"), parent)
{
    setObjectName(QStringLiteral("TfrmMusteriSiparisCari"));
    auto *m = new ListeModeli({{QStringLiteral("sthar_tarih"), QStringLiteral("Tarih"), {}, true},
                               {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu")},
                               {QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı")},
                               {QStringLiteral("STHAR_GCMIK"), QStringLiteral("Sipariş Miktarı")},
                               {QStringLiteral("TESLIMMIK"), QStringLiteral("Teslim Miktarı")},
                               {QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar")}},
                              this);
    // The same balance query as the balance page, over a fixed wide date range, for one customer.
    m->doldur(siparisBakiyeleri(db, cariKodu, QDate(1900, 1, 1), QDate(2050, 12, 31)));
    listele(m);
}

// ---------------------------------------------------------------- request or suggestion

TfrmIstekSikayet::TfrmIstekSikayet(Connection &db, const TProgramUser &user, QWidget *parent)
    : QDialog(parent), m_db(db), m_user(user)
{
    setObjectName(QStringLiteral("TfrmIstekSikayet"));
    setWindowTitle(QStringLiteral("İstek Öneri Bildirimi"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz..."), this));
    m_mesaj = new QPlainTextEdit(this);
    m_mesaj->setObjectName(QStringLiteral("memMesaj"));
    // The filter below sees the editor's key presses before the editor does.
    m_mesaj->installEventFilter(this);
    v->addWidget(m_mesaj, 1);
    auto *butonlar = new QDialogButtonBox(this);
    QPushButton *gonderButon = butonlar->addButton(QStringLiteral("Gönder"), QDialogButtonBox::AcceptRole);
    gonderButon->setObjectName(QStringLiteral("btnGonder"));
    QPushButton *iptal = butonlar->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(gonderButon, &QPushButton::clicked, this, &TfrmIstekSikayet::gonder);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    v->addWidget(butonlar);
    resize(460, 280);
}

bool TfrmIstekSikayet::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter never reach the editor, so typing cannot add a line break.
    if (watched == m_mesaj && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmIstekSikayet::gonder()
{
    // Only a completely empty text is refused; a text of spaces passes.
    if (m_mesaj->toPlainText().isEmpty()) {
        showMessage(QStringLiteral("Mesaj Boş geçilemez"), MessageKind::Attention);
        return;
    }
    // accept runs only after the save returns, so a throwing save leaves the dialog open.
    istekOneriKaydet(m_db, SepetOturum::of(m_user), m_mesaj->toPlainText());
    accept();
}

// ---------------------------------------------------------------- returns

int iadeBaslat(Connection &db, const TProgramUser &user, const QString &iadeUrl, const std::function<void(const QUrl &)> &ac)
{
    // For a salesman the request carries the salesman code and an empty name; otherwise it carries
    // the terminal number as text and the customer name.
    const bool plasiyer = user.isSalesman();
    const int no = iadeIstekKaydet(db, {user.CariKodu, user.IadeYetki,
                                        plasiyer ? user.PlasiyerKodu : QString::number(user.TerninalNo),
                                        plasiyer ? QString() : user.Cariisim, plasiyer});
    // A non-zero number opens the page, for example request 57 opens iadeUrl followed by
    // ?iadegirisid=57; the number is returned either way.
    if (no != 0 && ac)
        ac(QUrl(iadeUrl + QStringLiteral("?iadegirisid=") + QString::number(no)));
    return no;
}
