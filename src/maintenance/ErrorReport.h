#pragma once
#include <QString>
#include <QStringList>

class TProperties;

// The customer of the running session as the report names it; both empty before a
// customer is chosen.
struct ReportCustomer {
    QString code;
    QString name;
};

// The values of one HTML error report. Plain texts: the report escapes them.
struct ErrorReportValues {
    QString company;
    ReportCustomer customer;
    QString version;
    QString time;
    QString caption;
    QString className;
    QString sender;
    QString description;
};

// The report, one entry per line, in the fixed order support reads it in.
QStringList errorReportLines(const ErrorReportValues &values);

// Writes the lines with line breaks between them; false when the file cannot be written.
bool saveErrorReport(const QString &path, const QStringList &lines);

// Where reports are mailed. Installation settings, file "Kurulum.ini" of the settings
// folder, section [Hata]:
//   MailSunucu  the maker's support mail server (host name)
//   MailHesap   the report account: login name and sender address
//   MailAlici   the error mailbox reports are sent to
//   DuzMetinYerel  1: a relay on this machine may be spoken to without TLS
// The account's password is [Profil] EmailPass (errorMailPassword).
struct ErrorMailSettings {
    QString server;
    int port = 587;
    QString account;
    QString recipient;
    bool plainLocal = false;
};

ErrorMailSettings errorMailSettings();

// The report account's password: [Profil] EmailPass, enciphered like the other credentials
// of the installation. A value in the older base-64 style encoding is read once and written
// back enciphered. CipherError naming the key when it does not decipher.
QString errorMailPassword(const TProperties &profile);
