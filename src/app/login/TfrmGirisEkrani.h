#pragma once
#include <QDialog>

#include <functional>

class TDataListeModul;
class TProgramUser;
class TProperties;

namespace Ui {
class TfrmGirisEkrani;
}

// The login window. Accepting it signs the user in; it closes when the session starts or
// when the login ends the program (GirisYapildi tells which), and stays open for another
// try after a failed connection or a wrong password.
class TfrmGirisEkrani : public QDialog
{
    Q_OBJECT
public:
    TfrmGirisEkrani(TDataListeModul &dataModule, TProperties &profile, TProgramUser &user, QWidget *parent = nullptr);
    ~TfrmGirisEkrani() override;

    // The update kit: whether a newer version is available, and its wizard. Unset: no check.
    std::function<bool()> YeniVersiyonVar;
    std::function<void()> GuncellemeSihirbazi;
    // Loads the customer after a dealer's login; unset, only the session record is filled.
    std::function<void(const QString &cariKod)> MusteriYukle;

    int girisModu() const { return m_girisModu; }
    // The last answer of the login test; -1 before the first.
    int sonKod() const { return m_sonKod; }

    // Every way of closing ends here: accepting runs the login.
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Sonuc {
        QString mesaj;
        int kapanis = -1; // -1: stay open
    };

    Sonuc girisYap();
    void kapan(int r);
    void resimYukle();
    void portKontrol();

    Ui::TfrmGirisEkrani *ui;
    TDataListeModul &m_data;
    TProperties &m_profile;
    TProgramUser &m_user;
    int m_girisModu;
    int m_sonKod = -1;
    bool m_isleniyor = false;
};
