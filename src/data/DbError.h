#pragma once
#include "AppError.h"

class QSqlError;

// A database error: its message carries the driver's own text, which HataKontrol reads to
// tell a dropped connection from any other failure.
class DbError : public AppError
{
public:
    explicit DbError(const QString &message) : AppError(message, "EDatabaseError") {}

    // A statement that changes data failed. The user reads that the change was not saved
    // (summary()); message() keeps the driver's text for the log and the error window's
    // details, so a dropped connection is still recognised by it.
    static DbError ofWrite(const QSqlError &error);
    // The sentences of ofWrite: another session held the lock too long, or anything else.
    static QString lockedText();
    static QString notSavedText();
};

// The driver's message of a Qt SQL error, database text first.
QString sqlErrorText(const QSqlError &error);

// Whether an SQL text changes data (INSERT, UPDATE, DELETE, MERGE, REPLACE), by its first
// word after blanks and comments.
bool isWriteStatement(const QString &sql);
