#include "SepeteUrunEkle.h"

#include "Connection.h"
#include "GridSunum.h"
#include "Messages.h"
#include "SepetVeri.h"
#include "TProgramUser.h"
#include "TStokBilgi.h"

void SepetKotrol(Connection &db, const QString &cariKodu, TStokBilgi &stok)
{
    const std::optional<SepetSatiri> satir = sepetSatiriBul(db, cariKodu, stok.StokKodu);
    if (!satir) {
        stok.Yeni = true;
        stok.SiparisMiktar = 0;
        stok.CepIsk = 0;
        stok.OzelFiyat = 0;
        stok.SatirNot.clear();
        return;
    }
    stok.Yeni = false;
    if (stok.GonderimYeri == QLatin1String("liste"))
        showMessage(QStringLiteral("Bu ürün ") + satir->kayitId + QStringLiteral(" kullanıcı tarafından ")
                        + satir->miktarMetni + QStringLiteral(" adet eklenmiş değiştirmek üzeresiniz.."),
                    MessageKind::Attention);
    stok.SiparisMiktar = satir->miktar;
    stok.CepIsk = satir->cepIsk;
    stok.KayitNumarasi = satir->inckeyno;
    stok.SatirNot = satir->spNot;
    stok.OzelFiyat = satir->ozelFiyat;
}

SepetYazimSonucu SepeteYaz(Connection &db, const SepetOturum &oturum, const SepetYazim &yazim,
                           std::optional<qint64> mevcutSatir)
{
    if (mevcutSatir) {
        if (!sepetSatiriGuncelle(db, oturum, *mevcutSatir, yazim))
            return {SepetYazimSonucu::SatirYok, 0};
        return {SepetYazimSonucu::Guncellendi, yazim.miktar};
    }
    SepetYazimSonucu sonuc;
    runInTransaction(db, [&] {
        const std::optional<SepetSatiri> satir = sepetSatiriBul(db, oturum.cariKodu, yazim.stokKodu);
        if (!satir) {
            sepeteSatirEkle(db, oturum, yazim);
            sonuc = {SepetYazimSonucu::Eklendi, yazim.miktar};
            return;
        }
        // Both adds stand: the quantities add up; the rest is what was typed here, as an
        // update of the row would write it.
        SepetYazim toplam = yazim;
        toplam.miktar = satir->miktar + yazim.miktar;
        sepetSatiriGuncelle(db, oturum, satir->inckeyno, toplam);
        sonuc = {SepetYazimSonucu::Birlestirildi, toplam.miktar};
    });
    return sonuc;
}

QString sepetSatiriYokMesaji()
{
    return QStringLiteral("Bu ürünün sepetteki satırı, siz değiştirirken başka bir yerden silinmiş ya da siparişe "
                          "dönüştürülmüş. Yaptığınız değişiklik kaydedilmedi.");
}

QString sepeteYenidenEkleSorusu()
{
    return QStringLiteral("Ürün yazdığınız miktar ve bilgilerle sepete yeni satır olarak eklensin mi?");
}

QString sepetBirlestirildiMesaji(double miktar)
{
    return QStringLiteral("Bu ürün siz eklerken başka bir yerden de sepete eklenmiş. Yazdığınız miktar o satıra "
                          "eklendi; satırda şimdi ")
           + genelSayi(miktar) + QStringLiteral(" adet var.");
}

TSepeteEkleme::TSepeteEkleme(Connection &db, const TProgramUser &user, TStokBilgi &stok,
                             const SiparisEkleAyarlari &ayarlar, const AramaGridAynasi &grid, ModalCalistir modal,
                             QWidget *parent)
    : m_db(db), m_user(user), m_stok(stok), m_ayarlar(ayarlar), m_grid(grid), m_modal(std::move(modal)),
      m_parent(parent)
{
}

QString TSepeteEkleme::sifirFiyatMesaji()
{
    return QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.");
}

QString TSepeteEkleme::bekleyenSiparisSorusu(double bekleyen)
{
    return QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede ") + genelSayi(bekleyen)
           + QStringLiteral(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...");
}

bool TSepeteEkleme::SepeteUrunEkle(const QString &stokKodu, const QString &kaynak)
{
    // An item the server does not know must not open with the previous item's name and
    // prices: the record starts empty, so such an item is refused as one without a price.
    m_stok = TStokBilgi{};
    m_stok.StokKodu = stokKodu;
    m_stok.GonderimYeri = kaynak;
    m_stok.BilgiGetir(m_db, m_user.CariKodu);

    if (!m_stok.Uyari.isEmpty() && !askQuestion(m_stok.Uyari))
        return false;
    if (m_ayarlar.siparisUyarisi) {
        const double bekleyen = m_stok.SiparisKontrol(m_db, m_user.CariKodu);
        if (bekleyen > 0 && !askQuestion(bekleyenSiparisSorusu(bekleyen)))
            return false;
    }
    if (m_stok.ListeFiat == 0) {
        showMessage(sifirFiyatMesaji(), MessageKind::Attention);
        return false;
    }

    TfrmSiparisEkle dialog(m_db, m_user, m_stok, m_ayarlar, m_grid, m_parent);
    dialog.resimGoster = resimGoster;
    dialog.doldur();
    dialog.FormShow();
    if (m_modal)
        m_modal(dialog);
    else
        dialog.exec();
    return dialog.yazildi();
}
