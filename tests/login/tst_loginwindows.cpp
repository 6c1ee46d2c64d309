/*
 * Drives the login window, the password-change window, the port-check window, the remote-support
 * starter and the login-picture download through Qt Test. Each test builds a LoginFixture, writes
 * settings, constructs a window over a fresh Session, then checks widgets, recorded messages, the
 * error log and the saved settings. init and cleanup wrap every row: error windows are captured
 * into m_errors instead of shown, the error log goes to a per-test temporary folder, and the two
 * global login flags start false. Widgets are reached by object name through child. PictureHost
 * and closedPort provide local network endpoints for the picture download and port-check tests.
 */
#include "LoginFixture.h"

#include "Connection.h"
#include "ErrorHandler.h"
#include "ErrorLog.h"
#include "Installation.h"
#include "Messages.h"
#include "Process.h"
#include "TDataListeModul.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TfrmGirisEkrani.h"
#include "TfrmHata.h"
#include "TfrmTransfer.h"
#include "TfrmUserPasswordChange.h"
#include "UzaktanDestek.h"
#include "Version.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <cstdio>

using fixture::LoginFixture;

namespace {

// Finds a descendant of w by type and object name. A missing widget stops the whole run through
// qFatal instead of returning null, so test bodies dereference the result without checks.
template<class T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("%s bulunamadı", name);
    return c;
}

// A one-picture web host: answers every request with status and, for GET, the body.
class PictureHost : public QObject
{
public:
    // Goes into the reply's status line. Any value other than 200 gets the reason phrase Not
    // Found, so 404 gives "HTTP/1.1 404 Not Found".
    int status = 200;
    // Sent after the headers on non-HEAD requests. Content-Length always reports its size, even on
    // HEAD replies and non-200 statuses.
    QByteArray body;
    // First line of each complete request, in arrival order, so a test can check what was asked
    // first.
    QStringList requests;

    // Listens on a free loopback port and aborts the run if it cannot. Pending connections are
    // drained in a loop because one newConnection signal can cover several sockets.
    PictureHost()
    {
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("dinlenemedi");
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
        });
    }
    // Host and port without a scheme, in the form downloadedLoginPicture puts into the profile's
    // CompanyWeb.
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    // Replies only to a read that already holds the blank line ending the headers. Data read
    // before that is consumed and not kept.
    void answer(QTcpSocket *s)
    {
        const QByteArray request = s->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // The request line is everything before the first CRLF, for example "HEAD /zuv/giris.jpg
        // HTTP/1.1".
        const QByteArray line = request.left(request.indexOf("\r\n"));
        requests << QString::fromLatin1(line);
        // HEAD replies carry the same headers but no body.
        const bool head = line.startsWith("HEAD");
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found")
            + "\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n";
        if (!head)
            reply += body;
        s->write(reply);
        // Closing after each reply matches the Connection: close header, so every request is
        // served on its own connection.
        s->disconnectFromHost();
    }

    // Owned by the host, so the listening port lives exactly as long as the PictureHost object.
    QTcpServer m_server;
};

// Gets a loopback port with no listener by binding a free one and closing it at once. A later
// connect finds nothing there unless another process takes the port in the meantime.
quint16 closedPort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost))
        qFatal("dinlenemedi");
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

} // namespace

// Each private slot is a test that QTEST_MAIN runs. A slot ending in _data feeds rows to the slot
// of the same name, and init and cleanup run around every row.
class TestLoginWindows : public QObject
{
    Q_OBJECT

    struct Session {
        // Declaration order matters: data is built from profile, so profile must be declared first
        // to be constructed before it.
        TProperties profile;
        TDataListeModul data{profile};
        TProgramUser user;
    };

    // Texts of error windows that would have been shown, collected by the presenter that init
    // installs. Tests expect it to be empty unless they provoke a database error.
    QStringList m_errors;
    // A fresh temporary folder for each test that holds the error log. Resetting it in cleanup
    // removes the folder.
    std::unique_ptr<QTemporaryDir> m_logDir;

    // The whole error log as text, or an empty string when nothing was written and the file does
    // not exist.
    QString logged() const
    {
        QFile f(m_logDir->filePath(QStringLiteral("servanto.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private Q_SLOTS:
    // The two global flags are reset here because the windows set them and the flags outlive every
    // window.
    void init()
    {
        GirisYapildi = false;
        SifreDegistirmeZorunlu = false;
        m_errors.clear();
        // Only the fHata text of each error window is kept, so tests can count the errors and
        // inspect them.
        setErrorWindowPresenter([this](TfrmHata &w) { m_errors << w.fHata; });
        // The log belongs beside the program, not beside the test.
        m_logDir = std::make_unique<QTemporaryDir>();
        setErrorLogPath(m_logDir->filePath(QStringLiteral("servanto.log")));
    }
    // The presenter and the log path are cleared before the folder is removed, so nothing later
    // writes into a removed folder.
    void cleanup()
    {
        setErrorWindowPresenter({});
        setErrorLogPath({});
        m_logDir.reset();
    }

    // The dealer row uses terminal 4 and hides the Local box. The salesman row uses terminal 1 and
    // shows it.
    void controlsOfTheLoginWindow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<bool>("localVisible");
        QTest::newRow("dealer workstation") << GirisModuMusteri << 4 << false;
        QTest::newRow("salesman workstation") << GirisModuPlasiyer << 1 << true;
    }
    void controlsOfTheLoginWindow()
    {
        QFETCH(int, mode);
        QFETCH(int, terminal);
        QFETCH(bool, localVisible);
        LoginFixture f;
        // The installation and the saved dealer code are written before the window exists. The
        // checks show the window reads them: the code box starts as 120.01, and for the dealer row
        // the label reads "Terminal : 4".
        LoginFixture::setInstallation(mode, terminal);
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("120.01"));
        Session s;
        TfrmGirisEkrani w(s.data, s.profile, s.user);
        // show is needed before isVisible can mean anything. A child of a hidden window reports
        // not visible whatever its own state.
        w.show();
        QCOMPARE(w.girisModu(), mode);
        QCOMPARE(s.user.TerninalNo, terminal);
        QCOMPARE(child<QCheckBox>(w, "chkLocal")->isVisible(), localVisible);
        QCOMPARE(child<QLabel>(w, "lblTerminal")->text(), QStringLiteral("Terminal : %1").arg(terminal));
        QCOMPARE(child<QLabel>(w, "lblVersiyon")->text(), QStringLiteral("Versiyon: ") + programVersion());
        QCOMPARE(child<QLineEdit>(w, "edtKullaniciKodu")->text(), QStringLiteral("120.01"));
        QCOMPARE(child<QLineEdit>(w, "edtKullaniciSifre")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QCheckBox>(w, "chkSifre")->text(), QStringLiteral("Şifremi Hatırla"));
        QCOMPARE(child<QPushButton>(w, "btnEvet")->text(), QStringLiteral("Giriş"));
        QVERIFY(child<QPushButton>(w, "btnEvet")->isDefault());
        QCOMPARE(child<QPushButton>(w, "btnHayir")->text(), QStringLiteral("Vazgeç"));
        QVERIFY(child<QLabel>(w, "LinkLabel")->text().contains(QStringLiteral(">Yardım<")));
        QVERIFY(child<QLabel>(w, "lblPortKontrol")->text().contains(QStringLiteral(">Port Kontrol<")));
        // With the download switch off, the built-in picture.
        QCOMPARE(child<QLabel>(w, "ImageLogo")->pixmap().size(), QSize(480, 170));
    }

    // Each row pairs the PassChk and Pass settings with what the password box should show. A null
    // QString means the key is not written at all, which is different from an empty string.
    void rememberedPassword_data()
    {
        QTest::addColumn<QString>("passChk");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("keptEnciphered"); // the file holds the password enciphered afterwards
        QTest::addColumn<bool>("logged");         // support learns why the box stayed empty
        // The current format, enciphered under the fixture's key. The test expects values in this
        // form to start with "v1:".
        const QString stored = CredentialCipher(fixture::key()).encipher(QStringLiteral("gizli-1"));
        QTest::newRow("remembered") << "-1" << stored << "gizli-1" << true << false;
        // A value in the older ProgramEncoding form is still shown. keptEnciphered true means that
        // reading it rewrites the file into the enciphered form.
        QTest::newRow("remembered in the older encoding")
            << "-1" << ProgramEncoding::encode(QStringLiteral("gizli-1")) << "gizli-1" << true << false;
        // The expected box text is whatever ProgramEncoding::decode returns for this fixed input,
        // and the file is left without a Pass key.
        QTest::newRow("remembered without Pass key")
            << "-1" << QString() << ProgramEncoding::decode(QStringLiteral("80")) << false << false;
        // Enciphered under a different key: the box stays empty, the stored value is left as it
        // was, and the log gets a line naming the settings file and [Giris] Pass.
        QTest::newRow("enciphered under another key")
            << "-1" << CredentialCipher(ProgramEncoding::encode(QStringLiteral("başka"))).encipher(QStringLiteral("gizli-1"))
            << "" << false << true;
        // With PassChk 0 nothing is shown, even though Pass holds a valid value, and Pass stays as
        // written.
        QTest::newRow("not remembered") << "0" << stored << "" << false << false;
        QTest::newRow("no keys at all") << QString() << QString() << "" << false << false;
    }
    void rememberedPassword()
    {
        QFETCH(QString, passChk);
        QFETCH(QString, pass);
        QFETCH(QString, shown);
        QFETCH(bool, keptEnciphered);
        QFETCH(bool, logged);
        LoginFixture f;
        // Null columns skip the write, so the key is absent from Ayarlar.ini.
        if (!passChk.isNull())
            IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("PassChk"), passChk);
        if (!pass.isNull())
            IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("Pass"), pass);
        Session s;
        TfrmGirisEkrani w(s.data, s.profile, s.user);
        QCOMPARE(child<QLineEdit>(w, "edtKullaniciSifre")->text(), shown);
        // The box is ticked only for the exact text -1. Both 0 and a missing key leave it clear.
        QCOMPARE(child<QCheckBox>(w, "chkSifre")->isChecked(), passChk == QLatin1String("-1"));
        const QString now = LoginFixture::giris(QStringLiteral("Pass"));
        // The file is read back after construction. Converted rows must now hold a v1: value that
        // deciphers to the shown text. Other rows that wrote Pass must find it unchanged, and rows
        // without Pass check nothing here.
        if (keptEnciphered) {
            QVERIFY(now.startsWith(QStringLiteral("v1:")));
            QCOMPARE(CredentialCipher(fixture::key()).decipher(now), shown);
        } else if (!pass.isNull()) {
            QCOMPARE(now, pass);
        }
        // Only the row enciphered under another key expects a log line naming the file and the
        // key.
        QCOMPARE(this->logged().contains(settingsFile(QStringLiteral("Ayarlar.ini")) + QStringLiteral(" dosyasındaki [Giris] Pass")),
                 logged);
    }

    // Two windows in turn over one settings file. Closing the first saves the box states and the
    // password, and the second reads them back. Clearing the boxes and rejecting the second window
    // then erases the saved password.
    void closingRemembersTheBoxes()
    {
        LoginFixture f;
        LoginFixture::setInstallation(GirisModuPlasiyer, 1);
        {
            Session s;
            TfrmGirisEkrani w(s.data, s.profile, s.user);
            w.show();
            child<QLineEdit>(w, "edtKullaniciSifre")->setText(QStringLiteral("gizli-2"));
            child<QCheckBox>(w, "chkSifre")->setChecked(true);
            child<QCheckBox>(w, "chkLocal")->setChecked(true);
            // Set to true beforehand so the test can see that closing the window resets it to
            // false and ends with Rejected.
            GirisYapildi = true;
            QVERIFY(w.close());
            QVERIFY(!GirisYapildi);
            QCOMPARE(w.result(), int(QDialog::Rejected));
        }
        QCOMPARE(LoginFixture::giris(QStringLiteral("local")), QStringLiteral("-1"));
        QCOMPARE(LoginFixture::giris(QStringLiteral("PassChk")), QStringLiteral("-1"));
        const QString kept = LoginFixture::giris(QStringLiteral("Pass"));
        // The saved password must not contain the older encoding of the text, and it must decipher
        // to the typed text under the fixture key.
        QVERIFY(!kept.contains(ProgramEncoding::encode(QStringLiteral("gizli-2"))));
        QCOMPARE(CredentialCipher(fixture::key()).decipher(kept), QStringLiteral("gizli-2"));
        {
            Session s;
            TfrmGirisEkrani w(s.data, s.profile, s.user);
            QCOMPARE(child<QLineEdit>(w, "edtKullaniciSifre")->text(), QStringLiteral("gizli-2"));
            QVERIFY(child<QCheckBox>(w, "chkLocal")->isChecked());
            child<QCheckBox>(w, "chkSifre")->setChecked(false);
            child<QCheckBox>(w, "chkLocal")->setChecked(false);
            // reject saves the boxes just as close does. With PassChk off, the Pass value ends up
            // empty.
            w.reject();
        }
        QCOMPARE(LoginFixture::giris(QStringLiteral("local")), QStringLiteral("0"));
        QCOMPARE(LoginFixture::giris(QStringLiteral("PassChk")), QStringLiteral("0"));
        QCOMPARE(LoginFixture::giris(QStringLiteral("Pass")), QString());
    }

    // Row names begin with a number. For the wrong-password row it is 7, the same value sonKod
    // returns in wrongThenRightPasswordInOneWindow.
    void loginOutcomes_data()
    {
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("host"); // empty: the fixture's database; null: no Host key
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<QString>("logged"); // what the error log gets for support
        // Both connection-failure rows show the same user message; only the error log tells them
        // apart.
        const QString noConnection = QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...");
        QTest::newRow("0 accepted") << 2 << "120.01" << "ikinci" << "" << "" << false << "";
        // The blanks and the tab around the code are trimmed before login and before saving, as
        // the accepted branch checks.
        QTest::newRow("0 accepted, code typed with blanks") << 2 << " 120.01\t " << "ikinci" << "" << "" << false << "";
        QTest::newRow("1 no connection") << 1 << "120.01" << "şifre" << "file:/nonexistent/servanto.db" << noConnection << true
                                         << "EDatabaseError : Veritabanı dosyası bulunamadı: /nonexistent/servanto.db";
        // A null host deletes Ayarlar.ini entirely, so there is no [Connect] Host value.
        QTest::newRow("1 no Host") << 1 << "120.01" << "şifre" << QString() << noConnection << true
                                   << "Ayarlar.ini dosyasında [Connect] Host değeri yok";
        QTest::newRow("2 faulty definitions") << 1 << "120.03" << "x" << "" << "Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın"
                                              << false << "";
        QTest::newRow("6 barred") << 1 << "120.02" << "x" << "" << "Bu kullanıcı kodu ile giriş yapamazsınız..." << false << "";
        QTest::newRow("7 wrong password") << 1 << "120.01" << "yanlış" << "" << "Şifreniz yanlış tekrar deneyiniz..." << true << "";
        // Terminal 5 gets the no-terminal message, and the window closes as rejected.
        QTest::newRow("8 no terminal") << 5 << "120.01" << "şifre" << "" << "Terminal Ayarları bulunamadı..." << false << "";
    }
    void loginOutcomes()
    {
        QFETCH(int, terminal);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, host);
        QFETCH(QString, message);
        QFETCH(bool, staysOpen);
        QFETCH(QString, logged);
        LoginFixture f;
        LoginFixture::setInstallation(GirisModuMusteri, terminal);
        // Three host cases: null removes the settings file, empty keeps the fixture's database,
        // and any other text is written as the Host.
        if (host.isNull())
            QVERIFY(QFile::remove(settingsFile(QStringLiteral("Ayarlar.ini"))));
        else if (!host.isEmpty())
            LoginFixture::setHost(host);
        // Records the texts and kinds of messages raised while it exists, and the depth of open
        // wait windows. It is created before the window so every message of this attempt is
        // caught.
        RecordingMessenger messages;
        Session s;
        TfrmGirisEkrani w(s.data, s.profile, s.user);
        w.show();
        child<QLineEdit>(w, "edtKullaniciKodu")->setText(code);
        child<QLineEdit>(w, "edtKullaniciSifre")->setText(password);
        child<QPushButton>(w, "btnEvet")->click();

        // Each failing row raises exactly one message, of kind Attention. Accepted rows raise
        // none.
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QVERIFY(messages.entries().first().kind == MessageKind::Attention);
        // The connection failures and the wrong password keep the window open with the typed
        // password intact. The other failures close it as rejected.
        QCOMPARE(w.isVisible(), staysOpen);
        // Any wait window opened during the attempt must be closed again, whatever the outcome.
        QCOMPARE(messages.waitDepth(), 0);
        QVERIFY(m_errors.isEmpty());
        const bool accepted = message.isEmpty();
        QCOMPARE(GirisYapildi, accepted);
        QCOMPARE(w.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (staysOpen)
            QCOMPARE(child<QLineEdit>(w, "edtKullaniciSifre")->text(), password);
        // On a mismatch the log contents are printed to make the failure readable.
        QVERIFY2(logged.isEmpty() ? this->logged().isEmpty() : this->logged().contains(logged), qPrintable(this->logged()));
        if (accepted) {
            // Trimmed to match what the login stored, so " 120.01\t " becomes "120.01".
            code = code.trimmed();
            QCOMPARE(s.user.KullaniciKodu, code);
            QCOMPARE(LoginFixture::giris(QStringLiteral("bayi_kodu")), code);
            QCOMPARE(LoginFixture::giris(QStringLiteral("Terminal")), QString::number(terminal));
            // The dealer's own customer card is loaded.
            QCOMPARE(s.user.CariKodu, code);
            QCOMPARE(s.user.Cariisim, QStringLiteral("DEMİR OTO YEDEK PARÇA"));
            QCOMPARE(s.user.KosulKodu, QStringLiteral("K1"));
        } else {
            // A failed login must not save the dealer code.
            QCOMPARE(LoginFixture::giris(QStringLiteral("bayi_kodu")), QStringLiteral("<yok>"));
        }
    }

    // One window and two accept calls. The wrong password leaves it open with sonKod 7, the right
    // one closes it, and only one message is raised across both attempts.
    void wrongThenRightPasswordInOneWindow()
    {
        LoginFixture f;
        LoginFixture::setInstallation(GirisModuPlasiyer, 3);
        RecordingMessenger messages;
        Session s;
        TfrmGirisEkrani w(s.data, s.profile, s.user);
        w.show();
        child<QLineEdit>(w, "edtKullaniciKodu")->setText(QStringLiteral("ayse"));
        child<QLineEdit>(w, "edtKullaniciSifre")->setText(QStringLiteral("yanlış"));
        w.accept();
        QVERIFY(w.isVisible());
        QCOMPARE(w.sonKod(), 7);
        child<QLineEdit>(w, "edtKullaniciSifre")->setText(QStringLiteral("plasiyer1"));
        w.accept();
        QVERIFY(!w.isVisible());
        QVERIFY(GirisYapildi);
        // The salesman's customer restrictions are loaded into the user, and the fixture's data
        // has two of them.
        QCOMPARE(s.user.PlasiyerCariKisit.size(), 2);
        // A salesman session is terminal 1 and has no customer yet.
        QCOMPARE(LoginFixture::giris(QStringLiteral("Terminal")), QStringLiteral("1"));
        QVERIFY(s.user.CariKodu.isEmpty());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Şifreniz yanlış tekrar deneyiniz...")});
    }

    // Logging in with fixture::kIlkSifre sets the global SifreDegistirmeZorunlu, while the user's
    // own password leaves it false. The window is never shown, because accept alone runs the
    // login.
    void firstPasswordForcesTheChange_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("forced");
        QTest::newRow("default first password") << "120.05" << fixture::kIlkSifre << true;
        QTest::newRow("own password") << "120.01" << "şifre" << false;
    }
    void firstPasswordForcesTheChange()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, forced);
        LoginFixture f;
        Session s;
        TfrmGirisEkrani w(s.data, s.profile, s.user);
        child<QLineEdit>(w, "edtKullaniciKodu")->setText(code);
        child<QLineEdit>(w, "edtKullaniciSifre")->setText(password);
        w.accept();
        QVERIFY(GirisYapildi);
        QCOMPARE(SifreDegistirmeZorunlu, forced);
    }

    void updateIsAskedInsideTheWaitWindowBeforeLogin_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("no newer version") << false;
        QTest::newRow("newer version") << true;
    }
    // The update check must run while a wait window is open, at depth 1, and before any session is
    // recorded. When a newer version exists, the wizard runs once and the window closes without a
    // login: sonKod stays -1 and tb_oturum gets no row.
    void updateIsAskedInsideTheWaitWindowBeforeLogin()
    {
        QFETCH(bool, newer);
        LoginFixture f;
        RecordingMessenger messages;
        Session s;
        TfrmGirisEkrani w(s.data, s.profile, s.user);
        w.show();
        int waitDepthWhenAsked = -1;
        int wizardRuns = 0;
        // Replaces the window's update check and records the wait depth at the moment it is asked.
        w.YeniVersiyonVar = [&] {
            waitDepthWhenAsked = messages.waitDepth();
            return newer;
        };
        w.GuncellemeSihirbazi = [&] { ++wizardRuns; };
        child<QLineEdit>(w, "edtKullaniciKodu")->setText(QStringLiteral("120.01"));
        child<QLineEdit>(w, "edtKullaniciSifre")->setText(QStringLiteral("şifre"));
        w.accept();
        QCOMPARE(waitDepthWhenAsked, 1);
        QCOMPARE(messages.waitDepth(), 0);
        QCOMPARE(wizardRuns, newer ? 1 : 0);
        QVERIFY(!w.isVisible());
        QCOMPARE(GirisYapildi, !newer);
        // With a newer version no login is tried at all.
        QCOMPARE(w.sonKod(), newer ? -1 : 0);
        // The single tb_oturum row is the session that a successful login writes.
        QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM tb_oturum")), newer ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // Dropping tb_plasiyer makes the salesman login fail inside the database. The failure reaches
    // the error presenter once, naming the table. No user message is raised, the window stays open
    // and the wait window is closed.
    void databaseErrorGoesToTheErrorHandler()
    {
        LoginFixture f;
        LoginFixture::setInstallation(GirisModuPlasiyer, 1);
        f.exec(QStringLiteral("DROP TABLE tb_plasiyer"));
        RecordingMessenger messages;
        Session s;
        TfrmGirisEkrani w(s.data, s.profile, s.user);
        w.show();
        child<QLineEdit>(w, "edtKullaniciKodu")->setText(QStringLiteral("ayse"));
        child<QLineEdit>(w, "edtKullaniciSifre")->setText(QStringLiteral("plasiyer1"));
        w.accept();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.first().contains(QStringLiteral("tb_plasiyer")), qPrintable(m_errors.first()));
        QVERIFY(w.isVisible());
        QVERIFY(!GirisYapildi);
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(messages.waitDepth(), 0);
    }

    // Return and keypad Enter both move the focus forward without submitting. sonKod is still -1
    // after Return on the last box brings the focus to btnEvet.
    void enterMovesToTheNextControl()
    {
        LoginFixture f;
        RecordingMessenger messages;
        Session s;
        TfrmGirisEkrani w(s.data, s.profile, s.user);
        w.show();
        // The focus checks need an active window; without one, focusWidget does not reflect the
        // window's controls.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *kod = child<QLineEdit>(w, "edtKullaniciKodu");
        kod->setFocus();
        QTest::keyClick(kod, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "edtKullaniciSifre"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), child<QCheckBox>(w, "chkSifre"));
        // The hidden "Local" box is passed over.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>(w, "btnEvet"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.sonKod(), -1);

        // The optional password-change window follows the same rule, starting in the old-password
        // box.
        TfrmUserPasswordChange p(s.data, s.user, false);
        p.show();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(p, "edtOldPassword"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(p, "edtNewPassword"));
        QVERIFY(messages.texts().isEmpty());
    }

    // The forced variant, with true as the third argument, refuses every way out with the same
    // message until a change succeeds. Success clears both Zorunlu and the global flag and stores
    // the digest of the new password.
    void mandatoryPasswordChangeCannotBeLeft()
    {
        LoginFixture f;
        RecordingMessenger messages;
        Session s;
        // No login runs in this test, so the data module's company connection is opened directly
        // for the window to use.
        s.data.dbSirket.open(f.db->connectionText());
        s.user.CariKodu = QStringLiteral("120.05");
        s.user.TerninalNo = 1;
        SifreDegistirmeZorunlu = true;
        QWidget main;
        // A grey parent palette, used to check that the dialog takes its window colour from its
        // parent.
        main.setPalette(QPalette(QColor(0xBB, 0xBB, 0xBB)));
        TfrmUserPasswordChange w(s.data, s.user, true, &main);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Şifre Değiştirme"));
        QCOMPARE(w.palette().color(QPalette::Window), QColor(0xBB, 0xBB, 0xBB));
        QCOMPARE(w.focusWidget(), child<QLineEdit>(w, "edtOldPassword"));

        const QString mustChange = QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...");
        // Cancel, close and Escape are three refusals, hence three copies of the message; close
        // also returns false.
        child<QPushButton>(w, "btnIptal")->click();
        QVERIFY(!w.close());
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(messages.texts(), (QStringList{mustChange, mustChange, mustChange}));
        QVERIFY(w.isVisible());

        // A refused change keeps it open too, with the focus on the box at fault.
        messages.clear();
        child<QLineEdit>(w, "edtOldPassword")->setText(QStringLiteral("yanlış"));
        child<QLineEdit>(w, "edtNewPassword")->setText(QStringLiteral("yeni"));
        child<QLineEdit>(w, "edtConfirmPassword")->setText(QStringLiteral("yeni"));
        child<QPushButton>(w, "btnTamam")->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz...")});
        QCOMPARE(w.focusWidget(), child<QLineEdit>(w, "edtOldPassword"));
        QVERIFY(w.isVisible());

        messages.clear();
        // Only the old password is corrected. The new and confirm boxes keep "yeni" from the
        // refused try.
        child<QLineEdit>(w, "edtOldPassword")->setText(fixture::kIlkSifre);
        child<QPushButton>(w, "btnTamam")->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Şifreniz başarıyla değiştirildi....")});
        QVERIFY(messages.entries().first().kind == MessageKind::Positive);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.Zorunlu);
        QVERIFY(!SifreDegistirmeZorunlu);
        // The column holds passwordDigest of the new text, not the text itself.
        QCOMPARE(f.value(QStringLiteral("SELECT sifre1 FROM tb_carisabit WHERE cari_kod='120.05'")), passwordDigest(QStringLiteral("yeni")));
    }

    // Without the forced flag, Cancel closes the dialog as Rejected and no message is raised.
    void optionalPasswordChangeCanBeCancelled()
    {
        LoginFixture f;
        RecordingMessenger messages;
        Session s;
        TfrmUserPasswordChange w(s.data, s.user, false);
        w.show();
        child<QPushButton>(w, "btnIptal")->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(messages.texts().isEmpty());
    }

    // With terminal 1 the column is sifre1, and with terminal 13 the database error names sifre13.
    // The error presenter gets one entry, no message is raised, and the window stays open and
    // forced.
    void passwordChangeDatabaseErrorChangesNothing()
    {
        LoginFixture f;
        RecordingMessenger messages;
        Session s;
        s.data.dbSirket.open(f.db->connectionText());
        s.user.CariKodu = QStringLiteral("120.01");
        s.user.TerninalNo = 13;
        TfrmUserPasswordChange w(s.data, s.user, true);
        w.show();
        child<QLineEdit>(w, "edtOldPassword")->setText(QStringLiteral("şifre"));
        child<QLineEdit>(w, "edtNewPassword")->setText(QStringLiteral("yeni"));
        child<QLineEdit>(w, "edtConfirmPassword")->setText(QStringLiteral("yeni"));
        child<QPushButton>(w, "btnTamam")->click();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors.first().contains(QStringLiteral("sifre13")));
        QVERIFY(messages.texts().isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(w.Zorunlu);
    }

    // The embedded file deleted or replaced while the program runs: the change must not be
    // reported as made. The data module's reconnect path takes over.
    void passwordChangeAfterTheDatabaseFileWasDeletedOrReplaced_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("deleted") << false;
        QTest::newRow("replaced") << true;
    }
    // The ErrorHandler installed here handles the broken connection. It is uninstalled right after
    // the first attempt, so later steps and tests run without it.
    void passwordChangeAfterTheDatabaseFileWasDeletedOrReplaced()
    {
        QFETCH(bool, replaced);
        LoginFixture f;
        RecordingMessenger messages;
        Session s;
        ErrorHandler handler(nullptr, &s.data, &s.profile);
        installErrorHandler(&handler);
        s.data.dbSirket.open(f.db->connectionText());
        s.user.CariKodu = QStringLiteral("120.01");
        s.user.TerninalNo = 1;

        const QString path = f.db->path();
        const QString copy = path + QStringLiteral(".kopya");
        // A copy is taken in both rows. Replacing renames the copy over the original, so the path
        // names a new file while the open connection still refers to the old, now unlinked one.
        QVERIFY(QFile::copy(path, copy));
        if (replaced)
            QCOMPARE(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()), 0);
        else
            QVERIFY(QFile::remove(path));

        TfrmUserPasswordChange w(s.data, s.user, false);
        w.show();
        const auto change = [&] {
            child<QLineEdit>(w, "edtOldPassword")->setText(QStringLiteral("şifre"));
            child<QLineEdit>(w, "edtNewPassword")->setText(QStringLiteral("yeni"));
            child<QLineEdit>(w, "edtConfirmPassword")->setText(QStringLiteral("yeni"));
            child<QPushButton>(w, "btnTamam")->click();
        };
        change();
        installErrorHandler(nullptr);

        const QString done = QStringLiteral("Şifreniz başarıyla değiştirildi....");
        // Neither row may report success on the first try, and neither may show an error window.
        QVERIFY(!messages.texts().contains(done));
        QVERIFY(m_errors.isEmpty()); // a lost connection, not an error window
        QVERIFY(w.isVisible());
        // Deleted file: only the lost-connection message is raised, and the window stays open.
        if (!replaced) {
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
            return;
        }
        // Reconnected to the file that is there now; nothing was written to it yet, and a
        // second try lands in it.
        Connection now(QStringLiteral("simdi"));
        // A separate connection named simdi reads the file now at the path, independent of the
        // data module's connection.
        now.open(f.db->connectionText());
        const auto stored = [&] {
            Statement q(now, QStringLiteral("select sifre1 from tb_carisabit where cari_kod='120.01'"));
            q.open();
            return q.text(QStringLiteral("sifre1"));
        };
        // The first try wrote nothing, so the old digest is still there.
        QCOMPARE(stored(), passwordDigest(QStringLiteral("şifre")));
        QVERIFY(messages.texts().isEmpty());
        // The retry goes through the reconnected module and lands in the replacement file.
        change();
        QCOMPARE(messages.texts(), QStringList{done});
        QCOMPARE(stored(), passwordDigest(QStringLiteral("yeni")));
    }

    // Three rows: a listening SQL port, a closed one, and an embedded database with no Host set.
    void portCheck_data()
    {
        QTest::addColumn<bool>("sqlListening");
        QTest::addColumn<bool>("embedded");
        QTest::newRow("sql port open") << true << false;
        QTest::newRow("sql port closed") << false << false;
        QTest::newRow("embedded database") << false << true;
    }
    void portCheck()
    {
        QFETCH(bool, sqlListening);
        QFETCH(bool, embedded);
        LoginFixture f;
        QTcpServer sql;
        // Starts from a port with no listener. Only the listening row swaps in the real port of
        // sql, which stays open until the test ends.
        quint16 port = closedPort();
        if (sqlListening) {
            QVERIFY(sql.listen(QHostAddress::LocalHost));
            port = sql.serverPort();
        }
        // A named-instance Host on loopback makes the window check the SQL port on 127.0.0.1.
        // Without it, the fixture's embedded database stays configured.
        if (!embedded)
            LoginFixture::setHost(QStringLiteral("127.0.0.1\\SQLEXPRESS"));
        // The port is stored enciphered under the fixture key, and the SQL state the window
        // reports shows that it reads this value.
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Port"),
               CredentialCipher(fixture::key()).encipher(QString::number(port)));
        // Whether this machine answers on the presence port, asked independently.
        const bool zuvOpen = !embedded && tcpBaglantiTest(QStringLiteral("127.0.0.1"), TfrmTransfer::ZuvPort, 1000);

        Session s;
        // The 2000 is passed to the window as given. The test then polls with QTRY_VERIFY until
        // bitti reports done.
        TfrmTransfer w(s.profile, nullptr, 2000);
        QCOMPARE(w.windowTitle(), QStringLiteral("Port Kontrol"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        w.show();
        QTRY_VERIFY(w.bitti());
        using D = TfrmTransfer::Durum;
        QVERIFY(w.sqlDurumu() == (sqlListening ? D::Acik : D::Kapali));
        QVERIFY(w.zuvDurumu() == (zuvOpen ? D::Acik : D::Kapali));
        // The row shows the picture of its state.
        const QImage picture = child<QLabel>(w, "imgSqlPort")->pixmap().toImage();
        // Sampled a third of the way down the centre column. The open-state picture must be
        // greener than red there, and the closed one redder than green.
        const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 3);
        QVERIFY2(sqlListening ? centre.green() > centre.red() : centre.red() > centre.green(), qPrintable(centre.name()));
        // A database file on this computer is said to be so, without addresses.
        auto *yerel = w.findChild<QLabel *>(QStringLiteral("lblYerelVeritabani"));
        // The local-database label exists only in the embedded row, and there the SQL picture and
        // address labels are hidden.
        QCOMPARE(yerel != nullptr, embedded);
        if (embedded) {
            QVERIFY(yerel->isVisible() && yerel->text().startsWith(QStringLiteral("Veritabanı bu bilgisayarda")));
            QVERIFY(!child<QLabel>(w, "imgSqlPort")->isVisible());
            QVERIFY(!child<QLabel>(w, "imgSqlPortAdres")->isVisible());
        }
    }

    void portCheckLinkOpensTheWindow()
    {
        LoginFixture f;
        Session s;
        TfrmGirisEkrani w(s.data, s.profile, s.user);
        w.show();
        QVERIFY(!w.findChild<TfrmTransfer *>());
        // Activating the link on lblPortKontrol creates a TfrmTransfer as a child of the login
        // window and shows it.
        Q_EMIT child<QLabel>(w, "lblPortKontrol")->linkActivated(QStringLiteral("port"));
        auto *transfer = w.findChild<TfrmTransfer *>();
        QVERIFY(transfer);
        QVERIFY(transfer->isVisible());
    }

    void remoteSupportTool()
    {
        LoginFixture f;
        RecordingMessenger messages;
        // Beside the test program there is no support tool.
        Session s;
        TfrmGirisEkrani w(s.data, s.profile, s.user);
        // With no tool beside the test program, the link raises one Attention message naming
        // servanto-destek.
        Q_EMIT child<QLabel>(w, "LinkLabel")->linkActivated(QStringLiteral("destek"));
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.texts().first().startsWith(QStringLiteral("Uzaktan destek programı bulunamadı: ")));
        QVERIFY(messages.texts().first().contains(QStringLiteral("servanto-destek")));
        QVERIFY(messages.entries().first().kind == MessageKind::Attention);

        // Present: it is started, and nothing is said.
        messages.clear();
        QTemporaryDir folder;
        const QString marker = folder.filePath(QStringLiteral("started"));
        // uzaktanDestekProgrami gives the tool's expected path inside the folder, which is the
        // same folder passed to UzaktanDestekBaslat.
        QFile tool(uzaktanDestekProgrami(folder.path()));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        // A shell script that only creates the marker file, so the marker's appearance proves the
        // tool was launched. This needs /bin/sh.
        tool.write("#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
        tool.close();
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Returns true once the tool is started. The marker is polled with QTRY_VERIFY because the
        // process runs on its own.
        QVERIFY(UzaktanDestekBaslat(folder.path()));
        QTRY_VERIFY(QFile::exists(marker));
        QVERIFY(messages.texts().isEmpty());
    }

    void downloadedLoginPicture_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("downloaded");
        // Only a 200 answer leads to a saved file. A 404 leaves the built-in picture.
        QTest::newRow("host has the picture") << 200 << true;
        QTest::newRow("host does not answer 200 or 302") << 404 << false;
    }
    void downloadedLoginPicture()
    {
        QFETCH(int, status);
        QFETCH(bool, downloaded);
        LoginFixture f;
        // The host answers every path with a 40×30 red PNG, using the status from the row.
        PictureHost host;
        host.status = status;
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QBuffer buffer(&host.body);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");

        Session s;
        // GirisResmi switches the download on, and CompanyWeb is the host:port the picture is
        // fetched from.
        s.profile.GirisResmi = true;
        s.profile.CompanyWeb = host.address();
        TfrmGirisEkrani w(s.data, s.profile, s.user);
        // The window asks during construction, and its first request is a HEAD for /zuv/giris.jpg.
        QVERIFY(!host.requests.isEmpty());
        QCOMPARE(host.requests.first(), QStringLiteral("HEAD /zuv/giris.jpg HTTP/1.1"));
        const QPixmap shown = child<QLabel>(w, "ImageLogo")->pixmap();
        // Media/Giris.jpg in the fixture's folder exists only after a successful download.
        QCOMPARE(QFile::exists(f.dir.filePath(QStringLiteral("Media/Giris.jpg"))), downloaded);
        if (downloaded) {
            // Scaled into the picture's place, keeping its shape.
            QCOMPARE(shown.height(), 170);
            QVERIFY(shown.width() < 480);
            QCOMPARE(shown.toImage().pixelColor(10, 10), QColor(Qt::red));
        } else {
            // The fallback is the built-in 480×170 picture, as in controlsOfTheLoginWindow.
            QCOMPARE(shown.size(), QSize(480, 170));
        }
    }
};

// QTEST_MAIN supplies main, which creates the application object the widgets need and runs every
// test slot.
QTEST_MAIN(TestLoginWindows)
#include "tst_loginwindows.moc"
