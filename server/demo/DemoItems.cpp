// The catalogue: product groups, stock cards in both databases, vehicles, OEM numbers,
// equivalents, complementary groups, campaigns, pictures and supplier orders. Built with
// std::string and cached ERP fragments, because a benchmark catalogue has a million items.
#include "DemoMedia.h"
#include "DemoReference.h"
#include "DemoWriter.h"
#include "ErpText.h"

#include <QHash>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace demo {

namespace {

using namespace DemoReference;

// A text as the ordering tables hold it and as the ERP tables hold it.
struct Pair {
    std::string real;
    std::string erp;
};

// Each text is converted to the ERP spelling once and reused for every item.
Pair pair(const QString &text)
{
    return {text.toStdString(), ErpKarakterCevir(text).toStdString()};
}

Pair pair(const char *utf8)
{
    return pair(QString::fromUtf8(utf8));
}

void appendNumber(std::string &s, std::int64_t v, int width = 0)
{
    char buffer[32];
    // The value is zero-padded to width, and width 0 means no padding. For example, (7, 2) gives
    // "07" and (123, 0) gives "123".
    const int n = std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(v));
    s.append(buffer, std::size_t(n));
}

std::int64_t power10(int n)
{
    std::int64_t p = 1;
    // For example, n = 4 gives 10000.
    while (n-- > 0)
        p *= 10;
    return p;
}

// Fills the '#' of a pattern with the digits of value (right to left).
std::string fillPattern(const char *pattern, std::int64_t value)
{
    // For example, "AB-####" with the value 123 gives "AB-0123". Digits beyond the count of '#'
    // are dropped, so callers first reduce the value modulo the pattern's range.
    std::string out(pattern);
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
        if (*it == '#') {
            *it = char('0' + value % 10);
            value /= 10;
        }
    }
    return out;
}

int digitCount(const char *pattern)
{
    // The number of '#' characters in the pattern, which is the number of digit places.
    return int(std::count(pattern, pattern + std::strlen(pattern), '#'));
}

// a * b mod m for a, b < m <= 10^10, without overflow.
std::int64_t mulMod(std::int64_t a, std::int64_t b, std::int64_t m)
{
    // b is split into five-digit halves, so each partial product stays below 10^10 · 10^5 = 10^15,
    // well within 64 bits.
    const std::int64_t high = b / 100000, low = b % 100000;
    return ((a * high % m) * 100000 % m + a * low % m) % m;
}

// The n-th code of a pattern: an affine bijection on the pattern's number range (the
// multiplier is prime to 10), so that codes look scattered but never repeat. Past the range
// a suffix keeps them apart. The offset keeps patterns of different makers apart.
std::string nthCode(const char *pattern, std::int64_t n, std::int64_t offset)
{
    // 1234567891 ends in 1, so modulo any power of ten it is odd and not a multiple of 5, and n →
    // n·k mod range is a bijection. For example, the pattern "##" with offset 0 has range 100 and
    // multiplier 91: n = 3 gives 273 mod 100 = 73, so "73", and n = 103 gives "73-1".
    const int d = digitCount(pattern);
    const std::int64_t range = power10(d);
    std::string code = fillPattern(pattern, (mulMod(n % range, 1234567891 % range, range) + offset % range) % range);
    if (n >= range) {
        code += '-';
        appendNumber(code, n / range);
    }
    return code;
}

// One offset per vehicle maker: its models share the maker's number range.
std::int64_t makeOffset(const char *make)
{
    // A polynomial hash over the bytes of the maker string (base 131, modulo 1000000007). The same
    // maker always gets the same offset, which nthCode reduces to the pattern's range.
    std::int64_t h = 0;
    for (const char *c = make; *c; ++c)
        h = (h * 131 + static_cast<unsigned char>(*c)) % 1000000007;
    return h;
}

std::string compact(const std::string &code)
{
    // Keeps only letters and digits, for example "AB-12 34" becomes "AB1234".
    std::string out;
    for (char c : code)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// EAN-13 with its check digit, 869 being Turkey's prefix.
std::string barcode(std::int64_t n)
{
    // The digits are weighted 1 and 3 in turn from the first one, and the check digit is (10 - sum
    // % 10) % 10. For n = 1: 8 + 6·3 + 9 + 1·3 = 38, so the check digit is 2 and the code is
    // "8690000000012".
    std::string s = "869";
    appendNumber(s, n % 1000000000, 9);
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (s[std::size_t(i)] - '0') * (i % 2 ? 3 : 1);
    s += char('0' + (10 - sum % 10) % 10);
    return s;
}

// Picks an index by weight.
class Weighted
{
public:
    // Stores running totals of the weights. pick() returns the first index whose total exceeds the
    // draw. For weights 3, 1, 2 the totals are 3, 4, 6, so draws 0–2 give 0, a draw of 3 gives 1,
    // and 4–5 give 2. An entry with weight zero repeats the previous total and is never picked.
    template<class List, class Weight>
    Weighted(const List &list, Weight weight)
    {
        int sum = 0;
        for (const auto &e : list)
            m_cumulative.push_back(sum += weight(e));
    }
    int pick(DemoRandom &r) const
    {
        const int x = r.below(m_cumulative.back());
        return int(std::upper_bound(m_cumulative.begin(), m_cumulative.end(), x) - m_cumulative.begin());
    }

private:
    std::vector<int> m_cumulative;
};

const char *const qualities[] = {"OE KALİTESİ", "İLK TAKTIRMA KALİTESİ", "ORİJİNAL EŞDEĞER ÜRÜN", "E İŞARETLİ"};
const char *const notes[] = {"Ürün orijinal kutusunda gönderilir.", "Montajda yeni cıvata kullanılması önerilir.",
                             "Araç şasi numarası ile kontrol ediniz.", "Takım halinde satılır, tek adet gönderilmez.",
                             "Sensörlü model için uygundur.", "Değişimde sağ ve sol birlikte değiştirilmelidir."};
const char *const warnings[] = {"Bu ürün için araç şasi numarası zorunludur.", "Sipariş öncesi ölçü kontrolü yapınız.",
                                "İade kabul edilmez, montaj öncesi kontrol ediniz."};

} // namespace

void Writer::writeGroups()
{
    // Writes three levels. Level 3 codes add "01" for passenger cars, "02" for light commercial
    // vehicles and "03" for universal parts, and writeCatalogue builds the same suffixes for GRUP
    // ALT_GRUP2.
    BulkInsert &g = table("tb_urungrup", {"GRUP_KODU", "GRUP_ADI", "SEVIYE"});
    for (const MainGroup &m : mainGroups()) {
        g << m.code << m.name << 1;
        g.row();
    }
    for (const Product &p : products()) {
        g << p.group << p.groupName << 2;
        g.row();
    }
    for (const Product &p : products()) {
        const QString name = QString::fromUtf8(p.groupName);
        if (p.universal) {
            g << QStringLiteral("%1%2").arg(QLatin1String(p.group), QStringLiteral("03"))
              << name + QStringLiteral(" / Tüm Araçlar") << 3;
            g.row();
            continue;
        }
        g << QStringLiteral("%1%2").arg(QLatin1String(p.group), QStringLiteral("01")) << name + QStringLiteral(" / Binek")
          << 3;
        g.row();
        g << QStringLiteral("%1%2").arg(QLatin1String(p.group), QStringLiteral("02"))
          << name + QStringLiteral(" / Hafif Ticari") << 3;
        g.row();
    }
}

// Two passes: the first plans the parts (kinds, vehicles, brands, equivalents, kits) and
// counts the items per brand; the second writes the cards in stock code order. Written in
// key order, the text keys of the card tables grow at their end instead of being inserted
// all over their trees, and the index sorts at the end get nearly sorted input.
void Writer::writeCatalogue()
{
    const auto &brandList = brands();
    const auto &productList = products();
    const auto &vehicleList = vehicles();
    const Weighted productPick(productList, [](const Product &p) { return p.weight; });
    const Weighted vehiclePick(vehicleList, [](const Vehicle &v) { return v.weight; });
    // fork(1) gives the catalogue its own stream. itemSeed then seeds one stream per item, so an
    // item's fields depend only on its plan index and not on the order in which it is written.
    DemoRandom r = m_random.fork(1);
    const std::uint64_t itemSeed = r.next();

    // Pass 1: the plan of every item.
    struct Plan {
        // Plans are kept small because a catalogue can hold a million of them. vehicle 255 marks a
        // universal part. The uint8 fields limit brands, engines and OEM counts to 255, and
        // vehicles to 254.
        std::int64_t oemSerial = -1; // first OEM number of the part's maker, -1 for none
        std::int64_t muadil = 0;
        std::int32_t counter = 0; // the item's number within its brand
        std::int32_t size = 0;    // the measure of the part, by its kind's spec
        float basePrice = 0;
        std::uint16_t product = 0;
        std::uint8_t variant = 0, vehicle = 255, engine = 0, brand = 0, oemCount = 0;
    };
    struct KitGroup {
        int kit, vehicle;
        std::vector<int> members;
    };
    std::vector<Plan> plans;
    plans.reserve(std::size_t(m_options.items));
    // Lists the plan indexes of each brand in creation order; an item's counter is its position in
    // its brand's list.
    std::vector<std::vector<int>> byBrand(brandList.size());
    // The next unused OEM serial of each vehicle maker, so every part gets consecutive serials of
    // its own.
    std::map<std::string, std::int64_t> makeCounter;
    std::int64_t muadil = 0;

    // The number of non-universal products in each kit. A kit group closes when it has collected
    // that many distinct product groups.
    std::vector<int> kitSizes(kits().size(), 0);
    for (const Product &p : productList)
        if (p.kit >= 0 && !p.universal)
            ++kitSizes[std::size_t(p.kit)];
    struct OpenKit {
        std::vector<int> members;
        std::vector<const char *> groups;
    };
    std::map<std::pair<int, int>, OpenKit> kitsOpen;
    // The most recent universal item of each kit. It joins every kit group that closes after it
    // appeared.
    std::vector<int> lastUniversal(kits().size(), -1);
    std::vector<KitGroup> kitGroups;
    // Adds the kit's latest universal item, keeps the group only if it has at least two members,
    // and resets the open slot for the next group of that kit and vehicle.
    auto closeKit = [&](int kit, int vehicle, OpenKit &open) {
        if (lastUniversal[std::size_t(kit)] >= 0)
            open.members.push_back(lastUniversal[std::size_t(kit)]);
        if (open.members.size() >= 2)
            kitGroups.push_back({kit, vehicle, open.members});
        open = OpenKit();
    };

    while (int(plans.size()) < m_options.items) {
        Plan part;
        part.product = std::uint16_t(productPick.pick(r));
        const Product &p = productList[part.product];
        // The variant picks one of the product's names.
        part.variant = std::uint8_t(r.below(int(p.names.size())));
        if (!p.universal) {
            part.vehicle = std::uint8_t(vehiclePick.pick(r));
            const Vehicle &v = vehicleList[part.vehicle];
            part.engine = std::uint8_t(r.below(int(v.engines.size())));
            // The vehicle maker's OEM numbers, shared by every brand's version of the part.
            part.oemCount = r.percent(20) ? 2 : 1;
            std::int64_t &next = makeCounter[v.make];
            part.oemSerial = next;
            next += part.oemCount;
        }
        // Raising the draw to the power 1.6 moves prices toward the low end. A draw of 0.5 gives
        // 0.33, so low + 0.33 × (high - low).
        part.basePrice = float(p.priceLow + (p.priceHigh - p.priceLow) * std::pow(r.unit(), 1.6));
        // size is encoded per spec. Spec 1 is the diameter × 10, where a trailing 6 marks a vented
        // disc (280 or 286 for 28 mm). Spec 3 is ribs × 10000 + length (61200 is 6PK1200). Spec 4
        // is a length in mm, spec 5 the cold-crank amperes, and otherwise the size is a thread
        // diameter.
        part.size = p.spec == 1 ? 10 * r.between(24, 34) + (r.percent(50) ? 6 : 0)
                    : p.spec == 2 ? r.between(99, 156)
                    : p.spec == 3 ? r.between(4, 7) * 10000 + r.between(70, 220) * 10
                    : p.spec == 4 ? r.between(35, 70) * 10
                    : p.spec == 5 ? r.between(45, 76) * 10
                                  : r.between(14, 19);
        // One part, made by one to four brands: they are each other's equivalents.
        const int want = std::min<int>({1 + (r.percent(45) ? 0 : r.between(1, 3)), int(p.brands.size()),
                                        m_options.items - int(plans.size())});
        std::vector<int> partBrands = p.brands;
        // A shuffle that swaps each position with a random later one; the first want brands of the
        // result are kept.
        for (int i = 0; i < int(partBrands.size()); ++i)
            std::swap(partBrands[std::size_t(i)], partBrands[std::size_t(r.between(i, int(partBrands.size()) - 1))]);
        partBrands.resize(std::size_t(want));
        // All brand versions of a part share one equivalence id, and 0 means the part has no
        // equivalents.
        part.muadil = want > 1 ? ++muadil : 0;

        for (int b : partBrands) {
            // Each brand's copy shares the part's vehicle, engine, size, base price and OEM
            // serials.
            Plan item = part;
            item.brand = std::uint8_t(b);
            item.counter = std::int32_t(byBrand[std::size_t(b)].size());
            const int index = int(plans.size());
            byBrand[std::size_t(b)].push_back(index);
            plans.push_back(item);
            if (p.kit < 0)
                continue;
            // Universal kit parts are not grouped by vehicle; only the latest one is remembered.
            // For other parts only the first brand's copy joins a group, so a group holds one
            // version of each kind.
            if (p.universal) {
                lastUniversal[std::size_t(p.kit)] = index;
            } else if (b == partBrands.front()) {
                // Complementary groups fill per kit and vehicle until each kind of the kit
                // has a member.
                OpenKit &open = kitsOpen[{p.kit, part.vehicle}];
                if (std::find(open.groups.begin(), open.groups.end(), p.group) == open.groups.end()) {
                    open.groups.push_back(p.group);
                    open.members.push_back(index);
                    if (int(open.groups.size()) == kitSizes[std::size_t(p.kit)])
                        closeKit(p.kit, part.vehicle, open);
                }
            }
        }
    }
    // Groups still open at the end are closed too, and are kept if they reach two members even
    // when some kinds are missing.
    for (auto &[key, open] : kitsOpen)
        closeKit(key.first, key.second, open);

    // Manufacturer codes rise with the item's number within the brand, spread over the
    // pattern's range, so a brand's codes sort in item order.
    auto makerCode = [&](const Plan &pl) {
        // base = range / 10 keeps the first digit above zero. For example, with 5 digits and 900
        // items, step = (100000 - 10000) / 900 = 100, so counter 3 gives 10300 plus a jitter below
        // 100. If a brand has more items than the range allows, step is 1 and values past the
        // range get a "-k" suffix.
        const Brand &b = brandList[pl.brand];
        const std::int64_t range = power10(digitCount(b.pattern));
        const std::int64_t count = std::int64_t(byBrand[pl.brand].size());
        const std::int64_t base = range / 10;
        const std::int64_t step = std::max<std::int64_t>(1, (range - base) / std::max<std::int64_t>(1, count));
        std::int64_t v = base + pl.counter * step;
        if (step > 1)
            v += std::int64_t(DemoRandom(itemSeed ^ (std::uint64_t(pl.brand) << 40) ^ std::uint64_t(pl.counter)).next() %
                              std::uint64_t(step));
        std::string code = fillPattern(b.pattern, v % range);
        if (v >= range) {
            code += '-';
            appendNumber(code, v / range);
        }
        return code;
    };

    // Pass 2: the cards, in stock code order.
    std::vector<int> brandOrder(brandList.size());
    // Brands are sorted by prefix and each brand's items stay in counter order, which is also the
    // order of their maker codes. This puts the stock codes close to key order.
    for (int b = 0; b < int(brandOrder.size()); ++b)
        brandOrder[std::size_t(b)] = b;
    std::sort(brandOrder.begin(), brandOrder.end(),
              [&](int a, int b) { return std::strcmp(brandList[std::size_t(a)].prefix, brandList[std::size_t(b)].prefix) < 0; });
    m_codeOrder.clear();
    m_codeOrder.reserve(plans.size());
    for (int b : brandOrder)
        m_codeOrder.insert(m_codeOrder.end(), byBrand[std::size_t(b)].begin(), byBrand[std::size_t(b)].end());
    // m_items is indexed by plan index, not by the position in code order.
    m_items.assign(plans.size(), Item());

    // Fragments in both spellings, converted once.
    std::vector<std::vector<Pair>> names;
    // mainOf is indexed by product. It needs exactly one main group whose code starts with each
    // product group's first two characters, or it stops lining up with productList.
    std::vector<const MainGroup *> mainOf;
    std::vector<Pair> units;
    for (const Product &p : productList) {
        names.emplace_back();
        for (const char *n : p.names)
            names.back().push_back(pair(n));
        for (const MainGroup &m : mainGroups())
            if (std::strncmp(m.code, p.group, 2) == 0)
                mainOf.push_back(&m);
        units.push_back(pair(p.unit));
    }
    std::vector<Pair> countries, origins, brandUpper;
    for (const Brand &b : brandList) {
        countries.push_back(pair(b.origin));
        origins.push_back(pair(QStringLiteral("MENŞEİ: ") + QString::fromUtf8(b.origin)));
        brandUpper.push_back(pair(QString::fromUtf8(b.name).toUpper()));
    }
    std::vector<Pair> qualityPairs;
    for (const char *q : qualities)
        qualityPairs.push_back(pair(q));
    const Pair universal = pair("UNİVERSAL");
    const Pair widthText = pair("GENİŞLİK ");
    const Pair boxUnit = pair("KOLİ");
    const Pair warranty = pair("2 YIL GARANTİ");
    const Pair diameter = pair("ÇAP ");
    const Pair vented = pair(" MM, HAVALANDIRMALI");
    const Pair solid = pair(" MM, DÜZ");
    const Pair battery = pair("SOĞUK MARŞ ");
    const std::string supplierText = "Tedarikçi stoğunda mevcut, ";
    const std::string supplierDays = " iş günü içinde depomuzda.";
    const QString openingText = erp(QStringLiteral("Devir"));
    const QString renamedText = erp(QStringLiteral("Kod değişikliği: "));

    BulkInsert &stok = table(
        "tb_stoksabit",
        {"STOK_KODU", "STOK_ADI", "URETICI_KODU", "MARKA", "GRUP_KODU", "KOD_1", "KOD_2", "KOD_3", "KOD_4", "KOD_5",
         "ANA_GRUP", "ALT_GRUP1", "ALT_GRUP2", "ARAC_MARKA", "ACIKLAMA", "ACIKLAMA1", "ACIKLAMA2", "OLCU_BR1",
         "BR1_PAYDA", "BR2_PAYDA", "KDV_ORANI", "SATIS_FIAT1", "SATIS_FIAT2", "ALIS_FIAT1", "ALIS_FIAT2", "ONCEKI_FIAT",
         "FIAT_DEGISIM_TARIHI", "DOVIZ_TIPI", "DOV_FIAT", "ASGARI_STOK", "AZAMI_STOK", "RAF_KODU", "MUADILID",
         "ONCEKI_KOD", "YENIURUN", "STOK_NOT", "TEDARIKCI_STOK", "TEDARIKCI_ACIKLAMA", "ISKONTO_KISIT", "UYARI", "PUAN",
         "PUAN_DEGERI", "RENK1", "RENK2", "KAYIT_TARIHI"});
    BulkInsert &erpStok = table("TBLSTSABIT", {"STOK_KODU", "STOK_ADI", "URETICI_KODU", "GRUP_KODU", "KOD_1", "KOD_2",
                                               "KOD_3", "KOD_4", "KOD_5", "OLCU_BR1", "OLCU_BR2", "PAYDA_1", "KDV_ORANI",
                                               "SATIS_FIAT1", "SATIS_FIAT2", "ALIS_FIAT1", "ALIS_FIAT2", "ASGARI_STOK",
                                               "AZAMI_STOK", "DOV_TIP", "SUBE_KODU"});
    BulkInsert &ek = table("TBLSTSABITEK", {"STOK_KODU", "KULL1S", "KULL2S", "KULL3S", "KULL4S", "KULL1N", "KULL2N"});
    BulkInsert &bilgi = table("TBLSTOKBIL", {"STOK_KODU", "BILGI"});
    BulkInsert &arac = table("tb_stokarac", {"STOK_KODU", "ARAC_MARKA", "ARAC_MODEL"});
    BulkInsert &oem = table("tb_stokoem", {"STOK_KODU", "OEM_NO"});
    BulkInsert &kampanya = table("tb_kampanya", {"STOK_KODU", "KAMPANYA_TIPI", "KMP_FIAT", "KMP_ISK", "ACIKLAMA",
                                                 "BASLAMA_ZAMANI", "BITIS_ZAMANI"});
    BulkInsert &evrak = table("TBLEVRAK", {"KOD", "DOSYAADI", "BILGI", "SIRA"});
    BulkInsert &har = table("TBLSTHAR", {"STOK_KODU", "FISNO", "STHAR_ACIKLAMA", "SUBE_KODU", "DEPO_KODU",
                                         "STHAR_TARIH", "STHAR_GCKOD", "STHAR_HTUR", "STHAR_GCMIK", "STHAR_BF",
                                         "STHAR_NF", "STHAR_KDV"});

    // Dates used over and over, as texts.
    const std::string startDate = date(m_start).toStdString();
    // Reaches back 1500 days because registration dates go that far back and movement dates reach
    // 400 days.
    std::vector<std::string> recent; // recent[k] = k days ago
    for (int k = 0; k <= 1500; ++k)
        recent.push_back(date(day(k)).toStdString());
    // Current campaigns run from the start of the day 10 days ago to the end of the day 20 days
    // ahead. Expired ones ran from 90 days ago to 31 days ago.
    const std::string campaignStart = stamp(day(10), 0).toStdString();
    const std::string campaignEnd = stamp(m_today.addDays(20), 86399).toStdString();
    const std::string expiredStart = stamp(day(90), 0).toStdString();
    const std::string expiredEnd = stamp(day(31), 86399).toStdString();
    const char *const campaignNames[] = {"Bahar Bakım Kampanyası", "Fren Güvenliği Haftası", "Stok Eritme Fırsatı",
                                         "Bayi Özel Net Fiyat"};

    QHash<quint32, QByteArray> pictures;
    // About one part in six has a picture, and never more than some five thousand.
    const int pictureStride = std::max(6, m_options.items / 4000);
    // These buffers are reused for every item so that they are not allocated again.
    std::vector<int> toOrder; // items kept on order at a supplier
    std::string name, erpName, text, stockCode, oldCode, shelf, belt;
    std::vector<std::string> oems;

    for (int position = 0; position < int(m_codeOrder.size()); ++position) {
        const int index = m_codeOrder[std::size_t(position)];
        const Plan &pl = plans[std::size_t(index)];
        // The index is spread with a 64-bit multiplier before the XOR, so neighbouring indexes get
        // unrelated streams.
        DemoRandom ir(itemSeed ^ (std::uint64_t(index) * 0x9E3779B97F4A7C15ull));
        const Product &p = productList[pl.product];
        const Brand &b = brandList[pl.brand];
        const Vehicle *v = pl.vehicle == 255 ? nullptr : &vehicleList[pl.vehicle];
        const char *engine = v ? v->engines[pl.engine] : "";
        const MainGroup *main = mainOf[pl.product];
        const bool lcv = v && v->lightCommercial;
        Item &it = m_items[std::size_t(index)];

        const std::string maker = makerCode(pl);
        stockCode = std::string(b.prefix) + "-" + compact(maker);
        // The code is truncated to fit the fixed array, and the last byte is left untouched.
        std::memcpy(it.code.data(), stockCode.data(), std::min(stockCode.size(), it.code.size() - 1));
        it.product = pl.product;
        it.brand = pl.brand;
        it.vehicle = pl.vehicle;
        it.minOrder = std::uint8_t(p.minOrder);
        const bool premiumMake = v && (std::strcmp(v->make, "TOYOTA") == 0 || std::strcmp(v->make, "VOLKSWAGEN") == 0);
        // The price is rounded to half units and raised by 12 % for TOYOTA and VOLKSWAGEN
        // vehicles. The cost is 52–68 % of the price, rounded to cents.
        it.price = float(std::round(double(pl.basePrice) * b.priceFactor * ir.between(0.95, 1.05) *
                                    (premiumMake ? 1.12 : 1.0) * 2) /
                         2);
        it.cost = float(std::round(it.price * ir.between(0.52, 0.68) * 100) / 100);
        oems.clear();
        // oemCount is non-zero only for parts with a vehicle, so v is set here.
        for (int k = 0; k < pl.oemCount; ++k)
            oems.push_back(nthCode(v->oemPattern, pl.oemSerial + k, makeOffset(v->make)));

        // Names: the kind, then the vehicle; universal parts carry the brand instead.
        const Pair &kind = names[pl.product][pl.variant];
        name = kind.real;
        erpName = kind.erp;
        belt.clear();
        if (p.spec == 3) {
            // For example, 61200 gives "6PK1200", which goes both into the name and into the spec
            // text.
            appendNumber(belt, pl.size / 10000);
            belt += "PK";
            appendNumber(belt, pl.size % 10000);
            name += " " + belt;
            erpName += " " + belt;
        }
        if (v) {
            text = std::string(" ") + v->make + " " + v->model + " " + engine;
            name += text;
            erpName += text;
        } else {
            name += " " + brandUpper[pl.brand].real;
            erpName += " " + brandUpper[pl.brand].erp;
        }

        // Description: engine and years, then a measure or a quality word.
        const std::string aciklama = v ? std::string(engine) + " " + v->years : std::string();
        Pair spec;
        switch (p.spec) {
        case 1:
            spec = diameter;
            appendNumber(spec.real, pl.size / 10);
            appendNumber(spec.erp, pl.size / 10);
            spec.real += pl.size % 10 ? vented.real : solid.real;
            spec.erp += pl.size % 10 ? vented.erp : solid.erp;
            break;
        case 2:
            spec = widthText;
            appendNumber(spec.real, pl.size);
            appendNumber(spec.erp, pl.size);
            spec.real += " MM";
            spec.erp += " MM";
            break;
        case 3:
            spec.real = spec.erp = belt;
            break;
        case 4:
            spec.real = spec.erp = std::to_string(pl.size) + " / " + std::to_string(pl.size - 150) + " MM";
            break;
        case 5:
            spec = battery;
            appendNumber(spec.real, pl.size);
            appendNumber(spec.erp, pl.size);
            spec.real += " A (EN)";
            spec.erp += " A (EN)";
            break;
        case 6:
            spec.real = spec.erp = "M" + std::to_string(pl.size) + " X 1,25";
            break;
        default:
            spec = qualityPairs[std::size_t(ir.below(int(qualityPairs.size())))];
        }
        const std::string level3 = std::string(p.group) + (p.universal ? "03" : lcv ? "02" : "01");
        const std::string aracMarka = v ? std::string(v->make) + " " + v->model : std::string();

        // Stock design: the views must find the same status from the movements.
        const int roll = ir.below(100);
        // The status is drawn as 68 % InStock, 8 % Critical, 6 % OnTheWay, 5 % Supplier and 13 %
        // None. In-stock items hold more than the critical level, split across three warehouses,
        // and Critical items hold between 1 and the critical level.
        it.status = roll < 68 ? InStock : roll < 76 ? Critical : roll < 82 ? OnTheWay : roll < 87 ? Supplier : None;
        const int critical = ir.between(2, 8) * p.minOrder;
        // Cheaper items are stocked in larger amounts. The maximum stock written below is critical
        // × 12 + scale × minOrder.
        const int scale = it.price > 5000 ? 8 : it.price > 1500 ? 40 : it.price > 500 ? 90 : 250;
        if (it.status == InStock) {
            const int total = critical + 1 + ir.below(scale * p.minOrder);
            it.final[1] = ir.percent(40) ? ir.below(total / 3 + 1) : 0;
            it.final[2] = ir.percent(30) ? ir.below(total / 4 + 1) : 0;
            it.final[0] = total - it.final[1] - it.final[2];
        } else if (it.status == Critical) {
            it.final[0] = ir.between(1, critical);
        }
        const bool supplierStock = it.status == Supplier || ir.percent(10);

        // Prices: a few in foreign currency; some changed lately.
        int currency = 0;
        // Currency 2 is priced from m_euro and is never used for Japanese brands. Currency 1 is
        // priced from m_dollar. The price converted is the list price, rounded to cents.
        double currencyPrice = 0;
        if (ir.percent(20) && std::strcmp(b.origin, "JAPONYA") != 0) {
            currency = 2;
            currencyPrice = std::round(it.price / m_euro * 100) / 100;
        } else if (ir.percent(5)) {
            currency = 1;
            currencyPrice = std::round(it.price / m_dollar * 100) / 100;
        }
        double previous = 0;
        int changedDaysAgo = -1;
        const int change = ir.below(100);
        // In 6 % of draws the price changed within the last 30 days, in 34 % it changed 60–380
        // days ago, and otherwise there is no previous price and no change date.
        if (change < 6) {
            previous = std::round(it.price / ir.between(1.04, 1.22) * 2) / 2;
            changedDaysAgo = ir.below(30);
        } else if (change < 40) {
            previous = std::round(it.price / ir.between(1.05, 1.35) * 2) / 2;
            changedDaysAgo = ir.between(60, 380);
        }
        const bool isNew = ir.percent(3);
        const int registeredDaysAgo = isNew ? ir.below(30) : ir.between(420, 1500);
        it.points = ir.percent(30) ? float(ir.between(1, 20)) : 0.0f;

        shelf.clear();
        // The shelf letter comes from the two-digit group: "03" gives 'C' and "12" gives 'L'. Two
        // random two-digit parts follow, as in "L-05-11".
        shelf += char('A' + (p.group[1] - '0') + 10 * (p.group[0] - '0') - 1);
        shelf += '-';
        appendNumber(shelf, ir.between(1, 40), 2);
        shelf += '-';
        appendNumber(shelf, ir.between(1, 12), 2);

        oldCode.clear();
        // Only items among the first 200000 in code order can carry an old code.
        if (position < 200000 && ir.percent(2))
            oldCode = "E-" + stockCode;

        // Values must follow the column list given to table() above. Each << fills the next column
        // and row() writes the row. The 20.0 is the VAT rate, and SATIS_FIAT2 is 92 % of the list
        // price.
        stok << stockCode << name << maker << b.name << p.group << b.prefix << main->code << p.group
             << (v ? std::string_view(v->make) : std::string_view(universal.real)) << b.origin << main->code << p.group
             << level3 << aracMarka << aciklama << spec.real << origins[pl.brand].real << p.unit << p.minOrder << p.box
             << 20.0 << double(it.price) << std::round(it.price * 0.92 * 100) / 100 << double(it.cost)
             << std::round(it.cost / m_euro * 100) / 100 << previous;
        if (changedDaysAgo >= 0)
            stok << recent[std::size_t(changedDaysAgo)];
        else
            stok << nullptr;
        stok << currency << currencyPrice << critical << critical * 12 + scale * p.minOrder << shelf << pl.muadil;
        if (oldCode.empty())
            stok << nullptr;
        else
            stok << oldCode;
        stok << (isNew ? "E" : "H");
        if (ir.percent(5))
            stok << notes[ir.below(int(std::size(notes)))];
        else
            stok << nullptr;
        stok << (supplierStock ? 1 : 0);
        if (supplierStock) {
            text = supplierText;
            appendNumber(text, ir.between(3, 5));
            text += supplierDays;
            stok << text;
        } else {
            stok << nullptr;
        }
        stok << (ir.percent(10) ? double(ir.pick({5, 10})) : 0.0);
        if (ir.percent(2))
            stok << warnings[ir.below(int(std::size(warnings)))];
        else
            stok << nullptr;
        stok << double(it.points) << double(it.points) * 0.25 << (ir.percent(2) ? 1 : 0) << (ir.percent(1) ? 1 : 0)
             << stamp(day(registeredDaysAgo), 9 * 3600 + ir.below(8 * 3600));
        stok.row();

        // The ERP card repeats the stock and maker codes with ERP-spelled texts and branch 0.
        erpStok << stockCode << erpName << maker << p.group << b.prefix << main->code << p.group
                << (v ? std::string_view(v->make) : std::string_view(universal.erp)) << countries[pl.brand].erp
                << units[pl.product].erp << boxUnit.erp << p.box << 20.0 << double(it.price)
                << std::round(it.price * 0.92 * 100) / 100 << double(it.cost) << std::round(it.cost / m_euro * 100) / 100
                << critical << critical * 12 + scale * p.minOrder << currency << 0;
        erpStok.row();

        // The barcode is derived from the plan index, so it stays the same whatever the write
        // order.
        ek << stockCode << shelf << origins[pl.brand].erp << barcode(std::int64_t(index) * 7 + 13) << warranty.erp
           << std::round(ir.between(0.1, 12.0) * 100) / 100 << double(ir.between(1, 20));
        ek.row();

        if (ir.percent(10)) {
            text = "Marka: " + std::string(b.name) + "\n" + origins[pl.brand].real + "\nÜretici kodu: " + maker;
            if (v)
                text += "\nUyumlu araç: " + aracMarka + " " + aciklama;
            for (const std::string &o : oems)
                text += "\nOEM: " + o;
            text += "\n" + spec.real;
            bilgi << stockCode << ErpKarakterCevir(QString::fromStdString(text));
            bilgi.row();
        }

        if (v) {
            arac << stockCode << v->make << v->model;
            arac.row();
            // Many parts fit a sister model of the same maker.
            if (ir.percent(25)) {
                // The sister row is written only when the random vehicle has the same maker and is
                // another model, so fewer than 25 % of parts get one.
                const Vehicle &sister = vehicleList[std::size_t(ir.below(int(vehicleList.size())))];
                if (std::strcmp(sister.make, v->make) == 0 && &sister != v) {
                    arac << stockCode << sister.make << sister.model;
                    arac.row();
                }
            }
            for (const std::string &o : oems) {
                oem << stockCode << o;
                oem.row();
            }
        }

        if (ir.percent(3)) {
            const bool net = ir.percent(50);
            const bool expired = ir.percent(10);
            // Type 1 is a net price of 70–90 % of the list price, and type 2 a discount of 10–25
            // %. One campaign in ten is already expired.
            kampanya << stockCode << (net ? 1 : 2) << (net ? std::round(it.price * ir.between(0.7, 0.9)) : 0.0)
                     << (net ? 0.0 : double(ir.pick({10, 15, 20, 25})))
                     << campaignNames[ir.below(int(std::size(campaignNames)))] << (expired ? expiredStart : campaignStart)
                     << (expired ? expiredEnd : campaignEnd);
            kampanya.row();
        }

        // Pictures, drawn once per kind and brand; every fourth part with one has a second.
        if (index % pictureStride == 0) {
            // The key is product × 64 + brand, doubled with one bit for the format. Each product,
            // brand and format combination is therefore drawn once and reused.
            const quint32 key = quint32(pl.product) * 64 + quint32(pl.brand);
            auto picture = [&](DemoMedia::Format format) -> const QByteArray & {
                const quint32 k = key * 2 + (format == DemoMedia::Format::Png ? 1 : 0);
                auto found = pictures.find(k);
                if (found == pictures.end())
                    found = pictures.insert(k, DemoMedia::partPicture(std::atoi(main->code) - 1, QString::fromUtf8(b.name),
                                                                      QString::fromUtf8(p.groupName), pl.product * 37,
                                                                      format));
                return *found;
            };
            evrak << stockCode << stockCode + ".jpg" << picture(DemoMedia::Format::Jpeg) << 1;
            evrak.row();
            // A second picture is added where the plan index is a multiple of four strides.
            if (index % (4 * pictureStride) == 0) {
                evrak << stockCode << stockCode + "_2.png" << picture(DemoMedia::Format::Png) << 2;
                evrak.row();
            }
        }

        // A renamed item: its old code was emptied into the new one last year.
        if (!oldCode.empty()) {
            // Two movements under the old code with the same quantity, one in at the start date
            // and one out 200–400 days ago, so the old code ends at zero.
            const int moved = ir.between(2, 20);
            har << oldCode << "DEVIR" << openingText << 0 << 1 << startDate << "G" << "A" << moved << double(it.cost)
                << double(it.cost) << 20.0;
            har.row();
            har << oldCode << "KODDEGISIM" << renamedText + QString::fromStdString(stockCode) << 0 << 1
                << recent[std::size_t(ir.between(200, 400))] << "C" << "D" << moved << double(it.cost) << double(it.cost)
                << 20.0;
            har.row();
        }

        // Items on the way, plus 3 % of the in-stock items, are put on supplier orders.
        if (it.status == OnTheWay || (it.status == InStock && ir.percent(3)))
            toOrder.push_back(index);
    }

    // Complementary groups, now that their members have codes.
    BulkInsert &grup = table("tb_tamamlayici_urun", {"aciklama"});
    BulkInsert &grupDetay = table("tb_tamamlayici_urundetay", {"tamamlayici_id", "stok_kodu"});
    for (const KitGroup &g : kitGroups) {
        const Vehicle &v = vehicleList[std::size_t(g.vehicle)];
        grup << QStringLiteral("%1 - %2 %3")
                    .arg(QString::fromUtf8(kits()[std::size_t(g.kit)].name), QString::fromUtf8(v.make),
                         QString::fromUtf8(v.model));
        // The value returned by row() is the id that the detail rows point to.
        const std::int64_t id = grup.row();
        for (int m : g.members) {
            grupDetay << id << m_items[std::size_t(m)].codeView();
            grupDetay.row();
        }
    }

    // Supplier orders keep the "on the way" items on order: one open order per supplier
    // collects lines until it is full.
    struct PurchaseOrder {
        // The order currently collecting lines for one supplier. A line count of 0 means no order
        // is open.
        QString number;
        int lines = 0;
        double gross = 0;
        int daysAgo = 0;
    };
    std::vector<PurchaseOrder> openOrders(suppliers().size());
    BulkInsert &sipMas = table("TBLSIPAMAS",
                               {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI", "BRUTTUTAR",
                                "SAT_ISKT", "KDV", "GENELTOPLAM", "ACIKLAMA", "ODEMEGUNU", "ODEMETARIHI",
                                "FATKALEM_ADEDI", "PLA_KODU", "KOSULKODU", "KAYITYAPANKUL", "KAYITTARIHI"});
    BulkInsert &sipTra = table("TBLSIPATRA",
                               {"STOK_KODU", "FISNO", "STHAR_FTIRSIP", "STHAR_ACIKLAMA", "STHAR_CARIKOD", "SUBE_KODU",
                                "DEPO_KODU", "STRA_SIPKONT", "SIRA", "STHAR_TARIH", "STHAR_TESTAR", "VADE_TARIHI",
                                "STHAR_GCKOD", "STHAR_HTUR", "STHAR_GCMIK", "STHAR_BF", "STHAR_NF", "STHAR_KDV",
                                "STHAR_ODEGUN", "FIRMA_DOVTUT", "PLASIYER_KODU"});
    const QString orderText = erp(QStringLiteral("Stok tamamlama siparişi"));
    auto account = [](int supplier) { return QStringLiteral("320.%1").arg(supplier + 1, 2, 10, QLatin1Char('0')); };
    auto closeOrder = [&](int supplier) {
        // The header is written only when the order closes, because only then are its line count
        // and gross known. The VAT is 20 % rounded to cents: a gross of 1234.56 gives
        // round(24691.2) / 100 = 246.91.
        PurchaseOrder &o = openOrders[std::size_t(supplier)];
        if (o.lines == 0)
            return;
        const QDate d = day(o.daysAgo);
        const double vat = std::round(o.gross * 20) / 100;
        sipMas << 0 << "7" << o.number << account(supplier) << date(d) << 2 << o.gross << 0.0 << vat << o.gross + vat
               << orderText << 60 << date(d.addDays(60)) << o.lines << "" << "" << "NETSIS" << stamp(d, 10 * 3600);
        sipMas.row();
        o = PurchaseOrder();
    };
    for (int index : toOrder) {
        const Item &it = m_items[std::size_t(index)];
        // The quantity is the larger of the minimum order and the box size, times 1 to 4.
        const int quantity = std::max<int>(productList[it.product].minOrder, productList[it.product].box) * r.between(1, 4);
        const int supplier = brandList[it.brand].supplier;
        PurchaseOrder &o = openOrders[std::size_t(supplier)];
        // A new order takes the next running number, for example 5 gives "ASP000000000005", and is
        // dated 3–25 days ago.
        if (o.lines == 0) {
            o.number = serialNumber("ASP", ++m_purchaseNo);
            o.daysAgo = r.between(3, 25);
        }
        ++o.lines;
        // The gross is rounded to cents after each line is added.
        o.gross = std::round((o.gross + quantity * double(it.cost)) * 100) / 100;
        sipTra << it.codeView() << o.number << "7" << account(supplier) << account(supplier) << 0 << 1 << o.lines
               << o.lines << recent[std::size_t(o.daysAgo)] << date(m_today.addDays(r.between(2, 20)))
               << date(m_today.addDays(60)) << "G" << "H" << quantity << double(it.cost) << double(it.cost) << 20.0 << 60
               << 0.0 << "";
        sipTra.row();
        // An order holds at most 40 lines; the next line of that supplier opens a new number.
        if (o.lines == 40)
            closeOrder(supplier);
    }
    // Writes the headers of the orders still open.
    for (int s = 0; s < int(openOrders.size()); ++s)
        closeOrder(s);

    // The trade documents draw mostly from a popular part of the catalogue.
    m_popular = std::min<int>(int(m_items.size()), 600);
}

} // namespace demo
