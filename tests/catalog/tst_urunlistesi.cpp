/*
 * Exercises TfrmBugunGiren, the arrivals list, against a test database on the embedded engine. The
 * Liste fixture inserts three stock cards and goods movements for A today and B yesterday, plus a
 * picture record for A. It also swaps the page's basket, picture and equivalent callbacks for
 * recorders. Tests set the date range through the page's own date editors and fetch with the
 * button or getir(). They then act on rows by emitting doubleClicked on the grid or pressing
 * Return, and compare what each callback received.
 */
#include "EmbeddedServer.h"
#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"
#include "UrunListesi.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// The arrivals list as a user drives it: the ten-day rule and where a double-click or
// Enter on a row goes.
namespace {

// Gives the midnight date-time text for the day `once` days before today; gun(0) is today, gun(1)
// is yesterday, matching the text form bound into STHAR_TARIH.
QString gun(int once)
{
    return QDate::currentDate().addDays(-once).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

struct Liste {
    RecordingMessenger mesajlar;
    TestDatabase db;
    // The page is built from db.connection(), so db must stay declared before sayfa; members are
    // constructed in declaration order.
    TfrmBugunGiren sayfa{db.connection()};
    QList<QPair<QString, QString>> sepet;
    QList<QPair<QStringList, int>> resimler;
    QStringList muadiller;

    Liste()
    {
        // A and X share MUADILID 7, so A has an equivalent; B's 0 gives it none, which the
        // rowActions test relies on.
        Connection &c = db.connection();
        // A arrived today and has a picture and an equivalent; B arrived yesterday, alone.
        Statement(c, QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, SATIS_FIAT1, MUADILID) VALUES "
                                    "('A', 'Fren balatası', 100, 7), ('X', 'Muadil', 90, 7), ('B', 'Yağ filtresi', 20, 0)"))
            .exec();
        // Only A gets a picture record, so B's picture cell has nothing to open.
        Statement(c, QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, SIRA) VALUES ('A', 'A.jpg', 1)")).exec();
        // One prepared statement is bound and run twice, once for A dated today and once for B
        // dated yesterday.
        Statement h(c, QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_TARIH, STHAR_FTIRSIP, "
                                      "STHAR_CARIKOD) VALUES (:s, 'G', 5, :t, '2', '320.01')"));
        h.bindText(QStringLiteral("s"), QStringLiteral("A")).bindText(QStringLiteral("t"), gun(0)).exec();
        h.bindText(QStringLiteral("s"), QStringLiteral("B")).bindText(QStringLiteral("t"), gun(1)).exec();
        sayfa.sepeteUrunEkle = [this](const QString &kod, const QString &kaynak) { sepet.append({kod, kaynak}); };
        sayfa.resimGoster = [this](const QList<ListeUrunu> &urunler, int secili) {
            QStringList kodlar;
            for (const ListeUrunu &u : urunler)
                kodlar << u.stokKodu + QLatin1Char('/') + u.stokAdi;
            resimler.append({kodlar, secili});
        };
        sayfa.muadilGoster = [this](const QString &kod) { muadiller << kod; };
    }
    void tarihler(const QDate &ilk, const QDate &son)
    {
        sayfa.findChild<QDateEdit *>(QStringLiteral("edtBaslangic"))->setDate(ilk);
        sayfa.findChild<QDateEdit *>(QStringLiteral("edtBitis"))->setDate(son);
    }
    // Rows are found by stock code instead of by position, because the test does not fix the
    // list's order; -1 means the code is not listed.
    int satir(const QString &kod) const
    {
        for (int r = 0; r < sayfa.model()->rowCount(); ++r)
            if (sayfa.model()->alan(r, QStringLiteral("stok_kodu")).toString() == kod)
                return r;
        return -1;
    }
    void ciftTikla(const QString &kod, const QString &alan)
    {
        // Emitting the view's signal directly targets an exact cell; kolon turns the field name
        // into its column.
        Q_EMIT sayfa.grid()->doubleClicked(sayfa.model()->index(satir(kod), sayfa.model()->kolon(alan)));
    }
};

} // namespace

class TestUrunListesi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installEmbeddedEngine(); }

    // At most 10 days apart: the 1st to the 11th runs, the 1st to the 12th is refused.
    void tenDays_data()
    {
        QTest::addColumn<int>("aralik");
        QTest::addColumn<bool>("calisir");
        // Ten days back from today is accepted; eleven is refused with a message and the model
        // stays closed.
        QTest::newRow("10 days") << 10 << true;
        QTest::newRow("11 days") << 11 << false;
        // A zero-day range (start equals end) is still valid.
        QTest::newRow("same day") << 0 << true;
    }
    void tenDays()
    {
        QFETCH(int, aralik);
        QFETCH(bool, calisir);
        Liste l;
        const QDate son = QDate::currentDate();
        l.tarihler(son.addDays(-aralik), son);
        l.sayfa.findChild<QPushButton *>(QStringLiteral("btnGetir"))->click();
        QCOMPARE(l.sayfa.model()->acik(), calisir);
        if (calisir) {
            QVERIFY(l.mesajlar.texts().isEmpty());
            // With a range of one day or more both A (today) and B (yesterday) fall inside it; the
            // same-day range holds only A.
            QCOMPARE(l.sayfa.model()->rowCount(), aralik >= 1 ? 2 : 1);
        } else {
            QCOMPARE(l.mesajlar.texts(), QStringList{QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz...")});
            // The refusal is an Attention message, not an error.
            QCOMPARE(l.mesajlar.entries().first().kind, MessageKind::Attention);
        }
    }

    // Picture cell, equivalents cell, any other cell and Enter.
    void rowActions()
    {
        Liste l;
        l.tarihler(QDate::currentDate().addDays(-3), QDate::currentDate());
        // getir() is called directly here; tenDays drives the same fetch through the btnGetir
        // button.
        l.sayfa.getir();
        QCOMPARE(l.sayfa.model()->rowCount(), 2);

        l.ciftTikla(QStringLiteral("B"), QStringLiteral("IMG")); // no picture: nothing
        l.ciftTikla(QStringLiteral("A"), QStringLiteral("IMG")); // steps through the whole list
        QCOMPARE(l.resimler.size(), 1);
        QCOMPARE(l.resimler.first().first,
                 (QStringList{QStringLiteral("A/Fren balatası"), QStringLiteral("B/Yağ filtresi")}));
        // The picture callback receives every listed product with the clicked row as the starting
        // index, so the viewer can step through the whole list.
        QCOMPARE(l.resimler.first().second, l.satir(QStringLiteral("A")));

        l.ciftTikla(QStringLiteral("B"), QStringLiteral("muadil")); // no equivalents: nothing
        l.ciftTikla(QStringLiteral("A"), QStringLiteral("muadil"));
        // The equivalents callback receives the MUADILID value, "7", not the stock code.
        QCOMPARE(l.muadiller, QStringList{QStringLiteral("7")});

        QVERIFY(l.sepet.isEmpty());
        // A double-click on any other cell, and Return on the current row, both add that row's
        // product to the basket with source "liste", in the order they happen.
        l.ciftTikla(QStringLiteral("B"), QStringLiteral("stok_adi"));
        l.sayfa.grid()->setCurrentIndex(l.sayfa.model()->index(l.satir(QStringLiteral("A")), 2));
        QTest::keyClick(l.sayfa.grid(), Qt::Key_Return);
        const QList<QPair<QString, QString>> beklenen = {{QStringLiteral("B"), QStringLiteral("liste")},
                                                        {QStringLiteral("A"), QStringLiteral("liste")}};
        QCOMPARE(l.sepet, beklenen);
    }
};

QTEST_MAIN(TestUrunListesi)
#include "tst_urunlistesi.moc"
