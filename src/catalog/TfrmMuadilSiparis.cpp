/*
 * Lists the equivalent products of one group and lets the user order one row straight into the
 * basket. The caller sets the public f-fields and callbacks after construction. On the first show,
 * doldur runs ap_MuadilStok with the customer, the group ID and the salesperson flag, and builds
 * one row per record, each with a quantity box and a "Sepete Ekle" button. That button calls
 * satirEkle, which checks the quantity against the row's minimum, hands the stock code and
 * quantity to sepeteSatirEkle and closes the dialog. The context menu and a double-click on the
 * picture cell pass the focused row's stock code to the other callbacks.
 */
#include "TfrmMuadilSiparis.h"

#include "ErrorHandler.h"
#include "GridIkonlari.h"
#include "GridSunum.h"
#include "Messages.h"
#include "MuadilIslemleri.h"
#include "Statement.h"
#include "StokDurum.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The number patterns given to sayiBicimle: counts and balances use the first, the two cost
// columns the second.
const QString kTamSayi = QStringLiteral(",0;-,0");
const QString kTutar = QStringLiteral(",0.00;-,0.00");

} // namespace

TfrmMuadilSiparis::TfrmMuadilSiparis(Connection &db, const QString &cariKodu, bool plasiyer, QWidget *parent)
    : QDialog(parent), m_db(db), m_cariKodu(cariKodu), m_plasiyer(plasiyer)
{
    setObjectName(QStringLiteral("TfrmMuadilSiparis"));
    setWindowTitle(QStringLiteral("Muadil"));
    resize(1100, 420);
    auto *l = new QVBoxLayout(this);

    grdMuadil = new QTableWidget(0, KolonSayisi, this);
    grdMuadil->setObjectName(QStringLiteral("grdMuadil"));
    grdMuadil->setHorizontalHeaderLabels({QStringLiteral("Resim"), QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                                          QStringLiteral("Marka"), QStringLiteral("ORJİNAL KODU"), QStringLiteral("Min Sip"),
                                          QStringLiteral("Koli Adet"), QStringLiteral("Stok Durum"),
                                          QStringLiteral("Durum 1"), QStringLiteral("Durum 2"), QStringLiteral("Bakiye"),
                                          QStringLiteral("Bakiye 1"), QStringLiteral("Bakiye 2"),
                                          QStringLiteral("Net Maliyet"), QStringLiteral("KDV'li Net Maliyet"),
                                          QStringLiteral("Miktar"), QString()});
    grdMuadil->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMuadil->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMuadil->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMuadil->verticalHeader()->hide();
    grdMuadil->setContextMenuPolicy(Qt::CustomContextMenu);
    // Default widths follow the enum order. A column is widened when its header text plus 16
    // pixels is wider; a 60-pixel column whose caption measures 70 becomes 86.
    const int genislik[KolonSayisi] = {42, 120, 240, 80, 100, 60, 60, 80, 70, 70, 70, 70, 70, 90, 110, 70, 90};
    const QFontMetrics baslikYazisi(grdMuadil->horizontalHeader()->font());
    for (int c = 0; c < KolonSayisi; ++c)
        grdMuadil->setColumnWidth(
            c, std::max(genislik[c], baslikYazisi.horizontalAdvance(grdMuadil->horizontalHeaderItem(c)->text()) + 16));
    l->addWidget(grdMuadil, 1);

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    auto *btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setAutoDefault(false);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    alt->addWidget(btnKapat);
    l->addLayout(alt);

    m_menu = new QMenu(this);
    auto *hareket = m_menu->addAction(QStringLiteral("Stok Hareket"));
    hareket->setObjectName(QStringLiteral("mnStokHareket"));
    auto *cariHareket = m_menu->addAction(QStringLiteral("Cari Bazda Stok Hareket"));
    cariHareket->setObjectName(QStringLiteral("mnCariBazdaStokHareket"));
    // Runs a callback with the focused row's stock code. Nothing happens without a current row or
    // with an empty callback. A thrown error is reported in this window instead of leaving the
    // slot.
    const auto odakSatiri = [this](const std::function<void(const QString &)> &is) {
        const int row = grdMuadil->currentRow();
        if (row < 0 || !is)
            return;
        try {
            is(stokKodu(row));
        } catch (...) {
            reportError(this, std::current_exception());
        }
    };
    // The member callback is read when the item is triggered, so callbacks set after construction
    // are the ones used.
    connect(hareket, &QAction::triggered, this, [this, odakSatiri] { odakSatiri(stokHareket); });
    connect(cariHareket, &QAction::triggered, this, [this, odakSatiri] { odakSatiri(cariStokHareket); });
    connect(grdMuadil, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // Visibility is refreshed on every popup, so a flag set after construction takes effect.
        // The customer-based item is always shown.
        m_menu->findChild<QAction *>(QStringLiteral("mnStokHareket"))->setVisible(fStokHareketVisible);
        m_menu->popup(grdMuadil->viewport()->mapToGlobal(p));
    });
    connect(grdMuadil, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != kResim || !resimGoster)
            return;
        // Only rows whose IMG flag, kept in the cell's user data by doldur, is 1 open the picture
        // window.
        if (grdMuadil->item(row, kResim)->data(Qt::UserRole).toInt() != 1)
            return;
        try {
            resimGoster(stokKodu(row), grdMuadil->item(row, kStokAdi)->text());
        } catch (...) {
            reportError(this, std::current_exception());
        }
    });
}

void TfrmMuadilSiparis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The grid is filled only once. The flag is set before filling, so a failed fill is reported
    // and not retried on a later show. The fields therefore have to be set before the first show.
    if (m_dolu)
        return;
    m_dolu = true;
    try {
        doldur();
    } catch (...) {
        reportError(this, std::current_exception());
    }
}

QString TfrmMuadilSiparis::stokKodu(int row) const
{
    return grdMuadil->item(row, kStokKodu)->text();
}

void TfrmMuadilSiparis::doldur()
{
    Statement q(m_db, QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"));
    q.bindText(QStringLiteral("CARIKOD"), m_cariKodu);
    q.bindText(QStringLiteral("MUADILID"), fMuadilID);
    q.bindBool(QStringLiteral("ISPLASIYER"), m_plasiyer);
    q.open();

    // Clearing first drops any earlier items before the grid is sized to the record count.
    grdMuadil->setRowCount(0);
    grdMuadil->setRowCount(q.recordCount());
    const auto hucre = [this](int row, int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        grdMuadil->setItem(row, column, item);
        return item;
    };
    const auto sayi = [&](int row, int column, double value, const QString &bicim) {
        auto *item = hucre(row, column, sayiBicimle(value, bicim));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    // Rows are filled in record order, with the row index and the cursor advancing together.
    for (int row = 0; !q.eof(); q.next(), ++row) {
        auto *resim = hucre(row, kResim, QString());
        resim->setData(Qt::UserRole, q.integer(QStringLiteral("IMG")));
        if (q.integer(QStringLiteral("IMG")) == 1)
            resim->setIcon(resimIkonu());
        hucre(row, kStokKodu, q.text(QStringLiteral("STOK_KODU")));
        hucre(row, kStokAdi, q.text(QStringLiteral("STOK_ADI")));
        hucre(row, kMarka, q.text(QStringLiteral("MARKA")));
        hucre(row, kUreticiKodu, q.text(QStringLiteral("URETICI_KODU")));
        // The raw minimum is kept in the cell's user data for satirEkle, apart from the formatted
        // text.
        sayi(row, kMinSip, q.integer(QStringLiteral("br1_payda")), kTamSayi)
            ->setData(Qt::UserRole, q.integer(QStringLiteral("br1_payda")));
        sayi(row, kKoliAdet, q.integer(QStringLiteral("br2_payda")), kTamSayi);
        const char *durumlar[] = {"STOK_DURUM", "STOK_DURUM1", "STOK_DURUM2"};
        for (int i = 0; i < 3; ++i) {
            const QString kod = q.text(QLatin1String(durumlar[i]));
            auto *d = hucre(row, kStokDurum + i, QString());
            d->setIcon(stokDurumIkonu(kod));
            // The third status column has its own tooltip; the first two use the dealer tooltip
            // for their code.
            d->setToolTip(i == 2 ? stokDurum2Ipucu() : stokDurumBayiIpucu(kod, {}));
        }
        const char *bakiyeler[] = {"STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2"};
        for (int i = 0; i < 3; ++i) {
            const QVariant v = q.value(QLatin1String(bakiyeler[i]));
            auto *b = sayi(row, kBakiye + i, v.toDouble(), kTamSayi);
            // bakiyeRenkleri receives the raw value and may return no colours, in which case the
            // cell keeps the default colours.
            if (const auto renk = bakiyeRenkleri(v)) {
                b->setBackground(renk->zemin);
                b->setForeground(renk->yazi);
            }
        }
        sayi(row, kNetMaliyet, q.number(QStringLiteral("NETMALIYET")), kTutar);
        sayi(row, kKdvNetMaliyet, q.number(QStringLiteral("KDVNETMALIYET")), kTutar);

        auto *miktar = new QSpinBox(grdMuadil);
        miktar->setObjectName(QStringLiteral("spnMiktar"));
        miktar->setRange(0, 999999);
        miktar->setValue(0);
        grdMuadil->setCellWidget(row, kMiktar, miktar);
        auto *ekle = new QPushButton(QStringLiteral("Sepete Ekle"), grdMuadil);
        ekle->setObjectName(QStringLiteral("btnSepeteEkle"));
        ekle->setAutoDefault(false);
        // The handler finds its row at click time by matching this spin box in the quantity
        // column, then runs satirEkle for that row.
        connect(ekle, &QPushButton::clicked, this, [this, miktar] {
            for (int r = 0; r < grdMuadil->rowCount(); ++r)
                if (grdMuadil->cellWidget(r, kMiktar) == miktar) {
                    try {
                        satirEkle(r);
                    } catch (...) {
                        reportError(this, std::current_exception());
                    }
                    return;
                }
        });
        grdMuadil->setCellWidget(row, kEkle, ekle);
    }

    // The six flags follow the enum order from kStokDurum to kBakiye2, so index i hides or shows
    // column kStokDurum + i.
    const bool gorunur[] = {fStokDurumVisible, fStokDurum1Visible, fStokDurum2Visible,
                            fStokBakiyeVisible, fStokBakiye1Visible, fStokBakiye2Visible};
    for (int i = 0; i < 6; ++i)
        grdMuadil->setColumnHidden(kStokDurum + i, !gorunur[i]);
    const QString basliklar[] = {fStokBakiyeCaption, fStokBakiye1Caption, fStokBakiye2Caption};
    const QFontMetrics baslikYazisi(grdMuadil->horizontalHeader()->font());
    for (int i = 0; i < 3; ++i) {
        grdMuadil->horizontalHeaderItem(kBakiye + i)->setText(basliklar[i]);
        // A longer caption widens its column, but a shorter one never narrows it.
        grdMuadil->setColumnWidth(kBakiye + i, std::max(grdMuadil->columnWidth(kBakiye + i),
                                                        baslikYazisi.horizontalAdvance(basliklar[i]) + 16));
    }
    grdMuadil->setColumnHidden(kKoliAdet, !fKoliAdetVisible);
    // The first row becomes current so the context menu items have a row to act on before any
    // click.
    if (grdMuadil->rowCount() > 0)
        grdMuadil->setCurrentCell(0, kStokKodu);
    // Wide enough for every shown column, the quantity and the button, within the screen.
    int genislik = grdMuadil->frameWidth() * 2 + grdMuadil->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < KolonSayisi; ++c)
        if (!grdMuadil->isColumnHidden(c))
            genislik += grdMuadil->columnWidth(c);
    const QScreen *ekran = screen();
    // Without a screen, the limit equals the computed width, so no cap applies. Otherwise it is
    // the available width less 40 pixels: 1920 gives 1880.
    const int sinir = ekran ? ekran->availableGeometry().width() - 40 : genislik;
    // Only the width changes; the height stays as it was.
    resize(std::min(genislik + layout()->contentsMargins().left() + layout()->contentsMargins().right(), sinir),
           height());
}

void TfrmMuadilSiparis::satirEkle(int row)
{
    // The cell widget is the QSpinBox that doldur placed there, so the cast holds for the rows it
    // built.
    auto *miktarKutusu = static_cast<QSpinBox *>(grdMuadil->cellWidget(row, kMiktar));
    const double miktar = miktarKutusu->value();
    const double minimum = grdMuadil->item(row, kMinSip)->data(Qt::UserRole).toDouble();
    const auto miktaraOdaklan = [&] {
        grdMuadil->setCurrentCell(row, kMiktar);
        miktarKutusu->setFocus();
        miktarKutusu->selectAll();
    };
    // KatDegil focuses the quantity and shows MuadilKatMesaji, Bos only focuses it, and only Tamam
    // goes on to the insert.
    switch (muadilMiktarKontrol(miktar, minimum)) {
    case MuadilMiktarSonucu::KatDegil:
        miktaraOdaklan();
        showMessage(MuadilKatMesaji, MessageKind::Attention);
        return;
    case MuadilMiktarSonucu::Bos:
        miktaraOdaklan();
        return;
    case MuadilMiktarSonucu::Tamam:
        break;
    }
    if (sepeteSatirEkle)
        sepeteSatirEkle(stokKodu(row), miktar);
    // The dialog closes after a passing check even when no basket callback is set.
    accept();
}
