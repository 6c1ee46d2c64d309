#include "KolonDuzeni.h"

#include "Statement.h"

namespace {

KolonTanimi satir(const char *kl, const char *baslik, QStringList arama, QStringList sepet = {})
{
    return KolonTanimi{QLatin1String(kl), QString::fromUtf8(baslik), 0, true, std::move(arama), std::move(sepet)};
}

KolonTanimi iskonto(int no, const QString &arama, const QString &sepet)
{
    return KolonTanimi{QStringLiteral("kl_isk%1").arg(no), {}, no, true, {arama}, {sepet}};
}

} // namespace

const QList<KolonTanimi> &kolonTanimlari()
{
    static const QList<KolonTanimi> tablo = [] {
        QList<KolonTanimi> t = {
            satir("kl_resim", "Resim", {QStringLiteral("IMG"), QStringLiteral("STOK_IMG")}),
            satir("kl_stok_kodu", "Stok Kodu", {QStringLiteral("stok_kodu")}),
            satir("kl_stok_adi", "Ürün Adı", {QStringLiteral("stok_adi")}),
            satir("kl_marka", "Marka", {QStringLiteral("Marka")}),
            satir("kl_arac", "Araç", {QStringLiteral("arac_marka")}),
            satir("kl_ureticikodu", "Üretici Kodu", {QStringLiteral("uretici_kodu")}, {QStringLiteral("uretici_kodu")}),
            satir("kl_muadil", "Muadil", {QStringLiteral("muadil")}),
            satir("kl_stoknot", "Stok Not", {QStringLiteral("STOKNOT")}),
            satir("kl_tamamlayici", "Tamamlayıcı ", {QStringLiteral("tamamlayici")}),
            satir("kl_birim", "Birim", {QStringLiteral("olcu_br1")}, {QStringLiteral("olcu_br1")}),
            satir("kl_min_siparisadet", "Min Sip. Adet", {QStringLiteral("br1_payda")}),
            satir("KL_KOLIADEDI", "Koli Adet", {QStringLiteral("br2_payda")}),
            satir("kl_stok_durumu", "Stok Durumu", {QStringLiteral("stok_durum")}, {QStringLiteral("stok_durum")}),
            satir("kl_bakiye", "Bakiye", {QStringLiteral("stok_bakiye")}, {QStringLiteral("STOK_BAKIYE")}),
            satir("kl_kampanya", "Kampanya", {QStringLiteral("KAMPANYA")}),
            satir("kl_liste_fiyati", "Liste Fiyatı", {QStringLiteral("LISTE_FIAT")}, {QStringLiteral("Liste_fiat")}),
            satir("kl_kampanya_fiyati", "Kampanya Fiyatı", {KampanyaFiyatiAlani}),
            satir("kl_dovizfiat", "Döviz Fiyatı", {QStringLiteral("DOV_FIAT")}),
            satir("kl_doviztipi", "Döviz Tipi", {QStringLiteral("DOVIZ_ACIKLAMA")}),
            iskonto(1, QStringLiteral("oran1"), QStringLiteral("ORAN1")),
            iskonto(2, QStringLiteral("oran2"), QStringLiteral("ORAN2")),
            iskonto(3, QStringLiteral("oran3"), QStringLiteral("ORAN3")),
            iskonto(4, QStringLiteral("oran4"), QStringLiteral("ORAN4")),
            iskonto(5, QStringLiteral("ORAN5"), QStringLiteral("ORAN5")),
            iskonto(6, QStringLiteral("ORAN6"), QStringLiteral("ORAN6")),
            iskonto(7, QStringLiteral("ORAN7"), QStringLiteral("ORAN7")),
            satir("kl_net_maliyet", "Net Maliyet", {QStringLiteral("netmaliyet")}, {QStringLiteral("NETMALIYET")}),
            satir("kl_kdv_dahil_net_maliyet", "KDV Dahil Net Maliyet", {QStringLiteral("KDVNETMALIYET")},
                  {QStringLiteral("KDVNETMALIYET"), QStringLiteral("KDVLINETTOPLAM")}),
            satir("kl_sizin_fiyatiniz", "Sizin Fiyatınız", {QStringLiteral("sizin_fiat")}),
            satir("kl_rafkodu", "Raf Kodu", {QStringLiteral("raf_kodu")}, {QStringLiteral("raf_kodu")}),
            satir("kl_TedarikciDurum", "", {QStringLiteral("TSTOKDURUM")}, {QStringLiteral("TSTOKDURUM")}),
        };
        t.last().ayardaVar = false;
        return t;
    }();
    return tablo;
}

QString KolonDuzeni::okumaSorgusu(bool plasiyer)
{
    return QStringLiteral(
               "SELECT kl_baslik,kl_carpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,kl_TedarikciDurum,kl_birim,"
               "kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,kl_ureticikodu,kl_stoknot,kl_isk1,kl_isk2,"
               "kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,kl_net_maliyet,kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,"
               "kl_muadil,kl_tamamlayici,kl_kampanya_fiyati,kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi,KL_KOLIADEDI \n")
           + (plasiyer ? QStringLiteral("from tb_plasiyer where plasiyer_giris_kodu=:kod")
                       : QStringLiteral("from tb_carisabit where cari_kod=:kod"));
}

KolonDuzeni KolonDuzeni::oku(Connection &db, bool plasiyer, const QString &cariKod, const QString &kullaniciKodu)
{
    // Bound, not pasted: the code reaches the server as a value.
    Statement q(db, okumaSorgusu(plasiyer));
    q.bindText(QStringLiteral("kod"), plasiyer ? kullaniciKodu : cariKod).open();

    KolonDuzeni d;
    if (q.isEmpty())
        return d;
    d.kayitVar = true;
    d.baslik = q.text(QStringLiteral("kl_baslik"));
    d.carpan = q.number(QStringLiteral("kl_carpan"));
    for (const KolonTanimi &k : kolonTanimlari())
        d.deger.insert(k.klKolon.toLower(), q.integer(k.klKolon));
    return d;
}

bool KolonDuzeni::gorunur(const QString &klKolon) const
{
    const int v = deger.value(klKolon.toLower(), 0);
    return v != 0 && v != 2;
}

QHash<QString, bool> KolonDuzeni::aramaKolonlari(int stokDurum) const
{
    QHash<QString, bool> h;
    for (const KolonTanimi &k : kolonTanimlari()) {
        const bool acik = gorunur(k.klKolon);
        for (const QString &alan : k.aramaAlanlari)
            h.insert(alan, acik);
    }
    if (gorunur(QStringLiteral("kl_stok_durumu"))) {
        if (stokDurum > 1)
            h.insert(QStringLiteral("stok_durum1"), true);
        if (stokDurum == 3)
            h.insert(QStringLiteral("stok_durum2"), true);
    }
    return h;
}

QHash<QString, bool> KolonDuzeni::sepetKolonlari() const
{
    QHash<QString, bool> h;
    for (const KolonTanimi &k : kolonTanimlari())
        for (const QString &kolon : k.sepetKolonlari)
            h.insert(kolon, gorunur(k.klKolon));
    return h;
}

bool KolonDuzeni::genelGrupGorunur() const
{
    return gorunur(QStringLiteral("kl_isk1")) || gorunur(QStringLiteral("kl_isk2")) || gorunur(QStringLiteral("kl_isk3"));
}

bool KolonDuzeni::satirGrupGorunur() const
{
    return gorunur(QStringLiteral("kl_isk4")) || gorunur(QStringLiteral("kl_isk5")) || gorunur(QStringLiteral("kl_isk6"));
}
