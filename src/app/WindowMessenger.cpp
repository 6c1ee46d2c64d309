#include "WindowMessenger.h"
#include "TfrmUyari.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QWidget *dialogParent()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}

int kindIndex(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Positive:
        return 0;
    case MessageKind::Attention:
        return 1;
    case MessageKind::Warning:
    case MessageKind::SystemError:
        break;
    }
    return 2;
}

} // namespace

WindowMessenger::WindowMessenger() : m_preloader(new TfrmPreloader) {}

WindowMessenger::~WindowMessenger()
{
    if (m_waitDepth > 0)
        QApplication::restoreOverrideCursor();
    delete m_preloader;
}

void WindowMessenger::show(const QString &text, MessageKind kind, const QString &title)
{
    // A message must be readable even while the wait window is up.
    const bool waiting = m_preloader && m_preloader->isVisible();
    if (waiting)
        m_preloader->hide();
    if (kind == MessageKind::SystemError) {
        QMessageBox::critical(dialogParent(), title.isEmpty() ? QStringLiteral("Hata") : title, text);
    } else {
        TfrmUyari window(text, kindIndex(kind), title, dialogParent());
        window.exec();
    }
    if (waiting && m_preloader)
        m_preloader->showCentred();
}

bool WindowMessenger::ask(const QString &text)
{
    TfrmSorgu window(text, dialogParent());
    window.exec();
    return window.answeredYes();
}

// While the wait window stands the pointer shows the wait too: the thread is busy and the
// windows behind it do not redraw.
void WindowMessenger::waitBegin(const QString &text)
{
    if (m_waitDepth++ != 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_preloader) {
        m_preloader->setText(text.isEmpty() ? QStringLiteral("Lütfen Bekleyin...") : text);
        m_preloader->showCentred();
    }
}

void WindowMessenger::waitEnd()
{
    if (m_waitDepth == 0 || --m_waitDepth != 0)
        return;
    QApplication::restoreOverrideCursor();
    if (m_preloader)
        m_preloader->hide();
}
