#pragma once
#include <QDialog>

class TDataListeModul;
class TProgramUser;

namespace Ui {
class TfrmUserPasswordChange;
}

// "Şifre Değiştirme". In mandatory mode (after a login with the default first password) the
// window cannot be left until the password has been changed.
class TfrmUserPasswordChange : public QDialog
{
    Q_OBJECT
public:
    TfrmUserPasswordChange(TDataListeModul &dataModule, TProgramUser &user, bool zorunlu, QWidget *parent = nullptr);
    ~TfrmUserPasswordChange() override;

    bool Zorunlu;

    void btnTamamClick();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::TfrmUserPasswordChange *ui;
    TDataListeModul &m_data;
    TProgramUser &m_user;
};
