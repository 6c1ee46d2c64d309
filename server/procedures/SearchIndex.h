#pragma once
#include "EmbeddedEngine.h"

#include <QString>
#include <QStringList>

struct sqlite3;

// The catalogue search index of the embedded database (tables tb_stokarama_*; triggers keep
// it current as items change).

// A code as the index keeps it: folded like af_EngChange, separators removed.
QString searchCodeKey(const QString &code);

// The words of a text as the name index holds them: folded, split at everything that is
// not a letter or a digit.
QStringList searchWords(const QString &text);

// Rebuilds the index from tb_stoksabit and tb_stokoem, and the stock summary from the
// movements, in the caller's transaction, for a bulk load that dropped the index triggers. Answers the number of items indexed.
qint64 rebuildSearchIndex(sqlite3 *db);

// The triggers that keep the index and the stock summary current (name and SQL), so that a bulk load can drop
// them and create them again after rebuildSearchIndex.
struct SearchTrigger {
    QString name;
    QString sql;
};
QList<SearchTrigger> searchIndexTriggers(sqlite3 *db);

// The search's row of each item for the customer (the columns of ap_Liste, then KDV_ORANI
// and stok_durum3, the status of warehouse 1): the one price, discount and stock status
// calculation of every procedure that shows an item. Unknown codes give no row; the rows
// come in the order of codes.
ResultSet customerItemRows(sqlite3 *db, const QStringList &codes, const QString &cariKod);

// A price or amount rounded to 2 decimals, as every shown price is.
double roundToKurus(double v);
