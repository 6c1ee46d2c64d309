#include "TfrmUserPasswordChange.h"
#include "ui_TfrmUserPasswordChange.h"

#include "EnterAsTab.h"
#include "ErrorHandler.h"
#include "Login.h"
#include "LoginArt.h"
#include "Messages.h"
#include "Process.h"
#include "TDataListeModul.h"
#include "TProgramUser.h"

#include <QLabel>

TfrmUserPasswordChange::TfrmUserPasswordChange(TDataListeModul &dataModule, TProgramUser &user, bool zorunlu, QWidget *parent)
    : QDialog(parent), Zorunlu(zorunlu), ui(new Ui::TfrmUserPasswordChange), m_data(dataModule), m_user(user)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui->imgKilit->setPixmap(kilitResmi(56));
    for (QLineEdit *e : {ui->edtOldPassword, ui->edtNewPassword, ui->edtConfirmPassword})
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    // The main window's colour.
    if (parent) {
        QPalette p = palette();
        p.setColor(QPalette::Window, parent->window()->palette().color(QPalette::Window));
        setPalette(p);
        setAutoFillBackground(true);
    }

    // Said before the user tries to leave, not only after.
    auto *neden = new QLabel(QStringLiteral("İlk girişte verilen şifre ile devam edilemez. Lütfen eski şifrenizi ve "
                                            "kendinize ait yeni bir şifreyi girin; şifre değiştirilmeden program açılmaz."),
                             this);
    neden->setObjectName(QStringLiteral("lblZorunluNeden"));
    neden->setWordWrap(true);
    neden->setMaximumWidth(340);
    neden->setStyleSheet(QStringLiteral("QLabel { color: #8a4b00; font-weight: bold; }"));
    ui->layForm->insertWidget(0, neden);
    neden->setVisible(Zorunlu);

    connect(ui->btnTamam, &QPushButton::clicked, this, &TfrmUserPasswordChange::btnTamamClick);
    connect(ui->btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    EnterAsTab::install(this);
}

TfrmUserPasswordChange::~TfrmUserPasswordChange()
{
    delete ui;
}

void TfrmUserPasswordChange::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->edtOldPassword->setFocus();
}

void TfrmUserPasswordChange::btnTamamClick()
{
    PasswordChange::Result r;
    try {
        r = PasswordChange(m_data.dbSirket, m_user)
                .change(ui->edtOldPassword->text(), ui->edtNewPassword->text(), ui->edtConfirmPassword->text());
    } catch (...) {
        reportError(this, std::current_exception());
        return;
    }
    showMessage(r.message, r.kind);
    if (!r.changed) {
        switch (r.focus) {
        case PasswordChange::Box::Old: ui->edtOldPassword->setFocus(); break;
        case PasswordChange::Box::New: ui->edtNewPassword->setFocus(); break;
        case PasswordChange::Box::Repeat: ui->edtConfirmPassword->setFocus(); break;
        case PasswordChange::Box::None: break;
        }
        return;
    }
    Zorunlu = false;
    SifreDegistirmeZorunlu = false;
    accept();
}

void TfrmUserPasswordChange::done(int r)
{
    if (Zorunlu) {
        showMessage(QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."), MessageKind::Attention);
        return;
    }
    QDialog::done(r);
}
