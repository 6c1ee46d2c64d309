#pragma once
#include <QDialog>
#include <QString>

#include <functional>

class Connection;
class QMenu;
class QTableWidget;

// "Muadil": the equivalents of one group, ordered straight from the list. The caller sets
// the fields before showing it; the grid is filled once, on show, from ap_MuadilStok.
class TfrmMuadilSiparis : public QDialog
{
    Q_OBJECT
public:
    enum Kolon {
        kResim, kStokKodu, kStokAdi, kMarka, kUreticiKodu, kMinSip, kKoliAdet, kStokDurum, kDurum1, kDurum2,
        kBakiye, kBakiye1, kBakiye2, kNetMaliyet, kKdvNetMaliyet, kMiktar, kEkle, KolonSayisi
    };

    TfrmMuadilSiparis(Connection &db, const QString &cariKodu, bool plasiyer, QWidget *parent = nullptr);

    QString fMuadilID;
    // The main search grid's columns at the moment of opening.
    bool fStokDurumVisible = true;
    bool fStokDurum1Visible = false;
    bool fStokDurum2Visible = false;
    bool fStokBakiyeVisible = true;
    bool fStokBakiye1Visible = false;
    bool fStokBakiye2Visible = false;
    bool fKoliAdetVisible = false;
    QString fStokBakiyeCaption = QStringLiteral("Bakiye");
    QString fStokBakiye1Caption = QStringLiteral("Bakiye 1");
    QString fStokBakiye2Caption = QStringLiteral("Bakiye 2");
    // The main window's "Stok Hareket" item is visible.
    bool fStokHareketVisible = false;

    // Set by the caller. The row's basket insert (stock code, quantity); the picture window;
    // the movements of the item (all, and the customer's).
    std::function<void(const QString &stokKodu, double miktar)> sepeteSatirEkle;
    std::function<void(const QString &stokKodu, const QString &stokAdi)> resimGoster;
    std::function<void(const QString &stokKodu)> stokHareket;
    std::function<void(const QString &stokKodu)> cariStokHareket;

    QTableWidget *grid() const { return grdMuadil; }
    // The row's button: the order check, the insert and closing.
    void satirEkle(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void doldur();
    QString stokKodu(int row) const;

    Connection &m_db;
    QString m_cariKodu;
    bool m_plasiyer;
    bool m_dolu = false;
    QTableWidget *grdMuadil = nullptr;
    QMenu *m_menu = nullptr;
};
