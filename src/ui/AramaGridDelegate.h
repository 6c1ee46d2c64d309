#pragma once
#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>

#include <functional>

class Connection;

// What the presentation of a product grid depends on besides the row: the connection the
// hints query, the session kind, the MuadilVarYok setting and the colours of the profile
// and the server settings. An invalid colour leaves the grid's own colour.
struct GridSunumBaglami {
    Connection *db = nullptr;
    bool plasiyer = false;
    bool muadilVarYok = false;
    QColor renk1, renk2, ilkSatir, sonrakiSatir, aktif, aktifYazi, kampanya;
    // The current text of the legend's call-us label (the 3ARA hint); unset gives its
    // design text.
    std::function<QString()> arayinizYazisi;
    // The basket grid explains equivalents the same way whatever MuadilVarYok says.
    bool sepetGridi = false;
};

// Draws the cells of a grid whose model is a SatirKaynagi (also behind a sorting or
// filtering proxy): icons for the flag and status
// fields, the item's picture for STOK_IMG (the image bytes), the grid's number formats,
// balance colours and row styles, and answers the cell hints as tooltips. Cells of other
// models are drawn as usual.
class AramaGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AramaGridDelegate(GridSunumBaglami baglam, QObject *parent = nullptr);

    const GridSunumBaglami &baglam() const { return m_baglam; }
    // Settings applied later (MuadilVarYok, colours) take effect at the next repaint.
    void setBaglam(GridSunumBaglami baglam) { m_baglam = std::move(baglam); }

    // The hint of a cell; empty when it has none. Hints that need the server run their
    // statement now; their errors are thrown (except the note's).
    QString hucreIpucu(const QModelIndex &index) const;
    // The icon a cell shows instead of text; null when the cell shows none.
    QIcon hucreIkonu(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    GridSunumBaglami m_baglam;
};
