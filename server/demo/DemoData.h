#pragma once
#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class Connection;

// What the demo central database is made from.
struct DemoOptions {
    std::uint64_t seed = 1;
    int items = 3000;
    // MD5 digest of the installation's default first password: dealer terminals that were
    // never signed in to carry it.
    QString firstPasswordDigest;
    // The day the data is dated around (today's arrivals, current campaigns, due dates).
    QDate today = QDate::currentDate();
    // Where the ERP tables are, as the settings row names the ERP server.
    QString erpServer = QStringLiteral("file:servanto.db");
    // Told the name of each step as it starts.
    std::function<void(const QString &)> progress;
};

struct DemoSummary {
    int items = 0;
    std::int64_t rows = 0;
    double searchIndexSeconds = 0; // building the catalogue search index after the load
};

// A sign-in that the demo data accepts.
struct DemoSignIn {
    QString code;
    int terminal = 1; // dealers only
    QString password;
    bool salesman = false;
    QString who;
};

// The dealer, salesman and back-office sign-ins of the demo, with their passwords.
QList<DemoSignIn> demoSignIns();
// The dealer whose terminal 1 still has the installation's first password.
QString demoFirstPasswordDealer();

// Fills a freshly created, empty embedded central database with the demo: a distributor
// with its settings, branches, customers, salesmen, catalogue, stock and documents, all
// drawn from options.seed. Writes in one transaction with the bulk settings of SQLite and
// restores the safe ones (WAL, full sync) at the end. A database that already holds data
// is refused (DbError).
DemoSummary fillDemoDatabase(Connection &connection, const DemoOptions &options);
