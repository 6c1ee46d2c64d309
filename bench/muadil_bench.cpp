// Equivalents benchmark on an embedded central database (a demo catalogue made by
// servanto-admin init-demo). Usage: muadil_bench DATABASE [CUSTOMER] [GROUP_SIZE]
//
// Puts GROUP_SIZE items (200 unless told) spread over the catalogue into one new
// equivalent group, then runs the equivalents window's call ("EXEC ap_MuadilStok ..."
// through Statement on a Connection to the file) 30 times and prints the median and the
// slowest time. The group is made in a transaction that is rolled back at the end, so the
// database is left as it was.
#include "Connection.h"
#include "EmbeddedServer.h"
#include "Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: muadil_bench DATABASE [CUSTOMER] [GROUP_SIZE]\n");
        return 2;
    }
    const QString customer = args.size() > 2 ? args[2] : QStringLiteral("120.01");
    const int size = args.size() > 3 ? args[3].toInt() : 200;
    installEmbeddedEngine();
    Connection db(QStringLiteral("bench"));
    db.open(embeddedConnectionText(args[1]));

    Statement count(db, QStringLiteral("SELECT COUNT(*) AS n FROM tb_stoksabit"));
    count.open();
    const int items = count.integer(QStringLiteral("n"));
    if (items < size) {
        std::fprintf(stderr, "the catalogue has %d items, fewer than %d\n", items, size);
        return 1;
    }
    db.begin();
    Statement id(db, QStringLiteral("SELECT MAX(MUADILID) + 1 AS id FROM tb_stoksabit"));
    id.open();
    const int group = id.integer(QStringLiteral("id"));
    Statement join(db, QStringLiteral("UPDATE tb_stoksabit SET MUADILID = :id WHERE rowid IN "
                                      "(SELECT rowid FROM tb_stoksabit WHERE rowid % :step = 0 LIMIT :size)"));
    join.bindInt(QStringLiteral("id"), group);
    join.bindInt(QStringLiteral("step"), std::max(1, items / size));
    join.bindInt(QStringLiteral("size"), size);
    join.exec();

    std::vector<double> ms;
    int rows = 0;
    for (int i = 0; i < 31; ++i) {
        QElapsedTimer t;
        t.start();
        Statement q(db, QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"));
        q.bindText(QStringLiteral("CARIKOD"), customer);
        q.bindText(QStringLiteral("MUADILID"), QString::number(group));
        q.bindBool(QStringLiteral("ISPLASIYER"), false);
        q.open();
        const double elapsed = double(t.nsecsElapsed()) / 1e6;
        rows = q.recordCount();
        if (i > 0) // the first call warms the caches
            ms.push_back(elapsed);
    }
    db.rollback();
    std::sort(ms.begin(), ms.end());
    std::printf("catalogue: %d items; equivalent group %d of %d items, %d rows returned\n", items, group, size, rows);
    std::printf("ap_MuadilStok over %zu calls: median %.2f ms, max %.2f ms (target < 100 ms)\n", ms.size(),
                ms[ms.size() / 2], ms.back());
    return 0;
}
