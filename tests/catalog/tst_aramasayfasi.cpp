#include "AramaSonucModel.h"
#include "ErrorHandler.h"
#include "GridTekerlegi.h"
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
#include <QScrollBar>
#include <QStandardItemModel>
#include <QWheelEvent>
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

    // A small catalogue: two brands, a vehicle with two models, a main group with a sub group.
    void katalog()
    {
        exec(QStringLiteral("INSERT INTO tb_urungrup (GRUP_KODU, GRUP_ADI, SEVIYE) VALUES ('10', 'FİLTRELER', 1), "
                            "('20', 'FRENLER', 1), ('1010', 'YAĞ FİLTRELERİ', 2), ('2010', 'BALATALAR', 2)"));
        exec(QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, ANA_GRUP, ALT_GRUP1, "
                            "SATIS_FIAT1, KDV_ORANI) VALUES "
                            "('VLM-100', 'YAĞ FİLTRESİ', 'OE-100', 'BOSCH', '10', '1010', 120, 20), "
                            "('VLM-200', 'HAVA FİLTRESİ', 'OE-200', 'MAHLE', '10', '1010', 90, 20), "
                            "('VLM-300', 'ÖN FREN BALATASI', 'OE-300', 'BOSCH', '20', '2010', 450, 20)"));
        exec(QStringLiteral("INSERT INTO tb_stokarac (STOK_KODU, ARAC_MARKA, ARAC_MODEL) VALUES "
                            "('VLM-100', 'FORD', 'FOCUS'), ('VLM-300', 'FORD', 'FIESTA')"));
        exec(QStringLiteral("INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES ('VLM-100', 'Menþei: Ýtalya, ýþýk ÐÞ')"));
        page->kriterListeleriniYukle();
    }

    struct Log {
        QString kullId;
        int terminal;
        QString kisit;
        int sonuc;
        double aktif;
    };
    QList<Log> loglar()
    {
        Statement q(db.connection(),
                    QStringLiteral("SELECT KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE FROM TB_ARAMA ORDER BY INCKEYNO"));
        q.open();
        QList<Log> out;
        for (q.first(); !q.eof(); q.next())
            out.append({q.text(QStringLiteral("KULLID")), q.integer(QStringLiteral("TERMINALNO")),
                        q.text(QStringLiteral("KISIT1")), q.integer(QStringLiteral("SONUC")),
                        q.number(QStringLiteral("AKTIFSURE"))});
        return out;
    }

    void bul(const QString &metin)
    {
        c<QLineEdit>("edtHizliArama")->setText(metin);
        c<QPushButton>("btnBul")->click();
    }

    bool vrtkontrolVar() const { return page->vrtkontrol(); }

    QStringList kodlar() const
    {
        QStringList out;
        for (int r = 0; r < page->model()->rowCount(); ++r)
            out << page->model()->alan(r, QStringLiteral("stok_kodu")).toString();
        return out;
    }

    void etkin()
    {
        page->show();
        QApplication::setActiveWindow(page.get());
        if (!QTest::qWaitForWindowActive(page.get()))
            qFatal("pencere etkin olmadı");
    }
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
        // The back office's export writes the grid.
        const QStringList beklenen =
            excelGorunur ? QStringList{"Alan Ayarları", "Muadillerini Göster", "Excel'e Aktar", "Stok Kodu Kopyala"}
                         : QStringList{"Alan Ayarları", "Muadillerini Göster", "Stok Kodu Kopyala"};
        QCOMPARE(acik, beklenen);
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

    void criteriaListsFollowTheirChoices()
    {
        Sayfa s;
        s.katalog();
        auto *marka = s.c<QComboBox>("cmbMarka");
        QCOMPARE(marka->count(), 3);
        QCOMPARE(marka->itemText(0), QString());
        QCOMPARE(marka->itemText(1), QStringLiteral("BOSCH"));
        auto *arac = s.c<QComboBox>("cmbAracMarka");
        QCOMPARE(arac->count(), 2);
        auto *ana = s.c<QComboBox>("cmbAna");
        QCOMPARE(ana->count(), 3); // the blank item, then the two main groups
        QCOMPARE(ana->itemData(1).toString(), QStringLiteral("10"));
        QCOMPARE(ana->itemText(1), QStringLiteral("FİLTRELER"));

        auto *alt1 = s.c<QComboBox>("cmbAlt1");
        ana->setCurrentIndex(1);
        QCOMPARE(alt1->count(), 1);
        QCOMPARE(alt1->itemText(0), QStringLiteral("YAĞ FİLTRELERİ"));
        QCOMPARE(alt1->currentIndex(), -1);
        ana->setCurrentIndex(0); // the blank item leaves the sub groups alone
        QCOMPARE(alt1->count(), 1);

        auto *model = s.c<QComboBox>("cmbModel");
        arac->setCurrentIndex(1);
        QCOMPARE(model->count(), 2);
        QCOMPARE(model->currentIndex(), -1);
        arac->setCurrentIndex(0);
        QCOMPARE(model->count(), 0);

        // Typing in the brand box is limited to the brands.
        auto *edit = marka->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("BOX"));
        QCOMPARE(edit->text(), QStringLiteral("BO"));
    }

    void searchShowsRowsLogsAndRemembers()
    {
        Sayfa s;
        s.katalog();
        s.etkin();
        s.page->bilgiPaneliGoster(true);
        auto *hizli = s.c<QLineEdit>("edtHizliArama");
        hizli->setFocus();
        hizli->setText(QStringLiteral("FİLTRE"));
        QTest::keyClick(hizli, Qt::Key_Return); // Enter in the criteria panel searches
        QCOMPARE(s.kodlar().size(), 2);
        QVERIFY(s.mesajlar.entries().isEmpty());
        QVERIFY(s.c<QTableView>("grdArama")->hasFocus());
        // The information text follows the focused row, its ERP letters read as Turkish ones.
        auto *grid = s.c<QTableView>("grdArama");
        const int yag = s.kodlar().indexOf(QStringLiteral("VLM-100"));
        grid->setCurrentIndex(s.page->model()->index(yag, grid->currentIndex().column()));
        QCOMPARE(s.c<QPlainTextEdit>("memBilgi")->toPlainText(), QStringLiteral("Menşei: İtalya, ışık ĞŞ"));
        grid->setCurrentIndex(s.page->model()->index(1 - yag, grid->currentIndex().column()));
        QCOMPARE(s.c<QPlainTextEdit>("memBilgi")->toPlainText(), QString());
        const QList<Sayfa::Log> log = s.loglar();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].kullId, QStringLiteral("120.01"));
        QCOMPARE(log[0].terminal, 3);
        QCOMPARE(log[0].kisit, QStringLiteral("[Hızlı Arama]->{FİLTRE} "));
        QCOMPARE(log[0].sonuc, 2);
        QCOMPARE(log[0].aktif, 12.0);
        QCOMPARE(s.page->gecmis().kayit(3).metin, QStringLiteral("FİLTRE"));
        QVERIFY(s.c<QPushButton>("btnBul")->isEnabled());
    }

    void blankStatusItemCountsButIsNotSummarised()
    {
        Sayfa s;
        s.katalog();
        s.c<QComboBox>("cmbDurum")->setCurrentIndex(0);
        s.c<QPushButton>("btnBul")->click();
        QVERIFY(s.mesajlar.entries().isEmpty());
        QCOMPARE(s.page->kriterler().parametreler(s.user.CariKodu, false).at(10).second.toString(), QStringLiteral(" "));
        QCOMPARE(s.loglar().size(), 1);
        QCOMPARE(s.loglar()[0].kisit, QString());
    }

    void nothingFound_data()
    {
        QTest::addColumn<QString>("marka");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("aracIle");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("brand and text") << QStringLiteral("BOSCH") << QStringLiteral("XYZQW") << false
                                        << QStringList{QStringLiteral("BOSCH Markalı  XYZQW aramalı  ürün bulunamadı.. ")};
        QTest::newRow("vehicle only") << QString() << QString() << true << QStringList();
    }
    void nothingFound()
    {
        QFETCH(QString, marka);
        QFETCH(QString, metin);
        QFETCH(bool, aracIle);
        Sayfa s;
        s.katalog();
        s.exec(QStringLiteral("INSERT INTO tb_stokarac (STOK_KODU, ARAC_MARKA, ARAC_MODEL) VALUES ('YOK-1', 'OPEL', 'ASTRA')"));
        s.page->kriterListeleriniYukle();
        s.etkin();
        if (aracIle)
            s.c<QComboBox>("cmbAracMarka")->setCurrentText(QStringLiteral("OPEL"));
        s.c<QComboBox>("cmbMarka")->setCurrentText(marka);
        s.c<QTableView>("grdArama")->setFocus();
        s.bul(metin);
        QCOMPARE(s.page->model()->rowCount(), 0);
        QTEST(s.mesajlarMetni(), "mesajlar");
        for (const auto &e : s.mesajlar.entries())
            QCOMPARE(e.kind, MessageKind::Attention);
        QVERIFY(s.c<QLineEdit>("edtHizliArama")->hasFocus());
        QCOMPARE(s.loglar().size(), 1);
        QCOMPARE(s.loglar()[0].sonuc, 0);
        QCOMPARE(s.page->gecmis().kayit(3).marka, marka); // an empty answer is still remembered
    }

    void logCarriesTheSessionUser_data()
    {
        QTest::addColumn<bool>("plasiyer");
        QTest::addColumn<QString>("kullId");
        QTest::newRow("dealer") << false << QStringLiteral("120.01");
        QTest::newRow("salesman") << true << QStringLiteral("P01");
    }
    void logCarriesTheSessionUser()
    {
        QFETCH(bool, plasiyer);
        Sayfa s(plasiyer, !plasiyer); // a salesman searches whatever the customer's permission says
        s.katalog();
        s.bul(QStringLiteral("BALATA"));
        QVERIFY(s.mesajlar.entries().isEmpty());
        QCOMPARE(s.loglar().size(), 1);
        QTEST(s.loglar()[0].kullId, "kullId");
    }

    void historyStepsBackThroughTheLastFour()
    {
        Sayfa s;
        s.katalog();
        const QStringList aramalar = {"A1", "B2", "C3", "D4", "E5"};
        for (const QString &a : aramalar)
            s.bul(a);
        s.c<QComboBox>("cmbAracMarka")->setCurrentText(QStringLiteral("FORD"));
        QStringList gorulen;
        for (int i = 0; i < 5; ++i) {
            s.c<QPushButton>("btnOnceki")->click();
            gorulen << s.c<QLineEdit>("edtHizliArama")->text();
            QCOMPARE(s.c<QComboBox>("cmbAracMarka")->currentText(), QString());
        }
        QCOMPARE(gorulen, (QStringList{"E5", "D4", "C3", "B2", "E5"}));
        QCOMPARE(s.loglar().size(), 5); // "<" searches nothing
    }

    void equivalentsSearchIsLoggedButNotRemembered()
    {
        Sayfa s;
        s.katalog();
        s.bul(QStringLiteral("FİLTRE"));
        s.c<QLineEdit>("edtMuadil")->setText(QStringLiteral("77"));
        s.bul(QString());
        QCOMPARE(s.loglar().size(), 2);
        QCOMPARE(s.loglar()[1].kisit, QStringLiteral("[Muadil]->{77} "));
        QCOMPARE(s.page->gecmis().kayit(3).metin, QStringLiteral("FİLTRE"));
        QCOMPARE(s.page->gecmis().kayit(2).metin, QString());
    }

    void viewToggleSwitchesProcedureAndSearches()
    {
        Sayfa s;
        s.katalog();
        s.c<QLineEdit>("edtHizliArama")->setText(QStringLiteral("BALATA"));
        s.c<QTableView>("grdArama")->setColumnHidden(0, false); // as a layout with pictures shows it
        auto *gorunum = s.c<QPushButton>("btnGorunum");
        gorunum->click();
        QCOMPARE(s.page->prosedur(), QStringLiteral("ap_ListeNew"));
        QCOMPARE(gorunum->text(), QStringLiteral("Liste Görünüm"));
        QCOMPARE(s.page->model()->kolonAlani(0), QStringLiteral("STOK_IMG"));
        QCOMPARE(s.c<QTableView>("grdArama")->columnWidth(0), 200);
        QCOMPARE(s.loglar().size(), 1);
        gorunum->click();
        QCOMPARE(s.page->prosedur(), QStringLiteral("ap_Liste"));
        QCOMPARE(s.page->model()->kolonAlani(0), QStringLiteral("IMG"));
        QCOMPARE(s.c<QTableView>("grdArama")->columnWidth(0), 42);
        QCOMPARE(s.loglar().size(), 2);
    }

    void clearingEmptiesCriteriaAndResult()
    {
        Sayfa s;
        s.katalog();
        s.c<QComboBox>("cmbAna")->setCurrentIndex(1);
        s.c<QComboBox>("cmbAracMarka")->setCurrentText(QStringLiteral("FORD"));
        s.c<QCheckBox>("chkKmp")->setChecked(true);
        s.bul(QStringLiteral("FİLTRE"));
        s.c<QPushButton>("btnOnceki")->click();
        s.c<QPushButton>("btnTemizle")->click();
        QVERIFY(!s.vrtkontrolVar());
        QVERIFY(!s.page->model()->acik());
        QCOMPARE(s.c<QComboBox>("cmbAlt1")->count(), 0);
        QCOMPARE(s.c<QComboBox>("cmbModel")->count(), 0);
        QCOMPARE(s.page->gecmis().imlec(), 0);
    }

    void wheelOverAGridMovesOneRow()
    {
        GridTekerlegi tekerlek;
        qApp->installEventFilter(&tekerlek);
        QStandardItemModel model(200, 2);
        QTableView grid;
        grid.setModel(&model);
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTRY_VERIFY(grid.verticalScrollBar()->maximum() > 10);
        const auto teker = [&grid](int dy) {
            const QPoint at = grid.viewport()->rect().center();
            QWheelEvent e(at, grid.viewport()->mapToGlobal(at), {}, QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid.viewport(), &e);
            return grid.verticalScrollBar()->value();
        };
        QCOMPARE(teker(-360), 1); // three notches still move one row
        QCOMPARE(teker(-120), 2);
        QCOMPARE(teker(240), 1);
        qApp->removeEventFilter(&tekerlek);
        QCOMPARE(teker(-360), 10); // the toolkit moves three rows a notch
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
