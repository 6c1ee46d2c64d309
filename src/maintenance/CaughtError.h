#pragma once
#include <QString>

#include <exception>

// What an error that escaped an event handler says about itself.
struct CaughtError {
    QString className; // AppError::kind(), the demangled type of other exceptions, or "Unknown"
    QString message;
    QString summary = {}; // AppError::summary(): shown before the message, which becomes the details
};

// Reads the error in flight (rethrows it privately; never lets it escape).
CaughtError describeError(std::exception_ptr error);
