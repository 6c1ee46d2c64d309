// What the distributor tells its users (banners, footers, announcements, news, notices) and
// the traces of their use (baskets, watch lists, searches, requests, sign-ins, collections
// and visits).
#include "DemoMedia.h"
#include "DemoReference.h"
#include "DemoWriter.h"
#include "Version.h"

#include <set>

namespace demo {

// Fills the banner, footer, notice, news and salesman notice tables. Each table's values are
// streamed in the order of its column list, and row() closes a row. r, forked from m_random with
// 2, is drawn on only for the news durations.
void Writer::writeMessages()
{
    DemoRandom r = m_random.fork(2);
    // Current rows run from start to end. Rows flagged expired get expiredStart to expiredEnd
    // instead. Start columns get a stamp at second 0, end columns a plain date.
    const QString start = stamp(day(10), 0);
    const QString end = date(m_today.addDays(30));
    const QString expiredStart = stamp(day(60), 0);
    const QString expiredEnd = date(day(20));

    BulkInsert &banner = table("TB_BANNER", {"KONUM", "RESIM", "ARAMATEXT", "MARKA", "LINK", "ISLINK",
                                             "BASLAMA_ZAMANI", "BITIS_ZAMANI"});
    // konum is L or R. Rows with tip "A" carry search text and/or a brand, rows with "W" carry a
    // link. grup picks the drawing passed to DemoMedia::banner, and expired selects the second
    // date range.
    const struct {
        const char *konum, *baslik, *alt, *arama, *marka, *link, *tip;
        int grup;
        bool expired;
    } banners[] = {
        {"L", "FREN GÜVENLİĞİ", "BREMBO DİSK VE BALATADA %15", "FREN", "Brembo", "", "A", 0, false},
        {"L", "PERİYODİK BAKIM", "MANN-FILTER FİLTRELER STOKTA", "FİLTRE", "Mann-Filter", "", "A", 1, false},
        {"L", "YENİ ÜRÜNLER", "HELLA FAR VE STOP LAMBALARI", "", "Hella", "", "A", 4, false},
        {"L", "TRİGER SETLERİ", "GATES VE DAYCO AYNI GÜN KARGO", "TRİGER", "", "", "A", 6, false},
        {"L", "YAZ KAMPANYASI", "KLİMA ÜRÜNLERİNDE %20", "KLİMA", "", "", "A", 7, true},
        {"R", "SANAL POS", "KREDİ KARTINA 9 TAKSİT", "", "", "https://odeme.velmora.com.tr/", "W", 8, false},
        {"R", "BOSCH BUJİ", "İRİDYUM SERİSİ GELDİ", "BUJİ", "Bosch", "", "A", 3, false},
        {"R", "ONLINE KATALOG", "KATALOG.VELMORA.COM.TR", "", "", "https://katalog.velmora.com.tr/", "W", 5, false},
        {"R", "SKF RULMAN", "TEKER RULMANINDA NET FİYAT", "RULMAN", "SKF", "", "A", 2, false},
    };
    // hue is shared by banners and footers. Each banner adds 40 (40, 80, … 360 for the ninth), and
    // the footers go on adding 50 from there (410, 460, 510).
    int hue = 0;
    for (const auto &b : banners) {
        banner << b.konum
               << DemoMedia::banner(QString::fromUtf8(b.baslik), QString::fromUtf8(b.alt), b.grup, hue += 40)
               << b.arama << b.marka << b.link << b.tip << (b.expired ? expiredStart : start)
               << (b.expired ? expiredEnd : end);
        banner.row();
    }

    BulkInsert &footer = table("TB_FOOTER", {"RESIM", "ARAMATEXT", "MARKA", "LINK", "ISLINK", "BASLAMA_ZAMANI",
                                             "BITIS_ZAMANI"});
    // The second footer has neither search text, brand nor link, so its tip is empty too.
    const struct {
        const char *yazi, *arama, *marka, *link, *tip;
    } footers[] = {
        {"VELMORA OTO YEDEK PARÇA - 0850 441 27 27 - WWW.VELMORA.COM.TR", "", "", "https://www.velmora.com.tr", "W"},
        {"SAAT 16:00'YA KADAR VERİLEN SİPARİŞLER AYNI GÜN KARGODA", "", "", "", ""},
        {"16 DÜNYA MARKASI, ORİJİNAL YEDEK PARÇA GÜVENCESİ - SACHS AMORTİSÖRLER", "AMORTİSÖR", "Sachs", "", "A"},
    };
    for (const auto &f : footers) {
        footer << DemoMedia::footer(QString::fromUtf8(f.yazi), hue += 50) << f.arama << f.marka << f.link << f.tip
               << start << end;
        footer.row();
    }

    BulkInsert &reklam = table("tb_reklam", {"TIP", "ACIKLAMA", "RESIM", "YERI", "PLASIYERMI", "KULLANICI_KODU",
                                             "BASLAMA_ZAMANI", "BITIS_ZAMANI"});
    const struct {
        const char *tip, *metin, *yeri, *plasiyermi, *kullanici;
        bool expired;
    } notices[] = {
        {"M",
         "Değerli iş ortağımız, Velmora B2B Sipariş Sistemi'ne hoş geldiniz. Saat 16:00'ya kadar verilen siparişler "
         "aynı gün sevk edilmektedir.",
         "A", nullptr, nullptr, false},
        {"R", "Fren bakım kampanyası: tüm fren ürünlerinde ek %5 indirim.", "P", nullptr, nullptr, false},
        {"M", "Ay sonu bayi ziyaret raporlarınızı Cuma gününe kadar tamamlayınız.", "P", "E", nullptr, false},
        {"M",
         "Sayın bayimiz, vadesi geçmiş bakiyeniz bulunmaktadır. Bölge temsilcimiz sizinle iletişime geçecektir.",
         "A", "H", "120.02", false},
        {"M", "Yeni sezon fiyat listemiz ayın 15'inden itibaren geçerlidir.", "P", "H", nullptr, false},
        {"M", "Bayram nedeniyle depomuz kapalı olacaktır.", "P", nullptr, nullptr, true},
    };
    // Only the tip "R" notice gets a drawn announcement picture, at hue 5. Every other notice
    // streams an empty QByteArray into RESIM.
    for (const auto &n : notices) {
        reklam << n.tip << n.metin
               << (n.tip[0] == 'R' ? DemoMedia::announcement(QStringLiteral("FREN BAKIM"),
                                                             QStringLiteral("TÜM FREN ÜRÜNLERİNDE EK %5"), 5)
                                   : QByteArray())
               << n.yeri;
        // A missing plasiyermi or user code is streamed as nullptr rather than as the null char
        // pointer, so the writer gets it through its nullptr overload.
        if (n.plasiyermi)
            reklam << n.plasiyermi;
        else
            reklam << nullptr;
        if (n.kullanici)
            reklam << n.kullanici;
        else
            reklam << nullptr;
        // Current notices start 30 days back at second 0 and end 60 days after m_today.
        reklam << (n.expired ? expiredStart : stamp(day(30), 0)) << (n.expired ? expiredEnd : date(m_today.addDays(60)));
        reklam.row();
    }
    // The picture announcement was seen yesterday at the dealer's first terminal.
    BulkInsert &seen = table("tb_reklamdetay", {"reklam_id", "terminal_no", "musteri_id", "GOSTERIM_ZAMANI"});
    // Id 2 matches the only picture notice, the second row of notices. The time 10 × 3600 + 1234
    // seconds is 10:20:34.
    seen << 2 << 1 << "120.01" << stamp(day(1), 10 * 3600 + 1234);
    seen.row();

    BulkInsert &news = table("tb_yuruyenyazi", {"yazi", "sure", "SIRA", "BASLAMA_ZAMANI", "BITIS_ZAMANI"});
    const char *const lines[] = {
        "Siparişleriniz saat 16:00'ya kadar aynı gün kargoya verilir.",
        "Brembo fren disk ve balatalarında %15 indirim devam ediyor.",
        "Bugün gelen ürünler için Ürün Listeleri sayfasındaki Bugün Gelenler listesine bakınız.",
        "Sanal POS ile kredi kartına 9 taksit imkânı.",
        "Depomuz Cumartesi günleri 09:00 - 13:00 saatleri arasında açıktır.",
        "Ankara şubemiz yeni adresinde: Siteler, Karacakaya Cad. No: 92 Altındağ.",
    };
    int sira = 0;
    for (const char *line : lines) {
        news << line << r.between(20, 35) << ++sira << stamp(day(15), 0) << date(m_today.addDays(45));
        news.row();
    }

    BulkInsert &bildirim = table("tb_plasiyerbildirim", {"BASLIK", "ACIKLAMA", "PLASIYER_KODU", "BASLAMA_ZAMANI",
                                                         "BITIS_ZAMANI"});
    const struct {
        const char *baslik, *aciklama, *kod;
        bool expired;
    } bildirimler[] = {
        {"Aylık Hedef", "Bu ay satış hedefinizin %78'ine ulaştınız. Başarılar!", "P001", false},
        {"Fiyat Değişikliği", "Mann-Filter ürünlerinde %6 fiyat artışı ayın 15'inde geçerli olacaktır.", nullptr, false},
        {"Toplantı", "Bölge temsilcileri toplantısı Pazartesi 09:30'da merkez ofiste yapılacaktır.", nullptr, false},
        {"Tahsilat", "Vadesi 60 günü geçen bakiyeler için tahsilat planı hazırlanacaktır.", "P002", false},
        {"Stok Sayımı", "Yıl sonu stok sayımı nedeniyle sevkiyat yapılmayacaktır.", nullptr, true},
    };
    // A null kod is streamed as nullptr. Current notices run from 7 days back to 30 days after
    // m_today.
    for (const auto &b : bildirimler) {
        bildirim << b.baslik << b.aciklama;
        if (b.kod)
            bildirim << b.kod;
        else
            bildirim << nullptr;
        bildirim << (b.expired ? expiredStart : stamp(day(7), 0)) << (b.expired ? expiredEnd : date(m_today.addDays(30)));
        bildirim.row();
    }
}

// Fills baskets, watch lists, searches, requests, returns, sessions, collections and visits from
// r, forked from m_random with 3. It needs m_items, m_popular and m_customers filled and non-empty
// beforehand.
void Writer::writeActivity()
{
    DemoRandom r = m_random.fork(3);
    // Tries up to 500 random items and returns the first index that passes test. Each try picks
    // among the first m_popular items with 80 % odds, otherwise among all items. After 500 misses
    // the index returned is unchecked and may fail test.
    auto itemWith = [&](auto test) {
        for (int attempt = 0; attempt < 500; ++attempt) {
            const int k = r.percent(80) ? r.below(m_popular) : r.below(int(m_items.size()));
            if (test(m_items[std::size_t(k)]))
                return k;
        }
        return r.below(int(m_items.size()));
    };
    // Returns the (skip + 1)-th customer of salesman in list order, leaving out 120.01. skip only
    // drops on a salesman match. With skip 1, the first match fails (1 <= 0) and the second passes
    // (0 <= 0). With no match it falls back to the last customer.
    auto customerOf = [&](const QString &salesman, int skip) {
        for (const Customer &c : m_customers)
            if (c.salesman == salesman && skip-- <= 0 && c.code != QLatin1String("120.01"))
                return c;
        return m_customers.back();
    };

    BulkInsert &sepet = table("tb_sepet", {"cari_kodu", "stok_kodu", "miktar", "plasiyermi", "plasiyer_kodu",
                                           "terminal_no", "cep_isk", "kayit_id", "sp_not", "OZELFIYAT", "sp_onay",
                                           "kayit_zamani"});
    auto basket = [&](const QString &customer, const QString &salesman, int terminal, int count, int daysAgo) {
        const bool bySalesman = !salesman.isEmpty();
        for (int k = 0; k < count; ++k) {
            const int item = itemWith([](const Item &it) { return it.status == InStock || it.status == Critical; });
            const Item &it = m_items[std::size_t(item)];
            sepet << customer << it.codeView() << it.minOrder * r.between(1, 3) << (bySalesman ? "E" : "H") << (bySalesman ? salesman : QStringLiteral(""))
                  << terminal << (bySalesman && k == 0 ? 2.0 : 0.0) << (bySalesman ? salesman : customer)
                  << (k == 1 ? "Kırmızı kutulu olanlardan" : "") << 0.0 << (k == count - 1 && count > 2 ? 0 : 1)
                  << stamp(day(daysAgo), 9 * 3600 + k * 300 + r.below(200));
            sepet.row();
        }
    };
    // Dealer 120.01 has two terminals' baskets on different days. The salesman baskets go to the
    // first and second customers of P001 and the first of P002.
    basket(QStringLiteral("120.01"), QString(), 1, 5, 0);
    basket(QStringLiteral("120.01"), QString(), 2, 2, 1);
    basket(customerOf(QStringLiteral("P001"), 0).code, QStringLiteral("P001"), 1, 3, 0);
    basket(customerOf(QStringLiteral("P001"), 1).code, QStringLiteral("P001"), 1, 4, 2);
    basket(customerOf(QStringLiteral("P002"), 0).code, QStringLiteral("P002"), 1, 2, 1);
    basket(QStringLiteral("120.04"), QString(), 1, 3, 3);

    BulkInsert &takip = table("tb_stoktakiplistesi", {"CARI_KODU", "STOK_KODU", "MIKTAR", "onay", "KAYIT_ZAMANI"});
    // watch skips any (customer, item) pair already written, so a loop below may yield fewer rows
    // than its count.
    std::set<std::pair<QString, int>> watched;
    auto watch = [&](const QString &customer, int item, int daysAgo) {
        if (!watched.insert({customer, item}).second)
            return;
        takip << customer << m_items[std::size_t(item)].codeView() << m_items[std::size_t(item)].minOrder * r.between(1, 4)
              << (r.percent(50) ? 1 : 0) << stamp(day(daysAgo), 10 * 3600 + r.below(20000));
        takip.row();
    };
    // 120.01 watches three items with no stock or on the way and three in stock. 120.03 watches
    // two that are not in stock.
    for (int k = 0; k < 3; ++k)
        watch(QStringLiteral("120.01"), itemWith([](const Item &it) { return it.status == None || it.status == OnTheWay; }),
              r.between(3, 20));
    for (int k = 0; k < 3; ++k)
        watch(QStringLiteral("120.01"), itemWith([](const Item &it) { return it.status == InStock; }), r.between(3, 20));
    for (int k = 0; k < 2; ++k)
        watch(QStringLiteral("120.03"), itemWith([](const Item &it) { return it.status != InStock; }), r.between(1, 9));

    BulkInsert &arama = table("TB_ARAMA", {"KULLID", "TERMINALNO", "KISIT1", "SONUC", "AKTIFSURE", "ZAMANI"});
    const char *const searches[] = {"Hızlı Arama : BALATA", "Hızlı Arama : YAĞ FİLTRESİ", "Tedarikçi : Bosch",
                                    "Araç Marka : FIAT, Araç Model : DOBLO", "Hızlı Arama : AMORTİSÖR, Tedarikçi : Sachs",
                                    "Ürün Ana Kategori : Fren", "Hızlı Arama : TRİGER SETİ", "Hızlı Arama : 0986494",
                                    "Kampanya", "Yeni Ürün", "Stok Durumu : Var, Hızlı Arama : BUJİ",
                                    "Araç Marka : RENAULT, Araç Model : CLIO IV, Hızlı Arama : DİSK"};
    // Writes 80 searches. With 25 % odds the search is the salesman's, always on terminal 1. About
    // 8 % find nothing (SONUC 0). Times fall between 8:00 and 18:00 within the last 30 days.
    for (int k = 0; k < 80; ++k) {
        const bool salesman = r.percent(25);
        const Customer &c = m_customers[std::size_t(r.below(int(m_customers.size())))];
        arama << (salesman ? c.salesman : c.code) << (salesman ? 1 : r.between(1, 2))
              << searches[r.below(int(std::size(searches)))] << (r.percent(8) ? 0 : r.between(1, 180))
              << double(r.between(1, 240)) << stamp(day(r.below(30)), 8 * 3600 + r.below(10 * 3600));
        arama.row();
    }

    BulkInsert &istek = table("TB_ISTEKSIKAYET", {"CARI_KOD", "KAYITID", "MESSAGE", "KAYIT_ZAMANI"});
    const char *const messages[] = {"Doblo 1.6 Multijet için ön fren diski stoğa girdiğinde haber verebilir misiniz?",
                                    "Son siparişimizde bir koli eksik geldi, kontrol edilmesini rica ederiz.",
                                    "Kargo teslim süreleri uzadı, servis aracı ile gönderim mümkün mü?",
                                    "Ürün resimlerinin büyütülebilmesi çok faydalı olur, teşekkürler."};
    int k = 0;
    for (const char *m : messages) {
        // The first request always comes from m_customers[0]. Request k is dated k × 3 + 1 days
        // back (1, 4, 7, 10) at 11:00 plus k × 10 minutes.
        const Customer &c = m_customers[std::size_t(k == 0 ? 0 : r.below(int(m_customers.size())))];
        istek << c.code << c.code << m << stamp(day(k * 3 + 1), 11 * 3600 + k * 600);
        istek.row();
        ++k;
    }

    BulkInsert &iade = table("tb_iadeistek", {"CARI_KOD", "ROLE", "KULLID", "KULLISIM", "PLASIYERMI", "KAYIT_ZAMANI"});
    // Three return requests dated 2, 7 and 12 days back at 14:00. Only the third (k == 2) is a
    // salesman's, with its code as user id and name.
    for (k = 0; k < 3; ++k) {
        const Customer &c = m_customers[std::size_t(k == 0 ? 0 : r.below(int(m_customers.size())))];
        const bool salesman = k == 2;
        iade << c.code << (salesman ? "PLASIYER" : "BAYI") << (salesman ? c.salesman : QStringLiteral("1"))
             << (salesman ? c.salesman : c.name) << (salesman ? 1 : 0) << stamp(day(k * 5 + 2), 14 * 3600);
        iade.row();
    }

    BulkInsert &oturum = table("tb_oturum", {"KULLANICI_KODU", "CARI_KOD", "PLASIYERMI", "TERMINAL_NO", "UIP",
                                             "UVERSIYON", "UTIME", "SON_ZAMAN"});
    // Writes 24 sessions. Every fourth (k = 3, 7, … 23) is a salesman's, with null CARI_KOD and
    // terminal 1. The first two use m_customers[0], and the first six are today. Dealer terminals
    // alternate 1, 2. The last time is 10 minutes to 4 hours after the first.
    for (k = 0; k < 24; ++k) {
        const bool salesman = k % 4 == 3;
        const Customer &c = m_customers[std::size_t(k < 2 ? 0 : r.below(int(m_customers.size())))];
        const int daysAgo = k < 6 ? 0 : r.below(10);
        const int time = 8 * 3600 + r.below(9 * 3600);
        oturum << (salesman ? c.salesman : c.code);
        if (salesman)
            oturum << nullptr;
        else
            oturum << c.code;
        oturum << (salesman ? "E" : "H") << (salesman ? 1 : k % 2 + 1)
               << QStringLiteral("78.%1.%2.%3").arg(r.between(160, 190)).arg(r.below(256)).arg(r.between(1, 254))
               << programVersion() << stamp(day(daysAgo), time) << stamp(day(daysAgo), std::min(86399, time + r.between(600, 14400)));
        oturum.row();
    }

    // Salesmen's collections and visits of the last month.
    BulkInsert &tahsilat = table("TB_TAHSILATLISTESI", {"TL_CARIKOD", "TL_TARIH", "TL_TAHSILATSEKLI", "TL_VADE",
                                                        "TL_MIKTAR", "TL_NOT", "TL_KAYDEDEN", "TL_KAYITZAMANI"});
    BulkInsert &ziyaret = table("TB_ZIYARET", {"cari_kod", "tarih", "giristarih", "cikistarih", "notlar"});
    const char *const kinds[] = {"Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"};
    const char *const visitNotes[] = {"Yeni kampanyalar anlatıldı.", "Sipariş alındı, ödeme planı konuşuldu.",
                                      "Stok sayımına yardım edildi.", "Şikâyet dinlendi, iade süreci başlatıldı.",
                                      "Katalog ve fiyat listesi bırakıldı."};
    std::set<std::pair<QString, int>> visited;
    // visited allows one visit per customer per day, so a repeated pair is dropped. Entry falls
    // between 9:00 and 16:00, exit 15 to 90 minutes later.
    auto visit = [&](const Customer &c, int daysAgo) {
        if (!visited.insert({c.code, daysAgo}).second)
            return;
        const int in = 9 * 3600 + r.below(7 * 3600);
        ziyaret << c.code << date(day(daysAgo)) << stamp(day(daysAgo), in) << stamp(day(daysAgo), in + r.between(900, 5400))
                << visitNotes[r.below(int(std::size(visitNotes)))];
        ziyaret.row();
    };
    // Writes 30 collections, the first four from m_customers[0]. Çek and Senet (kinds 1 and 2)
    // fall due 30 to 90 days after the collection date, the others on the same day. Amounts are
    // multiples of 50 from 500 to 15000.
    for (k = 0; k < 30; ++k) {
        const Customer &c = k < 4 ? m_customers[0] : m_customers[std::size_t(r.below(int(m_customers.size())))];
        const int daysAgo = r.below(30);
        const int kind = r.below(int(std::size(kinds)));
        const bool later = kind == 1 || kind == 2;
        tahsilat << c.code << date(day(daysAgo)) << kinds[kind] << date(later ? day(daysAgo).addDays(r.between(30, 90)) : day(daysAgo))
                 << double(r.between(10, 300) * 50) << (r.percent(40) ? "Elden alındı, makbuz verildi." : "")
                 << c.salesman << stamp(day(daysAgo), 17 * 3600 + r.below(3600));
        tahsilat.row();
        // Each collection also records a visit that day, unless that customer already has one
        // then.
        visit(c, daysAgo);
    }
    // Fifteen more visits to random customers on random days of the last month, with repeats
    // dropped.
    for (k = 0; k < 15; ++k)
        visit(m_customers[std::size_t(r.below(int(m_customers.size())))], r.below(30));
}

} // namespace demo
