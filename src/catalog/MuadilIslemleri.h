#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class Connection;

// Equivalent and complementary groups: the rules of the windows that show and maintain
// them, apart from the widgets.

// What a double-click (or Enter) on a cell of the search grid does, by the field its column
// is bound to.
enum class AramaHucreEylemi { Yok, Resim, Muadil, Tamamlayici, Sepet };
// img: the row's IMG value; the picture column opens the pictures only when it is "1".
AramaHucreEylemi aramaHucreEylemi(const QString &kolonAlani, const QVariant &img);

// The equivalents window's order check of one row.
enum class MuadilMiktarSonucu { Tamam, KatDegil, Bos };
// Both are rounded up; a minimum below 1 counts as 1.
MuadilMiktarSonucu muadilMiktarKontrol(double miktar, double minimum);
inline const QString MuadilKatMesaji = QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");

// The TAMAMLAYICI criterion of a search for a group's members: " ('A1','B2')", each code
// turned for the ERP and quoted; empty for no members.
QString tamamlayiciKriteri(const QStringList &stokKodlari);
// The member codes of a complementary group.
QStringList tamamlayiciUyeleri(Connection &db, int tamamlayiciId);

// Equivalent groups. muadilYap gives the codes one new group id and answers it; the id is
// taken and written in one transaction, so two users making groups at once get two ids.
// idAlindi, when set, is told the id before it is written.
int muadilYap(Connection &db, const QStringList &stokKodlari, const std::function<void(int)> &idAlindi = {});
void muadildenCikar(Connection &db, const QStringList &stokKodlari);

// Complementary groups. A group needs a name; a member a stock code of at most 35
// characters that exists in tb_stoksabit. A refused row is not written and false (or 0)
// is answered.
constexpr int TamamlayiciKodUzunlugu = 35;
int tamamlayiciGrupEkle(Connection &db, const QString &aciklama);
bool tamamlayiciGrupDegistir(Connection &db, int tamamlayiciId, const QString &aciklama);
void tamamlayiciGrupSil(Connection &db, int tamamlayiciId);
bool tamamlayiciUyeGecerli(Connection &db, const QString &stokKodu);
bool tamamlayiciUyeEkle(Connection &db, int tamamlayiciId, const QString &stokKodu);
bool tamamlayiciUyeDegistir(Connection &db, qint64 inckeyno, const QString &stokKodu);
void tamamlayiciUyeSil(Connection &db, qint64 inckeyno);
