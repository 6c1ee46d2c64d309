#pragma once
#include <QString>
#include <QStringList>
#include <QTextStream>

class Connection;

// servanto-admin sql: T-SQL batches run on an embedded central database through the path
// the program's statements take (rewrite, functions, procedure registry, EXEC).

// The batches of a script: the text between lines holding only GO (any case, blanks
// around it allowed). Batches with nothing but blanks are left out.
QStringList splitSqlBatches(const QString &script);

// Prepares a batch without running it: empty when it would run, otherwise the error.
QString checkSqlBatch(Connection &connection, const QString &batch);

// Runs a batch and writes its result set (a header line of column names, then one line
// per row, fields separated by tabs, NULL as an empty field) or the rows it changed.
// DbError when it fails.
void runSqlBatch(Connection &connection, const QString &batch, QTextStream &out);

// Every batch of the script, in order: checked ("ok" or the error, one line per batch)
// or run (an error goes to err and the next batch runs). Answers 0 when every batch
// succeeded, 1 otherwise.
int runSqlScript(Connection &connection, const QString &script, bool checkOnly, QTextStream &out, QTextStream &err);

// The command: servanto-admin sql DIR [--check], the script on standard input.
int cmdSql(const QStringList &arguments, QTextStream &out, QTextStream &err);
