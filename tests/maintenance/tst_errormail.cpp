#include "Clock.h"
#include "CredentialCipher.h"
#include "ErrorHandler.h"
#include "ErrorLog.h"
#include "IniFile.h"
#include "Messages.h"
#include "ProgramEncoding.h"
#include "SettingsFolder.h"
#include "TMailSend.h"
#include "TProperties.h"
#include "TfrmHata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kAccount = QStringLiteral("rapor@zuv.example");
const QString kPassword = QStringLiteral("Gizli-587");
const QString kRecipient = QStringLiteral("hata@zuv.example");
const QString kTurkish = QStringLiteral("Şişli İğdır ılık Ğ ğ ü ö ç");

// A port nothing listens on.
int closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    const int port = server.serverPort();
    server.close();
    return port;
}

// The python that has the SMTP server package: the one CTest names, else the usual ones.
QString pythonWithAiosmtpd()
{
    QStringList candidates;
    const QString configured = qEnvironmentVariable("SERVANTO_PYTHON");
    if (!configured.isEmpty())
        candidates << configured;
    candidates << QStringLiteral("python3") << QStringLiteral("/usr/bin/python3");
    for (const QString &python : candidates) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return {};
}

} // namespace

class TestErrorMail : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
    QTemporaryDir *m_settings = nullptr;
    RecordingMessenger *m_messages = nullptr;

    QString receivedPath() const { return m_dir.filePath(QStringLiteral("received.jsonl")); }
    // Login attempts the server saw, whether or not they succeeded.
    int loginAttempts() const
    {
        QFile f(receivedPath() + QStringLiteral(".auth"));
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }

    QList<QJsonObject> received() const
    {
        QList<QJsonObject> out;
        QFile f(receivedPath());
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                out << QJsonDocument::fromJson(line).object();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString python = pythonWithAiosmtpd();
        if (python.isEmpty())
            QFAIL("no python3 with aiosmtpd found (scripts/setup installs python3-aiosmtpd)");
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(python, {QStringLiteral(SMTP_SINK_SCRIPT), receivedPath(), kAccount, kPassword});
        QVERIFY2(m_server.waitForStarted(20000), qPrintable(m_server.errorString()));
        for (int i = 0; i < 300 && !m_server.canReadLine(); ++i)
            m_server.waitForReadyRead(100);
        const QByteArray line = m_server.readLine().trimmed();
        QVERIFY2(line.startsWith("PORT "), line.constData());
        m_port = line.mid(5).toInt();
        QVERIFY(m_port > 0);
        setClockForTests(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    }

    void cleanupTestCase()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    void init()
    {
        QFile::remove(receivedPath());
        QFile::remove(receivedPath() + QStringLiteral(".auth"));
        m_settings = new QTemporaryDir;
        setSettingsFolder(m_settings->path());
        setErrorLogPath(m_settings->filePath(QStringLiteral("servanto.log")));
        m_messages = new RecordingMessenger;
    }

    void cleanup()
    {
        setErrorWindowPresenter({});
        setErrorLogPath({});
        delete m_messages;
        delete m_settings;
        setSettingsFolder({});
    }

    void mailArrivesInLatin5()
    {
        TMailSend mail(QStringLiteral("127.0.0.1"), QStringLiteral("Velmora - Servanto"), kPassword, kAccount, m_port);
        mail.setPlainAllowedLocally(true); // the test server has no TLS
        const QStringList body = {QStringLiteral("<html>"), kTurkish, QStringLiteral("Fiyat 5 €"), QStringLiteral("</html>")};
        QVERIFY2(mail.send(kRecipient, QStringLiteral("Hata Kaydı"), body), qPrintable(mail.lastError()));

        const QList<QJsonObject> got = received();
        QCOMPARE(got.size(), 1);
        const QJsonObject m = got[0];
        QCOMPARE(m["mail_from"].toString(), kAccount);
        QCOMPARE(m["rcpt_tos"].toArray(), QJsonArray({kRecipient}));
        QCOMPARE(m["login"].toString(), kAccount);
        QCOMPARE(m["from_address"].toString(), kAccount);
        QCOMPARE(m["from_name"].toString(), QStringLiteral("Velmora - Servanto"));
        QCOMPARE(m["subject"].toString(), QStringLiteral("Hata Kaydı"));
        QCOMPARE(m["content_type"].toString(), QStringLiteral("text/html"));
        QCOMPARE(m["charset"].toString(), QStringLiteral("iso-8859-9"));
        QCOMPARE(m["date"].toInteger(), clockNow().toSecsSinceEpoch());
        // Decoded by Python's own ISO-8859-9 codec; the euro sign is not in it, so HTML names it.
        QCOMPARE(m["body"].toString(),
                 QStringLiteral("<html>\r\n") + kTurkish + QStringLiteral("\r\nFiyat 5 &#8364;\r\n</html>"));
    }

    void refusedDelivery_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("password");
        QTest::newRow("server unreachable") << false << kPassword;
        QTest::newRow("login refused") << true << "yanlış";
    }
    void refusedDelivery()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, password);
        TMailSend mail(QStringLiteral("127.0.0.1"), QStringLiteral("Velmora - Servanto"), password, kAccount,
                       reachable ? m_port : closedPort());
        mail.setPlainAllowedLocally(true);
        QVERIFY(!mail.send(kRecipient, QStringLiteral("Hata Kaydı"), {QStringLiteral("<html></html>")}));
        QVERIFY(!mail.lastError().isEmpty());
        QVERIFY(received().isEmpty());
    }

    // The password never goes out in the clear: without TLS there is no login, unless the
    // settings allow plain SMTP and the relay is on this machine.
    void loginNeedsTls_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("plainAllowed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("not allowed") << "127.0.0.1" << false << false;
        QTest::newRow("allowed, 127.0.0.1") << "127.0.0.1" << true << true;
        QTest::newRow("allowed, localhost") << "localhost" << true << true;
        // The same machine under a name the setting does not cover.
        QTest::newRow("allowed, other name") << "127.1" << true << false;
    }
    void loginNeedsTls()
    {
        QFETCH(QString, host);
        QFETCH(bool, plainAllowed);
        QFETCH(bool, sent);
        TMailSend mail(host, QStringLiteral("Velmora - Servanto"), kPassword, kAccount, m_port);
        mail.setPlainAllowedLocally(plainAllowed);
        QCOMPARE(mail.send(kRecipient, QStringLiteral("Hata Kaydı"), {QStringLiteral("<html></html>")}), sent);
        QCOMPARE(received().size(), sent ? 1 : 0);
        QCOMPARE(loginAttempts(), sent ? 1 : 0);
        if (!sent) {
            QVERIFY2(mail.lastError().contains(QStringLiteral("TLS")), qPrintable(mail.lastError()));
            QVERIFY(mail.lastError().contains(host));
            QVERIFY(!mail.lastError().contains(kPassword));
        }
    }

    // The whole road: settings from the installation file, password from the profile,
    // customer from the session, sent from the error window.
    void errorWindowMailsTheReport_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("plainAllowed");
        QTest::addColumn<bool>("oldForm"); // EmailPass as older installations keep it: encoded only
        QTest::newRow("sent") << true << true << false;
        QTest::newRow("sent, password in the old form") << true << true << true;
        QTest::newRow("server unreachable") << false << true << true;
        QTest::newRow("no TLS, plain not allowed") << true << false << false;
    }
    void errorWindowMailsTheReport()
    {
        QFETCH(bool, reachable);
        QFETCH(bool, plainAllowed);
        QFETCH(bool, oldForm);
        const bool delivered = reachable && plainAllowed;
        const QString ini = QStringLiteral("Kurulum.ini");
        if (plainAllowed)
            QVERIFY(IniYaz(ini, QStringLiteral("Hata"), QStringLiteral("DuzMetinYerel"), QStringLiteral("1")));
        QVERIFY(IniYaz(ini, QStringLiteral("Hata"), QStringLiteral("MailSunucu"), QStringLiteral("127.0.0.1")));
        QVERIFY(IniYaz(ini, QStringLiteral("Hata"), QStringLiteral("MailHesap"), kAccount));
        QVERIFY(IniYaz(ini, QStringLiteral("Hata"), QStringLiteral("MailAlici"), kRecipient));
        const QString programKey = ProgramEncoding::encode(QStringLiteral("anahtar-15-bayt"));
        const CredentialCipher cipher(programKey);
        QVERIFY(IniYaz(ini, QStringLiteral("Profil"), QStringLiteral("ProgramKey"), programKey));
        QVERIFY(IniYaz(ini, QStringLiteral("Profil"), QStringLiteral("EmailPass"),
                       oldForm ? ProgramEncoding::encode(kPassword) : cipher.encipher(kPassword)));
        TProperties profile;
        profile.Company = QStringLiteral("Velmora");

        QWidget main;
        main.setWindowTitle(QStringLiteral("Servanto"));
        ErrorHandler handler(&main, nullptr, &profile);
        handler.customer = [] { return ReportCustomer{QStringLiteral("120.01"), QStringLiteral("Şişli Oto")}; };

        int port = -1;
        bool openAfterSend = false;
        setErrorWindowPresenter([&](TfrmHata &w) {
            port = w.fMail.port;
            w.fMail.port = reachable ? m_port : closedPort();
            w.show();
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnPOSTA")), Qt::LeftButton);
            openAfterSend = w.isVisible();
        });
        handler.handle(nullptr, {QStringLiteral("EDatabaseError"), QStringLiteral("Tablo bulunamadı")});

        QCOMPARE(port, 587);
        QCOMPARE(openAfterSend, !delivered);
        QCOMPARE(m_messages->entries().size(), 1);
        QCOMPARE(m_messages->entries()[0].text,
                 delivered ? QStringLiteral("Hata başarıyla gönderildi") : QStringLiteral("Hata gönderilemedi"));
        QCOMPARE(m_messages->entries()[0].kind, delivered ? MessageKind::Positive : MessageKind::Attention);
        const QList<QJsonObject> got = received();
        QCOMPARE(got.size(), delivered ? 1 : 0);
        QCOMPARE(loginAttempts(), delivered ? 1 : 0);
        // Why it failed is in the log for support.
        QFile log(m_settings->filePath(QStringLiteral("servanto.log")));
        const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        QCOMPARE(logged.contains(QStringLiteral("TLS")), reachable && !plainAllowed);
        QVERIFY(!logged.contains(kPassword));
        // An encoded password was read once and is kept enciphered from now on.
        const QString stored = IniOku(ini, QStringLiteral("Profil"), QStringLiteral("EmailPass"));
        QVERIFY2(CredentialCipher::isEnciphered(stored), qPrintable(stored));
        QCOMPARE(cipher.decipher(stored), kPassword);
        if (delivered) {
            QCOMPARE(got[0]["login"].toString(), kAccount);
            QCOMPARE(got[0]["rcpt_tos"].toArray(), QJsonArray({kRecipient}));
            QCOMPARE(got[0]["from_name"].toString(), QStringLiteral("Velmora - Servanto"));
            const QString body = got[0]["body"].toString();
            QVERIFY(body.contains(QStringLiteral("<TD Style=\"Color: Navy;\"><b>120.01 - Şişli Oto<b>")));
            QVERIFY(body.contains(QStringLiteral("Tablo bulunamadı")));
            QVERIFY(!got[0]["raw"].toString().contains(kPassword));
        }
    }
};

QTEST_MAIN(TestErrorMail)
#include "tst_errormail.moc"
