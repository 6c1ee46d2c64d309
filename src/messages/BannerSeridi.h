#pragma once
#include <QPixmap>
#include <QWidget>

class BannerYeri;
class QToolButton;

// The picture a place shows now, scaled smoothly to the widget; blank while the place loads
// or has nothing to show.
class BannerResmi : public QWidget
{
    Q_OBJECT
public:
    BannerResmi(BannerYeri *yer, QWidget *parent = nullptr);

    BannerYeri *yer() const { return m_yer; }
    // The picture as drawn now (null when blank), at the widget's size.
    QPixmap cizilen() const { return m_olcekli; }

Q_SIGNALS:
    void ciftTiklandi();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void yenile();

    BannerYeri *m_yer;
    QPixmap m_olcekli;
};

// The banner strip of the search page: the left banner above the right one, with "Geri"
// and "İleri" below them. It stands beside the result grid and takes the grid's height:
// each picture is 345 x 152 when that height allows, else both shrink in proportion, so
// that a small screen keeps the grid's rows.
class BannerSeridi : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize kResimBoyu{345, 152};

    BannerSeridi(BannerYeri *sol, BannerYeri *sag, QWidget *parent = nullptr);

    // The size of each picture for a strip of that height.
    static QSize resimBoyu(int yukseklik);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    BannerResmi *solResim() const { return m_sol; }
    BannerResmi *sagResim() const { return m_sag; }
    QToolButton *geriDugmesi() const { return m_geri; }
    QToolButton *ileriDugmesi() const { return m_ileri; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    BannerResmi *m_sol;
    BannerResmi *m_sag;
    QToolButton *m_geri;
    QToolButton *m_ileri;
};

// The footer strip at the bottom of the main window: one picture over the full width, 54
// high, with its own "Geri" and "İleri" over its right end.
class FooterSeridi : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kYukseklik = 54;

    explicit FooterSeridi(BannerYeri *yer, QWidget *parent = nullptr);

    BannerResmi *resim() const { return m_resim; }
    QToolButton *geriDugmesi() const { return m_geri; }
    QToolButton *ileriDugmesi() const { return m_ileri; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    BannerResmi *m_resim;
    QToolButton *m_geri;
    QToolButton *m_ileri;
};
