#include "Connection.h"
#include "ConnectionText.h"
#include "DbError.h"
#include "Messages.h"
#include "SqlText.h"
#include "Statement.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTemporaryDir>
#include <QtTest>

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <thread>

namespace {

QString embeddedText(const QString &path)
{
    ConnectionParts p;
    p.host = QStringLiteral("file:") + path;
    p.port = 0;
    p.applicationName = QStringLiteral("test");
    return composeConnectionText(p);
}

} // namespace

class TestStatement : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;

private Q_SLOTS:
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("%1.db").arg(QTest::currentTestFunction()));
        QFile::remove(m_path);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(m_path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE tb_sepet (id INTEGER PRIMARY KEY, stok_kodu TEXT COLLATE NOCASE NOT NULL, "
                                          "miktar REAL, sp_onay INTEGER, onay TEXT, tarih TEXT)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO tb_sepet VALUES (1, 'BSH-0986', 2.5, 1, 'E', '2026-12-01 10:30:00.000'), "
                                          "(2, 'MNN-W712', NULL, NULL, NULL, NULL)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    void connectionTextIsComposedExactly()
    {
        ConnectionParts p;
        p.user = QStringLiteral("b2buser");
        p.catalog = QStringLiteral("VELMORA");
        p.host = QStringLiteral("10.0.0.5\\SQL");
        p.port = 2500;
        p.password = QStringLiteral("s3cret");
        p.applicationName = applicationName(QStringLiteral("120.01"), 2, QStringLiteral("2.47.0.1"));
        QCOMPARE(p.applicationName, QStringLiteral("120.01.t2.v2.47.0.1"));
        const QString text = composeConnectionText(p);
        QCOMPARE(text, QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=b2buser;"
                                      "Initial Catalog=VELMORA;Data Source=10.0.0.5\\SQL,2500;Password=s3cret;"
                                      "Application Name=120.01.t2.v2.47.0.1"));
        const ConnectionParts back = parseConnectionText(text);
        QCOMPARE(back.host, p.host);
        QCOMPARE(back.port, 2500);
        QCOMPARE(back.password, p.password);

        // The ERP connection has no port piece; a password with a separator survives.
        p.port = -1;
        p.password = QStringLiteral("a;b\"c");
        const ConnectionParts erp = parseConnectionText(composeConnectionText(p));
        QVERIFY(composeConnectionText(p).contains(QStringLiteral("Data Source=10.0.0.5\\SQL;")));
        QCOMPARE(erp.port, -1);
        QCOMPARE(erp.password, p.password);
        QCOMPARE(erp.applicationName, p.applicationName);
        QVERIFY(odbcConnectionString(erp).contains(QStringLiteral("PWD={a;b\"c};")));
    }

    void placeholdersSkipLiteralsAndComments()
    {
        const QString sql = QStringLiteral("SELECT ':x', [a:b], \"c:d\" -- :e\n FROM t /* :f */ WHERE k=:Kod AND t>'10:30' "
                                           "AND k2=:kod AND z::int = :Z_2");
        QCOMPARE(placeholderNames(sql), (QStringList{QStringLiteral("Kod"), QStringLiteral("Z_2")}));
        QCOMPARE(placeholders(sql).size(), 3);
        QCOMPARE(sqlQuote(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
    }

    void bindsByNameAndReadsByColumn()
    {
        Connection c(QStringLiteral("t"));
        c.open(embeddedText(m_path));
        Statement st(c);
        st.add(QStringLiteral("SELECT ID, stok_kodu, miktar, sp_onay, onay, tarih FROM tb_sepet"));
        st.add(QStringLiteral("WHERE stok_kodu = :KOD OR id = :kod2 ORDER BY id"));
        st.bindText(QStringLiteral("kod"), QStringLiteral("bsh-0986")).bindInt(QStringLiteral("KOD2"), 2);
        st.open();
        QCOMPARE(st.recordCount(), 2);
        QCOMPARE(st.integer(QStringLiteral("id")), 1);
        QCOMPARE(st.text(QStringLiteral("STOK_KODU")), QStringLiteral("BSH-0986"));
        QCOMPARE(st.number(QStringLiteral("miktar")), 2.5);
        QVERIFY(st.boolean(QStringLiteral("sp_onay")));
        QCOMPARE(st.text(QStringLiteral("onay")), QStringLiteral("E"));
        QCOMPARE(st.dateTime(QStringLiteral("tarih")), QDateTime(QDate(2026, 12, 1), QTime(10, 30)));
        st.next();
        // NULL reads as empty, 0, false.
        QCOMPARE(st.text(QStringLiteral("onay")), QString());
        QCOMPARE(st.number(QStringLiteral("miktar")), 0.0);
        QCOMPARE(st.integer(QStringLiteral("sp_onay")), 0);
        QVERIFY(!st.boolean(QStringLiteral("sp_onay")));
        QVERIFY(!st.dateTime(QStringLiteral("tarih")).isValid());
        st.next();
        QVERIFY(st.eof());
    }

    void errorsCarryAClearMessage()
    {
        Connection c(QStringLiteral("t"));
        c.open(embeddedText(m_path));
        Statement st(c, QStringLiteral("SELECT id FROM tb_sepet WHERE id = :id"));
        try {
            st.bind(QStringLiteral("idx"), 1);
            QFAIL("binding a name not in the text must fail");
        } catch (const DbError &e) {
            QVERIFY(e.message().contains(QStringLiteral("idx")));
        }
        QVERIFY_THROWS_EXCEPTION(DbError, st.open()); // :id never bound
        st.bind(QStringLiteral("id"), 1).open();
        try {
            st.text(QStringLiteral("stok_kodu"));
            QFAIL("reading a column the statement did not return must fail");
        } catch (const DbError &e) {
            QVERIFY(e.message().contains(QStringLiteral("stok_kodu")));
        }
        Statement onText(c, QStringLiteral("SELECT onay FROM tb_sepet WHERE id = 1"));
        onText.open();
        QVERIFY_THROWS_EXCEPTION(DbError, onText.boolean(QStringLiteral("onay"))); // "E" is text, not a bit
        try {
            Statement(c, QStringLiteral("SELECT nope FROM tb_yok")).open();
            QFAIL("a statement against a missing table must fail");
        } catch (const DbError &e) {
            QVERIFY(e.message().contains(QStringLiteral("tb_yok")));
        }
    }

    // A failing write tells the user that the change was not saved; the driver's own words
    // stay in message() for the log and the error window's details. A failing read keeps
    // the driver's words alone.
    void failedWriteSaysTheChangeWasNotSaved()
    {
        Connection c(QStringLiteral("t"));
        c.open(embeddedText(m_path));
        try {
            Statement(c, QStringLiteral("  -- yeni satır\n insert INTO tb_sepet (stok_kodu) VALUES (NULL)")).exec();
            QFAIL("a NULL into a NOT NULL column must fail");
        } catch (const DbError &e) {
            QCOMPARE(e.summary(), DbError::notSavedText());
            QVERIFY2(e.message().contains(QStringLiteral("NOT NULL")), qPrintable(e.message()));
        }
        try {
            runInTransaction(c, [&] { Statement(c, QStringLiteral("UPDATE tb_sepet SET stok_kodu = NULL")).exec(); });
            QFAIL("the update must fail");
        } catch (const DbError &e) {
            QCOMPARE(e.summary(), DbError::notSavedText());
        }
        try {
            Statement(c, QStringLiteral("SELECT nope FROM tb_yok")).open();
            QFAIL("a statement against a missing table must fail");
        } catch (const DbError &e) {
            QVERIFY(e.summary().isEmpty());
        }
        // Another session's lock is named as the reason.
        const DbError kilit = DbError::ofWrite(QSqlError(QStringLiteral("Satır getirilemedi"), QStringLiteral("database is locked"),
                                                         QSqlError::StatementError, QStringLiteral("5")));
        QCOMPARE(kilit.summary(), DbError::lockedText());
        QCOMPARE(kilit.message(), QStringLiteral("Satır getirilemedi: database is locked"));
        for (const char *sql : {"DELETE FROM t", "(insert into t values (1))", "/* x */ MERGE t", "REPLACE INTO t VALUES (1)"})
            QVERIFY2(isWriteStatement(QLatin1String(sql)), sql);
        for (const char *sql : {"SELECT 1", "EXEC ap_Sepet", "-- UPDATE\nSELECT 1", "updated", ""})
            QVERIFY2(!isWriteStatement(QLatin1String(sql)), sql);
    }

    // Another connection holds the file's write lock: the write waits with the wait window
    // up (not a window that stops drawing for 5 s), and goes through once the lock is free.
    void writeWaitsForALockWithTheWaitWindow()
    {
        struct Bekleme : Messenger {
            std::atomic<int> basla{0};
            std::atomic<int> bitir{0};
            QString metin;
            void show(const QString &, MessageKind, const QString &) override {}
            bool ask(const QString &) override { return false; }
            void waitBegin(const QString &t) override
            {
                metin = t;
                ++basla;
            }
            void waitEnd() override { ++bitir; }
        } bekleme;
        setMessenger(&bekleme);
        Connection c(QStringLiteral("t"));
        c.open(embeddedText(m_path));

        std::atomic<bool> kilitli{false};
        std::thread tutan([&] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tutan"));
                db.setDatabaseName(m_path);
                db.open();
                QSqlQuery q(db);
                q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                q.exec(QStringLiteral("INSERT INTO tb_sepet (stok_kodu) VALUES ('TUTAN')"));
                kilitli = true;
                // Lets go once the other side shows that it waits; at the latest after 8 s.
                for (int i = 0; i < 800 && bekleme.basla == 0; ++i)
                    QThread::msleep(10);
                q.exec(QStringLiteral("COMMIT"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("tutan"));
        });
        while (!kilitli)
            QThread::msleep(1);
        QString hata;
        int n = -1;
        try {
            n = Statement(c, QStringLiteral("INSERT INTO tb_sepet (stok_kodu) VALUES ('BEKLEYEN')")).exec();
        } catch (const DbError &e) {
            hata = e.message();
        }
        tutan.join();
        setMessenger(nullptr);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(n, 1);
        QCOMPARE(bekleme.basla.load(), 1);
        QCOMPARE(bekleme.bitir.load(), 1);
        QCOMPARE(bekleme.metin, Connection::lockWaitText());
        Statement q(c, QStringLiteral("SELECT count(*) AS n FROM tb_sepet WHERE stok_kodu IN ('TUTAN', 'BEKLEYEN')"));
        QCOMPARE(q.open().integer(QStringLiteral("n")), 2);
    }

    void valuesWithQuotesAndTurkishLettersAreBound()
    {
        Connection c(QStringLiteral("t"));
        c.open(embeddedText(m_path));
        const QString nasty = QStringLiteral("O'Neil'; DROP TABLE tb_sepet; -- ŞİĞÜÖÇ ışık %_");
        Statement ins(c, QStringLiteral("INSERT INTO tb_sepet (stok_kodu, tarih) VALUES (:kod, :tarih)"));
        ins.bindText(QStringLiteral("kod"), nasty).bindDateTime(QStringLiteral("tarih"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(ins.exec(), 1);
        Statement sel(c, QStringLiteral("SELECT stok_kodu, tarih FROM tb_sepet WHERE stok_kodu = :kod"));
        sel.bindText(QStringLiteral("kod"), nasty).open();
        QCOMPARE(sel.recordCount(), 1);
        QCOMPARE(sel.text(QStringLiteral("stok_kodu")), nasty);
        QCOMPARE(sel.text(QStringLiteral("tarih")), QStringLiteral("2026-01-02 03:04:05.000"));
    }

    // A text is bound as a text even when the program holds a null QString; only a null value is NULL.
    void nullTextsBindAsEmptyTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("isNull");
        QTest::newRow("null QString") << QVariant(QString()) << false;
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << false;
        QTest::newRow("null variant") << QVariant() << true;
        QTest::newRow("null text variant") << QVariant(QMetaType::fromType<QString>()) << true;
    }
    void nullTextsBindAsEmptyTexts()
    {
        QFETCH(QVariant, value);
        Connection c(QStringLiteral("t"));
        c.open(embeddedText(m_path));
        Statement q(c, QStringLiteral("SELECT CASE WHEN :v IS NULL THEN 1 ELSE 0 END AS N"));
        q.bind(QStringLiteral("v"), value).open();
        QTEST(q.integer(QStringLiteral("N")) == 1, "isNull");
        if (value.typeId() == QMetaType::QString && !value.isNull()) {
            Statement t(c, QStringLiteral("SELECT CASE WHEN :v IS NULL THEN 1 ELSE 0 END AS N"));
            t.bindText(QStringLiteral("v"), value.toString()).open();
            QCOMPARE(t.integer(QStringLiteral("N")), 0);
        }
    }

    void transactionLeavesNothingWhenAStatementFails()
    {
        Connection c(QStringLiteral("t"));
        c.open(embeddedText(m_path));
        auto count = [&] {
            Statement st(c, QStringLiteral("SELECT count(*) AS n FROM tb_sepet"));
            st.open();
            return st.integer(QStringLiteral("n"));
        };
        QVERIFY_THROWS_EXCEPTION(DbError, runInTransaction(c, [&] {
            Statement(c, QStringLiteral("INSERT INTO tb_sepet (stok_kodu) VALUES ('A')")).exec();
            Statement(c, QStringLiteral("INSERT INTO tb_sepet (stok_kodu) VALUES (NULL)")).exec(); // NOT NULL
        }));
        QVERIFY(!c.inTransaction());
        QCOMPARE(count(), 2);

        // An inner helper joins the open transaction: the outer one decides.
        runInTransaction(c, [&] {
            Statement(c, QStringLiteral("INSERT INTO tb_sepet (stok_kodu) VALUES ('B')")).exec();
            runInTransaction(c, [&] { Statement(c, QStringLiteral("INSERT INTO tb_sepet (stok_kodu) VALUES ('C')")).exec(); });
            QVERIFY(c.inTransaction());
        });
        QCOMPARE(count(), 4);
    }

    // On SQL Server the procedure's parameters are bound by the program itself: a text
    // output with its declared size (Qt's own binding would declare it one character long).
    void storedProcedureBindsDeclaredSizes()
    {
        Connection c(QStringLiteral("baglama"));
        StoredProcedure sp(c, QStringLiteral("ap_GetYaslandirma"));
        sp.input(QStringLiteral("@CARIKOD"), StoredProcedure::Type::Text, QStringLiteral("120.01"))
            .output(QStringLiteral("@CARIISIM"), StoredProcedure::Type::Text, 100)
            .output(QStringLiteral("@CARIKOSULKOD"), StoredProcedure::Type::Text, 12)
            .output(QStringLiteral("@NOTU"), StoredProcedure::Type::Text)
            .output(QStringLiteral("@GECIKMEGUN"), StoredProcedure::Type::Integer)
            .output(QStringLiteral("@ODEMEVADE"), StoredProcedure::Type::DateTime)
            .output(QStringLiteral("@TBORC"), StoredProcedure::Type::Float)
            .input(QStringLiteral("@TUMU"), StoredProcedure::Type::Boolean, true);
        const QList<StoredProcedure::Binding> b = sp.bindings();
        QCOMPARE(b.size(), 8);
        struct Expected {
            int direction, cType, sqlType;
            quint64 columnSize;
            qint64 bufferBytes;
        };
        const Expected expected[] = {
            {SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 6, 14},
            {SQL_PARAM_OUTPUT, SQL_C_WCHAR, SQL_WVARCHAR, 100, 202},
            {SQL_PARAM_OUTPUT, SQL_C_WCHAR, SQL_WVARCHAR, 12, 26},
            {SQL_PARAM_OUTPUT, SQL_C_WCHAR, SQL_WVARCHAR, quint64(StoredProcedure::defaultTextSize), 2 * (StoredProcedure::defaultTextSize + 1)},
            {SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 0, 4},
            {SQL_PARAM_OUTPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, qint64(sizeof(SQL_TIMESTAMP_STRUCT))},
            {SQL_PARAM_OUTPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 8},
            {SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 0, 1},
        };
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(b[i].direction, expected[i].direction);
            QCOMPARE(b[i].cType, expected[i].cType);
            QCOMPARE(b[i].sqlType, expected[i].sqlType);
            QCOMPARE(b[i].columnSize, expected[i].columnSize);
            QCOMPARE(b[i].bufferBytes, expected[i].bufferBytes);
        }
    }

    // The digit-by-digit reading answers what the formats answer, invalid days included.
    void dateTextsReadAsTheFormatsRead()
    {
        for (const char *text : {"2026-12-13 14:05:09.123", "2026-12-13 14:05:09", "2026-12-13T14:05:09.123",
                                 "2026-12-13T14:05", "2026-12-13", " 2028-02-29 ", "2026-02-30", "2026-12-13 25:00",
                                 "2026-1-13", "20261213", "13.12.2026", "2026-12-13 14:05:09.1", ""}) {
            const QString t = QString::fromLatin1(text);
            QDateTime beklenen;
            for (const char *f : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                                  "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"})
                if (!beklenen.isValid())
                    beklenen = QDateTime::fromString(t.trimmed(), QLatin1String(f));
            QCOMPARE(dateTimeFromText(t), beklenen);
        }
        QCOMPARE(dateTimeFromText(QStringLiteral("2026-12-13 14:05")), QDateTime(QDate(2026, 12, 13), QTime(14, 5)));
    }

    void openingBadFilesFailsClearly()
    {
        Connection c(QStringLiteral("t"));
        try {
            c.open(embeddedText(m_dir.filePath(QStringLiteral("missing.db"))));
            QFAIL("a missing database file must not be created");
        } catch (const DbError &e) {
            QVERIFY(e.message().contains(QStringLiteral("missing.db")));
        }
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing.db"))));

        const QString garbage = m_dir.filePath(QStringLiteral("garbage.db"));
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x5a'));
        f.close();
        QVERIFY_THROWS_EXCEPTION(DbError, c.open(embeddedText(garbage)));
        QVERIFY(!c.isOpen());
        QFile check(garbage);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray(4096, '\x5a'));

        QVERIFY_THROWS_EXCEPTION(DbError, Statement(c, QStringLiteral("SELECT 1")).open()); // closed connection
    }
};

QTEST_GUILESS_MAIN(TestStatement)
#include "tst_statement.moc"
