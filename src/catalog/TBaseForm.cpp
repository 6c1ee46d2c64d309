#include "TBaseForm.h"
#include "ErrorHandler.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TBaseForm::TBaseForm(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *grup = new QGroupBox(QStringLiteral("İşlemler"), this);
    grup->setObjectName(QStringLiteral("grpIslemler"));
    const auto dugme = [grup](const char *name, const QString &text) {
        auto *b = new QPushButton(text, grup);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    btnEkle = dugme("btnKayitEkle", QStringLiteral("Kayıt Ekle"));
    btnSil = dugme("btnKayitSil", QStringLiteral("Kayıt Sil"));
    btnKaydet = dugme("btnKaydet", QStringLiteral("Kaydet"));
    btnVazgec = dugme("btnVazgec", QStringLiteral("Vazgeç"));
    connect(btnEkle, &QPushButton::clicked, this, [this] { calistir(&TBaseForm::kayitEkle); });
    connect(btnSil, &QPushButton::clicked, this, [this] { calistir(&TBaseForm::kayitSil); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { calistir(&TBaseForm::kaydet); });
    connect(btnVazgec, &QPushButton::clicked, this, [this] { calistir(&TBaseForm::vazgec); });
    auto *g = new QHBoxLayout(grup);
    for (QPushButton *b : {btnEkle, btnSil, btnKaydet, btnVazgec})
        g->addWidget(b);
    g->addStretch();

    m_govde = new QVBoxLayout;
    auto *l = new QVBoxLayout(this);
    l->addLayout(m_govde, 1);
    l->addWidget(grup);
}

void TBaseForm::calistir(void (TBaseForm::*islem)())
{
    try {
        (this->*islem)();
    } catch (...) {
        reportError(this, std::current_exception());
    }
    dugmeleriGuncelle();
}

void TBaseForm::dugmeleriGuncelle()
{
    const SorguDurumu d = sorguDurumu();
    btnEkle->setEnabled(d == SorguDurumu::Gozatma);
    btnSil->setEnabled(d == SorguDurumu::Gozatma);
    btnKaydet->setEnabled(d == SorguDurumu::Duzenleme);
    btnVazgec->setEnabled(d == SorguDurumu::Duzenleme);
}

void TBaseForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
