#include "VadeHesabi.h"

#include <QLocale>

#include <cmath>

int VadeHesabi::yuvarla(double deger)
{
    const double alt = std::floor(deger);
    const double fark = deger - alt;
    if (fark > 0.5)
        return int(alt) + 1;
    if (fark < 0.5)
        return int(alt);
    return std::fmod(alt, 2.0) == 0 ? int(alt) : int(alt) + 1;
}

void VadeHesabi::hesapla(VadeSatiri &s)
{
    m_toplam += s.tutar;
    s.toplam = m_toplam;
    m_agirlik += gunFarki(m_baz, s.vade) * s.tutar;
    s.gun = yuvarla(m_agirlik / m_toplam);
    s.ortVade = m_baz.addDays(s.gun);
    m_son = s;
}

bool VadeHesabi::ekle(const QDate &vade, double tutar)
{
    if (!(tutar > 0) || !vade.isValid())
        return false;
    VadeSatiri s;
    s.no = ++m_sonNo;
    s.vade = vade;
    s.tutar = tutar;
    hesapla(s);
    m_satirlar << s;
    return true;
}

void VadeHesabi::yenidenHesapla()
{
    m_toplam = 0;
    m_agirlik = 0;
    // With no row left the results keep their last values.
    for (VadeSatiri &s : m_satirlar)
        hesapla(s);
}

void VadeHesabi::sil(int index)
{
    if (index < 0 || index >= m_satirlar.size())
        return;
    m_satirlar.removeAt(index);
    yenidenHesapla();
}

void VadeHesabi::bazDegistir(const QDate &baz)
{
    m_baz = baz;
    yenidenHesapla();
}

void VadeHesabi::temizle()
{
    m_satirlar.clear();
    m_toplam = 0;
    m_agirlik = 0;
    m_son.reset();
}

VadeGirdisi vadeTutariOku(const QString &metin)
{
    VadeGirdisi g;
    const QString t = metin.trimmed();
    if (t.isEmpty()) {
        g.hata = QStringLiteral("Tutar boş olamaz. Lütfen bir tutar giriniz.");
        return g;
    }
    bool ok = false;
    double v = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) {
        g.hata = QStringLiteral("Tutar sayı olmalıdır: \"%1\"").arg(t);
        return g;
    }
    if (v < 0) {
        g.hata = QStringLiteral("Tutar eksi olamaz.");
        return g;
    }
    g.tutar = v;
    return g;
}

VadeGirdisi vadeTarihiOku(const QString &metin)
{
    VadeGirdisi g;
    g.tarih = QDate::fromString(metin.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!g.tarih.isValid())
        g.hata = QStringLiteral("Geçersiz tarih: \"%1\". Tarihi gün.ay.yıl (GG.AA.YYYY) olarak giriniz.").arg(metin.trimmed());
    return g;
}
