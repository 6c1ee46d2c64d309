#include "DemoGunu.h"

#include "CompatFunctions.h"
#include "Connection.h"
#include "procedures/SqliteQuery.h"

#include <algorithm>

namespace {

const QString kAyar = QStringLiteral("DEMO_GUNU");
constexpr int kEnFazlaGun = 10;  // the longest range the arrivals list asks about
constexpr int kGunlukKalem = 30; // items of a day's delivery
constexpr int kGunlukFiyat = 12; // price changes of a day

// The day written at its start, in the text form that formatSqlDateTime gives, for the date
// columns.
QString gunMetni(const QDate &d)
{
    return formatSqlDateTime({d, 0});
}

// Items picked from the day's number, so that each day brings others.
QString secim(int adet, int carpan)
{
    // The sort key (rowid * carpan + tohum) % 10007 mixes the rowids in a different way for each
    // seed, and STOK_KODU breaks ties. Only items with a positive list price are eligible. The
    // "%%" is turned back into a single % after the arg() calls. For example, carpan 7919, rowid 3
    // and seed J give (23757 + J) mod 10007.
    return QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit WHERE SATIS_FIAT1 > 0 "
                          "ORDER BY (rowid * %1 + :tohum) %% 10007, STOK_KODU LIMIT %2")
        .arg(carpan)
        .arg(adet)
        .replace(QLatin1String("%%"), QLatin1String("%"));
}

// The supplier delivery and the price changes of one day.
void gunYaz(sqlite3 *db, const QDate &gun)
{
    // The Julian day number is the seed, so running the same day again picks the same items.
    const qint64 tohum = gun.toJulianDay();
    // One delivery number per day, for example day 45 gives "ALF", then the year, then
    // "045900001". The header below finds its lines by this number.
    const QString fis =
        QStringLiteral("ALF%1%2%3").arg(gun.year()).arg(gun.dayOfYear(), 3, 10, QLatin1Char('0')).arg(900001);
    // Each selected item gets 5 packs (BR1_PAYDA, at least 1) at its purchase price with 20 % VAT,
    // as an incoming (G) line from supplier 320.01.
    SqliteQuery kalemler(db, QStringLiteral(
        "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_BGTIP, STHAR_ACIKLAMA, STHAR_CARIKOD, SUBE_KODU, "
        "DEPO_KODU, SIRA, STHAR_TARIH, STHAR_TESTAR, STHAR_GCKOD, STHAR_HTUR, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV) "
        "SELECT s.STOK_KODU, :fis, '2', 'F', '320.01', '320.01', 0, 1, 0, :gun, :gun, 'G', 'H', 5 * MAX(s.BR1_PAYDA, 1), "
        "s.ALIS_FIAT1, s.ALIS_FIAT1, 20 FROM (%1) x JOIN tb_stoksabit s ON s.STOK_KODU = x.STOK_KODU")
                                     .arg(secim(kGunlukKalem, 7919)));
    kalemler.bind(":fis", fis).bind(":gun", gunMetni(gun)).bind(":tohum", tohum);
    kalemler.step();

    // The header sums the lines just inserted under the same FISNO, so it must run after kalemler.
    // Its totals are the gross, 20 % VAT rounded to cents, and 1.2 times the gross. Payment is due
    // 60 days later.
    SqliteQuery baslik(db, QStringLiteral(
        "INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR, KDV, GENELTOPLAM, "
        "ACIKLAMA, FATKALEM_ADEDI, ODEMEGUNU, ODEMETARIHI, KAYITYAPANKUL, KAYITTARIHI) "
        "SELECT 0, '2', :fis, '320.01', :gun, 2, TOTAL(STHAR_GCMIK * STHAR_BF), ROUND(TOTAL(STHAR_GCMIK * STHAR_BF) * 0.2, 2), "
        "ROUND(TOTAL(STHAR_GCMIK * STHAR_BF) * 1.2, 2), 'Mal alım faturası', COUNT(*), 60, :vade, 'NETSIS', :gun "
        "FROM TBLSTHAR WHERE FISNO = :fis"));
    baslik.bind(":fis", fis).bind(":gun", gunMetni(gun)).bind(":vade", gunMetni(gun.addDays(60)));
    baslik.step();

    // List prices go up by 4 %, to the half lira.
    SqliteQuery fiyat(db, QStringLiteral("UPDATE tb_stoksabit SET ONCEKI_FIAT = SATIS_FIAT1, "
                                         "SATIS_FIAT1 = ROUND(SATIS_FIAT1 * 1.04 * 2, 0) / 2, FIAT_DEGISIM_TARIHI = :gun "
                                         "WHERE STOK_KODU IN (%1)")
                                  .arg(secim(kGunlukFiyat, 104729)));
    // The two multipliers 7919 and 104729 give separate orderings, so the repriced items are a
    // separate selection from the delivered ones. The old price is kept in ONCEKI_FIAT. For
    // example, 99 becomes round(205.92) / 2 = 103.0, and 100 becomes 104.0.
    fiyat.bind(":gun", gunMetni(gun)).bind(":tohum", tohum);
    fiyat.step();
}

} // namespace

void demoGunuYaz(Connection &connection, const QDate &gun)
{
    // The day is stored as an ISO date under the DEMO_GUNU name.
    SqliteQuery q(sqliteHandle(connection.database()),
                  QStringLiteral("INSERT OR REPLACE INTO tb_sunucu_ayar (AYAR_ADI, DEGER, ACIKLAMA) "
                                 "VALUES (:ad, :deger, 'Demo verisinin tarihlendiği gün')"));
    q.bind(":ad", kAyar).bind(":deger", gun.toString(Qt::ISODate));
    q.step();
}

int demoGunuIlerlet(Connection &connection, const QDate &bugun)
{
    sqlite3 *db = sqliteHandle(connection.database());
    QDate demo;
    {
        // If the row is missing or holds text that is not an ISO date, demo stays invalid and the
        // function returns 0.
        SqliteQuery oku(db, QStringLiteral("SELECT DEGER FROM tb_sunucu_ayar WHERE AYAR_ADI = :ad"));
        oku.bind(":ad", kAyar);
        if (oku.step())
            demo = QDate::fromString(oku.text(0).trimmed(), Qt::ISODate);
    }
    if (!demo.isValid() || demo >= bugun)
        return 0;
    // The first day is the later of the day after the stored day and the day 9 days before bugun.
    // A demo day 3 days back writes bugun-2 to bugun, which is 3 days. A demo day 30 days back
    // writes only the last 10 days, and the days before that get nothing.
    const QDate ilk = std::max(demo.addDays(1), bugun.addDays(-(kEnFazlaGun - 1)));
    int eklenen = 0;
    runInTransaction(connection, [&] {
        // eklenen is incremented in the loop step, so it ends as the number of days written.
        for (QDate gun = ilk; gun <= bugun; gun = gun.addDays(1), ++eklenen)
            gunYaz(db, gun);
        // The new day is recorded in the same transaction as the days written for it.
        demoGunuYaz(connection, bugun);
    });
    return eklenen;
}
