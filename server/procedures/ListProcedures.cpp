// The ready-made product lists of the main window, the search history and the catalogue
// links, each computed from the movements, prices and logs when asked.
//
// - ap_BUGUNGIREN: items that came in from suppliers (purchase invoices and waybills; not
//   customers' returns, not opening stock) between two days, both included; STHAR_GCMIK
//   is the quantity that came in. Latest arrival first.
// - ap_CokSatan: the 100 items sold most (sales invoices and waybills) over the last 90
//   days, by quantity.
// - ap_HareketsizStok: items in stock that have not gone out for DAY days; most stock first.
// - ap_FiyatiDegisen: items whose list price changed within the last DAY days; FIAT1 the
//   price before. Latest change first.
// - ap_KritikStok: items with a minimum quantity whose stock is at or below it; furthest
//   below first.
// - ap_AramaSorgulama: the search log between two days, both included; with a salesman
//   code, the searches of that salesman's customers and his own. Latest first.
// - ap_KatalogListesi: the catalogue links in their order.
//
// Prices are the customer's (list price times the customer's multiplier), as the search
// shows them; "today" is the server's date.
#include "Connection.h"
#include "CompatFunctions.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"
#include "procedures/StockStatus.h"

#include <QDate>
#include <QDateTime>

namespace {

using Type = ProcedureParameter::Type;

constexpr int kCokSatanGun = 90;
constexpr int kCokSatanSatir = 100;

QString gun(const QDate &d)
{
    return formatSqlDateTime({d, 0});
}

// A date parameter as the first moment of its day; invalid stays invalid.
QDate tarih(const ProcedureContext &ctx, const char *ad)
{
    return ctx.dateTime(QLatin1String(ad)).date();
}

double fiyatCarpani(sqlite3 *db, const QString &cari)
{
    SqliteQuery q(db, QStringLiteral("SELECT CARICARPAN FROM tb_carisabit WHERE cari_kod = :cari"));
    q.bind(":cari", cari);
    if (q.step() && !q.isNull(0) && q.number(0) > 0)
        return q.number(0);
    return 1.0;
}

// The columns every product list starts with, for item s.
QString urunKolonlari(const char *ureticiAdi)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM TBLEVRAK v WHERE v.KOD = s.STOK_KODU) AS IMG, s.STOK_KODU AS stok_kodu, "
                          "s.STOK_ADI AS stok_adi, s.URETICI_KODU AS %1")
        .arg(QLatin1String(ureticiAdi));
}

QString listeFiyati(const char *kolon = "SATIS_FIAT1", const char *ad = "LISTE_FIAT")
{
    return QStringLiteral("ROUND(s.%1 * :carpan, 2) AS %2").arg(QLatin1String(kolon), QLatin1String(ad));
}

void calistir(ProcedureContext &ctx, const QString &sql, const std::function<void(SqliteQuery &)> &bagla)
{
    sqlite3 *db = sqliteHandle(ctx.connection().database());
    SqliteQuery q(db, sql);
    q.bind(":bugun", gun(QDate::currentDate()));
    if (sql.contains(QLatin1String(":carpan")))
        q.bindNumber(":carpan", fiyatCarpani(db, ctx.text(QStringLiteral("CARIKOD"))));
    if (bagla)
        bagla(q);
    ctx.setResult(q.readAll());
}

void bugunGiren(ProcedureContext &ctx)
{
    const QDate ilk = tarih(ctx, "ILK"), son = tarih(ctx, "SON");
    calistir(ctx,
             QStringLiteral("WITH g AS (SELECT h.STOK_KODU AS kod, TOTAL(h.STHAR_GCMIK) AS miktar, "
                            "MAX(h.STHAR_TARIH) AS son FROM TBLSTHAR h "
                            "WHERE h.STHAR_TARIH >= :ilk AND h.STHAR_TARIH < :son AND h.STHAR_GCKOD = 'G' "
                            "AND h.STHAR_FTIRSIP IN ('2', '4') "
                            "AND NOT EXISTS (SELECT 1 FROM tb_carisabit c WHERE c.cari_kod = h.STHAR_CARIKOD) "
                            "GROUP BY h.STOK_KODU) "
                            "SELECT %1, g.miktar AS STHAR_GCMIK, %2 AS muadil, s.MUADILID AS muadil_kod, "
                            "%3 AS stok_durum, s.MARKA AS marka, s.ARAC_MARKA AS arac_marka, %4 "
                            "FROM g JOIN tb_stoksabit s ON s.STOK_KODU = g.kod ORDER BY g.son DESC, s.STOK_KODU")
                 .arg(urunKolonlari("uretici_kodu"), equivalentStateSql(), stockStatusSql(), listeFiyati()),
             [&](SqliteQuery &q) {
                 // No day given finds nothing.
                 q.bind(":ilk", ilk.isValid() ? gun(ilk) : QStringLiteral("9999"));
                 q.bind(":son", son.isValid() ? gun(son.addDays(1)) : QString());
             });
}

void cokSatan(ProcedureContext &ctx)
{
    calistir(ctx,
             QStringLiteral("WITH c AS (SELECT h.STOK_KODU AS kod, TOTAL(h.STHAR_GCMIK) AS miktar FROM TBLSTHAR h "
                            "WHERE h.STHAR_TARIH >= :bas AND h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3') "
                            "GROUP BY h.STOK_KODU ORDER BY miktar DESC, kod LIMIT %1) "
                            "SELECT %2, %3 AS stok_durum, s.MARKA AS marka, s.ARAC_MARKA AS arac_marka, %4 "
                            "FROM c JOIN tb_stoksabit s ON s.STOK_KODU = c.kod ORDER BY c.miktar DESC, s.STOK_KODU")
                 .arg(QString::number(kCokSatanSatir), urunKolonlari("URETICI_KODU"), stockStatusSql(), listeFiyati()),
             [](SqliteQuery &q) { q.bind(":bas", gun(QDate::currentDate().addDays(-kCokSatanGun))); });
}

void hareketsizStok(ProcedureContext &ctx)
{
    const qint64 gunSayisi = std::max<qint64>(0, ctx.integer(QStringLiteral("DAY")));
    calistir(ctx,
             QStringLiteral("SELECT %1, o.BAKIYE AS stok_bakiye, s.MARKA AS marka, s.ARAC_MARKA AS arac_marka, %2 "
                            "FROM tb_stokarama_ozet o JOIN tb_stoksabit s ON s.STOK_KODU = o.STOK_KODU "
                            "WHERE o.BAKIYE > 0 AND NOT EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU "
                            "AND h.STHAR_GCKOD = 'C' AND h.STHAR_TARIH >= :sinir) "
                            "ORDER BY o.BAKIYE DESC, s.STOK_KODU")
                 .arg(urunKolonlari("URETICI_KODU"), listeFiyati()),
             [&](SqliteQuery &q) { q.bind(":sinir", gun(QDate::currentDate().addDays(-gunSayisi))); });
}

void fiyatiDegisen(ProcedureContext &ctx)
{
    const qint64 gunSayisi = std::max<qint64>(0, ctx.integer(QStringLiteral("DAY")));
    calistir(ctx,
             QStringLiteral("SELECT %1, %2 AS stok_durum, s.MARKA AS marka, s.ARAC_MARKA AS arac_marka, %3, %4 "
                            "FROM tb_stoksabit s WHERE s.FIAT_DEGISIM_TARIHI >= :sinir "
                            "AND s.ONCEKI_FIAT <> s.SATIS_FIAT1 ORDER BY s.FIAT_DEGISIM_TARIHI DESC, s.STOK_KODU")
                 .arg(urunKolonlari("URETICI_KODU"), stockStatusSql(), listeFiyati("ONCEKI_FIAT", "FIAT1"),
                      listeFiyati()),
             [&](SqliteQuery &q) { q.bind(":sinir", gun(QDate::currentDate().addDays(-gunSayisi))); });
}

void kritikStok(ProcedureContext &ctx)
{
    const QString acikSiparis = QStringLiteral(
        "(SELECT TOTAL(p.STHAR_GCMIK - p.FIRMA_DOVTUT) FROM TBLSIPATRA p WHERE p.STOK_KODU = s.STOK_KODU "
        "AND p.STHAR_GCKOD = '%1' AND p.STHAR_HTUR = 'H' AND p.STHAR_GCMIK > p.FIRMA_DOVTUT)");
    const QString hareket = QStringLiteral(
        "(SELECT TOTAL(h.STHAR_GCMIK) FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU AND h.STHAR_GCKOD = '%1')");
    calistir(ctx,
             QStringLiteral("SELECT s.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_adi, s.URETICI_KODU, s.MARKA AS marka, "
                            "s.KOD_2, s.KOD_3, %1 AS GIRIS_MIK, %2 AS CIKIS_MIK, IFNULL(o.BAKIYE, 0) AS STOK_BAKIYE, "
                            "s.ASGARI_STOK AS asgari_stok, s.AZAMI_STOK, %3 AS STOK_MUSSIPMIK, %4 AS stok_satsipmik, "
                            "s.SATIS_FIAT1, s.SATIS_FIAT2, s.ALIS_FIAT1, s.ALIS_FIAT2 "
                            "FROM tb_stoksabit s LEFT JOIN tb_stokarama_ozet o ON o.STOK_KODU = s.STOK_KODU "
                            "WHERE s.ASGARI_STOK > 0 AND IFNULL(o.BAKIYE, 0) <= s.ASGARI_STOK "
                            "ORDER BY IFNULL(o.BAKIYE, 0) - s.ASGARI_STOK, s.STOK_KODU")
                 .arg(hareket.arg(QLatin1String("G")), hareket.arg(QLatin1String("C")), acikSiparis.arg(QLatin1String("C")),
                      acikSiparis.arg(QLatin1String("G"))),
             {});
}

void aramaSorgulama(ProcedureContext &ctx)
{
    const QString plasiyer = ctx.text(QStringLiteral("PLAKODU")).trimmed();
    const QDate bas = tarih(ctx, "BASTARIH"), bit = tarih(ctx, "BITTARIH");
    calistir(ctx,
             QStringLiteral("SELECT a.KULLID, COALESCE(c.cari_isim, p.ACIKLAMA, '') AS cari_isim, a.ZAMANI, a.KISIT1, "
                            "a.SONUC FROM TB_ARAMA a LEFT JOIN tb_carisabit c ON c.cari_kod = a.KULLID "
                            "LEFT JOIN TB_PLSKAYIT p ON p.KOD = a.KULLID "
                            "WHERE a.ZAMANI >= :bas AND a.ZAMANI < :bit%1 ORDER BY a.ZAMANI DESC, a.INCKEYNO DESC")
                 .arg(plasiyer.isEmpty() ? QString()
                                         : QStringLiteral(" AND (c.PLASIYER_KODU = :pla OR a.KULLID = :pla)")),
             [&](SqliteQuery &q) {
                 q.bind(":bas", bas.isValid() ? gun(bas) : QStringLiteral("9999"));
                 q.bind(":bit", bit.isValid() ? gun(bit.addDays(1)) : QString());
                 q.bind(":pla", plasiyer);
             });
}

} // namespace

void registerListProcedures()
{
    const ProcedureParameter cari{QStringLiteral("CARIKOD"), Type::Text};
    const ProcedureParameter gunler{QStringLiteral("DAY"), Type::Integer};
    ProcedureRegistry::add({QStringLiteral("ap_BUGUNGIREN"),
                            {cari, {QStringLiteral("ILK"), Type::DateTime}, {QStringLiteral("SON"), Type::DateTime}},
                            bugunGiren});
    ProcedureRegistry::add({QStringLiteral("ap_CokSatan"), {cari}, cokSatan});
    ProcedureRegistry::add({QStringLiteral("ap_HareketsizStok"), {cari, gunler}, hareketsizStok});
    ProcedureRegistry::add({QStringLiteral("ap_FiyatiDegisen"), {cari, gunler}, fiyatiDegisen});
    ProcedureRegistry::add({QStringLiteral("ap_KritikStok"), {}, kritikStok});
    ProcedureRegistry::add({QStringLiteral("ap_AramaSorgulama"),
                            {{QStringLiteral("PLAKODU"), Type::Text},
                             {QStringLiteral("BASTARIH"), Type::DateTime},
                             {QStringLiteral("BITTARIH"), Type::DateTime}},
                            aramaSorgulama});
    ProcedureRegistry::add({QStringLiteral("ap_KatalogListesi"), {}, [](ProcedureContext &ctx) {
                                calistir(ctx,
                                         QStringLiteral("SELECT katalogisim, katalogadres FROM tb_katalog "
                                                        "ORDER BY SIRA, INCKEYNO"),
                                         {});
                            }});
}
