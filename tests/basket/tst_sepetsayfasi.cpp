#include "DbError.h"
#include "ErrorLog.h"
#include "Messages.h"
#include "SepetModel.h"
#include "Statement.h"
#include "TAyar.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TestDatabase.h"
#include "TfrmSepetSayfasi.h"
#include "TfrmSiparisBilgi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// A basket page on a fresh central database. The customer 120.01 has rows from this
// terminal (1), from terminal 2 and from a salesman; 120.02 has one row of its own.
struct Sayfa {
    RecordingMessenger mesajlar;
    TestDatabase db;
    TProgramUser user;
    TProperties profile;
    std::unique_ptr<TfrmSepetSayfasi> page;

    Sayfa()
    {
        user.CariKodu = QStringLiteral("120.01");
        user.Plasiyermi = QStringLiteral("H");
        user.KullaniciKodu = QStringLiteral("120.01");
        user.TerninalNo = 1;
        user.SiparisGecebilme = true;
        for (const char *kod : {"ST1", "ST2", "ST3"})
            exec(QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, OLCU_BR1, SATIS_FIAT1) "
                                "VALUES ('%1', 'PARÇA %1', 'AD', 100)")
                     .arg(QLatin1String(kod)));
        exec(QStringLiteral("INSERT INTO tb_sevktipi (SEVK_TIPI, SEVK_ACIKLAMA, SIRA) VALUES "
                            "('ARAS KARGO', 'Ücretsiz', 1)"));
        satir("120.01", "ST1", 2, "H", "", 1);
        satir("120.01", "ST2", 3, "H", "", 2);
        satir("120.01", "ST3", 5, "E", "P001", 1);
        satir("120.02", "ST1", 7, "H", "", 1);
        page = std::make_unique<TfrmSepetSayfasi>(db.connection(), user, profile);
        page->resize(1000, 600);
    }

    void exec(const QString &sql)
    {
        Statement q(db.connection(), sql);
        q.exec();
    }
    // Straight SQLite, for the triggers that make a server statement fail.
    void sqlite(const QString &sql)
    {
        QSqlQuery q(db.connection().database());
        if (!q.exec(sql))
            qFatal("%s", qPrintable(sql));
    }
    void satir(const char *cari, const char *stok, double miktar, const char *pm, const char *pk, int terminal)
    {
        exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                            "kayit_id) VALUES ('%1', '%2', %3, '%4', '%5', %6, '%1')")
                 .arg(QLatin1String(cari), QLatin1String(stok))
                 .arg(miktar)
                 .arg(QLatin1String(pm), QLatin1String(pk))
                 .arg(terminal));
    }
    // stok_kodu:sp_onay of the customer's rows, by code.
    QStringList onaylar(const char *cari = "120.01")
    {
        Statement q(db.connection(), QStringLiteral("SELECT stok_kodu, sp_onay FROM tb_sepet WHERE cari_kodu = :c "
                                                    "ORDER BY stok_kodu, inckeyno"));
        q.bindText(QStringLiteral("c"), QLatin1String(cari));
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.text(QStringLiteral("stok_kodu")) + QLatin1Char(':') + q.text(QStringLiteral("sp_onay"));
        return out;
    }
    QStringList gridKodlari() const
    {
        QStringList out;
        for (int r = 0; r < page->model()->rowCount(); ++r)
            out << page->model()->alan(r, QStringLiteral("stok_kodu")).toString();
        out.sort();
        return out;
    }
    int satirNo(const char *stok) const
    {
        for (int r = 0; r < page->model()->rowCount(); ++r)
            if (page->model()->alan(r, QStringLiteral("stok_kodu")).toString() == QLatin1String(stok))
                return r;
        return -1;
    }
    int satirSayisi(const char *cari = "120.01")
    {
        Statement q(db.connection(), QStringLiteral("SELECT COUNT(*) AS N FROM tb_sepet WHERE cari_kodu = :c"));
        q.bindText(QStringLiteral("c"), QLatin1String(cari));
        q.open();
        return q.integer(QStringLiteral("N"));
    }
    template<class T>
    T *c(const char *name) const
    {
        T *w = page->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("%s bulunamadı", name);
        return w;
    }
    QStringList toplamKutulari() const
    {
        QStringList out;
        for (const char *n : {"numBrutTutar", "numIskonto", "numAraToplam", "numKdv", "numGenelToplam"})
            out << c<QLineEdit>(n)->text();
        return out;
    }
};

} // namespace

class TestSepetSayfasi : public QObject
{
    Q_OBJECT

    QTemporaryDir m_logDir;

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        setErrorLogPath(m_logDir.filePath(QStringLiteral("servanto.log")));
    }

    void scopeFiltersTheRows()
    {
        Sayfa s;
        QVERIFY(s.c<QRadioButton>("rbTumSepet")->isChecked());
        s.page->actSepetOpen();
        QCOMPARE(s.gridKodlari(), (QStringList{QStringLiteral("ST1"), QStringLiteral("ST2"), QStringLiteral("ST3")}));
        s.c<QRadioButton>("rbKullaniciSepeti")->click(); // reloads on its own
        QCOMPARE(s.gridKodlari(), QStringList{QStringLiteral("ST1")});

        // A salesman's user basket is his own rows on his terminal.
        s.user.Plasiyermi = QStringLiteral("E");
        s.user.PlasiyerKodu = QStringLiteral("P001");
        s.page->actSepetOpen();
        QCOMPARE(s.gridKodlari(), QStringList{QStringLiteral("ST3")});
    }

    void tickAllFollowsTheScopeAndTurnsItsCaption()
    {
        Sayfa s;
        auto *chk = s.c<QCheckBox>("chkSepetOnay");
        QVERIFY(chk->isChecked());
        QCOMPARE(chk->text(), QStringLiteral("Tümünü Seç"));
        s.c<QRadioButton>("rbKullaniciSepeti")->click();
        chk->click();
        QCOMPARE(chk->text(), QStringLiteral("Tümünü Boşalt"));
        QCOMPARE(s.onaylar(), (QStringList{QStringLiteral("ST1:0"), QStringLiteral("ST2:1"), QStringLiteral("ST3:1")}));
        QCOMPARE(s.onaylar("120.02"), QStringList{QStringLiteral("ST1:1")});
        QCOMPARE(s.page->model()->data(s.page->model()->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        s.c<QRadioButton>("rbTumSepet")->click();
        chk->click();
        QCOMPARE(chk->text(), QStringLiteral("Tümünü Seç"));
        QCOMPARE(s.onaylar(), (QStringList{QStringLiteral("ST1:1"), QStringLiteral("ST2:1"), QStringLiteral("ST3:1")}));
        chk->click();
        QCOMPARE(s.onaylar(), (QStringList{QStringLiteral("ST1:0"), QStringLiteral("ST2:0"), QStringLiteral("ST3:0")}));
        QCOMPARE(s.onaylar("120.02"), QStringList{QStringLiteral("ST1:1")});
        // The grand total counts ticked rows only.
        QCOMPARE(s.c<QLineEdit>("numGenelToplam")->text(), QStringLiteral("0,00"));
    }

    void oneTickIsWrittenByTheRowKeyFromTheKeyboard()
    {
        Sayfa s;
        s.page->actSepetOpen();
        QTableView *grid = s.page->grid();
        const int st2 = s.satirNo("ST2");
        grid->setFocus();
        grid->setCurrentIndex(s.page->model()->index(st2, 0));
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(s.onaylar(), (QStringList{QStringLiteral("ST1:1"), QStringLiteral("ST2:0"), QStringLiteral("ST3:1")}));
        // The reload after the write keeps the focused row.
        QTRY_COMPARE(s.page->model()->alan(grid->currentIndex().row(), QStringLiteral("stok_kodu")).toString(),
                     QStringLiteral("ST2"));
        QCOMPARE(s.page->model()->data(s.page->model()->index(grid->currentIndex().row(), 0), Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
    }

    void rowDeleteAsksAndReloadsEvenWhenItFails()
    {
        Sayfa s;
        s.c<QRadioButton>("rbKullaniciSepeti")->click();
        s.page->grid()->setCurrentIndex(s.page->model()->index(0, 1));

        // No: nothing happens.
        s.page->satirSil();
        QCOMPARE(s.mesajlar.texts(), QStringList{QStringLiteral("Satır silinecek eminmisiniz...")});
        QCOMPARE(s.satirSayisi(), 3);

        // The server refuses; a row another terminal added meanwhile still shows.
        s.sqlite(QStringLiteral("CREATE TRIGGER t_sil BEFORE DELETE ON tb_sepet BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
        s.satir("120.01", "ST2", 1, "H", "", 1);
        s.mesajlar.answerNext(true);
        QVERIFY_THROWS_EXCEPTION(DbError, s.page->satirSil());
        QCOMPARE(s.gridKodlari(), (QStringList{QStringLiteral("ST1"), QStringLiteral("ST2")}));

        s.sqlite(QStringLiteral("DROP TRIGGER t_sil"));
        s.page->grid()->setCurrentIndex(s.page->model()->index(0, 1));
        const QString silinen = s.page->model()->alan(0, QStringLiteral("stok_kodu")).toString();
        s.mesajlar.answerNext(true);
        s.page->satirSil();
        QCOMPARE(s.gridKodlari().size(), 1);
        QVERIFY(!s.gridKodlari().contains(silinen));
        QCOMPARE(s.satirSayisi(), 3);
    }

    void deletingTheBasketTouchesOnlyTheScope()
    {
        Sayfa s;
        s.c<QRadioButton>("rbKullaniciSepeti")->click();
        s.mesajlar.answerNext(true);
        s.page->actSepetSil();
        QCOMPARE(s.mesajlar.texts(), QStringList{QStringLiteral("Sepet silinecektir,Eminmisiniz?")});
        QCOMPARE(s.satirSayisi(), 2);
        QCOMPARE(s.satirSayisi("120.02"), 1);
        // An empty view asks nothing.
        s.mesajlar.clear();
        s.page->actSepetSil();
        QVERIFY(s.mesajlar.texts().isEmpty());
    }

    void emptyBasketZeroesTheFiveTotals()
    {
        Sayfa s;
        s.exec(QStringLiteral("UPDATE tb_sepet SET cep_isk = 10"));
        s.page->actSepetOpen();
        QVERIFY(s.c<QLineEdit>("numGenelToplam")->text() != QStringLiteral("0,00"));
        QVERIFY(s.c<QLineEdit>("numSatirIskTutar")->isHidden());
        // Stands for the line discounts of the last load with rows.
        const QString satirIsk = QStringLiteral("12,34");
        s.c<QLineEdit>("numSatirIskTutar")->setText(satirIsk);

        s.exec(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = '120.01'"));
        s.page->actSepetOpen();
        QCOMPARE(s.page->model()->rowCount(), 0);
        QCOMPARE(s.toplamKutulari(), QStringList(5, QStringLiteral("0,00")));
        QCOMPARE(s.c<QLineEdit>("numSatirIskTutar")->text(), satirIsk);
        QCOMPARE(s.page->toplamlar().genelToplam(), 0.0);
    }

    void basketFullAnswersForTheWholeBasket()
    {
        Sayfa s;
        s.user.TerninalNo = 5; // nothing of its own
        s.c<QRadioButton>("rbKullaniciSepeti")->click();
        QCOMPARE(s.page->model()->rowCount(), 0);
        QVERIFY(s.page->SepetDoluMu());
        QVERIFY(s.page->tumSepet());
        s.exec(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = '120.01'"));
        QVERIFY(!s.page->SepetDoluMu());
        s.exec(QStringLiteral("DROP TABLE tb_sepet"));
        QVERIFY(!s.page->SepetDoluMu());
    }

    // ------------------------------------------------------------ sending

    void anOrderClearsTheNoteAndLeavesTheRest()
    {
        Sayfa s;
        s.exec(QStringLiteral("UPDATE tb_sepet SET sp_onay = 0 WHERE stok_kodu = 'ST2'"));
        s.page->modalCalistir = [](QDialog &d) {
            d.findChild<QComboBox *>(QStringLiteral("cmbSevkTipi"))->setCurrentIndex(1);
            d.accept();
            return d.result();
        };
        s.page->actSepetOpen();
        s.c<QLineEdit>("edtNot")->setText(QStringLiteral("öğleden önce"));
        s.page->actHemenSiparis();
        QCOMPARE(s.mesajlar.texts(), QStringList{QStringLiteral("Sipariş Başarıyla Kaydedildi")});
        QVERIFY(s.c<QLineEdit>("edtNot")->text().isEmpty());
        QCOMPARE(s.gridKodlari(), QStringList{QStringLiteral("ST2")});
        Statement q(s.db.connection(), QStringLiteral("SELECT COUNT(*) AS N FROM tb_siparisdetay"));
        q.open();
        QCOMPARE(q.integer(QStringLiteral("N")), 2);
    }

    void aFailingOrderLeavesNoteAndBasketAsTheyWere()
    {
        Sayfa s;
        s.page->modalCalistir = [](QDialog &d) {
            d.findChild<QComboBox *>(QStringLiteral("cmbSevkTipi"))->setCurrentIndex(1);
            d.accept();
            return d.result();
        };
        s.sqlite(QStringLiteral("CREATE TRIGGER t_sip BEFORE INSERT ON tb_siparisdetay BEGIN SELECT RAISE(ABORT, 'dolu'); END"));
        s.page->actSepetOpen();
        const QStringList once = s.onaylar();
        s.c<QLineEdit>("edtNot")->setText(QStringLiteral("öğleden önce"));
        s.page->actHemenSiparis();
        QCOMPARE(s.mesajlar.texts(), QStringList{QStringLiteral("Sipariş Kaydedilemedi")});
        QCOMPARE(s.c<QLineEdit>("edtNot")->text(), QStringLiteral("öğleden önce"));
        QCOMPARE(s.onaylar(), once);
        QCOMPARE(s.gridKodlari().size(), 3);
        Statement q(s.db.connection(), QStringLiteral("SELECT COUNT(*) AS N FROM tb_siparis"));
        q.open();
        QCOMPARE(q.integer(QStringLiteral("N")), 0);
    }
};

QTEST_MAIN(TestSepetSayfasi)
#include "tst_sepetsayfasi.moc"
