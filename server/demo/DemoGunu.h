#pragma once
#include <QDate>

class Connection;

// "Today" in the demo. The demo is written around the day it is made: that day's supplier
// deliveries, the price changes of the days before. Lists that ask about today (the
// arrivals start on today's date) would be empty on any later day, so the demo remembers
// its day (tb_sunucu_ayar DEMO_GUNU) and can be brought forward to a later one: every day
// in between (at most the last 10) gets a supplier delivery of 30 items and a few price
// changes, as the distributor's own days would. servanto-admin upgrade does this for a
// demo database; a database that is not a demo (no DEMO_GUNU) is left alone.

// Records the day the demo data is dated around.
void demoGunuYaz(Connection &connection, const QDate &gun);

// Brings the demo forward to bugun; answers the number of days added (0 when it is no
// demo or already there). Writes in one transaction.
int demoGunuIlerlet(Connection &connection, const QDate &bugun);
