#pragma once
#include "EmbeddedEngine.h"
#include "SatirKaynagi.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

class QTableView;

// One column of a list grid: the field it shows, its caption, its number format (empty:
// the field's usual one, if any) and whether it holds date-times.
struct ListeKolonu {
    QString alan;
    QString baslik;
    QString bicim{};
    bool tarih = false;
};

// The rows a list procedure returned, read-only, shown in fixed columns. Date columns
// answer date-times whether the server sent them as such or as the embedded database's
// texts, so that grids and the export see dates.
class ListeModeli : public QAbstractTableModel, public SatirKaynagi
{
    Q_OBJECT
public:
    explicit ListeModeli(QList<ListeKolonu> kolonlar, QObject *parent = nullptr);

    void doldur(ResultSet sonuc);
    // No rows: the list is closed.
    void kapat();
    bool acik() const { return m_acik; }
    const QList<ListeKolonu> &kolonlar() const { return m_kolonlar; }
    int kolon(const QString &alan) const; // -1 when no column shows it

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QVariant alan(int row, const QString &field) const override;
    QString kolonAlani(int column) const override;
    QString kolonBicimi(int column) const override;

private:
    QList<ListeKolonu> m_kolonlar;
    QList<int> m_kolonIndex; // result column of each grid column, -1 when absent
    ResultSet m_sonuc;
    QHash<QString, int> m_alanIndex; // lower-case field -> result column
    bool m_acik = false;
};

// How a list grid writes a date: dd.MM.yyyy, with HH:mm when it has a time of day. Date
// fields arrive as date-times at midnight (the export tells them apart the same way).
QString tarihYazisi(const QDateTime &d);

// A date-time the way either database sends it (a date-time, or the embedded database's
// "yyyy-MM-dd HH:mm:ss.zzz" text); the value unchanged when it is neither.
QVariant tarihDegeri(const QVariant &deger);

// Every column of a list grid as wide as its contents, the grid back at its left edge:
// resizing while scrolled sideways leaves the header out of step with the cells.
void kolonlariSigdir(QTableView *grid);
