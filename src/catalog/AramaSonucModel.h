#pragma once
#include "EmbeddedEngine.h"
#include "SatirKaynagi.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

// One column of the result grid: the field it is bound to (empty when unbound), its caption
// and the hint its header shows.
struct AramaKolonu {
    QString alan;
    QString baslik;
    QString ipucu;
};

// The rows the search procedure returned, read-only, one reset per search. Display and edit
// roles give the raw values; the grid's delegate draws them.
class AramaSonucModel : public QAbstractTableModel, public SatirKaynagi
{
    Q_OBJECT
public:
    explicit AramaSonucModel(QObject *parent = nullptr);

    // The grid's columns in their design order.
    static QList<AramaKolonu> tasarimKolonlari();

    // Replaces the rows (one model reset); the result set is kept as it is.
    void doldur(ResultSet sonuc);
    // Closes the result: no rows.
    void kapat();
    bool acik() const { return m_acik; }

    int kolon(const QString &alan) const; // -1 when no column is bound to it
    int bagsizKolon() const;              // the unbound campaign price column
    void setKolonAlani(int column, const QString &alan);
    void setBaslik(int column, const QString &baslik);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QVariant alan(int row, const QString &field) const override;
    QString kolonAlani(int column) const override;

private:
    int alanIndex(const QString &field) const;
    void alanlariEsle();

    QList<AramaKolonu> m_kolonlar;
    QList<int> m_kolonIndex; // result column of each grid column, -1 when absent
    ResultSet m_sonuc;
    QHash<QString, int> m_alanIndex; // lower-case field -> result column
    bool m_acik = false;
};
