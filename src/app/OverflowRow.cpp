/*
 * Lays visible items out left to right at their size hints. When their total width exceeds the
 * contents rect, it reserves room at the end for a "»" tool button and parks every item from the
 * first one that no longer fits onward at zero size. Parked widgets lose keyboard focus; their
 * focus policy is saved in a dynamic property and restored when they return. Parked tool buttons
 * are recorded in m_out, and the "»" menu is rebuilt from them each time it is about to open.
 * replaceLayout swaps a panel's existing layout for this one.
 */
#include "OverflowRow.h"

#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace {

// The name of the dynamic property that holds a widget's saved focus policy. Its presence also
// marks the widget as currently out of the row.
const char *const kFocusPolicy = "overflowFocusPolicy";

void setInRow(QWidget *w, bool inRow)
{
    // Remember the button's own focus policy the first time it leaves the row.
    if (!inRow && !w->property(kFocusPolicy).isValid())
        w->setProperty(kFocusPolicy, int(w->focusPolicy()));
    // Restoring the policy also removes the property, so the next departure saves the policy
    // afresh.
    if (inRow && w->property(kFocusPolicy).isValid()) {
        w->setFocusPolicy(Qt::FocusPolicy(w->property(kFocusPolicy).toInt()));
        w->setProperty(kFocusPolicy, QVariant());
    } else if (!inRow) {
        if (w->hasFocus())
            w->clearFocus();
        w->setFocusPolicy(Qt::NoFocus);
    }
}

} // namespace

OverflowRow::OverflowRow(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    // The "»" button is a child of the parent widget, not one of m_items, so count and itemAt
    // never report it and setGeometry places it by hand. Its object name ends in "Diger", which
    // the selectors in profileStyleSheet match.
    m_more = new QToolButton(parent);
    m_more->setObjectName(parent->objectName() + QStringLiteral("Diger"));
    m_more->setText(QStringLiteral("»"));
    m_more->setToolTip(QStringLiteral("Diğer düğmeler"));
    m_more->setAutoRaise(true);
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(m_more);
    m_more->setMenu(m_menu);
    m_more->hide();
    // The menu is filled only when it opens, so its entries reflect the buttons' enabled and
    // checked states at that moment.
    connect(m_menu, &QMenu::aboutToShow, this, &OverflowRow::fillMenu);
}

OverflowRow::~OverflowRow()
{
    // The layout owns its items and deletes them here. Deleting a widget item does not delete the
    // widget.
    while (!m_items.isEmpty())
        delete m_items.takeFirst();
}

void OverflowRow::addItem(QLayoutItem *item)
{
    m_items << item;
}

int OverflowRow::count() const
{
    return int(m_items.size());
}

QLayoutItem *OverflowRow::itemAt(int index) const
{
    // QList::value yields nullptr for an out-of-range index, which is what QLayout expects at the
    // end of the list.
    return m_items.value(index);
}

QLayoutItem *OverflowRow::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize OverflowRow::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        width += s.width();
        height = qMax(height, s.height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    // For example, three 80-wide buttons with spacing 6 and no margins give 80·3 + 2·6 = 252. An
    // unset spacing() can be negative, so it counts as 0.
    return QSize(width + qMax(shown - 1, 0) * qMax(spacing(), 0) + m.left() + m.right(),
                 height + m.top() + m.bottom());
}

QSize OverflowRow::minimumSize() const
{
    // As narrow as "»" alone; never lower than the tallest button.
    const QMargins m = contentsMargins();
    return QSize(m_more->sizeHint().width() + m.left() + m.right(), sizeHint().height());
}

Qt::Orientations OverflowRow::expandingDirections() const
{
    // Asking only for horizontal space lets the row take the bar's spare width without growing
    // taller.
    return Qt::Horizontal;
}

void OverflowRow::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const int gap = qMax(spacing(), 0);

    QList<QLayoutItem *> shown;
    int total = 0;
    for (QLayoutItem *item : std::as_const(m_items))
        if (!item->isEmpty()) {
            // A gap is counted before every shown item except the first, matching sizeHint.
            total += item->sizeHint().width() + (shown.isEmpty() ? 0 : gap);
            shown << item;
        }
    const bool overflow = total > area.width();
    // When overflowing, room leaves space for "»" and one gap. For example, a 300-wide area with a
    // 24-wide "»" and gap 6 leaves 270 for buttons.
    const int room = overflow ? area.width() - m_more->sizeHint().width() - gap : area.width();

    m_out.clear();
    int x = area.left();
    bool full = false;
    for (QLayoutItem *item : std::as_const(shown)) {
        const QSize s = item->sizeHint();
        // full stays true once set, so every item after the first one that does not fit also
        // leaves the row, even a narrower one; this keeps the menu in row order.
        full = full || x + s.width() > area.left() + room;
        QWidget *w = item->widget();
        if (full) {
            // Parking at zero size keeps the widget visible in Qt's sense. isEmpty therefore stays
            // false and the item is measured again on the next pass. Hiding it would keep it out
            // for good.
            item->setGeometry(QRect(area.topLeft(), QSize(0, 0)));
            if (w) {
                setInRow(w, false);
                if (auto *b = qobject_cast<QToolButton *>(w))
                    m_out << b;
            }
            continue;
        }
        const int h = qMin(s.height(), area.height());
        item->setGeometry(QRect(x, area.top() + (area.height() - h) / 2, s.width(), h));
        if (w)
            setInRow(w, true);
        x += s.width() + gap;
    }
    m_more->setVisible(overflow);
    if (overflow) {
        const QSize s = m_more->sizeHint();
        const int h = qMin(s.height(), area.height());
        // "»" goes at x, right after the last item that fit, and is vertically centred like the
        // buttons.
        m_more->setGeometry(QRect(x, area.top() + (area.height() - h) / 2, s.width(), h));
        m_more->raise();
    }
}

void OverflowRow::invalidate()
{
    QLayout::invalidate();
    // A button shown, hidden or renamed changes what the row asks of the layout around it.
    if (QWidget *w = parentWidget())
        w->updateGeometry();
}

QList<QToolButton *> OverflowRow::overflowed() const
{
    QList<QToolButton *> list;
    // QPointer turns into null for a button deleted since the last layout pass, so such buttons
    // are skipped.
    for (const QPointer<QToolButton> &b : m_out)
        if (b)
            list << b;
    return list;
}

void OverflowRow::fillMenu()
{
    m_menu->clear();
    for (QToolButton *b : overflowed()) {
        QAction *a = m_menu->addAction(b->icon(), b->text());
        a->setObjectName(b->objectName());
        a->setEnabled(b->isEnabled());
        a->setCheckable(b->isCheckable());
        a->setChecked(b->isChecked());
        // The action clicks the real button, so the button's own signals and checked toggle run.
        // Using b as context ends the connection if the button is destroyed.
        connect(a, &QAction::triggered, b, [b] { b->click(); });
    }
}

OverflowRow *OverflowRow::replaceLayout(QWidget *panel)
{
    // The panel must already have a layout; old is used without a check.
    QLayout *old = panel->layout();
    const QMargins margins = old->contentsMargins();
    const int spacing = old->spacing();
    QList<QWidget *> widgets;
    // Only widget items are carried over; spacers and nested layouts are dropped. Deleting each
    // item leaves its widget alive.
    while (QLayoutItem *item = old->takeAt(0)) {
        if (item->widget())
            widgets << item->widget();
        delete item;
    }
    // The old layout is deleted first because Qt does not install a new layout on a widget that
    // still has one; the constructor below installs row on panel.
    delete old;
    auto *row = new OverflowRow(panel);
    row->setContentsMargins(margins);
    row->setSpacing(spacing);
    for (QWidget *w : std::as_const(widgets))
        row->addWidget(w);
    return row;
}
