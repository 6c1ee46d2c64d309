// The basket, the order made from it, and the checks and lists of the order submission.
//
// Prices. A basket row is priced by the search's own calculation for the customer
// (customerItemRows): list price, the condition's rates ORAN1..ORAN7, the campaign, the
// customer's net price NETMALIYET. The row's own terms then act on that net unit price:
// a special price (OZELFIYAT > 0) is the agreed unit price and replaces it, the pocket
// discount is not applied on top of it; otherwise the pocket discount takes cep_isk % off
// it. The result, rounded to kuruş like every unit price, is the row's NETMALIYET.
//
// Order lines keep the discount chain: brutfiyat = the list price, isk1..isk5 = the
// condition's first five rates, isk6 = the one further rate that brings the chain to the
// row's net unit price (rates 6 and 7, the campaign, the pocket discount or the special
// price). So brutfiyat × Π(1 − iskN/100) is the line's net price and the header totals are
// the ones the order detail recomputes from its lines. An item without a list price is
// written at its net price with no discounts.
#include "CompatFunctions.h"
#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Statement.h"
#include "procedures/SearchIndex.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <array>
#include <cmath>

namespace {

using Type = ProcedureParameter::Type;

// ---- The rows of a basket scope ----------------------------------------------------------

struct Scope {
    QString cari, plasiyermi, plasiyerKodu;
    qint64 terminal = 0;
    bool tumu = true;
};

Scope scopeOf(const ProcedureContext &ctx)
{
    return {ctx.text(QStringLiteral("CARIKOD")).trimmed(), ctx.text(QStringLiteral("PLASIYERMI")).trimmed(),
            ctx.text(QStringLiteral("PLASIYERKODU")).trimmed(), ctx.integer(QStringLiteral("TERMINALNO")),
            ctx.boolean(QStringLiteral("TUMU"))};
}

// The user basket: the rows of the customer written by this salesman flag, salesman code
// and terminal; the whole basket: every row of the customer.
QString scopeSql(const Scope &s)
{
    QString sql = QStringLiteral(" WHERE cari_kodu = :cari");
    if (!s.tumu)
        sql += QStringLiteral(" AND plasiyermi = :pm AND ISNULL(plasiyer_kodu, '') = :pk AND terminal_no = :tn");
    return sql;
}

void bindScope(Statement &q, const Scope &s)
{
    q.bindText(QStringLiteral("cari"), s.cari);
    if (!s.tumu)
        q.bindText(QStringLiteral("pm"), s.plasiyermi)
            .bindText(QStringLiteral("pk"), s.plasiyerKodu.isNull() ? QStringLiteral("") : s.plasiyerKodu)
            .bind(QStringLiteral("tn"), s.terminal);
}

struct BasketRow {
    qint64 key = 0;
    QString code, plasiyermi, plasiyerKodu, kayitId, note, when;
    qint64 terminal = 0;
    double qty = 0, cep = 0, ozel = 0;
    bool ticked = false;
};

QList<BasketRow> basketRows(Connection &db, const Scope &s, bool tickedOnly)
{
    Statement q(db, QStringLiteral("SELECT inckeyno, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, "
                                   "kayit_id, sp_not, OZELFIYAT, sp_onay, kayit_zamani FROM tb_sepet")
                        + scopeSql(s) + (tickedOnly ? QStringLiteral(" AND sp_onay = 1") : QString())
                        + QStringLiteral(" ORDER BY inckeyno"));
    bindScope(q, s);
    q.open();
    QList<BasketRow> rows;
    rows.reserve(q.recordCount());
    for (; !q.eof(); q.next()) {
        BasketRow r;
        r.key = q.bigInteger(QStringLiteral("inckeyno"));
        r.code = q.text(QStringLiteral("stok_kodu"));
        r.qty = q.number(QStringLiteral("miktar"));
        r.plasiyermi = q.text(QStringLiteral("plasiyermi"));
        r.plasiyerKodu = q.text(QStringLiteral("plasiyer_kodu"));
        r.terminal = q.bigInteger(QStringLiteral("terminal_no"));
        r.cep = q.number(QStringLiteral("cep_isk"));
        r.kayitId = q.text(QStringLiteral("kayit_id"));
        r.note = q.text(QStringLiteral("sp_not"));
        r.ozel = q.number(QStringLiteral("OZELFIYAT"));
        r.ticked = q.integer(QStringLiteral("sp_onay")) == 1;
        r.when = q.text(QStringLiteral("kayit_zamani"));
        rows << r;
    }
    return rows;
}

// ---- Pricing -----------------------------------------------------------------------------

const std::array<QString, 7> kRateColumns = {QStringLiteral("oran1"), QStringLiteral("oran2"), QStringLiteral("oran3"),
                                             QStringLiteral("oran4"), QStringLiteral("ORAN5"), QStringLiteral("ORAN6"),
                                             QStringLiteral("ORAN7")};

// The search's rows of the basket's items, by stock code.
class ItemRows
{
public:
    ItemRows(Connection &db, const QList<BasketRow> &rows, const QString &cari)
    {
        QStringList codes;
        QSet<QString> seen;
        for (const BasketRow &r : rows)
            if (!seen.contains(r.code.toUpper())) {
                seen.insert(r.code.toUpper());
                codes << r.code;
            }
        m_rs = customerItemRows(sqliteHandle(db.database()), codes, cari);
        for (int i = 0; i < m_rs.columns.size(); ++i)
            m_column.insert(m_rs.columns[i].toUpper(), i);
        const int kod = column(QStringLiteral("stok_kodu"));
        for (int i = 0; i < m_rs.rows.size(); ++i)
            m_row.insert(m_rs.rows[i][kod].toString().toUpper(), i);
        m_price.liste = column(QStringLiteral("LISTE_FIAT"));
        m_price.net = column(QStringLiteral("netmaliyet"));
        m_price.kdv = column(QStringLiteral("KDV_ORANI"));
        for (std::size_t i = 0; i < kRateColumns.size(); ++i)
            m_price.oran[i] = column(kRateColumns[i]);
    }
    struct PriceColumns {
        int liste = -1, net = -1, kdv = -1;
        std::array<int, 7> oran{};
    };
    const PriceColumns &priceColumns() const { return m_price; }
    // nullptr for an item the catalogue no longer has.
    const QVariantList *find(const QString &code) const
    {
        const auto it = m_row.constFind(code.toUpper());
        return it == m_row.constEnd() ? nullptr : &m_rs.rows[*it];
    }
    QVariant value(const QVariantList &row, const QString &name) const { return row.value(column(name)); }
    int column(const QString &name) const { return m_column.value(name.toUpper(), -1); }

private:
    ResultSet m_rs;
    QHash<QString, int> m_column;
    QHash<QString, int> m_row;
    PriceColumns m_price;
};

struct Priced {
    double liste = 0;    // list price for the customer
    double netCari = 0;  // the customer's net price (conditions and campaign)
    double net = 0;      // the row's net unit price (with its pocket discount or special price)
    double kdvOrani = 0;
    std::array<double, 7> oran{};
    double brutfiyat = 0;
    std::array<double, 6> isk{};
};

Priced price(const ItemRows &items, const QVariantList &item, const BasketRow &r)
{
    Priced p;
    const ItemRows::PriceColumns &c = items.priceColumns();
    p.liste = item.value(c.liste).toDouble();
    p.netCari = item.value(c.net).toDouble();
    p.kdvOrani = item.value(c.kdv).toDouble();
    for (std::size_t i = 0; i < p.oran.size(); ++i)
        p.oran[i] = item.value(c.oran[i]).toDouble();
    p.net = r.ozel > 0 ? roundToKurus(r.ozel) : roundToKurus(p.netCari * (1 - r.cep / 100));

    double chain = p.liste;
    for (std::size_t i = 0; i < 5; ++i)
        chain *= 1 - p.oran[i] / 100;
    if (p.liste > 0 && chain > 0) {
        p.brutfiyat = p.liste;
        for (std::size_t i = 0; i < 5; ++i)
            p.isk[i] = p.oran[i];
        p.isk[5] = 100 * (1 - p.net / chain);
    } else {
        p.brutfiyat = p.net;
    }
    return p;
}

double chainFactor(const Priced &p)
{
    double f = 1;
    for (double rate : p.isk)
        f *= 1 - rate / 100;
    return f;
}

// Totals over lines, as the order detail computes them (nothing rounded).
struct Totals {
    double brut = 0, satirIsk = 0, iskonto = 0, kdv = 0;
    void add(const Priced &p, double qty)
    {
        const double gross = p.brutfiyat * qty;
        const double net = gross * chainFactor(p);
        brut += gross;
        iskonto += gross - net;
        kdv += net * p.kdvOrani / 100;
        // Line discounts: the customer's conditions and the campaign, without the row's own terms.
        if (p.liste > 0)
            satirIsk += (p.liste - p.netCari) * qty;
    }
};

// ---- ap_Sepet ----------------------------------------------------------------------------

const QStringList kSepetColumns = {
    QStringLiteral("INCKEYNO"),     QStringLiteral("sp_onay"),        QStringLiteral("stok_kodu"),
    QStringLiteral("STOK_ADI"),     QStringLiteral("IMG"),            QStringLiteral("sp_not"),
    QStringLiteral("sepet_kayit"),  QStringLiteral("uretici_kodu"),   QStringLiteral("kayit_zamani"),
    QStringLiteral("marka"),        QStringLiteral("muadil"),         QStringLiteral("muadil_kod"),
    QStringLiteral("miktar"),       QStringLiteral("stok_durum"),     QStringLiteral("stok_durum1"),
    QStringLiteral("stok_durum2"),  QStringLiteral("stok_durum3"),    QStringLiteral("TSTOKDURUM"),
    QStringLiteral("STOK_BAKIYE"),  QStringLiteral("STOK_BAKIYE1"),   QStringLiteral("STOK_BAKIYE2"),
    QStringLiteral("STOK_BAKIYE3"), QStringLiteral("olcu_br1"),       QStringLiteral("br1_payda"),
    QStringLiteral("br2_payda"),    QStringLiteral("Liste_fiat"),     QStringLiteral("ORAN1"),
    QStringLiteral("ORAN2"),        QStringLiteral("ORAN3"),          QStringLiteral("ORAN4"),
    QStringLiteral("ORAN5"),        QStringLiteral("ORAN6"),          QStringLiteral("ORAN7"),
    QStringLiteral("cep_isk"),      QStringLiteral("OZELFIYAT"),      QStringLiteral("NETMALIYET"),
    QStringLiteral("KDVNETMALIYET"), QStringLiteral("NETTOPLAM"),     QStringLiteral("KDVLINETTOPLAM"),
    QStringLiteral("raf_kodu"),     QStringLiteral("KAMPANYA"),       QStringLiteral("KDV_ORANI"),
    QStringLiteral("kayit_id"),     QStringLiteral("plasiyermi"),     QStringLiteral("plasiyer_kodu"),
    QStringLiteral("terminal_no"),
};

// Who put the row in the basket: the salesman's code, or the customer code and terminal.
QString sepetKayit(const BasketRow &r)
{
    if (r.plasiyermi == QLatin1String("E"))
        return r.kayitId.isEmpty() ? r.plasiyerKodu : r.kayitId;
    return QStringLiteral("%1 (T%2)").arg(r.kayitId.isEmpty() ? QStringLiteral("?") : r.kayitId).arg(r.terminal);
}

void apSepet(ProcedureContext &ctx)
{
    const Scope s = scopeOf(ctx);
    const QList<BasketRow> rows = basketRows(ctx.connection(), s, false);
    const ItemRows items(ctx.connection(), rows, s.cari);
    // The item's columns in the order they appear among the basket's, looked up once.
    const auto at = [&](const QStringList &names) {
        QList<int> c;
        for (const QString &n : names)
            c << items.column(n);
        return c;
    };
    const QList<int> head = at({QStringLiteral("stok_adi"), QStringLiteral("IMG")});
    const int uretici = items.column(QStringLiteral("uretici_kodu"));
    const QList<int> middle = at({QStringLiteral("Marka"), QStringLiteral("muadil"), QStringLiteral("muadil_kod")});
    const QList<int> stock = at({QStringLiteral("stok_durum"), QStringLiteral("stok_durum1"), QStringLiteral("stok_durum2"),
                                 QStringLiteral("stok_durum3"), QStringLiteral("TSTOKDURUM"), QStringLiteral("stok_bakiye"),
                                 QStringLiteral("stok_bakiye1"), QStringLiteral("stok_bakiye2"), QStringLiteral("stok_bakiye3"),
                                 QStringLiteral("olcu_br1"), QStringLiteral("br1_payda"), QStringLiteral("br2_payda")});
    const QList<int> tail = at({QStringLiteral("raf_kodu"), QStringLiteral("KAMPANYA")});
    static const QVariantList none;

    ResultSet rs;
    rs.columns = kSepetColumns;
    rs.rows.reserve(rows.size());
    Totals totals;
    for (const BasketRow &r : rows) {
        const QVariantList *found = items.find(r.code);
        const QVariantList &item = found ? *found : none;
        const Priced p = found ? price(items, item, r) : Priced{};
        const auto add = [&](QVariantList &row, const QList<int> &columns) {
            for (int c : columns)
                row << item.value(c);
        };
        QVariantList row;
        row.reserve(rs.columns.size());
        row << r.key << (r.ticked ? 1 : 0) << r.code;
        add(row, head);
        row << r.note << sepetKayit(r) << item.value(uretici) << r.when;
        add(row, middle);
        row << r.qty;
        add(row, stock);
        row << p.liste;
        for (double rate : p.oran)
            row << rate;
        row << r.cep << r.ozel << p.net << roundToKurus(p.net * (1 + p.kdvOrani / 100)) << roundToKurus(p.net * r.qty)
            << roundToKurus(p.net * r.qty * (1 + p.kdvOrani / 100));
        add(row, tail);
        row << p.kdvOrani << r.kayitId << r.plasiyermi << r.plasiyerKodu << r.terminal;
        rs.rows << row;
        if (r.ticked && found)
            totals.add(p, r.qty);
    }
    ctx.setResult(std::move(rs));
    ctx.setOutput(QStringLiteral("BRUTTUTAR"), roundToKurus(totals.brut));
    ctx.setOutput(QStringLiteral("SATIRISK"), roundToKurus(totals.satirIsk));
    ctx.setOutput(QStringLiteral("TOPLAMISK"), roundToKurus(totals.iskonto));
    ctx.setOutput(QStringLiteral("KDV"), roundToKurus(totals.kdv));
}

// ---- Deleting ------------------------------------------------------------------------------

void apSepetDelete(ProcedureContext &ctx)
{
    const Scope s = scopeOf(ctx);
    Statement q(ctx.connection(), QStringLiteral("DELETE FROM tb_sepet") + scopeSql(s));
    bindScope(q, s);
    ctx.setRowsAffected(q.exec());
}

void apSepetDeleteId(ProcedureContext &ctx)
{
    Statement q(ctx.connection(), QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = :key"));
    q.bind(QStringLiteral("key"), ctx.integer(QStringLiteral("KEY")));
    ctx.setRowsAffected(q.exec());
}

// ---- The order ------------------------------------------------------------------------------

// A prepared statement of SQLite's own, run many times in the procedure's transaction.
class Prepared
{
public:
    Prepared(Connection &db, const QString &sql) : m_query(db.database())
    {
        if (!m_query.prepare(sql))
            throw DbError(m_query.lastError().text());
    }
    void run(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values[i]);
        if (!m_query.exec())
            throw DbError(m_query.lastError().text());
    }
    QVariant lastId() const { return m_query.lastInsertId(); }

private:
    QSqlQuery m_query;
};

// The ticked rows of the scope become one order, all or nothing. The write lock is taken
// before the rows are read (the transaction begins IMMEDIATE), so a second caller waits
// and then reads what the first left; exactly the rows read are deleted, so a row ticked
// meanwhile by another terminal stays in the basket.
void apSiparisKaydetDepo(ProcedureContext &ctx)
{
    const Scope s = scopeOf(ctx);
    Connection &db = ctx.connection();
    int lines = 0;
    runInTransaction(db, [&] {
        const QList<BasketRow> rows = basketRows(db, s, true);
        if (rows.isEmpty())
            throw DbError(QStringLiteral("Sepette siparişe işaretlenmiş ürün yok: %1").arg(s.cari));
        const ItemRows items(db, rows, s.cari);
        QList<Priced> prices;
        prices.reserve(rows.size());
        Totals totals;
        for (const BasketRow &r : rows) {
            const QVariantList *item = items.find(r.code);
            if (!item)
                throw DbError(QStringLiteral("Sepetteki ürün katalogda yok: %1").arg(r.code));
            prices << price(items, *item, r);
            totals.add(prices.last(), r.qty);
        }

        Statement card(db, QStringLiteral("SELECT KOSUL_KODU, VADE_GUNU FROM tb_carisabit WHERE cari_kod = :cari"));
        card.bindText(QStringLiteral("cari"), s.cari).open();
        const int depo = int(ctx.integer(QStringLiteral("DEPOKODU")));
        Prepared header(db, QStringLiteral(
            "INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, plasiyermi, plasiyer_kodu, terminal_no, GONDERENID, "
            "kosul_kodu, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, ISNAKLIYE, vade, siparis_not, brut_toplam, iskonto, "
            "kdv, genel_toplam) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        header.run({s.cari, s.cari, s.plasiyermi, s.plasiyerKodu, s.terminal, ctx.text(QStringLiteral("GONDERENID")),
                    card.eof() ? QVariant() : card.value(QStringLiteral("KOSUL_KODU")),
                    ctx.text(QStringLiteral("SUBEKODU")).trimmed().toInt(), depo, ctx.text(QStringLiteral("SEVKTIPI")),
                    ctx.text(QStringLiteral("SEVKFIRMA")), ctx.boolean(QStringLiteral("NAKLIYE")) ? 1 : 0,
                    card.eof() ? 0 : card.integer(QStringLiteral("VADE_GUNU")), ctx.text(QStringLiteral("SIPARISNOT")),
                    totals.brut, totals.iskonto, totals.kdv, totals.brut - totals.iskonto + totals.kdv});
        const qint64 siparisNo = header.lastId().toLongLong();

        Prepared line(db, QStringLiteral(
            "INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, isk2, isk3, "
            "isk4, isk5, isk6, cep_isk, OZELFIYAT, netfiyat, kdv_orani, DEPO_KODU, sp_not, kayit_id, kayit_zamani) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        Prepared remove(db, QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno = ?"));
        for (int i = 0; i < rows.size(); ++i) {
            const BasketRow &r = rows[i];
            const Priced &p = prices[i];
            line.run({siparisNo, i + 1, s.cari, r.code, r.qty, p.brutfiyat, p.isk[0], p.isk[1], p.isk[2], p.isk[3],
                      p.isk[4], p.isk[5], r.cep, r.ozel, p.net, p.kdvOrani, depo, r.note, r.kayitId, r.when});
            remove.run({r.key});
        }
        lines = int(rows.size());
    });
    ctx.setRowsAffected(lines);
}

// ---- Payment ------------------------------------------------------------------------------

// Payment first only for a customer whose card says cash before delivery (SANALPOS_ZORUNLU
// = 'E') and for an amount above 0; the amount to pay is the order's grand total.
void apOdemeyeYonlendir(ProcedureContext &ctx)
{
    Statement q(ctx.connection(), QStringLiteral("SELECT SANALPOS_ZORUNLU FROM tb_carisabit WHERE cari_kod = :cari"));
    q.bindText(QStringLiteral("cari"), ctx.text(QStringLiteral("CARIKOD")).trimmed()).open();
    const double tutar = ctx.number(QStringLiteral("TUTAR"));
    const bool gerekli = !q.eof() && q.text(QStringLiteral("SANALPOS_ZORUNLU")) == QLatin1String("E") && tutar > 0;
    ctx.setResult(ResultSet{{QStringLiteral("ODEME"), QStringLiteral("TUTAR")}, {{gerekli, gerekli ? tutar : 0.0}}});
}

// A request for an order's payment needs an amount above 0; a direct payment ("DIREK POS",
// amount 0) leaves the amount to the payment site. Anything else, and a customer code
// without a card, is not recorded: @ODEMENO 0.
void apOdemeIstekKaydet(ProcedureContext &ctx)
{
    const double tutar = ctx.number(QStringLiteral("TUTAR"));
    const bool direkt = ctx.text(QStringLiteral("SIPARISNOT")) == QLatin1String("DIREK POS") && tutar == 0;
    Statement cari(ctx.connection(), QStringLiteral("SELECT cari_kod FROM tb_carisabit WHERE cari_kod = :cari"));
    cari.bindText(QStringLiteral("cari"), ctx.text(QStringLiteral("CARIKOD")).trimmed()).open();
    if (cari.eof() || !(tutar > 0 || direkt)) {
        ctx.setOutput(QStringLiteral("ODEMENO"), 0);
        return;
    }
    Prepared q(ctx.connection(), QStringLiteral(
        "INSERT INTO tb_odemeistek (CARI_KODU, PLASIYERMI, PLASIYER_KODU, TERMINAL_NO, TUMU, SIPARIS_NOT, SEVKTIPI, "
        "SEVKFIRMA, GONDERENID, NAKLIYE, SUBE_KODU, DEPO_KODU, TUTAR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.run({ctx.text(QStringLiteral("CARIKOD")).trimmed(), ctx.text(QStringLiteral("PLASIYERMI")),
           ctx.text(QStringLiteral("PLASIYERKODU")), ctx.integer(QStringLiteral("TERMINALNO")),
           ctx.boolean(QStringLiteral("TUMU")) ? 1 : 0, ctx.text(QStringLiteral("SIPARISNOT")),
           ctx.text(QStringLiteral("SEVKTIPI")), ctx.text(QStringLiteral("SEVKFIRMA")),
           ctx.text(QStringLiteral("GONDERENID")), ctx.number(QStringLiteral("NAKLIYE")),
           ctx.text(QStringLiteral("SUBEKODU")), ctx.text(QStringLiteral("DEPOKODU")), tutar});
    ctx.setOutput(QStringLiteral("ODEMENO"), q.lastId().toLongLong());
}

// ---- Shipping types, open orders, overdue debt ------------------------------------------

const QString kSeciniz = QStringLiteral("SEÇİNİZ");

// A placeholder row first (the client does not take the first row as a choice), then the
// types in their order; salesman-only types only for salesmen. SEVK_DETAY: when the
// customer's last order went with that type, its date; on the placeholder the type of the
// customer's last order.
void apCariSepetSevkTipiGetir(ProcedureContext &ctx)
{
    const QString cari = ctx.text(QStringLiteral("CARIKOD")).trimmed();
    Statement last(ctx.connection(), QStringLiteral("SELECT TOP 1 SEVKFIRMA, tarih FROM tb_siparis WHERE cari_kodu = :cari "
                                                    "AND onaylanmis <> 'S' ORDER BY siparis_no DESC"));
    last.bindText(QStringLiteral("cari"), cari).open();
    const QString sonTip = last.eof() ? QString() : last.text(QStringLiteral("SEVKFIRMA"));
    const QDateTime sonTarih = last.eof() ? QDateTime() : last.dateTime(QStringLiteral("tarih"));

    Statement q(ctx.connection(), QStringLiteral("SELECT SEVK_TIPI, SEVK_ACIKLAMA FROM tb_sevktipi ")
                                      + (ctx.boolean(QStringLiteral("TIP")) ? QString() : QStringLiteral("WHERE PLASIYER_OZEL <> 'E' "))
                                      + QStringLiteral("ORDER BY SIRA, SEVK_TIPI"));
    q.open();
    ResultSet rs{{QStringLiteral("SEVK_TIPI"), QStringLiteral("SEVK_ACIKLAMA"), QStringLiteral("SEVK_DETAY")}, {}};
    rs.rows << QVariantList{kSeciniz, QStringLiteral("Sevk şeklini seçiniz."), sonTip};
    for (; !q.eof(); q.next()) {
        const QString tip = q.text(QStringLiteral("SEVK_TIPI"));
        const bool son = !sonTip.isEmpty() && tip.compare(sonTip, Qt::CaseInsensitive) == 0;
        rs.rows << QVariantList{tip, q.text(QStringLiteral("SEVK_ACIKLAMA")),
                                son ? sonTarih.toString(QStringLiteral("dd.MM.yyyy")) : QString()};
    }
    ctx.setResult(std::move(rs));
}

// Open quantity of the customer for the item: lines of its orders still waiting here (not
// yet in the ERP, not deleted) plus the open sales order lines in the ERP. A transferred
// order is in the ERP's lines only, so nothing counts twice.
void apBekleyenSiparisMiktar(ProcedureContext &ctx)
{
    Statement q(ctx.connection(),
                QStringLiteral("SELECT (SELECT ISNULL(SUM(d.miktar), 0) FROM tb_siparisdetay d JOIN tb_siparis s "
                               "ON s.siparis_no = d.siparis_no WHERE s.cari_kodu = :cari AND d.stok_kodu = :stok "
                               "AND s.onaylanmis IN ('H', 'X')) + (SELECT ISNULL(SUM(STHAR_GCMIK - FIRMA_DOVTUT), 0) "
                               "FROM TBLSIPATRA WHERE STHAR_CARIKOD = :cari AND STOK_KODU = :stok AND STHAR_GCKOD = 'C' "
                               "AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT) AS MIKTAR"));
    q.bindText(QStringLiteral("cari"), ctx.text(QStringLiteral("CARIKODU")).trimmed())
        .bindText(QStringLiteral("stok"), ctx.text(QStringLiteral("STOKKODU")).trimmed())
        .open();
    ctx.setResult(q);
}

// Overdue unpaid debt: the customer's credits pay its oldest debts first, so what is unpaid
// of the debts due more than VADE days ago is their sum less all credits (not below 0). A
// movement without a due date is due on its date.
void apVadeKontrolSistemi(ProcedureContext &ctx)
{
    const QDate sinir = QDate::currentDate().addDays(-std::max<qint64>(0, ctx.integer(QStringLiteral("VADE"))));
    Statement q(ctx.connection(),
                QStringLiteral("SELECT ISNULL(SUM(CASE WHEN ISNULL(VADE_TARIHI, TARIH) < :sinir THEN borc ELSE 0 END), 0) "
                               "AS VADELI, ISNULL(SUM(alacak), 0) AS ODENEN FROM tblcahar WHERE cari_kod = :cari"));
    q.bindText(QStringLiteral("cari"), ctx.text(QStringLiteral("CARIKOD")).trimmed())
        .bindText(QStringLiteral("sinir"), formatSqlDateTime({sinir, 0}))
        .open();
    const double s1 = std::max(0.0, q.number(QStringLiteral("VADELI")) - q.number(QStringLiteral("ODENEN")));
    ctx.setResult(ResultSet{{QStringLiteral("S1")}, {{roundToKurus(s1)}}});
}

// ---- ap_StokBilgiGetir -----------------------------------------------------------------

void apStokBilgiGetir(ProcedureContext &ctx)
{
    const QString kod = ctx.text(QStringLiteral("STOK_KODU")).trimmed();
    ResultSet rs{{QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"), QStringLiteral("LISTE_FIAT"),
                  QStringLiteral("NETMALIYET"), QStringLiteral("KDVNETMALIYET"), QStringLiteral("STOK_DURUM"),
                  QStringLiteral("STOK_DURUM1"), QStringLiteral("STOK_DURUM2"), QStringLiteral("TSTOKDURUM"),
                  QStringLiteral("BR1_PAYDA"), QStringLiteral("KISIT"), QStringLiteral("OLCU_BR1"),
                  QStringLiteral("BR2_PAYDA"), QStringLiteral("IMG"), QStringLiteral("UYARI")},
                 {}};
    BasketRow r;
    r.code = kod;
    const ItemRows items(ctx.connection(), {r}, ctx.text(QStringLiteral("CARIKOD")).trimmed());
    if (const QVariantList *item = items.find(kod)) {
        Statement q(ctx.connection(), QStringLiteral("SELECT ISKONTO_KISIT, UYARI FROM tb_stoksabit WHERE STOK_KODU = :kod"));
        q.bindText(QStringLiteral("kod"), kod).open();
        const auto v = [&](const char *name) { return items.value(*item, QLatin1String(name)); };
        rs.rows << QVariantList{v("stok_kodu"), v("stok_adi"), v("LISTE_FIAT"), v("netmaliyet"), v("KDVNETMALIYET"),
                                v("stok_durum"), v("stok_durum1"), v("stok_durum2"), v("TSTOKDURUM"), v("br1_payda"),
                                int(q.number(QStringLiteral("ISKONTO_KISIT"))), v("olcu_br1"), v("br2_payda"), v("IMG"),
                                q.text(QStringLiteral("UYARI")).trimmed()};
    }
    ctx.setResult(std::move(rs));
}

} // namespace

void registerBasketProcedures()
{
    const QList<ProcedureParameter> scope = {
        {QStringLiteral("CARIKOD"), Type::Text},
        {QStringLiteral("PLASIYERMI"), Type::Text},
        {QStringLiteral("PLASIYERKODU"), Type::Text},
        {QStringLiteral("TERMINALNO"), Type::Integer},
        {QStringLiteral("TUMU"), Type::Boolean},
    };
    const auto out = [](const char *name, Type type) {
        return ProcedureParameter{QLatin1String(name), type, ProcedureParameter::Direction::Output};
    };
    ProcedureRegistry::add({QStringLiteral("ap_Sepet"),
                            scope + QList<ProcedureParameter>{out("BRUTTUTAR", Type::Float), out("SATIRISK", Type::Float),
                                                              out("TOPLAMISK", Type::Float), out("KDV", Type::Float)},
                            apSepet});
    ProcedureRegistry::add({QStringLiteral("ap_SepetDelete"), scope, apSepetDelete});
    ProcedureRegistry::add({QStringLiteral("ap_SepetDeleteID"), {{QStringLiteral("KEY"), Type::Integer}}, apSepetDeleteId});
    ProcedureRegistry::add({QStringLiteral("ap_StokBilgiGetir"),
                            {{QStringLiteral("STOK_KODU"), Type::Text}, {QStringLiteral("CARIKOD"), Type::Text}},
                            apStokBilgiGetir});
    ProcedureRegistry::add({QStringLiteral("ap_BekleyenSiparisMiktar"),
                            {{QStringLiteral("STOKKODU"), Type::Text}, {QStringLiteral("CARIKODU"), Type::Text}},
                            apBekleyenSiparisMiktar});

    const QList<ProcedureParameter> order = scope + QList<ProcedureParameter>{
        {QStringLiteral("SIPARISNOT"), Type::Text}, {QStringLiteral("SEVKTIPI"), Type::Text},
        {QStringLiteral("SEVKFIRMA"), Type::Text},  {QStringLiteral("GONDERENID"), Type::Text},
        {QStringLiteral("NAKLIYE"), Type::Boolean}, {QStringLiteral("SUBEKODU"), Type::Text},
        {QStringLiteral("DEPOKODU"), Type::Integer},
    };
    ProcedureRegistry::add({QStringLiteral("ap_SiparisKaydetDepo"), order, apSiparisKaydetDepo});

    QList<ProcedureParameter> payment = scope + QList<ProcedureParameter>{
        {QStringLiteral("SIPARISNOT"), Type::Text}, {QStringLiteral("SEVKTIPI"), Type::Text},
        {QStringLiteral("SEVKFIRMA"), Type::Text},  {QStringLiteral("GONDERENID"), Type::Text},
        {QStringLiteral("NAKLIYE"), Type::Float},   {QStringLiteral("SUBEKODU"), Type::Text},
        {QStringLiteral("DEPOKODU"), Type::Text},   {QStringLiteral("TUTAR"), Type::Float},
    };
    payment << out("ODEMENO", Type::Integer);
    ProcedureRegistry::add({QStringLiteral("ap_OdemeIstekKaydet"), payment, apOdemeIstekKaydet});
    ProcedureRegistry::add({QStringLiteral("ap_OdemeyeYonlendir"),
                            {{QStringLiteral("CARIKOD"), Type::Text},
                             {QStringLiteral("TUTAR"), Type::Float},
                             {QStringLiteral("NAKLIYE"), Type::Boolean}},
                            apOdemeyeYonlendir});
    ProcedureRegistry::add({QStringLiteral("ap_CariSepetSevkTipiGetir"),
                            {{QStringLiteral("CARIKOD"), Type::Text}, {QStringLiteral("TIP"), Type::Boolean}},
                            apCariSepetSevkTipiGetir});
    ProcedureRegistry::add({QStringLiteral("ap_VadeKontrolSistemi"),
                            {{QStringLiteral("CARIKOD"), Type::Text}, {QStringLiteral("VADE"), Type::Integer}},
                            apVadeKontrolSistemi});
}
