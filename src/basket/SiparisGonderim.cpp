#include "SiparisGonderim.h"

#include "CaughtError.h"
#include "Clock.h"
#include "ErrorLog.h"
#include "GridSunum.h"
#include "Messages.h"
#include "TProgramUser.h"
#include "TProperties.h"

namespace {

const QString kYetkiYok = QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..");
const QString kIsaretYok = QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");

} // namespace

QString vadeUyarisi(const TProperties &profile, double vadesiGecmis)
{
    if (!(vadesiGecmis > profile.Vade_AltLimit))
        return {};
    return QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ")
           + sayiBicimle(vadesiGecmis, QStringLiteral("###,##0.00")) + QStringLiteral(" TL Dir.") + profile.Vade_Mesaj;
}

void VadeKontrol(const TProperties &profile, const QString &cariKod,
                 const std::function<double(const QString &, int)> &vadesiGecmis)
{
    if (!profile.Vade_UyariSistemi || !vadesiGecmis)
        return;
    const QString metin = vadeUyarisi(profile, vadesiGecmis(cariKod, profile.Vade_GecmisGun));
    if (!metin.isEmpty())
        showMessage(metin, MessageKind::Attention);
}

QUrl odemeAdresi(const QString &sanalPosAdresi, int odemeNo)
{
    return QUrl(sanalPosAdresi + QStringLiteral("Home/IndexNewLite?SiparisOnNo=") + QString::number(odemeNo));
}

SiparisGonderim::SiparisGonderim(const TProperties &profile, const TProgramUser &user)
    : m_profile(profile), m_user(user)
{
}

SiparisGonderim::Sonuc SiparisGonderim::gonder(bool tumu, const QString &siparisNot,
                                               const std::optional<SevkiyatYeri> &yer)
{
    const TProperties &p = m_profile;
    if (musteriYukle)
        musteriYukle();
    // The reload above refreshed the totals; every check reads them from here on.
    const double toplam = genelToplam ? genelToplam() : 0.0;
    m_nakliye = false;

    if (!m_user.SiparisGecebilme) {
        showMessage(kYetkiYok, MessageKind::Attention);
        return Sonuc::Durdu;
    }
    if (!m_user.isSalesman() && p.SiparisLimitAktif && toplam < p.SiparisLimitTutar) {
        showMessage(p.SiparisLimitMesaj, MessageKind::Attention);
        return Sonuc::Durdu;
    }
    if (m_user.KargoLimitAktif && toplam < p.KargoLimitTutar) {
        m_nakliye = true;
        if (!askQuestion(p.KargoLimitMesaj))
            return Sonuc::Durdu;
    }
    if (p.IsCokluSube
        && !askQuestion(QStringLiteral("Sipariş ") + (yer ? yer->baslik : QString()) + QStringLiteral(" geçilecek eminmisiniz?")))
        return Sonuc::Durdu;
    if (bekleyenOnayiYaz)
        bekleyenOnayiYaz();
    VadeKontrol(p, m_user.CariKodu, vadesiGecmisBorc);
    if (p.FaturaKilit && m_user.Durumu == QLatin1String("B")) {
        showMessage(p.FaturaMesaj, MessageKind::Attention);
        return Sonuc::Durdu;
    }
    if (p.TumKilit && m_user.Durumu == QLatin1String("C")) {
        showMessage(p.TumMesaj, MessageKind::Attention);
        return Sonuc::Durdu;
    }
    if (toplam == 0) {
        showMessage(kIsaretYok, MessageKind::Attention);
        return Sonuc::Durdu;
    }

    SiparisParametreleri sp;
    sp.oturum = SepetOturum::of(m_user);
    sp.tumu = tumu;
    sp.siparisNot = siparisNot;
    sp.gonderenId = sp.oturum.kayitId();
    sp.nakliye = m_nakliye;
    // Without any shipping place the branch and warehouse stay empty and 0.
    if (yer) {
        sp.subeKodu = yer->subeKodu();
        sp.depoKodu = yer->depoKodu;
    }

    const OdemeKontrolSonucu odeme = odemeKontrol(m_user.CariKodu, toplam, m_nakliye);
    if (odeme.gerekli) {
        if (posSayfasiHazirla)
            posSayfasiHazirla();
        m_son = sp;
        const int odemeNo = odemeIstekKaydet(sp, odeme.tutar);
        if (odemeNo != 0) {
            showMessage(QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz."), MessageKind::Positive);
            if (odemeSayfasiAc)
                odemeSayfasiAc(odemeAdresi(p.SanalPosUrl, odemeNo));
        }
        return Sonuc::OdemeyeYonlendirildi;
    }

    if (!sepetSatirVar || !sepetSatirVar())
        return Sonuc::Durdu;
    const std::optional<SevkBilgisi> sevk = sevkBilgiAl ? sevkBilgiAl() : std::nullopt;
    if (!sevk)
        return Sonuc::Durdu;
    sp.sevkFirma = sevk->sevkFirma;
    sp.sevkTipi = p.BakiyeTakibi ? sevk->bakiyeTakibi : QString();
    m_son = sp;
    try {
        siparisKaydet(sp);
    } catch (...) {
        // The user may send again: the note and the basket stay as they are. The user sees
        // only the short message; the reason goes to the error log for support.
        const CaughtError hata = describeError(std::current_exception());
        appendErrorLog(errorLogLine(clockNow(), QStringLiteral("actHemenSiparis"), hata.className, hata.message));
        showMessage(QStringLiteral("Sipariş Kaydedilemedi"), MessageKind::Attention);
        return Sonuc::Kaydedilemedi;
    }
    showMessage(QStringLiteral("Sipariş Başarıyla Kaydedildi"), MessageKind::Positive);
    return Sonuc::Kaydedildi;
}
