#pragma once
#include "EmbeddedEngine.h"
#include "SepetVeri.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

class Connection;

// Every statement of the watch list, in one place. Each function runs on the given
// connection and throws DbError / AppError on a database failure.

// The quantity typed into the add dialog: a whole number from 1 up; nothing for 0, a
// negative number, a fraction or text.
std::optional<qint64> takipMiktariOku(const QString &text, const QLocale &locale);

enum class TakipEklemeSonucu {
    Eklendi,
    ZatenVar,   // the customer already watches the item: nothing written
    MiktarYok   // no quantity above 0: nothing written
};
// "Takibe Ekle": one row per customer and item.
TakipEklemeSonucu takibeEkle(Connection &db, const QString &cariKodu, const QString &stokKodu, double miktar);
QString takipteVarMesaji();

void takipSatiriSil(Connection &db, qint64 inckeyno);
void takipSatiriOnayla(Connection &db, qint64 inckeyno, bool onay);

// ap_TakipListesi: the customer's watch list.
ResultSet takipListesi(Connection &db, const QString &cariKodu);
// ap_TakipListesiTum: every customer's watch list, or only those of one salesman.
ResultSet takipListesiTum(Connection &db, const QString &plasiyerKodu);

// The arrivals: the customer's watched items whose stock status is now "1VAR" or "2KRT".
ResultSet takipGelenler(Connection &db, const QString &cariKodu);

// One arrival the user ticked.
struct TakipGelen {
    qint64 inckeyno = 0;
    QString stokKodu;
    double miktar = 0;
};
struct TakipTasimaSonucu {
    QList<qint64> tasinan;  // moved into the basket and gone from the watch list
    QStringList reddedilen; // "<stok kodu>: <why>" of the rows the basket rules refuse; they stay
    QList<qint64> gitmis;   // gone from the watch list meanwhile (another session moved them)
};
// Moves each row into the session's basket as the add-to-basket rules allow: an item
// without a price, or a watched quantity that is no whole number or no multiple of the
// item's minimum, is refused and stays on the watch list. Each row moves in a transaction
// of its own, the basket row and the watch-list deletion together; a row another session
// moved meanwhile is skipped, so nothing is ever ordered twice.
TakipTasimaSonucu takiptenSepete(Connection &db, const SepetOturum &oturum, const QList<TakipGelen> &satirlar);

QString onaySecilmediMesaji();
QString sepeteEklendiMesaji();
