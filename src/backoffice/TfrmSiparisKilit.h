#pragma once
#include <QDialog>

class Connection;
class QLineEdit;

// "Sipariş Kilitle" / "Sipariş Kilit Aç" of an order of the approval list. The password is
// checked by the server (ap_SiparisKilit), which keeps only a salted hash of it.
class TfrmSiparisKilit : public QDialog
{
    Q_OBJECT
public:
    TfrmSiparisKilit(Connection &db, int siparisNo, const QString &kilitli, const QString &kilitAciklama,
                     const QString &kullanici, QWidget *parent = nullptr);

    // "Tamam": an empty password keeps the dialog open; a wrong one is refused with a message.
    void tamam();

    QLineEdit *sifre() const { return m_sifre; }
    QLineEdit *sebep() const { return m_sebep; }

private:
    Connection &m_db;
    int m_siparisNo;
    QString m_kullanici;
    QLineEdit *m_sifre;
    QLineEdit *m_sebep;
};

enum class KilitSonucu { Yok = -1, SifreHatali = 0, Kilitlendi = 1, Acildi = 2 };
// Locks a free order with the password, or unlocks a locked one whose password matches.
KilitSonucu siparisKilitle(Connection &db, int siparisNo, const QString &sifre, const QString &aciklama,
                           const QString &kullanici);
