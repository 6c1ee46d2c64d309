/*
 * Edits complementary product groups in the left grid and the stock codes of the current group in
 * the right grid. Both grids are edited in place, and each ends in a blank row for adding a
 * record. A saved row keeps its database key under kAnahtar, so a key of 0 marks the blank row and
 * decides between add and change when a cell is posted. Loads run under m_yukleniyor, which makes
 * the change handlers ignore the edits a load makes. A user's edit is posted on the next
 * event-loop pass and is followed by a reload, so the grids show what the tables hold.
 */
#include "TfrmTamamlayici.h"

#include "ErrorHandler.h"
#include "Messages.h"
#include "MuadilIslemleri.h"
#include "Rehber.h"
#include "Statement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kSilSoru = QStringLiteral("Kayıt silinecek eminmisiniz....");
// Group rows hold tamamlayici_id here and member rows hold inckeyno; rows added by yeniSatir hold
// nothing, which reads back as 0.
constexpr int kAnahtar = Qt::UserRole; // group id / member inckeyno of a saved row

// Builds an empty grid with one column per caption, whole-row single selection and the last column
// stretched to the width.
QTableWidget *tablo(QWidget *parent, const char *name, const QStringList &basliklar)
{
    auto *t = new QTableWidget(0, int(basliklar.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

} // namespace

TfrmTamamlayici::TfrmTamamlayici(Connection &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("TfrmTamamlayici"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    resize(900, 520);
    auto *l = new QHBoxLayout(this);

    const auto korumali = [this](auto is) {
        return [this, is] {
            try {
                is();
            } catch (...) {
                reportError(this, std::current_exception());
            }
        };
    };
    const auto dugme = [this](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Without auto-default, these buttons do not become the default, so pressing Enter in the
        // dialog does not press them.
        b->setAutoDefault(false);
        return b;
    };

    auto *sol = new QVBoxLayout;
    grdGrup = tablo(this, "grdGrup", {QStringLiteral("Tamamlayıcı Ürün Grubu")});
    sol->addWidget(grdGrup, 1);
    auto *grupDugmeleri = new QHBoxLayout;
    auto *btnGrupAra = dugme("btnGrupAra", "...");
    btnGrupAra->setToolTip(QStringLiteral("Tamamlayıcı Ürün Grubu"));
    auto *btnGrupSil = dugme("btnGrupSil", "Sil");
    grupDugmeleri->addWidget(btnGrupAra);
    grupDugmeleri->addStretch();
    grupDugmeleri->addWidget(btnGrupSil);
    sol->addLayout(grupDugmeleri);
    l->addLayout(sol, 2);

    auto *sag = new QVBoxLayout;
    grdUye = tablo(this, "grdUye", {QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adi")});
    grdUye->setColumnWidth(0, 160);
    sag->addWidget(grdUye, 1);
    auto *uyeDugmeleri = new QHBoxLayout;
    auto *btnStokAra = dugme("btnStokAra", "...");
    btnStokAra->setToolTip(QStringLiteral("Stok Kodu"));
    auto *btnUyeSil = dugme("btnUyeSil", "Sil");
    uyeDugmeleri->addWidget(btnStokAra);
    uyeDugmeleri->addStretch();
    uyeDugmeleri->addWidget(btnUyeSil);
    sag->addLayout(uyeDugmeleri);
    l->addLayout(sag, 3);

    connect(btnGrupAra, &QPushButton::clicked, this, korumali([this] { grupAra(); }));
    connect(btnGrupSil, &QPushButton::clicked, this, korumali([this] { grupSil(); }));
    connect(btnStokAra, &QPushButton::clicked, this, korumali([this] { stokAra(); }));
    connect(btnUyeSil, &QPushButton::clicked, this, korumali([this] { uyeSil(); }));
    // A post reloads the grid, which deletes the edited item: it runs once the edit is over.
    connect(grdGrup, &QTableWidget::itemChanged, this, [this, korumali](QTableWidgetItem *item) {
        if (m_yukleniyor)
            return;
        const int row = item->row();
        const QString text = item->text();
        QTimer::singleShot(0, this, korumali([this, row, text] { grupYazildi(row, text); }));
    });
    connect(grdUye, &QTableWidget::itemChanged, this, [this, korumali](QTableWidgetItem *item) {
        // Only the stock code column posts; the name column is read-only and is filled from the
        // name map.
        if (m_yukleniyor || item->column() != 0)
            return;
        const int row = item->row();
        const QString text = item->text().trimmed();
        QTimer::singleShot(0, this, korumali([this, row, text] { uyeYazildi(row, text); }));
    });
    // Only a move to another row reloads the members. Because setCurrentCell during a load is
    // ignored here, gruplariYukle calls uyeleriYukle itself.
    connect(grdGrup, &QTableWidget::currentCellChanged, this, [this, korumali](int row, int, int eski) {
        if (!m_yukleniyor && row != eski)
            korumali([this] { uyeleriYukle(); })();
    });
}

void TfrmTamamlayici::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_acildi)
        return;
    m_acildi = true;
    try {
        gruplariYukle();
    } catch (...) {
        reportError(this, std::current_exception());
    }
}

// Appends the blank adding row. Its items carry no key, and only column 0 is editable, so in the
// member grid the name cell stays read-only.
void TfrmTamamlayici::yeniSatir(QTableWidget *grid, int kolonlar)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int c = 0; c < kolonlar; ++c) {
        auto *item = new QTableWidgetItem;
        if (c > 0)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid->setItem(row, c, item);
    }
}

int TfrmTamamlayici::aktifGrup() const
{
    const int row = grdGrup->currentRow();
    // Reads the key in column 0 of the current row; no current row, or the blank row, gives 0.
    return row >= 0 && grdGrup->item(row, 0) ? grdGrup->item(row, 0)->data(kAnahtar).toInt() : 0;
}

void TfrmTamamlayici::gruplariYukle(int secilecekId)
{
    // An id of 0 keeps the group that is selected now; grupSil passes -1, so no id matches.
    // Example: ids 5, 7 and 9 loaded in aciklama order with secilecekId 7 select row 1; an id that
    // is not found selects row 0, which is the blank row when there are no groups.
    if (secilecekId == 0)
        secilecekId = aktifGrup();
    {
        // The rollback restores the flag when this block ends, before uyeleriYukle below, which
        // sets it again for its own load.
        QScopedValueRollback<bool> yukleniyor(m_yukleniyor, true);
        Statement q(m_db, QStringLiteral("SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama"));
        q.open();
        grdGrup->setRowCount(0);
        int secilecek = 0;
        for (int row = 0; !q.eof(); q.next(), ++row) {
            auto *item = new QTableWidgetItem(q.text(QStringLiteral("aciklama")));
            const int id = q.integer(QStringLiteral("tamamlayici_id"));
            item->setData(kAnahtar, id);
            grdGrup->insertRow(row);
            grdGrup->setItem(row, 0, item);
            if (id == secilecekId)
                secilecek = row;
        }
        yeniSatir(grdGrup, 1);
        grdGrup->setCurrentCell(secilecek, 0);
    }
    uyeleriYukle();
}

void TfrmTamamlayici::uyeleriYukle()
{
    QScopedValueRollback<bool> yukleniyor(m_yukleniyor, true);
    const int grup = aktifGrup();
    m_uyeAdlari.clear();
    // The first query builds the code-to-name map by joining the member table with the stock
    // table. Codes are folded to upper case both when stored and when looked up, so a member code
    // in another case still finds its name; a code with no stock row gets an empty name.
    Statement adlar(m_db, QStringLiteral("SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM "
                                         "tb_tamamlayici_urundetay,tb_stoksabit where  "
                                         "tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and "
                                         "tamamlayici_id=:tamamlayici_id"));
    adlar.bindInt(QStringLiteral("tamamlayici_id"), grup);
    adlar.open();
    for (; !adlar.eof(); adlar.next())
        m_uyeAdlari.insert(adlar.text(QStringLiteral("stok_kodu")).toUpper(), adlar.text(QStringLiteral("Stok_adi")));

    Statement q(m_db, QStringLiteral("SELECT *  FROM tb_tamamlayici_urundetay where tamamlayici_id=:tamamlayici_id"));
    q.bindInt(QStringLiteral("tamamlayici_id"), grup);
    q.open();
    grdUye->setRowCount(0);
    for (int row = 0; !q.eof(); q.next(), ++row) {
        const QString kod = q.text(QStringLiteral("stok_kodu"));
        grdUye->insertRow(row);
        auto *kodItem = new QTableWidgetItem(kod);
        kodItem->setData(kAnahtar, q.bigInteger(QStringLiteral("inckeyno")));
        grdUye->setItem(row, 0, kodItem);
        auto *ad = new QTableWidgetItem(m_uyeAdlari.value(kod.toUpper()));
        ad->setFlags(ad->flags() & ~Qt::ItemIsEditable);
        grdUye->setItem(row, 1, ad);
    }
    yeniSatir(grdUye, 2);
}

void TfrmTamamlayici::grupYazildi(int row, const QString &aciklama)
{
    QTableWidgetItem *item = grdGrup->item(row, 0);
    const int id = item ? item->data(kAnahtar).toInt() : 0;
    // A group without a name is not saved: the row goes back to what it was.
    const int kayit = id == 0 ? tamamlayiciGrupEkle(m_db, aciklama)
                              : (tamamlayiciGrupDegistir(m_db, id, aciklama) ? id : 0);
    // Adding gives the new id, and a refused change gives 0, so the reload selects the new or
    // changed group, or else the row's old id; the reload also drops any text that was refused.
    gruplariYukle(kayit != 0 ? kayit : id);
}

void TfrmTamamlayici::uyeYazildi(int row, const QString &stokKodu)
{
    QTableWidgetItem *item = grdUye->item(row, 0);
    const qint64 key = item ? item->data(kAnahtar).toLongLong() : 0;
    if (key == 0) {
        const int grup = aktifGrup();
        // A member cannot be added while the blank group row is current, because there is no group
        // id to attach it to; the reload drops the typed code.
        if (grup == 0) {
            showMessage(QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."), MessageKind::Attention);
            uyeleriYukle();
            return;
        }
        tamamlayiciUyeEkle(m_db, grup, stokKodu);
    } else {
        tamamlayiciUyeDegistir(m_db, key, stokKodu);
    }
    // Saved or refused, the grid shows what the table holds.
    uyeleriYukle();
}

void TfrmTamamlayici::grupSil()
{
    const int id = aktifGrup();
    if (id == 0 || !askQuestion(kSilSoru))
        return;
    tamamlayiciGrupSil(m_db, id);
    gruplariYukle(-1);
}

void TfrmTamamlayici::uyeSil()
{
    const int row = grdUye->currentRow();
    // Reads the current member row's key the same way aktifGrup reads a group's key; the blank row
    // gives 0 and is never deleted.
    const qint64 key = row >= 0 && grdUye->item(row, 0) ? grdUye->item(row, 0)->data(kAnahtar).toLongLong() : 0;
    if (key == 0 || !askQuestion(kSilSoru))
        return;
    tamamlayiciUyeSil(m_db, key);
    uyeleriYukle();
}

void TfrmTamamlayici::grupAra()
{
    const QString secilen = RehberSec(TRehberTuru::rbTamamlayici, m_db, {}, this);
    if (secilen.isEmpty())
        return;
    // The lookup answers the id as text; a partial match moves to the first group it begins.
    for (int row = 0; row < grdGrup->rowCount(); ++row) {
        // The match is on the stored id, not on the caption; the blank row's empty key and a key
        // of 0 are skipped. Example: the answer "1" with ids 12 and 15 picks whichever of the two
        // comes first in aciklama order. Moving the cell fires currentCellChanged, which loads
        // that group's members.
        const QString id = grdGrup->item(row, 0)->data(kAnahtar).toString();
        if (!id.isEmpty() && id != QLatin1String("0") && id.startsWith(secilen.trimmed(), Qt::CaseInsensitive)) {
            grdGrup->setCurrentCell(row, 0);
            return;
        }
    }
}

void TfrmTamamlayici::stokAra()
{
    // The target row is chosen before the lookup: the current member row, or, when no row is
    // current, the last row, which is the blank adding row.
    int row = grdUye->currentRow();
    if (row < 0)
        row = grdUye->rowCount() - 1;
    const QString secilen = RehberSec(TRehberTuru::rbStok, m_db, {}, this);
    if (secilen.isEmpty())
        return;
    grdUye->setCurrentCell(row, 0);
    grdUye->item(row, 0)->setText(secilen); // posts through itemChanged
}
