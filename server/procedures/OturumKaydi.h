#pragma once
#include <QString>

class Connection;

// The embedded central database's session list (tb_baglanti), kept by the engine as the
// program's connections open, run statements and close.
namespace OturumKaydi {
void acildi(Connection &connection, const QString &applicationName);
void sorgu(Connection &connection);
void kapaniyor(Connection &connection);
} // namespace OturumKaydi

// "CODE.tN.vVERSION" (the code may hold dots itself); false for "banner", "B2B" and
// anything else.
bool uygulamaAdiCoz(const QString &ad, QString *kod, int *terminal, QString *surum);
