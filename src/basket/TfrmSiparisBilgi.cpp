#include "TfrmSiparisBilgi.h"

#include "Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

int kolonNo(const ResultSet &rs, const char *ad)
{
    for (int i = 0; i < rs.columns.size(); ++i)
        if (rs.columns[i].compare(QLatin1String(ad), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

TfrmSiparisBilgi::TfrmSiparisBilgi(const ResultSet &sevkTipleri, bool bakiyeTakibi, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_bakiyeTakibi(bakiyeTakibi)
{
    setObjectName(QStringLiteral("TfrmSiparisBilgi"));
    setWindowTitle(QStringLiteral("Sipariş Bilgi"));
    auto *l = new QVBoxLayout(this);

    grpBakiyeTakibi = new QGroupBox(QStringLiteral("Bakiye Takibi"), this);
    grpBakiyeTakibi->setObjectName(QStringLiteral("grpBakiyeTakibi"));
    auto *bl = new QVBoxLayout(grpBakiyeTakibi);
    cmbBakiyeTakibi = new QComboBox(grpBakiyeTakibi);
    cmbBakiyeTakibi->setObjectName(QStringLiteral("cmbBakiyeTakibi"));
    cmbBakiyeTakibi->addItem(QStringLiteral("BAKİYE TAKİBİ VAR"), QStringLiteral("BVAR"));
    cmbBakiyeTakibi->addItem(QStringLiteral("BAKİYE TAKİBİ YAPILMASIN"), QStringLiteral("BYOK"));
    bl->addWidget(cmbBakiyeTakibi);
    grpBakiyeTakibi->setVisible(bakiyeTakibi);
    l->addWidget(grpBakiyeTakibi);

    auto *grpSevk = new QGroupBox(QStringLiteral("Sevkiyat Şekli"), this);
    grpSevk->setObjectName(QStringLiteral("grpSevkiyatSekli"));
    auto *f = new QFormLayout(grpSevk);
    cmbSevkTipi = new QComboBox(grpSevk);
    cmbSevkTipi->setObjectName(QStringLiteral("cmbSevkTipi"));
    cmbSevkTipi->setMinimumWidth(260);
    edtSonSiparis = new QLineEdit(grpSevk);
    edtSonSiparis->setObjectName(QStringLiteral("edtSonSiparis"));
    edtSonSiparis->setReadOnly(true);
    memAciklama = new QPlainTextEdit(grpSevk);
    memAciklama->setObjectName(QStringLiteral("memAciklama"));
    memAciklama->setReadOnly(true);
    memAciklama->setTabChangesFocus(true);
    memAciklama->setMaximumHeight(80);
    f->addRow(QStringLiteral("Sevk Tipi"), cmbSevkTipi);
    f->addRow(QStringLiteral("Son sipariş"), edtSonSiparis);
    f->addRow(QStringLiteral("Açıklama"), memAciklama);
    l->addWidget(grpSevk);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    l->addWidget(btnTamam, 0, Qt::AlignRight);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmSiparisBilgi::accept);

    // A fixed list whose drop-down shows the type, its explanation and its last order.
    const int tip = kolonNo(sevkTipleri, "SEVK_TIPI");
    const int aciklama = kolonNo(sevkTipleri, "SEVK_ACIKLAMA");
    const int detay = kolonNo(sevkTipleri, "SEVK_DETAY");
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Sevk Tipi"), QStringLiteral("Açıklama"), QStringLiteral("Detay")});
    for (const QVariantList &r : sevkTipleri.rows) {
        QList<QStandardItem *> satir;
        for (int c : {tip, aciklama, detay})
            satir << new QStandardItem(c >= 0 && c < r.size() ? r[c].toString() : QString());
        m_model->appendRow(satir);
    }
    m_satir = m_model->rowCount();
    if (m_satir > 0) {
        auto *liste = new QTableView(cmbSevkTipi);
        liste->setSelectionBehavior(QAbstractItemView::SelectRows);
        liste->verticalHeader()->hide();
        liste->horizontalHeader()->setStretchLastSection(true);
        cmbSevkTipi->setModel(m_model);
        cmbSevkTipi->setView(liste);
        liste->setColumnWidth(0, 120);
        liste->setColumnWidth(1, 300);
        liste->setWordWrap(false);
        liste->setMinimumWidth(520);
        cmbSevkTipi->setCurrentIndex(0);
    } else {
        // No list from the server: the type is typed.
        cmbSevkTipi->setEditable(true);
    }
    connect(cmbSevkTipi, &QComboBox::currentTextChanged, this, &TfrmSiparisBilgi::secimDegisti);
    secimDegisti(cmbSevkTipi->currentText());
}

void TfrmSiparisBilgi::secimDegisti(const QString &metin)
{
    if (m_satir == 0)
        return;
    for (int r = 0; r < m_satir; ++r)
        if (m_model->item(r, 0)->text().startsWith(metin, Qt::CaseInsensitive)) {
            edtSonSiparis->setText(m_model->item(r, 2)->text());
            memAciklama->setPlainText(m_model->item(r, 1)->text());
            return;
        }
}

QString TfrmSiparisBilgi::sevkTipi() const
{
    return cmbSevkTipi->currentText();
}

QString TfrmSiparisBilgi::bakiyeTakibi() const
{
    return m_bakiyeTakibi ? cmbBakiyeTakibi->currentData().toString() : QString();
}

void TfrmSiparisBilgi::accept()
{
    // The first row of the server's list is a prompt, not a type.
    const bool secilmedi = m_satir == 0 ? cmbSevkTipi->currentText().trimmed().isEmpty() : cmbSevkTipi->currentIndex() <= 0;
    if (secilmedi) {
        showMessage(QStringLiteral("Lüften Sevk Şeklini seçiniz..."), MessageKind::Attention);
        return;
    }
    QDialog::accept();
}
