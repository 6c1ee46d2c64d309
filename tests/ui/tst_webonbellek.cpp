#include "WebOnbellek.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The web-cache worker removes the browser's cache and nothing beside it.
class TestWebOnbellek : public QObject
{
    Q_OBJECT
    QTemporaryDir m_ev;

private Q_SLOTS:
    // The user's cache and data folders inside this test's own folder.
    void initTestCase()
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_ev.filePath(QStringLiteral("cache"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_ev.filePath(QStringLiteral("data"))));
    }

    void clearsOnlyTheCache()
    {
        const QString onbellek = webOnbellekKlasoru();
        const QString veri = webVeriKlasoru();
        QVERIFY(onbellek.startsWith(m_ev.path()) && veri.startsWith(m_ev.path()));
        for (const QString &klasor : {onbellek + QStringLiteral("/Cache/data"), veri})
            QVERIFY(QDir().mkpath(klasor));
        for (const QString &dosya : {onbellek + QStringLiteral("/Cache/data/f_000001"), veri + QStringLiteral("/Cookies")}) {
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }

        auto *worker = new TWebCache;
        QSignalSpy bitti(worker, &QObject::destroyed);
        worker->baslat();
        QVERIFY(bitti.wait(10000)); // it frees itself when done
        TWebCache::bitmesiniBekle(); // nothing left to wait for

        QVERIFY(!QDir(onbellek).exists());
        QVERIFY(QFile::exists(veri + QStringLiteral("/Cookies")));
    }
};

QTEST_MAIN(TestWebOnbellek)
#include "tst_webonbellek.moc"
