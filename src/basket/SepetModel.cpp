#include "SepetModel.h"

#include "GridSunum.h"

#include <QDateTime>

namespace {

const QString kOnay = QStringLiteral("sp_onay");

} // namespace

SepetModel::SepetModel(QObject *parent) : QAbstractTableModel(parent), m_kolonlar(tasarimKolonlari())
{
}

QList<SepetKolonu> SepetModel::tasarimKolonlari()
{
    const auto k = [](const char *alan, const char *baslik, bool gizli = false) {
        return SepetKolonu{QString::fromLatin1(alan), QString::fromUtf8(baslik), gizli};
    };
    return {
        k("sp_onay", "Onay"),
        k("stok_kodu", "Stok Kodu"),
        k("STOK_ADI", "Ürün Adı"),
        k("IMG", ""),
        k("sp_not", "Not"),
        k("sepet_kayit", "Sepete atan"),
        k("uretici_kodu", "ORJİNAL KODU"),
        k("kayit_zamani", "Tarih Saat"),
        k("marka", "Tedarikçi"),
        k("muadil", "M"),
        k("miktar", "Miktar"),
        k("stok_durum", "Stok Durumu"),
        k("stok_durum1", "", true),
        k("stok_durum2", "", true),
        k("stok_durum3", "", true),
        k("TSTOKDURUM", "Fabrika Stok"),
        k("STOK_BAKIYE", "Bakiye", true),
        k("STOK_BAKIYE1", "Bakiye", true),
        k("STOK_BAKIYE2", "Bakiye", true),
        k("STOK_BAKIYE3", "Bakiye", true),
        k("olcu_br1", "Birim"),
        k("Liste_fiat", "Liste Fiyatı"),
        k("ORAN1", "İsk1 %", true),
        k("ORAN2", "İsk2 %", true),
        k("ORAN3", "İsk3 %", true),
        k("ORAN4", "İsk1 %"),
        k("ORAN5", "Kmp %"),
        k("ORAN6", "KMP %", true),
        k("ORAN7", ""),
        k("cep_isk", "CEP %"),
        k("OZELFIYAT", "Özel Fiyat", true),
        k("NETMALIYET", "Net Fiyat"),
        k("KDVNETMALIYET", "KDV'li Net Fiyat"),
        k("NETTOPLAM", "Net Toplam"),
        k("KDVLINETTOPLAM", "KDV'li Net Toplam"),
        k("raf_kodu", "Raf Kodu"),
        k("KAMPANYA", "", true),
    };
}

void SepetModel::doldur(ResultSet satirlar)
{
    beginResetModel();
    m_satirlar = std::move(satirlar);
    m_alanIndex.clear();
    for (int i = 0; i < m_satirlar.columns.size(); ++i)
        m_alanIndex.insert(m_satirlar.columns[i].toLower(), i);
    m_acik = true;
    endResetModel();
}

int SepetModel::kolon(const QString &alan) const
{
    for (int c = 0; c < m_kolonlar.size(); ++c)
        if (m_kolonlar[c].alan.compare(alan, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void SepetModel::setBaslik(int column, const QString &baslik)
{
    if (column < 0 || column >= m_kolonlar.size())
        return;
    m_kolonlar[column].baslik = baslik;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

qint64 SepetModel::anahtar(int row) const
{
    return alan(row, QStringLiteral("INCKEYNO")).toLongLong();
}

int SepetModel::satirBul(qint64 key) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (anahtar(r) == key)
            return r;
    return -1;
}

double SepetModel::toplamMiktar() const
{
    double t = 0;
    for (int r = 0; r < rowCount(); ++r)
        t += sayiDegeri(alan(r, QStringLiteral("miktar"))).value_or(0);
    return t;
}

int SepetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.rows.size());
}

int SepetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_kolonlar.size());
}

QVariant SepetModel::alan(int row, const QString &field) const
{
    const int i = m_alanIndex.value(field.toLower(), -1);
    if (i < 0 || row < 0 || row >= m_satirlar.rows.size() || i >= m_satirlar.rows[row].size())
        return {};
    return m_satirlar.rows[row][i];
}

QString SepetModel::kolonAlani(int column) const
{
    return column >= 0 && column < m_kolonlar.size() ? m_kolonlar[column].alan : QString();
}

// The basket's amounts keep two decimals and its unit prices three, whatever the search
// grid shows for the same fields.
QString SepetModel::kolonBicimi(int column) const
{
    static const QHash<QString, QString> bicimler = [] {
        QHash<QString, QString> h;
        for (const char *alan : {"liste_fiat", "oran1", "oran2", "oran3", "oran4", "oran5", "oran6", "oran7", "cep_isk",
                                 "ozelfiyat", "nettoplam", "kdvlinettoplam"})
            h.insert(QLatin1String(alan), QStringLiteral(",0.00;-,0.00"));
        for (const char *alan : {"netmaliyet", "kdvnetmaliyet"})
            h.insert(QLatin1String(alan), QStringLiteral(",0.000;-,0.000"));
        return h;
    }();
    return bicimler.value(kolonAlani(column).toLower());
}

QVariant SepetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const QString &f = m_kolonlar[index.column()].alan;
    const QVariant v = alan(index.row(), f);
    if (f == kOnay) {
        if (role == Qt::CheckStateRole)
            return sayiDegeri(v).value_or(0) == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (f == QLatin1String("kayit_zamani") && role == Qt::DisplayRole) {
        // The date part only.
        const QDateTime dt = v.toDateTime();
        if (dt.isValid())
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return v.toString().left(10);
    }
    if (f == QLatin1String("miktar") && role == Qt::DisplayRole) {
        if (const std::optional<double> d = sayiDegeri(v))
            return genelSayi(*d);
    }
    return v;
}

bool SepetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || m_kolonlar[index.column()].alan != kOnay)
        return false;
    const bool onay = value.toInt() == Qt::Checked;
    const int i = m_alanIndex.value(kOnay, -1);
    if (i >= 0 && i < m_satirlar.rows[index.row()].size()) {
        m_satirlar.rows[index.row()][i] = onay ? 1 : 0;
        Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    }
    if (onayDegisti)
        onayDegisti(anahtar(index.row()), onay);
    return true;
}

QVariant SepetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_kolonlar.size())
        return {};
    return m_kolonlar[section].baslik;
}

Qt::ItemFlags SepetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_kolonlar[index.column()].alan == kOnay)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
