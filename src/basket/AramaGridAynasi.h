#pragma once
#include <QString>

class TfrmAramaSayfasi;

// What the add-to-basket dialog copies from the search result grid: which price, warehouse
// and factory columns the user sees, and the captions of the status columns.
struct AramaGridAynasi {
    bool listeFiyat = false;    // LISTE_FIAT
    bool netFiyat = false;      // netmaliyet
    bool kdvliNetFiyat = false; // KDVNETMALIYET
    bool depo1 = false;         // stok_durum1 or stok_bakiye1
    bool depo2 = false;         // stok_durum2 or stok_bakiye2
    bool fabrika = false;       // TSTOKDURUM
    QString depoBaslik;         // captions of stok_durum, stok_durum1, stok_durum2
    QString depo1Baslik;
    QString depo2Baslik;
    QString fabrikaBaslik;      // caption of TSTOKDURUM

    // Read from the search page's grid as it is now.
    static AramaGridAynasi of(const TfrmAramaSayfasi &sayfa);
};
