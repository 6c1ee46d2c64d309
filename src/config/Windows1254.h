#pragma once
#include <QByteArray>
#include <QString>

// Windows code page 1254, the Turkish ANSI code page of the distributor's workstations and
// of files written by Windows tools there.

// The single byte that Windows-1254 and ISO-8859-9 give a Turkish letter (Ğ ğ İ ı Ş ş);
// 0 for every other character. Those bytes are Latin-1's Ð ð Ý ý Þ þ.
unsigned char turkishLetterByte(char16_t c);
// The Turkish letter such a byte stands for; 0 for every other byte.
char16_t turkishLetterOfByte(unsigned char byte);

// The bytes a Windows workstation with code page 1254 would have for text; characters the
// code page lacks become '?'.
QByteArray windows1254Bytes(const QString &text);
// The text of Windows-1254 bytes; the five bytes the code page leaves unassigned become
// U+FFFD.
QString fromWindows1254(const QByteArray &bytes);
