#include "HizliSiparis.h"

#include "Connection.h"
#include "SepeteUrunEkle.h"
#include "SiparisEkleKurallari.h"
#include "Statement.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace HizliSiparis {

namespace {

bool sayiGibi(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+([.,]\\d+)*$"));
    return re.match(s).hasMatch();
}

// Lower case with the Turkish letters written plainly, for comparing column titles.
QString sade(const QString &s)
{
    QString t = s.trimmed().toLower();
    static const QString tr = QStringLiteral("ıişğüöçâî");
    static const QString en = QStringLiteral("iisguocai");
    for (QChar &ch : t) {
        if (const qsizetype i = tr.indexOf(ch); i >= 0)
            ch = en[i];
    }
    // the dotted capital İ lowers to i + a combining dot
    t.remove(QChar(0x0307));
    return t.simplified();
}

Satir alanlardan(const QStringList &alanlar)
{
    QStringList dolu;
    for (const QString &a : alanlar) {
        if (!a.trimmed().isEmpty())
            dolu << a.trimmed();
    }
    Satir s;
    s.kod = dolu.value(0);
    s.miktar = dolu.size() > 1 ? dolu[1] : QStringLiteral("1");
    s.miktarYazili = dolu.size() > 1;
    return s;
}

} // namespace

std::optional<Satir> satirAyir(const QString &satir)
{
    const QString t = satir.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Cells of a spreadsheet arrive split by tabs; a semicolon is the list separator of
    // Turkish locale CSV. Both leave commas to decimal quantities.
    if (t.contains(u'\t'))
        return alanlardan(t.split(u'\t'));
    if (t.contains(u';'))
        return alanlardan(t.split(u';'));

    Satir s;
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    const QStringList parcalar = t.split(bosluk);
    if (parcalar.size() > 1 && sayiGibi(parcalar.last())) {
        s.kod = t.left(t.lastIndexOf(parcalar.last())).trimmed();
        while (s.kod.endsWith(u','))
            s.kod.chop(1);
        s.kod = s.kod.trimmed();
        s.miktar = parcalar.last();
        s.butunKod = t;
        return s;
    }
    if (parcalar.size() == 1 && t.contains(u',')) {
        const qsizetype i = t.indexOf(u',');
        s.kod = t.left(i).trimmed();
        s.miktar = t.mid(i + 1).trimmed();
        s.miktarYazili = !s.miktar.isEmpty();
        if (s.miktar.isEmpty())
            s.miktar = QStringLiteral("1");
        return s;
    }
    s.kod = t;
    s.miktar = QStringLiteral("1");
    s.miktarYazili = false;
    return s;
}

bool kodBasligiMi(const QString &metin)
{
    static const QStringList basliklar = {QStringLiteral("kod"),       QStringLiteral("kodu"),
                                          QStringLiteral("stok kodu"), QStringLiteral("urun kodu"),
                                          QStringLiteral("parca no"),  QStringLiteral("parca kodu"),
                                          QStringLiteral("code"),      QStringLiteral("part no"),
                                          QStringLiteral("oem"),       QStringLiteral("oem no")};
    return basliklar.contains(sade(metin));
}

bool miktarBasligiMi(const QString &metin)
{
    static const QStringList basliklar = {QStringLiteral("miktar"), QStringLiteral("adet"),
                                          QStringLiteral("qty"),    QStringLiteral("quantity"),
                                          QStringLiteral("miktari"), QStringLiteral("adedi")};
    const QString m = sade(metin);
    for (const QString &b : basliklar) {
        if (m == b || m.startsWith(b + u' ') || m.endsWith(u' ' + b))
            return true;
    }
    return false;
}

bool baslikMi(const Satir &satir)
{
    return miktarBasligiMi(satir.miktar)
           || ((!satir.miktarYazili || !sayiGibi(satir.miktar)) && kodBasligiMi(satir.kod));
}

QList<Satir> metniAyir(const QString &metin)
{
    QList<Satir> satirlar;
    const QStringList parcalar = metin.split(u'\n');
    for (qsizetype i = 0; i < parcalar.size(); ++i) {
        std::optional<Satir> s = satirAyir(parcalar[i]);
        if (!s || baslikMi(*s))
            continue;
        s->kaynakSatiri = int(i + 1);
        satirlar << *s;
    }
    return satirlar;
}

QList<Eslesme> kodlariEsle(Connection &db, const QStringList &kodlar, const QString &cariKodu)
{
    QList<Eslesme> sonuc(kodlar.size());
    if (kodlar.isEmpty())
        return sonuc;
    Statement q(db, QStringLiteral("EXEC ap_HizliSiparisEsle :KODLAR,:CARIKOD"));
    q.bindText(QStringLiteral("KODLAR"),
               QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(kodlar)).toJson(QJsonDocument::Compact)))
        .bindText(QStringLiteral("CARIKOD"), cariKodu)
        .open();
    for (; !q.eof(); q.next()) {
        const int sira = q.integer(QStringLiteral("SIRA"));
        if (sira < 0 || sira >= sonuc.size())
            continue;
        Eslesme &e = sonuc[sira];
        const QString tur = q.text(QStringLiteral("ESLESME"));
        e.durum = tur == QLatin1String("TAM")    ? Eslesme::Bulundu
                  : tur == QLatin1String("ADAY") ? Eslesme::Secilecek
                                                 : Eslesme::Bulunamadi;
        Urun u;
        u.stokKodu = q.text(QStringLiteral("STOK_KODU"));
        u.stokAdi = q.text(QStringLiteral("STOK_ADI"));
        u.kodTuru = q.integer(QStringLiteral("KOD_TURU"));
        u.listeFiat = q.number(QStringLiteral("LISTE_FIAT"));
        u.netFiat = q.number(QStringLiteral("NETMALIYET"));
        u.stokDurum = q.text(QStringLiteral("STOK_DURUM"));
        u.minSiparis = q.integer(QStringLiteral("BR1_PAYDA"));
        u.koliAdedi = q.integer(QStringLiteral("BR2_PAYDA"));
        u.birim = q.text(QStringLiteral("OLCU_BR1"));
        e.urunler << u;
    }
    return sonuc;
}

Karar satirKarari(const Urun &urun, const QString &miktar, const std::optional<double> &mevcut, KoliSecimi koli,
                  MevcutSecimi mevcutSecimi, const QLocale &locale)
{
    namespace K = SiparisEkleKurallari;
    Karar k;
    k.sonuc = Karar::Reddedildi;
    k.sepette = mevcut.has_value();
    if (urun.listeFiat == 0) {
        k.mesaj = TSepeteEkleme::sifirFiyatMesaji();
        return k;
    }
    K::Girdi g;
    g.miktar = miktar;
    g.minSiparis = urun.minSiparis;
    g.koliAdedi = urun.koliAdedi;
    g.birim = urun.birim;
    const K::Karar d = K::onayla(g, locale);
    if (d.sonuc == K::Karar::Sessiz) {
        k.mesaj = miktarSifirMesaji();
        return k;
    }
    if (d.sonuc == K::Karar::Reddedildi) {
        k.mesaj = d.mesaj;
        return k;
    }
    k.koliSorusu = d.koliSor;
    k.miktar = koli == KoliSecimi::Tamamla ? d.koliMiktari : d.miktar;
    if (k.koliSorusu)
        k.mesaj = d.soru;
    if (!mevcut) {
        k.sonuc = Karar::Eklenecek;
        k.sepetMiktari = k.miktar;
        return k;
    }
    k.sepetMiktari = mevcutSecimi == MevcutSecimi::Ekle ? *mevcut + k.miktar : k.miktar;
    if (!K::minimumKatiMi(k.sepetMiktari, urun.minSiparis)) {
        k.mesaj = K::minimumKatMesaji();
        return k;
    }
    k.sonuc = Karar::Guncellenecek;
    return k;
}

QList<PadSatiri> satirlariEsle(Connection &db, const QList<Satir> &satirlar, const QString &cariKodu)
{
    QStringList kodlar;
    for (const Satir &s : satirlar)
        kodlar << s.kod;
    QHash<int, qsizetype> butun; // line -> index of its whole text among the codes
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        if (!satirlar[i].butunKod.isEmpty()) {
            butun.insert(int(i), kodlar.size());
            kodlar << satirlar[i].butunKod;
        }
    }
    const QList<Eslesme> eslesmeler = kodlariEsle(db, kodlar, cariKodu);

    QList<PadSatiri> pad;
    pad.reserve(satirlar.size());
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        PadSatiri p;
        p.girdi = satirlar[i];
        p.eslesme = eslesmeler[i];
        if (p.eslesme.durum != Eslesme::Bulundu && butun.contains(int(i))) {
            const Eslesme &e = eslesmeler[butun[int(i)]];
            if (e.durum == Eslesme::Bulundu) {
                p.girdi.kod = p.girdi.butunKod;
                p.girdi.miktar = QStringLiteral("1");
                p.eslesme = e;
            }
        }
        p.girdi.butunKod.clear();
        p.secilen = p.eslesme.durum == Eslesme::Bulundu ? 0 : -1;
        pad << p;
    }
    return pad;
}

void kararlariVer(Connection &db, const QString &cariKodu, QList<PadSatiri> &satirlar, const QLocale &locale,
                  SepetMiktarlari *sepet)
{
    SepetMiktarlari yerel;
    SepetMiktarlari &okunan = sepet ? *sepet : yerel;
    // What the basket holds of an item, as the earlier lines leave it.
    SepetMiktarlari sepette;
    for (PadSatiri &p : satirlar) {
        const Urun *u = p.urun();
        if (!u) {
            p.karar = {};
            p.karar.sonuc = p.eslesme.durum == Eslesme::Secilecek ? Karar::UrunSecilecek : Karar::Bulunamadi;
            p.karar.mesaj = p.eslesme.durum == Eslesme::Secilecek ? QStringLiteral("Birden çok ürün: birini seçiniz.")
                                                                  : bulunamadiMesaji();
            continue;
        }
        auto it = sepette.find(u->stokKodu);
        if (it == sepette.end()) {
            auto o = okunan.find(u->stokKodu);
            if (o == okunan.end()) {
                const std::optional<SepetSatiri> row = sepetSatiriBul(db, cariKodu, u->stokKodu);
                o = okunan.insert(u->stokKodu, row ? std::optional<double>(row->miktar) : std::nullopt);
            }
            it = sepette.insert(u->stokKodu, *o);
        }
        p.karar = satirKarari(*u, p.girdi.miktar, *it, p.koli, p.mevcut, locale);
        if (p.karar.sonuc == Karar::Eklenecek || p.karar.sonuc == Karar::Guncellenecek)
            *it = p.karar.sepetMiktari;
    }
}

QList<int> sepeteYaz(Connection &db, const SepetOturum &oturum, const QList<PadSatiri> &satirlar)
{
    QList<int> yazilan;
    runInTransaction(db, [&] {
        for (qsizetype i = 0; i < satirlar.size(); ++i) {
            const PadSatiri &p = satirlar[i];
            const Urun *u = p.urun();
            if (!u || (p.karar.sonuc != Karar::Eklenecek && p.karar.sonuc != Karar::Guncellenecek))
                continue;
            const std::optional<SepetSatiri> row = sepetSatiriBul(db, oturum.cariKodu, u->stokKodu);
            if (row) {
                // The row keeps its discount, note and special price, as the dialog keeps them.
                const double miktar = p.mevcut == MevcutSecimi::Degistir ? p.karar.miktar : row->miktar + p.karar.miktar;
                sepetSatiriGuncelle(db, oturum, row->inckeyno, {u->stokKodu, miktar, row->cepIsk, row->spNot, row->ozelFiyat});
            } else {
                sepeteSatirEkle(db, oturum, {u->stokKodu, p.karar.miktar, 0, QString(), 0});
            }
            yazilan << int(i);
        }
    });
    return yazilan;
}

QString sonucMetni(Karar::Sonuc sonuc)
{
    switch (sonuc) {
    case Karar::Eklenecek:
        return QStringLiteral("Eklenecek");
    case Karar::Guncellenecek:
        return QStringLiteral("Güncellenecek");
    case Karar::Reddedildi:
        return QStringLiteral("Eklenemez");
    case Karar::UrunSecilecek:
        return QStringLiteral("Ürün seçiniz");
    case Karar::Bulunamadi:
        return QStringLiteral("bulunamadı");
    }
    return {};
}

QString bulunamadiMesaji()
{
    return QStringLiteral("bulunamadı");
}

QString miktarSifirMesaji()
{
    return QStringLiteral("Miktar sıfırdan büyük olmalıdır.");
}

} // namespace HizliSiparis
