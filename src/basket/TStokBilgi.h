#pragma once
#include <QString>

class Connection;

// The one stock item record of the process: carries an item between the search result,
// the basket and the add-to-basket dialog. Fields keep the last item's values until the
// next BilgiGetir or SepetKotrol overwrites them.
struct TStokBilgi {
    QString StokKodu;
    QString StokAdi;
    double ListeFiat = 0;
    double NetFiat = 0;
    double KdvliNetFiyat = 0;
    QString StokDurum;
    QString StokDurum1;
    QString StokDurum2;
    int FabrikaDurum = 0;
    int MinSiparis = 0;
    bool Yeni = true;
    int Image = 0;
    int KoliAdedi = 0;
    QString Birim;
    double SiparisMiktar = 0;
    double CepIsk = 0;
    int IskontoKisit = 0;
    qint64 KayitNumarasi = 0;
    QString GonderimYeri;
    QString SatirNot;
    QString Uyari;
    double OzelFiyat = 0;

    // Reads the item's prices and rules for the customer (ap_StokBilgiGetir, first row).
    // Without a row the fields keep their values. Database errors are thrown.
    void BilgiGetir(Connection &db, const QString &cariKod);
    // The customer's open order quantity for the item (ap_BekleyenSiparisMiktar); 0 without a row.
    double SiparisKontrol(Connection &db, const QString &cariKod) const;
};
