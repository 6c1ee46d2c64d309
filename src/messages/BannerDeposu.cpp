/*
 * Keeps each place's ads in an ordered in-memory list with a dataset-like cursor, and provides the
 * server loader that fills that list. bannerYukle empties the store and counts the current rows.
 * It then calls the paging procedure in steps of 10, decodes each row's JPEG, adds the rows that
 * decode in key order, and rewinds the cursor. The rotation calls dondur on the loaded store.
 */
#include "BannerDeposu.h"

#include "Statement.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

QString konumKodu(BannerKonum konum)
{
    switch (konum) {
    case BannerKonum::Sol: return QStringLiteral("L");
    case BannerKonum::Sag: return QStringLiteral("R");
    case BannerKonum::Alt: break;
    }
    return {};
}

void BannerDeposu::ekle(BannerSatiri satir)
{
    // upper_bound with an order-aware comparator puts equal keys after the existing ones.
    // Ascending [3,7] plus 5 gives [3,5,7]. Descending [9,4] plus 6: 6>9 is false and 6>4 is true,
    // so the row goes in at index 1, giving [9,6,4].
    const auto yer = std::upper_bound(m_satirlar.begin(), m_satirlar.end(), satir.INCKEYNO,
                                      [this](int key, const BannerSatiri &s) {
                                          return m_azalan ? key > s.INCKEYNO : key < s.INCKEYNO;
                                      });
    m_satirlar.insert(yer, std::move(satir));
    // Only the first row resets the cursor and clears eof. Later inserts leave m_konum as an
    // index, even if rows shift under it.
    if (m_satirlar.size() == 1) {
        m_konum = 0;
        m_eof = false;
    }
}

void BannerDeposu::bosalt()
{
    m_satirlar.clear();
    m_konum = 0;
    // An emptied store reads as eof.
    m_eof = true;
}

const BannerSatiri *BannerDeposu::gecerli() const
{
    return m_satirlar.isEmpty() ? nullptr : &m_satirlar[m_konum];
}

void BannerDeposu::ilk()
{
    m_konum = 0;
    m_eof = m_satirlar.isEmpty();
}

void BannerDeposu::sonraki()
{
    // At the last row the cursor stays put and only eof is set. With 3 rows at konum 2, the result
    // is konum 2 with eof true.
    if (m_konum + 1 < m_satirlar.size()) {
        ++m_konum;
        m_eof = false;
    } else {
        m_eof = true;
    }
}

void BannerDeposu::onceki()
{
    if (m_konum > 0)
        --m_konum;
    m_eof = m_satirlar.isEmpty();
}

void BannerDeposu::dondur()
{
    // With 2 rows starting at konum 0, successive calls give 1, then 1 with eof set, then 0 again.
    if (m_eof)
        ilk();
    else
        sonraki();
}

QString bannerSayimSorgusu(BannerKonum konum)
{
    // The DATEADD/DATEDIFF pair truncates GETDATE() to midnight, so a row ending earlier today
    // still counts. The footer query has no KONUM filter.
    if (konum == BannerKonum::Alt)
        return QStringLiteral("SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() \n"
                              "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))");
    return QStringLiteral("SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() \n"
                          "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM");
}

QString bannerSayfaSorgusu(BannerKonum konum)
{
    // IPOS is the offset of the first row in the page.
    return konum == BannerKonum::Alt ? QStringLiteral("EXEC ap_GetFooterTr :IPOS")
                                     : QStringLiteral("EXEC ap_GetBannerTr :KONUM,:IPOS");
}

QStringList bannerSorgulari()
{
    return {bannerSayimSorgusu(BannerKonum::Sol), bannerSayfaSorgusu(BannerKonum::Sol),
            bannerSayimSorgusu(BannerKonum::Alt), bannerSayfaSorgusu(BannerKonum::Alt)};
}

int bannerSayfaSayisi(int adet)
{
    // Examples: 0 gives 0 calls, 10 gives 1, 11 gives 2, and 20 gives 3 (the third call returns
    // empty).
    if (adet <= 0)
        return 0;
    return adet <= 10 ? 1 : adet / 10 + 1;
}

bool bannerSatiriOku(int inckeyno, const QByteArray &resim, const QString &arama, const QString &marka,
                     const QString &link, const QString &islink, BannerSatiri *satir)
{
    // QBuffer needs a non-const QByteArray, so the picture bytes are copied first.
    QByteArray veri = resim;
    QBuffer buffer(&veri);
    buffer.open(QIODevice::ReadOnly);
    // The format is fixed: a picture of another kind would show where the server has JPEGs only.
    QImageReader okuyucu(&buffer, "jpeg");
    okuyucu.setDecideFormatFromContent(false);
    QImage img;
    if (!okuyucu.read(&img) || img.isNull())
        return false;
    satir->INCKEYNO = inckeyno;
    satir->RESIM = std::move(img);
    // The texts are cut to the store's field sizes; ISLINK keeps only its first character.
    satir->ARAMATEXT = arama.left(BannerSatiri::kAramaUzunlugu);
    satir->MARKA = marka.left(BannerSatiri::kMarkaUzunlugu);
    satir->LINK = link.left(BannerSatiri::kLinkUzunlugu);
    satir->ISLINK = islink.left(1);
    return true;
}

void bannerYukle(Connection &db, BannerKonum konum, BannerDeposu &depo, const std::function<bool()> &durdur,
                 const std::function<void(int)> &sayfaOkundu)
{
    // Emptying the store first means that after an exception it holds only rows added during this
    // run.
    depo.bosalt();
    const bool banner = konum != BannerKonum::Alt;
    Statement sayim(db, bannerSayimSorgusu(konum));
    if (banner)
        sayim.bindText(QStringLiteral("KONUM"), konumKodu(konum));
    sayim.open();
    // An empty count result counts as 0, which means no page calls are made.
    const int adet = sayim.isEmpty() ? 0 : sayim.result().rows.first().value(0).toInt();
    const int sayfalar = bannerSayfaSayisi(adet);
    for (int p = 0; p < sayfalar; ++p) {
        // The stop check runs only between pages, so a page that has started is always read to its
        // end.
        if (durdur && durdur())
            break;
        Statement q(db, bannerSayfaSorgusu(konum));
        if (banner)
            q.bindText(QStringLiteral("KONUM"), konumKodu(konum));
        q.bindInt(QStringLiteral("IPOS"), p * 10);
        q.open();
        if (sayfaOkundu)
            sayfaOkundu(p * 10);
        for (; !q.eof(); q.next()) {
            BannerSatiri s;
            if (bannerSatiriOku(q.integer(QStringLiteral("INCKEYNO")), q.value(QStringLiteral("RESIM")).toByteArray(),
                                q.text(QStringLiteral("ARAMATEXT")), q.text(QStringLiteral("MARKA")),
                                q.text(QStringLiteral("LINK")), q.text(QStringLiteral("ISLINK")), &s))
                depo.ekle(std::move(s));
        }
    }
    // This leaves the cursor on the first row, with eof true when nothing decoded.
    depo.ilk();
}
