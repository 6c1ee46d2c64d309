/*
 * Shows the customer's order balance rows in a table whose only editable cells are the decision
 * and the note, keeps a running amount label, and hands the rows to SiparisKapama as requests. The
 * constructor copies nine source fields per row into a QStandardItemModel and appends an empty
 * decision cell, a hidden net amount and an empty note. istekler reads every row back, and
 * tutarYaz recomputes the label from it after each cell edit. kaydet runs the module's check, asks
 * for confirmation, writes with today's date and then accepts the dialog.
 */
#include "TfrmSiparisBakiyeIslem.h"

#include "GridSunum.h"
#include "KorumaliKomut.h"
#include "Messages.h"
#include "SatirKaynagi.h"
#include "SiparisKapama.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace SiparisKapama;

namespace {

// These are the model's column indexes, and Sayi (12) is the column count. The order must match
// the header labels and the build loop: the nine read fields fill Tarih to Kalan, then Islem,
// NetTutar and Aciklama are appended in that order.
enum Kolon { Tarih, SiparisNo, StokKodu, StokAdi, Uretici, Marka, Durum, Bakiye, Kalan, Islem, NetTutar, Aciklama, Sayi };

// "İşlem" picks one of the two decisions or none; "Açıklama" takes at most 200 characters.
class IslemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the İşlem and Açıklama items stay editable, so a combo box serves Islem and a line edit
    // serves every other column that reaches here, which is only Aciklama.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        if (index.column() == Islem) {
            auto *c = new QComboBox(parent);
            // The empty first entry lets a row stay undecided.
            c->addItems({QString(), IptalEt, SevkEt});
            return c;
        }
        auto *e = new QLineEdit(parent);
        e->setMaxLength(NotUzunlugu);
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // A stored text that matches no entry leaves the combo on its first, empty item.
        if (auto *c = qobject_cast<QComboBox *>(editor))
            c->setCurrentText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *c = qobject_cast<QComboBox *>(editor))
            model->setData(index, c->currentText());
        else
            model->setData(index, static_cast<QLineEdit *>(editor)->text().left(NotUzunlugu));
    }
};

} // namespace

TfrmSiparisBakiyeIslem::TfrmSiparisBakiyeIslem(Connection &db, const SepetOturum &oturum, const SatirKaynagi &bakiyeler,
                                               int satirSayisi, bool stokBakiyesi, QWidget *parent)
    : QDialog(parent), m_db(db), m_oturum(oturum)
{
    setObjectName(QStringLiteral("frmSiparisBakiyeIslem"));
    setWindowTitle(QStringLiteral("Sipariş Bakiye İşlemleri"));
    resize(1000, 500);
    m_model = new QStandardItemModel(0, Sayi, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Sipariş No"), QStringLiteral("Stok Kodu"),
                                        QStringLiteral("Stok Adı"), QStringLiteral("Üretici Kodu"), QStringLiteral("Marka"),
                                        QStringLiteral("Durumu"), QStringLiteral("Bakiye"), QStringLiteral("Kalan Miktar"),
                                        QStringLiteral("İşlem"), QStringLiteral("NETTUTAR"), QStringLiteral("Açıklama")});
    const QStringList alanlar = {QStringLiteral("sthar_tarih"), QStringLiteral("fisno"), QStringLiteral("stok_kodu"),
                                 QStringLiteral("stok_adi"), QStringLiteral("URETICI_KODU"), QStringLiteral("MARKA"),
                                 QStringLiteral("stok_durum"), QStringLiteral("STOK_BAKIYE"), QStringLiteral("kalanmik")};
    // Rows are addressed by index from 0 to satirSayisi - 1 in the caller's source.
    for (int r = 0; r < satirSayisi; ++r) {
        QList<QStandardItem *> satir;
        for (const QString &alan : alanlar) {
            auto *hucre = new QStandardItem;
            const QVariant v = bakiyeler.alan(r, alan);
            // Only sthar_tarih is converted to a QDate, so it shows without a time. Every other
            // value is stored as it arrives.
            hucre->setData(alan == QLatin1String("sthar_tarih") ? QVariant(v.toDate()) : v, Qt::DisplayRole);
            hucre->setEditable(false);
            satir << hucre;
        }
        // This is the empty, editable İşlem cell.
        satir << new QStandardItem;
        auto *tutar = new QStandardItem;
        tutar->setData(bakiyeler.alan(r, QStringLiteral("NETTUTAR")).toDouble(), Qt::DisplayRole);
        tutar->setEditable(false);
        satir << tutar << new QStandardItem;
        m_model->appendRow(satir);
    }
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdBakiyeIslem"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new IslemDelegate(m_grid));
    m_grid->verticalHeader()->hide();
    // NetTutar stays out of sight, but istekler still reads it for the amount.
    m_grid->setColumnHidden(NetTutar, true);
    // The stock balance column shows only when the caller's list shows it.
    m_grid->setColumnHidden(Bakiye, !stokBakiyesi);
    m_grid->resizeColumnsToContents();
    // The two columns the user fills must be in sight without scrolling.
    m_grid->setColumnWidth(StokAdi, qMin(m_grid->columnWidth(StokAdi), 240));
    m_grid->setColumnWidth(Islem, 90);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_tutar = new QLabel(this);
    m_tutar->setObjectName(QStringLiteral("lblSecilenTutar"));
    auto *tuslar = new QDialogButtonBox(this);
    QPushButton *kaydetTusu = tuslar->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::ActionRole);
    kaydetTusu->setObjectName(QStringLiteral("btnKaydet"));
    tuslar->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    auto *alt = new QHBoxLayout;
    alt->addWidget(m_tutar);
    alt->addStretch(1);
    alt->addWidget(tuslar);
    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(m_grid, 1);
    duzen->addLayout(alt);

    // Every edit of an İşlem or Açıklama cell recomputes the label. Rows appended earlier raise no
    // signal, because the connection is made after the loop.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] { tutarYaz(); });
    connect(kaydetTusu, &QPushButton::clicked, this, [this] { korumali(this, [this] { kaydet(); }); });
    connect(tuslar, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This writes the label once for the untouched rows.
    tutarYaz();
}

// Every row yields one Istek, undecided rows included with an empty İşlem text.
QList<Istek> TfrmSiparisBakiyeIslem::istekler() const
{
    QList<Istek> sonuc;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // item(r, k) is never null here, because the constructor fills all Sayi columns of each
        // row.
        const auto v = [&](int k) { return m_model->item(r, k)->data(Qt::DisplayRole); };
        sonuc << Istek{v(SiparisNo).toString(), v(StokKodu).toString(), v(Kalan).toDouble(), v(Islem).toString(),
                       v(Aciklama).toString(), v(NetTutar).toDouble()};
    }
    return sonuc;
}

void TfrmSiparisBakiyeIslem::tutarYaz()
{
    m_tutar->setText(QStringLiteral("Seçilenlerin Tutarı : ") + sayiBicimle(sevkTutari(istekler()), QStringLiteral("0.00")));
}

void TfrmSiparisBakiyeIslem::kaydet()
{
    const QList<Istek> liste = istekler();
    // The list is empty only when the dialog was built with no rows.
    if (liste.isEmpty())
        return;
    // An empty text lets the save go on. Any other text is shown as the reason, and nothing is
    // written.
    const QString engel = kaydetKontrol(liste);
    if (!engel.isEmpty()) {
        showMessage(engel, MessageKind::Attention);
        return;
    }
    if (!askQuestion(QStringLiteral("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?.")))
        return;
    // accept is reached only after the write returns, so the dialog stays open if the write fails.
    SiparisKapama::kaydet(m_db, m_oturum, liste, QDate::currentDate());
    accept();
}
