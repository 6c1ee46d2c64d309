// The quick order pad: a list of typed codes matched in one call, through the search's
// code index, so that a code is understood exactly as the search understands it.
//
// ap_HizliSiparisEsle @KODLAR (a JSON array of the typed codes), @CARIKOD answers, for
// each code (SIRA, from 0), either the one item it names (ESLESME 'TAM'), the items it
// could name ('ADAY'), or, when it names none, the nearest codes of the index ('YAKIN'),
// each with the item's price, rules and stock status for the customer.
#include "CompatFunctions.h"
#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "procedures/SearchIndex.h"
#include "procedures/SqliteQuery.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

using Type = ProcedureParameter::Type;

// The search's own bound on a whole-code key.
constexpr int kMaxCodeLength = 60;
constexpr int kMinNearPrefix = 3;
constexpr int kMaxCandidates = 20;
constexpr int kMaxNear = 5;

struct Hit {
    QString stock;
    int kind = 0; // 1 stock code, 2 maker code, 3 OEM number, 4 previous code
};

struct Answer {
    QString match; // TAM, ADAY, YAKIN
    QList<Hit> hits;
};

Answer matchCode(SqliteQuery &exact, SqliteQuery &near, const QString &typed)
{
    Answer a;
    const QString key = searchCodeKey(typed);
    if (key.isEmpty() || key.size() > kMaxCodeLength)
        return a;

    exact.reset();
    exact.bind(":kod", key).bind(":sinir", qint64(kMaxCandidates));
    while (exact.step())
        a.hits.append({exact.text(0), int(exact.integer(1))});
    if (!a.hits.isEmpty()) {
        // The item's own code outranks another item's maker or OEM number that reads the same.
        const QString trimmed = typed.trimmed();
        QList<Hit> own;
        for (const Hit &h : std::as_const(a.hits)) {
            if (h.stock == trimmed)
                own = {h};
        }
        if (own.isEmpty()) {
            for (const Hit &h : std::as_const(a.hits)) {
                if (h.kind == 1)
                    own << h;
            }
        }
        if (own.size() == 1)
            a.hits = own;
        a.match = a.hits.size() == 1 ? QStringLiteral("TAM") : QStringLiteral("ADAY");
        return a;
    }

    // Nothing reads the same: the codes sharing the longest beginning with it.
    for (qsizetype n = key.size(); n >= kMinNearPrefix && a.hits.isEmpty(); --n) {
        const QString prefix = key.left(n);
        near.reset();
        near.bind(":kod", prefix).bind(":son", prefix + QChar(0xFFFF)).bind(":sinir", qint64(kMaxNear));
        while (near.step())
            a.hits.append({near.text(0), int(near.integer(1))});
    }
    if (!a.hits.isEmpty())
        a.match = QStringLiteral("YAKIN");
    return a;
}

void apHizliSiparisEsle(ProcedureContext &ctx)
{
    sqlite3 *db = sqliteHandle(ctx.connection().database());
    const QJsonArray typed = QJsonDocument::fromJson(ctx.text(QStringLiteral("KODLAR")).toUtf8()).array();

    SqliteQuery exact(db, QStringLiteral("SELECT STOK_KODU, MIN(TUR) FROM tb_stokarama_kod WHERE KOD = :kod "
                                         "GROUP BY STOK_KODU ORDER BY MIN(TUR), STOK_KODU LIMIT :sinir"));
    SqliteQuery near(db, QStringLiteral("SELECT STOK_KODU, MIN(TUR) FROM tb_stokarama_kod WHERE KOD >= :kod AND KOD < :son "
                                        "GROUP BY STOK_KODU ORDER BY MIN(KOD), STOK_KODU LIMIT :sinir"));
    QList<Answer> answers;
    answers.reserve(typed.size());
    QStringList stocks;
    QSet<QString> seen;
    for (const QJsonValue &v : typed) {
        answers << matchCode(exact, near, v.toString());
        for (const Hit &h : std::as_const(answers.last().hits)) {
            if (!seen.contains(h.stock)) {
                seen.insert(h.stock);
                stocks << h.stock;
            }
        }
    }

    const ResultSet items = customerItemRows(db, stocks, ctx.text(QStringLiteral("CARIKOD")).trimmed());
    const auto column = [&](const char *name) { return items.columns.indexOf(QLatin1String(name)); };
    const QList<qsizetype> wanted = {column("stok_kodu"),  column("stok_adi"),  column("LISTE_FIAT"), column("netmaliyet"),
                                     column("stok_durum"), column("br1_payda"), column("br2_payda"),  column("olcu_br1")};
    QHash<QString, const QVariantList *> byStock;
    for (const QVariantList &row : items.rows)
        byStock.insert(row.value(wanted[0]).toString(), &row);

    ResultSet rs{{QStringLiteral("SIRA"), QStringLiteral("ESLESME"), QStringLiteral("KOD_TURU"), QStringLiteral("STOK_KODU"),
                  QStringLiteral("STOK_ADI"), QStringLiteral("LISTE_FIAT"), QStringLiteral("NETMALIYET"),
                  QStringLiteral("STOK_DURUM"), QStringLiteral("BR1_PAYDA"), QStringLiteral("BR2_PAYDA"),
                  QStringLiteral("OLCU_BR1")},
                 {}};
    for (qsizetype i = 0; i < answers.size(); ++i) {
        for (const Hit &h : std::as_const(answers[i].hits)) {
            const QVariantList *item = byStock.value(h.stock);
            if (!item)
                continue;
            QVariantList row{qint64(i), answers[i].match, h.kind};
            for (const qsizetype c : wanted)
                row << item->value(c);
            rs.rows << row;
        }
    }
    ctx.setResult(std::move(rs));
}

} // namespace

void registerQuickOrderProcedures()
{
    ProcedureRegistry::add({QStringLiteral("ap_HizliSiparisEsle"),
                            {{QStringLiteral("KODLAR"), Type::Text}, {QStringLiteral("CARIKOD"), Type::Text}},
                            apHizliSiparisEsle});
}
