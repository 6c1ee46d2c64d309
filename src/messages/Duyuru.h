#pragma once
#include <QString>

#include <functional>

class Connection;
class QDialog;
class QWidget;
class Statement;
class TProgramUser;
class TProperties;

// How the announcement and news calls name the session's user: a salesman session by its
// salesman code, a customer session by its customer code, and the terminal.
struct DuyuruKullanicisi {
    QString plaKodu;
    QString cariKod;
    int terminal = 0;

    // The code the seen records carry.
    QString musteriId() const { return plaKodu.isEmpty() ? cariKod : plaKodu; }
    // Binds PLAKODU and CARIKOD (and TERMINALNO when the statement has it).
    void bagla(Statement &q, bool terminalIle) const;

    static DuyuruKullanicisi of(const TProgramUser &user);
};

// Records that the user saw announcement reklamId at their terminal: islem "INSERT" adds
// the record, anything else updates its time.
void DuyuruGoruldu(Connection &db, const DuyuruKullanicisi &kullanici, const QString &islem, int reklamId);

// The announcements of a session: at sign-in and on the two periodic timers.
class Duyurular
{
public:
    Duyurular(Connection &db, const TProgramUser &user, const TProperties &profile, QWidget *pencere);

    // How the window is shown; exec() when unset.
    std::function<int(QDialog &)> modalCalistir;

    // The sign-in announcement (place "A", never recorded). An error is shown as
    // "Hata : " + its text and the start-up goes on.
    void AcilisMesaji();
    // The periodic announcements: one not yet seen (recorded by an insert) and one seen
    // before (its record updated). Errors are left silent: the next tick tries again.
    void periyodik();
    void periyodik2();

    // The common part: runs q, and shows its first row's announcement modally. False when
    // there is none. Throws on a database error, also one of the record on close.
    bool goster(Statement &q, const QString &yeri, const QString &islem);

private:
    Connection &m_db;
    const TProgramUser &m_user;
    const TProperties &m_profile;
    QWidget *m_pencere;
};
