// The customer's view of its orders after sending them.
//
// - ap_Siparis / ap_SiparisDetay: the customer's orders and their lines. ONAY "H" lists the
//   orders still waiting here (waiting, or back after a failed transfer), "E" the ones
//   transferred into the ERP. Deleted orders are in neither. Line amounts are the line's
//   net unit price times its quantity; the header's general discounts are not spread over
//   the lines.
// - ap_SiparisToSepet: the lines of an order go back into the basket of the session that
//   asks, with their pocket discount, special price and note.
// - ap_MSiparisBak: the open lines of the customer's ERP sales orders dated between the
//   two days (both included): ordered more than delivered, not closed.
// - ap_StokMusteriSiparis: the same open lines for one item, of every customer.
// - ap_IadeIstekKaydet: opens a return request for the web application and answers its
//   number; without a customer code nothing is opened and the number is 0.
#include "CompatFunctions.h"
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"
#include "procedures/StockStatus.h"

#include <QDate>
#include <QDateTime>

namespace {

using Type = ProcedureParameter::Type;

// Every procedure in this file runs its SqliteQuery statements on this SQLite handle of the
// context's connection.
sqlite3 *handle(ProcedureContext &ctx)
{
    return sqliteHandle(ctx.connection().database());
}

// Gives a day as the database writes date-times, at its midnight (0 ms into the day). A bound
// compared with >= therefore takes the whole day in, and one compared with < leaves it out.
QString gun(const QDate &d)
{
    return formatSqlDateTime({d, 0});
}

// The order states a tab shows.
QString durumlar(const QString &onay)
{
    // Any casing of "E", with spaces around it or not, picks the transferred orders; every other
    // value, empty included, picks H and X. Only one of these two fixed texts is ever put into the
    // SQL, never the caller's value.
    return onay.trimmed().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0 ? QStringLiteral("('E')")
                                                                               : QStringLiteral("('H', 'X')");
}

void apSiparis(ProcedureContext &ctx)
{
    // Lists the newest order first. The customer code is trimmed before it is bound, so padded
    // codes from the client still match.
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT siparis_no, tarih, entegre_no, onaylayan, aktaran AS AKTARAN, onay_tarih, "
                                 "genel_toplam, siparis_not, siparis_yanit FROM tb_siparis "
                                 "WHERE cari_kodu = :cari AND onaylanmis IN %1 ORDER BY siparis_no DESC")
                      .arg(durumlar(ctx.text(QStringLiteral("ONAY")))));
    q.bind(":cari", ctx.text(QStringLiteral("CARIKOD")).trimmed());
    ctx.setResult(q.readAll());
}

void apSiparisDetay(ProcedureContext &ctx)
{
    // Computes the amounts per line as nettutar = netfiyat × miktar and kdvnettutar = nettutar ×
    // (1 + kdv_orani / 100), each rounded to 2 decimals. For example, netfiyat 10.5, miktar 4 and
    // kdv_orani 20 give 42 and 50.4. Dividing by 100.0 keeps an integer VAT column from being
    // divided as an integer. The LEFT JOIN keeps lines whose item is missing from tb_stoksabit,
    // with a null name. Lines come grouped by order in the same newest-first order as ap_Siparis.
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT d.siparis_no, d.stok_kodu, st.STOK_ADI AS stok_adi, st.URETICI_KODU, "
                                 "d.kayit_id AS KAYIT_ID, s.GONDERENID AS GONDEREN_ID, d.miktar, d.netfiyat AS net_fiat, "
                                 "ROUND(d.netfiyat * d.miktar, 2) AS nettutar, "
                                 "ROUND(d.netfiyat * d.miktar * (1 + d.kdv_orani / 100.0), 2) AS kdvnettutar "
                                 "FROM tb_siparisdetay d JOIN tb_siparis s ON s.siparis_no = d.siparis_no "
                                 "LEFT JOIN tb_stoksabit st ON st.STOK_KODU = d.stok_kodu "
                                 "WHERE s.cari_kodu = :cari AND s.onaylanmis IN %1 ORDER BY d.siparis_no DESC, d.SIRA, d.inckeyno")
                      .arg(durumlar(ctx.text(QStringLiteral("ONAY")))));
    q.bind(":cari", ctx.text(QStringLiteral("CARIKOD")).trimmed());
    ctx.setResult(q.readAll());
}

void apSiparisToSepet(ProcedureContext &ctx)
{
    // Copies every line of the order with one INSERT … SELECT. The customer comes from the order's
    // header, not from a parameter, while the salesman fields, terminal and KAYITID from the
    // caller go onto every copied line.
    sqlite3 *db = handle(ctx);
    runInTransaction(ctx.connection(), [&] {
        SqliteQuery q(db, QStringLiteral(
            "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, "
            "kayit_id, sp_not, OZELFIYAT) "
            "SELECT s.cari_kodu, d.stok_kodu, d.miktar, :pm, :pk, :tn, d.cep_isk, :kayit, d.sp_not, d.OZELFIYAT "
            "FROM tb_siparisdetay d JOIN tb_siparis s ON s.siparis_no = d.siparis_no "
            "WHERE d.siparis_no = :sip ORDER BY d.SIRA, d.inckeyno"));
        q.bind(":sip", ctx.integer(QStringLiteral("SIPNO")))
            .bind(":pm", ctx.text(QStringLiteral("PLASIYERMI")).trimmed())
            .bind(":pk", ctx.text(QStringLiteral("PLASIYERKODU")).trimmed())
            .bind(":tn", ctx.integer(QStringLiteral("TERMINALNO")))
            .bind(":kayit", ctx.text(QStringLiteral("KAYITID")).trimmed());
        // A single step runs the whole INSERT. sqlite3_changes is read right after it because it
        // reports the most recent insert, update or delete on the handle. The result is the number
        // of lines copied, which is 0 for an unknown order number.
        q.step();
        ctx.setRowsAffected(sqlite3_changes(db));
    });
}

void apMSiparisBak(ProcedureContext &ctx)
{
    // An absent or unreadable date gives an invalid QDate, which is handled when the bounds are
    // bound.
    const QDate ilk = ctx.dateTime(QStringLiteral("ILKTARIH")).date();
    const QDate son = ctx.dateTime(QStringLiteral("SONTARIH")).date();
    // Keeps the lines where STHAR_GCMIK is above FIRMA_DOVTUT, the latter read as the delivered
    // quantity. KALANMIK is the rest, and NETTUTAR prices only that rest: GCMIK 10, DOVTUT 4 and
    // NF 2.5 give KALANMIK 6 and NETTUTAR 15. STOK_BAKIYE is 0 for an item without a summary row.
    // The %1 and %2 fragments come from StockStatus.h.
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT p.FISNO, p.STHAR_TARIH AS sthar_tarih, p.STOK_KODU AS stok_kodu, "
                                 "s.STOK_ADI AS stok_Adi, s.URETICI_KODU, s.MARKA, %1 AS muadil, s.MUADILID AS muadil_kod, "
                                 "%2 AS STOK_DURUM, IFNULL((SELECT o.BAKIYE FROM tb_stokarama_ozet o "
                                 "WHERE o.STOK_KODU = p.STOK_KODU), 0) AS STOK_BAKIYE, p.STHAR_GCMIK, "
                                 "p.FIRMA_DOVTUT AS TESLIMMIK, p.STHAR_GCMIK - p.FIRMA_DOVTUT AS KALANMIK, "
                                 "ROUND((p.STHAR_GCMIK - p.FIRMA_DOVTUT) * p.STHAR_NF, 2) AS NETTUTAR "
                                 "FROM TBLSIPATRA p LEFT JOIN tb_stoksabit s ON s.STOK_KODU = p.STOK_KODU "
                                 "WHERE p.STHAR_ACIKLAMA = :cari AND p.STHAR_FTIRSIP = '6' AND p.STHAR_GCKOD = 'C' "
                                 "AND p.STHAR_HTUR = 'H' AND p.STHAR_GCMIK > p.FIRMA_DOVTUT "
                                 "AND IFNULL(p.C_YEDEK6, '') <> 'P' "
                                 "AND p.STHAR_TARIH >= :ilk AND p.STHAR_TARIH < :son "
                                 "ORDER BY p.STHAR_TARIH, p.FISNO, p.STRA_SIPKONT")
                      .arg(equivalentStateSql(), stockStatusSql()));
    // The statement's own text has no :bugun, so today is bound for the spliced status fragment.
    // The last day is included by comparing with the next day's midnight: from day D to day E, a
    // line at 17:00 on day E is earlier than E+1 at 00:00 and is listed.
    q.bind(":cari", ctx.text(QStringLiteral("CARKODS")).trimmed())
        .bind(":bugun", gun(QDate::currentDate()))
        // No day given finds nothing.
        .bind(":ilk", ilk.isValid() ? gun(ilk) : QStringLiteral("9999"))
        .bind(":son", son.isValid() ? gun(son.addDays(1)) : QString());
    ctx.setResult(q.readAll());
}

// The open lines of every customer's ERP sales orders for one item in one branch.
void apStokMusteriSiparis(ProcedureContext &ctx)
{
    // Applies the same open-line conditions as ap_MSiparisBak, but keyed on the item and the
    // branch instead of the customer, and over all dates. The LEFT JOIN keeps lines of customers
    // that are missing from tb_carisabit, with a null name.
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT p.STHAR_TARIH, p.FISNO, p.STOK_KODU, c.cari_isim AS CARI_ISIM, p.STHAR_GCMIK, "
                                 "p.FIRMA_DOVTUT AS TESLIMMIK, p.STHAR_GCMIK - p.FIRMA_DOVTUT AS KALANMIK "
                                 "FROM TBLSIPATRA p LEFT JOIN tb_carisabit c ON c.cari_kod = p.STHAR_ACIKLAMA "
                                 "WHERE p.STOK_KODU = :stok AND p.SUBE_KODU = :sube AND p.STHAR_FTIRSIP = '6' "
                                 "AND p.STHAR_GCKOD = 'C' AND p.STHAR_HTUR = 'H' AND p.STHAR_GCMIK > p.FIRMA_DOVTUT "
                                 "AND IFNULL(p.C_YEDEK6, '') <> 'P' ORDER BY p.STHAR_TARIH, p.FISNO"));
    q.bind(":stok", ctx.text(QStringLiteral("STOKKODU")).trimmed()).bind(":sube", ctx.integer(QStringLiteral("SUBEKODU")));
    ctx.setResult(q.readAll());
}

void apIadeIstekKaydet(ProcedureContext &ctx)
{
    const QString cari = ctx.text(QStringLiteral("CARIKOD")).trimmed();
    // A code that is empty after trimming inserts nothing. IADENO is still set, so the caller
    // always gets an output value.
    if (cari.isEmpty()) {
        ctx.setOutput(QStringLiteral("IADENO"), 0);
        return;
    }
    sqlite3 *db = handle(ctx);
    // Stores PLASIYERMI as 1 or 0 rather than as a boolean.
    SqliteQuery q(db, QStringLiteral("INSERT INTO tb_iadeistek (CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI) "
                                     "VALUES (:cari, :role, :kullid, :kullisim, :pm)"));
    q.bind(":cari", cari)
        .bind(":role", ctx.text(QStringLiteral("ROLE")).trimmed())
        .bind(":kullid", ctx.text(QStringLiteral("KULLID")).trimmed())
        .bind(":kullisim", ctx.text(QStringLiteral("KULLISIM")).trimmed())
        .bind(":pm", qint64(ctx.boolean(QStringLiteral("PLASIYERMI")) ? 1 : 0));
    // sqlite3_last_insert_rowid belongs to the handle, so it is read straight after this insert,
    // before any other insert on the connection can replace it.
    q.step();
    ctx.setOutput(QStringLiteral("IADENO"), qlonglong(sqlite3_last_insert_rowid(db)));
}

} // namespace

void registerOrderTrackingProcedures()
{
    // ap_Siparis and ap_SiparisDetay share this list, so both take the same CARIKOD and ONAY.
    const QList<ProcedureParameter> liste = {{QStringLiteral("CARIKOD"), Type::Text}, {QStringLiteral("ONAY"), Type::Text}};
    ProcedureRegistry::add({QStringLiteral("ap_Siparis"), liste, apSiparis});
    ProcedureRegistry::add({QStringLiteral("ap_SiparisDetay"), liste, apSiparisDetay});
    ProcedureRegistry::add({QStringLiteral("ap_SiparisToSepet"),
                            {{QStringLiteral("SIPNO"), Type::Integer},
                             {QStringLiteral("PLASIYERMI"), Type::Text},
                             {QStringLiteral("PLASIYERKODU"), Type::Text},
                             {QStringLiteral("TERMINALNO"), Type::Integer},
                             {QStringLiteral("KAYITID"), Type::Text}},
                            apSiparisToSepet});
    ProcedureRegistry::add({QStringLiteral("ap_MSiparisBak"),
                            {{QStringLiteral("CARKODS"), Type::Text},
                             {QStringLiteral("ILKTARIH"), Type::DateTime},
                             {QStringLiteral("SONTARIH"), Type::DateTime}},
                            apMSiparisBak});
    ProcedureRegistry::add({QStringLiteral("ap_StokMusteriSiparis"),
                            {{QStringLiteral("STOKKODU"), Type::Text}, {QStringLiteral("SUBEKODU"), Type::Integer}},
                            apStokMusteriSiparis});
    // IADENO is the only output parameter registered here, and apIadeIstekKaydet sets it on both
    // of its paths.
    ProcedureRegistry::add({QStringLiteral("ap_IadeIstekKaydet"),
                            {{QStringLiteral("CARIKOD"), Type::Text},
                             {QStringLiteral("ROLE"), Type::Text},
                             {QStringLiteral("KULLID"), Type::Text},
                             {QStringLiteral("KULLISIM"), Type::Text},
                             {QStringLiteral("PLASIYERMI"), Type::Boolean},
                             {QStringLiteral("IADENO"), Type::Integer, ProcedureParameter::Direction::Output}},
                            apIadeIstekKaydet});
}
