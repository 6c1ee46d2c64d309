/*
 * Tests equivalents and complementary groups end to end. It covers the search page's double-click
 * routing, the stored procedures that list a group, ordering from the equivalents window, the
 * maintenance windows, and the free functions that make and leave groups. A shared fixture seeds
 * five items, and Sayfa wraps a dealer's search page whose modal dialogs are recorded by object
 * name instead of run. Message boxes go to a RecordingMessenger, so their texts and answers are
 * checked without interaction. The same executable also serves as a child process: main recognises
 * --make-group and runs makeGroup, so the concurrency test can step two writers through stdin and
 * stdout.
 */
#include "AppError.h"
#include "AramaSonucModel.h"
#include "EmbeddedServer.h"
#include "Messages.h"
#include "MuadilIslemleri.h"
#include "SepetVeri.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TestDatabase.h"
#include "TfrmAramaSayfasi.h"
#include "TfrmMuadilSiparis.h"
#include "TfrmStokMuadil.h"
#include "TfrmTamamlayici.h"
#include "TfrmTamamlayiciUrun.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Runs a statement whose result is not read; used for fixture setup and for edits inside tests.
void exec(Connection &db, const QString &sql)
{
    Statement q(db, sql);
    q.exec();
}

// Collects one named column from every row as text, in result order, which is why counts compare
// as "3" and quantities as "8.0"; callers comparing several rows add ORDER BY.
QStringList column(Connection &db, const QString &sql, const QString &name)
{
    Statement q(db, sql);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.text(name);
    return out;
}

// Group 41: an item out of stock (MHL-1) and two equivalents, one in stock (BSH-1, minimum 4)
// and one without stock (FEB-1). MHL-1 is also in the complementary group "Yağ bakımı".
void katalog(Connection &db)
{
    // MUADILID 41 joins the three filters, and 0 leaves VAL-7 and CAS-5 without a group; 41 is the
    // largest id here, so a new group gets 42. BR1_PAYDA 4 on BSH-1 is the multiple the
    // equivalents window enforces.
    exec(db, QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, SATIS_FIAT1, "
                            "KDV_ORANI, BR1_PAYDA, MUADILID) VALUES "
                            "('MHL-1', 'YAĞ FİLTRESİ', 'OE-1', 'MAHLE', 100, 20, 1, 41), "
                            "('BSH-1', 'YAĞ FİLTRESİ', 'OE-1', 'BOSCH', 110, 20, 4, 41), "
                            "('FEB-1', 'YAĞ FİLTRESİ', 'OE-1', 'FEBI', 90, 20, 1, 41), "
                            "('VAL-7', 'KARTER TAPASI', 'OE-7', 'VALEO', 15, 20, 1, 0), "
                            "('CAS-5', 'MOTOR YAĞI', 'OE-5', 'CASTROL', 600, 20, 1, 0)"));
    // Only BSH-1 and VAL-7 get incoming movements ('G'); these give BSH-1 its balance of 30 and
    // put it first in ap_MuadilStok.
    exec(db, QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, DEPO_KODU, STHAR_GCKOD, STHAR_GCMIK) VALUES "
                            "('BSH-1', 1, 'G', 30), ('VAL-7', 1, 'G', 5)"));
    // Shelf and extra fields for BSH-1, which ap_HizliStok returns as KULL1S and KULL8S.
    exec(db, QStringLiteral("INSERT INTO TBLSTSABITEK (STOK_KODU, KULL1S, KULL8S) VALUES ('BSH-1', 'RAF-A3', 'X8')"));
    // The first group gets id 1, which the complementary tests address directly.
    exec(db, QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES ('Yağ bakımı')"));
    exec(db, QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES "
                            "(1, 'MHL-1'), (1, 'VAL-7'), (1, 'CAS-5')"));
}

// A dealer's search page on the fixture.
struct Sayfa {
    // Members are built in declaration order, so the messenger exists before the database and the
    // page. page, declared after db, is destroyed first, while the connection it was given is
    // still open.
    RecordingMessenger mesajlar;
    TestDatabase db;
    TProgramUser user;
    TProperties profile;
    std::unique_ptr<TfrmAramaSayfasi> page;
    QStringList acilanlar; // the modal windows the page opened

    Sayfa()
    {
        katalog(db.connection());
        user.CariKodu = QStringLiteral("120.01");
        // A dealer who may search: "H" marks a non-salesman.
        user.Plasiyermi = QStringLiteral("H");
        user.Aramayapsin = true;
        page = std::make_unique<TfrmAramaSayfasi>(db.connection(), user, profile);
        // Replaces the page's modal runner so that no dialog blocks: each dialog's object name is
        // recorded, and Rejected is returned as if the user cancelled.
        page->modalCalistir = [this](QDialog &d) {
            acilanlar << d.objectName();
            return int(QDialog::Rejected);
        };
    }

    // Types into the quick search box and runs the search, which refills the page's model.
    void bul(const QString &metin)
    {
        page->findChild<QLineEdit *>(QStringLiteral("edtHizliArama"))->setText(metin);
        page->Bul();
    }
    // Returns the model row of a stock code, or -1; codes are unique in the fixture, so the first
    // match is the only one.
    int satir(const QString &kod) const
    {
        for (int r = 0; r < page->model()->rowCount(); ++r)
            if (page->model()->alan(r, QStringLiteral("stok_kodu")).toString() == kod)
                return r;
        return -1;
    }
    // Set form, for checks where the search's row order is not asserted.
    QSet<QString> kodKumesi() const
    {
        const QStringList k = kodlar();
        return QSet<QString>(k.begin(), k.end());
    }
    QStringList kodlar() const
    {
        QStringList out;
        for (int r = 0; r < page->model()->rowCount(); ++r)
            out << page->model()->alan(r, QStringLiteral("stok_kodu")).toString();
        return out;
    }
};

} // namespace

class TestMuadil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The column of the double-clicked cell decides; the picture only for a row with pictures.
    void doubleClickRoutesByColumn_data()
    {
        // Each row names the field of the double-clicked column, whether the item has a picture,
        // and the expected outcome: "resim" for a picture, a window's object name, "sepet" for a
        // basket add, or empty for nothing.
        QTest::addColumn<QString>("alan");
        QTest::addColumn<int>("img");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("picture with pictures") << "IMG" << 1 << "resim";
        QTest::newRow("picture without") << "IMG" << 0 << "";
        QTest::newRow("catalogue picture") << "STOK_IMG" << 1 << "resim";
        QTest::newRow("equivalents") << "muadil" << 0 << "TfrmMuadilSiparis";
        QTest::newRow("complementary") << "tamamlayici" << 0 << "TfrmTamamlayiciUrun";
        QTest::newRow("code") << "stok_kodu" << 1 << "sepet";
        QTest::newRow("name") << "stok_adi" << 0 << "sepet";
        QTest::newRow("balance") << "stok_bakiye" << 1 << "sepet";
    }
    void doubleClickRoutesByColumn()
    {
        QFETCH(QString, alan);
        QFETCH(int, img);
        QFETCH(QString, beklenen);
        Sayfa s;
        exec(s.db.connection(), QStringLiteral("UPDATE tb_stoksabit SET MUADILID = 0 WHERE STOK_KODU = 'VAL-7'"));
        QStringList olanlar;
        // Forces the separate equivalents window, so the muadil column opens TfrmMuadilSiparis
        // instead of searching in the grid.
        s.page->muadilAyriEkran = [] { return true; };
        // Captures picture requests as code and name instead of opening a viewer.
        s.page->resimGoster = [&](const QString &kod, const QString &ad) { olanlar << "resim:" + kod + ":" + ad; };
        // sepeteEkle carries the stock code and a source, expected to be "liste" for a grid
        // double-click.
        QSignalSpy sepet(s.page.get(), &TfrmAramaSayfasi::sepeteEkle);
        AramaSonucModel *m = s.page->model();
        // STOK_IMG is not among the default fields, so column 0 is pointed at it before the column
        // index is looked up.
        if (alan == QLatin1String("STOK_IMG"))
            m->setKolonAlani(0, QStringLiteral("STOK_IMG"));
        const int kolon = m->kolon(alan);
        QVERIFY(kolon >= 0);
        if (img == 1) // a picture of the item makes the server send IMG 1
            exec(s.db.connection(), QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI, SIRA) "
                                                   "VALUES ('MHL-1', 'MHL-1.png', x'00', 1)"));
        s.bul(QStringLiteral("MHL-1"));
        const int row = s.satir(QStringLiteral("MHL-1"));
        QVERIFY(row >= 0);
        s.page->grid()->setCurrentIndex(m->index(row, kolon));
        s.page->hucreCiftTiklandi(m->index(row, kolon));

        if (beklenen == QLatin1String("resim")) {
            QCOMPARE(olanlar, QStringList{QStringLiteral("resim:MHL-1:YAĞ FİLTRESİ")});
        } else if (beklenen == QLatin1String("sepet")) {
            QCOMPARE(sepet.size(), 1);
            QCOMPARE(sepet[0][0].toString(), QStringLiteral("MHL-1"));
            QCOMPARE(sepet[0][1].toString(), QStringLiteral("liste"));
        } else if (!beklenen.isEmpty()) {
            QCOMPARE(s.acilanlar, QStringList{beklenen});
        }
        // These negative checks make each route fire alone: no picture, basket add or window
        // besides the expected one.
        if (beklenen != QLatin1String("resim"))
            QVERIFY(olanlar.isEmpty());
        if (beklenen != QLatin1String("sepet"))
            QCOMPARE(sepet.size(), 0);
        if (beklenen.isEmpty() || beklenen == QLatin1String("resim") || beklenen == QLatin1String("sepet"))
            QVERIFY(s.acilanlar.isEmpty());
    }

    // An item without equivalents or complementary groups opens nothing.
    void noGroupNoWindow()
    {
        // CAS-5 has MUADILID 0, so asking for its equivalents or double-clicking its muadil cell
        // opens nothing. Once the complementary members are deleted, MHL-1 has no group either,
        // and its complementary request opens nothing.
        Sayfa s;
        s.page->muadilAyriEkran = [] { return true; };
        s.bul(QStringLiteral("CAS-5"));
        AramaSonucModel *m = s.page->model();
        const int row = s.satir(QStringLiteral("CAS-5"));
        s.page->grid()->setCurrentIndex(m->index(row, m->kolon(QStringLiteral("stok_kodu"))));
        QCOMPARE(m->alan(row, QStringLiteral("muadil")).toInt(), 0);
        s.page->muadilleriGoster();
        s.page->hucreCiftTiklandi(m->index(row, m->kolon(QStringLiteral("muadil"))));
        exec(s.db.connection(), QStringLiteral("DELETE FROM tb_tamamlayici_urundetay"));
        s.bul(QStringLiteral("MHL-1"));
        s.page->grid()->setCurrentIndex(m->index(s.satir(QStringLiteral("MHL-1")), 1));
        s.page->tamamlayicilariGoster();
        QVERIFY(s.acilanlar.isEmpty());
    }

    // Without MUADIL_AYRIEKRAN the group is searched in the main grid; the criteria are
    // cleared before and the hidden field after, and the history keeps nothing of it.
    void equivalentsAsASearch()
    {
        Sayfa s;
        s.bul(QStringLiteral("MHL-1"));
        AramaSonucModel *m = s.page->model();
        s.page->grid()->setCurrentIndex(m->index(s.satir(QStringLiteral("MHL-1")), 1));
        s.page->muadilleriGoster();
        // The three members of group 41 come back, with no order asserted.
        QCOMPARE(s.kodKumesi(),
                 (QSet<QString>{QStringLiteral("MHL-1"), QStringLiteral("BSH-1"), QStringLiteral("FEB-1")}));
        QVERIFY(s.page->findChild<QLineEdit *>(QStringLiteral("edtMuadil"))->text().isEmpty());
        QVERIFY(s.page->findChild<QLineEdit *>(QStringLiteral("edtHizliArama"))->text().isEmpty());
        QVERIFY(!s.page->vrtkontrol());
        QVERIFY(s.acilanlar.isEmpty());
    }

    // Double-clicking a complementary group searches its members; a code with a quote goes
    // with the quote doubled.
    void complementaryGroupSearchesItsMembers()
    {
        // tamamlayiciKriteri builds an IN-list text with a leading space and doubles each quote;
        // an empty list gives an empty string, so no criterion is added.
        QCOMPARE(tamamlayiciKriteri({QStringLiteral("A1"), QStringLiteral("B2")}), QStringLiteral(" ('A1','B2')"));
        QCOMPARE(tamamlayiciKriteri({QStringLiteral("O'1")}), QStringLiteral(" ('O''1')"));
        QCOMPARE(tamamlayiciKriteri({}), QString());

        Sayfa s;
        TfrmTamamlayiciUrun w(s.db.connection());
        w.stok_kodu = QStringLiteral("MHL-1");
        QString kriter;
        // The window's search callback is wired to the page here, standing in for the main window,
        // so both the criterion and the resulting grid can be checked.
        w.uyeleriAra = [&](const QString &k) {
            kriter = k;
            s.page->findChild<QLineEdit *>(QStringLiteral("edtTamamlayici"))->setText(k);
            s.page->Bul();
        };
        w.show();
        // MHL-1 belongs only to "Yağ bakımı", so the window lists one group.
        QCOMPARE(w.grid()->rowCount(), 1);
        QCOMPARE(w.grid()->item(0, 0)->text(), QStringLiteral("Yağ bakımı"));
        // Picking the group passes its members to the callback in the order they were inserted,
        // and accepts the window.
        w.grupSecildi(0);
        QCOMPARE(kriter, QStringLiteral(" ('MHL-1','VAL-7','CAS-5')"));
        QCOMPARE(s.kodKumesi(),
                 (QSet<QString>{QStringLiteral("MHL-1"), QStringLiteral("VAL-7"), QStringLiteral("CAS-5")}));
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // ap_MuadilStok lists the group with the customer's prices, members in stock first;
    // no group lists nothing.
    void equivalentsOfAGroup()
    {
        TestDatabase db;
        katalog(db.connection());
        // BSH-1 comes first as the only member with stock. Its cost is SATIS_FIAT1 110, and at
        // KDV_ORANI 20 the KDV-included cost is 110 × 1.20 = 132.
        Statement q(db.connection(), QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"));
        q.bindText(QStringLiteral("CARIKOD"), QStringLiteral("120.01"));
        q.bindText(QStringLiteral("MUADILID"), QStringLiteral("41"));
        q.bindBool(QStringLiteral("ISPLASIYER"), false);
        q.open();
        QCOMPARE(q.recordCount(), 3);
        QCOMPARE(q.text(QStringLiteral("STOK_KODU")), QStringLiteral("BSH-1"));
        QCOMPARE(q.text(QStringLiteral("STOK_DURUM")), QStringLiteral("1VAR"));
        QCOMPARE(q.number(QStringLiteral("STOK_BAKIYE")), 30.0);
        QCOMPARE(q.integer(QStringLiteral("br1_payda")), 4);
        QCOMPARE(q.number(QStringLiteral("NETMALIYET")), 110.0);
        QCOMPARE(q.number(QStringLiteral("KDVNETMALIYET")), 132.0);
        // These columns must exist even though their values are not compared.
        for (const char *c : {"IMG", "STOK_ADI", "MARKA", "URETICI_KODU", "br2_payda", "STOK_DURUM1", "STOK_DURUM2",
                              "STOK_BAKIYE1", "STOK_BAKIYE2"})
            QVERIFY2(q.hasColumn(QLatin1String(c)), c);

        // An id of 0, an empty id and a non-numeric id all give an empty result rather than an
        // error.
        for (const char *id : {"0", "", "x"}) {
            Statement none(db.connection(), QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"));
            none.bindText(QStringLiteral("CARIKOD"), QStringLiteral("120.01"));
            none.bindText(QStringLiteral("MUADILID"), QLatin1String(id));
            none.bindBool(QStringLiteral("ISPLASIYER"), false);
            none.open();
            QVERIFY2(none.isEmpty(), id);
        }
    }

    void quickStockListForMaintenance()
    {
        TestDatabase db;
        katalog(db.connection());
        // ap_HizliStok filters by text, brand and group id; with all three empty it returns
        // nothing.
        const auto hizli = [&](const QString &metin, const QString &marka, const QString &muadil) {
            Statement q(db.connection(), QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"));
            q.bindText(QStringLiteral("METIN"), metin);
            q.bindText(QStringLiteral("MARKA"), marka);
            q.bindText(QStringLiteral("MUADILID"), muadil);
            q.open();
            return q.result();
        };
        const ResultSet byGroup = hizli({}, {}, QStringLiteral("41"));
        QCOMPARE(byGroup.rows.size(), 3);
        const ResultSet bosch = hizli(QStringLiteral("YAĞ FİLTRESİ"), QStringLiteral("BOSCH"), {});
        QCOMPARE(bosch.rows.size(), 1);
        // ResultSet rows hold values by position, so each column is found by its name in columns.
        const auto deger = [&](const char *c) { return bosch.rows[0][bosch.columns.indexOf(QLatin1String(c))]; };
        QCOMPARE(deger("STOK_KODU").toString(), QStringLiteral("BSH-1"));
        QCOMPARE(deger("STOK_BAKIYE").toDouble(), 30.0);
        QCOMPARE(deger("SATIS1").toDouble(), 110.0);
        QCOMPARE(deger("MUADIL_KOD").toInt(), 41);
        QCOMPARE(deger("KULL1S").toString(), QStringLiteral("RAF-A3"));
        QCOMPARE(deger("KULL8S").toString(), QStringLiteral("X8"));
        QVERIFY(hizli({}, {}, {}).rows.isEmpty());
    }

    // The row button: 10 with a minimum of 4 is refused with the message, 8 adds a row of 8
    // and closes, 0 does nothing at all.
    void orderFromTheEquivalentsWindow_data()
    {
        QTest::addColumn<int>("miktar");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<bool>("eklendi");
        QTest::newRow("not a multiple") << 10 << QStringList{MuadilKatMesaji} << false;
        QTest::newRow("a multiple") << 8 << QStringList{} << true;
        QTest::newRow("zero") << 0 << QStringList{} << false;
    }
    void orderFromTheEquivalentsWindow()
    {
        QFETCH(int, miktar);
        QFETCH(QStringList, mesajlar);
        QFETCH(bool, eklendi);
        RecordingMessenger recorder;
        TestDatabase db;
        katalog(db.connection());
        // A dealer window (salesman flag false) for customer 120.01, listing group 41 once shown.
        TfrmMuadilSiparis w(db.connection(), QStringLiteral("120.01"), false);
        w.fMuadilID = QStringLiteral("41");
        // The main window's insert, for a dealer on terminal 2.
        QList<QPair<QString, double>> eklenen;
        // The window only validates and calls this hook. The insert into tb_sepet happens here,
        // for customer 120.01 with "H", an empty value and terminal 2.
        w.sepeteSatirEkle = [&](const QString &kod, double m) {
            eklenen.append({kod, m});
            SepetYazim yazim;
            yazim.stokKodu = kod;
            yazim.miktar = m;
            sepeteSatirEkle(db.connection(), {QStringLiteral("120.01"), QStringLiteral("H"), QString(), 2}, yazim);
        };
        w.show();
        QTableWidget *g = w.grid();
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->item(0, TfrmMuadilSiparis::kStokKodu)->text(), QStringLiteral("BSH-1"));
        QCOMPARE(g->item(0, TfrmMuadilSiparis::kMinSip)->text(), QStringLiteral("4"));
        // These casts rely on the window putting a spin box in the quantity column and a button in
        // the add column.
        static_cast<QSpinBox *>(g->cellWidget(0, TfrmMuadilSiparis::kMiktar))->setValue(miktar);
        static_cast<QPushButton *>(g->cellWidget(0, TfrmMuadilSiparis::kEkle))->click();

        // 10 is not a multiple of BSH-1's 4, so the message appears and nothing is added; 8 = 2 ×
        // 4 passes; 0 is dropped without a message.
        QCOMPARE(recorder.texts(), mesajlar);
        // Each basket row is flattened into one '/'-joined string: customer, code, quantity,
        // terminal, kayit_id and cep_isk.
        const QStringList sepet = column(db.connection(),
                                         QStringLiteral("SELECT cari_kodu || '/' || stok_kodu || '/' || miktar || '/' || "
                                                        "terminal_no || '/' || kayit_id || '/' || cep_isk AS R FROM tb_sepet"),
                                         QStringLiteral("R"));
        QCOMPARE(sepet, eklendi ? QStringList{QStringLiteral("120.01/BSH-1/8.0/2/120.01/0.0")} : QStringList{});
        if (eklendi) {
            QCOMPARE(eklenen, (QList<QPair<QString, double>>{{QStringLiteral("BSH-1"), 8.0}}));
            QVERIFY(!w.isVisible());
        } else {
            QVERIFY(eklenen.isEmpty());
            QVERIFY(w.isVisible());
            // After a refusal the current cell returns to the quantity column, so the user can
            // correct the number.
            QCOMPARE(g->currentColumn(), int(TfrmMuadilSiparis::kMiktar));
        }
    }

    // Joining makes one new group from the largest id; the others of the old group keep it.
    void newGroupTakesTheNextId()
    {
        TestDatabase db;
        katalog(db.connection());
        // 41 is the largest MUADILID, so the new group is 42; MHL-1 moves to it, while BSH-1 and
        // FEB-1 stay in 41.
        QCOMPARE(muadilYap(db.connection(), {QStringLiteral("MHL-1"), QStringLiteral("VAL-7"), QStringLiteral("CAS-5")}), 42);
        QCOMPARE(column(db.connection(), QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit WHERE MUADILID = 42 ORDER BY 1"),
                        QStringLiteral("STOK_KODU")),
                 (QStringList{QStringLiteral("CAS-5"), QStringLiteral("MHL-1"), QStringLiteral("VAL-7")}));
        QCOMPARE(column(db.connection(), QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit WHERE MUADILID = 41 ORDER BY 1"),
                        QStringLiteral("STOK_KODU")),
                 (QStringList{QStringLiteral("BSH-1"), QStringLiteral("FEB-1")}));
        // Leaving a group sets the item's MUADILID back to 0.
        muadildenCikar(db.connection(), {QStringLiteral("VAL-7")});
        QCOMPARE(column(db.connection(), QStringLiteral("SELECT MUADILID FROM tb_stoksabit WHERE STOK_KODU = 'VAL-7'"),
                        QStringLiteral("MUADILID")),
                 QStringList{QStringLiteral("0")});
    }

    // The maintenance window: the group id list, then the selected rows joined after "Evet".
    void equivalentMaintenanceWindow()
    {
        RecordingMessenger recorder;
        TestDatabase db;
        katalog(db.connection());
        TfrmStokMuadil w(db.connection());
        w.show();
        // The window lists nothing until an id is entered and Bul runs.
        QCOMPARE(w.grid()->rowCount(), 0); // nothing asked, nothing listed
        w.findChild<QLineEdit *>(QStringLiteral("edtMuadilId"))->setText(QStringLiteral("41"));
        w.Bul();
        QCOMPARE(w.grid()->rowCount(), 3);
        w.grid()->selectRow(0);
        // Rows 0 and 2 are selected, so seciliStoklar returns two codes; they are sorted to
        // compare with the ORDER BY result.
        w.grid()->selectionModel()->select(w.grid()->model()->index(2, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QStringList sirali = w.seciliStoklar();
        QCOMPARE(sirali.size(), 2);
        sirali.sort();
        // Answering no to the confirmation leaves all three items in 41, but the question is still
        // recorded.
        recorder.answerNext(false);
        w.seciliMuadilYap();
        QCOMPARE(column(db.connection(), QStringLiteral("SELECT COUNT(*) AS N FROM tb_stoksabit WHERE MUADILID = 41"),
                        QStringLiteral("N")),
                 QStringList{QStringLiteral("3")});
        recorder.answerNext(true);
        w.seciliMuadilYap();
        QCOMPARE(recorder.texts(), (QStringList{QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz"),
                                                QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz"),
                                                QStringLiteral("Seçilen stoklar muadil yapıldı..")}));
        QCOMPARE(column(db.connection(), QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit WHERE MUADILID = 42 ORDER BY 1"),
                        QStringLiteral("STOK_KODU")),
                 sirali);
        QCOMPARE(w.grid()->rowCount(), 1); // searched again: one left in group 41
    }

    // Two back-office users making a group at the same moment, each in a process of its own:
    // the second asks for an id while the first has taken one and not yet written it.
    void groupIdsUniqueUnderConcurrentWriters()
    {
        TestDatabase db;
        katalog(db.connection());
        // The test binary itself is started with --make-group, the database's connection text and
        // two codes; main sends such a call to makeGroup.
        const auto baslat = [&](const char *a, const char *b) {
            auto *p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--make-group"), db.connectionText(),
                                                               QLatin1String(a), QLatin1String(b)});
            return p;
        };
        // The first child is released once, takes its id, prints "took N" and then blocks, holding
        // the id unwritten.
        QProcess *ilk = baslat("MHL-1", "VAL-7");
        QVERIFY(ilk->waitForStarted(30000));
        ilk->write("go\n");
        QVERIFY(ilk->waitForReadyRead(30000));
        const QByteArray ilkAldi = ilk->readLine().trimmed();
        QVERIFY2(ilkAldi.startsWith("took "), ilkAldi.constData());
        // The first holds its id; the second starts and is let through at once.
        QProcess *ikinci = baslat("CAS-5", "FEB-1");
        QVERIFY(ikinci->waitForStarted(30000));
        // The second child gets both of its go lines at once, so only muadilYap itself can make it
        // wait for the first.
        ikinci->write("go\ngo\n");
        // Gives the second child time to reach muadilYap while the first still holds its id; then
        // the first is released.
        QTest::qWait(700);
        ilk->write("go\n");
        QStringList idler;
        for (QProcess *p : {ilk, ikinci}) {
            // A child may already have exited; otherwise wait for it.
            QVERIFY(p->state() == QProcess::NotRunning || p->waitForFinished(30000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            const QStringList satirlar = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            QVERIFY(!satirlar.isEmpty());
            // Only the last line counts: the first child's took line was already read, and the
            // second child's took line comes before its done line.
            idler << satirlar.last();
            delete p;
        }
        QCOMPARE(ilkAldi, QByteArray("took 42"));
        // Distinct ids, 42 for the first and 43 for the second, show the second did not reuse the
        // id the first was holding.
        QCOMPARE(idler, (QStringList{QStringLiteral("done 42"), QStringLiteral("done 43")}));
        QCOMPARE(column(db.connection(), QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit WHERE MUADILID = 43 ORDER BY 1"),
                        QStringLiteral("STOK_KODU")),
                 (QStringList{QStringLiteral("CAS-5"), QStringLiteral("FEB-1")}));
    }

    // The maintenance window posts what is typed into the new-item rows; a refused member
    // is not saved and not reported, a member without a group is.
    void complementaryMaintenanceWindow()
    {
        RecordingMessenger recorder;
        TestDatabase db;
        katalog(db.connection());
        TfrmTamamlayici w(db.connection());
        w.show();
        QTableWidget *uye = w.uyeGrid();
        // The window opens on group 1, whose three members plus an empty input row make four rows.
        QCOMPARE(w.aktifGrup(), 1);
        QCOMPARE(uye->rowCount(), 4); // three members and the new-item row
        // Writes into the first cell of the last row, which is the input row, and lets queued
        // reactions run before the checks.
        const auto yaz = [](QTableWidget *g, const QString &text) {
            g->item(g->rowCount() - 1, 0)->setText(text);
            QCoreApplication::processEvents();
        };
        // FEB-1 exists, so it is saved, its name is filled in, and a new input row is appended.
        yaz(uye, QStringLiteral("FEB-1"));
        QCOMPARE(uye->rowCount(), 5);
        QCOMPARE(uye->item(3, 1)->text(), QStringLiteral("YAĞ FİLTRESİ"));
        // YOK-1 is not an item: the cell is cleared, no row is added, nothing is saved and no
        // message appears.
        yaz(uye, QStringLiteral("YOK-1"));
        QCOMPARE(uye->rowCount(), 5);
        QVERIFY(uye->item(4, 0)->text().isEmpty());
        QCOMPARE(tamamlayiciUyeleri(db.connection(), 1).size(), 4);
        QVERIFY(recorder.texts().isEmpty());

        QTableWidget *grup = w.grupGrid();
        // A group typed into the group grid is saved and becomes current, leaving its member grid
        // with only the input row.
        yaz(grup, QStringLiteral("Fren seti"));
        QCOMPARE(grup->rowCount(), 3);
        QCOMPARE(grup->item(grup->currentRow(), 0)->text(), QStringLiteral("Fren seti"));
        QCOMPARE(uye->rowCount(), 1);
        // Moving to the group grid's empty input row leaves no saved group current, so a typed
        // member is refused with a message and the member count stays at 4.
        grup->setCurrentCell(grup->rowCount() - 1, 0);
        yaz(uye, QStringLiteral("VAL-7"));
        QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız...")});
        QCOMPARE(column(db.connection(), QStringLiteral("SELECT COUNT(*) AS N FROM tb_tamamlayici_urundetay"),
                        QStringLiteral("N")),
                 QStringList{QStringLiteral("4")});
    }

    // A member must name an existing item in at most 35 characters.
    void complementaryMemberRules_data()
    {
        // Each row gives a member code and whether adding it should succeed.
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("existing") << "VAL-7" << true;
        QTest::newRow("35 characters") << QString(35, u'A') << true;
        QTest::newRow("36 characters") << QString(36, u'A') << false;
        QTest::newRow("unknown") << "YOK-1" << false;
        QTest::newRow("empty") << "" << false;
    }
    void complementaryMemberRules()
    {
        QFETCH(QString, kod);
        QFETCH(bool, kabul);
        TestDatabase db;
        katalog(db.connection());
        // Both long codes exist, so only the length decides.
        exec(db.connection(), QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU) VALUES ('%1'), ('%2')")
                                  .arg(QString(35, u'A'), QString(36, u'A')));
        // A new group gets an id above the fixture's 1; a name of only spaces is refused with 0.
        const int grup = tamamlayiciGrupEkle(db.connection(), QStringLiteral("Fren seti"));
        QVERIFY(grup > 1);
        QCOMPARE(tamamlayiciUyeEkle(db.connection(), grup, kod), kabul);
        QCOMPARE(tamamlayiciUyeleri(db.connection(), grup), kabul ? QStringList{kod} : QStringList{});
        QCOMPARE(tamamlayiciGrupEkle(db.connection(), QStringLiteral("  ")), 0);
    }
};

// A child process of groupIdsUniqueUnderConcurrentWriters: waits for "go", makes one group
// of the two items, and once it has its id reports it and waits for "go" again.
static int makeGroup(const QString &connectionText, const QString &a, const QString &b)
{
    // The child opens its own connection from the text the parent passed, because a separate
    // process cannot share the parent's Connection.
    installEmbeddedEngine();
    Connection c(QStringLiteral("child"));
    c.open(connectionText);
    char go[8];
    // Exit code 2 if stdin closes before the first go.
    if (!std::fgets(go, sizeof go, stdin))
        return 2;
    // The callback runs once muadilYap holds an id and before it is written. Flushing lets the
    // parent read the took line at once, and the second fgets keeps the id held until the parent
    // sends go again; a closed stdin exits with 2.
    const int id = muadilYap(c, {a, b}, [&](int alinan) {
        std::printf("took %d\n", alinan);
        std::fflush(stdout);
        if (!std::fgets(go, sizeof go, stdin))
            std::exit(2);
    });
    // stdout is flushed when the process exits normally, so the done line reaches the parent.
    std::printf("done %d\n", id);
    return 0;
}

int main(int argc, char **argv)
{
    // Exactly five arguments starting with --make-group select the child path, which runs under a
    // QCoreApplication without widgets.
    if (argc == 5 && qstrcmp(argv[1], "--make-group") == 0) {
        QCoreApplication app(argc, argv);
        try {
            return makeGroup(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
        } catch (const AppError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
    }
    // The tests build widgets, so this path needs a QApplication; QTest then runs every private
    // slot of TestMuadil.
    QApplication app(argc, argv);
    TestMuadil test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_muadil.moc"
