/*
 * Tests the order tab's TfrmSiparisSayfasi and its neighbours: the approved and waiting order
 * pages with their line grids, the balance page and its move into the basket, the stock and
 * customer balance dialogs, grid formatting, the request window and iadeBaslat for returns. The
 * Sayfa fixture seeds two stock items, three orders with their lines and one TBLSIPATRA balance
 * record for a non-salesman user at terminal 2. It then builds the page into three host widgets.
 * Yes/no questions are answered through RecordingMessenger::answerNext, and the helpers read rows
 * straight from SQL or from a grid's model.
 */
#include "AramaGridDelegate.h"
#include "GridSunum.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TestDatabase.h"
#include "TfrmSiparisSayfasi.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

// The order tab's pages and the request window on a fresh central database.

namespace {

struct Sayfa {
    RecordingMessenger mesajlar;
    TestDatabase db;
    TProgramUser user;
    QWidget bekleyen, onayli, bakiye;
    std::unique_ptr<TfrmSiparisSayfasi> page;

    Sayfa()
    {
        // The customer and user codes are the same, and terminal 2 reappears as terminal_no or
        // TERMINALNO in every basket and balance write below.
        user.CariKodu = QStringLiteral("120.01");
        user.Plasiyermi = QStringLiteral("H");
        user.KullaniciKodu = QStringLiteral("120.01");
        user.TerninalNo = 2;
        exec(QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, SATIS_FIAT1) VALUES ('A', 'PARÇA A', 100), "
                            "('B', 'PARÇA B', 50)"));
        // Orders 7 and 8 are approved and carry entegre_no, while 9 is waiting; the approved page
        // lists 8 before 7.
        exec(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis, entegre_no) VALUES "
                            "(7, '120.01', 'E', 'SIP000000000007'), (8, '120.01', 'E', 'SIP000000000008'), "
                            "(9, '120.01', 'H', NULL)"));
        exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, stok_kodu, miktar, netfiyat) VALUES "
                            "(7, 1, 'A', 2, 90), (8, 1, 'B', 4, 45), (8, 2, 'A', 1, 90), (9, 1, 'B', 1, 45)"));
        // Dated today with the current date, so the balance page shows it; the tests below expect
        // 4 of item B remaining from this record.
        exec(QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_TARIH, "
                            "STHAR_GCMIK, FIRMA_DOVTUT) VALUES ('B', 'SIP000000000007', '120.01', '120.01', '%1', 6, 2)")
                 .arg(QDate::currentDate().toString(Qt::ISODate)));
        page = std::make_unique<TfrmSiparisSayfasi>(db.connection(), user, &bekleyen, &onayli, &bakiye);
    }
    void exec(const QString &sql)
    {
        // Runs one statement without reading a result.
        Statement q(db.connection(), sql);
        q.exec();
    }
    // Opens the query and returns all rows as variant lists for direct comparison.
    QList<QVariantList> rows(const QString &sql)
    {
        Statement q(db.connection(), sql);
        q.open();
        return q.result().rows;
    }
    // Reads one column's display text for every row of the grid's model, which may be a filter
    // proxy.
    QStringList shown(QTableView *g, int column)
    {
        QStringList v;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            v << g->model()->index(r, column).data().toString();
        return v;
    }
};

} // namespace

class TestSiparisSayfasi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each page lists its own orders; the line level follows the focused order.
    void pagesAndLineLevel()
    {
        Sayfa s;
        // Loading the approved page also fills its line grid from the first, current order, so
        // order 8's lines B then A show.
        s.page->siparisleriYukle(true);
        QCOMPARE(s.shown(s.page->siparisGrid(true), 0), (QStringList{QStringLiteral("8"), QStringLiteral("7")}));
        QCOMPARE(s.shown(s.page->satirGrid(true), 1), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
        // Focusing order 7 refilters the line grid to its single line.
        s.page->siparisGrid(true)->setCurrentIndex(s.page->siparisGrid(true)->model()->index(1, 0));
        QCOMPARE(s.shown(s.page->satirGrid(true), 1), QStringList{QStringLiteral("A")});

        s.page->siparisleriYukle(false);
        QCOMPARE(s.shown(s.page->siparisGrid(false), 0), QStringList{QStringLiteral("9")});
        QVERIFY(s.page->siparisGrid(false)->isColumnHidden(2)); // entegre_no only on the approved page

        // Signed out: nothing is loaded.
        s.page->oturumAcik = [] { return false; };
        s.exec(QStringLiteral("DELETE FROM tb_siparis"));
        s.page->siparisleriYukle(true);
        // The grid keeps the two rows it had, because the signed-out reload does not query or
        // clear.
        QCOMPARE(s.page->siparisGrid(true)->model()->rowCount(), 2);
    }

    // "Sipariş içeriğini sepete ekle": No adds nothing; Yes adds the focused order's lines.
    void orderContentsToBasket()
    {
        Sayfa s;
        s.page->siparisleriYukle(true);
        // The first question is answered no, so the basket stays empty.
        s.mesajlar.answerNext(false);
        s.page->siparisIcerigiSepeteEkle();
        QVERIFY(s.rows(QStringLiteral("SELECT * FROM tb_sepet")).isEmpty());

        // Yes adds the focused order 8's lines in line order, B × 4 then A × 1, each at terminal
        // 2.
        s.mesajlar.answerNext(true);
        s.page->siparisIcerigiSepeteEkle();
        QCOMPARE(s.rows(QStringLiteral("SELECT stok_kodu, miktar, terminal_no FROM tb_sepet ORDER BY inckeyno")),
                 (QList<QVariantList>{{QStringLiteral("B"), 4.0, 2}, {QStringLiteral("A"), 1.0, 2}}));
        QCOMPARE(s.mesajlar.texts().last(), QStringLiteral("Siparişin tüm kalemleri sepete eklendi"));
    }

    // The balance line goes back with its "IPTAL" record, and the user is told how much.
    void balanceLineToBasket()
    {
        Sayfa s;
        s.page->bakiyeleriGetir();
        // The single balance row comes from the TBLSIPATRA record; STOK_BAKIYE stays in the model
        // but is hidden in the grid.
        QCOMPARE(s.page->bakiyeModeli()->rowCount(), 1);
        QVERIFY(s.page->bakiyeGrid()->isColumnHidden(s.page->bakiyeModeli()->kolon(QStringLiteral("STOK_BAKIYE"))));
        s.mesajlar.answerNext(true);
        s.page->bakiyeSepeteEkle();
        // The record uses the order's integration number as siparis_no, the user code as KAYITID
        // and terminal 2.
        QCOMPARE(s.rows(QStringLiteral("SELECT siparis_no, stok_kodu, kalan_miktar, islem, KAYITID, TERMINALNO "
                                       "FROM tb_siparisbakiyeislem")),
                 (QList<QVariantList>{{QStringLiteral("SIP000000000007"), QStringLiteral("B"), 4.0, QStringLiteral("IPTAL"),
                                       QStringLiteral("120.01"), 2}}));
        QCOMPARE(s.rows(QStringLiteral("SELECT stok_kodu, miktar, sp_not FROM tb_sepet")),
                 (QList<QVariantList>{{QStringLiteral("B"), 4.0, QStringLiteral("Sipariş Bakiyeden")}}));
        QCOMPARE(s.mesajlar.texts().last(), QStringLiteral("Sipariş Bakiyesi B Kodlu stok 4 adet olarak eklendi"));
    }

    void balanceDialogs()
    {
        Sayfa s;
        // Gives the customer a name for the dialogs to show.
        s.exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim) VALUES ('120.01', 'Velmora Oto')"));
        TfrmMusteriSiparis stok(s.db.connection(), QStringLiteral("B"));
        QCOMPARE(stok.windowTitle(), QStringLiteral("Müşteri Sipariş Bakiyeleri"));
        // The stock dialog for B shows the customer's name in column 3 and the remaining 4 in
        // column 6.
        QCOMPARE(s.shown(stok.grid(), 3), QStringList{QStringLiteral("Velmora Oto")});
        QCOMPARE(s.shown(stok.grid(), 6), QStringList{QStringLiteral("4")});
        TfrmMusteriSiparisCari cari(s.db.connection(), QStringLiteral("120.01"));
        QCOMPARE(cari.windowTitle(), QStringLiteral("Müşteri bazında sipariş bakiyeleri"));
        QCOMPARE(s.shown(cari.grid(), 1), QStringList{QStringLiteral("B")});
        // Item A has no balance record, so its dialog is empty.
        QVERIFY(TfrmMusteriSiparis(s.db.connection(), QStringLiteral("A")).grid()->model()->rowCount() == 0);
    }

    // The line level sits behind a filter, yet shows its amounts in the grid's format; dates
    // show their time of day only when they have one.
    void amountsAndDatesAsTheGridsWriteThem()
    {
        Sayfa s;
        // Gives order 8's first line a price with thousands and decimals, and order 7 a tax rate
        // of 20.
        s.exec(QStringLiteral("UPDATE tb_siparisdetay SET netfiyat = 1234.5 WHERE siparis_no = 8 AND SIRA = 1"));
        s.exec(QStringLiteral("UPDATE tb_siparisdetay SET kdv_orani = 20 WHERE siparis_no = 7"));
        // Order 8 gets an order date with a time of day and an approval date at midnight.
        s.exec(QStringLiteral("UPDATE tb_siparis SET tarih = '2026-03-05 14:30:00.000', onay_tarih = '2026-03-06 "
                              "00:00:00.000' WHERE siparis_no = 8"));
        s.page->siparisleriYukle(true);
        QTableView *baslik = s.page->siparisGrid(true);
        // Order 8 is row 0; its time shows, while the midnight approval in column 5 shows as a
        // date only.
        QCOMPARE(baslik->model()->index(0, 1).data().toString(), QStringLiteral("05.03.2026 14:30"));
        QCOMPARE(baslik->model()->index(0, 5).data().toString(), QStringLiteral("06.03.2026"));
        s.page->bakiyeleriGetir();
        QCOMPARE(s.page->bakiyeModeli()->index(0, 1).data().toString(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

        QTableView *satir = s.page->satirGrid(true);
        QAbstractItemDelegate *d = satir->itemDelegateForIndex(satir->model()->index(0, 7));
        QVERIFY(qobject_cast<AramaGridDelegate *>(d));
        // Formats one cell through the delegate with a Turkish locale, which gives a dot for
        // thousands and a comma for decimals.
        const auto yazi = [&](int row, int column) {
            // initStyleOption is protected; its member pointer, taken through a subclass, is not.
            struct Acik : AramaGridDelegate {
                using AramaGridDelegate::initStyleOption;
            };
            QStyleOptionViewItem o;
            o.locale = QLocale(QLocale::Turkish, QLocale::Turkey);
            (static_cast<AramaGridDelegate *>(d)->*&Acik::initStyleOption)(&o, satir->model()->index(row, column));
            return o.text;
        };
        // Order 8's lines: B 4 x 1234.5, then A 1 x 90 (the proxy's rows 0 and 1).
        QCOMPARE(yazi(0, 7), QStringLiteral("1.234,50"));
        // 4 × 1234.5 gives 4938, shown as 4.938,00.
        QCOMPARE(yazi(0, 8), QStringLiteral("4.938,00"));
        QCOMPARE(yazi(1, 7), QStringLiteral("90,00"));
        // The rows behind the filter are not the rows shown: order 7's line comes first there.
        baslik->setCurrentIndex(baslik->model()->index(1, 0));
        // Order 7's line is 2 × 90 = 180; with the 20 percent rate added that is 216,00.
        QCOMPARE(yazi(0, 9), QStringLiteral("216,00"));
        // A positive and a negative section, each with thousands grouping and two decimals.
        QCOMPARE(kolonBicimi(satir->model(), 8), QStringLiteral(",0.00;-,0.00"));
    }

    // The balance's status hint is the session's: a salesman reads the open orders of the item.
    void statusHintFollowsTheSession()
    {
        Sayfa s;
        s.page->bakiyeleriGetir();
        QTableView *g = s.page->bakiyeGrid();
        // The status cell of the only balance row.
        const QModelIndex durum = g->model()->index(0, s.page->bakiyeModeli()->kolon(QStringLiteral("STOK_DURUM")));
        const auto ipucu = [&] { return static_cast<AramaGridDelegate *>(g->itemDelegateForIndex(durum))->hucreIpucu(durum); };
        // The fixture's user is not a salesman, so the hint lacks the open-order text.
        QVERIFY(!ipucu().contains(QStringLiteral("Müşteri Siparişi")));
        GridSunumBaglami plasiyer;
        plasiyer.plasiyer = true;
        s.page->sunumAyarla(plasiyer);
        // A salesman context switches the hint to the salesman text built from the row's remaining
        // 4 and no other value.
        QCOMPARE(ipucu(), stokDurumPlasiyerMetni(std::nullopt, QStringLiteral("4")));
    }

    void requestWindow()
    {
        Sayfa s;
        TfrmIstekSikayet d(s.db.connection(), s.user);
        // Shown so that focus and the key press reach the memo.
        d.show();
        // Enter is ignored in the memo.
        d.mesaj()->setFocus();
        QTest::keyClick(d.mesaj(), Qt::Key_Return);
        QCOMPARE(d.mesaj()->toPlainText(), QString());

        // An empty memo is refused with a message; the dialog stays open and nothing is written.
        d.findChild<QPushButton *>(QStringLiteral("btnGonder"))->click();
        QCOMPARE(s.mesajlar.texts(), QStringList{QStringLiteral("Mesaj Boş geçilemez")});
        QVERIFY(d.isVisible());
        QVERIFY(s.rows(QStringLiteral("SELECT * FROM TB_ISTEKSIKAYET")).isEmpty());

        d.mesaj()->setPlainText(QStringLiteral("Kargo takibi eklensin"));
        d.findChild<QPushButton *>(QStringLiteral("btnGonder"))->click();
        // The sent message is stored with the user's customer code as both CARI_KOD and KAYITID.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(s.rows(QStringLiteral("SELECT CARI_KOD, KAYITID, MESSAGE FROM TB_ISTEKSIKAYET")),
                 (QList<QVariantList>{{QStringLiteral("120.01"), QStringLiteral("120.01"),
                                       QStringLiteral("Kargo takibi eklensin")}}));
    }

    // The returns tab opens the web page of the new request; no customer, no page.
    void returnsTab()
    {
        Sayfa s;
        // Grants the return right that iadeBaslat needs before it starts a request.
        s.user.IadeYetki = QStringLiteral("IADE");
        QList<QUrl> acilan;
        // Returns the new request number and hands the opener the given address with iadegirisid
        // set to that number.
        const int no = iadeBaslat(s.db.connection(), s.user, QStringLiteral("https://iade.example/giris"),
                                  [&](const QUrl &u) { acilan << u; });
        QCOMPARE(acilan, QList<QUrl>{QUrl(QStringLiteral("https://iade.example/giris?iadegirisid=%1").arg(no))});
        // The first column reads "2", the same as the user's TerninalNo.
        QCOMPARE(s.rows(QStringLiteral("SELECT KULLID, KULLISIM FROM tb_iadeistek")).value(0).value(0), QVariant(QStringLiteral("2")));
        s.user.CariKodu.clear();
        // Without a customer code it returns 0 and the opener is not called again.
        QCOMPARE(iadeBaslat(s.db.connection(), s.user, QStringLiteral("https://iade.example/giris"),
                            [&](const QUrl &u) { acilan << u; }),
                 0);
        QCOMPARE(acilan.size(), 1);
    }
};

QTEST_MAIN(TestSiparisSayfasi)
#include "tst_siparissayfasi.moc"
