// The watch list: items a customer waits for, with the quantity wanted.
//
// - ap_TakipListesi: the customer's watched items with their catalogue names and their stock
//   status as the catalogue view shows it, oldest first.
// - ap_TakipListesiTum: every customer's watched items (only the customers of one salesman
//   when a salesman code is given), with the stock balance and list price, so that a
//   salesman sees who waits for what and whether it is there.
#include "CompatFunctions.h"
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"

namespace {

using Type = ProcedureParameter::Type;

sqlite3 *handle(ProcedureContext &ctx)
{
    return sqliteHandle(ctx.connection().database());
}

void apTakipListesi(ProcedureContext &ctx)
{
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT t.INCKEYNO, t.STOK_KODU AS stok_kodu, v.stok_adi AS stok_Adi, v.MARKA, "
                                 "v.URETICI_KODU, t.MIKTAR AS miktar, v.stok_durum "
                                 "FROM tb_stoktakiplistesi t LEFT JOIN VW_LISTE v ON v.stok_kodu = t.STOK_KODU "
                                 "WHERE t.CARI_KODU = :cari ORDER BY t.KAYIT_ZAMANI, t.INCKEYNO"));
    q.bind(":cari", ctx.text(QStringLiteral("CARIKOD")).trimmed());
    ctx.setResult(q.readAll());
}

void apTakipListesiTum(ProcedureContext &ctx)
{
    const QString plasiyer = ctx.text(QStringLiteral("PLASIYERKODU")).trimmed();
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT t.CARI_KODU AS cari_kod, c.cari_isim, t.STOK_KODU AS stok_kodu, v.stok_adi, "
                                 "v.URETICI_KODU, c.PLASIYER_KODU, t.KAYIT_ZAMANI, v.MARKA AS marka, v.STOK_BAKIYE, "
                                 "v.LISTE_FIAT, t.MIKTAR AS miktar "
                                 "FROM tb_stoktakiplistesi t LEFT JOIN tb_carisabit c ON c.cari_kod = t.CARI_KODU "
                                 "LEFT JOIN VW_LISTE v ON v.stok_kodu = t.STOK_KODU "
                                 "WHERE :plasiyer = '' OR c.PLASIYER_KODU = :plasiyer "
                                 "ORDER BY t.CARI_KODU, t.KAYIT_ZAMANI, t.INCKEYNO"));
    q.bind(":plasiyer", plasiyer);
    ctx.setResult(q.readAll());
}

} // namespace

void registerWatchProcedures()
{
    ProcedureRegistry::add({QStringLiteral("ap_TakipListesi"), {{QStringLiteral("CARIKOD"), Type::Text}}, apTakipListesi});
    ProcedureRegistry::add(
        {QStringLiteral("ap_TakipListesiTum"), {{QStringLiteral("PLASIYERKODU"), Type::Text}}, apTakipListesiTum});
}
