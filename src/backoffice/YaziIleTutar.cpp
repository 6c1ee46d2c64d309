#include "YaziIleTutar.h"

#include <array>
#include <cmath>

namespace {

const std::array<const char *, 10> kBirler = {"", "BİR", "İKİ", "ÜÇ", "DÖRT", "BEŞ", "ALTI", "YEDİ", "SEKİZ", "DOKUZ"};
const std::array<const char *, 10> kOnlar = {"", "ON", "YİRMİ", "OTUZ", "KIRK", "ELLİ", "ALTMIŞ", "YETMİŞ", "SEKSEN",
                                             "DOKSAN"};
const std::array<const char *, 6> kOlcekler = {"KATRİLYON", "TRİLYON", "MİLYAR", "MİLYON", "BİN", ""};

QString birler(QChar c) { return QString::fromUtf8(kBirler[std::size_t(c.digitValue())]); }
QString onlar(QChar c) { return QString::fromUtf8(kOnlar[std::size_t(c.digitValue())]); }

QString grupYazisi(QStringView uc)
{
    QString s;
    if (uc[0] == QLatin1Char('1'))
        s += QStringLiteral("YÜZ");
    else if (uc[0] != QLatin1Char('0'))
        s += birler(uc[0]) + QStringLiteral("YÜZ");
    s += onlar(uc[1]) + birler(uc[2]);
    return s;
}

} // namespace

std::optional<QString> yaziIleTutar(double tutar, int bicim)
{
    if (bicim < 0 || bicim > 2 || !std::isfinite(tutar) || tutar < 0 || tutar >= 1e15)
        return std::nullopt;

    // The shortest form with 15 significant digits; below 10^-4 it turns to an exponent,
    // which is no lira and no kuruş.
    QString metin = QString::number(tutar, 'g', 15);
    if (metin.contains(QLatin1Char('e')))
        metin = QStringLiteral("0.00");
    else if (!metin.contains(QLatin1Char('.')))
        metin += QStringLiteral(".00");
    const qsizetype nokta = metin.indexOf(QLatin1Char('.'));
    const QString tam = metin.left(nokta).rightJustified(18, QLatin1Char('0'));
    const QString kesir = metin.mid(nokta + 1, 2).leftJustified(2, QLatin1Char('0'));

    QString lira;
    for (int g = 0; g < 6; ++g) {
        QString kelime = grupYazisi(QStringView(tam).mid(g * 3, 3));
        if (!kelime.isEmpty())
            kelime += QString::fromUtf8(kOlcekler[std::size_t(g)]);
        if (g == 4 && kelime == QStringLiteral("BİRBİN"))
            kelime = QStringLiteral("BİN");
        lira += kelime;
    }
    const QString kurus = onlar(kesir[0]) + birler(kesir[1]);

    switch (bicim) {
    case 0:
        return lira + QStringLiteral(".TL / ") + kurus + QStringLiteral(".KR ");
    case 1:
        return lira + QStringLiteral(".TL ");
    default:
        return kurus + QStringLiteral(".KR ");
    }
}
