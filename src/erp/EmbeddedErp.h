#pragma once
#include "ErpLibrary.h"

#include <QHash>
#include <QList>
#include <QStringList>

class Connection;

// The ERP library played on the ERP tables themselves, through plain SQL with bound values
// (the same statements run on the embedded database and on SQL Server):
//
//   sales order (7)    TBLSIPAMAS / TBLSIPATRA, FTIRSIP '6'
//   sales waybill (2)  TBLFATUIRS / TBLSTHAR,   FTIRSIP '3'
//   ACIK1..ACIK14      TBLFATUEK (FKOD = FTIRSIP)
//   series numbers     TBLSERINO, one counter per branch, document kind and series letter
//
// Header: D1 TARIH, D2 SIPARIS_TEST (also the lines' STHAR_TESTAR), D3 KAYITTARIHI,
// D4 FIYATTARIHI, D5 ODEMETARIHI, D6 DUZELTMETARIHI; VAT-included KDV_DAHILMI E/H;
// salesman PLA_KODU; freight FAT_ALTM1. Line: quantity STHAR_GCMIK (and STHAR_GCMIK2),
// STHAR_BF, STHAR_NF, STHAR_KDV, discount 1 STHAR_SATISK (stored divided by 100000, as the
// ERP does), STHAR_SATISK2, STRA_SATISK3..6, DEPO_KODU, note EKALAN and EKALAN1, order
// number STHAR_SIPNUM (waybills), order line number STRA_SIPKONT (an order line's own
// number), VADE_TARIHI, STHAR_ODEGUN, PROJE_KODU, price STHAR_FIYAT, P1 D_YEDEK1, P2 D_YEDEK2.
//
// What the library does on its own:
// - a new line takes its defaults from the stock card TBLSTSABIT (unknown code: error):
//   gross price and price SATIS_FIAT1, P1 SATIS_FIAT1, P2 SATIS_FIAT2, VAT rate KDV_ORANI;
// - an unset net price is the gross price after the six discounts; totals are computed;
// - switch A (on by default): an empty document number takes the next number of series A
//   on save; off, an empty number is an error;
// - switch B: on save, an empty salesman comes from the customer card TBLCASABIT;
// - condition operation 1 reads the customer card, operation 2 applies its payment days
//   (ODEMEGUNU, D5 = D1 + days) and salesman; the condition variant of a line carries the
//   payment days and due date;
// - saving a waybill adds each line's quantity to the delivered quantity (FIRMA_DOVTUT) of
//   the order line it names; a named order line that does not exist is an error;
// - a document number exists once per branch and kind; the customer must have a card.
std::unique_ptr<ErpKernel> newEmbeddedErpKernel(const ErpDatabase &database);

// Whether the library writes through the ordering connection (both the same embedded file):
// then the caller's transaction on dbSirket holds the ERP's work too.
bool erpSharesOrdering(const ErpDatabase &database);

// The next number of a series: counter and documents read and the counter bumped in one
// write transaction, so two processes never get the same number.
QString allocateErpNumber(Connection &connection, const QString &ftirsip, int branch, const QString &series);

// For tests: while one is alive, the embedded library reports every call to it by name
// ("Kernel.create", "Kernel.openCompany", "Document.save", "Header.set:CustomerCode",
// "Line.get:Price", "Query.open", "Company.close", "Kernel.close", ...) and fails the calls
// it was told to fail with the given message.
class ErpProbe
{
public:
    ErpProbe();
    ~ErpProbe();
    ErpProbe(const ErpProbe &) = delete;
    ErpProbe &operator=(const ErpProbe &) = delete;

    // The nth call from now (1-based) fails.
    void failCall(int n, const QString &message);
    // The occurrence-th call of that name from now fails.
    void failCall(const QString &name, const QString &message, int occurrence = 1);

    QStringList calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

    // Called by the embedded library; throws ErpError when this call is to fail.
    void enter(const QString &name);

private:
    struct Fault {
        QString name; // empty: by number
        int at = 0;
        QString message;
    };

    QStringList m_calls;
    QList<Fault> m_faults;
    QHash<QString, int> m_seen;
    int m_count = 0;
    ErpProbe *m_previous = nullptr;
};
