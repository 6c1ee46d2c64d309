#pragma once
#include <QString>

// The workstation's installation record and the profile values that are kept as settings
// rather than compiled in, both in "Kurulum.ini" of the settings folder (written by
// servanto-admin).
namespace Installation {

inline constexpr const char *fileName = "Kurulum.ini";

// Login mode: 1 = customer workstation, 0 = salesman workstation.
int loginMode();
int terminalNo();
// MD5 digest of the installation's default first password (empty when none is set).
QString firstPasswordDigest();

// A value of the [Profil] section (program key, enciphered credentials, mail account...).
QString profileValue(const QString &key);

// What the settings folder lacks for the program to start (Ayarlar.ini, the installation
// record, the server address), as one sentence naming the folder and the servanto-admin
// command that writes it; empty when nothing is missing.
QString missingSettings();

} // namespace Installation
