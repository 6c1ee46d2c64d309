// The account statement, its movements and the finance page's other lists.
//
// The ERP keeps one database per year: its movement list of a year starts with the balance
// carried over from the years before. The embedded database keeps every year in tblcahar,
// so the carry-over is computed here, as one row dated the first day of the year (debit when
// the earlier movements leave a debt, credit otherwise; none when they balance to 0).
//
// - ap_CariHareket: this year's movements of a customer with the running balance, the
//   e-document of each movement ("Getir", UUID, TIP), totals out in @TBORC/@TALACAK.
// - ap_CariHareketDokumu: the same rows for the printed statement, with the customer's
//   name, address, city, district and telephone out.
// - ap_OncekiSeneCariHareket / ap_OncekiSeneCariToplam: last year's rows, and their two
//   totals (debit, credit) in one row.
// - ap_CekSenet: the customer's cheques and notes not yet collected, by due date.
// - ap_BABS: per customer, month and kind the invoices of this and last year whose net
//   total reaches the notification limit (BS sales, BA purchases); NULL: every customer.
// - ap_BankaBilgileri: the distributor's bank accounts.
#include "CompatFunctions.h"
#include "Connection.h"
#include "ErpText.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"

#include <QDate>

#include <cmath>

namespace {

using Type = ProcedureParameter::Type;

// The monthly net amount from which a customer is notified on the BA/BS forms.
constexpr double kBabsSiniri = 5000.0;

double kurus(double v)
{
    return std::round(v * 100.0) / 100.0;
}

QString gun(const QDate &d)
{
    return formatSqlDateTime({d, 0});
}

sqlite3 *handle(ProcedureContext &ctx)
{
    return sqliteHandle(ctx.connection().database());
}

struct Hareketler {
    ResultSet rows;
    double borc = 0;
    double alacak = 0;
};

// The movements of one year (yil) of a customer, with the carry-over row first. ebelge adds
// the movement grid's columns (plasiyer, e-document, movement kind).
Hareketler yilHareketleri(ProcedureContext &ctx, const QString &cari, int yil, bool ebelge)
{
    const QDate bas(yil, 1, 1);
    const QString basGun = gun(bas);
    const QString sonGun = gun(bas.addYears(1));

    Hareketler h;
    h.rows.columns = ebelge ? QStringList{QStringLiteral("TARIH"), QStringLiteral("BELGE_NO"), QStringLiteral("ACIKLAMA"),
                                          QStringLiteral("PLASIYER_KODU"), QStringLiteral("VADE_TARIHI"),
                                          QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE"),
                                          QStringLiteral("EBELGE"), QStringLiteral("UUID"), QStringLiteral("TIP"),
                                          QStringLiteral("HAREKET_TURU")}
                            : QStringList{QStringLiteral("tarih"), QStringLiteral("BELGE_NO"), QStringLiteral("aciklama"),
                                          QStringLiteral("VADE_TARIHI"), QStringLiteral("BORC"),
                                          QStringLiteral("ALACAK"), QStringLiteral("BAKIYE")};

    SqliteQuery devir(handle(ctx), QStringLiteral("SELECT COUNT(*), TOTAL(borc) - TOTAL(alacak) FROM tblcahar "
                                                  "WHERE cari_kod = :cari AND TARIH < :bas"));
    devir.bind(":cari", cari).bind(":bas", basGun);
    double bakiye = 0;
    if (devir.step() && devir.integer(0) > 0) {
        const double d = kurus(devir.number(1));
        if (d != 0) {
            const double borc = d > 0 ? d : 0.0;
            const double alacak = d < 0 ? -d : 0.0;
            QVariantList r{basGun, QStringLiteral("DEVIR"), ErpKarakterCevir(QStringLiteral("Önceki yıldan devir"))};
            if (ebelge)
                r << QString();
            r << basGun << borc << alacak << d;
            if (ebelge)
                r << QString() << QString() << QString() << QStringLiteral("A");
            h.rows.rows << r;
            h.borc += borc;
            h.alacak += alacak;
            bakiye = d;
        }
    }

    const QString sql = ebelge ? QStringLiteral(
                                     "SELECT h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.PLASIYER_KODU, h.VADE_TARIHI, h.borc, h.alacak, "
                                     "e.UUID, e.TIP, h.HAREKET_TURU FROM tblcahar h "
                                     "LEFT JOIN tb_ebelge e ON e.INCKEYNO = (SELECT MAX(x.INCKEYNO) FROM tb_ebelge x "
                                     "WHERE x.BELGE_NO = h.BELGE_NO AND x.CARI_KOD = h.cari_kod) "
                                     "WHERE h.cari_kod = :cari AND h.TARIH >= :bas AND h.TARIH < :son "
                                     "ORDER BY h.TARIH, h.INC_KEY_NUMBER")
                               : QStringLiteral("SELECT TARIH, BELGE_NO, ACIKLAMA, VADE_TARIHI, borc, alacak FROM tblcahar "
                                                "WHERE cari_kod = :cari AND TARIH >= :bas AND TARIH < :son "
                                                "ORDER BY TARIH, INC_KEY_NUMBER");
    SqliteQuery q(handle(ctx), sql);
    q.bind(":cari", cari).bind(":bas", basGun).bind(":son", sonGun);
    while (q.step()) {
        const int b = ebelge ? 5 : 4;
        const double borc = q.number(b);
        const double alacak = q.number(b + 1);
        h.borc += borc;
        h.alacak += alacak;
        bakiye = kurus(bakiye + borc - alacak);
        QVariantList r{q.value(0), q.value(1), q.value(2), q.value(3)};
        if (ebelge)
            r << q.value(4);
        r << borc << alacak << bakiye;
        if (ebelge) {
            const bool var = !q.isNull(7);
            r << (var ? QStringLiteral("Getir") : QString()) << q.value(7) << q.value(8) << q.value(9);
        }
        h.rows.rows << std::move(r);
    }
    h.borc = kurus(h.borc);
    h.alacak = kurus(h.alacak);
    return h;
}

void cariHareket(ProcedureContext &ctx)
{
    const Hareketler h = yilHareketleri(ctx, ctx.text(QStringLiteral("CARIKOD")), QDate::currentDate().year(), true);
    ctx.setOutput(QStringLiteral("TBORC"), h.borc);
    ctx.setOutput(QStringLiteral("TALACAK"), h.alacak);
    ctx.setResult(h.rows);
}

void cariHareketDokumu(ProcedureContext &ctx)
{
    const QString cari = ctx.text(QStringLiteral("CARIKOD"));
    const Hareketler h = yilHareketleri(ctx, cari, QDate::currentDate().year(), false);
    ctx.setOutput(QStringLiteral("TBORC"), h.borc);
    ctx.setOutput(QStringLiteral("TALACAK"), h.alacak);
    // The ERP card first; a customer the ERP does not know yet has only the ordering record.
    SqliteQuery kart(handle(ctx),
                     QStringLiteral("SELECT CARI_ISIM, CARI_ADRES, CARI_IL, CARI_ILCE, CARI_TEL FROM TBLCASABIT "
                                    "WHERE CARI_KOD = :cari UNION ALL "
                                    "SELECT cari_isim, TRIM(COALESCE(adres1, '') || ' ' || COALESCE(adres2, '')), il, ilce, tel1 "
                                    "FROM tb_carisabit WHERE cari_kod = :cari LIMIT 1"));
    kart.bind(":cari", cari);
    if (kart.step()) {
        const char *adlar[] = {"CARIISIM", "CARIADRES", "CARIL", "CARIILCE", "CARITEL"};
        for (int i = 0; i < 5; ++i)
            ctx.setOutput(QLatin1String(adlar[i]), kart.text(i));
    }
    ctx.setResult(h.rows);
}

void oncekiSeneCariHareket(ProcedureContext &ctx)
{
    ctx.setResult(yilHareketleri(ctx, ctx.text(QStringLiteral("CARIKOD")), QDate::currentDate().year() - 1, false).rows);
}

void oncekiSeneCariToplam(ProcedureContext &ctx)
{
    const Hareketler h = yilHareketleri(ctx, ctx.text(QStringLiteral("CARIKOD")), QDate::currentDate().year() - 1, false);
    ResultSet rs;
    rs.columns = {QStringLiteral("TBORC"), QStringLiteral("TALACAK")};
    rs.rows << QVariantList{h.borc, h.alacak};
    ctx.setResult(rs);
}

void cekSenet(ProcedureContext &ctx)
{
    SqliteQuery q(handle(ctx), QStringLiteral("SELECT EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI, "
                                              "CIRO_TARIH, CIRO_ISIM, SERINO FROM tb_ceksenet "
                                              "WHERE CARI_KOD = :cari AND TAHSIL_EDILDI = 'H' ORDER BY VADETARIH, INCKEYNO"));
    q.bind(":cari", ctx.text(QStringLiteral("CARIKOD")));
    ctx.setResult(q.readAll());
}

void babs(ProcedureContext &ctx)
{
    const int yil = QDate::currentDate().year();
    SqliteQuery q(handle(ctx),
                  QStringLiteral(
                      "SELECT f.CARI_KODU AS CARI_KODU, COALESCE(k.CARI_ISIM, c.cari_isim) AS CARI_ISIM, "
                      "COALESCE(k.VERGI_DAIRESI, c.VERGI_DAIRESI) AS vergi_dairesi, "
                      "COALESCE(k.VERGI_NUMARASI, c.VERGI_NO) AS vergi_no, "
                      "substr(f.TARIH, 1, 4) || '/' || substr(f.TARIH, 6, 2) AS AY, COUNT(*) AS BELGE_ADEDI, "
                      "CASE f.FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END AS TIP, "
                      "ROUND(TOTAL(f.GENELTOPLAM - f.KDV), 2) AS NETTOPLAM "
                      "FROM TBLFATUIRS f LEFT JOIN TBLCASABIT k ON k.CARI_KOD = f.CARI_KODU "
                      "LEFT JOIN tb_carisabit c ON c.cari_kod = f.CARI_KODU "
                      "WHERE f.FTIRSIP IN ('1', '2') AND f.TARIH >= :bas AND f.TARIH < :son "
                      "AND (:hepsi = 1 OR f.CARI_KODU = :cari) "
                      "GROUP BY f.CARI_KODU, AY, TIP HAVING TOTAL(f.GENELTOPLAM - f.KDV) >= :sinir "
                      "ORDER BY f.CARI_KODU, AY, TIP"));
    q.bind(":bas", gun(QDate(yil - 1, 1, 1)))
        .bind(":son", gun(QDate(yil + 1, 1, 1)))
        .bind(":hepsi", qint64(ctx.isNull(QStringLiteral("CARIKOD")) ? 1 : 0))
        .bind(":cari", ctx.text(QStringLiteral("CARIKOD")))
        .bindNumber(":sinir", kBabsSiniri);
    ctx.setResult(q.readAll());
}

void bankaBilgileri(ProcedureContext &ctx)
{
    SqliteQuery q(handle(ctx), QStringLiteral("SELECT banka_adi, subesi, hesap_no, iban_no, aciklama "
                                              "FROM tb_bankabilgileri ORDER BY SIRA, INCKEYNO"));
    ctx.setResult(q.readAll());
}

} // namespace

void registerFinanceProcedures()
{
    const auto out = [](const char *name, Type type) {
        return ProcedureParameter{QLatin1String(name), type, ProcedureParameter::Direction::Output};
    };
    const ProcedureParameter cari{QStringLiteral("CARIKOD"), Type::Text};
    ProcedureRegistry::add({QStringLiteral("ap_CariHareket"),
                            {cari, out("TBORC", Type::Float), out("TALACAK", Type::Float)},
                            cariHareket});
    ProcedureRegistry::add({QStringLiteral("ap_CariHareketDokumu"),
                            {cari, out("TBORC", Type::Float), out("TALACAK", Type::Float), out("CARIISIM", Type::Text),
                             out("CARIADRES", Type::Text), out("CARIL", Type::Text), out("CARIILCE", Type::Text),
                             out("CARITEL", Type::Text)},
                            cariHareketDokumu});
    ProcedureRegistry::add({QStringLiteral("ap_OncekiSeneCariHareket"), {cari}, oncekiSeneCariHareket});
    ProcedureRegistry::add({QStringLiteral("ap_OncekiSeneCariToplam"), {cari}, oncekiSeneCariToplam});
    ProcedureRegistry::add({QStringLiteral("ap_CekSenet"), {cari}, cekSenet});
    ProcedureRegistry::add({QStringLiteral("ap_BABS"), {{QStringLiteral("CARIKOD"), Type::Text, ProcedureParameter::Direction::Input, QVariant()}}, babs});
    ProcedureRegistry::add({QStringLiteral("ap_BankaBilgileri"), {}, bankaBilgileri});
}
