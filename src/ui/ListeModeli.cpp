#include "ListeModeli.h"

#include "Statement.h"

#include <QDateTime>
#include <QScrollBar>
#include <QTableView>

QVariant tarihDegeri(const QVariant &deger)
{
    if (deger.metaType().id() != QMetaType::QString)
        return deger;
    const QDateTime d = dateTimeFromText(deger.toString());
    return d.isValid() ? QVariant(d) : deger;
}

QString tarihYazisi(const QDateTime &d)
{
    return d.toString(d.time() == QTime(0, 0) ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yyyy HH:mm"));
}

ListeModeli::ListeModeli(QList<ListeKolonu> kolonlar, QObject *parent)
    : QAbstractTableModel(parent), m_kolonlar(std::move(kolonlar))
{
    for (qsizetype i = 0; i < m_kolonlar.size(); ++i)
        m_kolonIndex << -1;
}

void ListeModeli::doldur(ResultSet sonuc)
{
    beginResetModel();
    m_sonuc = std::move(sonuc);
    m_acik = true;
    m_alanIndex.clear();
    for (int i = 0; i < m_sonuc.columns.size(); ++i)
        if (!m_alanIndex.contains(m_sonuc.columns[i].toLower()))
            m_alanIndex.insert(m_sonuc.columns[i].toLower(), i);
    for (qsizetype c = 0; c < m_kolonlar.size(); ++c) {
        m_kolonIndex[c] = m_alanIndex.value(m_kolonlar[c].alan.toLower(), -1);
        if (m_kolonlar[c].tarih && m_kolonIndex[c] >= 0)
            for (QVariantList &satir : m_sonuc.rows)
                satir[m_kolonIndex[c]] = tarihDegeri(satir[m_kolonIndex[c]]);
    }
    endResetModel();
}

void ListeModeli::kapat()
{
    beginResetModel();
    m_sonuc = {};
    m_alanIndex.clear();
    m_kolonIndex.fill(-1);
    m_acik = false;
    endResetModel();
}

int ListeModeli::kolon(const QString &alan) const
{
    for (int i = 0; i < m_kolonlar.size(); ++i)
        if (m_kolonlar[i].alan.compare(alan, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ListeModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sonuc.rows.size());
}

int ListeModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_kolonlar.size());
}

QVariant ListeModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole))
        return {};
    const int c = m_kolonIndex.value(index.column(), -1);
    if (c < 0)
        return {};
    const QVariant v = m_sonuc.rows.at(index.row()).value(c);
    if (role == Qt::TextAlignmentRole) {
        // Quantities and other plain numbers line up on the right like the formatted amounts.
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    if (role == Qt::DisplayRole && v.metaType().id() == QMetaType::QDateTime)
        return tarihYazisi(v.toDateTime());
    return v;
}

QVariant ListeModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_kolonlar.size())
        return m_kolonlar[section].baslik;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ListeModeli::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant ListeModeli::alan(int row, const QString &field) const
{
    const int c = m_alanIndex.value(field.toLower(), -1);
    if (c < 0 || row < 0 || row >= m_sonuc.rows.size())
        return {};
    return m_sonuc.rows.at(row).value(c);
}

QString ListeModeli::kolonAlani(int column) const
{
    return column >= 0 && column < m_kolonlar.size() ? m_kolonlar[column].alan : QString();
}

QString ListeModeli::kolonBicimi(int column) const
{
    return column >= 0 && column < m_kolonlar.size() ? m_kolonlar[column].bicim : QString();
}

void kolonlariSigdir(QTableView *grid)
{
    grid->horizontalScrollBar()->setValue(0);
    grid->resizeColumnsToContents();
}
