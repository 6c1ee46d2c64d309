#pragma once
#include <QDialog>
#include <QStringList>

#include <functional>

class Connection;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;

// "Muadil Stok Tanımlama": finds stocks with ap_HizliStok and puts the selected ones into a
// new equivalent group or takes them out of theirs.
class TfrmStokMuadil : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStokMuadil(Connection &db, QWidget *parent = nullptr);

    // The grid export; the menu item is hidden while it is unset.
    std::function<void(QTableView *grid, const QString &baslik)> exceleAktar;

    QTableWidget *grid() const { return grdStok; }
    void Bul();
    // The stock codes of the selected rows, in selection order.
    QStringList seciliStoklar() const;
    void seciliMuadilYap();
    void seciliMuadildenCikar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void kolonlariKur();

    Connection &m_db;
    bool m_acildi = false;
    QLineEdit *edtHizliArama = nullptr;
    QComboBox *cmbMarka = nullptr;
    QLineEdit *edtMuadilId = nullptr;
    QPushButton *btnBul = nullptr;
    QTableWidget *grdStok = nullptr;
    QMenu *m_menu = nullptr;
};
