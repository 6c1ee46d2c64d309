/*
 * Reads and writes a customer's collections and visits for one day through SQL statements with
 * named parameters, and computes the weighted average due date of a collection list. The statement
 * texts are constants, so sorgular can return every one of them, including the two stored
 * procedure calls. ziyaretOku and ziyaretKaydet work as a pair: the read yields a new visit when
 * no row exists, and the save updates first and inserts only when no row changed, within one
 * transaction.
 */
#include "Tahsilat.h"

#include "Connection.h"
#include "GridSunum.h"
#include "ListeModeli.h"
#include "Statement.h"

#include <cfenv>
#include <cmath>

namespace Tahsilat {

namespace {

const QString kZiyaretOku = QStringLiteral("SELECT * FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih");
const QString kListe = QStringLiteral("SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH");
const QString kEkle = QStringLiteral("INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,"
                                     "TL_MIKTAR,TL_NOT,TL_KAYDEDEN)\n"
                                     "VALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)");
const QString kSil = QStringLiteral("delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno");
const QString kZiyaretGuncelle = QStringLiteral("UPDATE TB_ZIYARET SET giristarih=:giristarih,cikistarih=:cikistarih,"
                                                "notlar=:notlar where cari_kod=:cari_kod and tarih=:tarih");
const QString kZiyaretEkle = QStringLiteral("INSERT INTO TB_ZIYARET(cari_kod,tarih,giristarih,cikistarih,notlar) "
                                            "VALUES(:cari_kod,:tarih,:giristarih,:cikistarih,:notlar)");

// An empty user code is stored as NULL, not as an empty string.
QVariant bosDegil(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

const QStringList &sekiller()
{
    // The order matters: vadeliMi picks "Çek" and "Senet" by index 1 and 2.
    static const QStringList s = {QStringLiteral("Nakit"),   QStringLiteral("Çek"),     QStringLiteral("Senet"),
                                  QStringLiteral("Havale"),  QStringLiteral("K.Kartı"), QStringLiteral("Taksitli K.Kartı"),
                                  QStringLiteral("Virman")};
    return s;
}

bool vadeliMi(const QString &sekil)
{
    return sekil == sekiller()[1] || sekil == sekiller()[2];
}

std::optional<double> tutar(const QString &metin)
{
    // Surrounding whitespace and inner spaces are dropped before parsing; text that is no number,
    // infinities, NaN, 0 and negatives all give nothing.
    const std::optional<double> d = sayiDegeri(QVariant(metin.trimmed().remove(QLatin1Char(' '))));
    if (!d || !std::isfinite(*d) || *d <= 0)
        return std::nullopt;
    return d;
}

ResultSet gunun(Connection &db, const QString &cariKod, const QDate &tarih)
{
    Statement q(db, kListe);
    q.bindText(QStringLiteral("CARIKOD"), cariKod).bind(QStringLiteral("TARIH"), QVariant(tarih));
    q.open();
    return q.result();
}

void ekle(Connection &db, const Kayit &k)
{
    Statement q(db, kEkle);
    q.bindText(QStringLiteral("CARIKOD"), k.cariKod)
        .bind(QStringLiteral("TARIH"), QVariant(k.tarih))
        .bindText(QStringLiteral("TAHSILATSEKLI"), k.sekil)
        .bind(QStringLiteral("VADE"), QVariant(k.vade))
        .bindDouble(QStringLiteral("MIKTAR"), k.miktar)
        .bind(QStringLiteral("NOT"), QVariant(k.not_))
        .bind(QStringLiteral("KAYDEDEN"), bosDegil(k.kaydeden));
    q.exec();
}

void sil(Connection &db, qint64 anahtar)
{
    Statement q(db, kSil);
    q.bind(QStringLiteral("inckeyno"), QVariant(anahtar));
    q.exec();
}

QDate ortalamaVade(const ResultSet &liste, const QDate &bugun)
{
    int vade = -1, miktar = -1;
    // Columns are found by name, ignoring case; a missing column leaves the index at -1, and
    // QList::value(-1) gives an empty value, so a missing TL_MIKTAR yields an invalid date and a
    // missing TL_VADE counts every row as 0 days.
    for (int i = 0; i < liste.columns.size(); ++i) {
        if (liste.columns[i].compare(QLatin1String("TL_VADE"), Qt::CaseInsensitive) == 0)
            vade = i;
        if (liste.columns[i].compare(QLatin1String("TL_MIKTAR"), Qt::CaseInsensitive) == 0)
            miktar = i;
    }
    double toplam = 0, agirlik = 0;
    for (const QVariantList &row : liste.rows) {
        const double m = row.value(miktar).toDouble();
        const QDateTime v = tarihDegeri(row.value(vade)).toDateTime();
        toplam += m;
        // A row without a valid due date still weighs in with 0 days. Example: 100 due in 10 days
        // and 300 due today give 1000 / 400 = 2.5, rounded to 2.
        agirlik += m * double(v.isValid() ? bugun.daysTo(v.date()) : 0);
    }
    // No rows, or amounts adding up to 0, give an invalid QDate.
    if (toplam == 0)
        return {};
    // nearbyint follows the current rounding mode, so the mode is forced to nearest (halves to
    // even) and then the caller's mode is restored.
    const int eski = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double gun = std::nearbyint(agirlik / toplam);
    std::fesetround(eski);
    return bugun.addDays(qint64(gun));
}

Ziyaret ziyaretOku(Connection &db, const QString &cariKod, const QDate &tarih, const QDateTime &simdi)
{
    Statement q(db, kZiyaretOku);
    q.bindText(QStringLiteral("cari_kod"), cariKod).bind(QStringLiteral("tarih"), QVariant(tarih));
    q.open();
    Ziyaret z;
    z.cariKod = cariKod;
    if (q.isEmpty()) {
        // A new visit takes the date of simdi, not the requested date.
        z.tarih = simdi.date();
        z.giris = z.cikis = simdi;
        return z;
    }
    z.yeni = false;
    z.tarih = q.dateTime(QStringLiteral("tarih")).date();
    // NULL arrival or departure times become invalid QDateTime values.
    z.giris = q.isNull(QStringLiteral("giristarih")) ? QDateTime() : q.dateTime(QStringLiteral("giristarih"));
    z.cikis = q.isNull(QStringLiteral("cikistarih")) ? QDateTime() : q.dateTime(QStringLiteral("cikistarih"));
    z.notlar = q.text(QStringLiteral("notlar"));
    return z;
}

void ziyaretKaydet(Connection &db, const Ziyaret &z)
{
    // Both statements take the same five parameters, so the update and the insert write the same
    // values.
    const auto bagla = [&](Statement &q) {
        q.bindText(QStringLiteral("cari_kod"), z.cariKod)
            .bind(QStringLiteral("tarih"), QVariant(z.tarih))
            .bind(QStringLiteral("giristarih"), QVariant(z.giris))
            .bind(QStringLiteral("cikistarih"), QVariant(z.cikis))
            .bind(QStringLiteral("notlar"), QVariant(z.notlar));
    };
    runInTransaction(db, [&] {
        Statement guncelle(db, kZiyaretGuncelle);
        bagla(guncelle);
        // A row count above 0 means the visit row exists and was changed; otherwise the insert
        // runs in the same transaction.
        if (guncelle.exec() > 0)
            return;
        Statement ekle(db, kZiyaretEkle);
        bagla(ekle);
        ekle.exec();
    });
}

QString ziyaretListesiSorgusu()
{
    return QStringLiteral("EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT");
}

QString odemeAnaliziSorgusu()
{
    return QStringLiteral("EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT");
}

QStringList sorgular()
{
    return {kZiyaretOku, kListe, kEkle, kSil, kZiyaretGuncelle, kZiyaretEkle, ziyaretListesiSorgusu(),
            odemeAnaliziSorgusu()};
}

} // namespace Tahsilat
