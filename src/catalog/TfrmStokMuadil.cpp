/*
 * Finds stocks with the ap_HizliStok procedure from three search fields and lists them in a grid
 * where several rows can be selected. A right-click menu then puts the selected rows' stock codes
 * into an equivalent group or takes them out of theirs. The grid's columns come from one static
 * table, and the column setup and the row fill walk it in the same order, so a column's place
 * there is its place on screen. The first show builds the columns, fills the brand list and runs
 * the first search. The search button and every menu action run through a wrapper that reports any
 * exception to the user.
 */
#include "TfrmStokMuadil.h"

#include "AramaKriterleri.h"
#include "AramaListeleri.h"
#include "ErrorHandler.h"
#include "GridIkonlari.h"
#include "GridSunum.h"
#include "Messages.h"
#include "MuadilIslemleri.h"
#include "Statement.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One grid column: its caption, the result field it is read from and its width in pixels.
struct StokKolonu {
    const char *baslik;
    const char *alan;
    int genislik;
};

// The order here is the grid's column order; index 1, "Stok Kodu", is the column seciliStoklar
// reads the codes from, so moving it changes what the menu actions act on.
const QList<StokKolonu> &stokKolonlari()
{
    static const QList<StokKolonu> kolonlar = {
        {"Resim", "IMG", 40},           {"Stok Kodu", "STOK_KODU", 120}, {"Stok Adı", "STOK_ADI", 400},
        {"Üretici Kodu", "URETICI_KODU", 80}, {"Stok Bakiye", "STOK_BAKIYE", 80}, {"Satış Fiyat1", "SATIS1", 100},
        {"Muadil ID", "MUADIL_KOD", 80}, {"Marka", "MARKA", 80},       {"Grup Kodu", "GRUP_KODU", 60},
        {"Kod 1", "KOD_1", 60},         {"Kod 2", "KOD_2", 60},          {"Kod 3", "KOD_3", 60},
        {"Kod 4", "KOD_4", 60},         {"Kod 5", "KOD_5", 60},          {"Kull1s", "KULL1S", 60},
        {"Kull2s", "KULL2S", 60},       {"Kull3s", "KULL3S", 60},        {"Kull4s", "KULL4S", 60},
        {"Kull5s", "KULL5S", 60},       {"Kull6s", "KULL6S", 60},        {"Kull7s", "KULL7S", 60},
        {"Kull8s", "KULL8S", 60},
    };
    return kolonlar;
}

const QString kSoru = QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz");

} // namespace

TfrmStokMuadil::TfrmStokMuadil(Connection &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("TfrmStokMuadil"));
    setWindowTitle(QStringLiteral("Muadil Stok Tanımlama"));
    resize(1100, 560);
    auto *l = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    edtHizliArama = new QLineEdit(this);
    edtHizliArama->setObjectName(QStringLiteral("edtHizliArama"));
    // Folds typed text to upper case with Turkish rules. setText moves the cursor to the end, so
    // its position is saved and put back. The text is replaced only when folding changed it, and
    // textEdited does not fire for setText, so this handler does not call itself.
    connect(edtHizliArama, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString u = turkceBuyukHarf(t);
        if (u != t) {
            const int pos = edtHizliArama->cursorPosition();
            edtHizliArama->setText(u);
            edtHizliArama->setCursorPosition(pos);
        }
    });
    cmbMarka = new QComboBox(this);
    cmbMarka->setObjectName(QStringLiteral("cmbMarka"));
    edtMuadilId = new QLineEdit(this);
    edtMuadilId->setObjectName(QStringLiteral("edtMuadilId"));
    btnBul = new QPushButton(QStringLiteral("Bul"), this);
    btnBul->setObjectName(QStringLiteral("btnBul"));
    btnBul->setDefault(true);
    const auto etiket = [this](const char *text, QWidget *buddy) {
        auto *lbl = new QLabel(QString::fromUtf8(text), this);
        lbl->setBuddy(buddy);
        return lbl;
    };
    g->addWidget(etiket("Hızlı Arama", edtHizliArama), 0, 0);
    g->addWidget(edtHizliArama, 1, 0);
    g->addWidget(etiket("Marka", cmbMarka), 0, 1);
    g->addWidget(cmbMarka, 1, 1);
    g->addWidget(etiket("Muadil id", edtMuadilId), 0, 2);
    g->addWidget(edtMuadilId, 1, 2);
    g->addWidget(btnBul, 1, 3);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(2, 1);
    l->addLayout(g);

    grdStok = new QTableWidget(this);
    grdStok->setObjectName(QStringLiteral("grdStok"));
    grdStok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdStok->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdStok->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdStok->verticalHeader()->hide();
    grdStok->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(grdStok, 1);

    // Wraps an action in a slot that catches every exception and passes it to reportError with
    // this window, so a failed statement shows an error instead of escaping the slot.
    const auto korumali = [this](auto is) {
        return [this, is] {
            try {
                is();
            } catch (...) {
                reportError(this, std::current_exception());
            }
        };
    };
    connect(btnBul, &QPushButton::clicked, this, korumali([this] { Bul(); }));
    m_menu = new QMenu(this);
    auto *yap = m_menu->addAction(QStringLiteral("Seçilenleri Muadil yap"));
    yap->setObjectName(QStringLiteral("mnMuadilYap"));
    connect(yap, &QAction::triggered, this, korumali([this] { seciliMuadilYap(); }));
    auto *cikar = m_menu->addAction(QStringLiteral("Seçilenleri Muadilden Çıkar"));
    cikar->setObjectName(QStringLiteral("mnMuadildenCikar"));
    connect(cikar, &QAction::triggered, this, korumali([this] { seciliMuadildenCikar(); }));
    auto *excel = m_menu->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mnExceleAktar"));
    connect(excel, &QAction::triggered, this, korumali([this] {
        if (exceleAktar)
            exceleAktar(grdStok, windowTitle());
    }));
    // The Excel item is shown or hidden at each popup, so an exceleAktar set after construction is
    // still picked up.
    connect(grdStok, &QWidget::customContextMenuRequested, this, [this, excel](const QPoint &p) {
        excel->setVisible(bool(exceleAktar));
        m_menu->popup(grdStok->viewport()->mapToGlobal(p));
    });
}

void TfrmStokMuadil::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads; a window that is hidden and shown again keeps its grid as it was.
    if (m_acildi)
        return;
    m_acildi = true;
    try {
        kolonlariKur();
        cmbMarka->addItems(AramaListeleri::markalar(m_db));
        // No brand is chosen at first, so the first search is not filtered by brand.
        cmbMarka->setCurrentIndex(-1);
        Bul();
    } catch (...) {
        reportError(this, std::current_exception());
    }
    // Focus goes to the quick search field even when loading failed.
    edtHizliArama->setFocus();
}

void TfrmStokMuadil::kolonlariKur()
{
    const QList<StokKolonu> &kolonlar = stokKolonlari();
    grdStok->setColumnCount(int(kolonlar.size()));
    for (int c = 0; c < kolonlar.size(); ++c) {
        grdStok->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kolonlar[c].baslik)));
        grdStok->setColumnWidth(c, kolonlar[c].genislik);
    }
}

void TfrmStokMuadil::Bul()
{
    // Bul can run before the first show; the columns are built here in that case, because the fill
    // below walks the column table.
    if (grdStok->columnCount() == 0)
        kolonlariKur();
    Statement q(m_db, QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"));
    q.bindText(QStringLiteral("METIN"), edtHizliArama->text());
    // Only an index above 0 binds the brand text; at -1 or 0 the brand is bound as an empty
    // string.
    q.bindText(QStringLiteral("MARKA"), cmbMarka->currentIndex() > 0 ? cmbMarka->currentText() : QString());
    q.bindText(QStringLiteral("MUADILID"), edtMuadilId->text());
    q.open();
    const QList<StokKolonu> &kolonlar = stokKolonlari();
    // clearContents deletes the old items but keeps the columns and their headers; the row count
    // then comes from the result's record count, and the loop fills each row.
    grdStok->clearContents();
    grdStok->setRowCount(q.recordCount());
    for (int row = 0; !q.eof(); q.next(), ++row)
        for (int c = 0; c < kolonlar.size(); ++c) {
            const QString alan = QString::fromLatin1(kolonlar[c].alan);
            auto *item = new QTableWidgetItem;
            // IMG is read as an integer: 1 shows the image icon, and any other value leaves the
            // cell empty.
            if (alan == QLatin1String("IMG")) {
                if (q.integer(alan) == 1)
                    item->setIcon(resimIkonu());
            } else if (alan == QLatin1String("SATIS1")) {
                // The sale price goes through sayiBicimle with this pattern and is right-aligned,
                // like the balance below.
                item->setText(sayiBicimle(q.number(alan), QStringLiteral(",0.00;-,0.00")));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else if (alan == QLatin1String("STOK_BAKIYE")) {
                item->setText(genelSayi(q.number(alan)));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                item->setText(q.text(alan));
            }
            grdStok->setItem(row, c, item);
        }
}

QStringList TfrmStokMuadil::seciliStoklar() const
{
    QStringList kodlar;
    // selectedRows(1) gives one index per fully selected row, taken in column 1, the stock code
    // column; rows are selected whole here, so each selected row gives its code.
    for (const QModelIndex &i : grdStok->selectionModel()->selectedRows(1))
        kodlar << i.data().toString();
    return kodlar;
}

void TfrmStokMuadil::seciliMuadilYap()
{
    const QStringList kodlar = seciliStoklar();
    // Nothing happens when no row is selected or the user does not confirm; both menu actions ask
    // the same kSoru question.
    if (kodlar.isEmpty() || !askQuestion(kSoru))
        return;
    muadilYap(m_db, kodlar);
    showMessage(QStringLiteral("Seçilen stoklar muadil yapıldı.."), MessageKind::Positive);
    // The search runs again with the current fields, so the grid is read back from the database
    // after the change.
    Bul();
}

void TfrmStokMuadil::seciliMuadildenCikar()
{
    const QStringList kodlar = seciliStoklar();
    if (kodlar.isEmpty() || !askQuestion(kSoru))
        return;
    muadildenCikar(m_db, kodlar);
    showMessage(QStringLiteral("Seçilen stoklar muadillikten çıkarıldı.."), MessageKind::Positive);
    Bul();
}
