#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Connection;

// One advertisement as a place's store holds it; the texts are cut to the store's field sizes.
struct BannerSatiri {
    int INCKEYNO = 0;
    QImage RESIM;      // decoded by the worker
    QString ARAMATEXT; // up to 100 characters
    QString MARKA;     // up to 30
    QString LINK;      // up to 300
    QString ISLINK;    // 1: "A" search, "W" web address

    static constexpr int kAramaUzunlugu = 100;
    static constexpr int kMarkaUzunlugu = 30;
    static constexpr int kLinkUzunlugu = 300;
};

// The three places. The banners keep their rows in ascending key order, the footer in
// descending.
enum class BannerKonum { Sol, Sag, Alt };

// "L", "R"; empty for the footer.
QString konumKodu(BannerKonum konum);

// A place's in-memory store with a cursor that moves like a dataset's: a move past the last
// row stays there and sets eof, a move before the first stays there.
class BannerDeposu
{
public:
    explicit BannerDeposu(bool azalan = false) : m_azalan(azalan) {}

    // Adds a row at its key's place in the store's order.
    void ekle(BannerSatiri satir);
    void bosalt();

    int adet() const { return int(m_satirlar.size()); }
    bool bos() const { return m_satirlar.isEmpty(); }
    bool eof() const { return m_eof; }
    int konum() const { return m_konum; }
    // The row under the cursor; nullptr when the store is empty.
    const BannerSatiri *gecerli() const;
    const QList<BannerSatiri> &satirlar() const { return m_satirlar; }

    void ilk();
    void sonraki();
    void onceki();
    // The rotation's move: back to the first row once a move ran past the last, else on.
    void dondur();

private:
    QList<BannerSatiri> m_satirlar;
    bool m_azalan;
    int m_konum = 0;
    bool m_eof = true;
};

// The statements a loader sends for a place, as sent.
QString bannerSayimSorgusu(BannerKonum konum);
QString bannerSayfaSorgusu(BannerKonum konum);
QStringList bannerSorgulari();

// Page calls for n current rows: 1 up to 10, else n / 10 + 1 (the last may come back empty).
int bannerSayfaSayisi(int adet);

// A row read from the server into the store's form; false when the picture is not a JPEG
// that decodes, in which case the row is left out.
bool bannerSatiriOku(int inckeyno, const QByteArray &resim, const QString &arama, const QString &marka,
                     const QString &link, const QString &islink, BannerSatiri *satir);

// The loader's work on its own connection: counts the current rows of the place, reads them
// page by page into the store (emptied first) and leaves the store on its first row. Errors
// go on as exceptions; the rows appended before stay. durdur, when set, is asked before
// each page; sayfaOkundu hears the position of each page call.
void bannerYukle(Connection &db, BannerKonum konum, BannerDeposu &depo, const std::function<bool()> &durdur = {},
                 const std::function<void(int ipos)> &sayfaOkundu = {});
