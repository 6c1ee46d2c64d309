#pragma once
#include "EmbeddedEngine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// The salesman analyses without their widgets: statements, how an empty code is passed, the
// default ranges, and the groupings the charts draw.
namespace SatisAnalizi {

QString siparisAnalizSorgusu();
QString siparisAnalizDetaySorgusu();
QString bildirimSorgusu();
QString sanalPosSorgusu();
QString primSorgusu();
QString plsMarkaSorgusu();
QString irsaliyeSorgusu();
QString cariMarkaSorgusu();
QString cariMarkaDetaySorgusu();
QString puanSorgusu();

// How a list passes an empty salesman code: as a database NULL, or not at all.
enum class BosKod { Null, Verilmez };
// The value to bind; nothing when the parameter is left without a value (then the list is
// not run: a statement with an unbound parameter cannot be opened).
std::optional<QVariant> kodDegeri(const QString &kod, BosKod kural);

// "Ocak" … "Aralık", the values 1 to 12.
QStringList ayAdlari();

struct Aralik {
    QDate baslangic;
    QDate bitis;
};
// The premium lists: the whole current year.
Aralik yilAraligi(const QDate &bugun);
// The card payments and the order analysis: today alone.
Aralik gunAraligi(const QDate &bugun);

// A figure summed per label, in the order the labels first appear (the chart's bars).
struct Seri {
    QStringList etiketler;
    QList<double> degerler;
};
Seri grupla(const ResultSet &rs, const std::function<QString(const QVariantList &)> &etiket, const QString &degerAlani);
// Label helpers: the month ("2026-03") and the day ("13.03") of a date field.
std::function<QString(const QVariantList &)> ayEtiketi(const ResultSet &rs, const QString &alan);
std::function<QString(const QVariantList &)> gunEtiketi(const ResultSet &rs, const QString &alan);
std::function<QString(const QVariantList &)> alanEtiketi(const ResultSet &rs, const QString &alan);

// The sum of a numeric field over the rows.
double toplam(const ResultSet &rs, const QString &alan);
// The rows whose field equals deger (case-insensitive, as the server compares codes).
ResultSet suz(const ResultSet &rs, const QString &alan, const QVariant &deger);

} // namespace SatisAnalizi
