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

// The amount with 15 significant digits, written out without an exponent: just under 10^15
// the digits round up to a 16-digit whole number, which the general form would write as
// "1e+15". Always with a decimal point; trailing zeros of the fraction dropped.
QString onbesHane(double tutar)
{
    const QString e = QString::number(tutar, 'e', 14); // d.dddddddddddddde±XX
    const qsizetype ek = e.indexOf(QLatin1Char('e'));
    const QString rakamlar = e.left(1) + e.mid(2, ek - 2);
    const int us = e.mid(ek + 1).toInt();
    QString tam, kesir;
    if (us >= 0) {
        tam = rakamlar.left(us + 1).leftJustified(us + 1, QLatin1Char('0'));
        kesir = rakamlar.mid(us + 1);
    } else {
        tam = QStringLiteral("0");
        kesir = QString(-us - 1, QLatin1Char('0')) + rakamlar;
    }
    while (kesir.endsWith(QLatin1Char('0')))
        kesir.chop(1);
    return tam + QLatin1Char('.') + (kesir.isEmpty() ? QStringLiteral("00") : kesir);
}

} // namespace

std::optional<QString> yaziIleTutar(double tutar, int bicim)
{
    if (bicim < 0 || bicim > 2 || !std::isfinite(tutar) || tutar < 0 || tutar >= 1e15)
        return std::nullopt;

    const QString metin = onbesHane(tutar);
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
