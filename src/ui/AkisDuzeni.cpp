/*
 * A flow layout: items are placed left to right at their size hints, and the next item wraps to a
 * new line when it would pass the right edge. yerlestir does the placing and returns the height
 * used; setGeometry calls it to apply positions. sizeHint reports everything on a single line. The
 * layout owns its items and deletes them on destruction.
 */
#include "AkisDuzeni.h"

#include <QWidget>

AkisDuzeni::AkisDuzeni(QWidget *parent, int yatayAralik, int dikeyAralik)
    : QLayout(parent), m_yatay(yatayAralik), m_dikey(dikeyAralik)
{
}

AkisDuzeni::~AkisDuzeni()
{
    // takeAt removes from the front until it answers null, so each owned item is deleted once.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void AkisDuzeni::addItem(QLayoutItem *item)
{
    m_ogeler.append(item);
}

QLayoutItem *AkisDuzeni::takeAt(int index)
{
    // An index out of range answers null, which is what ends the destructor's loop.
    return index >= 0 && index < m_ogeler.size() ? m_ogeler.takeAt(index) : nullptr;
}

QSize AkisDuzeni::minimumSize() const
{
    // Takes the largest minimum of any item, not a sum, since items may wrap one per line.
    QSize boyut;
    for (const QLayoutItem *item : m_ogeler)
        boyut = boyut.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return boyut + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize AkisDuzeni::sizeHint() const
{
    // One line is what the items would like.
    int genislik = 0;
    int yukseklik = 0;
    for (const QLayoutItem *item : m_ogeler) {
        if (item->isEmpty())
            continue;
        genislik += (genislik ? m_yatay : 0) + item->sizeHint().width();
        yukseklik = qMax(yukseklik, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {genislik + m.left() + m.right(), yukseklik + m.top() + m.bottom()};
}

void AkisDuzeni::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    yerlestir(rect, true);
}

int AkisDuzeni::yerlestir(const QRect &rect, bool uygula) const
{
    const QRect alan = rect.marginsRemoved(contentsMargins());
    int x = alan.x();
    int y = alan.y();
    int satirYuksekligi = 0;
    for (QLayoutItem *item : m_ogeler) {
        if (item->isEmpty())
            continue;
        const QSize boyut = item->sizeHint();
        // Wraps only when the line already holds an item, so an item wider than the area still
        // gets a line of its own. With an area of 0..99, a gap of 6 and items 60 and 50 wide, the
        // second item would end at 116, so it goes to the next line.
        if (x > alan.x() && x + boyut.width() > alan.right() + 1) {
            x = alan.x();
            y += satirYuksekligi + m_dikey;
            satirYuksekligi = 0;
        }
        if (uygula)
            item->setGeometry(QRect(QPoint(x, y), boyut));
        x += boyut.width() + m_yatay;
        satirYuksekligi = qMax(satirYuksekligi, boyut.height());
    }
    const QMargins m = contentsMargins();
    // The height runs from rect's top to the last line's bottom, plus the bottom margin; the top
    // margin is already in y.
    return y + satirYuksekligi - rect.y() + m.bottom();
}
