#pragma once
#include "EmbeddedEngine.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The statements SQLite runs for a T-SQL text. Only T-SQL-only forms change (dbo.,
// table hints, TOP, N'..', + and - by T-SQL's type rules, comparisons in the server's
// collation and of date texts, bare date-part and type words, CAST, and the ISNULL/LEFT/
// RIGHT calls SQLite cannot parse); ';' splits statements. String literals,
// quoted identifiers, comments and :placeholders are never touched. Procedures' own
// statements pass through here too, so their CAST has T-SQL's meaning.
QStringList rewriteTsql(const QString &tsql);

// What the schema says of the columns of one name, over every table that has one: a text
// in the server's collation, a number, or a text without it (date-times and a few flags).
struct SchemaColumn {
    bool text = false;
    bool number = false;
    bool loose = false;
};
using SchemaColumns = QHash<QString, SchemaColumn>; // by upper-case column name

// The columns of the schema this program builds (the schema steps), read once.
const SchemaColumns &schemaColumns();

// The rewrite with the column types it decides + and comparisons by; rewriteTsql uses
// schemaColumns().
QStringList rewriteTsql(const QString &tsql, const SchemaColumns &columns);

// The call of an "EXEC name a, @P = b OUTPUT" text (also EXECUTE, dbo.name, and a batch
// that starts with a bare procedure name, which SQL Server runs as a call). Arguments are
// :placeholders, 'text', numbers or NULL. Nothing when the text is anything else.
std::optional<ExecCall> parseExecCall(const QString &tsql);
