// The salesmen's analyses. Every list is a plain filter over the documents, so that a
// salesman can check each figure on the documents themselves:
//
// - ap_SiparisAnaliz / ap_SiparisAnalizDetay: the orders of the salesman's customers (the
//   card's PLASIYER_KODU) dated in the day range, and their lines. SEVKTIPI is A for an
//   order sent with the urgent courier, N otherwise. nettutar = miktar x netfiyat,
//   kdvnettutar adds the line's VAT.
// - ap_PlasiyerBildirim: the notices running now (start passed, end not), oldest first; a
//   notice for one salesman names him in its title, as the call carries no salesman.
// - ap_SanalPOSOdeme: card payments of the salesman's customers in the day range.
// - ap_PlasiyerPrim: per document of the day range, the salesman's premium: sales invoices
//   (TIPI "Satis Prim") net of VAT x PRIM_ORANI %, return invoices the same with a minus
//   sign ("Iade Prim"), collections (credits other than the opening balance and returns)
//   x TAHSILAT_PRIM_ORANI % ("Tahsilat Prim"). The rates are the salesman's TB_PLSKAYIT row.
// - ap_PlsMarkaAnaliz / ap_CariMarkaAnaliz(Detay): per brand, the sales invoice lines
//   (quantity x net price) of this year's months in the range; the salesman's by the
//   invoice's salesman, the customer's by the invoice's account.
// - ap_PlsIrsaliye: the salesman's waybills no sales invoice line refers to yet
//   (TBLSTHAR.IRSALIYE_NO), oldest first.
// - ap_Puan: the customer's earned points, oldest first.
//
// An empty salesman or customer, or a start after the end, answers no row.
#include "CompatFunctions.h"
#include "Connection.h"
#include "ErpText.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"
#include "procedures/StockStatus.h"

#include <QDate>

namespace {

using Type = ProcedureParameter::Type;

sqlite3 *handle(ProcedureContext &ctx)
{
    return sqliteHandle(ctx.connection().database());
}

QString kod(ProcedureContext &ctx, const char *ad)
{
    return ctx.text(QLatin1String(ad)).trimmed();
}

// A NULL date matches nothing.
QString gun(ProcedureContext &ctx, const char *ad)
{
    const QDateTime d = ctx.dateTime(QLatin1String(ad));
    return d.isValid() ? d.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Texts the ERP stored with its single-byte letters, turned back for the grids.
void erpGeri(ResultSet &r, std::initializer_list<const char *> kolonlar)
{
    for (const char *k : kolonlar) {
        const qsizetype i = r.columns.indexOf(QLatin1String(k), 0);
        if (i < 0)
            continue;
        for (QVariantList &row : r.rows)
            if (row[i].typeId() == QMetaType::QString)
                row[i] = ErpKarakterGeri(row[i].toString());
    }
}

const QString siparisFiltresi = QStringLiteral(
    "FROM tb_siparis o JOIN tb_carisabit c ON c.cari_kod = o.cari_kodu "
    "WHERE :pls <> '' AND c.PLASIYER_KODU = :pls AND substr(o.tarih, 1, 10) BETWEEN :bas AND :bit ");

void siparisAnaliz(ProcedureContext &ctx)
{
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT c.KOD1, o.siparis_no, c.PLASIYER_KODU AS PLSKODU, o.cari_kodu AS cari_kod, "
                                 "c.cari_isim, o.tarih, CASE WHEN o.SEVKFIRMA LIKE 'ACİL%' THEN 'A' ELSE 'N' END AS SEVKTIPI, "
                                 "o.SEVKFIRMA, o.entegre_no, o.onaylanmis, o.plasiyermi, o.plasiyer_kodu, o.genel_toplam, "
                                 "o.siparis_not, o.siparis_yanit ")
                      + siparisFiltresi + QStringLiteral("ORDER BY o.tarih, o.siparis_no"));
    q.bind(":pls", kod(ctx, "PLASIYERKODU")).bind(":bas", gun(ctx, "BASLANGIC")).bind(":bit", gun(ctx, "BITIS"));
    ctx.setResult(q.readAll());
}

void siparisAnalizDetay(ProcedureContext &ctx)
{
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT d.siparis_no, d.stok_kodu, s.STOK_ADI AS stok_adi, d.cari_kodu AS CARI_KODU, "
                                 "d.miktar, ")
                      + stockStatusSql()
                      + QStringLiteral(" AS STOK_DURUM, d.isk1 AS ISK1, d.isk2 AS ISK2, d.isk3 AS ISK3, d.isk4 AS ISK4, "
                                       "d.isk5 AS ISK5, d.isk6 AS ISK6, d.kayit_id AS KAYIT_ID, o.GONDERENID AS GONDEREN_ID, "
                                       "d.netfiyat AS net_fiat, ROUND(d.miktar * d.netfiyat, 2) AS nettutar, "
                                       "ROUND(d.miktar * d.netfiyat * (1 + d.kdv_orani / 100.0), 2) AS kdvnettutar "
                                       "FROM tb_siparisdetay d JOIN tb_siparis o ON o.siparis_no = d.siparis_no "
                                       "JOIN tb_carisabit c ON c.cari_kod = o.cari_kodu "
                                       "LEFT JOIN tb_stoksabit s ON s.STOK_KODU = d.stok_kodu "
                                       "WHERE :pls <> '' AND c.PLASIYER_KODU = :pls "
                                       "AND substr(o.tarih, 1, 10) BETWEEN :bas AND :bit "
                                       "ORDER BY d.siparis_no, d.SIRA"));
    q.bind(":pls", kod(ctx, "PLASIYERKODU"))
        .bind(":bas", gun(ctx, "BASLANGIC"))
        .bind(":bit", gun(ctx, "BITIS"))
        .bind(":bugun", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    ctx.setResult(q.readAll());
}

void plasiyerBildirim(ProcedureContext &ctx)
{
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT CASE WHEN IFNULL(PLASIYER_KODU, '') = '' THEN BASLIK "
                                 "ELSE BASLIK || ' (' || PLASIYER_KODU || ')' END AS BASLIK, ACIKLAMA "
                                 "FROM tb_plasiyerbildirim "
                                 "WHERE IFNULL(BASLAMA_ZAMANI, '') <= :simdi "
                                 "AND (BITIS_ZAMANI IS NULL OR BITIS_ZAMANI >= :simdi) "
                                 "ORDER BY BASLAMA_ZAMANI, INCKEYNO"));
    q.bind(":simdi", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    ctx.setResult(q.readAll());
}

void sanalPosOdeme(ProcedureContext &ctx)
{
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT p.CARI_KOD AS cari_kod, c.cari_isim, c.PLASIYER_KODU, p.ISLEMTARIHI, p.BANKAADI, "
                                 "p.TAKSITSAYISI, p.KARTUZERINDEKIISIM, p.IS3D, p.TUTAR "
                                 "FROM tb_snlps_odeme p JOIN tb_carisabit c ON c.cari_kod = p.CARI_KOD "
                                 "WHERE :pls <> '' AND c.PLASIYER_KODU = :pls "
                                 "AND substr(p.ISLEMTARIHI, 1, 10) BETWEEN :bas AND :bit "
                                 "ORDER BY p.ISLEMTARIHI"));
    q.bind(":pls", kod(ctx, "PLASIYERKODU")).bind(":bas", gun(ctx, "BASLAMA")).bind(":bit", gun(ctx, "BITIS"));
    ctx.setResult(q.readAll());
}

void plasiyerPrim(ProcedureContext &ctx)
{
    SqliteQuery q(
        handle(ctx),
        QStringLiteral(
            "WITH oran AS (SELECT IFNULL(MAX(PRIM_ORANI), 0) AS SATIS, IFNULL(MAX(TAHSILAT_PRIM_ORANI), 0) AS TAHSILAT "
            " FROM TB_PLSKAYIT WHERE KOD = :pls), "
            "belge AS ("
            " SELECT CASE WHEN f.FTIRSIP = '1' THEN 'Satis Prim' ELSE 'Iade Prim' END AS TIPI, f.FATIRS_NO AS BELGE_NO, "
            "  f.TARIH, f.CARI_KODU AS CARI_KOD, "
            "  CASE WHEN f.FTIRSIP = '1' THEN 'Satış Faturası' ELSE 'İade Faturası' END AS ACIKLAMA, "
            "  ROUND(CASE WHEN f.FTIRSIP = '1' THEN 1 ELSE -1 END * (f.GENELTOPLAM - f.KDV), 2) AS TUTAR, "
            "  (SELECT SATIS FROM oran) AS ORAN "
            " FROM TBLFATUIRS f "
            " WHERE f.PLA_KODU = :pls AND (f.FTIRSIP = '1' OR (f.FTIRSIP = '2' AND f.TIPI = 4)) "
            "  AND substr(f.TARIH, 1, 10) BETWEEN :bas AND :bit "
            " UNION ALL "
            " SELECT 'Tahsilat Prim', h.BELGE_NO, h.TARIH, h.cari_kod, h.ACIKLAMA, ROUND(h.alacak, 2), "
            "  (SELECT TAHSILAT FROM oran) "
            " FROM tblcahar h "
            " WHERE h.PLASIYER_KODU = :pls AND h.alacak > 0 AND h.HAREKET_TURU NOT IN ('A', 'C') "
            "  AND substr(h.TARIH, 1, 10) BETWEEN :bas AND :bit) "
            "SELECT b.TIPI, b.BELGE_NO, b.TARIH, b.CARI_KOD, c.cari_isim AS CARI_ISIM, b.ACIKLAMA, b.TUTAR, "
            " ROUND(b.TUTAR * b.ORAN / 100.0, 2) AS PRIM "
            "FROM belge b LEFT JOIN tb_carisabit c ON c.cari_kod = b.CARI_KOD "
            "WHERE :pls <> '' ORDER BY b.TARIH, b.TIPI DESC, b.BELGE_NO"));
    q.bind(":pls", kod(ctx, "PLASIYERKODU")).bind(":bas", gun(ctx, "BASLAMA")).bind(":bit", gun(ctx, "BITIS"));
    ResultSet r = q.readAll();
    erpGeri(r, {"ACIKLAMA"});
    ctx.setResult(r);
}

// The months of this year from STARTMONTH to ENDMONTH as a date text range; a start after
// the end gives a range nothing falls in.
std::pair<QString, QString> aylar(ProcedureContext &ctx)
{
    const qint64 bas = ctx.integer(QStringLiteral("STARTMONTH"));
    const qint64 bit = ctx.integer(QStringLiteral("ENDMONTH"));
    if (bas > bit || bit < 1 || bas > 12)
        return {QStringLiteral("9"), QStringLiteral("0")};
    const int yil = QDate::currentDate().year();
    const QDate ilk(yil, int(std::max<qint64>(bas, 1)), 1);
    const QDate son = QDate(yil, int(std::min<qint64>(bit, 12)), 1).addMonths(1).addDays(-1);
    return {ilk.toString(QStringLiteral("yyyy-MM-dd")), son.toString(QStringLiteral("yyyy-MM-dd"))};
}

// Sales invoice lines of the range: the invoice through its date index, its lines through
// the document index.
const QString satisSatirlari = QStringLiteral(
    "FROM TBLFATUIRS f JOIN TBLSTHAR h ON h.FISNO = f.FATIRS_NO AND h.STHAR_FTIRSIP = '1' "
    " AND h.STHAR_ACIKLAMA = f.CARI_KODU AND h.STHAR_GCKOD = 'C' AND h.STHAR_BGTIP = 'F' "
    "LEFT JOIN tb_stoksabit s ON s.STOK_KODU = h.STOK_KODU "
    "WHERE f.FTIRSIP = '1' AND substr(f.TARIH, 1, 10) BETWEEN :bas AND :bit AND :kod <> '' ");

void markaAnaliz(ProcedureContext &ctx, const char *parametre, const char *filtre)
{
    const auto [bas, bit] = aylar(ctx);
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT IFNULL(s.MARKA, '') AS marka, ROUND(TOTAL(h.STHAR_GCMIK * h.STHAR_NF), 2) AS satis_tutari ")
                      + satisSatirlari + QLatin1String(filtre)
                      + QStringLiteral(" GROUP BY IFNULL(s.MARKA, '') ORDER BY satis_tutari DESC, marka"));
    q.bind(":kod", kod(ctx, parametre)).bind(":bas", bas).bind(":bit", bit);
    ctx.setResult(q.readAll());
}

void cariMarkaAnalizDetay(ProcedureContext &ctx)
{
    const auto [bas, bit] = aylar(ctx);
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT IFNULL(s.MARKA, '') AS MARKA, h.STOK_KODU, s.STOK_ADI, TOTAL(h.STHAR_GCMIK) AS MIKTAR ")
                      + satisSatirlari
                      + QStringLiteral("AND f.CARI_KODU = :kod GROUP BY IFNULL(s.MARKA, ''), h.STOK_KODU "
                                       "ORDER BY MARKA, h.STOK_KODU"));
    q.bind(":kod", kod(ctx, "CARIKOD")).bind(":bas", bas).bind(":bit", bit);
    ctx.setResult(q.readAll());
}

void plsIrsaliye(ProcedureContext &ctx)
{
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT f.TARIH, f.FATIRS_NO, e.ACIK4, f.CARI_KODU, c.cari_isim AS CARI_ISIM, f.ACIKLAMA, "
                                 "f.FATKALEM_ADEDI, f.GENELTOPLAM "
                                 "FROM TBLFATUIRS f LEFT JOIN tb_carisabit c ON c.cari_kod = f.CARI_KODU "
                                 "LEFT JOIN TBLFATUEK e ON e.SUBE_KODU = f.SUBE_KODU AND e.FKOD = f.FTIRSIP "
                                 " AND e.FATIRSNO = f.FATIRS_NO AND e.CKOD = f.CARI_KODU "
                                 "WHERE :pls <> '' AND f.FTIRSIP = '3' AND f.PLA_KODU = :pls "
                                 "AND NOT EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.IRSALIYE_NO = f.FATIRS_NO "
                                 " AND h.STHAR_ACIKLAMA = f.CARI_KODU AND h.STHAR_FTIRSIP = '1') "
                                 "ORDER BY f.TARIH, f.FATIRS_NO"));
    q.bind(":pls", kod(ctx, "PLASIYERKODU"));
    ResultSet r = q.readAll();
    erpGeri(r, {"ACIK4", "ACIKLAMA"});
    ctx.setResult(r);
}

void puan(ProcedureContext &ctx)
{
    SqliteQuery q(handle(ctx), QStringLiteral("SELECT TARIH, BELGE_NO, ACIKLAMA, PUAN FROM tb_puan "
                                              "WHERE :kod <> '' AND CARI_KOD = :kod ORDER BY TARIH, INCKEYNO"));
    q.bind(":kod", kod(ctx, "CARIKOD"));
    ctx.setResult(q.readAll());
}

} // namespace

void registerAnalysisProcedures()
{
    const auto nullable = [](const char *name, Type type) {
        return ProcedureParameter{QLatin1String(name), type, ProcedureParameter::Direction::Input, QVariant()};
    };
    const auto param = [](const char *name, Type type) { return ProcedureParameter{QLatin1String(name), type}; };
    const QList<ProcedureParameter> gunler = {nullable("PLASIYERKODU", Type::Text), param("BASLANGIC", Type::DateTime),
                                              param("BITIS", Type::DateTime)};
    const QList<ProcedureParameter> odemeGunleri = {nullable("PLASIYERKODU", Type::Text),
                                                    param("BASLAMA", Type::DateTime), param("BITIS", Type::DateTime)};
    ProcedureRegistry::add({QStringLiteral("ap_SiparisAnaliz"), gunler, siparisAnaliz});
    ProcedureRegistry::add({QStringLiteral("ap_SiparisAnalizDetay"), gunler, siparisAnalizDetay});
    ProcedureRegistry::add({QStringLiteral("ap_PlasiyerBildirim"), {}, plasiyerBildirim});
    ProcedureRegistry::add({QStringLiteral("ap_SanalPOSOdeme"), odemeGunleri, sanalPosOdeme});
    ProcedureRegistry::add({QStringLiteral("ap_PlasiyerPrim"), odemeGunleri, plasiyerPrim});
    ProcedureRegistry::add({QStringLiteral("ap_PlsMarkaAnaliz"),
                            {nullable("PLASIYERKODU", Type::Text), param("STARTMONTH", Type::Integer),
                             param("ENDMONTH", Type::Integer)},
                            [](ProcedureContext &ctx) { markaAnaliz(ctx, "PLASIYERKODU", "AND f.PLA_KODU = :kod"); }});
    ProcedureRegistry::add({QStringLiteral("ap_PlsIrsaliye"), {nullable("PLASIYERKODU", Type::Text)}, plsIrsaliye});
    const QList<ProcedureParameter> cariAylar = {nullable("CARIKOD", Type::Text), param("STARTMONTH", Type::Integer),
                                                 param("ENDMONTH", Type::Integer)};
    ProcedureRegistry::add({QStringLiteral("ap_CariMarkaAnaliz"), cariAylar,
                            [](ProcedureContext &ctx) { markaAnaliz(ctx, "CARIKOD", "AND f.CARI_KODU = :kod"); }});
    ProcedureRegistry::add({QStringLiteral("ap_CariMarkaAnalizDetay"), cariAylar, cariMarkaAnalizDetay});
    ProcedureRegistry::add({QStringLiteral("ap_Puan"), {nullable("CARIKOD", Type::Text)}, puan});
}
