#include "AppError.h"
#include "Clock.h"
#include "ConnectionText.h"
#include "DbError.h"
#include "ErrorHandler.h"
#include "ErrorLog.h"
#include "Messages.h"
#include "Process.h"
#include "ServantoApplication.h"
#include "SettingsFolder.h"
#include "TDataListeModul.h"
#include "TProperties.h"
#include "TfrmHata.h"
#include "Version.h"

#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>

namespace {

// What the handler put into one error window.
struct Shown {
    QString className;
    QString senderClassName;
    QString caption;
    QString version;
    QString hata;
    int waitDepth = -1;
};

QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// An empty embedded database file the data module can open.
void createSqliteFile(const QString &path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("create"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (x INTEGER)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("create"));
}

enum class Thrown { Database, Standard, Unknown };

} // namespace

Q_DECLARE_METATYPE(Thrown)

class TestErrorHandler : public QObject
{
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    RecordingMessenger *m_messages = nullptr;
    QList<Shown> m_shown;

    QString logPath() const { return m_dir->filePath(QStringLiteral("servanto.log")); }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        setClockForTests(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    }

    void init()
    {
        m_dir = new QTemporaryDir;
        setSettingsFolder(m_dir->path());
        setErrorLogPath(logPath());
        m_messages = new RecordingMessenger;
        m_shown.clear();
        setErrorWindowPresenter([this](TfrmHata &w) {
            m_shown.append({w.fClassName, w.fSenderClassName, w.fCaption, w.fVersion, w.fHata,
                            m_messages->waitDepth()});
        });
    }

    void cleanup()
    {
        installErrorHandler(nullptr);
        setErrorWindowPresenter({});
        setErrorLogPath({});
        delete m_messages;
        delete m_dir;
        setSettingsFolder({});
        setMainWindowCloser({});
    }

    void defaultLogPathIsBesideTheProgram()
    {
        setErrorLogPath({});
        const QFileInfo exe(QCoreApplication::applicationFilePath());
        QCOMPARE(errorLogPath(), exe.dir().filePath(exe.completeBaseName() + QStringLiteral(".log")));
        QVERIFY(errorLogPath().endsWith(QStringLiteral("/test_errorhandler.log")));
    }

    void logLine_data()
    {
        QTest::addColumn<QString>("activeWindow");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("active window") << "frmSiparis" << "EDatabaseError" << "Tablo bulunamadı"
                                       << "5.03.2024 14:05:09 : frmSiparis :  : EDatabaseError : Tablo bulunamadı";
        QTest::newRow("no active window") << "" << "EConvertError" << "'x' sayı değil"
                                          << "5.03.2024 14:05:09 :  :  : EConvertError : 'x' sayı değil";
        QTest::newRow("message over lines") << "frmA" << "std::runtime_error" << "birinci\r\nikinci\nüçüncü"
                                            << "5.03.2024 14:05:09 : frmA :  : std::runtime_error : birinci ikinci üçüncü";
    }
    void logLine()
    {
        QFETCH(QString, activeWindow);
        QFETCH(QString, className);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(errorLogLine(clockNow(), activeWindow, className, message), expected);
    }

    void twoErrorsAppendToTheLog_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("last line ended") << QByteArray("önceki satır\n");
        // A line cut short by a crash or an editor keeps its own line.
        QTest::newRow("last line without a break") << QByteArray("önceki satır");
    }
    void twoErrorsAppendToTheLog()
    {
        QFETCH(QByteArray, before);
        {
            QFile f(logPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        QWidget main;
        main.setWindowTitle(QStringLiteral("Servanto Velmora"));
        QWidget active;
        active.setObjectName(QStringLiteral("frmSiparis"));
        active.show();
        active.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &active);

        ErrorHandler handler(&main, nullptr, nullptr);
        handler.handle(nullptr, {QStringLiteral("EDatabaseError"), QStringLiteral("Tablo bulunamadı")});
        handler.handle(&active, {QStringLiteral("EConvertError"), QStringLiteral("'x' sayı değil")});

        QCOMPARE(fileLines(logPath()),
                 QStringList({QStringLiteral("önceki satır"),
                              QStringLiteral("5.03.2024 14:05:09 : frmSiparis :  : EDatabaseError : Tablo bulunamadı"),
                              QStringLiteral("5.03.2024 14:05:09 : frmSiparis :  : EConvertError : 'x' sayı değil")}));
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[0].caption, QStringLiteral("Servanto Velmora"));
        QCOMPARE(m_shown[0].version, programVersion());
        QCOMPARE(m_shown[0].hata, QStringLiteral("DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\nTablo bulunamadı"));
        QCOMPARE(m_shown[1].className, QStringLiteral("EConvertError"));
        QCOMPARE(m_shown[1].senderClassName, QStringLiteral("QWidget"));
    }

    // A failed write: the window leads with the sentence for the user and keeps the
    // driver's words as details; the log keeps the driver's words.
    void failedWriteLeadsWithTheSentence()
    {
        const QString surucu = QStringLiteral("Satır getirilemedi: database is locked");
        ErrorHandler handler(nullptr, nullptr, nullptr);
        handler.handle(nullptr, {QStringLiteral("EDatabaseError"), surucu, DbError::lockedText()});
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].hata, QStringLiteral("DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\n")
                                      + DbError::lockedText() + QStringLiteral("\r\n\r\nAyrıntı: ") + surucu);
        QCOMPARE(fileLines(logPath()), QStringList{QStringLiteral("5.03.2024 14:05:09 :  :  : EDatabaseError : ") + surucu});
    }

    void connectionClassErrorReopens_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("connectionClass");
        QTest::newRow("dropped connection")
            << "[DBNETLIB][ConnectionRead (recv()).]Genel ağ hatası. Bağlantılarınızı denetleyin." << true;
        QTest::newRow("first bracket only") << "[DBNETLIB] başka bir hata" << false;
    }
    void connectionClassErrorReopens()
    {
        QFETCH(QString, message);
        QFETCH(bool, connectionClass);
        const QString dbPath = m_dir->filePath(QStringLiteral("merkez.db"));
        createSqliteFile(dbPath);
        TProperties profile;
        TDataListeModul data(profile);
        ConnectionParts parts;
        parts.host = QStringLiteral("file:") + dbPath;
        parts.applicationName = QStringLiteral("120.01.t1.v1.0.0.0");
        data.dbSirket.open(composeConnectionText(parts));
        data.dbSirket.close();
        QVERIFY(!data.dbSirket.isOpen());
        QSignalSpy reopened(&data, &TDataListeModul::connectionReopened);

        ErrorHandler handler(nullptr, &data, &profile);
        handler.handle(nullptr, {QStringLiteral("EDatabaseError"), message});

        QCOMPARE(data.dbSirket.isOpen(), connectionClass);
        QCOMPARE(reopened.size(), connectionClass ? 1 : 0);
        QCOMPARE(QFile::exists(logPath()), !connectionClass);
        QCOMPARE(m_shown.size(), connectionClass ? 0 : 1);
        QVERIFY(m_messages->entries().isEmpty());
    }

    void unwritableLogStillShowsTheWindow()
    {
        setErrorLogPath(m_dir->path()); // a folder cannot be opened as a file
        ErrorHandler handler(nullptr, nullptr, nullptr);
        handler.handle(nullptr, {QStringLiteral("EDatabaseError"), QStringLiteral("Tablo bulunamadı")});
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].className, QStringLiteral("EDatabaseError"));
    }

    void errorInEventHandlerReachesTheHandler_data()
    {
        QTest::addColumn<Thrown>("thrown");
        QTest::addColumn<bool>("fromClick");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("logTail");
        QTest::newRow("database error in a click") << Thrown::Database << true << "EDatabaseError"
                                                   << " : EDatabaseError : no such table: tb_yok";
        QTest::newRow("standard error in a timer") << Thrown::Standard << false << "std::out_of_range"
                                                   << " : std::out_of_range : sıra dışı";
        QTest::newRow("anything else in a click") << Thrown::Unknown << true << "Unknown"
                                                  << " : Unknown : Bilinmeyen hata";
    }
    void errorInEventHandlerReachesTheHandler()
    {
        QFETCH(Thrown, thrown);
        QFETCH(bool, fromClick);
        QFETCH(QString, className);
        QFETCH(QString, logTail);

        QWidget main;
        main.setObjectName(QStringLiteral("TfrmListeMain"));
        main.setWindowTitle(QStringLiteral("Servanto"));
        auto *button = new QPushButton(QStringLiteral("Kaydet"), &main);
        new QVBoxLayout(&main);
        main.layout()->addWidget(button);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        ErrorHandler handler(&main, nullptr, nullptr);
        installErrorHandler(&handler);

        int reached = 0;
        const auto fail = [&] {
            ++reached;
            WaitScope wait; // the wait window must be gone when the error window opens
            switch (thrown) {
            case Thrown::Database:
                throw DbError(QStringLiteral("no such table: tb_yok"));
            case Thrown::Standard:
                throw std::out_of_range("sıra dışı");
            case Thrown::Unknown:
                throw 42;
            }
        };
        QObject::connect(button, &QPushButton::clicked, &main, fail);
        if (fromClick)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTimer::singleShot(0, &main, fail);

        QTRY_COMPARE(m_shown.size(), 1);
        QCOMPARE(reached, 1);
        QCOMPARE(m_shown[0].className, className);
        QCOMPARE(m_shown[0].waitDepth, 0);
        if (fromClick)
            QCOMPARE(m_shown[0].senderClassName, QStringLiteral("QPushButton"));
        const QStringList log = fileLines(logPath());
        QCOMPARE(log.size(), 1);
        QVERIFY2(log[0].endsWith(logTail), qPrintable(log[0]));

        // The program goes on: events are still delivered and the same action can fail again.
        bool later = false;
        QTimer::singleShot(0, &main, [&] { later = true; });
        QTRY_VERIFY(later);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(m_shown.size(), 2);
    }
};

int main(int argc, char *argv[])
{
    ServantoApplication app(argc, argv);
    TestErrorHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorhandler.moc"
