/*
 * Holds the demo's reference tables as function-local static vectors. Each is built on its first
 * call and handed out by const reference for the life of the program, so callers never copy or
 * free them. The tables point into one another by position: a product lists brands by the enum
 * below, a brand names its supplier by index, a firm names its place, a place names its region
 * code, and a product's group code begins with a main-group code. Reordering or inserting an entry
 * changes what every index already written elsewhere refers to, so new entries belong at the end.
 */
#include "DemoReference.h"

namespace DemoReference {

namespace {
// Brand indices, for the product table below.
enum {
    // Enumerators count from 0 in declaration order and must follow brands() entry by entry, from
    // the first brand row to the sixteenth (value 15). Inserting a brand in the middle of one list
    // without the other makes every product's brand list point at the wrong brand.
    Bosch, MannFilter, Valeo, Skf, Sachs, Febi, Lemforder, Ngk, Brembo, Trw, Mahle, Gates, Dayco, Hella, Philips, Osram
};
} // namespace

// Sixteen brands. Price factors run from 0.85 to 1.18 around 1.00. Supplier indices reach 13, the
// last entry of suppliers() with its 14 names. Supplier 4 serves three brands (rows five, seven
// and ten), so several brands can share one supplier.
const std::vector<Brand> &brands()
{
    // The initialiser of a function-local static runs exactly once, on the first call, even when
    // several threads make that call together; later calls return the same vector.
    static const std::vector<Brand> list = {
        {"BSH", "Bosch", "ALMANYA", 1.10, 0, "0 98# ### ###"},
        {"MNF", "Mann-Filter", "ALMANYA", 1.05, 1, "W ####/##"},
        {"VLO", "Valeo", "FRANSA", 1.00, 2, "######"},
        {"SKF", "SKF", "İSVEÇ", 1.05, 3, "VKBA ######"},
        {"SCH", "Sachs", "ALMANYA", 1.08, 4, "3### ### ###"},
        {"FEB", "Febi", "ALMANYA", 0.85, 5, "######"},
        {"LMF", "Lemförder", "ALMANYA", 1.05, 4, "##### ##"},
        {"NGK", "NGK", "JAPONYA", 1.00, 6, "######"},
        {"BRM", "Brembo", "İTALYA", 1.18, 7, "09.####.##"},
        {"TRW", "TRW", "ALMANYA", 1.02, 4, "GDB######"},
        {"MHL", "Mahle", "ALMANYA", 1.04, 8, "OC ######"},
        {"GTS", "Gates", "BELÇİKA", 1.00, 9, "K0######"},
        {"DYC", "Dayco", "İTALYA", 0.95, 10, "9######"},
        {"HLL", "Hella", "ALMANYA", 1.06, 11, "8GH ### ###-###"},
        {"PHL", "Philips", "HOLLANDA", 1.00, 12, "12######"},
        {"OSR", "Osram", "ALMANYA", 1.00, 13, "64####-##"},
    };
    return list;
}

// Fourteen names, addressed by Brand::supplier. Their positions also fix their account codes,
// since the settings writer turns entry i into 320.(i+1): the first is 320.01 and the last 320.14.
const std::vector<const char *> &suppliers()
{
    static const std::vector<const char *> list = {
        "Bosch Sanayi ve Ticaret A.Ş.",
        "Mann+Hummel Filtre Sanayi Ltd. Şti.",
        "Valeo Otomotiv Sistemleri Endüstrisi A.Ş.",
        "SKF Türk Sanayi ve Ticaret Ltd. Şti.",
        "ZF Services Türk Otomotiv Ltd. Şti.",
        "Bilstein Group Otomotiv Ticaret Ltd. Şti.",
        "NGK Buji Otomotiv Ticaret A.Ş.",
        "Brembo Fren Sistemleri Dağıtım Ltd. Şti.",
        "Mahle Aftermarket Türkiye Ltd. Şti.",
        "Gates Kayış Sanayi ve Ticaret A.Ş.",
        "Dayco Otomotiv Parçaları Ticaret Ltd. Şti.",
        "Hella Otomotiv Aydınlatma Ticaret Ltd. Şti.",
        "Lumileds Aydınlatma Ticaret Ltd. Şti.",
        "Osram Ampul Ticaret A.Ş.",
    };
    return list;
}

// Nine main groups with codes 01 to 09. Products are matched to them by the first two characters
// of Product::group, so product 0401 falls under 04. A product whose prefix has no row here has no
// main group.
const std::vector<MainGroup> &mainGroups()
{
    static const std::vector<MainGroup> list = {
        {"01", "Fren"},   {"02", "Filtre"},   {"03", "Süspansiyon"}, {"04", "Ateşleme"},  {"05", "Aydınlatma"},
        {"06", "Şanzıman"}, {"07", "Motor"}, {"08", "Soğutma"},     {"09", "Elektrik"},
    };
    return list;
}

// Spec kinds, read by DemoItems.cpp: 0 quality text, 1 disc diameter, 2 pad width,
// 3 belt size, 4 wiper length, 5 battery, 6 thread and heat range.
const std::vector<Product> &products()
{
    // Fields follow the struct order, from group code to kit index. Tracing the spark-plug row
    // 0401: it belongs to main group 04 and is sold from 4 pieces with 40 to a box. It is priced
    // between 120 and 650 and lists two brands. Its spec kind is 6, thread and heat range, and its
    // kit is 3, the fourth entry of kits(). Kit indices stay within 0..5 for the six kits, and -1
    // means none.
    static const std::vector<Product> list = {
        {"0101", "Fren Balatası", {"ÖN FREN BALATASI", "ARKA FREN BALATASI"}, "TAKIM", 1, 10, 650, 2400,
         {Bosch, Brembo, Trw, Febi, Valeo}, 10, false, 2, 0},
        {"0102", "Fren Diski", {"ÖN FREN DİSKİ", "ARKA FREN DİSKİ"}, "ADET", 2, 2, 900, 3800,
         {Bosch, Brembo, Trw, Febi}, 8, false, 1, 0},
        {"0103", "Fren Kampanası", {"ARKA FREN KAMPANASI"}, "ADET", 2, 2, 850, 2600, {Bosch, Brembo, Trw}, 3, false, 1, -1},
        {"0104", "Fren Pabucu", {"ARKA FREN PABUCU"}, "TAKIM", 1, 5, 700, 1900, {Bosch, Trw, Febi}, 3, false, 0, -1},
        {"0105", "Fren Hortumu", {"ÖN FREN HORTUMU", "ARKA FREN HORTUMU"}, "ADET", 1, 10, 180, 650,
         {Trw, Febi, Bosch}, 3, false, 0, -1},
        {"0106", "Fren Hidroliği",
         {"FREN HİDROLİĞİ DOT 4 500 ML", "FREN HİDROLİĞİ DOT 4 1 LT", "FREN HİDROLİĞİ DOT 5.1 1 LT"}, "ADET", 1, 12,
         250, 900, {Bosch, Trw, Brembo, Febi}, 1, true, 0, 0},
        {"0201", "Yağ Filtresi", {"YAĞ FİLTRESİ"}, "ADET", 1, 20, 180, 750, {MannFilter, Mahle, Bosch, Febi}, 10, false,
         0, 1},
        {"0202", "Hava Filtresi", {"HAVA FİLTRESİ"}, "ADET", 1, 10, 250, 1100, {MannFilter, Mahle, Bosch, Febi}, 8,
         false, 0, 1},
        {"0203", "Polen Filtresi", {"POLEN FİLTRESİ", "POLEN FİLTRESİ KARBONLU"}, "ADET", 1, 10, 220, 900,
         {MannFilter, Mahle, Bosch, Valeo}, 7, false, 0, 1},
        {"0204", "Yakıt Filtresi", {"YAKIT FİLTRESİ", "MAZOT FİLTRESİ"}, "ADET", 1, 10, 300, 1600,
         {MannFilter, Mahle, Bosch, Febi}, 6, false, 0, 1},
        {"0301", "Amortisör", {"ÖN AMORTİSÖR SAĞ", "ÖN AMORTİSÖR SOL", "ARKA AMORTİSÖR"}, "ADET", 1, 1, 1500, 5200,
         {Sachs, Febi}, 7, false, 0, -1},
        {"0302", "Rotil", {"ROTİL SAĞ", "ROTİL SOL"}, "ADET", 1, 10, 350, 1200, {Lemforder, Trw, Febi}, 5, false, 0, 2},
        {"0303", "Salıncak", {"ÖN SALINCAK SAĞ", "ÖN SALINCAK SOL"}, "ADET", 1, 1, 1200, 4200, {Lemforder, Trw, Febi}, 6,
         false, 0, 2},
        {"0304", "Rot Başı", {"ROT BAŞI SAĞ", "ROT BAŞI SOL"}, "ADET", 1, 10, 300, 1100, {Lemforder, Trw, Febi}, 5,
         false, 0, 2},
        {"0305", "Z Rot", {"Z ROT ÖN SAĞ", "Z ROT ÖN SOL"}, "ADET", 1, 10, 250, 900, {Lemforder, Febi, Trw}, 4, false, 0,
         2},
        {"0306", "Teker Rulmanı", {"ÖN TEKER RULMANI", "ARKA TEKER RULMANI"}, "TAKIM", 1, 5, 800, 3200, {Skf, Febi}, 5,
         false, 0, -1},
        {"0307", "Amortisör Takozu", {"ÖN AMORTİSÖR TAKOZU", "AMORTİSÖR TOZ KÖRÜĞÜ"}, "ADET", 2, 10, 250, 950,
         {Sachs, Lemforder, Febi, Skf}, 4, false, 0, -1},
        {"0401", "Buji", {"BUJİ", "BUJİ İRİDYUM"}, "ADET", 4, 40, 120, 650, {Ngk, Bosch}, 6, false, 6, 3},
        {"0402", "Ateşleme Bobini", {"ATEŞLEME BOBİNİ"}, "ADET", 1, 5, 900, 3500, {Bosch, Ngk, Valeo, Hella}, 4, false,
         0, 3},
        {"0403", "Kızdırma Bujisi", {"KIZDIRMA BUJİSİ"}, "ADET", 4, 20, 250, 900, {Bosch, Ngk}, 3, false, 0, -1},
        {"0404", "Buji Kablosu", {"BUJİ KABLO TAKIMI"}, "TAKIM", 1, 10, 450, 1500, {Bosch, Ngk}, 2, false, 0, 3},
        {"0501", "Ampul",
         {"AMPUL H7 12V 55W", "AMPUL H4 12V 60/55W", "AMPUL H1 12V 55W", "AMPUL W5W 12V 5W", "AMPUL P21W 12V 21W"},
         "ADET", 1, 10, 60, 600, {Philips, Osram, Hella, Bosch}, 5, true, 0, -1},
        {"0502", "Far", {"FAR SAĞ ELEKTRİKLİ", "FAR SOL ELEKTRİKLİ"}, "ADET", 1, 1, 2500, 9500, {Hella, Valeo}, 4, false, 0,
         -1},
        {"0503", "Stop Lambası", {"STOP LAMBASI SAĞ", "STOP LAMBASI SOL"}, "ADET", 1, 1, 900, 3800, {Hella, Valeo}, 3,
         false, 0, -1},
        {"0504", "Sis Farı", {"SİS FARI SAĞ", "SİS FARI SOL"}, "ADET", 1, 1, 600, 2200, {Hella, Valeo}, 3, false, 0, -1},
        {"0601", "Debriyaj Seti", {"DEBRİYAJ SETİ (BASKI+DİSK+RULMAN)", "DEBRİYAJ SETİ (BASKI+DİSK)"}, "SET", 1, 1, 3500,
         14000, {Sachs, Valeo}, 6, false, 0, 4},
        {"0602", "Volan", {"ÇİFT KÜTLELİ VOLAN"}, "ADET", 1, 1, 9000, 28000, {Sachs, Valeo}, 2, false, 0, 4},
        {"0603", "Debriyaj Rulmanı", {"DEBRİYAJ RULMANI", "HİDROLİK DEBRİYAJ RULMANI"}, "ADET", 1, 5, 600, 3200,
         {Skf, Sachs, Valeo}, 3, false, 0, 4},
        {"0604", "Şanzıman Takozu", {"ŞANZIMAN TAKOZU"}, "ADET", 1, 5, 450, 1800, {Lemforder, Febi}, 3, false, 0, -1},
        {"0605", "Aks Körüğü", {"AKS KÖRÜĞÜ İÇ", "AKS KÖRÜĞÜ DIŞ"}, "TAKIM", 1, 10, 200, 700, {Febi, Skf}, 3, false, 0, -1},
        {"0701", "Triger Seti", {"TRİGER SETİ (KAYIŞ+GERGİ)", "TRİGER SETİ DEVİRDAİMLİ"}, "SET", 1, 1, 2200, 9000,
         {Gates, Dayco, Skf, Bosch}, 6, false, 0, 5},
        {"0702", "Kanallı Kayış", {"KANALLI KAYIŞ"}, "ADET", 1, 10, 250, 950, {Gates, Dayco, Bosch}, 5, false, 3, 5},
        {"0703", "Devirdaim Pompası", {"DEVİRDAİM POMPASI"}, "ADET", 1, 1, 1100, 4200, {Skf, Gates, Dayco, Febi}, 4, false,
         0, 5},
        {"0704", "Gergi Rulmanı", {"TRİGER GERGİ RULMANI", "V KAYIŞ GERGİ RULMANI"}, "ADET", 1, 5, 450, 1900,
         {Skf, Gates, Dayco, Febi}, 4, false, 0, 5},
        {"0705", "Motor Takozu", {"MOTOR TAKOZU SAĞ", "MOTOR TAKOZU SOL", "MOTOR TAKOZU ARKA"}, "ADET", 1, 1, 600, 2600,
         {Lemforder, Febi}, 4, false, 0, -1},
        {"0706", "Conta", {"SİLİNDİR KAPAK CONTASI", "SÜBAP KAPAK CONTASI"}, "ADET", 1, 10, 250, 1800, {Febi, Mahle}, 3,
         false, 0, -1},
        {"0707", "Piston ve Segman", {"PİSTON SEGMAN STD", "PİSTON SEGMAN 0.50"}, "TAKIM", 1, 1, 1800, 6500, {Mahle}, 2,
         false, 0, -1},
        {"0801", "Radyatör", {"MOTOR SU RADYATÖRÜ", "KLİMA RADYATÖRÜ"}, "ADET", 1, 1, 2200, 8500, {Valeo, Mahle, Hella}, 4,
         false, 0, -1},
        {"0802", "Termostat", {"TERMOSTAT"}, "ADET", 1, 10, 350, 1600, {Mahle, Gates, Febi}, 3, false, 0, -1},
        {"0803", "Fan Motoru", {"FAN MOTORU", "KALORİFER FAN MOTORU"}, "ADET", 1, 1, 1500, 5500, {Valeo, Bosch}, 2, false,
         0, -1},
        {"0804", "Klima Kompresörü", {"KLİMA KOMPRESÖRÜ"}, "ADET", 1, 1, 9000, 26000, {Valeo, Mahle}, 1, false, 0, -1},
        {"0901", "Alternatör", {"ŞARJ DİNAMOSU (ALTERNATÖR)"}, "ADET", 1, 1, 5500, 16000, {Valeo, Bosch, Hella}, 3, false,
         0, -1},
        {"0902", "Marş Motoru", {"MARŞ MOTORU"}, "ADET", 1, 1, 4500, 13000, {Valeo, Bosch}, 3, false, 0, -1},
        {"0903", "Akü", {"AKÜ 12V 60 AH", "AKÜ 12V 72 AH", "AKÜ 12V 100 AH"}, "ADET", 1, 1, 2800, 7500, {Bosch, Valeo}, 2,
         true, 5, -1},
        {"0904", "Silecek", {"SİLECEK SÜPÜRGESİ ÖN TAKIM", "SİLECEK SÜPÜRGESİ ARKA"}, "TAKIM", 1, 10, 250, 950,
         {Bosch, Valeo}, 4, false, 4, -1},
        {"0905", "Sensör", {"OKSİJEN SENSÖRÜ (LAMBDA)", "ABS SENSÖRÜ ÖN"}, "ADET", 1, 1, 1200, 5200, {Bosch, Ngk, Febi},
         2, false, 0, -1},
    };
    // Universal is true on only three rows: 0106, 0501 and 0903. Spec kinds other than 0 appear on
    // few rows: 2 on 0101, 1 on 0102 and 0103, 3 on 0702, 4 on 0904, 5 on 0903 and 6 on 0401. A
    // change to how one spec kind is written therefore affects only those rows.
    return list;
}

// Six kits, addressed by Product::kit, so the order here fixes which product rows join which kit.
const std::vector<Kit> &kits()
{
    static const std::vector<Kit> list = {
        {"Fren Bakım Seti"},   {"Periyodik Bakım Seti"}, {"Ön Takım Seti"},
        {"Ateşleme Seti"},     {"Debriyaj Seti"},        {"Triger Bakım Seti"},
    };
    return list;
}

// Thirty-six models from ten makes. The model years are kept as plain from-to text, not as a
// parsed range. In the OEM pattern '#' stands for a digit. All models of one make share a single
// pattern; for instance, the five models of the first make all use the same one.
const std::vector<Vehicle> &vehicles()
{
    static const std::vector<Vehicle> list = {
        {"FIAT", "DOBLO", true, {"1.3 MULTIJET", "1.6 MULTIJET", "1.4 16V"}, "2010-2022", 10, "5#######"},
        {"FIAT", "EGEA", false, {"1.3 MULTIJET", "1.6 MULTIJET", "1.4 FIRE"}, "2015-2023", 8, "5#######"},
        {"FIAT", "LINEA", false, {"1.3 MULTIJET", "1.4 FIRE"}, "2007-2015", 5, "5#######"},
        {"FIAT", "FIORINO", true, {"1.3 MULTIJET", "1.4 FIRE"}, "2008-2022", 5, "5#######"},
        {"FIAT", "PUNTO", false, {"1.3 MULTIJET", "1.4 8V"}, "2005-2018", 3, "5#######"},
        {"RENAULT", "CLIO IV", false, {"1.5 DCI", "1.2 16V", "0.9 TCE"}, "2012-2019", 9, "4#######R"},
        {"RENAULT", "MEGANE III", false, {"1.5 DCI", "1.6 16V"}, "2008-2016", 6, "4#######R"},
        {"RENAULT", "FLUENCE", false, {"1.5 DCI", "1.6 16V"}, "2010-2016", 6, "4#######R"},
        {"RENAULT", "KANGOO", true, {"1.5 DCI"}, "2008-2021", 5, "7701######"},
        {"RENAULT", "SYMBOL", false, {"1.5 DCI", "1.2 16V"}, "2013-2020", 3, "4#######R"},
        {"DACIA", "SANDERO", false, {"1.5 DCI", "1.0 SCE"}, "2012-2020", 4, "6001######"},
        {"DACIA", "DUSTER", false, {"1.5 DCI", "1.6 16V"}, "2010-2022", 5, "6001######"},
        {"FORD", "TRANSIT", true, {"2.2 TDCI", "2.0 ECOBLUE"}, "2006-2021", 9, "#######"},
        {"FORD", "TRANSIT CONNECT", true, {"1.5 TDCI", "1.8 TDCI"}, "2009-2022", 6, "#######"},
        {"FORD", "FOCUS", false, {"1.6 TDCI", "1.5 TDCI", "1.6 TI-VCT"}, "2011-2018", 7, "#######"},
        {"FORD", "FIESTA", false, {"1.4 TDCI", "1.25"}, "2008-2017", 4, "#######"},
        {"FORD", "COURIER", true, {"1.5 TDCI"}, "2014-2023", 3, "#######"},
        {"TOYOTA", "COROLLA", false, {"1.4 D-4D", "1.6 VVT-I", "1.8 HYBRID"}, "2013-2022", 8, "#####-#####"},
        {"TOYOTA", "YARIS", false, {"1.4 D-4D", "1.33 VVT-I"}, "2011-2020", 3, "#####-#####"},
        {"TOYOTA", "HILUX", true, {"2.4 D-4D", "2.5 D-4D"}, "2010-2021", 3, "#####-#####"},
        {"TOYOTA", "C-HR", false, {"1.8 HYBRID"}, "2017-2023", 2, "#####-#####"},
        {"VOLKSWAGEN", "PASSAT", false, {"1.6 TDI", "2.0 TDI", "1.4 TSI"}, "2011-2020", 8, "3C0 ### ###"},
        {"VOLKSWAGEN", "GOLF", false, {"1.6 TDI", "1.4 TSI"}, "2013-2020", 6, "5Q0 ### ###"},
        {"VOLKSWAGEN", "POLO", false, {"1.4 TDI", "1.2 TSI"}, "2010-2017", 5, "6R0 ### ###"},
        {"VOLKSWAGEN", "CADDY", true, {"1.6 TDI", "2.0 TDI"}, "2010-2020", 6, "2K0 ### ###"},
        {"VOLKSWAGEN", "TRANSPORTER", true, {"2.0 TDI"}, "2010-2021", 4, "7E0 ### ###"},
        {"HYUNDAI", "ACCENT", false, {"1.6 CRDI", "1.4 CVVT"}, "2011-2019", 7, "#####-1R###"},
        {"HYUNDAI", "I20", false, {"1.4 CRDI", "1.4 MPI"}, "2014-2020", 5, "#####-C8###"},
        {"HYUNDAI", "I30", false, {"1.6 CRDI", "1.4 MPI"}, "2012-2019", 4, "#####-A6###"},
        {"HYUNDAI", "TUCSON", false, {"1.6 CRDI", "1.6 T-GDI"}, "2015-2021", 4, "#####-D3###"},
        {"OPEL", "ASTRA", false, {"1.6 CDTI", "1.4 TURBO"}, "2010-2019", 5, "13######"},
        {"OPEL", "CORSA", false, {"1.3 CDTI", "1.4"}, "2006-2019", 4, "13######"},
        {"PEUGEOT", "301", false, {"1.6 HDI", "1.2 VTI"}, "2012-2021", 4, "####.##"},
        {"PEUGEOT", "PARTNER", true, {"1.6 HDI"}, "2008-2018", 4, "####.##"},
        {"CITROEN", "BERLINGO", true, {"1.6 HDI"}, "2008-2018", 4, "98######80"},
        {"CITROEN", "C-ELYSEE", false, {"1.6 HDI", "1.2 VTI"}, "2012-2021", 3, "98######80"},
    };
    return list;
}

// Seven regions, reusing MainGroup for code and name. Place::region holds one of these codes, and
// the settings writer copies these rows into tb_bolge, so any code used in places() must exist
// here.
const std::vector<MainGroup> &regions()
{
    static const std::vector<MainGroup> list = {
        {"MAR", "Marmara Bölgesi"},  {"EGE", "Ege Bölgesi"},         {"ICA", "İç Anadolu Bölgesi"},
        {"AKD", "Akdeniz Bölgesi"},  {"KRD", "Karadeniz Bölgesi"},   {"DAN", "Doğu Anadolu Bölgesi"},
        {"GDA", "Güneydoğu Anadolu Bölgesi"},
    };
    return list;
}

// Twenty-six places, addressed by Firm::place, so their order matters. The area code becomes the
// first block of each phone number made by phone() in DemoSettings.cpp. Several places share a
// city; the first four are districts of one city with two different area codes.
const std::vector<Place> &places()
{
    static const std::vector<Place> list = {
        {"İstanbul", "Ümraniye", "MAR", "0216"},     {"İstanbul", "Bayrampaşa", "MAR", "0212"},
        {"İstanbul", "İkitelli", "MAR", "0212"},     {"İstanbul", "Kartal", "MAR", "0216"},
        {"Ankara", "Yenimahalle", "ICA", "0312"},    {"Ankara", "Altındağ", "ICA", "0312"},
        {"İzmir", "Bornova", "EGE", "0232"},         {"İzmir", "Karşıyaka", "EGE", "0232"},
        {"Bursa", "Osmangazi", "MAR", "0224"},       {"Bursa", "Nilüfer", "MAR", "0224"},
        {"Antalya", "Muratpaşa", "AKD", "0242"},     {"Konya", "Karatay", "ICA", "0332"},
        {"Adana", "Seyhan", "AKD", "0322"},          {"Gaziantep", "Şahinbey", "GDA", "0342"},
        {"Kocaeli", "İzmit", "MAR", "0262"},         {"Eskişehir", "Tepebaşı", "ICA", "0222"},
        {"Samsun", "İlkadım", "KRD", "0362"},        {"Trabzon", "Ortahisar", "KRD", "0462"},
        {"Kayseri", "Melikgazi", "ICA", "0352"},     {"Diyarbakır", "Bağlar", "GDA", "0412"},
        {"Erzurum", "Yakutiye", "DAN", "0442"},      {"Denizli", "Merkezefendi", "EGE", "0258"},
        {"Manisa", "Yunusemre", "EGE", "0236"},      {"Tekirdağ", "Çorlu", "MAR", "0282"},
        {"Sakarya", "Adapazarı", "MAR", "0264"},     {"Mersin", "Akdeniz", "AKD", "0324"},
    };
    return list;
}

// Dealers, in code order from 120.01; the first and the twenty-first are one firm's two
// accounts (İstanbul and Ankara).
const std::vector<Firm> &firms()
{
    // Forty firms. Position i becomes the account code 120.(i+1), zero-padded to two digits, so
    // position 0 is 120.01 and position 39 is 120.40. The settings writer also keys special cases
    // on positions, such as statuses at 6 and 10 and a higher multiplier at 5 and 14, so
    // reordering changes which dealer gets them. Place indices here stay within 0..25.
    static const std::vector<Firm> list = {
        {"Şahin Oto Yedek Parça San. ve Tic. Ltd. Şti.", 0, "Dudullu OSB Nato Yolu Cad. No: 147"},
        {"Güneş Otomotiv Ltd. Şti.", 6, "Işıkkent Oto Sanayi Sitesi 3. Blok No: 18"},
        {"Yıldız Oto Yedek Parça", 1, "Oto Sanayi Sitesi Çelik Sok. No: 7"},
        {"Özkan Otomotiv İç ve Dış Tic. A.Ş.", 4, "Ostim OSB 1148. Sok. No: 21"},
        {"Doğan Oto Elektrik ve Yedek Parça", 8, "Demirtaş Sanayi Sitesi Gül Cad. No: 33"},
        {"Çelik Fren Balata Ltd. Şti.", 10, "Yeni Sanayi Sitesi 521. Sok. No: 9"},
        {"Aydın Oto Parça Ticaret", 11, "Büsan Sanayi Sitesi Fevzi Çakmak Mah. No: 42"},
        {"Kılıç Otomotiv Yedek Parça Ltd. Şti.", 12, "Yeni Oto Sanayi Sitesi 8. Sok. No: 14"},
        {"Erdoğan Oto Yedek Parça", 13, "Küsget Oto Sanayi Sitesi 4. Cad. No: 27"},
        {"Işık Oto Aksesuar ve Yedek Parça", 14, "Kuruçeşme Sanayi Sitesi Tuna Cad. No: 5"},
        {"Karadeniz Oto Yedek Parça Ltd. Şti.", 16, "Oto Sanayi Sitesi Bafra Cad. No: 61"},
        {"Tekin Otomotiv San. Tic. Ltd. Şti.", 2, "İkitelli OSB Oto Sanayi Sitesi 12. Blok No: 4"},
        {"Bozkurt Oto Parça", 15, "Organize Sanayi Bölgesi 2. Cad. No: 19"},
        {"Ağaoğlu Otomotiv A.Ş.", 3, "Yakacık Sanayi Sitesi Ekinci Sok. No: 11"},
        {"Polat Oto Yedek Parça Ltd. Şti.", 17, "Çömlekçi Sanayi Sitesi Derebağı Cad. No: 8"},
        {"Koç Oto Elektrik", 18, "Eski Sanayi Sitesi Mustafa Şimşek Cad. No: 23"},
        {"Demir Oto Yedek Parça Ticaret", 19, "Oto Sanayi Sitesi Şanlıurfa Yolu No: 45"},
        {"Altıntaş Otomotiv Ltd. Şti.", 20, "Palandöken Oto Sanayi Sitesi No: 17"},
        {"Ege Fren Sistemleri Ltd. Şti.", 21, "Denizli Oto Sanayi Sitesi 1. Blok No: 30"},
        {"Öztürk Oto Parça ve Madeni Yağ", 22, "Organize Sanayi Bölgesi Keçiliköy OSB Mah. No: 6"},
        {"Şahin Oto Yedek Parça Ankara Şubesi", 5, "Siteler Oto Sanayi Sitesi Karacakaya Cad. No: 92"},
        {"Aslan Otomotiv San. ve Tic. Ltd. Şti.", 23, "Çorlu Oto Sanayi Sitesi 5. Sok. No: 13"},
        {"Kaya Oto Yedek Parça", 24, "Adapazarı Oto Sanayi Sitesi 16. Blok No: 2"},
        {"Uğur Oto Elektrik ve Akü", 25, "Akdeniz Oto Sanayi Sitesi 3. Cad. No: 57"},
        {"Gündoğdu Oto Parça Ltd. Şti.", 7, "Çiğli Oto Sanayi Sitesi 8. Sok. No: 3"},
        {"Yılmaz Fren ve Debriyaj", 9, "Nilüfer Oto Sanayi Sitesi Beşevler Mah. No: 28"},
        {"Sarı Otomotiv Ltd. Şti.", 0, "Esenşehir Mah. Sanayi Cad. No: 71"},
        {"Korkmaz Oto Yedek Parça Ticaret", 4, "Ostim OSB 1274. Cad. No: 16"},
        {"Çetin Oto Parça A.Ş.", 12, "Seyhan Oto Sanayi Sitesi 13. Sok. No: 22"},
        {"Bulut Oto Yedek Parça", 11, "Karatay Sanayi Sitesi Yeni Yol Cad. No: 40"},
        {"Şimşek Otomotiv Ltd. Şti.", 1, "Oto Sanayi Sitesi Mermer Sok. No: 19"},
        {"Arslan Oto Parça Ticaret", 6, "Işıkkent Oto Sanayi Sitesi 9. Blok No: 51"},
        {"Türkmen Oto Yedek Parça Ltd. Şti.", 13, "Küsget Oto Sanayi Sitesi 11. Cad. No: 8"},
        {"Kurt Otomotiv", 15, "Organize Sanayi Bölgesi 7. Cad. No: 3"},
        {"Yavuz Oto Elektrik Ltd. Şti.", 18, "Yeni Sanayi Sitesi Kocasinan Bul. No: 66"},
        {"Erdem Oto Parça ve Lastik", 10, "Yeni Sanayi Sitesi 543. Sok. No: 12"},
        {"Akın Oto Yedek Parça", 14, "Kuruçeşme Sanayi Sitesi Dicle Cad. No: 29"},
        {"Güler Otomotiv Ltd. Şti.", 16, "Oto Sanayi Sitesi Atakum Yolu No: 35"},
        {"Özdemir Oto Yedek Parça", 22, "Yunusemre Oto Sanayi Sitesi 2. Cad. No: 44"},
        {"Taş Otomotiv San. Tic. A.Ş.", 3, "Yakacık Sanayi Sitesi Akdeniz Cad. No: 20"},
    };
    return list;
}

// Twenty given names here and twenty family names below, in fixed order. A pick by index from one
// seed returns the same name only while this order stays.
const std::vector<const char *> &givenNames()
{
    static const std::vector<const char *> list = {"Mehmet", "Ahmet", "Mustafa", "Ali", "Hüseyin", "Hasan", "İbrahim",
                                                   "Murat", "Ömer", "Emre", "Ayşe", "Fatma", "Zeynep", "Elif",
                                                   "Şule", "Gülşen", "Özlem", "Çağlar", "Serkan", "Tuğba"};
    return list;
}

const std::vector<const char *> &familyNames()
{
    static const std::vector<const char *> list = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım",
                                                   "Öztürk", "Aydın", "Özdemir", "Arslan", "Doğan", "Kılıç", "Aslan",
                                                   "Çetin", "Koç", "Kurt", "Özkan", "Şimşek", "Erdoğan"};
    return list;
}

// Eight bank names. The bank table in DemoSettings.cpp uses its own list with bank codes, not this
// one.
const std::vector<const char *> &banks()
{
    static const std::vector<const char *> list = {"Ziraat Bankası", "Türkiye İş Bankası", "Garanti BBVA", "Akbank",
                                                   "Yapı Kredi",     "Halkbank",           "VakıfBank",    "QNB"};
    return list;
}

} // namespace DemoReference
