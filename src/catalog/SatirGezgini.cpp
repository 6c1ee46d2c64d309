#include "SatirGezgini.h"
#include "SatirKaynagi.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

GridSatirGezgini::GridSatirGezgini(QTableView *grid, QString kodAlani, QString adAlani)
    : m_grid(grid), m_kodAlani(std::move(kodAlani)), m_adAlani(std::move(adAlani))
{
}

int GridSatirGezgini::satir() const
{
    return m_grid ? std::max(0, m_grid->currentIndex().row()) : -1;
}

bool GridSatirGezgini::git(int adim)
{
    if (!m_grid || !m_grid->model())
        return false;
    const int hedef = satir() + adim;
    if (hedef < 0 || hedef >= m_grid->model()->rowCount())
        return false;
    const int sutun = std::max(0, m_grid->currentIndex().column());
    const QModelIndex index = m_grid->model()->index(hedef, sutun);
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index);
    return true;
}

QString GridSatirGezgini::alan(const QString &ad) const
{
    if (!m_grid || !m_grid->model() || m_grid->model()->rowCount() == 0)
        return {};
    const auto *kaynak = dynamic_cast<const SatirKaynagi *>(m_grid->model());
    return kaynak ? kaynak->alan(satir(), ad).toString() : QString();
}
