// The back office's watch lists.
//
// - ap_BekleyenSiparis: orders waiting for the back office (not yet transferred: onaylanmis
//   H, or X after a failed transfer), oldest first so that the last row is the newest.
//   KILIT 'H' leaves locked orders out; no value lists them all. HATAACK is the reason of a
//   failed transfer, for the order error window. The lock password
//   is not sent: whoever unlocks an order has it checked on the server.
// - ap_SevkeHazirStok: open lines of customers' ERP sales orders whose item is in stock;
//   durumu "Tam" when the stock covers the remaining quantity, "Kısmi" otherwise.
// - ap_SevkEdilemeyenStok: open lines of customers' ERP sales orders whose item has no stock,
//   with what is on order at suppliers (stok_satsipmik).
//
// An ERP order line is open while its quantity exceeds what was delivered (FIRMA_DOVTUT).
#include "Connection.h"
#include "CompatFunctions.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"

namespace {

using Type = ProcedureParameter::Type;

void bekleyenSiparis(ProcedureContext &ctx)
{
    const bool kilitsiz = ctx.text(QStringLiteral("KILIT")).trimmed().compare(QLatin1String("H"), Qt::CaseInsensitive) == 0;
    SqliteQuery q(sqliteHandle(ctx.connection().database()),
                  QStringLiteral("SELECT s.kilit_aciklama AS KILIT_SEBEP, s.kilit_aciklama AS KILIT_ACIKLAMA, s.siparis_no, sb.SUBE_ADI AS SUBEADI, s.tarih, "
                                 "s.SEVKTIPI, s.SEVKFIRMA, s.kilitli, s.cari_kodu, s.kosul_kodu AS KOSUL_KODU, "
                                 "s.plasiyer_kodu AS PLASIYER_KODU, s.muhasebe_onay, c.cari_isim, c.ilce AS ILCE, "
                                 "c.il AS IL, s.genel_toplam, s.siparis_not, s.onaylanmis AS ONAYLANMIS, s.HATAACK "
                                 "FROM tb_siparis s LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu "
                                 "LEFT JOIN TB_SUBELER sb ON sb.SUBE_KODU = s.SUBE_KODU AND sb.DEPO_KODU = s.DEPO_KODU "
                                 "WHERE s.onaylanmis IN ('H', 'X')%1 ORDER BY s.tarih, s.siparis_no")
                      .arg(kilitsiz ? QStringLiteral(" AND s.kilitli = 'H'") : QString()));
    ctx.setResult(q.readAll());
}

// The columns both shipping lists start with, over the open customer order lines a.
const char *const kSevkListesi =
    "WITH a AS (SELECT p.*, p.STHAR_GCMIK - p.FIRMA_DOVTUT AS kalan, IFNULL(o.BAKIYE, 0) AS bakiye "
    "FROM TBLSIPATRA p LEFT JOIN tb_stokarama_ozet o ON o.STOK_KODU = p.STOK_KODU "
    "WHERE p.STHAR_GCKOD = 'C' AND p.STHAR_HTUR = 'H' AND p.STHAR_GCMIK > p.FIRMA_DOVTUT) "
    "SELECT c.KOD1 AS kod1, COALESCE(c.PLASIYER_KODU, a.PLASIYER_KODU) AS PLASIYER_KODU, a.STHAR_CARIKOD AS CARI_KOD, "
    "c.cari_isim, a.FISNO AS fisno, a.STHAR_TARIH AS tarih, a.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_adi, "
    "s.URETICI_KODU, s.MARKA, s.GRUP_KODU, s.KOD_1, s.KOD_2, s.KOD_3, %1 "
    "FROM a LEFT JOIN tb_carisabit c ON c.cari_kod = a.STHAR_CARIKOD "
    "LEFT JOIN tb_stoksabit s ON s.STOK_KODU = a.STOK_KODU "
    "WHERE %2 ORDER BY c.KOD1, 2, a.STHAR_CARIKOD, a.FISNO, a.STOK_KODU, a.INCKEYNO";

void sevkListesi(ProcedureContext &ctx, const QString &kolonlar, const char *kosul)
{
    SqliteQuery q(sqliteHandle(ctx.connection().database()),
                  QString::fromLatin1(kSevkListesi).arg(kolonlar, QLatin1String(kosul)));
    ctx.setResult(q.readAll());
}

} // namespace

void registerApprovalProcedures()
{
    ProcedureRegistry::add({QStringLiteral("ap_BekleyenSiparis"), {{QStringLiteral("KILIT"), Type::Text}}, bekleyenSiparis});
    ProcedureRegistry::add({QStringLiteral("ap_SevkeHazirStok"), {}, [](ProcedureContext &ctx) {
                                sevkListesi(ctx,
                                            QStringLiteral("CASE WHEN a.bakiye >= a.kalan THEN 'Tam' ELSE 'Kısmi' END "
                                                           "AS durumu, a.bakiye AS BAKIYE, a.STHAR_GCMIK AS miktar, "
                                                           "a.FIRMA_DOVTUT AS TESLIMMIK, a.kalan AS KALANMIK, "
                                                           "ROUND(a.kalan * a.STHAR_NF, 2) AS kalantutar"),
                                            "a.bakiye > 0");
                            }});
    ProcedureRegistry::add({QStringLiteral("ap_SevkEdilemeyenStok"), {}, [](ProcedureContext &ctx) {
                                sevkListesi(ctx,
                                            QStringLiteral("a.STHAR_GCMIK AS miktar, a.FIRMA_DOVTUT AS TESLIMMIK, "
                                                           "a.kalan AS KALANMIK, (SELECT TOTAL(g.STHAR_GCMIK - g.FIRMA_DOVTUT) "
                                                           "FROM TBLSIPATRA g WHERE g.STOK_KODU = a.STOK_KODU AND "
                                                           "g.STHAR_GCKOD = 'G' AND g.STHAR_HTUR = 'H' AND "
                                                           "g.STHAR_GCMIK > g.FIRMA_DOVTUT) AS stok_satsipmik, "
                                                           "ROUND(a.kalan * a.STHAR_NF, 2) AS kalantutar"),
                                            "a.bakiye <= 0");
                            }});
}
