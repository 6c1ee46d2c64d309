#pragma once
#include "SepetVeri.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class TProperties;
class TProgramUser;

// The shipping place chosen on the basket page.
struct SevkiyatYeri {
    QString baslik; // SUBE_ADI
    QString deger;  // SUBE_KODU followed by DEPO_KODU
    int depoKodu = 0;
    // The branch code is the first character of the value.
    QString subeKodu() const { return deger.left(1); }
};

// What the shipping dialog answered.
struct SevkBilgisi {
    QString sevkFirma;     // the shipping type text
    QString bakiyeTakibi;  // "BVAR", "BYOK", or empty when balance tracking is off
};

// The overdue-debt text for an overdue amount; empty when the amount stays within the limit.
QString vadeUyarisi(const TProperties &profile, double vadesiGecmis);
// VadeKontrol: when the warning is on, asks the server for the overdue amount and shows the
// text. It only informs.
void VadeKontrol(const TProperties &profile, const QString &cariKod,
                 const std::function<double(const QString &cariKod, int gun)> &vadesiGecmis);

// The payment page of a payment request number.
QUrl odemeAdresi(const QString &sanalPosAdresi, int odemeNo);

// The order submission of the basket page ("Sipariş Gönder"): the checks in their order,
// the payment path and the order call. The data calls, the shipping dialog and the page's
// values come through the functions below, so the class runs without widgets.
class SiparisGonderim
{
public:
    enum class Sonuc {
        Durdu,              // a check stopped it, or the user said no
        OdemeyeYonlendirildi, // a payment request path was taken; nothing ordered
        Kaydedildi,
        Kaydedilemedi,
    };

    SiparisGonderim(const TProperties &profile, const TProgramUser &user);

    // Step 1: reloads the customer card (and with it the basket and its totals).
    std::function<void()> musteriYukle;
    // The "Genel Toplam" box as it is now.
    std::function<double()> genelToplam;
    // The basket view is open and has rows.
    std::function<bool()> sepetSatirVar;
    // Writes an "Onay" tick not yet written.
    std::function<void()> bekleyenOnayiYaz;
    std::function<double(const QString &cariKod, int gun)> vadesiGecmisBorc;
    std::function<OdemeKontrolSonucu(const QString &cariKod, double tutar, bool nakliye)> odemeKontrol;
    std::function<int(const SiparisParametreleri &p, double tutar)> odemeIstekKaydet;
    // Shows the payment page tab so that it starts no request of its own.
    std::function<void()> posSayfasiHazirla;
    std::function<void(const QUrl &)> odemeSayfasiAc;
    // The shipping dialog; nothing when it was not confirmed.
    std::function<std::optional<SevkBilgisi>()> sevkBilgiAl;
    std::function<void(const SiparisParametreleri &p)> siparisKaydet;

    // Runs the submission for the scope, note and shipping place of the page.
    Sonuc gonder(bool tumu, const QString &siparisNot, const std::optional<SevkiyatYeri> &yer);

    // The values of the last order or payment request call (for the caller's record).
    const SiparisParametreleri &sonParametreler() const { return m_son; }
    bool nakliye() const { return m_nakliye; }

private:
    const TProperties &m_profile;
    const TProgramUser &m_user;
    SiparisParametreleri m_son;
    bool m_nakliye = false;
};
