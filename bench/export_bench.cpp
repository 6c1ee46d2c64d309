// Excel export and best-seller benchmark.
//  1. Writes a grid of 100,000 rows and 20 columns (texts with Turkish letters, formatted
//     numbers, dates) to .xlsx through the export routine the program uses: median time
//     over the runs, the file size, the resident memory before and the peak of the process.
//  2. Given a catalogue database (servanto.db of a demo folder), runs the best-seller list
//     ("EXEC ap_CokSatan :CARIKOD") as the client sends it: median and slowest time.
// Usage: export_bench [DATABASE] [CUSTOMER]. Prints "name=value" lines.
#include "BenchSupport.h"
#include "Connection.h"
#include "EmbeddedServer.h"
#include "ExcelAktar.h"
#include "ListeModeli.h"
#include "Statement.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSatir = 100000;
constexpr int kExportRuns = 3;
constexpr int kListRuns = 7;

// Sorts its own copy; it gives 0 when empty, the middle value for an odd count ({3, 1, 2} gives 2)
// and the mean of the two middle values for an even count ({4, 1, 3, 2} gives 2.5).
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// 20 columns in a fixed order: 6 texts, 8 prices, 4 quantities and 2 dates, the dates being the
// only ones with the last field set to true.
QList<ListeKolonu> kolonlar()
{
    QList<ListeKolonu> k;
    const QString fiyat = QStringLiteral(",0.00;-,0.00"), miktar = QStringLiteral(",0.;-,0.");
    for (int i = 0; i < 6; ++i)
        k.append({QStringLiteral("metin%1").arg(i), QStringLiteral("Açıklama %1").arg(i), QString(), false});
    for (int i = 0; i < 8; ++i)
        k.append({QStringLiteral("fiyat%1").arg(i), QStringLiteral("Fiyat %1").arg(i), fiyat, false});
    for (int i = 0; i < 4; ++i)
        k.append({QStringLiteral("miktar%1").arg(i), QStringLiteral("Miktar %1").arg(i), miktar, false});
    for (int i = 0; i < 2; ++i)
        k.append({QStringLiteral("tarih%1").arg(i), QStringLiteral("Tarih %1").arg(i), QString(), true});
    return k;
}

// Columns take each definition's alan in order, so every row must give its values in that same
// order.
ResultSet satirlar(const QList<ListeKolonu> &k)
{
    ResultSet r;
    for (const ListeKolonu &c : k)
        r.columns << c.alan;
    const QDateTime bas(QDate(2026, 1, 1), QTime(8, 0));
    r.rows.reserve(kSatir);
    for (int i = 0; i < kSatir; ++i) {
        QVariantList row;
        row.reserve(k.size());
        row << QStringLiteral("VLM-%1").arg(i, 7, 10, QLatin1Char('0'))
            << QStringLiteral("ÖN FREN DİSKİ ŞANZIMAN ĞÜÇ %1 FORD FOCUS 1.6 TDCI").arg(i % 997)
            << QStringLiteral("Bosch") << QStringLiteral("İstanbul") << QStringLiteral("0 986 %1").arg(i % 100000)
            << QStringLiteral("Raf A-%1").arg(i % 40);
        for (int c = 0; c < 8; ++c)
            row << 10.0 + (i * 37 + c * 11) % 100000 / 100.0;
        for (int c = 0; c < 4; ++c)
            row << qlonglong((i + c) % 500);
        for (int c = 0; c < 2; ++c)
            row << bas.addSecs(qint64(i) * 613 + c * 86400);
        r.rows << row;
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();

    const QList<ListeKolonu> k = kolonlar();
    ListeModeli model(k);
    model.doldur(satirlar(k));
    // The export reads from a view, so the model is put in an unshown QTableView.
    QTableView grid;
    grid.setModel(&model);
    std::printf("export_rows=%d\nexport_columns=%d\n", model.rowCount(), model.columnCount());
    std::printf("rss_before_export_mb=%.1f\n", residentMb());

    QTemporaryDir dir;
    QList<double> sureler;
    qint64 boyut = 0;
    // Each run writes its own file in the temporary folder; only the size of the last one is
    // reported.
    for (int run = 0; run < kExportRuns; ++run) {
        const QString dosya = dir.filePath(QStringLiteral("liste%1.xlsx").arg(run));
        QElapsedTimer t;
        t.start();
        gridiXlsxYaz(grid, dosya);
        sureler << t.nsecsElapsed() / 1e6;
        boyut = QFileInfo(dosya).size();
        // Progress goes to stderr so stdout holds only the name=value lines.
        std::fprintf(stderr, "export run %d: %.0f ms\n", run + 1, sureler.last());
    }
    std::printf("export_median_ms=%.0f\nexport_file_mib=%.1f\n", median(sureler), boyut / 1048576.0);
    // VmHWM is the highest the process has held so far, so it also covers building the 100,000
    // rows, not only the export.
    std::printf("peak_rss_mb=%.1f\n", peakResidentMb());

    // Without a DATABASE argument the run ends after the export part.
    if (args.size() < 2)
        return 0;
    installEmbeddedEngine();
    Connection db(QStringLiteral("bench"));
    db.open(embeddedConnectionText(args[1]));
    const QString cari = args.value(2, QStringLiteral("120.01"));
    QList<double> liste;
    int satir = 0;
    for (int run = 0; run < kListRuns; ++run) {
        // The timer starts after binding, so unlike the other lists only open() is timed.
        Statement q(db, QStringLiteral("EXEC ap_CokSatan :CARIKOD"));
        q.bindText(QStringLiteral("CARIKOD"), cari);
        QElapsedTimer t;
        t.start();
        q.open();
        liste << t.nsecsElapsed() / 1e6;
        satir = q.recordCount();
    }
    // liste always holds kListRuns (7) values here, so max_element has an element to return.
    std::printf("best_sellers_rows=%d\nbest_sellers_median_ms=%.1f\nbest_sellers_max_ms=%.1f\n", satir, median(liste),
                *std::max_element(liste.begin(), liste.end()));
    return 0;
}
