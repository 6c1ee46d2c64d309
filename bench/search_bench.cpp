// Catalogue search benchmark on an embedded central database (a demo catalogue made by
// servanto-admin init-demo). Usage: search_bench DATABASE [CUSTOMER] [--indexed-only]
//
// Draws a fixed mix of searches from the catalogue itself (whole and partial stock, maker
// and OEM codes with and without separators, one- and two-word names, brand plus text,
// vehicle make plus model, status and campaign filters), runs each the way the program
// does ("EXEC ap_Liste ..." through Statement on a Connection to the file) and prints the
// median and 95th percentile latency and the rows returned. Then runs the same mix as a
// plain LIKE '%text%' scan of the catalogue and prints the ratio, and prints the size of
// the search index on disk.
#include "BenchSupport.h"
#include "CompatFunctions.h"
#include "Connection.h"
#include "EmbeddedServer.h"
#include "Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// One query of the mix: kind only labels it for the per-kind table, and the text fields are passed
// to ap_Liste and turned into runScan conditions, where an empty field means no filter of that
// sort; kmp asks for campaign items only.
struct Search {
    QString kind;
    QString metin, marka, aracMarka, aracModel, durum;
    bool kmp = false;
};

// Latency of one search in milliseconds and the rows it returned; the zero defaults are what the
// scan list holds when --indexed-only skips the scan.
struct Timing {
    double ms = 0;
    int rows = 0;
};

// Runs sql and returns the values of its first result column as text, in row order; a query with
// no rows gives an empty list.
QStringList column(Connection &db, const QString &sql)
{
    Statement q(db, sql);
    q.open();
    QStringList values;
    // The column name is read from the result, so callers can pass any SELECT without an alias;
    // value(0) gives an empty name when there are no columns.
    const QString name = q.columns().value(0);
    for (; !q.eof(); q.next())
        values << q.text(name);
    return values;
}

// Keeps letters and digits only, so "AB-12.3 4" becomes "AB1234"; the mix uses it for the code
// forms typed without separators.
QString compact(const QString &code)
{
    QString out;
    for (QChar c : code)
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

QStringList words(const QString &name)
{
    // Skipping empty parts keeps doubled spaces from giving empty words, which would make the name
    // prefix or the two-word text empty.
    return name.split(u' ', Qt::SkipEmptyParts);
}

// The mix, drawn from every n-th item so that it is the same for the same catalogue.
std::vector<Search> makeMix(Connection &db)
{
    std::vector<Search> mix;
    // Appends a Search with only kind and text set and returns a pointer so the caller can add one
    // more filter; the pointer must be used before the next add, since push_back may move the
    // vector's elements.
    const auto add = [&](const QString &kind, const QString &metin) {
        Search s;
        s.kind = kind;
        s.metin = metin;
        mix.push_back(s);
        return &mix.back();
    };
    // The rowid remainder picks the same spread-out rows from the same file, so two runs on one
    // catalogue time the same searches; at most 40 items are drawn.
    Statement items(db, QStringLiteral("SELECT STOK_KODU, URETICI_KODU, STOK_ADI, MARKA FROM tb_stoksabit "
                                       "WHERE rowid % 24989 = 11 ORDER BY rowid LIMIT 40"));
    items.open();
    int i = 0;
    // i alternates the kinds per item: every item gives a stock-code search, even items the maker
    // code as printed and odd items its compact lower-case form.
    for (; !items.eof(); items.next(), ++i) {
        const QString code = items.text(QStringLiteral("STOK_KODU"));
        const QString maker = items.text(QStringLiteral("URETICI_KODU"));
        const QStringList name = words(items.text(QStringLiteral("STOK_ADI")));
        add(QStringLiteral("stock code"), code);
        if (i % 2 == 0)
            add(QStringLiteral("maker code as printed"), maker);
        else
            add(QStringLiteral("maker code, no separators"), compact(maker).toLower());
        // Partial codes come from half the items: i % 4 == 0 takes the first six characters of the
        // compact maker code, i % 4 == 2 the first seven of the stock code, and the other two
        // remainders add none.
        if (i % 4 == 0)
            add(QStringLiteral("partial code"), compact(maker).left(6));
        else if (i % 4 == 2)
            add(QStringLiteral("partial code"), code.left(7));
        // Two-word searches come only from even items whose name has at least two words,
        // lowercased, so the case folding of the search is exercised.
        if (i % 2 == 0 && name.size() >= 2)
            add(QStringLiteral("two-word name"), name.mid(0, 2).join(u' ').toLower());
        if (i % 4 == 1)
            add(QStringLiteral("name word prefix"), name.value(0).left(5));
        // The brand filter and the word come from the same item, pairing one name word with that
        // item's own MARKA.
        if (i % 4 == 3 && !name.isEmpty())
            add(QStringLiteral("brand + text"), name.value(0))->marka = items.text(QStringLiteral("MARKA"));
    }
    // Even positions search the OEM number as printed and odd positions its compact form, so 30
    // numbers give 15 of each.
    const QStringList oems = column(db, QStringLiteral("SELECT OEM_NO FROM tb_stokoem WHERE rowid % 49999 = 5 LIMIT 30"));
    for (int k = 0; k < oems.size(); ++k)
        add(k % 2 ? QStringLiteral("OEM, no separators") : QStringLiteral("OEM as printed"),
            k % 2 ? compact(oems[k]) : oems[k]);

    // One-word names: the kinds of the catalogue, from the broadest down.
    const QStringList kinds = {QStringLiteral("FİLTRESİ"), QStringLiteral("BALATASI"), QStringLiteral("amortisör"),
                               QStringLiteral("Disk"),     QStringLiteral("RULMANI"),  QStringLiteral("buji"),
                               QStringLiteral("TERMOSTAT"), QStringLiteral("Radyatör"), QStringLiteral("KAYIŞ"),
                               QStringLiteral("ampul"),    QStringLiteral("SİLECEK"),  QStringLiteral("akü"),
                               QStringLiteral("ROTİL"),    QStringLiteral("pompası"),  QStringLiteral("conta"),
                               QStringLiteral("FREN"),     QStringLiteral("ön"),       QStringLiteral("ARKA"),
                               QStringLiteral("debriyaj"), QStringLiteral("SENSÖRÜ")};
    // Each entry becomes a one-word search; the brand, status and campaign searches below reuse
    // entries of this same list as their text.
    for (const QString &k : kinds)
        add(QStringLiteral("one-word name"), k);
    // Misspelt: a tb_robot correction and one letter off.
    for (const QString &k : {QStringLiteral("BALATTA"), QStringLiteral("AMORTISR"), QStringLiteral("RULMAM"),
                             QStringLiteral("TERMOSTTA"), QStringLiteral("RADYATORR")})
        add(QStringLiteral("misspelt word"), k);

    // For each vehicle make at most two models are taken; m counts pairs across all makes, so
    // pairs 0, 3, 6 and so on also carry the text "FREN" and the rest filter by vehicle alone.
    const QStringList makes = column(db, QStringLiteral("SELECT DISTINCT ARAC_MARKA FROM tb_stokarac ORDER BY 1"));
    int m = 0;
    for (const QString &make : makes) {
        const QStringList models = column(
            db, QStringLiteral("SELECT DISTINCT ARAC_MODEL FROM tb_stokarac WHERE ARAC_MARKA = '%1' ORDER BY 1").arg(make));
        for (int k = 0; k < std::min<int>(2, int(models.size())); ++k, ++m) {
            Search *s = add(QStringLiteral("vehicle make + model"), m % 3 == 0 ? QStringLiteral("FREN") : QString());
            s->aracMarka = make;
            s->aracModel = models[k];
        }
    }
    const QStringList brands = column(db, QStringLiteral("SELECT MARKA FROM VW_MARKA ORDER BY 1"));
    // Up to ten brands, each paired with one of the first six kinds in turn: the seventh brand (k
    // = 6) gets kinds[0] again.
    for (int k = 0; k < std::min<int>(10, int(brands.size())); ++k)
        add(QStringLiteral("brand + text"), kinds[k % 6])->marka = brands[k];
    const QStringList statuses = {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4"),
                                  QStringLiteral("S5")};
    // Ten status searches, S1 to S5 twice over, with text from the kinds list starting at its
    // fourth entry.
    for (int k = 0; k < 10; ++k)
        add(QStringLiteral("status + text"), kinds[(k + 3) % kinds.size()])->durum = statuses[k % statuses.size()];
    // Ten campaign searches: odd k searches kinds[k] with no brand, even k has no text and brand
    // k, which is empty when there are fewer brands, leaving the campaign filter alone.
    for (int k = 0; k < 10; ++k) {
        Search *s = add(QStringLiteral("campaign"), k % 2 ? kinds[k] : QString());
        s->kmp = true;
        if (k % 2 == 0)
            s->marka = brands.value(k);
    }
    return mix;
}

// Times one search the way the program runs it, counting prepare, bind and open; the parameters
// the mix never sets are bound empty or false.
Timing runIndexed(Connection &db, const Search &s, const QString &customer)
{
    QElapsedTimer t;
    t.start();
    Statement q(db, QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                                   ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
    q.bindText(QStringLiteral("METIN"), s.metin)
        .bindText(QStringLiteral("MARKA"), s.marka)
        .bindText(QStringLiteral("CARIKOD"), customer)
        .bindText(QStringLiteral("ANAGRUP"), QString())
        .bindText(QStringLiteral("ALTGRUP1"), QString())
        .bindText(QStringLiteral("ALTGRUP2"), QString())
        .bindText(QStringLiteral("ARACMARKA"), s.aracMarka)
        .bindText(QStringLiteral("ARACMODEL"), s.aracModel)
        .bindText(QStringLiteral("MUADIL"), QString())
        .bindText(QStringLiteral("TAMAMLAYICI"), QString())
        .bindText(QStringLiteral("STOKDURUM"), s.durum)
        .bindBool(QStringLiteral("KMP"), s.kmp)
        .bindBool(QStringLiteral("YENI"), false)
        .bindBool(QStringLiteral("ISPLASIYER"), false);
    q.open();
    // A braced list evaluates left to right, so the elapsed time is read before recordCount and
    // counting the rows is left out of the figure.
    return {t.nsecsElapsed() / 1e6, q.recordCount()};
}

// The naive search: every criterion as a condition on a scan of the catalogue, the text as
// LIKE '%text%' on the codes, the OEM numbers and the name; the status from VW_LISTE.
Timing runScan(Connection &db, const Search &s)
{
    // "1 = 1" lets every criterion be appended as an AND clause without tracking which condition
    // comes first.
    QString sql = QStringLiteral("SELECT v.* FROM VW_LISTE v WHERE 1 = 1");
    // The one :t parameter serves all four LIKE tests, so the text is bound once with its
    // wildcards.
    if (!s.metin.isEmpty())
        sql += QStringLiteral(" AND (v.stok_kodu LIKE :t OR v.URETICI_KODU LIKE :t OR v.stok_adi LIKE :t "
                              "OR EXISTS (SELECT 1 FROM tb_stokoem o WHERE o.STOK_KODU = v.stok_kodu AND o.OEM_NO LIKE :t))");
    if (!s.marka.isEmpty())
        sql += QStringLiteral(" AND v.MARKA = :marka");
    if (!s.aracMarka.isEmpty())
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM tb_stokarac a WHERE a.STOK_KODU = v.stok_kodu "
                              "AND a.ARAC_MARKA = :am AND a.ARAC_MODEL = :model)");
    if (s.kmp)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM tb_kampanya k WHERE k.STOK_KODU = v.stok_kodu "
                              "AND k.BITIS_ZAMANI >= strftime('%Y-%m-%d %H:%M:%f','now','localtime'))");
    if (!s.durum.isEmpty())
        sql += QStringLiteral(" AND v.stok_durum = :durum");
    sql += QStringLiteral(" LIMIT 2000");
    // The clock starts after the SQL text is built, so only preparing, binding and running the
    // scan are timed, matching runIndexed.
    QElapsedTimer t;
    t.start();
    Statement q(db, sql);
    if (!s.metin.isEmpty())
        q.bindText(QStringLiteral("t"), QLatin1Char('%') + s.metin + QLatin1Char('%'));
    if (!s.marka.isEmpty())
        q.bindText(QStringLiteral("marka"), s.marka);
    if (!s.aracMarka.isEmpty())
        q.bindText(QStringLiteral("am"), s.aracMarka).bindText(QStringLiteral("model"), s.aracModel);
    // The status "Sn" is mapped by its digit to an entry of this list, so "S3" gives index 3 and
    // binds "3YOL"; entry 0 is empty.
    if (!s.durum.isEmpty())
        q.bindText(QStringLiteral("durum"), QStringList{QString(), QStringLiteral("1VAR"), QStringLiteral("2KRT"),
                                                        QStringLiteral("3YOL"), QStringLiteral("4SU"),
                                                        QStringLiteral("5YOK")}[s.durum.mid(1).toInt()]);
    q.open();
    return {t.nsecsElapsed() / 1e6, q.recordCount()};
}

// Sums the page sizes that SQLite's dbstat table reports for every table and index named after the
// search index; TOTAL gives 0.0 rather than NULL for a name with no pages.
double indexBytes(Connection &db)
{
    const QStringList names = column(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'index') "
                                                        "AND (name LIKE 'tb_stokarama%' OR name LIKE 'ix_stokarama%' "
                                                        "OR name LIKE 'sqlite_autoindex_tb_stokarama%')"));
    double bytes = 0;
    for (const QString &n : names) {
        Statement q(db, QStringLiteral("SELECT TOTAL(pgsize) AS b FROM dbstat WHERE name = :n"));
        q.bindText(QStringLiteral("n"), n);
        q.open();
        bytes += q.number(QStringLiteral("b"));
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: search_bench DATABASE [CUSTOMER] [--indexed-only]\n");
        return 2;
    }
    // The second argument is the customer only if it does not start with '-', so "search_bench DB
    // --indexed-only" keeps the default 120.01.
    const QString customer = args.size() > 2 && !args[2].startsWith(u'-') ? args[2] : QStringLiteral("120.01");
    installEmbeddedEngine();
    Connection db(QStringLiteral("bench"));
    db.open(embeddedConnectionText(args[1]));

    Statement count(db, QStringLiteral("SELECT COUNT(*) AS n FROM tb_stoksabit"));
    count.open();
    const std::vector<Search> mix = makeMix(db);
    std::printf("catalogue: %d items; mix: %zu searches for customer %s\n", count.integer(QStringLiteral("n")),
                mix.size(), qPrintable(customer));
    std::printf("search index on disk: %.1f MiB\n", indexBytes(db) / 1048576.0);

    // A first pass reads the pages into the cache, as a running server has them.
    for (const Search &s : mix)
        runIndexed(db, s, customer);
    // The timed pass; indexed[i] belongs to mix[i], which the summary loop below relies on.
    std::vector<Timing> indexed;
    for (const Search &s : mix)
        indexed.push_back(runIndexed(db, s, customer));
    // --indexed-only leaves the slow scan out while tuning; the scan figures are then zero.
    const bool scan = !args.contains(QStringLiteral("--indexed-only"));
    // scanned always gets one entry per search, zeroed when skipped, so the loop below can index
    // it alongside indexed.
    std::vector<Timing> scanned;
    for (const Search &s : mix)
        scanned.push_back(scan ? runScan(db, s) : Timing());

    std::vector<double> ms, scanMs, rows;
    // std::map orders by kind, so the per-kind table prints in alphabetical order of the kind
    // labels.
    std::map<QString, std::vector<double>> byKind;
    std::map<QString, std::vector<int>> rowsByKind;
    double total = 0, scanTotal = 0;
    std::size_t broadest = 0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        ms.push_back(indexed[i].ms);
        scanMs.push_back(scanned[i].ms);
        rows.push_back(indexed[i].rows);
        total += indexed[i].ms;
        scanTotal += scanned[i].ms;
        byKind[mix[i].kind].push_back(indexed[i].ms);
        rowsByKind[mix[i].kind].push_back(indexed[i].rows);
    }
    // The broadest search: the one-word name that the most items match.
    qint64 broadestMatches = -1;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        if (mix[i].kind != QLatin1String("one-word name"))
            continue;
        // Counts full-text matches of each one-word search as a quoted, folded prefix phrase; the
        // strict > keeps the first of equal counts, and broadest stays 0 if the mix has no
        // one-word name.
        Statement q(db, QStringLiteral("SELECT COUNT(*) AS n FROM tb_stokarama_fts WHERE tb_stokarama_fts MATCH :q"));
        q.bindText(QStringLiteral("q"), QLatin1Char('"') + foldForComparison(mix[i].metin) + QStringLiteral("\"*"));
        q.open();
        if (q.bigInteger(QStringLiteral("n")) > broadestMatches) {
            broadestMatches = q.bigInteger(QStringLiteral("n"));
            broadest = i;
        }
    }
    std::printf("\n%-28s %6s %10s %10s %10s\n", "kind", "count", "median ms", "max ms", "rows (med)");
    for (const auto &[kind, list] : byKind) {
        // The row counts are copied into doubles because percentile takes a vector of doubles.
        std::vector<double> r(rowsByKind[kind].begin(), rowsByKind[kind].end());
        std::printf("%-28s %6zu %10.2f %10.2f %10.0f\n", qPrintable(kind), list.size(), percentile(list, 0.5),
                    *std::max_element(list.begin(), list.end()), percentile(r, 0.5));
    }
    std::printf("\nindexed search (ap_Liste): median %.2f ms, p95 %.2f ms, max %.2f ms; rows median %.0f, p95 %.0f, "
                "max %.0f\n",
                percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1.0), percentile(rows, 0.5),
                percentile(rows, 0.95), percentile(rows, 1.0));
    std::printf("broadest one-word name \"%s\" (%lld items match): %.2f ms, %d rows returned\n",
                qPrintable(mix[broadest].metin), static_cast<long long>(broadestMatches), indexed[broadest].ms,
                indexed[broadest].rows);
    std::printf("plain LIKE '%%text%%' scan:     median %.2f ms, p95 %.2f ms, max %.2f ms\n", percentile(scanMs, 0.5),
                percentile(scanMs, 0.95), percentile(scanMs, 1.0));
    // With --indexed-only the scan figures are zero, so both ratios print as 0.0.
    std::printf("scan / index: %.1fx by median, %.1fx by total time (%.2f s against %.2f s)\n",
                percentile(scanMs, 0.5) / percentile(ms, 0.5), scanTotal / total, scanTotal / 1000, total / 1000);
    return 0;
}
