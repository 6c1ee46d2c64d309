// Loading advertisements on the banner worker while the window stays responsive: a place
// with COUNT current adverts (pictures drawn like the demo's) is loaded RUNS times on its
// worker while a zero-interval timer marks each turn of the event loop; the longest gap
// between two turns is how long the window could not react. For comparison the same load
// runs once on the main thread. Prints per-run figures and medians.
// Usage: banner_bench [COUNT] [RUNS]
#include "BannerSeridi.h"
#include "BannerYeri.h"
#include "BenchSupport.h"
#include "DemoMedia.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int adet = argc > 1 ? atoi(argv[1]) : 200;
    const int kosu = argc > 2 ? atoi(argv[2]) : 7;

    TestDatabase db;
    {
        runInTransaction(db.connection(), [&] {
            for (int i = 0; i < adet; ++i) {
                Statement(db.connection(),
                          QStringLiteral("INSERT INTO TB_BANNER (KONUM, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, "
                                         "BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES ('L', :RESIM, 'FREN', 'Brembo', '', 'A', "
                                         "'2000-01-01', '2999-01-01')"))
                    .bind(QStringLiteral("RESIM"),
                          DemoMedia::banner(QStringLiteral("FREN GÜVENLİĞİ %1").arg(i), QStringLiteral("BREMBO DİSK VE BALATA"),
                                            i % 9, i * 37 % 360))
                    .exec();
            }
        });
    }

    QTimer timer;
    BannerYeri yer(BannerKonum::Sol, &timer);
    yer.baglantiMetni = [&] { return db.connectionText(); };
    BannerYeri bos(BannerKonum::Sag, new QTimer(&app));
    BannerSeridi seridi(&yer, &bos);
    seridi.resize(BannerSeridi::kResimBoyu.width(), 400);
    seridi.show();

    std::vector<double> bosluklar, sureler;
    for (int k = 0; k < kosu; ++k) {
        QElapsedTimer saat, tur;
        double enUzun = 0;
        QTimer nabiz;
        nabiz.setInterval(0);
        QObject::connect(&nabiz, &QTimer::timeout, [&] {
            enUzun = std::max(enUzun, tur.nsecsElapsed() / 1e6);
            tur.restart();
        });
        yer.tekrar = yer.sayac() + 1; // this tick reloads (the first tick always does)
        saat.start();
        tur.start();
        nabiz.start();
        yer.tik();
        if (!yer.yukleniyor()) {
            std::fprintf(stderr, "the tick started no load\n");
            return 1;
        }
        while (!yer.acik())
            app.processEvents(QEventLoop::WaitForMoreEvents, 5);
        app.processEvents(); // the end handler's picture is drawn
        const double sure = saat.nsecsElapsed() / 1e6;
        nabiz.stop();
        if (yer.depo()->adet() != adet) {
            std::fprintf(stderr, "loaded %d of %d adverts\n", yer.depo()->adet(), adet);
            return 1;
        }
        bosluklar.push_back(enUzun);
        sureler.push_back(sure);
        std::printf("run %d: load %.1f ms, longest event-loop gap %.1f ms\n", k + 1, sure, enUzun);
    }

    BannerDeposu depo;
    QElapsedTimer ana;
    ana.start();
    bannerYukle(db.connection(), BannerKonum::Sol, depo);
    const double anaSure = ana.nsecsElapsed() / 1e6;

    std::printf("adverts: %d, runs: %d\n", adet, kosu);
    std::printf("load on the worker:                 median %.1f ms\n", percentile(sureler, 0.5));
    std::printf("longest event-loop gap while it ran: median %.1f ms, at most %.1f ms (target < 50)\n",
                percentile(bosluklar, 0.5), percentile(bosluklar, 1.0));
    std::printf("the same load on the main thread:   %.1f ms (the window would stand still that long)\n", anaSure);
    return 0;
}
