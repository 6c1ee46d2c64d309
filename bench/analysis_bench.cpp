// Salesman analysis benchmark: on a demo database, every analysis list of one salesman
// (P001) and of one customer (120.01) over a year of the demo's documents, through the
// client's statement into the list model, as the pages run them. Median, 95th percentile
// and slowest over the runs. Target: each under 500 ms.
// Usage: analysis_bench DATABASE [REPEATS]
#include "BenchSupport.h"
#include "Connection.h"
#include "EmbeddedServer.h"
#include "ListeModeli.h"
#include "SatisAnalizi.h"
#include "Statement.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: analysis_bench DATABASE [REPEATS]\n");
        return 2;
    }
    // At least 5 repeats, 15 by default; a non-numeric argument reads as 0 and is raised to 5.
    const int repeats = argc > 2 ? std::max(5, QString::fromLocal8Bit(argv[2]).toInt()) : 15;
    // The embedded engine has to be installed before the connection opens its file through
    // embeddedConnectionText.
    installEmbeddedEngine();
    Connection c(QStringLiteral("analiz"));
    c.open(embeddedConnectionText(QString::fromLocal8Bit(argv[1])));

    const QDate bugun = QDate::currentDate();
    // The period is the year up to today, passed as QDate values inside QVariant.
    const QVariant yilOnce(bugun.addYears(-1)), bu(bugun);
    const QVariant pls(QStringLiteral("P001")), cari(QStringLiteral("120.01"));
    using namespace SatisAnalizi;
    // One list per entry: its printed label, the SQL text and the parameter names with the values
    // bound to them.
    struct Liste {
        const char *ad;
        QString sql;
        QList<QPair<QString, QVariant>> degerler;
    };
    // The notifications list binds nothing, and the brand lists take month numbers 1 to 12 instead
    // of dates.
    const QList<Liste> listeler = {
        {"order analysis (orders)", siparisAnalizSorgusu(),
         {{"PLASIYERKODU", pls}, {"BASLANGIC", yilOnce}, {"BITIS", bu}}},
        {"order analysis (lines)", siparisAnalizDetaySorgusu(),
         {{"PLASIYERKODU", pls}, {"BASLANGIC", yilOnce}, {"BITIS", bu}}},
        {"notifications", bildirimSorgusu(), {}},
        {"card payments", sanalPosSorgusu(), {{"PLASIYERKODU", pls}, {"BASLAMA", yilOnce}, {"BITIS", bu}}},
        {"premium", primSorgusu(), {{"PLASIYERKODU", pls}, {"BASLAMA", yilOnce}, {"BITIS", bu}}},
        {"salesman brand sales", plsMarkaSorgusu(), {{"PLASIYERKODU", pls}, {"STARTMONTH", 1}, {"ENDMONTH", 12}}},
        {"pending waybills", irsaliyeSorgusu(), {{"PLASIYERKODU", pls}}},
        {"customer brand sales", cariMarkaSorgusu(), {{"CARIKOD", cari}, {"STARTMONTH", 1}, {"ENDMONTH", 12}}},
        {"customer brand stocks", cariMarkaDetaySorgusu(), {{"CARIKOD", cari}, {"STARTMONTH", 1}, {"ENDMONTH", 12}}},
        {"earned points", puanSorgusu(), {{"CARIKOD", cari}}},
    };
    for (const Liste &l : listeler) {
        std::vector<double> ms;
        int rows = 0;
        for (int i = 0; i < repeats; ++i) {
            QElapsedTimer t;
            t.start();
            Statement q(c, l.sql);
            // Parameters are bound by name, so each pair's name has to match a parameter in that
            // list's SQL.
            for (const auto &[ad, deger] : l.degerler)
                q.bind(ad, deger);
            q.open();
            // An empty column list; the model is filled only so that loading rows into it is part
            // of the timed span.
            ListeModeli model({});
            model.doldur(q.result());
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
            // Each run reads the same data, so the last run's row count stands for all of them.
            rows = model.rowCount();
        }
        std::printf("%-26s %5d rows  median %7.2f ms, p95 %7.2f ms, max %7.2f ms (target < 500 ms, %zu runs)\n", l.ad,
                    rows, percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1.0), ms.size());
    }
    return 0;
}
