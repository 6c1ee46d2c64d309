#pragma once
#include <QWidget>

#include <functional>

class Connection;
class QLabel;
class QTableWidget;

// The inner page "OEM Numaraları" of the search area: the OEM numbers of the focused result
// row, read when the page is shown.
class OemNumaralariSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit OemNumaralariSayfasi(Connection &db, QWidget *parent = nullptr);

    // Shows the item's numbers; with no item (no open, non-empty result) empties the page.
    void goster(const QString &stokKodu, const QString &stokAdi);
    void temizle();
    QStringList numaralar() const;

    // Enter in the grid: acts as Enter in the result grid. Set by the main window.
    std::function<void()> enterBasildi;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Connection &m_db;
    QLabel *lblStokKodu;
    QLabel *lblStokAdi;
    QTableWidget *grdOem;
};
