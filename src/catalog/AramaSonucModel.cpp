#include "AramaSonucModel.h"

AramaSonucModel::AramaSonucModel(QObject *parent) : QAbstractTableModel(parent), m_kolonlar(tasarimKolonlari())
{
    alanlariEsle();
}

QList<AramaKolonu> AramaSonucModel::tasarimKolonlari()
{
    const auto k = [](const char *alan, const char *baslik, const char *ipucu = nullptr) {
        const QString b = QString::fromUtf8(baslik);
        return AramaKolonu{QString::fromUtf8(alan), b, ipucu ? QString::fromUtf8(ipucu) : QString()};
    };
    return {
        k("IMG", "", "Resim"),
        k("stok_kodu", "STOK KODU"),
        k("stok_adi", "ÜRÜN ADI"),
        k("STOKNOT", "Not", "Stok Not"),
        k("uretici_kodu", "ORJİNAL KODU"),
        k("Marka", "TEDARİKÇİ"),
        k("ACIKLAMA", "AÇIKLAMA"),
        k("ACIKLAMA1", ""),
        k("ACIKLAMA2", ""),
        k("STOKICON", "Alım / Sepet"),
        k("arac_marka", "ARAÇ"),
        k("muadil", "MUADİL"),
        k("tamamlayici", "T", "Tamamlayıcı"),
        k("KMP_ACIKLAMA", "KMP", "Kampanya"),
        k("olcu_br1", "BİRİM"),
        k("br1_payda", "MİN. SİP. ADET"),
        k("br2_payda", "KOLİ ADET"),
        k("stok_durum", "Stok "),
        k("stok_durum1", "2"),
        k("stok_durum2", "3"),
        k("TSTOKDURUM", "Fabrika Stok"),
        k("GIRISMIK", "GİRİŞ"),
        k("CIKISMIK", "ÇIKIŞ"),
        k("stok_bakiye", "BAKIYE"),
        k("stok_bakiye1", "DEPO"),
        k("stok_bakiye2", "DEPO 3"),
        k("stok_bakiye3", ""),
        k("KAMPANYA", "KMP", "Kampanya"),
        k("DOV_FIAT", "DÖVİZ FİYATI"),
        k("DOVIZ_ACIKLAMA", "DÖVİZ TİPİ"),
        k("LISTE_FIAT", "LİSTE FİYATI"),
        k("", "KAMPANYA FIYATI"),
        k("STOKPUAN", "Puan"),
        k("STOKPUANDEGER", "Stok puan Değeri"),
        k("oran1", ""),
        k("oran2", ""),
        k("oran3", ""),
        k("oran4", ""),
        k("ORAN5", ""),
        k("ORAN6", ""),
        k("ORAN7", ""),
        k("netmaliyet", "NET MALİYET"),
        k("KDVNETMALIYET", "KDV DAHİL NET MALİYET"),
        k("sizin_fiat", "SATIŞ FİYATINIZ"),
        k("raf_kodu", "Raf Kodu"),
    };
}

void AramaSonucModel::alanlariEsle()
{
    m_alanIndex.clear();
    for (int i = 0; i < m_sonuc.columns.size(); ++i)
        m_alanIndex.insert(m_sonuc.columns[i].toLower(), i);
    m_kolonIndex.clear();
    for (const AramaKolonu &k : m_kolonlar)
        m_kolonIndex << (k.alan.isEmpty() ? -1 : alanIndex(k.alan));
}

void AramaSonucModel::doldur(ResultSet sonuc)
{
    beginResetModel();
    m_sonuc = std::move(sonuc);
    m_acik = true;
    alanlariEsle();
    endResetModel();
}

void AramaSonucModel::kapat()
{
    beginResetModel();
    m_sonuc = {};
    m_acik = false;
    alanlariEsle();
    endResetModel();
}

int AramaSonucModel::kolon(const QString &alan) const
{
    for (int i = 0; i < m_kolonlar.size(); ++i)
        if (!m_kolonlar[i].alan.isEmpty() && m_kolonlar[i].alan.compare(alan, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int AramaSonucModel::bagsizKolon() const
{
    for (int i = 0; i < m_kolonlar.size(); ++i)
        if (m_kolonlar[i].alan.isEmpty())
            return i;
    return -1;
}

void AramaSonucModel::setKolonAlani(int column, const QString &alan)
{
    m_kolonlar[column].alan = alan;
    m_kolonIndex[column] = alanIndex(alan);
    Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

void AramaSonucModel::setBaslik(int column, const QString &baslik)
{
    m_kolonlar[column].baslik = baslik;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

int AramaSonucModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sonuc.rows.size());
}

int AramaSonucModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_kolonlar.size());
}

QVariant AramaSonucModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int c = m_kolonIndex.value(index.column(), -1);
    if (c < 0)
        return {};
    return m_sonuc.rows.at(index.row()).value(c);
}

QVariant AramaSonucModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_kolonlar.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_kolonlar[section].baslik;
    if (role == Qt::ToolTipRole)
        return m_kolonlar[section].ipucu.isEmpty() ? m_kolonlar[section].baslik : m_kolonlar[section].ipucu;
    return {};
}

Qt::ItemFlags AramaSonucModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int AramaSonucModel::alanIndex(const QString &field) const
{
    return m_alanIndex.value(field.toLower(), -1);
}

QVariant AramaSonucModel::alan(int row, const QString &field) const
{
    const int c = alanIndex(field);
    if (c < 0 || row < 0 || row >= m_sonuc.rows.size())
        return {};
    return m_sonuc.rows.at(row).value(c);
}

QString AramaSonucModel::kolonAlani(int column) const
{
    return column >= 0 && column < m_kolonlar.size() ? m_kolonlar[column].alan : QString();
}
