#include "SanalPos.h"

#include "GridSunum.h"
#include "ListeModeli.h"
#include "Rapor.h"
#include "SepetVeri.h"
#include "Statement.h"
#include "TProgramUser.h"

namespace {

const QString kTutar = QStringLiteral("###,##0.00");

QString tutarYazisi(const QVariant &v)
{
    return sayiBicimle(v.toDouble(), kTutar);
}

// Long sentences of the receipt as lines that fit the A5 page's width.
QStringList satirlaraBol(const QString &metin, int enFazla)
{
    QStringList satirlar;
    QString satir;
    for (const QString &kelime : metin.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!satir.isEmpty() && satir.size() + 1 + kelime.size() > enFazla) {
            satirlar << satir;
            satir.clear();
        }
        satir += (satir.isEmpty() ? QString() : QStringLiteral(" ")) + kelime;
    }
    if (!satir.isEmpty())
        satirlar << satir;
    return satirlar;
}

} // namespace

QString odemeKullaniciId(const TProgramUser &user)
{
    return SepetOturum::of(user).kayitId();
}

QUrl ikinciOdemeAdresi(const QString &tabanAdres, const QString &kullaniciId, const QString &cariKod)
{
    const auto kodla = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    return QUrl(tabanAdres + QStringLiteral("sanalpos3?Tutar=0&SabitTutar=false&KullId=") + kodla(kullaniciId)
                    + QStringLiteral("&CariKod=") + kodla(cariKod) + QStringLiteral("&SiparisNo=0"),
                QUrl::StrictMode);
}

int direktOdemeIstegi(Connection &db, const TProgramUser &user)
{
    using Type = StoredProcedure::Type;
    // Empty, never NULL: the server compares and stores them as ''.
    const QString bos = QStringLiteral("");
    StoredProcedure sp(db, QStringLiteral("ap_OdemeIstekKaydet"));
    sp.input(QStringLiteral("@CARIKOD"), Type::Text, user.CariKodu)
        .input(QStringLiteral("@PLASIYERMI"), Type::Text, user.Plasiyermi)
        .input(QStringLiteral("@PLASIYERKODU"), Type::Text, bos)
        .input(QStringLiteral("@TERMINALNO"), Type::Integer, user.TerninalNo)
        .input(QStringLiteral("@TUMU"), Type::Boolean, false)
        .input(QStringLiteral("@SIPARISNOT"), Type::Text, QStringLiteral("DIREK POS"))
        .input(QStringLiteral("@SEVKTIPI"), Type::Text, bos)
        .input(QStringLiteral("@SEVKFIRMA"), Type::Text, bos)
        .input(QStringLiteral("@GONDERENID"), Type::Text, odemeKullaniciId(user))
        .input(QStringLiteral("@NAKLIYE"), Type::Float, 0.0)
        .input(QStringLiteral("@SUBEKODU"), Type::Text, bos)
        .input(QStringLiteral("@DEPOKODU"), Type::Text, bos)
        .input(QStringLiteral("@TUTAR"), Type::Float, 0.0)
        .output(QStringLiteral("@ODEMENO"), Type::Integer);
    sp.exec();
    return sp.outputValue(QStringLiteral("@ODEMENO")).toInt();
}

std::optional<QString> digerSanalPosAdresi(Connection &db, const QString &sistemAdi)
{
    Statement q(db, QStringLiteral("SELECT * FROM tb_snlps_DigerOdemeSistemleri WHERE ISAKTIF=1 AND SISTEM_ADI=:SISTEM_ADI"));
    q.bindText(QStringLiteral("SISTEM_ADI"), sistemAdi);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.text(QStringLiteral("URL"));
}

ResultSet bankaMakbuzlari(Connection &db, const QString &cariKod)
{
    Statement q(db, QStringLiteral("EXEC ap_BankaMakbuz :KOD"));
    q.bindText(QStringLiteral("KOD"), cariKod);
    q.open();
    return q.result();
}

std::optional<PosBildirimi> posBildirimiAl(Connection &db)
{
    Statement q(db, QStringLiteral("EXEC ap_PosMessage"));
    q.open();
    const ResultSet &r = q.result();
    if (r.rows.isEmpty())
        return std::nullopt;
    const QVariantList &satir = r.rows.first();
    return PosBildirimi{satir.value(0).toString() + QLatin1Char(' ') + satir.value(1).toString(),
                        tutarYazisi(satir.value(2)) + QStringLiteral(" TL Ödeme")};
}

Rapor makbuzRaporu(const std::function<QVariant(const QString &alan)> &deger, const MakbuzFirmasi &firma)
{
    const auto metin = [&](const char *alan) { return deger(QString::fromLatin1(alan)).toString(); };
    const QVariant tarih = tarihDegeri(deger(QStringLiteral("ISLEMTARIHI")));
    const QString tutar = tutarYazisi(deger(QStringLiteral("TUTAR")));

    Rapor r;
    r.baslik = QStringLiteral("Kredi Kartı Makbuzu");
    r.kagit = QPageSize::A5;
    r.yon = QPageLayout::Landscape;
    r.ustAlanlar = {
        {QStringLiteral("TARİH"), tarih.typeId() == QMetaType::QDateTime ? tarihYazisi(tarih.toDateTime()) : tarih.toString()},
        {QStringLiteral("İŞLEM NO"), metin("ISLEMNO")},
        {QStringLiteral("CARİ KOD"), metin("CARI_KOD")},
        {QStringLiteral("K.KART SAHİBİ"), metin("KARTUZERINDEKIISIM")},
        {QStringLiteral("K.KART NO"), metin("KARTNO")},
        {QStringLiteral("TUTAR "), tutar + QStringLiteral(" TL")},
        {QStringLiteral("PROVİZYON NO"), metin("ONAYKODU")},
    };
    // The two blocks side by side: the customer's on the left, the card's on the right. The
    // customer's title goes into its block, where a long one wraps instead of being cut.
    r.kolonlar = {{QStringLiteral("Müşteri Bilgileri"), Qt::AlignLeft, 3, {}, RaporKolonu::Tasma::Sar},
                  {QStringLiteral("Kart Bilgileri"), Qt::AlignLeft, 2, {}, RaporKolonu::Tasma::Kes}};
    r.satirlar = {
        {QStringLiteral("CARİ ÜNVAN : ") + metin("CARI_ISIM"), QStringLiteral("TAKSIT : ") + metin("TAKSITSAYISI")},
        {QStringLiteral("ADRES : ") + metin("ADRES"), QStringLiteral("Onay Kodu : ") + metin("ONAYKODU")},
        {QStringLiteral("TELEFON : ") + metin("TEL1"), QStringLiteral("İşlem No : ") + metin("ISLEMNO")},
        {QString(), QStringLiteral("Tutar : ") + tutarYazisi(deger(QStringLiteral("KOMISYONLUTUTAR"))) + QStringLiteral(" TL")},
    };
    const QString cumle = QStringLiteral("Bu işlem ile ") + tutar + QStringLiteral(" TL lik tutar ") + metin("TAKSITSAYISI")
                          + QStringLiteral(" Taksit ile ilgili cari tarafından ") + metin("IPADRES")
                          + QStringLiteral(" Ip Adresinden Bağlanılarak ") + firma.alacakCumlesi;
    r.sonSatirlar = satirlaraBol(cumle, 110);
    r.sonSatirlar << QString() << QString()
                  << QStringLiteral("Kart Sahibi : ______________________          "
                                    "Kredi Kartı Çeken Firma Kaşe İmza : ______________________");
    r.altBilgiler = {firma.unvan};
    return r;
}
