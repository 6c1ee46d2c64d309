/*
 * Tests the order approval page in two layers. The first is the pure siparisOnayUyarisi rule that
 * decides whether to jump to the last row, play a sound and show a message. The second is a
 * TfrmSiparisOnaySayfasi built over a seeded test database. The Sayfa fixture wires the page's
 * siparisAc, sesCal, bildirimGoster and sayfaOnde hooks to its own fields, so each test calls
 * yenile, siparisiAc or hataGoster and then reads what was opened, sounded or announced. A last
 * test checks that the shipping list stays closed until its girisYapildi hook reports a sign-in.
 */
#include "ListeModeli.h"
#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"
#include "TfrmSiparisOnaySayfasi.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <memory>

// Lets QTest::addColumn and QFETCH carry SiparisOnayUyarisi as a data column.
Q_DECLARE_METATYPE(SiparisOnayUyarisi)

namespace {

// An approval page on a fresh central database: order 1 waiting, 2 waiting and locked, 3 after
// a failed transfer, 4 already transferred.
struct Sayfa {
    // Members are destroyed in reverse order, so the page goes first, then the check boxes, the
    // database and the messenger.
    RecordingMessenger mesajlar;
    TestDatabase db;
    // The page reads these boxes by pointer. All three start ticked, and with kilit ticked the
    // locked order 2 is left out of the list.
    QCheckBox ses, mesaj, kilit;
    std::unique_ptr<TfrmSiparisOnaySayfasi> page;
    // Holds the order numbers passed to siparisAc; sesSayisi counts sesCal calls and bildirimler
    // keeps each announcement as "text/count".
    QList<int> acilan;
    int sesSayisi = 0;
    QStringList bildirimler;
    // Returned by sayfaOnde at each call, so a test can flip it between reloads.
    bool onde = false;

    Sayfa()
    {
        for (QCheckBox *c : {&ses, &mesaj, &kilit})
            c->setChecked(true);
        exec("INSERT INTO tb_carisabit (cari_kod, cari_isim) VALUES ('120.01', 'Şahin Oto'), ('120.02', 'Kaya Ltd')");
        // With kilit ticked only orders 1 and 3 are listed; unticking it adds 2, and order 4 never
        // appears in these tests.
        exec("INSERT INTO tb_siparis (siparis_no, cari_kodu, tarih, onaylanmis, kilitli, HATAACK) VALUES "
             "(1, '120.01', '2026-01-01 10:00:00.000', 'H', 'H', NULL), "
             "(2, '120.02', '2026-01-02 10:00:00.000', 'H', 'E', NULL), "
             "(3, '120.02', '2026-01-03 10:00:00.000', 'X', 'H', 'Cari kilitli'), "
             "(4, '120.01', '2026-01-04 10:00:00.000', 'E', 'H', NULL)");
        page = std::make_unique<TfrmSiparisOnaySayfasi>(db.connection(), &ses, &mesaj, &kilit);
        // Records the opened order and marks order 1 approved, so the reload after the detail
        // window no longer lists it.
        page->siparisAc = [this](int no) {
            acilan << no;
            exec("UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = 1");
        };
        page->sesCal = [this] { ++sesSayisi; };
        page->bildirimGoster = [this](const QString &metin, int adet) {
            bildirimler << metin + QLatin1Char('/') + QString::number(adet);
        };
        page->sayfaOnde = [this] { return onde; };
    }

    void exec(const char *sql) { Statement(db.connection(), QString::fromUtf8(sql)).exec(); }

    // Returns siparis_no for each model row in display order.
    QStringList siparisler() const
    {
        QStringList out;
        for (int r = 0; r < page->model()->rowCount(); ++r)
            out << page->model()->alan(r, QStringLiteral("siparis_no")).toString();
        return out;
    }

    // Makes the matching row current; if no row has that number, the current row stays as it was.
    void sec(int siparisNo)
    {
        for (int r = 0; r < page->model()->rowCount(); ++r)
            if (page->model()->alan(r, QStringLiteral("siparis_no")).toInt() == siparisNo)
                page->grid()->setCurrentIndex(page->model()->index(r, 0));
    }
};

} // namespace

class TestSiparisOnay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Only "away with rows" asks for anything: sonSatiraGit is then true whatever the boxes say,
    // and ses and mesaj follow the two boxes one to one.
    void silence_data()
    {
        QTest::addColumn<bool>("onde");
        QTest::addColumn<int>("satir");
        QTest::addColumn<bool>("ses");
        QTest::addColumn<bool>("mesaj");
        QTest::addColumn<SiparisOnayUyarisi>("beklenen");
        QTest::newRow("page in front, rows") << true << 3 << true << true << SiparisOnayUyarisi{};
        QTest::newRow("away, no rows") << false << 0 << true << true << SiparisOnayUyarisi{};
        QTest::newRow("away, both checked") << false << 2 << true << true << SiparisOnayUyarisi{true, true, true};
        QTest::newRow("away, sound only") << false << 2 << true << false << SiparisOnayUyarisi{true, true, false};
        QTest::newRow("away, message only") << false << 1 << false << true << SiparisOnayUyarisi{true, false, true};
        QTest::newRow("away, neither") << false << 1 << false << false << SiparisOnayUyarisi{true, false, false};
    }
    void silence()
    {
        QFETCH(bool, onde);
        QFETCH(int, satir);
        QFETCH(bool, ses);
        QFETCH(bool, mesaj);
        QFETCH(SiparisOnayUyarisi, beklenen);
        // Arguments are: page in front, row count, sound box, message box.
        const SiparisOnayUyarisi u = siparisOnayUyarisi(onde, satir, ses, mesaj);
        QCOMPARE(u.sonSatiraGit, beklenen.sonSatiraGit);
        QCOMPARE(u.ses, beklenen.ses);
        QCOMPARE(u.mesaj, beklenen.mesaj);
    }

    // The watch lists the waiting orders, announces the newest one while the user looks
    // elsewhere and keeps quiet while the page is in front.
    void watch()
    {
        Sayfa s;
        s.page->yenile();
        QCOMPARE(s.siparisler(), (QStringList{"1", "3"}));
        // Away with two rows: the current row moves to the last one, and the announcement carries
        // the last order's customer code and name with the row count 2.
        QCOMPARE(s.page->grid()->currentIndex().row(), 1);
        QCOMPARE(s.sesSayisi, 1);
        QCOMPARE(s.bildirimler, QStringList{"120.02 Kaya Ltd/2"});

        // Unticking kilit brings in the locked order; the page is in front, so no new sound or
        // announcement.
        s.kilit.setChecked(false);
        s.onde = true;
        s.page->yenile();
        QCOMPARE(s.siparisler(), (QStringList{"1", "2", "3"}));
        QCOMPARE(s.sesSayisi, 1);
        QCOMPARE(s.bildirimler.size(), 1);

        // A failing list is ignored; the next tick tries again.
        s.onde = false;
        // With the table renamed the list query fails, and yenile must neither sound nor let the
        // failure out.
        s.exec("ALTER TABLE tb_siparis RENAME TO tb_siparis_yok");
        s.page->yenile();
        QCOMPARE(s.sesSayisi, 1);
        s.exec("ALTER TABLE tb_siparis_yok RENAME TO tb_siparis");
        s.page->yenile();
        QCOMPARE(s.sesSayisi, 2);
    }

    // A locked order is refused with a message and the detail hook is never called.
    void openOrder()
    {
        Sayfa s;
        s.kilit.setChecked(false);
        s.onde = true;
        s.page->yenile();
        s.sec(2);
        s.page->siparisiAc();
        QCOMPARE(s.mesajlar.texts(), QStringList{"Sipariş Kilitlenmiş işlem yapamazsınız..."});
        QVERIFY(s.acilan.isEmpty());

        // Back from the detail window the main window is not active yet; the reload that
        // follows must not alert the user who just worked on the list.
        s.sec(1);
        s.onde = false;
        // The hook approves order 1, so the reload drops it; onde is false, yet no sound or
        // announcement may follow.
        const int sesOnce = s.sesSayisi;
        s.page->siparisiAc();
        QCOMPARE(s.acilan, QList<int>{1});
        QCOMPARE(s.siparisler(), (QStringList{"2", "3"})); // reloaded after the detail window
        QCOMPARE(s.sesSayisi, sesOnce);
        QVERIFY(s.bildirimler.isEmpty());
    }

    // "Hata  Göster" opens the order error window only for a failed transfer; "Tekrar Dene"
    // puts the order back to waiting.
    void showError()
    {
        Sayfa s;
        s.onde = true;
        s.page->yenile();
        QString gosterilen;
        // Queues a zero-delay timer that runs inside the modal dialog's event loop, reads the
        // memHATAACK memo and presses btnTekrarDene; with no modal open it does nothing.
        const auto kapat = [&] {
            QTimer::singleShot(0, [&] {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    gosterilen = w->findChild<QObject *>(QStringLiteral("memHATAACK"))->property("plainText").toString();
                    w->findChild<QPushButton *>(QStringLiteral("btnTekrarDene"))->click();
                }
            });
        };
        s.sec(1);
        kapat();
        s.page->hataGoster();
        // Order 1 has no failed transfer, so no dialog opens; processEvents spends the queued
        // timer here so it cannot touch the next step.
        QCoreApplication::processEvents();
        QVERIFY(gosterilen.isEmpty());

        s.sec(3);
        kapat();
        s.page->hataGoster();
        QCOMPARE(gosterilen, QStringLiteral("Cari kilitli"));
        // Row 1 is order 3, which Tekrar Dene put back to waiting.
        QCOMPARE(s.page->model()->alan(1, QStringLiteral("ONAYLANMIS")).toString(), QStringLiteral("H"));
    }

    void shippingListWaitsForSignIn()
    {
        RecordingMessenger mesajlar;
        TestDatabase db;
        Statement(db.connection(), QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_CARIKOD, STHAR_GCKOD, "
                                                  "STHAR_HTUR, STHAR_GCMIK) VALUES ('A', 'S1', '120.01', 'C', 'H', 2)"))
            .exec();
        TfrmSevkListesi liste(db.connection(), TfrmSevkListesi::Tur::SevkEdilemeyen);
        bool giris = false;
        liste.girisYapildi = [&] { return giris; };
        liste.yenile();
        // While girisYapildi returns false, yenile leaves the model closed; after sign-in the
        // single inserted line shows with its quantity 2 as KALANMIK.
        QVERIFY(!liste.model()->acik());
        giris = true;
        liste.yenile();
        QCOMPARE(liste.model()->rowCount(), 1);
        QCOMPARE(liste.model()->alan(0, QStringLiteral("KALANMIK")).toDouble(), 2.0);
    }
};

QTEST_MAIN(TestSiparisOnay)
#include "tst_siparisonay.moc"
