#pragma once
#include <QString>

// The single byte that Windows-1254 and ISO-8859-9 give a Turkish letter (Ğ ğ İ ı Ş ş);
// 0 for every other character. Those bytes are Latin-1's Ð ð Ý ý Þ þ.
unsigned char turkishLetterByte(char16_t c);
// The Turkish letter such a byte stands for; 0 for every other byte.
char16_t turkishLetterOfByte(unsigned char byte);

// The ERP stores the Turkish letters as the single bytes of Windows code page 1254 and reads
// them back as the Latin-1 letters of the same byte value. A text compared with ERP data
// must be turned the same way: Ş→Þ, ş→þ, İ→Ý, ı→ý, Ğ→Ð, ğ→ð; every other character stays.
QString ErpKarakterCevir(const QString &text);
