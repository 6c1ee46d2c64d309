/*
 * Writes a demo supplier delivery for one customer's watch list, all in one transaction. It first
 * picks the day's next TKP document number. It then inserts one purchase line into TBLSTHAR for
 * each watched item whose VW_LISTE status is neither '1VAR' nor '2KRT'. If any line was written,
 * it adds a TBLFATUIRS header totalled from those lines, and it returns the line count.
 */
#include "DemoWatch.h"

#include "CompatFunctions.h"
#include "Connection.h"
#include "procedures/SqliteQuery.h"

int demoTakipTeslimati(Connection &connection, const QString &cariKodu, const QDate &gun)
{
    sqlite3 *db = sqliteHandle(connection.database());
    const QString tarih = formatSqlDateTime({gun, 0});
    int adet = 0;
    runInTransaction(connection, [&] {
        // One delivery note a day per customer; a second delivery on the same day gets the next number.
        int sira = 1;
        {
            SqliteQuery say(db, QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO LIKE :onek"));
            // The prefix is TKP, the year, and the day of year padded to three digits, so day 5
            // gives '005'; every note already numbered that day is counted.
            say.bind(":onek", QStringLiteral("TKP%1%2%").arg(gun.year()).arg(gun.dayOfYear(), 3, 10, QLatin1Char('0')));
            if (say.step())
                sira += int(say.integer(0));
        }
        // The six-digit sequence follows the prefix, so the third delivery of a day ends in
        // 000003.
        const QString fis = QStringLiteral("TKP%1%2%3")
                                .arg(gun.year())
                                .arg(gun.dayOfYear(), 3, 10, QLatin1Char('0'))
                                .arg(sira, 6, 10, QLatin1Char('0'));
        // The watched quantity, rounded up to the item's minimum, on top of what is missing
        // to be above the critical quantity.
        SqliteQuery kalemler(db, QStringLiteral(
            "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_BGTIP, STHAR_ACIKLAMA, STHAR_CARIKOD, SUBE_KODU, "
            "DEPO_KODU, SIRA, STHAR_TARIH, STHAR_TESTAR, STHAR_GCKOD, STHAR_HTUR, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_KDV) "
            "SELECT s.STOK_KODU, :fis, '2', 'F', '320.01', '320.01', 0, 1, 0, :gun, :gun, 'G', 'H', "
            "MAX(-v.STOK_BAKIYE, 0) + MAX(s.ASGARI_STOK, 0) + "
            "CAST((t.MIKTAR + MAX(s.BR1_PAYDA, 1) - 1) / MAX(s.BR1_PAYDA, 1) AS INTEGER) * MAX(s.BR1_PAYDA, 1) + MAX(s.BR1_PAYDA, 1), "
            "s.ALIS_FIAT1, s.ALIS_FIAT1, 20 "
            "FROM tb_stoktakiplistesi t JOIN tb_stoksabit s ON s.STOK_KODU = t.STOK_KODU "
            "JOIN VW_LISTE v ON v.stok_kodu = t.STOK_KODU "
            "WHERE t.CARI_KODU = :cari AND v.stok_durum NOT IN ('1VAR', '2KRT') ORDER BY t.INCKEYNO"));
        // Quantity example: balance -3, minimum 2, watched 5, pack 4 gives 3 + 2 + ceil(5/4)·4 =
        // 8, plus one more pack of 4, so 17 come in.
        kalemler.bind(":fis", fis).bind(":gun", tarih).bind(":cari", cariKodu);
        kalemler.step();
        // The single INSERT…SELECT runs once, so sqlite3_changes is the number of items delivered.
        adet = int(sqlite3_changes(db));
        if (adet == 0)
            return;
        // Sums only this note's lines; the 20% VAT matches the lines' STHAR_KDV.
        SqliteQuery baslik(db, QStringLiteral(
            "INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR, KDV, GENELTOPLAM, "
            "ACIKLAMA, FATKALEM_ADEDI, ODEMEGUNU, ODEMETARIHI, KAYITYAPANKUL, KAYITTARIHI) "
            "SELECT 0, '2', :fis, '320.01', :gun, 2, TOTAL(STHAR_GCMIK * STHAR_BF), ROUND(TOTAL(STHAR_GCMIK * STHAR_BF) * 0.2, 2), "
            "ROUND(TOTAL(STHAR_GCMIK * STHAR_BF) * 1.2, 2), 'Mal alım faturası', COUNT(*), 60, :vade, 'NETSIS', :gun "
            "FROM TBLSTHAR WHERE FISNO = :fis"));
        baslik.bind(":fis", fis).bind(":gun", tarih).bind(":vade", formatSqlDateTime({gun.addDays(60), 0}));
        baslik.step();
    });
    return adet;
}
