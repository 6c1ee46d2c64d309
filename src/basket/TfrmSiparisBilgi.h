#pragma once
#include "EmbeddedEngine.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;

// "Sipariş Bilgi": the shipping type of an order and, when the settings track balances, the
// balance-tracking choice. Built for one order over the rows of ap_CariSepetSevkTipiGetir.
class TfrmSiparisBilgi : public QDialog
{
    Q_OBJECT
public:
    TfrmSiparisBilgi(const ResultSet &sevkTipleri, bool bakiyeTakibi, QWidget *parent = nullptr);

    // The text of the "Sevk Tipi" box.
    QString sevkTipi() const;
    // "BVAR" / "BYOK" when balance tracking is shown, else empty.
    QString bakiyeTakibi() const;

    void accept() override;

private:
    void secimDegisti(const QString &metin);

    bool m_bakiyeTakibi;
    int m_satir = 0;
    QStandardItemModel *m_model = nullptr;
    QGroupBox *grpBakiyeTakibi = nullptr;
    QComboBox *cmbBakiyeTakibi = nullptr;
    QComboBox *cmbSevkTipi = nullptr;
    QLineEdit *edtSonSiparis = nullptr;
    QPlainTextEdit *memAciklama = nullptr;
    QPushButton *btnTamam = nullptr;
};
