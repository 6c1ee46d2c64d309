/*
 * Fills a TStokBilgi from the database for one customer and reports that customer's pending order
 * quantity for the item. Both methods use StokKodu, which the caller must set beforehand, and both
 * treat an empty result as "nothing found" instead of an error.
 */
#include "TStokBilgi.h"

#include "Statement.h"

void TStokBilgi::BilgiGetir(Connection &db, const QString &cariKod)
{
    Statement q(db, QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"));
    q.bindText(QStringLiteral("STOK_KODU"), StokKodu).bindText(QStringLiteral("CARIKOD"), cariKod).open();
    // With no row every field, prices included, keeps its earlier value; on a freshly built record
    // ListeFiat then stays 0.
    if (q.isEmpty())
        return;
    ListeFiat = q.number(QStringLiteral("LISTE_FIAT"));
    NetFiat = q.number(QStringLiteral("NETMALIYET"));
    KdvliNetFiyat = q.number(QStringLiteral("KDVNETMALIYET"));
    StokDurum = q.text(QStringLiteral("STOK_DURUM"));
    StokDurum1 = q.text(QStringLiteral("STOK_DURUM1"));
    StokDurum2 = q.text(QStringLiteral("STOK_DURUM2"));
    FabrikaDurum = q.integer(QStringLiteral("TSTOKDURUM"));
    StokAdi = q.text(QStringLiteral("STOK_ADI"));
    MinSiparis = q.integer(QStringLiteral("BR1_PAYDA"));
    IskontoKisit = q.integer(QStringLiteral("KISIT"));
    Birim = q.text(QStringLiteral("OLCU_BR1"));
    KoliAdedi = q.integer(QStringLiteral("BR2_PAYDA"));
    Image = q.integer(QStringLiteral("IMG"));
    Uyari = q.text(QStringLiteral("UYARI"));
}

double TStokBilgi::SiparisKontrol(Connection &db, const QString &cariKod) const
{
    Statement q(db, QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"));
    q.bindText(QStringLiteral("STOKKODU"), StokKodu).bindText(QStringLiteral("CARIKODU"), cariKod).open();
    // Both the row and the column check guard value(0) below; either missing returns 0.
    if (q.isEmpty() || q.result().columns.isEmpty())
        return 0;
    // Only the first column of the first row is used, whatever it is named; a null value converts
    // to 0.
    return q.result().rows.first().value(0).toDouble();
}
