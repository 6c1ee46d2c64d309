#pragma once
#include <QDialog>
#include <QString>

#include <functional>

class Connection;
class QTableWidget;

// The complementary groups one stock belongs to. A double-click on a group searches its
// members and closes the window.
class TfrmTamamlayiciUrun : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTamamlayiciUrun(Connection &db, QWidget *parent = nullptr);

    QString stok_kodu;
    // Runs the search for the members: the TAMAMLAYICI criterion, " ('A1','B2')".
    std::function<void(const QString &kriter)> uyeleriAra;

    QTableWidget *grid() const { return grdTamamlayici; }
    // The double-click on a group row.
    void grupSecildi(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    Connection &m_db;
    bool m_dolu = false;
    QTableWidget *grdTamamlayici = nullptr;
};
