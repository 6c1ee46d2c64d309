/*
 * Lists the complementary groups a stock belongs to, read from vw_tamamlayici_grupstok on the
 * first show for the stok_kodu set beforehand, with each group's id in a hidden column. A
 * double-click turns the group's members into a search criterion, passes it to uyeleriAra and
 * closes the window.
 */
#include "TfrmTamamlayiciUrun.h"

#include "ErrorHandler.h"
#include "MuadilIslemleri.h"
#include "Statement.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmTamamlayiciUrun::TfrmTamamlayiciUrun(Connection &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("TfrmTamamlayiciUrun"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Ürünler"));
    resize(460, 320);
    auto *l = new QVBoxLayout(this);
    grdTamamlayici = new QTableWidget(0, 2, this);
    grdTamamlayici->setObjectName(QStringLiteral("grdTamamlayici"));
    grdTamamlayici->setHorizontalHeaderLabels({QStringLiteral("Tamamlayıcı Ürün"), QStringLiteral("tamamlayici_id")});
    // The id column is hidden, but grupSecildi reads the group id from its text.
    grdTamamlayici->setColumnHidden(1, true);
    grdTamamlayici->horizontalHeader()->setStretchLastSection(false);
    grdTamamlayici->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdTamamlayici->verticalHeader()->hide();
    grdTamamlayici->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTamamlayici->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTamamlayici->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addWidget(grdTamamlayici);
    connect(grdTamamlayici, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        try {
            grupSecildi(row);
        } catch (...) {
            reportError(this, std::current_exception());
        }
    });
}

void TfrmTamamlayiciUrun::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show reads the groups, so stok_kodu must be set before the window is shown; a
    // later change has no effect.
    if (m_dolu)
        return;
    m_dolu = true;
    try {
        Statement q(m_db, QStringLiteral("select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu"));
        q.bindText(QStringLiteral("stok_kodu"), stok_kodu);
        q.open();
        grdTamamlayici->setRowCount(q.recordCount());
        for (int row = 0; !q.eof(); q.next(), ++row) {
            grdTamamlayici->setItem(row, 0, new QTableWidgetItem(q.text(QStringLiteral("aciklama"))));
            grdTamamlayici->setItem(row, 1, new QTableWidgetItem(q.text(QStringLiteral("tamamlayici_id"))));
        }
        if (grdTamamlayici->rowCount() > 0)
            grdTamamlayici->setCurrentCell(0, 0);
    } catch (...) {
        reportError(this, std::current_exception());
    }
}

void TfrmTamamlayiciUrun::grupSecildi(int row)
{
    // Rows outside the grid are ignored.
    if (row < 0 || row >= grdTamamlayici->rowCount())
        return;
    const QString kriter = tamamlayiciKriteri(tamamlayiciUyeleri(m_db, grdTamamlayici->item(row, 1)->text().toInt()));
    // An empty criterion leaves the window open; otherwise the window is accepted even when
    // uyeleriAra is unset.
    if (kriter.isEmpty())
        return;
    if (uyeleriAra)
        uyeleriAra(kriter);
    accept();
}
