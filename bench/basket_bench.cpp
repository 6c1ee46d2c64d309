// Basket benchmark on an embedded central database (a demo made by servanto-admin
// init-demo). Usage: basket_bench DATABASE [REPEATS]
//
// Puts 500 lines of priced items into one user basket of dealer 120.01 (terminal 9, so the
// demo's own rows stay apart), then times, through the program's own functions on a
// Connection to the file: loading the basket with its totals (sepetYukle, ap_Sepet) and
// saving the 500 ticked lines as one order (siparisKaydet, ap_SiparisKaydetDepo), the
// basket being filled again, untimed, before each save. Prints median, 95th percentile
// and maximum of each. Writes into the database: run it on a copy.
#include "BenchSupport.h"
#include "Connection.h"
#include "EmbeddedServer.h"
#include "SepetVeri.h"
#include "Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kLines = 500;

// The process's CPU time in ms: on a shared, busy machine it moves less than the wall clock.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void fill(Connection &db, const SepetOturum &o, const QStringList &codes)
{
    runInTransaction(db, [&] {
        for (int i = 0; i < codes.size(); ++i)
            sepeteSatirEkle(db, o, {codes[i], double(1 + i % 5), i % 7 == 0 ? 3.0 : 0.0, QString(), 0});
    });
}

void report(const char *what, const std::vector<double> &ms, const std::vector<double> &cpu, double target)
{
    std::printf("%-38s median %7.2f ms, p95 %7.2f ms, max %7.2f ms; CPU median %7.2f ms (target < %.0f ms, %zu runs)\n",
                what, percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1.0), percentile(cpu, 0.5), target,
                ms.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: basket_bench DATABASE [REPEATS]\n");
        return 2;
    }
    const int repeats = std::max(15, argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 25);
    installEmbeddedEngine();
    Connection db(QStringLiteral("bench"));
    db.open(embeddedConnectionText(QString::fromLocal8Bit(argv[1])));

    Statement items(db, QStringLiteral("SELECT TOP 500 STOK_KODU FROM tb_stoksabit WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU"));
    items.open();
    QStringList codes;
    for (; !items.eof(); items.next())
        codes << items.text(QStringLiteral("STOK_KODU"));
    if (codes.size() < kLines) {
        std::fprintf(stderr, "the catalogue has only %lld priced items; %d are needed\n", qlonglong(codes.size()), kLines);
        return 1;
    }
    const SepetOturum oturum{QStringLiteral("120.01"), QStringLiteral("H"), QStringLiteral(""), 9};
    sepetSil(db, oturum, false);
    fill(db, oturum, codes);

    std::vector<double> load, loadCpu;
    SepetToplamlari totals;
    int rows = 0;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        const double c = cpuMs();
        t.start();
        const SepetYuklemesi y = sepetYukle(db, oturum, false);
        load.push_back(t.nsecsElapsed() / 1e6);
        loadCpu.push_back(cpuMs() - c);
        totals = y.toplamlar;
        rows = int(y.satirlar.rows.size());
    }

    SiparisParametreleri p;
    p.oturum = oturum;
    p.tumu = false;
    p.sevkFirma = QStringLiteral("KARGO");
    p.gonderenId = oturum.kayitId();
    p.subeKodu = QStringLiteral("0");
    p.depoKodu = 1;
    std::vector<double> save, saveCpu;
    for (int i = 0; i < repeats; ++i) {
        if (i > 0)
            fill(db, oturum, codes);
        QElapsedTimer t;
        const double c = cpuMs();
        t.start();
        siparisKaydet(db, p);
        save.push_back(t.nsecsElapsed() / 1e6);
        saveCpu.push_back(cpuMs() - c);
    }
    Statement left(db, QStringLiteral("SELECT COUNT(*) AS N FROM tb_sepet WHERE cari_kodu = '120.01' AND terminal_no = 9"));
    left.open();

    std::printf("basket of %d lines, grand total %.2f (gross %.2f, discounts %.2f, VAT %.2f)\n", rows,
                totals.genelToplam(), totals.brutTutar, totals.toplamIsk, totals.kdv);
    report("load with totals (sepetYukle)", load, loadCpu, 30);
    report("save 500 ticked lines (siparisKaydet)", save, saveCpu, 200);
    std::printf("rows left in the bench basket after the saves: %d\n", left.integer(QStringLiteral("N")));
    return 0;
}
