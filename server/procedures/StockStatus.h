#pragma once
#include <QString>

// How the product lists and the search present an item s (a tb_stoksabit row) in SQLite's
// SQL, so that every procedure shows the same state for the same item.

// The stock status of item s: in stock above the critical quantity, critical, at goods
// receipt (the delivery day of an open purchase order has come, :bugun is today's date
// text), on the way, supplied on order, price on request (no list price: call us), none.
// The balance and the earliest open delivery day come from the item's one row of
// tb_stokarama_ozet, which the triggers keep equal to its movements; without a row it has
// neither.
inline QString stockStatusSql()
{
    return QStringLiteral(
        "IFNULL((SELECT CASE WHEN o.BAKIYE > MAX(s.ASGARI_STOK, 0) THEN '1VAR' WHEN o.BAKIYE > 0 THEN '2KRT' "
        "WHEN o.ACIK_TESTAR IS NOT NULL THEN CASE WHEN o.ACIK_TESTAR <= :bugun THEN '3MAL' ELSE '3YOL' END END "
        "FROM tb_stokarama_ozet o WHERE o.STOK_KODU = s.STOK_KODU), "
        "CASE WHEN s.TEDARIKCI_STOK = 1 THEN '4SU' WHEN s.SATIS_FIAT1 <= 0 THEN '3ARA' ELSE '5YOK' END)");
}

// The equivalents indicator of item s: 1 another member of its equivalent group is in
// stock, 2 it has equivalents but none in stock, 0 it has none. The first member in stock
// answers.
inline QString equivalentStateSql()
{
    return QStringLiteral(
        "CASE WHEN s.MUADILID = 0 THEN 0 WHEN EXISTS (SELECT 1 FROM tb_stoksabit x WHERE x.MUADILID = s.MUADILID "
        "AND x.STOK_KODU <> s.STOK_KODU AND (SELECT TOTAL(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE "
        "-h.STHAR_GCMIK END) FROM TBLSTHAR h WHERE h.STOK_KODU = x.STOK_KODU) > 0) "
        "THEN 1 WHEN EXISTS (SELECT 1 FROM tb_stoksabit x WHERE x.MUADILID = s.MUADILID AND x.STOK_KODU <> s.STOK_KODU) "
        "THEN 2 ELSE 0 END");
}
