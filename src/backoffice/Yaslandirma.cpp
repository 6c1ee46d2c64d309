#include "Yaslandirma.h"

#include "ErpText.h"
#include "GridSunum.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Statement.h"

namespace Yaslandirma {

namespace {

using T = StoredProcedure::Type;

QString gunMetni(const QVariant &v)
{
    const QVariant d = tarihDegeri(v);
    if (d.metaType().id() == QMetaType::QDateTime)
        return d.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    if (d.metaType().id() == QMetaType::QDate)
        return d.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString();
}

} // namespace

Sonuc getir(Connection &db, const QString &cariKod, bool panel)
{
    StoredProcedure sp(db, panel ? QStringLiteral("ap_GetYaslandirmaRNK") : QStringLiteral("ap_GetYaslandirma"));
    sp.input(QStringLiteral("@CARIKOD"), T::Text, cariKod)
        .output(QStringLiteral("@GECIKMEGUN"), T::Integer)
        .output(QStringLiteral("@ODEMEVADE"), T::DateTime)
        .output(QStringLiteral("@CARIISIM"), T::Text, 100)
        .output(QStringLiteral("@CARIADRES"), T::Text, 100)
        .output(QStringLiteral("@CARIL"), T::Text, 30)
        .output(QStringLiteral("@CARIILCE"), T::Text, 30)
        .output(QStringLiteral("@CARITEL"), T::Text, 30)
        .output(QStringLiteral("@CARIKOSULKOD"), T::Text, 12);
    if (panel)
        for (const char *ad : {"@KULL2S", "@KULL3S", "@KULL4S", "@KULL6S", "@KULL8S"})
            sp.output(QLatin1String(ad), T::Text, 50);
    if (panel)
        sp.output(QStringLiteral("@KULL8N"), T::Float);
    sp.exec();
    Sonuc s;
    s.satirlar = sp.result();
    if (s.satirlar.rows.isEmpty())
        return s;
    // The movement texts are the ERP's.
    for (int i = 0; i < s.satirlar.columns.size(); ++i)
        if (s.satirlar.columns[i].compare(QLatin1String("ACIKLAMA"), Qt::CaseInsensitive) == 0)
            for (QVariantList &row : s.satirlar.rows)
                row[i] = ErpKarakterGeri(row[i].toString());
    try {
        const auto metin = [&](const char *ad) { return sp.outputValue(QLatin1String(ad)).toString(); };
        s.gecikmeGun = sp.outputValue(QStringLiteral("@GECIKMEGUN")).toInt();
        const QVariant vade = tarihDegeri(sp.outputValue(QStringLiteral("@ODEMEVADE")));
        s.odemeVade = vade.metaType().id() == QMetaType::QDate ? vade.toDate() : vade.toDateTime().date();
        s.isim = metin("@CARIISIM");
        s.adres = metin("@CARIADRES");
        s.il = metin("@CARIL");
        s.ilce = metin("@CARIILCE");
        s.tel = metin("@CARITEL");
        s.kosul = metin("@CARIKOSULKOD");
        if (panel) {
            s.kull2 = ErpKarakterGeri(metin("@KULL2S"));
            s.kull3 = ErpKarakterGeri(metin("@KULL3S"));
            s.kull4 = ErpKarakterGeri(metin("@KULL4S"));
            s.kull6 = ErpKarakterGeri(metin("@KULL6S"));
            s.kull8 = ErpKarakterGeri(metin("@KULL8S"));
            s.kull8n = sp.outputValue(QStringLiteral("@KULL8N")).toDouble();
        }
    } catch (const std::exception &e) {
        s.hata = QString::fromUtf8(e.what());
    }
    return s;
}

Rapor rapor(const Sonuc &s, const QString &cariKod, const QString &firmaUnvan, const QString &kosul)
{
    const QString tutar = QStringLiteral(",0.00;-,0.00");
    Rapor r;
    r.baslik = firmaUnvan;
    // The renderer puts the colon after each label.
    r.ustAlanlar = {{QStringLiteral("Kod"), cariKod},
                    {QStringLiteral("Sayın"), s.isim},
                    {QStringLiteral("Adres"), s.adres},
                    {QStringLiteral("İlçe / İl"), s.ilce + QStringLiteral(" / ") + s.il},
                    {QStringLiteral("Tel"), s.tel},
                    {QStringLiteral("Koşul"), kosul}};
    r.kolonlar = {{QStringLiteral("Tarih"), Qt::AlignLeft, 1.1, {}},
                  {QStringLiteral("Fiş No"), Qt::AlignLeft, 2.2, {}},
                  {QStringLiteral("Açıklama"), Qt::AlignLeft, 2.7, {}},
                  {QStringLiteral("Vade Tarihi"), Qt::AlignLeft, 1.1, {}},
                  {QStringLiteral("Tutar"), Qt::AlignRight, 1.3, tutar},
                  {QStringLiteral("Gün"), Qt::AlignRight, 0.6, {}},
                  {QStringLiteral("Tutar"), Qt::AlignRight, 1.4, tutar}};
    const ResultSet &rs = s.satirlar;
    const auto kolon = [&](const char *ad) {
        for (int i = 0; i < rs.columns.size(); ++i)
            if (rs.columns[i].compare(QLatin1String(ad), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int tarih = kolon("TARIH"), fis = kolon("FISNO"), aciklama = kolon("ACIKLAMA"), vade = kolon("VADE"),
              tut = kolon("TUTAR"), gun = kolon("GUN"), toplam = kolon("TOPLAM");
    for (const QVariantList &row : rs.rows)
        r.satirlar.append({gunMetni(row.value(tarih)), row.value(fis), row.value(aciklama),
                           gunMetni(row.value(vade)), row.value(tut).toDouble(), row.value(gun).toInt(),
                           row.value(toplam).toDouble()});
    const double borc = rs.rows.isEmpty() ? 0 : rs.rows.last().value(toplam).toDouble();
    r.toplamlar = {{QStringLiteral("Borç Toplamı"), sayiBicimle(borc, tutar)}};
    // Full-width lines: the totals column is too narrow for these labels.
    r.sonSatirlar = {QStringLiteral("Toplam Gecikme Günü               : ") + QString::number(s.gecikmeGun),
                     QStringLiteral("Kabul Edilebilir Ödeme Tarihi    : ") + s.odemeVade.toString(QStringLiteral("dd.MM.yyyy"))};
    r.degiskenler = {{QStringLiteral("CariKod"), cariKod},     {QStringLiteral("CariIsim"), s.isim},
                     {QStringLiteral("CariAdres"), s.adres},   {QStringLiteral("CariIL"), s.il},
                     {QStringLiteral("CariILCE"), s.ilce},     {QStringLiteral("CariTEL"), s.tel},
                     {QStringLiteral("FirmaUnvan"), firmaUnvan}, {QStringLiteral("KOSUL"), kosul},
                     {QStringLiteral("CariGun"), QString::number(s.gecikmeGun)},
                     {QStringLiteral("BorcToplami"), QLocale().toString(borc, 'f', 2)},
                     {QStringLiteral("OdemeTarihi"), s.odemeVade.toString(QStringLiteral("dd.MM.yyyy"))}};
    return r;
}

void goster(Connection &db, const QString &cariKod, const QString &firmaUnvan, bool plasiyer, QWidget *parent,
            const std::function<void(const Rapor &)> &onizle)
{
    const Sonuc s = getir(db, cariKod);
    if (s.satirlar.rows.isEmpty()) {
        showMessage(QStringLiteral("Müşterinin borcu bulunmamaktadır."), MessageKind::Positive);
        return;
    }
    if (!s.hata.isEmpty())
        showMessage(QStringLiteral("Hata : ") + s.hata, MessageKind::Attention);
    const Rapor r = rapor(s, cariKod, firmaUnvan, plasiyer ? s.kosul : QString());
    if (onizle)
        onizle(r);
    else
        RaporCizici::onizle(r, parent);
}

QString bolgeListesiSorgusu()
{
    return QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU");
}

const QStringList &araliklar()
{
    static const QStringList a = {QStringLiteral("[-60..0]"),  QStringLiteral("[1..15]"),  QStringLiteral("[16..30]"),
                                  QStringLiteral("[31..45]"),  QStringLiteral("[46..90]"), QStringLiteral("[91..360]")};
    return a;
}

} // namespace Yaslandirma
