// The distributor: settings, branches, currencies, conditions, customers and staff.
#include "DemoMedia.h"
#include "DemoReference.h"
#include "DemoWriter.h"
#include "Login.h"
#include "ProgramEncoding.h"
#include "Version.h"

namespace demo {

namespace {

// Turkish IBAN: TR, two check digits, five digits of bank code, a zero, sixteen digits.
QString iban(const QString &bankCode, const QString &account)
{
    // The basic account number is the five-digit bank code, a zero and the sixteen-digit account,
    // 22 digits in all. With TR and two check digits the result has 26 characters.
    const QString bban = bankCode + QStringLiteral("0") + account;
    int remainder = 0;
    // This is the mod-97 check of ISO 13616. Folding in one digit at a time keeps the remainder
    // below 97, so the 28-digit number never has to fit in an int.
    for (QChar c : bban + QStringLiteral("292700")) // "TR00" moved to the end, T = 29, R = 27
        remainder = (remainder * 10 + c.digitValue()) % 97;
    // The remainder is 0..96, so the check is 2..98. Width 2 with a '0' fill pads single digits;
    // for example, a remainder of 95 gives check 3, written 03.
    const int check = 98 - remainder;
    const QString raw = QStringLiteral("TR%1%2").arg(check, 2, 10, QLatin1Char('0')).arg(bban);
    QString grouped;
    // Blocks of four joined by single spaces, with no trailing space: 26 characters make six full
    // blocks and a last block of two.
    for (int i = 0; i < raw.size(); i += 4)
        grouped += raw.mid(i, 4) + (i + 4 < raw.size() ? QStringLiteral(" ") : QString());
    return grouped;
}

// An e-mail name from a firm or person name: letters folded to ASCII, lower case.
QString mailName(const QString &text, int words)
{
    // Each letter in from maps to the letter at the same index in to, so ç becomes c and İ becomes
    // I. The two strings must keep the same length and order.
    static const QString from = QStringLiteral("çğıöşüÇĞİÖŞÜ");
    static const QString to = QStringLiteral("cgiosuCGIOSU");
    QString out;
    int taken = 0;
    for (const QString &w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The post-increment compares before counting, so words = 2 keeps the first two words and
        // words = 0 keeps none. For example, "Oto Parça Ltd." with 2 gives otoparca.
        if (taken++ == words)
            break;
        for (QChar c : w) {
            const int k = from.indexOf(c);
            const QChar a = k >= 0 ? to[k] : c;
            // Dots, hyphens and any non-ASCII letter missing from the table are dropped, so "Ltd."
            // contributes ltd.
            if (a.isLetterOrNumber() && a.unicode() < 128)
                out += a.toLower();
        }
    }
    return out;
}

// The first digit is 1..9, so the string never starts with 0 when n > 0; n = 0 gives an empty
// string.
QString digits(DemoRandom &r, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + (i == 0 ? r.between(1, 9) : r.below(10)));
    return s;
}

QString phone(DemoRandom &r, const char *areaCode)
{
    // The two-string arg fills %1 and %2 at once: the area code and a three-digit block with no
    // leading zero. The next two args fill %3 and %4 with numbers from 10..99.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QLatin1String(areaCode), digits(r, 3))
        .arg(r.between(10, 99))
        .arg(r.between(10, 99));
}

} // namespace

void Writer::writeSettings()
{
    // below(400) adds 0.000..0.399, so the dollar rate falls between 41.8375 and 42.2365. The euro
    // and the third currency below are fixed multiples of it, so all three move together. Both
    // rates are kept in members.
    m_dollar = 41.8375 + m_random.below(400) / 1000.0;
    m_euro = m_dollar * 1.1645;

    // Every column, in the order of the table.
    BulkInsert &s = table(
        "tb_ayarlar",
        {"teccat_adres", "ISKATALOG", "KATALOG_NAME", "VTSUNUCU_ADRES", "VTSUNUCU_USER", "VTSUNUCU_PASSWORD",
         "vtsunucu_dbase", "WEBADRESI", "SERINO", "VERSIYON", "YAZIHIZI", "ISK1NAME", "ISK2NAME", "ISK3NAME", "ISK4NAME",
         "ISK5NAME", "ISK6NAME", "ISK7NAME", "KMPISKONTOSU", "CEPISKNAME", "DOVIZ_ISVISIBLE", "HDOKUM_ISPASSWORD",
         "ISIRSALIYE", "FATURA_KILIT", "ISSEPETSORGU", "ISPRINTCHECK", "FATURA_MESAJ", "TUM_KILIT", "TUM_MESAJ",
         "PRG_BASLIK", "ISMINSIPARIS", "ISPLSCHANGE", "IS_SIPARISLIMIT", "IS_KARGOLIMIT", "SIPARIS_LIMITMESAJ",
         "KARGO_LIMITMESAJ", "SIPARIS_LIMITTUTAR", "KARGO_LIMITTUTAR", "YASLANDIRMA", "IRSALIYE_OZELDIZAYN", "KDVDAHIL",
         "ISSIPARISBAKIYE", "WEBOEM", "BANNER_SURE", "BANNER_TEKRAR", "YAZI_TEKRAR", "VADE_UYARI", "VADE_ALTLIMIT",
         "VADE_GECMISGUN", "VADE_MESAJ", "ISBAKIYETAKIBI", "ISKALEMNOT", "COKLUCARI", "PROJE_KODU", "IS_PROJE",
         "AKTARIM_TIPI", "DEK_SERINO", "IS_AKTARIM", "MUADILVARYOK", "EKRAN_KARARTMA", "MUADIL_AYRIEKRAN", "PRG_BILGI",
         "IS_COKLUSUBE", "PUAN_AKTIF", "PUAN_URUN", "MUADILCOKLUEKLEME", "SIPARIS_DEGISIM",
         "SIPARIS_ISKONTODEGISTIREMESIN", "SANALPOS_EXTERNAL", "IADE_AKTIF", "IADEURL", "RENK1", "RENK2",
         "SANALPOS_ISACTIVE", "SANALPOS_WEB_ADRESYENI", "SERIOTOGELSIN", "MUHASEBEONAY", "YASLANDIRMACIKSIN",
         "MUSTERIISIM", "YURUYENYAZI", "POS_IMAGE", "ALTBANNER", "FIYATSEKMESI", "MUADILGELSIN", "SIPARIS_UYARISI",
         "USTBANNER", "SUBE_KODU", "DEPO_KODU", "SUBE_ADI"});
    // Values are pushed in the positional order of the column list above, one per column. A new
    // column needs its value inserted at the same position, or every later value shifts into the
    // wrong column. The ERP server comes from the options, the ERP password is stored only as
    // ProgramEncoding::encode returns it, and the serial carries the current year.
    s << "https://katalog.velmora.com.tr/" << 1 << "Velmora Online Katalog" << m_options.erpServer << "netsis"
      << ProgramEncoding::encode(QStringLiteral("Nts2026!")) << QStringLiteral("VELMORA%1").arg(m_today.year())
      << "https://www.velmora.com.tr" << "VLM" << programVersion() << 60 << "Bayi İsk." << "Marka İsk." << "Ek İsk."
      << "Peşin İsk." << "Hacim İsk." << "Özel İsk." << "Fatura Altı İsk." << "Kampanya İsk." << "Cep İsk." << 1 << 0
      << 1 << 1 << 1 << 1
      << "Cari hesabınız fatura işlemlerine kilitlidir. Lütfen muhasebe birimimizle görüşünüz." << 1
      << "Cari hesabınız tüm işlemlere kilitlidir. Lütfen bölge temsilcinizle görüşünüz."
      << "Velmora B2B Sipariş Sistemi" << 1 << 1 << 1 << 1
      << "Minimum sipariş tutarı 1.000,00 TL'dir. Lütfen sepetinize ürün ekleyiniz."
      << "2.500,00 TL altındaki siparişlerde kargo ücreti alıcıya aittir. Devam etmek istiyor musunuz?" << 1000.0
      << 2500.0 << 1 << 0 << 0 << 1 << 0 << 18 << 100 << 3 << 1 << 500.0 << 30
      << "Vadesi geçmiş borcunuz bulunmaktadır. Siparişlerinizin aksamaması için lütfen ödemenizi yapınız." << 1 << 1
      << 1 << "B2B" << 0 << "NETSIS" << "IRS" << 0 << 1 << 1 << 0 << "Velmora Destek Hattı: 0850 441 27 27" << 1 << 1
      << 1 << 1 << 1 << 0 << 1 << 1 << "https://iade.velmora.com.tr/" << std::int64_t(0x99FFFF)
      << std::int64_t(0xFFE5CC) << 1 << "https://odeme.velmora.com.tr/" << "E" << "E" << "H" << "E" << "E"
      << DemoMedia::posPicture() << "E" << "E" << "E" << "E" << "E" << 0 << 1 << "Merkez Depo - İstanbul";
    // A single settings row. Its last three values name branch 0, warehouse 1 and the first
    // warehouse name of TB_SUBELER.
    s.row();

    BulkInsert &doviz = table("TB_DOVIZ", {"DOVIZ_ID", "DOVIZ_ADI", "DOVIZ_DEGER", "TARIH"});
    doviz << 1 << "ABD Doları" << m_dollar << date(m_today);
    doviz.row();
    doviz << 2 << "Euro" << m_euro << date(m_today);
    doviz.row();
    doviz << 3 << "İngiliz Sterlini" << m_euro * 1.158 << date(m_today);
    doviz.row();

    // Every year has a source name of its own; the embedded ERP reads them all from the one
    // movement table, by the year the name stands for.
    BulkInsert &years = table("TB_STOKTABLO", {"YIL", "SIRKET"});
    // Two rows, this year and then last year; year Y gets TBLSTHAR followed by Y's four digits.
    for (int y : {m_today.year(), m_today.year() - 1}) {
        years << y << QStringLiteral("TBLSTHAR%1").arg(y);
        years.row();
    }

    BulkInsert &prm = table("TBLSFATUPRM", {"SUBE_KODU", "C_YEDEK16"});
    // One parameter row per branch: branch 0 gets E and branch 1 gets H. These match the two
    // branch codes written in TB_SUBELER.
    prm << 0 << "E";
    prm.row();
    prm << 1 << "H";
    prm.row();
}

void Writer::writeOrganisation()
{
    BulkInsert &subeler = table("TB_SUBELER", {"SUBE_KODU", "DEPO_KODU", "SUBE_ADI"});
    const struct {
        int sube, depo;
        const char *ad;
    } places[] = {{0, 1, "Merkez Depo - İstanbul"}, {0, 2, "İkitelli Depo - İstanbul"}, {1, 3, "Ankara Şube Deposu"}};
    for (const auto &p : places) {
        subeler << p.sube << p.depo << p.ad;
        subeler.row();
    }

    BulkInsert &bolge = table("tb_bolge", {"KOD", "ACIKLAMA"});
    for (const auto &r : DemoReference::regions()) {
        bolge << r.code << r.name;
        bolge.row();
    }

    // Each condition holds a code, a name, due days and four discount rates. writeCustomers takes
    // each customer's due days from m_conditions, so this method has to run before it.
    m_conditions = {
        {QStringLiteral("A1"), QStringLiteral("A Grubu Bayi"), 60, {25, 10, 0, 0}},
        {QStringLiteral("B1"), QStringLiteral("B Grubu Bayi"), 45, {20, 5, 0, 0}},
        {QStringLiteral("C1"), QStringLiteral("C Grubu Bayi"), 30, {15, 0, 0, 0}},
        {QStringLiteral("PS"), QStringLiteral("Peşin Çalışan Bayi"), 0, {15, 5, 0, 3}},
        {QStringLiteral("SV"), QStringLiteral("Yetkili Servis"), 90, {22, 8, 2, 0}},
    };
    BulkInsert &kosul = table("tb_kosul", {"KOSUL_KODU", "ACIKLAMA", "VADE_GUNU"});
    BulkInsert &detay = table("tb_kosuldetay",
                              {"KOSUL_KODU", "MARKA", "ISK1", "ISK2", "ISK3", "ISK4", "ISK5", "ISK6", "ISK7"});
    const auto &brands = DemoReference::brands();
    for (const Condition &c : m_conditions) {
        kosul << c.code << c.name << c.dueDays;
        kosul.row();
        // The general row has an empty brand and the condition's own rates, with ISK5 to ISK7 at
        // 0.
        detay << c.code << "" << c.rates[0] << c.rates[1] << c.rates[2] << c.rates[3] << 0.0 << 0.0 << 0.0;
        detay.row();
        // Brand agreements: about half of the brands have a rate of their own.
        for (int b = 0; b < int(brands.size()); ++b) {
            // Each brand costs a varying number of draws, more when a percent test passes. Every
            // later draw from m_random depends on them, so adding, removing or reordering a draw
            // here changes all data drawn after it for the same seed.
            if (!m_random.percent(50))
                continue;
            std::array<double, 4> r = c.rates;
            // The first rate moves in steps of 2.5, from -5 to +10 around the condition's rate.
            // For A1's 25, a draw of -2 gives 20 and a draw of 4 gives 35; max holds any result
            // below zero at zero.
            r[0] = std::max(0.0, r[0] + m_random.between(-2, 4) * 2.5);
            // With 60% chance the second rate becomes 0, 5, 10 or 15, and with 30% chance the
            // third becomes 1, 2 or 3. Otherwise each keeps the condition's value; the fourth
            // always does.
            r[1] = m_random.percent(60) ? double(m_random.between(0, 3) * 5) : r[1];
            r[2] = m_random.percent(30) ? double(m_random.between(1, 3)) : r[2];
            // Only the four rates are kept, keyed by condition and brand index. The fifth discount
            // of 2, drawn with 20% chance, is written to the table alone.
            m_brandRates[{c.code, b}] = r;
            detay << c.code << brands[std::size_t(b)].name << r[0] << r[1] << r[2] << r[3]
                  << (m_random.percent(20) ? 2.0 : 0.0) << 0.0 << 0.0;
            detay.row();
        }
    }

    BulkInsert &sevk = table("tb_sevktipi", {"SEVK_TIPI", "SEVK_ACIKLAMA", "SIRA", "PLASIYER_OZEL"});
    const struct {
        const char *tip, *aciklama, *ozel;
    } sevkler[] = {
        {"KARGO", "Anlaşmalı kargo ile gönderim (Yurtiçi Kargo, ücreti firmamıza aittir)", "H"},
        {"AMBAR", "Şehirlerarası ambar ile gönderim, ücreti alıcıya aittir", "H"},
        {"SERVİS", "Şehir içi servis aracımız ile teslim", "H"},
        {"GEL AL", "Merkez depodan müşteri teslim alır", "H"},
        {"ACİL KURYE", "Aynı gün moto kurye ile teslim (İstanbul içi)", "H"},
        {"PLASİYER", "Plasiyer ile elden teslim", "E"},
    };
    int sira = 0;
    // SIRA runs 1 to 6 in the order listed; only the last type has E in PLASIYER_OZEL.
    for (const auto &t : sevkler) {
        sevk << t.tip << t.aciklama << ++sira << t.ozel;
        sevk.row();
    }

    BulkInsert &banka = table("tb_bankabilgileri", {"banka_adi", "subesi", "hesap_no", "iban_no", "aciklama", "SIRA"});
    const struct {
        const char *ad, *kod, *sube;
    } bankalar[] = {{"Türkiye İş Bankası", "00064", "Ümraniye Ticari Şubesi"},
                    {"Garanti BBVA", "00062", "Dudullu OSB Şubesi"},
                    {"Akbank", "00046", "Ümraniye Çarşı Şubesi"},
                    {"Yapı Kredi", "00067", "Kozyatağı Ticari Şubesi"},
                    {"Ziraat Bankası", "00010", "Ataşehir Şubesi"}};
    sira = 0;
    for (const auto &b : bankalar) {
        // The last 8 of the 16 digits fill hesap_no, and the whole account goes into iban() with
        // the bank's five-digit code.
        const QString account = digits(m_random, 16);
        ++sira;
        banka << b.ad << b.sube << account.right(8) << iban(QLatin1String(b.kod), account)
              << (sira == 1 ? "TL hesabı - havale ve EFT açıklamasına cari kodunuzu yazınız" : "TL hesabı") << sira;
        banka.row();
    }
    // An extra euro account at one of the banks above. Its SIRA continues after the five lira
    // accounts, so it is 6.
    const QString euroAccount = digits(m_random, 16);
    banka << "Garanti BBVA" << "Dudullu OSB Şubesi" << euroAccount.right(8) << iban(QStringLiteral("00062"), euroAccount)
          << "EUR hesabı - yalnız döviz ödemeleri için" << ++sira;
    banka.row();

    BulkInsert &katalog = table("tb_katalog", {"katalogisim", "katalogadres", "SIRA"});
    const struct {
        const char *ad, *adres;
    } kataloglar[] = {{"Bosch Otomotiv Yedek Parça Kataloğu", "https://www.boschaftermarket.com/tr/tr/"},
                      {"Mann-Filter Online Katalog", "https://catalog.mann-filter.com/"},
                      {"Valeo Servis Kataloğu", "https://www.valeoservice.com.tr/"},
                      {"SKF Araç Parçaları Kataloğu", "https://www.vsm.skf.com/"},
                      {"Febi Parça Kataloğu", "https://www.febi.com/tr/"},
                      {"TecDoc Katalog", "https://web.tecalliance.net/tecdocsw/tr/"}};
    sira = 0;
    // SIRA runs 1 to 6 in the order listed.
    for (const auto &k : kataloglar) {
        katalog << k.ad << k.adres << ++sira;
        katalog.row();
    }

    BulkInsert &odeme = table("tb_snlps_DigerOdemeSistemleri", {"SISTEM_ADI", "URL", "ISAKTIF"});
    // Of the two other payment systems, only the first has ISAKTIF 1.
    odeme << "ParamPOS" << "https://odeme2.velmora.com.tr/" << 1;
    odeme.row();
    odeme << "Eski Sanal Pos" << "https://eskipos.velmora.com.tr/" << 0;
    odeme.row();

    BulkInsert &robot = table("tb_robot", {"d_kelime", "y_kelime"});
    const struct {
        const char *dogru, *yanlis;
    } kelimeler[] = {
        {"BALATA", "BALATTA, BLATA, BALADA"},       {"AMORTISOR", "AMORTISR, AMARTISOR, AMURTISOR"},
        {"FILTRE", "FLITRE, FILITRE, FILTER"},      {"TRIGER", "TIRIGER, TRIGEL, TRIGR"},
        {"ROTIL", "ROTEL, RODIL"},                  {"DEBRIYAJ", "DEBRIAJ, DEBREYAJ, DEBIRYAJ"},
        {"RULMAN", "RULMAM, RULMN, RULMANN"},       {"BUJI", "BUCI, BUJY"},
        {"SALINCAK", "SALINCK, SALINAK, SALINCAG"}, {"DEVIRDAIM", "DEVIRDAYIM, DEVRIDAIM"},
        {"RADYATOR", "RADIATOR, RADYATR"},          {"ALTERNATOR", "ALTARNATOR, ALTERNETOR"},
    };
    // Each row pairs a correct search word with a comma-separated list of its misspellings, all in
    // upper case without Turkish letters.
    for (const auto &k : kelimeler) {
        robot << k.dogru << k.yanlis;
        robot.row();
    }
}

void Writer::writeCustomers()
{
    const auto &firms = DemoReference::firms();
    const auto &places = DemoReference::places();
    // Most accounts get this digest, upper-cased; the first dealer gets digests of fixed passwords
    // instead.
    const QString first = m_options.firstPasswordDigest.toUpper();
    // Conditions cycle through these eight by i % 8. Dealers 0, 3, 8 and 11 get A1, dealer 5 gets
    // SV and dealer 6 gets PS.
    const QString conditions[] = {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1"), QStringLiteral("A1"),
                                  QStringLiteral("B1"), QStringLiteral("SV"), QStringLiteral("PS"), QStringLiteral("B1")};
    // MAR maps to P001, EGE and AKD to P002, ICA and KRD to P003, and every other code (DAN, GDA)
    // to P004. These are the salesman codes written in writeStaff.
    auto salesmanOf = [](const QString &region) {
        if (region == QLatin1String("MAR"))
            return QStringLiteral("P001");
        if (region == QLatin1String("EGE") || region == QLatin1String("AKD"))
            return QStringLiteral("P002");
        if (region == QLatin1String("ICA") || region == QLatin1String("KRD"))
            return QStringLiteral("P003");
        return QStringLiteral("P004");
    };

    BulkInsert &cari = table(
        "tb_carisabit",
        {"cari_kod", "cari_isim", "adres1", "adres2", "il", "ilce", "tel1", "tel2", "EMAIL", "VERGI_DAIRESI", "VERGI_NO",
         "KOD1", "PLASIYER_KODU", "KOSUL_KODU", "cari_durumu", "AYNICARI", "IS_KARGOLIMIT", "CARICARPAN", "VADE_GUNU",
         "SANALPOS_ZORUNLU", "GIRIS_AKTIF", "IADEYETKI", "sifre1", "sifre2", "sifre3", "kl_isk5", "kl_isk6", "kl_isk7"});
    BulkInsert &erpCari = table("TBLCASABIT", {"CARI_KOD", "CARI_ISIM", "CARI_ADRES", "CARI_IL", "CARI_ILCE", "CARI_TEL",
                                               "EMAIL", "VERGI_DAIRESI", "VERGI_NUMARASI", "PLASIYER_KODU", "GRUP_KODU",
                                               "RAPOR_KODU1", "VADE_GUNU", "SUBE_KODU"});

    for (int i = 0; i < int(firms.size()); ++i) {
        const DemoReference::Firm &f = firms[std::size_t(i)];
        const DemoReference::Place &p = places[std::size_t(f.place)];
        Customer c;
        // i = 0 gives 120.01 and i = 39 gives 120.40. Width 2 is a minimum, so a 100th firm would
        // give 120.100.
        c.code = QStringLiteral("120.%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        c.name = QString::fromUtf8(f.name);
        c.address = QString::fromUtf8(f.street);
        c.city = QString::fromUtf8(p.city);
        c.district = QString::fromUtf8(p.district);
        c.phone = phone(m_random, p.areaCode);
        c.taxOffice = c.district + QStringLiteral(" V.D.");
        c.taxNumber = digits(m_random, 10);
        c.region = QString::fromUtf8(p.region);
        c.salesman = salesmanOf(c.region);
        c.condition = conditions[i % 8];
        // Due days come from the matching entry of m_conditions, which writeOrganisation fills. If
        // it has not run, dueDays keeps the Customer's default.
        for (const Condition &k : m_conditions)
            if (k.code == c.condition)
                c.dueDays = k.dueDays;
        // Positions 5 and 14 get 1.05 before the condition is checked, so dealer 5 keeps 1.05
        // although its condition is SV. Other SV dealers get 0.97, and the rest get 1.0.
        c.multiplier = (i == 5 || i == 14) ? 1.05 : c.condition == QLatin1String("SV") ? 0.97 : 1.0;
        // The first dealer gets 0.97 and the second 0.5. The rest get 0.60 to 0.97 in steps of
        // 0.01, since below(38) gives 0..37. Neither this nor eInvoice is written to the tables
        // here.
        c.payingHabit = i == 0 ? 0.97 : i == 1 ? 0.5 : 0.6 + m_random.below(38) / 100.0;
        c.eInvoice = m_random.percent(70);
        // The local part comes from the first two words. With even chance, the domain is either
        // the first word plus .com.tr or a public mail domain.
        const QString mail = mailName(c.name, 2) + QStringLiteral("@") +
                             (m_random.percent(50) ? mailName(c.name, 1) + QStringLiteral(".com.tr")
                                                   : QStringLiteral("gmail.com"));
        // pick returns one of nine two-digit numbers, so 32 gives 0532. A three-digit block and
        // two blocks of 10..99 follow.
        const QString mobile = QStringLiteral("05%1 %2 %3 %4")
                                   .arg(m_random.pick({30, 32, 33, 35, 42, 44, 53, 54, 55}))
                                   .arg(digits(m_random, 3))
                                   .arg(m_random.between(10, 99))
                                   .arg(m_random.between(10, 99));
        // Only dealers 6 and 10 get a status (B and C). Dealers 0 and 20 share one group value,
        // because they are two accounts of one firm.
        const QString status = i == 6 ? QStringLiteral("B") : i == 10 ? QStringLiteral("C") : QString();
        const QString group = (i == 0 || i == 20) ? QStringLiteral("SAHIN") : QString();
        // Dealer 0 has its own digests in the first two slots. Every other dealer has the common
        // digest in slot one, and in slot two only when i % 3 == 2 (2, 5, 8 ...). Only dealer 3
        // fills slot three.
        const QString pass1 = i == 0 ? passwordDigest(QStringLiteral("velmora1")) : first;
        const QString pass2 = i == 0 ? passwordDigest(QStringLiteral("velmora2")) : (i % 3 == 2 ? first : QString());
        const QString pass3 = i == 3 ? first : QString();

        // IS_KARGOLIMIT is 1 when i % 4 == 2 (2, 6, 10 ...), SANALPOS_ZORUNLU is E only for dealer
        // 4, and GIRIS_AKTIF is H only for dealer 12. adres2 is written as district / city.
        cari << c.code << c.name << c.address << QStringLiteral("%1 / %2").arg(c.district, c.city) << c.city
             << c.district << c.phone << mobile << mail << c.taxOffice << c.taxNumber << c.region << c.salesman
             << c.condition << status << group << (i % 4 == 2 ? 1 : 0) << c.multiplier << c.dueDays
             << (i == 4 ? "E" : "H") << (i == 12 ? "H" : "E") << "BAYI" << pass1 << pass2 << pass3 << 0 << 0 << 0;
        cari.row();
        // Texts go through erp() for the ERP copy, while phone, mail, tax number and codes go in
        // unchanged; SUBE_KODU is 0.
        erpCari << c.code << erp(c.name) << erp(c.address) << erp(c.city) << erp(c.district) << c.phone << mail
                << erp(c.taxOffice) << c.taxNumber << c.salesman << erp(QStringLiteral("BAYİ")) << c.region
                << c.dueDays << 0;
        erpCari.row();
        // m_customers gets the dealers in code order, so index i holds 120.(i+1).
        m_customers.push_back(c);
    }

    // The brands' suppliers are ERP accounts only: they never sign in to order.
    const auto &suppliers = DemoReference::suppliers();
    // Codes 320.01 to 320.14 follow suppliers() order, so Brand::supplier index k names account
    // 320.(k+1). The mail uses the first word on both sides of the @. The salesman and report
    // codes are left empty and the due days are 60.
    for (int i = 0; i < int(suppliers.size()); ++i) {
        const QString name = QString::fromUtf8(suppliers[std::size_t(i)]);
        erpCari << QStringLiteral("320.%1").arg(i + 1, 2, 10, QLatin1Char('0')) << erp(name)
                << erp(QStringLiteral("Organize Sanayi Bölgesi")) << erp(QStringLiteral("İstanbul"))
                << erp(m_random.pick({"Tuzla", "Ümraniye", "Şişli", "Esenyurt"})) << phone(m_random, "0216")
                << mailName(name, 1) + QStringLiteral("@") + mailName(name, 1) + QStringLiteral(".com")
                << erp(QStringLiteral("Büyük Mükellefler V.D.")) << digits(m_random, 10) << QString()
                << erp(QStringLiteral("TEDARİKÇİ")) << QString() << 60 << 0;
        erpCari.row();
    }

    BulkInsert &yetki = table("tb_cariyetki", {"cari_kod", "terminal_no", "SIPARIS_GECME", "ARAMA_YAPSIN",
                                               "HAREKET_GORME", "YASLANDIRMA_GORME", "POS_KULLANIM",
                                               "BEKLEMEVRAK_GORME", "ENCOKSATAN_GORME", "REPXPERT_GORME",
                                               "RESIM_GOSTER", "MUADIL_GOSTER", "MIKTAR_GOSTERME"});
    // The dealer's second terminal is the counter: no account pages, no quantities.
    yetki << "120.01" << 0 << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 0;
    yetki.row();
    // Unlike terminal 0, terminal 2 has HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM and
    // BEKLEMEVRAK_GORME at 0, and MIKTAR_GOSTERME at 1.
    yetki << "120.01" << 2 << 1 << 1 << 0 << 0 << 0 << 0 << 1 << 1 << 1 << 1 << 1;
    yetki.row();
    // 120.02 differs from the full set only by REPXPERT_GORME 0. 120.09 has SIPARIS_GECME and
    // RESIM_GOSTER at 0.
    yetki << "120.02" << 0 << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 0 << 1 << 1 << 0;
    yetki.row();
    yetki << "120.09" << 0 << 0 << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 0 << 1 << 0;
    yetki.row();
}

void Writer::writeStaff()
{
    const QString first = m_options.firstPasswordDigest.toUpper();
    // Four salesmen (type 1) and two back-office users (type 2). Each restriction is a condition
    // fragment that begins with AND, or empty for none. The first salesman is limited by its own
    // salesman code, the second by region codes and the fourth by city names. The two rates go
    // only to TB_PLSKAYIT.
    const struct {
        const char *kod, *ad, *cep, *eposta;
        int tip;
        const char *kisit;
        double prim, tahsilatPrim;
    } staff[] = {
        {"P001", "Murat Yılmaz", "0532 414 27 63", "murat.yilmaz@velmora.com.tr", 1, "AND PLASIYER_KODU = 'P001'", 1.5,
         0.5},
        {"P002", "Elif Demir", "0533 287 91 05", "elif.demir@velmora.com.tr", 1, "AND KOD1 IN ('EGE','AKD')", 1.5, 0.5},
        {"P003", "Hakan Öztürk", "0542 631 48 20", "hakan.ozturk@velmora.com.tr", 1, "", 1.25, 0.4},
        {"P004", "Serkan Aydın", "0505 772 13 96", "serkan.aydin@velmora.com.tr", 1,
         "AND il IN ('Erzurum','Gaziantep','Diyarbakır')", 1.25, 0.4},
        {"D001", "Ayşe Kara", "0530 118 54 72", "satisdestek@velmora.com.tr", 2, "", 0, 0},
        {"D002", "Kemal Arı", "0532 909 66 14", "kemal.ari@velmora.com.tr", 2, "", 0, 0},
    };
    BulkInsert &pls = table("tb_plasiyer", {"plasiyer_giris_kodu", "sifre", "ADI", "PLASIYER_KODU", "KULLANICITIPI",
                                            "NETSISADI", "NETSISFIFRE", "PLSKISIT", "ISK_ISACTIVE", "ISKKISIT_ISACTIVE",
                                            "SIPARIS_MESSAGE", "POS_MESSAGE", "ISOZELFIYAT", "IADEYETKI",
                                            "GIRIS_AKTIF", "kl_isk5", "kl_isk6", "kl_isk7"});
    BulkInsert &kayit = table("TB_PLSKAYIT", {"KOD", "ACIKLAMA", "CEPTEL", "EMAIL", "PRIM_ORANI", "TAHSILAT_PRIM_ORANI"});
    for (const auto &s : staff) {
        const QString kod = QString::fromLatin1(s.kod);
        const bool backOffice = s.tip == 2;
        // P001 and D001 get digests of fixed passwords; the others share the common digest.
        const QString sifre = kod == QLatin1String("P001") ? passwordDigest(QStringLiteral("plasiyer"))
                              : kod == QLatin1String("D001") ? passwordDigest(QStringLiteral("destek"))
                                                             : first;
        // The login code and the salesman code are both kod. Only back-office users get the ERP
        // user name, the encoded ERP password and the two message flags, and they have
        // ISKKISIT_ISACTIVE 0; salesmen get empty ERP fields. GIRIS_AKTIF is H only for D002.
        pls << kod << sifre << s.ad << kod << s.tip << (backOffice ? "NETSIS" : "")
            << (backOffice ? ProgramEncoding::encode(QStringLiteral("Nts2026!")) : QString()) << s.kisit << 1
            << (backOffice ? 0 : 1) << (backOffice ? 1 : 0) << (backOffice ? 1 : 0) << 1
            << (backOffice ? "DESTEK" : "PLASIYER") << (kod == QLatin1String("D002") ? "H" : "E") << 0 << 0 << 0;
        pls.row();
        kayit << kod << s.ad << s.cep << s.eposta << s.prim << s.tahsilatPrim;
        kayit.row();
    }
}

} // namespace demo
