/*
 * Loads the chosen customer's card from the VW_CARI view into the session fields, and counts how
 * many customer cards share a multi-account code.
 */
#include "TProgramUser.h"
#include "Statement.h"

void TProgramUser::MusteriYukle(Connection &db, const QString &cariKod, int terminal)
{
    Q_UNUSED(terminal)
    Statement q(db, QStringLiteral("select * from VW_CARI") + QStringLiteral(" where cari_kod=:cari_kod"));
    q.bindText(QStringLiteral("cari_kod"), cariKod);
    q.open();
    CariKodu = cariKod;
    // The view row is read only when one was found; the text helper below and the cargo flag fall
    // back to empty or false otherwise.
    const bool found = !q.eof();
    auto text = [&](const char *column) { return found ? q.text(QLatin1String(column)) : QString(); };
    Cariisim = text("cari_isim");
    CariAdres = text("adres1");
    CariIl = text("il");
    CariIlce = text("ilce");
    CariTel = text("tel1");
    Durumu = text("cari_durumu");
    AyniCari = text("AYNICARI");
    KargoLimitAktif = found && q.boolean(QStringLiteral("IS_KARGOLIMIT"));
    KosulKodu = text("KOSUL_KODU");
}

bool AyniCariVarMi(Connection &db, const QString &ayniKod)
{
    Statement q(db, QStringLiteral("select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD"));
    q.bindText(QStringLiteral("AYNIKOD"), ayniKod);
    q.open();
    // A single matching card has no partner, so only a count above one returns true; an empty
    // result set also gives false.
    return !q.isEmpty() && q.result().rows.first().value(0).toInt() > 1;
}
