// Result grid benchmark.
//  1. Filling the search result model with 1,000 rows of the search's width: median over
//     repeats, the model alone and the model with its grid drawn once.
//  2. On a catalogue database (servanto.db of a demo folder), the broadest one-word name
//     search through the search page the program uses, answered and drawn in the grid, and
//     the process's resident memory afterwards.
// Usage: search_grid_bench [DEMO_FOLDER [WORD]]. Prints "name=value" lines.
#include "BenchSupport.h"
#include "AramaGridDelegate.h"
#include "AramaSonucModel.h"
#include "Connection.h"
#include "EmbeddedServer.h"
#include "Messages.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TfrmAramaSayfasi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <cstdio>

namespace {

// The list is taken by value, so sorting leaves the caller's list alone. An empty list gives 0,
// and an even count averages the middle two, so {1, 3, 5, 7} gives 4.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// 1,000 rows with every column the search returns, values of realistic kinds.
ResultSet binSatir()
{
    ResultSet r;
    // Takes every design column that has a field name, then appends three more column names.
    for (const AramaKolonu &k : AramaSonucModel::tasarimKolonlari())
        if (!k.alan.isEmpty())
            r.columns << k.alan;
    r.columns << QStringLiteral("muadil_kod") << QStringLiteral("RENK1") << QStringLiteral("RENK2");
    for (int i = 0; i < 1000; ++i) {
        QVariantList row;
        for (const QString &c : r.columns) {
            // Each value's kind is picked from its column name. In row 7 the stok_kodu value is
            // "VLM-000007-9", the 9 being the length of the column name, and uretici_kodu gets
            // "VLM-000007-12".
            if (c.startsWith(QLatin1String("stok_durum")))
                row << QStringLiteral("1VAR");
            else if (c == QLatin1String("stok_kodu") || c == QLatin1String("uretici_kodu"))
                row << QStringLiteral("VLM-%1-%2").arg(i, 6, 10, QLatin1Char('0')).arg(c.size());
            else if (c == QLatin1String("stok_adi"))
                row << QStringLiteral("YAĞ FİLTRESİ KOMPLE %1 FORD FOCUS 1.6 TDCI").arg(i);
            else if (c.contains(QLatin1String("FIAT"), Qt::CaseInsensitive) || c.contains(QLatin1String("MALIYET"), Qt::CaseInsensitive))
                row << 100.0 + i * 0.37;
            else
                row << (i % 3);
        }
        r.rows << row;
    }
    return r;
}

void modelDoldurma()
{
    const ResultSet rows = binSatir();
    AramaSonucModel model;
    QTableView view;
    view.setModel(&model);
    GridSunumBaglami sunum;
    sunum.ilkSatir = Qt::white;
    sunum.sonrakiSatir = QColor(238, 238, 238);
    sunum.kampanya = Qt::cyan;
    // The view is the delegate's parent, so the view deletes it.
    view.setItemDelegate(new AramaGridDelegate(sunum, &view));
    view.resize(1280, 700);
    view.show();
    QList<double> yalniz, cizili;
    // 31 runs, an odd count, so the median is a single run rather than the mean of two.
    for (int i = 0; i < 31; ++i) {
        QElapsedTimer t;
        t.start();
        model.doldur(rows);
        yalniz << t.nsecsElapsed() / 1e6;
        // kapat is called after the time is read and before the timer restarts, so it is never
        // part of either figure.
        model.kapat();
        t.restart();
        model.doldur(rows);
        // grab makes the view paint into a pixmap, so this figure includes drawing the rows that
        // are visible.
        view.grab();
        cizili << t.nsecsElapsed() / 1e6;
        model.kapat();
    }
    std::printf("fill_1000_rows_model_ms_median=%.3f\n", median(yalniz));
    std::printf("fill_1000_rows_model_and_drawn_ms_median=%.3f\n", median(cizili));
}

void genisArama(const QString &klasor, const QString &kelime)
{
    // The embedded engine is installed before the connection opens the demo's database file.
    installEmbeddedEngine();
    Connection db(QStringLiteral("dbSirket"));
    db.open(embeddedConnectionText(klasor + QStringLiteral("/servanto.db")));
    TProgramUser user;
    user.CariKodu = QStringLiteral("120.01");
    user.Plasiyermi = QStringLiteral("H");
    user.Aramayapsin = true;
    user.TerninalNo = 1;
    TProperties profile;
    RecordingMessenger messages;

    TfrmAramaSayfasi sayfa(db, user, profile);
    GridSunumBaglami sunum;
    sunum.db = &db;
    sunum.plasiyer = false;
    sunum.muadilVarYok = true;
    sunum.ilkSatir = Qt::white;
    sunum.sonrakiSatir = QColor(238, 238, 238);
    sunum.aktif = QColor(102, 102, 102);
    sunum.aktifYazi = Qt::white;
    sunum.kampanya = Qt::cyan;
    sunum.arayinizYazisi = [] { return QStringLiteral("Arayınız.."); };
    sayfa.sunumAyarla(sunum, false, QString());
    sayfa.resize(1280, 760);
    sayfa.show();
    // Every column is unhidden, so the drawing covers all of the search's columns.
    for (int c = 0; c < sayfa.model()->columnCount(); ++c)
        sayfa.grid()->setColumnHidden(c, false);
    // Lets the pending show and layout events run before the timing starts.
    QApplication::processEvents();
    // The word goes into the page's quick-search field, found by object name, so each Bul call
    // searches for it.
    sayfa.findChild<QLineEdit *>(QStringLiteral("edtHizliArama"))->setText(kelime);

    QList<double> sureler;
    int satir = 0;
    // Five runs. The first is printed on its own, and the median covers all five.
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        sayfa.Bul();
        sayfa.grab(); // drawn as the user would see it
        sureler << t.nsecsElapsed() / 1e6;
        // The printed row count is the one from the last run.
        satir = sayfa.model()->rowCount();
    }
    std::printf("broad_search_word=%s\n", qPrintable(kelime));
    std::printf("broad_search_rows=%d\n", satir);
    std::printf("broad_search_first_ms=%.1f\n", sureler.first());
    std::printf("broad_search_shown_ms_median=%.1f\n", median(sureler));
    std::printf("rss_after_broad_search_mb=%.1f\n", residentMb());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    modelDoldurma();
    // The broad search runs only when a folder is given. The folder is read in the local 8-bit
    // encoding, the word as UTF-8, and the word defaults to FİLTRE.
    if (argc > 1)
        genisArama(QString::fromLocal8Bit(argv[1]), argc > 2 ? QString::fromUtf8(argv[2]) : QStringLiteral("FİLTRE"));
    return 0;
}
