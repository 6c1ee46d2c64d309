/*
 * Builds the SQL that lists open ERP sales order lines for closing, closes the selected lines in
 * the ERP together with their balance operations, and records new cancel or ship requests. Listing
 * goes through listeSorgusu, whose statements return each open line with its remaining and
 * invoiceable quantities. The grid's selected rows come back to kapat as Satir values: each row
 * yields an update of the order line and one of its stock movements, plus, when asked, the closing
 * of its balance operation. The ERP work runs inside an ordering database transaction, so the ERP
 * side commits first. Request rows go through kaydetKontrol before kaydet writes them.
 */
#include "SiparisKapama.h"

#include "Connection.h"
#include "EmbeddedErp.h"
#include "Messages.h"
#include "SepetVeri.h"
#include "SiparisTakipVeri.h"
#include "SqlText.h"
#include "Statement.h"

namespace SiparisKapama {

namespace {

// Lists one order's open lines. A line counts as open when its delivered quantity falls short:
// with L_YEDEK9 not -1 it compares STHAR_GCMIK, with -1 it compares STHAR_GCMIK2. KESILECEKMIK is
// the smaller of remaining quantity and stock balance, e.g. ordered 10, delivered 4, stock 3 gives
// KALANMIK 6 and KESILECEKMIK 3.
const char *const kSiparisNo =
        "SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS"
        " SIPDURUM,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKL"
        "AMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_B"
        "AKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE A"
        "S BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') A"
        "ND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND"
        " (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STH"
        "AR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FI"
        "RMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_"
        "FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C"
        "_YEDEK6,  '' ) <> 'P') AND (TBLSIPATRA.FISNO=:FISNO) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT";

// Same open-line test as kSiparisNo, but only lines of the customer that have a matching request
// row with DURUM 'A' and ISLEM 'IPTAL'. The request's INC_KEY_NO comes along so kapat can close
// that request.
const char *const kBakiyeIslemi =
        "SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END  A"
        "S SIPDURUM,TB_SIPARISBAKIYEISLEM.INC_KEY_NO,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1, TBLSIPAMAS.TI"
        "PI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIR"
        "MA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRM"
        "A_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM  WHERE ("
        "TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') A"
        "ND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STO"
        "K_KODU = VW_LISTE.STOK_KODU) AND (TBLSIPAMAS.CARI_KODU = TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_"
        "KODU =  TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = TB_SIPARISBAKIYEISLEM.SIPARIS_NO) AND (DURUM "
        "= 'A') AND (ISLEM = 'IPTAL') AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FI"
        "RMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND("
        "TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIP"
        "AMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <"
        "> 'P') AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT";

// The customer variant: CKOD1 filters the order header, CKOD2 the line's STHAR_CARIKOD.
const char *const kCari =
        "SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS"
        " SIPDURUM,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKL"
        "AMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_B"
        "AKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE A"
        "S BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') A"
        "ND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <"
        "> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') AND ((("
        "(STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMI"
        "K2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAM"
        "AS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS."
        "CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.FIS"
        "NO,TBLSIPATRA.STRA_SIPKONT";

// The brand variant, filtered by MARKA through :MKOD and by the :SUBEKODU branch.
const char *const kMarka =
        "SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS"
        " SIPDURUM,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKL"
        "AMA,STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELS"
        "E (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE "
        "FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIP"
        "AMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK"
        "_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIR"
        "MA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(T"
        "BLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPA"
        "MAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <>"
        " 'P') AND (MARKA =:MKOD) AND (TBLSIPATRA.SUBE_KODU =:SUBEKODU) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKO"
        "NT";

} // namespace

QString listeSorgusu(Liste liste)
{
    switch (liste) {
    case Liste::SiparisNo:
        return QString::fromUtf8(kSiparisNo);
    case Liste::BakiyeIslemi:
        return QString::fromUtf8(kBakiyeIslemi);
    case Liste::Cari:
        return QString::fromUtf8(kCari);
    // Marka leaves the switch so it reaches the final return, as does any value outside the enum.
    case Liste::Marka:
        break;
    }
    return QString::fromUtf8(kMarka);
}

QString siparisNoSorgusu()
{
    // Looks up the customer of an order number matched with LIKE against FATIRS_NO.
    return QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'");
}

QString cariSorgusu()
{
    return QStringLiteral("SELECT CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD");
}

QString markaSorgusu()
{
    return QStringLiteral("SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA ");
}

QString subeSorgusu(bool cokluSube)
{
    // GROUP BY returns each branch code once, however many rows carry it.
    return cokluSube ? QStringLiteral("SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU")
                     : QStringLiteral("SELECT SUBE_KODU FROM TB_AYARLAR");
}

QString sipatraKapat(const Satir &s)
{
    // No blank before the second AND: the closing quote of the line number ends that token.
    return QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = %1 AND STOK_KODU = %2 "
                          "AND STRA_SIPKONT = %3AND STHAR_ACIKLAMA = %4 AND STHAR_GCKOD = 'C'")
        .arg(sqlQuote(s.fisNo), sqlQuote(s.stokKodu), sqlQuote(s.siparisKont), sqlQuote(s.cariKod));
}

// The stock movement lines are matched by STHAR_SIPNUM against the order number. Unlike
// sipatraKapat, the customer is not part of the condition.
QString stharKapat(const Satir &s)
{
    return QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = %1 AND STOK_KODU = %2 AND "
                          "STRA_SIPKONT = %3AND STHAR_GCKOD = 'C'")
        .arg(sqlQuote(s.fisNo), sqlQuote(s.stokKodu), sqlQuote(s.siparisKont));
}

// Runs on db and takes part in whatever transaction is open there, which for kapat is the outer
// ordering database transaction.
void bakiyeIsleminiKapat(Connection &db, int incKeyNo, const QString &kapatan)
{
    Statement q(db);
    q.add(QStringLiteral("UPDATE tb_siparisbakiyeislem"));
    q.add(QStringLiteral("   SET durum ='K'"));
    q.add(QStringLiteral("      ,kapatan_kullanici = :kapatan_kullanici"));
    q.add(QStringLiteral("      ,kapatma_tarihi    = GETDATE()"));
    q.add(QStringLiteral(" WHERE inc_key_no=:inc_key_no"));
    q.bindText(QStringLiteral("kapatan_kullanici"), kapatan).bindInt(QStringLiteral("inc_key_no"), incKeyNo).exec();
}

// The outcome comes from two sources. runErpOperation's false return gives Baglanamadi, and any
// exception from a statement or commit gives Hata.
Sonuc kapat(Connection &db, const ErpDatabase &erp, const ErpSessionLogin &login, const QList<Satir> &satirlar,
            bool bakiyeIslemleri, const QString &kapatan)
{
    try {
        // The session s is used only for its query object. The balance operations still go through
        // db.
        const bool baglandi = runErpOperation(erp, login, [&](ErpSession &s) {
            runInTransaction(db, [&] {
                auto erpIsi = [&] {
                    auto q = s.newQuery();
                    // Each row produces both ERP updates before the next row starts. The ERP
                    // statements share a single query object.
                    for (const Satir &satir : satirlar) {
                        q->execute(sipatraKapat(satir));
                        q->execute(stharKapat(satir));
                        // bakiyeIslemNo is used as given. Rows listed without balance operations
                        // carry 0, so callers pass false for those lists.
                        if (bakiyeIslemleri)
                            bakiyeIsleminiKapat(db, satir.bakiyeIslemNo, kapatan);
                    }
                };
                // On a file of its own the ERP needs a transaction of its own; it commits
                // before the ordering database's.
                if (erp.netsis && !erpSharesOrdering(erp))
                    runInTransaction(*erp.netsis, erpIsi);
                else
                    erpIsi();
            });
        });
        // No exception but no session means nothing ran, so neither database changed.
        if (!baglandi)
            return Sonuc::Baglanamadi;
    } catch (const std::exception &e) {
        // The exception text is shown through erpHataMetni as a warning, whatever its source.
        showMessage(erpHataMetni(e), MessageKind::Warning);
        return Sonuc::Hata;
    }
    return Sonuc::Kapatildi;
}

// Maps the dialog's display texts to stored codes. Empty or any other text means no decision and
// gives an empty code.
QString islemKodu(const QString &islem)
{
    if (islem == IptalEt)
        return QStringLiteral("IPTAL");
    if (islem == SevkEt)
        return QStringLiteral("SEVK");
    return {};
}

// Only rows marked "Sevk Et" count. For example, rows of 100 Sevk Et, 50 İptal Et and 30 Sevk Et
// give 130.
double sevkTutari(const QList<Istek> &istekler)
{
    double toplam = 0;
    for (const Istek &i : istekler)
        if (i.islem == SevkEt)
            toplam += i.netTutar;
    return toplam;
}

QString kaydetKontrol(const QList<Istek> &istekler)
{
    // Only the first row with a decision is checked for a note. Later decided rows pass even with
    // an empty note, e.g. [no decision, İptal Et "x", Sevk Et ""] returns empty.
    const auto ilk = std::find_if(istekler.begin(), istekler.end(),
                                  [](const Istek &i) { return !islemKodu(i.islem).isEmpty(); });
    if (ilk == istekler.end())
        return QStringLiteral("En az bir sipariş için işlem seçmelisiniz...");
    // A note made only of blanks counts as empty.
    if (ilk->aciklama.trimmed().isEmpty())
        return QStringLiteral("Açıklama kısmını doldurmalısınız...");
    return {};
}

void kaydet(Connection &db, const SepetOturum &oturum, const QList<Istek> &istekler, const QDate &bugun)
{
    // All inserts share one transaction, so a failing row leaves none of the requests written.
    runInTransaction(db, [&] {
        for (const Istek &i : istekler) {
            const QString kod = islemKodu(i.islem);
            // Rows without a decision are skipped. The note is cut to its first NotUzunlugu (200)
            // characters before it is stored.
            if (!kod.isEmpty())
                bakiyeIslemiEkle(db, oturum, {i.stokKodu, i.siparisNo, i.kalanMiktar, kod, i.aciklama.left(NotUzunlugu)},
                                 bugun);
        }
    });
}

QString islemListesiSorgusu()
{
    // Takes no parameters. The stored procedure decides which operations it returns.
    return QStringLiteral("EXEC ap_SiparisBakiyeIslemleri");
}

QString plasiyerBakiyeSorgusu()
{
    // Binds the salesman code and branch code by name.
    return QStringLiteral("EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU");
}

} // namespace SiparisKapama
