#pragma once
#include <QString>

// The program's base-64 style encoding: 6 bits per character over the program's own
// alphabet, no filler. Used for the remembered password, ERP passwords held on the server
// and the profile's key texts. Decoding yields 8-bit characters only.
namespace ProgramEncoding {

QString alphabet();
QString encode(const QString &text);
// Stops at the first character outside the alphabet.
QString decode(const QString &text);

} // namespace ProgramEncoding
