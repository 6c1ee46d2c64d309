#include "ErrorHandler.h"
#include "ErrorLog.h"
#include "Messages.h"
#include "Rehber.h"
#include "RehberVerisi.h"
#include "TestDatabase.h"
#include "Statement.h"
#include "TBaseRehberForm.h"
#include "TfrmHata.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(TRehberTuru)

namespace {

QPushButton *dugme(QWidget &form, const char *ad)
{
    return form.findChild<QPushButton *>(QLatin1String(ad));
}

QTableView *grid(QWidget &form)
{
    return form.findChild<QTableView *>(QStringLiteral("grdRehber"));
}

// Types as a keyboard would, Turkish letters included (QTest::keyClicks takes Latin-1 only).
void yaz(QWidget *w, const QString &metin)
{
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

TBaseRehberForm *acikRehber()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TBaseRehberForm *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Runs work on the lookup window once the modal call has shown it. If it never appears,
// the call is left to the test's own failure rather than to a blocked event loop.
void rehberAcilincaCalistir(std::function<void(TBaseRehberForm &)> work)
{
    auto *timer = new QTimer;
    auto kalan = std::make_shared<int>(500);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, kalan, work] {
        if (TBaseRehberForm *f = acikRehber(); f && QApplication::activeModalWidget() == f) {
            timer->deleteLater();
            work(*f);
        } else if (--*kalan == 0) {
            timer->deleteLater();
        }
    });
    timer->start(10);
}

} // namespace

class TestRehberForm : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;
    QStringList m_hatalar;

    Connection &db() { return m_db->connection(); }

    std::unique_ptr<TBaseRehberForm> ac(TRehberTuru tur, const QStringList &kisit = {})
    {
        auto form = std::make_unique<TBaseRehberForm>(db());
        form->Uygula(RehberTanimi(tur), kisit);
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("lookup window did not become active");
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        setErrorLogPath(m_dir.filePath(QStringLiteral("hata.log")));
        setErrorWindowPresenter([this](TfrmHata &w) { m_hatalar << w.fHata; });
    }

    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        rehberVerisiYukle(db());
        m_hatalar.clear();
    }

    void cleanup()
    {
        setRehberSecHookForTests({});
        setRehberExcelAktar({});
        m_db.reset();
    }

    void typeFilterPressBulChooseWithEnter()
    {
        auto form = ac(TRehberTuru::rbCari);
        auto *isim = form->findChild<QLineEdit *>(QStringLiteral("cari_isim"));
        QVERIFY(isim);
        QCOMPARE(QApplication::focusWidget(), isim);
        QCOMPARE(grid(*form)->model()->rowCount(), 0); // nothing is queried before "Bul"

        yaz(isim, QStringLiteral("yıldız"));
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        QCOMPARE(grid(*form)->model()->rowCount(), 1);
        QCOMPARE(QApplication::focusWidget(), grid(*form));
        QTest::keyClick(grid(*form), Qt::Key_Return);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(!form->isVisible());
        QCOMPARE(form->ReturnValue, QStringLiteral("120.03"));
    }

    // Enter in a filter box runs "Bul"; in the grid it chooses the focused row.
    void enterSearchesInBoxesAndChoosesInGrid()
    {
        auto form = ac(TRehberTuru::rbCari);
        auto *il = form->findChild<QLineEdit *>(QStringLiteral("il"));
        yaz(il, QStringLiteral("izmir"));
        QTest::keyClick(il, Qt::Key_Return);
        QCOMPARE(grid(*form)->model()->rowCount(), 2);
        QVERIFY(form->isVisible());
        QTest::keyClick(grid(*form), Qt::Key_Down);
        QTest::keyClick(grid(*form), Qt::Key_Enter);
        QCOMPARE(form->ReturnValue, QStringLiteral("120.05"));
    }

    void tamamAndDoubleClickChoose()
    {
        auto form = ac(TRehberTuru::rbMarka);
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        QCOMPARE(grid(*form)->model()->rowCount(), 3);
        QTest::mouseClick(dugme(*form, "btnTamam"), Qt::LeftButton);
        QVERIFY(!form->ReturnValue.isEmpty());

        auto ikinci = ac(TRehberTuru::rbStok);
        yaz(ikinci->findChild<QLineEdit *>(QStringLiteral("stok_adi")), QStringLiteral("balata"));
        QTest::mouseClick(dugme(*ikinci, "btnBul"), Qt::LeftButton);
        QTableView *g = grid(*ikinci);
        const QRect hucre = g->visualRect(g->model()->index(0, 1));
        QCOMPARE(g->model()->rowCount(), 1);
        // The view acts on a double click only after a press on the same cell, as a mouse gives it.
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, hucre.center());
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, hucre.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, hucre.center());
        QCOMPARE(ikinci->ReturnValue, QStringLiteral("TRW-GDB1550"));
    }

    void cancelGivesEmptyText_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("İptal") << QStringLiteral("iptal");
        QTest::newRow("close box") << QStringLiteral("close");
    }
    void cancelGivesEmptyText()
    {
        QFETCH(QString, yol);
        auto form = ac(TRehberTuru::rbCari);
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        QCOMPARE(grid(*form)->model()->rowCount(), 5);
        if (yol == QLatin1String("escape"))
            QTest::keyClick(grid(*form), Qt::Key_Escape);
        else if (yol == QLatin1String("iptal"))
            QTest::mouseClick(dugme(*form, "btnIptal"), Qt::LeftButton);
        else
            form->close();
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QCOMPARE(form->ReturnValue, QString());
    }

    void choosingWithoutRowsDoesNothing()
    {
        auto form = ac(TRehberTuru::rbCari);
        QTest::mouseClick(dugme(*form, "btnTamam"), Qt::LeftButton);
        QVERIFY(form->isVisible());

        auto *isim = form->findChild<QLineEdit *>(QStringLiteral("cari_isim"));
        yaz(isim, QStringLiteral("bulunmayan"));
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        QCOMPARE(grid(*form)->model()->rowCount(), 0);
        QTest::keyClick(grid(*form), Qt::Key_Return);
        QTest::mouseClick(dugme(*form, "btnTamam"), Qt::LeftButton);
        QVERIFY(form->isVisible());
        QCOMPARE(form->ReturnValue, QString());
    }

    void anEmptyResultSaysSo()
    {
        auto form = ac(TRehberTuru::rbCari);
        auto *yok = form->findChild<QLabel *>(QStringLiteral("lblKayitYok"));
        QVERIFY(yok);
        QVERIFY(!yok->isVisible()); // nothing asked yet
        auto *isim = form->findChild<QLineEdit *>(QStringLiteral("cari_isim"));
        yaz(isim, QStringLiteral("bulunmayan"));
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        QVERIFY(yok->isVisible());
        QCOMPARE(yok->text(), QStringLiteral("Kayıt bulunamadı"));
        QVERIFY(grid(*form)->viewport()->rect().contains(yok->geometry()));
        isim->clear();
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        QVERIFY(!yok->isVisible());
    }

    void columnsFitTheirContentWithinTheGrid()
    {
        // The widest column of rbCari is the name; "Pls Kodu" (given 40) is wider as a caption.
        Statement(db(), QStringLiteral("UPDATE tb_carisabit SET cari_isim = 'ŞAHİN OTO YEDEK PARÇA SANAYİ VE TİCARET "
                                       "LİMİTED ŞİRKETİ KADIKÖY ŞUBESİ MERKEZ DEPO' WHERE cari_kod = '120.01'"))
            .exec();
        auto form = ac(TRehberTuru::rbCari);
        QTableView *g = grid(*form);
        QHeaderView *h = g->horizontalHeader();
        // Before any query the given widths fit as well: no sideways scrolling.
        QTRY_VERIFY(h->length() <= g->viewport()->width());
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        int toplam = 0;
        for (int c = 0; c < h->count(); ++c)
            toplam += h->sectionSize(c);
        QVERIFY2(toplam <= g->viewport()->width(), qPrintable(QString::number(toplam)));
        const int pls = 6; // "Pls Kodu"
        QVERIFY(h->sectionSize(pls) >= h->sectionSizeHint(pls));
        const int kod = 0;
        QVERIFY(h->sectionSize(kod) >= g->fontMetrics().horizontalAdvance(QStringLiteral("120.01")));
        // The long name is the one cut.
        QVERIFY(h->sectionSize(1) < g->fontMetrics().horizontalAdvance(g->model()->index(0, 1).data().toString()));
    }

    void fittedWidths_data()
    {
        QTest::addColumn<QList<int>>("wanted");
        QTest::addColumn<int>("room");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("all fit") << QList<int>{80, 200, 60} << 400 << QList<int>{80, 200, 60};
        QTest::newRow("widest cut") << QList<int>{80, 600, 60} << 400 << QList<int>{80, 260, 60};
        QTest::newRow("two wide share") << QList<int>{500, 80, 700} << 600 << QList<int>{260, 80, 260};
        QTest::newRow("no room") << QList<int>{100, 100} << 20 << QList<int>{40, 40};
    }
    void fittedWidths()
    {
        QFETCH(QList<int>, wanted);
        QFETCH(int, room);
        QFETCH(QList<int>, widths);
        QCOMPARE(sigdirilmisGenislikler(wanted, room), widths);
    }

    void queryErrorKeepsTheGridAndTheWindow()
    {
        auto form = ac(TRehberTuru::rbCari);
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        QCOMPARE(grid(*form)->model()->rowCount(), 5);
        form->Sorgu.fKisit = QStringLiteral("AND OLMAYAN_KOLON = 1");
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        QCOMPARE(m_hatalar.size(), 1);
        QVERIFY2(m_hatalar[0].contains(QStringLiteral("OLMAYAN_KOLON"), Qt::CaseInsensitive), qPrintable(m_hatalar[0]));
        QVERIFY(form->isVisible());
        QCOMPARE(grid(*form)->model()->rowCount(), 5);
    }

    // A pasted NUL in a filter box is refused with a sentence naming the box; nothing is
    // queried, the grid keeps its rows and no error window opens.
    void controlCharacterInAFilterIsRefused()
    {
        RecordingMessenger mesajlar;
        auto form = ac(TRehberTuru::rbCari);
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        QCOMPARE(grid(*form)->model()->rowCount(), 5);
        auto *il = form->findChild<QLineEdit *>(QStringLiteral("il"));
        il->setText(QStringLiteral("izmir") + QChar(0));
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        QCOMPARE(mesajlar.texts(), QStringList{DenetimKarakteriMesaji(QStringLiteral("İl"))});
        QCOMPARE(mesajlar.entries().first().kind, MessageKind::Attention);
        QVERIFY(m_hatalar.isEmpty());
        QCOMPARE(grid(*form)->model()->rowCount(), 5);
        QCOMPARE(QApplication::focusWidget(), il);
        il->setText(QStringLiteral("izmir"));
        QTest::mouseClick(dugme(*form, "btnBul"), Qt::LeftButton);
        QCOMPARE(grid(*form)->model()->rowCount(), 2);
    }

    void boxesAreStackedUnderTheirLabels()
    {
        auto form = ac(TRehberTuru::rbCari);
        const TRehberTanim &t = RehberTanimi(TRehberTuru::rbCari);
        QCOMPARE(form->windowTitle(), QStringLiteral("Cari Rehber"));
        // The designed width unless the screen is narrower; then the window fits the screen.
        const int ekran = form->screen()->availableGeometry().width();
        QCOMPARE(form->width(), qMin(950, ekran - 20));
        QVERIFY(form->frameGeometry().width() <= ekran);
        QTableView *g = grid(*form);
        QCOMPARE(g->model()->columnCount(), t.Kolonlar.size());
        for (int n = 0; n < t.Kolonlar.size(); ++n) {
            const TRehberKolon &k = t.Kolonlar[n];
            auto *kutu = form->findChild<QLineEdit *>(k.Alan);
            auto *etiket = form->findChild<QLabel *>(QStringLiteral("lbl") + k.Alan);
            QVERIFY2(kutu && etiket, qPrintable(k.Alan));
            QCOMPARE(kutu->y(), 58 + 44 * n);
            QCOMPARE(etiket->y(), 40 + 44 * n);
            QCOMPARE(etiket->text(), QStringLiteral("  ") + k.Baslik);
            QCOMPARE(g->model()->headerData(n, Qt::Horizontal).toString(), k.Baslik);
            // The given width unless the caption needs more, cut where the grid is too
            // narrow for all; the last column takes what is left of the grid.
            const int caption = g->horizontalHeader()->sectionSizeHint(n);
            if (n + 1 < t.Kolonlar.size())
                QVERIFY(g->columnWidth(n) <= qMax(k.Genislik, caption)
                        && g->columnWidth(n) >= qMin(k.Genislik, caption));
            else if (form->width() == 950) // on a narrower screen the grid scrolls instead
                QVERIFY(g->columnWidth(n) >= k.Genislik);
        }
    }

    void focusGoesToTheNamedBox_data()
    {
        QTest::addColumn<TRehberTuru>("tur");
        QTest::addColumn<QString>("kutu");
        QTest::newRow("rbCari") << TRehberTuru::rbCari << QStringLiteral("cari_isim");
        QTest::newRow("rbStok has none") << TRehberTuru::rbStok << QString();
        QTest::newRow("rbBekleyenSip, case differs") << TRehberTuru::rbBekleyenSip << QString();
        QTest::newRow("rbMusteriSiparis") << TRehberTuru::rbMusteriSiparis << QStringLiteral("TARIH");
        QTest::newRow("rbMarka") << TRehberTuru::rbMarka << QStringLiteral("MARKA");
    }
    void focusGoesToTheNamedBox()
    {
        QFETCH(TRehberTuru, tur);
        QFETCH(QString, kutu);
        auto form = ac(tur);
        auto *odak = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QCOMPARE(odak ? odak->objectName() : QString(), kutu);
    }

    void modalCallReturnsTheChoice()
    {
        QString baslik;
        rehberAcilincaCalistir([&baslik](TBaseRehberForm &f) {
            baslik = f.windowTitle();
            QTest::mouseClick(dugme(f, "btnBul"), Qt::LeftButton);
            QTest::keyClick(grid(f), Qt::Key_Return);
        });
        QCOMPARE(RehberSec(TRehberTuru::rbMusteri, db(), {QStringLiteral("AND KOSUL_KODU='K2'")}), QStringLiteral("120.03"));
        QCOMPARE(baslik, QStringLiteral("Cari Rehber"));

        rehberAcilincaCalistir([](TBaseRehberForm &f) { QTest::keyClick(&f, Qt::Key_Escape); });
        QString sonuc = QStringLiteral("önceki");
        TRehber(db()).RehberCreate(TRehberTuru::rbMarka, true, sonuc);
        QCOMPARE(sonuc, QString());
        QVERIFY(!acikRehber());
    }

    void hookAnswersWithoutAWindow()
    {
        TRehberTuru gelenTur = TRehberTuru::rbCari;
        QStringList gelenKisit{QStringLiteral("dokunulmadı")};
        bool pencereVardi = false;
        setRehberSecHookForTests([&](TRehberTuru tur, const QStringList &kisit) {
            gelenTur = tur;
            gelenKisit = kisit;
            pencereVardi = acikRehber() != nullptr;
            return QStringLiteral("120.04");
        });
        const QStringList kisit{QStringLiteral("AND PLASIYER_KODU='P02'"), QStringLiteral("AND il='BURSA'")};
        QCOMPARE(RehberSec(TRehberTuru::rbMusteriAcikSepet, db(), kisit), QStringLiteral("120.04"));
        QCOMPARE(gelenTur, TRehberTuru::rbMusteriAcikSepet);
        QCOMPARE(gelenKisit, kisit);
        QVERIFY(!pencereVardi);

        QString sonuc;
        TRehber(db()).RehberCreate(TRehberTuru::rbTamamlayici, false, sonuc, nullptr);
        QCOMPARE(gelenTur, TRehberTuru::rbTamamlayici);
        QCOMPARE(gelenKisit, QStringList());
    }

    void excelItemCallsTheInstalledExport()
    {
        auto form = ac(TRehberTuru::rbMarka);
        auto *excel = grid(*form)->findChild<QAction *>(QStringLiteral("mnuExcelAktar"));
        QVERIFY(excel);
        QCOMPARE(excel->text(), QStringLiteral("Excel'e Aktar"));
        QVERIFY(!excel->isEnabled());
        form->hide();

        QAbstractItemView *aktarilan = nullptr;
        setRehberExcelAktar([&aktarilan](QAbstractItemView *g) { aktarilan = g; });
        form->show();
        QVERIFY(excel->isEnabled());
        excel->trigger();
        QCOMPARE(aktarilan, grid(*form));
    }
};

QTEST_MAIN(TestRehberForm)
#include "tst_rehberform.moc"
