#pragma once
#include <QLayout>
#include <QList>

// Lays its items out left to right at their preferred sizes and starts a new line where
// the width runs out, so that no item is ever squeezed or cut (the legend strip on a
// 1024-pixel screen).
class AkisDuzeni : public QLayout
{
public:
    explicit AkisDuzeni(QWidget *parent = nullptr, int yatayAralik = 12, int dikeyAralik = 2);
    ~AkisDuzeni() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_ogeler.size()); }
    QLayoutItem *itemAt(int index) const override { return m_ogeler.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return yerlestir(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in rect (or only measures) and answers the height they take.
    int yerlestir(const QRect &rect, bool uygula) const;

    QList<QLayoutItem *> m_ogeler;
    int m_yatay;
    int m_dikey;
};
