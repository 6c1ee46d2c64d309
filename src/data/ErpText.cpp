#include "ErpText.h"

QString ErpKarakterCevir(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (const unsigned char b = turkishLetterByte(c.unicode()))
            c = QChar(char16_t(b));
    return out;
}

QString ErpKarakterGeri(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() >= 0xC0 && c.unicode() <= 0xFF)
            if (const char16_t t = turkishLetterOfByte(static_cast<unsigned char>(c.unicode())))
                c = QChar(t);
    return out;
}
