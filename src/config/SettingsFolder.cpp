#include "SettingsFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_folder;
}

QString settingsFolder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void setSettingsFolder(const QString &folder)
{
    g_folder = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString settingsFile(const QString &fileName)
{
    return QDir(settingsFolder()).absoluteFilePath(fileName);
}
