/*
 * Drives the main list window through start-up, login, a salesman's or a dealer's session, the
 * search page, permissions, settings and closing, all against a temporary database, and checks
 * what the window shows, asks and emits. Each test calls start(), which builds a Fixture that
 * writes the ini files and fills the database, then builds the window and calls FormShow, directly
 * or through run(). The hooks installed in init() replace modal dialogs, lookups and the error
 * window with recorders. The login dialog is filled from m_code and m_password or rejected,
 * lookups are answered from the m_lookupAnswers queue, and error texts are collected in m_errors.
 * cleanup() removes these hooks and the per-user QSettings file, and init() resets the global
 * flags, so no state carries from one test to the next.
 */
#include "CredentialCipher.h"
#include "ErrorHandler.h"
#include "ErrorLog.h"
#include "IniFile.h"
#include "Login.h"
#include "Messages.h"
#include "Process.h"
#include "ProgramEncoding.h"
#include "Rehber.h"
#include "SettingsFolder.h"
#include "Statement.h"
#include "TAyar.h"
#include "TDataListeModul.h"
#include "TFormArkaplan.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TestDatabase.h"
#include "TfrmGirisEkrani.h"
#include "TfrmHata.h"
#include "AramaSonucModel.h"
#include "BannerSeridi.h"
#include "TfrmAramaSayfasi.h"
#include "OemNumaralariSayfasi.h"
#include "TfrmListeMain.h"
#include "ListeModeli.h"
#include "TfrmSiparisOnaySayfasi.h"
#include "TfrmSiparisEkle.h"
#include "TfrmUserPasswordChange.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include "Version.h"
#include <QHeaderView>
#include <QTableView>
#include <QGroupBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QDate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QPushButton>
#include <QBuffer>
#include <QtTest>

#include <memory>

namespace {

// Returns the encoded program key. The same value is written to Kurulum.ini as ProgramKey and used
// to build the CredentialCipher that enciphers the port and the database host, so the stored key
// and the enciphered values always match.
QString key()
{
    return ProgramEncoding::encode(QStringLiteral("main window key"));
}

const QString kIlkSifre = QStringLiteral("abc");

// Writes one Kurulum.ini value. A failed write ends the whole test run through qFatal, because
// every later step would otherwise read incomplete installation settings.
void kurulum(const QString &section, const QString &name, const QString &value)
{
    if (!IniYaz(QStringLiteral("Kurulum.ini"), section, name, value))
        qFatal("Kurulum.ini yazılamadı");
}

// A settings folder pointing at a fresh central database with dealers, salesmen and one
// settings row.
struct Fixture {
    // Temporary folder that serves as the settings folder and holds the error log. It is removed
    // when the Fixture is destroyed.
    QTemporaryDir dir;
    // Fresh central database. Its file path is written, enciphered, as the Connect Host in
    // Ayarlar.ini, and fill() and the tests insert their rows through its connection.
    std::unique_ptr<TestDatabase> db;

    // Steps run in a fixed order. The settings folder and log path are set before any ini write.
    // The database is created before its path can be enciphered into Ayarlar.ini, and fill() runs
    // last against it. Tests pass girisModu 0 for salesman logins and 1 for dealer logins.
    explicit Fixture(int girisModu)
    {
        setSettingsFolder(dir.path());
        setErrorLogPath(dir.filePath(QStringLiteral("servanto.log")));
        const CredentialCipher cipher(key());
        kurulum(QStringLiteral("Profil"), QStringLiteral("ProgramKey"), key());
        // The port is stored enciphered with the same key as ProgramKey, never as plain text.
        kurulum(QStringLiteral("Profil"), QStringLiteral("Port"), cipher.encipher(QStringLiteral("2500")));
        // Only the digest of the first-use password is stored, never the password itself.
        kurulum(QStringLiteral("Kurulum"), QStringLiteral("IlkSifreOzeti"), passwordDigest(kIlkSifre));
        kurulum(QStringLiteral("Kurulum"), QStringLiteral("GirisModu"), QString::number(girisModu));
        kurulum(QStringLiteral("Kurulum"), QStringLiteral("TerminalNo"), QStringLiteral("1"));
        db = std::make_unique<TestDatabase>();
        // The Host value is "file:" followed by the database path, enciphered with the cipher
        // built above.
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host"),
               cipher.encipher(QStringLiteral("file:") + db->path()));
        fill();
    }
    // Clears the log path and settings folder before the members are destroyed, so nothing later
    // writes into the temporary folder once it is deleted.
    ~Fixture()
    {
        setErrorLogPath({});
        setSettingsFolder({});
    }

    // Binds values by position to placeholders named p0, p1, and so on. For example, values {a, b}
    // bind :p0 to a and :p1 to b. The SQL must therefore name its placeholders p0 to pN-1 in the
    // order of the list. With no values, the statement runs as written.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        Statement st(db->connection(), sql);
        for (int i = 0; i < values.size(); ++i)
            st.bind(QStringLiteral("p%1").arg(i), values[i]);
        st.exec();
    }

    // Inserts one dealer with a fixed address, city, district and phone, salesman P01 and
    // condition K1. durum goes to cari_durumu and ayniCari to AYNICARI, the group that the
    // multi-account tests rely on. Only the digest of the password is stored, "bayi" by default.
    void dealer(const QString &kod, const QString &isim, const QString &durum, const QString &ayniCari,
                const QString &sifre = QStringLiteral("bayi"))
    {
        exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, adres1, il, ilce, tel1, PLASIYER_KODU, "
                            "KOSUL_KODU, cari_durumu, AYNICARI, sifre1) VALUES (:p0, :p1, 'Sanayi Sitesi 4. Blok', "
                            "'KONYA', 'SELÇUKLU', '0332 555 11 22', 'P01', 'K1', :p2, :p3, :p4)"),
             {kod, isim, durum, ayniCari, passwordDigest(sifre)});
    }

    // Seeds one settings row, five dealers, two salesmen and one salesman card. 120.01 and 120.02
    // share group G7. 120.03 is alone in G9 with status C. 120.04 has status B and no group.
    // 120.05 uses the first-use password. Many tests depend on exactly these rows.
    void fill()
    {
        // The single settings row supplies the window title, the support text in status panel 5,
        // and MUSTERIISIM 'E', which keeps the customer name bar shown.
        exec(QStringLiteral("INSERT INTO tb_ayarlar (PRG_BASLIK, VERSIYON, PRG_BILGI, MUSTERIISIM) "
                            "VALUES ('Velmora B2B', '1.0.0.0', 'Destek hattı 0850 000 00 00', 'E')"));
        // Both G7 accounts have an empty status, so neither raises a lock warning for a salesman.
        dealer(QStringLiteral("120.01"), QStringLiteral("DEMİR OTO YEDEK PARÇA"), QString(), QStringLiteral("G7"));
        dealer(QStringLiteral("120.02"), QStringLiteral("DEMİR OTO ŞUBE"), QString(), QStringLiteral("G7"));
        dealer(QStringLiteral("120.03"), QStringLiteral("KİLİTLİ OTO"), QStringLiteral("C"), QStringLiteral("G9"));
        dealer(QStringLiteral("120.04"), QStringLiteral("FATURASI KİLİTLİ"), QStringLiteral("B"), QString());
        dealer(QStringLiteral("120.05"), QStringLiteral("İLK GİRİŞ"), QString(), QString(), kIlkSifre);
        // Salesman ayse is user type 2, with order notifications on and POS notifications off. The
        // session test expects the order timer running and the POS timer stopped. Her PLSKISIT
        // text reaches the customer lookup with the doubled quotes collapsed by SQL.
        exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre, ADI, PLASIYER_KODU, KULLANICITIPI, "
                            "NETSISADI, NETSISFIFRE, PLSKISIT, SIPARIS_MESSAGE, POS_MESSAGE) VALUES ('ayse', :p0, "
                            "'AYŞE KARA', 'P01', 2, 'NETAYSE', :p1, 'AND PLASIYER_KODU=''P01''', 1, 0)"),
             {passwordDigest(QStringLiteral("plasiyer")), ProgramEncoding::encode(QStringLiteral("erp"))});
        // Salesman ali is type 1, with code P02, no notification columns set and no card row.
        // Tests use him as the user without the sales support page.
        exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre, ADI, PLASIYER_KODU, KULLANICITIPI, "
                            "NETSISADI, NETSISFIFRE, PLSKISIT) VALUES ('ali', :p0, 'ALİ VELİ', 'P02', 1, 'NETALI', :p1, "
                            "'AND PLASIYER_KODU=''P02''')"),
             {passwordDigest(QStringLiteral("plasiyer")), ProgramEncoding::encode(QStringLiteral("erp"))});
        // Only P01 has a card, so the representative card shows for customers of P01 and hides for
        // other salesman codes.
        exec(QStringLiteral("INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL) "
                            "VALUES ('P01', 'AYŞE KARA', '0532 111 22 33', 'ayse@velmora.com.tr')"));
    }
};

// A one-item catalogue for the search page, and how many searches were logged.
void catalogue(Fixture &fx)
{
    // A one-group, one-item catalogue with a vehicle row. Quick searches for "FİLTRE" or "VLM-100"
    // in the tests find exactly this row, and the search page's brand, vehicle brand and main
    // group combos are each expected to hold two entries.
    fx.exec(QStringLiteral("INSERT INTO tb_urungrup (GRUP_KODU, GRUP_ADI, SEVIYE) VALUES ('10', 'FİLTRELER', 1)"));
    fx.exec(QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, ANA_GRUP, SATIS_FIAT1, "
                           "KDV_ORANI) VALUES ('VLM-100', 'YAĞ FİLTRESİ', 'OE-100', 'BOSCH', '10', 120, 20)"));
    fx.exec(QStringLiteral("INSERT INTO tb_stokarac (STOK_KODU, ARAC_MARKA, ARAC_MODEL) VALUES ('VLM-100', 'FORD', 'FOCUS')"));
}

// Counts the rows in TB_ARAMA. The tests expect one more row for each search the window actually
// runs, so the count shows whether a command searched again or not.
int aramaLogu(Fixture &fx)
{
    Statement q(fx.db->connection(), QStringLiteral("SELECT COUNT(*) AS N FROM TB_ARAMA"));
    q.open();
    return q.integer(QStringLiteral("N"));
}

// One recorded lookup call, holding the lookup kind and the restriction list the window passed.
struct Lookup {
    TRehberTuru kind;
    QStringList kisit;
};

} // namespace

// Test class for TfrmListeMain. Each slot builds its own fixture and window, while the members
// record what the window did through the hooks installed in init().
class TestMainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    // The fixture of the current test, replaced by start() and released in cleanup().
    std::unique_ptr<Fixture> m_fx;
    // Records every message and question the window shows. answerNext() sets the reply to the next
    // question.
    std::unique_ptr<RecordingMessenger> m_messages;
    // The fHata text of each error window the window would have shown, in order.
    QStringList m_errors;
    // The class name of each modal dialog the window ran, in order, including dialogs only
    // inspected by the runner.
    QStringList m_dialogs;
    QList<Lookup> m_lookups;
    // Queued answers for lookups. Each lookup takes the first answer, and an empty queue answers
    // an empty string, which the tests treat as a cancelled lookup.
    QStringList m_lookupAnswers;
    QString m_code, m_password;
    // When set, the login dialog is rejected instead of being filled and accepted.
    bool m_cancelLogin = false;
    // The Zorunlu flag of the most recent password-change dialog, which shows whether the change
    // was forced.
    bool m_mandatoryChange = false;
    QString m_sepetMiktari;       // typed into the add-to-basket dialog, which is then confirmed
    // Whether the list-price field was visible in the last add-to-basket dialog.
    bool m_listeFiyatGorunur = false;

    // Replaces any earlier fixture with a fresh one and stores the credentials the login hook will
    // type. Tests call it before building a window.
    void start(int girisModu, const QString &code, const QString &password)
    {
        m_fx = std::make_unique<Fixture>(girisModu);
        m_code = code;
        m_password = password;
    }

    // Builds the window and runs its start-up.
    std::unique_ptr<TfrmListeMain> run()
    {
        // Runs FormShow without showing the window, so the window stays hidden unless the test
        // calls show().
        auto w = std::make_unique<TfrmListeMain>();
        w->FormShow();
        return w;
    }

    // Finds a descendant of w by object name, searching recursively. A missing name aborts the run
    // with qFatal instead of leading to a null dereference.
    template<class T>
    static T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("%s bulunamadı", name);
        return c;
    }
    // Reports whether a page's tab is visible, not whether the widget is shown, so it also works
    // on hidden windows. It assumes the page's grandparent is its QTabWidget, as QTabWidget places
    // pages inside an internal stack.
    static bool pageShown(QWidget &w, const char *page)
    {
        QWidget *p = child<QWidget>(w, page);
        auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget());
        return tabs->isTabVisible(tabs->indexOf(p));
    }
    static QTimer *timer(QWidget &w, const char *name) { return child<QTimer>(w, name); }
    // Keeps only the text of non-question entries of kind Attention, in the order they were shown.
    static QStringList attention(const RecordingMessenger &m)
    {
        QStringList out;
        for (const auto &e : m.entries())
            if (!e.question && e.kind == MessageKind::Attention)
                out << e.text;
        return out;
    }
    // Keeps the text of every question asked, whatever its kind.
    static QStringList questions(const RecordingMessenger &m)
    {
        QStringList out;
        for (const auto &e : m.entries())
            if (e.question)
                out << e.text;
        return out;
    }

private Q_SLOTS:
    // Redirects user-scope ini QSettings into m_config once for the whole run, so control states
    // stored by the window never touch the real profile.
    void initTestCase()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    }

    // Resets the global login flags and all recorders, then installs the three hooks. The hooks
    // capture this, so cleanup() must remove them before the test object's state goes away.
    void init()
    {
        GirisYapildi = false;
        SifreDegistirmeZorunlu = false;
        m_errors.clear();
        m_dialogs.clear();
        m_lookups.clear();
        m_lookupAnswers.clear();
        m_cancelLogin = false;
        m_mandatoryChange = false;
        m_messages = std::make_unique<RecordingMessenger>();
        // Error windows are not shown. Only their fHata text is kept.
        setErrorWindowPresenter([this](TfrmHata &w) { m_errors << w.fHata; });
        // Each lookup is logged with its kind and restriction, then answered from the queue. An
        // empty queue answers an empty string, which acts as a cancel.
        setRehberSecHookForTests([this](TRehberTuru kind, const QStringList &kisit) {
            m_lookups.append({kind, kisit});
            return m_lookupAnswers.isEmpty() ? QString() : m_lookupAnswers.takeFirst();
        });
        // Replaces exec() for every modal dialog of the window. The class name is recorded first,
        // then dialogs are handled by type. The login dialog is rejected, or filled and accepted.
        // The password-change dialog is only inspected. The add-to-basket dialog gets the quantity
        // in m_sepetMiktari and its add button is pressed. Dialogs of any other type are not
        // touched.
        TfrmListeMain::setModalRunnerForTests([this](QDialog &d) {
            m_dialogs << QString::fromLatin1(d.metaObject()->className());
            if (auto *login = qobject_cast<TfrmGirisEkrani *>(&d)) {
                if (m_cancelLogin) {
                    login->reject();
                } else {
                    child<QLineEdit>(d, "edtKullaniciKodu")->setText(m_code);
                    child<QLineEdit>(d, "edtKullaniciSifre")->setText(m_password);
                    login->accept();
                }
            } else if (auto *change = qobject_cast<TfrmUserPasswordChange *>(&d)) {
                m_mandatoryChange = change->Zorunlu;
            } else if (qobject_cast<TfrmSiparisEkle *>(&d)) {
                // Records the list-price field's visibility relative to the dialog, because the
                // dialog itself is never shown.
                m_listeFiyatGorunur = child<QLineEdit>(d, "numListeFiat")->isVisibleTo(&d);
                child<QLineEdit>(d, "numMiktar")->setText(m_sepetMiktari);
                child<QPushButton>(d, "btnSepeteEkle")->click();
            }
            // The window sees the result the handling left. An untouched QDialog still has its
            // initial result, 0, which equals Rejected.
            return d.result();
        });
    }

    // Hooks are cleared first, then the recorders and the fixture. The QSettings file the window
    // writes under its organization and application names is deleted, so each test starts with
    // default control states.
    void cleanup()
    {
        TfrmListeMain::setModalRunnerForTests({});
        setRehberSecHookForTests({});
        setErrorWindowPresenter({});
        m_messages.reset();
        m_fx.reset();
        QFile::remove(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                                QStringLiteral("Servanto"))
                          .fileName());
    }

    // ------------------------------------------------------------ ending before a session

    void closingBeforeLoginAsksNothing()
    {
        // No FormShow and no session: closing must emit programEnded once and ask nothing.
        start(1, QString(), QString());
        TfrmListeMain w;
        QSignalSpy ended(&w, &TfrmListeMain::programEnded);
        w.show();
        QVERIFY(w.close());
        QCOMPARE(ended.count(), 1);
        QVERIFY(m_messages->entries().isEmpty());
    }

    // Two ways to abandon the login. Cancel shows nothing. A wrong password shows one warning, and
    // since only one login dialog is expected, the program then ends without a second try.
    void loginAbandonedEndsTheProgram_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("Vazgeç") << true << QString() << QStringList();
        QTest::newRow("wrong password, then left") << false << QStringLiteral("yanlış")
                                                   << QStringList{QStringLiteral("Şifreniz yanlış tekrar deneyiniz...")};
    }
    void loginAbandonedEndsTheProgram()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, password);
        QFETCH(QStringList, shown);
        // The dealer code is real and only the password varies, so the warning comes from a wrong
        // password rather than an unknown user.
        start(1, QStringLiteral("120.01"), password);
        m_cancelLogin = cancel;
        TfrmListeMain w;
        QSignalSpy ended(&w, &TfrmListeMain::programEnded);
        w.FormShow();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!GirisYapildi);
        QCOMPARE(attention(*m_messages), shown);
        QVERIFY(questions(*m_messages).isEmpty());
        QCOMPARE(m_dialogs, QStringList{QStringLiteral("TfrmGirisEkrani")});
    }

    // With an empty answer queue, the customer lookup is cancelled. The program must end without a
    // confirmation question and without starting any of the session timers.
    void salesmanWhoCancelsTheLookupEndsWithoutAQuestion()
    {
        start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
        TfrmListeMain w;
        QSignalSpy ended(&w, &TfrmListeMain::programEnded);
        w.FormShow();
        QCOMPARE(m_lookups.size(), 1);
        QCOMPARE(m_lookups[0].kind, TRehberTuru::rbCari);
        // The restriction is ayse's PLSKISIT value as stored, with the SQL doubled quotes
        // collapsed to single ones.
        QCOMPARE(m_lookups[0].kisit, QStringList{QStringLiteral("AND PLASIYER_KODU='P01'")});
        QCOMPARE(ended.count(), 1);
        QVERIFY(!GirisYapildi);
        QVERIFY(questions(*m_messages).isEmpty());
        for (const char *name : {"tmrReklam", "tmrReklam2", "TimerVersiyonKontrol", "tmrTakipListesi", "tmrSiparisOnay"})
            QVERIFY2(!timer(w, name)->isActive(), name);
    }

    // ------------------------------------------------------------ a salesman's session

    void salesmanSessionIsSetUpForTheChosenCustomer()
    {
        start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
        // The queued answer picks customer 120.01 for the session.
        m_lookupAnswers << QStringLiteral("120.01");
        auto w = run();
        // Status panels 0 to 5 show the customer code, the title, the terminal number from
        // Kurulum.ini, the condition code, the phone and the PRG_BILGI text. The window title
        // comes from PRG_BASLIK.
        QVERIFY(m_errors.isEmpty());
        QVERIFY(GirisYapildi);
        QCOMPARE(w->user().CariKodu, QStringLiteral("120.01"));
        QCOMPARE(child<QLabel>(*w, "pnlMusteriAdi")->text(), QStringLiteral("DEMİR OTO YEDEK PARÇA"));
        QCOMPARE(w->statusPanelText(0), QStringLiteral("Cari Kodu : 120.01"));
        QCOMPARE(w->statusPanelText(1), QStringLiteral("Müşteri Ünvanı : DEMİR OTO YEDEK PARÇA"));
        QCOMPARE(w->statusPanelText(2), QStringLiteral("Terminal No: 1"));
        QCOMPARE(w->statusPanelText(3), QStringLiteral("K1 : K1"));
        QCOMPARE(w->statusPanelText(4), QStringLiteral("Tel: 0332 555 11 22"));
        QCOMPARE(w->statusPanelText(5), QStringLiteral("Destek hattı 0850 000 00 00"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Velmora B2B"));

        auto *ackCariSecim = child<QAction>(*w, "ackCariSecim");
        QVERIFY(ackCariSecim->isEnabled() && ackCariSecim->isVisible());
        QVERIFY(child<QAction>(*w, "actMusteriBilgileri")->isEnabled());
        QVERIFY(!child<QToolButton>(*w, "btnPlasiyer")->isHidden());
        // Back-office user with new-order notifications, without POS notifications.
        QVERIFY(!child<QToolButton>(*w, "btnSatisDestek")->isHidden());
        QVERIFY(timer(*w, "tmrSiparisOnay")->isActive());
        QVERIFY(!timer(*w, "TimerPos")->isActive());
        for (const char *name : {"tmrReklam", "tmrReklam2", "TimerVersiyonKontrol", "tmrTakipListesi"})
            QVERIFY2(timer(*w, name)->isActive(), name);
        // Salesmen get no permission row.
        QVERIFY(!w->yetki().has_value());
        QVERIFY(attention(*m_messages).isEmpty());
    }

    // A new order reaches a back-office user away from the approval page as a notification;
    // its click brings the page forward.
    void backOfficeIsToldOfNewOrders()
    {
        // The order is inserted after start-up, so only a later tick of the order timer can find
        // it.
        start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
        m_lookupAnswers << QStringLiteral("120.01");
        auto w = run();
        m_fx->exec(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, tarih) VALUES ('120.01', '2999-01-01 00:00:00.000')"));
        QTimer *t = timer(*w, "tmrSiparisOnay");
        // Restarting the timer with a 1 ms interval makes the next tick come at once instead of
        // after its normal period.
        t->start(1);
        QWidget *popup = nullptr;
        // QTRY_VERIFY re-runs this search while processing events, until a visible top-level
        // widget named PopupMessage appears or the wait times out.
        QTRY_VERIFY((popup = [] {
            for (QWidget *tw : QApplication::topLevelWidgets())
                if (tw->objectName() == QLatin1String("PopupMessage") && tw->isVisible())
                    return tw;
            return static_cast<QWidget *>(nullptr);
        }()));
        // Stopped so no further ticks create more popups during the checks.
        t->stop();
        const int adet = w->siparisOnaySayfasi().model()->rowCount();
        QVERIFY(adet >= 1);
        // The popup title counts the rows of the approval page. For example, one pending order
        // gives "Uyari (1)". The message shows the customer code and title.
        QCOMPARE(child<QLabel>(*popup, "lblBaslik")->text(), QStringLiteral("Uyari (%1)").arg(adet));
        QCOMPARE(child<QLabel>(*popup, "lblMesaj")->text(), QStringLiteral("120.01 DEMİR OTO YEDEK PARÇA"));
        QTest::mouseClick(popup, Qt::LeftButton);
        // A click on the popup brings the sales support page forward with its approval tab, and
        // its shipping tabs stay visible.
        QCOMPARE(w->currentPage()->objectName(), QStringLiteral("tabSatisDestek"));
        QCOMPARE(child<QTabWidget>(*w, "pgcSatisDestek")->currentWidget()->objectName(), QStringLiteral("tabSiparisOnay"));
        for (const char *sayfa : {"tabSevkeHazir", "tabSevkEdilemeyen"})
            QVERIFY2(pageShown(*w, sayfa), sayfa);
    }

    // Salesman ali picks customers with different statuses. Empty status gives no warning, B gives
    // the invoice-lock warning and C gives the full-lock warning. A dealer with status C sees none
    // of these at its own start.
    void salesmanIsWarnedOfALockedCustomer_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("normal") << QStringLiteral("120.01") << QStringList();
        QTest::newRow("invoice lock") << QStringLiteral("120.04")
                                      << QStringList{QStringLiteral("Müşteri Fatura işlemlerine kilitli")};
        QTest::newRow("full lock") << QStringLiteral("120.03") << QStringList{QStringLiteral("Müşteri Tüm işlemlere Kilitli")};
    }
    void salesmanIsWarnedOfALockedCustomer()
    {
        QFETCH(QString, customer);
        QFETCH(QStringList, shown);
        // ali is type 1, so the same run also checks that the sales support button and the order
        // timer stay off.
        start(0, QStringLiteral("ali"), QStringLiteral("plasiyer"));
        m_lookupAnswers << customer;
        auto w = run();
        QCOMPARE(attention(*m_messages), shown);
        // Not a back-office user: no sales support page, no order timer.
        QVERIFY(child<QToolButton>(*w, "btnSatisDestek")->isHidden());
        QVERIFY(!timer(*w, "tmrSiparisOnay")->isActive());
    }

    void salesmanChangesCustomer()
    {
        start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
        m_lookupAnswers << QStringLiteral("120.03");
        auto w = run();
        // 120.03 has status C, so choosing it at start raises the full-lock warning.
        QCOMPARE(attention(*m_messages), QStringList{QStringLiteral("Müşteri Tüm işlemlere Kilitli")});

        // Cancelled: the customer stays and its warning comes again.
        m_messages->clear();
        // The queue is empty, so this lookup is cancelled. The customer stays 120.03 and its
        // warning is raised again.
        w->ackCariSecimExecute();
        QCOMPARE(m_lookups.size(), 2);
        QCOMPARE(m_lookups[1].kind, TRehberTuru::rbCari);
        QCOMPARE(w->user().CariKodu, QStringLiteral("120.03"));
        QCOMPARE(attention(*m_messages), QStringList{QStringLiteral("Müşteri Tüm işlemlere Kilitli")});

        // Chosen: the session, name bar and status bar follow; the connection was re-opened.
        m_messages->clear();
        m_lookupAnswers << QStringLiteral("120.01");
        // Triggering the action takes the same path as calling ackCariSecimExecute directly.
        child<QAction>(*w, "ackCariSecim")->trigger();
        QCOMPARE(w->user().CariKodu, QStringLiteral("120.01"));
        QCOMPARE(child<QLabel>(*w, "pnlMusteriAdi")->text(), QStringLiteral("DEMİR OTO YEDEK PARÇA"));
        QCOMPARE(w->statusPanelText(0), QStringLiteral("Cari Kodu : 120.01"));
        QVERIFY(attention(*m_messages).isEmpty());
        // The company connection must be open after the change, because the customer choice
        // re-opens it.
        QVERIFY(w->data().dbSirket.isOpen());
    }

    // ------------------------------------------------------------ the search page

    void searchPageIsSetUpAtSignIn()
    {
        // The settings row renames the first discount column. The dealer's row hides the stock
        // code column (kl_stok_kodu 0) and renames the price column. The permission row turns off
        // pictures and equivalents and sets MIKTAR_GOSTERME, with which the test expects the stock
        // balance column hidden.
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        catalogue(*m_fx);
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET ISK1NAME = 'Bayi İsk.', FIYATSEKMESI = 'E'"));
        m_fx->exec(QStringLiteral("UPDATE tb_carisabit SET kl_stok_kodu = 0, kl_baslik = 'Fiyatım' WHERE cari_kod = '120.01'"));
        m_fx->exec(QStringLiteral("INSERT INTO tb_cariyetki (cari_kod, terminal_no, RESIM_GOSTER, MUADIL_GOSTER, "
                                  "MIKTAR_GOSTERME) VALUES ('120.01', 1, 0, 0, 1)"));
        auto w = run();
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(child<QComboBox>(*w, "cmbMarka")->count(), 2);
        QCOMPARE(child<QComboBox>(*w, "cmbAracMarka")->count(), 2);
        QCOMPARE(child<QComboBox>(*w, "cmbAna")->count(), 2);

        auto *grid = child<QTableView>(*w, "grdArama");
        auto *model = w->aramaSayfasi().model();
        // Maps a field name to its grid column through the model's kolon(), so the checks do not
        // depend on column order.
        const auto hidden = [&](const char *field) { return grid->isColumnHidden(model->kolon(QLatin1String(field))); };
        QVERIFY(hidden("stok_kodu"));  // the layout row
        QVERIFY(!hidden("stok_adi"));
        QCOMPARE(model->headerData(model->kolon(QStringLiteral("sizin_fiat")), Qt::Horizontal).toString(),
                 QStringLiteral("Fiyatım"));
        QCOMPARE(model->headerData(model->kolon(QStringLiteral("oran1")), Qt::Horizontal).toString(),
                 QStringLiteral("Bayi İsk."));
        // Column 0 is the first grid column. The test expects it hidden by the dealer's
        // permissions.
        QVERIFY(grid->isColumnHidden(0)); // the dealer's permissions
        QVERIFY(hidden("muadil"));
        QVERIFY(hidden("stok_bakiye"));
        QVERIFY(!child<QAction>(*w, "mnMuadilleriniGoster")->isVisible());
        QVERIFY(child<QWidget>(*w, "grpUrunBilgi")->isVisibleTo(w.get()));

        // F12's action toggles the product information panel, which starts visible.
        child<QAction>(*w, "ackIskonto")->trigger(); // F12 toggles the panel
        QVERIFY(!child<QWidget>(*w, "grpUrunBilgi")->isVisibleTo(w.get()));

        // Cleared so only the dialog opened by the shortcut-key button is recorded.
        m_dialogs.clear();
        child<QToolButton>(*w, "btnKisayolTuslari")->click();
        QCOMPARE(m_dialogs, QStringList{QStringLiteral("TfrmTusBilgi")});
    }

    // Search and clear are started from the finance page. Both must bring the search page forward:
    // the search finds one row and logs one search, and clear empties the box and closes the
    // result model.
    void searchAndClearCommandsBringTheSearchPageForward()
    {
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        catalogue(*m_fx);
        auto w = run();
        auto *hizli = child<QLineEdit>(*w, "edtHizliArama");
        child<QToolButton>(*w, "btnFinans")->click();
        hizli->setText(QStringLiteral("FİLTRE"));
        child<QPushButton>(*w, "btnBul")->click();
        QCOMPARE(w->currentPage()->objectName(), QStringLiteral("tabArama"));
        QCOMPARE(w->aramaSayfasi().model()->rowCount(), 1);
        QCOMPARE(aramaLogu(*m_fx), 1);

        child<QToolButton>(*w, "btnFinans")->click();
        child<QAction>(*w, "actTemizle")->trigger();
        QCOMPARE(w->currentPage()->objectName(), QStringLiteral("tabArama"));
        QVERIFY(hizli->text().isEmpty());
        // acik() false means the model holds no open result after the clear.
        QVERIFY(!w->aramaSayfasi().model()->acik());
    }

    // The stock detail commands read the focused result row; without a result they open nothing.
    void stockDetailCommandsUseTheFocusedRow()
    {
        // Stores a small PNG for the item in TBLEVRAK under its stock code, and one OEM number.
        // Any valid image serves here.
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        catalogue(*m_fx);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        Statement(m_fx->db->connection(),
                  QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES ('VLM-100', 'VLM-100.png', :b)"))
            .bind(QStringLiteral("b"), png)
            .exec();
        m_fx->exec(QStringLiteral("INSERT INTO tb_stokoem (STOK_KODU, OEM_NO) VALUES ('VLM-100', '15208-65F0A')"));
        auto w = run();
        // Before any search there is no focused row, so the picture and stock movement commands
        // open no dialog.
        m_dialogs.clear();
        child<QAction>(*w, "ackResim")->trigger();
        child<QAction>(*w, "mnCariBazdaStokHareket")->trigger();
        QVERIFY(m_dialogs.isEmpty());

        child<QLineEdit>(*w, "edtHizliArama")->setText(QStringLiteral("FİLTRE"));
        child<QPushButton>(*w, "btnBul")->click();
        child<QAction>(*w, "ackResim")->trigger();
        child<QAction>(*w, "mnCariBazdaStokHareket")->trigger();
        // After the search, the picture and stock movement dialogs open in the order they were
        // triggered.
        QCOMPARE(m_dialogs, (QStringList{QStringLiteral("TfrmResim"), QStringLiteral("TfrmStokHareket")}));
        QVERIFY(m_errors.isEmpty());

        auto *pages = child<QTabWidget>(*w, "pgcArama");
        // Switching to the OEM tab lists the numbers of the item in the focused row.
        pages->setCurrentWidget(child<QWidget>(*w, "tabOemNumaralari"));
        QCOMPARE(w->findChild<OemNumaralariSayfasi *>()->numaralar(), QStringList{QStringLiteral("15208-65F0A")});

        // The word corrections are the back office's.
        m_dialogs.clear();
        // The word-correction button opens no dialog in a dealer session.
        child<QPushButton>(*w, "btnRobotKelime")->click();
        QVERIFY(m_dialogs.isEmpty());
    }

    // A banner of the search page runs its search on a double-click and empties the boxes
    // again; F11 shows and hides the footer strip while ALTBANNER is on.
    void bannerSearchesAndFooterToggles()
    {
        // Stores a JPEG left banner (KONUM 'L') whose search text finds the catalogue item. The
        // settings turn on both banner strips with a 60-second period.
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        catalogue(*m_fx);
        QImage img(345, 152, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPG");
        Statement(m_fx->db->connection(),
                  QStringLiteral("INSERT INTO TB_BANNER (KONUM, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, BASLAMA_ZAMANI, "
                                 "BITIS_ZAMANI) VALUES ('L', :RESIM, 'FİLTRE', '', '', 'A', '2000-01-01', '2999-01-01')"))
            .bind(QStringLiteral("RESIM"), jpeg)
            .exec();
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET USTBANNER = 'E', ALTBANNER = 'E', BANNER_SURE = 60"));
        auto w = run();
        w->show();
        auto *resim = child<BannerResmi>(*w, "imgBannerLeft");
        // QTRY_VERIFY waits until the banner has drawn an image. The drawn size must equal the
        // widget's size, so the picture is scaled to fit.
        QTRY_VERIFY(!resim->cizilen().isNull());
        QCOMPARE(resim->cizilen().size(), resim->size());

        // A double-click on the banner runs its search: one result row, one logged search, and the
        // quick-search box left empty. The banner timer keeps running.
        QTest::mouseDClick(resim, Qt::LeftButton);
        QCOMPARE(w->aramaSayfasi().model()->rowCount(), 1);
        QCOMPARE(aramaLogu(*m_fx), 1);
        QVERIFY(child<QLineEdit>(*w, "edtHizliArama")->text().isEmpty());
        QVERIFY(timer(*w, "tmrBannerLeft")->isActive());
        QVERIFY(m_errors.isEmpty());

        auto *footer = child<QWidget>(*w, "pnlFooter");
        QVERIFY(footer->isVisible());
        // The footer strip starts visible because ALTBANNER is 'E', and each trigger of F11's
        // action flips it.
        child<QAction>(*w, "actFooter")->trigger();
        QVERIFY(footer->isHidden());
        child<QAction>(*w, "actFooter")->trigger();
        QVERIFY(footer->isVisible());
    }

    // A salesman session with one search run. Changing the customer repeats the search only when
    // the search page has a criterion and is in front. Otherwise the criteria and results are
    // cleared, or left alone when the basket page is in front.
    void customerChangeRefreshesTheSearch()
    {
        start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
        catalogue(*m_fx);
        m_lookupAnswers << QStringLiteral("120.01");
        auto w = run();
        child<QLineEdit>(*w, "edtHizliArama")->setText(QStringLiteral("FİLTRE"));
        child<QPushButton>(*w, "btnBul")->click();
        QCOMPARE(aramaLogu(*m_fx), 1);

        // With a criterion the search runs again for the new customer.
        m_lookupAnswers << QStringLiteral("120.02");
        // The box still holds the criterion, so the change runs the search again and adds a log
        // row, for a total of 2.
        w->ackCariSecimExecute();
        QCOMPARE(aramaLogu(*m_fx), 2);
        QCOMPARE(w->aramaSayfasi().model()->rowCount(), 1);

        // Without one the criteria and results are cleared; the basket page is left alone.
        child<QLineEdit>(*w, "edtHizliArama")->clear();
        m_lookupAnswers << QStringLiteral("120.01");
        // With an empty box, the change runs no search and closes the result model.
        w->ackCariSecimExecute();
        QCOMPARE(aramaLogu(*m_fx), 2);
        QVERIFY(!w->aramaSayfasi().model()->acik());
        child<QLineEdit>(*w, "edtHizliArama")->setText(QStringLiteral("FİLTRE"));
        // Now with a criterion but the basket page in front, the change runs no search and the
        // basket page stays current.
        child<QToolButton>(*w, "btnSepet")->click();
        m_lookupAnswers << QStringLiteral("120.02");
        w->ackCariSecimExecute();
        QCOMPARE(aramaLogu(*m_fx), 2);
        QCOMPARE(w->currentPage()->objectName(), QStringLiteral("tabSepet"));
    }

    // kl_liste_fiyati 1 shows the list-price column for this dealer. The test expects the
    // add-to-basket dialog to follow it.
    void enterOnAResultRowAddsItToTheBasket()
    {
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        catalogue(*m_fx);
        m_fx->exec(QStringLiteral("UPDATE tb_carisabit SET kl_liste_fiyati = 1 WHERE cari_kod = '120.01'"));
        auto w = run();
        child<QLineEdit>(*w, "edtHizliArama")->setText(QStringLiteral("VLM-100"));
        child<QPushButton>(*w, "btnBul")->click();
        QCOMPARE(w->aramaSayfasi().model()->rowCount(), 1);

        m_dialogs.clear();
        m_sepetMiktari = QStringLiteral("4");
        // Return on the result grid opens the add dialog. The runner types 4 and presses add,
        // which writes one basket row.
        QTest::keyClick(child<QTableView>(*w, "grdArama"), Qt::Key_Return);
        QCOMPARE(m_dialogs, QStringList{QStringLiteral("TfrmSiparisEkle")});
        QVERIFY(m_listeFiyatGorunur); // the dialog follows the grid's layout
        QVERIFY(m_errors.isEmpty());
        Statement q(m_fx->db->connection(), QStringLiteral("SELECT stok_kodu, miktar, kayit_id FROM tb_sepet"));
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.text(QStringLiteral("stok_kodu")), QStringLiteral("VLM-100"));
        QCOMPARE(q.number(QStringLiteral("miktar")), 4.0);
        // kayit_id holds the customer code of the session.
        QCOMPARE(q.text(QStringLiteral("kayit_id")), QStringLiteral("120.01"));
    }

    // Removing the database file makes re-opening the connection fail during a customer change.
    // The window warns, ends the program without a question, and never reaches the second lookup.
    void customerChoiceStopsWhenTheConnectionCannotBeReopened()
    {
        start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
        m_lookupAnswers << QStringLiteral("120.01");
        auto w = run();
        QSignalSpy ended(w.get(), &TfrmListeMain::programEnded);
        QFile::remove(m_fx->db->path());
        w->ackCariSecimExecute();
        QCOMPARE(m_lookups.size(), 1); // no second lookup
        QVERIFY(attention(*m_messages).contains(QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")));
        QCOMPARE(ended.count(), 1);
        QVERIFY(questions(*m_messages).isEmpty());
    }

    // ------------------------------------------------------------ a dealer's session

    void dealerSessionLoadsItsOwnCustomer()
    {
        // A dealer logs in under its own code, so no customer lookup runs, and the name and status
        // bars show its own account.
        start(1, QStringLiteral("120.03"), QStringLiteral("bayi"));
        auto w = run();
        QVERIFY(m_errors.isEmpty());
        QVERIFY(m_lookups.isEmpty());
        QCOMPARE(child<QLabel>(*w, "pnlMusteriAdi")->text(), QStringLiteral("KİLİTLİ OTO"));
        QCOMPARE(w->statusPanelText(0), QStringLiteral("Cari Kodu : 120.03"));
        // A dealer with status "C" sees nothing at start.
        QVERIFY(attention(*m_messages).isEmpty());
        // Customer information and the salesman button belong to salesman sessions only.
        QVERIFY(!child<QAction>(*w, "actMusteriBilgileri")->isEnabled());
        QVERIFY(child<QToolButton>(*w, "btnPlasiyer")->isHidden());
        QVERIFY(!m_mandatoryChange);
    }

    // Dealer 120.04 has status B. With FATURA_KILIT 1 the FATURA_MESAJ text is shown at start.
    // With 0 nothing is shown.
    void invoiceLockMessageFollowsTheSetting_data()
    {
        QTest::addColumn<int>("faturaKilit");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("on") << 1 << QStringList{QStringLiteral("Faturalarınız kilitlidir, muhasebeyi arayınız.")};
        QTest::newRow("off") << 0 << QStringList();
    }
    void invoiceLockMessageFollowsTheSetting()
    {
        QFETCH(int, faturaKilit);
        QFETCH(QStringList, shown);
        start(1, QStringLiteral("120.04"), QStringLiteral("bayi"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET FATURA_KILIT = :p0, "
                                  "FATURA_MESAJ = 'Faturalarınız kilitlidir, muhasebeyi arayınız.'"),
                   {faturaKilit});
        auto w = run();
        QCOMPARE(attention(*m_messages), shown);
    }

    // ISSIPARISBAKIYE: open order balances bring their page forward at start.
    void orderBalancesAtStart_data()
    {
        // Three cases: the setting on with an open line brings the order balance page forward,
        // while no open line or the setting off leaves the default page in front.
        QTest::addColumn<int>("ayar");
        QTest::addColumn<bool>("bakiye");
        QTest::addColumn<bool>("gosterilir");
        QTest::newRow("on, open line") << 1 << true << true;
        QTest::newRow("on, nothing open") << 1 << false << false;
        QTest::newRow("off") << 0 << true << false;
    }
    void orderBalancesAtStart()
    {
        QFETCH(int, ayar);
        QFETCH(bool, bakiye);
        QFETCH(bool, gosterilir);
        start(1, QStringLiteral("120.04"), QStringLiteral("bayi"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET ISSIPARISBAKIYE = :p0"), {ayar});
        // One order line dated today for the dealer, with quantity 3.
        if (bakiye)
            m_fx->exec(QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_TARIH, "
                                      "STHAR_GCMIK) VALUES ('X1', 'SIP000000000001', '120.04', '120.04', :p0, 3)"),
                       {QDate::currentDate().toString(Qt::ISODate)});
        auto w = run();
        QVERIFY(m_errors.isEmpty());
        auto *alan = child<QTabWidget>(*w, "pgcWorkArea");
        // Compares whether the work area shows the order page with the expected flag, so both
        // directions of the case are checked.
        QCOMPARE(alan->currentWidget()->objectName() == QLatin1String("tabSiparis"), gosterilir);
        if (gosterilir)
            QCOMPARE(child<QTabWidget>(*w, "pgcSiparis")->currentWidget()->objectName(), QStringLiteral("tabSiparisBakiye"));
    }

    // 120.01 shares group G7 with 120.02, 120.03 is alone in G9, and 120.04 has no group. The
    // account-switch command and button appear only for a group of two or more accounts when
    // COKLUCARI allows it.
    void multiAccountCommandFollowsTheGroup_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("cokluCari");
        QTest::addColumn<bool>("shown");
        QTest::newRow("two accounts, allowed") << QStringLiteral("120.01") << 1 << true;
        QTest::newRow("two accounts, not allowed") << QStringLiteral("120.01") << 0 << false;
        QTest::newRow("alone in its group") << QStringLiteral("120.03") << 1 << false;
        QTest::newRow("no group") << QStringLiteral("120.04") << 1 << false;
    }
    void multiAccountCommandFollowsTheGroup()
    {
        QFETCH(QString, customer);
        QFETCH(int, cokluCari);
        QFETCH(bool, shown);
        start(1, customer, QStringLiteral("bayi"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET COKLUCARI = :p0"), {cokluCari});
        auto w = run();
        auto *ackCariSecim = child<QAction>(*w, "ackCariSecim");
        QCOMPARE(ackCariSecim->isEnabled(), shown);
        QCOMPARE(ackCariSecim->isVisible(), shown);
        QCOMPARE(!child<QToolButton>(*w, "btnCariRehber")->isHidden(), shown);
    }

    // The permission row hides account movements for 120.01. Switching to 120.02 within G7 uses a
    // customer lookup limited to the group, keeps terminal 1, and does not reload permissions, so
    // the page stays hidden.
    void dealerSwitchesWithinItsGroupKeepingItsPermissions()
    {
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET COKLUCARI = 1"));
        m_fx->exec(QStringLiteral("INSERT INTO tb_cariyetki (cari_kod, terminal_no, HAREKET_GORME) VALUES ('120.01', 1, 0)"));
        auto w = run();
        QVERIFY(!pageShown(*w, "tabCariHareket"));
        m_lookupAnswers << QStringLiteral("120.02");
        w->ackCariSecimExecute();
        QCOMPARE(m_lookups.size(), 1);
        QCOMPARE(m_lookups[0].kind, TRehberTuru::rbMusteri);
        // The restriction excludes empty groups and names the dealer's own group, G7.
        QCOMPARE(m_lookups[0].kisit, QStringList{QStringLiteral("AND AYNICARI <> '' AND AYNICARI ='G7'")});
        QCOMPARE(w->user().CariKodu, QStringLiteral("120.02"));
        QCOMPARE(w->user().TerninalNo, 1);
        QCOMPARE(child<QLabel>(*w, "pnlMusteriAdi")->text(), QStringLiteral("DEMİR OTO ŞUBE"));
        QVERIFY(!pageShown(*w, "tabCariHareket")); // not reloaded for the second account
    }

    // Logging in with the first-use password must run the password-change dialog with Zorunlu set,
    // while the session itself still starts.
    void mandatoryPasswordChangeAfterAFirstLogin()
    {
        start(1, QStringLiteral("120.05"), kIlkSifre);
        auto w = run();
        QVERIFY(m_dialogs.contains(QStringLiteral("TfrmUserPasswordChange")));
        QVERIFY(m_mandatoryChange);
        QVERIFY(GirisYapildi);
    }

    // ------------------------------------------------------------ permissions and settings

    void mandatoryPasswordChangeSaysWhyFromTheStart_data()
    {
        QTest::addColumn<bool>("zorunlu");
        QTest::newRow("mandatory") << true;
        QTest::newRow("asked for") << false;
    }
    // Builds the password-change dialog on its own, without the main window. The reason label is
    // visible only when the change is mandatory, its text is the same in both cases, and no
    // message is raised just by showing it.
    void mandatoryPasswordChangeSaysWhyFromTheStart()
    {
        QFETCH(bool, zorunlu);
        // Empty credentials: the fixture is needed only for settings and the database, and no
        // login runs.
        start(1, QString(), QString());
        TProperties profile;
        TDataListeModul data(profile);
        TProgramUser user;
        TfrmUserPasswordChange w(data, user, zorunlu);
        w.show();
        auto *neden = child<QLabel>(w, "lblZorunluNeden");
        QCOMPARE(neden->isVisible(), zorunlu);
        QVERIFY(neden->text().contains(QStringLiteral("değiştirilmeden")));
        QVERIFY(m_messages->entries().isEmpty()); // said on the window, before any attempt to leave
    }

    // A permission row with every switch at 0 and virtual POS on. Five pages and the POS button
    // must hide, order entry must be off, and the finance tab area must fall back to its first
    // visible page, tabBaBs.
    void permissionsSwitchPagesAndButtons()
    {
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_ISACTIVE = 1"));
        m_fx->exec(QStringLiteral("INSERT INTO tb_cariyetki (cari_kod, terminal_no, HAREKET_GORME, POS_KULLANIM, "
                                  "BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME, SIPARIS_GECME) "
                                  "VALUES ('120.01', 1, 0, 0, 0, 0, 0, 0)"));
        auto w = run();
        QVERIFY(w->yetki().has_value());
        for (const char *page : {"tabCariHareket", "tabSanalPosIslem", "tabBekleyenEvrak", "tabEnCokSatan", "tabMarkaSatis"})
            QVERIFY2(!pageShown(*w, page), page);
        QVERIFY(pageShown(*w, "tabBaBs"));
        QVERIFY(child<QToolButton>(*w, "btnSanalPos")->isHidden());
        QVERIFY(!w->user().SiparisGecebilme);
        // The first visible inner page is in front.
        QCOMPARE(child<QTabWidget>(*w, "pgcFinans")->currentWidget()->objectName(), QStringLiteral("tabBaBs"));
    }

    // Without a permission row, yetki() is empty and every page, the POS button, order entry and
    // search stay on.
    void noPermissionRowChangesNothing()
    {
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_ISACTIVE = 1"));
        auto w = run();
        QVERIFY(!w->yetki().has_value());
        for (const char *page : {"tabCariHareket", "tabSanalPosIslem", "tabBekleyenEvrak", "tabEnCokSatan", "tabMarkaSatis"})
            QVERIFY2(pageShown(*w, page), page);
        QVERIFY(!child<QToolButton>(*w, "btnSanalPos")->isHidden());
        QVERIFY(w->user().SiparisGecebilme && w->user().Aramayapsin);
    }

    // Turns on the catalogue button, returns, the currency panel, banners with a 12-second period
    // and multiple branches. MUSTERIISIM 'H' hides the name bar, and ALTBANNER 'e' is lowercase.
    void settingsSwitchTheWindow()
    {
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET ISKATALOG = 1, KATALOG_NAME = 'Online Katalog', IADE_AKTIF = 1, "
                                  "MUSTERIISIM = 'H', DOVIZ_ISVISIBLE = 1, USTBANNER = 'E', ALTBANNER = 'e', "
                                  "BANNER_SURE = 12, IS_COKLUSUBE = 1"));
        m_fx->exec(QStringLiteral("INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_ADI, DOVIZ_DEGER) VALUES (2, 'EUR', 37.25)"));
        m_fx->exec(QStringLiteral("INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES (1, 0, 'Merkez'), "
                                  "(2, 10, 'Ankara')"));
        auto w = run();
        QVERIFY(m_errors.isEmpty());
        auto *katalog = child<QToolButton>(*w, "btnTaccat");
        QVERIFY(!katalog->isHidden());
        QCOMPARE(katalog->text(), QStringLiteral("Online Katalog"));
        QVERIFY(!child<QToolButton>(*w, "btnIade")->isHidden());
        QVERIFY(child<QLabel>(*w, "pnlMusteriAdi")->isHidden());
        QVERIFY(!child<QWidget>(*w, "pnlDoviz")->isHidden());
        // Rates are formatted with DovizKuruMetni. With no dollar row, the dollar label shows the
        // rate 0 in that format.
        QCOMPARE(child<QLabel>(*w, "lblEuro")->text(), QStringLiteral("Euro : ") + DovizKuruMetni(37.25));
        // No dollar row: the rate 0 in the same format.
        QCOMPARE(child<QLabel>(*w, "lblDolar")->text(), QStringLiteral("Dolar : ") + DovizKuruMetni(0));
        // The first tick came at once and loads on a worker; the timers run again after it.
        QTRY_VERIFY(timer(*w, "tmrBannerLeft")->isActive());
        QTRY_VERIFY(timer(*w, "tmrBannerRight")->isActive());
        // BANNER_SURE is in seconds and the interval in milliseconds: 12 gives 12000.
        QCOMPARE(timer(*w, "tmrBannerLeft")->interval(), 12000);
        QVERIFY(!child<QWidget>(*w, "pnlBanner")->isHidden());
        // Only an uppercase 'E' turns the footer on, so the lowercase value leaves its timer
        // stopped and the strip hidden.
        QVERIFY(!timer(*w, "tmrFooter")->isActive()); // only "E" is on
        QVERIFY(child<QWidget>(*w, "pnlFooter")->isHidden());
        auto *yerler = child<QGroupBox>(*w, "rdoSevkiyatYeri");
        QVERIFY(!yerler->isHidden());
        const QList<QRadioButton *> radios = yerler->findChildren<QRadioButton *>();
        // One radio per branch, in insertion order, with the first checked. The second's "deger"
        // of "210" matches its branch code 2 followed by its depot code 10.
        QCOMPARE(radios.size(), 2);
        QCOMPARE(radios[0]->text(), QStringLiteral("Merkez"));
        QVERIFY(radios[0]->isChecked());
        QCOMPARE(radios[1]->property("deger").toString(), QStringLiteral("210"));
        // The dealer's salesman card.
        QVERIFY(!child<QGroupBox>(*w, "grpTemsilci")->isHidden());
        QCOMPARE(child<QLabel>(*w, "lblTemsilciAdi")->text(), QStringLiteral("AYŞE KARA"));
        QCOMPARE(child<QLabel>(*w, "lblTemsilciTel")->text(), QStringLiteral("0532 111 22 33"));
        QCOMPARE(child<QLabel>(*w, "lblTemsilciMail")->text(), QStringLiteral("ayse@velmora.com.tr"));
    }

    // With the settings row deleted, every switch reads as off and the window keeps its default
    // title.
    void withoutASettingsRowEverySwitchStaysOff()
    {
        start(0, QStringLiteral("ali"), QStringLiteral("plasiyer"));
        m_fx->exec(QStringLiteral("DELETE FROM tb_ayarlar"));
        m_lookupAnswers << QStringLiteral("120.01");
        auto w = run();
        QVERIFY(m_errors.isEmpty());
        QVERIFY(child<QToolButton>(*w, "btnTaccat")->isHidden());
        QVERIFY(child<QWidget>(*w, "pnlDoviz")->isHidden());
        QVERIFY(!timer(*w, "tmrBannerLeft")->isActive());
        QVERIFY(!timer(*w, "tmrFooter")->isActive());
        QCOMPARE(w->windowTitle(), QStringLiteral("Servanto"));
    }

    void representativeCardNamesTheCustomersSalesman()
    {
        // A back-office user (P02 has no card of its own) sees the chosen customer's
        // salesman, and the card follows a change of customer.
        start(0, QStringLiteral("ali"), QStringLiteral("plasiyer"));
        // Moving 120.02 to P09, which has no card, lets the card hide on the change and reappear
        // on the change back to 120.01.
        m_fx->exec(QStringLiteral("UPDATE tb_carisabit SET PLASIYER_KODU = 'P09' WHERE cari_kod = '120.02'"));
        m_lookupAnswers << QStringLiteral("120.01") << QStringLiteral("120.02") << QStringLiteral("120.01");
        auto w = run();
        auto *kart = child<QGroupBox>(*w, "grpTemsilci");
        QVERIFY(!kart->isHidden());
        QCOMPARE(child<QLabel>(*w, "lblTemsilciAdi")->text(), QStringLiteral("AYŞE KARA"));
        w->ackCariSecimExecute();
        QCOMPARE(w->user().CariKodu, QStringLiteral("120.02"));
        QVERIFY(kart->isHidden()); // P09 has no card
        w->ackCariSecimExecute();
        QVERIFY(!kart->isHidden());
        QCOMPARE(child<QLabel>(*w, "lblTemsilciTel")->text(), QStringLiteral("0532 111 22 33"));
    }

    // Each status panel must reach its minimum width and its size hint, so even a long phone
    // number is shown whole, down to its last characters.
    void statusPanelsShowTheirWholeText()
    {
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        m_fx->exec(QStringLiteral("UPDATE tb_carisabit SET tel1 = '+90 (0332) 555 11 22 - 23' WHERE cari_kod = '120.01'"));
        auto w = run();
        w->resize(1600, 900);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QList<QPair<const char *, int>> panels = {{"pnlCariKodu", 140}, {"pnlMusteriUnvani", 380},
                                                         {"pnlTerminalNo", 100}, {"pnlKosulKodu", 80},
                                                         {"pnlTelefon", 120}};
        for (const auto &[name, width] : panels) {
            auto *panel = child<QLabel>(*w, name);
            QVERIFY2(panel->width() >= width, name);
            QVERIFY2(panel->width() >= panel->sizeHint().width(), qPrintable(panel->text()));
        }
        QVERIFY(child<QLabel>(*w, "pnlTelefon")->text().endsWith(QStringLiteral("- 23")));
    }

    // At 1024 pixels, buttons that do not fit have an empty geometry and no focus, and reappear in
    // the bar's "»" menu. That menu button shows exactly when something is out, and every button
    // comes back when the window is wide enough again.
    void mainWindowFitsA1024Screen()
    {
        // A back-office user with every toolbar button of the settings and a long catalogue name.
        start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET ISKATALOG = 1, KATALOG_NAME = 'Velmora Online Parça Kataloğu', "
                                  "IADE_AKTIF = 1, DOVIZ_ISVISIBLE = 1, SANALPOS_ISACTIVE = 1"));
        m_lookupAnswers << QStringLiteral("120.01");
        auto w = run();
        w->resize(1024, 740);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->width(), 1024);
        QVERIFY(w->minimumSizeHint().width() <= 1024);
        QVERIFY(child<QLabel>(*w, "pnlMusteriAdi")->width() >= 200);

        int tasan = 0;
        for (const char *bar : {"pnlButonlar", "pnlKisayol"}) {
            auto *row = child<QWidget>(*w, bar);
            QWidget *more = child<QToolButton>(*w, bar == QLatin1String("pnlButonlar") ? "pnlButonlarDiger" : "pnlKisayolDiger");
            int out = 0;
            for (QToolButton *b : row->findChildren<QToolButton *>()) {
                if (b == more || b->isHidden())
                    continue;
                if (b->geometry().isEmpty()) {
                    // In the "»" menu, and no tab stop on the bar.
                    ++out;
                    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
                    continue;
                }
                // Whole caption, inside the bar.
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
                QVERIFY2(row->rect().contains(b->geometry()), qPrintable(b->text()));
            }
            // The overflow button is visible only when at least one button of its bar was pushed
            // out.
            QCOMPARE(more->isVisible(), out > 0);
            if (out > 0)
                QVERIFY(row->rect().contains(more->geometry()));
            tasan += out;
        }
        QVERIFY(tasan > 0);

        // The "»" menu offers the buttons off the bar and presses them.
        QMenu *menu = child<QToolButton>(*w, "pnlButonlarDiger")->menu();
        // Emitting aboutToShow lets the menu fill its actions without the menu being shown.
        Q_EMIT menu->aboutToShow();
        QAction *destek = nullptr;
        for (QAction *a : menu->actions())
            if (a->objectName() == QLatin1String("btnSatisDestek"))
                destek = a;
        QVERIFY(destek);
        QCOMPARE(destek->text(), QStringLiteral("Satış Destek"));
        destek->trigger();
        QCOMPARE(w->currentPage()->objectName(), QStringLiteral("tabSatisDestek"));

        // Wide enough again, every button is back on its bar.
        w->resize(2400, 900);
        // The zero wait and the flushed LayoutRequest events apply the new size before the bars
        // are checked again.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(!child<QToolButton>(*w, "pnlButonlarDiger")->isVisible());
        QVERIFY(!child<QToolButton>(*w, "btnSatisDestek")->geometry().isEmpty());
        QVERIFY(child<QToolButton>(*w, "btnHakkinda")->focusPolicy() & Qt::TabFocus);
    }

    // Dropping PRG_BILGI makes one start-up step fail after the login. The error is reported once,
    // the later steps (customer lookup, timers) are skipped, and the window stays open with the
    // session marked as logged in.
    void anErrorInAStepSkipsTheRestOfTheStartUp()
    {
        start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
        m_fx->exec(QStringLiteral("ALTER TABLE tb_ayarlar DROP COLUMN PRG_BILGI"));
        TfrmListeMain w;
        QSignalSpy ended(&w, &TfrmListeMain::programEnded);
        w.FormShow();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].contains(QStringLiteral("PRG_BILGI")), qPrintable(m_errors[0]));
        QVERIFY(m_lookups.isEmpty());            // the customer choice did not run
        QVERIFY(!timer(w, "tmrReklam")->isActive()); // nor did the timers start
        QCOMPARE(ended.count(), 0);              // the window stays open
        QVERIFY(GirisYapildi);
    }

    // ------------------------------------------------------------ closing a session

    void closeQuestionFollowsTheBasket_data()
    {
        // Columns: ISSEPETSORGU, whether the customer has basket rows, the answer to the question,
        // the expected question, whether the window closes, and the page in front if it stays
        // open.
        QTest::addColumn<int>("sepetSorgu");
        QTest::addColumn<bool>("fullBasket");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("page");
        const QString basket = QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
        const QString plain = QStringLiteral("Programdan çıkılacak eminmisiniz?.");
        const QString arama = QStringLiteral("tabArama");
        const QString sepet = QStringLiteral("tabSepet");
        // With the setting on and a full basket, the basket question is asked and the basket page
        // is brought forward. Otherwise the plain exit question is asked and the search page
        // stays.
        QTest::newRow("full basket, stay") << 1 << true << false << basket << false << sepet;
        QTest::newRow("full basket, leave") << 1 << true << true << basket << true << sepet;
        QTest::newRow("empty basket") << 1 << false << false << plain << false << arama;
        QTest::newRow("setting off, full basket") << 0 << true << true << plain << true << arama;
    }
    void closeQuestionFollowsTheBasket()
    {
        QFETCH(int, sepetSorgu);
        QFETCH(bool, fullBasket);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        QFETCH(bool, closes);
        QFETCH(QString, page);
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET ISSEPETSORGU = :p0"), {sepetSorgu});
        // Written by another terminal: the whole basket counts.
        if (fullBasket)
            m_fx->exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, terminal_no) "
                                      "VALUES ('120.01', 'FLT-100', 2, 'H', 3)"));
        auto w = run();
        QSignalSpy ended(w.get(), &TfrmListeMain::programEnded);
        w->show();
        // The next question is answered with the row's answer, and close() returns whether the
        // window accepted the close.
        m_messages->answerNext(answer);
        QCOMPARE(w->close(), closes);
        QCOMPARE(questions(*m_messages), QStringList{question});
        QCOMPARE(ended.count(), closes ? 1 : 0);
        if (!closes)
            QCOMPARE(w->currentPage()->objectName(), page);
    }

    // Closing with "yes" stops every timer owned directly by the window, closes the company
    // connection and the data module's check timer, and stores the sound checkbox so a new window
    // starts with it unchecked.
    void teardownStopsTimersClosesTheConnectionAndStoresControls()
    {
        start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
        m_lookupAnswers << QStringLiteral("120.01");
        {
            auto w = run();
            child<QCheckBox>(*w, "chkSes")->setChecked(false);
            w->show();
            m_messages->answerNext(true);
            QVERIFY(w->close());
            for (QTimer *t : w->findChildren<QTimer *>())
                if (t->parent() == w.get())
                    QVERIFY2(!t->isActive(), qPrintable(t->objectName()));
            QVERIFY(!w->data().dbSirket.isOpen());
            QVERIFY(!w->data().tmrKontrol.isActive());
        }
        // A fresh window reads the stored state: sound off as saved, while the message box stays
        // at its default, checked.
        TfrmListeMain again;
        QVERIFY(!child<QCheckBox>(again, "chkSes")->isChecked());
        QVERIFY(child<QCheckBox>(again, "chkMesaj")->isChecked());
    }

    // ------------------------------------------------------------ hooks and commands

    void activityTimerRunsOnlyWhileActive()
    {
        // ActivePrg sets the global ProgramAktif flag and starts the activity timer, and
        // DeactivePrg clears both.
        start(1, QString(), QString());
        TfrmListeMain w;
        w.ActivePrg();
        QVERIFY(ProgramAktif);
        QVERIFY(timer(w, "tmrAktif")->isActive());
        w.DeactivePrg();
        QVERIFY(!ProgramAktif);
        QVERIFY(!timer(w, "tmrAktif")->isActive());
    }

    // Minutes since midnight, with seconds dropped. For example, 2:05:01 gives 2 × 60 + 5 = 125,
    // and 0:00:59 gives 0.
    void timeToMinute_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<double>("minutes");
        QTest::newRow("zero") << QTime(0, 0, 0) << 0.0;
        QTest::newRow("seconds dropped") << QTime(0, 0, 59) << 0.0;
        QTest::newRow("minutes") << QTime(0, 12, 30) << 12.0;
        QTest::newRow("hours") << QTime(2, 5, 1) << 125.0;
    }
    void timeToMinute()
    {
        QFETCH(QTime, time);
        QFETCH(double, minutes);
        QCOMPARE(TfrmListeMain::TimeToMinute(time), minutes);
    }

    // Each command's shortcuts are listed in order and joined with "; ". Customer choice and
    // customer information start disabled until a session enables them.
    void keyboardCommands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("enabledAtStart");
        QTest::newRow("customer choice") << QStringLiteral("ackCariSecim") << QStringLiteral("Ctrl+F1; Ctrl+1") << false;
        QTest::newRow("clear") << QStringLiteral("actTemizle") << QStringLiteral("F3") << true;
        QTest::newRow("basket") << QStringLiteral("ackSepet") << QStringLiteral("Ctrl+S") << true;
        QTest::newRow("quick search") << QStringLiteral("ackHizliArama") << QStringLiteral("Ctrl+F") << true;
        QTest::newRow("picture") << QStringLiteral("ackResim") << QStringLiteral("Ctrl+R") << true;
        QTest::newRow("information panel") << QStringLiteral("ackIskonto") << QStringLiteral("F12") << true;
        QTest::newRow("salesman baskets") << QStringLiteral("ackSepetSecim") << QStringLiteral("Ctrl+M") << true;
        QTest::newRow("calculator") << QStringLiteral("ackCalculator") << QStringLiteral("Ctrl+H") << true;
        QTest::newRow("all baskets") << QStringLiteral("ackTumSepetSecim") << QStringLiteral("Ctrl+N") << true;
        QTest::newRow("customer baskets") << QStringLiteral("ackMusteriSepetSecim") << QStringLiteral("Ctrl+B") << true;
        QTest::newRow("footer") << QStringLiteral("actFooter") << QStringLiteral("F11") << true;
        QTest::newRow("customer information") << QStringLiteral("actMusteriBilgileri") << QStringLiteral("Ctrl+X") << false;
        QTest::newRow("payment") << QStringLiteral("ackOdemeSecim") << QStringLiteral("Ctrl+O") << true;
    }
    void keyboardCommands()
    {
        QFETCH(QString, action);
        QFETCH(QString, keys);
        QFETCH(bool, enabledAtStart);
        start(1, QString(), QString());
        TfrmListeMain w;
        auto *a = w.findChild<QAction *>(action);
        QVERIFY(a);
        QStringList texts;
        for (const QKeySequence &k : a->shortcuts())
            texts << k.toString();
        QCOMPARE(texts.join(QStringLiteral("; ")), keys);
        QCOMPARE(a->isEnabled(), enabledAtStart);
        // Each action is added to the window, so its shortcut works whatever widget has focus.
        QVERIFY(w.actions().contains(a)); // reachable from the whole window
    }

    void calculatorAndCustomerBoxOpenFromTheirCommands()
    {
        start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
        m_lookupAnswers << QStringLiteral("120.01");
        auto w = run();
        w->show();
        w->activateWindow();
        // Real key events need the window to be active, so the test waits for activation before
        // sending Ctrl+H.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        m_dialogs.clear();
        QTest::keySequence(w.get(), QKeySequence(Qt::CTRL | Qt::Key_H));
        child<QAction>(*w, "actMusteriBilgileri")->trigger();
        QCOMPARE(m_dialogs, (QStringList{QStringLiteral("TfrmCalculator"), QStringLiteral("TfrmMusteriBilgi")}));
    }

    void overdueDebtIsShownAtStartAndAfterACustomerChange()
    {
        start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET VADE_UYARI = 1, VADE_ALTLIMIT = 100, VADE_GECMISGUN = 30, "
                                  "VADE_MESAJ = ' Lütfen ödeyiniz.'"));
        m_fx->exec(QStringLiteral("INSERT INTO tblcahar (cari_kod, TARIH, borc) VALUES ('120.02', '2020-01-01', 1500), "
                                  "('120.01', '2020-01-01', 90)"));
        m_lookupAnswers << QStringLiteral("120.02");
        auto w = run();
        const auto vade = [this] {
            QStringList out;
            for (const QString &t : attention(*m_messages))
                if (t.startsWith(QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ")))
                    out << t;
            return out;
        };
        QCOMPARE(vade().size(), 1);
        m_lookupAnswers << QStringLiteral("120.01");
        w->ackCariSecimExecute();
        QCOMPARE(vade().size(), 1); // 90 is within the limit
        m_lookupAnswers << QStringLiteral("120.02");
        w->ackCariSecimExecute();
        QCOMPARE(vade().size(), 2);
        QVERIFY(vade().first().endsWith(QStringLiteral(" TL Dir. Lütfen ödeyiniz.")));
        QVERIFY(vade().first().contains(QStringLiteral("500")));
    }

    // ------------------------------------------------------------ open-basket pickers

    void openBasketPickersFollowTheSession_data()
    {
        // kind -1 means no lookup is expected. Dealers open no picker. ali (type 1) gets salesman
        // baskets limited by his login code and customer baskets limited by P02, but no picker for
        // all baskets. ayse (type 2) gets all baskets with no restriction.
        QTest::addColumn<int>("girisModu");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("kind"); // -1: no lookup
        QTest::addColumn<QStringList>("kisit");
        const QString bayi = QStringLiteral("120.01");
        const QString b = QStringLiteral("bayi"), p = QStringLiteral("plasiyer");
        const QString m = QStringLiteral("ackSepetSecim"), n = QStringLiteral("ackTumSepetSecim"),
                      c = QStringLiteral("ackMusteriSepetSecim");
        QTest::newRow("customer, Ctrl+M") << 1 << bayi << b << m << -1 << QStringList{};
        QTest::newRow("customer, Ctrl+B") << 1 << bayi << b << c << -1 << QStringList{};
        QTest::newRow("customer, Ctrl+N") << 1 << bayi << b << n << -1 << QStringList{};
        QTest::newRow("type 1, Ctrl+N") << 0 << QStringLiteral("ali") << p << n << -1 << QStringList{};
        QTest::newRow("type 1, Ctrl+M") << 0 << QStringLiteral("ali") << p << m << int(TRehberTuru::rbPlsAcikSepet)
                                        << QStringList{QStringLiteral("and plasiyer_kodu='ali'")};
        QTest::newRow("type 1, Ctrl+B") << 0 << QStringLiteral("ali") << p << c << int(TRehberTuru::rbMusteriAcikSepet)
                                        << QStringList{QStringLiteral("AND PLASIYER_KODU='P02'")};
        QTest::newRow("type 2, Ctrl+N") << 0 << QStringLiteral("ayse") << p << n << int(TRehberTuru::rbTumAcikSepet)
                                        << QStringList{};
    }
    void openBasketPickersFollowTheSession()
    {
        QFETCH(int, girisModu);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, action);
        QFETCH(int, kind);
        QFETCH(QStringList, kisit);
        start(girisModu, code, password);
        if (girisModu == 0)
            m_lookupAnswers << QStringLiteral("120.01");
        auto w = run();
        QVERIFY(GirisYapildi);
        m_lookups.clear();
        // The queued answer is consumed only if a picker opens. Otherwise the session customer
        // stays as it was.
        m_lookupAnswers << QStringLiteral("120.02");
        auto *a = child<QAction>(*w, action.toLatin1().constData());
        a->trigger();
        QVERIFY(m_errors.isEmpty());
        if (kind < 0) {
            QVERIFY(m_lookups.isEmpty());
            QCOMPARE(w->user().CariKodu, girisModu == 0 ? QStringLiteral("120.01") : code);
            return;
        }
        QCOMPARE(m_lookups.size(), 1);
        QCOMPARE(int(m_lookups[0].kind), kind);
        QCOMPARE(m_lookups[0].kisit, kisit);
        // The picked customer becomes the session's, on terminal 1.
        QCOMPARE(w->user().CariKodu, QStringLiteral("120.02"));
        QCOMPARE(w->statusPanelText(2), QStringLiteral("Terminal No: 1"));
    }

    // Even without a session, the basket command brings the basket page forward, checks its
    // toolbar button and shows the basket grid.
    void basketKeyShowsTheBasketPage()
    {
        start(1, QString(), QString());
        TfrmListeMain w;
        child<QAction>(w, "ackSepet")->trigger();
        QCOMPARE(w.currentPage()->objectName(), QStringLiteral("tabSepet"));
        QVERIFY(child<QToolButton>(w, "btnSepet")->isChecked());
        QVERIFY(child<QWidget>(w, "grdSepetView")->isVisibleTo(child<QWidget>(w, "tabSepet")));
    }

    // The toolbar buttons act as the only page switch: one button is checked at a time and the
    // work area's own tab bar is hidden.
    void toolbarSwitchesPages()
    {
        start(1, QString(), QString());
        TfrmListeMain w;
        QCOMPARE(w.currentPage()->objectName(), QStringLiteral("tabArama"));
        child<QToolButton>(w, "btnFinans")->click();
        QCOMPARE(w.currentPage()->objectName(), QStringLiteral("tabFinans"));
        child<QToolButton>(w, "btnSepet")->click();
        QCOMPARE(w.currentPage()->objectName(), QStringLiteral("tabSepet"));
        QVERIFY(child<QToolButton>(w, "btnSepet")->isChecked());
        QVERIFY(!child<QToolButton>(w, "btnFinans")->isChecked());
        QVERIFY(child<QTabWidget>(w, "pgcWorkArea")->tabBar()->isHidden());
    }

    // The dimming layer should appear only when EKRAN_KARARTMA is 1 and translucent windows are
    // available.
    void screenIsDimmedBehindModalWindowsWhenAsked_data()
    {
        QTest::addColumn<int>("karartma");
        QTest::addColumn<bool>("seeThrough");
        QTest::newRow("on") << 1 << true;
        QTest::newRow("off") << 0 << true;
        // Without a compositor the layer would be solid black.
        QTest::newRow("on, no compositor") << 1 << false;
    }
    void screenIsDimmedBehindModalWindowsWhenAsked()
    {
        QFETCH(int, karartma);
        QFETCH(bool, seeThrough);
        TFormArkaplan::setTranslucentWindowsForTests(seeThrough);
        // The scope guard restores the translucency hook even when a failed check returns from the
        // test early.
        auto reset = qScopeGuard([] { TFormArkaplan::setTranslucentWindowsForTests(std::nullopt); });
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET EKRAN_KARARTMA = :p0"), {karartma});
        auto w = run();
        w->show();
        // Finds the dimming layer among the top-level widgets, or returns null when there is none.
        auto layer = [] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *a = qobject_cast<TFormArkaplan *>(top))
                    return a;
            return static_cast<TFormArkaplan *>(nullptr);
        };
        QVERIFY(layer());
        QVERIFY(!layer()->isVisible());
        QDialog d(w.get());
        d.setModal(true);
        d.show();
        // The layer follows the modal dialog: shown with it when both conditions hold, and hidden
        // again when it closes.
        QCOMPARE(layer()->isVisible(), karartma == 1 && seeThrough);
        d.hide();
        QVERIFY(!layer()->isVisible());
        // A window that is not modal never dims.
        QDialog free(w.get());
        free.show();
        QVERIFY(!layer()->isVisible());
    }

    // The search result's order balance items are a salesman's; the customer-based one opens
    // its window for the chosen customer.
    void orderBalanceItemsFollowTheSession_data()
    {
        QTest::addColumn<bool>("plasiyer");
        QTest::newRow("dealer") << false;
        QTest::newRow("salesman") << true;
    }
    // The two order balance items of the result menu are visible only in a salesman session.
    // Triggered directly, the stock-based item opens nothing without a result row, while the
    // customer-based one opens its window in both sessions.
    void orderBalanceItemsFollowTheSession()
    {
        QFETCH(bool, plasiyer);
        if (plasiyer) {
            start(0, QStringLiteral("ayse"), QStringLiteral("plasiyer"));
            m_lookupAnswers << QStringLiteral("120.01");
        } else {
            start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        }
        auto w = run();
        auto *menu = child<QMenu>(*w, "pmArama");
        // Emitting aboutToShow runs the menu's visibility update without showing the menu.
        Q_EMIT menu->aboutToShow();
        auto *stok = child<QAction>(*w, "mnStokBazindaBakiye");
        auto *cari = child<QAction>(*w, "mnCariBazindaBakiye");
        QCOMPARE(stok->isVisible(), plasiyer);
        QCOMPARE(cari->isVisible(), plasiyer);
        m_dialogs.clear();
        stok->trigger(); // no result row: no item to ask about
        cari->trigger();
        QCOMPARE(m_dialogs, QStringList{QStringLiteral("TfrmMusteriSiparisCari")});
        QVERIFY(m_errors.isEmpty());
    }

    // The start-up's version check: VERSIYON equal as text starts the ten-minute timer; any
    // other text (a trailing blank too) runs the update wizard and ends the program.
    void versionCheckAtStartUp_data()
    {
        QTest::addColumn<QString>("versiyon");
        QTest::addColumn<bool>("wizard");
        // Compared as text with programVersion(), so even one trailing blank counts as a different
        // version.
        QTest::newRow("equal") << programVersion() << false;
        QTest::newRow("trailing blank") << programVersion() + QLatin1Char(' ') << true;
    }
    void versionCheckAtStartUp()
    {
        QFETCH(QString, versiyon);
        QFETCH(bool, wizard);
        start(1, QStringLiteral("120.01"), QStringLiteral("bayi"));
        m_fx->exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = :p0"), {versiyon});
        TfrmListeMain w;
        QSignalSpy ended(&w, &TfrmListeMain::programEnded);
        // FormShow runs here without run(), so the window object stays reachable when the update
        // wizard ends the program.
        w.FormShow();
        QCOMPARE(m_dialogs.contains(QStringLiteral("WebUpdateWizard")), wizard);
        QCOMPARE(ended.count(), wizard ? 1 : 0);
        QCOMPARE(GirisYapildi, !wizard);
        // The test expects a failed-update warning after the wizard, the program ended and the
        // session never marked as logged in. An equal version starts the version-check timer
        // instead.
        QCOMPARE(attention(*m_messages).contains(QStringLiteral("Güncelleme başarısız..")), wizard);
        QVERIFY(questions(*m_messages).isEmpty());
        QCOMPARE(timer(w, "TimerVersiyonKontrol")->isActive(), !wizard);
    }
};

// Creates the application object the widgets need and runs every private slot, with init() and
// cleanup() around each one.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
