#include "TfrmTakipListesiSayfasi.h"

#include "AramaGridDelegate.h"
#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "TProgramUser.h"
#include "TakipListesiVeri.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QTableView *yeniGrid(QWidget *parent, ListeModeli *model, const char *ad, Connection &db)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QLatin1String(ad));
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->setWordWrap(false);
    GridSunumBaglami sunum;
    sunum.db = &db;
    g->setItemDelegate(new AramaGridDelegate(sunum, g));
    return g;
}

QMenu *menuBagla(QTableView *g)
{
    auto *menu = new QMenu(g);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(g, &QWidget::customContextMenuRequested, menu,
                     [g, menu](const QPoint &p) { menu->popup(g->viewport()->mapToGlobal(p)); });
    return menu;
}

} // namespace

TfrmTakipListesiSayfasi::TfrmTakipListesiSayfasi(Connection &db, const TProgramUser &user, QWidget *parent)
    : QWidget(parent), m_db(db), m_user(user)
{
    setObjectName(QStringLiteral("TfrmTakipListesiSayfasi"));
    m_model = new ListeModeli({{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu")},
                               {QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı")},
                               {QStringLiteral("MARKA"), QStringLiteral("Marka")},
                               {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu")},
                               {QStringLiteral("miktar"), QStringLiteral("Miktar"), QStringLiteral(",0.00;-,0.00")},
                               {QStringLiteral("stok_durum"), QStringLiteral("Stok Durumu")}},
                              this);
    m_grid = yeniGrid(this, m_model, "grdTakipEdilecekStok", m_db);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_grid);

    QAction *sil = menuBagla(m_grid)->addAction(QStringLiteral("Satır Sil"));
    sil->setObjectName(QStringLiteral("mnTakipSatirSil"));
    connect(sil, &QAction::triggered, this, [this] { korumali(this, [this] { satirSil(); }); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && sepeteUrunEkle)
            sepeteUrunEkle(m_model->alan(i.row(), QStringLiteral("stok_kodu")).toString(), QStringLiteral("liste"));
    });
}

void TfrmTakipListesiSayfasi::yukle()
{
    m_model->doldur(takipListesi(m_db, m_user.CariKodu));
    kolonlariSigdir(m_grid);
}

void TfrmTakipListesiSayfasi::satirSil()
{
    if (m_model->rowCount() == 0)
        return;
    const int satir = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    if (!askQuestion(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    takipSatiriSil(m_db, m_model->alan(satir, QStringLiteral("INCKEYNO")).toLongLong());
    yukle();
}

TfrmTakipListesiKontrol::TfrmTakipListesiKontrol(Connection &db, const TProgramUser &user, QWidget *parent)
    : QWidget(parent), m_db(db), m_user(user)
{
    setObjectName(QStringLiteral("TfrmTakipListesiKontrol"));
    const QString adet = QStringLiteral(",0.;-,0.");
    m_model = new ListeModeli({{QStringLiteral("cari_kod"), QStringLiteral("Cari Kod")},
                               {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim")},
                               {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu")},
                               {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı")},
                               {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu")},
                               {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu")},
                               {QStringLiteral("KAYIT_ZAMANI"), QStringLiteral("Kayıt Zamanı"), {}, true},
                               {QStringLiteral("marka"), QStringLiteral("Marka")},
                               {QStringLiteral("STOK_BAKIYE"), QStringLiteral("Stok Bakiye"), adet},
                               {QStringLiteral("LISTE_FIAT"), QStringLiteral("Liste Fiyatı"), QStringLiteral(",0.00;-,0.00")},
                               {QStringLiteral("miktar"), QStringLiteral("Miktar"), adet}},
                              this);
    auto *v = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    auto *yenileTusu = new QPushButton(QStringLiteral("Yenile"), this);
    yenileTusu->setObjectName(QStringLiteral("btnTakipYenile"));
    connect(yenileTusu, &QPushButton::clicked, this, [this] { korumali(this, [this] { yenile(); }); });
    ust->addWidget(yenileTusu);
    ust->addStretch(1);
    v->addLayout(ust);
    m_grid = yeniGrid(this, m_model, "grdTakipListesiKontrol", m_db);
    v->addWidget(m_grid, 1);

    QAction *excel = menuBagla(m_grid)->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mnTakipExcel"));
    connect(excel, &QAction::triggered, this, [this] {
        if (excelAktar)
            excelAktar(m_grid);
    });
}

void TfrmTakipListesiKontrol::yenile()
{
    m_model->doldur(takipListesiTum(m_db, m_user.CariPlasiyerKodu));
    kolonlariSigdir(m_grid);
}
