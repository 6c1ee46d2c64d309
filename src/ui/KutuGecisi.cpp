/*
 * Classifies events for the entry dialogs: a press of either Return or Enter, and a focus loss
 * that was not caused by a popup or a window change.
 */
#include "KutuGecisi.h"

#include <QFocusEvent>
#include <QKeyEvent>

bool enterBasildi(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool kullaniciAyrildi(const QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}
