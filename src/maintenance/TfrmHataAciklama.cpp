#include "TfrmHataAciklama.h"
#include "ui_TfrmHataAciklama.h"

#include "Statement.h"

TfrmHataAciklama::TfrmHataAciklama(Connection &connection, int siparisNo, const QString &hataAck, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmHataAciklama), m_connection(connection), m_siparisNo(siparisNo)
{
    ui->setupUi(this);
    ui->memHATAACK->setPlainText(hataAck);
    connect(ui->btnTekrarDene, &QPushButton::clicked, this, &TfrmHataAciklama::btnTekrarDeneClick);
    connect(ui->btnIptal, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmHataAciklama::~TfrmHataAciklama()
{
    delete ui;
}

void TfrmHataAciklama::btnTekrarDeneClick()
{
    Statement st(m_connection, QStringLiteral("UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO"));
    st.bindInt(QStringLiteral("SIPARIS_NO"), m_siparisNo);
    st.exec();
    accept();
}
