// Region aging benchmark: a fresh embedded central database (temporary folder) with CUSTOMERS
// customers (5,000 unless told otherwise), each with a year of invoices and payments (about
// 40 account movements), half of them of salesman P001. Times "EXEC ap_BolgeYaslandirmaListesi
// :PLASIYERKODU" for every region (NULL) and for P001, through the client's statement into
// the list model, and prints median, 95th percentile and maximum.
// Usage: aging_bench [CUSTOMERS] [REPEATS]
#include "BenchSupport.h"
#include "Connection.h"
#include "DemoRandom.h"
#include "ListeModeli.h"
#include "Statement.h"
#include "TestDatabase.h"
#include "Yaslandirma.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

// Gives the day as text with the time always at midnight, for example 7 March 2025 becomes
// "2025-03-07 00:00:00.000", the form the movement inserts bind for TARIH and VADE_TARIHI.
QString gun(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
}

// ms is taken by value and each percentile call sorts its own copy; p = 1.0 gives rank size-1, so
// lo and hi are both the last element and the result is the maximum. With 15 runs, p95 has rank
// 13.3 and gives v[13] + 0.3 × (v[14] - v[13]).
void report(const char *what, std::vector<double> ms, double target)
{
    std::printf("%-40s median %7.1f ms, p95 %7.1f ms, max %7.1f ms (target < %.0f ms, %zu runs)\n", what,
                percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1.0), target, ms.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A count that is not a number reads as 0 and is raised to 1; the repeat count is raised to at
    // least 5 so the 95th percentile rests on several runs.
    const int customers = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5000;
    const int repeats = argc > 2 ? std::max(5, QString::fromLocal8Bit(argv[2]).toInt()) : 15;
    TestDatabase db;
    Connection &c = db.connection();
    DemoRandom r(7);
    const QDate bugun = QDate::currentDate();
    // Counted here rather than queried: each customer adds 30 invoices and 10 payments, 40 rows.
    std::int64_t movements = 0;
    runInTransaction(c, [&] {
        // Both statements are made once outside the loop and only rebound per row, so the load
        // does not build a new statement for each of the about 200,000 inserts.
        Statement cari(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, il, ilce, PLASIYER_KODU, KOD1, "
                                         "KOSUL_KODU, VADE_GUNU) VALUES (:k, :i, 'BURSA', 'Osmangazi', :p, 'MAR', 'A1', 30)"));
        Statement har(c, QStringLiteral("INSERT INTO tblcahar (cari_kod, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, "
                                        "HAREKET_TURU, borc, alacak) VALUES (:k, :t, :v, :b, 'Fatura', :h, :borc, :alacak)"));
        for (int i = 0; i < customers; ++i) {
            // Zero-padded to five digits, so 42 gives "B00042"; from 100,000 customers the code
            // simply grows longer.
            const QString kod = QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0'));
            cari.bind(QStringLiteral("k"), kod)
                .bind(QStringLiteral("i"), QStringLiteral("MÜŞTERİ %1").arg(i))
                .bind(QStringLiteral("p"), i % 2 ? QStringLiteral("P002") : QStringLiteral("P001"));
            cari.exec();
            // Running total of this customer's invoices, used below to size the payments against
            // it.
            double borc = 0;
            for (int k = 0; k < 30; ++k) {
                // Invoice dates fall within the last year, each due 30 days after its date.
                const QDate t = bugun.addDays(-r.between(0, 365));
                const double tutar = r.between(100, 20000);
                borc += tutar;
                har.bind(QStringLiteral("k"), kod).bind(QStringLiteral("t"), gun(t)).bind(QStringLiteral("v"), gun(t.addDays(30)))
                    .bind(QStringLiteral("b"), QStringLiteral("F%1").arg(k)).bind(QStringLiteral("h"), QStringLiteral("B"))
                    .bind(QStringLiteral("borc"), tutar).bind(QStringLiteral("alacak"), 0.0);
                har.exec();
            }
            // Payments are due on their own date, and each takes borc × r.between(5, 9) / 100;
            // with 300,000 invoiced and a draw of 7, that is 21,000.
            for (int k = 0; k < 10; ++k) {
                const QDate t = bugun.addDays(-r.between(0, 365));
                har.bind(QStringLiteral("k"), kod).bind(QStringLiteral("t"), gun(t)).bind(QStringLiteral("v"), gun(t))
                    .bind(QStringLiteral("b"), QStringLiteral("T%1").arg(k)).bind(QStringLiteral("h"), QStringLiteral("G"))
                    .bind(QStringLiteral("borc"), 0.0).bind(QStringLiteral("alacak"), borc * r.between(5, 9) / 100.0);
                har.exec();
            }
            movements += 40;
        }
    });
    // Refreshes the SQL planner's statistics over the freshly loaded tables before any timing, so
    // the timed query is planned on the real table sizes.
    Statement(c, QStringLiteral("ANALYZE")).exec();
    std::printf("%d customers, %lld account movements\n", customers, static_cast<long long>(movements));

    // The empty string is bound below as a null QVariant, the "all regions" case; the second pass
    // binds P001.
    for (const QString &plasiyer : {QString(), QStringLiteral("P001")}) {
        std::vector<double> ms;
        int rows = 0;
        for (int i = 0; i < repeats; ++i) {
            // The timed span covers making the statement, binding, opening and filling a
            // one-column list model, as the client does.
            QElapsedTimer t;
            t.start();
            Statement q(c, Yaslandirma::bolgeListesiSorgusu());
            q.bind(QStringLiteral("PLASIYERKODU"), plasiyer.isEmpty() ? QVariant() : QVariant(plasiyer));
            q.open();
            ListeModeli model({{QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod")}});
            model.doldur(q.result());
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
            // Only the last run's row count is kept; every run queries the same unchanged data.
            rows = model.rowCount();
        }
        // The label is held as UTF-8 bytes in a local so the pointer passed to report stays valid
        // during the call.
        const QByteArray what = QStringLiteral("region aging list, %1 (%2 rows)")
                                    .arg(plasiyer.isEmpty() ? QStringLiteral("all") : plasiyer)
                                    .arg(rows)
                                    .toUtf8();
        report(what.constData(), ms, 1000);
    }
    return 0;
}
