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
    // What the user reads first, when message() is a technical text (a driver's own words)
    // that belongs in the details; empty when message() says it all.
    QString summary() const { return m_summary; }

protected:
    void setSummary(const QString &summary) { m_summary = summary; }

private:
    QString m_message;
    const char *m_kind;
    QString m_summary;
};

// A text that should have been a number.
class ConversionError : public AppError
{
public:
    explicit ConversionError(const QString &message) : AppError(message, "EConvertError") {}
};
