// Card payments on the virtual POS.
//
// - ap_BankaMakbuz: a customer's card payment receipts, oldest first, with what the printed
//   receipt needs from the customer card.
// - ap_PosMessage: the oldest card payment not yet announced to the back office; it is
//   marked announced as it is returned, so each payment is announced once. No row: nothing new.
#include "CompatFunctions.h"
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"

namespace {

using Type = ProcedureParameter::Type;

void bankaMakbuz(ProcedureContext &ctx)
{
    SqliteQuery q(sqliteHandle(ctx.connection().database()), QStringLiteral(
        "SELECT p.ISLEMTARIHI, p.BANKAADI, p.TAKSITSAYISI, p.KARTUZERINDEKIISIM, p.ONAYKODU, p.ISLEMNO, "
        "p.KOMISYONLUTUTAR, p.CARI_KOD, c.cari_isim AS CARI_ISIM, p.KARTNO, p.IPADRES, p.TUTAR, "
        "trim(coalesce(c.adres1, '') || ' ' || coalesce(c.adres2, '')) AS ADRES, c.tel1 AS TEL1 "
        "FROM tb_snlps_odeme p LEFT JOIN tb_carisabit c ON c.cari_kod = p.CARI_KOD "
        "WHERE p.CARI_KOD = :kod ORDER BY p.ISLEMTARIHI, p.INCKEYNO"));
    q.bind(":kod", ctx.text(QStringLiteral("KOD")).trimmed());
    ctx.setResult(q.readAll());
}

void posMessage(ProcedureContext &ctx)
{
    sqlite3 *db = sqliteHandle(ctx.connection().database());
    // One statement picks and marks the row, so two back-office users polling at once never
    // both announce it.
    SqliteQuery q(db, QStringLiteral(
        "UPDATE tb_snlps_odeme SET BILDIRILDI = 1 WHERE INCKEYNO = "
        "(SELECT INCKEYNO FROM tb_snlps_odeme WHERE BILDIRILDI = 0 ORDER BY ISLEMTARIHI, INCKEYNO LIMIT 1) "
        "RETURNING CARI_KOD, "
        "(SELECT cari_isim FROM tb_carisabit c WHERE c.cari_kod = tb_snlps_odeme.CARI_KOD) AS CARI_ISIM, TUTAR"));
    ctx.setResult(q.readAll());
}

} // namespace

void registerPosProcedures()
{
    ProcedureRegistry::add({QStringLiteral("ap_BankaMakbuz"), {{QStringLiteral("KOD"), Type::Text}}, bankaMakbuz});
    ProcedureRegistry::add({QStringLiteral("ap_PosMessage"), {}, posMessage});
}
