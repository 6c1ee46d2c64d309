#pragma once
#include <QPointer>
#include <QString>

class QTableView;

// The rows a detail window steps through, with the item of the current row. Moving here
// moves the grid the window was opened from.
class SatirGezgini
{
public:
    virtual ~SatirGezgini() = default;
    // One row back or forward; false at the first or last row, where the row stays.
    virtual bool geri() = 0;
    virtual bool ileri() = 0;
    virtual QString stokKodu() const = 0;
    virtual QString stokAdi() const = 0;
};

// The rows of a grid whose model reads fields by name (SatirKaynagi): the search result,
// the basket and any other product grid.
class GridSatirGezgini : public SatirGezgini
{
public:
    GridSatirGezgini(QTableView *grid, QString kodAlani = QStringLiteral("stok_kodu"),
                     QString adAlani = QStringLiteral("stok_adi"));

    bool geri() override { return git(-1); }
    bool ileri() override { return git(1); }
    QString stokKodu() const override { return alan(m_kodAlani); }
    QString stokAdi() const override { return alan(m_adAlani); }

private:
    bool git(int adim);
    int satir() const;
    QString alan(const QString &ad) const;

    QPointer<QTableView> m_grid;
    QString m_kodAlani;
    QString m_adAlani;
};
