#include "TfrmHata.h"
#include "ui_TfrmHata.h"

#include "AppError.h"
#include "Clock.h"
#include "ErrorLog.h"
#include "Messages.h"
#include "Process.h"
#include "CredentialCipher.h"
#include "TMailSend.h"

#include <QFileDialog>
#include <QStyle>

namespace {

ReportFileChooser g_chooser;

QString chooseReportFile(QWidget *parent)
{
    if (g_chooser)
        return g_chooser(parent);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("*.html (*.html)"));
    dialog.setDefaultSuffix(QStringLiteral("html"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void setReportFileChooser(ReportFileChooser chooser)
{
    g_chooser = std::move(chooser);
}

TfrmHata::TfrmHata(QWidget *parent) : QDialog(parent), ui(new Ui::TfrmHata)
{
    ui->setupUi(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    ui->imgHata->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));
    connect(ui->btnPOSTA, &QPushButton::clicked, this, &TfrmHata::btnPOSTAClick);
    connect(ui->btnKAYDET, &QPushButton::clicked, this, &TfrmHata::btnKAYDETClick);
    connect(ui->btnDEVAM, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnExit, &QPushButton::clicked, this, &TfrmHata::btnExitClick);
}

TfrmHata::~TfrmHata()
{
    delete ui;
}

QString TfrmHata::hataText(const QString &message)
{
    return QStringLiteral("DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\n") + message;
}

QString TfrmHata::ayrintiliMetin(const QString &summary, const QString &details)
{
    return summary + QStringLiteral("\r\n\r\nAyrıntı: ") + details;
}

void TfrmHata::showEvent(QShowEvent *event)
{
    if (!m_filled) {
        m_filled = true;
        ui->edtZAMAN->setText(errorTimeText(clockNow()));
        ui->edtBASLIK->setText(fCaption);
        ui->edtSINIF->setText(fClassName);
        ui->edtGONDEREN->setText(fSenderClassName);
        ui->edtVersiyon->setText(fVersion);
        ui->memHATA->setPlainText(fHata);
        for (QLineEdit *edit : {ui->edtZAMAN, ui->edtBASLIK, ui->edtSINIF, ui->edtGONDEREN, ui->edtVersiyon})
            edit->setCursorPosition(0);
    }
    QDialog::showEvent(event);
}

QStringList TfrmHata::reportLines() const
{
    ErrorReportValues v;
    v.company = fCompany;
    v.customer = fCustomer;
    v.version = ui->edtVersiyon->text();
    v.time = ui->edtZAMAN->text();
    v.caption = ui->edtBASLIK->text();
    v.className = ui->edtSINIF->text();
    v.sender = ui->edtGONDEREN->text();
    v.description = ui->memHATA->toPlainText();
    return errorReportLines(v);
}

void TfrmHata::btnPOSTAClick()
{
    const QStringList lines = reportLines();
    QString password;
    try {
        if (fProfile)
            password = errorMailPassword(*fProfile);
    } catch (const CipherError &e) {
        appendErrorLog(errorLogLine(clockNow(), objectName(), QStringLiteral("ECipherError"), e.message()));
        showMessage(QStringLiteral("Hata gönderilemedi"), MessageKind::Attention);
        return;
    }
    bool sent = false;
    {
        WaitScope wait;
        TMailSend mail(fMail.server, fCompany + QStringLiteral(" - Servanto"), password, fMail.account, fMail.port);
        mail.setPlainAllowedLocally(fMail.plainLocal);
        sent = mail.send(fMail.recipient, QStringLiteral("Hata Kaydı"), lines);
        if (!sent) // the user sees that it failed; support reads why
            appendErrorLog(errorLogLine(clockNow(), objectName(), QStringLiteral("EMailError"), mail.lastError()));
    }
    if (sent) {
        showMessage(QStringLiteral("Hata başarıyla gönderildi"), MessageKind::Positive);
        accept();
    } else {
        showMessage(QStringLiteral("Hata gönderilemedi"), MessageKind::Attention);
    }
}

void TfrmHata::btnKAYDETClick()
{
    const QStringList lines = reportLines();
    const QString path = chooseReportFile(this);
    if (path.isEmpty())
        return;
    if (!saveErrorReport(path, lines))
        throw AppError(QStringLiteral("\"%1\" dosyası oluşturulamadı").arg(path), "EFCreateError");
    accept();
}

void TfrmHata::btnExitClick()
{
    reject();
    endSession();
}
