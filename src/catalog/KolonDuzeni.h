#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// One per-user layout column: the kl_ column of tb_carisabit / tb_plasiyer, its row in the
// settings window, the search grid fields it shows and the basket columns linked to it.
struct KolonTanimi {
    QString klKolon;          // as the tables spell it
    QString ayarBasligi;      // settings row caption; empty for the discount rows and kl_TedarikciDurum
    int iskontoNo = 0;        // 1..7 for the discount rows (their caption is IskKolon<n>)
    bool ayardaVar = true;    // offered in the settings window
    QStringList aramaAlanlari; // fields of the search grid
    QStringList sepetKolonlari; // linked basket columns
};
// The layout table, in the order of the settings window (kl_TedarikciDurum last, not offered).
const QList<KolonTanimi> &kolonTanimlari();

// The search grid field of the unbound campaign price column in aramaKolonlari().
inline const QString KampanyaFiyatiAlani = QStringLiteral("KAMPANYA FIYATI");

// A user's column layout as read from the server. A user without a layout row reads as
// every value 0.
struct KolonDuzeni {
    bool kayitVar = false;
    QString baslik;          // caption of the sales price column (sizin_fiat)
    double carpan = 0;
    QHash<QString, int> deger; // by kl_ column name, lower-case keys; NULL reads 0

    // The layout row of the session user: tb_carisabit by the customer code for a dealer,
    // tb_plasiyer by the login code for a salesman. Errors go to the caller.
    static KolonDuzeni oku(Connection &db, bool plasiyer, const QString &cariKod, const QString &kullaniciKodu);
    // The statement oku sends, with the key bound as :kod.
    static QString okumaSorgusu(bool plasiyer);

    // Shown: the value is neither 0 nor 2.
    bool gorunur(const QString &klKolon) const;
    // Search grid field (as the grid binds it) -> shown, for every field the layout governs.
    // stok_durum1 (StokDurum > 1) and stok_durum2 (StokDurum = 3) appear only when they
    // are to be shown: the layout never hides them.
    QHash<QString, bool> aramaKolonlari(int stokDurum) const;
    // Linked basket column -> shown.
    QHash<QString, bool> sepetKolonlari() const;
    // Information panel: the general group (discounts 1-3) and the line group (4-6) are
    // shown when one of their fields is; discount 7 follows gorunur("kl_isk7").
    bool genelGrupGorunur() const;
    bool satirGrupGorunur() const;
};
