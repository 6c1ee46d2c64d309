#pragma once
#include <QLocale>
#include <QString>

#include <optional>

// The rules of the add-to-basket dialog, apart from its widgets: reading what was typed,
// the minimum-multiple, box and discount rules, and the pocket discount <-> price link.
namespace SiparisEkleKurallari {

// The note of a basket line holds at most this many characters.
constexpr int NotUzunlugu = 35;

// Texts the dialog shows.
QString minimumKatMesaji();
QString iskontoKisitMesaji(int iskontoKisit);
QString koliSorusu(int koliAdedi, const QString &birim);
// A quantity that is no whole number from 1 to 2,147,483,647 (text, a fraction, too big).
QString miktarGecersizMesaji();
// A pocket discount outside 0..100, typed or coming from a typed price.
QString iskontoAralikMesaji();
// A special price that is no amount or is below 0.
QString ozelFiyatGecersizMesaji();

// Two decimals, halves away from zero. A tiny allowance keeps 1.005 (stored as 1.00499...)
// rounding to 1.01 as the user wrote it.
double round2(double value);

// A number typed into one of the dialog's boxes, in the user's locale: thousands
// separators allowed, a trailing " TL" ignored. Empty text reads 0; anything else that is
// no number gives nothing.
std::optional<double> sayiOku(const QString &text, const QLocale &locale);

// The quantity box.
struct Miktar {
    enum Durum {
        Gecerli,   // a whole number from 1 up
        SifirAlti, // empty, 0 or negative: the dialog stays open without a word
        Gecersiz   // text, a fraction, or larger than a 32-bit integer
    };
    Durum durum = SifirAlti;
    qint64 deger = 0;
};
Miktar miktarOku(const QString &text, const QLocale &locale);

// Whether the quantity should be offered to be completed to whole boxes: at least two
// units per box, q not a box already, not a multiple of the box, and at least half a box.
bool koliTamamlamaSorulur(double miktar, int koliAdedi);
// ceil(q / k) * k.
double koliyeTamamla(double miktar, int koliAdedi);
// ceil(q) is a multiple of ceil(minimum). A minimum of 0 (or less) puts no condition:
// the item then has no multiple rule to follow.
bool minimumKatiMi(double miktar, double minSiparis);

// The price for a pocket discount, and the discount for a typed price.
double iskontodanFiyat(double netFiat, double iskonto);
// Without a net price there is no discount to derive: nothing.
std::optional<double> fiyattanIskonto(double netFiat, double fiyat);
bool iskontoAralikta(double iskonto);

// What the dialog holds when the add button is pressed.
struct Girdi {
    QString miktar;
    QString cepIsk;
    QString ozelFiyat;
    int minSiparis = 0;
    int koliAdedi = 0;
    int iskontoKisit = 0;
    bool cepIskKisit = false; // the session's pocket discounts are capped per item
    QString birim;
};

// The decision on a confirmation.
struct Karar {
    enum Sonuc {
        Sessiz,     // stays open, quantity focused, no message
        Reddedildi, // stays open, quantity focused, mesaj shown as attention
        Yaz         // write; when koliSor, ask koliSorusu first
    };
    Sonuc sonuc = Sessiz;
    QString mesaj;
    bool koliSor = false;
    QString soru;
    double miktar = 0;      // written without the question or on "Hayır"
    double koliMiktari = 0; // written on "Evet"
    double cepIsk = 0;
    double ozelFiyat = 0;
};
Karar onayla(const Girdi &girdi, const QLocale &locale);

} // namespace SiparisEkleKurallari
