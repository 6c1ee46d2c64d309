#include "AramaKriterleri.h"
#include "Statement.h"

bool AramaKriterleri::vrtkontrol() const
{
    for (const QString *s : {&metin, &ana.aciklama, &alt1.aciklama, &alt2.aciklama, &marka, &aracModel, &grupKodu,
                             &orjinalKodu, &aracMarka, &muadil, &tamamlayici})
        if (!s->isEmpty())
            return true;
    return durumIndex >= 0 || kmp || yeni || ldYedek;
}

QList<QPair<QString, QVariant>> AramaKriterleri::parametreler(const QString &cariKod, bool plasiyer) const
{
    // A criterion that is not set goes as the empty text, never NULL: the procedure tests it against ''.
    const auto secili = [](int index, const QString &deger) { return nonNullText(index >= 0 ? deger : QString()); };
    return {
        {QStringLiteral("METIN"), nonNullText(metin)},
        {QStringLiteral("MARKA"), nonNullText(marka)},
        {QStringLiteral("CARIKOD"), nonNullText(cariKod)},
        {QStringLiteral("ANAGRUP"), nonNullText(anaIndex > 0 ? ana.deger + QLatin1Char('%') : QString())},
        {QStringLiteral("ALTGRUP1"), secili(alt1Index, alt1.deger)},
        {QStringLiteral("ALTGRUP2"), secili(alt2Index, alt2.deger)},
        {QStringLiteral("ARACMARKA"), nonNullText(aracMarka)},
        {QStringLiteral("ARACMODEL"), nonNullText(aracModel)},
        {QStringLiteral("MUADIL"), nonNullText(muadil)},
        {QStringLiteral("TAMAMLAYICI"), nonNullText(tamamlayici)},
        {QStringLiteral("STOKDURUM"), secili(durumIndex, durum.deger)},
        {QStringLiteral("KMP"), kmp},
        {QStringLiteral("YENI"), yeni},
        {QStringLiteral("ISPLASIYER"), plasiyer},
    };
}

QString aramaCagrisi(const QString &prosedur)
{
    return QStringLiteral("EXEC ") + prosedur
           + QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                            ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
}

QString AramaKriterleri::bulunamadiMesaji() const
{
    QString m;
    if (!marka.isEmpty())
        m += marka + QStringLiteral(" Markalı ");
    if (kmp)
        m += QStringLiteral(" Kampanyalı ");
    if (yeni)
        m += QStringLiteral(" Yeni ");
    if (!metin.isEmpty())
        m += QLatin1Char(' ') + metin + QStringLiteral(" aramalı ");
    if (!m.isEmpty())
        m += QStringLiteral(" ürün bulunamadı.. ");
    return m;
}

QString AramaKriterleri::ozet() const
{
    QString s;
    const auto parca = [&s](const char *etiket, const QString &deger) {
        if (!deger.isEmpty())
            s += QString::fromUtf8(etiket) + deger + QStringLiteral("} ");
    };
    parca("[Hızlı Arama]->{", metin);
    parca("[Araç Marka]->{", aracMarka);
    parca("[Araç Model]->{", aracModel);
    if (durumIndex > 0)
        parca("[Stok Durumu]->{", durum.aciklama);
    parca("[Tedarikçi]->{", marka);
    if (anaIndex > 0)
        parca("[Ana Ürün Grubu]->{", ana.aciklama);
    if (alt1Index >= 0)
        parca("[Alt Ürün Grubu 1]->{", alt1.aciklama);
    if (alt2Index >= 0)
        parca("[Alt Ürün Grubu 2]->{", alt2.aciklama);
    if (kmp)
        s += QStringLiteral("[Kampanya]->{x} ");
    if (yeni)
        s += QStringLiteral("[Yeni]->{x} ");
    parca("[Muadil]->{", muadil);
    parca("[Orjinal Kodu]->{", orjinalKodu);
    parca("[Grup Kodu]->{", grupKodu);
    return s;
}

AramaGecmisiKaydi AramaGecmisiKaydi::from(const AramaKriterleri &k)
{
    return {k.metin, k.kmp, k.yeni, k.durumIndex, k.marka, k.aracMarka, k.aracModel, k.orjinalKodu, k.grupKodu};
}

void AramaGecmisi::ekle(const AramaGecmisiKaydi &kayit)
{
    for (int i = 0; i < Boyut - 1; ++i)
        m_kayitlar[size_t(i)] = m_kayitlar[size_t(i + 1)];
    m_kayitlar[Boyut - 1] = kayit;
}

const AramaGecmisiKaydi &AramaGecmisi::geri()
{
    m_imlec = m_imlec == 0 ? Boyut - 1 : m_imlec - 1;
    return m_kayitlar[size_t(m_imlec)];
}

QString turkceBuyukHarf(const QString &text)
{
    QString s = text;
    s.replace(QChar(u'i'), QChar(u'İ'));
    s.replace(QChar(u'ı'), QChar(u'I'));
    return s.toUpper();
}
