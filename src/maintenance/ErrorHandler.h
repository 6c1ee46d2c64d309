#pragma once
#include "CaughtError.h"
#include "ErrorReport.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

class QObject;
class TDataListeModul;
class TfrmHata;
class TProperties;

// The application-wide error handler: every error that escapes an event handler ends up
// here. A dropped connection is re-opened silently; anything else is logged and shown in
// the error window. The failed action is abandoned; the program goes on.
class ErrorHandler
{
public:
    // All optional: without a data module a connection-class error is reported like any
    // other; without a profile the report has no company and the mail no password.
    ErrorHandler(QWidget *mainWindow, TDataListeModul *data, const TProperties *profile);

    // The session's customer for the report; unset (or empty) before a customer is chosen.
    std::function<ReportCustomer()> customer;

    void handle(const QObject *sender, const CaughtError &error);

private:
    QPointer<QWidget> m_mainWindow;
    TDataListeModul *m_data;
    const TProperties *m_profile;
};

// The handler errors are routed to (not owned); nullptr goes back to a bare handler that
// logs and shows the window without program context.
void installErrorHandler(ErrorHandler *handler);

// Hands an error in flight to the installed handler. Never throws.
void reportError(const QObject *sender, std::exception_ptr error);

// How the error window is shown: modally unless tests install their own presenter
// (nullptr restores the modal one).
using ErrorWindowPresenter = std::function<void(TfrmHata &window)>;
void setErrorWindowPresenter(ErrorWindowPresenter presenter);
