// Aging of the account movements, and the salesmen's collections and visits.
//
// A customer's open debt: every credit of tblcahar pays the debits off oldest due date
// first (then oldest date, then entry order); what is left of each debit is an open item
// with its due date. For an open item, GUN = today - due date in days (negative: not yet
// due), ADAT = amount x GUN. The delay days of a customer (@GECIKMEGUN) are the amount-
// weighted average GUN of its overdue items (0 without one); the acceptable payment date
// (@ODEMEVADE) is the amount-weighted average due date of every open item: paying the
// whole debt on that day costs the firm what paying each item on its due date would.
// Averages are rounded to whole days, halves to the even neighbour.
//
// - ap_GetYaslandirma / ap_GetYaslandirmaRNK: the open items of one customer, oldest due
//   date first, with the running debt; the RNK form adds the running weighted average of
//   the days (ORTALAMA), telafi (the days an overdue item has to be made up, 0 otherwise)
//   and KirmiziMi (due today or earlier). Sorted by due date, the first row is due exactly
//   when any row is. The card's user fields come from TBLCASABITEK.
// - ap_BolgeYaslandirmaListesi: per customer with a balance, the open items spread over
//   six day ranges; S1 [-60..0], S2 [1..15], S3 [16..30], S4 [31..45], S5 [46..90],
//   S6 [91..360]. Debt outside every range (due later than 60 days, or overdue longer
//   than 360) is in BAKIYE only.
// - ap_ZiyaretListesi: per customer and day of the period with a visit or a collection,
//   the day's collected amount.
// - ap_PlsOdemeAnalizi: per month of this year in the range, collections and returns as
//   a percentage of the month's sales (invoices), from the account movements; the amounts
//   ride along (AY, TUTAR) for the chart.
#include "CompatFunctions.h"
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"

#include <QDate>
#include <QLocale>

#include <cfenv>
#include <cmath>
#include <vector>

namespace {

using Type = ProcedureParameter::Type;

sqlite3 *handle(ProcedureContext &ctx)
{
    return sqliteHandle(ctx.connection().database());
}

// The day of a stored "yyyy-MM-dd ..." text; read by hand, as the region list reads a
// day for every movement of every customer.
QDate gunu(const QString &metin)
{
    if (metin.size() < 10 || metin[4] != u'-' || metin[7] != u'-')
        return {};
    const auto sayi = [&](int bas, int boy) {
        int n = 0;
        for (int i = bas; i < bas + boy; ++i) {
            const char16_t c = metin[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    return QDate(sayi(0, 4), sayi(5, 2), sayi(8, 2));
}

QString tarihMetni(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

double kurus(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// Whole days, halves to the even neighbour.
qint64 yuvarla(double v)
{
    const int eski = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(eski);
    return qint64(r);
}

struct Hareket {
    QString tarih, vade, belge, aciklama;
    double borc = 0;
    double alacak = 0;
    qint64 sira = 0;
};

struct AcikKalem {
    const Hareket *hareket;
    double tutar;
    qint64 gun;
};

// Movements in due date order; credits are pooled and pay the oldest debits first.
std::vector<AcikKalem> acikKalemler(const std::vector<Hareket> &hareketler, const QDate &bugun)
{
    double alacak = 0;
    for (const Hareket &h : hareketler)
        alacak += h.alacak;
    std::vector<AcikKalem> kalemler;
    for (const Hareket &h : hareketler) {
        if (h.borc <= 0)
            continue;
        const double odenen = std::min(alacak, h.borc);
        alacak -= odenen;
        const double kalan = kurus(h.borc - odenen);
        if (kalan <= 0)
            continue;
        const QDate vade = h.vade.isEmpty() ? gunu(h.tarih) : gunu(h.vade);
        kalemler.push_back({&h, kalan, vade.isValid() ? vade.daysTo(bugun) : 0});
    }
    return kalemler;
}

const char *const kHareketSorgusu = "SELECT TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, borc, alacak FROM tblcahar "
                                    "WHERE cari_kod = :cari ORDER BY IFNULL(VADE_TARIHI, TARIH), TARIH, INC_KEY_NUMBER";

std::vector<Hareket> hareketler(ProcedureContext &ctx, const QString &cari)
{
    SqliteQuery q(handle(ctx), QString::fromLatin1(kHareketSorgusu));
    q.bind(":cari", cari);
    std::vector<Hareket> liste;
    while (q.step())
        liste.push_back({q.text(0), q.text(1), q.text(2), q.text(3), q.number(4), q.number(5), 0});
    return liste;
}

void cariBilgileri(ProcedureContext &ctx, const QString &cari, bool kullanici)
{
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT c.cari_isim, c.adres1, c.il, c.ilce, c.tel1, c.KOSUL_KODU, "
                                 "e.KULL2S, e.KULL3S, e.KULL4S, e.KULL6S, e.KULL8S, e.KULL8N "
                                 "FROM tb_carisabit c LEFT JOIN TBLCASABITEK e ON e.CARI_KOD = c.cari_kod "
                                 "WHERE c.cari_kod = :cari"));
    q.bind(":cari", cari);
    if (!q.step())
        return;
    const char *const adlar[] = {"CARIISIM", "CARIADRES", "CARIL", "CARIILCE", "CARITEL", "CARIKOSULKOD"};
    const int boylar[] = {100, 100, 30, 30, 30, 12};
    for (int i = 0; i < 6; ++i)
        ctx.setOutput(QLatin1String(adlar[i]), q.text(i).left(boylar[i]));
    if (!kullanici)
        return;
    const char *const alanlar[] = {"KULL2S", "KULL3S", "KULL4S", "KULL6S", "KULL8S"};
    for (int i = 0; i < 5; ++i)
        ctx.setOutput(QLatin1String(alanlar[i]), q.text(6 + i).left(50));
    ctx.setOutput(QStringLiteral("KULL8N"), q.number(11));
}

void yaslandirma(ProcedureContext &ctx, bool ekran)
{
    const QString cari = ctx.text(QStringLiteral("CARIKOD")).trimmed();
    const QDate bugun = QDate::currentDate();
    const std::vector<Hareket> liste = hareketler(ctx, cari);
    const std::vector<AcikKalem> kalemler = acikKalemler(liste, bugun);

    ResultSet r;
    if (ekran)
        r.columns = {QStringLiteral("tarih"), QStringLiteral("fisno"),  QStringLiteral("aciklama"),
                     QStringLiteral("vade"),  QStringLiteral("tutar"),  QStringLiteral("gun"),
                     QStringLiteral("TOPLAM"), QStringLiteral("ORTALAMA"), QStringLiteral("telafi"),
                     QStringLiteral("KirmiziMi")};
    else
        r.columns = {QStringLiteral("TARIH"), QStringLiteral("FISNO"), QStringLiteral("ACIKLAMA"), QStringLiteral("VADE"),
                     QStringLiteral("TUTAR"), QStringLiteral("ADAT"),  QStringLiteral("GUN"),      QStringLiteral("TOPLAM")};
    double toplam = 0, adat = 0, gecikenTutar = 0, gecikenAdat = 0;
    for (const AcikKalem &k : kalemler) {
        toplam = kurus(toplam + k.tutar);
        adat += k.tutar * double(k.gun);
        if (k.gun > 0) {
            gecikenTutar += k.tutar;
            gecikenAdat += k.tutar * double(k.gun);
        }
        const QDate vade = bugun.addDays(-k.gun);
        if (ekran)
            r.rows.append({k.hareket->tarih, k.hareket->belge, k.hareket->aciklama.left(80), tarihMetni(vade), k.tutar,
                           k.gun, toplam, yuvarla(adat / toplam), std::max<qint64>(0, k.gun), k.gun >= 0});
        else
            r.rows.append({k.hareket->tarih, k.hareket->belge, k.hareket->aciklama.left(80), tarihMetni(vade), k.tutar,
                           kurus(k.tutar * double(k.gun)), k.gun, toplam});
    }
    ctx.setResult(r);
    cariBilgileri(ctx, cari, ekran);
    if (kalemler.empty())
        return;
    ctx.setOutput(QStringLiteral("GECIKMEGUN"), gecikenTutar > 0 ? yuvarla(gecikenAdat / gecikenTutar) : 0);
    const QDate odeme = bugun.addDays(-yuvarla(adat / toplam));
    ctx.setOutput(QStringLiteral("ODEMEVADE"), ekran ? QVariant(odeme.startOfDay()) : QVariant(odeme));
}

// The range of S1..S6 a number of overdue days falls in; -1 outside all of them.
int aralik(qint64 gun)
{
    static const int sinirlar[6][2] = {{-60, 0}, {1, 15}, {16, 30}, {31, 45}, {46, 90}, {91, 360}};
    for (int i = 0; i < 6; ++i)
        if (gun >= sinirlar[i][0] && gun <= sinirlar[i][1])
            return i;
    return -1;
}

void bolgeYaslandirma(ProcedureContext &ctx)
{
    const QString plasiyer = ctx.text(QStringLiteral("PLASIYERKODU")).trimmed();
    const QDate bugun = QDate::currentDate();
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT c.cari_kod, IFNULL(b.ACIKLAMA, c.KOD1), c.PLASIYER_KODU, c.il, c.ilce, c.cari_isim, "
                                 "c.KOSUL_KODU, c.VADE_GUNU, c.cari_durumu, h.TARIH, h.VADE_TARIHI, h.borc, h.alacak, h.INC_KEY_NUMBER "
                                 "FROM tb_carisabit c CROSS JOIN tblcahar h ON h.cari_kod = c.cari_kod "
                                 "LEFT JOIN tb_bolge b ON b.KOD = c.KOD1 "
                                 "WHERE (:pls = '' OR c.PLASIYER_KODU = :pls) "
                                 "ORDER BY c.cari_kod, h.VADE_TARIHI"));
    // CROSS JOIN keeps the customers outside: their movements then come through the due
    // date index already in order, and nothing is sorted as a whole.
    q.bind(":pls", plasiyer);

    ResultSet r;
    r.columns = {QStringLiteral("KOD_ACIKLAMA"), QStringLiteral("PLASIYER_KODU"), QStringLiteral("IL"),
                 QStringLiteral("ILCE"),         QStringLiteral("CARI_KOD"),      QStringLiteral("CARI_ISIM"),
                 QStringLiteral("KOSUL_KODU"),   QStringLiteral("VADE"),          QStringLiteral("BAKIYE"),
                 QStringLiteral("KILIT"),        QStringLiteral("S1"),            QStringLiteral("S2"),
                 QStringLiteral("S3"),           QStringLiteral("S4"),            QStringLiteral("S5"),
                 QStringLiteral("S6")};
    QVariantList kart;
    std::vector<Hareket> liste;
    QString cari;
    const auto bitir = [&] {
        if (cari.isEmpty())
            return;
        double borc = 0, alacak = 0;
        for (const Hareket &h : liste) {
            borc += h.borc;
            alacak += h.alacak;
        }
        const double bakiye = kurus(borc - alacak);
        if (bakiye != 0) {
            // The order the single customer's aging reads them in.
            std::stable_sort(liste.begin(), liste.end(), [](const Hareket &a, const Hareket &b) {
                const QString &va = a.vade.isEmpty() ? a.tarih : a.vade;
                const QString &vb = b.vade.isEmpty() ? b.tarih : b.vade;
                if (va != vb)
                    return va < vb;
                if (a.tarih != b.tarih)
                    return a.tarih < b.tarih;
                return a.sira < b.sira;
            });
            double s[6] = {0, 0, 0, 0, 0, 0};
            for (const AcikKalem &k : acikKalemler(liste, bugun))
                if (const int i = aralik(k.gun); i >= 0)
                    s[i] += k.tutar;
            QVariantList satir = kart.mid(0, 8);
            satir << bakiye << kart[8];
            for (double v : s)
                satir << kurus(v);
            r.rows.append(satir);
        }
        liste.clear();
    };
    while (q.step()) {
        if (q.text(0) != cari) {
            bitir();
            cari = q.text(0);
            kart = {q.text(1), q.text(2), q.text(3), q.text(4), cari, q.text(5), q.text(6), q.integer(7), q.text(8)};
        }
        liste.push_back({q.text(9), q.text(10), {}, {}, q.number(11), q.number(12), q.integer(13)});
    }
    bitir();
    std::stable_sort(r.rows.begin(), r.rows.end(), [](const QVariantList &a, const QVariantList &b) {
        for (int i : {0, 1}) {
            const int c = QString::compare(a[i].toString(), b[i].toString(), Qt::CaseInsensitive);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    ctx.setResult(r);
}

void ziyaretListesi(ProcedureContext &ctx)
{
    const QString plasiyer = ctx.text(QStringLiteral("PLSKODU")).trimmed();
    const QString bas = ctx.dateTime(QStringLiteral("BAS")).date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString bit = ctx.dateTime(QStringLiteral("BIT")).date().toString(QStringLiteral("yyyy-MM-dd"));
    SqliteQuery q(handle(ctx),
                  QStringLiteral("WITH gunler AS ("
                                 " SELECT cari_kod AS CARI, substr(tarih, 1, 10) AS GUN FROM TB_ZIYARET"
                                 " WHERE substr(tarih, 1, 10) BETWEEN :bas AND :bit"
                                 " UNION SELECT TL_CARIKOD, substr(TL_TARIH, 1, 10) FROM TB_TAHSILATLISTESI"
                                 " WHERE substr(TL_TARIH, 1, 10) BETWEEN :bas AND :bit) "
                                 "SELECT c.PLASIYER_KODU, g.GUN || ' 00:00:00.000' AS TARIH, g.CARI AS CARI_KOD, "
                                 "c.cari_isim AS CARI_ISIM, c.il AS IL, c.ilce AS ILCE, "
                                 "(SELECT ROUND(TOTAL(t.TL_MIKTAR), 2) FROM TB_TAHSILATLISTESI t "
                                 " WHERE t.TL_CARIKOD = g.CARI AND substr(t.TL_TARIH, 1, 10) = g.GUN) AS TAHSILAT "
                                 "FROM gunler g LEFT JOIN tb_carisabit c ON c.cari_kod = g.CARI "
                                 "WHERE (:pls = '' OR c.PLASIYER_KODU = :pls) "
                                 "ORDER BY g.GUN, c.PLASIYER_KODU, g.CARI"));
    q.bind(":bas", bas).bind(":bit", bit).bind(":pls", plasiyer);
    ctx.setResult(q.readAll());
}

void odemeAnalizi(ProcedureContext &ctx)
{
    const QString plasiyer = ctx.text(QStringLiteral("PLASIYERKODU")).trimmed();
    const int bas = int(std::clamp<qint64>(ctx.integer(QStringLiteral("BAS")), 1, 12));
    const int bit = int(std::clamp<qint64>(ctx.integer(QStringLiteral("BIT")), 1, 12));
    const int yil = QDate::currentDate().year();
    // Sales are invoices (B), returns are return invoices (C); every other credit is a
    // collection. The year's opening balance (A) is neither.
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT CAST(substr(h.TARIH, 6, 2) AS INTEGER) AS AY, "
                                 "TOTAL(CASE WHEN h.HAREKET_TURU = 'B' THEN h.borc ELSE 0 END), "
                                 "TOTAL(CASE WHEN h.HAREKET_TURU NOT IN ('A', 'B', 'C') THEN h.alacak ELSE 0 END), "
                                 "TOTAL(CASE WHEN h.HAREKET_TURU = 'C' THEN h.alacak ELSE 0 END) "
                                 "FROM tblcahar h JOIN tb_carisabit c ON c.cari_kod = h.cari_kod "
                                 "WHERE substr(h.TARIH, 1, 4) = :yil AND (:pls = '' OR c.PLASIYER_KODU = :pls) "
                                 "GROUP BY 1"));
    q.bind(":yil", QString::number(yil)).bind(":pls", plasiyer);
    double satis[13] = {}, tahsilat[13] = {}, iade[13] = {};
    while (q.step()) {
        const int ay = int(q.integer(0));
        if (ay < 1 || ay > 12)
            continue;
        satis[ay] = q.number(1);
        tahsilat[ay] = q.number(2);
        iade[ay] = q.number(3);
    }
    ResultSet r;
    r.columns = {QStringLiteral("ISLEM"), QStringLiteral("MIKTAR"), QStringLiteral("AY"), QStringLiteral("TUR"),
                 QStringLiteral("TUTAR")};
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const auto oran = [](double pay, double payda) { return payda > 0 ? kurus(pay * 100.0 / payda) : 0.0; };
    double topSatis = 0, topTahsilat = 0, topIade = 0;
    for (int ay = bas; ay <= bit; ++ay) {
        const QString adi = tr.standaloneMonthName(ay);
        r.rows.append({QStringLiteral("%1 Tahsilat / Satış").arg(adi), oran(tahsilat[ay], satis[ay]), ay,
                       QStringLiteral("T"), kurus(tahsilat[ay])});
        r.rows.append({QStringLiteral("%1 İade / Satış").arg(adi), oran(iade[ay], satis[ay]), ay, QStringLiteral("I"),
                       kurus(iade[ay])});
        topSatis += satis[ay];
        topTahsilat += tahsilat[ay];
        topIade += iade[ay];
    }
    r.rows.append({QStringLiteral("Toplam Tahsilat / Satış"), oran(topTahsilat, topSatis), 0, QStringLiteral("T"),
                   kurus(topTahsilat)});
    r.rows.append({QStringLiteral("Toplam İade / Satış"), oran(topIade, topSatis), 0, QStringLiteral("I"), kurus(topIade)});
    ctx.setResult(r);
}

} // namespace

void registerAgingProcedures()
{
    const auto out = [](const char *name, Type type) {
        return ProcedureParameter{QLatin1String(name), type, ProcedureParameter::Direction::Output};
    };
    const auto nullable = [](const char *name, Type type) {
        return ProcedureParameter{QLatin1String(name), type, ProcedureParameter::Direction::Input, QVariant()};
    };
    const QList<ProcedureParameter> ortak = {
        out("CARIISIM", Type::Text), out("CARIADRES", Type::Text), out("CARIL", Type::Text),
        out("CARIILCE", Type::Text), out("CARITEL", Type::Text),   out("CARIKOSULKOD", Type::Text)};
    ProcedureRegistry::add({QStringLiteral("ap_GetYaslandirma"),
                            QList<ProcedureParameter>{{QStringLiteral("CARIKOD"), Type::Text},
                                                      out("GECIKMEGUN", Type::Integer),
                                                      out("ODEMEVADE", Type::DateTime)}
                                + ortak,
                            [](ProcedureContext &ctx) { yaslandirma(ctx, false); }});
    ProcedureRegistry::add({QStringLiteral("ap_GetYaslandirmaRNK"),
                            QList<ProcedureParameter>{{QStringLiteral("CARIKOD"), Type::Text},
                                                      out("GECIKMEGUN", Type::Integer),
                                                      out("ODEMEVADE", Type::DateTime)}
                                + ortak
                                + QList<ProcedureParameter>{out("KULL2S", Type::Text), out("KULL3S", Type::Text),
                                                            out("KULL4S", Type::Text), out("KULL6S", Type::Text),
                                                            out("KULL8S", Type::Text), out("KULL8N", Type::Float)},
                            [](ProcedureContext &ctx) { yaslandirma(ctx, true); }});
    ProcedureRegistry::add(
        {QStringLiteral("ap_BolgeYaslandirmaListesi"), {nullable("PLASIYERKODU", Type::Text)}, bolgeYaslandirma});
    ProcedureRegistry::add({QStringLiteral("ap_ZiyaretListesi"),
                            {nullable("PLSKODU", Type::Text), {QStringLiteral("BAS"), Type::DateTime},
                             {QStringLiteral("BIT"), Type::DateTime}},
                            ziyaretListesi});
    ProcedureRegistry::add({QStringLiteral("ap_PlsOdemeAnalizi"),
                            {nullable("PLASIYERKODU", Type::Text), {QStringLiteral("BAS"), Type::Integer},
                             {QStringLiteral("BIT"), Type::Integer}},
                            odemeAnalizi});
}
