// Order balance operations and the order lock.
//
// - ap_SiparisBakiyeIslemleri: the open balance operations ("İptal Et" / "Sevk Et" requests),
//   oldest first, with the customer's name and the item's name.
// - ap_PlsSiparisBakiye: the open lines of the ERP sales orders of a salesman's customers
//   (every customer when PLASIYERKODU is null or empty), with the stock balance and what is
//   left to deliver. SUBEKODU, when given, keeps one branch.
// - ap_SiparisKilit: locks or unlocks an order. SIFRE is the client's password digest; the
//   lock keeps it only salted and hashed ("S1$salt$sha256(salt digest)") in kilit_sifre, and
//   the comparison happens here, so the stored form never leaves the server. An order whose
//   kilitli is 'E' is unlocked when the digest matches; any other order is locked. SONUC:
//   1 locked, 2 unlocked, 0 wrong password, -1 no such order or no password. A lock stored
//   before the hashing (the password itself) is still opened by its password.
#include "CompatFunctions.h"
#include "Connection.h"
#include "Login.h"
#include "ProcedureRegistry.h"
#include "procedures/KilitSifresi.h"
#include "procedures/SqliteQuery.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

using Type = ProcedureParameter::Type;

sqlite3 *handle(ProcedureContext &ctx)
{
    return sqliteHandle(ctx.connection().database());
}

void bakiyeIslemleri(ProcedureContext &ctx)
{
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT b.inc_key_no, b.cari_kod, c.cari_isim, b.islem_tarih, b.stok_kodu, s.STOK_ADI AS stok_adi, "
                                 "b.siparis_no, b.kalan_miktar, b.islem, b.ACIKLAMA, b.KAYITID, b.TERMINALNO "
                                 "FROM tb_siparisbakiyeislem b LEFT JOIN tb_carisabit c ON c.cari_kod = b.cari_kod "
                                 "LEFT JOIN tb_stoksabit s ON s.STOK_KODU = b.stok_kodu "
                                 "WHERE b.durum = 'A' ORDER BY b.islem_tarih, b.inc_key_no"));
    ctx.setResult(q.readAll());
}

void plasiyerBakiye(ProcedureContext &ctx)
{
    const QString plasiyer = ctx.text(QStringLiteral("PLASIYERKODU")).trimmed();
    const bool subeVar = !ctx.isNull(QStringLiteral("SUBEKODU"));
    SqliteQuery q(handle(ctx),
                  QStringLiteral("SELECT COALESCE(c.PLASIYER_KODU, p.PLASIYER_KODU) AS PLASIYER_KODU, p.STHAR_ACIKLAMA AS CARI_KOD, "
                                 "c.cari_isim, c.il AS IL, c.ilce AS ILCE, p.FISNO AS fisno, p.STHAR_TARIH AS tarih, "
                                 "p.STOK_KODU, s.STOK_ADI AS stok_adi, s.URETICI_KODU, s.MARKA, "
                                 "IFNULL(o.BAKIYE, 0) AS STOK_BAKIYE, p.STHAR_GCMIK AS miktar, p.FIRMA_DOVTUT AS TESLIMMIK, "
                                 "p.STHAR_GCMIK - p.FIRMA_DOVTUT AS KALANMIK, "
                                 "ROUND((p.STHAR_GCMIK - p.FIRMA_DOVTUT) * p.STHAR_NF, 2) AS kalantutar "
                                 "FROM TBLSIPATRA p LEFT JOIN tb_carisabit c ON c.cari_kod = p.STHAR_ACIKLAMA "
                                 "LEFT JOIN tb_stoksabit s ON s.STOK_KODU = p.STOK_KODU "
                                 "LEFT JOIN tb_stokarama_ozet o ON o.STOK_KODU = p.STOK_KODU "
                                 "WHERE p.STHAR_FTIRSIP = '6' AND p.STHAR_GCKOD = 'C' AND p.STHAR_HTUR = 'H' "
                                 "AND p.STHAR_GCMIK > p.FIRMA_DOVTUT AND IFNULL(p.C_YEDEK6, '') <> 'P' "
                                 "AND (:pls = '' OR COALESCE(c.PLASIYER_KODU, p.PLASIYER_KODU) = :pls) "
                                 "AND (:subevar = 0 OR p.SUBE_KODU = :sube) "
                                 "ORDER BY 1, c.cari_isim, p.FISNO, p.STRA_SIPKONT"));
    q.bind(":pls", plasiyer).bind(":subevar", qint64(subeVar)).bind(":sube", ctx.integer(QStringLiteral("SUBEKODU")));
    ctx.setResult(q.readAll());
}

void siparisKilit(ProcedureContext &ctx)
{
    const qint64 siparisNo = ctx.integer(QStringLiteral("SIPARISNO"));
    const QString sifre = ctx.text(QStringLiteral("SIFRE"));
    qint64 sonuc = -1;
    runInTransaction(ctx.connection(), [&] {
        SqliteQuery oku(handle(ctx), QStringLiteral("SELECT kilitli, IFNULL(kilit_sifre, '') FROM tb_siparis WHERE siparis_no = :no"));
        oku.bind(":no", siparisNo);
        if (sifre.isEmpty() || !oku.step())
            return;
        if (oku.text(0) == QLatin1String("E")) {
            if (!kilitSifresiTutar(oku.text(1), sifre)) {
                sonuc = 0;
                return;
            }
            SqliteQuery ac(handle(ctx), QStringLiteral("UPDATE tb_siparis SET kilitli = 'H', kilit_sifre = '' WHERE siparis_no = :no"));
            ac.bind(":no", siparisNo).step();
            sonuc = 2;
            return;
        }
        SqliteQuery kilitle(handle(ctx),
                            QStringLiteral("UPDATE tb_siparis SET kilitli = 'E', kilit_sifre = :sifre, kilit_aciklama = :aciklama, "
                                           "kilit_kullanici = :kullanici WHERE siparis_no = :no"));
        kilitle.bind(":sifre", kilitSifresiSakla(sifre))
            .bind(":aciklama", ctx.text(QStringLiteral("ACIKLAMA")).left(150))
            .bind(":kullanici", ctx.text(QStringLiteral("KULLANICI")))
            .bind(":no", siparisNo)
            .step();
        sonuc = 1;
    });
    ResultSet r;
    r.columns = {QStringLiteral("SONUC")};
    r.rows = {{QVariant(sonuc)}};
    ctx.setResult(r);
}

} // namespace

namespace {

QByteArray ozet(const QByteArray &tuz, const QString &sifre)
{
    return QCryptographicHash::hash(tuz + sifre.toUpper().toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

QString kilitSifresiSakla(const QString &sifre, QByteArray tuz)
{
    if (tuz.isEmpty()) {
        tuz.resize(16);
        QRandomGenerator::system()->generate(tuz.begin(), tuz.end());
    }
    return QStringLiteral("S1$%1$%2").arg(QString::fromLatin1(tuz.toHex()), QString::fromLatin1(ozet(tuz, sifre).toHex()));
}

bool kilitSifresiTutar(const QString &saklanan, const QString &sifre)
{
    const QStringList p = saklanan.split(u'$');
    if (p.size() != 3 || p[0] != QLatin1String("S1")) {
        // A lock written before the password was hashed holds the password itself.
        return !saklanan.isEmpty() && passwordDigest(saklanan).compare(sifre, Qt::CaseInsensitive) == 0;
    }
    const QByteArray beklenen = QByteArray::fromHex(p[2].toLatin1());
    const QByteArray gelen = ozet(QByteArray::fromHex(p[1].toLatin1()), sifre);
    if (beklenen.size() != gelen.size())
        return false;
    // Every byte is compared, whatever the first difference.
    char fark = 0;
    for (qsizetype i = 0; i < gelen.size(); ++i)
        fark |= char(beklenen[i] ^ gelen[i]);
    return fark == 0;
}

void registerClosingProcedures()
{
    ProcedureRegistry::add({QStringLiteral("ap_SiparisBakiyeIslemleri"), {}, bakiyeIslemleri});
    ProcedureRegistry::add({QStringLiteral("ap_PlsSiparisBakiye"),
                            {{QStringLiteral("PLASIYERKODU"), Type::Text, ProcedureParameter::Direction::Input, QVariant()},
                             {QStringLiteral("SUBEKODU"), Type::Integer, ProcedureParameter::Direction::Input, QVariant()}},
                            plasiyerBakiye});
    ProcedureRegistry::add({QStringLiteral("ap_SiparisKilit"),
                            {{QStringLiteral("SIPARISNO"), Type::Integer},
                             {QStringLiteral("SIFRE"), Type::Text},
                             {QStringLiteral("ACIKLAMA"), Type::Text, ProcedureParameter::Direction::Input, QVariant()},
                             {QStringLiteral("KULLANICI"), Type::Text, ProcedureParameter::Direction::Input, QVariant()}},
                            siparisKilit});
}
