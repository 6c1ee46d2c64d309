#include "ErpText.h"

namespace {

struct Letter {
    char16_t unicode;
    unsigned char byte;
};

constexpr Letter kTurkish[] = {
    {u'Ğ', 0xD0}, {u'ğ', 0xF0}, {u'İ', 0xDD}, {u'ı', 0xFD}, {u'Ş', 0xDE}, {u'ş', 0xFE},
};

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

QString ErpKarakterCevir(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (const unsigned char b = turkishLetterByte(c.unicode()))
            c = QChar(char16_t(b));
    return out;
}
