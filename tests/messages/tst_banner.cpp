// Banners and footer: the store's rotation and reload counting, the double-click actions,
// the loaders' page calls against the embedded database and the worker's hand-over.
#include "BannerDeposu.h"
#include "BannerYeri.h"

#include "AppError.h"
#include "EmbeddedServer.h"
#include "ErrorLog.h"
#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Encodes a 40x18 picture filled with one colour into the given format through an in-memory
// QBuffer, so tests store real picture bytes without touching files; "JPG" gives the rows the
// loaders accept and "PNG" one they must drop.
QByteArray resim(const char *format, QColor renk = Qt::darkBlue)
{
    QImage img(40, 18, QImage::Format_RGB32);
    img.fill(renk);
    QByteArray veri;
    QBuffer b(&veri);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return veri;
}

// Builds a row through bannerSatiriOku with a fresh JPEG, so each row's text fields are trimmed
// and checked the same way as loaded rows. ISLINK defaults to "A", the search action in the
// double-click table. A failed decode aborts the whole run with qFatal, because every caller needs
// a valid row.
BannerSatiri satir(int key, const QString &islink = QStringLiteral("A"), const QString &arama = {},
                   const QString &marka = {}, const QString &link = {})
{
    BannerSatiri s;
    if (!bannerSatiriOku(key, resim("JPG"), arama, marka, link, islink, &s))
        qFatal("a JPEG must decode");
    return s;
}

// A loader that fills the store with rows 1..n at once, as a worker would, and counts its runs.
struct AniYukleyici {
    // The place that gets the filled store back through yuklemeBitti; it must outlive the loader.
    BannerYeri *yer;
    // Rows added per run, keyed 1..adet; rotationAndReload uses 4 and navigation uses 3.
    int adet = 6;
    // Counts loader runs, so a test can tell a tick that started a new load from one that only
    // moved the rotation.
    int calisma = 0;
    // Takes the store the place hands over, fills it, calls ilk() on it and returns it through
    // yuklemeBitti with an empty second argument. The whole load therefore ends inside the tik()
    // call that started it.
    void operator()(std::unique_ptr<BannerDeposu> depo)
    {
        ++calisma;
        for (int k = 1; k <= adet; ++k)
            depo->ekle(satir(k));
        depo->ilk();
        yer->yuklemeBitti(std::move(depo), {});
    }
};

// Key of the row the place shows, or 0 when gosterilen() gives null; an empty place compares as 0
// in the key lists.
int gosterilen(const BannerYeri &yer)
{
    return yer.gosterilen() ? yer.gosterilen()->INCKEYNO : 0;
}

} // namespace

// Qt Test fixture for the banner places; init gives each slot a fresh TestDatabase and cleanup
// drops it, so adverts inserted by one test never reach another.
class TestBanner : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Inserts one advert into TB_BANNER or TB_FOOTER with fixed search text, brand and ISLINK "A".
    // Start and end are day offsets from today written as midnight timestamps. For example, -3 and
    // 0 give a row that started three days ago and ends today.
    void ilanEkle(const char *tablo, const QString &konum, const QByteArray &resimVerisi, int baslarGun, int biterGun)
    {
        // Only TB_BANNER gets the KONUM column and its placeholder. A footer row therefore binds
        // three values, not four.
        const bool banner = qstrcmp(tablo, "TB_BANNER") == 0;
        QSqlQuery q(m_db->connection().database());
        q.prepare(QStringLiteral("INSERT INTO %1 (%2RESIM, ARAMATEXT, MARKA, LINK, ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI) "
                                 "VALUES (%3?, 'FREN', 'Brembo', '', 'A', ?, ?)")
                      .arg(QLatin1String(tablo), banner ? QStringLiteral("KONUM, ") : QString(),
                           banner ? QStringLiteral("?, ") : QString()));
        // KONUM comes first in the column list, so its value must be bound before the picture and
        // the dates.
        if (banner)
            q.addBindValue(konum);
        q.addBindValue(resimVerisi);
        const QDate bugun = QDate::currentDate();
        q.addBindValue(bugun.addDays(baslarGun).toString(QStringLiteral("yyyy-MM-dd 00:00:00.000")));
        q.addBindValue(bugun.addDays(biterGun).toString(QStringLiteral("yyyy-MM-dd 00:00:00.000")));
        // On failure the SQL error text becomes the test message.
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }

    // Keys in the store's own order, so comparisons check order as well as content.
    QList<int> anahtarlar(const BannerDeposu &depo)
    {
        QList<int> out;
        for (const BannerSatiri &s : depo.satirlar())
            out << s.INCKEYNO;
        return out;
    }

private Q_SLOTS:
    // Every slot starts on an empty embedded database and ends by dropping it.
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    // The last row stays for two ticks, then the rotation starts again at the first; the
    // first move after a load shows the second row; the counter reloads at the reload count.
    void rotationAndReload()
    {
        // The timer is never started by the test; tik() is called by hand, and isActive only shows
        // whether the place restarted it.
        QTimer timer;
        BannerYeri yer(BannerKonum::Sol, &timer);
        // Four rows, fewer than five, so the finished load will raise tekrar to 1000.
        AniYukleyici yukle{&yer, 4};
        // std::ref keeps the test's own AniYukleyici inside the std::function, so calisma counts
        // real runs instead of a copy's.
        yer.yukleyici = std::ref(yukle);
        // Reload after 8 ticks, counted by sayac.
        yer.tekrar = 8;

        yer.tik(); // first tick: the load
        QCOMPARE(yukle.calisma, 1);
        QCOMPARE(gosterilen(yer), 1);
        // The tick that loads also counts as the first tick.
        QCOMPARE(yer.sayac(), 1);
        QVERIFY(timer.isActive());
        // Four rows are fewer than five: the finished load raised the reload count.
        QCOMPARE(yer.tekrar, 1000);
        // Put back to 8 so the reload comes within this test: six more ticks take the counter from
        // 1 to 7, and the eighth reloads.
        yer.tekrar = 8;

        QList<int> goruldu;
        // Trace with rows 1..4: the first move shows 2, then 3, then 4, then 4 again for the
        // second tick on the last row, then 1 and 2 as the rotation starts over.
        for (int i = 0; i < 6; ++i) {
            yer.tik();
            goruldu << gosterilen(yer);
        }
        QCOMPARE(goruldu, (QList<int>{2, 3, 4, 4, 1, 2}));
        QCOMPARE(yer.sayac(), 7);
        QCOMPARE(yukle.calisma, 1);

        yer.tik(); // the counter reaches 8: a new load, the counter starts at 1 again
        QCOMPARE(yukle.calisma, 2);
        QCOMPARE(yer.sayac(), 1);
        QCOMPARE(gosterilen(yer), 1);
        // After the reload, the first move again goes to the second row, as it did after the first
        // load.
        yer.tik();
        QCOMPARE(gosterilen(yer), 2);
    }

    // The 1000 rule looks at the finished load, not at the store while the worker fills it.
    void reloadCountFromFinishedLoad_data()
    {
        // Rows in the finished load against the expected tekrar. 0 or 4 rows give 1000. With 5 or
        // 12 rows the 100 set before tik() stays.
        QTest::addColumn<int>("satirlar");
        QTest::addColumn<int>("tekrar");
        QTest::newRow("none") << 0 << 1000;
        QTest::newRow("four") << 4 << 1000;
        QTest::newRow("five") << 5 << 100;
        QTest::newRow("twelve") << 12 << 100;
    }
    void reloadCountFromFinishedLoad()
    {
        QFETCH(int, satirlar);
        QFETCH(int, tekrar);
        QTimer timer;
        BannerYeri yer(BannerKonum::Alt, &timer);
        std::unique_ptr<BannerDeposu> bekleyen;
        // The loader only parks the store, so the place stays loading until the test calls
        // yuklemeBitti itself.
        yer.yukleyici = [&](std::unique_ptr<BannerDeposu> d) { bekleyen = std::move(d); };
        yer.tekrar = 100;
        yer.tik();
        // The place reports loading while it has handed its store away.
        QVERIFY(yer.yukleniyor());
        QCOMPARE(yer.tekrar, 100); // nothing decided while the worker runs
        // The timer stays stopped for the whole load.
        QVERIFY(!timer.isActive());

        // While loading the store is the worker's: navigation and double-click do nothing.
        yer.ileri();
        // Double-click during a load must neither open anything nor restart the timer.
        yer.ciftTiklandi();
        QVERIFY(!timer.isActive());
        QVERIFY(!yer.acik());

        // Rows are added to the parked store only now, after the place has seen the load start and
        // decided nothing.
        for (int k = 1; k <= satirlar; ++k)
            bekleyen->ekle(satir(k));
        // Finishing with the filled store decides tekrar and restarts the timer. With no rows
        // gosterilen gives 0, which equals satirlar, so the "none" row passes the same key check.
        yer.yuklemeBitti(std::move(bekleyen), {});
        QCOMPARE(yer.tekrar, tekrar);
        QVERIFY(timer.isActive());
        // The footer shows its highest key first.
        QCOMPARE(gosterilen(yer), satirlar);
    }

    // Three rows. geri on the first row stays on 1. ileri goes 2, 3, holds 3 once, then wraps to
    // 1. geri on 1 stays on 1.
    void navigation()
    {
        QTimer timer;
        BannerYeri yer(BannerKonum::Sag, &timer);
        AniYukleyici yukle{&yer, 3};
        yer.yukleyici = std::ref(yukle);
        yer.tik();
        const int sayac = yer.sayac();
        QList<int> goruldu;
        // Member function pointers called through (yer.*adim)() let one loop record the row after
        // each step.
        for (auto adim : {&BannerYeri::geri, &BannerYeri::ileri, &BannerYeri::ileri, &BannerYeri::ileri,
                          &BannerYeri::ileri, &BannerYeri::geri}) {
            (yer.*adim)();
            goruldu << gosterilen(yer);
        }
        // No wrap backwards; forwards the same as the rotation.
        QCOMPARE(goruldu, (QList<int>{1, 2, 3, 3, 1, 1}));
        // Manual steps move the rotation but leave the reload counter alone.
        QCOMPARE(yer.sayac(), sayac);
    }

    // The message carries the place letter: L for the left place, R for the right, nothing for the
    // footer. The thrown text follows after the colon.
    void tickErrorShowsThePlace_data()
    {
        QTest::addColumn<int>("konum");
        QTest::addColumn<QString>("metin");
        QTest::newRow("left") << int(BannerKonum::Sol) << QStringLiteral("Hata L: kopuk");
        QTest::newRow("right") << int(BannerKonum::Sag) << QStringLiteral("Hata R: kopuk");
        QTest::newRow("footer") << int(BannerKonum::Alt) << QStringLiteral("Hata : kopuk");
    }
    void tickErrorShowsThePlace()
    {
        QFETCH(int, konum);
        QFETCH(QString, metin);
        // Collects the messages the place reports; the test reads them back through texts() and
        // entries().
        RecordingMessenger mesajlar;
        QTimer timer;
        // The timer is started beforehand with a long interval, so the later check shows that the
        // place itself stopped it.
        timer.start(100000);
        BannerYeri yer(BannerKonum(konum), &timer);
        // The loader throws at once, so the error comes out of the tick that starts the load.
        yer.yukleyici = [](std::unique_ptr<BannerDeposu>) { throw AppError(QStringLiteral("kopuk")); };
        yer.tik();
        // The error yields exactly one message, with the place letter and the AppError text.
        QCOMPARE(mesajlar.texts(), QStringList{metin});
        QCOMPARE(mesajlar.entries().first().kind, MessageKind::Attention);
        QVERIFY(!timer.isActive()); // the error came while starting a load
        // A failed start does not leave the place in the loading state.
        QVERIFY(!yer.yukleniyor());
    }

    // Each row gives the place, the ISLINK action, the row's texts, the ara arguments expected,
    // the address expected at webAc, and how often kutulariBosalt must run.
    void doubleClick_data()
    {
        QTest::addColumn<int>("konum");
        QTest::addColumn<QString>("islink");
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QString>("marka");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("aranan");
        QTest::addColumn<QString>("acilan");
        QTest::addColumn<int>("bosaltma");

        const int sol = int(BannerKonum::Sol), alt = int(BannerKonum::Alt);
        // A 23-character https prefix plus 300 'k's, 323 characters in all; only its first 299 are
        // expected at webAc.
        const QString uzun = QStringLiteral("https://velmora.com.tr/") + QString(300, QLatin1Char('k'));
        // "A" rows search with the search text and the brand, even when one of them is empty.
        QTest::newRow("search: text and brand") << sol << "A" << "FREN" << "Brembo" << "" << QStringList{"FREN", "Brembo"} << "" << 1;
        QTest::newRow("search: brand only") << sol << "A" << "" << "Hella" << "" << QStringList{"", "Hella"} << "" << 1;
        // With both texts empty no search runs, and the link is ignored for an "A" row.
        QTest::newRow("search: nothing to search") << sol << "A" << "" << "" << "https://a.com" << QStringList{} << "" << 1;
        // "W" rows pass the link to webAc only for http and https. An empty link, a file URL, a
        // script URL, another scheme or a bare path opens nothing.
        QTest::newRow("web: https") << sol << "W" << "FREN" << "" << "https://odeme.velmora.com.tr/"
                                    << QStringList{} << "https://odeme.velmora.com.tr/" << 1;
        QTest::newRow("web: http") << sol << "W" << "" << "" << "http://katalog.velmora.com.tr" << QStringList{}
                                   << "http://katalog.velmora.com.tr" << 1;
        QTest::newRow("web: at most 299 characters") << sol << "W" << "" << "" << uzun << QStringList{} << uzun.left(299) << 1;
        QTest::newRow("web: empty link") << sol << "W" << "" << "" << "" << QStringList{} << "" << 1;
        QTest::newRow("web: a file") << sol << "W" << "" << "" << "file:///etc/passwd" << QStringList{} << "" << 1;
        QTest::newRow("web: a script") << sol << "W" << "" << "" << "javascript:alert(1)" << QStringList{} << "" << 1;
        QTest::newRow("web: another scheme") << sol << "W" << "" << "" << "ftp://velmora.com.tr/kur.exe" << QStringList{} << "" << 1;
        QTest::newRow("web: a program") << sol << "W" << "" << "" << "/usr/bin/xterm" << QStringList{} << "" << 1;
        // An unknown ISLINK value acts on nothing, yet the left place still empties the boxes
        // once.
        QTest::newRow("other action") << sol << "X" << "FREN" << "" << "https://a.com" << QStringList{} << "" << 1;
        // On the footer, kutulariBosalt runs only after a search. The last row, a web link,
        // expects 0.
        QTest::newRow("footer search empties after it") << alt << "A" << "AMORTİSÖR" << "Sachs" << ""
                                                        << QStringList{"AMORTİSÖR", "Sachs"} << "" << 1;
        QTest::newRow("footer without search keeps the boxes") << alt << "W" << "" << "" << "https://a.com"
                                                               << QStringList{} << "https://a.com" << 0;
    }
    void doubleClick()
    {
        QFETCH(int, konum);
        QFETCH(QString, islink);
        QFETCH(QString, arama);
        QFETCH(QString, marka);
        QFETCH(QString, link);
        QFETCH(QStringList, aranan);
        QFETCH(QString, acilan);
        QFETCH(int, bosaltma);

        QTimer timer;
        BannerYeri yer(BannerKonum(konum), &timer);
        // Adds the one configured row and finishes the load at once.
        yer.yukleyici = [&](std::unique_ptr<BannerDeposu> d) {
            d->ekle(satir(1, islink, arama, marka, link));
            yer.yuklemeBitti(std::move(d), {});
        };
        QStringList aramaCagrisi;
        QString acilanAdres;
        int bosaltildi = 0;
        bool aramadaTimerDurdu = false;
        // Records the search arguments and whether the timer was stopped while the search ran.
        yer.ara = [&](const QString &m, const QString &b) {
            aramaCagrisi = {m, b};
            aramadaTimerDurdu = !timer.isActive();
        };
        yer.webAc = [&](const QUrl &u) { acilanAdres = u.toString(); };
        yer.kutulariBosalt = [&] { ++bosaltildi; };
        yer.tik();

        // The double-click acts on the row shown after the first tick, the only row.
        yer.ciftTiklandi();
        QCOMPARE(aramaCagrisi, aranan);
        // The timer state is only meaningful when a search was expected.
        if (!aranan.isEmpty())
            QVERIFY(aramadaTimerDurdu);
        QCOMPARE(acilanAdres, acilan);
        QCOMPARE(bosaltildi, bosaltma);
        // After every double-click the timer runs again, whatever the action was.
        QVERIFY(timer.isActive());
    }

    // ara throws. The exception leaves ciftTiklandi, but the timer is running again and the boxes
    // were emptied once.
    void doubleClickErrorStillRestartsTheTimer()
    {
        QTimer timer;
        BannerYeri yer(BannerKonum::Sol, &timer);
        yer.yukleyici = [&](std::unique_ptr<BannerDeposu> d) {
            d->ekle(satir(1, QStringLiteral("A"), QStringLiteral("FREN")));
            yer.yuklemeBitti(std::move(d), {});
        };
        int bosaltildi = 0;
        yer.ara = [](const QString &, const QString &) { throw AppError(QStringLiteral("arama hatası")); };
        yer.kutulariBosalt = [&] { ++bosaltildi; };
        yer.tik();
        QVERIFY_THROWS_EXCEPTION(AppError, yer.ciftTiklandi());
        QVERIFY(timer.isActive());
        QCOMPARE(bosaltildi, 1);
    }

    // Count and pages on the embedded database: only current adverts, in the place's order.
    void pageCalls_data()
    {
        // Number of current left-place adverts against the IPOS values the page callback must
        // receive.
        QTest::addColumn<int>("guncel");
        QTest::addColumn<QList<int>>("sayfalar");
        QTest::newRow("25") << 25 << QList<int>{0, 10, 20};
        QTest::newRow("20") << 20 << QList<int>{0, 10, 20};
        QTest::newRow("11") << 11 << QList<int>{0, 10};
        QTest::newRow("10") << 10 << QList<int>{0};
        QTest::newRow("0") << 0 << QList<int>{};
    }
    void pageCalls()
    {
        QFETCH(int, guncel);
        QFETCH(QList<int>, sayfalar);
        // Keys follow insertion order. The expired row gets key 1 and the current ones keys 2 to
        // guncel+1; the future and right-place rows come after.
        const QByteArray jpeg = resim("JPG");
        ilanEkle("TB_BANNER", QStringLiteral("L"), jpeg, -5, -1); // ended yesterday
        for (int i = 0; i < guncel; ++i)
            ilanEkle("TB_BANNER", QStringLiteral("L"), jpeg, -3, i == 0 ? 0 : 5); // the first ends today
        ilanEkle("TB_BANNER", QStringLiteral("L"), jpeg, 1, 9); // starts tomorrow
        ilanEkle("TB_BANNER", QStringLiteral("R"), jpeg, -3, 5); // the other place

        BannerDeposu depo;
        QList<int> cagrilar;
        // The page callback records each IPOS the loader asks for; the rows land in depo.
        bannerYukle(m_db->connection(), BannerKonum::Sol, depo, {}, [&](int ipos) { cagrilar << ipos; });
        QCOMPARE(cagrilar, sayfalar);
        QList<int> beklenen;
        for (int i = 0; i < guncel; ++i)
            beklenen << 2 + i;
        QCOMPARE(anahtarlar(depo), beklenen);
        // After loading, the store's position is at 0.
        QCOMPARE(depo.konum(), 0);
    }

    // Footer rows 1, 6 and 7 survive. Row 2 has expired, row 4 has not started, and rows 3 and 5
    // fail the picture check. Those left come back in descending key order, and row 6 shows that a
    // row starting and ending today counts.
    void footerCurrentInDescendingOrderWithoutBadPictures()
    {
        const QByteArray jpeg = resim("JPG");
        ilanEkle("TB_FOOTER", {}, jpeg, -10, 20);           // 1
        ilanEkle("TB_FOOTER", {}, jpeg, -40, -2);           // 2 expired
        ilanEkle("TB_FOOTER", {}, resim("PNG"), -10, 20);   // 3 not a JPEG
        ilanEkle("TB_FOOTER", {}, jpeg, 3, 20);             // 4 future
        ilanEkle("TB_FOOTER", {}, QByteArray("\xFF\xD8\xFF\xE0garbage", 12), -1, 20); // 5 a broken JPEG
        ilanEkle("TB_FOOTER", {}, jpeg, 0, 0);              // 6 started today, ends today
        ilanEkle("TB_FOOTER", {}, jpeg, -1, 1);             // 7

        BannerDeposu depo(true);
        QList<int> cagrilar;
        bannerYukle(m_db->connection(), BannerKonum::Alt, depo, {}, [&](int ipos) { cagrilar << ipos; });
        QCOMPARE(cagrilar, QList<int>{0}); // four current rows counted, one page
        QCOMPARE(anahtarlar(depo), (QList<int>{7, 6, 1}));
        // The first row after loading carries its decoded picture.
        QVERIFY(!depo.gecerli()->RESIM.isNull());
        QCOMPARE(depo.gecerli()->INCKEYNO, 7);
    }

    // The procedures page on their own: ten rows from IPOS, banners up, footer down.
    void procedurePages()
    {
        // Twelve rows in each table, keyed 1..12 in each.
        const QByteArray jpeg = resim("JPG");
        for (int i = 0; i < 12; ++i) {
            ilanEkle("TB_BANNER", QStringLiteral("L"), jpeg, -1, 1);
            ilanEkle("TB_FOOTER", {}, jpeg, -1, 1);
        }
        // Runs one page query through Statement. KONUM is bound only when the SQL text names it,
        // which only the banner query does. IPOS is always bound, and INCKEYNO is read until eof.
        const auto sayfa = [this](const QString &sql, int ipos) {
            Statement q(m_db->connection(), sql);
            if (sql.contains(QStringLiteral(":KONUM")))
                q.bindText(QStringLiteral("KONUM"), QStringLiteral("L"));
            q.bindInt(QStringLiteral("IPOS"), ipos);
            q.open();
            QList<int> out;
            for (; !q.eof(); q.next())
                out << q.integer(QStringLiteral("INCKEYNO"));
            return out;
        };
        const QString banner = bannerSayfaSorgusu(BannerKonum::Sol), footer = bannerSayfaSorgusu(BannerKonum::Alt);
        QCOMPARE(sayfa(banner, 0), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(sayfa(banner, 10), (QList<int>{11, 12}));
        // The footer pages downwards: IPOS 0 gives 12 to 3, IPOS 10 gives 2 and 1, and IPOS 20
        // gives nothing.
        QCOMPARE(sayfa(footer, 0), (QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
        QCOMPARE(sayfa(footer, 10), (QList<int>{2, 1}));
        QCOMPARE(sayfa(footer, 20), QList<int>{});
    }

    // Texts longer than their fields are cut to 100, 30 and 300 characters, and ISLINK "Ax" is
    // kept as "A"; the row is still accepted.
    void fieldSizesBoundTheTexts()
    {
        BannerSatiri s;
        QVERIFY(bannerSatiriOku(1, resim("JPG"), QString(120, QLatin1Char('a')), QString(40, QLatin1Char('b')),
                                QString(320, QLatin1Char('c')), QStringLiteral("Ax"), &s));
        QCOMPARE(s.ARAMATEXT.size(), 100);
        QCOMPARE(s.MARKA.size(), 30);
        QCOMPARE(s.LINK.size(), 300);
        QCOMPARE(s.ISLINK, QStringLiteral("A"));
    }

    // The worker on its own connection: the store comes back through the end handler.
    void workerLoadsOnItsOwnConnection()
    {
        // Thirteen rows, more than one ten-row page, so the worker has to fetch two pages.
        const QByteArray jpeg = resim("JPG");
        for (int i = 0; i < 13; ++i)
            ilanEkle("TB_BANNER", QStringLiteral("R"), jpeg, -2, 2);
        QTimer timer;
        BannerYeri yer(BannerKonum::Sag, &timer);
        // No yukleyici is set, so the connection text supplied here is what the place's worker
        // connects with.
        yer.baglantiMetni = [this] { return m_db->connectionText(); };
        int resimDegisti = 0;
        connect(&yer, &BannerYeri::resimDegisti, this, [&] { ++resimDegisti; });
        yer.tik();
        QVERIFY(yer.yukleniyor());
        // Right after tik() nothing is open yet; the store comes back only through the event loop,
        // which QTRY_VERIFY keeps running.
        QVERIFY(!yer.acik());
        QTRY_VERIFY(yer.acik());
        QCOMPARE(yer.depo()->adet(), 13);
        QCOMPARE(gosterilen(yer), 1);
        QVERIFY(timer.isActive());
        // At least two picture changes are expected: the blank picture when the load starts and
        // the picture once it ends.
        QVERIFY(resimDegisti >= 2); // blank at the start, the picture at the end
    }

    // A banner connection that fails: the place stays empty, the timer runs on, and the
    // log gets one line however often the load fails.
    void failingConnectionLogsOnce()
    {
        // The log goes to a temporary directory, and the scope guard resets its path to empty when
        // the test ends, even when a check fails.
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("servanto.log"));
        setErrorLogPath(log);
        const auto geriAl = qScopeGuard([] { setErrorLogPath({}); });
        RecordingMessenger mesajlar;

        QTimer timer;
        // Both loads share this BannerGunlugu; after two failures the log file must still hold one
        // line.
        BannerGunlugu gunluk;
        BannerYeri yer(BannerKonum::Sol, &timer);
        yer.gunluk = &gunluk;
        // The connection text points at a database file that does not exist in the temporary
        // directory, so every worker fails.
        yer.baglantiMetni = [&] { return embeddedConnectionText(dir.filePath(QStringLiteral("yok.db")), QStringLiteral("banner")); };
        // A small reload count, so the second tick can start a second load.
        yer.tekrar = 2;
        yer.tik();
        QTRY_VERIFY(yer.acik());
        QVERIFY(timer.isActive());
        // A failed load finishes like an empty one: no rows, nothing shown, timer running.
        QCOMPARE(yer.depo()->adet(), 0);
        QCOMPARE(gosterilen(yer), 0);
        yer.tekrar = 2; // the empty load raised it; reload at the next tick
        yer.tik();
        // The second tick starts another load that fails the same way.
        QVERIFY(yer.yukleniyor());
        QTRY_VERIFY(yer.acik());
        QVERIFY(timer.isActive());

        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList satirlar = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(satirlar.size(), 1);
        // The one log line names the missing database file.
        QVERIFY2(satirlar.first().contains(QStringLiteral("yok.db")), qPrintable(satirlar.first()));
        QVERIFY(mesajlar.texts().isEmpty()); // a worker's failure is not a tick error
    }

    // Teardown while a worker runs: the place waits for it, the end handler never runs.
    void teardownWithRunningWorker()
    {
        // Sixty rows make six pages, so the worker is likely still fetching when the place is told
        // to stop.
        const QByteArray jpeg = resim("JPG");
        for (int i = 0; i < 60; ++i)
            ilanEkle("TB_BANNER", QStringLiteral("L"), jpeg, -2, 2);
        QTimer timer;
        auto yer = std::make_unique<BannerYeri>(BannerKonum::Sol, &timer);
        yer->baglantiMetni = [this] { return m_db->connectionText(); };
        yer->tik();
        QVERIFY(yer->yukleniyor());
        // bitir() waits for the worker. The events processed afterwards must not run the end
        // handler, so the timer stays stopped and nothing opens.
        yer->bitir();
        QCoreApplication::processEvents();
        QTest::qWait(50);
        QVERIFY(!timer.isActive());
        QVERIFY(!yer->acik());
        // The place is destroyed, and any end signal still queued must find no receiver.
        yer.reset();
        QTest::qWait(50); // a late end signal finds nobody
        QVERIFY(!timer.isActive());
    }
};

// Generates main, which creates the application object and runs every private slot with its data
// rows.
QTEST_MAIN(TestBanner)
#include "tst_banner.moc"
