#pragma once
#include "AramaGridAynasi.h"
#include "TfrmSiparisEkle.h"

#include <QString>

#include <functional>

class Connection;
class QDialog;
class QWidget;
class TProgramUser;
struct TStokBilgi;

// Whether the customer's basket already holds the record's item (by customer and item
// only, whoever wrote it): fills Yeni and the existing row's quantity, discount, key, note
// and special price. From a list ("liste") an existing row is announced first.
void SepetKotrol(Connection &db, const QString &cariKodu, TStokBilgi &stok);

// Every way of putting one item into the basket by hand: reads the item, asks the item's
// warning and the open-order question, refuses an item without a price and opens the dialog.
class TSepeteEkleme
{
public:
    using ModalCalistir = std::function<int(QDialog &)>;

    TSepeteEkleme(Connection &db, const TProgramUser &user, TStokBilgi &stok, const SiparisEkleAyarlari &ayarlar,
                  const AramaGridAynasi &grid, ModalCalistir modal = {}, QWidget *parent = nullptr);

    // kaynak: "liste" from a product list, "sepet" from the basket. Answers whether a row
    // was written. Database errors go to the caller.
    bool SepeteUrunEkle(const QString &stokKodu, const QString &kaynak);

    // Handed to the dialog's picture button.
    std::function<void(const QString &stokKodu, const QString &stokAdi)> resimGoster;

    static QString sifirFiyatMesaji();
    static QString bekleyenSiparisSorusu(double bekleyen);

private:
    Connection &m_db;
    const TProgramUser &m_user;
    TStokBilgi &m_stok;
    SiparisEkleAyarlari m_ayarlar;
    AramaGridAynasi m_grid;
    ModalCalistir m_modal;
    QWidget *m_parent;
};
