#pragma once
#include "DeskCalculator.h"

#include <QDialog>

class QLineEdit;

// "Hesap Makinası": a desk calculator for the user's own sums; nothing else reads it.
class TfrmCalculator : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCalculator(QWidget *parent = nullptr);

    QString display() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void press(const QString &key);

    DeskCalculator m_calculator;
    QLineEdit *m_display = nullptr;
};
