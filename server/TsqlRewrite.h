#pragma once
#include "EmbeddedEngine.h"

#include <QString>
#include <QStringList>

#include <optional>

// The statements SQLite runs for a T-SQL text. Only T-SQL-only forms change (dbo.,
// table hints, TOP, N'..', + between texts, bare date-part and type words, CAST, and the
// ISNULL/LEFT/RIGHT calls SQLite cannot parse); ';' splits statements. String literals,
// quoted identifiers, comments and :placeholders are never touched. Procedures' own
// statements pass through here too, so their CAST has T-SQL's meaning.
QStringList rewriteTsql(const QString &tsql);

// The call of an "EXEC name a, @P = b OUTPUT" text (also EXECUTE, dbo.name, and a batch
// that starts with a bare procedure name, which SQL Server runs as a call). Arguments are
// :placeholders, 'text', numbers or NULL. Nothing when the text is anything else.
std::optional<ExecCall> parseExecCall(const QString &tsql);
