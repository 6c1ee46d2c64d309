/*
 * Runs the database statements of the customer's order tab: order lists and their lines, copying
 * an order into the basket, ERP order balances, the open orders of one item, balance operations,
 * return requests and request messages. Each function builds a Statement or StoredProcedure on the
 * given connection, binds the named parameters, and either opens it and returns its ResultSet or
 * executes it for its effect. The only function that writes more than one table is
 * bakiyeyiSepeteEkle, which pairs a balance record with a basket row inside runInTransaction.
 */
#include "SiparisTakipVeri.h"

#include "Connection.h"
#include "Statement.h"

namespace {

// Shared body of the order list and order line queries, which differ only in the procedure called;
// onay true is bound as "E" and false as "H".
ResultSet siparisSorgusu(Connection &db, const QString &sql, const QString &cariKodu, bool onay)
{
    Statement q(db, sql);
    q.bindText(QStringLiteral("CARIKOD"), cariKodu).bindText(QStringLiteral("ONAY"), onay ? QStringLiteral("E") : QStringLiteral("H"));
    q.open();
    // The statement is opened before its result is taken, so the returned ResultSet holds the rows
    // the procedure returned.
    return q.result();
}

} // namespace

ResultSet siparisListesi(Connection &db, const QString &cariKodu, bool onay)
{
    return siparisSorgusu(db, QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"), cariKodu, onay);
}

ResultSet siparisSatirlari(Connection &db, const QString &cariKodu, bool onay)
{
    return siparisSorgusu(db, QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"), cariKodu, onay);
}

void siparisiSepeteEkle(Connection &db, int siparisNo, const SepetOturum &oturum)
{
    // The basket is identified by the session's salesman flag, salesman code, terminal number and
    // kayitId(), so the procedure receives all four alongside the order number.
    Statement q(db, QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID"));
    q.bindInt(QStringLiteral("SIPNO"), siparisNo)
        .bindText(QStringLiteral("PLASIYERMI"), oturum.plasiyermi)
        .bindText(QStringLiteral("PLASIYERKODU"), oturum.plasiyerKodu)
        .bindInt(QStringLiteral("TERMINALNO"), oturum.terminalNo)
        .bindText(QStringLiteral("KAYITID"), oturum.kayitId());
    q.exec();
}

// Both days are bound at their start of day, so son is passed as midnight at the beginning of that
// day, not its end; how the procedure treats the range is up to ap_MSiparisBak.
ResultSet siparisBakiyeleri(Connection &db, const QString &cariKodu, const QDate &ilk, const QDate &son)
{
    Statement q(db, QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"));
    q.bindText(QStringLiteral("CARKODS"), cariKodu)
        .bindDateTime(QStringLiteral("ILKTARIH"), ilk.startOfDay())
        .bindDateTime(QStringLiteral("SONTARIH"), son.startOfDay());
    q.open();
    return q.result();
}

ResultSet stokMusteriSiparisleri(Connection &db, const QString &stokKodu)
{
    Statement q(db, QStringLiteral("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU"));
    // The branch code is always bound as 0, whatever the session.
    q.bindText(QStringLiteral("STOKKODU"), stokKodu).bindInt(QStringLiteral("SUBEKODU"), 0);
    q.open();
    return q.result();
}

// Writes one row into tb_siparisbakiyeislem with today's date at midnight, the session's customer,
// kayitId and terminal, and the operation's own fields; durum is always written as "A".
void bakiyeIslemiEkle(Connection &db, const SepetOturum &oturum, const BakiyeIslemi &islem, const QDate &bugun)
{
    Statement q(db);
    q.add(QStringLiteral("INSERT INTO tb_siparisbakiyeislem"));
    q.add(QStringLiteral("           (cari_kod"));
    q.add(QStringLiteral("           ,islem_tarih"));
    q.add(QStringLiteral("           ,stok_kodu"));
    q.add(QStringLiteral("           ,siparis_no"));
    q.add(QStringLiteral("           ,kalan_miktar"));
    q.add(QStringLiteral("           ,islem"));
    q.add(QStringLiteral("           ,durum"));
    q.add(QStringLiteral("           ,ACIKLAMA"));
    q.add(QStringLiteral("           ,KAYITID"));
    q.add(QStringLiteral("          ,TERMINALNO"));
    q.add(QStringLiteral(")"));
    q.add(QStringLiteral("     VALUES"));
    q.add(QStringLiteral("           (:cari_kod"));
    q.add(QStringLiteral("           ,:islem_tarih"));
    q.add(QStringLiteral("           ,:stok_kodu"));
    q.add(QStringLiteral("           ,:siparis_no"));
    q.add(QStringLiteral("           ,:kalan_miktar"));
    q.add(QStringLiteral("           ,:islem"));
    q.add(QStringLiteral("           ,:durum"));
    q.add(QStringLiteral("           ,:ACIKLAMA"));
    q.add(QStringLiteral("           ,:KAYITID"));
    q.add(QStringLiteral("          ,:TERMINALNO"));
    q.add(QStringLiteral(")"));
    // Every placeholder added above has one bind here; a column added to the INSERT needs both its
    // placeholder and its bind, or exec fails.
    q.bindText(QStringLiteral("cari_kod"), oturum.cariKodu)
        .bindDateTime(QStringLiteral("islem_tarih"), bugun.startOfDay())
        .bindText(QStringLiteral("stok_kodu"), islem.stokKodu)
        .bindText(QStringLiteral("siparis_no"), islem.siparisNo)
        .bindDouble(QStringLiteral("kalan_miktar"), islem.kalanMiktar)
        .bindText(QStringLiteral("islem"), islem.islem)
        .bindText(QStringLiteral("durum"), QStringLiteral("A"))
        .bindText(QStringLiteral("ACIKLAMA"), islem.aciklama)
        .bindText(QStringLiteral("KAYITID"), oturum.kayitId())
        .bindInt(QStringLiteral("TERMINALNO"), oturum.terminalNo);
    q.exec();
}

void bakiyeyiSepeteEkle(Connection &db, const SepetOturum &oturum, const BakiyeSatiri &satir, const QDate &bugun)
{
    // Both writes run inside one runInTransaction call; the balance record is written first and
    // the basket row second.
    runInTransaction(db, [&] {
        // The balance line's fisNo is recorded as the order number, with its whole remaining
        // quantity and the cancel operation.
        bakiyeIslemiEkle(db, oturum, {satir.stokKodu, satir.fisNo, satir.kalanMiktar, QStringLiteral("IPTAL"),
                                      QStringLiteral("Sepete eklendi.")}, bugun);
        // The basket row takes the balance line's remaining quantity as its quantity and carries
        // the "Sipariş Bakiyeden" note.
        sepeteSatirEkle(db, oturum, {satir.stokKodu, satir.kalanMiktar, 0, QStringLiteral("Sipariş Bakiyeden"), 0});
    });
}

int iadeIstekKaydet(Connection &db, const IadeIstegi &istek)
{
    using Type = StoredProcedure::Type;
    // Parameters are declared with the '@' prefix and explicit types, unlike the ':' placeholders
    // of the Statement queries.
    StoredProcedure sp(db, QStringLiteral("ap_IadeIstekKaydet"));
    sp.input(QStringLiteral("@CARIKOD"), Type::Text, istek.cariKodu)
        .input(QStringLiteral("@ROLE"), Type::Text, istek.rol)
        .input(QStringLiteral("@KULLID"), Type::Text, istek.kullId)
        .input(QStringLiteral("@KULLISIM"), Type::Text, istek.kullIsim)
        .input(QStringLiteral("@PLASIYERMI"), Type::Boolean, istek.plasiyer)
        .output(QStringLiteral("@IADENO"), Type::Integer);
    sp.exec();
    // The return number is read from the output parameter only after exec; a null value converts
    // to 0 through toInt.
    return sp.outputValue(QStringLiteral("@IADENO")).toInt();
}

void istekOneriKaydet(Connection &db, const SepetOturum &oturum, const QString &mesaj)
{
    // One row per message, keyed by the session's customer and kayitId; the message text is stored
    // as given, empty or not.
    Statement q(db, QStringLiteral("INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) VALUES(:CARIKOD,:KAYITID,:MESSAGE)"));
    q.bindText(QStringLiteral("CARIKOD"), oturum.cariKodu)
        .bindText(QStringLiteral("KAYITID"), oturum.kayitId())
        .bindText(QStringLiteral("MESSAGE"), mesaj);
    q.exec();
}
