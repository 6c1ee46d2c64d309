// The idle main window with the news line scrolling: a sign-in, the resident memory once
// the start-up has settled, then the CPU time of the whole process over a measuring window
// while the search page (or the page named with --page) is in front and the news line runs.
// The sign-in announcement is clicked away as a user would. Prints one line:
// "rss_after_login_mb=<n> cpu_percent=<n> frames_per_s=<n> news=<text shown> rss_after_mb=<n>".
#include "BenchSupport.h"
#include "EmbeddedServer.h"
#include "HaberSeridi.h"
#include "Messages.h"
#include "Process.h"
#include "ServantoApplication.h"
#include "SettingsFolder.h"
#include "TfrmBildirim.h"
#include "TfrmListeMain.h"
#include "WindowMessenger.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Signs in, clicks the announcement away and counts the news line's frames.
class Driver : public QObject
{
public:
    QString user, password;
    int frames = 0;
    int announcements = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("ledHaber"))
            ++frames;
        if (event->type() != QEvent::Show)
            return false;
        if (watched->objectName() == QLatin1String("TfrmGirisEkrani")) {
            auto *dialog = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, dialog, [this, dialog] {
                dialog->findChild<QLineEdit *>(QStringLiteral("edtKullaniciKodu"))->setText(user);
                dialog->findChild<QLineEdit *>(QStringLiteral("edtKullaniciSifre"))->setText(password);
                dialog->findChild<QPushButton *>(QStringLiteral("btnEvet"))->click();
            });
        } else if (auto *w = qobject_cast<TfrmBildirim *>(watched)) {
            ++announcements;
            QTimer::singleShot(300, w, [w] { w->accept(); });
        } else if (watched->objectName() == QLatin1String("TfrmUyari")) {
            // A sign-in message (e.g. overdue debt) is read and closed, as a user would.
            if (auto *d = qobject_cast<QDialog *>(watched))
                QTimer::singleShot(300, d, [d] { d->accept(); });
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    ServantoApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("seconds"), QStringLiteral("measuring window"), QStringLiteral("n"), QStringLiteral("30")});
    options.addOption({QStringLiteral("page"), QStringLiteral("work-area page in front while measuring"),
                       QStringLiteral("name"), QStringLiteral("tabArama")});
    options.addPositionalArgument(QStringLiteral("settings"), QStringLiteral("demo folder"));
    options.addPositionalArgument(QStringLiteral("user"), QStringLiteral("user code"));
    options.addPositionalArgument(QStringLiteral("password"), QStringLiteral("password"));
    options.process(app);
    const QStringList args = options.positionalArguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: newsline_bench [--seconds N] [--page NAME] SETTINGS_DIR USER PASSWORD\n");
        return 2;
    }
    const int seconds = options.value(QStringLiteral("seconds")).toInt();
    setSettingsFolder(args[0]);
    WindowMessenger windows;
    setMessenger(&windows);
    installEmbeddedEngine();

    Driver driver;
    driver.user = args[1];
    driver.password = args[2];
    app.installEventFilter(&driver);

    TfrmListeMain window;
    const QString firstTitle = window.windowTitle();
    double rssLogin = -1, rssAfter = -1, cpu = -1, fps = -1;
    QString news;
    double cpuStart = 0;
    int framesStart = 0;
    QElapsedTimer clock;
    enum class Stage { SigningIn, Settling, Warming, Measuring } stage = Stage::SigningIn;

    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        switch (stage) {
        case Stage::SigningIn:
            // The start-up is over once the session runs and the caption came from the server.
            if (GirisYapildi && window.windowTitle() != firstTitle && !QApplication::activeModalWidget()) {
                stage = Stage::Settling;
                clock.start();
            }
            return;
        case Stage::Settling: {
            if (clock.elapsed() < 500)
                return;
            rssLogin = residentMb();
            // The page in front, and the news line's first text now instead of in 30 s.
            const QString page = options.value(QStringLiteral("page"));
            if (auto *pages = window.findChild<QTabWidget *>(QStringLiteral("pgcWorkArea")))
                if (QWidget *p = pages->findChild<QWidget *>(page))
                    window.showPage(p);
            if (auto *t = window.findChild<QTimer *>(QStringLiteral("tmrYuruyenYazi")); t && t->isActive())
                t->start(10);
            stage = Stage::Warming;
            clock.start();
            return;
        }
        case Stage::Warming:
            if (clock.elapsed() < 2000)
                return;
            cpuStart = cpuSeconds();
            framesStart = driver.frames;
            stage = Stage::Measuring;
            clock.start();
            return;
        case Stage::Measuring:
            if (clock.elapsed() < seconds * 1000)
                return;
            cpu = (cpuSeconds() - cpuStart) * 100.0 * 1000.0 / double(clock.elapsed());
            fps = (driver.frames - framesStart) * 1000.0 / double(clock.elapsed());
            rssAfter = residentMb();
            if (auto *strip = window.findChild<HaberSeridi *>(QStringLiteral("ledHaber")))
                news = strip->text();
            poll.stop();
            GirisYapildi = false;
            window.close();
            QApplication::quit();
            return;
        }
    });
    poll.start();
    window.showMaximized();
    QApplication::exec();
    setMessenger(nullptr);
    std::printf("rss_after_login_mb=%.1f cpu_percent=%.2f frames_per_s=%.1f announcements=%d rss_after_mb=%.1f news=%s\n",
                rssLogin, cpu, fps, driver.announcements, rssAfter, news.isEmpty() ? "(none)" : "shown");
    return rssLogin > 0 && cpu >= 0 ? 0 : 1;
}
