/*
 * Guards window commands: an exception from the work is caught and handed to reportError along
 * with the sender, and komutAc finds an action by name, enables it and binds it this way.
 */
#include "KorumaliKomut.h"

#include "ErrorHandler.h"

#include <QAction>

void korumali(const QObject *gonderen, const std::function<void()> &is)
{
    try {
        is();
    } catch (...) {
        reportError(gonderen, std::current_exception());
    }
}

void komutBagla(QAction *action, QObject *pencere, std::function<void()> is)
{
    // pencere is the context object, so Qt drops the connection when pencere is destroyed.
    QObject::connect(action, &QAction::triggered, pencere,
                     [pencere, is = std::move(is)] { korumali(pencere, is); });
}

void komutAc(QObject *pencere, const char *ad, std::function<void()> is)
{
    auto *a = pencere->findChild<QAction *>(QString::fromLatin1(ad));
    a->setEnabled(true);
    komutBagla(a, pencere, std::move(is));
}
