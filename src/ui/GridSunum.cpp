/*
 * Turns grid cell values into the hint texts, number formats, colours and row styles the product
 * grids show. Most decisions start from sayiDegeri, which reads a cell as a number whether it
 * holds a number or a text with a dot or comma decimal. sayiBicimle applies a format by choosing
 * its positive or negative section and letting bolumYaz write it. kolonBicimi finds a column's
 * format by walking through proxies to the SatirKaynagi behind them. The server hints run their
 * statement on each call and share ilkDeger to read a single answer.
 */
#include "GridSunum.h"

#include "SatirKaynagi.h"
#include "StokDurum.h"
#include "Statement.h"

#include <QAbstractProxyModel>
#include <QHash>

#include <cmath>

namespace {

// Separates the lines of the multi-line hints; the list price hint uses two in a row to leave a
// blank line.
const QChar CR(u'\r');

// The first column of the first row, as text; empty when there is no row.
QString ilkDeger(const Rows &r)
{
    // An empty result, or one without columns, gives an empty text instead of reading a first row.
    if (r.isEmpty() || r.result().columns.isEmpty())
        return {};
    return r.result().rows.first().value(0).toString();
}

} // namespace

void acikSiparisSorgusu(Statement &q, bool tedarikci)
{
    // The supplier form answers the last order date as column 0 and the open quantity as column 1;
    // the customer form answers only the quantity, which ilkDeger reads as column 0.
    q.add(tedarikci ? QStringLiteral("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE "
                                     "(TBLSIPATRA.SUBE_KODU = 0)")
                    : QStringLiteral("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE "
                                     "(TBLSIPATRA.SUBE_KODU = 0)"));
    // G lines for the supplier, C lines for the customer; the parentheses opened here close in the
    // next fragment, so these add calls must stay together and in this order.
    q.add(tedarikci ? QStringLiteral("AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='G') AND ((((STHAR_GCMIK > "
                                     "FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))")
                    : QStringLiteral("AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > "
                                     "FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))"));
    // When L_YEDEK9 is -1, STHAR_GCMIK2 and KKMALF are compared against the FIRMA_ fields instead
    // of STHAR_GCMIK and STHAR_MALFISK.
    q.add(QStringLiteral("AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> "
                         "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))"));
    // A NULL C_YEDEK6 counts as empty, so only lines marked 'P' are left out; the caller binds
    // :STOKKODU.
    q.add(QStringLiteral("AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU"));
    // Grouping gives at most one row per stock, so the callers read only the first row.
    q.add(QStringLiteral("GROUP BY STOK_KODU"));
}

std::optional<double> sayiDegeri(const QVariant &deger)
{
    if (!deger.isValid() || deger.isNull())
        return std::nullopt;
    switch (deger.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        QString t = deger.toString().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        bool ok = false;
        double d = t.toDouble(&ok);
        // Commas become dots only after that fails, so "1,5" gives 1.5; "1,234.5" fails both ways
        // and gives nothing.
        if (!ok)
            d = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    // Other types use QVariant's own conversion; a type it cannot turn into a number gives
    // nothing.
    default: {
        bool ok = false;
        const double d = deger.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    }
}

namespace {

// One section of a format: the digit placeholders run from the first to the last of
// "#0,."; what stands before and after them is text. sifir tells whether the digits
// round to zero.
QString bolumYaz(const QString &bolum, double mutlak, const QLocale &locale, bool *sifir = nullptr)
{
    const auto yerTutucu = [](QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; };
    qsizetype bas = 0;
    // bas is the first placeholder and son is one past the last; for ",0.00 TL" the core is
    // ",0.00" and " TL" is kept as a suffix.
    while (bas < bolum.size() && !yerTutucu(bolum.at(bas)))
        ++bas;
    qsizetype son = bolum.size();
    while (son > bas && !yerTutucu(bolum.at(son - 1)))
        --son;
    const QString cekirdek = bolum.mid(bas, son - bas);

    int enAz = 0;
    int enCok = 0;
    // enAz counts the 0s after the point, which are always shown, and enCok counts the 0s and #s,
    // the most shown; for ",0." both are 0, so the value is written whole.
    const qsizetype nokta = cekirdek.indexOf(QLatin1Char('.'));
    for (qsizetype i = nokta + 1; nokta >= 0 && i < cekirdek.size(); ++i) {
        if (cekirdek.at(i) == u'0')
            ++enAz;
        if (cekirdek.at(i) == u'0' || cekirdek.at(i) == u'#')
            ++enCok;
    }

    QLocale l = locale;
    // A comma anywhere in the core turns the group separators on and no comma turns them off,
    // whatever the given locale had set.
    l.setNumberOptions(cekirdek.contains(QLatin1Char(',')) ? (l.numberOptions() & ~QLocale::OmitGroupSeparator)
                                                           : (l.numberOptions() | QLocale::OmitGroupSeparator));
    QString sayi = l.toString(mutlak, 'f', enCok);
    if (sifir)
        *sifir = std::round(mutlak * std::pow(10.0, enCok)) == 0;
    // Zeros beyond the required ones are dropped, then a bare decimal point; with "0.0#", 1.5 is
    // first written "1.50" and becomes "1.5", while 2 stays "2.0".
    if (enCok > enAz) {
        const QString ondalik = l.decimalPoint();
        for (int fazla = enCok - enAz; fazla > 0 && sayi.endsWith(QLatin1Char('0')); --fazla)
            sayi.chop(1);
        if (sayi.endsWith(ondalik))
            sayi.chop(ondalik.size());
    }
    // Prefix and suffix text are kept exactly as written around the formatted number.
    return bolum.left(bas) + sayi + bolum.mid(son);
}

} // namespace

QString sayiBicimle(double deger, const QString &bicim, const QLocale &locale)
{
    const QStringList bolumler = bicim.split(QLatin1Char(';'));
    // NaN is tested on its own because NaN >= 0 is false; both go through the first section.
    if (deger >= 0 || std::isnan(deger))
        return bolumYaz(bolumler.first(), std::fabs(deger), locale);
    // A missing or empty second section means the first section with the locale's minus sign in
    // front; a given one carries its own sign, as in "-,0.00".
    const bool kendiIsareti = bolumler.size() > 1 && !bolumler.at(1).isEmpty();
    bool sifir = false;
    // The section is given the absolute value; the sign comes only from the section text or the
    // prefix added below.
    const QString yazi = bolumYaz(kendiIsareti ? bolumler.at(1) : bolumler.first(), -deger, locale, &sifir);
    // A negative value that rounds to zero is written as zero, without a sign.
    if (sifir)
        return bolumYaz(bolumler.first(), 0, locale);
    return kendiIsareti ? yazi : locale.negativeSign() + yazi;
}

QString alanBicimi(const QString &alan)
{
    // Built once on the first call and shared afterwards; the keys are lower case.
    static const QHash<QString, QString> bicimler = [] {
        QHash<QString, QString> h;
        const QString tam = QStringLiteral(",0.;-,0.");
        for (const char *a : {"br1_payda", "br2_payda", "girismik", "cikismik", "stok_bakiye", "stok_bakiye1",
                              "stok_bakiye2", "stok_bakiye3", "oran1", "oran2", "oran3", "oran4", "oran5", "oran6",
                              "oran7"})
            h.insert(QLatin1String(a), tam);
        for (const char *a : {"dov_fiat", "liste_fiat"})
            h.insert(QLatin1String(a), QStringLiteral(",0.00;-,0.00"));
        for (const char *a : {"netmaliyet", "kdvnetmaliyet", "sizin_fiat"})
            h.insert(QLatin1String(a), QStringLiteral(",0.00 TL;-,0.00 TL"));
        return h;
    }();
    // The name is lowered to match the keys; an unknown field gives an empty format.
    return bicimler.value(alan.toLower());
}

QModelIndex kaynakHucresi(const QModelIndex &index)
{
    QModelIndex i = index;
    // Unwraps one proxy layer at a time until the model is no proxy; an invalid index has no model
    // and ends the loop at once.
    while (const auto *p = qobject_cast<const QAbstractProxyModel *>(i.model()))
        i = p->mapToSource(i);
    return i;
}

QString kolonBicimi(const QAbstractItemModel *model, int column)
{
    // A proxy maps columns only through a cell; without rows there is nothing to format.
    while (const auto *p = qobject_cast<const QAbstractProxyModel *>(model)) {
        // Row 0 serves only to map the column; when a filter hides every row, this index is
        // invalid and there is no format.
        const QModelIndex kaynak = p->mapToSource(p->index(0, column));
        if (!kaynak.isValid())
            return {};
        model = kaynak.model();
        column = kaynak.column();
    }
    const auto *k = dynamic_cast<const SatirKaynagi *>(model);
    if (!k)
        return {};
    const QString kendi = k->kolonBicimi(column);
    // The column's own format wins; only when it is empty is the field's format used.
    return kendi.isEmpty() ? alanBicimi(k->kolonAlani(column)) : kendi;
}

QString genelSayi(double deger, const QLocale &locale)
{
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    // FloatingPointShortest writes the fewest digits that read back as the same value, so 12.5
    // gives "12.5" and 10 gives "10".
    return l.toString(deger, 'f', QLocale::FloatingPointShortest);
}

QString stokDurumBayiIpucu(const QString &kod, const QString &arayinizYazisi)
{
    const StokDurumKodu *k = stokDurumKoduBul(kod);
    if (!k)
        return {};
    // 3ARA takes the legend label's current text, so the hint follows whatever the label shows.
    return k->kod == QLatin1String("3ARA") ? arayinizYazisi : k->bayiIpucu;
}

QString tedarikciSiparisMetni(const std::optional<AcikSiparis> &tedarikci)
{
    if (!tedarikci)
        return {};
    // Date and quantity are used exactly as the statement returned them, with no formatting.
    return QStringLiteral("Siparis Tarihi:") + tedarikci->tarih + QLatin1Char(' ') + tedarikci->miktar
           + QStringLiteral(" Adet");
}

QString musteriSiparisMetni(const std::optional<QString> &musteriMiktari)
{
    return musteriMiktari ? QStringLiteral("Müşteri Siparişi :") + *musteriMiktari + QStringLiteral(" Adet") : QString();
}

QString stokDurumPlasiyerMetni(const std::optional<AcikSiparis> &tedarikci,
                               const std::optional<QString> &musteriMiktari)
{
    // The CR is always present, so this text is never empty even when both parts are.
    return tedarikciSiparisMetni(tedarikci) + CR + musteriSiparisMetni(musteriMiktari);
}

QString stokDurumPlasiyerIpucu(Connection &db, const QString &stokKodu)
{
    std::optional<AcikSiparis> tedarikci;
    {
        Statement q(db);
        acikSiparisSorgusu(q, true);
        q.bindText(QStringLiteral("STOKKODU"), stokKodu).open();
        if (!q.isEmpty()) {
            const QVariantList &satir = q.result().rows.first();
            // Columns follow the supplier form of acikSiparisSorgusu: date first, quantity second.
            tedarikci = AcikSiparis{satir.value(0).toString(), satir.value(1).toString()};
        }
    }
    std::optional<QString> musteri;
    {
        Statement q(db);
        acikSiparisSorgusu(q, false);
        q.bindText(QStringLiteral("STOKKODU"), stokKodu).open();
        if (!q.isEmpty())
            musteri = ilkDeger(q);
    }
    return stokDurumPlasiyerMetni(tedarikci, musteri);
}

QString stokDurum2Ipucu()
{
    return QStringLiteral("Temin süresi minumum 15 gündür");
}

QString muadilIpucu(const QVariant &deger, bool muadilVarYok)
{
    const std::optional<double> d = sayiDegeri(deger);
    // 1 and 2 are the only values with a hint; without the setting both give the same text, and
    // any other value, including 0, gives none.
    if (d && *d == 1)
        return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut") : QStringLiteral("Muadili var");
    if (d && *d == 2)
        return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut değil") : QStringLiteral("Muadili var");
    return {};
}

QString sepetMuadilIpucu(const QVariant &deger)
{
    // The basket always tells in stock from out of stock.
    return muadilIpucu(deger, true);
}

QString tamamlayiciIpucu(const QVariant &deger)
{
    const std::optional<double> d = sayiDegeri(deger);
    return (d && *d > 0) ? QStringLiteral("Tamamlayıcısı var") : QString();
}

QString kampanyaIpucu(const QVariant &deger)
{
    const std::optional<double> d = sayiDegeri(deger);
    if (d && *d == 1)
        return QStringLiteral("Net Fiyat Kampanyası");
    if (d && *d == 2)
        return QStringLiteral("Yüzde Kampanyası");
    return {};
}

QString stokIconIpucu(const QVariant &deger)
{
    static const QHash<QString, QString> metinler = {
        {QStringLiteral("1"), QStringLiteral("Bu sene almış")},
        {QStringLiteral("2"), QStringLiteral("Geçen sene almış")},
        {QStringLiteral("3"), QStringLiteral("Sepette var")},
        {QStringLiteral("12"), QStringLiteral("Bu Sene ve geçen sene almış")},
        {QStringLiteral("13"), QStringLiteral("Bu Sene almış ve sepette var")},
        {QStringLiteral("23"), QStringLiteral("Geçen Sene almış ve sepette var")},
        {QStringLiteral("123"), QStringLiteral("Bu Sene, geçen sene almış ve sepette var")},
    };
    // The text is trimmed before lookup, so an integer 13 and " 13 " both find their entry; an
    // unlisted combination such as "21" gives an empty text.
    return metinler.value(deger.toString().trimmed());
}

QString stokNotIpucu(Connection &db, const QString &stokKodu)
{
    // Any exception from building, binding or opening the statement gives an empty note.
    try {
        Statement q(db, QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"));
        q.bindText(QStringLiteral("STOKKODU"), stokKodu).open();
        return ilkDeger(q);
    } catch (...) {
        return {};
    }
}

QString fabrikaStokIpucu(Connection &db, const QString &stokKodu, bool plasiyer)
{
    // No catch here, unlike stokNotIpucu.
    Statement q(db, QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"));
    q.bindText(QStringLiteral("STOKKODU"), stokKodu).bindBool(QStringLiteral("PLASIYERMI"), plasiyer).open();
    return ilkDeger(q);
}

QString listeFiyatIpucu(const std::array<double, 7> &oranlar, double netMaliyet, double kdvNetMaliyet,
                        const QLocale &locale)
{
    QString metin = QStringLiteral("İskonto : %");
    // Rates 1 to 3 are each followed by "+", rate 4 by nothing, and rates 5 to 7 are each preceded
    // by "+"; rates 10,5,0,2,3,0,0 give "%10+5+2+3".
    for (int i = 0; i < 3; ++i)
        if (oranlar[i] > 0)
            metin += genelSayi(oranlar[i], locale) + QLatin1Char('+');
    if (oranlar[3] > 0)
        metin += genelSayi(oranlar[3], locale);
    for (int i = 4; i < 7; ++i)
        if (oranlar[i] > 0)
            metin += QLatin1Char('+') + genelSayi(oranlar[i], locale);
    // Group separators and exactly two decimals: 1234.5 becomes "1,234.50" in an English locale.
    const QString tutar = QStringLiteral("###,##0.00");
    metin += QString(2, CR) + QStringLiteral("Net Fiyat : ") + sayiBicimle(netMaliyet, tutar, locale)
             + QStringLiteral(" TL") + CR + QStringLiteral("KDV'li Net Fiyat : ")
             + sayiBicimle(kdvNetMaliyet, tutar, locale) + QStringLiteral(" TL");
    return metin;
}

QString satisFiyatIpucu(double kdvNetMaliyet, const QLocale &locale)
{
    return sayiBicimle(kdvNetMaliyet, QStringLiteral("###,##0.00"), locale);
}

QString kilitIpucu(const QVariant &kilitli, const QVariant &kilitSebep)
{
    // Only exactly "H" counts as unlocked; any other value, an empty one included, shows the
    // reason.
    return kilitli.toString() == QLatin1String("H") ? QString() : kilitSebep.toString();
}

std::optional<HucreRenkleri> bakiyeRenkleri(const QVariant &deger)
{
    const std::optional<double> d = sayiDegeri(deger);
    if (!d)
        return std::nullopt;
    // Zero is not above 0, so it is painted red along with the negatives.
    if (*d > 0)
        return HucreRenkleri{QColor(121, 255, 121), QColor(Qt::black)};
    return HucreRenkleri{QColor(255, 91, 91), QColor(Qt::white)};
}

bool bakiyeAlani(const QString &alan)
{
    const QString a = alan.toLower();
    return a == QLatin1String("stok_bakiye") || a == QLatin1String("stok_bakiye1")
           || a == QLatin1String("stok_bakiye2") || a == QLatin1String("stok_bakiye3");
}

SatirStili satirStili(int satir, const QVariant &kampanya, const QVariant &renk1, const QVariant &renk2)
{
    SatirStili stil = (satir % 2 == 0) ? SatirStili::IlkSatir : SatirStili::SonrakiSatir;
    const auto acik = [](const QVariant &v) {
        const std::optional<double> d = sayiDegeri(v);
        return d && *d > 0;
    };
    // Later checks overwrite earlier ones, so RENK2 beats RENK1, which beats campaign; with
    // kampanya=1 and renk1=1 the style is Renk1.
    if (acik(kampanya))
        stil = SatirStili::Kampanya;
    if (acik(renk1))
        stil = SatirStili::Renk1;
    if (acik(renk2))
        stil = SatirStili::Renk2;
    return stil;
}
