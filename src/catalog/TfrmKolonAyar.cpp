/*
 * Edits one user's column layout record. The constructor builds a caption box, a multiplier box
 * and one check-box row for each layout column offered in the settings. yukle then reads the
 * tb_plasiyer or tb_carisabit record keyed by m_kod and sets each row's state. kaydet turns every
 * row back into a number through satirDegeri and writes all of them, with the caption and
 * multiplier, in one UPDATE before accepting. Each row's kl_ column name is kept in KolonRolu; it
 * is both the field read and the bind name written.
 */
#include "TfrmKolonAyar.h"

#include "KolonDuzeni.h"
#include "Statement.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The stored name is used as a record field in yukle and as a placeholder and bind name in kaydet,
// so it has to be a real column of the table.
constexpr int KolonRolu = Qt::UserRole;     // the kl_ column of a row
constexpr int DegerRolu = Qt::UserRole + 1; // the value the row was read with

// A row's value: checked 1, unchecked 0, untouched rows keep what they had (2).
int satirDegeri(const QListWidgetItem *item)
{
    // A row still partially checked was never set to 0 or 1, so its stored value goes back. For
    // example, a row read with 2 is hidden, stays partial and writes 2 again.
    switch (item->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        return 0;
    default:
        return item->data(DegerRolu).toInt();
    }
}

} // namespace

// m_kod is the salesperson login code when plasiyer is set, else the customer code; it keys both
// the read and the UPDATE.
TfrmKolonAyar::TfrmKolonAyar(Connection &db, bool plasiyer, const QString &cariKod, const QString &kullaniciKodu,
                             const QStringList &iskKolonBasliklari, QWidget *parent)
    : QDialog(parent), m_db(db), m_plasiyer(plasiyer), m_kod(plasiyer ? kullaniciKodu : cariKod)
{
    setObjectName(QStringLiteral("TfrmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));

    auto *grup = new QGroupBox(QStringLiteral("Sizin Fiyatınız"), this);
    auto *form = new QFormLayout(grup);
    m_baslik = new QLineEdit(grup);
    m_baslik->setObjectName(QStringLiteral("edtBaslik"));
    m_carpan = new QDoubleSpinBox(grup);
    m_carpan->setObjectName(QStringLiteral("numCarpan"));
    m_carpan->setDecimals(2);
    // A wide range with two decimals, so any stored multiplier fits when yukle sets it.
    m_carpan->setRange(-1e12, 1e12);
    m_carpan->setGroupSeparatorShown(true);
    m_carpan->setValue(0);
    form->addRow(QStringLiteral("Başlık Adı"), m_baslik);
    form->addRow(QStringLiteral("Çarpan"), m_carpan);

    m_satirlar = new QListWidget(this);
    m_satirlar->setObjectName(QStringLiteral("grdKolonlar"));
    for (const KolonTanimi &k : kolonTanimlari()) {
        if (!k.ayardaVar)
            continue;
        // Discount columns take their caption from the caller's list by position: iskontoNo 3 uses
        // entry 2. A missing entry gives an empty caption.
        const QString baslik = k.iskontoNo > 0 ? iskKolonBasliklari.value(k.iskontoNo - 1) : k.ayarBasligi;
        auto *item = new QListWidgetItem(baslik, m_satirlar);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setData(KolonRolu, k.klKolon);
        // Every row starts partial with the value 2, so when no record is found, saving writes 2
        // for each row.
        item->setData(DegerRolu, 2);
        item->setCheckState(Qt::PartiallyChecked);
    }

    auto *dugmeler = new QDialogButtonBox(this);
    QPushButton *kaydetDugmesi = dugmeler->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    kaydetDugmesi->setObjectName(QStringLiteral("btnKaydet"));
    QPushButton *iptal = dugmeler->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(kaydetDugmesi, &QPushButton::clicked, this, &TfrmKolonAyar::kaydet);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto *l = new QVBoxLayout(this);
    l->addWidget(grup);
    l->addWidget(m_satirlar, 1);
    l->addWidget(dugmeler);
    resize(320, 620);

    // Called last, once every row exists, because yukle walks the list rows.
    yukle();
}

void TfrmKolonAyar::yukle()
{
    Statement q(m_db, m_plasiyer ? QStringLiteral("select * from tb_plasiyer where plasiyer_giris_kodu=:kodu")
                                 : QStringLiteral("select * from tb_carisabit where cari_kod=:kodu"));
    q.bindText(QStringLiteral("kodu"), m_kod).open();
    if (q.isEmpty())
        return; // every row stays offered with the value 2
    m_baslik->setText(q.text(QStringLiteral("kl_baslik")));
    m_carpan->setValue(q.number(QStringLiteral("kl_carpan")));
    for (int i = 0; i < m_satirlar->count(); ++i) {
        QListWidgetItem *item = m_satirlar->item(i);
        // The row's kl_ column name is the field read from the record.
        const int v = q.integer(item->data(KolonRolu).toString());
        if (v == 1) {
            item->setCheckState(Qt::Checked);
        } else if (v == 0) {
            item->setCheckState(Qt::Unchecked);
        } else {
            // 2 hides the row; any other value stays offered; both keep the value 2.
            item->setHidden(v == 2);
        }
    }
}

void TfrmKolonAyar::kaydet()
{
    // The caption and multiplier are always written. Each list row, hidden or not, adds one
    // assignment, so a row kl_x adds kl_x=:kl_x to the SET clause.
    QStringList atamalar = {QStringLiteral("kl_baslik=:kl_baslik"), QStringLiteral("kl_carpan=:kl_carpan")};
    for (int i = 0; i < m_satirlar->count(); ++i) {
        const QString kolon = m_satirlar->item(i)->data(KolonRolu).toString();
        atamalar << kolon + QStringLiteral("=:") + kolon;
    }
    Statement q(m_db);
    q.add(m_plasiyer ? QStringLiteral("UPDATE tb_plasiyer SET") : QStringLiteral("UPDATE tb_carisabit SET"));
    q.add(atamalar.join(QStringLiteral(", ")));
    q.add(m_plasiyer ? QStringLiteral("WHERE plasiyer_giris_kodu=:kod") : QStringLiteral("WHERE cari_kod=:kod"));
    q.bindText(QStringLiteral("kl_baslik"), m_baslik->text());
    q.bindDouble(QStringLiteral("kl_carpan"), m_carpan->value());
    for (int i = 0; i < m_satirlar->count(); ++i) {
        const QListWidgetItem *item = m_satirlar->item(i);
        // The bind names match the placeholders built above, one for each row.
        q.bindInt(item->data(KolonRolu).toString(), satirDegeri(item));
    }
    q.bindText(QStringLiteral("kod"), m_kod);
    q.exec();
    // Reached only when exec returns, so the caller re-applies the layout only after a write that
    // went through.
    accept();
}
