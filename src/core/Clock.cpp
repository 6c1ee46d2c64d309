#include "Clock.h"

namespace {
QDateTime g_fixed;
}

QDateTime clockNow()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate clockToday()
{
    return clockNow().date();
}

void setClockForTests(const QDateTime &t)
{
    g_fixed = t;
}
