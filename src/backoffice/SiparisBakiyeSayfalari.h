#pragma once
#include <QWidget>

#include <functional>

class Connection;
class ListeModeli;
class QLabel;
class QTableView;

// The back office's "Sipariş Bakiye İşlemleri": the open balance operations, worked off one
// by one (double click) or all at once ("İşlemleri Kapat").
class TfrmSiparisBakiyeIslemSayfasi : public QWidget
{
    Q_OBJECT
public:
    TfrmSiparisBakiyeIslemSayfasi(Connection &db, QWidget *parent = nullptr);

    // The signed-in user's salesman code, written as the closer.
    std::function<QString()> kapatan;
    // Double click on a cancel request: the order closing window for the customer.
    std::function<void(const QString &cariKodu)> iptalAc;
    // Double click on a ship request: the merge window for the customer.
    std::function<void(const QString &cariKodu)> sevkAc;
    std::function<void(QTableView *grid)> excelAktar;

    void yenile();
    void islemleriKapat();
    void satirAc(int row);

    ListeModeli *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    Connection &m_db;
    ListeModeli *m_model;
    QTableView *m_grid;
};

// The salesman's "Müşteri Sipariş Bakiyeleri": the open order lines of his customers.
class TfrmPlsSiparisBakiye : public QWidget
{
    Q_OBJECT
public:
    TfrmPlsSiparisBakiye(Connection &db, QWidget *parent = nullptr);

    // The salesman code linked to the signed-in user's account; unset or empty: every customer.
    std::function<QString()> plasiyerKodu;
    std::function<bool()> girisYapildi;
    std::function<void(QTableView *grid)> excelAktar;

    void yenile();
    ListeModeli *model() const { return m_model; }
    QLabel *toplam() const { return m_toplam; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    Connection &m_db;
    ListeModeli *m_model;
    QTableView *m_grid;
    QLabel *m_toplam;
};
