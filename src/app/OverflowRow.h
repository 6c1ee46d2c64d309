#pragma once
#include <QLayout>
#include <QList>
#include <QPointer>

class QMenu;
class QToolButton;

// A row of tool buttons that never squeezes a caption: the buttons that do not fit the
// row's width leave it for the menu of a "»" button at its end, in their order. Hidden
// buttons take no place; a button out of the row is no tab stop.
class OverflowRow : public QLayout
{
    Q_OBJECT
public:
    explicit OverflowRow(QWidget *parent);
    ~OverflowRow() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

    // Puts an overflow row in place of panel's layout, with its margins, spacing and widgets
    // in their order; the old layout is deleted.
    static OverflowRow *replaceLayout(QWidget *panel);

    // The buttons now in the menu of "»".
    QList<QToolButton *> overflowed() const;
    QToolButton *moreButton() const { return m_more; }

private:
    void fillMenu();

    QList<QLayoutItem *> m_items;
    QList<QPointer<QToolButton>> m_out;
    QToolButton *m_more = nullptr;
    QMenu *m_menu = nullptr;
};
