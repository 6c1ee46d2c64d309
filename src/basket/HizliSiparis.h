#pragma once
#include "SepetVeri.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// The quick order pad: a list of codes and quantities, pasted or read from a sheet, is
// matched the way the search reads codes, checked line by line with the add-to-basket
// rules, and its accepted lines go into the basket together or not at all.
namespace HizliSiparis {

// One line of the list.
struct Satir {
    int kaynakSatiri = 0; // the line's number in the pasted text or the sheet, from 1
    QString kod;
    QString miktar; // as typed; "1" when the line holds a code alone
    bool miktarYazili = true;
    // Set when the code was split from the quantity at a blank: the whole line, which may
    // itself be a code written with blanks ("0 986 452 041").
    QString butunKod;
};

// One pasted line; nullopt for a blank line.
std::optional<Satir> satirAyir(const QString &satir);
// A header line: a quantity that is a column title ("Miktar", "Adet", "Qty"), or a code
// that is one ("Stok Kodu", "Kod") on a line without a number.
bool baslikMi(const Satir &satir);
// Column titles of a code and of a quantity, in Turkish or English, any case.
bool kodBasligiMi(const QString &metin);
bool miktarBasligiMi(const QString &metin);
// Every line of a pasted text, blank and header lines left out.
QList<Satir> metniAyir(const QString &metin);

// An item a code may name, with what the rules need for the session's customer.
struct Urun {
    QString stokKodu;
    QString stokAdi;
    int kodTuru = 0; // what read the same: 1 the stock code, 2 the maker code, 3 an OEM number, 4 a previous code
    double listeFiat = 0;
    double netFiat = 0;
    QString stokDurum;
    int minSiparis = 0;
    int koliAdedi = 0;
    QString birim;
};

struct Eslesme {
    enum Durum {
        Bulundu,    // urunler holds the item
        Secilecek,  // urunler holds the items the code could name
        Bulunamadi  // urunler holds the nearest codes (maybe none)
    };
    Durum durum = Bulunamadi;
    QList<Urun> urunler;
};

// Matches the codes in one call (ap_HizliSiparisEsle), in their order.
QList<Eslesme> kodlariEsle(Connection &db, const QStringList &kodlar, const QString &cariKodu);

enum class KoliSecimi { Oldugu, Tamamla };  // a box question answered No / Yes
enum class MevcutSecimi { Ekle, Degistir }; // an item already in the basket: add to it / replace it

struct Karar {
    enum Sonuc {
        Eklenecek,
        Guncellenecek,
        Reddedildi,
        UrunSecilecek, // several items: the user picks one
        Bulunamadi
    };
    Sonuc sonuc = Bulunamadi;
    QString mesaj;
    bool koliSorusu = false; // the line's box choice decides the quantity
    bool sepette = false;    // the basket holds the item: the line adds to it or replaces it (refused lines too)
    double miktar = 0;       // the line's quantity, after the box choice
    double sepetMiktari = 0; // what the basket row will hold
};

// A line's outcome for one item. mevcut: the basket's row for the item (quantity as it will
// be when this line is reached).
Karar satirKarari(const Urun &urun, const QString &miktar, const std::optional<double> &mevcut, KoliSecimi koli,
                  MevcutSecimi mevcutSecimi, const QLocale &locale);

// A line of the pad with its match and the user's choices.
struct PadSatiri {
    Satir girdi;
    Eslesme eslesme;
    int secilen = -1; // the chosen item of eslesme.urunler; -1 none
    KoliSecimi koli = KoliSecimi::Oldugu;
    MevcutSecimi mevcut = MevcutSecimi::Ekle;
    Karar karar;
    const Urun *urun() const { return secilen >= 0 && secilen < eslesme.urunler.size() ? &eslesme.urunler[secilen] : nullptr; }
};

// Matches the lines (a line split at a blank takes its whole text as the code when only
// that names an item) and picks the item of every exact match.
QList<PadSatiri> satirlariEsle(Connection &db, const QList<Satir> &satirlar, const QString &cariKodu);

// The outcome of every line, in order: a later line of the same item counts on the
// quantity the earlier lines put into the basket.
// sepet, when given, keeps the basket quantities read, for the next call (a window that
// decides again after each change); clear it when the basket changes.
using SepetMiktarlari = QHash<QString, std::optional<double>>;
void kararlariVer(Connection &db, const QString &cariKodu, QList<PadSatiri> &satirlar, const QLocale &locale,
                  SepetMiktarlari *sepet = nullptr);

// Writes every line that would be added or updated, in one transaction: all of them or,
// on any failure, none (the error is thrown). Each row is read again inside the
// transaction, so an add counts on the basket as it is then. Answers the indexes written.
QList<int> sepeteYaz(Connection &db, const SepetOturum &oturum, const QList<PadSatiri> &satirlar);

QString sonucMetni(Karar::Sonuc sonuc);
QString bulunamadiMesaji();
QString miktarSifirMesaji();

} // namespace HizliSiparis
