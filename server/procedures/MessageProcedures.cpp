// Announcements and the scrolling news line.
//
// Every call names its user the same way: a salesman session passes its code in PLAKODU
// and an empty CARIKOD, a customer session an empty PLAKODU and its customer code. An
// announcement of tb_reklam reaches a user when it is current (started, and ending today or
// later), PLASIYERMI is NULL or matches the kind of session ('E' salesmen, 'H' customers)
// and KULLANICI_KODU is empty or the user's code.
//
// - ap_GetMessage: YERI 'A' the sign-in announcement of the user; YERI 'P' a periodic one
//   the user has not yet seen at this terminal (tb_reklamdetay), which the client then
//   records as seen. One addressed to the user by name comes before those for everybody,
//   then the oldest.
// - ap_GetMessage2: the periodic announcement the user saw at this terminal longest ago,
//   when that was before today: shown again once a day while it runs, and its seen time
//   updated.
// - ap_GetYuruyenYazi: the current news texts in their order, each with the seconds it stays.
#include "CompatFunctions.h"
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"

#include <QDateTime>

namespace {

using Type = ProcedureParameter::Type;

struct Kullanici {
    QString kod;
    bool plasiyer = false;
};

Kullanici kullanici(ProcedureContext &ctx)
{
    const QString plasiyer = ctx.text(QStringLiteral("PLAKODU")).trimmed();
    if (!plasiyer.isEmpty())
        return {plasiyer, true};
    return {ctx.text(QStringLiteral("CARIKOD")).trimmed(), false};
}

QString simdi()
{
    const QDateTime now = QDateTime::currentDateTime();
    return formatSqlDateTime({now.date(), now.time().msecsSinceStartOfDay()});
}

QString bugun()
{
    return formatSqlDateTime({QDate::currentDate(), 0});
}

// The announcements of the user that run now, as a condition on tb_reklam r.
const char *const kKitle =
    "IFNULL(r.BASLAMA_ZAMANI, '') <= :simdi AND IFNULL(r.BITIS_ZAMANI, '9999') >= :bugun "
    "AND (r.PLASIYERMI IS NULL OR r.PLASIYERMI = '' OR r.PLASIYERMI = :plasiyermi) "
    "AND (IFNULL(r.KULLANICI_KODU, '') = '' OR r.KULLANICI_KODU = :kod)";

SqliteQuery &bagla(SqliteQuery &q, const Kullanici &k, qint64 terminal)
{
    return q.bind(":simdi", simdi())
        .bind(":bugun", bugun())
        .bind(":plasiyermi", k.plasiyer ? QStringLiteral("E") : QStringLiteral("H"))
        .bind(":kod", k.kod)
        .bind(":terminal", terminal);
}

void getMessage(ProcedureContext &ctx)
{
    const QString yeri = ctx.text(QStringLiteral("YERI")).trimmed().toUpper();
    const bool periyodik = yeri == QLatin1String("P");
    const QString gorulmemis = QStringLiteral(
        " AND NOT EXISTS (SELECT 1 FROM tb_reklamdetay d WHERE d.reklam_id = r.INCKEYNO "
        "AND d.terminal_no = :terminal AND d.musteri_id = :kod)");
    SqliteQuery q(sqliteHandle(ctx.connection().database()),
                  QStringLiteral("SELECT r.TIP, r.ACIKLAMA, r.INCKEYNO, r.RESIM FROM tb_reklam r "
                                 "WHERE r.YERI = :yeri AND %1%2 "
                                 "ORDER BY CASE WHEN IFNULL(r.KULLANICI_KODU, '') = '' THEN 1 ELSE 0 END, r.INCKEYNO LIMIT 1")
                      .arg(QLatin1String(kKitle), periyodik ? gorulmemis : QString()));
    bagla(q, kullanici(ctx), ctx.integer(QStringLiteral("TERMINALNO"))).bind(":yeri", yeri);
    ctx.setResult(q.readAll());
}

void getMessage2(ProcedureContext &ctx)
{
    SqliteQuery q(sqliteHandle(ctx.connection().database()),
                  QStringLiteral("SELECT r.TIP AS tip, r.ACIKLAMA, r.INCKEYNO AS inckeyno, r.RESIM FROM tb_reklam r "
                                 "JOIN (SELECT reklam_id, MAX(GOSTERIM_ZAMANI) AS son FROM tb_reklamdetay "
                                 "WHERE terminal_no = :terminal AND musteri_id = :kod GROUP BY reklam_id) d "
                                 "ON d.reklam_id = r.INCKEYNO "
                                 "WHERE r.YERI = 'P' AND d.son < :bugun AND %1 ORDER BY d.son, r.INCKEYNO LIMIT 1")
                      .arg(QLatin1String(kKitle)));
    bagla(q, kullanici(ctx), ctx.integer(QStringLiteral("TERMINALNO")));
    ctx.setResult(q.readAll());
}

void getYuruyenYazi(ProcedureContext &ctx)
{
    SqliteQuery q(sqliteHandle(ctx.connection().database()),
                  QStringLiteral("SELECT y.yazi, y.sure FROM tb_yuruyenyazi y "
                                 "WHERE IFNULL(y.BASLAMA_ZAMANI, '') <= :simdi AND IFNULL(y.BITIS_ZAMANI, '9999') >= :bugun "
                                 "ORDER BY y.SIRA, y.INCKEYNO"));
    q.bind(":simdi", simdi()).bind(":bugun", bugun());
    ctx.setResult(q.readAll());
}

} // namespace

void registerMessageProcedures()
{
    const ProcedureParameter plaKodu{QStringLiteral("PLAKODU"), Type::Text};
    const ProcedureParameter cariKod{QStringLiteral("CARIKOD"), Type::Text};
    const ProcedureParameter terminal{QStringLiteral("TERMINALNO"), Type::Integer};
    ProcedureRegistry::add({QStringLiteral("ap_GetMessage"),
                            {plaKodu, cariKod, terminal, {QStringLiteral("YERI"), Type::Text}},
                            getMessage});
    ProcedureRegistry::add({QStringLiteral("ap_GetMessage2"), {plaKodu, cariKod, terminal}, getMessage2});
    ProcedureRegistry::add({QStringLiteral("ap_GetYuruyenYazi"), {plaKodu, cariKod}, getYuruyenYazi});
}
