#include "StokHareket.h"
#include "ErpText.h"
#include "Statement.h"

#include <QVariant>

namespace {

QVariant bosIseNull(const QString &deger)
{
    return deger.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(deger);
}

} // namespace

QList<HareketYili> hareketYillari(Connection &db)
{
    Statement q(db, QStringLiteral("SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC"));
    q.open();
    QList<HareketYili> yillar;
    for (; !q.eof(); q.next())
        yillar.append({q.text(QStringLiteral("SIRKET")), q.text(QStringLiteral("YIL"))});
    return yillar;
}

QString oncekiKodOku(Connection &db, const QString &stokKodu)
{
    Statement q(db, QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU"));
    q.bind(QStringLiteral("STKODU"), stokKodu).open();
    return q.eof() ? QString() : q.text(QStringLiteral("ONCEKI_KOD")).trimmed();
}

ResultSet cariStokHareketleri(Connection &db, const QString &stokKodu, const QString &cariKod, const QString &sirket,
                              const QString &plasiyerKodu)
{
    Statement q(db, QStringLiteral("EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU"));
    q.bind(QStringLiteral("STOKKODU"), stokKodu)
        .bind(QStringLiteral("CARIKOD"), cariKod)
        .bind(QStringLiteral("YIL"), sirket)
        .bind(QStringLiteral("PLASIYERKODU"), bosIseNull(plasiyerKodu));
    q.open();
    return q.result();
}

ResultSet tumStokHareketleri(Connection &db, const QString &stokKodu, const QString &sirket,
                             const QString &plasiyerKodu)
{
    Statement q(db, QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU"));
    q.bind(QStringLiteral("STOKKODU"), stokKodu)
        .bind(QStringLiteral("SUBEKODU"), 0)
        .bind(QStringLiteral("YIL"), sirket)
        .bind(QStringLiteral("PLASIYERKODU"), bosIseNull(plasiyerKodu));
    q.open();
    return q.result();
}

QStringList oemNumaralari(Connection &db, const QString &stokKodu)
{
    Statement q(db, QStringLiteral("exec ap_GetStokOEM :STOKKODU"));
    q.bind(QStringLiteral("STOKKODU"), ErpKarakterCevir(stokKodu)).open();
    QStringList liste;
    for (; !q.eof(); q.next())
        liste << q.text(QStringLiteral("BILGI"));
    return liste;
}
