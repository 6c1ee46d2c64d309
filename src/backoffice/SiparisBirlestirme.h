#pragma once
#include "EmbeddedEngine.h"
#include "ErpLibrary.h"
#include "ErpSession.h"
#include "Rapor.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class Connection;
class SatirKaynagi;

// Open ERP order lines of one customer turned into one ERP sales waybill.
namespace SiparisBirlestirme {

// The customer of an ERP order number (ordering database).
QString siparisCarisiSorgusu();
// ISKOSUL, CARI_KOD, PLASIYER_KODU of a customer card.
QString cariKartSorgusu();
// The branches offered: every shipping place, or the one of the settings.
QString subeSorgusu(bool cokluSube);
// ACIK1..ACIK14 of an ERP order (FATIRSNO, CKOD).
QString ekAlanSorgusu();

enum class Liste {
    SiparisNo,   // one ERP order: ERP connection, SUBE_KODU and FISNO
    BakiyeIslem, // lines with an open shipping request: ordering database, SUBE_KODU, CKOD1, CKOD2
    Cari,        // every open line of the customer: ERP connection, same parameters
};
QString listeSorgusu(Liste liste);
// The statement the boxes ask for; none when neither an order number nor a customer is given.
std::optional<Liste> listeSecimi(const QString &siparisNo, const QString &cariKodu, bool bakiyeIslem);
// Runs the statement on its connection (netsis for the ERP ones).
ResultSet listele(Connection &siparis, Connection &netsis, Liste liste, int sube, const QString &siparisNo,
                  const QString &cariKodu);
// ACIK1..ACIK14 of the order, when it has a row of extra fields.
std::optional<std::array<QString, 14>> ekAlanlar(Connection &netsis, const QString &fatirsNo, const QString &cariKodu);

// dbNetsis, opened from the connection text when it is closed. On failure the attention
// message "Netsis Server'e bağlanamadı !..." with the error text has been shown: nullptr.
Connection *erpBaglantisi(const ErpDatabase &erp);

// Sum of NETTUTAR over the rows, for "Seçilenlerin Tutarı : ".
double seciliTutar(const SatirKaynagi &satirlar, const QList<int> &secili);

struct Girdi {
    QString siparisNo;      // the order number box
    QString cariKodu;       // the customer box
    int sube = 0;
    QString irsaliyeNo;     // the waybill number box; receives the automatic number
    QString seri;           // one letter
    QDate tarih;
    bool basim = false;
    bool bakiyeIslem = false; // "Sipariş Bakiye İşlemlerindekini getir"
    bool listeAcik = false;
    const SatirKaynagi *satirlar = nullptr;
    int satirSayisi = 0;
    QList<int> secili;      // in the order the grid lists the selection
    std::optional<std::array<QString, 14>> ekAlanlar;
    // The customer card.
    bool isKosul = false;
    QString plasiyerKodu;
    // The signed-in user: its code (printed as "Yazdiran") and salesman code (closes requests).
    QString kullanici;
    QString kullaniciPlasiyer;
    // Server settings.
    bool seriOtomatik = false; // SERIOTOGELSIN
    bool projeAktif = false;   // IS_PROJE
    QString projeKodu;         // PROJE_KODU
    bool ozelDizayn = false;   // IRSALIYE_OZELDIZAYN: print the order control sheet
    // Puts the control sheet on paper (the print preview in the program).
    std::function<void(const Rapor &)> raporBas;
};

enum class Sonuc {
    SiparisNoOdak,  // the list is open but empty: focus the order number box
    CariOdak,       // no customer: focus the customer box
    IrsaliyeNoOdak, // waybill number neither empty nor 15 characters
    Durdu,          // a check stopped it with a message
    Vazgecildi,     // the question was answered no
    Yazildi,        // the waybill is written; reset the window
    Hata,           // nothing was written; the message is shown; reset the window
};

// The checks in their order, the question, and the waybill. The pending rows of
// tb_siparis_temp (and, with bakiyeIslem, the shipping requests) change in one transaction
// of db that ends only after the ERP saved the waybill: any failure before leaves both
// as they were. Messages go through the program's messenger.
Sonuc birlestir(Connection &db, const ErpDatabase &erp, ErpSessionLogin login, Girdi &girdi);

// The control sheet's statements on the ERP connection: the waybill header with its extra
// fields and customer card, its lines with the stock card, the order numbers it carries, the
// date of an order.
QString kontrolFisiUstSorgusu();
QString kontrolFisiKalemSorgusu();
QString siparisNumaralariSorgusu();
QString siparisTarihiSorgusu();
// What the merge changes in the ordering database.
QString bekleyenSilSorgusu();
QString bakiyeIslemKapatSorgusu();

// "S İ P A R İ Ş  K O N T R O L  F İ Ş İ" of a waybill; none (message shown) when the
// waybill is not found.
std::optional<Rapor> kontrolFisi(Connection &netsis, const QString &irsaliyeNo, const QString &cariKodu,
                                 const QString &kullanici);

} // namespace SiparisBirlestirme
