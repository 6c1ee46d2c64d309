#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

class TProperties;

// Where the update kit fetches the program from: Kurulum.ini [Guncelleme], written by
// servanto-admin. The password is kept enciphered there and deciphered only here.
struct GuncellemeAyarlari {
    QString sunucu;          // FTP host; empty: no update server configured
    int port = 21;
    QString klasor;          // the distributor's folder on the server (default: CompanyBr)
    QString kullanici;
    QString sifre;
    QString sertifika;       // CA file of a private certificate authority; empty: the system's
    int baglantiSuresiSn = 5; // an unreachable server must not hold the login up for long

    bool tanimli() const { return !sunucu.trimmed().isEmpty(); }
};

// Reads [Guncelleme] of the installation record; CipherError naming the key when the
// password does not decipher.
GuncellemeAyarlari guncellemeAyarlariOku(const TProperties &profile);

inline constexpr const char *kKontrolDosyasi = "DAzuvora.inf";

// The control file: what version the server offers, what is new in it, and every file of
// it with its size and SHA-256.
struct GuncellemeDosyasi {
    QString ad;        // relative to the program folder, '/' separated
    qint64 boyut = 0;
    QByteArray sha256; // 32 bytes
};

struct KontrolDosyasi {
    QString surum;
    QDate tarih;
    QStringList yenilikler;
    QList<GuncellemeDosyasi> dosyalar;
};

// Parses a control file; nothing (and why in hata) when it is not one of ours, names a
// file outside the program folder or repeats a name.
std::optional<KontrolDosyasi> kontrolDosyasiCoz(const QByteArray &metin, QString *hata = nullptr);
// The text of a control file (what the maker's packaging writes and tests serve).
QByteArray kontrolDosyasiYaz(const KontrolDosyasi &kontrol);
// A name the kit may write: relative, no "..", no drive or backslash, no empty part.
bool guvenliDosyaAdi(const QString &ad);

// Four dot-separated numbers; nothing for any other text.
std::optional<QList<int>> surumNumaralari(const QString &surum);
// Whether aday is a later version than mevcut, number by number; false when either is not
// a version.
bool surumDahaYeni(const QString &aday, const QString &mevcut);

// The FTP update kit: explicit TLS on the control connection and the data, certificate
// checked, passive mode. Every call is synchronous and may run on a worker thread.
class GuncellemeKiti
{
public:
    enum class Hata {
        Yok,
        Baglanti,    // server unreachable, TLS refused or login failed
        DosyaYok,    // no control file on the server
        Bozuk,       // control file refused
        Aktarim,     // a download broke off
        Ozet,        // a file arrived with another size or digest
        Kurulum,     // replacing the files failed (rolled back)
        Vazgecildi,
    };
    struct Sonuc {
        Hata hata = Hata::Yok;
        QString mesaj; // for the user and the log; names the file where there is one
        bool ok() const { return hata == Hata::Yok; }
    };
    // fileIndex, bytes of that file so far, its size, bytes of all files so far, their sum.
    using Ilerleme = std::function<void(int, qint64, qint64, qint64, qint64)>;

    GuncellemeKiti(GuncellemeAyarlari ayarlar, QString programKlasoru, QString programSurumu);

    const GuncellemeAyarlari &ayarlar() const { return m_ayarlar; }
    QString programKlasoru() const { return m_klasor; }
    QString programSurumu() const { return m_surum; }

    // Fetches and parses the control file, giving up after toplamSureSn.
    Sonuc kontrolEt(KontrolDosyasi &kontrol, const std::atomic_bool *vazgec = nullptr, long toplamSureSn = 30) const;
    // The yes/no query: whether the server offers a later version than the program's.
    // No server configured, or any failure: no (so a login is never held up by it).
    bool yeniSurumVar() const;

    // The files whose copy in the program folder differs from the control's (size or digest),
    // after a placement left half done is undone.
    QList<GuncellemeDosyasi> yuklenecekler(const KontrolDosyasi &kontrol) const;

    // Downloads the files into the staging folder beside the program, checks each one's
    // size and digest, then puts them in place with backups; any failure restores the
    // program folder as it was and removes the staging folder. A file that would take the
    // place of a folder is refused before anything is touched, and a placement left half
    // done by an earlier run is undone first.
    Sonuc guncelle(const QList<GuncellemeDosyasi> &dosyalar, const Ilerleme &ilerleme = {},
                   const std::atomic_bool *vazgec = nullptr) const;

    // Puts the staged, checked files in place. A journal naming every file is written
    // before the first one moves, so that a run cut off half way (the process killed, the
    // machine down) can be undone by yarimKalaniGeriAl; a failure here undoes it at once.
    // adim is told of file i when its old copy is set aside (yerinde false) and when the
    // new one is in place (true).
    Sonuc yerlestir(const QList<GuncellemeDosyasi> &dosyalar,
                    const std::function<void(int i, bool yerinde)> &adim = {}) const;
    // Undoes a placement whose journal is still there: every file it names gets its old copy
    // back, a file that was new goes. Nothing to do answers ok. The program's start and every
    // update run call this before anything else; geriAlindi tells whether a file changed.
    Sonuc yarimKalaniGeriAl(bool *geriAlindi = nullptr) const;

    QString hazirlikKlasoru() const;

private:
    QByteArray adres(const QString &yol) const;
    Sonuc indir(const QString &yol, const std::function<bool(const char *, size_t)> &yaz,
                const std::function<void(qint64)> &ilerleme, const std::atomic_bool *vazgec,
                long toplamSureSn = 0) const;

    GuncellemeAyarlari m_ayarlar;
    QString m_klasor;
    QString m_surum;
};

QByteArray sha256Dosya(const QString &yol);
