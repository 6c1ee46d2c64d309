#pragma once
#include <QDate>
#include <QDateTime>

// "Now" and "today" on this workstation. Tests fix the clock; the server's own time comes
// from the database, never from here.
QDateTime clockNow();
QDate clockToday();

// Fixes the clock at t (an invalid value lets it run again).
void setClockForTests(const QDateTime &t);
