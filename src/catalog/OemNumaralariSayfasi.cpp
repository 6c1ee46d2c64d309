#include "OemNumaralariSayfasi.h"
#include "StokHareket.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

OemNumaralariSayfasi::OemNumaralariSayfasi(Connection &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("OemNumaralariSayfasi"));
    lblStokKodu = new QLabel(this);
    lblStokKodu->setObjectName(QStringLiteral("lblOemStokKodu"));
    lblStokAdi = new QLabel(this);
    lblStokAdi->setObjectName(QStringLiteral("lblOemStokAdi"));
    QFont kalin = lblStokKodu->font();
    kalin.setBold(true);
    lblStokKodu->setFont(kalin);
    lblStokAdi->setFont(kalin);

    grdOem = new QTableWidget(0, 1, this);
    grdOem->setObjectName(QStringLiteral("grdOem"));
    grdOem->setHorizontalHeaderLabels({QStringLiteral("Oem Numaraları")});
    grdOem->horizontalHeader()->setStretchLastSection(true);
    grdOem->verticalHeader()->hide();
    grdOem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOem->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOem->installEventFilter(this);

    auto *ust = new QHBoxLayout;
    ust->addWidget(lblStokKodu);
    ust->addWidget(lblStokAdi, 1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(grdOem, 1);
}

void OemNumaralariSayfasi::goster(const QString &stokKodu, const QString &stokAdi)
{
    temizle();
    lblStokKodu->setText(stokKodu);
    lblStokAdi->setText(stokAdi);
    const QStringList liste = oemNumaralari(m_db, stokKodu);
    grdOem->setRowCount(int(liste.size()));
    for (int i = 0; i < liste.size(); ++i)
        grdOem->setItem(i, 0, new QTableWidgetItem(liste[i]));
    if (!liste.isEmpty())
        grdOem->setCurrentCell(0, 0);
}

void OemNumaralariSayfasi::temizle()
{
    lblStokKodu->clear();
    lblStokAdi->clear();
    grdOem->setRowCount(0);
}

QStringList OemNumaralariSayfasi::numaralar() const
{
    QStringList liste;
    for (int i = 0; i < grdOem->rowCount(); ++i)
        liste << grdOem->item(i, 0)->text();
    return liste;
}

bool OemNumaralariSayfasi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdOem && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && enterBasildi) {
            enterBasildi();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
