#pragma once
#include "ErpLibrary.h"
#include "ErpSession.h"

#include <QDateTime>
#include <QString>

#include <array>

class Connection;

// The transfer of one order of the ordering database into the ERP as a sales order.
namespace SiparisAktarim {

// The header of an order with its customer card, as the order detail shows it.
QString ustSorgusu();
// The lines of an order, in their order.
QString kalemSorgusu();

// The stock code the ERP knows: a code ends at its first "_K" (ABC_K2 is ABC).
QString erpStokKodu(const QString &stokKodu);
// The order note over ACIK8, ACIK9 and ACIK10: characters 1-100, 101-200, 201-300.
std::array<QString, 3> notParcalari(const QString &siparisNot);

// The branch's C_YEDEK16 is "E": with a customer that has conditions, documents are written
// in condition mode.
bool kosulSubesi(ErpSession &s, int sube);
// The ERP queries of the transfer, the branch and the order number pasted as the ERP's query
// object takes them: the branch's condition flag, and the sales order of the booking account
// already written for an order.
QString kosulSubesiSorgusu(int sube);
QString mevcutBelgeSorgusu(int sube, int siparisNo, const QString &kayitCari);

struct Girdi {
    int siparisNo = 0;
    QString erpSiparisNo;   // the ERP order number box: empty or 15 characters
    QString seri;           // series of the automatic number
    QDateTime erpTarihi;
    QString cevap;          // siparis_yanit, at most 280 characters
    QString kullanici;      // the signed-in user code
    // Server settings.
    bool muhasebeOnay = false; // MUHASEBEONAY
    bool seriOtomatik = false; // SERIOTOGELSIN
    bool kdvDahil = false;     // KDVDAHIL
    bool basim = false;        // "Basım": print the ERP order once it is transferred
    QString plasiyer;          // the salesman selector's choice; empty when it is hidden
    bool projeAktif = false;   // IS_PROJE: header and lines carry projeKodu
    QString projeKodu;         // PROJE_KODU
};

enum class Sonuc {
    Aktarildi,   // the order is "E" with its ERP number; close the window
    Durdu,       // a check stopped it with a message; the window stays
    ErpNoHatali, // the ERP order number box is neither empty nor 15 characters: focus it
    Kapat,       // declined, or transferred elsewhere meanwhile; close the window
    Hata,        // the ERP refused; the ordering database is as before, the window stays
};

// The checks in their order, the question, and the transfer. The ERP works on its own
// connection, outside the ordering database's transaction: when the ordering database then
// fails, the ERP keeps its document, and the next transfer of the order takes that document
// (found by the order number its header carries) instead of writing a second one.
// girdi.erpSiparisNo receives the number the ERP gave or held. Messages go through the
// program's messenger. login.branch is taken from the order.
// Once the order is marked, "Basım" prints the ERP order in the same ERP session; a print
// failure is only shown ("Hata: ..."), the transfer stands.
Sonuc aktar(Connection &db, const ErpDatabase &erp, ErpSessionLogin login, Girdi &girdi);

} // namespace SiparisAktarim
