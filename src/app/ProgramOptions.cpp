/*
 * Reads the command line into ProgramOptions, storing the first problem as a Turkish sentence in
 * error. displayAvailable reports whether a window can be opened, checking the environment only on
 * Linux and FreeBSD.
 */
#include "ProgramOptions.h"

#include <QDir>
#include <QFileInfo>

ProgramOptions parseProgramOptions(const QStringList &arguments)
{
    ProgramOptions o;
    // Index 0 holds the program path, so scanning starts at 1.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--settings-dir") && i + 1 < arguments.size()) {
            o.settingsDir = arguments[++i];
        } else if (a.startsWith(QLatin1String("--settings-dir="))) {
            // 15 is the length of "--settings-dir=". An empty value leaves settingsDir empty, and
            // the folder check below is then skipped.
            o.settingsDir = a.mid(15);
        } else if (a.startsWith(QLatin1String("-platform")) || a.startsWith(QLatin1String("-style"))) {
            // Skips the next argument as the option's value. Other single-dash words and plain
            // arguments are passed over silently.
            ++i; // Qt's own options and their values
        } else if (a.startsWith(QLatin1String("--"))) {
            o.error = QStringLiteral("Bilinmeyen seçenek: %1 (kullanım: servanto [--settings-dir KLASÖR])").arg(a);
            return o;
        }
    }
    // The folder is checked once, after the loop, so only the last --settings-dir given is
    // checked.
    if (!o.settingsDir.isEmpty() && !QFileInfo(o.settingsDir).isDir())
        o.error = QStringLiteral("Ayar klasörü bulunamadı: %1").arg(o.settingsDir);
    return o;
}

bool displayAvailable(QString *why)
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    // Any of these variables being set counts as a display; their values are not inspected.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    *why = QStringLiteral("No display is available; run the program under Xvfb, for example: "
                          "xvfb-run -a scripts/run");
    return false;
#else
    Q_UNUSED(why);
    return true;
#endif
}
