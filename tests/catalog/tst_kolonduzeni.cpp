/*
 * Tests how a column layout is read from the database and edited in the settings dialog, and
 * checks the key-help window's labels. Each test starts from a fresh TestDatabase and seeds a
 * layout row with duzenSatiri. It then either reads that row through KolonDuzeni::oku or opens
 * TfrmKolonAyar to inspect or save its widgets, and checks the stored row with kayit afterwards.
 * The salesman flag passed to both decides whether tb_plasiyer or tb_carisabit is used. Widgets
 * are found by object name, so renaming a child in the dialog breaks these tests.
 */
#include "DbError.h"
#include "KolonDuzeni.h"
#include "Statement.h"
#include "TestDatabase.h"
#include "TfrmKolonAyar.h"
#include "TfrmTusBilgi.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Seven discount captions handed to the dialog; settingsRows expects them in this order between
// "Döviz Tipi" and "Net Maliyet", so the dialog's discount rows take their text from this list.
const QStringList iskBasliklari = {"İsk 1", "İsk 2", "İsk 3", "Satır 4", "Satır 5", "Satır 6", "Satır 7"};

// A layout row: every kl_ column 1 unless given.
void duzenSatiri(Connection &c, const QString &tablo, const QString &kod, const QVariantMap &degerler = {})
{
    // tb_plasiyer is keyed by plasiyer_giris_kodu and every other table by cari_kod; kayit makes
    // the same choice, so the two helpers always address the same row.
    const QString anahtar = tablo == QLatin1String("tb_plasiyer") ? QStringLiteral("plasiyer_giris_kodu")
                                                                  : QStringLiteral("cari_kod");
    // Table and column names can't be placeholders, so they are spliced in with arg, while the
    // code itself is bound; the insert leaves every other column at its default.
    Statement ekle(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (:kod)").arg(tablo, anahtar));
    ekle.bindText(QStringLiteral("kod"), kod).exec();
    for (auto it = degerler.begin(); it != degerler.end(); ++it) {
        // Each given column gets its own UPDATE after the insert, and values go through bind, so
        // text with quotes and numbers keep their types.
        Statement q(c, QStringLiteral("UPDATE %1 SET %2=:v WHERE %3=:kod").arg(tablo, it.key(), anahtar));
        q.bind(QStringLiteral("v"), it.value()).bindText(QStringLiteral("kod"), kod).exec();
    }
}

// Reads one row into a map with lower-cased keys, so a column such as kl_TedarikciDurum is looked
// up as kl_tedarikcidurum. A missing row gives an empty map, where value() is invalid and toInt()
// is 0.
QVariantMap kayit(Connection &c, const QString &tablo, const QString &kod)
{
    const QString anahtar = tablo == QLatin1String("tb_plasiyer") ? QStringLiteral("plasiyer_giris_kodu")
                                                                  : QStringLiteral("cari_kod");
    Statement q(c, QStringLiteral("SELECT * FROM %1 WHERE %2=:kod").arg(tablo, anahtar));
    q.bindText(QStringLiteral("kod"), kod).open();
    QVariantMap m;
    if (!q.isEmpty())
        for (const QString &kolon : q.columns())
            m.insert(kolon.toLower(), q.value(kolon));
    return m;
}

// Matches the visible caption exactly, trailing spaces included, and returns the first match; an
// unknown caption gives nullptr.
QListWidgetItem *satir(QListWidget *liste, const QString &baslik)
{
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text() == baslik)
            return liste->item(i);
    return nullptr;
}

} // namespace

class TestKolonDuzeni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Seeds C1 with hidden (2), off (0) and other (7) values, then checks how KolonDuzeni turns
    // them into per-column visibility and into the search and basket field maps.
    void layoutValues()
    {
        TestDatabase db;
        Connection &c = db.connection();
        duzenSatiri(c, "tb_carisabit", "C1",
                    {{"kl_stok_kodu", 2}, {"kl_marka", 0}, {"kl_arac", 7}, {"kl_baslik", "Fiyatım"}, {"kl_carpan", 1.25},
                     {"kl_isk1", 0}, {"kl_isk2", 2}, {"kl_isk3", 0}, {"kl_isk4", 0}, {"kl_isk5", 1}, {"kl_isk6", 0},
                     {"kl_isk7", 0}, {"kl_kdv_dahil_net_maliyet", 0}, {"kl_TedarikciDurum", 0}});

        // For a non-salesman the salesman code is not read, so any text may go here.
        const KolonDuzeni d = KolonDuzeni::oku(c, false, "C1", "ignored");
        QVERIFY(d.kayitVar);
        QCOMPARE(d.baslik, QStringLiteral("Fiyatım"));
        QCOMPARE(d.carpan, 1.25);
        QVERIFY(!d.gorunur("kl_stok_kodu")); // 2
        QVERIFY(!d.gorunur("kl_marka"));     // 0
        QVERIFY(d.gorunur("kl_arac"));       // anything else shows
        // Column names match regardless of case, and a column left at its default of 1 shows.
        QVERIFY(d.gorunur("KL_KOLIADEDI"));
        QVERIFY(!d.gorunur("kl_TedarikciDurum"));
        // kl_isk1..3 are 0, 2 and 0 while kl_isk5 is 1; the expected result is the general
        // discount group hidden and the row discount group shown.
        QVERIFY(!d.genelGrupGorunur());
        QVERIFY(d.satirGrupGorunur());

        // With value(key, true), a false result can only come from a key that is present, so these
        // checks also prove the key exists.
        const QHash<QString, bool> a1 = d.aramaKolonlari(1);
        QCOMPARE(a1.value("stok_kodu", true), false);
        QCOMPARE(a1.value("Marka", true), false);
        QCOMPARE(a1.value("arac_marka"), true);
        QCOMPARE(a1.value("IMG"), true);
        QCOMPARE(a1.value("STOK_IMG"), true);
        QCOMPARE(a1.value("TSTOKDURUM", true), false);
        QCOMPARE(a1.value(KampanyaFiyatiAlani), true);
        // The argument to aramaKolonlari decides how many numbered status fields are named: 1
        // gives only stok_durum, 2 adds stok_durum1 and 3 adds stok_durum2.
        QCOMPARE(a1.value("stok_durum"), true);
        QVERIFY(!a1.contains("stok_durum1"));
        QVERIFY(!a1.contains("stok_durum2"));
        const QHash<QString, bool> a3 = d.aramaKolonlari(3);
        QCOMPARE(a3.value("stok_durum1"), true);
        QCOMPARE(a3.value("stok_durum2"), true);
        QVERIFY(d.aramaKolonlari(2).contains("stok_durum1") && !d.aramaKolonlari(2).contains("stok_durum2"));

        // The basket map uses its own field names; with kl_kdv_dahil_net_maliyet at 0 both
        // KDV-included fields are expected off, and ORAN5 shows alongside kl_isk5 at 1.
        const QHash<QString, bool> s = d.sepetKolonlari();
        QCOMPARE(s.value("KDVNETMALIYET", true), false);
        QCOMPARE(s.value("KDVLINETTOPLAM", true), false);
        QCOMPARE(s.value("ORAN5"), true);
        QCOMPARE(s.value("STOK_BAKIYE"), true);
        QCOMPARE(s.value("TSTOKDURUM", true), false);

        // status columns off: the extra columns are never named, whatever StokDurum says
        Statement(c, "UPDATE tb_carisabit SET kl_stok_durumu=0 WHERE cari_kod='C1'").exec();
        const QHash<QString, bool> kapali = KolonDuzeni::oku(c, false, "C1", {}).aramaKolonlari(3);
        // With kl_stok_durumu at 0, stok_durum is present but false, and even a count of 3 adds no
        // numbered status fields.
        QCOMPARE(kapali.value("stok_durum", true), false);
        QVERIFY(!kapali.contains("stok_durum1") && !kapali.contains("stok_durum2"));
    }

    // A code with no row yields an empty layout whose search map still names every field, each
    // false, and neither discount group shows.
    void userWithoutLayoutRow()
    {
        TestDatabase db;
        duzenSatiri(db.connection(), "tb_carisabit", "C1");
        // the code is bound: a quote in it finds nothing instead of every row
        for (const QString &kod : {QStringLiteral("YOK"), QStringLiteral("x' OR '1'='1")}) {
            const KolonDuzeni d = KolonDuzeni::oku(db.connection(), false, kod, {});
            QVERIFY(!d.kayitVar);
            QVERIFY(d.baslik.isEmpty());
            const QHash<QString, bool> a = d.aramaKolonlari(3);
            QVERIFY(a.contains("stok_kodu") && a.contains("sizin_fiat") && a.contains("TSTOKDURUM"));
            QVERIFY(!a.values().contains(true));
            QVERIFY(!d.genelGrupGorunur() && !d.satirGrupGorunur());
        }
    }

    // With the salesman flag set, the row comes from tb_plasiyer under the salesman code even
    // though a customer row exists; without the flag, the customer row is read.
    void salesmanReadsHisOwnRow()
    {
        TestDatabase db;
        Connection &c = db.connection();
        duzenSatiri(c, "tb_carisabit", "K1", {{"kl_marka", 1}, {"kl_baslik", "Cari"}});
        duzenSatiri(c, "tb_plasiyer", "P1", {{"kl_marka", 0}, {"kl_baslik", "Plasiyer"}});
        const KolonDuzeni d = KolonDuzeni::oku(c, true, "K1", "P1");
        QCOMPARE(d.baslik, QStringLiteral("Plasiyer"));
        QVERIFY(!d.gorunur("kl_marka"));
        QCOMPARE(KolonDuzeni::oku(c, false, "K1", "P1").baslik, QStringLiteral("Cari"));
    }

    // In the dialog, a stored 2 hides the row, 0 leaves it unchecked, 1 checks it, and 7 keeps the
    // row visible.
    void settingsRows()
    {
        TestDatabase db;
        Connection &c = db.connection();
        duzenSatiri(c, "tb_carisabit", "C1",
                    {{"kl_stok_kodu", 2}, {"kl_marka", 0}, {"kl_arac", 7}, {"kl_baslik", "Fiyatım"}, {"kl_carpan", 1.5}});
        TfrmKolonAyar w(c, false, "C1", {}, iskBasliklari);
        QCOMPARE(w.windowTitle(), QStringLiteral("Ayarlar"));
        auto *liste = w.findChild<QListWidget *>("grdKolonlar");
        QVERIFY(liste);
        QStringList basliklar;
        for (int i = 0; i < liste->count(); ++i)
            basliklar << liste->item(i)->text();
        // The full list fixes the order of every layout row; "Tamamlayıcı " carries a trailing
        // space, which satir must match exactly.
        QCOMPARE(basliklar,
                 (QStringList{"Resim", "Stok Kodu", "Ürün Adı", "Marka", "Araç", "Üretici Kodu", "Muadil", "Stok Not",
                              "Tamamlayıcı ", "Birim", "Min Sip. Adet", "Koli Adet", "Stok Durumu", "Bakiye", "Kampanya",
                              "Liste Fiyatı", "Kampanya Fiyatı", "Döviz Fiyatı", "Döviz Tipi", "İsk 1", "İsk 2", "İsk 3",
                              "Satır 4", "Satır 5", "Satır 6", "Satır 7", "Net Maliyet", "KDV Dahil Net Maliyet",
                              "Sizin Fiyatınız", "Raf Kodu"}));
        QVERIFY(satir(liste, "Stok Kodu")->isHidden());
        QVERIFY(!satir(liste, "Araç")->isHidden());
        QCOMPARE(satir(liste, "Marka")->checkState(), Qt::Unchecked);
        QCOMPARE(satir(liste, "Resim")->checkState(), Qt::Checked);
        QCOMPARE(w.findChild<QLineEdit *>("edtBaslik")->text(), QStringLiteral("Fiyatım"));
        QCOMPARE(w.findChild<QDoubleSpinBox *>("numCarpan")->value(), 1.5);
    }

    // Saving writes each visible row's check state back as 1 or 0, leaves hidden rows and columns
    // the list doesn't show alone, and stores the caption and multiplier through bound values so
    // quotes survive.
    void saveWritesEveryValue()
    {
        TestDatabase db;
        Connection &c = db.connection();
        duzenSatiri(c, "tb_carisabit", "C1", {{"kl_stok_kodu", 2}, {"kl_marka", 0}, {"kl_arac", 7}, {"kl_TedarikciDurum", 0}});
        duzenSatiri(c, "tb_carisabit", "C2");
        TfrmKolonAyar w(c, false, "C1", {}, iskBasliklari);
        auto *liste = w.findChild<QListWidget *>("grdKolonlar");
        satir(liste, "Marka")->setCheckState(Qt::Checked);
        satir(liste, "Satır 5")->setCheckState(Qt::Unchecked);
        w.findChild<QLineEdit *>("edtBaslik")->setText("Bayi 'Fiyatı'");
        w.findChild<QDoubleSpinBox *>("numCarpan")->setValue(1.15);
        // The save button both writes the row and accepts the dialog.
        w.findChild<QPushButton *>("btnKaydet")->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));

        const QVariantMap k = kayit(c, "tb_carisabit", "C1");
        QCOMPARE(k.value("kl_stok_kodu").toInt(), 2); // hidden row keeps its 2
        QCOMPARE(k.value("kl_arac").toInt(), 2);      // an odd value is offered and saved as 2
        QCOMPARE(k.value("kl_marka").toInt(), 1);
        QCOMPARE(k.value("kl_isk5").toInt(), 0);
        QCOMPARE(k.value("kl_resim").toInt(), 1);
        QCOMPARE(k.value("kl_tedarikcidurum").toInt(), 0); // not written
        QCOMPARE(k.value("kl_baslik").toString(), QStringLiteral("Bayi 'Fiyatı'"));
        QCOMPARE(k.value("kl_carpan").toDouble(), 1.15);
        QCOMPARE(kayit(c, "tb_carisabit", "C2").value("kl_marka").toInt(), 1); // other rows untouched
    }

    // With the salesman flag the save goes to tb_plasiyer under P1, and the customer row K1 keeps
    // its default of 1.
    void salesmanSavesToHisTable()
    {
        TestDatabase db;
        Connection &c = db.connection();
        duzenSatiri(c, "tb_carisabit", "K1");
        duzenSatiri(c, "tb_plasiyer", "P1");
        TfrmKolonAyar w(c, true, "K1", "P1", iskBasliklari);
        satir(w.findChild<QListWidget *>("grdKolonlar"), "Bakiye")->setCheckState(Qt::Unchecked);
        // kaydet can be called directly, without showing the dialog.
        w.kaydet();
        QCOMPARE(kayit(c, "tb_plasiyer", "P1").value("kl_bakiye").toInt(), 0);
        QCOMPARE(kayit(c, "tb_carisabit", "K1").value("kl_bakiye").toInt(), 1);
    }

    // Edits live only in the widgets: Escape rejects the dialog, and the whole row still equals
    // the snapshot taken before it opened.
    void cancelWritesNothing()
    {
        TestDatabase db;
        Connection &c = db.connection();
        duzenSatiri(c, "tb_carisabit", "C1");
        const QVariantMap once = kayit(c, "tb_carisabit", "C1");
        TfrmKolonAyar w(c, false, "C1", {}, iskBasliklari);
        satir(w.findChild<QListWidget *>("grdKolonlar"), "Marka")->setCheckState(Qt::Unchecked);
        w.findChild<QLineEdit *>("edtBaslik")->setText("x");
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(kayit(c, "tb_carisabit", "C1"), once);
    }

    // Without a row, every entry is shown in the third, partially checked state, and the caption
    // is empty.
    void withoutRecordAndFailedSave()
    {
        TestDatabase db;
        Connection &c = db.connection();
        TfrmKolonAyar w(c, false, "YOK", {}, iskBasliklari);
        auto *liste = w.findChild<QListWidget *>("grdKolonlar");
        for (int i = 0; i < liste->count(); ++i) {
            QVERIFY(!liste->item(i)->isHidden());
            QCOMPARE(liste->item(i)->checkState(), Qt::PartiallyChecked);
        }
        QVERIFY(w.findChild<QLineEdit *>("edtBaslik")->text().isEmpty());
        w.kaydet(); // matches no record: nothing changes, nothing is reported
        QCOMPARE(w.result(), int(QDialog::Accepted));

        duzenSatiri(c, "tb_carisabit", "C1");
        TfrmKolonAyar w2(c, false, "C1", {}, iskBasliklari);
        w2.show();
        // Closing the connection under an open dialog makes kaydet throw DbError; the dialog must
        // stay open and not accepted, so accepting happens only after the write succeeds.
        c.close();
        QVERIFY_THROWS_EXCEPTION(DbError, w2.kaydet());
        QVERIFY(w2.isVisible());
        QCOMPARE(w2.result(), int(QDialog::Rejected));
    }

    // The key help window lays out key and description labels in pairs: 9 pairs for a dealer and
    // 14 for a salesman, the extra five being the salesman-only Ctrl shortcuts, which also make
    // the window wider. The slices rely on findChildren returning labels in the order they were
    // created.
    void keyHelp()
    {
        const auto metinler = [](const TfrmTusBilgi &w) {
            QStringList m;
            for (const QLabel *l : w.findChildren<QLabel *>())
                m << l->text();
            return m;
        };
        TfrmTusBilgi bayi(false);
        TfrmTusBilgi plasiyer(true);
        QCOMPARE(bayi.windowTitle(), QStringLiteral("Tuş Bilgisi"));
        const QStringList b = metinler(bayi), p = metinler(plasiyer);
        QCOMPARE(b.size(), 18);
        QCOMPARE(p.size(), 28);
        QCOMPARE(b.mid(0, 6), (QStringList{"Enter", "Bul", "F3", "Temizle", "F12", "İskonto Ekranı"}));
        QVERIFY(!b.contains("Ctrl + M"));
        QCOMPARE(p.mid(18), (QStringList{"Ctrl + M", "Plasiyer Açık Sepet Rehberi", "Ctrl + N",
                                         "Tüm Plasiyer Açık Sepet Rehberi", "Ctrl + B", "Müşteri Açık Sepet Rehberi",
                                         "Ctrl + 1", "Müşteri Değiştirme Rehberi", "Ctrl + X", "Müşteri Bilgileri"}));
        QVERIFY(plasiyer.width() > bayi.width());
    }
};

// QTEST_MAIN builds the application object the widgets need and runs each private slot as a test.
QTEST_MAIN(TestKolonDuzeni)
#include "tst_kolonduzeni.moc"
