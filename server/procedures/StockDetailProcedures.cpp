// The stock movements of an item for one year, with one customer or all, and its OEM
// numbers.
//
// YIL is a TB_STOKTABLO.SIRKET value: on SQL Server the name of that year's movement
// source; the embedded ERP keeps every year in the one TBLSTHAR, so the name is turned
// back into its year here. A name TB_STOKTABLO does not list is an error, as an unknown
// source is on the server.
// PLASIYERKODU, when given, keeps the movements of that salesman and those without one
// (opening stock, purchases); NULL or empty keeps all.
#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Statement.h"

#include <QVariant>

namespace {

using Type = ProcedureParameter::Type;

int hareketYili(ProcedureContext &ctx)
{
    const QString kaynak = ctx.text(QStringLiteral("YIL")).trimmed();
    Statement q(ctx.connection(), QStringLiteral("SELECT YIL FROM TB_STOKTABLO WHERE SIRKET = :kaynak"));
    q.bind(QStringLiteral("kaynak"), kaynak).open();
    if (q.eof())
        throw DbError(QStringLiteral("%1: bilinmeyen hareket kaynağı '%2'").arg(ctx.procedure(), kaynak));
    return q.integer(QStringLiteral("YIL"));
}

// Columns both procedures share; the direction decides which quantity column a row fills.
const QString kOrtakKolonlar = QStringLiteral(
    "h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, h.STHAR_NF, ROUND(h.STHAR_NF * (1 + h.STHAR_KDV / 100.0), 4) AS KDVLI, "
    "h.STHAR_DOVTIP, h.STHAR_DOVFIAT, "
    "CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE 0 END AS CLC_GIRIS_MIK, "
    "CASE WHEN h.STHAR_GCKOD = 'G' THEN 0 ELSE h.STHAR_GCMIK END AS CLC_CIKIS_MIK, h.STHAR_GCKOD");

const QString kOrtakKosul = QStringLiteral(
    "h.STOK_KODU = :kod AND h.STHAR_TARIH >= :ilk AND h.STHAR_TARIH < :son "
    "AND (:hepsi = 1 OR IFNULL(h.PLASIYER_KODU, '') IN ('', :plasiyer))");

void hareketler(ProcedureContext &ctx, const QString &sql, const QVariantMap &ek)
{
    const int yil = hareketYili(ctx);
    const QString plasiyer = ctx.text(QStringLiteral("PLASIYERKODU")).trimmed();
    Statement q(ctx.connection(), sql);
    q.bind(QStringLiteral("kod"), ctx.text(QStringLiteral("STOKKODU")).trimmed())
        .bind(QStringLiteral("ilk"), QStringLiteral("%1-01-01").arg(yil, 4, 10, QLatin1Char('0')))
        .bind(QStringLiteral("son"), QStringLiteral("%1-01-01").arg(yil + 1, 4, 10, QLatin1Char('0')))
        .bind(QStringLiteral("hepsi"), plasiyer.isEmpty() ? 1 : 0)
        .bind(QStringLiteral("plasiyer"), plasiyer);
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    ctx.setResult(q);
}

} // namespace

void registerStockDetailProcedures()
{
    ProcedureRegistry::add(
        {QStringLiteral("ap_GetCariStokHareket"),
         {{QStringLiteral("STOKKODU"), Type::Text},
          {QStringLiteral("CARIKOD"), Type::Text},
          {QStringLiteral("YIL"), Type::Text},
          {QStringLiteral("PLASIYERKODU"), Type::Text}},
         [](ProcedureContext &ctx) {
             hareketler(ctx,
                        QStringLiteral("SELECT %1, h.STHAR_BF, h.SUBE_KODU, h.STHAR_ACIKLAMA, h.PLASIYER_KODU, "
                                       "h.IRSALIYE_NO, h.IRSALIYE_TARIH, h.STHAR_KDV, h.STHAR_SATISK, h.STHAR_SATISK2, "
                                       "h.STRA_SATISK3, h.STRA_SATISK4, h.STRA_SATISK5, h.STRA_SATISK6, "
                                       "h.STHAR_MALFISK, h.STHAR_ODEGUN FROM TBLSTHAR h "
                                       "WHERE %2 AND h.STHAR_CARIKOD = :cari ORDER BY h.STHAR_TARIH, h.INCKEYNO")
                            .arg(kOrtakKolonlar, kOrtakKosul),
                        {{QStringLiteral("cari"), ctx.text(QStringLiteral("CARIKOD")).trimmed()}});
         }});

    // SUBEKODU 0: every branch. The text is the customer's name where the movement has one.
    ProcedureRegistry::add(
        {QStringLiteral("ap_GetStokHareket"),
         {{QStringLiteral("STOKKODU"), Type::Text},
          {QStringLiteral("SUBEKODU"), Type::Integer},
          {QStringLiteral("YIL"), Type::Text},
          {QStringLiteral("PLASIYERKODU"), Type::Text}},
         [](ProcedureContext &ctx) {
             hareketler(ctx,
                        QStringLiteral("SELECT %1, h.DEPO_KODU, "
                                       "COALESCE(NULLIF(TRIM(c.cari_isim), ''), h.STHAR_ACIKLAMA) AS ACIKLAMA "
                                       "FROM TBLSTHAR h LEFT JOIN tb_carisabit c ON c.cari_kod = h.STHAR_CARIKOD "
                                       "WHERE %2 AND (:sube = 0 OR h.SUBE_KODU = :sube) "
                                       "ORDER BY h.STHAR_TARIH, h.INCKEYNO")
                            .arg(kOrtakKolonlar, kOrtakKosul),
                        {{QStringLiteral("sube"), ctx.integer(QStringLiteral("SUBEKODU"))}});
         }});

    ProcedureRegistry::add({QStringLiteral("ap_GetStokOEM"),
                            {{QStringLiteral("STOKKODU"), Type::Text}},
                            [](ProcedureContext &ctx) {
                                Statement q(ctx.connection(),
                                            QStringLiteral("SELECT OEM_NO AS BILGI FROM tb_stokoem WHERE STOK_KODU = :kod "
                                                           "ORDER BY INCKEYNO"));
                                q.bind(QStringLiteral("kod"), ctx.text(QStringLiteral("STOKKODU")).trimmed()).open();
                                ctx.setResult(q);
                            }});
}
