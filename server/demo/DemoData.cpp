/*
 * Fills a newly created, empty embedded SQLite central database with generated demo data, and
 * supplies the demo sign-ins. fillDemoDatabase first checks the connection, the options and that
 * the settings and stock tables are empty. It then switches SQLite to bulk-load settings and saves
 * the definitions of the bulk tables' secondary indexes and of the search-index triggers. Inside
 * one transaction it drops those indexes and triggers, lets demo::Writer write every table, and
 * recreates them after the load. demo::Writer keeps one BulkInsert per table and column list, a
 * seeded random source and per-day document counters; run() fixes the order in which its write
 * steps share them.
 */
#include "DemoData.h"
#include "DemoGunu.h"
#include "CompatFunctions.h"
#include "Connection.h"
#include "DbError.h"
#include "DemoWriter.h"
#include "ErpText.h"
#include "procedures/SearchIndex.h"

#include <QElapsedTimer>
#include <QStringList>

#include <sqlite3.h>

// Each entry gives the account code, the terminal, the plain password, whether the sign-in is on
// the salesman side, and a label for display.
QList<DemoSignIn> demoSignIns()
{
    return {
        {QStringLiteral("120.01"), 1, QStringLiteral("velmora1"), false, QStringLiteral("bayi, 1. terminal")},
        {QStringLiteral("120.01"), 2, QStringLiteral("velmora2"), false, QStringLiteral("bayi, 2. terminal")},
        {QStringLiteral("P001"), 1, QStringLiteral("plasiyer"), true, QStringLiteral("plasiyer")},
        {QStringLiteral("D001"), 1, QStringLiteral("destek"), true, QStringLiteral("satış destek (kullanıcı tipi 2)")},
    };
}

QString demoFirstPasswordDealer()
{
    // This code is not among the entries of demoSignIns.
    return QStringLiteral("120.02");
}

namespace {

// Tables the catalogue fills by the hundred thousand: their secondary indexes are built
// once at the end, which is cheaper than keeping them up to date row by row.
const char *const bulkTables[] = {"tb_stoksabit", "TBLSTSABIT", "tb_stokarac", "tb_stokoem", "TBLSTHAR",
                                  "TBLSIPATRA",   "tb_kampanya", "tb_tamamlayici_urundetay"};

struct Index {
    // The index name and its CREATE statement exactly as sqlite_master stores it, so the index can
    // be rebuilt by running that text again.
    QString name;
    QString sql;
};

QList<Index> secondaryIndexes(sqlite3 *db)
{
    // The table names are fixed literals, so quoting them into an IN list is enough. The filter on
    // sql IS NOT NULL leaves out the automatic indexes of UNIQUE and PRIMARY KEY constraints,
    // which SQLite gives no SQL text and which cannot be dropped. The list is ordered by name, so
    // the drop order and the rebuild order are the same on every run.
    QStringList quoted;
    for (const char *t : bulkTables)
        quoted << QStringLiteral("'%1'").arg(QLatin1String(t));
    const QString sql = QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                       "AND tbl_name IN (%1) ORDER BY name")
                            .arg(quoted.join(QLatin1Char(',')));
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    QList<Index> list;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        list.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                     QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)))});
    sqlite3_finalize(stmt);
    return list;
}

bool isEmpty(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    // Adds the row counts of the settings table and the stock table. Preparing the statement fails
    // if either table is missing, which is why the error asks for a database with the current
    // schema. If the step gives no row, the database counts as not empty.
    if (sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM tb_ayarlar) + (SELECT count(*) FROM tb_stoksabit)", -1,
                           &stmt, nullptr)
        != SQLITE_OK)
        throw DbError(QStringLiteral("Demo verisi yalnız güncel şemalı bir veritabanına yazılır: %1")
                          .arg(QString::fromUtf8(sqlite3_errmsg(db))));
    const bool empty = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int64(stmt, 0) == 0;
    sqlite3_finalize(stmt);
    return empty;
}

} // namespace

DemoSummary fillDemoDatabase(Connection &connection, const DemoOptions &options)
{
    if (!connection.isOpen() || !connection.isEmbedded())
        throw DbError(QStringLiteral("Demo verisi yalnız açık bir gömülü veritabanına yazılır."));
    if (options.items < 1)
        throw DbError(QStringLiteral("Demo kataloğunda en az bir ürün olmalı."));
    if (!options.today.isValid())
        throw DbError(QStringLiteral("Demo verisinin tarihi geçersiz."));
    sqlite3 *db = sqliteHandle(connection.database());
    if (!isEmpty(db))
        throw DbError(QStringLiteral("Veritabanı boş değil; demo verisi yalnız yeni bir veritabanına yazılır."));

    // Bulk settings: nothing is lost that a failed run would keep, since a failed fill
    // leaves a database that is thrown away.
    sqliteExec(db, "PRAGMA journal_mode=MEMORY");
    sqliteExec(db, "PRAGMA synchronous=OFF");
    // A negative cache_size is read in KiB, so -262144 gives a cache of 256 MiB during the load.
    sqliteExec(db, "PRAGMA cache_size=-262144");
    sqliteExec(db, "PRAGMA temp_store=MEMORY");

    // The definitions must be read before the DROP statements run, because they are the only
    // source of the SQL that recreates the objects.
    const QList<Index> indexes = secondaryIndexes(db);
    // The search index and the stock summary are built once from the loaded catalogue, not
    // row by row by their triggers.
    const QList<SearchTrigger> triggers = searchIndexTriggers(db);
    DemoSummary summary;
    try {
        // SQLite DDL is transactional, so the drops are undone together with the data if anything
        // later fails.
        sqliteExec(db, "BEGIN");
        for (const Index &i : indexes)
            sqliteExec(db, QStringLiteral("DROP INDEX %1").arg(i.name));
        for (const SearchTrigger &t : triggers)
            sqliteExec(db, QStringLiteral("DROP TRIGGER %1").arg(t.name));
        demo::Writer writer(db, options);
        writer.run();
        if (options.progress)
            options.progress(QStringLiteral("indexes"));
        // The indexes are recreated in one pass over the finished tables, inside the same
        // transaction.
        for (const Index &i : indexes)
            sqliteExec(db, i.sql);
        if (options.progress)
            options.progress(QStringLiteral("search index"));
        QElapsedTimer searchClock;
        searchClock.start();
        // The triggers are recreated only after the rebuild, so they react only to changes made
        // later and not to the rebuild itself.
        rebuildSearchIndex(db);
        for (const SearchTrigger &t : triggers)
            sqliteExec(db, t.sql);
        // elapsed() is in milliseconds. The figure covers the rebuild and the recreation of the
        // triggers.
        summary.searchIndexSeconds = searchClock.elapsed() / 1000.0;
        // The demo day is written inside the transaction, so a committed demo always carries its
        // day.
        demoGunuYaz(connection, options.today);
        summary.items = options.items;
        summary.rows = writer.rows();
        sqliteExec(db, "COMMIT");
    } catch (...) {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        throw;
    }
    // Runs only after COMMIT, because SQLite cannot change journal_mode inside a transaction. A
    // cache_size of -2000 is about 2 MB.
    sqliteExec(db, "PRAGMA optimize");
    sqliteExec(db, "PRAGMA cache_size=-2000");
    sqliteExec(db, "PRAGMA synchronous=FULL");
    sqliteExec(db, "PRAGMA journal_mode=WAL");
    return summary;
}

namespace demo {

// m_start is 1 January of the year before today's year. The shared random source is seeded with
// options.seed, so the same seed and day give the same data.
Writer::Writer(sqlite3 *db, const DemoOptions &options)
    : m_db(db), m_options(options), m_random(options.seed), m_today(options.today),
      m_start(QDate(options.today.year() - 1, 1, 1))
{
}

void Writer::run()
{
    // writeTrade runs after writeCatalogue, which fills m_items, m_codeOrder and m_popular for the
    // later steps.
    progress(QStringLiteral("settings"));
    writeSettings();
    writeOrganisation();
    writeGroups();
    writeCustomers();
    writeStaff();
    progress(QStringLiteral("catalogue"));
    writeCatalogue();
    writePictures();
    progress(QStringLiteral("documents"));
    writeTrade();
    progress(QStringLiteral("opening stock"));
    writeOpeningStock();
    progress(QStringLiteral("messages"));
    writeMessages();
    writeActivity();
    writeAging();
    writeBanners();
}

std::int64_t Writer::rows() const
{
    // Counts only the rows written through BulkInsert. Rows added by the search index rebuild and
    // by the demo day record are not included.
    std::int64_t n = 0;
    for (const auto &[name, t] : m_tables)
        n += t->rows();
    return n;
}

// One prepared statement per table and column list, made on first use.
BulkInsert &Writer::table(const char *name, std::initializer_list<const char *> columns)
{
    // The key is the table name followed by each column, for example
    // "tb_urungrup,GRUP_KODU,GRUP_ADI,SEVIYE". The same table used with another column list gets a
    // statement of its own. The BulkInsert lives behind a unique_ptr, so the reference returned
    // stays valid while its map entry exists.
    std::string key = name;
    for (const char *c : columns)
        key += std::string(",") + c;
    auto it = m_tables.find(key);
    if (it == m_tables.end())
        it = m_tables.emplace(key, std::make_unique<BulkInsert>(m_db, name, columns)).first;
    return *it->second;
}

QString Writer::date(const QDate &d)
{
    // Dates are written as midnight with milliseconds, in the text form the date columns use.
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

QString Writer::stamp(const QDate &d, int secondsOfDay)
{
    // The time of day is given in seconds. For example, 32525 gives 32525/3600 = 9 hours, 542 % 60
    // = 2 minutes and 5 seconds, so "09:02:05.000".
    return QStringLiteral("%1 %2:%3:%4.000")
        .arg(d.toString(QStringLiteral("yyyy-MM-dd")))
        .arg(secondsOfDay / 3600, 2, 10, QLatin1Char('0'))
        .arg(secondsOfDay / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(secondsOfDay % 60, 2, 10, QLatin1Char('0'));
}

QString Writer::erp(const QString &text) const
{
    return ErpKarakterCevir(text);
}

// Three letters, the year and nine digits: the form of the distributor's e-documents. The
// digits are the day of the year and that day's count, so numbers follow the dates
// whatever order the documents are made in.
QString Writer::documentNumber(const char *series, const QDate &d)
{
    // The counter is kept per series and per day and is incremented before use, so each day starts
    // at 1. The third document of day 45 in series S of year Y becomes S, then Y, then
    // "045000003".
    const int n = ++m_dailyNumbers[{series, d.toJulianDay()}];
    return QStringLiteral("%1%2%3%4")
        .arg(QLatin1String(series))
        .arg(d.year())
        .arg(d.dayOfYear(), 3, 10, QLatin1Char('0'))
        .arg(n, 6, 10, QLatin1Char('0'));
}

// Documents that are no e-documents: three letters and twelve digits.
QString Writer::serialNumber(const char *series, int n)
{
    // For example, n = 57 gives the series followed by "000000000057".
    return QStringLiteral("%1%2").arg(QLatin1String(series)).arg(n, 12, 10, QLatin1Char('0'));
}

QString Writer::uuid()
{
    // Two random 64-bit values, each padded to 16 hex digits, make 32 hex digits. Positions 12 and
    // 16 are skipped by the mid() calls and replaced by the fixed '4' and 'a', which carry the
    // version and variant marks. The result is upper-cased.
    const std::uint64_t a = m_random.next(), b = m_random.next();
    const QString hex = QStringLiteral("%1%2").arg(a, 16, 16, QLatin1Char('0')).arg(b, 16, 16, QLatin1Char('0'));
    return QStringLiteral("%1-%2-4%3-a%4-%5")
        .arg(hex.mid(0, 8), hex.mid(8, 4), hex.mid(13, 3), hex.mid(17, 3), hex.mid(20, 12))
        .toUpper();
}

void Writer::progress(const QString &text) const
{
    // Does nothing when no callback was given.
    if (m_options.progress)
        m_options.progress(text);
}

} // namespace demo
