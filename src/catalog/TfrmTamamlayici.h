#pragma once
#include <QDialog>
#include <QHash>
#include <QString>

class Connection;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// "Tamamlayıcı Grup Stok Tanımlama": the complementary groups and the members of the
// current group, both edited in place; the last row of each grid adds a new one.
class TfrmTamamlayici : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTamamlayici(Connection &db, QWidget *parent = nullptr);

    QTableWidget *grupGrid() const { return grdGrup; }
    QTableWidget *uyeGrid() const { return grdUye; }
    // The current group's id; 0 on the new-item row or without groups.
    int aktifGrup() const;

    void gruplariYukle(int secilecekId = 0);
    void uyeleriYukle();
    // What posting a cell does; a refused row goes back to what it was.
    void grupYazildi(int row, const QString &aciklama);
    void uyeYazildi(int row, const QString &stokKodu);
    void grupSil();
    void uyeSil();
    // The ellipsis buttons: the complementary group lookup and the stock lookup.
    void grupAra();
    void stokAra();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void yeniSatir(QTableWidget *grid, int kolonlar);

    Connection &m_db;
    bool m_acildi = false;
    bool m_yukleniyor = false;
    QHash<QString, QString> m_uyeAdlari; // folded stock code -> name
    QTableWidget *grdGrup = nullptr;
    QTableWidget *grdUye = nullptr;
};
