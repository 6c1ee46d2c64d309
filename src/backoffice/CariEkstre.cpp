#include "CariEkstre.h"

#include "ErpText.h"
#include "GridSunum.h"
#include "ListeModeli.h"
#include "Login.h"
#include "Messages.h"
#include "Statement.h"
#include "TProgramUser.h"

#include <cmath>

namespace {

const QString kTutar = QStringLiteral(",0.00;-,0.00");

double kurus(double v)
{
    return std::round(v * 100.0) / 100.0;
}

int kolonNo(const ResultSet &rs, const QString &alan)
{
    for (int i = 0; i < rs.columns.size(); ++i)
        if (rs.columns.at(i).compare(alan, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString tarihMetni(const QVariant &v)
{
    // The embedded database's "yyyy-MM-dd ..." turned around without a date-time in between:
    // a statement of a busy account has tens of thousands of them.
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-' && (t.size() == 10 || t[10] == u' ' || t[10] == u'T')
            && QDate(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt()).isValid())
            return t.mid(8, 2) + u'.' + t.mid(5, 2) + u'.' + t.left(4);
    }
    const QVariant d = tarihDegeri(v);
    return d.typeId() == QMetaType::QDateTime ? d.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
}

} // namespace

CariBakiye cariBakiye(double borc, double alacak)
{
    // Rounded to the kuruş first: a difference left over from the sums must not turn an
    // even account into a debt of 0,00 (or a credit of -0,00).
    const double d = kurus(borc - alacak);
    if (d > 0)
        return {QStringLiteral("Borç Bakiye"), d};
    return {QStringLiteral("Alacak Bakiye"), d == 0 ? 0.0 : -d};
}

QString finansTutari(double tutar)
{
    return sayiBicimle(tutar == 0 ? 0.0 : tutar, kTutar);
}

Rapor ekstreRaporu(const QString &firmaUnvan, const EkstreCarisi &cari, const ResultSet &hareketler, double borc,
                   double alacak)
{
    Rapor r;
    r.baslik = firmaUnvan;
    // The renderer writes " :" after each label.
    r.ustAlanlar = {{QStringLiteral("Kod"), cari.kod},
                    {QStringLiteral("Sayın"), cari.isim},
                    {QStringLiteral("Adres"), cari.adres},
                    {QStringLiteral("İlçe / İl"), cari.ilce + QStringLiteral(" / ") + cari.il},
                    {QStringLiteral("Tel"), cari.tel}};
    const auto sag = Qt::AlignRight | Qt::AlignVCenter;
    r.kolonlar = {{QStringLiteral("Tarih"), Qt::AlignLeft, 1.1, {}},
                  {QStringLiteral("Fiş No"), Qt::AlignLeft, 2.0, {}},
                  {QStringLiteral("Açıklama"), Qt::AlignLeft, 2.7, {}},
                  {QStringLiteral("Vade Tarihi"), Qt::AlignLeft, 1.2, {}},
                  {QStringLiteral("Borç"), sag, 1.25, kTutar},
                  {QStringLiteral("Alacak"), sag, 1.25, kTutar},
                  {QStringLiteral("Bakiye"), sag, 1.3, kTutar}};
    const int tarih = kolonNo(hareketler, QStringLiteral("tarih"));
    const int belge = kolonNo(hareketler, QStringLiteral("BELGE_NO"));
    const int aciklama = kolonNo(hareketler, QStringLiteral("aciklama"));
    const int vade = kolonNo(hareketler, QStringLiteral("VADE_TARIHI"));
    const int b = kolonNo(hareketler, QStringLiteral("BORC"));
    const int a = kolonNo(hareketler, QStringLiteral("ALACAK"));
    const int bakiye = kolonNo(hareketler, QStringLiteral("BAKIYE"));
    r.satirlar.reserve(hareketler.rows.size());
    for (const QVariantList &h : hareketler.rows)
        r.satirlar << QVariantList{tarihMetni(h.value(tarih)), h.value(belge).toString(),
                                   ErpKarakterGeri(h.value(aciklama).toString()), tarihMetni(h.value(vade)),
                                   h.value(b).toDouble(), h.value(a).toDouble(), h.value(bakiye).toDouble()};
    const QString toplamBorc = sayiBicimle(borc, kTutar);
    const QString toplamAlacak = sayiBicimle(alacak, kTutar);
    const double fark = kurus(borc - alacak);
    const QString bakiyeMetni = sayiBicimle(fark == 0 ? 0.0 : fark, kTutar);
    r.toplamlar = {{QStringLiteral("Toplam Borç"), QStringLiteral("{ToplamBorc}")},
                   {QStringLiteral("Toplam Alacak"), QStringLiteral("{ToplamAlacak}")},
                   {QStringLiteral("Bakiye"), QStringLiteral("{Bakiye}")}};
    r.degiskenler = {{QStringLiteral("FirmaUnvan"), firmaUnvan},
                     {QStringLiteral("CariKod"), cari.kod},
                     {QStringLiteral("CariIsim"), cari.isim},
                     {QStringLiteral("CariAdres"), cari.adres},
                     {QStringLiteral("CariIL"), cari.il},
                     {QStringLiteral("CariILCE"), cari.ilce},
                     {QStringLiteral("CariTEL"), cari.tel},
                     {QStringLiteral("ToplamBorc"), toplamBorc},
                     {QStringLiteral("ToplamAlacak"), toplamAlacak},
                     {QStringLiteral("Bakiye"), bakiyeMetni}};
    return r;
}

std::optional<Rapor> cariEkstresi(Connection &db, const QString &cariKod, EkstreYili yil, const QString &firmaUnvan,
                                  const EkstreCarisi &cari)
{
    if (yil == EkstreYili::BuYil) {
        StoredProcedure sp(db, QStringLiteral("ap_CariHareketDokumu"));
        sp.input(QStringLiteral("@CARIKOD"), StoredProcedure::Type::Text, cariKod)
            .output(QStringLiteral("@TBORC"), StoredProcedure::Type::Float)
            .output(QStringLiteral("@TALACAK"), StoredProcedure::Type::Float)
            .output(QStringLiteral("@CARIISIM"), StoredProcedure::Type::Text, 4000)
            .output(QStringLiteral("@CARIADRES"), StoredProcedure::Type::Text, 4000)
            .output(QStringLiteral("@CARIL"), StoredProcedure::Type::Text, 4000)
            .output(QStringLiteral("@CARIILCE"), StoredProcedure::Type::Text, 4000)
            .output(QStringLiteral("@CARITEL"), StoredProcedure::Type::Text, 4000);
        sp.exec();
        if (sp.isEmpty())
            return std::nullopt;
        const auto metin = [&](const char *ad) { return ErpKarakterGeri(sp.outputValue(QLatin1String(ad)).toString()); };
        const EkstreCarisi c{cariKod, metin("@CARIISIM"), metin("@CARIADRES"), metin("@CARIL"), metin("@CARIILCE"),
                             metin("@CARITEL")};
        return ekstreRaporu(firmaUnvan, c, sp.result(), sp.outputValue(QStringLiteral("@TBORC")).toDouble(),
                            sp.outputValue(QStringLiteral("@TALACAK")).toDouble());
    }
    Statement q(db, QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"));
    q.bindText(QStringLiteral("CARIKOD"), cariKod);
    q.open();
    if (q.isEmpty()) {
        showMessage(QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."), MessageKind::Positive);
        return std::nullopt;
    }
    Statement t(db, QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"));
    t.bindText(QStringLiteral("CARIKOD"), cariKod);
    t.open();
    // Read by position: the procedure's two columns are debit, then credit.
    const QVariantList toplam = t.isEmpty() ? QVariantList{} : t.result().rows.first();
    EkstreCarisi c = cari;
    c.kod = cariKod;
    return ekstreRaporu(firmaUnvan, c, q.result(), toplam.value(0).toDouble(), toplam.value(1).toDouble());
}

void cariEkstreYazdir(Connection &db, const QString &cariKod, EkstreYili yil, const QString &firmaUnvan,
                      QWidget *parent, const EkstreCarisi &cari)
{
    if (const std::optional<Rapor> r = cariEkstresi(db, cariKod, yil, firmaUnvan, cari))
        RaporCizici::onizle(*r, parent);
}

EkstreCarisi oturumCarisi(const TProgramUser &user)
{
    return {user.CariKodu, user.Cariisim, user.CariAdres, user.CariIl, user.CariIlce, user.CariTel};
}

std::optional<bool> hareketSifresiDogru(Connection &db, const QString &kullaniciKodu, int terminal, const QString &sifre)
{
    Statement q(db, QStringLiteral("SELECT sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,"
                                   "sifre11,sifre12 from tb_carisabit WHERE tb_carisabit.cari_kod=:cari_kod"));
    q.bindText(QStringLiteral("cari_kod"), kullaniciKodu);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // Case matters: the digest is stored in upper case; any other form never matches.
    return q.text(QStringLiteral("sifre") + QString::number(terminal)) == passwordDigest(sifre);
}
