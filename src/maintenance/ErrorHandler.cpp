#include "ErrorHandler.h"
#include "ErrorLog.h"
#include "TfrmHata.h"

#include "Clock.h"
#include "TDataListeModul.h"
#include "TProperties.h"
#include "Version.h"

#include <QApplication>

#include <cstdio>

namespace {

ErrorHandler *g_handler = nullptr;
ErrorWindowPresenter g_presenter;

QString activeWindowName()
{
    const QWidget *active = QApplication::activeWindow();
    return active ? active->objectName() : QString();
}

} // namespace

ErrorHandler::ErrorHandler(QWidget *mainWindow, TDataListeModul *data, const TProperties *profile)
    : m_mainWindow(mainWindow), m_data(data), m_profile(profile)
{
}

void ErrorHandler::handle(const QObject *sender, const CaughtError &error)
{
    // A wait window shown around the failed action was closed by its scope while the error
    // unwound, so here the active window is the one the user was working in.
    const QString activeWindow = activeWindowName();

    if (m_data && HataKontrol(error.message)) {
        m_data->BaglantiKontrol();
        return;
    }

    // A log that cannot be written must not hide the error from the user.
    appendErrorLog(errorLogLine(clockNow(), activeWindow, error.className, error.message));

    TfrmHata window(m_mainWindow);
    window.fSenderClassName = sender ? QString::fromLatin1(sender->metaObject()->className()) : QString();
    window.fClassName = error.className;
    window.fCaption = m_mainWindow ? m_mainWindow->windowTitle() : QString();
    window.fVersion = programVersion();
    window.fHata = TfrmHata::hataText(error.summary.isEmpty() ? error.message
                                                              : TfrmHata::ayrintiliMetin(error.summary, error.message));
    if (m_profile) {
        window.fCompany = m_profile->Company;
        window.fProfile = m_profile;
    }
    if (customer)
        window.fCustomer = customer();
    window.fMail = errorMailSettings();

    QApplication::beep();
    if (g_presenter)
        g_presenter(window);
    else
        window.exec();
}

void installErrorHandler(ErrorHandler *handler)
{
    g_handler = handler;
}

void setErrorWindowPresenter(ErrorWindowPresenter presenter)
{
    g_presenter = std::move(presenter);
}

void reportError(const QObject *sender, std::exception_ptr error)
{
    const CaughtError caught = describeError(error);
    try {
        if (g_handler) {
            g_handler->handle(sender, caught);
        } else {
            ErrorHandler bare(nullptr, nullptr, nullptr);
            bare.handle(sender, caught);
        }
    } catch (...) {
        // Nothing is left to show it with; at least the console gets it.
        const CaughtError inner = describeError(std::current_exception());
        std::fprintf(stderr, "%s: %s\n(while handling %s: %s)\n", qUtf8Printable(inner.className),
                     qUtf8Printable(inner.message), qUtf8Printable(caught.className), qUtf8Printable(caught.message));
    }
}
