#pragma once
#include <QString>

// The folder that holds Ayarlar.ini and the installation record: the program's own folder
// unless the program was started with --settings-dir (an installed program's folder is
// often read-only).
QString settingsFolder();
void setSettingsFolder(const QString &folder);
// A file of the settings folder; an absolute name is taken as it is.
QString settingsFile(const QString &fileName);
