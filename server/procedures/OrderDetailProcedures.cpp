// The order detail of the back office.
//
// - ap_SiparisDetayKalem: the lines of one order in their order, with the item's name,
//   brand, maker code, shelf, box quantity and stock balance, the order's general discount
//   percentages, and the amounts of the grid footer: tutar (gross), iskonto_yapilmis_tutar
//   (after line and general discounts) and kdv_tutar (VAT on that). netfiyat is the gross
//   price after the line's six discounts, worked out from the line as it stands so that an
//   edited line shows its new net price.
// - ap_GetPlasiyer: the salesman codes of the users, each once, with a name.
#include "CompatFunctions.h"
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"

namespace {

using Type = ProcedureParameter::Type;

const char *const kSatirCarpani =
    "(1-d.isk1/100.0)*(1-d.isk2/100.0)*(1-d.isk3/100.0)*(1-d.isk4/100.0)*(1-d.isk5/100.0)*(1-d.isk6/100.0)";
const char *const kGenelCarpan = "(1-h.genel_isk1o/100.0)*(1-h.genel_isk2o/100.0)*(1-h.genel_isk3o/100.0)";

void siparisDetayKalem(ProcedureContext &ctx)
{
    const QString l = QLatin1String(kSatirCarpani), g = QLatin1String(kGenelCarpan);
    SqliteQuery q(sqliteHandle(ctx.connection().database()),
                  QStringLiteral(
                      "SELECT d.inckeyno, d.SIRA, d.stok_kodu, s.STOK_ADI AS stok_adi, d.sp_not, s.MARKA AS marka, "
                      "s.URETICI_KODU, s.RAF_KODU, d.brutfiyat, d.miktar, h.genel_isk1o AS genel_isk1, "
                      "h.genel_isk2o AS genel_isk2, h.genel_isk3o AS genel_isk3, d.isk1, d.isk2, d.isk3, d.isk4, "
                      "d.isk5, d.isk6, d.brutfiyat*%1 AS netfiyat, d.miktar*d.brutfiyat*%1 AS nettoplam, "
                      "IFNULL(o.BAKIYE, 0) AS stok_bakiye, IFNULL(s.BR1_PAYDA, 1) AS br1_payda, "
                      "d.kdv_orani AS KDV_ORANI, d.DEPO_KODU, d.miktar*d.brutfiyat AS tutar, "
                      "d.miktar*d.brutfiyat*%1*%2 AS iskonto_yapilmis_tutar, "
                      "d.miktar*d.brutfiyat*%1*%2*d.kdv_orani/100.0 AS kdv_tutar "
                      "FROM tb_siparisdetay d JOIN tb_siparis h ON h.siparis_no = d.siparis_no "
                      "LEFT JOIN tb_stoksabit s ON s.STOK_KODU = d.stok_kodu "
                      "LEFT JOIN tb_stokarama_ozet o ON o.STOK_KODU = d.stok_kodu "
                      "WHERE d.siparis_no = :no ORDER BY d.SIRA, d.inckeyno")
                      .arg(l, g));
    q.bind(":no", ctx.integer(QStringLiteral("SIPARISNO")));
    ctx.setResult(q.readAll());
}

void getPlasiyer(ProcedureContext &ctx)
{
    SqliteQuery q(sqliteHandle(ctx.connection().database()),
                  QStringLiteral("SELECT PLASIYER_KODU, MIN(IFNULL(ADI, '')) AS PLASIYER_ACIKLAMA FROM tb_plasiyer "
                                 "WHERE IFNULL(PLASIYER_KODU, '') <> '' GROUP BY PLASIYER_KODU ORDER BY PLASIYER_KODU"));
    ctx.setResult(q.readAll());
}

} // namespace

void registerOrderDetailProcedures()
{
    ProcedureRegistry::add({QStringLiteral("ap_SiparisDetayKalem"), {{QStringLiteral("SIPARISNO"), Type::Integer}},
                            siparisDetayKalem});
    ProcedureRegistry::add({QStringLiteral("ap_GetPlasiyer"), {}, getPlasiyer});
}
