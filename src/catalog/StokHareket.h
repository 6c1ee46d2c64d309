#pragma once
#include "EmbeddedEngine.h"

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The statements of the stock detail windows. Errors go to the caller.

// One entry of the "Yıl" list: the movement source passed to the procedures and the year shown.
struct HareketYili {
    QString sirket;
    QString yil;
};
// Newest first.
QList<HareketYili> hareketYillari(Connection &db);
// The code the item had before; empty when it has none.
QString oncekiKodOku(Connection &db, const QString &stokKodu);
// The item's movements with a customer; an empty salesman code is sent as NULL.
ResultSet cariStokHareketleri(Connection &db, const QString &stokKodu, const QString &cariKod, const QString &sirket,
                              const QString &plasiyerKodu);
// All the item's movements of every branch.
ResultSet tumStokHareketleri(Connection &db, const QString &stokKodu, const QString &sirket,
                             const QString &plasiyerKodu);
// The item's OEM numbers; the code is compared with ERP data, so it is turned first.
QStringList oemNumaralari(Connection &db, const QString &stokKodu);
