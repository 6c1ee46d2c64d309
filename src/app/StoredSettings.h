#pragma once
#include <QString>

#include <memory>

class QSettings;
class QWidget;

// The stored control settings of a window, kept per user under the company's name: the
// registry (HKEY_CURRENT_USER\Software\<company>) on Windows, an INI file in the user's
// configuration folder (~/.config/<company>/Servanto.ini) elsewhere.
std::unique_ptr<QSettings> storedSettings(const QString &company);

// Reads / writes the checked state of the named check boxes and the column widths of the
// named grids (table or tree views) found under window, in a group named after the window.
// Controls that do not exist (yet) are skipped; widths of columns a grid no longer has are
// ignored.
void readStoredControls(QSettings &settings, QWidget *window, const QStringList &checkBoxes, const QStringList &grids);
void writeStoredControls(QSettings &settings, QWidget *window, const QStringList &checkBoxes, const QStringList &grids);
