/*
 * Dims the screen behind modal dialogs. TFormArkaplan is a black, frameless tool window that never
 * takes focus, shown at 100/255 opacity; showOver stretches it across a whole screen. ModalWatcher
 * is an application-wide event filter: it calls its begin callback when the first modal window
 * appears and its end callback when the last one is hidden or destroyed. translucentWindows
 * decides whether the layer may be shown at all, from the Qt platform name and, on X, from whether
 * a compositing manager owns its selection. Tests can fix that answer. The watcher knows nothing
 * of the layer; the owner's callbacks show and hide it.
 */
#include "TFormArkaplan.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>

#ifdef SERVANTO_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

TFormArkaplan::TFormArkaplan(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("TFormArkaplan"));
    // Showing the layer must not take activation away from the dialog that caused it to appear.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // 100/255 is an opacity of about 0.39: the screen stays readable but clearly dimmed.
    setWindowOpacity(100.0 / 255.0);
}

namespace {

// When this holds a value, translucentWindows returns it without asking the window system; nullopt
// restores the real check.
std::optional<bool> g_testAnswer;

#ifdef SERVANTO_HAVE_XCB
// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
bool x11CompositorRunning()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    int screen = 0;
    const QByteArray display = qgetenv("DISPLAY");
    // The screen number is whatever follows a dot that comes after the last colon of DISPLAY. For
    // example, ":0.1" gives screen 1, while ":0" has no such dot and keeps screen 0.
    if (const int dot = display.lastIndexOf('.'); dot > display.lastIndexOf(':'))
        screen = display.mid(dot + 1).toInt();
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // only_if_exists is 1, so an atom that no client has ever created comes back as XCB_ATOM_NONE
    // instead of being created here. That case is answered as no compositor.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.constData()), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    // xcb replies are allocated with malloc and must be released with free, so each reply is freed
    // once its value has been copied out.
    free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    if (!owner)
        return false;
    // The selection only has an owner while the compositing manager runs. A manager that exited
    // leaves XCB_WINDOW_NONE.
    const bool running = owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return running;
}
#endif

} // namespace

bool TFormArkaplan::translucentWindows()
{
    if (g_testAnswer)
        return *g_testAnswer;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
#ifdef SERVANTO_HAVE_XCB
        return x11CompositorRunning();
#else
        return false; // cannot ask: better no dimming than a black screen
#endif
    }
    // Every other platform name, such as offscreen or minimal, answers false.
    return platform == QLatin1String("windows") || platform == QLatin1String("cocoa")
           || platform.startsWith(QLatin1String("wayland"));
}

void TFormArkaplan::setTranslucentWindowsForTests(std::optional<bool> answer)
{
    g_testAnswer = answer;
}

void TFormArkaplan::showOver(const QWidget *reference)
{
    if (!translucentWindows())
        return;
    // Without a reference window the primary screen is used. If no screen is found, the layer
    // keeps its current geometry. Full geometry, not the available area, so panels and taskbars
    // are dimmed too.
    const QScreen *screen = reference ? reference->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    show();
}

ModalWatcher::ModalWatcher(std::function<void()> begin, std::function<void()> end, QObject *parent)
    : QObject(parent), m_begin(std::move(begin)), m_end(std::move(end))
{
    // The filter sees every event of every object in the application, which is why eventFilter
    // returns early for anything but show and hide. The destructor removes it again.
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
    // Only top-level windows count, and the dimming layer's own show and hide are ignored.
    if (!w || !w->isWindow() || qobject_cast<TFormArkaplan *>(w))
        return false;
    // A window that works beside the screen behind it asks not to be dimmed.
    if (w->property("karartmasiz").toBool())
        return false;
    if (type == QEvent::Show && w->isModal()) {
        // Taken before the insert, so first is true only when this dialog opens an empty set.
        const bool first = m_open.isEmpty();
        if (!m_open.contains(w)) {
            m_open.insert(w);
            // A dialog deleted while still shown sends no Hide here, so its destruction also
            // removes it and may end the dimming.
            connect(w, &QObject::destroyed, this, [this](QObject *gone) {
                if (m_open.remove(gone) && m_open.isEmpty() && m_end)
                    m_end();
            });
            // m_begin runs after the insert, so openModals() already counts this dialog inside the
            // callback.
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
    // Events are only observed, never consumed, so every window still receives its own show and
    // hide.
    return false;
}
