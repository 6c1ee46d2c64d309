#include "Connection.h"
#include "CredentialCipher.h"
#include "DbError.h"
#include "IniFile.h"
#include "Messages.h"
#include "Process.h"
#include "ProgramEncoding.h"
#include "SettingsFolder.h"
#include "TDataListeModul.h"
#include "TProperties.h"
#include "Version.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads one line from the listener's side of the presence connection.
QByteArray readLine(QTcpSocket *s)
{
    for (int i = 0; i < 50 && !s->canReadLine(); ++i)
        s->waitForReadyRead(100);
    return s->readLine();
}

} // namespace

class TestDataModule : public QObject
{
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;

    void writeHost(const QString &host)
    {
        const QString key = Installation_key();
        QVERIFY(IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host"),
                       CredentialCipher(key).encipher(host)));
    }
    static QString Installation_key() { return ProgramEncoding::encode(QStringLiteral("datamodule key1")); }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        setSettingsFolder(m_dir->path());
        const QString key = Installation_key();
        QVERIFY(IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Profil"), QStringLiteral("ProgramKey"), key));
        QVERIFY(IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Profil"), QStringLiteral("Port"),
                       CredentialCipher(key).encipher(QStringLiteral("2500"))));
    }
    void cleanup()
    {
        delete m_dir;
        setSettingsFolder({});
        setMainWindowCloser({});
    }

    void connectionClassErrors_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("connectionClass");
        QTest::newRow("parameter object") << QStringLiteral("x Parametre nesnesi hatalı tanımlanmış. y") << true;
        QTest::newRow("closed dataset") << QStringLiteral("cannot perform this operation on a closed dataset") << true;
        QTest::newRow("dbnetlib connection") << QStringLiteral("[DBNETLIB][ConnectionWrite (send()).]Genel ağ hatası") << true;
        QTest::newRow("dbnetlib alone") << QStringLiteral("[DBNETLIB] something else") << false;
        QTest::newRow("connection failed") << QStringLiteral("Bağlantı başarısız oldu") << true;
        QTest::newRow("10053") << QStringLiteral("Socket Error # 10053 Software caused connection abort.") << true;
        QTest::newRow("10054") << QStringLiteral("Socket Error # 10054") << true;
        QTest::newRow("case differs") << QStringLiteral("bağlantı başarısız oldu") << false;
        QTest::newRow("odbc link failure") << QStringLiteral("[FreeTDS][SQL Server]Communication link failure") << true;
        QTest::newRow("ordinary error") << QStringLiteral("no such table: tb_yok") << false;
    }
    void connectionClassErrors()
    {
        QFETCH(QString, message);
        QFETCH(bool, connectionClass);
        QCOMPARE(HataKontrol(message), connectionClass);
    }

    void connectionTextsOfTheModule()
    {
        writeHost(QStringLiteral("10.1.1.1\\SQL"));
        TProperties profile;
        profile.UserName = profile.encipher(QStringLiteral("b2b"));
        profile.DataBase = profile.encipher(QStringLiteral("VELMORA"));
        profile.Password = profile.encipher(QStringLiteral("pw"));
        TDataListeModul dm(profile);
        const QString version = programVersion();
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch());
        QCOMPARE(dm.SirketConnectionText(QStringLiteral("120.01"), 2),
                 QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=b2b;"
                                "Initial Catalog=VELMORA;Data Source=10.1.1.1\\SQL,2500;Password=pw;Application Name=120.01.t2.v")
                     + version);
        QVERIFY(dm.BannerConnection().endsWith(QStringLiteral(";Application Name=banner")));
        QCOMPARE(TDataListeModul::NetsisConnectionText(QStringLiteral("TEMELSET"), QStringLiteral("VELMORA2026"),
                                                       QStringLiteral("erp"), QString()),
                 QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=TEMELSET;"
                                "Initial Catalog=VELMORA2026;Data Source=erp;Password=;Application Name=B2B"));
    }

    void reconnectSucceedsOrEndsTheSession()
    {
        const QString path = m_dir->filePath(QStringLiteral("central.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mk"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (x)")).lastError().type() == QSqlError::NoError);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("mk"));
        writeHost(QStringLiteral("file:central.db"));

        TProperties profile;
        TDataListeModul dm(profile);
        dm.openSirket(QStringLiteral("120.01"), 1);
        QVERIFY(dm.dbSirket.isOpen());
        GirisYapildi = true;
        int closed = 0;
        setMainWindowCloser([&] { ++closed; });
        RecordingMessenger messages;
        QSignalSpy reopened(&dm, &TDataListeModul::connectionReopened);

        QVERIFY(dm.BaglantiKontrol());
        QVERIFY(dm.dbSirket.isOpen());
        QCOMPARE(reopened.size(), 1);
        QVERIFY(messages.entries().isEmpty());
        QVERIFY(GirisYapildi);

        QVERIFY(QFile::remove(path));
        QVERIFY(!dm.BaglantiKontrol());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
        QVERIFY(messages.entries().first().kind == MessageKind::Attention);
        QVERIFY(!GirisYapildi);
        QCOMPARE(closed, 1);
    }

    void presenceLinesReachTheService()
    {
        QTcpServer service;
        QVERIFY(service.listen(QHostAddress::LocalHost));
        writeHost(QStringLiteral("127.0.0.1\\B2B"));
        TProperties profile;
        profile.ZUVHost = false;
        TDataListeModul dm(profile);
        dm.TCPClient.port = service.serverPort();
        const QString ident = QStringLiteral("120.01.t2.v") + programVersion();
        dm.setPresenceLine(ident);

        dm.tmrKontrolTimer(); // not connected yet: identifies itself
        QVERIFY(service.waitForNewConnection(5000));
        QTcpSocket *first = service.nextPendingConnection();
        QCOMPARE(readLine(first), ident.toUtf8() + "\r\n");
        dm.tmrKontrolTimer();
        QCOMPARE(readLine(first), QByteArray("PNG\r\n"));

        // The service drops the connection: the next ticks identify again, never "PNG" first.
        first->abort();
        QTcpSocket *second = nullptr;
        for (int tick = 0; tick < 3 && !second; ++tick) {
            QTest::qWait(100);
            dm.tmrKontrolTimer();
            if (service.waitForNewConnection(1000))
                second = service.nextPendingConnection();
        }
        QVERIFY(second);
        QCOMPARE(readLine(second), ident.toUtf8() + "\r\n");
        dm.stopWatchdog();
        QVERIFY(!dm.TCPClient.isConnected());
    }

    void presenceIsOffWithZuvHost()
    {
        QTcpServer service;
        QVERIFY(service.listen(QHostAddress::LocalHost));
        writeHost(QStringLiteral("127.0.0.1\\B2B"));
        TProperties profile;
        QVERIFY(profile.ZUVHost);
        TDataListeModul dm(profile);
        dm.TCPClient.port = service.serverPort();
        dm.setPresenceLine(QStringLiteral("120.01.t1.v1"));
        dm.AppUserKontrol();
        dm.startWatchdog();
        QVERIFY(!dm.tmrKontrol.isActive());
        dm.tmrKontrolTimer();
        RecordingMessenger messages;
        dm.BaglantiKontrol(); // fails (never opened); what matters here is that it does not announce itself
        QVERIFY(!service.waitForNewConnection(300));
        QVERIFY(!dm.TCPClient.isConnected());
    }

    void sqlServerThatDoesNotAnswerFailsWithAMessage()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 closedPort = probe.serverPort();
        probe.close();

        ConnectionParts p;
        p.user = QStringLiteral("sa");
        p.catalog = QStringLiteral("VELMORA");
        p.host = QStringLiteral("127.0.0.1");
        p.port = closedPort;
        p.password = QStringLiteral("x");
        p.applicationName = QStringLiteral("120.01.t1.v1.0.0.0");
        Connection c(QStringLiteral("odbc"));
        try {
            c.open(composeConnectionText(p));
            QFAIL("a closed port must not connect");
        } catch (const DbError &e) {
            QVERIFY(!e.message().trimmed().isEmpty());
        }
        QVERIFY(!c.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
