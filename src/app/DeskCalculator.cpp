/*
 * Works as a left-to-right desk calculator. Typed keys build m_entry as text with a comma decimal
 * mark. Each operator folds the entry into m_accumulator using the operator that was pending
 * before it, then becomes the new pending one. display shows the entry while one is being typed
 * and m_shown otherwise. A non-finite result sets m_error; equals ignores it, and a digit, comma,
 * operator or backspace first clears all state. press maps typed key text onto these same methods.
 */
#include "DeskCalculator.h"

#include <cmath>

namespace {
// Only digits count towards this limit, so "0,5" uses two of the fifteen and the comma is free.
constexpr int kMaxDigits = 15;

// Twelve significant digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and shows as
// "0,3". The zero test also catches negative zero (0 × -5), which shows as "0" rather than "-0".
QString formatNumber(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s = QString::number(v, 'g', 12);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}
} // namespace

void DeskCalculator::recoverFromError()
{
    if (m_error)
        clear();
}

void DeskCalculator::digit(int d)
{
    recoverFromError();
    if (d < 0 || d > 9)
        return;
    int digits = 0;
    for (QChar c : m_entry)
        digits += c.isDigit() ? 1 : 0;
    if (digits >= kMaxDigits)
        return;
    // A lone "0" gives way, so typing 0 then 7 shows "7" and not "07"; "0," keeps its zero.
    if (m_entry == QLatin1String("0"))
        m_entry.clear();
    m_entry += QChar(u'0' + d);
}

void DeskCalculator::comma()
{
    recoverFromError();
    if (m_entry.contains(QLatin1Char(',')))
        return;
    // A comma on an empty entry starts "0,", so the display never begins with a bare comma.
    if (m_entry.isEmpty())
        m_entry = QStringLiteral("0");
    m_entry += QLatin1Char(',');
}

double DeskCalculator::entryValue() const
{
    QString t = m_entry;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

bool DeskCalculator::apply(double value)
{
    // Worked example for 2 + 3 × 4: "+" folds 2 with None pending, giving 2; "×" folds 3 with Add,
    // giving 5; "=" folds 4 with Multiply, giving 20.
    double r = m_accumulator;
    switch (m_pending) {
    case Add:
        r += value;
        break;
    case Subtract:
        r -= value;
        break;
    case Multiply:
        r *= value;
        break;
    case Divide:
        // Dividing by zero yields NaN, so the finiteness check below treats it like an overflow
        // such as 1e300 × 1e300.
        r = value == 0 ? NAN : r / value;
        break;
    case None:
        r = value;
        break;
    }
    // The pending operator and the entry are reset even when the result fails, so the error state
    // carries no half-finished operation.
    m_pending = None;
    m_entry.clear();
    if (!std::isfinite(r)) {
        m_error = true;
        return false;
    }
    m_accumulator = r;
    m_shown = r;
    return true;
}

void DeskCalculator::op(Op o)
{
    recoverFromError();
    // A second operator in a row only replaces the first.
    if (m_entry.isEmpty() && m_pending != None) {
        m_pending = o;
        return;
    }
    // With nothing typed, the last result is the operand, so "=" followed by "+" continues from
    // the result. After a failed apply, the new operator is not stored.
    if (!apply(m_entry.isEmpty() ? m_shown : entryValue()))
        return;
    m_pending = o;
}

void DeskCalculator::equals()
{
    if (m_error)
        return;
    // "=" with nothing pending and nothing typed does nothing. "5 + =" reuses the shown 5 and
    // gives 10.
    if (m_pending == None && m_entry.isEmpty())
        return;
    apply(m_entry.isEmpty() ? m_shown : entryValue());
}

void DeskCalculator::clear()
{
    m_entry.clear();
    m_accumulator = 0;
    m_shown = 0;
    m_pending = None;
    m_error = false;
}

void DeskCalculator::backspace()
{
    recoverFromError();
    if (!m_entry.isEmpty())
        m_entry.chop(1);
}

QString DeskCalculator::display() const
{
    if (m_error)
        return QStringLiteral("Hata");
    if (!m_entry.isEmpty())
        return m_entry;
    return formatNumber(m_shown);
}

bool DeskCalculator::press(const QString &key)
{
    if (key.size() == 1 && key.at(0).isDigit()) {
        digit(key.at(0).digitValue());
        return true;
    }
    if (key == QLatin1String(",") || key == QLatin1String(".")) {
        comma();
    } else if (key == QLatin1String("+")) {
        op(Add);
    } else if (key == QLatin1String("-") || key == QStringLiteral("−")) {
        op(Subtract);
    } else if (key == QLatin1String("*") || key == QStringLiteral("×")) {
        op(Multiply);
    } else if (key == QLatin1String("/") || key == QStringLiteral("÷")) {
        op(Divide);
    } else if (key == QLatin1String("=")) {
        equals();
    } else if (key.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0) {
        clear();
    } else if (key == QStringLiteral("←")) {
        backspace();
    } else {
        return false;
    }
    return true;
}
