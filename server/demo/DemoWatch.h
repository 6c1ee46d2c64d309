#pragma once
#include <QDate>
#include <QString>

class Connection;

// The supplier's delivery of the items a customer waits for: every item on the customer's
// watch list that is not in stock comes in on the day given, enough to be in stock above
// its critical quantity, so the customer's next watch-list check offers it. Lets a demo
// show an arrival without waiting for the distributor's purchasing. Answers the number of
// items delivered; writes in one transaction.
int demoTakipTeslimati(Connection &connection, const QString &cariKodu, const QDate &gun);
