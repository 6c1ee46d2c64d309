#pragma once
#include "AramaKriterleri.h"

#include <QList>
#include <QStringList>

class Connection;

// The lists of the search criteria, read from the server in its order. Each throws DbError
// when its statement fails, so that the caller's list stays as it was.
namespace AramaListeleri {
// One empty line, then MARKA of every row.
QStringList markalar(Connection &db);
// One empty line, then the first column of every row.
QStringList aracMarkalari(Connection &db);
// The models of a vehicle make (no empty line).
QStringList aracModelleri(Connection &db, const QString &aracMarka);
// Value and description of the main groups, the sub groups of a main group value, and the
// second sub groups.
QList<DegerAciklama> anaKategoriler(Connection &db);
QList<DegerAciklama> altKategoriler(Connection &db, const QString &anaDeger);
QList<DegerAciklama> altKategoriler2(Connection &db);
// The distinct non-empty supplier brands of the catalogue, in order.
QStringList tedarikciler(Connection &db);
// The ERP's free-text information of an item, with its single-byte letters read as the
// Turkish letters they stand for; empty when it has none.
QString stokBilgisi(Connection &db, const QString &stokKodu);
} // namespace AramaListeleri
