#pragma once
#include <QList>
#include <QString>

#include <array>

class Connection;

// The discount chain and the order totals. Discounts compound: a line's net unit price is
// brutfiyat × Π(1 − iskN/100); the three general discounts of the order act on top of the
// line discounts, and VAT is charged on what remains after all of them. Nothing is rounded.
namespace SiparisToplam {

using SatirIskontolari = std::array<double, 6>; // isk1..isk6, percentages
using GenelIskontolar = std::array<double, 3>;  // genel_isk1o..genel_isk3o, percentages

struct Kalem {
    double brutfiyat = 0;
    double miktar = 0;
    SatirIskontolari isk{};
    double kdvOrani = 0;
};

struct Toplamlar {
    double brut = 0;         // brut_toplam
    double iskonto = 0;      // iskonto: line and general discounts together
    double kdv = 0;          // kdv
    double genelToplam = 0;  // genel_toplam = brut - iskonto + kdv
    double satirIskonto = 0; // line discounts alone
    std::array<double, 3> genelIskTutar{}; // genel_isk1t..genel_isk3t
    double araToplam() const { return brut - iskonto; }
};

double satirCarpani(const SatirIskontolari &isk);
double genelCarpan(const GenelIskontolar &genel);

// The totals from the four sums of an order's lines.
Toplamlar toplamlar(double brut, double iskonto, double kdv, double satirIskonto, const GenelIskontolar &genel);
// The totals of lines held in memory.
Toplamlar hesapla(const QList<Kalem> &kalemler, const GenelIskontolar &genel);

// Sums the lines of the order in the ordering database and writes the totals and the
// general discount amounts into its header. DbError when a statement fails.
Toplamlar yenile(Connection &db, int siparisNo);

// The profit grade "A".."H" of an order from its net and purchase totals. An order with no
// net total has no margin and grades "H".
QString karPuani(double netToplam, double alisToplam);

} // namespace SiparisToplam
