#include "TfrmTakipListesi.h"

#include "AramaGridDelegate.h"
#include "GridSunum.h"
#include "KorumaliKomut.h"
#include "Messages.h"
#include "SepetVeri.h"
#include "TProgramUser.h"
#include "TakipListesiVeri.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kOnay = QStringLiteral("onay");

} // namespace

TakipGelenModeli::TakipGelenModeli(QObject *parent)
    : ListeModeli({{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu")},
                   {QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı")},
                   {QStringLiteral("MARKA"), QStringLiteral("Marka")},
                   {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu")},
                   {QStringLiteral("miktar"), QStringLiteral("Miktar"), QStringLiteral(",0.00;-,0.00")},
                   {QStringLiteral("stok_durum"), QStringLiteral("Stok Durumu")},
                   {kOnay, QStringLiteral("Onay")}},
                  parent)
{
}

void TakipGelenModeli::doldur(ResultSet sonuc)
{
    m_sonuc = sonuc;
    m_onay.clear();
    int onayKolonu = -1;
    for (int i = 0; i < sonuc.columns.size(); ++i)
        if (sonuc.columns[i].compare(kOnay, Qt::CaseInsensitive) == 0)
            onayKolonu = i;
    for (const QVariantList &satir : std::as_const(sonuc.rows))
        m_onay << (onayKolonu >= 0 && satir.value(onayKolonu).toInt() == 1);
    ListeModeli::doldur(std::move(sonuc));
}

qint64 TakipGelenModeli::anahtar(int row) const
{
    return ListeModeli::alan(row, QStringLiteral("inckeyno")).toLongLong();
}

void TakipGelenModeli::cikar(const QList<qint64> &anahtarlar)
{
    ResultSet kalan{m_sonuc.columns, {}};
    QList<bool> onay;
    for (int r = 0; r < m_sonuc.rows.size(); ++r)
        if (!anahtarlar.contains(anahtar(r))) {
            kalan.rows << m_sonuc.rows[r];
            onay << m_onay[r];
        }
    m_sonuc = kalan;
    ListeModeli::doldur(std::move(kalan));
    m_onay = onay;
}

QVariant TakipGelenModeli::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && kolonAlani(index.column()) == kOnay) {
        if (role == Qt::CheckStateRole)
            return m_onay.value(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    return ListeModeli::data(index, role);
}

bool TakipGelenModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || kolonAlani(index.column()) != kOnay)
        return false;
    const bool onay = value.toInt() == Qt::Checked;
    if (onayYaz && !onayYaz(anahtar(index.row()), onay))
        return false;
    m_onay[index.row()] = onay;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TakipGelenModeli::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = ListeModeli::flags(index);
    if (index.isValid() && kolonAlani(index.column()) == kOnay)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TakipGelenModeli::alan(int row, const QString &field) const
{
    if (field.compare(kOnay, Qt::CaseInsensitive) == 0)
        return (row >= 0 && row < m_onay.size()) ? QVariant(m_onay[row] ? 1 : 0) : QVariant();
    return ListeModeli::alan(row, field);
}

TfrmTakipListesi::TfrmTakipListesi(Connection &db, const TProgramUser &user, ResultSet gelenler, QWidget *parent)
    : QDialog(parent), m_db(db), m_user(user)
{
    setObjectName(QStringLiteral("TfrmTakipListesi"));
    setWindowTitle(QStringLiteral("Takip Listesi Gelenler"));
    setWindowFlag(Qt::Tool);
    auto *v = new QVBoxLayout(this);

    m_model = new TakipGelenModeli(this);
    // Called from the grid's event handling: an error is reported here, never thrown through it.
    m_model->onayYaz = [this](qint64 anahtar, bool onay) {
        bool yazildi = false;
        korumali(this, [&] {
            takipSatiriOnayla(m_db, anahtar, onay);
            yazildi = true;
        });
        return yazildi;
    };
    m_model->doldur(std::move(gelenler));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdTakipListesi"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setWordWrap(false);
    GridSunumBaglami sunum;
    sunum.db = &m_db;
    sunum.plasiyer = m_user.isSalesman();
    m_grid->setItemDelegate(new AramaGridDelegate(sunum, m_grid));
    // The tick box is drawn and toggled as a plain check box.
    m_grid->setItemDelegateForColumn(m_model->kolon(kOnay), new QStyledItemDelegate(m_grid));
    kolonlariSigdir(m_grid);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(m_grid, 1);

    auto *tuslar = new QDialogButtonBox(this);
    m_sepeteEkle = tuslar->addButton(QStringLiteral("Sepete Ekle"), QDialogButtonBox::AcceptRole);
    m_sepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    QPushButton *vazgec = tuslar->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    vazgec->setObjectName(QStringLiteral("btnVazgec"));
    connect(m_sepeteEkle, &QPushButton::clicked, this, [this] { korumali(this, [this] { sepeteEkle(); }); });
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    v->addWidget(tuslar);
    // Wide enough for every column, the tick box last, as far as the screen allows.
    const int genislik = m_grid->horizontalHeader()->length() + m_grid->frameWidth() * 2 + 40;
    const QScreen *ekran = parent ? parent->screen() : screen();
    resize(std::min(std::max(genislik, 560), ekran ? ekran->availableGeometry().width() - 40 : genislik), 340);
}

void TfrmTakipListesi::sepeteEkle()
{
    QList<TakipGelen> secili;
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->onayli(r))
            secili << TakipGelen{m_model->anahtar(r), m_model->alan(r, QStringLiteral("stok_kodu")).toString(),
                                 m_model->alan(r, QStringLiteral("miktar")).toDouble()};
    if (secili.isEmpty()) {
        showMessage(onaySecilmediMesaji(), MessageKind::Attention);
        return;
    }
    const TakipTasimaSonucu sonuc = takiptenSepete(m_db, SepetOturum::of(m_user), secili);
    m_tasinan += int(sonuc.tasinan.size());
    m_model->cikar(sonuc.tasinan + sonuc.gitmis);
    if (sonuc.reddedilen.isEmpty()) {
        showMessage(sepeteEklendiMesaji(), MessageKind::Positive);
        accept();
        return;
    }
    QString metin = sonuc.tasinan.isEmpty() ? QString() : sepeteEklendiMesaji() + QStringLiteral("\n\n");
    metin += QStringLiteral("Sepete eklenemeyen ürünler:\n") + sonuc.reddedilen.join(QLatin1Char('\n'));
    showMessage(metin, MessageKind::Attention);
}
