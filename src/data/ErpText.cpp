#include "ErpText.h"

QString ErpKarakterCevir(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (const unsigned char b = turkishLetterByte(c.unicode()))
            c = QChar(char16_t(b));
    return out;
}
