/*
 * Shows the database's announcements to the session's user and records that they were seen. Each
 * entry point builds an ap_GetMessage or ap_GetMessage2 call and binds the user's codes through
 * DuyuruKullanicisi. goster then opens it and, if a row came back, fills a TfrmBildirim from that
 * row and runs it modally. The window's kaydet callback writes the seen record through
 * DuyuruGoruldu with the islem its caller chose. The sign-in path shows errors, while the two
 * periodic paths swallow them.
 */
#include "Duyuru.h"
#include "TfrmBildirim.h"

#include "CaughtError.h"
#include "Messages.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TProperties.h"

namespace {

const QString kGetMessage = QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI");
const QString kGetMessage2 = QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO");

} // namespace

// Both codes are bound every time; because of() leaves one of them empty, only one ever carries a
// value.
void DuyuruKullanicisi::bagla(Statement &q, bool terminalIle) const
{
    q.bindText(QStringLiteral("PLAKODU"), plaKodu).bindText(QStringLiteral("CARIKOD"), cariKod);
    if (terminalIle)
        q.bindInt(QStringLiteral("TERMINALNO"), terminal);
}

// A salesman session sends its salesman code and an empty customer code, and any other session
// does the reverse, so musteriId() returns whichever code is filled.
DuyuruKullanicisi DuyuruKullanicisi::of(const TProgramUser &user)
{
    if (user.isSalesman())
        return {user.PlasiyerKodu, QString(), user.TerninalNo};
    return {QString(), user.CariKodu, user.TerninalNo};
}

void DuyuruGoruldu(Connection &db, const DuyuruKullanicisi &kullanici, const QString &islem, int reklamId)
{
    // The match is exact and case-sensitive: "insert" or any other text takes the update path
    // below.
    if (islem == QLatin1String("INSERT")) {
        Statement q(db);
        q.add(QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)"));
        q.add(QStringLiteral("values(:reklam_id,:terminal_no,:musteri_id)"));
        q.bindInt(QStringLiteral("reklam_id"), reklamId)
            .bindInt(QStringLiteral("terminal_no"), kullanici.terminal)
            .bindText(QStringLiteral("musteri_id"), kullanici.musteriId());
        q.exec();
        return;
    }
    // The update touches only the record with the same announcement, terminal and user code, so it
    // relies on an earlier insert having made that record.
    Statement q(db, QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE REKLAM_ID=:REKLAM_ID "
                                   "AND TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID"));
    q.bindInt(QStringLiteral("REKLAM_ID"), reklamId)
        .bindInt(QStringLiteral("TERMINAL_NO"), kullanici.terminal)
        .bindText(QStringLiteral("MUSTERI_ID"), kullanici.musteriId());
    q.exec();
}

Duyurular::Duyurular(Connection &db, const TProgramUser &user, const TProperties &profile, QWidget *pencere)
    : m_db(db), m_user(user), m_profile(profile), m_pencere(pencere)
{
}

bool Duyurular::goster(Statement &q, const QString &yeri, const QString &islem)
{
    // An empty result returns false before any window is built, so the caller shows nothing.
    q.open();
    if (q.eof())
        return false;
    TfrmBildirim w(m_profile.Company, m_profile.MesajBaslik, m_pencere);
    // TIP is trimmed and upper-cased, so a stored " r" still counts as "R".
    w.fTip = q.text(QStringLiteral("TIP")).trimmed().toUpper();
    w.fMesaj = q.text(QStringLiteral("ACIKLAMA"));
    w.fYeri = yeri;
    w.fIslem = islem;
    w.finckeyno = q.integer(QStringLiteral("INCKEYNO"));
    // Only "R" rows read the RESIM column into the window's picture.
    if (w.fTip == QLatin1String("R"))
        w.resimYukle(q.value(QStringLiteral("RESIM")).toByteArray());
    const DuyuruKullanicisi kullanici = DuyuruKullanicisi::of(m_user);
    // The user is captured by value and the connection through this. The window lives only inside
    // this call, so both outlive the callback.
    w.kaydet = [this, kullanici](const QString &kayit, int reklamId) { DuyuruGoruldu(m_db, kullanici, kayit, reklamId); };
    if (modalCalistir)
        modalCalistir(w);
    else
        w.exec();
    if (!w.kapandi())
        w.done(QDialog::Accepted); // left without closing (a test's runner): closes, and records, here
    // The record's error is rethrown only after the window has ended. The caller's catch then
    // decides: AcilisMesaji shows it, and the periodic calls drop it.
    if (w.kayitHatasi())
        std::rethrow_exception(w.kayitHatasi());
    return true;
}

void Duyurular::AcilisMesaji()
{
    try {
        Statement q(m_db, kGetMessage);
        DuyuruKullanicisi::of(m_user).bagla(q, true);
        // YERI "A" asks for the sign-in announcement. The periodic call below asks for "P" with
        // the same procedure.
        q.bindText(QStringLiteral("YERI"), QStringLiteral("A"));
        goster(q, QStringLiteral("A"), QStringLiteral("INSERT"));
    } catch (...) {
        showMessage(QStringLiteral("Hata : ") + describeError(std::current_exception()).message, MessageKind::Attention);
    }
}

void Duyurular::periyodik()
{
    try {
        Statement q(m_db, kGetMessage);
        DuyuruKullanicisi::of(m_user).bagla(q, true);
        q.bindText(QStringLiteral("YERI"), QStringLiteral("P"));
        goster(q, QStringLiteral("P"), QStringLiteral("INSERT"));
    } catch (...) {
        // silent: the next tick tries again
    }
}

void Duyurular::periyodik2()
{
    try {
        Statement q(m_db, kGetMessage2);
        DuyuruKullanicisi::of(m_user).bagla(q, true);
        // ap_GetMessage2 takes no YERI; its row is shown with islem "UPDATE", so its seen time is
        // refreshed rather than inserted.
        goster(q, QStringLiteral("P"), QStringLiteral("UPDATE"));
    } catch (...) {
        // silent: the next tick tries again
    }
}
