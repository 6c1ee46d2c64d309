#pragma once
#include "EmbeddedEngine.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class Connection;
class TProgramUser;
struct Rapor;

// Who a payment is made by on the payment sites: the customer code in a customer session,
// the salesman code in a salesman session.
QString odemeKullaniciId(const TProgramUser &user);

// The second payment system's page: its base address + "sanalpos3?..." with the user id and
// the customer code percent-encoded.
QUrl ikinciOdemeAdresi(const QString &tabanAdres, const QString &kullaniciId, const QString &cariKod);

// ap_OdemeIstekKaydet for a payment without an order ("DIREK POS", amount 0); answers
// @ODEMENO, 0 when the server records nothing. Throws on a database failure.
int direktOdemeIstegi(Connection &db, const TProgramUser &user);

// The base address of the active second payment system of that name; nothing without one.
std::optional<QString> digerSanalPosAdresi(Connection &db, const QString &sistemAdi);

// ap_BankaMakbuz: the customer's card payment receipts.
ResultSet bankaMakbuzlari(Connection &db, const QString &cariKod);

// A card payment announced to the back office: the notification's text and count text.
struct PosBildirimi {
    QString metin;
    QString adet;
};
// ap_PosMessage; nothing when no new payment came.
std::optional<PosBildirimi> posBildirimiAl(Connection &db);

// The firm's part of the receipt.
struct MakbuzFirmasi {
    QString unvan;
    QString alacakCumlesi; // the crediting sentence after the transaction sentence
};
// The receipt "Makbuz" of one payment, on one A5 landscape page; deger reads a field of the
// ap_BankaMakbuz row.
Rapor makbuzRaporu(const std::function<QVariant(const QString &alan)> &deger, const MakbuzFirmasi &firma);
