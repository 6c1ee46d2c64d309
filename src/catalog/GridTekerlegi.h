#pragma once
#include <QObject>

// The mouse wheel over a table grid moves its content one step up or down, whatever the
// wheel's distance; installed on the application by the main window.
class GridTekerlegi : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
