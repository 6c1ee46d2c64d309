#include "Connection.h"
#include "EmbeddedServer.h"
#include "ProcedureRegistry.h"
#include "Statement.h"

#include <QVariant>

// Sign-in and the per-terminal permissions of a dealer.
//
// ap_LoginKontrol answers one row whatever SONUC says, so the client can read every column:
//   0 accepted, 2 the user's definitions are incomplete, 6 unknown or barred user code,
//   7 wrong password. A dealer terminal that has no password of its own (or a number
//   outside 1..12) is not defined: no row at all.
// The checks run in that order: barred, terminal, password, definitions, so that only the
// owner of the password learns that the definitions are at fault.

namespace {

using Type = ProcedureParameter::Type;

const QStringList kLoginColumns = {
    QStringLiteral("SONUC"),        QStringLiteral("CARIDURUM"),         QStringLiteral("PLSKODU"),
    QStringLiteral("IS_KARGOLIMIT"), QStringLiteral("IADEYETKI"),         QStringLiteral("BYEDEK"),
    QStringLiteral("FYEDEK"),       QStringLiteral("SYEDEK"),            QStringLiteral("NETSISADI"),
    QStringLiteral("NETSISFIFRE"),  QStringLiteral("KULLANICITIPI"),     QStringLiteral("PLSKISIT"),
    QStringLiteral("ISK_ISACTIVE"), QStringLiteral("ISKKISIT_ISACTIVE"), QStringLiteral("SIPARIS_MESSAGE"),
    QStringLiteral("POS_MESSAGE"),  QStringLiteral("ISOZELFIYAT"),
};

enum Sonuc { Kabul = 0, TanimHatasi = 2, GirisYasak = 6, SifreYanlis = 7 };

struct LoginRow {
    int sonuc = GirisYasak;
    QString cariDurum, plsKodu, iadeYetki, netsisAdi, netsisSifre, plsKisit;
    bool kargoLimit = false, iskAktif = false, iskKisit = false, siparisMesaj = false, posMesaj = false,
         ozelFiyat = false;
    int kullaniciTipi = 0;

    QVariantList values() const
    {
        // The ERP login is only for an accepted sign-in.
        const bool kabul = sonuc == Kabul;
        return {sonuc,
                cariDurum,
                plsKodu,
                kargoLimit,
                iadeYetki,
                false,
                0.0,
                QString(),
                kabul ? netsisAdi : QString(),
                kabul ? netsisSifre : QString(),
                kullaniciTipi,
                plsKisit,
                iskAktif,
                iskKisit,
                siparisMesaj,
                posMesaj,
                ozelFiyat};
    }
};

// Digests are upper-case hex; a stored lower-case one is the same digest.
bool sameDigest(const QString &stored, const QString &given)
{
    return !stored.isEmpty() && stored.compare(given, Qt::CaseInsensitive) == 0;
}

bool girisAktif(const Rows &row)
{
    return row.text(QStringLiteral("GIRIS_AKTIF")).trimmed().compare(QLatin1String("H"), Qt::CaseInsensitive) != 0;
}

// A dealer: the customer card and the password of the workstation's terminal.
std::optional<LoginRow> bayiGirisi(Connection &db, const QString &kod, const QString &pass, qint64 terminal)
{
    LoginRow r;
    Statement q(db, QStringLiteral("SELECT * FROM tb_carisabit WHERE cari_kod = :kod"));
    q.bindText(QStringLiteral("kod"), kod);
    q.open();
    if (q.eof() || !girisAktif(q))
        return r;
    const QString column = QStringLiteral("sifre") + QString::number(terminal);
    if (terminal < 1 || terminal > 12 || q.text(column).trimmed().isEmpty())
        return std::nullopt;
    r.cariDurum = q.text(QStringLiteral("cari_durumu"));
    r.plsKodu = q.text(QStringLiteral("PLASIYER_KODU"));
    r.kargoLimit = q.boolean(QStringLiteral("IS_KARGOLIMIT"));
    r.iadeYetki = q.text(QStringLiteral("IADEYETKI"));
    if (!sameDigest(q.text(column).trimmed(), pass))
        r.sonuc = SifreYanlis;
    else if (q.text(QStringLiteral("KOSUL_KODU")).trimmed().isEmpty())
        r.sonuc = TanimHatasi;
    else
        r.sonuc = Kabul;
    return r;
}

// A salesman or back-office user.
LoginRow plasiyerGirisi(Connection &db, const QString &kod, const QString &pass)
{
    LoginRow r;
    Statement q(db, QStringLiteral("SELECT * FROM tb_plasiyer WHERE plasiyer_giris_kodu = :kod"));
    q.bindText(QStringLiteral("kod"), kod);
    q.open();
    if (q.eof() || !girisAktif(q))
        return r;
    r.plsKodu = q.text(QStringLiteral("PLASIYER_KODU"));
    r.iadeYetki = q.text(QStringLiteral("IADEYETKI"));
    r.netsisAdi = q.text(QStringLiteral("NETSISADI"));
    r.netsisSifre = q.text(QStringLiteral("NETSISFIFRE"));
    r.kullaniciTipi = q.integer(QStringLiteral("KULLANICITIPI"));
    r.plsKisit = q.text(QStringLiteral("PLSKISIT"));
    r.iskAktif = q.boolean(QStringLiteral("ISK_ISACTIVE"));
    r.iskKisit = q.boolean(QStringLiteral("ISKKISIT_ISACTIVE"));
    r.siparisMesaj = q.boolean(QStringLiteral("SIPARIS_MESSAGE"));
    r.posMesaj = q.boolean(QStringLiteral("POS_MESSAGE"));
    r.ozelFiyat = q.boolean(QStringLiteral("ISOZELFIYAT"));
    if (!sameDigest(q.text(QStringLiteral("sifre")).trimmed(), pass))
        r.sonuc = SifreYanlis;
    else if (r.plsKodu.trimmed().isEmpty())
        r.sonuc = TanimHatasi;
    else
        r.sonuc = Kabul;
    return r;
}

void apLoginKontrol(ProcedureContext &ctx)
{
    Connection &db = ctx.connection();
    // A database whose build was cut off has no users yet: say so, not "unknown user".
    requireCompleteEmbeddedDatabase(db);
    const QString kod = ctx.text(QStringLiteral("GIRISKODU")).trimmed();
    const QString pass = ctx.text(QStringLiteral("PASS")).trimmed();
    const qint64 terminal = ctx.integer(QStringLiteral("TERMINALNO"));
    const bool plasiyer = ctx.boolean(QStringLiteral("ISPLASIYER"));

    const std::optional<LoginRow> row = plasiyer ? plasiyerGirisi(db, kod, pass) : bayiGirisi(db, kod, pass, terminal);
    ResultSet rs;
    rs.columns = kLoginColumns;
    if (row)
        rs.rows << row->values();
    ctx.setResult(rs);

    // A real sign-in (not a check) is listed among the connected workstations.
    if (row && row->sonuc == Kabul && !ctx.boolean(QStringLiteral("ISKONTROL"))) {
        Statement ins(db, QStringLiteral("INSERT INTO tb_oturum (KULLANICI_KODU, CARI_KOD, PLASIYERMI, TERMINAL_NO) "
                                         "VALUES (:kod, :cari, :plasiyermi, :terminal)"));
        ins.bindText(QStringLiteral("kod"), kod);
        ins.bind(QStringLiteral("cari"), plasiyer ? QVariant() : QVariant(kod));
        ins.bindText(QStringLiteral("plasiyermi"), plasiyer ? QStringLiteral("E") : QStringLiteral("H"));
        ins.bindInt(QStringLiteral("terminal"), int(terminal));
        ins.exec();
    }
}

// The terminal's own row, else the customer's row for every terminal (terminal_no 0).
void apCariYetkiGetir(ProcedureContext &ctx)
{
    Statement q(ctx.connection(),
                QStringLiteral("SELECT SIPARIS_GECME, ARAMA_YAPSIN, HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM, "
                               "BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME, RESIM_GOSTER, MUADIL_GOSTER, "
                               "MIKTAR_GOSTERME FROM tb_cariyetki WHERE cari_kod = :cari AND terminal_no IN (:terminal, 0) "
                               "ORDER BY terminal_no DESC LIMIT 1"));
    q.bindText(QStringLiteral("cari"), ctx.text(QStringLiteral("CARIKOD")));
    q.bindInt(QStringLiteral("terminal"), int(ctx.integer(QStringLiteral("TERMINALNO"))));
    q.open();
    ResultSet rs = q.result();
    // Bit columns, as the server's are.
    for (QVariantList &row : rs.rows)
        for (QVariant &v : row)
            v = QVariant(!v.isNull() && v.toLongLong() != 0);
    ctx.setResult(rs);
}

} // namespace

void registerLoginProcedures()
{
    ProcedureRegistry::add({QStringLiteral("ap_LoginKontrol"),
                            {{QStringLiteral("GIRISKODU"), Type::Text},
                             {QStringLiteral("PASS"), Type::Text},
                             {QStringLiteral("TERMINALNO"), Type::Integer},
                             {QStringLiteral("ISPLASIYER"), Type::Boolean},
                             {QStringLiteral("ISKONTROL"), Type::Boolean}},
                            apLoginKontrol});
    ProcedureRegistry::add({QStringLiteral("ap_CariYetkiGetir"),
                            {{QStringLiteral("CARIKOD"), Type::Text}, {QStringLiteral("TERMINALNO"), Type::Integer}},
                            apCariYetkiGetir});
}
