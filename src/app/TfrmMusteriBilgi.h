#pragma once
#include <QDialog>

class TProgramUser;
class QPlainTextEdit;

// "Müşteri Bilgileri": the session's customer card, read-only, filled when shown.
class TfrmMusteriBilgi : public QDialog
{
    Q_OBJECT
public:
    TfrmMusteriBilgi(const TProgramUser &user, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill();

    const TProgramUser &m_user;
    QPlainTextEdit *m_unvan = nullptr;
    QPlainTextEdit *m_adres = nullptr;
    QPlainTextEdit *m_ilIlce = nullptr;
    QPlainTextEdit *m_telefon = nullptr;
};
