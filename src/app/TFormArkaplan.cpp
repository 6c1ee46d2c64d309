#include "TFormArkaplan.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>

TFormArkaplan::TFormArkaplan(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("TFormArkaplan"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setWindowOpacity(100.0 / 255.0);
}

void TFormArkaplan::showOver(const QWidget *reference)
{
    const QScreen *screen = reference ? reference->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    show();
}

ModalWatcher::ModalWatcher(std::function<void()> begin, std::function<void()> end, QObject *parent)
    : QObject(parent), m_begin(std::move(begin)), m_end(std::move(end))
{
    qApp->installEventFilter(this);
}

ModalWatcher::~ModalWatcher()
{
    qApp->removeEventFilter(this);
}

bool ModalWatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !w->isWindow() || qobject_cast<TFormArkaplan *>(w))
        return false;
    if (type == QEvent::Show && w->isModal()) {
        const bool first = m_open.isEmpty();
        if (!m_open.contains(w)) {
            m_open.insert(w);
            connect(w, &QObject::destroyed, this, [this](QObject *gone) {
                if (m_open.remove(gone) && m_open.isEmpty() && m_end)
                    m_end();
            });
            if (first && m_begin) {
                m_begin();
                // The layer is shown while the dialog is being shown; keep the dialog above it.
                QTimer::singleShot(0, w, [w] {
                    w->raise();
                    w->activateWindow();
                });
            }
        }
    } else if (type == QEvent::Hide && m_open.remove(w) && m_open.isEmpty() && m_end) {
        m_end();
    }
    return false;
}
