#include "TfrmSiparisKilit.h"

#include "Login.h"
#include "Messages.h"
#include "Statement.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

KilitSonucu siparisKilitle(Connection &db, int siparisNo, const QString &sifre, const QString &aciklama,
                           const QString &kullanici)
{
    // Only the digest travels, as with the sign-in password.
    Statement q(db, QStringLiteral("EXEC ap_SiparisKilit :SIPARISNO,:SIFRE,:ACIKLAMA,:KULLANICI"));
    q.bindInt(QStringLiteral("SIPARISNO"), siparisNo)
        .bindText(QStringLiteral("SIFRE"), sifre.isEmpty() ? QString() : passwordDigest(sifre))
        .bindText(QStringLiteral("ACIKLAMA"), aciklama.left(150))
        .bindText(QStringLiteral("KULLANICI"), kullanici);
    q.open();
    return q.isEmpty() ? KilitSonucu::Yok : KilitSonucu(q.integer(QStringLiteral("SONUC")));
}

TfrmSiparisKilit::TfrmSiparisKilit(Connection &db, int siparisNo, const QString &kilitli, const QString &kilitAciklama,
                                   const QString &kullanici, QWidget *parent)
    : QDialog(parent), m_db(db), m_siparisNo(siparisNo), m_kullanici(kullanici)
{
    setObjectName(QStringLiteral("frmSiparisKilit"));
    setWindowTitle(kilitli == QLatin1String("H") ? QStringLiteral("Sipariş Kilitle") : QStringLiteral("Sipariş Kilit Aç"));
    auto *no = new QLineEdit(QString::number(siparisNo), this);
    no->setReadOnly(true);
    no->setFocusPolicy(Qt::NoFocus);
    m_sifre = new QLineEdit(this);
    m_sifre->setObjectName(QStringLiteral("edtSifre"));
    m_sifre->setEchoMode(QLineEdit::Password);
    m_sebep = new QLineEdit(kilitAciklama, this);
    m_sebep->setObjectName(QStringLiteral("edtKilitSebebi"));
    m_sebep->setMaxLength(150);
    auto *tuslar = new QDialogButtonBox(this);
    tuslar->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnTamam"));
    tuslar->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Sipariş No"), no);
    form->addRow(QStringLiteral("Şifre"), m_sifre);
    form->addRow(QStringLiteral("Kilit Sebebi"), m_sebep);
    form->addRow(tuslar);
    connect(tuslar, &QDialogButtonBox::accepted, this, &TfrmSiparisKilit::tamam);
    connect(tuslar, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmSiparisKilit::tamam()
{
    if (m_sifre->text().isEmpty()) {
        m_sifre->setFocus();
        return;
    }
    switch (siparisKilitle(m_db, m_siparisNo, m_sifre->text(), m_sebep->text(), m_kullanici)) {
    case KilitSonucu::SifreHatali:
        showMessage(QStringLiteral("Girdiğiniz şifre hatalı"), MessageKind::Attention);
        m_sifre->selectAll();
        m_sifre->setFocus();
        return;
    case KilitSonucu::Acildi:
        showMessage(QStringLiteral("Sipariş Kilidi Açılmıştır.."), MessageKind::Positive);
        break;
    case KilitSonucu::Kilitlendi:
        showMessage(QStringLiteral("Sipariş İşleme Kilitlenmiştir.."), MessageKind::Positive);
        break;
    case KilitSonucu::Yok:
        break;
    }
    accept();
}
