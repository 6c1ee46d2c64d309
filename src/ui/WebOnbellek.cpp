#include "WebOnbellek.h"

#include <QDir>
#include <QStandardPaths>

TWebCache *TWebCache::s_calisan = nullptr;

QString webOnbellekKlasoru()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("WebCache"));
}

QString webVeriKlasoru()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("Web"));
}

TWebCache::TWebCache(QObject *parent) : QThread(parent)
{
    setObjectName(QStringLiteral("TWebCache"));
}

TWebCache::~TWebCache()
{
    wait();
    if (s_calisan == this)
        s_calisan = nullptr;
}

void TWebCache::baslat()
{
    s_calisan = this;
    connect(this, &QThread::finished, this, [this] {
        if (s_calisan == this)
            s_calisan = nullptr;
        deleteLater();
    });
    start(QThread::NormalPriority);
}

void TWebCache::bitmesiniBekle()
{
    if (s_calisan)
        s_calisan->wait();
}

void TWebCache::run()
{
    QDir(webOnbellekKlasoru()).removeRecursively();
}
