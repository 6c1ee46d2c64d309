#pragma once
#include <QDialog>

// "Tuş Bilgisi": the fixed list of the program's shortcuts; a salesman sees his extra
// ones in a second column.
class TfrmTusBilgi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTusBilgi(bool plasiyer, QWidget *parent = nullptr);
};
