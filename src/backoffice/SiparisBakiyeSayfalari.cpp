#include "SiparisBakiyeSayfalari.h"

#include "Connection.h"
#include "GridSunum.h"
#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "SiparisKapama.h"
#include "Statement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace SiparisKapama;

namespace {

ListeKolonu k(const char *alan, const char *baslik, const QString &bicim = {}, bool tarih = false)
{
    return {QString::fromUtf8(alan), QString::fromUtf8(baslik), bicim, tarih};
}

QTableView *listeGridi(QWidget *parent, ListeModeli *model, const char *ad, std::function<void(QTableView *)> *excel)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(ad));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, grid, [grid, excel](const QPoint &at) {
        QMenu menu(grid);
        QObject::connect(menu.addAction(QStringLiteral("Excel'e Aktar")), &QAction::triggered, grid, [grid, excel] {
            if (*excel)
                (*excel)(grid);
        });
        menu.exec(grid->viewport()->mapToGlobal(at));
    });
    return grid;
}

// IPTAL and SEVK read as the buttons that asked for them.
class IslemSunumu : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        const QString v = value.toString();
        if (v.compare(QLatin1String("IPTAL"), Qt::CaseInsensitive) == 0)
            return IptalEt;
        if (v.compare(QLatin1String("SEVK"), Qt::CaseInsensitive) == 0)
            return SevkEt;
        return QStyledItemDelegate::displayText(value, locale);
    }
};

} // namespace

TfrmSiparisBakiyeIslemSayfasi::TfrmSiparisBakiyeIslemSayfasi(Connection &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmSiparisBakiyeIslemleri"));
    m_model = new ListeModeli({k("cari_kod", "Cari Kod"), k("cari_isim", "Cari İsim"), k("islem_tarih", "Tarih", {}, true),
                               k("stok_kodu", "Stok Kodu"), k("stok_adi", "Stok Adı"), k("siparis_no", "Sipariş No"),
                               k("kalan_miktar", "Kalan Miktar"), k("islem", "İşlem"), k("ACIKLAMA", "Not")},
                              this);
    m_grid = listeGridi(this, m_model, "grdBakiyeIslemleri", &excelAktar);
    m_grid->setItemDelegateForColumn(m_model->kolon(QStringLiteral("islem")), new IslemSunumu(m_grid));
    auto *kapatTusu = new QPushButton(QStringLiteral("İşlemleri Kapat"), this);
    kapatTusu->setObjectName(QStringLiteral("btnIslemleriKapat"));
    auto *yenileTusu = new QPushButton(QStringLiteral("Yenile"), this);
    yenileTusu->setObjectName(QStringLiteral("btnYenile"));
    auto *tuslar = new QHBoxLayout;
    tuslar->addWidget(kapatTusu);
    tuslar->addWidget(yenileTusu);
    tuslar->addStretch(1);
    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(tuslar);
    duzen->addWidget(m_grid, 1);
    connect(yenileTusu, &QPushButton::clicked, this, [this] { korumali(this, [this] { yenile(); }); });
    connect(kapatTusu, &QPushButton::clicked, this, [this] { korumali(this, [this] { islemleriKapat(); }); });
    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { korumali(this, [this, i] { satirAc(i.row()); }); });
}

void TfrmSiparisBakiyeIslemSayfasi::yenile()
{
    Statement q(m_db, islemListesiSorgusu());
    q.open();
    m_model->doldur(q.result());
    kolonlariSigdir(m_grid);
}

// Requests arrive while the page is hidden: it is current whenever it comes into view.
void TfrmSiparisBakiyeIslemSayfasi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    korumali(this, [this] { yenile(); });
}

void TfrmSiparisBakiyeIslemSayfasi::satirAc(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString islem = m_model->alan(row, QStringLiteral("islem")).toString().toUpper();
    const QString cari = m_model->alan(row, QStringLiteral("cari_kod")).toString();
    if (islem == QLatin1String("IPTAL") && iptalAc)
        iptalAc(cari);
    else if (islem == QLatin1String("SEVK") && sevkAc)
        sevkAc(cari);
    else
        return;
    yenile();
}

void TfrmSiparisBakiyeIslemSayfasi::islemleriKapat()
{
    if (m_model->rowCount() == 0)
        return;
    if (!askQuestion(QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz..")))
        return;
    const QString kim = kapatan ? kapatan() : QString();
    runInTransaction(m_db, [&] {
        for (int r = 0; r < m_model->rowCount(); ++r)
            bakiyeIsleminiKapat(m_db, m_model->alan(r, QStringLiteral("inc_key_no")).toInt(), kim);
    });
    showMessage(QStringLiteral("İşlemler tamamlandı.."), MessageKind::Positive);
    yenile();
}

TfrmPlsSiparisBakiye::TfrmPlsSiparisBakiye(Connection &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmPlsSiparisBakiye"));
    const QString miktar = QStringLiteral(",0.;-,0.");
    const QString tutar = QStringLiteral(",0.00;-,0.00");
    m_model = new ListeModeli({k("PLASIYER_KODU", "Plasiyer Kodu"), k("cari_isim", "Cari İsim"), k("IL", "İl"),
                               k("ILCE", "İlçe"), k("fisno", "Siparis No"), k("tarih", "Tarih", {}, true),
                               k("STOK_KODU", "Stok Kodu"), k("stok_adi", "Stok Adı"), k("URETICI_KODU", "Üretici Kodu"),
                               k("MARKA", "Marka"), k("STOK_BAKIYE", "Stok Bakiye", miktar),
                               k("miktar", "Sipariş Miktarı", miktar), k("TESLIMMIK", "Sevk Edilen", miktar),
                               k("KALANMIK", "Kalan Miktar", miktar), k("kalantutar", "Kalan Tutar", tutar)},
                              this);
    m_grid = listeGridi(this, m_model, "grdPlsSiparisBakiye", &excelAktar);
    auto *yenileTusu = new QPushButton(QStringLiteral("Yenile"), this);
    yenileTusu->setObjectName(QStringLiteral("btnYenile"));
    m_toplam = new QLabel(this);
    m_toplam->setObjectName(QStringLiteral("lblToplam"));
    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(yenileTusu, 0, Qt::AlignLeft);
    duzen->addWidget(m_grid, 1);
    duzen->addWidget(m_toplam, 0, Qt::AlignRight);
    connect(yenileTusu, &QPushButton::clicked, this, [this] { korumali(this, [this] { yenile(); }); });
}

void TfrmPlsSiparisBakiye::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    korumali(this, [this] { yenile(); });
}

void TfrmPlsSiparisBakiye::yenile()
{
    if (girisYapildi && !girisYapildi())
        return;
    const QString kod = plasiyerKodu ? plasiyerKodu() : QString();
    Statement q(m_db, plasiyerBakiyeSorgusu());
    q.bind(QStringLiteral("PLASIYERKODU"), kod.isEmpty() ? QVariant() : QVariant(kod))
        .bind(QStringLiteral("SUBEKODU"), QVariant());
    q.open();
    m_model->doldur(q.result());
    kolonlariSigdir(m_grid);
    double toplam[4] = {0, 0, 0, 0};
    const char *alanlar[4] = {"miktar", "TESLIMMIK", "KALANMIK", "kalantutar"};
    for (int r = 0; r < m_model->rowCount(); ++r)
        for (int i = 0; i < 4; ++i)
            toplam[i] += m_model->alan(r, QLatin1String(alanlar[i])).toDouble();
    const QString miktar = QStringLiteral(",0.;-,0.");
    m_toplam->setText(QStringLiteral("Sipariş Miktarı: %1   Sevk Edilen: %2   Kalan Miktar: %3   Kalan Tutar: %4")
                          .arg(sayiBicimle(toplam[0], miktar), sayiBicimle(toplam[1], miktar),
                               sayiBicimle(toplam[2], miktar), sayiBicimle(toplam[3], QStringLiteral(",0.00;-,0.00"))));
}
