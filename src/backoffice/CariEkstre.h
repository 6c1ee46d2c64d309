#pragma once
#include "EmbeddedEngine.h"
#include "Rapor.h"

#include <QString>

#include <optional>

class Connection;
class QWidget;
class TProgramUser;

// The balance box of the account movements: the caption ("Borç Bakiye" or "Alacak
// Bakiye") and the amount it shows, from the total debit and credit. A balance of 0 reads
// "Alacak Bakiye" 0,00.
struct CariBakiye {
    QString baslik;
    double tutar = 0;
};
CariBakiye cariBakiye(double borc, double alacak);

// The finance page's amounts: ",0.00;-,0.00", so an empty total shows "0,00".
QString finansTutari(double tutar);

// The customer texts printed in a statement's header.
struct EkstreCarisi {
    QString kod;
    QString isim;
    QString adres;
    QString il;
    QString ilce;
    QString tel;
};

// The statement sheet (A4): the firm title, the customer, one row per movement (tarih,
// BELGE_NO, aciklama, VADE_TARIHI, BORC, ALACAK, BAKIYE) and the totals.
Rapor ekstreRaporu(const QString &firmaUnvan, const EkstreCarisi &cari, const ResultSet &hareketler, double borc,
                   double alacak);

enum class EkstreYili { BuYil, OncekiSene };

// The statement of a customer for this year (ap_CariHareketDokumu, the customer texts from
// the procedure) or the previous year (ap_OncekiSeneCariHareket and its totals, the texts
// from cari). Nothing when the year has no movement; for the previous year the positive
// message "Önceki seneden cari hareketi bulunmamaktadır." is shown then.
std::optional<Rapor> cariEkstresi(Connection &db, const QString &cariKod, EkstreYili yil, const QString &firmaUnvan,
                                  const EkstreCarisi &cari = {});

// "Print the statement for a customer": the statement above in the report preview. The region
// aging list calls it for a row's customer (this year); the finance page for the session's.
void cariEkstreYazdir(Connection &db, const QString &cariKod, EkstreYili yil, const QString &firmaUnvan,
                      QWidget *parent, const EkstreCarisi &cari = {});

// The customer texts of the session's account, for the previous year's statement.
EkstreCarisi oturumCarisi(const TProgramUser &user);

// The movement password: whether the typed password's digest equals the stored one of the
// user's terminal (sifre1 .. sifre12 of tb_carisabit). Nothing when the user has no row. A
// terminal without a password column is a database error (thrown).
std::optional<bool> hareketSifresiDogru(Connection &db, const QString &kullaniciKodu, int terminal,
                                        const QString &sifre);
