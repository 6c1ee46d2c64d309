// Watch-list benchmark on an embedded central database (a demo made by servanto-admin
// init-demo). Usage: watch_bench DATABASE [REPEATS]
//
// Puts 2,000 items on the watch list of dealer 120.01 (its demo rows replaced), then times,
// through the program's own functions on a Connection to the file, the arrivals check's
// query (takipGelenler: the watched items now in stock or critical) and the same with the
// arrivals dialog's rows filled. Prints median, 95th percentile and maximum. Writes into
// the database: run it on a copy.
#include "BenchSupport.h"
#include "Connection.h"
#include "EmbeddedServer.h"
#include "Statement.h"
#include "TakipListesiVeri.h"
#include "TfrmTakipListesi.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRows = 2000;

void report(const char *what, const std::vector<double> &ms, double target)
{
    std::printf("%-44s median %7.2f ms, p95 %7.2f ms, max %7.2f ms (target < %.0f ms, %zu runs)\n", what,
                percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1.0), target, ms.size());
}

std::vector<double> time(int repeats, const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: watch_bench DATABASE [REPEATS]\n");
        return 2;
    }
    const int repeats = std::max(15, argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 25);
    installEmbeddedEngine();
    Connection db(QStringLiteral("bench"));
    db.open(embeddedConnectionText(QString::fromLocal8Bit(argv[1])));
    const QString cari = QStringLiteral("120.01");

    runInTransaction(db, [&] {
        Statement sil(db, QStringLiteral("DELETE FROM tb_stoktakiplistesi WHERE CARI_KODU = :cari"));
        sil.bindText(QStringLiteral("cari"), cari).exec();
        // The first items of the catalogue: in stock, critical and missing ones as the demo has them.
        Statement ekle(db, QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR) "
                                          "SELECT TOP 2000 :cari, STOK_KODU, 2 FROM tb_stoksabit ORDER BY STOK_KODU"));
        ekle.bindText(QStringLiteral("cari"), cari).exec();
    });
    Statement say(db, QStringLiteral("SELECT COUNT(*) AS N FROM tb_stoktakiplistesi WHERE CARI_KODU = :cari"));
    say.bindText(QStringLiteral("cari"), cari).open();
    const int watched = say.integer(QStringLiteral("N"));
    if (watched < kRows) {
        std::fprintf(stderr, "the catalogue gave only %d items to watch; %d are needed\n", watched, kRows);
        return 1;
    }

    int arrived = 0;
    const std::vector<double> query = time(repeats, [&] { arrived = int(takipGelenler(db, cari).rows.size()); });
    TakipGelenModeli model;
    const std::vector<double> dialog = time(repeats, [&] { model.doldur(takipGelenler(db, cari)); });

    std::printf("watch list of %d rows, %d of them arrived\n", watched, arrived);
    report("arrivals check (takipGelenler)", query, 100);
    report("arrivals check with the dialog's rows", dialog, 100);
    return 0;
}
