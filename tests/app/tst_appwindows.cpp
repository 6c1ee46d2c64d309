#include "DeskCalculator.h"
#include "TProgramUser.h"
#include "TfrmCalculator.h"
#include "TfrmMusteriBilgi.h"
#include "TfrmUyari.h"
#include "WindowMessenger.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class TestAppWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageWindowShowsTheIconOfItsKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("icon");
        QTest::newRow("positive") << 0 << QStringLiteral("imgOlumlu");
        QTest::newRow("attention") << 1 << QStringLiteral("imgDikkat");
        QTest::newRow("warning") << 2 << QStringLiteral("imgUyari");
    }
    void messageWindowShowsTheIconOfItsKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, icon);
        TfrmUyari w(QStringLiteral("Sepet silinecektir,Eminmisiniz?"), kind);
        w.show();
        for (const QString &name : {QStringLiteral("imgOlumlu"), QStringLiteral("imgDikkat"), QStringLiteral("imgUyari")}) {
            auto *img = w.findChild<QLabel *>(name);
            QVERIFY2(img, qPrintable(name));
            QCOMPARE(img->isVisible(), name == icon);
        }
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblMesaj"))->text(), QStringLiteral("Sepet silinecektir,Eminmisiniz?"));
    }

    void messageWindowCopiesItsTextAndClosesWithTamam()
    {
        QApplication::clipboard()->clear();
        TfrmUyari w(QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."), 1);
        w.show();
        auto *copy = w.findChild<QPushButton *>(QStringLiteral("btnKopyala"));
        auto *ok = w.findChild<QPushButton *>(QStringLiteral("btnTamam"));
        QVERIFY(copy && ok);
        QCOMPARE(ok->text(), QStringLiteral("Tamam"));
        copy->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."));
        QVERIFY(w.isVisible()); // copying does not close it
        ok->click();
        QVERIFY(!w.isVisible());
    }

    void confirmationAnswersYesOnlyForEvet_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Evet") << QStringLiteral("btnEvet") << true;
        QTest::newRow("Hayır") << QStringLiteral("btnHayir") << false;
        QTest::newRow("Escape") << QStringLiteral("escape") << false;
        QTest::newRow("close box") << QStringLiteral("close") << false;
    }
    void confirmationAnswersYesOnlyForEvet()
    {
        QFETCH(QString, way);
        QFETCH(bool, yes);
        TfrmSorgu w(QStringLiteral("Programdan çıkılacak eminmisiniz?."));
        QCOMPARE(w.windowTitle(), QStringLiteral("Onay"));
        w.show();
        if (way == QLatin1String("escape"))
            QTest::keyClick(&w, Qt::Key_Escape);
        else if (way == QLatin1String("close"))
            w.close();
        else
            w.findChild<QPushButton *>(way)->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.answeredYes(), yes);
    }

    void enterOnTheConfirmationDoesNotSayYes()
    {
        TfrmSorgu w(QStringLiteral("Satır silinecek eminmisiniz..."));
        w.show();
        QTest::keyClick(&w, Qt::Key_Return);
        QVERIFY(!w.answeredYes());
    }

    void waitWindowShowsOnceForNestedWaits()
    {
        WindowMessenger m;
        QVERIFY(!m.preloader()->isVisible());
        m.waitBegin(QStringLiteral("Lütfen Bekleyin..."));
        QVERIFY(m.preloader()->isVisible());
        QCOMPARE(m.preloader()->text(), QStringLiteral("Lütfen Bekleyin..."));
        m.waitBegin(QStringLiteral("Lütfen Bekleyin..."));
        m.waitEnd();
        QVERIFY(m.preloader()->isVisible()); // the outer wait still runs
        m.waitEnd();
        QVERIFY(!m.preloader()->isVisible());
        m.waitEnd(); // one end too many changes nothing
        QCOMPARE(m.waitDepth(), 0);
    }

    void customerBoxShowsTheSessionsCustomer()
    {
        TProgramUser user;
        user.Cariisim = QStringLiteral("DEMİR OTO YEDEK PARÇA");
        user.CariAdres = QStringLiteral("Sanayi Sitesi 4. Blok No:12");
        user.CariIl = QStringLiteral("KONYA");
        user.CariIlce = QStringLiteral("SELÇUKLU");
        user.CariTel = QStringLiteral("0332 555 11 22");
        TfrmMusteriBilgi w(user);
        QCOMPARE(w.windowTitle(), QStringLiteral("Müşteri Bilgileri"));
        w.show();
        auto memo = [&](const char *name) { return w.findChild<QPlainTextEdit *>(QLatin1String(name)); };
        QCOMPARE(memo("memUnvan")->toPlainText(), user.Cariisim);
        QCOMPARE(memo("memAdres")->toPlainText(), user.CariAdres);
        QCOMPARE(memo("memIlIlce")->toPlainText(), QStringLiteral("KONYA / SELÇUKLU"));
        QCOMPARE(memo("memTelefon")->toPlainText(), user.CariTel);
        QVERIFY(memo("memUnvan")->isReadOnly());

        // Filled when shown: a later customer shows at the next showing.
        w.hide();
        user.Cariisim = QStringLiteral("YENİ MÜŞTERİ");
        w.show();
        QCOMPARE(memo("memUnvan")->toPlainText(), QStringLiteral("YENİ MÜŞTERİ"));
    }

    void calculatorSequences_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("display");
        auto keys = [](const char *s) { return QString::fromUtf8(s).split(QLatin1Char(' ')); };
        QTest::newRow("typing") << keys("1 2 , 5") << QStringLiteral("12,5");
        QTest::newRow("leading zero") << keys("0 0 7") << QStringLiteral("7");
        QTest::newRow("one comma only") << keys("1 , , 5") << QStringLiteral("1,5");
        QTest::newRow("comma first") << keys(", 5") << QStringLiteral("0,5");
        QTest::newRow("add") << keys("2 + 3 =") << QStringLiteral("5");
        QTest::newRow("operators apply at once") << keys("2 + 3 × 4 =") << QStringLiteral("20");
        QTest::newRow("running result") << keys("2 + 3 ×") << QStringLiteral("5");
        QTest::newRow("subtract to negative") << keys("3 − 1 0 =") << QStringLiteral("-7");
        QTest::newRow("decimal result") << keys("1 ÷ 4 =") << QStringLiteral("0,25");
        QTest::newRow("decimal operands") << keys("0 , 1 + 0 , 2 =") << QStringLiteral("0,3");
        QTest::newRow("second operator replaces") << keys("8 + − 2 =") << QStringLiteral("6");
        QTest::newRow("division by zero") << keys("5 ÷ 0 =") << QStringLiteral("Hata");
        QTest::newRow("after an error a digit starts over") << keys("5 ÷ 0 = 3 + 1 =") << QStringLiteral("4");
        QTest::newRow("clear") << keys("9 + 9 C") << QStringLiteral("0");
        QTest::newRow("clear forgets the pending operator") << keys("9 + C 2 =") << QStringLiteral("2");
        QTest::newRow("backspace") << keys("1 2 3 ←") << QStringLiteral("12");
        QTest::newRow("result used further") << keys("2 × 3 = + 1 =") << QStringLiteral("7");
        QTest::newRow("typed keys") << keys("7 * 6 =") << QStringLiteral("42");
    }
    void calculatorSequences()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, display);
        DeskCalculator c;
        for (const QString &k : keys)
            QVERIFY2(c.press(k), qPrintable(k));
        QCOMPARE(c.display(), display);
    }

    void calculatorWindowWorksByButtonsAndKeyboard()
    {
        TfrmCalculator w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Hesap Makinası"));
        w.show();
        auto button = [&](const QString &text) -> QPushButton * {
            for (QPushButton *b : w.findChildren<QPushButton *>())
                if (b->text() == text)
                    return b;
            return nullptr;
        };
        for (const QString &k : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("×"), QStringLiteral("3"),
                                QStringLiteral("=")})
            button(k)->click();
        QCOMPARE(w.display(), QStringLiteral("36"));
        QTest::keyClicks(&w, QStringLiteral("/4"));
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(w.display(), QStringLiteral("9"));
        QTest::keyClick(&w, Qt::Key_Escape); // Esc closes, as in every dialog
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestAppWindows)
#include "tst_appwindows.moc"
