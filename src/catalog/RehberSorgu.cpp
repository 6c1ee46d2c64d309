#include "RehberSorgu.h"

#include "AppError.h"
#include "ErpText.h"
#include "SqlText.h"

#include <array>

namespace {

using K = TRehberKolon;

QList<TRehberKolon> stokKolonlari()
{
    return {K{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 80},
            K{QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 200},
            K{QStringLiteral("grup_kodu"), QStringLiteral("Grup Kodu"), 80},
            K{QStringLiteral("kod_1"), QStringLiteral("Kod 1"), 80},
            K{QStringLiteral("kod_2"), QStringLiteral("Kod 2"), 80}};
}

QList<TRehberKolon> acikSepetKolonlari(const std::array<int, 7> &w)
{
    return {K{QStringLiteral("cari_kodu"), QStringLiteral("Cari Kod"), w[0]},
            K{QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), w[1]},
            K{QStringLiteral("ilce"), QStringLiteral("ilçe"), w[2]},
            K{QStringLiteral("il"), QStringLiteral("İl"), w[3]},
            K{QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), w[4]},
            K{QStringLiteral("KALEMADET"), QStringLiteral("Adedi"), w[5]},
            K{QStringLiteral("TUTAR"), QStringLiteral("Tutarı"), w[6]}};
}

QList<TRehberTanim> tanimlar()
{
    QList<TRehberTanim> t(RehberTuruSayisi);
    t[int(TRehberTuru::rbCari)] = {
        QStringLiteral("Cari Rehber"), QStringLiteral("VW_CARIBAKIYE where 1=1"), QStringLiteral("cari_kod"),
        {K{QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80},
         K{QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200},
         K{QStringLiteral("tel1"), QStringLiteral("Telefon"), 80},
         K{QStringLiteral("il"), QStringLiteral("İl"), 80},
         K{QStringLiteral("ilce"), QStringLiteral("İlçe"), 80},
         K{QStringLiteral("BAKIYE_R"), QStringLiteral("Bakiye"), 100},
         K{QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 40},
         K{QStringLiteral("Kosul_Kodu"), QStringLiteral("Koşul Kodu"), 80}},
        QStringLiteral("cari_kod"), QStringLiteral("cari_isim"), 950};
    t[int(TRehberTuru::rbStok)] = {
        QStringLiteral("Stok Rehber"), QStringLiteral("vw_liste where 1=1"), QStringLiteral("stok_kodu"),
        stokKolonlari(), QStringLiteral("stok_kodu"), QString(), 800};
    t[int(TRehberTuru::rbPlsAcikSepet)] = {
        QStringLiteral("Plasiyer Açık Sepet Rehberi"), QStringLiteral("vw_pls_aciksepet where 1=1"),
        QStringLiteral("cari_kodu"), acikSepetKolonlari({100, 400, 100, 100, 40, 40, 60}),
        QStringLiteral("cari_kodu"), QString(), 1100};
    t[int(TRehberTuru::rbTumAcikSepet)] = {
        QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi"), QStringLiteral("vw_pls_aciksepet where 1=1"),
        QStringLiteral("cari_kodu"), acikSepetKolonlari({80, 300, 100, 100, 40, 40, 60}),
        QStringLiteral("cari_kodu"), QString(), 950};
    t[int(TRehberTuru::rbMusteriAcikSepet)] = {
        QStringLiteral("Tüm Açık Sepet Rehberi"), QStringLiteral("vw_musteri_aciksepet where 1=1"),
        QStringLiteral("cari_kodu"),
        {K{QStringLiteral("cari_kodu"), QStringLiteral("Cari Kod"), 80},
         K{QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 300},
         K{QStringLiteral("ilce"), QStringLiteral("ilçe"), 100},
         K{QStringLiteral("il"), QStringLiteral("İl"), 100},
         K{QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 40},
         K{QStringLiteral("KAYITTARIH"), QStringLiteral("Son Ekleme"), 80},
         K{QStringLiteral("KALEMADET"), QStringLiteral("Adedi"), 40},
         K{QStringLiteral("TUTAR"), QStringLiteral("Tutarı"), 70}},
        QStringLiteral("cari_kodu"), QString(), 1100};
    t[int(TRehberTuru::rbBekleyenSip)] = {
        QStringLiteral("Bekleyen Sipariş Rehberi"), QStringLiteral("VW_SIPARIS_TESLIM where 1=1"), QStringLiteral("sipno"),
        {K{QStringLiteral("sipno"), QStringLiteral("Sipariş No"), 120},
         K{QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 100},
         K{QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 220},
         K{QStringLiteral("Tarih"), QStringLiteral("Tarih"), 100}},
        QStringLiteral("TARIH DESC"), QStringLiteral("tarih"), 700};
    t[int(TRehberTuru::rbMusteriSiparis)] = {
        QStringLiteral("Müşteri Sipariş Rehberi"), QStringLiteral("VW_MUSTERI_SIPARIS where 1=1"),
        QStringLiteral("FATIRS_NO"),
        {K{QStringLiteral("FATIRS_NO"), QStringLiteral("Sipariş No"), 120},
         K{QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kodu"), 100},
         K{QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 220},
         K{QStringLiteral("TARIH"), QStringLiteral("Tarih"), 100}},
        QStringLiteral("TARIH DESC"), QStringLiteral("TARIH"), 700};
    QList<TRehberKolon> muadil = stokKolonlari();
    muadil << K{QStringLiteral("MUADIL_GRUP"), QStringLiteral("Muadil Grup"), 80};
    t[int(TRehberTuru::rbMuadil)] = {
        QStringLiteral("Muadil Rehberi"), QStringLiteral("vw_liste where 1=1"), QStringLiteral("MUADIL_GRUP"), muadil,
        QStringLiteral("MUADIL_GRUP"), QStringLiteral("stok_adi"), 800};
    t[int(TRehberTuru::rbTamamlayici)] = {
        QStringLiteral("Tamamlayıcı Rehberi"), QStringLiteral("TB_TAMAMLAYICI_URUN WHERE 1=1"),
        QStringLiteral("TAMAMLAYICI_ID"),
        {K{QStringLiteral("TAMAMLAYICI_ID"), QStringLiteral("Tamamlayıcı ID"), 100},
         K{QStringLiteral("ACIKLAMA"), QStringLiteral("Tamamlayıcı Grubu"), 300}},
        QStringLiteral("TAMAMLAYICI_ID"), QStringLiteral("ACIKLAMA"), 500};
    t[int(TRehberTuru::rbMusteri)] = {
        QStringLiteral("Cari Rehber"), QStringLiteral("VW_CARI where 1=1"), QStringLiteral("cari_kod"),
        {K{QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80},
         K{QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200},
         K{QStringLiteral("KOSUL_KODU"), QStringLiteral("Koşul Kodu"), 80}},
        QStringLiteral("cari_kod"), QStringLiteral("cari_isim"), 580};
    t[int(TRehberTuru::rbMarka)] = {
        QStringLiteral("Marka Rehberi"), QStringLiteral("VW_MARKA where 1=1"), QStringLiteral("MARKA"),
        {K{QStringLiteral("MARKA"), QStringLiteral("MARKA"), 300}}, QString(), QStringLiteral("MARKA"), 700};
    return t;
}

} // namespace

QString RehberTuruAdi(TRehberTuru tur)
{
    static const char *const adlar[] = {"rbCari",           "rbStok",        "rbPlsAcikSepet", "rbTumAcikSepet",
                                        "rbMusteriAcikSepet", "rbBekleyenSip", "rbMusteriSiparis", "rbMuadil",
                                        "rbTamamlayici",    "rbMusteri",     "rbMarka"};
    static_assert(std::size(adlar) == RehberTuruSayisi);
    return QString::fromLatin1(adlar[int(tur)]);
}

const TRehberTanim &RehberTanimi(TRehberTuru tur)
{
    static const QList<TRehberTanim> t = tanimlar();
    return t[int(tur)];
}

TRehberSorgu::TRehberSorgu(const TRehberTanim &tanim)
    : TableName(tanim.TableName), ReturnField(tanim.ReturnField), SortField(tanim.SortField)
{
    for (const TRehberKolon &k : tanim.Kolonlar)
        Alanlar << k.Alan;
}

void TRehberSorgu::KisitEkle(const QStringList &sListKisit)
{
    for (const QString &line : sListKisit)
        fKisit += line;
}

int DenetimKarakterliFiltre(const QStringList &filtreler)
{
    for (int i = 0; i < filtreler.size(); ++i)
        for (const QChar c : filtreler[i])
            if (c.category() == QChar::Other_Control)
                return i;
    return -1;
}

QString DenetimKarakteriMesaji(const QString &kutuBasligi)
{
    return QStringLiteral("\"%1\" kutusundaki metinde görünmeyen bir denetim karakteri var (çoğu zaman yapıştırılan "
                          "metinden gelir). Kutuyu temizleyip aradığınızı yeniden yazınız.")
        .arg(kutuBasligi);
}

QStringList TRehberSorgu::Satirlar(const QStringList &filtreler) const
{
    if (const int i = DenetimKarakterliFiltre(filtreler); i >= 0)
        throw AppError(DenetimKarakteriMesaji(Alanlar.value(i)));
    QStringList lines;
    lines << QStringLiteral("select ") + Alanlar.join(QLatin1Char(',')) + QStringLiteral(" from ") + TableName;
    for (int i = 0; i < Alanlar.size(); ++i) {
        const QString text = filtreler.value(i);
        if (text.isEmpty())
            continue;
        const QString pattern = sqlQuote(QLatin1Char('%') + ErpKarakterCevir(text) + QLatin1Char('%'));
        lines << QStringLiteral(" and dbo.af_EngChange(") + Alanlar[i] + QStringLiteral(",'') LIKE dbo.af_EngChange(")
                     + pattern + QStringLiteral(",'')");
    }
    if (!fKisit.isEmpty())
        lines << fKisit;
    if (!SortField.isEmpty())
        lines << QStringLiteral(" ORDER BY ") + SortField;
    return lines;
}

QString AcikSepetPlasiyerKisiti(const QString &plasiyerGirisKodu)
{
    return QStringLiteral("and plasiyer_kodu=") + sqlQuote(plasiyerGirisKodu);
}

QString AyniCariKisiti(const QString &ayniCari)
{
    return QStringLiteral("AND AYNICARI <> '' AND AYNICARI =") + sqlQuote(ayniCari);
}
