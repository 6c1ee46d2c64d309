#pragma once
#include "EmbeddedEngine.h"
#include "SepetVeri.h"

#include <QDate>
#include <QString>

class Connection;

// Every statement of the customer's order tab, in one place. Each function runs on the
// given connection and throws DbError / AppError on a database failure.

// The customer's orders waiting for approval (onay false) or approved (onay true), and the
// lines of the same orders.
ResultSet siparisListesi(Connection &db, const QString &cariKodu, bool onay);
ResultSet siparisSatirlari(Connection &db, const QString &cariKodu, bool onay);

// ap_SiparisToSepet: the order's lines go into the session's basket.
void siparisiSepeteEkle(Connection &db, int siparisNo, const SepetOturum &oturum);

// ap_MSiparisBak: the open lines of the customer's ERP orders between the two days.
ResultSet siparisBakiyeleri(Connection &db, const QString &cariKodu, const QDate &ilk, const QDate &son);

// ap_StokMusteriSiparis: every customer's open ERP order lines of the item (branch 0).
ResultSet stokMusteriSiparisleri(Connection &db, const QString &stokKodu);

// One open balance line as the balance list shows it.
struct BakiyeSatiri {
    QString fisNo;
    QString stokKodu;
    double kalanMiktar = 0;
};
// One order balance operation ("IPTAL" cancel or "SEVK" ship), written open ("A").
struct BakiyeIslemi {
    QString stokKodu;
    QString siparisNo; // the ERP order number
    double kalanMiktar = 0;
    QString islem;
    QString aciklama;
};
void bakiyeIslemiEkle(Connection &db, const SepetOturum &oturum, const BakiyeIslemi &islem, const QDate &bugun);

// The order cancellation record of the line ("IPTAL", open) and a basket row of its open
// quantity noted "Sipariş Bakiyeden", both or neither. No existing-row check: the basket
// may then hold the item twice.
void bakiyeyiSepeteEkle(Connection &db, const SepetOturum &oturum, const BakiyeSatiri &satir, const QDate &bugun);

// ap_IadeIstekKaydet: the return request's number, 0 when none was opened.
struct IadeIstegi {
    QString cariKodu;
    QString rol;      // the session's return role
    QString kullId;   // the terminal number for a customer, the salesman code for a salesman
    QString kullIsim; // the customer's name; empty for a salesman
    bool plasiyer = false;
};
int iadeIstekKaydet(Connection &db, const IadeIstegi &istek);

// A request or suggestion of the session's user.
void istekOneriKaydet(Connection &db, const SepetOturum &oturum, const QString &mesaj);
