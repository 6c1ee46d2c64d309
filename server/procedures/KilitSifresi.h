#pragma once
#include <QString>

#include <QByteArray>

// The stored form of an order lock password: "S1$salt$sha256(salt digest)". sifreOzeti is the
// client's password digest (passwordDigest). Without a salt a fresh random one is taken; the
// demo gives its own, so that one seed makes the same database.
QString kilitSifresiSakla(const QString &sifreOzeti, QByteArray tuz = {});
// Whether a digest matches a stored form; an older lock that holds the password itself
// matches the digest of that password.
bool kilitSifresiTutar(const QString &saklanan, const QString &sifreOzeti);
