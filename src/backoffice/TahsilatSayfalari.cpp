/*
 * Two back-office pages: a visit and collection list over a date range, and a payment analysis
 * over a month range with a bar chart. Each page runs one stored procedure from Tahsilat, binds
 * the salesman code from the optional plasiyerKodu callback, fills a ListeModeli with the result
 * and fits the columns. Button and grid actions run through korumali. Opening a collection and
 * exporting to Excel are callbacks the opener sets, and each action is skipped when its callback
 * is unset.
 */
#include "TahsilatSayfalari.h"

#include "AramaGridDelegate.h"
#include "CubukGrafik.h"
#include "GridSunum.h"
#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "SatisAnalizi.h"
#include "Statement.h"
#include "Tahsilat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A read-only grid that selects whole rows, with an AramaGridDelegate built from an empty
// argument.
QTableView *liste(QWidget *parent, ListeModeli *model, const char *ad)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(ad));
    grid->setModel(model);
    grid->setItemDelegate(new AramaGridDelegate({}, grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    return grid;
}

// An unset callback or an empty code binds NULL.
QVariant kodVeyaNull(const std::function<QString()> &kod)
{
    const QString k = kod ? kod() : QString();
    return k.isEmpty() ? QVariant() : QVariant(k);
}

QDateEdit *tarihKutusu(QWidget *parent, const char *ad, const QDate &d)
{
    auto *e = new QDateEdit(d, parent);
    e->setObjectName(QLatin1String(ad));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

// "Başlangıç … Bitiş …" and the page's buttons, left-aligned.
QHBoxLayout *aralikSatiri(QWidget *parent, QWidget *bas, QWidget *bit, const QList<QPushButton *> &tuslar)
{
    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), parent));
    ust->addWidget(bas);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), parent));
    ust->addWidget(bit);
    for (QPushButton *tus : tuslar)
        ust->addWidget(tus);
    ust->addStretch(1);
    return ust;
}

} // namespace

TfrmTahsilatListesi::TfrmTahsilatListesi(Connection &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmTahsilatListesi"));
    const QDate bugun = QDate::currentDate();
    // The default range is the last 30 days up to today.
    m_bas = tarihKutusu(this, "edtBaslangic", bugun.addDays(-30));
    m_bit = tarihKutusu(this, "edtBitis", bugun);
    auto *getirTusu = new QPushButton(QStringLiteral("Getir"), this);
    getirTusu->setObjectName(QStringLiteral("btnGetir"));
    auto *kaydetTusu = new QPushButton(QStringLiteral("Tahsilat Kaydet"), this);
    kaydetTusu->setObjectName(QStringLiteral("btnTahsilatKaydet"));
    QHBoxLayout *ust = aralikSatiri(this, m_bas, m_bit, {getirTusu, kaydetTusu});

    m_model = new ListeModeli({{QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu")},
                               {QStringLiteral("TARIH"), QStringLiteral("Tarih"), {}, true},
                               {QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod")},
                               {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim")},
                               {QStringLiteral("IL"), QStringLiteral("İl")},
                               {QStringLiteral("ILCE"), QStringLiteral("İlçe")},
                               {QStringLiteral("TAHSILAT"), QStringLiteral("Tahsilat Miktarı"),
                                QStringLiteral(",0.00;-,0.00")}},
                              this);
    m_grid = liste(this, m_model, "grdTahsilatListesi");
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        QAction *excel = menu.addAction(QStringLiteral("Excel'e Aktar"));
        // The export runs only when that action was chosen and the opener has set excelAktar.
        if (menu.exec(m_grid->viewport()->mapToGlobal(at)) == excel && excelAktar)
            korumali(this, [this] { excelAktar(m_grid); });
    });
    m_altToplam = new QLabel(this);
    m_altToplam->setObjectName(QStringLiteral("lblTahsilatToplam"));
    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addWidget(m_grid, 1);
    duzen->addWidget(m_altToplam);

    connect(getirTusu, &QPushButton::clicked, this, [this] { korumali(this, [this] { getir(); }); });
    // A new collection opens with an empty customer code and name and today's date.
    connect(kaydetTusu, &QPushButton::clicked, this, [this] {
        if (tahsilatAc)
            korumali(this, [this] { tahsilatAc({}, {}, QDate::currentDate()); });
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (!tahsilatAc || !i.isValid())
            return;
        // The row number is captured instead of the index; after the collection window returns,
        // the list is fetched again so the changes show.
        korumali(this, [this, r = i.row()] {
            tahsilatAc(m_model->alan(r, QStringLiteral("CARI_KOD")).toString(),
                       m_model->alan(r, QStringLiteral("CARI_ISIM")).toString(),
                       m_model->alan(r, QStringLiteral("TARIH")).toDateTime().date());
            getir();
        });
    });
}

QString TfrmTahsilatListesi::altToplam() const
{
    return m_altToplam->text();
}

void TfrmTahsilatListesi::getir()
{
    Statement q(m_db, Tahsilat::ziyaretListesiSorgusu());
    q.bind(QStringLiteral("PLSKODU"), kodVeyaNull(plasiyerKodu))
        .bind(QStringLiteral("BAS"), QVariant(m_bas->date()))
        .bind(QStringLiteral("BIT"), QVariant(m_bit->date()));
    q.open();
    m_model->doldur(q.result());
    kolonlariSigdir(m_grid);
    double toplam = 0;
    // The footer shows the row count and the sum of the TAHSILAT column over all rows.
    for (int r = 0; r < m_model->rowCount(); ++r)
        toplam += m_model->alan(r, QStringLiteral("TAHSILAT")).toDouble();
    m_altToplam->setText(QStringLiteral("Plasiyer Kodu: %1 kayıt    Tahsilat Miktarı: %2")
                             .arg(m_model->rowCount())
                             .arg(sayiBicimle(toplam, QStringLiteral("#,###.##"))));
}

TfrmOdemeAnalizi::TfrmOdemeAnalizi(Connection &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmOdemeAnalizi"));
    const QStringList aylar = SatisAnalizi::ayAdlari();
    m_bas = new QComboBox(this);
    m_bas->setObjectName(QStringLiteral("cmbBaslangic"));
    m_bas->addItems(aylar);
    m_bit = new QComboBox(this);
    m_bit->setObjectName(QStringLiteral("cmbBitis"));
    m_bit->addItems(aylar);
    // Index 11 is the twelfth month name, so the default range runs from the first month to the
    // twelfth.
    m_bit->setCurrentIndex(11);
    auto *getirTusu = new QPushButton(QStringLiteral("Getir"), this);
    getirTusu->setObjectName(QStringLiteral("btnGetir"));
    QHBoxLayout *ust = aralikSatiri(this, m_bas, m_bit, {getirTusu});

    m_model = new ListeModeli({{QStringLiteral("ISLEM"), QStringLiteral("Tahsilat ve İadenin Toplam satışa Oranı")},
                               {QStringLiteral("MIKTAR"), QStringLiteral("Yüzde"), QStringLiteral(",0.00;-,0.00")}},
                              this);
    m_grid = liste(this, m_model, "grdOdemeAnalizi");
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grafik = new CubukGrafik(QStringLiteral("Aylara göre tahsilat"), this);
    m_grafik->setObjectName(QStringLiteral("grfOdemeAnalizi"));
    auto *alt = new QHBoxLayout;
    alt->addWidget(m_grid, 1);
    alt->addWidget(m_grafik, 1);
    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addLayout(alt, 1);
    connect(getirTusu, &QPushButton::clicked, this, [this] { korumali(this, [this] { getir(); }); });
}

void TfrmOdemeAnalizi::getir()
{
    Statement q(m_db, Tahsilat::odemeAnaliziSorgusu());
    // The month combos are 0-based and the procedure takes months from 1; index 0 is sent as 1.
    q.bind(QStringLiteral("PLASIYERKODU"), kodVeyaNull(plasiyerKodu))
        .bindInt(QStringLiteral("BAS"), m_bas->currentIndex() + 1)
        .bindInt(QStringLiteral("BIT"), m_bit->currentIndex() + 1);
    q.open();
    m_model->doldur(q.result());
    kolonlariSigdir(m_grid);
    // The chart shows the collection rows of single months (AY 0 is the range's total).
    QStringList etiketler;
    QList<double> tutarlar;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const int ay = m_model->alan(r, QStringLiteral("AY")).toInt();
        // Only collection rows of single months (TUR "T", AY 1 or above) are charted; AY 3, for
        // example, is labelled with the first three letters of m_bas item 2.
        if (ay < 1 || m_model->alan(r, QStringLiteral("TUR")).toString() != QLatin1String("T"))
            continue;
        etiketler << m_bas->itemText(ay - 1).left(3);
        tutarlar << m_model->alan(r, QStringLiteral("TUTAR")).toDouble();
    }
    m_grafik->doldur(etiketler, tutarlar);
}
