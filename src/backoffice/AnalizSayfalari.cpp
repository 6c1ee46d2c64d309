/*
 * Builds the analysis pages that sit in the main window's tabs. AnalizSayfasi is the shared base:
 * a top row of filter controls (date or month boxes, an optional salesman box, a fetch button), a
 * vertical layout under it, a subtotal label, read-only grids, Excel context menus and a query
 * helper that binds named values. Each page's constructor adds its controls, columns and layout;
 * its getir() closes the model, runs the query, refills the model, writes the subtotal and fills a
 * bar chart grouped by day, month or field. The order-analysis page and the customer brand page
 * also keep a detail result and filter it by the selected row. Hooks such as plasiyerKodu,
 * excelAktar and faturaAc are checked before each call.
 */
#include "AnalizSayfalari.h"

#include "AramaGridDelegate.h"
#include "CubukGrafik.h"
#include "GridSunum.h"
#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Statement.h"
#include "TAyar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace SatisAnalizi;

namespace {

// Number format passed to money columns through para(); subtotals use kAltBicim instead.
const QString kTutar = QStringLiteral(",0.00;-,0.00");
const QString kAltBicim = QStringLiteral("#,###.##");

// Formats a subtotal through sayiBicimle; the points page passes its own format in place of
// kAltBicim.
QString alt(double deger, const QString &bicim = kAltBicim)
{
    return sayiBicimle(deger, bicim);
}

// Money column: field, caption and the amount format.
ListeKolonu para(const char *alan, const char *baslik)
{
    return {QString::fromUtf8(alan), QString::fromUtf8(baslik), kTutar};
}

// Plain column: field and caption only, the other members left at their defaults.
ListeKolonu duz(const char *alan, const char *baslik)
{
    return {QString::fromUtf8(alan), QString::fromUtf8(baslik)};
}

// Date column: sets the fourth member, the same flag tumAlanlar sets for fields whose name
// contains "tarih".
ListeKolonu tarih(const char *alan, const char *baslik)
{
    return {QString::fromUtf8(alan), QString::fromUtf8(baslik), {}, true};
}

// The caption of a range box from its name (…Baslangic / …Bitis).
QString kutuBasligi(const char *ad)
{
    // Any name not ending in "Baslangic" gets "Bitiş": "edtBaslangic" gives "Başlangıç", while
    // "edtBitis" and "cmbBitis" give "Bitiş".
    return QLatin1String(ad).endsWith(QLatin1String("Baslangic")) ? QStringLiteral("Başlangıç") : QStringLiteral("Bitiş");
}

// Every field of a result as a column, for the export of all fields.
QList<ListeKolonu> tumAlanlar(const ResultSet &rs)
{
    // Each field name serves as both field and caption, so the export header repeats the database
    // names.
    QList<ListeKolonu> k;
    for (const QString &c : rs.columns)
        k.append({c, c, {}, c.contains(QLatin1String("tarih"), Qt::CaseInsensitive)});
    return k;
}

} // namespace

// ---------------------------------------------------------------- shared

AnalizSayfasi::AnalizSayfasi(Connection &db, const char *ad, QWidget *parent) : QWidget(parent), m_db(db)
{
    // The object name distinguishes the pages; the filter row goes in first so that whatever the
    // subclass adds later appears below it.
    setObjectName(QLatin1String(ad));
    m_ust = new QHBoxLayout;
    m_duzen = new QVBoxLayout(this);
    m_duzen->addLayout(m_ust);
    // Created here but not placed; each page or layout helper decides where the subtotal sits.
    m_altToplam = new QLabel(this);
    m_altToplam->setObjectName(QStringLiteral("lblAltToplam"));
}

// Binds every name and value in list order, then opens and returns the whole result. A timeout of
// zero or less leaves the statement's own timeout untouched.
ResultSet AnalizSayfasi::ac(const QString &sql, const Degerler &degerler, int zamanAsimi)
{
    Statement q(m_db, sql);
    for (const auto &[ad, deger] : degerler)
        q.bind(ad, deger);
    if (zamanAsimi > 0)
        q.setTimeout(zamanAsimi);
    q.open();
    return q.result();
}

// Closes the model first, so when kodDegeri yields no value under BosKod::Verilmez the grid stays
// empty and an empty ResultSet comes back without any query being run.
ResultSet AnalizSayfasi::plasiyerinkileri(ListeModeli *model, const std::function<QString()> &plasiyerKodu,
                                          const QString &sql, Degerler degerler)
{
    model->kapat();
    const std::optional<QVariant> kod = kodDegeri(plasiyerKodu ? plasiyerKodu() : QString(), BosKod::Verilmez);
    if (!kod)
        return {};
    // degerler is taken by value, so prepending the code does not change the caller's list; the
    // code becomes the first bound value.
    degerler.prepend({QStringLiteral("PLASIYERKODU"), *kod});
    ResultSet rs = ac(sql, degerler);
    model->doldur(rs);
    return rs;
}

// Stacks the grid (given all stretch), the subtotal and a chart capped at 220 pixels high.
void AnalizSayfasi::grafikliDuzen(QTableView *grid, const QString &grafikBasligi, const char *grafikAdi)
{
    m_grafik = new CubukGrafik(grafikBasligi, this);
    m_grafik->setObjectName(QLatin1String(grafikAdi));
    m_grafik->setMaximumHeight(220);
    m_duzen->addWidget(grid, 1);
    m_duzen->addWidget(m_altToplam);
    m_duzen->addWidget(m_grafik);
}

// Puts the grid with its subtotal on the left and the chart on the right, split 600 to 400.
void AnalizSayfasi::grafikYanda(QTableView *grid, const QString &grafikBasligi, const char *grafikAdi)
{
    m_grafik = new CubukGrafik(grafikBasligi, this);
    m_grafik->setObjectName(QLatin1String(grafikAdi));
    auto *yatay = new QSplitter(Qt::Horizontal, this);
    auto *sol = new QWidget(this);
    auto *solDuzen = new QVBoxLayout(sol);
    solDuzen->setContentsMargins(0, 0, 0, 0);
    solDuzen->addWidget(grid, 1);
    solDuzen->addWidget(m_altToplam);
    yatay->addWidget(sol);
    yatay->addWidget(m_grafik);
    yatay->setSizes({600, 400});
    m_duzen->addWidget(yatay, 1);
}

// Read-only grid that selects one whole row at a time; it is parented to the page and carries the
// search delegate.
QTableView *AnalizSayfasi::gridYap(ListeModeli *model, const char *ad)
{
    auto *grid = new QTableView(this);
    grid->setObjectName(QLatin1String(ad));
    grid->setModel(model);
    grid->setItemDelegate(new AramaGridDelegate({}, grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    return grid;
}

// A fresh menu is built on each right-click; aktar runs through korumali only when the Excel item
// was the one chosen, and a dismissed menu does nothing.
void AnalizSayfasi::excelMenusu(QTableView *grid, std::function<void()> aktar)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid, aktar](const QPoint &at) {
        QMenu menu(this);
        QAction *excel = menu.addAction(QStringLiteral("Excel'e Aktar"));
        excel->setObjectName(QStringLiteral("mnExceleAktar"));
        if (menu.exec(grid->viewport()->mapToGlobal(at)) == excel)
            korumali(this, aktar);
    });
}

// The excelAktar hook is read at click time, not at setup, so it can be assigned after the page is
// built.
void AnalizSayfasi::excelMenusu(QTableView *grid)
{
    excelMenusu(grid, [this, grid] {
        if (excelAktar)
            excelAktar(grid);
    });
}

// Boxes and labels are appended to the top row in call order, so the order of these calls in a
// constructor decides their left-to-right order.
QDateEdit *AnalizSayfasi::tarihKutusu(const char *ad, const QDate &d)
{
    auto *e = new QDateEdit(d, this);
    e->setObjectName(QLatin1String(ad));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_ust->addWidget(new QLabel(kutuBasligi(ad), this));
    m_ust->addWidget(e);
    return e;
}

// Each item's data is its position plus one, and ay picks index ay - 1; ay 12 selects index 11,
// whose data is 12. Pages bind currentData(), not the index.
QComboBox *AnalizSayfasi::ayKutusu(const char *ad, int ay)
{
    auto *k = new QComboBox(this);
    k->setObjectName(QLatin1String(ad));
    const QStringList aylar = ayAdlari();
    for (int i = 0; i < aylar.size(); ++i)
        k->addItem(aylar[i], i + 1);
    k->setCurrentIndex(ay - 1);
    m_ust->addWidget(new QLabel(kutuBasligi(ad), this));
    m_ust->addWidget(k);
    return k;
}

// Stored in m_plasiyer, which the getir() of the Secilen pages reads.
QComboBox *AnalizSayfasi::plasiyerKutusu()
{
    m_plasiyer = new QComboBox(this);
    m_plasiyer->setObjectName(QStringLiteral("cmbPlasiyer"));
    m_plasiyer->setMinimumContentsLength(8);
    m_ust->addWidget(new QLabel(QStringLiteral("Plasiyer Kodu"), this));
    m_ust->addWidget(m_plasiyer);
    return m_plasiyer;
}

void AnalizSayfasi::getirTusu(const QString &metin, std::function<void()> is)
{
    auto *tus = new QPushButton(metin, this);
    // The object name depends on the caption: "Yenile" gives btnYenile, any other caption gives
    // btnGetir.
    tus->setObjectName(metin == QLatin1String("Yenile") ? QStringLiteral("btnYenile") : QStringLiteral("btnGetir"));
    m_ust->addWidget(tus);
    // The stretch after the button keeps all filter controls packed on the left, so every box must
    // be added before this call.
    m_ust->addStretch(1);
    connect(tus, &QPushButton::clicked, this, [this, is] { korumali(this, is); });
}

// Widths are applied by column index; columns beyond the list keep their width.
void AnalizSayfasi::genislikler(QTableView *grid, const QList<int> &g)
{
    for (int i = 0; i < g.size(); ++i)
        grid->setColumnWidth(i, g[i]);
}

// A null box or an empty list leaves the current items untouched.
void plasiyerleriDoldur(QComboBox *kutu, const QList<TPlasiyerSecenek> &liste)
{
    if (!kutu || liste.isEmpty())
        return;
    kutu->clear();
    for (const TPlasiyerSecenek &p : liste)
        kutu->addItem(p.Aciklama, p.Kod);
    // Nothing is selected after filling, so a Secilen page's getir() returns without a query until
    // the user picks a salesman.
    kutu->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- order analysis

TfrmSiparisAnaliz::TfrmSiparisAnaliz(Connection &db, QWidget *parent) : AnalizSayfasi(db, "frmSiparisAnaliz", parent)
{
    // Both date boxes start from the day range of today.
    const Aralik gun = gunAraligi(QDate::currentDate());
    m_bas = tarihKutusu("edtBaslangic", gun.baslangic);
    m_bit = tarihKutusu("edtBitis", gun.bitis);
    getirTusu(QStringLiteral("Getir"), [this] { getir(); });

    m_siparisModel = new ListeModeli({duz("KOD1", "Bölge"), duz("siparis_no", "Siparis No"),
                                      duz("PLSKODU", "Cari Plasiyer Kodu"), duz("cari_kod", "Cari Kod"),
                                      duz("cari_isim", "Cari İsim"), tarih("tarih", "Tarih"),
                                      duz("SEVKTIPI", "Sevk Tipi"), duz("SEVKFIRMA", "Sevk Firma"),
                                      duz("entegre_no", "Entegre No"), duz("onaylanmis", "Onaylanmışmı?"),
                                      duz("plasiyermi", "Plasiyermi?"), duz("plasiyer_kodu", "Plasiyer Kodu"),
                                      para("genel_toplam", "Genel Toplam"), duz("siparis_not", "Mesaj"),
                                      duz("siparis_yanit", "Yanıt")},
                                     this);
    m_siparisGrid = gridYap(m_siparisModel, "grdSiparisAnaliz");
    m_satirModel = new ListeModeli({duz("stok_kodu", "Stok Kodu"), duz("stok_adi", "Stok Adı"),
                                    duz("CARI_KODU", "Cari Kodu"), duz("miktar", "Miktar"),
                                    duz("STOK_DURUM", "Stok Durumu"), duz("ISK1", "İsk 1"), duz("ISK2", "İsk 2"),
                                    duz("ISK3", "İsk 3"), duz("ISK4", "İsk 4"), duz("ISK5", "İsk 5"),
                                    duz("ISK6", "İsk 6"), duz("KAYIT_ID", "Kaydeden"), duz("GONDEREN_ID", "Gönderen"),
                                    para("net_fiat", "Net Fiyat"), para("nettutar", "Net Tutar"),
                                    para("kdvnettutar", "Kdv Dahil Net Tutar ")},
                                   this);
    m_satirGrid = gridYap(m_satirModel, "grdSiparisAnalizDetay");
    // The order grid exports the order result and the stock grid exports the detail result, each
    // with all of its fields.
    excelMenusu(m_siparisGrid, [this] { aktar(false); });
    excelMenusu(m_satirGrid, [this] { aktar(true); });
    // Moving to another order refilters the stock grid.
    connect(m_siparisGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { satirlariGoster(); });

    // Orders with their subtotal fill the top of a vertical splitter; the stock lines and the
    // chart share the bottom half, 600 to 400.
    m_grafik = new CubukGrafik(QStringLiteral("Günlere göre sipariş tutarı"), this);
    m_grafik->setObjectName(QStringLiteral("grfSiparisAnaliz"));
    auto *detay = new QWidget(this);
    auto *detayDuzen = new QVBoxLayout(detay);
    detayDuzen->setContentsMargins(0, 0, 0, 0);
    detayDuzen->addWidget(new QLabel(QStringLiteral("Stok Bilgileri"), detay));
    detayDuzen->addWidget(m_satirGrid);
    auto *ustBolum = new QWidget(this);
    auto *ustDuzen = new QVBoxLayout(ustBolum);
    ustDuzen->setContentsMargins(0, 0, 0, 0);
    ustDuzen->addWidget(m_siparisGrid, 1);
    ustDuzen->addWidget(m_altToplam);
    auto *yatay = new QSplitter(Qt::Horizontal, this);
    yatay->addWidget(detay);
    yatay->addWidget(m_grafik);
    yatay->setSizes({600, 400});
    auto *dikey = new QSplitter(Qt::Vertical, this);
    dikey->addWidget(ustBolum);
    dikey->addWidget(yatay);
    m_duzen->addWidget(dikey, 1);
}

void TfrmSiparisAnaliz::getir()
{
    // Both models and both results are cleared before the query, so a failed query leaves nothing
    // from the previous run on screen or in the export.
    m_satirModel->kapat();
    m_siparisModel->kapat();
    m_siparis = {};
    m_detay = {};
    m_detayAcik = false;
    // Unlike the pages that use BosKod::Verilmez, this page has no early return on an empty code;
    // it binds what kodDegeri gives under BosKod::Null.
    const Degerler d = {{QStringLiteral("PLASIYERKODU"), *kodDegeri(plasiyerKodu ? plasiyerKodu() : QString(), BosKod::Null)},
                        {QStringLiteral("BASLANGIC"), QVariant(m_bas->date())},
                        {QStringLiteral("BITIS"), QVariant(m_bit->date())}};
    m_siparis = ac(siparisAnalizSorgusu(), d);
    // The detail query runs only when there are orders; m_detayAcik tells satirlariGoster whether
    // m_detay may be filtered.
    if (!m_siparis.rows.isEmpty()) {
        m_detay = ac(siparisAnalizDetaySorgusu(), d);
        m_detayAcik = true;
    }
    // The shipping type is shown in words; the export keeps the code.
    ResultSet gorunen = m_siparis;
    // The column is found by name; if the query does not return SEVKTIPI, no translation takes
    // place.
    const qsizetype sevk = gorunen.columns.indexOf(QStringLiteral("SEVKTIPI"));
    if (sevk >= 0)
        for (QVariantList &r : gorunen.rows) {
            const QString k = r[sevk].toString();
            // "N" becomes "NORMAL SEVK", "A" becomes "ACİL SEVK", and any other code is shown as
            // it is.
            r[sevk] = k == QLatin1String("N") ? QStringLiteral("NORMAL SEVK")
                      : k == QLatin1String("A") ? QStringLiteral("ACİL SEVK")
                                                : k;
        }
    m_siparisModel->doldur(gorunen);
    kolonlariSigdir(m_siparisGrid);
    // The total and the count come from m_siparis; translating the shipping type does not touch
    // the amount column.
    m_altToplam->setText(QStringLiteral("Genel Toplam: %1    Sipariş Adedi: %2")
                             .arg(alt(toplam(m_siparis, QStringLiteral("genel_toplam"))))
                             .arg(m_siparis.rows.size()));
    // Sums genel_toplam per day of the order date to build the chart bars.
    const Seri s = grupla(m_siparis, gunEtiketi(m_siparis, QStringLiteral("tarih")), QStringLiteral("genel_toplam"));
    m_grafik->doldur(s.etiketler, s.degerler);
    // Called directly because filling the model need not fire currentRowChanged; with no orders
    // this closes the stock grid.
    if (m_siparisModel->rowCount() > 0)
        m_siparisGrid->selectRow(0);
    satirlariGoster();
}

void TfrmSiparisAnaliz::satirlariGoster()
{
    const QModelIndex i = m_siparisGrid->currentIndex();
    // With no detail loaded or no current row, the stock grid is closed rather than left showing
    // another order's lines.
    if (!m_detayAcik || !i.isValid()) {
        m_satirModel->kapat();
        return;
    }
    // Keeps only the detail rows whose siparis_no equals the current order's.
    m_satirModel->doldur(suz(m_detay, QStringLiteral("siparis_no"), m_siparisModel->alan(i.row(), QStringLiteral("siparis_no"))));
    kolonlariSigdir(m_satirGrid);
}

void TfrmSiparisAnaliz::aktar(bool satirlar)
{
    // Nothing is exported before the first fetch, since the result then has no columns.
    const ResultSet &rs = satirlar ? m_detay : m_siparis;
    if (rs.columns.isEmpty() || !excelAktar)
        return;
    // A grid of its own that shows every field: the one export writes what a grid shows.
    ListeModeli model(tumAlanlar(rs));
    model.doldur(rs);
    QTableView grid;
    grid.setObjectName(satirlar ? QStringLiteral("grdStokBilgileri") : QStringLiteral("grdSiparisAnaliz"));
    grid.setModel(&model);
    excelAktar(&grid);
}

// ---------------------------------------------------------------- notifications

TfrmPlasiyerBildirim::TfrmPlasiyerBildirim(Connection &db, QWidget *parent)
    : AnalizSayfasi(db, "frmPlasiyerBildirim", parent)
{
    m_model = new ListeModeli({duz("BASLIK", "Başlık"), duz("ACIKLAMA", "Açıklama")}, this);
    m_grid = gridYap(m_model, "grdPlasiyerBildirim");
    // Long descriptions wrap inside the last column, which takes up the remaining width.
    m_grid->setWordWrap(true);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_duzen->addWidget(m_grid, 1);
    m_duzen->addWidget(m_altToplam);
}

void TfrmPlasiyerBildirim::getir()
{
    ++m_calisma;
    m_model->kapat();
    // The notification query takes no bound values.
    m_model->doldur(ac(bildirimSorgusu(), {}));
    m_grid->setColumnWidth(0, 200);
    // Row heights are fitted after the first column is fixed at 200, so the wrapped text gets its
    // full height.
    m_grid->resizeRowsToContents();
    m_altToplam->setText(QStringLiteral("Açıklama: %1 kayıt").arg(m_model->rowCount()));
}

void TfrmPlasiyerBildirim::showEvent(QShowEvent *e)
{
    AnalizSayfasi::showEvent(e);
    // The list is fetched again each time the page is shown, with errors handled by korumali.
    korumali(this, [this] { getir(); });
}

// ---------------------------------------------------------------- card payments

TfrmSanalPosRaporu::TfrmSanalPosRaporu(Connection &db, QWidget *parent) : AnalizSayfasi(db, "frmSanalPosRaporu", parent)
{
    const Aralik gun = gunAraligi(QDate::currentDate());
    m_bas = tarihKutusu("edtBaslangic", gun.baslangic);
    m_bit = tarihKutusu("edtBitis", gun.bitis);
    getirTusu(QStringLiteral("Getir"), [this] { getir(); });
    m_model = new ListeModeli({duz("cari_kod", "Cari Kod"), duz("cari_isim", "Cari İsim"),
                               duz("PLASIYER_KODU", "Plasiyer"), tarih("ISLEMTARIHI", "Tarih"),
                               duz("BANKAADI", "Banka"), duz("TAKSITSAYISI", "Taksit"),
                               duz("KARTUZERINDEKIISIM", "Kart Sahibi"), duz("IS3D", "3D"), para("TUTAR", "Tutar")},
                              this);
    m_grid = gridYap(m_model, "grdSanalPosRaporu");
    grafikliDuzen(m_grid, QStringLiteral("Günlere göre kartla ödeme"), "grfSanalPosRaporu");
}

void TfrmSanalPosRaporu::getir()
{
    // Fetching stops here when imzali() is false, before the grid is cleared.
    if (!imzali())
        return;
    // The salesman code is added by plasiyerinkileri; only the date range is passed here.
    const ResultSet rs = plasiyerinkileri(m_model, plasiyerKodu, sanalPosSorgusu(),
                                          {{QStringLiteral("BASLAMA"), QVariant(m_bas->date())},
                                           {QStringLiteral("BITIS"), QVariant(m_bit->date())}});
    // Nine widths, one for each of the nine columns above.
    genislikler(m_grid, {100, 300, 100, 140, 120, 40, 100, 40, 80});
    m_altToplam->setText(QStringLiteral("Toplam: %1").arg(alt(toplam(rs, QStringLiteral("TUTAR")))));
    const Seri s = grupla(rs, gunEtiketi(rs, QStringLiteral("ISLEMTARIHI")), QStringLiteral("TUTAR"));
    m_grafik->doldur(s.etiketler, s.degerler);
}

// ---------------------------------------------------------------- premium

TfrmPlasiyerPrim::TfrmPlasiyerPrim(Connection &db, Tur tur, QWidget *parent)
    : AnalizSayfasi(db, tur == Tur::Kendi ? "frmPlasiyerPrim" : "frmTumPlasiyerPrim", parent), m_tur(tur)
{
    // Only the kind that reports on a chosen salesman gets the salesman box; the other kind uses
    // the plasiyerKodu hook.
    if (tur == Tur::Secilen)
        plasiyerKutusu();
    // The range starts from the year range of today.
    const Aralik yil = yilAraligi(QDate::currentDate());
    m_bas = tarihKutusu("edtBaslangic", yil.baslangic);
    m_bit = tarihKutusu("edtBitis", yil.bitis);
    getirTusu(QStringLiteral("Getir"), [this] { getir(); });
    m_model = new ListeModeli({duz("TIPI", "Tipi"), duz("BELGE_NO", "Belge No"), tarih("TARIH", "Tarih"),
                               duz("CARI_KOD", "Cari Kod"), duz("CARI_ISIM", "Cari İsim"),
                               duz("ACIKLAMA", "Açıklama"), para("TUTAR", "Tutar"), para("PRIM", "Prim")},
                              this);
    m_grid = gridYap(m_model, tur == Tur::Kendi ? "grdPlasiyerPrim" : "grdTumPlasiyerPrim");
    excelMenusu(m_grid);
    // Double-click opens an invoice only on the page for the user's own code.
    if (tur == Tur::Kendi)
        connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
            if (i.isValid())
                korumali(this, [this, r = i.row()] { ciftTikla(r); });
        });
    grafikYanda(m_grid, QStringLiteral("Aylara göre prim"), "grfPlasiyerPrim");
}

void TfrmPlasiyerPrim::getir()
{
    if (!imzali())
        return;
    std::optional<QVariant> kod;
    if (m_tur == Tur::Secilen) {
        // No selection, or an item without a code, returns before the grid is closed, so the
        // previous list stays on screen.
        const QString secilen = m_plasiyer->currentIndex() < 0 ? QString() : m_plasiyer->currentData().toString();
        if (secilen.isEmpty())
            return;
        kod = QVariant(secilen);
    } else {
        kod = kodDegeri(plasiyerKodu ? plasiyerKodu() : QString(), BosKod::Verilmez);
    }
    // When there is no code the model stays closed and rs stays empty, so the subtotals and the
    // chart are built from an empty result.
    m_model->kapat();
    ResultSet rs;
    if (kod) {
        rs = ac(primSorgusu(), {{QStringLiteral("PLASIYERKODU"), *kod},
                                {QStringLiteral("BASLAMA"), QVariant(m_bas->date())},
                                {QStringLiteral("BITIS"), QVariant(m_bit->date())}});
        m_model->doldur(rs);
    }
    // Eight widths, one for each of the eight columns above.
    genislikler(m_grid, {100, 100, 100, 100, 250, 150, 100, 100});
    m_altToplam->setText(QStringLiteral("Tutar Toplam: %1    Prim Toplam: %2")
                             .arg(alt(toplam(rs, QStringLiteral("TUTAR"))), alt(toplam(rs, QStringLiteral("PRIM")))));
    // Premiums are summed per month of TARIH for the side chart.
    const Seri s = grupla(rs, ayEtiketi(rs, QStringLiteral("TARIH")), QStringLiteral("PRIM"));
    m_grafik->doldur(s.etiketler, s.degerler);
}

bool TfrmPlasiyerPrim::ciftTikla(int satir)
{
    // Returns false, opening nothing, for the other page kind, a row out of range or an unset
    // faturaAc hook.
    if (m_tur != Tur::Kendi || satir < 0 || satir >= m_model->rowCount() || !faturaAc)
        return false;
    // Only rows whose type is "Satis Prim" refer to an invoice; the other premium rows are
    // ignored.
    if (m_model->alan(satir, QStringLiteral("TIPI")).toString() != QLatin1String("Satis Prim"))
        return false;
    faturaAc({m_model->alan(satir, QStringLiteral("BELGE_NO")).toString(),
              m_model->alan(satir, QStringLiteral("CARI_KOD")).toString(),
              m_model->alan(satir, QStringLiteral("TARIH")).toDateTime().date(),
              m_model->alan(satir, QStringLiteral("CARI_ISIM")).toString()});
    return true;
}

// ---------------------------------------------------------------- brand sales

TfrmMarkaAnalizi::TfrmMarkaAnalizi(Connection &db, Tur tur, QWidget *parent)
    : AnalizSayfasi(db,
                    tur == Tur::Plasiyer  ? "frmPlsMarkaAnalizi"
                    : tur == Tur::Secilen ? "frmTumPlsMarkaAnalizi"
                                          : "frmCariMarkaAnalizi",
                    parent),
      m_tur(tur)
{
    // As on the premium page, only the Secilen kind shows a salesman box.
    if (tur == Tur::Secilen)
        plasiyerKutusu();
    // Months 1 to 12 are preselected, covering the whole year.
    m_bas = ayKutusu("cmbBaslangic", 1);
    m_bit = ayKutusu("cmbBitis", 12);
    getirTusu(QStringLiteral("Getir"), [this] { getir(); });
    m_model = new ListeModeli({duz("marka", "MARKA"), para("satis_tutari", "SATIŞ TUTARI")}, this);
    m_grid = gridYap(m_model, "grdMarkaAnalizi");
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The customer list's item stays hidden until the settings show it.
    m_excel = new QAction(QStringLiteral("Excel'e Aktar"), this);
    m_excel->setObjectName(QStringLiteral("mnExceleAktar"));
    // The action is parented to the page, not to the menu, so it survives each menu and its
    // visibility can be switched from outside.
    m_excel->setVisible(tur != Tur::Cari);
    connect(m_excel, &QAction::triggered, this, [this] {
        if (excelAktar)
            korumali(this, [this] { excelAktar(m_grid); });
    });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // While the action is hidden, right-click shows no menu at all.
        if (!m_excel->isVisible())
            return;
        QMenu menu(this);
        menu.addAction(m_excel);
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });
    m_grafik = new CubukGrafik(QStringLiteral("Markalara göre satış"), this);
    m_grafik->setObjectName(QStringLiteral("grfMarkaAnalizi"));

    auto *sol = new QWidget(this);
    auto *solDuzen = new QVBoxLayout(sol);
    solDuzen->setContentsMargins(0, 0, 0, 0);
    solDuzen->addWidget(m_grid, 1);
    solDuzen->addWidget(m_altToplam);
    // Only the customer kind gets a stock grid under the brands, refiltered when the brand row
    // changes.
    if (tur == Tur::Cari) {
        m_stokModel = new ListeModeli({duz("STOK_KODU", "Stok Kodu"), duz("STOK_ADI", "Stok Adı"),
                                       duz("MIKTAR", "Toplam Miktar")},
                                      this);
        m_stokGrid = gridYap(m_stokModel, "grdMarkaStoklari");
        solDuzen->addWidget(new QLabel(QStringLiteral("Stok Bilgileri"), sol));
        solDuzen->addWidget(m_stokGrid, 1);
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { stoklariGoster(); });
    }
    auto *yatay = new QSplitter(Qt::Horizontal, this);
    yatay->addWidget(sol);
    yatay->addWidget(m_grafik);
    // The customer kind gives the left side more room, 560 to 440, for its two grids; the salesman
    // kinds give the chart 600 of 1000.
    yatay->setSizes(tur == Tur::Cari ? QList<int>{560, 440} : QList<int>{400, 600});
    m_duzen->addWidget(yatay, 1);
}

void TfrmMarkaAnalizi::getir()
{
    QVariant kodDeger;
    if (m_tur == Tur::Secilen) {
        // As on the premium page, a missing selection returns before anything is cleared.
        const QString secilen = m_plasiyer->currentIndex() < 0 ? QString() : m_plasiyer->currentData().toString();
        if (secilen.isEmpty())
            return;
        kodDeger = secilen;
    } else {
        // The non-Secilen kinds read the code through the kod hook; an unset hook is treated as an
        // empty code.
        kodDeger = *kodDegeri(kod ? kod() : QString(), BosKod::Null);
    }
    // The stock list closes before its brands.
    if (m_stokModel)
        m_stokModel->kapat();
    m_model->kapat();
    m_detay = {};
    m_detayAcik = false;
    // The wait scope covers only the queries for the non-Secilen kinds; resetting it before the
    // models are filled ends the wait before the grids are redrawn.
    std::optional<WaitScope> bekle;
    if (m_tur != Tur::Secilen)
        bekle.emplace();
    const bool cari = m_tur == Tur::Cari;
    // The customer kind binds the code as CARIKOD, the salesman kinds as PLASIYERKODU; the months
    // are bound as the combo data, which are month numbers.
    const Degerler d = {{cari ? QStringLiteral("CARIKOD") : QStringLiteral("PLASIYERKODU"), kodDeger},
                        {QStringLiteral("STARTMONTH"), m_bas->currentData()},
                        {QStringLiteral("ENDMONTH"), m_bit->currentData()}};
    // Only the user's own salesman query gets a 60-second timeout; the others keep the statement
    // default.
    const ResultSet rs = ac(cari ? cariMarkaSorgusu() : plsMarkaSorgusu(), d, m_tur == Tur::Plasiyer ? 60 : 0);
    if (cari && !rs.rows.isEmpty()) {
        m_detay = ac(cariMarkaDetaySorgusu(), d);
        m_detayAcik = true;
    }
    bekle.reset();
    m_model->doldur(rs);
    kolonlariSigdir(m_grid);
    m_altToplam->setText(QStringLiteral("Satış Tutarı: %1").arg(alt(toplam(rs, QStringLiteral("satis_tutari")))));
    Seri s = grupla(rs, alanEtiketi(rs, QStringLiteral("marka")), QStringLiteral("satis_tutari"));
    // The largest brands come first; past ten the bars would be too thin to read.
    if (s.etiketler.size() > 10) {
        double diger = 0;
        // Example: with 14 brands the first nine are kept and the values at indexes 9 to 13 are
        // summed into "Diğer", giving 10 bars. With exactly 10 brands nothing is merged.
        for (qsizetype i = 9; i < s.degerler.size(); ++i)
            diger += s.degerler[i];
        s.etiketler = s.etiketler.mid(0, 9) << QStringLiteral("Diğer");
        s.degerler = s.degerler.mid(0, 9) << diger;
    }
    m_grafik->doldur(s.etiketler, s.degerler);
    // As on the order page, stoklariGoster is called directly because selecting the first row need
    // not fire the row-change signal.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
    stoklariGoster();
}

void TfrmMarkaAnalizi::stoklariGoster()
{
    // The salesman kinds have no stock grid, so this returns at once for them.
    if (!m_stokModel)
        return;
    const QModelIndex i = m_grid->currentIndex();
    if (!m_detayAcik || !i.isValid()) {
        m_stokModel->kapat();
        return;
    }
    // The detail uses the field name MARKA and the brand list uses marka; the rows are matched on
    // the two values.
    m_stokModel->doldur(suz(m_detay, QStringLiteral("MARKA"), m_model->alan(i.row(), QStringLiteral("marka"))));
    kolonlariSigdir(m_stokGrid);
}

// ---------------------------------------------------------------- pending waybills

TfrmBekleyenIrsaliye::TfrmBekleyenIrsaliye(Connection &db, QWidget *parent)
    : AnalizSayfasi(db, "frmBekleyenIrsaliye", parent)
{
    // The caption "Yenile" gives this button the object name btnYenile.
    getirTusu(QStringLiteral("Yenile"), [this] { getir(); });
    m_model = new ListeModeli({tarih("TARIH", "Tarih"), duz("FATIRS_NO", "Belge No"), duz("ACIK4", "Sevk Tipi"),
                               duz("CARI_KODU", "Cari Kod"), duz("CARI_ISIM", "Cari İsim"),
                               duz("ACIKLAMA", "Sevk No"), duz("FATKALEM_ADEDI", "Kalem Adedi"),
                               para("GENELTOPLAM", "Genel toplam")},
                              this);
    m_grid = gridYap(m_model, "grdBekleyenIrsaliye");
    excelMenusu(m_grid);
    // Any row can be opened here, unlike the premium page, which opens only sales premium rows.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            korumali(this, [this, r = i.row()] { ciftTikla(r); });
    });
    grafikliDuzen(m_grid, QStringLiteral("Günlere göre bekleyen irsaliye"), "grfBekleyenIrsaliye");
}

void TfrmBekleyenIrsaliye::getir()
{
    if (!imzali())
        return;
    // Pending waybills take no date range; only the salesman code is bound.
    const ResultSet rs = plasiyerinkileri(m_model, plasiyerKodu, irsaliyeSorgusu());
    // Eight widths, one for each of the eight columns above.
    genislikler(m_grid, {100, 100, 200, 140, 300, 60, 50, 120});
    m_altToplam->setText(QStringLiteral("Toplam: %1    Adet: %2")
                             .arg(alt(toplam(rs, QStringLiteral("GENELTOPLAM"))))
                             .arg(rs.rows.size()));
    const Seri s = grupla(rs, gunEtiketi(rs, QStringLiteral("TARIH")), QStringLiteral("GENELTOPLAM"));
    m_grafik->doldur(s.etiketler, s.degerler);
}

bool TfrmBekleyenIrsaliye::ciftTikla(int satir)
{
    // Also refuses a closed model, so a double-click after a failed or skipped fetch opens
    // nothing.
    if (!m_model->acik() || m_model->rowCount() == 0 || satir < 0 || satir >= m_model->rowCount() || !faturaAc)
        return false;
    faturaAc({m_model->alan(satir, QStringLiteral("FATIRS_NO")).toString(),
              m_model->alan(satir, QStringLiteral("CARI_KODU")).toString(),
              m_model->alan(satir, QStringLiteral("TARIH")).toDateTime().date(),
              m_model->alan(satir, QStringLiteral("CARI_ISIM")).toString()});
    return true;
}

// ---------------------------------------------------------------- earned points

TfrmKazanilanPuan::TfrmKazanilanPuan(Connection &db, QWidget *parent) : AnalizSayfasi(db, "frmKazanilanPuan", parent)
{
    getirTusu(QStringLiteral("Getir"), [this] { getir(); });
    // Points use their own format both in the column and in the subtotal, not the amount format.
    m_model = new ListeModeli({tarih("TARIH", "Tarih"), duz("BELGE_NO", "Belge No"), duz("ACIKLAMA", "Açıklama"),
                               {QStringLiteral("PUAN"), QStringLiteral("Puan"), QStringLiteral("###,##0.00")}},
                              this);
    m_grid = gridYap(m_model, "grdKazanilanPuan");
    grafikYanda(m_grid, QStringLiteral("Aylara göre puan"), "grfKazanilanPuan");
}

void TfrmKazanilanPuan::getir()
{
    m_model->kapat();
    // An unset cariKodu hook binds an empty string; there is no early return on a missing customer
    // code.
    const ResultSet rs = ac(puanSorgusu(), {{QStringLiteral("CARIKOD"), QVariant(cariKodu ? cariKodu() : QString())}});
    m_model->doldur(rs);
    kolonlariSigdir(m_grid);
    m_altToplam->setText(
        QStringLiteral("Puan: %1").arg(alt(toplam(rs, QStringLiteral("PUAN")), QStringLiteral("###,##0.00"))));
    // Points are summed per month of TARIH for the chart beside the grid.
    const Seri s = grupla(rs, ayEtiketi(rs, QStringLiteral("TARIH")), QStringLiteral("PUAN"));
    m_grafik->doldur(s.etiketler, s.degerler);
}
