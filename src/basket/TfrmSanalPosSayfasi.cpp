/*
 * Builds the virtual-POS tab's three pages: the payment page with its refresh button, waiting
 * label and browser; a second payment system's page, hidden until digerSanalPos finds its address;
 * and the bank receipts grid. The constructor installs this object as event filter on the three
 * pages, and each page loads its content on a programmatic Show event. Browser widgets come from
 * TarayiciKancalari and are created once, on first need; with PosExternal set the payment page is
 * opened in the system browser instead and only the waiting label is shown. m_isaret lets
 * siparisOdemesiHazirla suppress the direct payment request that the next showing of the payment
 * page would otherwise make.
 */
#include "TfrmSanalPosSayfasi.h"

#include "AramaGridDelegate.h"
#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "Rapor.h"
#include "SanalPos.h"
#include "SiparisGonderim.h"
#include "TProgramUser.h"
#include "TProperties.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Format string passed to the receipts grid's amount column.
const QString kTutar = QStringLiteral(",0.00;-,0.00");

QVBoxLayout *duzen(QWidget *sayfa)
{
    // Reuses a page's existing vertical layout, so the widgets added by the setup functions stack
    // in one layout in call order.
    if (auto *l = qobject_cast<QVBoxLayout *>(sayfa->layout()))
        return l;
    return new QVBoxLayout(sayfa);
}

QPushButton *yenileTusu(QWidget *sayfa, const char *ad)
{
    auto *b = new QPushButton(QStringLiteral("Sayfayı Yenile"), sayfa);
    b->setObjectName(QLatin1String(ad));
    // The trailing stretch keeps the button at its natural width on the left of its row.
    auto *satir = new QHBoxLayout;
    satir->addWidget(b);
    satir->addStretch();
    duzen(sayfa)->addLayout(satir);
    return b;
}

void sayfaGorunur(QTabWidget *sayfalar, QWidget *sayfa, bool gorunur)
{
    // indexOf returns -1 for a page not in the tab widget, and then nothing changes.
    const int i = sayfalar->indexOf(sayfa);
    if (i >= 0)
        sayfalar->setTabVisible(i, gorunur);
}

} // namespace

TfrmSanalPosSayfasi::TfrmSanalPosSayfasi(Connection &db, TProgramUser &user, TProperties &profile,
                                         const Sayfalar &sayfalar, TarayiciKancalari tarayici, QWidget *pencere)
    : QObject(pencere), m_db(db), m_user(user), m_profile(profile), m_s(sayfalar), m_tarayici(std::move(tarayici)),
      m_pencere(pencere)
{
    // The default report action previews on the main window; assigning raporGoster replaces it.
    raporGoster = [this](const Rapor &r) { RaporCizici::onizle(r, m_pencere); };
    islemSayfasiKur();
    pos2SayfasiKur();
    makbuzSayfasiKur();
    // The second POS page starts hidden; only digerSanalPos makes it visible.
    sayfaGorunur(m_s.pgcSanalPos, m_s.tabPos2, false);
    // The filters are installed after the pages are built, so the setup above triggers no loading.
    for (QWidget *sayfa : {m_s.tabIslem, m_s.tabPos2, m_s.tabMakbuz})
        sayfa->installEventFilter(this);
}

void TfrmSanalPosSayfasi::islemSayfasiKur()
{
    m_yenile1 = yenileTusu(m_s.tabIslem, "btnSayfaYenile");
    connect(m_yenile1, &QPushButton::clicked, this, [this] { islemGoster(); });
    m_bekleyin = new QLabel(QStringLiteral("Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."),
                            m_s.tabIslem);
    m_bekleyin->setObjectName(QStringLiteral("lblTarayicidanDevam"));
    m_bekleyin->setAlignment(Qt::AlignCenter);
    m_bekleyin->setWordWrap(true);
    m_bekleyin->hide();
    // The button sits at index 0 and this label at index 1; the browser is later inserted at index
    // 1, between them.
    duzen(m_s.tabIslem)->addWidget(m_bekleyin, 1);
}

void TfrmSanalPosSayfasi::pos2SayfasiKur()
{
    QPushButton *b = yenileTusu(m_s.tabPos2, "btnSayfaYenile2");
    connect(b, &QPushButton::clicked, this, [this] { pos2Goster(); });
}

void TfrmSanalPosSayfasi::makbuzSayfasiKur()
{
    // The tarih flag is set only for the transaction date column; bicim is empty for every column
    // except the amount.
    const auto k = [](const char *alan, const char *baslik, const QString &bicim = {}, bool tarih = false) {
        return ListeKolonu{QString::fromLatin1(alan), QString::fromUtf8(baslik), bicim, tarih};
    };
    m_makbuzlar = new ListeModeli({k("ISLEMTARIHI", "İşlem Tarihi", {}, true), k("BANKAADI", "Banka Adı"),
                                   k("TAKSITSAYISI", "Taksit Sayısı"), k("KARTUZERINDEKIISIM", "Kart Sahibi"),
                                   k("ONAYKODU", "Provizyon No"), k("ISLEMNO", "İşlem No"),
                                   k("KOMISYONLUTUTAR", "Tutar", kTutar)},
                                  this);
    m_grid = new QTableView(m_s.tabMakbuz);
    m_grid->setObjectName(QStringLiteral("grdPosMakbuz"));
    m_grid->setModel(m_makbuzlar);
    GridSunumBaglami sunum;
    sunum.db = &m_db;
    m_grid->setItemDelegate(new AramaGridDelegate(sunum, m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    duzen(m_s.tabMakbuz)->addWidget(m_grid, 1);
    // Double-click and the popup item both print the grid's current row, each wrapped in korumali.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { korumali(m_pencere, [this] { makbuzYazdir(); }); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(m_grid);
        connect(menu.addAction(QStringLiteral("Sanal Pos Makbuz")), &QAction::triggered, this,
                [this] { korumali(m_pencere, [this] { makbuzYazdir(); }); });
        // The menu is local and exec blocks until it closes, so the menu and its action are
        // destroyed right after.
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });
}

bool TfrmSanalPosSayfasi::eventFilter(QObject *nesne, QEvent *olay)
{
    // A page is shown when its tab is chosen or the virtual POS tab comes forward with it;
    // the window coming back from the taskbar is not a showing.
    if (olay->type() == QEvent::Show && !olay->spontaneous()) {
        // Only the receipts load is wrapped here; islemGoster wraps its own request and pos2Goster
        // swallows its own failures.
        if (nesne == m_s.tabIslem)
            islemGoster();
        else if (nesne == m_s.tabPos2)
            pos2Goster();
        else if (nesne == m_s.tabMakbuz)
            korumali(m_pencere, [this] { makbuzlariAc(); });
    }
    return QObject::eventFilter(nesne, olay);
}

void TfrmSanalPosSayfasi::ac()
{
    // The payment page is chosen last, so that its showing records the request even when it
    // was the page in front already.
    m_s.pgcSanalPos->setCurrentWidget(m_s.tabDuyuru);
    if (sekmeGoster)
        sekmeGoster();
    m_s.pgcSanalPos->setCurrentWidget(m_s.tabIslem);
}

void TfrmSanalPosSayfasi::siparisOdemesiHazirla()
{
    // A page already in front is not shown again, so nothing would take the mark off.
    m_isaret = !m_s.tabIslem->isVisible();
    if (sekmeGoster)
        sekmeGoster();
    m_s.pgcSanalPos->setCurrentWidget(m_s.tabIslem);
}

void TfrmSanalPosSayfasi::harici(bool acik)
{
    // External mode shows only the waiting label; embedded mode shows the refresh button and, if
    // it exists, the browser.
    m_yenile1->setVisible(!acik);
    m_bekleyin->setVisible(acik);
    if (m_tarayici1)
        m_tarayici1->setVisible(!acik);
}

QWidget *TfrmSanalPosSayfasi::tarayiciOlustur(QWidget *&tarayici, QWidget *sayfa, const char *ad, int konum)
{
    // The pointer is taken by reference so the created widget is stored in the member; later calls
    // return the same widget, for example the payment browser is built once and reused.
    if (!tarayici) {
        tarayici = m_tarayici.olustur(sayfa);
        tarayici->setObjectName(QLatin1String(ad));
        duzen(sayfa)->insertWidget(konum, tarayici, 1);
    }
    return tarayici;
}

void TfrmSanalPosSayfasi::odemeSayfasiAc(const QUrl &adres)
{
    // The page is switched to the mode in effect now before anything is loaded.
    harici(m_profile.PosExternal);
    if (m_profile.PosExternal) {
        m_tarayici.sistemdeAc(adres);
        return;
    }
    m_tarayici.yukle(tarayiciOlustur(m_tarayici1, m_s.tabIslem, "WebBrowserPos", 1), adres);
}

void TfrmSanalPosSayfasi::islemGoster()
{
    harici(m_profile.PosExternal);
    // The embedded browser is created even when no payment is requested, so the page shows it from
    // the first showing.
    if (!m_profile.PosExternal)
        tarayiciOlustur(m_tarayici1, m_s.tabIslem, "WebBrowserPos", 1);
    if (m_isaret) {
        m_isaret = false;
        return;
    }
    korumali(m_pencere, [this] {
        const int odemeNo = direktOdemeIstegi(m_db, m_user);
        // Request number 0 means nothing to pay, and no page is opened.
        if (odemeNo != 0)
            odemeSayfasiAc(odemeAdresi(m_profile.SanalPosUrl, odemeNo));
    });
}

void TfrmSanalPosSayfasi::digerSanalPos()
{
    try {
        const std::optional<QString> adres = digerSanalPosAdresi(m_db, m_profile.DigerSanalPosAdi);
        // An address found both stores the address and shows the page; no address clears it and
        // hides the page. On an exception both keep their earlier state.
        m_ikinciAdres = adres.value_or(QString());
        sayfaGorunur(m_s.pgcSanalPos, m_s.tabPos2, adres.has_value());
    } catch (...) {
        // Without the lookup the second payment system is simply not offered.
    }
}

void TfrmSanalPosSayfasi::pos2Goster()
{
    // Without a stored address nothing is loaded and no browser is created.
    if (m_ikinciAdres.isEmpty())
        return;
    try {
        m_tarayici.yukle(tarayiciOlustur(m_tarayici2, m_s.tabPos2, "WebBrowserPos2", 1),
                         ikinciOdemeAdresi(m_ikinciAdres, odemeKullaniciId(m_user), m_user.CariKodu));
    } catch (...) {
        // The second payment site's failures are its own.
    }
}

void TfrmSanalPosSayfasi::makbuzlariAc()
{
    // The model is closed before refilling so rows from the previous load do not stay.
    m_makbuzlar->kapat();
    m_makbuzlar->doldur(bankaMakbuzlari(m_db, m_user.CariKodu));
    kolonlariSigdir(m_grid);
    // The last row becomes current; with 5 receipts that is row 4. With none, the current index is
    // left alone.
    if (const int n = m_makbuzlar->rowCount())
        m_grid->setCurrentIndex(m_makbuzlar->index(n - 1, 0));
}

void TfrmSanalPosSayfasi::makbuzYazdir()
{
    // With no rows or no report action nothing is printed.
    if (m_makbuzlar->rowCount() == 0 || !raporGoster)
        return;
    // With no current row the first receipt is printed; -1 is clamped to 0.
    const int satir = std::max(0, m_grid->currentIndex().row());
    const MakbuzFirmasi firma{m_profile.FirmaUnvan,
                              m_profile.FirmaUnvan
                                  + QStringLiteral(" hesabına kredi kartı ile ödenmiş ve cari hesaba alacak olarak kaydedilmiştir.")};
    // The report reads each field through the lambda from the chosen row of the model, with the
    // company line built from FirmaUnvan.
    raporGoster(makbuzRaporu([&](const QString &alan) { return m_makbuzlar->alan(satir, alan); }, firma));
}
