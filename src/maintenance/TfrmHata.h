#pragma once
#include "ErrorReport.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class TProperties;

namespace Ui {
class TfrmHata;
}

// The error window: what went wrong, and mail, save, carry on or leave. Values are set
// in the public fields before showing; the controls are filled when it is shown.
class TfrmHata : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmHata(QWidget *parent = nullptr);
    ~TfrmHata() override;

    QString fSenderClassName;
    QString fClassName;
    QString fCaption;
    QString fVersion;
    QString fHata;

    // What the report and the mail need from the program.
    QString fCompany;
    ReportCustomer fCustomer;
    const TProperties *fProfile = nullptr; // deciphers the mail account's password when sending
    ErrorMailSettings fMail;

    // The report as it stands in the controls now.
    QStringList reportLines() const;

    // "DİKKAT! Hata Algılandı!" CR LF "Tespit Edilen hata türü : " CR LF + message
    static QString hataText(const QString &message);
    // A summary for the user with the technical text under it: summary CR LF CR LF
    // "Ayrıntı: " + details.
    static QString ayrintiliMetin(const QString &summary, const QString &details);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnPOSTAClick();
    void btnKAYDETClick();
    void btnExitClick();

    Ui::TfrmHata *ui;
    bool m_filled = false;
};

// Asks where to save the report; empty when cancelled. Tests install their own so no
// file dialog ever blocks them; nullptr restores the file dialog.
using ReportFileChooser = std::function<QString(QWidget *parent)>;
void setReportFileChooser(ReportFileChooser chooser);
