#include "ProgramEncoding.h"

#include <cstdint>

namespace {
// Our own order; changing it makes every stored encoded text unreadable.
const QString kAlphabet = QStringLiteral("kR7vQ2mXzT9aLw4Nf0HbJ5sYd8PcG1uEo3VqIx6ShZrMeFgjB_yC-KpAtWnDlUiO");
} // namespace

namespace ProgramEncoding {

QString alphabet()
{
    return kAlphabet;
}

QString encode(const QString &text)
{
    QString out;
    std::uint64_t buffer = 0;
    int pending = 0;
    for (const QChar c : text) {
        // A code above 255 spills into the pending bits: such a character cannot survive.
        buffer = buffer * 256 + c.unicode();
        pending += 8;
        while (pending > 5) {
            out += kAlphabet.at(int((buffer >> (pending - 6)) & 63));
            pending -= 6;
        }
        buffer &= (std::uint64_t(1) << pending) - 1;
    }
    if (pending > 0)
        out += kAlphabet.at(int((buffer << (6 - pending)) & 63));
    return out;
}

QString decode(const QString &text)
{
    QString out;
    std::uint32_t buffer = 0;
    int pending = 0;
    for (const QChar c : text) {
        const int index = kAlphabet.indexOf(c);
        if (index < 0)
            break;
        buffer = (buffer << 6) | std::uint32_t(index);
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            out += QChar(char16_t((buffer >> pending) & 0xFF));
            buffer &= (1u << pending) - 1;
        }
    }
    return out;
}

} // namespace ProgramEncoding
