#pragma once
#include "Messages.h"
#include "Windows1254.h" // windows1254Bytes

#include <QByteArray>
#include <QString>

#include <optional>

class Connection;
class TDataListeModul;
class TProgramUser;
class TProperties;

// Login modes of the installation record.
inline constexpr int GirisModuPlasiyer = 0;
inline constexpr int GirisModuMusteri = 1;

// Answers of KullaniciGirisTest; any other value comes from the server's SONUC as it is.
namespace GirisSonucu {
inline constexpr int Kabul = 0;
inline constexpr int BaglantiYok = 1;
inline constexpr int TanimHatasi = 2;
inline constexpr int AnaMakinaYok = 3;
inline constexpr int GirisYasak = 6;
inline constexpr int SifreYanlis = 7;
inline constexpr int TerminalYok = 8;
} // namespace GirisSonucu


// MD5 of the password's Windows-1254 bytes, 32 upper-case hex digits: the only form in
// which passwords are sent or stored.
QString passwordDigest(const QString &password);

// Whether a TCP connection to host:port opens within timeoutMs.
bool tcpBaglantiTest(const QString &host, int port, int timeoutMs = 3000);

// Signs the user in: opens dbSirket for the code and asks ap_LoginKontrol. Fills the session
// record from the answer (also when it refuses) and answers a GirisSonucu code. Database
// errors other than a failed connect are thrown. When the connection fails, connectError
// gets the reason for support (the driver's text, or the missing setting).
int KullaniciGirisTest(TDataListeModul &data, TProperties &profile, TProgramUser &user, const QString &code,
                       const QString &password, int loginMode, QString *connectError = nullptr);

// A customer's permission row. The defaults are what a session has without a row.
struct TYetki {
    bool SIPARIS_GECME = true;
    bool ARAMA_YAPSIN = true;
    bool HAREKET_GORME = true;
    bool YASLANDIRMA_GORME = true;
    bool POS_KULLANIM = true;
    bool BEKLEMEVRAK_GORME = true;
    bool ENCOKSATAN_GORME = true;
    bool REPXPERT_GORME = true;
    bool RESIM_GOSTER = true;
    bool MUADIL_GOSTER = true;
    // The opposite sense: true hides the quantity columns.
    bool MIKTAR_GOSTERME = false;
};

// Loads the permissions of a customer's terminal and sets the session's order and search
// permissions from them. Nothing when the server has no row (both permissions stay true).
std::optional<TYetki> YetkiYukle(TDataListeModul &data, TProgramUser &user, const QString &cariKod, int terminal);

// The password change: checks the typed boxes, compares the old password with the stored
// digest and stores the new digest. Salesmen keep one password; a dealer has one per
// terminal (sifre1 .. sifre12). Codes are bound, never pasted into the SQL.
class PasswordChange
{
public:
    enum class Box { None, Old, New, Repeat };
    struct Result {
        bool changed = false;
        QString message;
        MessageKind kind = MessageKind::Attention;
        Box focus = Box::None; // the box that should get the focus
    };

    PasswordChange(Connection &db, const TProgramUser &user);

    // A terminal without a password column raises a DbError and changes nothing.
    Result change(const QString &oldPassword, const QString &newPassword, const QString &repeat) const;

    // User types whose password lives on the customer card.
    static bool isCustomerType(int kullaniciTipi);

private:
    Connection &m_db;
    const TProgramUser &m_user;
};
