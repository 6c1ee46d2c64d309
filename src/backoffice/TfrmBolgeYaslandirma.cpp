/*
 * Builds the region aging list: a read-only grid of customers with a balance and six aging
 * buckets, a footer label of the column sums, and a bar chart of the bucket totals. The Yenile
 * button runs yenile under korumali. yenile queries with the salesman code (or null), fills the
 * model, then recomputes the footer and chart from the model rows. The right-click menu passes the
 * current row's customer code to the statement, aging or Excel hooks the host sets.
 */
#include "TfrmBolgeYaslandirma.h"

#include "AramaGridDelegate.h"
#include "CubukGrafik.h"
#include "GridSunum.h"
#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "Statement.h"
#include "Yaslandirma.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

TfrmBolgeYaslandirma::TfrmBolgeYaslandirma(Connection &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmBolgeYaslandirma"));
    const QString tutar = QStringLiteral(",0.00;-,0.00");
    QList<ListeKolonu> kolonlar = {{QStringLiteral("KOD_ACIKLAMA"), QStringLiteral("Bölge")},
                                   {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu")},
                                   {QStringLiteral("IL"), QStringLiteral("İl")},
                                   {QStringLiteral("ILCE"), QStringLiteral("İlçe")},
                                   {QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod")},
                                   {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim")},
                                   {QStringLiteral("KOSUL_KODU"), QStringLiteral("Koşul Kodu")},
                                   {QStringLiteral("VADE"), QStringLiteral("Vade"), QStringLiteral(",0.;-,0.")},
                                   {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), tutar},
                                   {QStringLiteral("KILIT"), QStringLiteral("Kilit")}};
    // The six bucket columns S1..S6 take their headers, in order, from Yaslandirma::araliklar, so
    // that list must hold at least six entries. yenile reads the same S1..S6 names back to build
    // its sums.
    for (int i = 0; i < 6; ++i)
        kolonlar.append({QStringLiteral("S%1").arg(i + 1), Yaslandirma::araliklar()[i], tutar});
    m_model = new ListeModeli(kolonlar, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdBolgeYaslandirma"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new AramaGridDelegate({}, m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &TfrmBolgeYaslandirma::menuGoster);

    auto *yenileTusu = new QPushButton(QStringLiteral("Yenile"), this);
    yenileTusu->setObjectName(QStringLiteral("btnYenile"));
    m_altToplam = new QLabel(this);
    m_altToplam->setObjectName(QStringLiteral("lblBolgeToplam"));
    m_altToplam->setWordWrap(true);
    m_grafik = new CubukGrafik(QStringLiteral("Yaşa göre borç"), this);
    m_grafik->setObjectName(QStringLiteral("grfBolgeYaslandirma"));
    m_grafik->setMaximumHeight(200);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(yenileTusu, 0, Qt::AlignLeft);
    duzen->addWidget(m_grid, 1);
    duzen->addWidget(m_altToplam);
    duzen->addWidget(m_grafik);
    connect(yenileTusu, &QPushButton::clicked, this, [this] { korumali(this, [this] { yenile(); }); });
}

QString TfrmBolgeYaslandirma::altToplam() const
{
    return m_altToplam->text();
}

void TfrmBolgeYaslandirma::yenile()
{
    // Returns silently when the sign-in hook reports false; with no hook set, the refresh always
    // runs.
    if (girisYapildi && !girisYapildi())
        return;
    const QString kod = plasiyerKodu ? plasiyerKodu() : QString();
    Statement q(m_db, Yaslandirma::bolgeListesiSorgusu());
    // An empty or missing salesman code is bound as a null parameter, not as an empty string.
    q.bind(QStringLiteral("PLASIYERKODU"), kod.isEmpty() ? QVariant() : QVariant(kod));
    q.open();
    m_model->doldur(q.result());
    kolonlariSigdir(m_grid);
    const QString bicim = QStringLiteral("###,###,##0.00");
    // Sums are taken from the model after doldur, not from the result set. For example, two rows
    // with S1 values of 100 and 250.5 give 350.50 for the first bucket, in both the footer and the
    // chart.
    QList<double> s(6, 0.0);
    double bakiye = 0;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        bakiye += m_model->alan(r, QStringLiteral("BAKIYE")).toDouble();
        for (int i = 0; i < 6; ++i)
            s[i] += m_model->alan(r, QStringLiteral("S%1").arg(i + 1)).toDouble();
    }
    QStringList parcalar = {QStringLiteral("Bakiye: ") + sayiBicimle(bakiye, bicim)};
    for (int i = 0; i < 6; ++i)
        parcalar << Yaslandirma::araliklar()[i] + QStringLiteral(": ") + sayiBicimle(s[i], bicim);
    m_altToplam->setText(parcalar.join(QStringLiteral("   ")));
    m_grafik->doldur(Yaslandirma::araliklar(), s);
}

void TfrmBolgeYaslandirma::menuGoster(const QPoint &at)
{
    const int satir = m_grid->currentIndex().row();
    // With no current row (-1) the code is empty, which disables the two customer actions; Excel
    // export stays enabled.
    const QString cari = satir >= 0 ? m_model->alan(satir, QStringLiteral("CARI_KOD")).toString() : QString();
    QMenu menu(this);
    QAction *hareket = menu.addAction(QStringLiteral("Cari Hareket Göster"));
    QAction *yas = menu.addAction(QStringLiteral("Yaşlandırma Göster"));
    QAction *excel = menu.addAction(QStringLiteral("Excel'e Aktar"));
    hareket->setEnabled(!cari.isEmpty() && bool(ekstreBas));
    yas->setEnabled(!cari.isEmpty() && bool(yaslandirmaGoster));
    QAction *secilen = menu.exec(m_grid->viewport()->mapToGlobal(at));
    // The chosen action runs under korumali. A dismissed menu returns null, which matches none of
    // the actions. The enabled checks above ensure ekstreBas and yaslandirmaGoster are set before
    // either can be chosen.
    korumali(this, [&] {
        if (secilen == hareket)
            ekstreBas(cari);
        else if (secilen == yas)
            yaslandirmaGoster(cari);
        else if (secilen == excel && excelAktar)
            excelAktar(m_grid);
    });
}
