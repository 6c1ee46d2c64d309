#pragma once
#include "EmbeddedEngine.h"
#include "ErpLibrary.h"
#include "ErpSession.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;
struct SepetOturum;

// Closing open lines of ERP sales orders that will never be delivered, and the order balance
// operations ("İptal Et" / "Sevk Et" requests) that ask for it.
namespace SiparisKapama {

// Which open lines "Stokları Getir" lists.
enum class Liste {
    SiparisNo,    // one order: SUBE_KODU, FISNO
    BakiyeIslemi, // a customer's lines with an open cancel request: SUBE_KODU, CKOD1, CKOD2
    Cari,         // a customer's lines: SUBE_KODU, CKOD1, CKOD2
    Marka,        // a brand's lines: MKOD, SUBEKODU
};
QString listeSorgusu(Liste liste);

// The checks run on leaving a box.
QString siparisNoSorgusu(); // :BELGENO
QString cariSorgusu();      // :CARI_KOD
QString markaSorgusu();     // :MARKA
// The branch selector's entries.
QString subeSorgusu(bool cokluSube);

// One selected grid row.
struct Satir {
    QString fisNo;
    QString stokKodu;
    QString siparisKont; // STRA_SIPKONT
    QString cariKod;     // STHAR_ACIKLAMA
    int bakiyeIslemNo = 0; // INC_KEY_NO; 0 when the list has no balance operations
};

// The two statements the ERP query object runs for a row, its values quoted.
QString sipatraKapat(const Satir &satir);
QString stharKapat(const Satir &satir);

// Marks one balance operation closed by kapatan, at the server's time.
void bakiyeIsleminiKapat(Connection &db, int incKeyNo, const QString &kapatan);

enum class Sonuc {
    Kapatildi,   // "Siparişler Kapatıldı"
    Baglanamadi, // the ERP could not be reached; runErpOperation told the user
    Hata,        // "Netsis Uyari Mesajı: ..." shown; nothing closed
};

// Closes the rows in the ERP (order line STHAR_HTUR K, its stock movement lines
// STHAR_SIP_TURU K) and, when bakiyeIslemleri, their balance operations. All of them or none:
// the ERP statements run in one transaction of the ERP database, the balance operations in
// one of the ordering database, committed after the ERP's.
Sonuc kapat(Connection &db, const ErpDatabase &erp, const ErpSessionLogin &login, const QList<Satir> &satirlar,
            bool bakiyeIslemleri, const QString &kapatan);

// ---- balance operation requests -----------------------------------------------------------

inline constexpr int NotUzunlugu = 200;
inline const QString IptalEt = QStringLiteral("İptal Et");
inline const QString SevkEt = QStringLiteral("Sevk Et");

// A row of the request dialog.
struct Istek {
    QString siparisNo;
    QString stokKodu;
    double kalanMiktar = 0;
    QString islem;    // empty, IptalEt or SevkEt
    QString aciklama;
    double netTutar = 0;
};

// "IPTAL", "SEVK", or empty for no decision.
QString islemKodu(const QString &islem);
// The sum of NETTUTAR over the rows marked "Sevk Et".
double sevkTutari(const QList<Istek> &istekler);
// The attention message that stops "Kaydet"; empty when it may go on. The first decided row
// must exist and carry a note.
QString kaydetKontrol(const QList<Istek> &istekler);
// One open operation per decided row, all or none.
void kaydet(Connection &db, const SepetOturum &oturum, const QList<Istek> &istekler, const QDate &bugun);

// The back office's list and the salesmen's open balances.
QString islemListesiSorgusu();
QString plasiyerBakiyeSorgusu();

} // namespace SiparisKapama
