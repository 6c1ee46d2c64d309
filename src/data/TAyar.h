#pragma once
#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

class Connection;
class TProperties;

// One shipping place: caption SUBE_ADI; Deger is SUBE_KODU followed directly by DEPO_KODU
// as texts (branch 2, warehouse 10 gives "210"); DepoKodu is the choice's integer tag.
struct TSube {
    QString SubeAdi;
    QString Deger;
    int SubeKodu = 0;
    int DepoKodu = 0;
};

// One entry of a salesman choice box: value and description.
struct TPlasiyerSecenek {
    QString Kod;
    QString Aciklama;
};

// The salesman's card.
struct TTemsilci {
    QString Aciklama; // the salesman's name
    QString CepTel;
    QString Email;
};

// The server settings of tb_ayarlar that do not go into the profile. Read once after login.
class TAyar
{
public:
    QString websiteadresi;
    QString katalogAdresi;
    QString SeriNo;
    QString Versiyon;
    bool SeriOtomatik = false;
    bool MuhasebeOnay = false;
    bool Yaslandirma = false;
    bool SiparisUyarisi = false;
    int YaziHizi = 0;
    bool WebOem = false;
    int BannerSure = 0;
    int BannerLeftTekrar = 0;
    int BannerRightTekrar = 0;
    int FootherTekrar = 0;
    bool FooterIsActive = false;
    int YYaziTekrar = 0;
    bool SiparisBakiyeGorunsun = false;

    // Columns that only switch controls of the main window, kept for it to apply.
    bool AyarBulundu = false;   // a settings row was read
    bool IsKatalog = false;     // ISKATALOG: the catalogue button is visible
    QString KatalogName;        // KATALOG_NAME: its caption
    QString PrgBilgi;           // PRG_BILGI: the sixth status bar panel
    std::optional<quint32> Renk1; // RENK1/RENK2 as Windows colour values (0x00BBGGRR);
    std::optional<quint32> Renk2; // unset: the grid's default colour
    bool MusteriIsim = false;   // MUSTERIISIM: the customer name bar is shown
    bool YuruyenYazi = false;   // YURUYENYAZI: the scrolling news line runs
    QByteArray PosImage;        // POS_IMAGE: PNG of the "Sanal Pos Duyuru" page; empty when NULL
    bool FiyatSekmesi = false;  // FIYATSEKMESI: the product information panel is shown
    bool UstBanner = false;     // USTBANNER: the two banners rotate
    QList<TSube> Subeler;       // the shipping places, loaded at IS_COKLUSUBE's turn

    // Interval of the banner and footer timers.
    int BannerAralikMs() const { return BannerSure * 1000; }
};

// Reads the first row of tb_ayarlar into the profile and the settings, column by column in
// the table's order. No row: nothing changes. A missing column or a failing statement
// throws DbError (naming the column) and leaves both objects as they were.
void AyarYukle(Connection &db, TProperties &profile, TAyar &ayar);

// The rate of a currency; 0 when it has no row.
double DovizKuruGetir(Connection &db, int dovizId);

// The rate as the currency panels show it: "##.0000" with the locale's decimal separator
// (0 gives ".0000").
QString DovizKuruMetni(double kur, const QLocale &locale = QLocale());

// The shipping places: from TB_SUBELER when the distributor has several branches, else
// from the settings row itself.
QList<TSube> SubeYukle(Connection &db, bool cokluSube);

// Every distinct non-empty salesman code of the customer table, in code order.
QList<TPlasiyerSecenek> PlasiyerListesiYukle(Connection &db);

// The card of a salesman code; nothing when the code is not registered.
std::optional<TTemsilci> TemsilciYukle(Connection &db, const QString &plasiyerKodu);
