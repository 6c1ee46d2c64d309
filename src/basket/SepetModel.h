#pragma once
#include "EmbeddedEngine.h"
#include "SatirKaynagi.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

#include <functional>

// One column of the basket grid: the field it is bound to, its caption, and whether it is
// hidden until a layout shows it.
struct SepetKolonu {
    QString alan;
    QString baslik;
    bool gizli = false;
};

// The rows of ap_Sepet for the basket grid. Only the "Onay" cell is editable: a tick goes to
// onayDegisti with the row's key; the page writes it and reloads.
class SepetModel : public QAbstractTableModel, public SatirKaynagi
{
    Q_OBJECT
public:
    explicit SepetModel(QObject *parent = nullptr);

    static QList<SepetKolonu> tasarimKolonlari();

    void doldur(ResultSet satirlar);
    bool acik() const { return m_acik; }
    int kolon(const QString &alan) const; // -1 when no column is bound to it
    void setBaslik(int column, const QString &baslik);
    qint64 anahtar(int row) const;        // INCKEYNO of the row; 0 when absent
    int satirBul(qint64 anahtar) const;   // -1 when no row has the key
    double toplamMiktar() const;

    std::function<void(qint64 inckeyno, bool onay)> onayDegisti;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QVariant alan(int row, const QString &field) const override;
    QString kolonAlani(int column) const override;
    QString kolonBicimi(int column) const override;

private:
    QList<SepetKolonu> m_kolonlar;
    ResultSet m_satirlar;
    QHash<QString, int> m_alanIndex; // lower-case field -> result column
    bool m_acik = false;
};
