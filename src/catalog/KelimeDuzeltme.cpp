#include "KelimeDuzeltme.h"
#include "Statement.h"

QString KelimeHarfSadelestir(const QString &kelime)
{
    QString s = kelime;
    for (QChar &ch : s) {
        switch (ch.unicode()) {
        case u'İ': ch = u'I'; break;
        case u'Ğ': ch = u'G'; break;
        case u'Ş': ch = u'S'; break;
        case u'ı': ch = u'I'; break;
        case u'Ç': ch = u'C'; break;
        case u'Ö': ch = u'O'; break;
        case u'Ü': ch = u'U'; break;
        default: break;
        }
    }
    return s;
}

RobotKayitlari::RobotKayitlari(Connection &db) : m_db(db) {}

ResultSet RobotKayitlari::liste()
{
    Statement q(m_db, QStringLiteral("select * from tb_robot order by d_kelime"));
    q.open();
    return q.result();
}

void RobotKayitlari::kayitOku(const QString &sql, const QString &ad, const QVariant &deger)
{
    Statement q(m_db, sql);
    q.bind(ad, deger).open();
    m_kayitVar = !q.eof();
    m_anahtar = m_kayitVar ? q.bigInteger(QStringLiteral("inckeyno")) : 0;
    m_dogru = m_kayitVar ? q.text(QStringLiteral("d_kelime")) : QString();
    m_yanlis = m_kayitVar ? q.text(QStringLiteral("y_kelime")) : QString();
    m_dogruOnce = m_dogru;
    m_yanlisOnce = m_yanlis;
    m_durum = Durum::Gozatma;
}

void RobotKayitlari::ac()
{
    // The parameter is left unset, so the query finds nothing.
    kayitOku(QStringLiteral("select * from tb_robot where d_kelime like :d_kelime"), QStringLiteral("d_kelime"),
             QVariant(QMetaType::fromType<QString>()));
}

bool RobotKayitlari::bul(const QString &dogruKelime)
{
    kayitOku(QStringLiteral("select * from tb_robot where d_kelime=:d_kelime"), QStringLiteral("d_kelime"), dogruKelime);
    return m_kayitVar;
}

void RobotKayitlari::anahtarIleYukle(qint64 inckeyno)
{
    kayitOku(QStringLiteral("select * from tb_robot where inckeyno=:inckeyno"), QStringLiteral("inckeyno"), inckeyno);
}

void RobotKayitlari::ekle()
{
    m_durum = Durum::Ekleme;
    m_anahtar = 0;
    m_dogru.clear();
    m_yanlis.clear();
}

void RobotKayitlari::duzenle()
{
    if (m_durum == Durum::Gozatma)
        m_durum = m_kayitVar ? Durum::Duzenleme : Durum::Ekleme;
}

void RobotKayitlari::setYanlisKelime(const QString &metin)
{
    duzenle();
    m_yanlis = metin;
}

void RobotKayitlari::setDogruKelime(const QString &metin)
{
    duzenle();
    m_dogru = metin;
}

bool RobotKayitlari::kaydet(const QString &dogruKelime, const QString &yanlisKelimeler)
{
    if (m_durum != Durum::Duzenleme && m_durum != Durum::Ekleme)
        return false;
    if (dogruKelime.trimmed().isEmpty() || yanlisKelimeler.trimmed().isEmpty())
        return false;
    const QString dogru = KelimeHarfSadelestir(dogruKelime);
    const QString yanlis = KelimeHarfSadelestir(yanlisKelimeler);
    if (m_durum == Durum::Ekleme) {
        Statement q(m_db, QStringLiteral("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (:d_kelime, :y_kelime)"));
        q.bind(QStringLiteral("d_kelime"), dogru).bind(QStringLiteral("y_kelime"), yanlis).exec();
    } else {
        Statement q(m_db, QStringLiteral("UPDATE tb_robot SET d_kelime = :d_kelime, y_kelime = :y_kelime "
                                         "WHERE inckeyno = :inckeyno"));
        q.bind(QStringLiteral("d_kelime"), dogru)
            .bind(QStringLiteral("y_kelime"), yanlis)
            .bind(QStringLiteral("inckeyno"), m_anahtar)
            .exec();
    }
    anahtarIleYukle(0);
    return true;
}

void RobotKayitlari::vazgec()
{
    if (m_durum == Durum::Ekleme) {
        m_dogru.clear();
        m_yanlis.clear();
        m_kayitVar = false;
    } else {
        m_dogru = m_dogruOnce;
        m_yanlis = m_yanlisOnce;
    }
    if (m_durum != Durum::Kapali)
        m_durum = Durum::Gozatma;
}

bool RobotKayitlari::sil()
{
    if (m_durum != Durum::Gozatma || !m_kayitVar)
        return false;
    Statement q(m_db, QStringLiteral("DELETE FROM tb_robot WHERE inckeyno = :inckeyno"));
    q.bind(QStringLiteral("inckeyno"), m_anahtar).exec();
    anahtarIleYukle(0);
    return true;
}
