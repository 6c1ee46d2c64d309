#pragma once
#include <QWidget>

#include <functional>

class CubukGrafik;
class Connection;
class ListeModeli;
class QLabel;
class QLineEdit;
class QTableView;

// The on-screen aging panel ("Yaşlandırma Hesaplama") of the current customer: the card,
// the open items with the due ones in red, their sum and a chart of the debt per range.
class TfrmYaslandirmaPaneli : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmYaslandirmaPaneli(Connection &db, QWidget *parent = nullptr);

    // Fills the panel for the code; with no row nothing changes. Answers whether the first
    // row is due (something to show in red).
    bool doldur(const QString &cariKod);

    ListeModeli *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    CubukGrafik *grafik() const { return m_grafik; }
    QString alan(const QString &ad) const; // the text of a field box, by its object name
    QString altToplam() const;

private:
    Connection &m_db;
    ListeModeli *m_model;
    QTableView *m_grid;
    CubukGrafik *m_grafik;
    QLabel *m_altToplam;
};

// The amounts of open items per range of the region list ([-60..0] … [91..360]), from
// rows with an amount and a days field; days outside every range count nowhere.
QList<double> aralikToplamlari(const ListeModeli &model, const QString &tutarAlani, const QString &gunAlani);
