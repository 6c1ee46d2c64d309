#pragma once
#include <QColor>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

class Connection;
class Statement;
class QAbstractItemModel;
class QModelIndex;

// How the product grids present a row: cell hints, colours and number formats. Plain
// functions of the row's values; the ones that need the server take the connection and run
// their statement on every call (nothing is cached).

// ---- values -------------------------------------------------------------------------

// A cell value as a number: NULL, an empty text or a text that is no number give nothing
// (the value "cannot be compared"). Texts are read with a dot or a comma as the decimal.
std::optional<double> sayiDegeri(const QVariant &deger);

// A number in one of the grid formats ",0.00;-,0.00", ",0.00 TL;-,0.00 TL", ",0.;-,0.",
// "###,##0.00", "#,##0." and their like: sections split by ";" (positive;negative), ","
// asks for thousands separators, the zeros after "." are the decimals, other characters
// are kept as written. Separators are the locale's.
QString sayiBicimle(double deger, const QString &bicim, const QLocale &locale = QLocale());
// The format a search grid field is shown with (case-insensitive field name); empty for
// fields shown as they come.
QString alanBicimi(const QString &alan);
// The format a column of a grid model shows its numbers with: the column's own, else its
// field's (alanBicimi); empty for a model that is no SatirKaynagi or a column without one.
// A sorting or filtering proxy is looked through (while it has a row to map).
QString kolonBicimi(const QAbstractItemModel *model, int column);
// The cell of the innermost model behind any proxies (sorting, filtering) a grid shows.
QModelIndex kaynakHucresi(const QModelIndex &index);
// A number the way the locale writes it by default: no thousands separators, as many
// decimals as it has.
QString genelSayi(double deger, const QLocale &locale = QLocale());

// ---- cell hints ---------------------------------------------------------------------

// The dealer's status hint; 3ARA takes the current text of the call-us legend label.
// Empty for an unknown code.
QString stokDurumBayiIpucu(const QString &kod, const QString &arayinizYazisi);
// The salesman's status hint for a stock: pending supplier orders, a lone CR, pending
// customer orders, from the ERP order lines. Errors go to the caller.
QString stokDurumPlasiyerIpucu(Connection &db, const QString &stokKodu);
// Adds to q the statement of the open supplier (G, tedarikci) or customer (C) order lines
// of a stock on the ERP order lines, bound by :STOKKODU; the supplier form also answers the
// last order date.
void acikSiparisSorgusu(Statement &q, bool tedarikci);
// The two parts of it from what the statements returned (nullopt: no row).
struct AcikSiparis {
    QString tarih;
    QString miktar;
};
QString stokDurumPlasiyerMetni(const std::optional<AcikSiparis> &tedarikci,
                               const std::optional<QString> &musteriMiktari);
// Each of the two lines alone; empty without a row.
QString tedarikciSiparisMetni(const std::optional<AcikSiparis> &tedarikci);
QString musteriSiparisMetni(const std::optional<QString> &musteriMiktari);
// The hint of the second status column.
QString stokDurum2Ipucu();

// Equivalents: the search grid's hint follows the MuadilVarYok setting, the basket's not.
QString muadilIpucu(const QVariant &deger, bool muadilVarYok);
QString sepetMuadilIpucu(const QVariant &deger);
QString tamamlayiciIpucu(const QVariant &deger);
QString kampanyaIpucu(const QVariant &deger);
QString stokIconIpucu(const QVariant &deger);

// The item's note (ap_GetStokBilgi); any error gives an empty text.
QString stokNotIpucu(Connection &db, const QString &stokKodu);
// The factory stock text (ap_TedarikciStokAciklama); errors go to the caller.
QString fabrikaStokIpucu(Connection &db, const QString &stokKodu, bool plasiyer);

// The list price hint: the discount chain, then the net prices. oranlar are rates 1..7.
QString listeFiyatIpucu(const std::array<double, 7> &oranlar, double netMaliyet, double kdvNetMaliyet,
                        const QLocale &locale = QLocale());
// The sales price hint: the VAT-inclusive net price.
QString satisFiyatIpucu(double kdvNetMaliyet, const QLocale &locale = QLocale());

// The order approval grid's lock column: the lock reason unless the row is unlocked ("H").
QString kilitIpucu(const QVariant &kilitli, const QVariant &kilitSebep);

// ---- colours ------------------------------------------------------------------------

struct HucreRenkleri {
    QColor zemin;
    QColor yazi;
};
// Balance cells: above 0 green with black text, else red with white text; nothing for a
// value that cannot be compared.
std::optional<HucreRenkleri> bakiyeRenkleri(const QVariant &deger);
// Balance columns of the search and basket grids (stok_bakiye .. stok_bakiye3, any case).
bool bakiyeAlani(const QString &alan);

enum class SatirStili { IlkSatir, SonrakiSatir, Kampanya, Renk1, Renk2 };
// The style of a search grid row: alternating, then campaign, RENK1, RENK2, later rules
// winning; a flag that cannot be compared leaves the style as it was.
SatirStili satirStili(int satir, const QVariant &kampanya, const QVariant &renk1, const QVariant &renk2);
