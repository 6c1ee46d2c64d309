#pragma once
#include "AramaGridAynasi.h"
#include "TfrmSiparisEkle.h"

#include <QString>

#include <functional>
#include <optional>

class Connection;
struct SepetOturum;
struct SepetYazim;
class QDialog;
class QWidget;
class TProgramUser;
struct TStokBilgi;

// Whether the customer's basket already holds the record's item (by customer and item
// only, whoever wrote it): fills Yeni and the existing row's quantity, discount, key, note
// and special price. From a list ("liste") an existing row is announced first.
void SepetKotrol(Connection &db, const QString &cariKodu, TStokBilgi &stok);

// How the add dialog's write went.
struct SepetYazimSonucu {
    enum Durum {
        Eklendi,       // a new row
        Guncellendi,   // the row the dialog opened with
        Birlestirildi, // the item was added elsewhere since the dialog opened: the typed
                       // quantity went onto that row
        SatirYok,      // the row the dialog opened with is gone: nothing was written
    };
    Durum durum = Eklendi;
    double miktar = 0; // the row's quantity now
};

// The dialog's write. mevcutSatir: the key SepetKotrol found when the dialog opened, written
// over by its key; none: the item is new, and the check and the insert run in one
// transaction, so that two places adding the item at once leave one row (per customer and
// item, as SepetKotrol looks it up).
SepetYazimSonucu SepeteYaz(Connection &db, const SepetOturum &oturum, const SepetYazim &yazim,
                           std::optional<qint64> mevcutSatir);

// What the dialog tells and asks about SepetYazimSonucu.
QString sepetSatiriYokMesaji();
QString sepeteYenidenEkleSorusu();
QString sepetBirlestirildiMesaji(double miktar);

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
