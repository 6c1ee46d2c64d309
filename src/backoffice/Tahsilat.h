#pragma once
#include "EmbeddedEngine.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// Collections (TB_TAHSILATLISTESI) and visits (TB_ZIYARET) of a customer and day.
namespace Tahsilat {

// The collection types in list order; "Çek" and "Senet" carry their own due date.
const QStringList &sekiller();
bool vadeliMi(const QString &sekil);

// The amount typed into the entry line: nothing for text that is no number, 0 or less.
std::optional<double> tutar(const QString &metin);

struct Kayit {
    QString cariKod;
    QDate tarih;
    QString sekil;
    QDate vade;
    double miktar = 0;
    QString not_;
    QString kaydeden;
};

ResultSet gunun(Connection &db, const QString &cariKod, const QDate &tarih);
void ekle(Connection &db, const Kayit &k);
void sil(Connection &db, qint64 anahtar);

// today + the amount-weighted average of the whole days from today to each due date,
// rounded with halves to the even neighbour. Invalid without rows or amounts.
QDate ortalamaVade(const ResultSet &liste, const QDate &bugun);

struct Ziyaret {
    bool yeni = true;
    QString cariKod;
    QDate tarih;
    QDateTime giris, cikis;
    QString notlar;
};
// The visit of the customer and day; a new one (today, arrival and departure now) when
// there is none.
Ziyaret ziyaretOku(Connection &db, const QString &cariKod, const QDate &tarih, const QDateTime &simdi);
// Writes the visit: a second write of the same customer and day changes the one row.
void ziyaretKaydet(Connection &db, const Ziyaret &z);

QString ziyaretListesiSorgusu(); // :PLSKODU,:BAS,:BIT
QString odemeAnaliziSorgusu();   // :PLASIYERKODU,:BAS,:BIT
// Every statement of this file, for the list of the client's SQL texts.
QStringList sorgular();

} // namespace Tahsilat
