#pragma once
#include "ErpLibrary.h"
#include "ErpSession.h"

#include <QDialog>

class Connection;
class ListeModeli;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;

// "Sipariş Kapatma": open lines of ERP sales orders listed by order number, by customer (or
// the customer's open cancel requests), or by brand, and closed in the ERP.
class TfrmSiparisKapama : public QDialog
{
    Q_OBJECT
public:
    enum class Tur { Siparis, Marka };
    TfrmSiparisKapama(Connection &db, const ErpDatabase &erp, const ErpSessionLogin &giris, const QString &kapatan,
                      bool cokluSube, Tur tur, QWidget *parent = nullptr);

    // "Stokları Getir".
    void stoklariGetir();
    // "Siparişleri Kapat".
    void siparisleriKapat();
    // Opened from a balance operation: the customer's lines with an open cancel request.
    void bakiyeIslemleriniGetir(const QString &cariKodu);

    QLineEdit *siparisNo() const { return m_siparisNo; }
    QLineEdit *cariKod() const { return m_cari; }
    QLineEdit *marka() const { return m_marka; }
    QCheckBox *bakiyeIslem() const { return m_bakiyeIslem; }
    QTableView *grid() const { return m_grid; }
    ListeModeli *model() const { return m_model; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool kontrolEt(QLineEdit *kutu, const QString &sql, const QString &ad, const QString &deger);
    void sifirla();

    Connection &m_db;
    ErpDatabase m_erp;
    ErpSessionLogin m_giris;
    QString m_kapatan;
    Tur m_tur;
    QLineEdit *m_siparisNo = nullptr;
    QLineEdit *m_cari = nullptr;
    QLineEdit *m_marka = nullptr;
    QCheckBox *m_bakiyeIslem = nullptr;
    QComboBox *m_sube = nullptr;
    ListeModeli *m_model = nullptr;
    QTableView *m_grid = nullptr;
};
