#include "TfrmMusteriBilgi.h"
#include "AppIcons.h"
#include "TProgramUser.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPlainTextEdit *memo(const QString &name, int lines, QWidget *parent)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setTabChangesFocus(true);
    const int line = m->fontMetrics().lineSpacing();
    m->setFixedHeight(line * lines + 14);
    return m;
}

} // namespace

TfrmMusteriBilgi::TfrmMusteriBilgi(const TProgramUser &user, QWidget *parent) : QDialog(parent), m_user(user)
{
    setObjectName(QStringLiteral("TfrmMusteriBilgi"));
    setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
    setWindowIcon(appIcon(QStringLiteral("musteri")));

    m_unvan = memo(QStringLiteral("memUnvan"), 2, this);
    m_adres = memo(QStringLiteral("memAdres"), 3, this);
    m_ilIlce = memo(QStringLiteral("memIlIlce"), 1, this);
    m_telefon = memo(QStringLiteral("memTelefon"), 1, this);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    form->addRow(QStringLiteral("Müşteri Ünvanı"), m_unvan);
    form->addRow(QStringLiteral("Müşteri Adresi"), m_adres);
    form->addRow(QStringLiteral("İl / İlçe"), m_ilIlce);
    form->addRow(QStringLiteral("Telefon"), m_telefon);

    auto *ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);
    ok->setMinimumWidth(90);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(460, sizeHint().height());
}

void TfrmMusteriBilgi::fill()
{
    m_unvan->setPlainText(m_user.Cariisim);
    m_adres->setPlainText(m_user.CariAdres);
    m_ilIlce->setPlainText(m_user.CariIl + QStringLiteral(" / ") + m_user.CariIlce);
    m_telefon->setPlainText(m_user.CariTel);
}

void TfrmMusteriBilgi::showEvent(QShowEvent *event)
{
    fill();
    QDialog::showEvent(event);
}
