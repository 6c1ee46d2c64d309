// The catalogue search and its criteria lists and hints.
//
// ap_Liste / ap_ListeNew find items in tiers, best first, until the row limit of
// tb_sunucu_ayar (ARAMA_SATIR_SINIRI, default 2000) is reached:
//   0 the quick text is a whole code (stock, maker, OEM or previous code; separators and
//     case ignored), 1 a code starts with it, 2 the item name holds every typed word as a
//     whole word, 3 as word beginnings; tb_robot corrections count as the typed word.
//   4 only when nothing above matched: a word with one letter wrong, missing, extra or
//     swapped stands for the indexed words it is that close to.
// Every other criterion filters each tier. Without a quick text the filters alone choose
// the items, in the order of the list they are read from. The rows of the found items
// are then computed for the customer in one statement.
//
// The statements run on SQLite directly: they are SQLite's own (FTS5, json_each) and the
// largest answers are read faster without the data layer's conversions.
#include "CompatFunctions.h"
#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Statement.h"
#include "procedures/SearchIndex.h"
#include "procedures/SqliteQuery.h"
#include "procedures/StockStatus.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

using Type = ProcedureParameter::Type;

// Removed from codes; the same list as the normalisation in schema step 0005.
const QString kCodeSeparators = QStringLiteral(" \t.-/\\_,;:'\"()+*#");

constexpr int kDefaultRowLimit = 2000;
constexpr int kMaxRowLimit = 100000;
// Bounds on the work one quick text can cause.
constexpr int kMaxWords = 12;
constexpr int kMaxWordLength = 40;
constexpr int kMaxCodeLength = 60;
constexpr int kMinCodePrefix = 3;
constexpr int kMinFuzzyLength = 4;

using Query = SqliteQuery;

QString sqlNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return formatSqlDateTime({now.date(), now.time().msecsSinceStartOfDay()});
}

// ---- What was asked ---------------------------------------------------------------------

// The stock status filter values of the search page and the codes they stand for.
const QHash<QString, QString> &statusFilters()
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("S1"), QStringLiteral("1VAR")}, {QStringLiteral("S2"), QStringLiteral("2KRT")},
        {QStringLiteral("S3"), QStringLiteral("3YOL")}, {QStringLiteral("S4"), QStringLiteral("4SU")},
        {QStringLiteral("S5"), QStringLiteral("5YOK")}, {QStringLiteral("S6"), QStringLiteral("3ARA")},
        {QStringLiteral("S7"), QStringLiteral("3MAL")},
    };
    return map;
}

// The stock codes of an SQL value list as the client writes it: 'A','B' or ('A','B').
// Read as data, never run. Anything that is not a quoted literal is skipped.
QStringList parseValueList(const QString &text)
{
    QStringList codes;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i] != u'\'') {
            ++i;
            continue;
        }
        QString value;
        ++i;
        bool closed = false;
        while (i < n) {
            if (text[i] == u'\'') {
                if (i + 1 < n && text[i + 1] == u'\'') {
                    value += u'\'';
                    i += 2;
                    continue;
                }
                ++i;
                closed = true;
                break;
            }
            value += text[i++];
        }
        if (closed)
            codes << value.trimmed();
    }
    return codes;
}

struct Criteria {
    QString text;
    QString marka, cariKod, anaGrup, altGrup1, altGrup2, aracMarka, aracModel;
    std::optional<qint64> muadil;        // set: only that equivalent group (0: nothing)
    std::optional<QStringList> members;  // set: only these stock codes
    QString status;                      // a status code, or empty for any
    bool statusChosen = false;           // any status item, the blank one too, was chosen
    bool kampanya = false, yeni = false, plasiyer = false;

    bool hasFilter() const
    {
        return !marka.isEmpty() || !anaGrup.isEmpty() || !altGrup1.isEmpty() || !altGrup2.isEmpty()
               || !aracMarka.isEmpty() || !aracModel.isEmpty() || muadil || members || statusChosen || kampanya
               || yeni;
    }
};

Criteria readCriteria(const ProcedureContext &ctx)
{
    Criteria c;
    c.text = ctx.text(QStringLiteral("METIN")).trimmed();
    c.marka = ctx.text(QStringLiteral("MARKA")).trimmed();
    c.cariKod = ctx.text(QStringLiteral("CARIKOD")).trimmed();
    c.anaGrup = ctx.text(QStringLiteral("ANAGRUP")).trimmed();
    c.altGrup1 = ctx.text(QStringLiteral("ALTGRUP1")).trimmed();
    c.altGrup2 = ctx.text(QStringLiteral("ALTGRUP2")).trimmed();
    c.aracMarka = ctx.text(QStringLiteral("ARACMARKA")).trimmed();
    c.aracModel = ctx.text(QStringLiteral("ARACMODEL")).trimmed();
    const QString muadil = ctx.text(QStringLiteral("MUADIL")).trimmed();
    if (!muadil.isEmpty()) {
        bool ok = false;
        const qint64 id = muadil.toLongLong(&ok);
        c.muadil = ok && id > 0 ? id : 0;
    }
    const QString members = ctx.text(QStringLiteral("TAMAMLAYICI")).trimmed();
    if (!members.isEmpty())
        c.members = parseValueList(members);
    // " " is the blank status item: any status, but a criterion all the same.
    const QString durum = ctx.text(QStringLiteral("STOKDURUM"));
    c.statusChosen = !durum.isEmpty();
    c.status = statusFilters().value(durum.trimmed().toUpper());
    c.kampanya = ctx.boolean(QStringLiteral("KMP"));
    c.yeni = ctx.boolean(QStringLiteral("YENI"));
    c.plasiyer = ctx.boolean(QStringLiteral("ISPLASIYER"));
    return c;
}

// ---- Shared SQL pieces ------------------------------------------------------------------

const QString kBalance = QStringLiteral("CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END");

const QString kOpenPurchase = QStringLiteral(
    "p.STHAR_GCKOD = 'G' AND p.STHAR_HTUR = 'H' AND p.STHAR_GCMIK > p.FIRMA_DOVTUT");

const QString kCurrentCampaign = QStringLiteral(
    "IFNULL(k.BASLAMA_ZAMANI, '') <= :simdi AND IFNULL(k.BITIS_ZAMANI, '9999') >= :simdi");

// stockStatusSql(); statusCode() is the same rule for the rows.
QString statusSql()
{
    return stockStatusSql();
}

// Filters the caller applies in its own way, so filterSql() leaves them out.
enum class Applied { None, Vehicle, Campaign, VehicleAndCampaign };

// Conditions every item of a status meets, checked before the status itself: a rare
// status then costs a look at the item or one lookup instead of the whole rule. The
// lookups compare the stock code with `key`, which may be a column read before the item
// (the name index's own code), so that most items are turned away before being read.
QString statusPrecheck(const QString &status, const QString &key)
{
    const QString openPurchase =
        QStringLiteral("EXISTS (SELECT 1 FROM TBLSIPATRA p WHERE p.STOK_KODU = %1 AND %2)").arg(key, kOpenPurchase);
    // Without a positive balance or an open purchase order the item alone decides.
    const QString itemDecides = QStringLiteral(
        " AND NOT EXISTS (SELECT 1 FROM tb_stokarama_ozet o WHERE o.STOK_KODU = %1 "
        "AND (o.BAKIYE > 0 OR o.ACIK_TESTAR IS NOT NULL))").arg(key);
    if (status == QLatin1String("3YOL") || status == QLatin1String("3MAL"))
        return QStringLiteral(" AND ") + openPurchase;
    if (status == QLatin1String("4SU"))
        return itemDecides + QStringLiteral(" AND s.TEDARIKCI_STOK = 1");
    if (status == QLatin1String("3ARA"))
        return itemDecides + QStringLiteral(" AND s.SATIS_FIAT1 <= 0 AND NOT IFNULL(s.TEDARIKCI_STOK = 1, 0)");
    if (status == QLatin1String("5YOK"))
        return itemDecides
               + QStringLiteral(" AND NOT IFNULL(s.TEDARIKCI_STOK = 1, 0) AND NOT IFNULL(s.SATIS_FIAT1 <= 0, 0)");
    return QString();
}

// The filters on item s, each with its own bound value; without those the caller applies.
// The lists keyed by stock code compare it with `key`, the status lookups with `statusKey`.
QString filterSql(const Criteria &c, Applied applied = Applied::None, const QString &key = QStringLiteral("s.STOK_KODU"),
                  const QString &statusKey = QStringLiteral("s.STOK_KODU"))
{
    const bool vehicleApplied = applied == Applied::Vehicle || applied == Applied::VehicleAndCampaign;
    const bool campaignsRead = applied == Applied::Campaign || applied == Applied::VehicleAndCampaign;
    QString sql;
    if (!c.marka.isEmpty())
        sql += QStringLiteral(" AND s.MARKA = :marka");
    if (!c.anaGrup.isEmpty())
        sql += QStringLiteral(" AND s.ANA_GRUP LIKE :anagrup");
    if (!c.altGrup1.isEmpty())
        sql += QStringLiteral(" AND s.ALT_GRUP1 = :altgrup1");
    if (!c.altGrup2.isEmpty())
        sql += QStringLiteral(" AND s.ALT_GRUP2 = :altgrup2");
    if ((!c.aracMarka.isEmpty() || !c.aracModel.isEmpty()) && !vehicleApplied) {
        QStringList on;
        if (!c.aracMarka.isEmpty())
            on << QStringLiteral("r.ARAC_MARKA = :aracmarka");
        if (!c.aracModel.isEmpty())
            on << QStringLiteral("r.ARAC_MODEL = :aracmodel");
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM tb_stokarac r WHERE r.STOK_KODU = %1 AND %2)")
                   .arg(key, on.join(QStringLiteral(" AND ")));
    }
    if (c.muadil)
        sql += QStringLiteral(" AND s.MUADILID = :muadil AND s.MUADILID <> 0");
    if (c.members)
        sql += QStringLiteral(" AND %1 IN (SELECT value FROM json_each(:uyeler))").arg(key);
    if (c.yeni)
        sql += QStringLiteral(" AND s.YENIURUN = 'E'");
    if (c.kampanya && !campaignsRead)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM tb_kampanya k WHERE k.STOK_KODU = %1 AND %2)")
                   .arg(key, kCurrentCampaign);
    if (!c.status.isEmpty())
        sql += statusPrecheck(c.status, statusKey) + QStringLiteral(" AND (%1) = :durum").arg(statusSql());
    return sql;
}

QString jsonList(const QStringList &values)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

struct Clock {
    QString now, today, thisYear, lastYear;
};

Clock clockNow()
{
    const QDate d = QDate::currentDate();
    return {sqlNow(), formatSqlDateTime({d, 0}), formatSqlDateTime({QDate(d.year(), 1, 1), 0}),
            formatSqlDateTime({QDate(d.year() - 1, 1, 1), 0})};
}

void bindFilters(Query &q, const Criteria &c, const Clock &clock)
{
    q.bind(":marka", c.marka)
        .bind(":anagrup", c.anaGrup)
        .bind(":altgrup1", c.altGrup1)
        .bind(":altgrup2", c.altGrup2)
        .bind(":aracmarka", c.aracMarka)
        .bind(":aracmodel", c.aracModel)
        .bind(":muadil", c.muadil.value_or(0))
        .bind(":uyeler", c.members ? jsonList(*c.members) : QString())
        .bind(":durum", c.status)
        .bind(":simdi", clock.now)
        .bind(":bugun", clock.today);
}

// ---- Finding the items ------------------------------------------------------------------

// Items found so far, best first, at most `limit`.
class Found
{
public:
    explicit Found(int limit) : m_limit(limit) {}
    bool full() const { return int(m_codes.size()) >= m_limit; }
    bool isEmpty() const { return m_codes.isEmpty(); }
    const QStringList &codes() const { return m_codes; }
    void add(const QString &code)
    {
        if (!full() && !m_seen.contains(code.toUpper())) {
            m_seen.insert(code.toUpper());
            m_codes << code;
        }
    }
    // Steps through a statement whose first column is a stock code until the list is full.
    void take(Query &q)
    {
        while (!full() && q.step())
            add(q.text(0));
    }

private:
    int m_limit;
    QStringList m_codes;
    QSet<QString> m_seen;
};

int rowLimit(sqlite3 *db)
{
    Query q(db, QStringLiteral("SELECT DEGER FROM tb_sunucu_ayar WHERE AYAR_ADI = 'ARAMA_SATIR_SINIRI'"));
    if (!q.step())
        return kDefaultRowLimit;
    bool ok = false;
    const int n = q.text(0).trimmed().toInt(&ok);
    return ok && n > 0 ? std::min(n, kMaxRowLimit) : kDefaultRowLimit;
}

// Wrong spelling -> the right word, both as the name index folds them.
QHash<QString, QString> corrections(sqlite3 *db)
{
    QHash<QString, QString> map;
    Query q(db, QStringLiteral("SELECT d_kelime, y_kelime FROM tb_robot"));
    while (q.step()) {
        const QStringList right = searchWords(q.text(0));
        if (right.size() != 1)
            continue;
        for (const QString &wrong : searchWords(q.text(1)))
            if (wrong != right.first())
                map.insert(wrong, right.first());
    }
    return map;
}

QString ftsTerm(const QString &word, bool prefix)
{
    // Words hold only letters and digits, so quoting needs no escapes.
    return QLatin1Char('"') + word + QLatin1Char('"') + (prefix ? QStringLiteral("*") : QString());
}

// One FTS5 query: every word in the name, each as itself or any of its alternatives; with
// a brand, also the brand's words (the caller still compares the brand itself).
QString ftsQuery(const QList<QStringList> &alternatives, bool prefix, const QString &brand)
{
    QStringList parts;
    for (const QStringList &words : alternatives) {
        QStringList terms;
        for (const QString &w : words)
            terms << ftsTerm(w, prefix && w.size() > 1);
        parts << (terms.size() == 1 ? terms.first() : QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    }
    QString query = QStringLiteral("AD : (%1)").arg(parts.join(QStringLiteral(" AND ")));
    const QStringList brandWords = searchWords(brand);
    if (!brandWords.isEmpty())
        query += QStringLiteral(" AND MARKA : \"%1\"").arg(brandWords.join(u' '));
    return query;
}

// Whether a filter reads the item itself rather than only lists keyed by its stock code.
bool filtersReadItem(const Criteria &c)
{
    return !c.marka.isEmpty() || !c.anaGrup.isEmpty() || !c.altGrup1.isEmpty() || !c.altGrup2.isEmpty() || c.muadil
           || c.yeni || !c.status.isEmpty();
}

// The name index's own code of the item stands for the item when no filter reads the
// item: the triggers keep the two the same, and a match costs one lookup less.
void findByName(sqlite3 *db, const QString &match, const QString &filters, const Criteria &c, const Clock &clock,
                Found &found)
{
    const bool readItem = filtersReadItem(c);
    Query q(db, QStringLiteral("SELECT %1.STOK_KODU FROM tb_stokarama_fts f "
                               "CROSS JOIN tb_stokarama_ad a ON a.ID = f.rowid%2 "
                               "WHERE tb_stokarama_fts MATCH :eslesme%3 ORDER BY f.rowid")
                    .arg(readItem ? QStringLiteral("s") : QStringLiteral("a"),
                         readItem ? QStringLiteral(" CROSS JOIN tb_stoksabit s ON s.STOK_KODU = a.STOK_KODU") : QString(),
                         filters));
    q.bind(":eslesme", match);
    bindFilters(q, c, clock);
    found.take(q);
}

bool wordIndexed(sqlite3 *db, const QString &word)
{
    Query q(db, QStringLiteral("SELECT 1 FROM tb_stokarama_kelime WHERE col = 'AD' AND term >= :w AND term < :son LIMIT 1"));
    q.bind(":w", word).bind(":son", word + QChar(0xFFFF));
    return q.step();
}

// Indexed words one edit away from word: a letter deleted, replaced, inserted or two
// neighbours swapped.
QStringList nearWords(sqlite3 *db, const QString &word)
{
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QSet<QString> candidates;
    for (qsizetype i = 0; i <= word.size(); ++i) {
        if (i < word.size()) {
            candidates.insert(word.left(i) + word.mid(i + 1));
            if (i + 1 < word.size())
                candidates.insert(word.left(i) + word[i + 1] + word[i] + word.mid(i + 2));
        }
        for (QChar ch : alphabet) {
            if (i < word.size())
                candidates.insert(word.left(i) + ch + word.mid(i + 1));
            candidates.insert(word.left(i) + ch + word.mid(i));
        }
    }
    candidates.remove(word);
    Query q(db, QStringLiteral("SELECT 1 FROM tb_stokarama_kelime WHERE col = 'AD' AND term = :w"));
    QStringList near;
    for (const QString &candidate : std::as_const(candidates)) {
        if (candidate.isEmpty())
            continue;
        q.reset();
        q.bind(":w", candidate);
        if (q.step())
            near << candidate;
    }
    std::sort(near.begin(), near.end());
    return near;
}

// Items of a vehicle or campaign list of moderate size are checked against the name index's
// matches as one set of stock codes read once, instead of a lookup per match: a rare
// vehicle combined with a common word would otherwise look up every item with that word.
constexpr int kMaxFilterSet = 50000;

bool fewerThan(sqlite3 *db, const QString &from, const Criteria &c, const Clock &clock, int limit)
{
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 LIMIT %2)").arg(from).arg(limit));
    bindFilters(q, c, clock);
    return q.step() && q.integer(0) < limit;
}

// The filters of the name tiers: filterSql() with the small lists read as sets.
QString nameFilterSql(sqlite3 *db, const Criteria &c, const Clock &clock)
{
    QStringList vehicle;
    if (!c.aracMarka.isEmpty())
        vehicle << QStringLiteral("d.ARAC_MARKA = :aracmarka");
    if (!c.aracModel.isEmpty())
        vehicle << QStringLiteral("d.ARAC_MODEL = :aracmodel");
    const QString vehicleFrom = QStringLiteral("tb_stokarac d WHERE ") + vehicle.join(QStringLiteral(" AND "));
    const QString campaignFrom = QStringLiteral("tb_kampanya k WHERE ") + kCurrentCampaign;
    const bool vehicleSet = !vehicle.isEmpty() && fewerThan(db, vehicleFrom, c, clock, kMaxFilterSet);
    const bool campaignSet = c.kampanya && fewerThan(db, campaignFrom, c, clock, kMaxFilterSet);
    QString sql = filterSql(c,
                            vehicleSet && campaignSet ? Applied::VehicleAndCampaign
                            : vehicleSet              ? Applied::Vehicle
                            : campaignSet             ? Applied::Campaign
                                                      : Applied::None,
                            filtersReadItem(c) ? QStringLiteral("s.STOK_KODU") : QStringLiteral("a.STOK_KODU"),
                            QStringLiteral("a.STOK_KODU"));
    // "+": the set is looked up per match, never used to drive the name index.
    const QString inSet = QStringLiteral(" AND +a.STOK_KODU IN (SELECT %2.STOK_KODU FROM %1 WHERE %3)");
    if (vehicleSet)
        sql += inSet.arg(QStringLiteral("tb_stokarac d"), QStringLiteral("d"), vehicle.join(QStringLiteral(" AND ")));
    if (campaignSet)
        sql += inSet.arg(QStringLiteral("tb_kampanya k"), QStringLiteral("k"), kCurrentCampaign);
    return sql;
}

QStringList findItems(sqlite3 *db, const Criteria &c, const Clock &clock)
{
    Found found(rowLimit(db));
    const QString filters = filterSql(c);

    if (c.text.isEmpty()) {
        // Read from the narrowest list that a filter names, in that list's order, so that
        // the search stops at the row limit instead of reading the whole list first.
        const bool byVehicle = !c.aracMarka.isEmpty() || !c.aracModel.isEmpty();
        const bool byCampaign = !byVehicle && c.kampanya;
        QString from = QStringLiteral("tb_stoksabit s");
        QString where = filterSql(c, byVehicle ? Applied::Vehicle : byCampaign ? Applied::Campaign : Applied::None);
        if (byVehicle) {
            from = QStringLiteral("tb_stokarac d CROSS JOIN tb_stoksabit s ON s.STOK_KODU = d.STOK_KODU");
            if (!c.aracMarka.isEmpty())
                where += QStringLiteral(" AND d.ARAC_MARKA = :aracmarka");
            if (!c.aracModel.isEmpty())
                where += QStringLiteral(" AND d.ARAC_MODEL = :aracmodel");
        } else if (byCampaign) {
            from = QStringLiteral("tb_kampanya k CROSS JOIN tb_stoksabit s ON s.STOK_KODU = k.STOK_KODU");
            where += QStringLiteral(" AND ") + kCurrentCampaign;
        }
        Query q(db, QStringLiteral("SELECT s.STOK_KODU FROM %1 WHERE 1%2").arg(from, where));
        bindFilters(q, c, clock);
        found.take(q);
        return found.codes();
    }

    const QString code = searchCodeKey(c.text);
    if (!code.isEmpty() && code.size() <= kMaxCodeLength) {
        // CROSS JOIN: the code index leads even when a filter has an index of its own.
        Query exact(db, QStringLiteral("SELECT s.STOK_KODU FROM tb_stokarama_kod k "
                                       "CROSS JOIN tb_stoksabit s ON s.STOK_KODU = k.STOK_KODU "
                                       "WHERE k.KOD = :kod%1 ORDER BY k.TUR, s.STOK_KODU")
                            .arg(filters));
        exact.bind(":kod", code);
        bindFilters(exact, c, clock);
        found.take(exact);
        if (code.size() >= kMinCodePrefix && !found.full()) {
            Query prefix(db, QStringLiteral("SELECT s.STOK_KODU FROM tb_stokarama_kod k "
                                            "CROSS JOIN tb_stoksabit s ON s.STOK_KODU = k.STOK_KODU "
                                            "WHERE k.KOD > :kod AND k.KOD < :son%1 ORDER BY k.KOD, k.STOK_KODU, k.TUR")
                                 .arg(filters));
            prefix.bind(":kod", code).bind(":son", code + QChar(0xFFFF));
            bindFilters(prefix, c, clock);
            found.take(prefix);
        }
    }

    QStringList words = searchWords(c.text);
    if (words.size() > kMaxWords)
        words.resize(kMaxWords);
    for (QString &w : words)
        w.truncate(kMaxWordLength);
    if (words.isEmpty() || found.full())
        return found.codes();

    const QString nameFilters = nameFilterSql(db, c, clock);
    const QHash<QString, QString> fixes = corrections(db);
    QList<QStringList> typed;
    for (const QString &w : words) {
        QStringList alternatives{w};
        if (const auto it = fixes.constFind(w); it != fixes.constEnd())
            alternatives << *it;
        typed << alternatives;
    }
    findByName(db, ftsQuery(typed, false, c.marka), nameFilters, c, clock, found);
    if (!found.full())
        findByName(db, ftsQuery(typed, true, c.marka), nameFilters, c, clock, found);
    if (!found.isEmpty())
        return found.codes();

    // Nothing at all: words that begin no indexed word stand for their near spellings.
    QList<QStringList> tolerant;
    bool changed = false;
    for (const QStringList &alternatives : std::as_const(typed)) {
        const QString &w = alternatives.first();
        if (alternatives.size() > 1 || w.size() < kMinFuzzyLength || wordIndexed(db, w)) {
            tolerant << alternatives;
            continue;
        }
        const QStringList near = nearWords(db, w);
        if (near.isEmpty())
            return found.codes();
        tolerant << near;
        changed = true;
    }
    if (changed)
        findByName(db, ftsQuery(tolerant, false, c.marka), nameFilters, c, clock, found);
    return found.codes();
}

// ---- The rows -------------------------------------------------------------------------

struct Customer {
    QString kosul;
    double carpan = 1.0;
    double klCarpan = 1.0;
};

Customer customer(sqlite3 *db, const QString &code)
{
    Customer c;
    Query q(db, QStringLiteral("SELECT KOSUL_KODU, CARICARPAN, kl_carpan FROM tb_carisabit WHERE cari_kod = :cari"));
    q.bind(":cari", code);
    if (q.step()) {
        c.kosul = q.text(0);
        c.carpan = q.isNull(1) || q.number(1) <= 0 ? 1.0 : q.number(1);
        c.klCarpan = q.isNull(2) || q.number(2) <= 0 ? 1.0 : q.number(2);
    }
    return c;
}

using Rates = std::array<double, 7>;

// The customer's discount rates per brand (folded); key "" is for every other brand.
QHash<QString, Rates> discountRates(sqlite3 *db, const QString &kosul)
{
    QHash<QString, Rates> rates;
    Query q(db, QStringLiteral("SELECT MARKA, ISK1, ISK2, ISK3, ISK4, ISK5, ISK6, ISK7 FROM tb_kosuldetay "
                               "WHERE KOSUL_KODU = :kosul"));
    q.bind(":kosul", kosul);
    while (q.step()) {
        Rates r{};
        for (int i = 0; i < 7; ++i)
            r[std::size_t(i)] = q.number(i + 1);
        rates.insert(foldForComparison(q.text(0).trimmed()), r);
    }
    return rates;
}

// The result columns, in order.
const QStringList kColumns = {
    QStringLiteral("IMG"),          QStringLiteral("stok_kodu"),     QStringLiteral("stok_adi"),
    QStringLiteral("STOKNOT"),      QStringLiteral("uretici_kodu"),  QStringLiteral("Marka"),
    QStringLiteral("ACIKLAMA"),     QStringLiteral("ACIKLAMA1"),     QStringLiteral("ACIKLAMA2"),
    QStringLiteral("STOKICON"),     QStringLiteral("arac_marka"),    QStringLiteral("muadil"),
    QStringLiteral("muadil_kod"),   QStringLiteral("tamamlayici"),   QStringLiteral("KMP_ACIKLAMA"),
    QStringLiteral("olcu_br1"),     QStringLiteral("br1_payda"),     QStringLiteral("br2_payda"),
    QStringLiteral("stok_durum"),   QStringLiteral("stok_durum1"),   QStringLiteral("stok_durum2"),
    QStringLiteral("TSTOKDURUM"),   QStringLiteral("GIRISMIK"),      QStringLiteral("CIKISMIK"),
    QStringLiteral("stok_bakiye"),  QStringLiteral("stok_bakiye1"),  QStringLiteral("stok_bakiye2"),
    QStringLiteral("stok_bakiye3"), QStringLiteral("KAMPANYA"),      QStringLiteral("DOV_FIAT"),
    QStringLiteral("DOVIZ_ACIKLAMA"), QStringLiteral("LISTE_FIAT"),  QStringLiteral("STOKPUAN"),
    QStringLiteral("STOKPUANDEGER"), QStringLiteral("oran1"),        QStringLiteral("oran2"),
    QStringLiteral("oran3"),        QStringLiteral("oran4"),         QStringLiteral("ORAN5"),
    QStringLiteral("ORAN6"),        QStringLiteral("ORAN7"),         QStringLiteral("netmaliyet"),
    QStringLiteral("KDVNETMALIYET"), QStringLiteral("sizin_fiat"),   QStringLiteral("raf_kodu"),
    QStringLiteral("RENK1"),        QStringLiteral("RENK2"),
};

// What the row statement reads per item, by position.
enum RowField {
    fImg, fKod, fAd, fNot, fUretici, fMarka, fAciklama, fAciklama1, fAciklama2, fArac, fMuadilKod, fTamamlayici,
    fBirim, fBr1, fBr2, fTedarikci, fDovFiat, fDoviz, fListe, fPuan, fPuanDeger, fRaf, fRenk1, fRenk2, fKdv,
    fAsgari, fBakiye, fTeslim, fAlim, fSepet, fKampanya, fMuadil, fResim
};

// One correlated lookup per value and item: on a found list of a few thousand items this
// is several times cheaper than grouping the movements of the list first. Several values
// of one lookup come packed in a text.
QString rowsSql(bool withPicture)
{
    return QStringLiteral(
               "WITH c AS (SELECT CAST(key AS INTEGER) AS sira, value AS kod FROM json_each(:kodlar)) SELECT "
               "EXISTS (SELECT 1 FROM TBLEVRAK v WHERE v.KOD = s.STOK_KODU), s.STOK_KODU, s.STOK_ADI, "
               "IFNULL(TRIM(s.STOK_NOT), '') <> '', s.URETICI_KODU, s.MARKA, s.ACIKLAMA, s.ACIKLAMA1, s.ACIKLAMA2, "
               "s.ARAC_MARKA, s.MUADILID, "
               "EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay t WHERE t.stok_kodu = s.STOK_KODU), "
               "s.OLCU_BR1, s.BR1_PAYDA, s.BR2_PAYDA, s.TEDARIKCI_STOK, s.DOV_FIAT, "
               "CASE WHEN s.DOVIZ_TIPI = 0 THEN '' ELSE (SELECT d.DOVIZ_ADI FROM TB_DOVIZ d WHERE d.DOVIZ_ID = s.DOVIZ_TIPI) "
               "END, s.SATIS_FIAT1, s.PUAN, s.PUAN_DEGERI, s.RAF_KODU, s.RENK1, s.RENK2, s.KDV_ORANI, s.ASGARI_STOK, "
               // all warehouses, warehouses 1, 2, 3, in, out
               "(SELECT TOTAL(%1) || ' ' || TOTAL(CASE WHEN h.DEPO_KODU = 1 THEN %1 END) || ' ' || "
               "TOTAL(CASE WHEN h.DEPO_KODU = 2 THEN %1 END) || ' ' || TOTAL(CASE WHEN h.DEPO_KODU = 3 THEN %1 END) || ' ' || "
               "TOTAL(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK END) || ' ' || "
               "TOTAL(CASE WHEN h.STHAR_GCKOD = 'C' THEN h.STHAR_GCMIK END) FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU), "
               "(SELECT MIN(IFNULL(p.STHAR_TESTAR, '9999')) FROM TBLSIPATRA p WHERE p.STOK_KODU = s.STOK_KODU AND %2), "
               // the customer's sales lines (invoices, waybills): 10 this year, 1 last year
               "(SELECT MAX(h.STHAR_TARIH >= :buyil) * 10 + MAX(h.STHAR_TARIH < :buyil) FROM TBLSTHAR h "
               "WHERE h.STHAR_CARIKOD = :cari AND h.STOK_KODU = s.STOK_KODU AND h.STHAR_TARIH >= :gecenyil "
               "AND h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3')), "
               "EXISTS (SELECT 1 FROM tb_sepet t WHERE t.cari_kodu = :cari AND t.stok_kodu = s.STOK_KODU), "
               "(SELECT k.KAMPANYA_TIPI || ' ' || k.KMP_FIAT || ' ' || k.KMP_ISK FROM tb_kampanya k "
               "WHERE k.STOK_KODU = s.STOK_KODU AND %3 ORDER BY k.BASLAMA_ZAMANI DESC LIMIT 1), "
               "%5%4 "
               "FROM c CROSS JOIN tb_stoksabit s ON s.STOK_KODU = c.kod")
        .arg(kBalance, kOpenPurchase, kCurrentCampaign,
             withPicture ? QStringLiteral(", (SELECT v.BILGI FROM TBLEVRAK v WHERE v.KOD = s.STOK_KODU "
                                          "AND (v.DOSYAADI LIKE '%.jpg' OR v.DOSYAADI LIKE '%.jpeg') "
                                          "ORDER BY v.SIRA LIMIT 1)")
                         : QString(),
             equivalentStateSql());
}

// The stock status of a balance, the rule of statusSql() for the status filter.
QString statusCode(double balance, double critical, const QString &delivery, const QString &today, bool supplier,
                   double price)
{
    if (balance > std::max(critical, 0.0))
        return QStringLiteral("1VAR");
    if (balance > 0)
        return QStringLiteral("2KRT");
    if (!delivery.isEmpty())
        return delivery <= today ? QStringLiteral("3MAL") : QStringLiteral("3YOL");
    if (supplier)
        return QStringLiteral("4SU");
    if (price <= 0)
        return QStringLiteral("3ARA");
    return QStringLiteral("5YOK");
}

QList<double> numbers(const QString &packed, int count)
{
    QList<double> values;
    const QStringList parts = packed.split(u' ');
    for (int i = 0; i < count; ++i)
        values << parts.value(i).toDouble();
    return values;
}

// basketExtras: the item's VAT rate and the status of warehouse 1 follow the columns.
ResultSet itemRows(sqlite3 *db, const QStringList &codes, const Criteria &c, const Clock &clock, bool withPicture,
                   bool basketExtras = false)
{
    ResultSet rs;
    rs.columns = kColumns;
    if (withPicture)
        rs.columns << QStringLiteral("STOK_IMG");
    if (basketExtras)
        rs.columns << QStringLiteral("KDV_ORANI") << QStringLiteral("stok_durum3");
    if (codes.isEmpty())
        return rs;

    const Customer cari = customer(db, c.cariKod);
    const QHash<QString, Rates> rates = discountRates(db, cari.kosul);
    const Rates none{};
    const Rates &otherBrands = rates.contains(QString()) ? rates[QString()] : none;
    // A salesman's own multiplier is on his login, which the search is not told.
    const double userMultiplier = c.plasiyer ? 1.0 : cari.klCarpan;

    Query q(db, rowsSql(withPicture));
    q.bind(":kodlar", jsonList(codes))
        .bind(":cari", c.cariKod)
        .bind(":simdi", clock.now)
        .bind(":buyil", clock.thisYear)
        .bind(":gecenyil", clock.lastYear);
    rs.rows.reserve(codes.size());
    while (q.step()) {
        const QList<double> stock = numbers(q.text(fBakiye), 6);
        const QString delivery = q.isNull(fTeslim) ? QString() : q.text(fTeslim);
        const bool supplier = q.integer(fTedarikci) == 1;
        const double critical = q.number(fAsgari), price = q.number(fListe);
        const auto status = [&](double balance) {
            return statusCode(balance, critical, delivery, clock.today, supplier, price);
        };
        const qint64 bought = q.integer(fAlim);
        QString icon;
        if (bought / 10)
            icon += u'1';
        if (bought % 10)
            icon += u'2';
        if (q.integer(fSepet))
            icon += u'3';
        const int muadil = int(q.integer(fMuadil));
        const QList<double> campaign = q.isNull(fKampanya) ? QList<double>{0, 0, 0} : numbers(q.text(fKampanya), 3);
        const int campaignKind = int(campaign[0]);

        const double listPrice = roundToKurus(price * cari.carpan);
        const auto found = rates.constFind(foldForComparison(q.text(fMarka).trimmed()));
        const Rates &r = found != rates.constEnd() ? *found : otherBrands;
        double netPrice = listPrice;
        for (double rate : r)
            netPrice *= 1 - rate / 100;
        if (campaignKind == 1 && campaign[1] > 0)
            netPrice = std::min(netPrice, campaign[1] * cari.carpan);
        else if (campaignKind == 2)
            netPrice *= 1 - campaign[2] / 100;
        netPrice = roundToKurus(netPrice);
        const double withVat = roundToKurus(netPrice * (1 + q.number(fKdv) / 100));

        QVariantList row;
        row.reserve(rs.columns.size());
        row << q.integer(fImg) << q.value(fKod) << q.value(fAd) << q.integer(fNot) << q.value(fUretici)
            << q.value(fMarka) << q.value(fAciklama) << q.value(fAciklama1) << q.value(fAciklama2) << icon
            << q.value(fArac) << muadil << q.integer(fMuadilKod) << q.integer(fTamamlayici)
            << (campaignKind ? 1 : 0) << q.value(fBirim) << q.integer(fBr1) << q.integer(fBr2) << status(stock[0])
            << status(stock[2]) << status(stock[3]) << (supplier ? QStringLiteral("1") : QStringLiteral("0"))
            << stock[4] << stock[5] << stock[0] << stock[1] << stock[2] << stock[3] << campaignKind
            << q.number(fDovFiat) << (q.isNull(fDoviz) ? QString() : q.text(fDoviz)) << listPrice
            << q.number(fPuan) << q.number(fPuanDeger);
        for (double rate : r)
            row << rate;
        row << netPrice << withVat << roundToKurus(withVat * userMultiplier) << q.value(fRaf) << q.integer(fRenk1)
            << q.integer(fRenk2);
        if (withPicture)
            row << q.value(fResim);
        if (basketExtras)
            row << q.number(fKdv) << status(stock[1]);
        rs.rows << row;
    }
    // Rank order, whatever order SQLite produced the rows in.
    QHash<QString, int> rank;
    for (int i = 0; i < codes.size(); ++i)
        rank.insert(codes[i].toUpper(), i);
    QList<std::pair<int, qsizetype>> order;
    order.reserve(rs.rows.size());
    for (qsizetype i = 0; i < rs.rows.size(); ++i)
        order.append({rank.value(rs.rows[i][fKod].toString().toUpper()), i});
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QVariantList> sorted;
    sorted.reserve(rs.rows.size());
    for (const auto &[r, i] : std::as_const(order))
        sorted.append(std::move(rs.rows[i]));
    rs.rows = std::move(sorted);
    return rs;
}

void apListe(ProcedureContext &ctx, bool withPicture)
{
    sqlite3 *db = sqliteHandle(ctx.connection().database());
    // A large catalogue is read all over: reading it mapped saves a copy per page.
    Query(db, QStringLiteral("PRAGMA mmap_size = 1073741824")).step();
    const Criteria c = readCriteria(ctx);
    const Clock clock = clockNow();
    // No criterion at all finds nothing rather than the whole catalogue.
    const QStringList codes = !c.text.isEmpty() || c.hasFilter() ? findItems(db, c, clock) : QStringList();
    ctx.setResult(itemRows(db, codes, c, clock, withPicture));
}

// ---- Criteria lists and hints -----------------------------------------------------------

void listOf(ProcedureContext &ctx, const QString &sql, const QVariantMap &values = {})
{
    Statement q(ctx.connection(), sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    ctx.setResult(q);
}

} // namespace

// ---- Priced rows for other procedures -------------------------------------------------

double roundToKurus(double v)
{
    return std::round(v * 100) / 100;
}

ResultSet customerItemRows(sqlite3 *db, const QStringList &codes, const QString &cariKod)
{
    Criteria c;
    c.cariKod = cariKod;
    return itemRows(db, codes, c, clockNow(), false, true);
}

// ---- The index ----------------------------------------------------------------------------

QString searchCodeKey(const QString &code)
{
    QString key = foldForComparison(code);
    key.removeIf([](QChar ch) { return kCodeSeparators.contains(ch); });
    return key;
}

QStringList searchWords(const QString &text)
{
    QStringList words;
    QString word;
    for (const QChar ch : foldForComparison(text)) {
        if (ch.isLetterOrNumber()) {
            word += ch;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

QList<SearchTrigger> searchIndexTriggers(sqlite3 *db)
{
    QList<SearchTrigger> list;
    Query q(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' "
                               "AND name LIKE 'tr!_stokarama!_%' ESCAPE '!' "
                               "AND tbl_name IN ('tb_stoksabit', 'tb_stokoem', 'TBLSTHAR', 'TBLSIPATRA') "
                               "ORDER BY name"));
    while (q.step())
        list.append({q.text(0), q.text(1)});
    return list;
}

qint64 rebuildSearchIndex(sqlite3 *db)
{
    for (const char *sql : {"DELETE FROM tb_stokarama_kod", "DELETE FROM tb_stokarama_ad",
                            "INSERT INTO tb_stokarama_fts (tb_stokarama_fts) VALUES ('delete-all')",
                            "DROP INDEX IF EXISTS ix_stokarama_kod_stok"}) {
        Query q(db, QString::fromLatin1(sql));
        q.step();
    }
    Query items(db, QStringLiteral("SELECT STOK_KODU, STOK_ADI, URETICI_KODU, ONCEKI_KOD, MARKA FROM tb_stoksabit "
                                   "ORDER BY STOK_KODU"));
    Query name(db, QStringLiteral("INSERT INTO tb_stokarama_ad (ID, STOK_KODU) VALUES (:id, :kod)"));
    Query fts(db, QStringLiteral("INSERT INTO tb_stokarama_fts (rowid, AD, MARKA) VALUES (:id, :ad, :marka)"));
    Query code(db, QStringLiteral("INSERT OR IGNORE INTO tb_stokarama_kod (KOD, STOK_KODU, TUR) VALUES (:kod, :stok, :tur)"));
    const auto addCode = [&](const QString &stock, const QString &raw, int kind) {
        if (raw.isEmpty())
            return;
        const QString key = searchCodeKey(raw);
        if (key.isEmpty())
            return;
        code.reset();
        code.bind(":kod", key).bind(":stok", stock).bind(":tur", qint64(kind));
        code.step();
    };
    qint64 id = 0;
    while (items.step()) {
        const QString stock = items.text(0);
        ++id;
        name.reset();
        name.bind(":id", id).bind(":kod", stock);
        name.step();
        fts.reset();
        fts.bind(":id", id).bind(":ad", foldForComparison(items.text(1))).bind(":marka", foldForComparison(items.text(4)));
        fts.step();
        addCode(stock, stock, 1);
        addCode(stock, items.text(2), 2);
        addCode(stock, items.text(3), 4);
    }
    Query oems(db, QStringLiteral("SELECT STOK_KODU, OEM_NO FROM tb_stokoem"));
    while (oems.step())
        addCode(oems.text(0), oems.text(1), 3);
    Query index(db, QStringLiteral("CREATE INDEX ix_stokarama_kod_stok ON tb_stokarama_kod (STOK_KODU)"));
    index.step();
    for (const char *sql : {"DELETE FROM tb_stokarama_ozet",
                            "INSERT OR REPLACE INTO tb_stokarama_ozet (STOK_KODU, BAKIYE, ACIK_TESTAR) "
                            "SELECT STOK_KODU, BAKIYE, ACIK_TESTAR FROM vw_stokarama_ozet"}) {
        Query q(db, QString::fromLatin1(sql));
        q.step();
    }
    return id;
}

void registerSearchProcedures()
{
    const QList<ProcedureParameter> listeParameters = {
        {QStringLiteral("METIN"), Type::Text},      {QStringLiteral("MARKA"), Type::Text},
        {QStringLiteral("CARIKOD"), Type::Text},    {QStringLiteral("ANAGRUP"), Type::Text},
        {QStringLiteral("ALTGRUP1"), Type::Text},   {QStringLiteral("ALTGRUP2"), Type::Text},
        {QStringLiteral("ARACMARKA"), Type::Text},  {QStringLiteral("ARACMODEL"), Type::Text},
        {QStringLiteral("MUADIL"), Type::Text},     {QStringLiteral("TAMAMLAYICI"), Type::Text},
        {QStringLiteral("STOKDURUM"), Type::Text},  {QStringLiteral("KMP"), Type::Boolean},
        {QStringLiteral("YENI"), Type::Boolean},    {QStringLiteral("ISPLASIYER"), Type::Boolean},
    };
    ProcedureRegistry::add({QStringLiteral("ap_Liste"), listeParameters, [](ProcedureContext &ctx) { apListe(ctx, false); }});
    ProcedureRegistry::add({QStringLiteral("ap_ListeNew"), listeParameters, [](ProcedureContext &ctx) { apListe(ctx, true); }});

    ProcedureRegistry::add({QStringLiteral("ap_Marka"), {}, [](ProcedureContext &ctx) {
                                listOf(ctx, QStringLiteral("SELECT MARKA FROM VW_MARKA ORDER BY MARKA"));
                            }});
    ProcedureRegistry::add({QStringLiteral("ap_AracMarka"), {}, [](ProcedureContext &ctx) {
                                listOf(ctx, QStringLiteral("SELECT DISTINCT ARAC_MARKA FROM tb_stokarac "
                                                           "WHERE IFNULL(ARAC_MARKA, '') <> '' ORDER BY ARAC_MARKA"));
                            }});
    ProcedureRegistry::add({QStringLiteral("ap_AracModel"), {{QStringLiteral("MARKA"), Type::Text}},
                            [](ProcedureContext &ctx) {
                                listOf(ctx,
                                       QStringLiteral("SELECT DISTINCT ARAC_MODEL FROM tb_stokarac WHERE ARAC_MARKA = :marka "
                                                      "AND IFNULL(ARAC_MODEL, '') <> '' ORDER BY ARAC_MODEL"),
                                       {{QStringLiteral("marka"), ctx.text(QStringLiteral("MARKA")).trimmed()}});
                            }});
    ProcedureRegistry::add({QStringLiteral("ap_AnaKategori"), {}, [](ProcedureContext &ctx) {
                                listOf(ctx, QStringLiteral("SELECT GRUP_KODU, GRUP_ADI FROM tb_urungrup WHERE SEVIYE = 1 "
                                                           "ORDER BY GRUP_KODU"));
                            }});
    // KOD is a LIKE pattern: the main group's code followed by "%".
    ProcedureRegistry::add({QStringLiteral("ap_AltKategori"), {{QStringLiteral("KOD"), Type::Text}},
                            [](ProcedureContext &ctx) {
                                listOf(ctx,
                                       QStringLiteral("SELECT GRUP_KODU, GRUP_ADI FROM tb_urungrup WHERE SEVIYE = 2 "
                                                      "AND GRUP_KODU LIKE :kod ORDER BY GRUP_KODU"),
                                       {{QStringLiteral("kod"), ctx.text(QStringLiteral("KOD"))}});
                            }});
    ProcedureRegistry::add({QStringLiteral("ap_AltKategori2"), {}, [](ProcedureContext &ctx) {
                                listOf(ctx, QStringLiteral("SELECT GRUP_KODU, GRUP_ADI FROM tb_urungrup WHERE SEVIYE = 3 "
                                                           "ORDER BY GRUP_KODU"));
                            }});
    ProcedureRegistry::add({QStringLiteral("ap_GetStokBilgi"), {{QStringLiteral("STOKKODU"), Type::Text}},
                            [](ProcedureContext &ctx) {
                                listOf(ctx,
                                       QStringLiteral("SELECT STOK_NOT FROM tb_stoksabit WHERE STOK_KODU = :kod "
                                                      "AND IFNULL(TRIM(STOK_NOT), '') <> ''"),
                                       {{QStringLiteral("kod"), ctx.text(QStringLiteral("STOKKODU")).trimmed()}});
                            }});
    // Dealers and salesmen read the same supplier stock text.
    ProcedureRegistry::add({QStringLiteral("ap_TedarikciStokAciklama"),
                            {{QStringLiteral("STOKKODU"), Type::Text}, {QStringLiteral("PLASIYERMI"), Type::Boolean}},
                            [](ProcedureContext &ctx) {
                                listOf(ctx,
                                       QStringLiteral("SELECT TEDARIKCI_ACIKLAMA FROM tb_stoksabit WHERE STOK_KODU = :kod "
                                                      "AND TEDARIKCI_STOK = 1 AND IFNULL(TRIM(TEDARIKCI_ACIKLAMA), '') <> ''"),
                                       {{QStringLiteral("kod"), ctx.text(QStringLiteral("STOKKODU")).trimmed()}});
                            }});
}
