#pragma once
#include <QDialog>

class Connection;

namespace Ui {
class TfrmHataAciklama;
}

// Why an order could not be transferred to the ERP; "Tekrar Dene" puts it back into the
// waiting state so the back office can approve and transfer it again.
class TfrmHataAciklama : public QDialog
{
    Q_OBJECT
public:
    TfrmHataAciklama(Connection &connection, int siparisNo, const QString &hataAck, QWidget *parent = nullptr);
    ~TfrmHataAciklama() override;

private:
    void btnTekrarDeneClick();

    Ui::TfrmHataAciklama *ui;
    Connection &m_connection;
    int m_siparisNo;
};
