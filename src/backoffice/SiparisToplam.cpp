/*
 * Computes order totals under compounding line and general discounts, either from lines held in
 * memory (hesapla) or by summing an order's lines in the database and writing the results into its
 * header (yenile). Both paths reduce to four sums (gross, total discount, VAT, line discount),
 * which toplamlar turns into the stored fields. toplamlar also chains the three general discount
 * amounts. karPuani grades a margin into letter steps.
 */
#include "SiparisToplam.h"

#include "Connection.h"
#include "DbError.h"
#include "Statement.h"

namespace SiparisToplam {

// Multiplies the remaining fractions: isk {10, 5, 0, 0, 0, 0} gives 0.9 × 0.95 = 0.855. A 100%
// discount gives 0.
double satirCarpani(const SatirIskontolari &isk)
{
    double f = 1;
    for (double p : isk)
        f *= 1 - p / 100;
    return f;
}

// Works the same way for the three general percentages: {10, 0, 0} gives 0.9.
double genelCarpan(const GenelIskontolar &genel)
{
    double f = 1;
    for (double p : genel)
        f *= 1 - p / 100;
    return f;
}

Toplamlar toplamlar(double brut, double iskonto, double kdv, double satirIskonto, const GenelIskontolar &genel)
{
    Toplamlar t;
    t.brut = brut;
    t.kdv = kdv;
    // The discount total already includes both line and general discounts, so it is subtracted
    // from gross only once.
    t.genelToplam = (brut - iskonto) + kdv;
    t.iskonto = iskonto;
    t.satirIskonto = satirIskonto;
    // Each general discount acts on what the ones before it left.
    const double net = brut - satirIskonto;
    // With net 1000 and general {10, 5, 0}, the amounts come out as 100, then 5% of 900 = 45, then
    // 0.
    t.genelIskTutar[0] = genel[0] / 100 * net;
    t.genelIskTutar[1] = genel[1] / 100 * (net - t.genelIskTutar[0]);
    t.genelIskTutar[2] = genel[2] / 100 * (net - t.genelIskTutar[0] - t.genelIskTutar[1]);
    return t;
}

// Example line: miktar 2 at brutfiyat 50 gives tutar 100. With l = 0.855, g = 0.9 and kdvOrani 20,
// the discount adds 100 × (1 − 0.7695) = 23.05. VAT adds 100 × 0.7695 × 0.2 = 15.39, and the line
// discount adds 14.5.
Toplamlar hesapla(const QList<Kalem> &kalemler, const GenelIskontolar &genel)
{
    const double g = genelCarpan(genel);
    double brut = 0, iskonto = 0, kdv = 0, satirIskonto = 0;
    for (const Kalem &k : kalemler) {
        const double tutar = k.miktar * k.brutfiyat;
        const double l = satirCarpani(k.isk);
        brut += tutar;
        iskonto += tutar * (1 - g * l);
        kdv += tutar * g * l * (k.kdvOrani / 100);
        satirIskonto += tutar * (1 - l);
    }
    return toplamlar(brut, iskonto, kdv, satirIskonto, genel);
}

// Throws DbError when no order header has this number, before any sums are run or written.
Toplamlar yenile(Connection &db, int siparisNo)
{
    Statement header(db, QStringLiteral(
        "select cari_kodu,genel_isk1o,genel_isk2o,genel_isk3o from tb_siparis where siparis_no=:siparis_no"));
    header.bindInt(QStringLiteral("siparis_no"), siparisNo).open();
    if (header.isEmpty())
        throw DbError(QStringLiteral("Sipariş bulunamadı: %1").arg(siparisNo));
    const GenelIskontolar genel{header.number(QStringLiteral("genel_isk1o")), header.number(QStringLiteral("genel_isk2o")),
                                header.number(QStringLiteral("genel_isk3o"))};

    // The general factor is bound, not pasted, so no decimal separator can break the text.
    Statement sums(db);
    // These sums mirror hesapla's loop in SQL: the same line factor over isk1..isk6 and the same
    // general factor g.
    sums.add(QStringLiteral("SELECT sum(brutfiyat*miktar) as Bruttutar,"));
    sums.add(QStringLiteral("sum(miktar * brutfiyat * (1-(:genel1)*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) as iskonto,"));
    sums.add(QStringLiteral("sum(miktar * brutfiyat * (:genel2)*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)*(kdv_orani/100)) as kdv,"));
    sums.add(QStringLiteral("sum(miktar * brutfiyat * (1-(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) as satiriskonto"));
    sums.add(QStringLiteral(" from tb_siparisdetay"));
    // Lines are matched on both the header's customer and the order number.
    sums.add(QStringLiteral("WHERE cari_kodu=:cari_kodu and siparis_no=:siparis_no"));
    const double g = genelCarpan(genel);
    sums.bindDouble(QStringLiteral("genel1"), g)
        .bindDouble(QStringLiteral("genel2"), g)
        .bindText(QStringLiteral("cari_kodu"), header.text(QStringLiteral("cari_kodu")))
        .bindInt(QStringLiteral("siparis_no"), siparisNo)
        .open();
    const Toplamlar t = toplamlar(sums.number(QStringLiteral("Bruttutar")), sums.number(QStringLiteral("iskonto")),
                                  sums.number(QStringLiteral("kdv")), sums.number(QStringLiteral("satiriskonto")), genel);

    // Only the totals and the three general amounts are written; the line discount total is
    // returned but not stored.
    Statement write(db, QStringLiteral(
        "update tb_siparis set brut_toplam=:brut_toplam,kdv=:kdv,genel_toplam=:genel_toplam,iskonto=:iskonto,"
        "genel_isk1t=:genel_isk1t,genel_isk2t=:genel_isk2t,genel_isk3t=:genel_isk3t where siparis_no=:siparis_no"));
    write.bindDouble(QStringLiteral("brut_toplam"), t.brut)
        .bindDouble(QStringLiteral("kdv"), t.kdv)
        .bindDouble(QStringLiteral("genel_toplam"), t.genelToplam)
        .bindDouble(QStringLiteral("iskonto"), t.iskonto)
        .bindDouble(QStringLiteral("genel_isk1t"), t.genelIskTutar[0])
        .bindDouble(QStringLiteral("genel_isk2t"), t.genelIskTutar[1])
        .bindDouble(QStringLiteral("genel_isk3t"), t.genelIskTutar[2])
        .bindInt(QStringLiteral("siparis_no"), siparisNo)
        .exec();
    return t;
}

// A zero net total returns "H" before dividing.
QString karPuani(double netToplam, double alisToplam)
{
    if (netToplam == 0)
        return QStringLiteral("H");
    // The margin is a percentage of the net total. Example: net 1000 and purchases 880 give m =
    // 12. That passes the 0, 5 and 10 steps and stops at 15, which is "E".
    const double m = (netToplam - alisToplam) * 100 / netToplam;
    static const struct { double ust; const char *puan; } basamaklar[] = {
        {0, "H"}, {5, "G"}, {10, "F"}, {15, "E"}, {20, "D"}, {25, "C"}, {30, "B"}};
    for (const auto &b : basamaklar)
        if (m <= b.ust)
            return QLatin1String(b.puan);
    // Reached only when m is above 30.
    return QStringLiteral("A");
}

} // namespace SiparisToplam
