#pragma once
#include <QString>
#include <QStringList>

class Connection;

// The session record: who signed in, for which customer, and what the session may do.
// One per process, owned by the main window; filled by each login and customer load.
class TProgramUser
{
public:
    // 0 for a customer session; for a salesman session the login's user type (2 = back office).
    int KullaniciTipi = 0;
    QString KullaniciKodu;
    QString CariKodu;
    QString PlasiyerKodu;
    // "E" salesman session, "H" customer session.
    QString Plasiyermi;
    QString CariPlasiyerKodu;
    // "B" locked for invoices, "C" locked for all operations.
    QString Durumu;
    int TerninalNo = 0;
    QString KosulKodu;
    bool CepIsk = false;
    bool CepIskKisit = false;
    bool SiparisGecebilme = false;
    bool Aramayapsin = false;
    bool KargoLimitAktif = false;
    bool SiparisMessage = false;
    bool PosMessage = false;
    // SQL condition fragments, each beginning with "AND", for the salesman's customer lookup.
    QStringList PlasiyerCariKisit;
    QString TicarisetUser;
    QString TicarisetPassword;
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    QString AyniCari;
    double FYedek = 0;
    QString SYedek;
    bool bYedek = false;
    bool IsOzelFiyat = false;
    QString IadeYetki;

    bool isSalesman() const { return Plasiyermi == QLatin1String("E"); }

    // Loads the customer card into the session. The code is kept even when the customer is
    // unknown (the card's fields then become empty). The terminal is not used.
    void MusteriYukle(Connection &db, const QString &cariKod, int terminal);
};

// Whether more than one customer card shares the multi-account code ayniKod (an empty code
// shares nothing).
bool AyniCariVarMi(Connection &db, const QString &ayniKod);
