#include "DeskCalculator.h"
#include "ProfileLook.h"
#include "TFormArkaplan.h"
#include "TProperties.h"
#include "TProgramUser.h"
#include "TfrmCalculator.h"
#include "TfrmMusteriBilgi.h"
#include "TfrmUyari.h"
#include "WindowMessenger.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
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

    void enterAnswersTheFocusedButton_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("yes");
        // "Hayır" has the focus at first; one Tab reaches "Evet", a second "Hayır" again.
        QTest::newRow("Enter at once") << 0 << int(Qt::Key_Return) << false;
        QTest::newRow("Tab, Enter") << 1 << int(Qt::Key_Return) << true;
        QTest::newRow("Tab, keypad Enter") << 1 << int(Qt::Key_Enter) << true;
        QTest::newRow("Tab, Space") << 1 << int(Qt::Key_Space) << true;
        QTest::newRow("Tab, Tab, Enter") << 2 << int(Qt::Key_Return) << false;
    }
    void enterAnswersTheFocusedButton()
    {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(bool, yes);
        TfrmSorgu w(QStringLiteral("Satır silinecek eminmisiniz..."));
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(w.answeredYes(), yes);
    }

    void everyTabStopIsAVisibleButton_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("TfrmSorgu") << true << QStringList{QStringLiteral("btnHayir"), QStringLiteral("btnEvet")};
        QTest::newRow("TfrmUyari") << false << QStringList{QStringLiteral("btnTamam"), QStringLiteral("btnKopyala")};
    }
    void everyTabStopIsAVisibleButton()
    {
        QFETCH(bool, question);
        QFETCH(QStringList, chain);
        std::unique_ptr<QDialog> w;
        if (question)
            w = std::make_unique<TfrmSorgu>(QStringLiteral("Programdan çıkılacak eminmisiniz?."));
        else
            w = std::make_unique<TfrmUyari>(QStringLiteral("Kayıt bulunamadı"), 1);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QStringList seen;
        for (int i = 0; i < 4; ++i) {
            QWidget *f = QApplication::focusWidget();
            QVERIFY(f);
            QVERIFY2(f->isVisible() && qobject_cast<QPushButton *>(f), qPrintable(f->objectName()));
            seen << f->objectName();
            QTest::keyClick(f, Qt::Key_Tab);
        }
        QCOMPARE(seen, chain + chain);
    }

    void enterOnTheCopyButtonCopiesAndStays()
    {
        QApplication::clipboard()->clear();
        TfrmUyari w(QStringLiteral("Bağlantı kurulamadı"), 2);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("btnKopyala"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Bağlantı kurulamadı"));
        QVERIFY(w.isVisible());
    }

    void focusedButtonsAndCheckBoxesCarryAClearFrame_data()
    {
        QTest::addColumn<bool>("checkBox");
        QTest::newRow("button") << false;
        QTest::newRow("check box") << true;
    }
    void focusedButtonsAndCheckBoxesCarryAClearFrame()
    {
        // Focus given by the program (not by Tab) must show as well.
        QFETCH(bool, checkBox);
        applyProgramStyle();
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QAbstractButton *first = checkBox ? static_cast<QAbstractButton *>(new QCheckBox(QStringLiteral("Şifremi Hatırla")))
                                          : new QPushButton(QStringLiteral("Giriş"));
        QAbstractButton *second = checkBox ? static_cast<QAbstractButton *>(new QCheckBox(QStringLiteral("Local")))
                                           : new QPushButton(QStringLiteral("Vazgeç"));
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus(Qt::OtherFocusReason);
        QVERIFY(first->hasFocus());
        auto framePixels = [](QWidget *w) {
            const QImage image = w->grab().toImage();
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixelColor(x, y) == focusFrameColor();
            return n;
        };
        QVERIFY(framePixels(first) > 20);
        QCOMPARE(framePixels(second), 0);
    }

    void disabledToolbarButtonsLookDisabled()
    {
        TProperties profile;
        QFrame bar;
        bar.setObjectName(QStringLiteral("pnlKisayol"));
        bar.setStyleSheet(profileStyleSheet(profile));
        auto *layout = new QHBoxLayout(&bar);
        auto *on = new QToolButton;
        auto *off = new QToolButton;
        for (QToolButton *b : {on, off}) {
            b->setText(QStringLiteral("Kısayol Tuşları"));
            layout->addWidget(b);
        }
        off->setEnabled(false);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto darkest = [](QWidget *w) {
            const QImage image = w->grab().toImage();
            int least = 255 * 3;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    least = qMin(least, c.red() + c.green() + c.blue());
                }
            return least;
        };
        // The profile's black text; the disabled one stays well lighter.
        QVERIFY(darkest(on) < 150);
        QVERIFY2(darkest(off) > darkest(on) + 200, qPrintable(QString::number(darkest(off))));
    }

    void toolkitDialogsSpeakTurkish()
    {
        QVERIFY(installToolkitTurkish());
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
        QFileDialog files(nullptr, QString(), QDir::tempPath());
        files.setOption(QFileDialog::DontUseNativeDialog);
        QStringList labels;
        for (const QLabel *l : files.findChildren<QLabel *>())
            labels << l->text();
        QVERIFY2(labels.join(QLatin1Char('|')).contains(QStringLiteral("Dosya")), qPrintable(labels.join(QLatin1Char('|'))));
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCalendarWidget calendar;
        QCOMPARE(calendar.locale().monthName(12), QStringLiteral("Aralık"));
        QLocale::setDefault(QLocale::c());
    }

    void dimmingLayerStaysOffWithoutSeeThroughWindows()
    {
        // The offscreen platform draws no windows at all, like X without a compositor.
        QCOMPARE(TFormArkaplan::translucentWindows(), false);
        QWidget reference;
        TFormArkaplan layer;
        layer.showOver(&reference);
        QVERIFY(!layer.isVisible());
        TFormArkaplan::setTranslucentWindowsForTests(true);
        layer.showOver(&reference);
        QVERIFY(layer.isVisible());
        TFormArkaplan::setTranslucentWindowsForTests(std::nullopt);
    }

    void waitWindowShowsOnceForNestedWaits()
    {
        WindowMessenger m;
        QVERIFY(!m.preloader()->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        m.waitBegin(QStringLiteral("Lütfen Bekleyin..."));
        QVERIFY(m.preloader()->isVisible());
        QCOMPARE(m.preloader()->text(), QStringLiteral("Lütfen Bekleyin..."));
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        m.waitBegin(QStringLiteral("Lütfen Bekleyin..."));
        m.waitEnd();
        QVERIFY(m.preloader()->isVisible()); // the outer wait still runs
        QVERIFY(QApplication::overrideCursor());
        m.waitEnd();
        QVERIFY(!m.preloader()->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        m.waitEnd(); // one end too many changes nothing
        QCOMPARE(m.waitDepth(), 0);
        QVERIFY(!QApplication::overrideCursor());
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
