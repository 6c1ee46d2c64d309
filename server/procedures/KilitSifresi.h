#pragma once
#include <QString>

// The stored form of an order lock password: "S1$salt$sha256(salt digest)", salted afresh
// each time. sifreOzeti is the client's password digest (passwordDigest).
QString kilitSifresiSakla(const QString &sifreOzeti);
// Whether a digest matches a stored form; an older lock that holds the password itself
// matches the digest of that password.
bool kilitSifresiTutar(const QString &saklanan, const QString &sifreOzeti);
