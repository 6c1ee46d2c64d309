#pragma once
#include "Windows1254.h" // turkishLetterByte, turkishLetterOfByte

#include <QString>

// The ERP stores the Turkish letters as the single bytes of Windows code page 1254 and reads
// them back as the Latin-1 letters of the same byte value. A text compared with ERP data
// must be turned the same way: Ş→Þ, ş→þ, İ→Ý, ı→ý, Ğ→Ð, ğ→ð; every other character stays.
QString ErpKarakterCevir(const QString &text);
// The way back, for showing or printing a text read from ERP data: Þ→Ş, þ→ş, Ý→İ, ý→ı,
// Ð→Ğ, ð→ğ. Turkish text has none of those Latin-1 letters, so the turn is safe.
QString ErpKarakterGeri(const QString &text);
