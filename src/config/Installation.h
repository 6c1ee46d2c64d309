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

} // namespace Installation
