/*
 * Tests the settings layer over a temporary settings folder. It covers IniOku and IniYaz on
 * Ayarlar.ini, the boolean text the login window stores, and TProperties values deciphered with
 * the program key kept in Kurulum.ini. It also covers Installation's record and missing-settings
 * report, and file permissions on Unix. init() points setSettingsFolder at a fresh temporary
 * directory and writes a Kurulum.ini holding the program key and an enciphered default port of
 * 2500, so every test starts from that record. cleanup() deletes the directory and clears the
 * folder. The connect helper enciphers Host, Host_Local and Port with the same key, skipping any
 * argument left null.
 */
#include "AppError.h"
#include "CredentialCipher.h"
#include "IniFile.h"
#include "Installation.h"
#include "Messages.h"
#include "ProgramEncoding.h"
#include "SettingsFolder.h"
#include "TProperties.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// A bare file name: the settings functions resolve it inside the current settings folder, and
// settingsFile gives its full path.
const QString kSettings = QStringLiteral("Ayarlar.ini");

// A failed open counts as a test failure but returns only from this helper, so the caller carries
// on.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A missing file reads as "<yok>", so it cannot pass for an expected empty file.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    // Held in ProgramEncoding form; Kurulum.ini and the connect helper both use it, so values
    // written here decipher for TProperties.
    QString m_key;

    // A settings folder with a program key and, when given, the Connect section.
    void connect(const QString &host, const QString &hostLocal = {}, const QString &port = {})
    {
        const CredentialCipher cipher(m_key);
        // Only a null argument is skipped; an empty but non-null string is still enciphered and
        // written.
        if (!host.isNull())
            QVERIFY(IniYaz(kSettings, QStringLiteral("Connect"), QStringLiteral("Host"), cipher.encipher(host)));
        if (!hostLocal.isNull())
            QVERIFY(IniYaz(kSettings, QStringLiteral("Connect"), QStringLiteral("Host_Local"), cipher.encipher(hostLocal)));
        if (!port.isNull())
            QVERIFY(IniYaz(kSettings, QStringLiteral("Connect"), QStringLiteral("Port"), cipher.encipher(port)));
    }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        // Must come before the IniYaz calls below so they write into the temporary directory.
        setSettingsFolder(m_dir->path());
        m_key = ProgramEncoding::encode(QStringLiteral("settings key 01"));
        QVERIFY(IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Profil"), QStringLiteral("ProgramKey"), m_key));
        // This enciphered Profil Port is the fallback that TProperties::Port returns when
        // Ayarlar.ini has none.
        QVERIFY(IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Profil"), QStringLiteral("Port"),
                       CredentialCipher(m_key).encipher(QStringLiteral("2500"))));
    }
    void cleanup()
    {
        delete m_dir;
        // Cleared after the delete so later code cannot write into the removed directory.
        setSettingsFolder({});
    }

    void iniWritesAndReadsBack()
    {
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("120.01")));
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("Terminal"), QStringLiteral("2")));
        QVERIFY(IniYaz(kSettings, QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("x")));
        // Sections and keys match regardless of case, so this overwrites the first bayi_kodu line
        // instead of adding another.
        QVERIFY(IniYaz(kSettings, QStringLiteral("giris"), QStringLiteral("BAYI_KODU"), QStringLiteral("İğneci Şükrü")));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("İğneci Şükrü"));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("Terminal")), QStringLiteral("2"));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Connect"), QStringLiteral("Host")), QStringLiteral("x"));
        // The fourth argument is returned when the key is absent.
        QCOMPARE(IniOku(kSettings, QStringLiteral("Connect"), QStringLiteral("Nope"), QStringLiteral("d")), QStringLiteral("d"));
        // One key, one line: rewriting a key never duplicates it.
        QFile f(settingsFile(kSettings));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Counted regardless of case, so a differently cased duplicate would also be caught.
        QCOMPARE(QString::fromUtf8(f.readAll()).count(QStringLiteral("bayi_kodu"), Qt::CaseInsensitive), 1);
    }

    void booleansAsTheLoginWindowStoresThem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("-1") << QStringLiteral("-1") << true;
        QTest::newRow("0") << QStringLiteral("0") << false;
        // A null row writes nothing, so the read falls back to the default "False" and gives
        // false.
        QTest::newRow("default False") << QString() << false;
        QTest::newRow("True") << QStringLiteral("True") << true;
    }
    void booleansAsTheLoginWindowStoresThem()
    {
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        if (!stored.isNull())
            QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("local"), stored));
        QCOMPARE(iniToBool(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("False"))), expected);
        // iniBool writes "-1" and "0", and iniToBool also accepts "True".
        QCOMPARE(iniBool(true), QStringLiteral("-1"));
        QCOMPARE(iniBool(false), QStringLiteral("0"));
    }

    void unreadableFileGivesMessageAndEmptyValue()
    {
        RecordingMessenger messages;
        // A folder where the file should be cannot be read as a file.
        QVERIFY(QDir(m_dir->path()).mkdir(kSettings));
        // The failed read returns empty, not the given default, and reports one SystemError
        // message titled "Hata".
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("False")), QString());
        QCOMPARE(messages.entries().size(), 1);
        QCOMPARE(messages.entries().first().text, QStringLiteral("Ini dosyadan okunamadı"));
        QCOMPARE(messages.entries().first().title, QStringLiteral("Hata"));
        QVERIFY(messages.entries().first().kind == MessageKind::SystemError);
        QVERIFY(!IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("0")));
    }

    void garbageFileReadsWhatItCanAndRefusesToDecipher()
    {
        // The explicit length of 20 keeps the leading zero byte and everything after it in the
        // array.
        QByteArray garbage("\x00\xff\xfe\n[Connect]\nHost=\x80\x81\x82", 20);
        garbage += "\n\xc3(\n[Giris]\nbayi_kodu=120.01\n";
        writeFile(settingsFile(kSettings), garbage);
        // Lines after bytes that are not valid text still parse, so the Giris key is found.
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("120.01"));
        TProperties profile;
        // The Host value cannot be deciphered, so HostName throws CipherError rather than
        // returning unreadable text.
        QVERIFY_THROWS_EXCEPTION(CipherError, profile.HostName());
        // Writing keeps the readable part and leaves the file usable.
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("Terminal"), QStringLiteral("1")));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("120.01"));
    }

    void sameKeyInTwoSections()
    {
        // Port appears in two sections; each read stays within its own section.
        writeFile(settingsFile(kSettings), "[Connect]\r\nPort=1433\r\n[Giris]\r\nPort=7\r\n");
        QCOMPARE(IniOku(kSettings, QStringLiteral("Connect"), QStringLiteral("Port")), QStringLiteral("1433"));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("Port")), QStringLiteral("7"));
        // The rewritten line takes the key's new spelling "port", and the other section's Port is
        // untouched.
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("port"), QStringLiteral("8")));
        // A new section is appended after a blank line, using the file's CRLF breaks.
        QVERIFY(IniYaz(kSettings, QStringLiteral("Hata"), QStringLiteral("Port"), QStringLiteral("25")));
        QCOMPARE(fileBytes(settingsFile(kSettings)),
                 QByteArray("[Connect]\r\nPort=1433\r\n[Giris]\r\nport=8\r\n\r\n[Hata]\r\nPort=25\r\n"));
    }

    // A file written by a Windows tool is in code page 1254. Its Turkish letters read as
    // such, and a rewrite keeps every line it did not change byte for byte.
    void rewriteKeepsUnchangedLinesAsTheyWere_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("Windows-1254, CRLF") // "Şişli Oto Ğ" and a comment with "ğüç"
            << QByteArray("; \xF0\xFC\xE7\r\n[Giris]\r\nbayi_kodu=120.01\r\n  Unvan = \xDEi\xFEli Oto \xD0\r\nPassChk=0\r\n")
            << QStringLiteral("Şişli Oto Ğ")
            << QByteArray("; \xF0\xFC\xE7\r\n[Giris]\r\nbayi_kodu=120.02\r\n  Unvan = \xDEi\xFEli Oto \xD0\r\nPassChk=0\r\n"
                          "sube=\xDD\xF0" "d\xFDr\r\n");
        // With no final line break, one is added before the new lines, and LF is kept.
        QTest::newRow("UTF-8, LF, no final break")
            << QByteArray("[Giris]\nbayi_kodu=120.01\n  Unvan = \xC5\x9Ei\xC5\x9Fli Oto \xC4\x9E\nPassChk=0")
            << QStringLiteral("Şişli Oto Ğ")
            << QByteArray("[Giris]\nbayi_kodu=120.02\n  Unvan = \xC5\x9Ei\xC5\x9Fli Oto \xC4\x9E\nPassChk=0\n"
                          "sube=\xC4\xB0\xC4\x9F" "d\xC4\xB1r\n");
        // Here PassChk is missing, so it is appended along with sube.
        QTest::newRow("UTF-8 with one line a Windows tool added")
            << QByteArray("[Giris]\r\nbayi_kodu=120.01\r\nUnvan=\xC3\x96z\r\nNot=\xDE\r\n")
            << QStringLiteral("Öz")
            << QByteArray("[Giris]\r\nbayi_kodu=120.02\r\nUnvan=\xC3\x96z\r\nNot=\xDE\r\nPassChk=0\r\nsube=\xDD\xF0" "d\xFDr\r\n");
        // The byte-order mark is kept, and the rewritten bayi_kodu line ends in CRLF although it
        // was LF before.
        QTest::newRow("UTF-8 with BOM, mixed breaks")
            << QByteArray("\xEF\xBB\xBF[Giris]\r\nbayi_kodu=120.01\nUnvan=\xC3\x96z\r\nPassChk=0\r\n")
            << QStringLiteral("Öz")
            << QByteArray("\xEF\xBB\xBF[Giris]\r\nbayi_kodu=120.02\r\nUnvan=\xC3\x96z\r\nPassChk=0\r\n"
                          "sube=\xC4\xB0\xC4\x9F" "d\xC4\xB1r\r\n");
    }
    void rewriteKeepsUnchangedLinesAsTheyWere()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, unvan);
        QFETCH(QByteArray, after);
        writeFile(settingsFile(kSettings), before);
        // Reading before any write shows the encoding is recognised on read, not only after a
        // rewrite.
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("Unvan")), unvan);
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("120.02")));
        // In three rows PassChk=0 already exists, so this write leaves its line as it was.
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("PassChk"), QStringLiteral("0")));
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("sube"), QStringLiteral("İğdır")));
        QCOMPARE(fileBytes(settingsFile(kSettings)), after);
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("sube")), QStringLiteral("İğdır"));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("Unvan")), unvan);
        // No row yields a readable Not value: three rows lack the key and the fourth's line does
        // not read as text, so the default comes back each time.
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("Not"), QStringLiteral("Ş")), QStringLiteral("Ş"));
    }

    void settingsFilesAreTheOwnersOnly()
    {
#ifdef Q_OS_UNIX
        // An older file readable by everyone is tightened on its next write.
        writeFile(settingsFile(kSettings), "[Giris]\r\nbayi_kodu=120.01\r\n");
        // Opens the file to group and others so the test can see the next write narrow it.
        QVERIFY(QFile::setPermissions(settingsFile(kSettings), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("PassChk"), QStringLiteral("0")));
        // Kurulum.ini is checked too; init() wrote it through the same IniYaz path.
        for (const QString &name : {kSettings, QStringLiteral("Kurulum.ini")}) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(settingsFile(name)).constData(), &st), 0);
            // Only the permission bits are compared; the file-type bits are masked off.
            QCOMPARE(st.st_mode & 0777, mode_t(0600));
        }
#else
        QSKIP("File modes are a Unix matter; Windows keeps the folder's access list.");
#endif
    }

    void installationRecordWithoutTerminalNo()
    {
        // The record init() made holds a profile only.
        QCOMPARE(Installation::terminalNo(), 1);
        QCOMPARE(Installation::loginMode(), 1);
        // GirisModu lives in the Kurulum section, separate from the Profil section init() wrote.
        QVERIFY(IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("GirisModu"), QStringLiteral("0")));
        QCOMPARE(Installation::terminalNo(), 1);
        QCOMPARE(Installation::loginMode(), 0);
        QVERIFY(IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("TerminalNo"), QStringLiteral("3")));
        QCOMPARE(Installation::terminalNo(), 3);
    }

    // Support must see which value of which file is broken.
    void undecipherableValueNamesFileAndKey_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("host") << kSettings << "Connect" << "Host";
        QTest::newRow("port") << kSettings << "Connect" << "Port";
        QTest::newRow("default port") << "Kurulum.ini" << "Profil" << "Port";
    }
    void undecipherableValueNamesFileAndKey()
    {
        QFETCH(QString, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        // Enciphering under a different key makes the value undecipherable with the program key.
        QVERIFY(IniYaz(file, section, key, CredentialCipher(ProgramEncoding::encode(QStringLiteral("yabancı"))).encipher(QStringLiteral("1433"))));
        TProperties profile;
        QString message;
        try {
            // The Kurulum.ini row reaches Port's fallback, because Ayarlar.ini holds no Port in
            // that case.
            key == QLatin1String("Host") ? (void)profile.HostName() : (void)profile.Port();
        } catch (const CipherError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains(settingsFile(file)), qPrintable(message));
        // The message names the section and key in the form "[Section] Key ", trailing space
        // included.
        QVERIFY2(message.contains(QStringLiteral("[%1] %2 ").arg(section, key)), qPrintable(message));
    }

    void missingSettingsAreNamedWithTheirCommand()
    {
        // Compared in native form because the report uses native separators.
        const QString folder = QDir::toNativeSeparators(m_dir->path());
        // init() made the installation record only.
        QString text = Installation::missingSettings();
        QVERIFY2(text.contains(folder) && text.contains(QStringLiteral("Ayarlar.ini yok"))
                     && text.contains(QStringLiteral("servanto-admin connect %1").arg(folder)),
                 qPrintable(text));
        // Ayarlar.ini now exists but lacks Connect Host, so the report names that key.
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("120.01")));
        text = Installation::missingSettings();
        QVERIFY2(text.contains(QStringLiteral("[Connect] Host")) && text.contains(QStringLiteral("servanto-admin connect")),
                 qPrintable(text));
        // Any host value is enough for the report to come back empty.
        connect(QStringLiteral("file:servanto.db"));
        QCOMPARE(Installation::missingSettings(), QString());
        QVERIFY(QFile::remove(settingsFile(QStringLiteral("Kurulum.ini"))));
        text = Installation::missingSettings();
        // With Kurulum.ini gone, the report points to the install command for the folder.
        QVERIFY2(text.contains(folder) && text.contains(QStringLiteral("Kurulum.ini yok"))
                     && text.contains(QStringLiteral("servanto-admin install %1").arg(folder)),
                 qPrintable(text));
        QVERIFY(QFile::remove(settingsFile(kSettings)));
        text = Installation::missingSettings();
        // With both files gone, a single line names both and points to init-demo.
        QVERIFY2(text.contains(QStringLiteral("Ayarlar.ini ve Kurulum.ini yok"))
                     && text.contains(QStringLiteral("servanto-admin init-demo %1").arg(folder)),
                 qPrintable(text));
    }

    void hostAndServiceHost_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("servisHost");
        // ServisHost is the part before the backslash; without one it is empty.
        QTest::newRow("with instance") << QStringLiteral("10.0.0.5\\SQLEXPRESS") << QStringLiteral("10.0.0.5");
        QTest::newRow("without backslash") << QStringLiteral("sql.velmora.com.tr") << QString();
        // A missing Host key gives an empty HostName instead of throwing.
        QTest::newRow("missing key") << QString() << QString();
    }
    void hostAndServiceHost()
    {
        QFETCH(QString, host);
        QFETCH(QString, servisHost);
        connect(host);
        TProperties profile;
        QCOMPARE(profile.HostName(), host.isNull() ? QString() : host);
        QCOMPARE(profile.ServisHost(), servisHost);
    }

    void localConnectionReadsTheLocalAddress()
    {
        connect(QStringLiteral("remote.example"));
        TProperties profile;
        profile.LocalConnection = true;
        // In local mode HostName reads only Host_Local; when that key is missing it gives empty
        // and does not fall back to Host.
        QCOMPARE(profile.HostName(), QString()); // no Host_Local key
        connect(QStringLiteral("remote.example"), QStringLiteral("192.168.1.10\\B2B"));
        // The same profile object sees the value written after it was built, so HostName reads the
        // file on each call.
        QCOMPARE(profile.HostName(), QStringLiteral("192.168.1.10\\B2B"));
        QCOMPARE(profile.ServisHost(), QStringLiteral("192.168.1.10"));
        profile.LocalConnection = false;
        QCOMPARE(profile.HostName(), QStringLiteral("remote.example"));
    }

    void portFromFileOrBuildDefault()
    {
        TProperties profile;
        // With no Port in Ayarlar.ini, this is the 2500 init() enciphered into Kurulum.ini.
        QCOMPARE(profile.Port(), 2500);
        connect(QString(), QString(), QStringLiteral("1433"));
        QCOMPARE(profile.Port(), 1433);
        connect(QString(), QString(), QStringLiteral("14x3"));
        // A port that is not a number throws ConversionError instead of becoming 0.
        QVERIFY_THROWS_EXCEPTION(ConversionError, profile.Port());
    }

    void profileBuildValues()
    {
        TProperties p;
        QCOMPARE(p.CompanyBr, QStringLiteral("Velmora"));
        QCOMPARE(p.FirmaUnvan, QStringLiteral("VELMORA OTO YEDEK PARCA SAN. TİC. LTD. ŞTİ."));
        QVERIFY(p.ZUVHost);
        QVERIFY(!p.LocalConnection);
        QCOMPARE(p.P_NameBarColorStart(), 0xE1E1E1u);
        // ProgramKey is the key init() stored in Kurulum.ini, while the other fields checked here
        // come with the build.
        QCOMPARE(p.ProgramKey, m_key);
        QVERIFY(p.Company.isEmpty());
        QCOMPARE(p.SiparisLimitTutar, 0.0);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
