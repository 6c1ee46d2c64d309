#include "UzaktanDestek.h"
#include "Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString uzaktanDestekProgrami(const QString &folder)
{
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("servanto-destek.exe");
#else
    const QString name = QStringLiteral("servanto-destek");
#endif
    return QDir(dir).absoluteFilePath(name);
}

bool UzaktanDestekBaslat(const QString &folder)
{
    const QString program = uzaktanDestekProgrami(folder);
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        showMessage(QStringLiteral("Uzaktan destek programı bulunamadı: %1").arg(QDir::toNativeSeparators(program)),
                    MessageKind::Attention);
        return false;
    }
    if (!QProcess::startDetached(program, {}, info.absolutePath())) {
        showMessage(QStringLiteral("Uzaktan destek programı başlatılamadı: %1").arg(QDir::toNativeSeparators(program)),
                    MessageKind::Attention);
        return false;
    }
    return true;
}
