#include "ServantoApplication.h"
#include "ErrorHandler.h"

ServantoApplication::ServantoApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool ServantoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(receiver, std::current_exception());
        return false;
    }
}
