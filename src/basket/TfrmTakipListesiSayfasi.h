#pragma once
#include <QWidget>

#include <functional>

class Connection;
class ListeModeli;
class QTableView;
class TProgramUser;

// "Takip Edilecek Stok Listesi" on the order tab: the customer's watch list.
class TfrmTakipListesiSayfasi : public QWidget
{
    Q_OBJECT
public:
    TfrmTakipListesiSayfasi(Connection &db, const TProgramUser &user, QWidget *parent = nullptr);

    // Loads the session customer's watch list.
    void yukle();
    // "Satır Sil": after a yes, deletes the focused row and reloads.
    void satirSil();

    // A double click on a row: the add-to-basket dialog for its item, from a list.
    std::function<void(const QString &stokKodu, const QString &kaynak)> sepeteUrunEkle;

    QTableView *grid() const { return m_grid; }
    ListeModeli *model() const { return m_model; }

private:
    Connection &m_db;
    const TProgramUser &m_user;
    ListeModeli *m_model = nullptr;
    QTableView *m_grid = nullptr;
};

// "Takip Listesi Kontrol" on the salesman tab: every customer's watch list, or only the
// customers of the session's salesman.
class TfrmTakipListesiKontrol : public QWidget
{
    Q_OBJECT
public:
    TfrmTakipListesiKontrol(Connection &db, const TProgramUser &user, QWidget *parent = nullptr);

    // "Yenile".
    void yenile();
    std::function<void(QTableView *grid)> excelAktar;

    QTableView *grid() const { return m_grid; }
    ListeModeli *model() const { return m_model; }

private:
    Connection &m_db;
    const TProgramUser &m_user;
    ListeModeli *m_model = nullptr;
    QTableView *m_grid = nullptr;
};
