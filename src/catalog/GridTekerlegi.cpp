#include "GridTekerlegi.h"

#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

bool GridTekerlegi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto *viewport = qobject_cast<QWidget *>(watched);
    auto *grid = viewport ? qobject_cast<QTableView *>(viewport->parentWidget()) : nullptr;
    if (!grid || grid->viewport() != viewport)
        return false;
    const QPoint delta = static_cast<QWheelEvent *>(event)->angleDelta();
    if (delta.y() == 0 && delta.x() != 0)
        return false; // a sideways wheel scrolls the columns as usual
    grid->verticalScrollBar()->triggerAction(delta.y() > 0 ? QAbstractSlider::SliderSingleStepSub
                                                            : QAbstractSlider::SliderSingleStepAdd);
    return true;
}
