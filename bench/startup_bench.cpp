// Start-up benchmark: time from process start to the login window shown, then a dealer
// sign-in and the resident memory once the main window has finished its start-up.
// Prints one line: "login_window_ms=<n> rss_after_login_mb=<n>".
#include "BenchSignIn.h"
#include "BenchSupport.h"
#include "Process.h"
#include "ServantoApplication.h"
#include "TfrmListeMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since this process was started by the kernel.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char *argv[])
{
    ServantoApplication app(argc, argv);
    SignInBench bench(app, "startup_bench");
    if (!bench.ok())
        return 2;
    double loginShownMs = -1;
    bench.filler.shown = [&] { loginShownMs = msSinceProcessStart(); };

    double rss = -1;
    TfrmListeMain window;
    const QString firstTitle = window.windowTitle();
    QTimer poll;
    poll.setInterval(20);
    QElapsedTimer settled;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Start-up is over once the session runs and the caption came from the server.
        if (!GirisYapildi || window.windowTitle() == firstTitle)
            return;
        if (!settled.isValid()) {
            settled.start();
            return;
        }
        if (settled.elapsed() < 500)
            return;
        rss = residentMb();
        poll.stop();
        GirisYapildi = false;
        window.close();
        QApplication::quit();
    });
    poll.start();
    window.showMaximized();
    QApplication::exec();
    std::printf("login_window_ms=%.0f rss_after_login_mb=%.1f\n", loginShownMs, rss);
    return loginShownMs >= 0 && rss > 0 ? 0 : 1;
}
