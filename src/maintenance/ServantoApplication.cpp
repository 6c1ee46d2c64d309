#include "ServantoApplication.h"
#include "ErrorHandler.h"

namespace {

// Said before the application object exists. The embedded browser pages draw through Qt
// Quick's software path and the X11 windows without OpenGL, so no OpenGL stack (some 50 MB
// with a software GL driver) is loaded at start. A setting of the environment still wins.
int &cizimYolunuSec(int &argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // The browser pages share contexts with the windows wherever OpenGL is in use.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
}

} // namespace

ServantoApplication::ServantoApplication(int &argc, char **argv) : QApplication(cizimYolunuSec(argc), argv) {}

bool ServantoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(receiver, std::current_exception());
        return false;
    }
}
