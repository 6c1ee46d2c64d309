#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class Connection;

// What copying the demo into SQL Server did.
struct ServerDemoCopy {
    qint64 rows = 0;
    int tables = 0;
    QStringList kept;     // tables that already held rows on the server (the kit's own, or filled by its triggers)
    QStringList notThere; // embedded tables the server has no table for (the embedded search index and the like)
};

// Copies every table's rows of an embedded central database into the dbo tables of the same
// names on SQL Server, in one transaction: the columns both have, values bound and converted
// to the server column's type, many rows a statement, the server's identity columns given
// their values. Tables the server fills with triggers go first, so that what their triggers
// write is in place before the tables they write are reached; a table that already holds
// rows is left as it is. DbError naming the table when a statement fails; nothing is kept then.
ServerDemoCopy copyDemoToServer(Connection &embedded, Connection &server,
                                const std::function<void(const QString &table, qint64 rows)> &copied = {});

// A value of the embedded database as a server column of the type (sys.types name) takes it
// bound: date texts as date-times, blobs as bytes, numbers as numbers. A NULL keeps the
// column's type, since a NULL bound as text cannot go into a binary column. DbError for a
// value the column cannot hold as it is (a text that is no date or number, a fraction for an
// integer column): nothing is changed on the way.
QVariant serverDemoValue(const QVariant &value, const QString &serverType);
