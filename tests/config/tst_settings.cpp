#include "AppError.h"
#include "CredentialCipher.h"
#include "IniFile.h"
#include "Messages.h"
#include "ProgramEncoding.h"
#include "SettingsFolder.h"
#include "TProperties.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kSettings = QStringLiteral("Ayarlar.ini");

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    QString m_key;

    // A settings folder with a program key and, when given, the Connect section.
    void connect(const QString &host, const QString &hostLocal = {}, const QString &port = {})
    {
        const CredentialCipher cipher(m_key);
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
        setSettingsFolder(m_dir->path());
        m_key = ProgramEncoding::encode(QStringLiteral("settings key 01"));
        QVERIFY(IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Profil"), QStringLiteral("ProgramKey"), m_key));
        QVERIFY(IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Profil"), QStringLiteral("Port"),
                       CredentialCipher(m_key).encipher(QStringLiteral("2500"))));
    }
    void cleanup()
    {
        delete m_dir;
        setSettingsFolder({});
    }

    void iniWritesAndReadsBack()
    {
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("120.01")));
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("Terminal"), QStringLiteral("2")));
        QVERIFY(IniYaz(kSettings, QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("x")));
        QVERIFY(IniYaz(kSettings, QStringLiteral("giris"), QStringLiteral("BAYI_KODU"), QStringLiteral("İğneci Şükrü")));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("İğneci Şükrü"));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("Terminal")), QStringLiteral("2"));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Connect"), QStringLiteral("Host")), QStringLiteral("x"));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Connect"), QStringLiteral("Nope"), QStringLiteral("d")), QStringLiteral("d"));
        // One key, one line: rewriting a key never duplicates it.
        QFile f(settingsFile(kSettings));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()).count(QStringLiteral("bayi_kodu"), Qt::CaseInsensitive), 1);
    }

    void booleansAsTheLoginWindowStoresThem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("-1") << QStringLiteral("-1") << true;
        QTest::newRow("0") << QStringLiteral("0") << false;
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
        QCOMPARE(iniBool(true), QStringLiteral("-1"));
        QCOMPARE(iniBool(false), QStringLiteral("0"));
    }

    void unreadableFileGivesMessageAndEmptyValue()
    {
        RecordingMessenger messages;
        // A folder where the file should be cannot be read as a file.
        QVERIFY(QDir(m_dir->path()).mkdir(kSettings));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("False")), QString());
        QCOMPARE(messages.entries().size(), 1);
        QCOMPARE(messages.entries().first().text, QStringLiteral("Ini dosyadan okunamadı"));
        QCOMPARE(messages.entries().first().title, QStringLiteral("Hata"));
        QVERIFY(messages.entries().first().kind == MessageKind::SystemError);
        QVERIFY(!IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("0")));
    }

    void garbageFileReadsWhatItCanAndRefusesToDecipher()
    {
        QByteArray garbage("\x00\xff\xfe\n[Connect]\nHost=\x80\x81\x82", 20);
        garbage += "\n\xc3(\n[Giris]\nbayi_kodu=120.01\n";
        writeFile(settingsFile(kSettings), garbage);
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("120.01"));
        TProperties profile;
        QVERIFY_THROWS_EXCEPTION(CipherError, profile.HostName());
        // Writing keeps the readable part and leaves the file usable.
        QVERIFY(IniYaz(kSettings, QStringLiteral("Giris"), QStringLiteral("Terminal"), QStringLiteral("1")));
        QCOMPARE(IniOku(kSettings, QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("120.01"));
    }

    void hostAndServiceHost_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("servisHost");
        QTest::newRow("with instance") << QStringLiteral("10.0.0.5\\SQLEXPRESS") << QStringLiteral("10.0.0.5");
        QTest::newRow("without backslash") << QStringLiteral("sql.velmora.com.tr") << QString();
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
        QCOMPARE(profile.HostName(), QString()); // no Host_Local key
        connect(QStringLiteral("remote.example"), QStringLiteral("192.168.1.10\\B2B"));
        QCOMPARE(profile.HostName(), QStringLiteral("192.168.1.10\\B2B"));
        QCOMPARE(profile.ServisHost(), QStringLiteral("192.168.1.10"));
        profile.LocalConnection = false;
        QCOMPARE(profile.HostName(), QStringLiteral("remote.example"));
    }

    void portFromFileOrBuildDefault()
    {
        TProperties profile;
        QCOMPARE(profile.Port(), 2500);
        connect(QString(), QString(), QStringLiteral("1433"));
        QCOMPARE(profile.Port(), 1433);
        connect(QString(), QString(), QStringLiteral("14x3"));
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
        QCOMPARE(p.ProgramKey, m_key);
        QVERIFY(p.Company.isEmpty());
        QCOMPARE(p.SiparisLimitTutar, 0.0);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
