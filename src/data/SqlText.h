#pragma once
#include <QString>
#include <QStringList>

// The one quoting function for the rare value that must be pasted into SQL text: an SQL
// string literal in single quotes, inner quotes doubled. Everything else is bound. A value
// with a NUL cannot be a literal: AppError.
QString sqlQuote(const QString &value);

// The names of the :name placeholders of an SQL text, in order of appearance, each once.
// Quoted strings, [bracketed] and "quoted" identifiers and comments are skipped.
QStringList placeholderNames(const QString &sql);

// Every :name placeholder occurrence of an SQL text with its place, in order.
struct Placeholder {
    QString name;
    qsizetype position = 0; // index of the colon
    qsizetype length = 0;   // colon included
};
QList<Placeholder> placeholders(const QString &sql);
