/*
 * Shows the orders waiting for approval in a read-only grid, reloaded from a stored procedure,
 * with a footer giving their count and total, and lets the user open, lock or unlock, or inspect
 * the error of the focused order; a second page type shows one of two shipping lists. Work the
 * pages cannot do themselves (opening an order, locking, sound, notification, the foreground test,
 * the sign-in check) reaches them through std::function members set by the owner, and each is
 * tested before it is called. Every reload goes through listeyiAc: yenile adds the alert decision
 * from siparisOnayUyarisi, while sessizYenile only swallows failures. Button handlers run inside
 * korumali so their exceptions go to reportError.
 */
#include "TfrmSiparisOnaySayfasi.h"

#include "ErrorHandler.h"
#include "GridSunum.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Statement.h"
#include "TfrmHataAciklama.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Display format shared by the amount column and the footer total.
const QString kTutar = QStringLiteral(",0.00;-,0.00");

// Builds one column description from UTF-8 literals, so the Turkish header texts keep their
// letters; the format is empty and the date flag is off unless given.
ListeKolonu k(const char *alan, const char *baslik, const QString &bicim = {}, bool tarih = false)
{
    return {QString::fromUtf8(alan), QString::fromUtf8(baslik), bicim, tarih};
}

// The model stays owned by its own parent; the grid belongs to the given parent widget.
QTableView *listeGridi(QWidget *parent, ListeModeli *model)
{
    auto *grid = new QTableView(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    return grid;
}

// Button handlers hand database errors to the general error handling.
template<typename F>
void korumali(QObject *sender, F work)
{
    // Catches everything so an exception thrown from a slot never unwinds through Qt's event loop.
    try {
        work();
    } catch (...) {
        reportError(sender, std::current_exception());
    }
}

} // namespace

// Worked cases: in front with 5 rows gives all false; in the background with 0 rows gives all
// false; in the background with 3 rows, sound checked and message unchecked gives {true, true,
// false}.
SiparisOnayUyarisi siparisOnayUyarisi(bool sayfaOnde, int satirSayisi, bool sesSecili, bool mesajSecili)
{
    if (sayfaOnde || satirSayisi <= 0)
        return {};
    return {true, sesSecili, mesajSecili};
}

// The check boxes are kept as pointers and read on every reload, so they must outlive the page.
TfrmSiparisOnaySayfasi::TfrmSiparisOnaySayfasi(Connection &db, QCheckBox *ses, QCheckBox *mesaj,
                                               QCheckBox *kilitliGelmesin, QWidget *parent)
    : QWidget(parent), m_db(db), m_ses(ses), m_mesaj(mesaj), m_kilit(kilitliGelmesin)
{
    setObjectName(QStringLiteral("frmSiparisOnay"));
    // Column order is display order. KILIT_ACIKLAMA and HATAACK, read later by kilitleAc and
    // hataGoster, are not among these columns.
    m_model = new ListeModeli({k("siparis_no", "Sipariş No"), k("SUBEADI", "Sevkiyat Yeri"),
                               k("tarih", "Sipariş Tarihi", {}, true), k("SEVKTIPI", "Bakiye Takip"),
                               k("SEVKFIRMA", "Sevk Firma"), k("kilitli", "Kilit"), k("cari_kodu", "Cari Kodu"),
                               k("KOSUL_KODU", "Koşul Kodu"), k("PLASIYER_KODU", "Plasiyer Kodu"),
                               k("muhasebe_onay", "Muhasebe Onay"), k("cari_isim", "Cari İsim"), k("ILCE", "İlçe"),
                               k("IL", "İl"), k("genel_toplam", "Tutar", kTutar), k("siparis_not", "Siparis Not"),
                               k("ONAYLANMIS", "İşlem Durumu")},
                              this);
    m_grid = listeGridi(this, m_model);
    m_grid->setObjectName(QStringLiteral("grdSiparisOnay"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *ac = new QPushButton(QStringLiteral("Sipariş Aç"), this);
    ac->setObjectName(QStringLiteral("btnSiparisAc"));
    auto *yenileTusu = new QPushButton(QStringLiteral("Yenile"), this);
    yenileTusu->setObjectName(QStringLiteral("btnYenile"));
    m_altBilgi = new QLabel(this);
    m_altBilgi->setObjectName(QStringLiteral("lblSiparisOnayToplam"));

    auto *kilitTusu = new QPushButton(QStringLiteral("Kilitle / Aç"), this);
    kilitTusu->setObjectName(QStringLiteral("btnKilitle"));
    connect(kilitTusu, &QPushButton::clicked, this, [this] { korumali(this, [this] { kilitleAc(); }); });

    auto *tuslar = new QHBoxLayout;
    tuslar->addWidget(ac);
    tuslar->addWidget(yenileTusu);
    tuslar->addWidget(kilitTusu);
    tuslar->addStretch();
    tuslar->addWidget(m_altBilgi);
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addLayout(tuslar);
    duzen->addWidget(m_grid, 1);

    // Default foreground test; the owner may replace it.
    sayfaOnde = [this] { return window()->isActiveWindow() && isVisible(); };

    connect(ac, &QPushButton::clicked, this, [this] { korumali(this, [this] { siparisiAc(); }); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { korumali(this, [this] { siparisiAc(); }); });
    // Connected directly rather than through korumali, because yenile already swallows its own
    // failures.
    connect(yenileTusu, &QPushButton::clicked, this, &TfrmSiparisOnaySayfasi::yenile);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The menu lives on the stack and exec blocks until it closes, so the action and its
        // connection end with each request.
        QMenu menu(this);
        connect(menu.addAction(QStringLiteral("Hata  Göster")), &QAction::triggered, this,
                [this] { korumali(this, [this] { hataGoster(); }); });
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });
}

void TfrmSiparisOnaySayfasi::listeyiAc()
{
    Statement q(m_db, QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
    // With the box checked "H" is bound, the same value siparisiAc treats as unlocked; otherwise a
    // null value is bound.
    q.bind(QStringLiteral("KILIT"), m_kilit->isChecked() ? QVariant(QStringLiteral("H")) : QVariant());
    q.open();
    // If open throws, the model is left as it was. The footer must come after doldur because it
    // reads the model.
    m_model->doldur(q.result());
    kolonlariSigdir(m_grid);
    altBilgiYaz();
}

void TfrmSiparisOnaySayfasi::altBilgiYaz()
{
    // Every row's genel_toplam is summed, a non-numeric value adding 0; rows of 100.5 and 20 give
    // "2 sipariş, " followed by 120.5 in kTutar format.
    double toplam = 0;
    for (int r = 0; r < m_model->rowCount(); ++r)
        toplam += m_model->alan(r, QStringLiteral("genel_toplam")).toDouble();
    m_altBilgi->setText(QStringLiteral("%1 sipariş, %2").arg(m_model->rowCount()).arg(sayiBicimle(toplam, kTutar)));
}

void TfrmSiparisOnaySayfasi::yenile()
{
    try {
        listeyiAc();
    } catch (...) {
        return; // the next tick tries again
    }
    // The alert is decided only after a successful reload, using the fresh count; that count is
    // not compared with the previous one, so each background tick with rows alerts again.
    const int satir = m_model->rowCount();
    // An unset sayfaOnde counts as background.
    const SiparisOnayUyarisi u = siparisOnayUyarisi(sayfaOnde && sayfaOnde(), satir, m_ses->isChecked(), m_mesaj->isChecked());
    if (u.sonSatiraGit)
        m_grid->setCurrentIndex(m_model->index(satir - 1, 0));
    if (u.ses && sesCal)
        sesCal();
    if (u.mesaj && bildirimGoster)
        bildirimGoster(m_model->alan(satir - 1, QStringLiteral("cari_kodu")).toString() + QLatin1Char(' ') +
                           m_model->alan(satir - 1, QStringLiteral("cari_isim")).toString(),
                       satir);
}

void TfrmSiparisOnaySayfasi::siparisiAc()
{
    // Row is -1 when the grid has no current index.
    const int r = m_grid->currentIndex().row();
    if (!m_model->acik() || m_model->rowCount() == 0 || r < 0)
        return;
    // Only "H" lets the order open; any other value, empty included, gives the warning.
    if (m_model->alan(r, QStringLiteral("kilitli")).toString() != QLatin1String("H")) {
        showMessage(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."), MessageKind::Attention);
        return;
    }
    if (!siparisAc)
        return;
    // Runs before the silent reload, so the list reflects whatever the callback changed.
    siparisAc(m_model->alan(r, QStringLiteral("siparis_no")).toInt());
    // The user was just working on this list: reload it without an alert.
    sessizYenile();
}

void TfrmSiparisOnaySayfasi::kilitleAc()
{
    const int r = m_grid->currentIndex().row();
    // With kilitle unset the button does nothing.
    if (!m_model->acik() || m_model->rowCount() == 0 || r < 0 || !kilitle)
        return;
    // The current kilitli value is passed so the callback can tell whether to lock or unlock.
    kilitle(m_model->alan(r, QStringLiteral("siparis_no")).toInt(), m_model->alan(r, QStringLiteral("kilitli")).toString(),
            m_model->alan(r, QStringLiteral("KILIT_ACIKLAMA")).toString());
    sessizYenile();
}

void TfrmSiparisOnaySayfasi::sessizYenile()
{
    try {
        listeyiAc();
    } catch (...) {
        // the next tick tries again
    }
}

void TfrmSiparisOnaySayfasi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The watch runs once a minute; the list is current whenever it comes into view.
    sessizYenile();
}

void TfrmSiparisOnaySayfasi::hataGoster()
{
    const int r = m_grid->currentIndex().row();
    // Only rows whose ONAYLANMIS is "X" open the error window; other rows are ignored without a
    // message.
    if (!m_model->acik() || m_model->rowCount() == 0 || r < 0 ||
        m_model->alan(r, QStringLiteral("ONAYLANMIS")).toString() != QLatin1String("X"))
        return;
    TfrmHataAciklama w(m_db, m_model->alan(r, QStringLiteral("siparis_no")).toInt(),
                       m_model->alan(r, QStringLiteral("HATAACK")).toString(), this);
    // Unlike after siparisiAc, this reload goes through yenile and may alert.
    if (w.exec() == QDialog::Accepted)
        yenile();
}

TfrmSevkListesi::TfrmSevkListesi(Connection &db, Tur tur, QWidget *parent) : QWidget(parent), m_db(db)
{
    // Columns common to both list types; each type appends its own quantity columns below.
    QList<ListeKolonu> kolonlar = {k("kod1", "Bölge"), k("PLASIYER_KODU", "Plasiyer Kodu"), k("CARI_KOD", "Cari Kodu"),
                                   k("cari_isim", "Cari İsim"), k("fisno", "Fiş No"), k("tarih", "Tarih", {}, true),
                                   k("stok_kodu", "Stok Kodu"), k("stok_adi", "Stok Adı"),
                                   k("URETICI_KODU", "Üretici Kodu"), k("MARKA", "Marka"), k("GRUP_KODU", "Grup Kodu"),
                                   k("KOD_1", "Kod 1"), k("KOD_2", "Kod 2"), k("KOD_3", "Kod 3")};
    if (tur == Tur::SevkeHazir) {
        m_sql = QStringLiteral("EXEC ap_SevkeHazirStok");
        kolonlar << k("durumu", "Durumu") << k("BAKIYE", "Bakiye") << k("miktar", "Sipariş Miktarı")
                 << k("TESLIMMIK", "Sevk Edilen") << k("KALANMIK", "Kalan Miktar") << k("kalantutar", "Kalan Tutar", kTutar);
    } else {
        m_sql = QStringLiteral("EXEC ap_SevkEdilemeyenStok");
        kolonlar << k("miktar", "Sipariş Miktarı") << k("TESLIMMIK", "Sevk Edilen") << k("KALANMIK", "Kalan Miktar")
                 << k("stok_satsipmik", "Satıcı Siparişi") << k("kalantutar", "Kalan Sip. Tutarı", kTutar);
    }
    m_model = new ListeModeli(kolonlar, this);
    auto *yenileTusu = new QPushButton(QStringLiteral("Yenile"), this);
    yenileTusu->setObjectName(QStringLiteral("btnYenile"));
    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(yenileTusu, 0, Qt::AlignLeft);
    m_grid = listeGridi(this, m_model);
    duzen->addWidget(m_grid, 1);
    connect(yenileTusu, &QPushButton::clicked, this, [this] { korumali(this, [this] { yenile(); }); });
    // The row is captured by value before the callback runs. A throwing callback skips the
    // refresh, and either failure goes to reportError.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (!satirAcildi || !i.isValid())
            return;
        korumali(this, [this, row = i.row()] {
            satirAcildi(row);
            yenile();
        });
    });
}

void TfrmSevkListesi::yenile()
{
    // An unset girisYapildi does not block the read; when it returns false the previous rows stay.
    if (girisYapildi && !girisYapildi())
        return;
    // Failures propagate here; the button and double click wrap this call in korumali, and other
    // callers must catch.
    Statement q(m_db, m_sql);
    q.open();
    m_model->doldur(q.result());
    kolonlariSigdir(m_grid);
}
