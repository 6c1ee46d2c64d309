/*
 * Runs the ERP library interface in-process, writing straight to the ERP's own tables through a
 * Connection. The kernel must be created before it opens a company for a branch, and the company
 * then hands out documents, queries and print objects. A document keeps header and line values in
 * hashes. Its condition operations copy payment days and salesman from the customer card, and save
 * writes the header, the extra-field row and the line rows in one transaction, allocating a number
 * from TBLSERINO when none was given. Most interface calls go through libraryCall, which reports
 * them to the current ErpProbe so tests can make chosen calls fail.
 */
#include "EmbeddedErp.h"
#include "Connection.h"
#include "ErpText.h"
#include "Statement.h"

#include <QFileInfo>
#include <QHash>

#include <optional>
#include <vector>

namespace {

// Holds the innermost live ErpProbe, or null. Probes stack through m_previous, so destroying one
// restores the probe that was current before it.
ErpProbe *g_probe = nullptr;

// Reports the call to the probe and turns database errors into library errors.
template<class F>
auto libraryCall(const QString &name, F &&work) -> decltype(work())
{
    // The probe sees the call before the work runs, so a fault it injects stops the call before
    // any of its effects happen.
    if (g_probe)
        g_probe->enter(name);
    // An ErpError passes through unchanged. Any other AppError, such as a database failure raised
    // by Statement, is rethrown as an ErpError with the same message, so callers only need to
    // catch one type. Other exception types propagate as they are.
    try {
        return work();
    } catch (const ErpError &) {
        throw;
    } catch (const AppError &e) {
        throw ErpError(e.message());
    }
}

const char *headerFieldName(ErpHeaderField f)
{
    // The enum value indexes this array directly, so the entries must stay in ErpHeaderField
    // declaration order.
    static const char *const names[] = {
        "DocumentNumber", "CustomerCode", "D1", "D2", "D3", "D4", "D5", "D6",
        "VatIncluded", "SalesmanCode", "Aciklama",
        "Acik1", "Acik2", "Acik3", "Acik4", "Acik5", "Acik6", "Acik7", "Acik8", "Acik9", "Acik10",
        "Acik11", "Acik12", "Acik13", "Acik14", "FreightAmount", "ProjectCode"};
    return names[int(f)];
}

const char *lineFieldName(ErpLineField f)
{
    // Indexed by the ErpLineField value, so the order must follow that enum.
    static const char *const names[] = {
        "StockCode", "Quantity", "GrossPrice", "NetPrice", "VatRate",
        "Discount1", "Discount2", "Discount3", "Discount4", "Discount5", "Discount6",
        "WarehouseCode", "Note", "OrderNumber", "OrderLineNumber", "DueDate", "PaymentDays", "ProjectCode",
        "Price", "P1", "P2"};
    return names[int(f)];
}

// The tables of a document type.
struct DocumentTables {
    QString header;
    QString lines;
    // The document-kind code: it is stored in FTIRSIP and STHAR_FTIRSIP, and it keys the TBLSERINO
    // counters ("6" for orders, "3" for waybills).
    QString ftirsip;
    // When true, save adds the waybill-only line columns and adds delivered quantities to the
    // matching order lines.
    bool waybill = false;
};

DocumentTables tablesOf(ErpDocumentType type)
{
    switch (type) {
    case ErpDocumentType::SalesOrder:
        return {QStringLiteral("TBLSIPAMAS"), QStringLiteral("TBLSIPATRA"), QStringLiteral("6"), false};
    case ErpDocumentType::SalesWaybill:
        return {QStringLiteral("TBLFATUIRS"), QStringLiteral("TBLSTHAR"), QStringLiteral("3"), true};
    }
    // Reached only for a type value outside the two handled cases.
    throw ErpError(QStringLiteral("Desteklenmeyen belge tipi: %1").arg(int(type)));
}

QVariant nullable(const QString &text)
{
    // Empty text is written as SQL NULL rather than as an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant dateValue(const QVariant &v)
{
    const QDateTime d = v.toDateTime();
    // Missing or unparsable dates become NULL.
    return d.isValid() ? QVariant(d) : QVariant();
}

// An INSERT of one row with every value bound.
void insertRow(Connection &c, const QString &table, const QList<std::pair<QString, QVariant>> &values)
{
    // Each column name doubles as its parameter name, so for table T with values {A: 1, B: 2} the
    // statement is INSERT INTO T (A, B) VALUES (:A, :B).
    QStringList columns, marks;
    for (const auto &[column, value] : values) {
        columns << column;
        marks << QLatin1Char(':') + column;
    }
    Statement s(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (const auto &[column, value] : values)
        s.bind(column, value);
    s.exec();
}

struct CustomerCard {
    QString salesman;
    int paymentDays = 0;
};

CustomerCard customerCard(Connection &c, const QString &customer)
{
    Statement s(c, QStringLiteral("SELECT PLASIYER_KODU, VADE_GUNU FROM TBLCASABIT WHERE CARI_KOD = :CARI_KOD"));
    s.bind(QStringLiteral("CARI_KOD"), customer).open();
    // An unknown customer code is an error here, unlike the session's customer load.
    if (s.eof())
        throw ErpError(QStringLiteral("Cari kart bulunamadı: %1").arg(customer));
    return {s.text(QStringLiteral("PLASIYER_KODU")), s.integer(QStringLiteral("VADE_GUNU"))};
}

// ---- company ----------------------------------------------------------------------------

class EmbeddedCompany : public ErpCompany
{
public:
    EmbeddedCompany(Connection &c, int branch, const QString &user) : connection(c), m_branch(branch), erpUser(user) {}
    int branch() const override { return m_branch; }
    void close() override
    {
        // Only marks the company closed; openCompanyOf then refuses to make new objects from it,
        // but documents already made keep their reference.
        libraryCall(QStringLiteral("Company.close"), [&] { open = false; });
    }

    // Held by reference, so the Connection must outlive the company and every document, query and
    // print made from it.
    Connection &connection;
    int m_branch;
    QString erpUser;
    bool open = true;
};

// ---- header and lines -------------------------------------------------------------------

class EmbeddedHeader : public ErpHeader
{
public:
    void setValue(ErpHeaderField field, const QVariant &value) override
    {
        // Stores the value as given; conversion happens only when save or the condition operations
        // read it.
        libraryCall(QStringLiteral("Header.set:") + QLatin1String(headerFieldName(field)),
                    [&] { values.insert(int(field), value); });
    }
    QVariant value(ErpHeaderField field) const override
    {
        return libraryCall(QStringLiteral("Header.get:") + QLatin1String(headerFieldName(field)),
                           [&] { return values.value(int(field)); });
    }

    // These accessors skip libraryCall, so the document's internal reads are neither reported to
    // nor counted by the probe.
    QVariant raw(ErpHeaderField f) const { return values.value(int(f)); }
    QString text(ErpHeaderField f) const { return values.value(int(f)).toString(); }

    QHash<int, QVariant> values;
    int paymentDays = 0;
};

class EmbeddedLine : public ErpLine
{
public:
    void setValue(ErpLineField field, const QVariant &value) override
    {
        libraryCall(QStringLiteral("Line.set:") + QLatin1String(lineFieldName(field)),
                    [&] { values.insert(int(field), value); });
    }
    QVariant value(ErpLineField field) const override
    {
        return libraryCall(QStringLiteral("Line.get:") + QLatin1String(lineFieldName(field)),
                           [&] { return values.value(int(field)); });
    }

    // Tells an unset field apart from one set to zero; save relies on this to decide whether to
    // derive the net price.
    bool has(ErpLineField f) const { return values.contains(int(f)); }
    QVariant raw(ErpLineField f) const { return values.value(int(f)); }
    double number(ErpLineField f) const { return values.value(int(f)).toDouble(); }
    QString text(ErpLineField f) const { return values.value(int(f)).toString(); }

    QHash<int, QVariant> values;
};

// ---- document ---------------------------------------------------------------------------

class EmbeddedDocument : public ErpDocument
{
public:
    EmbeddedDocument(EmbeddedCompany &company, ErpDocumentType type)
        : m_company(company), m_type(type), m_tables(tablesOf(type))
    {
    }

    ErpDocumentType type() const override { return m_type; }
    ErpHeader &header() override { return m_header; }

    ErpLine &newLine(const QString &stockCode) override
    {
        // Seeds the line from the stock card: GrossPrice, Price and P1 all get SATIS_FIAT1, and P2
        // gets SATIS_FIAT2. Quantity stays unset and reads as 0 until the caller sets it. Lines
        // are held in unique_ptrs, so the returned reference stays valid while more lines are
        // added.
        return libraryCall(QStringLiteral("Document.newLine"), [&]() -> ErpLine & {
            Statement s(connection(), QStringLiteral("SELECT SATIS_FIAT1, SATIS_FIAT2, KDV_ORANI FROM TBLSTSABIT "
                                                     "WHERE STOK_KODU = :STOK_KODU"));
            s.bind(QStringLiteral("STOK_KODU"), stockCode).open();
            if (s.eof())
                throw ErpError(QStringLiteral("Stok kartı bulunamadı: %1").arg(stockCode));
            auto line = std::make_unique<EmbeddedLine>();
            const double price = s.number(QStringLiteral("SATIS_FIAT1"));
            line->values.insert(int(ErpLineField::StockCode), stockCode);
            line->values.insert(int(ErpLineField::GrossPrice), price);
            line->values.insert(int(ErpLineField::Price), price);
            line->values.insert(int(ErpLineField::P1), price);
            line->values.insert(int(ErpLineField::P2), s.number(QStringLiteral("SATIS_FIAT2")));
            line->values.insert(int(ErpLineField::VatRate), s.number(QStringLiteral("KDV_ORANI")));
            m_lines.push_back(std::move(line));
            return *m_lines.back();
        });
    }

    ErpLine &line(int index) override
    {
        return libraryCall(QStringLiteral("Document.line"), [&]() -> ErpLine & { return lineAt(index); });
    }

    ErpLine &conditionLine(int index) override
    {
        // Requires conditionOperation2 first. PaymentDays and DueDate are filled only where the
        // caller left them unset, and DueDate only when D1 is a valid date. For example, 30
        // payment days gives a DueDate of D1 plus 30 days.
        return libraryCall(QStringLiteral("Document.conditionLine"), [&]() -> ErpLine & {
            if (!m_conditionsApplied)
                throw ErpError(QStringLiteral("Koşullar hesaplanmadı."));
            EmbeddedLine &l = lineAt(index);
            const int days = m_header.paymentDays;
            if (!l.has(ErpLineField::PaymentDays))
                l.values.insert(int(ErpLineField::PaymentDays), days);
            const QDateTime date = m_header.raw(ErpHeaderField::D1).toDateTime();
            if (!l.has(ErpLineField::DueDate) && date.isValid())
                l.values.insert(int(ErpLineField::DueDate), date.addDays(days));
            return l;
        });
    }

    QString nextNumber(const QString &series) override
    {
        // Each call advances the TBLSERINO counter for this kind and branch, whether or not the
        // number is later saved.
        return libraryCall(QStringLiteral("Document.nextNumber"), [&] {
            return allocateErpNumber(connection(), m_tables.ftirsip, m_company.branch(), series);
        });
    }

    void switchA(bool on) override
    {
        // Defaults to on; with it off, save rejects a document that has no DocumentNumber.
        libraryCall(QStringLiteral("Document.switchA"), [&] { m_autoNumber = on; });
    }

    void switchB(bool on) override
    {
        // Defaults to off; when on, save fills an empty salesman with the one from the customer
        // card.
        libraryCall(QStringLiteral("Document.switchB"), [&] { m_salesmanFromCard = on; });
    }

    void conditionOperation1() override
    {
        libraryCall(QStringLiteral("Document.conditionOperation1"), [&] {
            const QString customer = m_header.text(ErpHeaderField::CustomerCode);
            if (customer.isEmpty())
                throw ErpError(QStringLiteral("Cari kodu girilmemiş."));
            // The card is kept for conditionOperation2. An empty customer code or an unknown card
            // throws and leaves any earlier card in place.
            m_card = customerCard(connection(), customer);
        });
    }

    void conditionOperation2() override
    {
        libraryCall(QStringLiteral("Document.conditionOperation2"), [&] {
            // Requires conditionOperation1. It sets D5 to D1 plus the card's payment days, and
            // fills an empty salesman from the card whatever switchB says.
            if (!m_card)
                throw ErpError(QStringLiteral("Cari koşulları okunmadı."));
            m_header.paymentDays = m_card->paymentDays;
            const QDateTime date = m_header.raw(ErpHeaderField::D1).toDateTime();
            if (date.isValid())
                m_header.values.insert(int(ErpHeaderField::D5), date.addDays(m_card->paymentDays));
            if (m_header.text(ErpHeaderField::SalesmanCode).isEmpty())
                m_header.values.insert(int(ErpHeaderField::SalesmanCode), m_card->salesman);
            m_conditionsApplied = true;
        });
    }

    void save() override
    {
        libraryCall(QStringLiteral("Document.save"), [&] {
            // Every check runs before the transaction, so a rejected document touches no table.
            const QString customer = m_header.text(ErpHeaderField::CustomerCode);
            if (customer.isEmpty())
                throw ErpError(QStringLiteral("Cari kodu girilmemiş."));
            if (m_lines.empty())
                throw ErpError(QStringLiteral("Belgede kalem yok."));
            QString number = m_header.text(ErpHeaderField::DocumentNumber);
            if (number.isEmpty() && !m_autoNumber)
                throw ErpError(QStringLiteral("Belge numarası girilmemiş."));
            // The limit matches allocated numbers, which are one letter plus 14 digits.
            if (number.size() > 15)
                throw ErpError(QStringLiteral("Belge numarası 15 karakterden uzun: %1").arg(number));

            // An automatic number is always taken from series "A", inside the same transaction as
            // the writes.
            runInTransaction(connection(), [&] {
                if (number.isEmpty())
                    number = allocateErpNumber(connection(), m_tables.ftirsip, m_company.branch(), QStringLiteral("A"));
                write(number, customer);
            });
            // The number is written back only after the transaction returns, so a failed save
            // leaves the header's number as it was.
            m_header.values.insert(int(ErpHeaderField::DocumentNumber), number);
        });
    }

private:
    Connection &connection() { return m_company.connection; }

    // Indexes are zero-based, in the order the lines were added.
    EmbeddedLine &lineAt(int index)
    {
        if (index < 0 || index >= int(m_lines.size()))
            throw ErpError(QStringLiteral("Kalem bulunamadı: %1").arg(index));
        return *m_lines[size_t(index)];
    }

    void write(const QString &number, const QString &customer)
    {
        Connection &c = connection();
        const int branch = m_company.branch();
        // Re-reads the card rather than using m_card, so save works even without the condition
        // operations.
        const CustomerCard card = customerCard(c, customer);

        // A document with the same number, kind and branch blocks the save.
        Statement exists(c, QStringLiteral("SELECT FATIRS_NO FROM %1 WHERE FATIRS_NO = :FATIRS_NO "
                                           "AND FTIRSIP = :FTIRSIP AND SUBE_KODU = :SUBE_KODU").arg(m_tables.header));
        exists.bind(QStringLiteral("FATIRS_NO"), number)
            .bind(QStringLiteral("FTIRSIP"), m_tables.ftirsip)
            .bind(QStringLiteral("SUBE_KODU"), branch)
            .open();
        if (!exists.eof())
            throw ErpError(QStringLiteral("%1 numaralı belge daha önce kaydedilmiş.").arg(number));

        QString salesman = m_header.text(ErpHeaderField::SalesmanCode);
        if (salesman.isEmpty() && m_salesmanFromCard)
            salesman = card.salesman;
        const bool vatIncluded = m_header.raw(ErpHeaderField::VatIncluded).toBool();
        const QVariant date = dateValue(m_header.raw(ErpHeaderField::D1));
        // The delivery date falls back to the document date when D2 is not a valid date.
        const QVariant deliveryDate = m_header.raw(ErpHeaderField::D2).toDateTime().isValid()
                                          ? dateValue(m_header.raw(ErpHeaderField::D2))
                                          : date;
        const double freight = m_header.raw(ErpHeaderField::FreightAmount).toDouble();

        double gross = 0, net = 0, vat = 0;
        QList<QList<std::pair<QString, QVariant>>> lineRows;
        // SIRA numbers lines from 1 in the order they were added.
        int position = 0;
        for (const auto &l : m_lines) {
            ++position;
            const double quantity = l->number(ErpLineField::Quantity);
            const double bf = l->number(ErpLineField::GrossPrice);
            double nf = l->number(ErpLineField::NetPrice);
            // With no explicit NetPrice, the gross price is reduced by each of the six discount
            // percentages in turn: gross 100 with discounts 10 and 5 gives 100 × 0.90 × 0.95 =
            // 85.5.
            if (!l->has(ErpLineField::NetPrice)) {
                nf = bf;
                for (int n = 1; n <= 6; ++n)
                    nf *= 1 - l->number(ErpLine::discountField(n)) / 100;
            }
            const double rate = l->number(ErpLineField::VatRate);
            gross += quantity * bf;
            net += quantity * nf;
            // VAT-inclusive prices take the VAT out of the price (net 118 at 18% gives 18), while
            // exclusive prices add it on top (net 100 at 18% gives 18).
            vat += vatIncluded ? quantity * nf * rate / (100 + rate) : quantity * nf * rate / 100;

            const QString note = l->text(ErpLineField::Note);
            QList<std::pair<QString, QVariant>> row = {
                {QStringLiteral("STOK_KODU"), l->text(ErpLineField::StockCode)},
                {QStringLiteral("FISNO"), number},
                {QStringLiteral("STHAR_FTIRSIP"), m_tables.ftirsip},
                {QStringLiteral("STHAR_ACIKLAMA"), customer},
                {QStringLiteral("STHAR_CARIKOD"), customer},
                {QStringLiteral("SUBE_KODU"), branch},
                {QStringLiteral("DEPO_KODU"), l->raw(ErpLineField::WarehouseCode).toInt()},
                {QStringLiteral("SIRA"), position},
                {QStringLiteral("STHAR_TARIH"), date},
                {QStringLiteral("STHAR_TESTAR"), deliveryDate},
                {QStringLiteral("VADE_TARIHI"), dateValue(l->raw(ErpLineField::DueDate))},
                {QStringLiteral("STHAR_GCKOD"), QStringLiteral("C")},
                {QStringLiteral("STHAR_HTUR"), QStringLiteral("H")},
                {QStringLiteral("STHAR_GCMIK"), quantity},
                {QStringLiteral("STHAR_GCMIK2"), quantity},
                {QStringLiteral("STHAR_BF"), bf},
                {QStringLiteral("STHAR_NF"), nf},
                {QStringLiteral("STHAR_KDV"), rate},
                {QStringLiteral("STHAR_SATISK"), l->number(ErpLineField::Discount1) / 100000},
                {QStringLiteral("STHAR_SATISK2"), l->number(ErpLineField::Discount2)},
                {QStringLiteral("STRA_SATISK3"), l->number(ErpLineField::Discount3)},
                {QStringLiteral("STRA_SATISK4"), l->number(ErpLineField::Discount4)},
                {QStringLiteral("STRA_SATISK5"), l->number(ErpLineField::Discount5)},
                {QStringLiteral("STRA_SATISK6"), l->number(ErpLineField::Discount6)},
                {QStringLiteral("STHAR_ODEGUN"), l->raw(ErpLineField::PaymentDays).toInt()},
                {QStringLiteral("PLASIYER_KODU"), nullable(salesman)},
                // The order lists read EKALAN1, the waybill sheet EKALAN: the note goes to both.
                {QStringLiteral("EKALAN"), nullable(note)},
                {QStringLiteral("EKALAN1"), nullable(note)},
                {QStringLiteral("PROJE_KODU"), nullable(l->text(ErpLineField::ProjectCode))},
                {QStringLiteral("STHAR_FIYAT"), l->number(ErpLineField::Price)},
                {QStringLiteral("D_YEDEK1"), l->number(ErpLineField::P1)},
                {QStringLiteral("D_YEDEK2"), l->number(ErpLineField::P2)},
            };
            // Zero when no order line number was set.
            const int ownLine = l->raw(ErpLineField::OrderLineNumber).toInt();
            // A waybill line records the order and order line it delivers; without an order
            // number, the order columns are NULL.
            if (m_tables.waybill) {
                const QString order = l->text(ErpLineField::OrderNumber);
                row.append({QStringLiteral("STRA_SIPKONT"), ownLine});
                row.append({QStringLiteral("STHAR_SIPNUM"), nullable(order)});
                row.append({QStringLiteral("STHAR_SIP_TURU"), order.isEmpty() ? QVariant() : QVariant(QStringLiteral("H"))});
                row.append({QStringLiteral("STHAR_BGTIP"), QStringLiteral("I")});
                row.append({QStringLiteral("IRSALIYE_NO"), number});
                row.append({QStringLiteral("IRSALIYE_TARIH"), date});
            } else {
                // An order line uses its own number when one was given, and otherwise its
                // position.
                row.append({QStringLiteral("STRA_SIPKONT"), ownLine > 0 ? ownLine : position});
            }
            lineRows.append(row);
        }
        // Net already contains the VAT when prices include it: net 1000, VAT 180 and freight 50
        // total 1230 when VAT is excluded and 1050 when it is included.
        const double total = vatIncluded ? net + freight : net + vat + freight;

        // The header row goes in before the lines. SAT_ISKT is the total discount, found as gross
        // minus net.
        insertRow(c, m_tables.header, {
            {QStringLiteral("SUBE_KODU"), branch},
            {QStringLiteral("FTIRSIP"), m_tables.ftirsip},
            {QStringLiteral("FATIRS_NO"), number},
            {QStringLiteral("CARI_KODU"), customer},
            {QStringLiteral("TARIH"), date},
            {QStringLiteral("SIPARIS_TEST"), dateValue(m_header.raw(ErpHeaderField::D2))},
            {QStringLiteral("KAYITTARIHI"), dateValue(m_header.raw(ErpHeaderField::D3))},
            {QStringLiteral("FIYATTARIHI"), dateValue(m_header.raw(ErpHeaderField::D4))},
            {QStringLiteral("ODEMETARIHI"), dateValue(m_header.raw(ErpHeaderField::D5))},
            {QStringLiteral("DUZELTMETARIHI"), dateValue(m_header.raw(ErpHeaderField::D6))},
            {QStringLiteral("TIPI"), 2},
            {QStringLiteral("BRUTTUTAR"), gross},
            {QStringLiteral("SAT_ISKT"), gross - net},
            {QStringLiteral("KDV"), vat},
            {QStringLiteral("GENELTOPLAM"), total},
            {QStringLiteral("FAT_ALTM1"), freight},
            {QStringLiteral("KDV_DAHILMI"), vatIncluded ? QStringLiteral("E") : QStringLiteral("H")},
            {QStringLiteral("ACIKLAMA"), nullable(m_header.text(ErpHeaderField::Aciklama))},
            {QStringLiteral("ODEMEGUNU"), m_header.paymentDays},
            {QStringLiteral("FATKALEM_ADEDI"), int(m_lines.size())},
            {QStringLiteral("PLA_KODU"), nullable(salesman)},
            {QStringLiteral("PROJE_KODU"), nullable(m_header.text(ErpHeaderField::ProjectCode))},
            {QStringLiteral("KAYITYAPANKUL"), nullable(m_company.erpUser)},
        });

        QList<std::pair<QString, QVariant>> extra;
        bool anyExtra = false;
        // An extra-field row is written only when at least one of ACIK1 to ACIK14 is non-empty.
        for (int n = 1; n <= 14; ++n) {
            const QString v = m_header.text(ErpHeader::acikField(n));
            anyExtra = anyExtra || !v.isEmpty();
            extra.append({QStringLiteral("ACIK%1").arg(n), nullable(v)});
        }
        if (anyExtra) {
            // Prepending puts the key columns first, in the order SUBE_KODU, FKOD, FATIRSNO, CKOD.
            extra.prepend({QStringLiteral("CKOD"), customer});
            extra.prepend({QStringLiteral("FATIRSNO"), number});
            extra.prepend({QStringLiteral("FKOD"), m_tables.ftirsip});
            extra.prepend({QStringLiteral("SUBE_KODU"), branch});
            insertRow(c, QStringLiteral("TBLFATUEK"), extra);
        }

        for (const auto &row : lineRows)
            insertRow(c, m_tables.lines, row);

        // Runs inside save's transaction, after the waybill's lines are written.
        if (m_tables.waybill)
            deliverOrderLines(customer);
    }

    void deliverOrderLines(const QString &customer)
    {
        // Lines without an order number are skipped. Each ordered line adds its quantity to
        // FIRMA_DOVTUT of the order line that matches the order number, line number, stock code,
        // customer and branch.
        for (const auto &l : m_lines) {
            const QString order = l->text(ErpLineField::OrderNumber);
            if (order.isEmpty())
                continue;
            const int orderLine = l->raw(ErpLineField::OrderLineNumber).toInt();
            Statement s(connection(), QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + :MIKTAR "
                                                     "WHERE FISNO = :FISNO AND STRA_SIPKONT = :STRA_SIPKONT "
                                                     "AND STOK_KODU = :STOK_KODU AND STHAR_ACIKLAMA = :CARI "
                                                     "AND STHAR_FTIRSIP = '6' AND SUBE_KODU = :SUBE_KODU"));
            s.bind(QStringLiteral("MIKTAR"), l->number(ErpLineField::Quantity))
                .bind(QStringLiteral("FISNO"), order)
                .bind(QStringLiteral("STRA_SIPKONT"), orderLine)
                .bind(QStringLiteral("STOK_KODU"), l->text(ErpLineField::StockCode))
                .bind(QStringLiteral("CARI"), customer)
                .bind(QStringLiteral("SUBE_KODU"), m_company.branch());
            // If no order line matches, the exception fails the whole save.
            if (s.exec() == 0)
                throw ErpError(QStringLiteral("Sipariş kalemi bulunamadı: %1 / %2 / %3")
                                   .arg(order)
                                   .arg(orderLine)
                                   .arg(l->text(ErpLineField::StockCode)));
        }
    }

    EmbeddedCompany &m_company;
    ErpDocumentType m_type;
    DocumentTables m_tables;
    EmbeddedHeader m_header;
    std::vector<std::unique_ptr<EmbeddedLine>> m_lines;
    bool m_autoNumber = true;
    bool m_salesmanFromCard = false;
    // Set by conditionOperation1 and read by conditionOperation2.
    std::optional<CustomerCard> m_card;
    // Set by conditionOperation2; conditionLine refuses to run until it is true.
    bool m_conditionsApplied = false;
};

// ---- query and print --------------------------------------------------------------------

class EmbeddedQuery : public ErpQuery
{
public:
    explicit EmbeddedQuery(Connection &c) : m_statement(c) {}

    void execute(const QString &sql) override
    {
        libraryCall(QStringLiteral("Query.execute"), [&] {
            // The flag is cleared before running, so after an execute or a failed open,
            // fieldByName refuses to read.
            m_opened = false;
            m_statement.setSql(sql);
            m_statement.exec();
        });
    }

    void open(const QString &sql) override
    {
        libraryCall(QStringLiteral("Query.open"), [&] {
            m_opened = false;
            m_statement.setSql(sql);
            m_statement.open();
            m_opened = true;
        });
    }

    QString fieldByName(const QString &name) const override
    {
        // Reads the current row, which is the first row after open. An unknown column throws even
        // when no rows came back, while an empty result gives an empty string.
        return libraryCall(QStringLiteral("Query.fieldByName"), [&] {
            if (!m_opened)
                throw ErpError(QStringLiteral("Sorgu açık değil."));
            if (!m_statement.hasColumn(name))
                throw ErpError(QStringLiteral("%1: Alan bulunamadı.").arg(name));
            return m_statement.eof() ? QString() : m_statement.text(name);
        });
    }

private:
    Statement m_statement;
    bool m_opened = false;
};

class EmbeddedPrint : public ErpPrint
{
public:
    explicit EmbeddedPrint(EmbeddedCompany &company) : m_company(company) {}

    void print(ErpDocumentType type, const QString &documentNumber, const QString &customerCode) override
    {
        libraryCall(QStringLiteral("Print.print"), [&] {
            // The header is looked up by number, customer, kind and branch, and the printer
            // handler is checked only after the document is found.
            const DocumentTables t = tablesOf(type);
            Connection &c = m_company.connection;
            Statement h(c, QStringLiteral("SELECT h.TARIH, h.PLA_KODU, h.ACIKLAMA, h.BRUTTUTAR, h.SAT_ISKT, h.KDV, "
                                          "h.GENELTOPLAM, c.CARI_ISIM FROM %1 h LEFT JOIN TBLCASABIT c ON c.CARI_KOD = h.CARI_KODU "
                                          "WHERE h.FATIRS_NO = :FATIRS_NO AND h.CARI_KODU = :CARI_KODU "
                                          "AND h.FTIRSIP = :FTIRSIP AND h.SUBE_KODU = :SUBE_KODU").arg(t.header));
            h.bind(QStringLiteral("FATIRS_NO"), documentNumber)
                .bind(QStringLiteral("CARI_KODU"), customerCode)
                .bind(QStringLiteral("FTIRSIP"), t.ftirsip)
                .bind(QStringLiteral("SUBE_KODU"), m_company.branch())
                .open();
            if (h.eof())
                throw ErpError(QStringLiteral("Belge bulunamadı: %1 %2").arg(documentNumber, customerCode));
            if (!erpPrintHandler())
                throw ErpError(QStringLiteral("Yazıcı tanımlı değil."));

            // Lines come back in SIRA order, the order save wrote them.
            Statement l(c, QStringLiteral("SELECT l.STOK_KODU, s.STOK_ADI, l.STHAR_GCMIK, l.STHAR_BF, l.STHAR_NF, l.STHAR_KDV "
                                          "FROM %1 l LEFT JOIN TBLSTSABIT s ON s.STOK_KODU = l.STOK_KODU "
                                          "WHERE l.FISNO = :FISNO AND l.STHAR_ACIKLAMA = :CARI "
                                          "AND l.STHAR_FTIRSIP = :FTIRSIP AND l.SUBE_KODU = :SUBE_KODU ORDER BY l.SIRA").arg(t.lines));
            l.bind(QStringLiteral("FISNO"), documentNumber)
                .bind(QStringLiteral("CARI"), customerCode)
                .bind(QStringLiteral("FTIRSIP"), t.ftirsip)
                .bind(QStringLiteral("SUBE_KODU"), m_company.branch())
                .open();

            ErpPrintout p;
            p.type = type;
            p.documentNumber = documentNumber;
            p.customerCode = customerCode;
            // The ERP keeps Turkish letters as code page bytes; the sheet shows them as letters.
            p.customerName = ErpKarakterGeri(h.text(QStringLiteral("CARI_ISIM")));
            p.date = h.dateTime(QStringLiteral("TARIH"));
            p.salesmanCode = h.text(QStringLiteral("PLA_KODU"));
            p.aciklama = ErpKarakterGeri(h.text(QStringLiteral("ACIKLAMA")));
            for (; !l.eof(); l.next()) {
                ErpPrintLine line;
                line.stockCode = l.text(QStringLiteral("STOK_KODU"));
                line.stockName = ErpKarakterGeri(l.text(QStringLiteral("STOK_ADI")));
                line.quantity = l.number(QStringLiteral("STHAR_GCMIK"));
                line.grossPrice = l.number(QStringLiteral("STHAR_BF"));
                line.netPrice = l.number(QStringLiteral("STHAR_NF"));
                line.vatRate = l.number(QStringLiteral("STHAR_KDV"));
                // The line amount is computed here as quantity times net price, while the totals
                // below are read from the stored header.
                line.amount = line.quantity * line.netPrice;
                p.lines << line;
            }
            p.grossTotal = h.number(QStringLiteral("BRUTTUTAR"));
            p.discount = h.number(QStringLiteral("SAT_ISKT"));
            p.vat = h.number(QStringLiteral("KDV"));
            p.total = h.number(QStringLiteral("GENELTOPLAM"));
            erpPrintHandler()(p);
        });
    }

private:
    EmbeddedCompany &m_company;
};

// ---- kernel -----------------------------------------------------------------------------

bool sameEmbeddedFile(const Connection &a, const Connection &b)
{
    // Compares canonical paths, so two different spellings of the same embedded file match.
    return a.isOpen() && b.isOpen() && a.isEmbedded() && b.isEmbedded()
        && QFileInfo(a.filePath()).canonicalFilePath() == QFileInfo(b.filePath()).canonicalFilePath();
}

class EmbeddedKernel : public ErpKernel
{
public:
    // Keeps its own copy of ErpDatabase; the connections it points to are shared.
    explicit EmbeddedKernel(const ErpDatabase &database) : m_database(database) {}

    void create() override
    {
        // Only sets a flag; openCompany and the factory methods below throw until this has run.
        libraryCall(QStringLiteral("Kernel.create"), [&] { m_created = true; });
    }

    std::unique_ptr<ErpCompany> openCompany(const ErpCompanyLogin &login) override
    {
        return libraryCall(QStringLiteral("Kernel.openCompany"), [&]() -> std::unique_ptr<ErpCompany> {
            requireCreated();
            // The database name and user must be non-empty, and the branch must exist in
            // TBLSFATUPRM.
            if (login.database.isEmpty())
                throw ErpError(QStringLiteral("Şirket adı girilmemiş."));
            if (login.erpUser.isEmpty())
                throw ErpError(QStringLiteral("Netsis kullanıcı adı girilmemiş."));
            Connection &c = workingConnection();
            Statement s(c, QStringLiteral("SELECT SUBE_KODU FROM TBLSFATUPRM WHERE SUBE_KODU = :SUBE_KODU"));
            s.bind(QStringLiteral("SUBE_KODU"), login.branch).open();
            if (s.eof())
                throw ErpError(QStringLiteral("Şube bulunamadı: %1").arg(login.branch));
            return std::make_unique<EmbeddedCompany>(c, login.branch, login.erpUser);
        });
    }

    std::unique_ptr<ErpDocument> newDocument(ErpCompany &company, ErpDocumentType type) override
    {
        return libraryCall(QStringLiteral("Kernel.newDocument"), [&]() -> std::unique_ptr<ErpDocument> {
            return std::make_unique<EmbeddedDocument>(openCompanyOf(company), type);
        });
    }

    std::unique_ptr<ErpQuery> newQuery(ErpCompany &company) override
    {
        return libraryCall(QStringLiteral("Kernel.newQuery"), [&]() -> std::unique_ptr<ErpQuery> {
            return std::make_unique<EmbeddedQuery>(openCompanyOf(company).connection);
        });
    }

    std::unique_ptr<ErpPrint> newPrint(ErpCompany &company) override
    {
        return libraryCall(QStringLiteral("Kernel.newPrint"), [&]() -> std::unique_ptr<ErpPrint> {
            return std::make_unique<EmbeddedPrint>(openCompanyOf(company));
        });
    }

    void close() override
    {
        libraryCall(QStringLiteral("Kernel.close"), [&] { m_created = false; });
    }

private:
    void requireCreated() const
    {
        if (!m_created)
            throw ErpError(QStringLiteral("Netsis kütüphanesi yüklenmedi."));
    }

    // Refuses objects from a closed company, from a kernel that is not created, and from any
    // company this kernel type did not make.
    EmbeddedCompany &openCompanyOf(ErpCompany &company) const
    {
        requireCreated();
        auto *c = dynamic_cast<EmbeddedCompany *>(&company);
        if (!c || !c->open)
            throw ErpError(QStringLiteral("Şirket açık değil."));
        return *c;
    }

    Connection &workingConnection()
    {
        // Opens the Netsis connection on first use, using its connection text.
        Connection *netsis = m_database.netsis;
        if (!netsis)
            throw ErpError(QStringLiteral("Netsis veritabanı tanımlı değil."));
        if (!netsis->isOpen()) {
            if (m_database.netsisConnectionText.isEmpty())
                throw ErpError(QStringLiteral("Netsis veritabanı bağlantısı tanımlı değil."));
            netsis->open(m_database.netsisConnectionText);
        }
        // When the ordering connection points at the same embedded file, ERP work goes through it
        // rather than through a second connection to that file.
        if (m_database.ordering && sameEmbeddedFile(*m_database.ordering, *netsis))
            return *m_database.ordering;
        return *netsis;
    }

    ErpDatabase m_database;
    bool m_created = false;
};

} // namespace

std::unique_ptr<ErpKernel> newEmbeddedErpKernel(const ErpDatabase &database)
{
    return std::make_unique<EmbeddedKernel>(database);
}

bool erpSharesOrdering(const ErpDatabase &database)
{
    // Applies the same same-file test as workingConnection, but without opening anything.
    return database.ordering && database.netsis && sameEmbeddedFile(*database.ordering, *database.netsis);
}

QString allocateErpNumber(Connection &connection, const QString &ftirsip, int branch, const QString &series)
{
    // The series must be a single letter, and it is stored upper-cased, so "a" and "A" share one
    // counter.
    if (series.size() != 1 || !series.at(0).isLetter())
        throw ErpError(QStringLiteral("Seri tek harf olmalı: '%1'").arg(series));
    const QString letter = series.toUpper();
    // Kind "3" reads waybill headers; any other kind reads order headers.
    const QString header = ftirsip == QLatin1String("3") ? QStringLiteral("TBLFATUIRS") : QStringLiteral("TBLSIPAMAS");
    qint64 number = 0;
    runInTransaction(connection, [&] {
        auto bindKey = [&](Statement &s) -> Statement & {
            return s.bind(QStringLiteral("SUBE_KODU"), branch)
                .bind(QStringLiteral("FTIRSIP"), ftirsip)
                .bind(QStringLiteral("SERI"), letter);
        };
        // The update comes first so that SQL Server locks the counter row before it is read.
        Statement bump(connection, QStringLiteral("UPDATE TBLSERINO SET SON_NUMARA = SON_NUMARA + 1 "
                                                  "WHERE SUBE_KODU = :SUBE_KODU AND FTIRSIP = :FTIRSIP AND SERI = :SERI"));
        // When no counter row exists yet, it is created starting at 1.
        if (bindKey(bump).exec() == 0) {
            Statement add(connection, QStringLiteral("INSERT INTO TBLSERINO (SUBE_KODU, FTIRSIP, SERI, SON_NUMARA) "
                                                     "VALUES (:SUBE_KODU, :FTIRSIP, :SERI, 1)"));
            bindKey(add).exec();
        }
        Statement read(connection, QStringLiteral("SELECT SON_NUMARA FROM TBLSERINO "
                                                  "WHERE SUBE_KODU = :SUBE_KODU AND FTIRSIP = :FTIRSIP AND SERI = :SERI"));
        number = bindKey(read).open().bigInteger(QStringLiteral("SON_NUMARA"));

        // Documents numbered by hand past the counter move it on.
        Statement last(connection, QStringLiteral("SELECT MAX(FATIRS_NO) AS SON_NO FROM %1 WHERE FTIRSIP = :FTIRSIP "
                                                  "AND SUBE_KODU = :SUBE_KODU AND FATIRS_NO LIKE :DESEN").arg(header));
        last.bind(QStringLiteral("FTIRSIP"), ftirsip)
            .bind(QStringLiteral("SUBE_KODU"), branch)
            .bind(QStringLiteral("DESEN"), letter + QString(14, QLatin1Char('_')))
            .open();
        bool ok = false;
        const qint64 used = last.text(QStringLiteral("SON_NO")).mid(1).toLongLong(&ok);
        // When the highest existing number is at or above the counter, the counter jumps past it:
        // counter 5 with A00000000000009 already saved gives 10. A suffix that is not numeric is
        // ignored.
        if (ok && used >= number) {
            number = used + 1;
            Statement set(connection, QStringLiteral("UPDATE TBLSERINO SET SON_NUMARA = :SON_NUMARA "
                                                     "WHERE SUBE_KODU = :SUBE_KODU AND FTIRSIP = :FTIRSIP AND SERI = :SERI"));
            bindKey(set).bind(QStringLiteral("SON_NUMARA"), number).exec();
        }
    });
    // Pads the number to 14 digits after the letter, so 10 becomes A00000000000010.
    return letter + QStringLiteral("%1").arg(number, 14, 10, QLatin1Char('0'));
}

// ---- probe ------------------------------------------------------------------------------

ErpProbe::ErpProbe() : m_previous(g_probe)
{
    g_probe = this;
}

ErpProbe::~ErpProbe()
{
    g_probe = m_previous;
}

void ErpProbe::failCall(int n, const QString &message)
{
    // The target is absolute: n = 1 fails the very next library call of any name.
    m_faults.append({QString(), m_count + n, message});
}

void ErpProbe::failCall(const QString &name, const QString &message, int occurrence)
{
    // occurrence 1 fails the next call with this name, counted from how many calls of that name
    // have been seen so far.
    m_faults.append({name, m_seen.value(name) + occurrence, message});
}

void ErpProbe::enter(const QString &name)
{
    m_calls << name;
    ++m_count;
    // The counts go up before faults are checked, so the call that triggers a fault is counted
    // too.
    const int seen = ++m_seen[name];
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        const Fault &f = m_faults[i];
        if (f.name.isEmpty() ? f.at == m_count : (f.name == name && f.at == seen)) {
            const QString message = f.message;
            // The fault is removed before it is thrown, so each one fires once; when several
            // match, the earliest added wins.
            m_faults.removeAt(i);
            throw ErpError(message);
        }
    }
}
