/*
 * Lists the rows the ap_OnlineMusteri procedure returns for a salesman code and a company in a
 * read-only grid, reloaded by its "Yenile" button. The constructor builds the columns, the grid
 * and the button. yenile reads the two hooks, binds them, runs the procedure and refills the
 * model. Either hook may be unset, and the matching parameter then goes as null or as empty text.
 */
#include "TfrmOnlineMusteri.h"
#include "AramaGridDelegate.h"
#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "Statement.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmOnlineMusteri::TfrmOnlineMusteri(Connection &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmOnlineMusteri"));
    // Each entry pairs a result field with its header. The third value is a number format, and the
    // fourth, set only for UTIME, marks a date column.
    const QList<ListeKolonu> kolonlar = {
        {QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu")},
        {QStringLiteral("cari_isim"), QStringLiteral("Cari Adı")},
        {QStringLiteral("UIP"), QStringLiteral("İp Adresi")},
        {QStringLiteral("UTERM"), QStringLiteral("Terminal")},
        {QStringLiteral("UVERSIYON"), QStringLiteral("Versiyon")},
        {QStringLiteral("SORGU_SAYISI"), QStringLiteral("Sorgu Adedi"), QStringLiteral("#,##0.")},
        {QStringLiteral("AKTIF_SURE"), QStringLiteral("Aktif Sure (dk)"), QStringLiteral("#,##0.")},
        {QStringLiteral("UTIME"), QStringLiteral("Bağlantı Başlangıcı"), QString(), true},
        {QStringLiteral("PERIOD"), QStringLiteral("Süre")},
    };
    m_model = new ListeModeli(kolonlar, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdOnlineMusteri"));
    m_grid->setModel(m_model);
    // The delegate gets an empty argument list.
    m_grid->setItemDelegate(new AramaGridDelegate({}, m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();

    auto *btnUpdate = new QPushButton(QStringLiteral("Yenile"), this);
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(2, 2, 2, 2);
    duzen->addWidget(btnUpdate, 0, Qt::AlignLeft);
    duzen->addWidget(m_grid, 1);
    // The refresh runs through korumali with the widget as context, as every button in these files
    // does.
    connect(btnUpdate, &QPushButton::clicked, this, [this] { korumali(this, [this] { yenile(); }); });
}

void TfrmOnlineMusteri::yenile()
{
    Statement q(m_db, QStringLiteral("EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY"));
    const QString plasiyer = plasiyerKodu ? plasiyerKodu() : QString();
    // An empty salesman code is bound as a null QVariant, not as an empty string, so the procedure
    // receives NULL.
    q.bind(QStringLiteral("PLASIYERKODU"), plasiyer.isEmpty() ? QVariant() : QVariant(plasiyer));
    // An unset sirket hook binds an empty text.
    q.bindText(QStringLiteral("COMPANY"), sirket ? sirket() : QString());
    m_model->kapat();
    q.open();
    // kapat comes before open and doldur after it, so the rows shown are always those of the
    // latest run.
    m_model->doldur(q.result());
    kolonlariSigdir(m_grid);
}
