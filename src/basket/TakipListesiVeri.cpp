/*
 * Holds the watch list's database statements and the rules applied when watched items move into
 * the basket. Adding checks for an existing row of the customer and item before writing; listing
 * goes through stored procedures; arrivals are a join of the watch list with vw_liste filtered on
 * stock status. takiptenSepete loads each row's item with TStokBilgi::BilgiGetir, tests it with
 * sepetKuraliIhlali, and moves it with a delete-then-insert per row inside its own transaction.
 */
#include "TakipListesiVeri.h"

#include "Connection.h"
#include "SepeteUrunEkle.h"
#include "SiparisEkleKurallari.h"
#include "Statement.h"
#include "TStokBilgi.h"

#include <cmath>

namespace {

using Type = StoredProcedure::Type;

// Why an item may not go into the basket with this quantity; empty when it may.
QString sepetKuraliIhlali(const TStokBilgi &stok, double miktar)
{
    // BilgiGetir leaves ListeFiat at 0 when no item row comes back, so an unknown item is refused
    // here with the zero-price message as well.
    if (stok.StokKodu.isEmpty() || stok.ListeFiat == 0)
        return TSepeteEkleme::sifirFiyatMesaji();
    // The first failing check decides the message: 0 fails as below 1, 2.5 fails because floor
    // gives 2, and anything over the largest 32-bit int is refused.
    if (miktar < 1 || miktar != std::floor(miktar) || miktar > 2147483647.0)
        return SiparisEkleKurallari::miktarGecersizMesaji();
    // Only a quantity that has passed the whole-number check reaches the minimum-multiple test.
    if (!SiparisEkleKurallari::minimumKatiMi(miktar, stok.MinSiparis))
        return SiparisEkleKurallari::minimumKatMesaji();
    return {};
}

} // namespace

std::optional<qint64> takipMiktariOku(const QString &text, const QLocale &locale)
{
    const SiparisEkleKurallari::Miktar m = SiparisEkleKurallari::miktarOku(text, locale);
    // Any state of the parsed quantity other than Gecerli yields no value, so callers cannot tell
    // the failure kinds apart.
    if (m.durum != SiparisEkleKurallari::Miktar::Gecerli)
        return std::nullopt;
    return m.deger;
}

QString takipteVarMesaji()
{
    return QStringLiteral("Daha önce Takip listesine eklemişsiniz.");
}

QString onaySecilmediMesaji()
{
    return QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız...");
}

QString sepeteEklendiMesaji()
{
    return QStringLiteral("Takip listesindeki ürünler sepete eklendi...");
}

TakipEklemeSonucu takibeEkle(Connection &db, const QString &cariKodu, const QString &stokKodu, double miktar)
{
    Statement var(db, QStringLiteral("SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU"));
    var.bindText(QStringLiteral("CARIKODU"), cariKodu).bindText(QStringLiteral("STOKKODU"), stokKodu).open();
    // The existence check comes before the quantity check, so an item already watched reports
    // ZatenVar even when the quantity is 0.
    if (!var.isEmpty())
        return TakipEklemeSonucu::ZatenVar;
    // Written as a negation so that NaN, which is not greater than 0, also returns MiktarYok.
    if (!(miktar > 0))
        return TakipEklemeSonucu::MiktarYok;
    Statement q(db);
    q.add(QStringLiteral("INSERT INTO tb_stoktakiplistesi"));
    q.add(QStringLiteral("(CARI_KODU,STOK_KODU,MIKTAR)"));
    q.add(QStringLiteral("VALUES"));
    q.add(QStringLiteral("(:CARI_KODU,:STOK_KODU,:MIKTAR)"));
    q.bindText(QStringLiteral("CARI_KODU"), cariKodu)
        .bindText(QStringLiteral("STOK_KODU"), stokKodu)
        .bindDouble(QStringLiteral("MIKTAR"), miktar)
        .exec();
    return TakipEklemeSonucu::Eklendi;
}

void takipSatiriSil(Connection &db, qint64 inckeyno)
{
    Statement q(db, QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"));
    q.bind(QStringLiteral("KEY"), inckeyno).exec();
}

void takipSatiriOnayla(Connection &db, qint64 inckeyno, bool onay)
{
    Statement q(db, QStringLiteral("update tb_stoktakiplistesi set onay=:onay where INCKEYNO=:KEY"));
    q.bindInt(QStringLiteral("onay"), onay ? 1 : 0).bind(QStringLiteral("KEY"), inckeyno).exec();
}

ResultSet takipListesi(Connection &db, const QString &cariKodu)
{
    Statement q(db, QStringLiteral("EXEC ap_TakipListesi :CARIKOD"));
    q.bindText(QStringLiteral("CARIKOD"), cariKodu).open();
    return q.result();
}

ResultSet takipListesiTum(Connection &db, const QString &plasiyerKodu)
{
    Statement q(db, QStringLiteral("EXEC ap_TakipListesiTum :PLASIYERKODU"));
    // An empty salesman code is bound as a null QVariant rather than an empty string.
    q.bind(QStringLiteral("PLASIYERKODU"), plasiyerKodu.isEmpty() ? QVariant() : QVariant(plasiyerKodu)).open();
    return q.result();
}

ResultSet takipGelenler(Connection &db, const QString &cariKodu)
{
    Statement q(db);
    q.add(QStringLiteral("select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU from "
                         "tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu "));
    // Only rows of this customer whose item status is "1VAR" or "2KRT" are returned; the join
    // drops watch-list rows with no matching vw_liste item.
    q.add(QStringLiteral("  and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')"));
    q.bindText(QStringLiteral("cari_kodu"), cariKodu).open();
    return q.result();
}

TakipTasimaSonucu takiptenSepete(Connection &db, const SepetOturum &oturum, const QList<TakipGelen> &satirlar)
{
    TakipTasimaSonucu sonuc;
    for (const TakipGelen &g : satirlar) {
        // A fresh record per row, so no field of a previous item carries over into this row's
        // checks.
        TStokBilgi stok;
        stok.StokKodu = g.stokKodu;
        stok.BilgiGetir(db, oturum.cariKodu);
        // A refused row is reported with its stock code and reason and is left on the watch list
        // untouched.
        if (const QString neden = sepetKuraliIhlali(stok, g.miktar); !neden.isEmpty()) {
            sonuc.reddedilen << g.stokKodu + QStringLiteral(": ") + neden;
            continue;
        }
        bool tasindi = false;
        // Each row gets its own transaction, so a failure on one row does not undo rows already
        // moved before it.
        runInTransaction(db, [&] {
            // The delete runs first and its affected-row count decides whether the basket row is
            // added.
            Statement sil(db, QStringLiteral("DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"));
            // A row another session moved meanwhile is gone: nothing to order twice.
            if (sil.bind(QStringLiteral("KEY"), g.inckeyno).exec() == 0)
                return;
            // The basket row carries the watched quantity and an empty note.
            sepeteSatirEkle(db, oturum, {g.stokKodu, g.miktar, 0, QStringLiteral(""), 0});
            tasindi = true;
        });
        (tasindi ? sonuc.tasinan : sonuc.gitmis) << g.inckeyno;
    }
    return sonuc;
}
