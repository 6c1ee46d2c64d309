#pragma once
#include <QList>
#include <QPair>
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

// A fixed list of items, for windows opened from a list that is not a grid of fields.
class ListeSatirGezgini : public SatirGezgini
{
public:
    ListeSatirGezgini(QList<QPair<QString, QString>> urunler, int secili)
        : m_urunler(std::move(urunler)), m_satir(secili)
    {
    }

    bool geri() override { return git(-1); }
    bool ileri() override { return git(1); }
    QString stokKodu() const override { return gecerli() ? m_urunler[m_satir].first : QString(); }
    QString stokAdi() const override { return gecerli() ? m_urunler[m_satir].second : QString(); }

private:
    bool gecerli() const { return m_satir >= 0 && m_satir < m_urunler.size(); }
    bool git(int adim)
    {
        const int yeni = m_satir + adim;
        if (yeni < 0 || yeni >= m_urunler.size())
            return false;
        m_satir = yeni;
        return true;
    }

    QList<QPair<QString, QString>> m_urunler;
    int m_satir = 0;
};
