// Banner and footer advertisements, one page of ten at a time.
//
// An advertisement is current when it started at or before now and ends today or later
// (its end compared with the start of today), as the client's count statements have it,
// so that a page never holds a row the count left out.
//
// - ap_GetBannerTr: the current adverts of a place (KONUM L or R) in ascending INCKEYNO,
//   at most 10 from position IPOS.
// - ap_GetFooterTr: the current footer adverts in descending INCKEYNO, the same way.
#include "CompatFunctions.h"
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"

#include <QDateTime>

namespace {

using Type = ProcedureParameter::Type;

constexpr int kSayfa = 10;

const char *const kGuncel = "BASLAMA_ZAMANI <= :simdi AND BITIS_ZAMANI >= :bugun";

void baglaZaman(SqliteQuery &q, qint64 ipos)
{
    const QDateTime now = QDateTime::currentDateTime();
    q.bind(":simdi", formatSqlDateTime({now.date(), now.time().msecsSinceStartOfDay()}))
        .bind(":bugun", formatSqlDateTime({now.date(), 0}))
        .bind(":ipos", qMax<qint64>(ipos, 0))
        .bind(":sayfa", qint64(kSayfa));
}

void getBannerTr(ProcedureContext &ctx)
{
    SqliteQuery q(sqliteHandle(ctx.connection().database()),
                  QStringLiteral("SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK FROM TB_BANNER "
                                 "WHERE KONUM = :konum AND %1 ORDER BY INCKEYNO LIMIT :sayfa OFFSET :ipos")
                      .arg(QLatin1String(kGuncel)));
    baglaZaman(q, ctx.integer(QStringLiteral("IPOS")));
    q.bind(":konum", ctx.text(QStringLiteral("KONUM")).trimmed());
    ctx.setResult(q.readAll());
}

void getFooterTr(ProcedureContext &ctx)
{
    SqliteQuery q(sqliteHandle(ctx.connection().database()),
                  QStringLiteral("SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK FROM TB_FOOTER "
                                 "WHERE %1 ORDER BY INCKEYNO DESC LIMIT :sayfa OFFSET :ipos")
                      .arg(QLatin1String(kGuncel)));
    baglaZaman(q, ctx.integer(QStringLiteral("IPOS")));
    ctx.setResult(q.readAll());
}

} // namespace

void registerBannerProcedures()
{
    const ProcedureParameter ipos{QStringLiteral("IPOS"), Type::Integer};
    ProcedureRegistry::add({QStringLiteral("ap_GetBannerTr"), {{QStringLiteral("KONUM"), Type::Text}, ipos}, getBannerTr});
    ProcedureRegistry::add({QStringLiteral("ap_GetFooterTr"), {ipos}, getFooterTr});
}
