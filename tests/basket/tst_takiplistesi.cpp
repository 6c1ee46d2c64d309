/*
 * Tests the stock watch list end to end: takipGelenler picks the watched items that have arrived,
 * TfrmTakipListesi and takiptenSepete move ticked rows into the basket, and TfrmTakipListesiEkle
 * adds an item. It also covers the timed check that TakipListesiBaglayici runs in the main window.
 * Veri seeds five stock items, stock receipts for four of them and a non-salesman user at terminal
 * 2, and catches error windows into hatalar. Pencere adds the tabs, balance grid, check button and
 * hourly timer. It routes each modal dialog through modalCalistir, so a test counts openings and
 * runs a script against the dialog without an event loop.
 */
#include "DemoWatch.h"
#include "ListeModeli.h"
#include "ErrorHandler.h"
#include "Messages.h"
#include "Process.h"
#include "SepeteUrunEkle.h"
#include "SiparisEkleKurallari.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TakipListesiBaglayici.h"
#include "TakipListesiVeri.h"
#include "TestDatabase.h"
#include "TfrmAramaSayfasi.h"
#include "TfrmHata.h"
#include "TfrmTakipListesi.h"
#include "TfrmTakipListesiEkle.h"
#include "TfrmTakipListesiSayfasi.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The watch list against the embedded central database: which watched items count as
// arrived, moving ticked arrivals into the basket under the basket's rules, adding an item,
// and the main window's check that must never overlap or nag.
namespace {

struct Veri {
    RecordingMessenger mesajlar;
    TestDatabase db;
    TProgramUser user;
    // Holds the fHata text of each error window the presenter below receives.
    QStringList hatalar;

    Veri()
    {
        user.CariKodu = QStringLiteral("120.01");
        user.KullaniciKodu = QStringLiteral("120.01");
        user.Plasiyermi = QStringLiteral("H");
        user.TerninalNo = 2;
        // In stock: VAR1, VAR2, MIN5 (sold in fives), SIFIR (no price). Out of stock: YOK1.
        exec("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, MARKA, OLCU_BR1, BR1_PAYDA, BR2_PAYDA, SATIS_FIAT1, "
             "KDV_ORANI, ASGARI_STOK) VALUES "
             "('VAR1', 'FREN BALATASI', 'Bosch', 'ADET', 1, 1, 50, 20, 0), "
             "('VAR2', 'YAĞ FİLTRESİ', 'Mann', 'ADET', 1, 1, 20, 20, 0), "
             "('MIN5', 'BUJİ', 'NGK', 'ADET', 5, 1, 40, 20, 0), "
             "('SIFIR', 'FİYATSIZ PARÇA', 'Febi', 'ADET', 1, 1, 0, 20, 0), "
             "('YOK1', 'AMORTİSÖR', 'Sachs', 'ADET', 2, 1, 300, 20, 5)");
        // Each in-stock item gets a receipt of 50; YOK1 gets none, so it starts out of stock.
        for (const char *kod : {"VAR1", "VAR2", "MIN5", "SIFIR"})
            exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_GCKOD, STHAR_HTUR, STHAR_GCMIK, STHAR_TARIH) "
                                "VALUES ('%1', 'A1', 'G', 'H', 50, '2026-01-05')")
                     .arg(QLatin1String(kod)));
        // Error windows are collected instead of shown; the destructor clears the presenter,
        // because it refers to this fixture.
        setErrorWindowPresenter([this](TfrmHata &w) { hatalar << w.fHata; });
    }
    ~Veri() { setErrorWindowPresenter({}); }

    void exec(const QString &sql)
    {
        Statement q(db.connection(), sql);
        q.exec();
    }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // onay 1 writes the row already ticked; the customer defaults to the fixture user's.
    void izle(const char *kod, double miktar, int onay = 0, const char *cari = "120.01")
    {
        exec(QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, onay) VALUES ('%1', '%2', %3, %4)")
                 .arg(QLatin1String(cari), QLatin1String(kod))
                 .arg(miktar)
                 .arg(onay));
    }
    // Sorted by code, so comparisons do not depend on insertion order.
    QStringList izlenen(const char *cari = "120.01")
    {
        Statement q(db.connection(), QStringLiteral("SELECT STOK_KODU FROM tb_stoktakiplistesi WHERE CARI_KODU=:c ORDER BY STOK_KODU"));
        q.bindText(QStringLiteral("c"), QLatin1String(cari)).open();
        QStringList l;
        for (; !q.eof(); q.next())
            l << q.text(QStringLiteral("STOK_KODU"));
        return l;
    }
    // Each basket line is "code quantity kayit_id/terminal/plasiyermi discount", ordered by code
    // and then by insertion.
    QStringList sepet()
    {
        Statement q(db.connection(), QStringLiteral("SELECT stok_kodu, miktar, kayit_id, terminal_no, plasiyermi, cep_isk "
                                                    "FROM tb_sepet ORDER BY stok_kodu, inckeyno"));
        q.open();
        QStringList l;
        for (; !q.eof(); q.next())
            l << QStringLiteral("%1 %2 %3/%4/%5 %6")
                     .arg(q.text(QStringLiteral("stok_kodu")))
                     .arg(q.number(QStringLiteral("miktar")))
                     .arg(q.text(QStringLiteral("kayit_id")), q.text(QStringLiteral("terminal_no")),
                          q.text(QStringLiteral("plasiyermi")))
                     .arg(q.number(QStringLiteral("cep_isk")));
        return l;
    }
    // Finds stok_kodu by column name, then sorts the codes.
    QStringList gelenler()
    {
        const ResultSet r = takipGelenler(db.connection(), user.CariKodu);
        QStringList l;
        for (const QVariantList &satir : r.rows)
            l << satir.value(int(r.columns.indexOf(QStringLiteral("stok_kodu")))).toString();
        l.sort();
        return l;
    }
};

// The main window's parts the watch list plugs into.
struct Pencere : Veri {
    TProperties profile;
    QWidget pencere;
    QTabWidget *pgcWorkArea = new QTabWidget(&pencere);
    QWidget *tabArama = new QWidget;
    QTabWidget *pgcSiparis = new QTabWidget;
    QWidget *tabBos = new QWidget, *tabTakip = new QWidget;
    QTabWidget *pgcPlasiyer = new QTabWidget(&pencere);
    QTableView *bakiyeGrid = new QTableView(&pencere);
    QPushButton *btnDenetle = new QPushButton(&pencere);
    QTimer *timer = new QTimer(&pencere);
    TfrmAramaSayfasi *arama = nullptr;
    TakipListesiBaglayici *baglayici = nullptr;
    int acilan = 0;
    bool acikkenZamanlayici = true;
    std::function<void(TfrmTakipListesi &)> betik;

    Pencere()
    {
        // Gives the balance grid a popup menu as a child before the connector is built.
        new QMenu(bakiyeGrid);
        pgcWorkArea->addTab(tabArama, QStringLiteral("Arama"));
        pgcWorkArea->addTab(pgcSiparis, QStringLiteral("Sipariş"));
        pgcSiparis->addTab(tabBos, QStringLiteral("Onaylanmamış Siparişler"));
        pgcSiparis->addTab(tabTakip, QStringLiteral("Takip Edilecek Stok Listesi"));
        // One hour, so it never fires during a test; tests emit timeout or click the button
        // themselves.
        timer->setInterval(3600000);
        arama = new TfrmAramaSayfasi(db.connection(), user, profile, tabArama);
        baglayici = new TakipListesiBaglayici(db.connection(), user, *arama,
                                              {pgcWorkArea, pgcSiparis, pgcSiparis, tabTakip, pgcPlasiyer, bakiyeGrid,
                                               btnDenetle, timer},
                                              &pencere);
        // Counts openings, notes whether the timer ran at that moment, asks for a second check
        // from inside, runs betik on a watch dialog, and returns the dialog's result without
        // showing it.
        baglayici->modalCalistir = [this](QDialog &d) {
            ++acilan;
            acikkenZamanlayici = timer->isActive();
            // A check asked for while the dialog is open must not open a second one.
            baglayici->denetle();
            if (auto *t = qobject_cast<TfrmTakipListesi *>(&d); t && betik)
                betik(*t);
            return d.result();
        };
        // The check runs only while signed in; the destructor clears the global again.
        GirisYapildi = true;
        timer->start();
    }
    ~Pencere() { GirisYapildi = false; }
};

// Ticks or unticks every row with that code through the model; QVERIFY leaves the helper early if
// setData refuses.
void tikle(TfrmTakipListesi &d, const QString &kod, bool onay = true)
{
    TakipGelenModeli *m = d.model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->alan(r, QStringLiteral("stok_kodu")).toString() == kod)
            QVERIFY(m->setData(m->index(r, m->kolon(QStringLiteral("onay"))), onay ? Qt::Checked : Qt::Unchecked,
                               Qt::CheckStateRole));
}

// Returns the codes in model order.
QStringList satirlar(const TfrmTakipListesi &d)
{
    QStringList l;
    for (int r = 0; r < d.model()->rowCount(); ++r)
        l << d.model()->alan(r, QStringLiteral("stok_kodu")).toString();
    return l;
}

} // namespace

class TestTakipListesi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With a Turkish default, "1.000" reads as a thousand and "2,5" as a fraction in the quantity
    // test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // Only items now in stock (or critical) arrive; a delivery makes a watched item arrive,
    // and only the customer's own.
    void arrivalsFollowTheStock()
    {
        Veri v;
        v.izle("VAR1", 3);
        v.izle("YOK1", 3);
        v.izle("VAR2", 1, 0, "120.02");
        // YOK1 is out of stock and VAR2 belongs to another customer, so only VAR1 arrives.
        QCOMPARE(v.gelenler(), QStringList{QStringLiteral("VAR1")});

        // The demo delivery returns 1 and makes YOK1 arrive; the same call again returns 0.
        QCOMPARE(demoTakipTeslimati(v.db.connection(), QStringLiteral("120.01"), QDate(2026, 3, 2)), 1);
        QCOMPARE(v.gelenler(), (QStringList{QStringLiteral("VAR1"), QStringLiteral("YOK1")}));
        // Above its critical quantity of 5, so it is in stock, not critical.
        Statement q(v.db.connection(), QStringLiteral("SELECT stok_durum FROM VW_LISTE WHERE stok_kodu='YOK1'"));
        q.open();
        QCOMPARE(q.text(QStringLiteral("stok_durum")), QStringLiteral("1VAR"));
        QCOMPARE(demoTakipTeslimati(v.db.connection(), QStringLiteral("120.01"), QDate(2026, 3, 2)), 0);
    }

    // Ticked rows move one by one; a row the basket rules refuse is named and stays, on
    // the watch list and in the open dialog; unticked rows stay; nothing moves twice.
    void tickedRowsMoveUnderTheBasketRules()
    {
        Veri v;
        // VAR1 starts ticked and the other three unticked.
        v.izle("VAR1", 3, 1);
        v.izle("MIN5", 3); // not a multiple of 5
        v.izle("SIFIR", 2);
        v.izle("VAR2", 4);
        TfrmTakipListesi d(v.db.connection(), v.user, takipGelenler(v.db.connection(), v.user.CariKodu));
        QCOMPARE(d.model()->rowCount(), 4);
        tikle(d, QStringLiteral("MIN5"));
        tikle(d, QStringLiteral("SIFIR"));
        // The tick is on the watch-list row at once.
        Statement q(v.db.connection(), QStringLiteral("SELECT SUM(onay) AS n FROM tb_stoktakiplistesi"));
        q.open();
        // VAR1's 1 plus the two new ticks gives 3.
        QCOMPARE(q.integer(QStringLiteral("n")), 3);

        d.show();
        d.sepeteEkle();
        // Only VAR1 moves, with quantity 3, the user code, terminal 2, H and no discount; MIN5 and
        // SIFIR are refused and VAR2 was never ticked.
        QCOMPARE(v.sepet(), QStringList{QStringLiteral("VAR1 3 120.01/2/H 0")});
        QCOMPARE(v.izlenen(), (QStringList{QStringLiteral("MIN5"), QStringLiteral("SIFIR"), QStringLiteral("VAR2")}));
        QVERIFY(d.isVisible());
        QCOMPARE(satirlar(d), (QStringList{QStringLiteral("MIN5"), QStringLiteral("SIFIR"), QStringLiteral("VAR2")}));
        // All refusals come in one Attention message, each row named with its reason.
        QCOMPARE(v.mesajlar.entries().size(), 1);
        const QString mesaj = v.mesajlar.entries().first().text;
        QCOMPARE(v.mesajlar.entries().first().kind, MessageKind::Attention);
        QVERIFY(mesaj.contains(QLatin1String("MIN5: ") + SiparisEkleKurallari::minimumKatMesaji()));
        QVERIFY(mesaj.contains(QStringLiteral("SIFIR: ") + TSepeteEkleme::sifirFiyatMesaji()));
        QVERIFY(!mesaj.contains(QLatin1String("VAR1")));

        // Pressed again: the refused rows are refused again, nothing is added twice.
        d.sepeteEkle();
        QCOMPARE(v.sepet().size(), 1);

        // Untick the refused ones and tick the last: it moves and the dialog closes.
        v.mesajlar.clear();
        tikle(d, QStringLiteral("MIN5"), false);
        tikle(d, QStringLiteral("SIFIR"), false);
        tikle(d, QStringLiteral("VAR2"));
        d.sepeteEkle();
        QCOMPARE(v.sepet(), (QStringList{QStringLiteral("VAR1 3 120.01/2/H 0"), QStringLiteral("VAR2 4 120.01/2/H 0")}));
        QCOMPARE(v.izlenen(), (QStringList{QStringLiteral("MIN5"), QStringLiteral("SIFIR")}));
        QCOMPARE(v.mesajlar.texts(), QStringList{sepeteEklendiMesaji()});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // VAR1 on the first press and VAR2 on the last make 2.
        QCOMPARE(d.tasinan(), 2);
        QVERIFY(v.hatalar.isEmpty());
    }

    void nothingTickedKeepsTheDialogOpen()
    {
        Veri v;
        v.izle("VAR1", 3);
        TfrmTakipListesi d(v.db.connection(), v.user, takipGelenler(v.db.connection(), v.user.CariKodu));
        d.show();
        // VAR1 arrived but was not ticked.
        d.sepeteEkle();
        QCOMPARE(v.mesajlar.texts(), QStringList{onaySecilmediMesaji()});
        QVERIFY(d.isVisible());
        QVERIFY(v.sepet().isEmpty());
    }

    // A row another session moved meanwhile is not ordered a second time.
    void aRowMovedElsewhereIsNotOrderedAgain()
    {
        Veri v;
        v.izle("VAR1", 3, 1);
        TfrmTakipListesi d(v.db.connection(), v.user, takipGelenler(v.db.connection(), v.user.CariKodu));
        // Moves VAR1 directly with the dialog's own row key, as another session would.
        const TakipTasimaSonucu ilk =
            takiptenSepete(v.db.connection(), SepetOturum::of(v.user), {{d.model()->anahtar(0), QStringLiteral("VAR1"), 3}});
        QCOMPARE(ilk.tasinan.size(), 1);
        d.show();
        d.sepeteEkle();
        QCOMPARE(v.sepet().size(), 1);
        // The dialog then moves nothing, adds no second basket line and drops the row.
        QCOMPARE(d.model()->rowCount(), 0);
    }

    // A failing basket write leaves the watch-list row where it was.
    void aFailedMoveKeepsTheRow()
    {
        Veri v;
        v.izle("VAR1", 3, 1);
        // The trigger aborts every insert into tb_sepet.
        QVERIFY(QSqlQuery(v.db.connection().database())
                    .exec(QStringLiteral("CREATE TRIGGER sepet_dolu BEFORE INSERT ON tb_sepet "
                                         "BEGIN SELECT RAISE(ABORT, 'sepet kilitli'); END")));
        const ResultSet gelen = takipGelenler(v.db.connection(), v.user.CariKodu);
        // The move throws and the watch row remains.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 takiptenSepete(v.db.connection(), SepetOturum::of(v.user),
                                                {{gelen.rows[0][0].toLongLong(), QStringLiteral("VAR1"), 3}}));
        QCOMPARE(v.izlenen(), QStringList{QStringLiteral("VAR1")});
    }

    void addingChecksTheQuantityAndTheList_data()
    {
        QTest::addColumn<QString>("miktar");
        QTest::addColumn<bool>("yazilir");
        // Only positive whole numbers pass, Turkish thousands separator included.
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-3" << false;
        QTest::newRow("text") << "on" << false;
        QTest::newRow("fraction") << "2,5" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("whole") << "4" << true;
        QTest::newRow("thousands") << "1.000" << true;
    }
    void addingChecksTheQuantityAndTheList()
    {
        QFETCH(QString, miktar);
        QFETCH(bool, yazilir);
        Veri v;
        TfrmTakipListesiEkle d(v.db.connection(), v.user.CariKodu, QStringLiteral("YOK1"), QStringLiteral("AMORTİSÖR"));
        d.show();
        d.miktar()->setText(miktar);
        d.ekleTusu()->click();
        // A valid quantity writes the row and closes the dialog; an invalid one shows the message
        // and leaves it open.
        QCOMPARE(v.izlenen(), yazilir ? QStringList{QStringLiteral("YOK1")} : QStringList{});
        QCOMPARE(d.isVisible(), !yazilir);
        QCOMPARE(v.mesajlar.texts(), yazilir ? QStringList{} : QStringList{SiparisEkleKurallari::miktarGecersizMesaji()});
    }

    void anItemIsWatchedOnce()
    {
        Veri v;
        v.izle("YOK1", 2);
        TfrmTakipListesiEkle d(v.db.connection(), v.user.CariKodu, QStringLiteral("YOK1"), QStringLiteral("AMORTİSÖR"));
        d.show();
        d.miktar()->setText(QStringLiteral("6"));
        // The item is already watched: a message shows, the dialog closes without writing, and the
        // first row keeps its quantity of 2.
        d.ekleTusu()->click();
        QCOMPARE(v.mesajlar.texts(), QStringList{takipteVarMesaji()});
        QVERIFY(!d.isVisible());
        QVERIFY(!d.yazildi());
        Statement q(v.db.connection(), QStringLiteral("SELECT COUNT(*) AS n, MAX(MIKTAR) AS m FROM tb_stoktakiplistesi"));
        q.open();
        QCOMPARE(q.integer(QStringLiteral("n")), 1);
        QCOMPARE(q.number(QStringLiteral("m")), 2.0);
    }

    // The timer is off while a check runs, a second check meanwhile opens nothing, and the
    // timer runs again afterwards; without arrivals no dialog opens.
    void theCheckNeverOverlaps()
    {
        Pencere p;
        // With nothing watched no dialog opens and the timer keeps running.
        p.btnDenetle->click();
        QCOMPARE(p.acilan, 0);
        QVERIFY(p.timer->isActive());

        p.izle("VAR1", 3);
        p.izle("YOK1", 3);
        p.betik = [&](TfrmTakipListesi &d) { QCOMPARE(satirlar(d), QStringList{QStringLiteral("VAR1")}); };
        // Emits timeout directly, as the timer would.
        QMetaObject::invokeMethod(p.timer, "timeout", Qt::DirectConnection);
        // One dialog, although modalCalistir asked for another check while it was open.
        QCOMPARE(p.acilan, 1);
        // The timer was off while the dialog was open and is running again afterwards.
        QVERIFY(!p.acikkenZamanlayici);
        QVERIFY(p.timer->isActive());
        // Unticked arrivals come back at the next check.
        p.btnDenetle->click();
        QCOMPARE(p.acilan, 2);
    }

    // The balance list's popup opens the add dialog for its focused row; an empty list opens nothing.
    void theBalanceListOffersTheItem()
    {
        Pencere p;
        ListeModeli bakiye({{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu")},
                            {QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı")}});
        p.bakiyeGrid->setModel(&bakiye);
        QString acilan;
        // Reads the add dialog's code and name fields, then returns 0 instead of running it.
        p.baglayici->modalCalistir = [&](QDialog &d) {
            acilan = d.findChild<QLineEdit *>(QStringLiteral("edtStokKodu"))->text() + QLatin1Char('|')
                     + d.findChild<QLineEdit *>(QStringLiteral("edtUrunAdi"))->text();
            return 0;
        };
        QAction *a = p.bakiyeGrid->findChild<QAction *>(QStringLiteral("mnBakiyeTakipListesineEkle"));
        QVERIFY(a);
        a->trigger();
        // An empty list has no current row, so nothing opens.
        QVERIFY(acilan.isEmpty());
        bakiye.doldur({{QStringLiteral("stok_kodu"), QStringLiteral("stok_Adi")},
                       {{QStringLiteral("VAR1"), QStringLiteral("FREN BALATASI")},
                        {QStringLiteral("YOK1"), QStringLiteral("AMORTİSÖR")}}});
        p.bakiyeGrid->setCurrentIndex(bakiye.index(1, 0));
        a->trigger();
        QCOMPARE(acilan, QStringLiteral("YOK1|AMORTİSÖR"));
    }

    // A lost database ends the check silently and leaves the timer off: no message now and
    // none an hour later.
    void aFailingCheckIsSilentAndStopsTheTimer()
    {
        Pencere p;
        p.izle("VAR1", 3);
        // Without the table the check's query fails.
        p.exec("DROP TABLE tb_stoktakiplistesi");
        p.btnDenetle->click();
        QCOMPARE(p.acilan, 0);
        // The timer stays off, and neither a message nor an error window appears.
        QVERIFY(!p.timer->isActive());
        QVERIFY(p.mesajlar.entries().isEmpty());
        QVERIFY(p.hatalar.isEmpty());
    }

    // The order tab's page loads when shown and deletes a row after a yes; the salesman's
    // page lists only the salesman's customers.
    void pagesListAndDelete()
    {
        Pencere p;
        p.exec("INSERT INTO tb_carisabit (cari_kod, cari_isim, PLASIYER_KODU) VALUES "
               "('120.01', 'VELMORA OTO', 'P001'), ('120.02', 'KARSU YEDEK', 'P002')");
        p.izle("VAR1", 3);
        p.izle("YOK1", 2);
        p.izle("VAR2", 1, 0, "120.02");
        // Bringing the order tab and then the watch page forward loads it with the two rows of
        // customer 120.01.
        p.pgcWorkArea->setCurrentWidget(p.pgcSiparis);
        p.pgcSiparis->setCurrentWidget(p.tabTakip);
        TfrmTakipListesiSayfasi *s = p.baglayici->sayfa();
        QCOMPARE(s->model()->rowCount(), 2);
        s->grid()->setCurrentIndex(s->model()->index(1, 0));
        const QString silinen = s->model()->alan(1, QStringLiteral("stok_kodu")).toString();
        // Answered no, the row stays; answered yes, it leaves both the page and the table.
        p.mesajlar.answerNext(false);
        s->satirSil();
        QCOMPARE(s->model()->rowCount(), 2);
        p.mesajlar.answerNext(true);
        s->satirSil();
        QCOMPARE(s->model()->rowCount(), 1);
        QVERIFY(!p.izlenen().contains(silinen));

        TfrmTakipListesiKontrol *k = p.baglayici->kontrol();
        // The salesman code P002 limits the customer list to 120.02; cleared, both customers show
        // again.
        p.user.CariPlasiyerKodu = QStringLiteral("P002");
        k->yenile();
        QCOMPARE(k->model()->rowCount(), 1);
        QCOMPARE(k->model()->alan(0, QStringLiteral("cari_kod")).toString(), QStringLiteral("120.02"));
        p.user.CariPlasiyerKodu.clear();
        k->yenile();
        QCOMPARE(k->model()->rowCount(), 2);
    }
};

QTEST_MAIN(TestTakipListesi)
#include "tst_takiplistesi.moc"
