/*
 * Checks SingleInstance, which limits how many copies of one executable may run for one user. Each
 * instance gets a server name from the executable path and a user id. CheckPrevious(n) returns
 * false when this copy may run and true when enough copies already hold the place. A refused start
 * makes the running copy emit activationRequested and restore its window. The tests cover folders,
 * users, path spelling, a clean exit, a leftover Unix socket and a count above one.
 */
#include "SingleInstance.h"

#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

class TestSingleInstance : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Builds a path to a fixed program file name inside a subfolder of the temporary directory;
    // these tests never create the subfolder.
    QString exe(const QString &folder) const { return m_dir.filePath(folder + QStringLiteral("/servanto")); }

private Q_SLOTS:
    void secondCopyFromTheSameFolderIsRefusedAndRaisesTheFirst()
    {
        SingleInstance first(exe(QStringLiteral("a")));
        // False means no earlier copy answered, so this copy runs and holds the place for later
        // starts.
        QVERIFY(!first.CheckPrevious(1));
        QWidget window;
        // The window is minimized first, so the later checks show that the activation restored it
        // and did not only raise it.
        window.showMinimized();
        QVERIFY(window.isMinimized());
        first.setWindow(&window);
        QSignalSpy asked(&first, &SingleInstance::activationRequested);

        SingleInstance second(exe(QStringLiteral("a")));
        // True means this start is refused, because a copy with the same path and user already
        // runs; that copy is told to come forward.
        QVERIFY(second.CheckPrevious(1));
        // QTRY_COMPARE spins the event loop, because the request reaches the first copy through
        // its local server and not at once.
        QTRY_COMPARE(asked.count(), 1);
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
    }

    void copiesInDifferentFoldersBothRun()
    {
        SingleInstance first(exe(QStringLiteral("a")));
        SingleInstance other(exe(QStringLiteral("b")));
        // The folder is part of the name, so two installs of the same program do not refuse each
        // other.
        QVERIFY(first.serverName() != other.serverName());
        QVERIFY(!first.CheckPrevious(1));
        QVERIFY(!other.CheckPrevious(1));
    }

    // Users of one machine (a terminal server) each run their own copy of one program.
    void eachUserRunsTheirOwnCopy()
    {
        const QString path = exe(QStringLiteral("f"));
        // The second argument is the user id; the same path under two ids gives two names and two
        // separate places.
        SingleInstance ayse(path, QStringLiteral("1001"));
        SingleInstance mehmet(path, QStringLiteral("1002"));
        QVERIFY(ayse.serverName() != mehmet.serverName());
        QVERIFY(!ayse.CheckPrevious(1));
        QVERIFY(!mehmet.CheckPrevious(1));
        QSignalSpy asked(&ayse, &SingleInstance::activationRequested);
        SingleInstance ayseAgain(path, QStringLiteral("1001"));
        QVERIFY(ayseAgain.CheckPrevious(1));
        QTRY_COMPARE(asked.count(), 1);
        SingleInstance mehmetAgain(path, QStringLiteral("1002"));
        QVERIFY(mehmetAgain.CheckPrevious(1));
        // Without a user given, the copy is this process's user's.
        QCOMPARE(SingleInstance(path).serverName(), SingleInstance::serverNameFor(path, SingleInstance::currentUserId()));
        QVERIFY(!SingleInstance::currentUserId().isEmpty());
    }

    void theSamePathWrittenDifferentlyIsTheSameCopy()
    {
        // Paths are compared after . and .. are resolved, so an equivalent spelling maps to the
        // same name.
        QCOMPARE(SingleInstance::serverNameFor(m_dir.filePath(QStringLiteral("a/../a/./servanto"))),
                 SingleInstance::serverNameFor(exe(QStringLiteral("a"))));
    }

    void aCopyThatEndedLeavesNothingBehind()
    {
        {
            SingleInstance first(exe(QStringLiteral("c")));
            QVERIFY(!first.CheckPrevious(1));
        }
        // The first copy's destructor has run at the end of the block above, so its name is free
        // again.
        SingleInstance next(exe(QStringLiteral("c")));
        QVERIFY(!next.CheckPrevious(1));
    }

    void aCrashedCopyDoesNotBlockTheNextStart()
    {
#ifdef Q_OS_UNIX
        // A crashed copy leaves its socket file with nobody listening on it.
        const QString name = SingleInstance::serverNameFor(exe(QStringLiteral("d")));
        // A real listen shows the full socket path Qt uses for this name, and the raw socket below
        // then takes that path.
        QLocalServer probe;
        QVERIFY(probe.listen(name));
        const QByteArray path = QFile::encodeName(probe.fullServerName());
        probe.close();
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        qstrncpy(addr.sun_path, path.constData(), sizeof(addr.sun_path));
        // Binding creates the socket file; qstrncpy above cuts the path to fit sun_path.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
        ::close(fd); // no unlink: the file stays, as after a crash
        QVERIFY(QFile::exists(QFile::decodeName(path)));

        // This start must succeed even though the old file is still there, and the next check
        // proves it took the name over.
        SingleInstance next(exe(QStringLiteral("d")));
        QVERIFY(!next.CheckPrevious(1));
        SingleInstance third(exe(QStringLiteral("d")));
        QVERIFY(third.CheckPrevious(1)); // and it really holds the place now
#else
        QSKIP("A dead socket name exists only on Unix; Windows pipes vanish with their process.");
#endif
    }

    void aLargerCountLetsThatManyCopiesRun()
    {
        SingleInstance one(exe(QStringLiteral("e")));
        SingleInstance two(exe(QStringLiteral("e")));
        SingleInstance three(exe(QStringLiteral("e")));
        // With a count of 2 the first two copies of one path run and the third is refused.
        QVERIFY(!one.CheckPrevious(2));
        QVERIFY(!two.CheckPrevious(2));
        QVERIFY(three.CheckPrevious(2));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
