/*
 * Implements the shared list widget and the concrete lists built on it. Each constructor passes
 * its columns and kind and adds its own inputs to the bar over the grid. Its getir binds those
 * inputs into a stored-procedure statement that doldur loads into the ListeModeli. Product-kind
 * lists turn double-clicks and Enter into picture, equivalents or basket requests through
 * callbacks the main window sets, and skip any callback left unset. Inputs are found again by
 * object name, so names given at construction must match those used in getir. The two catalogue
 * classes only supply a browser panel and callbacks.
 */
#include "UrunListesi.h"

#include "AramaGridDelegate.h"
#include "Clock.h"
#include "ErrorHandler.h"
#include "ExcelAktar.h"
#include "GridSunum.h"
#include "Messages.h"
#include "Statement.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The origin passed with every stock code these lists send to the basket.
const QString kSepetKaynagi = QStringLiteral("liste");
const QString kFiyatBicimi = QStringLiteral(",0.00;-,0.00");
const QString kMiktarBicimi = QStringLiteral(",0.;-,0.");

// Shortens column definitions to field, caption, optional format and a date-time flag; only the
// search log's ZAMANI sets that flag.
ListeKolonu k(const char *alan, const char *baslik, const QString &bicim = {}, bool tarih = false)
{
    return {QString::fromUtf8(alan), QString::fromUtf8(baslik), bicim, tarih};
}

// A date box with its caption and a button that sets it to today.
QDateEdit *tarihKutusu(QHBoxLayout *bar, QWidget *sahip, const char *ad, const char *baslik, bool bugunDugmesi)
{
    bar->addWidget(new QLabel(QString::fromUtf8(baslik), sahip));
    auto *kutu = new QDateEdit(sahip);
    kutu->setObjectName(QString::fromLatin1(ad));
    kutu->setCalendarPopup(true);
    kutu->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    bar->addWidget(kutu);
    if (bugunDugmesi) {
        auto *b = new QPushButton(QStringLiteral("Bugün"), sahip);
        // The button is named after its box, e.g. "edtBaslangic" gives "edtBaslangicBugun".
        b->setObjectName(QString::fromLatin1(ad) + QStringLiteral("Bugun"));
        QObject::connect(b, &QPushButton::clicked, kutu, [kutu] { kutu->setDate(clockToday()); });
        bar->addWidget(b);
    }
    return kutu;
}

// The box sits in its own captioned group in the bar; values run from 0 to 3650 and start at
// deger, e.g. 30 for non-moving stock and 10 for price changes.
QSpinBox *gunKutusu(QHBoxLayout *bar, QWidget *sahip, const char *ad, const char *grup, int deger)
{
    auto *g = new QGroupBox(QString::fromUtf8(grup), sahip);
    auto *l = new QHBoxLayout(g);
    auto *kutu = new QSpinBox(g);
    kutu->setObjectName(QString::fromLatin1(ad));
    kutu->setRange(0, 3650);
    kutu->setValue(deger);
    l->addWidget(kutu);
    bar->addWidget(g);
    return kutu;
}

QVariant tarihDegeriGun(const QDateEdit *kutu)
{
    // A day is sent as a date time at midnight, local time, of the chosen date.
    return QVariant(kutu->date().startOfDay());
}

} // namespace

// ---------------------------------------------------------------- the shared list

TUrunListesi::TUrunListesi(Connection &db, const QString &gridAdi, QList<ListeKolonu> kolonlar, Tur tur, bool excel,
                           QWidget *parent)
    : QWidget(parent), m_db(db), m_tur(tur)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    m_ust = new QHBoxLayout;
    l->addLayout(m_ust);

    m_model = new ListeModeli(std::move(kolonlar), this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(gridAdi);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    // Limits how many rows are measured when doldur sizes the columns to their contents.
    m_grid->horizontalHeader()->setResizeContentsPrecision(200);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter see Enter on the grid before the view handles it.
    m_grid->installEventFilter(this);
    // This first delegate knows only the connection; sunumAyarla later replaces it with one
    // carrying the full presentation.
    GridSunumBaglami baglam;
    baglam.db = &m_db;
    m_grid->setItemDelegate(new AramaGridDelegate(baglam, m_grid));
    l->addWidget(m_grid, 1);
    // Handlers run from a Qt signal with no caller to catch, so their exceptions are reported
    // here.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        try {
            ciftTiklandi(i);
        } catch (...) {
            reportError(this, std::current_exception());
        }
    });

    m_menu = new QMenu(m_grid);
    m_excel = m_menu->addAction(QStringLiteral("Excel'e Aktar"));
    m_excel->setObjectName(QStringLiteral("mnExceleAktar"));
    m_excel->setVisible(excel);
    // The export name is the grid name without its first three characters, e.g. "grdBugunGiren"
    // exports as "BugunGiren".
    connect(m_excel, &QAction::triggered, this, [this, gridAdi] { ExceleAktar(m_grid, this, gridAdi.mid(3)); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu holds only the export item, so lists built with excel false show no menu at
        // all.
        if (m_excel->isVisible())
            m_menu->exec(m_grid->viewport()->mapToGlobal(p));
    });
}

QPushButton *TUrunListesi::getirDugmesi(const QString &ad, const QString &yazi)
{
    auto *b = new QPushButton(yazi, this);
    b->setObjectName(ad);
    connect(b, &QPushButton::clicked, this, [this] {
        try {
            getir();
        } catch (...) {
            reportError(this, std::current_exception());
        }
    });
    // Buttons land in the bar after whatever inputs the subclass added before calling this.
    m_ust->addWidget(b);
    return b;
}

void TUrunListesi::doldur(Statement &q)
{
    // Closing before opening means a failed open leaves the grid empty rather than showing the
    // previous rows.
    m_model->kapat();
    q.open();
    m_model->doldur(q.result());
    m_grid->resizeColumnsToContents();
}

void TUrunListesi::sunumAyarla(const GridSunumBaglami &baglam)
{
    // The caller's context is copied and its db replaced, so each delegate works on its own list's
    // connection whatever the caller passed.
    GridSunumBaglami b = baglam;
    b.db = &m_db;
    QAbstractItemDelegate *eski = m_grid->itemDelegate();
    m_grid->setItemDelegate(new AramaGridDelegate(std::move(b), m_grid));
    // The old delegate is removed only when the grid owns it, and through deleteLater, which waits
    // for the event loop.
    if (eski && eski->parent() == m_grid)
        eski->deleteLater();
}

void TUrunListesi::aracKolonuGoster(bool goster)
{
    // kolon gives a negative number when the model has no such field, as in the critical stock
    // list, and then nothing changes.
    const int c = m_model->kolon(QStringLiteral("arac_marka"));
    if (c >= 0)
        m_grid->setColumnHidden(c, !goster);
}

QString TUrunListesi::alanMetni(int satir, const char *alan) const
{
    return m_model->alan(satir, QLatin1String(alan)).toString();
}

void TUrunListesi::ciftTiklandi(const QModelIndex &index)
{
    // Info lists ignore double-clicks here; TfrmKataloglar handles its own.
    if (m_tur != Tur::Urun || !index.isValid())
        return;
    const int satir = index.row();
    // Field names are compared lower-cased, so "IMG" and "img" both match.
    const QString alan = m_model->kolonAlani(index.column()).toLower();
    if (index.column() == 0 && alan == QLatin1String("img")) {
        // The picture opens only when the row's IMG value is exactly 1; when sayiDegeri gives no
        // value it counts as 0. A click on this cell never orders, even when no picture opens.
        if (sayiDegeri(m_model->alan(satir, QStringLiteral("IMG"))).value_or(0) != 1 || !resimGoster)
            return;
        if (!resimlerGezilir()) {
            resimGoster({{alanMetni(satir, "stok_kodu"), alanMetni(satir, "stok_adi")}}, 0);
            return;
        }
        // Lists that step hand over every row with the clicked row as the index, e.g. a click on
        // row 3 of 20 opens item 3 of a 20-item list, so Geri and İleri move through the grid.
        QList<ListeUrunu> urunler;
        for (int r = 0; r < m_model->rowCount(); ++r)
            urunler.append({alanMetni(r, "stok_kodu"), alanMetni(r, "stok_adi")});
        resimGoster(urunler, satir);
        return;
    }
    if (alan == QLatin1String("muadil")) {
        // A muadil value of 0 or less, or no callback, does nothing, and this cell never orders.
        if (sayiDegeri(m_model->alan(satir, QStringLiteral("muadil"))).value_or(0) > 0 && muadilGoster)
            muadilGoster(alanMetni(satir, "muadil_kod"));
        return;
    }
    // Any other cell orders the row's product.
    sepeteEkle(satir);
}

void TUrunListesi::sepeteEkle(int satir)
{
    const QString kod = alanMetni(satir, "stok_kodu");
    // Rows without a stock code, or an unset callback, are skipped silently.
    if (!kod.isEmpty() && sepeteUrunEkle)
        sepeteUrunEkle(kod, kSepetKaynagi);
}

bool TUrunListesi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress && m_tur == Tur::Urun) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter orders the current row whatever column has focus, bypassing ciftTiklandi, so it
        // never opens pictures or equivalents. Returning true keeps the key from the view even
        // when ordering failed.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->currentIndex().isValid()) {
            try {
                sepeteEkle(m_grid->currentIndex().row());
            } catch (...) {
                reportError(this, std::current_exception());
            }
            return true;
        }
    }
    // Other events, and Enter in info lists, go on as usual.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- arrivals

namespace {
// Finds a date box by the name given to tarihKutusu; an unknown name gives null.
QDateEdit *kutu(const QWidget *w, const char *ad)
{
    return w->findChild<QDateEdit *>(QLatin1String(ad));
}
} // namespace

TfrmBugunGiren::TfrmBugunGiren(Connection &db, QWidget *parent)
    : TUrunListesi(db, QStringLiteral("grdBugunGiren"),
                   {k("IMG", "Resim"), k("stok_kodu", "Stok Kodu"), k("stok_adi", "Ürün Adı"),
                    k("uretici_kodu", "Üretici Kodu"), k("STHAR_GCMIK", "Bakiye", kMiktarBicimi), k("muadil", "Muadil"),
                    k("stok_durum", "Stok Durum"), k("marka", "Marka"), k("arac_marka", "Araç"),
                    k("LISTE_FIAT", "Liste Fiyatı ", kFiyatBicimi)},
                   Tur::Urun, false, parent)
{
    tarihKutusu(ust(), this, "edtBaslangic", "Başlangıç Tarihi", true);
    tarihKutusu(ust(), this, "edtBitis", "Bitiş Tarihi", true);
    getirDugmesi(QStringLiteral("btnGetir"), QStringLiteral("Getir"));
    ust()->addStretch(1);
    // The boxes must exist before they are reset, so this follows tarihKutusu.
    tarihleriSifirla();
    bakiyeGoster(false);
    // The balance and vehicle columns start hidden until bakiyeGoster and aracKolonuGoster turn
    // them on.
    aracKolonuGoster(false);
}

void TfrmBugunGiren::tarihleriSifirla()
{
    kutu(this, "edtBaslangic")->setDate(clockToday());
    kutu(this, "edtBitis")->setDate(clockToday());
}

void TfrmBugunGiren::bakiyeGoster(bool goster)
{
    grid()->setColumnHidden(model()->kolon(QStringLiteral("STHAR_GCMIK")), !goster);
}

void TfrmBugunGiren::getir()
{
    const QDateEdit *ilk = kutu(this, "edtBaslangic");
    const QDateEdit *son = kutu(this, "edtBitis");
    // The span counts days from start to end: start on the 1st and end on the 11th gives 10 and
    // runs, while the 12th gives 11 and only shows the warning.
    if (ilk->date().daysTo(son->date()) > 10) {
        showMessage(QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz..."), MessageKind::Attention);
        return;
    }
    Statement q(m_db, QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON"));
    // Without a cariKodu callback an empty text is bound.
    q.bindText(QStringLiteral("CARIKOD"), cariKodu ? cariKodu() : QString());
    q.bind(QStringLiteral("ILK"), tarihDegeriGun(ilk)).bind(QStringLiteral("SON"), tarihDegeriGun(son));
    doldur(q);
}

// ---------------------------------------------------------------- best sellers

TfrmEnCokSatan::TfrmEnCokSatan(Connection &db, QWidget *parent)
    : TUrunListesi(db, QStringLiteral("grdEnCokSatan"),
                   {k("IMG", "Resim"), k("stok_kodu", "Stok Kodu"), k("stok_adi", "Ürün Adı"),
                    k("URETICI_KODU", "Üretici Kodu"), k("stok_durum", "Stok Durum"), k("marka", "Marka"),
                    k("arac_marka", "Araç"), k("LISTE_FIAT", "Liste Fiyatı ", kFiyatBicimi)},
                   Tur::Urun, false, parent)
{
    getirDugmesi(QStringLiteral("btnGetir"), QStringLiteral("Getir"));
    ust()->addStretch(1);
    aracKolonuGoster(false);
}

void TfrmEnCokSatan::getir()
{
    Statement q(m_db, QStringLiteral("EXEC ap_CokSatan :CARIKOD"));
    q.bindText(QStringLiteral("CARIKOD"), cariKodu ? cariKodu() : QString());
    doldur(q);
}

// ---------------------------------------------------------------- non-moving stock

TfrmHareketsizStok::TfrmHareketsizStok(Connection &db, QWidget *parent)
    : TUrunListesi(db, QStringLiteral("grdHareketsizStok"),
                   {k("IMG", "Resim"), k("stok_kodu", "Stok Kodu"), k("stok_adi", "Ürün Adı"),
                    k("URETICI_KODU", "Üretici Kodu"), k("stok_bakiye", "Stok Bakiye", kMiktarBicimi),
                    k("marka", "Marka"), k("arac_marka", "Araç"), k("LISTE_FIAT", "Liste Fiyatı ", kFiyatBicimi)},
                   Tur::Urun, true, parent)
{
    // getir reads this box again by its name "edtGun".
    gunKutusu(ust(), this, "edtGun", "Belirtilen gün içinde hareketsiz stok", 30);
    getirDugmesi(QStringLiteral("btnGetir"), QStringLiteral("Getir"));
    ust()->addStretch(1);
    aracKolonuGoster(false);
}

void TfrmHareketsizStok::getir()
{
    Statement q(m_db, QStringLiteral("EXEC ap_HareketsizStok :CARIKOD,:DAY"));
    q.bindText(QStringLiteral("CARIKOD"), cariKodu ? cariKodu() : QString());
    q.bindInt(QStringLiteral("DAY"), findChild<QSpinBox *>(QStringLiteral("edtGun"))->value());
    doldur(q);
}

// ---------------------------------------------------------------- price changed

TfrmFiyatiDegisen::TfrmFiyatiDegisen(Connection &db, QWidget *parent)
    : TUrunListesi(db, QStringLiteral("grdFiyatiDegisen"),
                   {k("IMG", "Resim"), k("stok_kodu", "Stok Kodu"), k("stok_adi", "Ürün Adı"),
                    k("URETICI_KODU", "Üretici Kodu"), k("stok_durum", "Stok Durum"), k("marka", "Marka"),
                    k("arac_marka", "Araç"), k("FIAT1", "Önceki Fiyat", kFiyatBicimi),
                    k("LISTE_FIAT", "Liste Fiyatı ", kFiyatBicimi)},
                   Tur::Urun, false, parent)
{
    gunKutusu(ust(), this, "edtGun", "Belirtilen Gün içinde Fiyatı değişenler", 10);
    getirDugmesi(QStringLiteral("btnGetir"), QStringLiteral("Getir"));
    ust()->addStretch(1);
    aracKolonuGoster(false);
}

void TfrmFiyatiDegisen::getir()
{
    Statement q(m_db, QStringLiteral("EXEC ap_FiyatiDegisen :CARIKOD,:DAY"));
    q.bindText(QStringLiteral("CARIKOD"), cariKodu ? cariKodu() : QString());
    q.bindInt(QStringLiteral("DAY"), findChild<QSpinBox *>(QStringLiteral("edtGun"))->value());
    doldur(q);
}

// ---------------------------------------------------------------- search history

TfrmAramaSorgulama::TfrmAramaSorgulama(Connection &db, QWidget *parent)
    : TUrunListesi(db, QStringLiteral("grdAramaSorgulama"),
                   {k("KULLID", "Cari Kodu"), k("cari_isim", "Cari İsim"), k("ZAMANI", "Arama Zamanı", {}, true),
                    k("KISIT1", "Arama Kısıtı"), k("SONUC", "Sonuç")},
                   Tur::Bilgi, true, parent)
{
    tarihKutusu(ust(), this, "edtBaslangic", "Başlangıç", false);
    tarihKutusu(ust(), this, "edtBitis", "Bitiş", false);
    getirDugmesi(QStringLiteral("btnGetir"), QStringLiteral("Getir"));
    ust()->addStretch(1);
    tarihleriSifirla();
}

void TfrmAramaSorgulama::tarihleriSifirla()
{
    const int yil = clockToday().year();
    kutu(this, "edtBaslangic")->setDate(QDate(yil, 1, 1));
    kutu(this, "edtBitis")->setDate(QDate(yil, 12, 31));
}

void TfrmAramaSorgulama::getir()
{
    Statement q(m_db, QStringLiteral("ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH"));
    const QString kod = plasiyerKodu ? plasiyerKodu() : QString();
    q.bind(QStringLiteral("PLAKODU"), kod.isEmpty() ? QVariant() : QVariant(kod));
    q.bind(QStringLiteral("BASTARIH"), tarihDegeriGun(kutu(this, "edtBaslangic")));
    q.bind(QStringLiteral("BITTARIH"), tarihDegeriGun(kutu(this, "edtBitis")));
    doldur(q);
}

// ---------------------------------------------------------------- critical stock

TfrmKritikStok::TfrmKritikStok(Connection &db, QWidget *parent)
    : TUrunListesi(db, QStringLiteral("grdKritikStok"),
                   {k("stok_kodu", "Stok Kodu"), k("stok_adi", "Stok Adı"), k("URETICI_KODU", "Üretici Kodu"),
                    k("marka", "Marka"), k("KOD_2", "Kod 2"), k("KOD_3", "Kod 3"),
                    k("GIRIS_MIK", "Giriş Mik.", kMiktarBicimi), k("CIKIS_MIK", "Çıkış Mik.", kMiktarBicimi),
                    k("STOK_BAKIYE", "Stok Bakiye", kMiktarBicimi), k("asgari_stok", "Asgari Miktar", kMiktarBicimi),
                    k("AZAMI_STOK", "Azami Miktar", kMiktarBicimi),
                    k("STOK_MUSSIPMIK", "Müşteri Sipariş", kMiktarBicimi),
                    k("stok_satsipmik", "Satıcı Sipariş", kMiktarBicimi), k("SATIS_FIAT1", "Liste Fiyatı", kFiyatBicimi),
                    k("SATIS_FIAT2", "Kampanya Fiyat", kFiyatBicimi), k("ALIS_FIAT1", "Alış Fiyatı 1", kFiyatBicimi),
                    k("ALIS_FIAT2", "Alış Fiyatı 2", kFiyatBicimi)},
                   Tur::Bilgi, true, parent)
{
    // This list has no inputs, only a refresh button that runs getir.
    getirDugmesi(QStringLiteral("btnYenile"), QStringLiteral("Yenile"));
    ust()->addStretch(1);
}

void TfrmKritikStok::getir()
{
    Statement q(m_db, QStringLiteral("EXEC ap_KritikStok"));
    doldur(q);
}

// ---------------------------------------------------------------- catalogues

TfrmKataloglar::TfrmKataloglar(Connection &db, QWidget *parent)
    : TUrunListesi(db, QStringLiteral("grdKatalogView"),
                   {k("katalogisim", "Katalog Adresleri"), k("katalogadres", "katalogadres")}, Tur::Bilgi, false,
                   parent)
{
    // Column 1 holds the address; it stays in the model for ciftTiklandi but is hidden.
    grid()->setColumnHidden(1, true);
    // The list and the browser side by side: the browser takes the grid's place in the
    // layout and the grid goes into the splitter.
    auto *bol = new QSplitter(Qt::Horizontal, this);
    // replaceWidget needs the grid still in the layout; adding it to the splitter afterwards
    // reparents it.
    layout()->replaceWidget(grid(), bol);
    bol->addWidget(grid());
    m_tarayici = new QWidget(bol);
    m_tarayici->setObjectName(QStringLiteral("pnlKatalogTarayici"));
    auto *l = new QVBoxLayout(m_tarayici);
    l->setContentsMargins(0, 0, 0, 0);
    bol->addWidget(m_tarayici);
    // Gives extra width to the browser side rather than the list.
    bol->setStretchFactor(1, 4);
}

void TfrmKataloglar::getir()
{
    Statement q(m_db, QStringLiteral("EXEC ap_KatalogListesi"));
    doldur(q);
}

void TfrmKataloglar::ciftTiklandi(const QModelIndex &index)
{
    if (!index.isValid() || !adresAc)
        return;
    // fromUserInput accepts addresses typed without a scheme; an invalid result does nothing.
    const QUrl adres = QUrl::fromUserInput(model()->alan(index.row(), QStringLiteral("katalogadres")).toString());
    if (adres.isValid())
        adresAc(adres);
}

// ---------------------------------------------------------------- web catalogue

TfrmWebKatalog::TfrmWebKatalog(QWidget *parent) : QWidget(parent)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto *bar = new QHBoxLayout;
    auto *yenileDugmesi = new QPushButton(QStringLiteral("Sayfayı Yenile"), this);
    yenileDugmesi->setObjectName(QStringLiteral("btnSayfayiYenile"));
    // The button does nothing until yenile is set.
    connect(yenileDugmesi, &QPushButton::clicked, this, [this] {
        if (yenile)
            yenile();
    });
    bar->addWidget(yenileDugmesi);
    bar->addStretch(1);
    l->addLayout(bar);
    m_tarayici = new QWidget(this);
    m_tarayici->setObjectName(QStringLiteral("pnlWebKatalogTarayici"));
    auto *tl = new QVBoxLayout(m_tarayici);
    tl->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_tarayici, 1);
}

void TfrmWebKatalog::gosterildi(const QString &adres)
{
    // Once an address has been opened, later showings return at once.
    if (m_acildi || !adresAc)
        return;
    const QUrl url = QUrl::fromUserInput(adres);
    // A blank or invalid address leaves m_acildi false, so a later showing with a usable address
    // still opens.
    if (!url.isValid() || adres.trimmed().isEmpty())
        return;
    // The flag is set before adresAc runs, so if adresAc throws, the page still counts as opened
    // and is not retried.
    m_acildi = true;
    adresAc(url);
}
