/*
 * Shows the given brand names as bold, centred cards in a wrapping icon grid, in the order they
 * were passed. A click on a card, or activating it, puts the chosen name in Secilen and accepts
 * the window; İptal rejects it and leaves Secilen unchanged. Typing a printable key moves to the
 * first card that starts with that character.
 */
#include "TfrmTedarikci.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTedarikci::TfrmTedarikci(const QStringList &markalar, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmTedarikci"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    resize(760, 520);

    m_kartlar = new QListWidget(this);
    m_kartlar->setObjectName(QStringLiteral("lstTedarikci"));
    m_kartlar->setViewMode(QListView::IconMode);
    m_kartlar->setResizeMode(QListView::Adjust);
    m_kartlar->setMovement(QListView::Static);
    // The grid cell is 8 pixels wider and taller than each item's 160 by 48 size hint, which
    // leaves room around each card.
    m_kartlar->setGridSize(QSize(168, 56));
    m_kartlar->setUniformItemSizes(true);
    m_kartlar->setSpacing(4);
    m_kartlar->setWordWrap(true);
    m_kartlar->setStyleSheet(QStringLiteral(
        "QListWidget::item { border: 1px solid #9aa7b4; border-radius: 4px; background: #f4f7fa; padding: 6px; }"
        "QListWidget::item:selected { background: #cfe3f7; color: black; border-color: #3d7ab8; }"));
    for (const QString &m : markalar) {
        auto *item = new QListWidgetItem(m, m_kartlar);
        item->setSizeHint(QSize(160, 48));
        item->setTextAlignment(Qt::AlignCenter);
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    connect(m_kartlar, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        Secilen = item->text();
        accept();
    });
    // Enter on the card in focus chooses it too.
    connect(m_kartlar, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        Secilen = item->text();
        accept();
    });

    auto *iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    iptal->setAutoDefault(false);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(iptal);
    auto *l = new QVBoxLayout(this);
    l->addWidget(m_kartlar);
    l->addLayout(alt);
}

bool TfrmTedarikci::konumlan(const QString &baslangic)
{
    for (int i = 0; i < m_kartlar->count(); ++i)
        if (m_kartlar->item(i)->text().startsWith(baslangic, Qt::CaseSensitive)) {
            m_kartlar->setCurrentRow(i);
            m_kartlar->scrollToItem(m_kartlar->item(i), QAbstractItemView::PositionAtTop);
            return true;
        }
    return false;
}

void TfrmTedarikci::keyReleaseEvent(QKeyEvent *event)
{
    // Only the first character of a printable key is used, and the match is case-sensitive, so
    // typing "a" does not find a card that starts with "A".
    if (!event->text().isEmpty() && event->text().at(0).isPrint())
        konumlan(event->text().left(1));
    QDialog::keyReleaseEvent(event);
}
