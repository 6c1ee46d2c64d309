// Virtual POS memory benchmark: a dealer signs in on the demo; resident memory is read once
// the start-up has settled (the user who never opens "Sanal Pos"), then the toolbar button
// "Sanal Pos" is pressed and memory is read again once the payment page has loaded. The
// browser engine renders in processes of its own, so the figure after the page is given for
// this process and for it with its child processes.
// Prints one line: "rss_signed_in_mb=<n> rss_pos_page_mb=<n> rss_pos_page_tree_mb=<n> page_ms=<n>"
// (page_ms: from the button to the page loaded).
#include "BenchSignIn.h"
#include "BenchSupport.h"
#include "Process.h"
#include "ServantoApplication.h"
#include "TfrmListeMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <unistd.h>

namespace {

// Resident memory of a process in MiB, from /proc/PID/status.
double rssOf(const QString &pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

QString parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    return QString::fromLatin1(text.mid(text.lastIndexOf(')') + 2).split(' ').value(1));
}

// This process and every process below it.
double treeRssMb()
{
    QStringList tree{QString::number(getpid())};
    const QStringList all = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (bool grew = true; grew;) {
        grew = false;
        for (const QString &pid : all)
            if (!tree.contains(pid) && tree.contains(parentOf(pid))) {
                tree << pid;
                grew = true;
            }
    }
    double sum = 0;
    for (const QString &pid : tree)
        sum += rssOf(pid);
    return sum;
}

} // namespace

int main(int argc, char *argv[])
{
    ServantoApplication app(argc, argv);
    SignInBench bench(app, "pos_memory");
    if (!bench.ok())
        return 2;

    double signedIn = -1, page = -1, pageTree = -1, pageMs = -1;
    TfrmListeMain window;
    const QString firstTitle = window.windowTitle();
    QElapsedTimer settled, pageClock;
    // Started by the view's loadFinished: the page gets a moment to paint before the reading.
    constexpr int paintMs = 1500;
    QTimer after;
    after.setSingleShot(true);
    after.setInterval(paintMs);
    QObject::connect(&after, &QTimer::timeout, [&] {
        pageMs = double(pageClock.elapsed() - paintMs);
        page = residentMb();
        pageTree = treeRssMb();
        GirisYapildi = false;
        window.close();
        QApplication::quit();
    });
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!GirisYapildi || window.windowTitle() == firstTitle)
            return;
        if (!settled.isValid()) {
            settled.start();
            return;
        }
        if (signedIn < 0) {
            if (settled.elapsed() < 1000)
                return;
            signedIn = residentMb();
            pageClock.start();
            window.findChild<QToolButton *>(QStringLiteral("btnSanalPos"))->click();
            return;
        }
        // The engine's view appears with the first address.
        for (QWidget *w : window.findChildren<QWidget *>())
            if (qstrcmp(w->metaObject()->className(), "QWebEngineView") == 0) {
                QObject::connect(w, SIGNAL(loadFinished(bool)), &after, SLOT(start()));
                poll.stop();
                return;
            }
        if (pageClock.elapsed() > 60000) {
            std::fprintf(stderr, "no payment page within 60 s\n");
            poll.stop();
            QApplication::quit();
        }
    });
    poll.start();
    window.showMaximized();
    QApplication::exec();
    std::printf("rss_signed_in_mb=%.1f rss_pos_page_mb=%.1f rss_pos_page_tree_mb=%.1f page_ms=%.0f\n", signedIn, page,
                pageTree, pageMs);
    return signedIn > 0 && page > 0 ? 0 : 1;
}
