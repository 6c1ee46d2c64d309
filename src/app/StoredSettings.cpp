/*
 * Saves and restores per-window control state through QSettings. storedSettings opens the per-user
 * store for a company under the application name "Servanto": the registry on Windows and an INI
 * file elsewhere. readStoredControls and writeStoredControls share one key layout. Each window
 * gets a group named after its objectName, holding "<checkbox>/Checked" booleans and
 * "<grid>/Widths" string lists, so a window must keep the same object name between a write and a
 * later read. columnHeader finds grids and accepts only table and tree views.
 */
#include "StoredSettings.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace {

// Returns the column header of the item view called grid under window. That is the horizontal
// header for a table and the header for a tree. It returns nullptr when no such view exists or the
// view is of another kind.
QHeaderView *columnHeader(QWidget *window, const QString &grid)
{
    auto *view = window->findChild<QAbstractItemView *>(grid);
    if (auto *table = qobject_cast<QTableView *>(view))
        return table->horizontalHeader();
    if (auto *tree = qobject_cast<QTreeView *>(view))
        return tree->header();
    return nullptr;
}

} // namespace

std::unique_ptr<QSettings> storedSettings(const QString &company)
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, company, QStringLiteral("Servanto"));
#else
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, company, QStringLiteral("Servanto"));
#endif
}

void readStoredControls(QSettings &settings, QWidget *window, const QStringList &checkBoxes, const QStringList &grids)
{
    settings.beginGroup(window->objectName());
    for (const QString &name : checkBoxes) {
        auto *box = window->findChild<QCheckBox *>(name);
        // A key that was never written gives an invalid QVariant, so the box keeps the state the
        // form gave it.
        const QVariant v = settings.value(name + QStringLiteral("/Checked"));
        if (box && v.isValid())
            box->setChecked(v.toBool());
    }
    for (const QString &grid : grids) {
        QHeaderView *header = columnHeader(window, grid);
        const QStringList widths = settings.value(grid + QStringLiteral("/Widths")).toStringList();
        if (!header)
            continue;
        // Only columns present in both lists are touched. For example, four stored widths on a
        // three-column grid set columns 0 to 2 and drop the fourth.
        for (int i = 0; i < widths.size() && i < header->count(); ++i) {
            bool ok = false;
            const int w = widths[i].toInt(&ok);
            // A width that is not a number, or is 0 or less, leaves that column at its current
            // size.
            if (ok && w > 0)
                header->resizeSection(i, w);
        }
    }
    settings.endGroup();
}

void writeStoredControls(QSettings &settings, QWidget *window, const QStringList &checkBoxes, const QStringList &grids)
{
    settings.beginGroup(window->objectName());
    for (const QString &name : checkBoxes)
        if (auto *box = window->findChild<QCheckBox *>(name))
            settings.setValue(name + QStringLiteral("/Checked"), box->isChecked());
    for (const QString &grid : grids) {
        QHeaderView *header = columnHeader(window, grid);
        if (!header)
            continue;
        QStringList widths;
        // One width is written for every logical section in order, which are the same indices
        // resizeSection uses when the list is read back.
        for (int i = 0; i < header->count(); ++i)
            widths << QString::number(header->sectionSize(i));
        settings.setValue(grid + QStringLiteral("/Widths"), widths);
    }
    settings.endGroup();
    // Writes the values to the registry or INI file now, not at some later point.
    settings.sync();
}
