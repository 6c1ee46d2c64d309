#include "ErrorReport.h"
#include "CredentialCipher.h"
#include "IniFile.h"
#include "Installation.h"
#include "ProgramEncoding.h"
#include "TProperties.h"

#include <QSaveFile>

QStringList errorReportLines(const ErrorReportValues &v)
{
    const auto e = [](const QString &text) { return text.toHtmlEscaped(); };
    return {
        QStringLiteral("<html>"),
        QStringLiteral("<Title>Hata Bildirim Raporu</Title>"),
        QStringLiteral("<Body style=\"font-family: verdana;\">"),
        QStringLiteral("<Center>"),
        QStringLiteral("<H4>ZUV Yazılım"),
        QStringLiteral("<br>Hata Bildirim Raporu<br><H4>"),
        QStringLiteral("<HR Style=\"Color: Red;\">"),
        QStringLiteral("<Table Width=\"100%\">"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Program Türü"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><b>") + e(v.company) + QStringLiteral(" Servanto<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Hata Alan Müşteri<b>"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><b>") + e(v.customer.code) + QStringLiteral(" - ")
            + e(v.customer.name) + QStringLiteral("<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Program Versiyonu"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><b>") + e(v.version) + QStringLiteral("<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Tarih"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><B>") + e(v.time),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Başlık<TD>"),
        e(v.caption),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Sınf Adı<TD>"),
        e(v.className),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Hatayı oluşturan<TD>"),
        e(v.sender),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Hata açıklaması<TD>"),
        e(v.description),
        QStringLiteral("</Table>"),
        QStringLiteral("<BR><HR Style=\"Color: navy;\"> "),
        QStringLiteral("</Center>"),
        QStringLiteral("</Body>"),
        QStringLiteral("</html>"),
    };
}

bool saveErrorReport(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // The report names no character set; the byte order mark tells browsers it is UTF-8.
    file.write("\xEF\xBB\xBF");
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    return file.commit();
}

ErrorMailSettings errorMailSettings()
{
    const QString file = QString::fromLatin1(Installation::fileName);
    const QString section = QStringLiteral("Hata");
    ErrorMailSettings s;
    s.server = IniOku(file, section, QStringLiteral("MailSunucu")).trimmed();
    s.account = IniOku(file, section, QStringLiteral("MailHesap")).trimmed();
    s.recipient = IniOku(file, section, QStringLiteral("MailAlici")).trimmed();
    s.plainLocal = IniOku(file, section, QStringLiteral("DuzMetinYerel")).trimmed() == QLatin1String("1");
    return s;
}

QString errorMailPassword(const TProperties &profile)
{
    const QString file = QString::fromLatin1(Installation::fileName);
    const QString section = QStringLiteral("Profil");
    const QString key = QStringLiteral("EmailPass");
    const QString stored = Installation::profileValue(key);
    if (stored.isEmpty() || CredentialCipher::isEnciphered(stored))
        return profile.decipherProfile(stored, key);
    const QString password = ProgramEncoding::decode(stored);
    try {
        IniYaz(file, section, key, profile.encipher(password));
    } catch (const CipherError &) {
        // Without the installation's key it stays as it is until there is one; the mail
        // still goes.
    }
    return password;
}
