#pragma once
#include <QApplication>

// The program's application object. An exception must never cross Qt's event loop: every
// event is delivered inside a try block and whatever escapes goes to the error handler.
class ServantoApplication : public QApplication
{
    Q_OBJECT
public:
    ServantoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
