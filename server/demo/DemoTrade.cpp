// Trade: orders in every state and their ERP orders, invoices, waybills, returns, supplier
// deliveries, account movements, cheques, card payments and the opening stock that makes
// every warehouse end at the designed balance.
#include "DemoReference.h"
#include "DemoWriter.h"
#include "Login.h"
#include "procedures/KilitSifresi.h"

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// One sales invoice kept for the payment pass: its date, its due date and its total including VAT.
// Payments are grouped by the month of `due`.
struct Invoice {
    QDate date;
    QDate due;
    double total;
};

// A portal order planned before anything is written. Plans are sorted before writing, and `state`
// decides which approval, ERP and stock records the order gets.
struct OrderPlan {
    int daysAgo;
    int time; // seconds of the day
    int customer;
    char state; // H waiting, E transferred, S deleted, X transfer error
    bool bySalesman;
};

// Rounds to cents through an integer number of hundredths. For example, 7.456 becomes 745.6, which
// rounds to 746 and gives 7.46.
double round2(double v)
{
    return std::round(v * 100) / 100;
}

// Entries are drawn by index with r.below over std::size, so entries can be added here without
// touching the callers.
const char *const shipping[] = {"KARGO", "AMBAR", "SERVİS", "GEL AL", "ACİL KURYE"};
const char *const cargoFirms[] = {"YURTİÇİ KARGO", "ARAS KARGO", "MNG KARGO", "SERVİS ARACI", "AMBAR"};
// The empty entries let many orders and invoices carry no note at all.
const char *const orderNotes[] = {"Acil, araç serviste bekliyor.",
                                  "Fatura adresimize kargo ile gönderiniz.",
                                  "Eksik ürün varsa muadili ile tamamlayınız.",
                                  "Cumartesi teslim alabiliriz.",
                                  "",
                                  "",
                                  ""};
// Named as the principal debtor on about half of the cheques and notes; the rest name the customer
// itself.
const char *const thirdParties[] = {"Kardeşler Oto Servis", "Usta Oto Tamir", "Demirel Taksi Durağı",
                                    "Anadolu Nakliyat Ltd. Şti.", "Marmara Filo Kiralama A.Ş.", "Özgür Oto Bakım"};

} // namespace

Line Writer::priced(const Customer &c, int item, int quantity, int warehouse)
{
    const Item &it = m_items[std::size_t(item)];
    Line l;
    l.item = item;
    l.quantity = quantity;
    l.warehouse = warehouse;
    l.gross = round2(double(it.price) * c.multiplier);
    // Zero rates by default, so a customer whose condition matches nothing pays net equal to
    // gross.
    std::array<double, 4> rates{};
    // The loop has no break, so when several conditions share a code, the last one in m_conditions
    // wins.
    for (const Condition &k : m_conditions)
        if (k.code == c.condition)
            rates = k.rates;
    // Rates set for a condition and brand pair replace all four condition rates rather than adding
    // to them.
    const auto own = m_brandRates.find({c.condition, it.brand});
    if (own != m_brandRates.end())
        rates = own->second;
    l.discounts = rates;
    double net = l.gross;
    for (double d : rates)
        net *= 1 - d / 100;
    l.net = round2(net);
    return l;
}

// Sums quantity times unit price and rounds only the sums. VAT is a fixed 20% of net. For example,
// one line of 2 × 85.5 gives net 171, VAT 34.2 and total 205.2.
Totals Writer::totals(const std::vector<Line> &lines) const
{
    Totals t;
    for (const Line &l : lines) {
        t.gross += l.quantity * l.gross;
        t.net += l.quantity * l.net;
    }
    t.gross = round2(t.gross);
    t.net = round2(t.net);
    t.vat = round2(t.net * 0.2);
    t.total = round2(t.net + t.vat);
    return t;
}

// The popular items are the first m_popular entries of m_items. One branch of the percent test
// draws only from them, the other from the whole catalogue.
int Writer::popularItem()
{
    return m_random.percent(75) ? m_random.below(m_popular) : m_random.below(int(m_items.size()));
}

// An item designed to be in stock, or -1 when the catalogue is too small to have one.
int Writer::inStockItem()
{
    // The draws are random, so -1 means that none of 200 draws landed on an InStock item.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int k = popularItem();
        if (m_items[std::size_t(k)].status == InStock)
            return k;
    }
    return -1;
}

// Outgoing documents never make a warehouse negative: the opening stock is raised instead.
bool Writer::take(int item, int warehouse, int quantity)
{
    // `warehouse` is 1-based. Only the outflow is counted. writeOpeningStock adds `out` back into
    // the opening balance, so the end balance still equals `final`.
    m_items[std::size_t(item)].out[warehouse - 1] += quantity;
    return true;
}

// Incoming documents fit into the designed end balance, so that no warehouse is ever below
// zero on the way there.
bool Writer::bring(int item, int warehouse, int quantity)
{
    Item &it = m_items[std::size_t(item)];
    // Rejects any inflow that would push the total inflow past the designed end balance. For
    // example, final 30, in 25 and quantity 10 returns false and records nothing. Because `in`
    // never exceeds `final`, the opening quantity final − in + out is never negative.
    if (it.in[warehouse - 1] + quantity > it.final[warehouse - 1])
        return false;
    it.in[warehouse - 1] += quantity;
    return true;
}

// Writes all trade documents in a fixed order. Sales invoices come first and fill `billed`. Orders
// follow and may add more invoices and waybills. Then come returns and supplier deliveries, which
// go through bring(). Payments run last because they read `billed`. Every call to take() and
// bring() has to happen before writeOpeningStock reads the counters.
void Writer::writeTrade()
{
    DemoRandom &r = m_random;
    // The length of the history in days; invoice days are spread across it.
    const int span = int(m_start.daysTo(m_today));

    // Each row is built by streaming values in exactly the order of this column list, so every
    // `<<` chain for a table below must match its list one to one.
    BulkInsert &fatura = table("TBLFATUIRS", {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI",
                                              "BRUTTUTAR", "SAT_ISKT", "GEN_ISK1T", "GEN_ISK1O", "KDV", "GENELTOPLAM",
                                              "KDV_DAHILMI", "ACIKLAMA", "KOD1", "KOD2", "ODEMEGUNU", "ODEMETARIHI",
                                              "FATKALEM_ADEDI", "PLA_KODU", "KOSULKODU", "PROJE_KODU", "DOVIZTIP",
                                              "KAYITYAPANKUL", "KAYITTARIHI"});
    BulkInsert &faturaEk = table("TBLFATUEK", {"SUBE_KODU", "FKOD", "FATIRSNO", "CKOD", "ACIK1", "ACIK2", "ACIK3",
                                               "ACIK4", "ACIK8", "ACIK9", "ACIK10"});
    BulkInsert &har = table("TBLSTHAR", {"STOK_KODU", "FISNO", "STHAR_FTIRSIP", "STHAR_BGTIP", "STHAR_ACIKLAMA",
                                         "STHAR_CARIKOD", "SUBE_KODU", "DEPO_KODU", "SIRA", "STHAR_TARIH",
                                         "STHAR_TESTAR", "VADE_TARIHI", "STHAR_GCKOD", "STHAR_HTUR", "STHAR_GCMIK",
                                         "STHAR_BF", "STHAR_NF", "STHAR_KDV", "STHAR_SATISK", "STHAR_SATISK2",
                                         "STRA_SATISK3", "STRA_SATISK4", "STHAR_ODEGUN", "STHAR_SIPNUM", "STRA_SIPKONT",
                                         "STHAR_SIP_TURU", "IRSALIYE_NO", "IRSALIYE_TARIH", "PLASIYER_KODU",
                                         "PROJE_KODU"});
    BulkInsert &cahar = table("tblcahar", {"cari_kod", "TARIH", "VADE_TARIHI", "BELGE_NO", "ACIKLAMA", "HAREKET_TURU",
                                           "PLASIYER_KODU", "borc", "alacak", "SUBE_KODU", "KAYITTARIHI"});
    BulkInsert &ebelge = table("tb_ebelge", {"BELGE_NO", "CARI_KOD", "TIP", "UUID", "TARIH"});
    BulkInsert &puan = table("tb_puan", {"CARI_KOD", "TARIH", "BELGE_NO", "ACIKLAMA", "PUAN"});
    BulkInsert &sipMas = table("TBLSIPAMAS",
                               {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI", "BRUTTUTAR",
                                "SAT_ISKT", "KDV", "GENELTOPLAM", "ACIKLAMA", "ODEMEGUNU", "ODEMETARIHI",
                                "FATKALEM_ADEDI", "PLA_KODU", "KOSULKODU", "KAYITYAPANKUL", "KAYITTARIHI"});
    BulkInsert &sipTra = table("TBLSIPATRA",
                               {"STOK_KODU", "FISNO", "STHAR_FTIRSIP", "STHAR_ACIKLAMA", "STHAR_CARIKOD", "SUBE_KODU",
                                "DEPO_KODU", "STRA_SIPKONT", "SIRA", "STHAR_TARIH", "STHAR_TESTAR", "VADE_TARIHI",
                                "STHAR_GCKOD", "STHAR_HTUR", "STHAR_GCMIK", "STHAR_BF", "STHAR_NF", "STHAR_KDV",
                                "STHAR_SATISK", "STHAR_SATISK2", "STRA_SATISK3", "STRA_SATISK4", "STHAR_ODEGUN",
                                "FIRMA_DOVTUT", "YEDEK17", "PLASIYER_KODU", "KOSULKODU"});

    // Indexed like m_customers. salesInvoice fills it, and the payment pass reads it.
    std::vector<std::vector<Invoice>> billed(m_customers.size());

    // Writes the extra-fields row shared by invoices, ERP orders and waybills. The note is cut
    // into three pieces of 50 characters, so any text past 150 characters is dropped.
    auto extraFields = [&](const char *kind, const QString &number, const Customer &c, int boxes, const QString &note) {
        faturaEk << 0 << kind << number << c.code << QString::number(boxes)
                 << erp(QString::fromUtf8(cargoFirms[r.below(int(std::size(cargoFirms)))]))
                 << erp(r.percent(80) ? QStringLiteral("NORMAL SEVK") : QStringLiteral("ACİL SEVK"))
                 << erp(r.percent(85) ? QStringLiteral("BAKİYE TAKİBİ VAR") : QStringLiteral("BAKİYE TAKİBİ YOK"))
                 << erp(note.left(50)) << erp(note.mid(50, 50)) << erp(note.mid(100, 50));
        faturaEk.row();
    };

    // One document's stock lines; kind 1 sales invoice, 2 purchase or return invoice, 3 waybill.
    auto stockLines = [&](const char *kind, const QString &number, const QString &account, const QDate &d,
                          const QDate &due, int dueDays, const std::vector<Line> &lines, const QString &salesman) {
        // Kind '2' brings goods in (G); every other kind takes them out (C). Kind '3' rows are
        // written as I, the others as F.
        const bool in = kind[0] == '2';
        int sira = 0;
        for (const Line &l : lines) {
            // Warehouse 3 belongs to branch 1 and the others to branch 0, the same rule
            // writeOpeningStock uses. The first discount is divided by 100000 while the other
            // three are written as they are.
            har << m_items[std::size_t(l.item)].codeView() << number << kind << (kind[0] == '3' ? "I" : "F") << account
                << account << (l.warehouse == 3 ? 1 : 0) << l.warehouse << ++sira << date(d) << date(d) << date(due)
                << (in ? "G" : "C") << "H" << l.quantity << l.gross << l.net << 20.0 << l.discounts[0] / 100000.0
                << l.discounts[1] << l.discounts[2] << l.discounts[3] << dueDays;
            // Lines with no ERP order reference get a null order and line number 0.
            if (l.order.isEmpty())
                har << nullptr << 0;
            else
                har << l.order << l.orderLine;
            har << nullptr << nullptr << nullptr << salesman << "B2B";
            har.row();
        }
    };

    // Writes one sales invoice completely: header, extra fields, stock lines, stock outflow, a
    // debit on the customer account, an e-document row, any loyalty points, and an entry in
    // `billed` for the payment pass. TIPI is 1 for customers with zero due days and 2 otherwise.
    // Returns the document number.
    auto salesInvoice = [&](int ci, const QDate &d, const std::vector<Line> &lines, const QString &note) {
        const Customer &c = m_customers[std::size_t(ci)];
        const QString number = documentNumber("VLM", d);
        const Totals t = totals(lines);
        const QDate due = d.addDays(c.dueDays);
        // One time of day, in seconds between 09:00 and 18:00, shared by the header and the
        // account movement so their stamps agree.
        const int time = r.between(9 * 3600, 18 * 3600);
        fatura << 0 << "1" << number << c.code << date(d) << (c.dueDays == 0 ? 1 : 2) << t.gross << round2(t.gross - t.net)
               << 0.0 << 0.0 << t.vat << t.total << "H" << erp(note) << c.region
               << erp(QString::fromUtf8(shipping[r.below(int(std::size(shipping)))])) << c.dueDays << date(due)
               << int(lines.size()) << c.salesman << c.condition << "B2B" << 0 << "NETSIS" << stamp(d, time);
        fatura.row();
        extraFields("1", number, c, r.between(1, 4), note);
        stockLines("1", number, c.code, d, due, c.dueDays, lines, c.salesman);
        // Counts every sold quantity as outflow, so the opening stock is raised to cover it.
        for (const Line &l : lines)
            take(l.item, l.warehouse, l.quantity);
        cahar << c.code << date(d) << date(due) << number << erp(QStringLiteral("Satış Faturası")) << "B" << c.salesman
              << t.total << 0.0 << 0 << stamp(d, time);
        cahar.row();
        ebelge << number << c.code << (c.eInvoice ? "EFATURA" : "EARSIV") << uuid() << date(d);
        ebelge.row();
        // Points are the item's points times the quantity. An invoice with no points writes no
        // points row.
        double points = 0;
        for (const Line &l : lines)
            points += double(m_items[std::size_t(l.item)].points) * l.quantity;
        if (points > 0) {
            puan << c.code << date(d) << number << "Fatura puanı" << points;
            puan.row();
        }
        // Stores the total including VAT, so the payment pass settles the full debt.
        billed[std::size_t(ci)].push_back({d, due, t.total});
        return number;
    };

    // Quantities are a multiple of the item's minimum order. An item priced over 5000 always gets
    // exactly one multiple. One branch of the percent test uses warehouse 1, the other warehouse
    // 2.
    auto randomLines = [&](const Customer &c, int count) {
        std::vector<Line> lines;
        for (int k = 0; k < count; ++k) {
            const int item = popularItem();
            const Item &it = m_items[std::size_t(item)];
            const int quantity = it.minOrder * (it.price > 5000 ? 1 : r.between(1, 4));
            lines.push_back(priced(c, item, quantity, r.percent(85) ? 1 : 2));
        }
        return lines;
    };

    // The first demo dealer buys again this year items it bought last year, so that the
    // movements of one item with the dealer span both years of the history.
    std::vector<int> lastYearItems;
    std::size_t repeated = 0;
    // Applies only to customer 0. Invoices dated before this year record their items. Later
    // invoices replace their first line with the next recorded item, cycling through the list, at
    // the minimum order quantity and in the same warehouse. This works only because each
    // customer's invoices are written oldest first.
    auto repeatLastYear = [&](int ci, const QDate &d, std::vector<Line> lines) {
        if (ci != 0)
            return lines;
        if (d.year() < m_today.year()) {
            for (const Line &l : lines)
                lastYearItems.push_back(l.item);
        } else if (!lastYearItems.empty()) {
            const int item = lastYearItems[repeated++ % lastYearItems.size()];
            lines.front() = priced(m_customers[0], item, m_items[std::size_t(item)].minOrder, lines.front().warehouse);
        }
        return lines;
    };

    // Invoices over the history; more recent ones are more frequent.
    for (int ci = 0; ci < int(m_customers.size()); ++ci) {
        const Customer &c = m_customers[std::size_t(ci)];
        std::vector<int> days;
        const int count = r.between(10, 22);
        for (int k = 0; k < count; ++k)
            days.push_back(std::max(1, int(span * std::pow(r.unit(), 1.3))));
        // Sorting in descending order puts the largest daysAgo, the oldest invoice, first;
        // repeatLastYear depends on that order.
        std::sort(days.rbegin(), days.rend());
        for (int d : days)
            salesInvoice(ci, day(d), repeatLastYear(ci, day(d), randomLines(c, r.between(2, 7))),
                         QString::fromUtf8(orderNotes[r.below(int(std::size(orderNotes)))]));
    }

    // Orders of the last weeks, in every state, numbered in time order.
    std::vector<OrderPlan> plans;
    // The order time falls between 08:00 and 19:00. Whether a salesman placed the order is decided
    // by a 35 percent test.
    auto plan = [&](int daysAgo, int customer, char state) {
        plans.push_back({daysAgo, r.between(8 * 3600, 19 * 3600), customer, state, r.percent(35)});
    };
    // The demo dealers have an order at each stage: invoiced, on a waybill, waiting to ship.
    for (int daysAgo : {30, 12, 5, 2})
        plan(daysAgo, 0, 'E');
    for (int daysAgo : {25, 10})
        plan(daysAgo, 1, 'E');
    for (int k = 0; k < 18; ++k)
        plan(r.between(2, 40), r.below(int(m_customers.size())), 'E');
    // The first two waiting orders go to customer 0 and the third to customer 1; the rest go to
    // random customers.
    for (int k = 0; k < 9; ++k)
        plan(r.between(0, 3), k < 2 ? 0 : k == 2 ? 1 : r.below(int(m_customers.size())), 'H');
    for (int k = 0; k < 2; ++k)
        plan(r.between(5, 30), r.below(int(m_customers.size())), 'S');
    for (int k = 0; k < 2; ++k)
        plan(r.between(1, 6), r.below(int(m_customers.size())), 'X');
    // Oldest day first, and earlier time first within a day, so the order numbers assigned in the
    // loop rise with time.
    std::sort(plans.begin(), plans.end(), [](const OrderPlan &a, const OrderPlan &b) {
        return a.daysAgo != b.daysAgo ? a.daysAgo > b.daysAgo : a.time < b.time;
    });

    BulkInsert &siparis = table(
        "tb_siparis",
        {"siparis_no", "cari_kodu", "kayit_carikodu", "tarih", "plasiyermi", "plasiyer_kodu", "terminal_no",
         "GONDERENID", "kosul_kodu", "SUBE_KODU", "DEPO_KODU", "SEVKTIPI", "SEVKFIRMA", "ISNAKLIYE", "NAKLIYE_TUTAR",
         "vade", "siparis_not", "brut_toplam", "iskonto", "kdv", "genel_toplam", "genel_isk1o", "genel_isk1t",
         "onaylanmis", "muhasebe_onay", "onaylayan", "onay_tarih", "aktaran", "entegre", "entegre_no", "siparis_yanit",
         "HATAACK", "kilitli", "kilit_sifre", "kilit_aciklama", "kilit_kullanici"});
    BulkInsert &detay = table("tb_siparisdetay", {"siparis_no", "SIRA", "cari_kodu", "stok_kodu", "miktar", "brutfiyat",
                                                  "isk1", "isk2", "isk3", "isk4", "isk5", "isk6", "cep_isk", "OZELFIYAT",
                                                  "netfiyat", "kdv_orani", "DEPO_KODU", "sp_not", "kayit_id",
                                                  "kayit_zamani"});
    BulkInsert &temp = table("tb_siparis_temp", {"siparis_no", "cari_kodu", "stok_kodu", "miktar", "kayit_zamani"});
    BulkInsert &bakiyeIslem = table("tb_siparisbakiyeislem",
                                    {"cari_kod", "islem_tarih", "stok_kodu", "siparis_no", "kalan_miktar", "islem",
                                     "durum", "ACIKLAMA", "KAYITID", "TERMINALNO", "kapatan_kullanici",
                                     "kapatma_tarihi"});

    // `waiting` counts the H orders written so far. `errors` picks the error text. `requests`
    // alternates between ship and cancel requests and closes every fourth one.
    int ordered = 0;
    int waiting = 0, errors = 0, requests = 0;
    for (const OrderPlan &p : plans) {
        const Customer &c = m_customers[std::size_t(p.customer)];
        const QDate d = day(p.daysAgo);
        const int no = ++ordered;
        std::vector<Line> lines = randomLines(c, r.between(2, 6));
        Totals t = totals(lines);
        // Only some transferred orders get a 2% general discount, taken off the net before VAT.
        // For example, a net of 1000 gives a discount of 20, a net of 980, VAT of 196 and a total
        // of 1176.
        const double general = (p.state == 'E' && r.percent(20)) ? 2.0 : 0.0;
        const double generalAmount = round2(t.net * general / 100);
        const double net = t.net - generalAmount;
        const double vat = round2(net * 0.2);
        const QString sender = p.bySalesman ? c.salesman : c.code;
        // Only transferred orders get an ERP number, taken from the shared m_orderNo counter.
        const QString erpNumber = p.state == 'E' ? serialNumber("SIP", ++m_orderNo) : QString();
        // Transferred orders are approved the next day, other orders the same day, three hours
        // after the order time. The time is capped at 86000 seconds so it stays within the day.
        const QString approved = stamp(d.addDays(p.state == 'E' ? 1 : 0), std::min(p.time + 3 * 3600, 86000));
        // `waiting` is incremented only after the row is written, so this locks the fourth waiting
        // order.
        const bool locked = p.state == 'H' && waiting == 3;
        const QString note = QString::fromUtf8(orderNotes[r.below(int(std::size(orderNotes)))]);

        // The column after the state holds E for transferred orders and for the second waiting
        // order (waiting == 1), and H for all others.
        siparis << no << c.code << c.code << stamp(d, p.time) << (p.bySalesman ? "E" : "H")
                << (p.bySalesman ? c.salesman : QString()) << (p.bySalesman ? 1 : r.between(1, 2)) << sender
                << c.condition << 0 << 1 << (r.percent(85) ? "BVAR" : "BYOK")
                << QString::fromUtf8(shipping[r.below(int(std::size(shipping)))]) << 0 << 0.0 << c.dueDays << note
                << t.gross << round2(t.gross - net) << vat << round2(net + vat) << general << generalAmount
                << QString(QChar::fromLatin1(p.state)) << (p.state == 'E' || (p.state == 'H' && waiting == 1) ? "E" : "H");
        // Waiting orders leave the approval and transfer fields null.
        if (p.state == 'H')
            siparis << nullptr << nullptr << nullptr << "H" << nullptr << nullptr;
        else
            siparis << "D001" << approved << (p.state == 'S' ? QString() : QStringLiteral("D001"))
                    << (p.state == 'E' ? "E" : "H") << erpNumber
                    << (p.state == 'E' ? "Siparişiniz onaylanmış ve sevkiyat planına alınmıştır."
                        : p.state == 'S' ? "Siparişiniz müşteri talebi ile iptal edilmiştir."
                                         : "");
        // The first order with a transfer error reports a locked account; later ones report the
        // code of their first line's item as missing.
        if (p.state == 'X')
            siparis << (errors++ == 0 ? QStringLiteral("Netsis: Cari hesap kilitli, belge kaydedilemedi (%1).").arg(c.code)
                                      : QStringLiteral("Netsis: Stok kartı bulunamadı: %1")
                                            .arg(QString::fromUtf8(m_items[std::size_t(lines.front().item)].code.data())));
        else
            siparis << nullptr;
        // A locked order stores its lock value through kilitSifresiSakla, built from
        // passwordDigest and the order number, together with a reason and the locking user.
        if (locked)
            siparis << "E" << kilitSifresiSakla(passwordDigest(QStringLiteral("4821")), QByteArray::number(no))
                    << "Vadesi geçmiş bakiye, ödeme bekleniyor." << "D001";
        else
            siparis << "H" << nullptr << nullptr << nullptr;
        siparis.row();
        if (p.state == 'H')
            ++waiting;

        int sira = 0;
        for (const Line &l : lines) {
            ++sira;
            detay << no << sira << c.code << m_items[std::size_t(l.item)].codeView() << l.quantity << l.gross
                  << l.discounts[0] << l.discounts[1] << l.discounts[2] << l.discounts[3] << 0.0 << 0.0 << 0.0 << 0.0
                  << l.net << 20.0 << l.warehouse << (sira == 1 && r.percent(30) ? "Acil" : "") << sender
                  << stamp(d, p.time - 600 + sira * 30);
            detay.row();
        }
        // Orders in every other state stop here with no ERP order, no delivery and no open
        // balance.
        if (p.state != 'E')
            continue;

        // The ERP order and how much of it has left the warehouse: old orders are invoiced,
        // middle-aged ones are on a waybill, the newest wait.
        const QDate due = d.addDays(c.dueDays);
        // The ERP order's description holds the portal order number, which links the two records.
        sipMas << 0 << "6" << erpNumber << c.code << date(d) << 2 << t.gross << round2(t.gross - net) << vat
               << round2(net + vat) << QString::number(no) << c.dueDays << date(due) << int(lines.size()) << c.salesman
               << c.condition << "NETSIS" << approved;
        sipMas.row();
        extraFields("6", erpNumber, c, r.between(1, 5), note);

        std::vector<Line> delivered;
        std::vector<int> deliveredQuantity(lines.size(), 0);
        // An order older than 20 days is invoiced, and each of its lines is shipped in full or at
        // half. An order 8 to 20 days old is on a waybill, and only some of its lines ship. Newer
        // orders ship nothing. Halving uses integer division, so a quantity of 1 halves to 0 and
        // that line is left out.
        const bool invoiced = p.daysAgo > 20;
        const bool onWaybill = !invoiced && p.daysAgo >= 8;
        for (int i = 0; i < int(lines.size()); ++i) {
            Line l = lines[std::size_t(i)];
            int q = 0;
            if (invoiced)
                q = r.percent(80) ? l.quantity : l.quantity / 2;
            else if (onWaybill && r.percent(60))
                q = r.percent(70) ? l.quantity : l.quantity / 2;
            deliveredQuantity[std::size_t(i)] = q;
            if (q > 0) {
                l.quantity = q;
                l.order = erpNumber;
                l.orderLine = i + 1;
                delivered.push_back(l);
            }
        }
        // Because of the daysAgo thresholds above, the shipping date of an order that actually
        // ships is always in the past.
        const QDate shipped = d.addDays(invoiced ? r.between(1, 4) : r.between(1, 3));
        // Invoiced deliveries go through salesInvoice, so they are billed and paid later. Waybills
        // are not added to `billed` and get no account movement.
        if (!delivered.empty() && invoiced)
            salesInvoice(p.customer, shipped, delivered, QStringLiteral("Sipariş No: %1").arg(no));
        if (!delivered.empty() && onWaybill) {
            const QString waybill = documentNumber("IRS", shipped);
            const Totals wt = totals(delivered);
            // The waybill header uses kind 3 with the portal order number as its description and a
            // fixed 15:00 stamp.
            fatura << 0 << "3" << waybill << c.code << date(shipped) << 2 << wt.gross << round2(wt.gross - wt.net) << 0.0
                   << 0.0 << wt.vat << wt.total << "H" << QString::number(no) << c.region
                   << erp(QString::fromUtf8(shipping[r.below(int(std::size(shipping)))])) << c.dueDays
                   << date(shipped.addDays(c.dueDays)) << int(delivered.size()) << c.salesman << c.condition << "B2B" << 0
                   << "NETSIS" << stamp(shipped, 15 * 3600);
            fatura.row();
            extraFields("3", waybill, c, r.between(1, 4), note);
            stockLines("3", waybill, c.code, shipped, shipped.addDays(c.dueDays), c.dueDays, delivered, c.salesman);
            // Waybill quantities also leave the warehouse and raise the opening stock.
            for (const Line &l : delivered)
                take(l.item, l.warehouse, l.quantity);
        }

        for (int i = 0; i < int(lines.size()); ++i) {
            const Line &l = lines[std::size_t(i)];
            const int q = deliveredQuantity[std::size_t(i)];
            // A remainder of an invoiced order is sometimes closed by the back office.
            const bool closed = q == l.quantity || (invoiced && r.percent(50));
            sipTra << m_items[std::size_t(l.item)].codeView() << erpNumber << "6" << c.code << c.code << 0 << l.warehouse
                   << i + 1 << i + 1 << date(d) << date(d.addDays(3)) << date(due) << "C" << (closed ? "K" : "H")
                   << l.quantity << l.gross << l.net << 20.0 << l.discounts[0] / 100000.0 << l.discounts[1]
                   << l.discounts[2] << l.discounts[3] << c.dueDays << double(q);
            if (closed && q < l.quantity)
                sipTra << stamp(shipped, 17 * 3600);
            else
                sipTra << nullptr;
            sipTra << c.salesman << c.condition;
            sipTra.row();
            // Only open remainders reach the temporary order table and can get a dealer request.
            if (closed)
                continue;
            temp << no << c.code << m_items[std::size_t(l.item)].codeView() << l.quantity - q << approved;
            temp.row();
            // Dealers ask for some open lines to be shipped as they are, or cancelled.
            if (r.percent(35)) {
                // Even values of `requests` ask to ship and odd ones ask to cancel. When requests
                // % 4 == 3, which is always a cancel, the request is marked closed by D001. The
                // request is dated two days after the order, the close three days after; both are
                // clamped to today.
                const bool done = requests % 4 == 3;
                bakiyeIslem << c.code << stamp(day(std::max(0, p.daysAgo - 2)), 11 * 3600)
                            << m_items[std::size_t(l.item)].codeView() << erpNumber << double(l.quantity - q)
                            << (requests % 2 ? "IPTAL" : "SEVK") << (done ? "K" : "A")
                            << (requests % 2 ? "Ürüne artık ihtiyacımız kalmadı, iptal ediniz."
                                             : "Eldeki miktar ile sevk ediniz.")
                            << c.code << 1;
                if (done)
                    bakiyeIslem << "D001" << stamp(day(std::max(0, p.daysAgo - 3)), 14 * 3600);
                else
                    bakiyeIslem << nullptr << nullptr;
                bakiyeIslem.row();
                ++requests;
            }
        }
    }

    // Returns: now and then a line comes back.
    for (int ci = 0; ci < int(m_customers.size()); ++ci) {
        const Customer &c = m_customers[std::size_t(ci)];
        if (!r.percent(40))
            continue;
        const int item = inStockItem();
        if (item < 0 || !bring(item, 1, 1))
            continue;
        const QDate d = day(r.between(5, 200));
        std::vector<Line> lines = {priced(c, item, 1, 1)};
        const Totals t = totals(lines);
        const QString number = documentNumber("IAD", d);
        // Return invoices use type 4, no shipping method and zero due days.
        fatura << 0 << "2" << number << c.code << date(d) << 4 << t.gross << round2(t.gross - t.net) << 0.0 << 0.0
               << t.vat << t.total << "H" << erp(QStringLiteral("Hatalı ürün iadesi")) << c.region << QString() << 0
               << date(d) << 1 << c.salesman << c.condition << "B2B" << 0 << "NETSIS" << stamp(d, 11 * 3600);
        fatura.row();
        stockLines("2", number, c.code, d, d, 0, lines, c.salesman);
        cahar << c.code << date(d) << date(d) << number << erp(QStringLiteral("İade Faturası")) << "C" << c.salesman
              << 0.0 << t.total << 0 << stamp(d, 11 * 3600);
        cahar.row();
    }

    // Supplier deliveries: today's arrivals and those of the last weeks.
    const auto &brandList = DemoReference::brands();
    // Week 0 is today with 40 draws. Other weeks are 7 × week days back, minus 0 to 2 days, with
    // 15 draws. The draws stop when no in-stock item is found.
    for (int week = 0; week <= 8; ++week) {
        const QDate d = week == 0 ? m_today : day(week * 7 - r.below(3));
        std::map<int, std::vector<Line>> bySupplier;
        const int count = week == 0 ? 40 : 15;
        for (int k = 0; k < count; ++k) {
            const int item = inStockItem();
            if (item < 0)
                break;
            const Item &it = m_items[std::size_t(item)];
            // A third of the warehouse 1 end balance, but at least the minimum order. For example,
            // a final of 90 with a minimum order of 12 gives 30. Items that bring() refuses are
            // skipped.
            const int wanted = std::max<int>(it.minOrder, it.final[0] / 3);
            if (!bring(item, 1, wanted))
                continue;
            Line l;
            l.item = item;
            l.quantity = wanted;
            // Purchase lines are valued at cost, with no discounts.
            l.gross = l.net = double(it.cost);
            // std::map keeps suppliers in index order, so each week's purchase invoices are
            // numbered in that order.
            bySupplier[brandList[it.brand].supplier].push_back(l);
        }
        for (const auto &[supplier, lines] : bySupplier) {
            // The supplier index plus one, padded to two digits; for example, supplier 4 gives the
            // account 320.05.
            const QString account = QStringLiteral("320.%1").arg(supplier + 1, 2, 10, QLatin1Char('0'));
            const QString number = documentNumber("ALF", d);
            const Totals t = totals(lines);
            // Purchase invoices have a 60-day due date and write no account movements.
            fatura << 0 << "2" << number << account << date(d) << 2 << t.gross << 0.0 << 0.0 << 0.0 << t.vat << t.total
                   << "H" << erp(QStringLiteral("Mal alım faturası")) << QString() << QString() << 60
                   << date(d.addDays(60)) << int(lines.size()) << QString() << QString() << "B2B" << 0 << "NETSIS"
                   << stamp(d, 8 * 3600 + r.below(4 * 3600));
            fatura.row();
            stockLines("2", number, account, d, d.addDays(60), 60, lines, QString());
        }
    }

    // Account movements besides invoices: the opening balance and the payments.
    BulkInsert &cek = table("tb_ceksenet", {"CARI_KOD", "EVRAK_TIPI", "EVRAKNO", "SERINO", "VADETARIH", "ASIL_BORCLU",
                                            "TUTAR", "EVRAK_BILGI", "CIRO_TARIH", "CIRO_ISIM", "TAHSIL_EDILDI"});
    BulkInsert &istek = table("tb_odemeistek", {"CARI_KODU", "PLASIYERMI", "PLASIYER_KODU", "TERMINAL_NO", "TUMU",
                                                "SIPARIS_NOT", "GONDERENID", "TUTAR", "ODENDI", "KAYIT_ZAMANI"});
    BulkInsert &pos = table("tb_snlps_odeme", {"ODEMENO", "CARI_KOD", "ISLEMTARIHI", "BANKAADI", "TAKSITSAYISI",
                                               "KARTUZERINDEKIISIM", "KARTNO", "ONAYKODU", "ISLEMNO", "TUTAR",
                                               "KOMISYONLUTUTAR", "IPADRES", "IS3D", "BILDIRILDI"});
    const auto &bankList = DemoReference::banks();
    // Writes a payment request, then the card payment that refers to the id returned by
    // istek.row(). The request is stamped 120 seconds earlier. The charged amount adds 1.89% for
    // each installment after the first, plus 1% when there is more than one installment. For
    // example, 1000 in 3 installments gives 1000 × 1.0478 = 1047.80.
    auto cardPayment = [&](const Customer &c, const QDate &d, int time, double amount, bool announced) {
        istek << c.code << "H" << QString() << 1 << 0 << "DIREK POS" << c.code << 0.0 << "E" << stamp(d, time - 120);
        const std::int64_t request = istek.row();
        const int installments = r.pick({1, 1, 1, 2, 3, 6, 9});
        const QString holder = QString::fromUtf8(r.pick(DemoReference::givenNames())) + QLatin1Char(' ') +
                               QString::fromUtf8(r.pick(DemoReference::familyNames()));
        pos << request << c.code << stamp(d, time) << QString::fromUtf8(r.pick(bankList)) << installments
            << holder.toUpper() << QStringLiteral("%1 %2** **** %3").arg(r.pick({4543, 5406, 5528, 4155, 9792})).arg(r.between(10, 99)).arg(r.between(1000, 9999))
            << QString::number(r.between(100000, 999999)) << QString::number(r.between(100000000, 999999999))
            << amount << round2(amount * (1 + 0.0189 * (installments - 1) + (installments > 1 ? 0.01 : 0)))
            << QStringLiteral("88.%1.%2.%3").arg(r.between(224, 255)).arg(r.below(256)).arg(r.between(1, 254)) << 1
            << (announced ? 1 : 0);
        pos.row();
    };

    // Numbers every receipt, including the morning card payment after the loop.
    int receipt = 0;
    for (int ci = 0; ci < int(m_customers.size()); ++ci) {
        const Customer &c = m_customers[std::size_t(ci)];
        // The opening balance is a debit at the start date and joins the customer's debts with a
        // 30-day due date, so it is paid like an invoice.
        const double opening = round2(r.between(5000.0, 60000.0));
        cahar << c.code << date(m_start) << date(m_start) << "DEVIR" << erp(QStringLiteral("Geçen yıldan devir")) << "A"
              << c.salesman << opening << 0.0 << 0 << stamp(m_start, 0);
        cahar.row();
        std::vector<Invoice> owed = billed[std::size_t(ci)];
        owed.push_back({m_start, m_start.addDays(30), opening});

        double carry = 0;
        // Walks the months from the start to today. A month's due amount is the unpaid carry plus
        // every debt due in that month before today; debts due today or later stay open. An amount
        // under 1 clears the carry. A customer who fails the payingHabit test carries the whole
        // amount to the next month. Otherwise the payment falls 5 days before to 8 days after the
        // month's latest due date, and moves to day(1) when that would be today or later.
        for (QDate month(m_start.year(), m_start.month(), 1); month <= m_today; month = month.addMonths(1)) {
            double due = carry;
            QDate last = month;
            for (const Invoice &i : owed)
                if (i.due.year() == month.year() && i.due.month() == month.month() && i.due < m_today) {
                    due += i.total;
                    last = std::max(last, i.due);
                }
            if (due < 1) {
                carry = 0;
                continue;
            }
            if (!r.percent(c.payingHabit * 100)) {
                carry = due;
                continue;
            }
            carry = 0;
            QDate paid = last.addDays(r.between(-5, 8));
            if (paid >= m_today)
                paid = day(1);
            // Amounts over 20000 are split into two parts half the time. The last part is the due
            // amount minus the rounded earlier parts, so the parts always add up to the due
            // amount.
            const int parts = due > 20000 && r.percent(50) ? 2 : 1;
            for (int part = 0; part < parts; ++part) {
                const double amount = part + 1 < parts ? round2(due / parts) : round2(due - round2(due / parts) * part);
                // Cards only for what a card limit allows.
                const int kind = amount > 25000 ? r.below(80) : r.below(100);
                const int time = r.between(9 * 3600, 17 * 3600);
                const QString number = serialNumber("TAH", ++receipt);
                QString text;
                const char *code;
                QDate valueDate = paid;
                if (kind < 40) {
                    code = "G";
                    text = QStringLiteral("Banka havalesi - %1").arg(QString::fromUtf8(r.pick(bankList)));
                } else if (kind < 58) {
                    code = "D";
                    text = QStringLiteral("Nakit tahsilat");
                } else if (kind < 80) {
                    const bool note = r.percent(25);
                    code = note ? "F" : "E";
                    // Cheques and notes mature 30 to 120 days after payment. That date becomes the
                    // movement's due date and marks the paper as collected (E) once it is in the
                    // past.
                    valueDate = paid.addDays(r.between(30, 120));
                    const QString documentNo = QString::number(r.between(1000000, 9999999));
                    text = QStringLiteral("%1 - No: %2").arg(note ? QStringLiteral("Müşteri senedi")
                                                                  : QStringLiteral("Müşteri çeki"),
                                                             documentNo);
                    const bool endorsed = r.percent(30);
                    const QString bank = QString::fromUtf8(r.pick(bankList));
                    // Only cheques get a serial: a letter from A to F followed by six digits. The
                    // information column holds the city for notes and the bank and district for
                    // cheques.
                    cek << c.code << (note ? "Senet" : "Çek") << documentNo
                        << (note ? QString() : QStringLiteral("%1%2").arg(QChar(u'A' + r.below(6))).arg(r.between(100000, 999999)))
                        << date(valueDate)
                        << (r.percent(50) ? c.name : QString::fromUtf8(r.pick(thirdParties)))
                        << amount
                        << (note ? c.city : QStringLiteral("%1 / %2 Şubesi").arg(bank, c.district));
                    // About 30% of the papers are endorsed to a supplier 1 to 20 days after
                    // payment.
                    if (endorsed)
                        cek << date(paid.addDays(r.between(1, 20)))
                            << QString::fromUtf8(r.pick(DemoReference::suppliers()));
                    else
                        cek << nullptr << nullptr;
                    cek << (valueDate < m_today ? "E" : "H");
                    cek.row();
                } else {
                    code = "K";
                    text = QStringLiteral("Kredi kartı tahsilatı (Sanal POS)");
                    cardPayment(c, paid, time, amount, true);
                }
                // Every payment part credits the customer with the code chosen above. The due date
                // is the cheque or note maturity where there is one.
                cahar << c.code << date(paid) << date(valueDate) << number << erp(text) << code << c.salesman << 0.0
                      << amount << 0 << stamp(paid, time);
                cahar.row();
            }
        }
    }

    // A card payment of this morning that the back office has not been told about yet.
    {
        // An announced flag of false leaves this card payment unreported. The matching account
        // credit is stamped at 12:00, after the payment, which falls between 09:00 and 12:00.
        const Customer &c = m_customers[std::size_t(r.below(int(m_customers.size())))];
        const double amount = round2(r.between(2500.0, 18000.0));
        cardPayment(c, m_today, 9 * 3600 + r.below(3 * 3600), amount, false);
        cahar << c.code << date(m_today) << date(m_today) << serialNumber("TAH", ++receipt)
              << erp(QStringLiteral("Kredi kartı tahsilatı (Sanal POS)")) << "K" << c.salesman << 0.0 << amount << 0
              << stamp(m_today, 12 * 3600);
        cahar.row();
    }
    // Payment pages opened but not paid.
    for (int k = 0; k < 3; ++k) {
        // The first unpaid page belongs to customer 0. The third is an order payment with an
        // amount; the others are direct card pages with zero. Each is dated k days back, with 30
        // minutes between them.
        const Customer &c = m_customers[std::size_t(k == 0 ? 0 : r.below(int(m_customers.size())))];
        istek << c.code << "H" << QString() << 1 << 0 << (k == 2 ? "Sipariş ödemesi" : "DIREK POS") << c.code
              << (k == 2 ? round2(r.between(1500.0, 6000.0)) : 0.0) << "H" << stamp(day(k), 10 * 3600 + k * 1800);
        istek.row();
    }
}

// The opening balance that, with every document's movement, ends at the designed stock.
void Writer::writeOpeningStock()
{
    // For each item and warehouse, the opening quantity is final − in + out, so the documents then
    // bring it to the designed balance. For example, final 10, in 4 and out 7 gives 13, and 13 + 4
    // − 7 = 10. Zero quantities are skipped, and the rows follow m_codeOrder at item cost. This
    // must run after writeTrade.
    BulkInsert &har = table("TBLSTHAR", {"STOK_KODU", "FISNO", "STHAR_ACIKLAMA", "SUBE_KODU", "DEPO_KODU",
                                         "STHAR_TARIH", "STHAR_GCKOD", "STHAR_HTUR", "STHAR_GCMIK", "STHAR_BF",
                                         "STHAR_NF", "STHAR_KDV"});
    const std::string opening = date(m_start).toStdString();
    const std::string text = erp(QStringLiteral("Devir")).toStdString();
    for (int index : m_codeOrder) {
        const Item &it = m_items[std::size_t(index)];
        for (int w = 0; w < warehouses; ++w) {
            const int quantity = it.final[w] - it.in[w] + it.out[w];
            if (quantity <= 0)
                continue;
            // Warehouse 3, index 2, belongs to branch 1, matching the branch rule in stockLines.
            har << it.codeView() << "DEVIR" << text << (w == 2 ? 1 : 0) << w + 1 << opening << "G" << "A" << quantity
                << double(it.cost) << double(it.cost) << 20.0;
            har.row();
        }
    }
}

} // namespace demo
