#pragma once
#include "AppError.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class Connection;

// A failure the ERP library reported; message() is the library's own text.
class ErpError : public AppError
{
public:
    explicit ErpError(const QString &message) : AppError(message, "EOleException") {}
};

// "Netsis Uyari Mesajı: %s": how the back office reports a library error.
QString netsisUyariMesaji(const QString &libraryMessage);

enum class ErpDocumentType { SalesWaybill = 2, SalesOrder = 7 };

// Header fields of a document. D1 is the document date.
enum class ErpHeaderField {
    DocumentNumber, CustomerCode,
    D1, D2, D3, D4, D5, D6,
    VatIncluded, SalesmanCode, Aciklama,
    Acik1, Acik2, Acik3, Acik4, Acik5, Acik6, Acik7, Acik8, Acik9, Acik10, Acik11, Acik12, Acik13, Acik14,
    FreightAmount, ProjectCode
};

enum class ErpLineField {
    StockCode, Quantity, GrossPrice, NetPrice, VatRate,
    Discount1, Discount2, Discount3, Discount4, Discount5, Discount6,
    WarehouseCode, Note, OrderNumber, OrderLineNumber, DueDate, PaymentDays, ProjectCode,
    Price, P1, P2
};

// Every operation below may throw ErpError carrying the library's message.

class ErpHeader
{
public:
    virtual ~ErpHeader() = default;
    virtual void setValue(ErpHeaderField field, const QVariant &value) = 0;
    virtual QVariant value(ErpHeaderField field) const = 0;

    void setDocumentNumber(const QString &v) { setValue(ErpHeaderField::DocumentNumber, v); }
    QString documentNumber() const { return value(ErpHeaderField::DocumentNumber).toString(); }
    void setCustomerCode(const QString &v) { setValue(ErpHeaderField::CustomerCode, v); }
    QString customerCode() const { return value(ErpHeaderField::CustomerCode).toString(); }
    // n = 1..6
    void setDate(int n, const QDateTime &v) { setValue(dateField(n), v); }
    QDateTime date(int n) const { return value(dateField(n)).toDateTime(); }
    void setVatIncluded(bool v) { setValue(ErpHeaderField::VatIncluded, v); }
    bool vatIncluded() const { return value(ErpHeaderField::VatIncluded).toBool(); }
    void setSalesmanCode(const QString &v) { setValue(ErpHeaderField::SalesmanCode, v); }
    QString salesmanCode() const { return value(ErpHeaderField::SalesmanCode).toString(); }
    void setAciklama(const QString &v) { setValue(ErpHeaderField::Aciklama, v); }
    QString aciklama() const { return value(ErpHeaderField::Aciklama).toString(); }
    // n = 1..14
    void setAcik(int n, const QString &v) { setValue(acikField(n), v); }
    QString acik(int n) const { return value(acikField(n)).toString(); }
    void setFreightAmount(double v) { setValue(ErpHeaderField::FreightAmount, v); }
    double freightAmount() const { return value(ErpHeaderField::FreightAmount).toDouble(); }
    void setProjectCode(const QString &v) { setValue(ErpHeaderField::ProjectCode, v); }
    QString projectCode() const { return value(ErpHeaderField::ProjectCode).toString(); }

    static ErpHeaderField dateField(int n);
    static ErpHeaderField acikField(int n);
};

class ErpLine
{
public:
    virtual ~ErpLine() = default;
    virtual void setValue(ErpLineField field, const QVariant &value) = 0;
    virtual QVariant value(ErpLineField field) const = 0;

    QString stockCode() const { return value(ErpLineField::StockCode).toString(); }
    void setQuantity(double v) { setValue(ErpLineField::Quantity, v); }
    double quantity() const { return value(ErpLineField::Quantity).toDouble(); }
    void setGrossPrice(double v) { setValue(ErpLineField::GrossPrice, v); }
    double grossPrice() const { return value(ErpLineField::GrossPrice).toDouble(); }
    void setNetPrice(double v) { setValue(ErpLineField::NetPrice, v); }
    double netPrice() const { return value(ErpLineField::NetPrice).toDouble(); }
    void setVatRate(double v) { setValue(ErpLineField::VatRate, v); }
    double vatRate() const { return value(ErpLineField::VatRate).toDouble(); }
    // n = 1..6, percentages
    void setDiscount(int n, double v) { setValue(discountField(n), v); }
    double discount(int n) const { return value(discountField(n)).toDouble(); }
    void setWarehouseCode(int v) { setValue(ErpLineField::WarehouseCode, v); }
    int warehouseCode() const { return value(ErpLineField::WarehouseCode).toInt(); }
    void setNote(const QString &v) { setValue(ErpLineField::Note, v); }
    QString note() const { return value(ErpLineField::Note).toString(); }
    void setOrderNumber(const QString &v) { setValue(ErpLineField::OrderNumber, v); }
    QString orderNumber() const { return value(ErpLineField::OrderNumber).toString(); }
    void setOrderLineNumber(int v) { setValue(ErpLineField::OrderLineNumber, v); }
    int orderLineNumber() const { return value(ErpLineField::OrderLineNumber).toInt(); }
    void setDueDate(const QDateTime &v) { setValue(ErpLineField::DueDate, v); }
    QDateTime dueDate() const { return value(ErpLineField::DueDate).toDateTime(); }
    void setPaymentDays(int v) { setValue(ErpLineField::PaymentDays, v); }
    int paymentDays() const { return value(ErpLineField::PaymentDays).toInt(); }
    void setProjectCode(const QString &v) { setValue(ErpLineField::ProjectCode, v); }
    QString projectCode() const { return value(ErpLineField::ProjectCode).toString(); }
    void setPrice(double v) { setValue(ErpLineField::Price, v); }
    double price() const { return value(ErpLineField::Price).toDouble(); }
    void setP1(double v) { setValue(ErpLineField::P1, v); }
    double p1() const { return value(ErpLineField::P1).toDouble(); }
    void setP2(double v) { setValue(ErpLineField::P2, v); }
    double p2() const { return value(ErpLineField::P2).toDouble(); }

    static ErpLineField discountField(int n);
};

class ErpDocument
{
public:
    virtual ~ErpDocument() = default;
    virtual ErpDocumentType type() const = 0;
    virtual ErpHeader &header() = 0;
    // The new line is the last index.
    virtual ErpLine &newLine(const QString &stockCode) = 0;
    virtual ErpLine &line(int index) = 0;
    // The line with the values the customer's conditions give it (price, payment days, due date).
    virtual ErpLine &conditionLine(int index) = 0;
    // "A" -> "A00000000000042"; each call takes a new number.
    virtual QString nextNumber(const QString &series) = 0;
    // Header and every line, or nothing.
    virtual void save() = 0;
    virtual void switchA(bool on) = 0;
    virtual void switchB(bool on) = 0;
    virtual void conditionOperation1() = 0;
    virtual void conditionOperation2() = 0;
};

class ErpQuery
{
public:
    virtual ~ErpQuery() = default;
    virtual void execute(const QString &sql) = 0;
    virtual void open(const QString &sql) = 0;
    // The value of the first row as text; empty when the statement returned no row.
    virtual QString fieldByName(const QString &name) const = 0;
};

class ErpPrint
{
public:
    virtual ~ErpPrint() = default;
    virtual void print(ErpDocumentType type, const QString &documentNumber, const QString &customerCode) = 0;
};

// What the company is opened with.
struct ErpCompanyLogin {
    int databaseType = 0;
    QString database;
    QString databaseUser;
    QString databasePassword;
    QString erpUser;
    QString erpPassword;
    int branch = 0;
};

class ErpCompany
{
public:
    virtual ~ErpCompany() = default;
    virtual int branch() const = 0;
    // Logs off.
    virtual void close() = 0;
};

class ErpKernel
{
public:
    virtual ~ErpKernel() = default;
    // Loads the library; nothing else works before it.
    virtual void create() = 0;
    virtual std::unique_ptr<ErpCompany> openCompany(const ErpCompanyLogin &login) = 0;
    virtual std::unique_ptr<ErpDocument> newDocument(ErpCompany &company, ErpDocumentType type) = 0;
    virtual std::unique_ptr<ErpQuery> newQuery(ErpCompany &company) = 0;
    virtual std::unique_ptr<ErpPrint> newPrint(ErpCompany &company) = 0;
    // Releases the library; safe after a failed create().
    virtual void close() = 0;
};

// Where the ERP tables are.
struct ErpDatabase {
    Connection *netsis = nullptr;   // dbNetsis
    QString netsisConnectionText;   // opens dbNetsis when it is closed
    // dbSirket. When both are the same embedded file, the library writes through it: SQLite
    // has one writer per file, and the callers hold a write transaction on dbSirket while
    // they save an ERP document.
    Connection *ordering = nullptr;
};

std::unique_ptr<ErpKernel> newErpKernel(const ErpDatabase &database);

// A printed document: what the library read for it, for the program's report layer to lay
// out (the library itself draws nothing).
struct ErpPrintLine {
    QString stockCode;
    QString stockName;
    double quantity = 0;
    double grossPrice = 0;
    double netPrice = 0;
    double vatRate = 0;
    double amount = 0; // quantity x net price
};
struct ErpPrintout {
    ErpDocumentType type = ErpDocumentType::SalesOrder;
    QString documentNumber;
    QString customerCode;
    QString customerName;
    QDateTime date;
    QString salesmanCode;
    QString aciklama;
    QList<ErpPrintLine> lines;
    double grossTotal = 0;
    double discount = 0;
    double vat = 0;
    double total = 0;

    // "SATIŞ SİPARİŞİ" or "SEVK İRSALİYESİ".
    QString title() const;
};
// Who puts a printout on paper (the program installs its report printing); without one,
// printing fails with a library message.
using ErpPrintHandler = std::function<void(const ErpPrintout &)>;
void setErpPrintHandler(ErpPrintHandler handler);
const ErpPrintHandler &erpPrintHandler();
