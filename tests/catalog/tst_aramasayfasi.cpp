#include "AramaSonucModel.h"
#include "ErrorHandler.h"
#include "Messages.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TestDatabase.h"
#include "TfrmAramaSayfasi.h"
#include "TfrmTedarikci.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const QString kKriterYok = QStringLiteral("En az bir kriter seçmelisiniz...");

// A search page on a fresh central database, for a dealer or a salesman.
struct Sayfa {
    RecordingMessenger mesajlar;
    TestDatabase db;
    TProgramUser user;
    TProperties profile;
    std::unique_ptr<TfrmAramaSayfasi> page;
    QStringList hatalar;

    explicit Sayfa(bool plasiyer = false, bool aramaYetkisi = true)
    {
        user.CariKodu = QStringLiteral("120.01");
        user.Plasiyermi = plasiyer ? QStringLiteral("E") : QStringLiteral("H");
        user.PlasiyerKodu = plasiyer ? QStringLiteral("P01") : QString();
        user.KullaniciKodu = plasiyer ? QStringLiteral("ayse") : QStringLiteral("120.01");
        user.Aramayapsin = aramaYetkisi;
        user.TerninalNo = 3;
        page = std::make_unique<TfrmAramaSayfasi>(db.connection(), user, profile);
        page->aktifDakika = [] { return 12.0; };
        page->resize(1100, 600);
    }

    template<class T>
    T *c(const char *name) const
    {
        T *w = page->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("%s bulunamadı", name);
        return w;
    }

    void exec(const QString &sql)
    {
        Statement q(db.connection(), sql);
        q.exec();
    }

    int logSayisi()
    {
        Statement q(db.connection(), QStringLiteral("SELECT COUNT(*) AS N FROM TB_ARAMA"));
        q.open();
        return q.integer(QStringLiteral("N"));
    }

    QStringList mesajlarMetni() const { return mesajlar.texts(); }
};

// Types text as keys; letters outside ASCII go as key events carrying their text.
void yaz(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

ResultSet ikiSatir()
{
    ResultSet r;
    r.columns = {QStringLiteral("STOK_KODU"), QStringLiteral("stok_adi"), QStringLiteral("STOKICON")};
    r.rows = {{QStringLiteral("VLM-100"), QStringLiteral("YAĞ FİLTRESİ"), QStringLiteral("1")},
              {QStringLiteral("VLM-200"), QStringLiteral("HAVA FİLTRESİ"), QStringLiteral("3")}};
    return r;
}

} // namespace

class TestAramaSayfasi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsAsTheUserSeesThem()
    {
        Sayfa s;
        auto *durum = s.c<QComboBox>("cmbDurum");
        QCOMPARE(durum->count(), 8);
        QCOMPARE(durum->itemData(0).toString(), QStringLiteral(" "));
        QCOMPARE(durum->itemText(0), QString());
        QCOMPARE(durum->itemData(7).toString(), QStringLiteral("S7"));
        QCOMPARE(durum->itemText(7), QStringLiteral("Mal Kabul Aşamasında"));
        for (int i = 1; i < 8; ++i)
            QVERIFY(!durum->itemIcon(i).isNull());
        QCOMPARE(durum->currentIndex(), -1);
        for (const char *gizli : {"edtMuadil", "edtTamamlayici", "edtOrjinalKodu", "edtGrupKodu", "btnGorunum"})
            QVERIFY2(s.c<QWidget>(gizli)->isHidden(), gizli);
        QVERIFY(s.c<QCheckBox>("chkLDYedek")->isHidden());
        QCOMPARE(s.c<QPushButton>("btnOnceki")->toolTip(), QStringLiteral("Önceki Aramalar"));
        QVERIFY(s.c<QPushButton>("btnBul")->isDefault());

        auto *grid = s.c<QTableView>("grdArama");
        QCOMPARE(grid->horizontalHeader()->height(), 35);
        QVERIFY(!grid->horizontalHeader()->sectionsMovable());
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

        auto *hizli = s.c<QLineEdit>("edtHizliArama");
        s.page->show();
        yaz(hizli, QStringLiteral("filtre ışık"));
        QCOMPARE(hizli->text(), QStringLiteral("FİLTRE IŞIK"));
    }

    void contextMenuInOrder()
    {
        QFETCH(int, kullaniciTipi);
        QFETCH(bool, excelGorunur);
        Sayfa s;
        s.page->kullaniciTipiUygula(kullaniciTipi);
        auto *menu = s.c<QMenu>("pmArama");
        QStringList metinler, acik;
        for (QAction *a : menu->actions()) {
            metinler << a->text();
            if (a->isEnabled() && a->isVisible())
                acik << a->text();
        }
        QCOMPARE(metinler, (QStringList{"Takip Listesine Ekle", "Alan Ayarları", "Resim Göster", "Muadillerini Göster",
                                        "Tamamlayıcı Ürünleri Göster", "Excel'e Aktar", "Cari Bazda Stok Hareket",
                                        "Stok Hareket", "Stok Kodu Kopyala",
                                        "Stok Bazında Sipariş Bakiyelerini Göster",
                                        "Cari Bazında Sipariş Bakiyelerini Göster"}));
        QCOMPARE(acik, (QStringList{"Alan Ayarları", "Stok Kodu Kopyala"}));
        QCOMPARE(s.c<QAction>("mnExceleAktar")->isVisible(), excelGorunur);
        QVERIFY(!s.c<QAction>("mnTamamlayiciUrunler")->isVisible());
        QCOMPARE(s.c<QAction>("mnStokKoduKopyala")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));

        QSignalSpy ayar(s.page.get(), &TfrmAramaSayfasi::alanAyarlariIstendi);
        s.c<QAction>("mnAlanAyarlari")->trigger();
        QCOMPARE(ayar.count(), 1);
    }
    void contextMenuInOrder_data()
    {
        QTest::addColumn<int>("kullaniciTipi");
        QTest::addColumn<bool>("excelGorunur");
        QTest::newRow("dealer") << 0 << false;
        QTest::newRow("back office") << 2 << true;
    }

    // Refused searches send nothing, write no log row and leave the button usable.
    void refusedSearches_data()
    {
        QTest::addColumn<bool>("yetki");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("gorunum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no permission") << false << QStringLiteral("FİLTRE") << false
                                       << QStringLiteral("Arama yapma yetkiniz bulunmamaktadır");
        QTest::newRow("no criteria") << true << QString() << false << kKriterYok;
        QTest::newRow("view toggle without criteria") << true << QString() << true << kKriterYok;
    }
    void refusedSearches()
    {
        QFETCH(bool, yetki);
        QFETCH(QString, metin);
        QFETCH(bool, gorunum);
        Sayfa s(false, yetki);
        s.c<QLineEdit>("edtHizliArama")->setText(metin);
        s.c<QPushButton>(gorunum ? "btnGorunum" : "btnBul")->click();
        QTEST(s.mesajlarMetni().join(QLatin1Char('|')), "mesaj");
        QCOMPARE(s.mesajlar.entries().first().kind, MessageKind::Attention);
        QCOMPARE(s.logSayisi(), 0);
        QVERIFY(!s.page->model()->acik());
        QVERIFY(s.c<QPushButton>("btnBul")->isEnabled());
        QCOMPARE(s.page->prosedur(), QStringLiteral("ap_Liste"));
        QCOMPARE(s.c<QPushButton>("btnGorunum")->text(), QStringLiteral("Katalog Görünüm"));
    }

    void enterOnAResultRowGoesToTheBasket()
    {
        Sayfa s;
        s.page->show();
        QApplication::setActiveWindow(s.page.get());
        QVERIFY(QTest::qWaitForWindowActive(s.page.get()));
        QSignalSpy sepet(s.page.get(), &TfrmAramaSayfasi::sepeteEkle);
        auto *grid = s.c<QTableView>("grdArama");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return); // no result open: nothing to hand over
        QCOMPARE(sepet.count(), 0);

        s.page->model()->doldur(ikiSatir());
        grid->setCurrentIndex(s.page->model()->index(1, s.page->model()->kolon(QStringLiteral("STOKICON"))));
        QVERIFY(!s.c<QPushButton>("btnBul")->isDefault()); // the grid has the focus
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(sepet.count(), 1);
        QCOMPARE(sepet.first(), (QVariantList{QStringLiteral("VLM-200"), QStringLiteral("liste")}));
        QCOMPARE(s.logSayisi(), 0);

        QTest::keySequence(grid, QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3"));

        s.c<QLineEdit>("edtHizliArama")->setFocus();
        QVERIFY(s.c<QPushButton>("btnBul")->isDefault());
    }

    void informationTextCannotBeCopied()
    {
        Sayfa s;
        s.page->bilgiPaneliGoster(true);
        s.page->show();
        auto *memo = s.c<QPlainTextEdit>("memBilgi");
        QCOMPARE(memo->contextMenuPolicy(), Qt::NoContextMenu);
        memo->setPlainText(QStringLiteral("Orijinal ambalajında gönderilir"));
        memo->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("önceki"));
        QTest::keySequence(memo, QKeySequence::Copy);
        QVERIFY(QApplication::clipboard()->text() != memo->toPlainText());
        QTest::keyClick(memo, Qt::Key_Down);
        QVERIFY(QApplication::clipboard()->text().isEmpty());
    }

    void supplierWindowJumpsByKeyAndChoosesByClick()
    {
        TfrmTedarikci w({QStringLiteral("BOSCH"), QStringLiteral("MAHLE"), QStringLiteral("mann"), QStringLiteral("VALEO")});
        QCOMPARE(w.windowTitle(), QStringLiteral("Tedarikçi Listesi"));
        auto *list = w.findChild<QListWidget *>(QStringLiteral("lstTedarikci"));
        QVERIFY(w.konumlan(QStringLiteral("V")));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("VALEO"));
        QVERIFY(w.konumlan(QStringLiteral("m"))); // case-sensitive: not MAHLE
        QCOMPARE(list->currentItem()->text(), QStringLiteral("mann"));
        QVERIFY(!w.konumlan(QStringLiteral("Z")));
        w.show();
        const QRect r = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(w.Secilen, QStringLiteral("MAHLE"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestAramaSayfasi)
#include "tst_aramasayfasi.moc"
