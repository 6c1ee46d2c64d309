#pragma once
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// One payment of the due date calculator and what it makes of the rows up to it.
struct VadeSatiri {
    int no = 0;       // entry number since the window opened; not reused after a delete
    QDate vade;
    double tutar = 0;
    double toplam = 0; // running total of the amounts up to this row
    int gun = 0;       // amount-weighted average days from the base date up to this row
    QDate ortVade;     // base date + gun ("Adat Tarihi")
};

// The weighted average due date of a set of payments, in memory. Each row carries the
// running figures of the rows before it, in entry order.
class VadeHesabi
{
public:
    explicit VadeHesabi(const QDate &baz = QDate::currentDate()) : m_baz(baz) {}

    QDate baz() const { return m_baz; }
    const QList<VadeSatiri> &satirlar() const { return m_satirlar; }
    double toplam() const { return m_toplam; }
    // The last computed row; nothing before the first one.
    const std::optional<VadeSatiri> &son() const { return m_son; }

    // Appends a payment; an amount of 0 or less adds nothing (false).
    bool ekle(const QDate &vade, double tutar);
    // Deletes the row at that position and recomputes the rest from the first.
    void sil(int index);
    // A new base date: every row is recomputed with it.
    void bazDegistir(const QDate &baz);
    void temizle();

    // Days of v − b (negative before the base date) and S / T rounded, halves to even.
    static int gunFarki(const QDate &baz, const QDate &vade) { return int(baz.daysTo(vade)); }
    static int yuvarla(double deger);

private:
    void hesapla(VadeSatiri &s);
    void yenidenHesapla();

    QDate m_baz;
    QList<VadeSatiri> m_satirlar;
    int m_sonNo = 0;
    double m_toplam = 0; // T
    double m_agirlik = 0; // S, sum of amount × days
    std::optional<VadeSatiri> m_son;
};

// What the user typed, checked: the amount (Turkish or plain digits, "1.250,50" or "1250.5")
// or the date (dd.MM.yyyy). The error text is what the window shows.
struct VadeGirdisi {
    double tutar = 0;
    QDate tarih;
    QString hata;
};
VadeGirdisi vadeTutariOku(const QString &metin);
VadeGirdisi vadeTarihiOku(const QString &metin);
