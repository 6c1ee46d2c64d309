#include "EnterAsTab.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

EnterAsTab::EnterAsTab(QWidget *form) : QObject(form), m_form(form) {}

void EnterAsTab::install(QWidget *form)
{
    auto *filter = new EnterAsTab(form);
    for (QLineEdit *e : form->findChildren<QLineEdit *>())
        e->installEventFilter(filter);
    for (QCheckBox *c : form->findChildren<QCheckBox *>())
        c->installEventFilter(filter);
}

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            auto *w = qobject_cast<QWidget *>(watched);
            QWidget *next = w ? w->nextInFocusChain() : nullptr;
            // Skip what cannot take the focus by Tab (hidden boxes, labels).
            while (next && next != w && !(next->isVisibleTo(m_form) && next->isEnabled()
                                          && (next->focusPolicy() & Qt::TabFocus) && m_form->isAncestorOf(next)))
                next = next->nextInFocusChain();
            if (next && next != w)
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
