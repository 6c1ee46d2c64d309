// The road of one order through the windows, on a fresh demo database: the dealer sends it,
// the back office corrects, approves and transfers it into the ERP, the dealer sees it approved.
#include "TfrmBildirim.h"
#include "AdminCommands.h"
#include "ErrorHandler.h"
#include "ErrorLog.h"
#include "IniFile.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Process.h"
#include "Rehber.h"
#include "SettingsFolder.h"
#include "Connection.h"
#include "EmbeddedServer.h"
#include "ErpLibrary.h"
#include "Statement.h"
#include "TFrmSiparisDetay.h"
#include "TfrmSiparisBirlestirme.h"
#include "TfrmGirisEkrani.h"
#include "TfrmHata.h"
#include "TfrmListeMain.h"
#include "TfrmSiparisBilgi.h"
#include "TfrmSiparisEkle.h"
#include "TfrmSiparisOnaySayfasi.h"
#include "TfrmAramaSayfasi.h"
#include "AramaSonucModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Says yes to every question and keeps what was shown.
class YesMessenger : public RecordingMessenger
{
public:
    // Records the question through the base class so it appears in entries(), then answers yes
    // whatever was asked.
    bool ask(const QString &text) override
    {
        RecordingMessenger::ask(text);
        return true;
    }
    QStringList shown(MessageKind kind) const
    {
        QStringList out;
        for (const auto &e : entries())
            if (!e.question && e.kind == kind)
                out << e.text;
        return out;
    }
};

template<class T>
T *child(QObject &w, const char *name)
{
    // Looks the widget up by object name anywhere below w; a missing widget stops the whole run
    // with qFatal naming it, instead of a later crash on a null pointer.
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("%s bulunamadı", name);
    return c;
}

QPushButton *buttonCalled(QWidget &w, const QString &text)
{
    // Matches the caption exactly and the first match wins, so a change to a button's text breaks
    // the lookup.
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    // qFatal does not return, so no value is needed after the loop.
    qFatal("%s düğmesi yok", qPrintable(text));
}

QString labelText(TFrmSiparisDetay &d, const QString &alan)
{
    return d.toplamMetni(alan);
}

} // namespace

class TestSiparisYolu : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Holds the user-scope QSettings files, so the test does not read or write the real profile.
    QTemporaryDir m_config;
    // Built in initTestCase; it answers every yes/no question from the windows with yes.
    std::unique_ptr<YesMessenger> m_messages;
    // Read by the modal runner when the sign-in dialog opens, so signIn must set them before
    // FormShow.
    QString m_code, m_password;
    // Collects the text of every error window the program would have shown; each step checks that
    // it is still empty.
    QStringList m_errors;
    // A handler stays set until the next one replaces it, so an unexpected later dialog also
    // reaches the old handler.
    std::function<void(QDialog &)> m_dialog; // what the next non-login dialog does

    QString db() const { return m_dir.filePath(QStringLiteral("servanto.db")); }

    // Writes the sign-in mode into Kurulum.ini; this test uses 1 for the dealer and 0 for the back
    // office.
    void installation(int girisModu)
    {
        QVERIFY(IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("GirisModu"),
                       QString::number(girisModu)));
    }

    std::unique_ptr<TfrmListeMain> signIn(int girisModu, const QString &code, const QString &password)
    {
        installation(girisModu);
        m_code = code;
        m_password = password;
        // Cleared first, so the QVERIFY after each signIn sees this sign-in's result and not the
        // previous session's.
        GirisYapildi = false;
        auto w = std::make_unique<TfrmListeMain>();
        // FormShow runs the sign-in dialog through the modal runner set in initTestCase, which
        // fills in m_code and m_password.
        w->FormShow();
        return w;
    }

    void signOut(std::unique_ptr<TfrmListeMain> &w)
    {
        // ProgramClose runs before the window is destroyed, so the session ends the way the
        // program ends it.
        w->ProgramClose();
        w.reset();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // This must come before anything opens QSettings, or the first reads would go to the
        // default location.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        QString out, err;
        QTextStream o(&out), e(&err);
        // Builds a new demo database in m_dir with 300 items; exit code 0 means it worked, and
        // every later step depends on it.
        QCOMPARE(runAdmin({QStringLiteral("init-demo"), m_dir.path(), QStringLiteral("--items"), QStringLiteral("300")}, o,
                          e),
                 0);
        setSettingsFolder(m_dir.path());
        setErrorLogPath(m_dir.filePath(QStringLiteral("servanto.log")));
        m_messages = std::make_unique<YesMessenger>();
        setErrorWindowPresenter([this](TfrmHata &w) { m_errors << w.fHata; });
        // A back-office session starts with a customer choice.
        setRehberSecHookForTests([](TRehberTuru, const QStringList &) { return QStringLiteral("120.01"); });
        // Every dialog the main window runs modally comes here: the sign-in is filled in and
        // accepted, the announcement is left as it is, and any other dialog goes to m_dialog. The
        // value returned is the dialog's result as the handler left it.
        TfrmListeMain::setModalRunnerForTests([this](QDialog &d) {
            if (auto *login = qobject_cast<TfrmGirisEkrani *>(&d)) {
                child<QLineEdit>(d, "edtKullaniciKodu")->setText(m_code);
                child<QLineEdit>(d, "edtKullaniciSifre")->setText(m_password);
                login->accept();
            } else if (qobject_cast<TfrmBildirim *>(&d)) {
                // the demo's sign-in announcement: closed unread
            } else if (m_dialog) {
                m_dialog(d);
            }
            return d.result();
        });
    }

    void cleanupTestCase()
    {
        // The hooks are cleared before the members they capture, such as m_errors and the
        // messenger, are destroyed.
        TfrmListeMain::setModalRunnerForTests({});
        setRehberSecHookForTests({});
        setErrorWindowPresenter({});
        m_messages.reset();
        setErrorLogPath({});
        setSettingsFolder({});
    }

    void road()
    {
        // A separate connection to the same database lets the test read what the windows wrote.
        Connection c(QStringLiteral("check"));
        c.open(embeddedConnectionText(db(), QStringLiteral("check")));
        // Binds the values to p0, p1 and so on by position and returns the first column of the
        // first row, or an invalid QVariant when there is no row.
        const auto scalar = [&c](const QString &sql, const QVariantList &values = {}) {
            Statement q(c, sql);
            for (int i = 0; i < values.size(); ++i)
                q.bind(QStringLiteral("p%1").arg(i), values[i]);
            q.open();
            return q.eof() ? QVariant() : q.value(q.columns().value(0));
        };
        QStringList kodlar;
        {
            // Picks two items priced above 300, in code order; the order of kodlar is later
            // compared with the ERP lines sorted by code.
            Statement q(c, QStringLiteral("SELECT TOP 2 STOK_KODU FROM tb_stoksabit WHERE SATIS_FIAT1 > 300 "
                                          "ORDER BY STOK_KODU"));
            for (q.open(); !q.eof(); q.next())
                kodlar << q.text(QStringLiteral("STOK_KODU"));
        }
        QCOMPARE(kodlar.size(), 2);
        // The demo dealer may have a basket of its own; the road starts with an empty one.
        Statement(c, QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = '120.01'")).exec();
        // The highest order number before the run starts, or 0 when the table is empty; the new
        // order is found by MAX rising above it.
        const int oncekiSiparis = scalar(QStringLiteral("SELECT COALESCE(MAX(siparis_no), 0) FROM tb_siparis")).toInt();

        // ---- the dealer searches, adds two items and sends the order
        auto w = signIn(1, QStringLiteral("120.01"), QStringLiteral("velmora1"));
        QVERIFY(GirisYapildi);
        for (const QString &kod : kodlar) {
            child<QLineEdit>(*w, "edtHizliArama")->setText(kod);
            child<QPushButton>(*w, "btnBul")->click();
            QVERIFY2(w->aramaSayfasi().model()->rowCount() >= 1, qPrintable(kod));
            // Set before the Return key, because the key opens the add dialog modally and the
            // runner reads m_dialog only then; each item is added with quantity 4.
            m_dialog = [](QDialog &d) {
                if (qobject_cast<TfrmSiparisEkle *>(&d)) {
                    child<QLineEdit>(d, "numMiktar")->setText(QStringLiteral("4"));
                    child<QPushButton>(d, "btnSepeteEkle")->click();
                }
            };
            QTest::keyClick(child<QTableView>(*w, "grdArama"), Qt::Key_Return);
        }
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.01'")).toInt(), 2);

        m_dialog = [](QDialog &d) {
            if (qobject_cast<TfrmSiparisBilgi *>(&d)) {
                child<QComboBox>(d, "cmbSevkTipi")->setCurrentIndex(1); // the first real shipping type
                d.accept();
            }
        };
        // Opens the basket page and sends the order; the order info dialog that the send opens is
        // accepted with a shipping type chosen.
        child<QToolButton>(*w, "btnSepet")->click();
        child<QPushButton>(*w, "btnSiparisGonder")->click();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(QLatin1Char('\n'))));
        const int siparisNo = scalar(QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis")).toInt();
        // If no new order was written, the messages shown to the dealer are printed to explain
        // why.
        QVERIFY2(siparisNo > oncekiSiparis, qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :p0"), {siparisNo}).toInt(), 2);
        signOut(w);

        // ---- the back office sees it, opens it, changes a quantity and approves it
        w = signIn(0, QStringLiteral("D001"), QStringLiteral("destek"));
        QVERIFY(GirisYapildi);
        TfrmSiparisOnaySayfasi &onay = w->siparisOnaySayfasi();
        // Refreshes the approval list and returns the row of this order, or -1 when it is not
        // listed.
        const auto onaySatiri = [&]() {
            onay.yenile();
            for (int r = 0; r < onay.model()->rowCount(); ++r)
                if (onay.model()->alan(r, QStringLiteral("siparis_no")).toInt() == siparisNo)
                    return r;
            return -1;
        };
        int satir = onaySatiri();
        QVERIFY(satir >= 0);

        QString toplamOnce, toplamSonra;
        m_dialog = [&](QDialog &d) {
            auto *detay = qobject_cast<TFrmSiparisDetay *>(&d);
            QVERIFY(detay);
            toplamOnce = labelText(*detay, QStringLiteral("genel_toplam"));
            QTableWidget *kalemler = detay->kalemTablosu();
            QCOMPARE(kalemler->rowCount(), 2);
            // Double click the first line and set its quantity to 6 in "Stok Güncelleme".
            QTimer::singleShot(0, [] {
                QWidget *m = QApplication::activeModalWidget();
                QVERIFY(m);
                QCOMPARE(m->windowTitle(), QStringLiteral("Stok Güncelleme"));
                m->findChild<QLineEdit *>()->setText(QStringLiteral("6"));
                buttonCalled(*m, QStringLiteral("Güncelle"))->click();
            });
            // The signal is emitted directly instead of simulating a mouse double click, so no
            // cell position on screen is needed.
            Q_EMIT kalemler->cellDoubleClicked(0, 1);
            // Read after the modal dialog has closed; the total must have changed along with the
            // quantity.
            toplamSonra = labelText(*detay, QStringLiteral("genel_toplam"));
            buttonCalled(*detay, QStringLiteral("Muhasebe Onay"))->click();
        };
        onay.grid()->setCurrentIndex(onay.model()->index(satir, 0));
        onay.siparisiAc();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(QLatin1Char('\n'))));
        QVERIFY(!toplamOnce.isEmpty());
        QVERIFY2(toplamOnce != toplamSonra, qPrintable(toplamOnce + QLatin1String(" / ") + toplamSonra));
        QCOMPARE(scalar(QStringLiteral("SELECT muhasebe_onay FROM tb_siparis WHERE siparis_no = :p0"), {siparisNo}).toString(),
                 QStringLiteral("E"));
        // The totals written follow the lines: 6 of the first item now.
        const double genelToplam =
            scalar(QStringLiteral("SELECT genel_toplam FROM tb_siparis WHERE siparis_no = :p0"), {siparisNo}).toDouble();
        // 6 of the first item plus 4 of the second gives 10.
        QCOMPARE(scalar(QStringLiteral("SELECT SUM(miktar) FROM tb_siparisdetay WHERE siparis_no = :p0"), {siparisNo}).toDouble(),
                 10.0);

        // ---- and transfers it into the ERP; the demo ticks "Basım"
        QList<ErpPrintout> basilan;
        // Printouts that the transfer would make are captured here instead of being printed.
        setErpPrintHandler([&basilan](const ErpPrintout &p) { basilan << p; });
        satir = onaySatiri();
        QVERIFY(satir >= 0);
        // The demo has ISIRSALIYE on: the transfer goes on into the merge window with the
        // customer's open lines loaded.
        int birlestirmeSatiri = -1;
        m_dialog = [&](QDialog &d) {
            if (auto *birlestirme = qobject_cast<TfrmSiparisBirlestirme *>(&d)) {
                // Only the row count is kept; the merge window is left untouched and its result is
                // returned unchanged.
                birlestirmeSatiri = birlestirme->model()->rowCount();
                return;
            }
            auto *detay = qobject_cast<TFrmSiparisDetay *>(&d);
            QVERIFY(detay);
            buttonCalled(*detay, QStringLiteral("Netsis'e Aktar"))->click();
        };
        onay.grid()->setCurrentIndex(onay.model()->index(satir, 0));
        onay.siparisiAc();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(QLatin1Char('\n'))));
        // The exact success text is required; on failure every message shown is printed.
        QVERIFY2(m_messages->shown(MessageKind::Positive).contains(QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...")),
                 qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
        QVERIFY2(birlestirmeSatiri > 0, qPrintable(QString::number(birlestirmeSatiri)));
        QCOMPARE(onaySatiri(), -1); // no longer waiting
        const QString erpNo =
            scalar(QStringLiteral("SELECT entegre_no FROM tb_siparis WHERE siparis_no = :p0 AND onaylanmis = 'E'"), {siparisNo})
                .toString();
        // The ERP document number written back into entegre_no must be 15 characters long.
        QCOMPARE(erpNo.size(), 15);
        // The handler captures a local list, so it is removed before the checks and before that
        // list goes out of scope.
        setErpPrintHandler({});
        QCOMPARE(basilan.size(), 1);
        QCOMPARE(basilan[0].documentNumber, erpNo);
        QCOMPARE(basilan[0].lines.size(), 2);
        // The totals are doubles, so they are compared within a cent.
        QVERIFY(qAbs(basilan[0].total - genelToplam) < 0.01);
        signOut(w);

        // ---- the ERP holds one sales order with the order's lines and totals
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS WHERE ACIKLAMA = :p0"), {QString::number(siparisNo)}).toInt(),
                 1);
        {
            // The ERP header is found by the order number stored in ACIKLAMA; it must carry the
            // same document number, customer and total.
            Statement h(c, QStringLiteral("SELECT FATIRS_NO, CARI_KODU, GENELTOPLAM FROM TBLSIPAMAS WHERE ACIKLAMA = :p0"));
            h.bind(QStringLiteral("p0"), QString::number(siparisNo)).open();
            QCOMPARE(h.text(QStringLiteral("FATIRS_NO")), erpNo);
            QCOMPARE(h.text(QStringLiteral("CARI_KODU")), QStringLiteral("120.01"));
            QVERIFY2(qAbs(h.number(QStringLiteral("GENELTOPLAM")) - genelToplam) < 0.01,
                     qPrintable(QStringLiteral("%1 / %2").arg(h.number(QStringLiteral("GENELTOPLAM"))).arg(genelToplam)));
        }
        {
            Statement l(c, QStringLiteral("SELECT STOK_KODU, STHAR_GCMIK FROM TBLSIPATRA WHERE FISNO = :p0 ORDER BY STOK_KODU"));
            l.bind(QStringLiteral("p0"), erpNo).open();
            // A QMap keeps the lines sorted by stock code, the same order as kodlar, so the values
            // read 6 for the first code and 4 for the second.
            QMap<QString, double> satirlar;
            for (; !l.eof(); l.next())
                satirlar.insert(l.text(QStringLiteral("STOK_KODU")), l.number(QStringLiteral("STHAR_GCMIK")));
            QCOMPARE(satirlar.size(), 2);
            QCOMPARE(satirlar.values(), (QList<double>{6, 4}));
            QCOMPARE(satirlar.keys(), kodlar);
        }

        // ---- the dealer sees it approved with its ERP number
        w = signIn(1, QStringLiteral("120.01"), QStringLiteral("velmora1"));
        // Opens the orders page and its approved tab, then reads the grid's model directly.
        child<QToolButton>(*w, "btnSiparis")->click();
        child<QTabWidget>(*w, "pgcSiparis")->setCurrentWidget(child<QWidget>(*w, "tabOnaylanmisSiparis"));
        auto *onaylanmis = qobject_cast<ListeModeli *>(child<QTableView>(*w, "grdOnaylanmisSiparis")->model());
        QVERIFY(onaylanmis);
        int bulunan = -1;
        for (int r = 0; r < onaylanmis->rowCount(); ++r)
            if (onaylanmis->alan(r, QStringLiteral("siparis_no")).toInt() == siparisNo)
                bulunan = r;
        QVERIFY(bulunan >= 0);
        // The dealer sees the same ERP number that the back-office transfer wrote.
        QCOMPARE(onaylanmis->alan(bulunan, QStringLiteral("entegre_no")).toString(), erpNo);
        signOut(w);
        c.close();
    }
};

QTEST_MAIN(TestSiparisYolu)
#include "tst_siparisyolu.moc"
