#pragma once
#include <QString>
#include <stdexcept>

// Base of every error the program raises itself. The error handler shows message()
// and logs kind() as the error's class name.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message, const char *kind = "AppError");
    QString message() const { return m_message; }
    const char *kind() const { return m_kind; }

private:
    QString m_message;
    const char *m_kind;
};

// A text that should have been a number.
class ConversionError : public AppError
{
public:
    explicit ConversionError(const QString &message) : AppError(message, "EConvertError") {}
};
