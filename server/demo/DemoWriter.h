#pragma once
#include "BulkInsert.h"
#include "DemoData.h"
#include "DemoRandom.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace demo {

// The designed stock status of an item; the views compute the same from the movements.
enum Status : std::uint8_t { InStock, Critical, OnTheWay, Supplier, None };

constexpr int warehouses = 3;

// What later parts of the generation need to know about an item; kept small because a
// benchmark catalogue has a million of them.
struct Item {
    std::array<char, 24> code{};
    float price = 0; // list price, TL without VAT
    float cost = 0;
    float points = 0;
    std::int32_t final[warehouses] = {}; // balance per warehouse at the end
    std::int32_t out[warehouses] = {};   // taken out by documents
    std::int32_t in[warehouses] = {};    // brought in by documents
    std::uint16_t product = 0;
    std::uint8_t brand = 0;
    std::uint8_t vehicle = 255; // 255: fits every vehicle
    std::uint8_t status = InStock;
    std::uint8_t minOrder = 1;

    std::string_view codeView() const { return std::string_view(code.data()); }
    int total() const { return final[0] + final[1] + final[2]; }
};

struct Customer {
    QString code;
    QString name;
    QString address;
    QString city;
    QString district;
    QString phone;
    QString taxOffice;
    QString taxNumber;
    QString region;
    QString salesman;
    QString condition;
    int dueDays = 0;
    double multiplier = 1.0;
    double payingHabit = 0.9; // share of due invoices paid on time
    bool eInvoice = true;
};

struct Condition {
    QString code;
    QString name;
    int dueDays;
    std::array<double, 4> rates; // ISK1..ISK4 for any brand without its own row
};

// One line of a priced document.
struct Line {
    int item = 0;
    int quantity = 0;
    double gross = 0;             // unit price before discounts
    std::array<double, 4> discounts{}; // percent
    double net = 0;               // unit price after the discount chain
    int warehouse = 1;
    QString order;                // the ERP order and line this line delivers, if any
    int orderLine = 0;
};

struct Totals {
    double gross = 0;
    double net = 0;
    double vat = 0;
    double total = 0;
};

class Writer
{
public:
    Writer(sqlite3 *db, const DemoOptions &options);

    void run();
    std::int64_t rows() const;

private:
    // DemoSettings.cpp
    void writeSettings();
    void writeOrganisation();
    void writeCustomers();
    void writeStaff();
    // DemoItems.cpp
    void writeGroups();
    void writeCatalogue();
    // DemoPictures.cpp
    void writePictures();
    // DemoTrade.cpp
    void writeTrade();
    void writeOpeningStock();
    // DemoMessages.cpp
    void writeMessages();
    void writeActivity();
    // DemoAging.cpp
    void writeAging();
    // DemoBanners.cpp
    void writeBanners();

    // Trade helpers.
    Line priced(const Customer &c, int item, int quantity, int warehouse);
    Totals totals(const std::vector<Line> &lines) const;
    int popularItem();
    int inStockItem();
    bool take(int item, int warehouse, int quantity);
    bool bring(int item, int warehouse, int quantity);

    // Dates and texts.
    QDate day(int daysAgo) const { return m_today.addDays(-daysAgo); }
    static QString date(const QDate &d);
    static QString stamp(const QDate &d, int secondsOfDay);
    QString erp(const QString &text) const;
    QString documentNumber(const char *series, const QDate &d);
    static QString serialNumber(const char *series, int n);
    QString uuid();
    void progress(const QString &text) const;

    BulkInsert &table(const char *name, std::initializer_list<const char *> columns);

    sqlite3 *m_db;
    DemoOptions m_options;
    DemoRandom m_random;
    QDate m_today;
    QDate m_start; // first day of the history: 1 January of last year
    std::map<std::string, std::unique_ptr<BulkInsert>> m_tables;

    std::vector<Item> m_items;
    std::vector<int> m_codeOrder; // item indices in stock code order
    std::vector<Customer> m_customers;
    std::vector<Condition> m_conditions;
    std::map<std::pair<QString, int>, std::array<double, 4>> m_brandRates; // condition, brand
    int m_popular = 0; // the items the trade documents draw from most
    double m_euro = 0, m_dollar = 0;
    std::map<std::pair<std::string, qint64>, int> m_dailyNumbers; // series and day
    int m_orderNo = 0, m_purchaseNo = 0;
};

} // namespace demo
