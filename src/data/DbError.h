#pragma once
#include "AppError.h"

class QSqlError;

// A database error: its message carries the driver's own text, which HataKontrol reads to
// tell a dropped connection from any other failure.
class DbError : public AppError
{
public:
    explicit DbError(const QString &message) : AppError(message, "EDatabaseError") {}
};

// The driver's message of a Qt SQL error, database text first.
QString sqlErrorText(const QSqlError &error);
