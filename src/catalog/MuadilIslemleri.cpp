#include "MuadilIslemleri.h"

#include "Connection.h"
#include "ErpText.h"
#include "SqlText.h"
#include "Statement.h"

#include <cmath>

AramaHucreEylemi aramaHucreEylemi(const QString &kolonAlani, const QVariant &img)
{
    const QString alan = kolonAlani.toLower();
    if (alan == QLatin1String("img") || alan == QLatin1String("stok_img"))
        return img.toString().trimmed() == QLatin1String("1") ? AramaHucreEylemi::Resim : AramaHucreEylemi::Yok;
    if (alan == QLatin1String("muadil"))
        return AramaHucreEylemi::Muadil;
    if (alan == QLatin1String("tamamlayici"))
        return AramaHucreEylemi::Tamamlayici;
    return AramaHucreEylemi::Sepet;
}

MuadilMiktarSonucu muadilMiktarKontrol(double miktar, double minimum)
{
    const qint64 m = qint64(std::ceil(miktar));
    // A minimum of 0 would divide by zero; any quantity is a multiple of 1.
    const qint64 min = std::max<qint64>(1, qint64(std::ceil(minimum)));
    if (m % min > 0)
        return MuadilMiktarSonucu::KatDegil;
    if (m < 1)
        return MuadilMiktarSonucu::Bos;
    return MuadilMiktarSonucu::Tamam;
}

QString tamamlayiciKriteri(const QStringList &stokKodlari)
{
    if (stokKodlari.isEmpty())
        return {};
    QStringList liste;
    for (const QString &kod : stokKodlari)
        liste << sqlQuote(ErpKarakterCevir(kod));
    return QStringLiteral(" (") + liste.join(QLatin1Char(',')) + QLatin1Char(')');
}

QStringList tamamlayiciUyeleri(Connection &db, int tamamlayiciId)
{
    Statement q(db, QStringLiteral("select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id"));
    q.bindInt(QStringLiteral("id"), tamamlayiciId);
    q.open();
    QStringList kodlar;
    for (; !q.eof(); q.next())
        kodlar << q.text(QStringLiteral("stok_kodu"));
    return kodlar;
}

int muadilYap(Connection &db, const QStringList &stokKodlari, const std::function<void(int)> &idAlindi)
{
    int id = 0;
    runInTransaction(db, [&] {
        // The lock hints keep the range locked on SQL Server until the commit; the embedded
        // database takes its write lock when the transaction begins.
        Statement q(db, QStringLiteral("SELECT MAX(MUADILID) + 1 AS YENIID FROM TB_STOKSABIT WITH (UPDLOCK, HOLDLOCK)"));
        q.open();
        id = q.eof() ? 0 : q.integer(QStringLiteral("YENIID"));
        if (idAlindi)
            idAlindi(id);
        for (const QString &kod : stokKodlari) {
            Statement u(db, QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD"));
            u.bindInt(QStringLiteral("MUID"), id);
            u.bindText(QStringLiteral("KOD"), kod);
            u.exec();
        }
    });
    return id;
}

void muadildenCikar(Connection &db, const QStringList &stokKodlari)
{
    for (const QString &kod : stokKodlari) {
        Statement u(db, QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD"));
        u.bindText(QStringLiteral("KOD"), kod);
        u.exec();
    }
}

int tamamlayiciGrupEkle(Connection &db, const QString &aciklama)
{
    if (aciklama.trimmed().isEmpty())
        return 0;
    int id = 0;
    runInTransaction(db, [&] {
        Statement q(db, QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES (:aciklama)"));
        q.bindText(QStringLiteral("aciklama"), aciklama.trimmed());
        q.exec();
        Statement s(db, QStringLiteral("SELECT MAX(tamamlayici_id) AS ID FROM tb_tamamlayici_urun"));
        s.open();
        id = s.integer(QStringLiteral("ID"));
    });
    return id;
}

bool tamamlayiciGrupDegistir(Connection &db, int tamamlayiciId, const QString &aciklama)
{
    if (aciklama.trimmed().isEmpty())
        return false;
    Statement q(db, QStringLiteral("UPDATE tb_tamamlayici_urun SET aciklama=:aciklama WHERE tamamlayici_id=:id"));
    q.bindText(QStringLiteral("aciklama"), aciklama.trimmed());
    q.bindInt(QStringLiteral("id"), tamamlayiciId);
    q.exec();
    return true;
}

void tamamlayiciGrupSil(Connection &db, int tamamlayiciId)
{
    // A group's members go with it; left behind they would mark items as complementary.
    runInTransaction(db, [&] {
        Statement d(db, QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id=:id"));
        d.bindInt(QStringLiteral("id"), tamamlayiciId);
        d.exec();
        Statement g(db, QStringLiteral("DELETE FROM tb_tamamlayici_urun WHERE tamamlayici_id=:id"));
        g.bindInt(QStringLiteral("id"), tamamlayiciId);
        g.exec();
    });
}

bool tamamlayiciUyeGecerli(Connection &db, const QString &stokKodu)
{
    if (stokKodu.isEmpty() || stokKodu.size() > TamamlayiciKodUzunlugu)
        return false;
    Statement q(db, QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu"));
    q.bindText(QStringLiteral("stok_kodu"), stokKodu);
    q.open();
    return !q.eof();
}

bool tamamlayiciUyeEkle(Connection &db, int tamamlayiciId, const QString &stokKodu)
{
    if (tamamlayiciId <= 0 || !tamamlayiciUyeGecerli(db, stokKodu))
        return false;
    Statement q(db, QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) "
                                   "VALUES (:tamamlayici_id, :stok_kodu)"));
    q.bindInt(QStringLiteral("tamamlayici_id"), tamamlayiciId);
    q.bindText(QStringLiteral("stok_kodu"), stokKodu);
    q.exec();
    return true;
}

bool tamamlayiciUyeDegistir(Connection &db, qint64 inckeyno, const QString &stokKodu)
{
    if (!tamamlayiciUyeGecerli(db, stokKodu))
        return false;
    Statement q(db, QStringLiteral("UPDATE tb_tamamlayici_urundetay SET stok_kodu=:stok_kodu WHERE inckeyno=:inckeyno"));
    q.bindText(QStringLiteral("stok_kodu"), stokKodu);
    q.bind(QStringLiteral("inckeyno"), inckeyno);
    q.exec();
    return true;
}

void tamamlayiciUyeSil(Connection &db, qint64 inckeyno)
{
    Statement q(db, QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE inckeyno=:inckeyno"));
    q.bind(QStringLiteral("inckeyno"), inckeyno);
    q.exec();
}
