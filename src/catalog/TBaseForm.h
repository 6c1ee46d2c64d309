#pragma once
#include <QDialog>

class QGroupBox;
class QPushButton;
class QVBoxLayout;

// The generic record-editing window: the button group "İşlemler" with "Kayıt Ekle",
// "Kayıt Sil", "Kaydet" and "Vazgeç", following the edit query's state. Enter moves the
// focus to the next control.
class TBaseForm : public QDialog
{
    Q_OBJECT
public:
    enum class SorguDurumu { Kapali, Gozatma, Duzenleme };

protected:
    explicit TBaseForm(QWidget *parent = nullptr);

    virtual SorguDurumu sorguDurumu() const = 0;
    virtual void kayitEkle() = 0;
    virtual void kayitSil() = 0;
    virtual void kaydet() = 0;
    virtual void vazgec() = 0;

    // Call after every change of the edit query's state.
    void dugmeleriGuncelle();
    // Where the window's own controls go.
    QVBoxLayout *govde() const { return m_govde; }

    void keyPressEvent(QKeyEvent *event) override;

private:
    // An action's errors go to the error handler; the record stays as it was.
    void calistir(void (TBaseForm::*islem)());

    QVBoxLayout *m_govde;
    QPushButton *btnEkle;
    QPushButton *btnSil;
    QPushButton *btnKaydet;
    QPushButton *btnVazgec;
};
