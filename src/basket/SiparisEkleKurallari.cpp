#include "SiparisEkleKurallari.h"

#include <cmath>
#include <limits>

namespace SiparisEkleKurallari {

QString minimumKatMesaji()
{
    return QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");
}

QString iskontoKisitMesaji(int iskontoKisit)
{
    return QStringLiteral("En Fazla Yapabileceğiniz iskonto ") + QString::number(iskontoKisit) + QStringLiteral(" dır.");
}

QString koliSorusu(int koliAdedi, const QString &birim)
{
    return QStringLiteral("Ürünün Kolisi ") + QString::number(koliAdedi) + QLatin1Char(' ') + birim
           + QStringLiteral(" Koliye tamamlamak istermisiniz..");
}

QString miktarGecersizMesaji()
{
    return QStringLiteral("Miktar 1 ile 2.147.483.647 arasında bir tam sayı olmalıdır.");
}

QString iskontoAralikMesaji()
{
    return QStringLiteral("Cep iskonto 0 ile 100 arasında olmalıdır.");
}

QString ozelFiyatGecersizMesaji()
{
    return QStringLiteral("Özel fiyat sıfır ya da pozitif bir tutar olmalıdır.");
}

double round2(double value)
{
    const double scaled = value * 100.0;
    const double allowance = 1e-9 * std::max(1.0, std::fabs(scaled));
    return std::round(scaled + (scaled < 0 ? -allowance : allowance)) / 100.0;
}

namespace {

QString sade(QString text, const QLocale &locale)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1String("TL"), Qt::CaseInsensitive))
        text.chop(2);
    text = text.trimmed();
    // A group separator the locale writes as a no-break space is typed as a plain one.
    if (locale.groupSeparator().trimmed().isEmpty())
        text.remove(QLatin1Char(' '));
    return text;
}

} // namespace

std::optional<double> sayiOku(const QString &text, const QLocale &locale)
{
    const QString t = sade(text, locale);
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double d = locale.toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

Miktar miktarOku(const QString &text, const QLocale &locale)
{
    const QString t = sade(text, locale);
    if (t.isEmpty())
        return {Miktar::SifirAlti, 0};
    bool ok = false;
    const qlonglong n = locale.toLongLong(t, &ok);
    if (ok) {
        if (n <= 0)
            return {Miktar::SifirAlti, n};
        if (n > std::numeric_limits<qint32>::max())
            return {Miktar::Gecersiz, 0};
        return {Miktar::Gecerli, n};
    }
    // Not a whole number: a negative or zero fraction still only keeps the dialog open.
    const double d = locale.toDouble(t, &ok);
    if (ok && std::isfinite(d) && d <= 0)
        return {Miktar::SifirAlti, 0};
    return {Miktar::Gecersiz, 0};
}

bool koliTamamlamaSorulur(double miktar, int koliAdedi)
{
    if (koliAdedi < 2 || miktar == koliAdedi)
        return false;
    const auto tavan = static_cast<qint64>(std::ceil(miktar));
    return tavan % koliAdedi != 0 && miktar / koliAdedi >= 0.5;
}

double koliyeTamamla(double miktar, int koliAdedi)
{
    if (koliAdedi <= 0)
        return miktar;
    return std::ceil(miktar / koliAdedi) * koliAdedi;
}

bool minimumKatiMi(double miktar, double minSiparis)
{
    const auto min = static_cast<qint64>(std::ceil(minSiparis));
    if (min <= 0)
        return true;
    return static_cast<qint64>(std::ceil(miktar)) % min == 0;
}

double iskontodanFiyat(double netFiat, double iskonto)
{
    return round2((100.0 - iskonto) * netFiat / 100.0);
}

std::optional<double> fiyattanIskonto(double netFiat, double fiyat)
{
    if (netFiat == 0)
        return std::nullopt;
    return round2(100.0 - fiyat * 100.0 / netFiat);
}

bool iskontoAralikta(double iskonto)
{
    return iskonto >= 0 && iskonto <= 100;
}

Karar onayla(const Girdi &g, const QLocale &locale)
{
    Karar k;
    const auto red = [&k](const QString &mesaj) {
        k.sonuc = Karar::Reddedildi;
        k.mesaj = mesaj;
        return k;
    };

    const Miktar m = miktarOku(g.miktar, locale);
    if (m.durum == Miktar::SifirAlti)
        return k;
    if (m.durum == Miktar::Gecersiz)
        return red(miktarGecersizMesaji());
    const double q = double(m.deger);

    const std::optional<double> cep = sayiOku(g.cepIsk, locale);
    if (!cep || !iskontoAralikta(*cep))
        return red(iskontoAralikMesaji());
    const std::optional<double> ozel = sayiOku(g.ozelFiyat, locale);
    if (!ozel || *ozel < 0)
        return red(ozelFiyatGecersizMesaji());

    if (!minimumKatiMi(q, g.minSiparis))
        return red(minimumKatMesaji());
    if (g.cepIskKisit && *cep > g.iskontoKisit)
        return red(iskontoKisitMesaji(g.iskontoKisit));

    k.sonuc = Karar::Yaz;
    k.miktar = q;
    k.koliSor = koliTamamlamaSorulur(q, g.koliAdedi);
    k.koliMiktari = k.koliSor ? koliyeTamamla(q, g.koliAdedi) : q;
    if (k.koliSor)
        k.soru = koliSorusu(g.koliAdedi, g.birim);
    k.cepIsk = *cep;
    k.ozelFiyat = *ozel;
    return k;
}

} // namespace SiparisEkleKurallari
