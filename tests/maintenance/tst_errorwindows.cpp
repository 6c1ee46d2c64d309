#include "Clock.h"
#include "Connection.h"
#include "Process.h"
#include "Statement.h"
#include "TfrmHata.h"
#include "TestDatabase.h"
#include "TfrmHataAciklama.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kTime = QStringLiteral("5.03.2024 14:05:09");

// The report of an error in a session without a customer, as support reads it.
QStringList customerlessReport(const QString &description)
{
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
        QStringLiteral("<TD Style=\"Color: Navy;\"><b>Velmora Servanto<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Hata Alan Müşteri<b>"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><b> - <b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD Width='17%'><b>Program Versiyonu"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><b>2.47.0.1<b>"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Tarih"),
        QStringLiteral("<TD Style=\"Color: Navy;\"><B>") + kTime,
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Başlık<TD>"),
        QStringLiteral("Servanto - Velmora"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Sınf Adı<TD>"),
        QStringLiteral("EDatabaseError"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Hatayı oluşturan<TD>"),
        QStringLiteral("QPushButton"),
        QStringLiteral("<TR>"),
        QStringLiteral("<TD><b>Hata açıklaması<TD>"),
        description,
        QStringLiteral("</Table>"),
        QStringLiteral("<BR><HR Style=\"Color: navy;\"> "),
        QStringLiteral("</Center>"),
        QStringLiteral("</Body>"),
        QStringLiteral("</html>"),
    };
}

template<class T>
T *control(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("control %s not found", name);
    return c;
}

void fill(TfrmHata &w, const QString &message)
{
    w.fSenderClassName = QStringLiteral("QPushButton");
    w.fClassName = QStringLiteral("EDatabaseError");
    w.fCaption = QStringLiteral("Servanto - Velmora");
    w.fVersion = QStringLiteral("2.47.0.1");
    w.fHata = TfrmHata::hataText(message);
    w.fCompany = QStringLiteral("Velmora");
}

} // namespace

class TestErrorWindows : public QObject
{
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        setClockForTests(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    }
    void init() { m_dir = new QTemporaryDir; }
    void cleanup()
    {
        setReportFileChooser({});
        setMainWindowCloser({});
        delete m_dir;
    }

    void windowShowsTheErrorAndReportsItWithoutCustomer()
    {
        TfrmHata w;
        fill(w, QStringLiteral("Tablo bulunamadı"));
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Hata"));
        QCOMPARE(control<QLineEdit>(w, "edtZAMAN")->text(), kTime);
        QCOMPARE(control<QLineEdit>(w, "edtBASLIK")->text(), w.fCaption);
        QCOMPARE(control<QLineEdit>(w, "edtSINIF")->text(), w.fClassName);
        QCOMPARE(control<QLineEdit>(w, "edtGONDEREN")->text(), w.fSenderClassName);
        QCOMPARE(control<QLineEdit>(w, "edtVersiyon")->text(), w.fVersion);
        QCOMPARE(control<QPlainTextEdit>(w, "memHATA")->toPlainText(),
                 QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \nTablo bulunamadı"));
        for (const auto &[name, caption] : {std::pair{"btnPOSTA", "Hata Gönder"}, std::pair{"btnKAYDET", "Kaydet"},
                                            std::pair{"btnDEVAM", "Devam"}, std::pair{"btnExit", "Çıkış"}})
            QCOMPARE(control<QPushButton>(w, name)->text(), QString::fromUtf8(caption));

        // The user's note in the description box goes into the report too.
        control<QPlainTextEdit>(w, "memHATA")->appendPlainText(QStringLiteral("Sepete eklerken oldu"));
        QCOMPARE(w.reportLines(),
                 customerlessReport(QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n"
                                                   "Tablo bulunamadı\nSepete eklerken oldu")));
    }

    void markupCannotChangeTheReport()
    {
        TfrmHata w;
        fill(w, QStringLiteral("<script>alert('x')</script> & <b>kalın</b>"));
        w.fCaption = QStringLiteral("<i>Servanto</i>");
        w.fCompany = QStringLiteral("Velmora\"><img src=x>");
        w.fCustomer = {QStringLiteral("120.01"), QStringLiteral("A&B <Oto>")};
        w.show();
        const QStringList r = w.reportLines();
        QCOMPARE(r.size(), 39);
        QCOMPARE(r[10], QStringLiteral("<TD Style=\"Color: Navy;\"><b>Velmora&quot;&gt;&lt;img src=x&gt; Servanto<b>"));
        QCOMPARE(r[14], QStringLiteral("<TD Style=\"Color: Navy;\"><b>120.01 - A&amp;B &lt;Oto&gt;<b>"));
        QCOMPARE(r[24], QStringLiteral("&lt;i&gt;Servanto&lt;/i&gt;"));
        QVERIFY(r[33].endsWith(QStringLiteral("&lt;script&gt;alert('x')&lt;/script&gt; &amp; &lt;b&gt;kalın&lt;/b&gt;")));
        for (const QString &tag : {QStringLiteral("<script"), QStringLiteral("<img"), QStringLiteral("<i>"),
                                   QStringLiteral("<Oto>"), QStringLiteral("<b>kalın")})
            QVERIFY2(!r.join(QLatin1Char('\n')).contains(tag), qPrintable(tag));
    }

    void saveReport_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("file chosen") << true;
        QTest::newRow("dialog cancelled") << false;
    }
    void saveReport()
    {
        QFETCH(bool, chosen);
        const QString path = m_dir->filePath(QStringLiteral("rapor.html"));
        TfrmHata w;
        fill(w, QStringLiteral("Tablo bulunamadı"));
        w.show();
        QWidget *askedWith = nullptr;
        setReportFileChooser([&](QWidget *parent) {
            askedWith = parent;
            return chosen ? path : QString();
        });
        QTest::mouseClick(control<QPushButton>(w, "btnKAYDET"), Qt::LeftButton);

        QCOMPARE(askedWith, &w);
        QCOMPARE(w.isVisible(), !chosen);
        QCOMPARE(QFile::exists(path), chosen);
        if (chosen) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
            QByteArray bytes = f.readAll();
            QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
            QCOMPARE(QString::fromUtf8(bytes.mid(3)), w.reportLines().join(QLatin1Char('\n')));
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
    }

    void exitClosesTheWindowThenEndsTheSession()
    {
        QWidget main;
        TfrmHata w(&main);
        fill(w, QStringLiteral("Tablo bulunamadı"));
        w.show();
        GirisYapildi = true;
        bool windowOpenAtClose = true;
        int closes = 0;
        setMainWindowCloser([&] {
            ++closes;
            windowOpenAtClose = w.isVisible();
        });
        QTest::mouseClick(control<QPushButton>(w, "btnExit"), Qt::LeftButton);
        QCOMPARE(closes, 1);
        QVERIFY(!windowOpenAtClose);
        QVERIFY(!GirisYapildi);
    }

    void orderErrorWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stateAfter");
        QTest::newRow("Tekrar Dene") << "btnTekrarDene" << "H";
        QTest::newRow("İptal") << "btnIptal" << "X";
    }
    void orderErrorWindow()
    {
        QFETCH(QString, button);
        QFETCH(QString, stateAfter);
        TestDatabase db;
        Connection &connection = db.connection();
        Statement insert(connection, QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis, HATAACK) "
                                                    "VALUES (:NO, '120.01', 'X', :ACK)"));
        for (const auto &[no, ack] : {std::pair{7, "Cari kodu bulunamadı"}, std::pair{8, "Stok kartı kapalı"}}) {
            insert.bindInt(QStringLiteral("NO"), no).bindText(QStringLiteral("ACK"), QString::fromUtf8(ack));
            insert.exec();
        }

        TfrmHataAciklama w(connection, 7, QStringLiteral("Cari kodu bulunamadı"));
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Hata Açıklama Ekranı"));
        auto *memo = w.findChild<QPlainTextEdit *>();
        QVERIFY(memo && memo->isReadOnly());
        QCOMPARE(memo->toPlainText(), QStringLiteral("Cari kodu bulunamadı"));
        QCOMPARE(control<QPushButton>(w, "btnTekrarDene")->text(), QStringLiteral("Tekrar Dene"));
        QCOMPARE(control<QPushButton>(w, "btnIptal")->text(), QStringLiteral("İptal"));

        QTest::mouseClick(control<QPushButton>(w, qPrintable(button)), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        Statement st(connection, QStringLiteral("SELECT siparis_no, onaylanmis FROM tb_siparis ORDER BY siparis_no"));
        st.open();
        QCOMPARE(st.text(QStringLiteral("ONAYLANMIS")), stateAfter);
        st.next();
        QCOMPARE(st.text(QStringLiteral("ONAYLANMIS")), QStringLiteral("X"));
    }
};

QTEST_MAIN(TestErrorWindows)
#include "tst_errorwindows.moc"
