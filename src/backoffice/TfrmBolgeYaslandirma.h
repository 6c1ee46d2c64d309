#pragma once
#include <QWidget>

#include <functional>

class CubukGrafik;
class Connection;
class ListeModeli;
class QLabel;
class QTableView;

// "Bölge Yaşlandırma Listesi": every customer's balance of the salesman (or of every
// region) spread over six day ranges, with footer sums and a chart of the range totals.
class TfrmBolgeYaslandirma : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmBolgeYaslandirma(Connection &db, QWidget *parent = nullptr);

    std::function<bool()> girisYapildi;
    // The salesman code linked to the signed-in user's account; empty: every region.
    std::function<QString()> plasiyerKodu;
    // The account statement of a customer, printed by the finance page.
    std::function<void(const QString &cariKodu)> ekstreBas;
    std::function<void(const QString &cariKodu)> yaslandirmaGoster;
    std::function<void(QTableView *grid)> excelAktar;

    void yenile();
    ListeModeli *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    CubukGrafik *grafik() const { return m_grafik; }
    QString altToplam() const;

private:
    void menuGoster(const QPoint &at);

    Connection &m_db;
    ListeModeli *m_model;
    QTableView *m_grid;
    QLabel *m_altToplam;
    CubukGrafik *m_grafik;
};
