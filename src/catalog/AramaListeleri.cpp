#include "AramaListeleri.h"

#include "ErpText.h"
#include "Statement.h"

namespace {

QStringList ilkKolon(Statement &q)
{
    QStringList out;
    for (const QVariantList &row : q.result().rows)
        out << (row.isEmpty() ? QString() : row.first().toString());
    return out;
}

QList<DegerAciklama> degerAciklama(Statement &q)
{
    QList<DegerAciklama> out;
    for (const QVariantList &row : q.result().rows)
        out.append({row.value(0).toString(), row.value(1).toString()});
    return out;
}

// The ERP keeps Turkish letters as single bytes that read back as Latin-1 letters (Þ for Ş);
// the user reads them as the Turkish letters they stand for.
QString erpMetniniOku(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() <= 0xFF)
            if (const char16_t harf = turkishLetterOfByte(static_cast<unsigned char>(c.unicode())))
                c = QChar(harf);
    return out;
}

} // namespace

namespace AramaListeleri {

QStringList markalar(Connection &db)
{
    Statement q(db, QStringLiteral("EXEC ap_Marka"));
    q.open();
    QStringList out{QString()};
    for (q.first(); !q.eof(); q.next())
        out << q.text(QStringLiteral("MARKA"));
    return out;
}

QStringList aracMarkalari(Connection &db)
{
    Statement q(db, QStringLiteral("EXEC ap_AracMarka"));
    q.open();
    return QStringList{QString()} + ilkKolon(q);
}

QStringList aracModelleri(Connection &db, const QString &aracMarka)
{
    Statement q(db, QStringLiteral("EXEC ap_AracModel :MARKA"));
    q.bindText(QStringLiteral("MARKA"), aracMarka);
    q.open();
    return ilkKolon(q);
}

QList<DegerAciklama> anaKategoriler(Connection &db)
{
    Statement q(db, QStringLiteral("EXEC ap_AnaKategori"));
    q.open();
    return degerAciklama(q);
}

QList<DegerAciklama> altKategoriler(Connection &db, const QString &anaDeger)
{
    Statement q(db, QStringLiteral("EXEC ap_AltKategori :KOD"));
    q.bindText(QStringLiteral("KOD"), anaDeger + QLatin1Char('%'));
    q.open();
    return degerAciklama(q);
}

QList<DegerAciklama> altKategoriler2(Connection &db)
{
    Statement q(db, QStringLiteral("EXEC ap_AltKategori2"));
    q.open();
    return degerAciklama(q);
}

QStringList tedarikciler(Connection &db)
{
    Statement q(db, QStringLiteral("SELECT MARKA FROM VW_LISTE WHERE ISNULL(MARKA,'') <> '' GROUP BY MARKA ORDER BY MARKA"));
    q.open();
    return ilkKolon(q);
}

QString stokBilgisi(Connection &db, const QString &stokKodu)
{
    Statement q(db, QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU"));
    q.bindText(QStringLiteral("STOKKODU"), ErpKarakterCevir(stokKodu));
    q.open();
    return q.isEmpty() ? QString() : erpMetniniOku(q.text(QStringLiteral("BILGI")));
}

} // namespace AramaListeleri
