#pragma once
#include <QDate>
#include <QWidget>

#include <functional>

class CubukGrafik;
class Connection;
class ListeModeli;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;

// "Tahsilat Listesi": the visits and collections of a period, per customer and day.
class TfrmTahsilatListesi : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmTahsilatListesi(Connection &db, QWidget *parent = nullptr);

    std::function<QString()> plasiyerKodu; // empty: every salesman
    // The collection window for a customer and day; "Tahsilat Kaydet" passes no code
    // (the current customer, today).
    std::function<void(const QString &cariKod, const QString &cariAdi, const QDate &gun)> tahsilatAc;
    std::function<void(QTableView *grid)> excelAktar;

    void getir();
    ListeModeli *model() const { return m_model; }
    QDateEdit *baslangic() const { return m_bas; }
    QDateEdit *bitis() const { return m_bit; }
    QString altToplam() const;

private:
    Connection &m_db;
    QDateEdit *m_bas;
    QDateEdit *m_bit;
    ListeModeli *m_model;
    QTableView *m_grid;
    QLabel *m_altToplam;
};

// "Tahsilat ve İade Analizi": collections and returns against sales per month range, and a
// chart of the collected amounts per month.
class TfrmOdemeAnalizi : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmOdemeAnalizi(Connection &db, QWidget *parent = nullptr);

    std::function<QString()> plasiyerKodu;

    void getir();
    ListeModeli *model() const { return m_model; }
    QComboBox *baslangic() const { return m_bas; }
    QComboBox *bitis() const { return m_bit; }
    CubukGrafik *grafik() const { return m_grafik; }

private:
    Connection &m_db;
    QComboBox *m_bas;
    QComboBox *m_bit;
    ListeModeli *m_model;
    QTableView *m_grid;
    CubukGrafik *m_grafik;
};
