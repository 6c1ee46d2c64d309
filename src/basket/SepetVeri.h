#pragma once
#include "EmbeddedEngine.h"

#include <QString>

#include <optional>

class Connection;
class TProgramUser;

// Every statement the basket and the order submission send, in one place. Each function
// runs on the given connection and throws DbError / AppError on a database failure.

// The session values every basket write and every basket procedure carries.
struct SepetOturum {
    QString cariKodu;
    QString plasiyermi; // "E" salesman session, "H" customer session
    QString plasiyerKodu;
    int terminalNo = 0;
    // Who writes: the customer code in a customer session, the salesman code otherwise.
    QString kayitId() const;
    bool plasiyer() const { return plasiyermi == QLatin1String("E"); }

    static SepetOturum of(const TProgramUser &user);
};

// The existing row of a customer's basket for one item (the SepetKotrol lookup).
struct SepetSatiri {
    qint64 inckeyno = 0;
    double miktar = 0;
    double cepIsk = 0;
    QString kayitId;
    QString spNot;
    double ozelFiyat = 0;
    QString miktarMetni; // miktar as the server returns it as text
};
// First row of "SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet ..." for
// the customer and item; nullopt when the basket has none.
std::optional<SepetSatiri> sepetSatiriBul(Connection &db, const QString &cariKodu, const QString &stokKodu);

// What the add-to-basket dialog writes into a row.
struct SepetYazim {
    QString stokKodu;
    double miktar = 0;
    double cepIsk = 0;
    QString spNot;
    double ozelFiyat = 0;
};
void sepeteSatirEkle(Connection &db, const SepetOturum &oturum, const SepetYazim &yazim);
// False when no row has that key any more (ordered or deleted from another place).
bool sepetSatiriGuncelle(Connection &db, const SepetOturum &oturum, qint64 inckeyno, const SepetYazim &yazim);

struct SepetToplamlari {
    double brutTutar = 0;
    double satirIsk = 0;
    double toplamIsk = 0;
    double kdv = 0;
    double araToplam() const { return brutTutar - toplamIsk; }
    double genelToplam() const { return brutTutar - toplamIsk + kdv; }
};
struct SepetYuklemesi {
    ResultSet satirlar; // the rows of ap_Sepet, columns by the procedure's names
    SepetToplamlari toplamlar;
};
// ap_Sepet for the session's user basket (tumu false) or the customer's whole basket.
SepetYuklemesi sepetYukle(Connection &db, const SepetOturum &oturum, bool tumu);
// Ticks (onay true) or clears every row in scope.
void sepetTumunuOnayla(Connection &db, const SepetOturum &oturum, bool tumu, bool onay);
// Ticks or clears one row by its key.
void sepetSatirOnayla(Connection &db, qint64 inckeyno, bool onay);
void sepetSatirSil(Connection &db, qint64 inckeyno);
void sepetSil(Connection &db, const SepetOturum &oturum, bool tumu);

// Order submission.
struct OdemeKontrolSonucu {
    bool gerekli = false;
    double tutar = 0;
};
OdemeKontrolSonucu OdemeKontrol(Connection &db, const QString &cariKod, double tutar, bool nakliye);

struct SiparisParametreleri {
    SepetOturum oturum;
    bool tumu = true;
    QString siparisNot;
    QString sevkTipi;  // balance tracking: "BVAR", "BYOK" or empty
    QString sevkFirma; // the chosen shipping type text
    QString gonderenId;
    bool nakliye = false;
    QString subeKodu;
    int depoKodu = 0;
};
// ap_OdemeIstekKaydet; answers @ODEMENO.
int odemeIstekKaydet(Connection &db, const SiparisParametreleri &p, double tutar);
// ap_SiparisKaydetDepo: the ticked rows of the scope become one order.
void siparisKaydet(Connection &db, const SiparisParametreleri &p);
// ap_CariSepetSevkTipiGetir (columns SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY).
ResultSet sevkTipleri(Connection &db, const QString &cariKod, bool plasiyer);
// ap_VadeKontrolSistemi: the overdue unpaid amount S1; 0 without a row.
double vadesiGecmisBorc(Connection &db, const QString &cariKod, int vadeGun);

// The two pending-order hint lines of the salesman grids.
QString TedarikciSiparisBilgi(Connection &db, const QString &stokKodu);
QString MusteriSiparisBilgi(Connection &db, const QString &stokKodu, bool plasiyer);
