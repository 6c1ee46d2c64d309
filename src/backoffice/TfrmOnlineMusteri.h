#pragma once
#include <QWidget>

#include <functional>

class Connection;
class ListeModeli;
class QTableView;

// "Online Müşteri": the workstations connected to the central database now, with the
// program version each one runs.
class TfrmOnlineMusteri : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmOnlineMusteri(Connection &db, QWidget *parent = nullptr);

    // The session's CariPlasiyerKodu (empty: every customer) and the profile's CompanyBr.
    std::function<QString()> plasiyerKodu;
    std::function<QString()> sirket;

    void yenile();
    ListeModeli *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }

private:
    Connection &m_db;
    ListeModeli *m_model;
    QTableView *m_grid;
};
