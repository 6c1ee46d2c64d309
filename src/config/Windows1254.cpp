#include "Windows1254.h"

namespace {

struct Letter {
    char16_t unicode;
    unsigned char byte;
};

constexpr Letter kTurkish[] = {
    {u'Ğ', 0xD0}, {u'ğ', 0xF0}, {u'İ', 0xDD}, {u'ı', 0xFD}, {u'Ş', 0xDE}, {u'ş', 0xFE},
};

// Code page 1254 between 0x80 and 0x9F; 0 where the code page has no character.
constexpr char16_t kHigh1254[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
};

char byte1254(char16_t c)
{
    if (c < 0x80)
        return char(c);
    if (const unsigned char b = turkishLetterByte(c))
        return char(b);
    // The Latin-1 letters whose places the Turkish letters took.
    if (c <= 0xFF && turkishLetterOfByte(static_cast<unsigned char>(c)))
        return '?';
    if (c >= 0xA0 && c <= 0xFF)
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh1254[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

unsigned char turkishLetterByte(char16_t c)
{
    for (const Letter &l : kTurkish)
        if (l.unicode == c)
            return l.byte;
    return 0;
}

char16_t turkishLetterOfByte(unsigned char byte)
{
    for (const Letter &l : kTurkish)
        if (l.byte == byte)
            return l.unicode;
    return 0;
}

QByteArray windows1254Bytes(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += byte1254(c.unicode());
    return out;
}

QString fromWindows1254(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        char16_t c = byte;
        if (byte >= 0x80 && byte < 0xA0)
            c = kHigh1254[byte - 0x80] ? kHigh1254[byte - 0x80] : char16_t(0xFFFD);
        else if (const char16_t letter = turkishLetterOfByte(byte))
            c = letter;
        out += QChar(c);
    }
    return out;
}
