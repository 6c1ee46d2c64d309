// Overdue debt for the aging views, and the customer cards' user fields.
//
// The trade history pays almost every invoice on time, so on its own the aging would be
// nearly empty. Here some customers get a cheque of theirs back unpaid ("karşılıksız"): a
// debit dated before the invoices it leaves open. Credits pay the oldest debts first, so
// the returned amount reopens the newest invoices that fell due in the last D days, D
// chosen per customer: the aging then reaches back D days over real invoices.
#include "DemoWriter.h"

#include <sqlite3.h>

#include <cmath>

namespace demo {

namespace {

// The invoices of a customer that fell due in [from, to), in total.
double dueBetween(sqlite3 *db, const QString &customer, const QString &from, const QString &to)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT TOTAL(borc) FROM tblcahar WHERE cari_kod = ?1 AND HAREKET_TURU = 'B' "
                       "AND VADE_TARIHI >= ?2 AND VADE_TARIHI < ?3",
                       -1, &stmt, nullptr);
    const QByteArray c = customer.toUtf8(), f = from.toUtf8(), t = to.toUtf8();
    sqlite3_bind_text(stmt, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, f.constData(), int(f.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 3, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    const double total = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_double(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return total;
}

} // namespace

void Writer::writeAging()
{
    // A generator of its own: the data written before stays as it was for a seed.
    DemoRandom r(m_options.seed ^ 0xA61E5EEDull);
    BulkInsert &cahar = table("tblcahar", {"cari_kod", "TARIH", "VADE_TARIHI", "BELGE_NO", "ACIKLAMA", "HAREKET_TURU",
                                           "PLASIYER_KODU", "borc", "alacak", "SUBE_KODU", "KAYITTARIHI"});
    BulkInsert &ek = table("TBLCASABITEK", {"CARI_KOD", "KULL2S", "KULL3S", "KULL4S", "KULL6S", "KULL8S", "KULL8N"});

    const char *const orders[] = {"Haftalık sipariş", "İki haftada bir sipariş", "Aylık sipariş", "Kampanya dönemi"};
    const char *const notes[] = {"Ödemeleri düzenli", "Çek vadesi uzun", "Yeni şube açıyor", "Cari mutabakat bekleniyor",
                                 ""};
    const char *const contacts[] = {"Ayşe Kaya", "Mehmet Öztürk", "Selin Çelik", "Hakan Demir"};
    // Overdue depth in days per customer of a salesman, so that his region list spreads
    // over every range; 0: nothing reopened.
    const int depths[] = {30, 0, 50, 20, 100, 40, 200, 70};
    std::map<QString, int> perSalesman;
    int cheque = 0;
    for (std::size_t i = 0; i < m_customers.size(); ++i) {
        const Customer &c = m_customers[i];
        const int limit = 50000 + 10000 * r.below(10);
        ek << c.code << erp(QString::fromUtf8(orders[r.below(int(std::size(orders)))]))
           << QString(QChar(u'A' + r.below(3))) << erp(QString::fromUtf8(notes[r.below(int(std::size(notes)))]))
           << erp(QString::fromUtf8(contacts[r.below(int(std::size(contacts)))])) << erp(QStringLiteral("Risk limiti"))
           << double(limit);
        ek.row();

        const int depth = i == 0 ? 120 : depths[perSalesman[c.salesman]++ % int(std::size(depths))];
        if (depth == 0)
            continue;
        const QDate from = m_today.addDays(-depth);
        const double amount = std::round(dueBetween(m_db, c.code, date(from), date(m_today)) * 100.0) / 100.0;
        if (amount < 1)
            continue;
        const QDate d = from.addDays(-r.between(5, 20));
        const QString number = serialNumber("KRS", ++cheque);
        cahar << c.code << date(d) << date(d) << number
              << erp(QStringLiteral("Karşılıksız çek iadesi - No: %1").arg(r.between(1000000, 9999999))) << "H"
              << c.salesman << amount << 0.0 << 0 << stamp(d, 15 * 3600);
        cahar.row();
    }
}

} // namespace demo
