#pragma once
#include <QString>

// A desk calculator: each operator applies the pending one at once (2 + 3 × 4 = 20), the
// decimal mark is the comma, and a division by zero shows "Hata" until the next key.
class DeskCalculator
{
public:
    enum Op { None, Add, Subtract, Multiply, Divide };

    void digit(int d);
    void comma();
    void op(Op o);
    void equals();
    void clear();
    void backspace();

    QString display() const;
    bool hasError() const { return m_error; }

    // Feeds one key as typed: digits, ",", ".", "+", "-", "*", "/", "×", "÷", "−", "=",
    // "C", "←". Unknown keys are ignored; answers whether the key was used.
    bool press(const QString &key);

private:
    double entryValue() const;
    bool apply(double value);
    void recoverFromError();

    QString m_entry; // digits being typed; empty when the display shows a result
    double m_accumulator = 0;
    double m_shown = 0;
    Op m_pending = None;
    bool m_error = false;
};
