#pragma once
#include <QString>

class Connection;

// The demo's stand-in payment sites: two small local pages in the demo folder (the payment
// page of a request number and the second payment system's page) and the settings that
// point at them, so that the virtual POS tab shows something real without a network.
// No card data is asked for or kept. Answers the folder the pages were written to.
QString writeDemoPaymentPages(Connection &connection, const QString &demoFolder);
