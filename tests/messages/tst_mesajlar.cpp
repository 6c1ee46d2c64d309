// Announcements (sign-in and periodic, with their seen records) and the news line, on the
// embedded database with its procedures.
#include "HaberSeridi.h"
#include "MesajBaglayici.h"
#include "PopupMessage.h"
#include "TfrmBildirim.h"

#include "DbError.h"
#include "Messages.h"
#include "Statement.h"
#include "TAyar.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TestDatabase.h"

#include <QBuffer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// What one announcement window showed: kind and action copied from the window, visibility of the
// text panel and of the picture, window size, texts, and whether a single click closed it
// accepted.
struct Gorunum {
    QString tip, mesaj, baslik, islem;
    bool panel = false, resim = false;
    QSize boy;
    bool tiklayincaKapandi = false;
};

// Encodes a one-colour PNG of the given size. The 320x180 picture is expected to size the window
// to match.
QByteArray pngResim(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkRed);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}

} // namespace

class TestMesajlar : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Session data built by oturum; tests that call oturum after init then expect the new
    // session's results from the binder.
    TProgramUser m_user;
    TProperties m_profile;
    std::unique_ptr<QWidget> m_pencere;
    // Owned by m_pencere through the layout's parent widget, so it is never deleted on its own.
    QVBoxLayout *m_yer = nullptr;
    // Two announcement timers and the news line timer, handed to the binder; the tests start and
    // stop them directly.
    QTimer m_reklam, m_reklam2, m_yazi;
    std::unique_ptr<MesajBaglayici> m_mesajlar;
    std::unique_ptr<RecordingMessenger> m_messages;
    // One entry for each dialog run through modalCalistir, in showing order.
    QList<Gorunum> m_gosterilen;

    // Resets the session. A salesman gets "E" with code P001; a dealer gets "H" and no code.
    // CariKodu is 120.01 and the terminal is 2 in both, which is what the seen records are checked
    // against.
    void oturum(bool plasiyer)
    {
        m_user = TProgramUser();
        m_user.Plasiyermi = plasiyer ? QStringLiteral("E") : QStringLiteral("H");
        m_user.PlasiyerKodu = plasiyer ? QStringLiteral("P001") : QString();
        // A salesman works for a chosen customer; the announcements still name the salesman.
        m_user.CariKodu = QStringLiteral("120.01");
        m_user.TerninalNo = 2;
    }

    // Inserts one announcement and returns its new id. A non-expired one runs from 3 days ago to
    // 10 days ahead; with gecmis it runs from 30 days ago to yesterday. The start is written with
    // a time, the end as a date only.
    int reklamEkle(const QString &tip, const QString &metin, const QByteArray &resim, const QString &yeri,
                   const QVariant &plasiyermi = {}, const QVariant &kullanici = {}, bool gecmis = false)
    {
        QSqlQuery q(m_db->connection().database());
        q.prepare(QStringLiteral("INSERT INTO tb_reklam (TIP, ACIKLAMA, RESIM, YERI, PLASIYERMI, KULLANICI_KODU, "
                                 "BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDate bugun = QDate::currentDate();
        q.addBindValue(tip);
        q.addBindValue(metin);
        // A null picture is bound as a null QVariant of QByteArray type, so the column gets NULL
        // rather than empty bytes.
        q.addBindValue(resim.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(resim));
        q.addBindValue(yeri);
        q.addBindValue(plasiyermi);
        q.addBindValue(kullanici);
        q.addBindValue(bugun.addDays(gecmis ? -30 : -3).toString(Qt::ISODate) + QStringLiteral(" 00:00:00.000"));
        q.addBindValue(bugun.addDays(gecmis ? -1 : 10).toString(Qt::ISODate));
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
        return q.lastInsertId().toInt();
    }

    // All seen records as announcement id, terminal, customer and time, in the order the database
    // returns them.
    QList<QVariantList> gorulenler()
    {
        QSqlQuery q(QStringLiteral("SELECT reklam_id, terminal_no, musteri_id, GOSTERIM_ZAMANI FROM tb_reklamdetay"),
                    m_db->connection().database());
        QList<QVariantList> out;
        while (q.next())
            out.append({q.value(0), q.value(1), q.value(2), q.value(3)});
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // The order matters: database, session and messenger come first, because the binder is
        // built from them.
        m_db = std::make_unique<TestDatabase>();
        oturum(false);
        m_profile.Company = QStringLiteral("Velmora B2B");
        m_messages = std::make_unique<RecordingMessenger>();
        m_gosterilen.clear();
        m_pencere = std::make_unique<QWidget>();
        m_yer = new QVBoxLayout(m_pencere.get());
        m_mesajlar = std::make_unique<MesajBaglayici>(m_db->connection(), m_user, m_profile,
                                                      MesajBaglayici::Parcalar{&m_reklam, &m_reklam2, &m_yazi, m_yer},
                                                      m_pencere.get());
        // Shows the window as the user would see it, notes what it shows and clicks it away.
        m_mesajlar->modalCalistir = [this](QDialog &d) {
            // The binder's dialogs are treated as TfrmBildirim, whose fields fTip and fIslem are
            // read below.
            auto &w = static_cast<TfrmBildirim &>(d);
            // Shown without a modal loop, so isVisible reflects the window's own choice of panel
            // or picture.
            w.show();
            Gorunum g;
            g.tip = w.fTip;
            g.islem = w.fIslem;
            auto *panel = w.findChild<QFrame *>(QStringLiteral("pnlMesaj"));
            auto *resim = w.findChild<QLabel *>(QStringLiteral("imgResim"));
            auto *mesaj = w.findChild<QLabel *>(QStringLiteral("lblMesaj"));
            g.panel = panel->isVisible();
            // The picture counts only when it is visible and holds a pixmap, so a corrupt picture
            // counts as none.
            g.resim = resim->isVisible() && !resim->pixmap().isNull();
            g.boy = w.size();
            if (g.panel) {
                g.mesaj = mesaj->text();
                g.baslik = w.findChild<QLabel *>(QStringLiteral("lblCompany"))->text();
                // Whatever the server sent is shown as written.
                if (mesaj->textFormat() != Qt::PlainText)
                    g.mesaj = QStringLiteral("(markup)");
            }
            // Clicks the picture if shown, else the text label, else the window itself. The dialog
            // must close accepted on that one click.
            QTest::mouseClick(g.resim ? static_cast<QWidget *>(resim) : g.panel ? static_cast<QWidget *>(mesaj) : &w,
                              Qt::LeftButton);
            g.tiklayincaKapandi = !w.isVisible() && w.result() == QDialog::Accepted;
            m_gosterilen << g;
            // The result is handed back to the binder as a modal exec would return it.
            return w.result();
        };
    }

    void cleanup()
    {
        // The binder goes before the window it is parented to and before the database; the timers
        // are stopped so no tick outlives the test.
        m_mesajlar.reset();
        m_pencere.reset();
        for (QTimer *t : {&m_reklam, &m_reklam2, &m_yazi})
            t->stop();
        m_messages.reset();
        m_db.reset();
    }

    // What the sign-in window shows for each kind of announcement; it is never recorded.
    void acilisMesajiTurleri_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QByteArray>("resim");
        QTest::addColumn<bool>("pencere");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("resimVar");
        QTest::addColumn<QSize>("boy");
        // The text window is 400x250. The picture window takes the picture's own 320x180. A
        // corrupt or missing picture gives a 408x371 window showing nothing. An unknown kind gives
        // an empty 400x250 window. Without an announcement, no window opens.
        QTest::newRow("text") << "M" << QByteArray() << true << true << false << QSize(400, 250);
        QTest::newRow("picture") << "R" << pngResim(320, 180) << true << false << true << QSize(320, 180);
        QByteArray bozuk = pngResim(320, 180);
        bozuk.truncate(60);
        QTest::newRow("corrupt picture") << "R" << bozuk << true << false << false << QSize(408, 371);
        QTest::newRow("picture kind without picture") << "R" << QByteArray() << true << false << false << QSize(408, 371);
        QTest::newRow("unknown kind: empty window") << "X" << QByteArray() << true << false << false << QSize(400, 250);
        QTest::newRow("no announcement") << QString() << QByteArray() << false << false << false << QSize();
    }

    void acilisMesajiTurleri()
    {
        QFETCH(QString, tip);
        QFETCH(QByteArray, resim);
        QFETCH(bool, pencere);
        // The sign-in announcement uses YERI "A" and is inserted only when the row names a kind.
        if (!tip.isEmpty())
            reklamEkle(tip, QStringLiteral("Sayın bayimiz, depomuz Cumartesi açıktır."), resim, QStringLiteral("A"));
        // A periodic announcement ("P") that sign-in must never show.
        reklamEkle(QStringLiteral("M"), QStringLiteral("periyodik"), {}, QStringLiteral("P")); // not at sign-in

        m_mesajlar->AcilisMesaji();
        // Showing a sign-in announcement reports no message.
        QVERIFY(m_messages->entries().isEmpty());
        QCOMPARE(m_gosterilen.size(), pencere ? 1 : 0);
        if (!pencere)
            return;
        const Gorunum &g = m_gosterilen.first();
        QTEST(g.panel, "panel");
        QTEST(g.resim, "resimVar");
        QTEST(g.boy, "boy");
        QVERIFY(g.tiklayincaKapandi);
        if (g.panel) {
            QCOMPARE(g.baslik, QStringLiteral("VELMORA"));
            QCOMPARE(g.mesaj, QStringLiteral("Sayın bayimiz, depomuz Cumartesi açıktır."));
        }
        // Sign-in announcements leave no seen record.
        QVERIFY(gorulenler().isEmpty());
    }

    void htmlEtiketleriMetinOlarakGorunur()
    {
        // Markup, a link, an entity and an image tag that must all appear as literal characters.
        const QString metin = QStringLiteral("<b>Kampanya</b> <a href=\"http://x\">tıkla</a> &amp; <img src=x>");
        reklamEkle(QStringLiteral("M"), metin, {}, QStringLiteral("A"));
        m_mesajlar->AcilisMesaji();
        QCOMPARE(m_gosterilen.size(), 1);
        QCOMPARE(m_gosterilen.first().mesaj, metin);

        // The desktop notification too.
        QPointer<TPopupBildirim> bildirim = PopupMessage(metin, QStringLiteral("1"), QPixmap(), {});
        // The desktop notification's label must hold the same text, as plain text.
        auto *etiket = bildirim->findChild<QLabel *>(QStringLiteral("lblMesaj"));
        QCOMPARE(etiket->text(), metin);
        QCOMPARE(etiket->textFormat(), Qt::PlainText);
        // Deleted through the QPointer once checked.
        delete bildirim;
    }

    // The first showing of a periodic announcement adds the seen record; it is not offered
    // again that day; on a later day the second timer shows it again and updates the record.
    void gorulduKaydiOnceEklenirSonraGuncellenir_data()
    {
        QTest::addColumn<bool>("plasiyer");
        QTest::addColumn<QString>("musteriId");
        // The seen record's customer is CariKodu for a dealer and PlasiyerKodu for a salesman.
        QTest::newRow("dealer") << false << "120.01";
        QTest::newRow("salesman") << true << "P001";
    }

    void gorulduKaydiOnceEklenirSonraGuncellenir()
    {
        QFETCH(bool, plasiyer);
        QFETCH(QString, musteriId);
        oturum(plasiyer);
        const int id = reklamEkle(QStringLiteral("M"), QStringLiteral("Yeni fiyat listesi"), {}, QStringLiteral("P"));

        // The second timer only shows announcements that already have a seen record, so it shows
        // nothing yet.
        m_mesajlar->duyurular().periyodik2(); // nothing seen yet
        QVERIFY(m_gosterilen.isEmpty());
        m_mesajlar->duyurular().periyodik();
        QCOMPARE(m_gosterilen.size(), 1);
        // The first showing inserts the record; terminal 2 comes from oturum.
        QCOMPARE(m_gosterilen[0].islem, QStringLiteral("INSERT"));
        QList<QVariantList> kayit = gorulenler();
        QCOMPARE(kayit.size(), 1);
        QCOMPARE(kayit[0].mid(0, 3), (QVariantList{id, 2, musteriId}));

        // Later ticks on the same day show nothing more.
        m_mesajlar->duyurular().periyodik();
        m_mesajlar->duyurular().periyodik2();
        QCOMPARE(m_gosterilen.size(), 1);

        // Moving the seen time to a past day makes the second timer treat the announcement as due
        // again.
        QSqlQuery(QStringLiteral("UPDATE tb_reklamdetay SET GOSTERIM_ZAMANI = '2020-01-01 10:00:00.000'"),
                  m_db->connection().database());
        m_mesajlar->duyurular().periyodik2();
        QCOMPARE(m_gosterilen.size(), 2);
        QCOMPARE(m_gosterilen[1].islem, QStringLiteral("UPDATE"));
        kayit = gorulenler();
        QCOMPARE(kayit.size(), 1);
        QCOMPARE(kayit[0].mid(0, 3), (QVariantList{id, 2, musteriId}));
        // The same single record now carries today's date.
        QVERIFY(dateTimeFromText(kayit[0][3].toString()).date() == QDate::currentDate());
        QVERIFY(m_messages->entries().isEmpty());
    }

    // Who an announcement reaches: the kind of session, the named user, its dates.
    void kitle()
    {
        // Six announcements: one for everyone, one for salesmen ("E"), one for dealers ("H"), one
        // for another customer, one named for 120.01 and one expired.
        const int herkes = reklamEkle(QStringLiteral("M"), QStringLiteral("herkes"), {}, QStringLiteral("P"));
        const int plasiyerler = reklamEkle(QStringLiteral("M"), QStringLiteral("plasiyer"), {}, QStringLiteral("P"),
                                           QStringLiteral("E"));
        const int bayiler = reklamEkle(QStringLiteral("M"), QStringLiteral("bayi"), {}, QStringLiteral("P"),
                                       QStringLiteral("H"));
        reklamEkle(QStringLiteral("M"), QStringLiteral("başka bayi"), {}, QStringLiteral("P"), {}, QStringLiteral("120.02"));
        const int ozel = reklamEkle(QStringLiteral("M"), QStringLiteral("özel"), {}, QStringLiteral("P"), {},
                                    QStringLiteral("120.01"));
        reklamEkle(QStringLiteral("M"), QStringLiteral("bitmiş"), {}, QStringLiteral("P"), {}, {}, true);

        // Runs the periodic tick adet times, then returns the ids of the seen records.
        const auto sirayla = [this](int adet) {
            QList<int> idler;
            for (int i = 0; i < adet; ++i)
                m_mesajlar->duyurular().periyodik();
            for (const QVariantList &k : gorulenler())
                idler << k[0].toInt();
            return idler;
        };
        // Five ticks but three showings. The dealer session sees the named one first, then the
        // general and dealer ones; the other customer's, the salesmen's and the expired one never
        // come.
        QCOMPARE(sirayla(5), (QList<int>{ozel, herkes, bayiler})); // the one addressed by name first
        // Clears the seen records so the salesman session starts fresh.
        QSqlQuery(QStringLiteral("DELETE FROM tb_reklamdetay"), m_db->connection().database());
        oturum(true);
        // The salesman session sees only the general and salesman announcements. The one named for
        // 120.01 is not reached although CariKodu is 120.01.
        QCOMPARE(sirayla(5), (QList<int>{herkes, plasiyerler}));
    }

    // The database gone: the sign-in announcement says so once; the periodic ticks and the
    // news line stay silent and their timers keep running.
    void veritabaniYokken()
    {
        reklamEkle(QStringLiteral("M"), QStringLiteral("x"), {}, QStringLiteral("P"));
        // The database file is removed and the connection closed, so every later query fails.
        QVERIFY(QFile::remove(m_db->path()));
        m_db->connection().close();

        m_mesajlar->AcilisMesaji();
        QCOMPARE(m_messages->entries().size(), 1);
        // The sign-in failure is reported once as an Attention message starting with "Hata : ".
        QVERIFY(m_messages->entries()[0].text.startsWith(QStringLiteral("Hata : ")));
        QCOMPARE(m_messages->entries()[0].kind, MessageKind::Attention);

        TAyar ayar;
        ayar.YuruyenYazi = true;
        m_mesajlar->ayarlariUygula(ayar);
        for (QTimer *t : {&m_reklam, &m_reklam2, &m_yazi})
            t->start(5);
        QTest::qWait(80);
        // Still the one message: failing periodic and news ticks report nothing and show no
        // window.
        QCOMPARE(m_messages->entries().size(), 1);
        QVERIFY(m_gosterilen.isEmpty());
        for (QTimer *t : {&m_reklam, &m_reklam2, &m_yazi})
            QVERIFY(t->isActive());
        // The failed news reading leaves no list open.
        QVERIFY(!m_mesajlar->yuruyenYazi().listeAcik());
    }

    // The list from the server: current texts in their order.
    void haberListesi()
    {
        QSqlQuery q(m_db->connection().database());
        const QString bas = QDate::currentDate().addDays(-2).toString(Qt::ISODate);
        const QString son = QDate::currentDate().addDays(5).toString(Qt::ISODate);
        // Four texts. 'eski' has ended, 'gelecek' starts far ahead with no end, and the two
        // current ones are inserted in reverse SIRA order.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO tb_yuruyenyazi (yazi, sure, SIRA, BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES "
                                      "('ikinci', 25, 2, '%1', '%2'), ('birinci', 20, 1, '%1', '%2'), "
                                      "('eski', 20, 0, '2020-01-01', '2020-02-01'), ('gelecek', 20, 0, '2999-01-01', NULL)")
                           .arg(bas, son)));
        const QList<HaberSatiri> l = HaberleriOku(m_db->connection(), DuyuruKullanicisi::of(m_user));
        QCOMPARE(l.size(), 2);
        // Current texts come back ordered by SIRA, each with its own seconds.
        QCOMPARE(l[0].yazi, QStringLiteral("birinci"));
        QCOMPARE(l[0].sure, 20);
        QCOMPARE(l[1].yazi, QStringLiteral("ikinci"));
    }

    // Each text stays its own seconds, the last of a pass for two ticks, and the list is
    // read again after YAZI_TEKRAR passes (never again with 0).
    void haberZamanlamasi_data()
    {
        QTest::addColumn<int>("tekrar");
        QTest::addColumn<QStringList>("yazilar");
        QTest::addColumn<QList<int>>("okumalar"); // the ticks that read the list
        // The last text of a pass stays for two ticks, and the list is read at tick 1 and again on
        // tick 9. YAZI_TEKRAR 1 reads every second tick and holds nothing twice; 0 reads only
        // once.
        QTest::newRow("YAZI_TEKRAR 3") << 3 << QStringList{"A", "B", "B", "A", "B", "B", "A", "B", "A", "B"}
                                       << QList<int>{1, 9};
        QTest::newRow("YAZI_TEKRAR 1") << 1 << QStringList{"A", "B", "A", "B", "A"} << QList<int>{1, 3, 5};
        QTest::newRow("YAZI_TEKRAR 0") << 0 << QStringList{"A", "B", "B", "A", "B", "B", "A"} << QList<int>{1};
    }

    void haberZamanlamasi()
    {
        QFETCH(int, tekrar);
        QFETCH(QStringList, yazilar);
        QTimer timer;
        timer.setInterval(30000);
        HaberSeridi seridi;
        YuruyenYazi akis(&timer, &seridi);
        akis.yaziHizi = 45;
        akis.yaziTekrar = tekrar;
        QList<int> okumalar;
        int tik = 0;
        // Records the tick on which each reading happens and returns A for 20 s and B for 35 s.
        akis.yukle = [&] {
            okumalar << tik;
            return QList<HaberSatiri>{{QStringLiteral("A"), 20}, {QStringLiteral("B"), 35}};
        };
        QStringList gorulen;
        for (tik = 1; tik <= yazilar.size(); ++tik) {
            akis.tik();
            gorulen << seridi.text();
            // The interval is the shown text's seconds in milliseconds: A gives 20000, B gives
            // 35000.
            QCOMPARE(timer.interval(), seridi.text() == QLatin1String("A") ? 20000 : 35000);
            QVERIFY(timer.isActive());
            QVERIFY(seridi.kayiyor());
            QCOMPARE(seridi.toolTip(), seridi.text());
        }
        QCOMPARE(gorulen, yazilar);
        QTEST(okumalar, "okumalar");
        // The line's step delay is the yaziHizi value, 45.
        QCOMPARE(seridi.adimGecikmesi(), 45);
    }

    // A text of 0 seconds stops the news timer; a failed reading leaves it running and
    // the next tick reads again.
    void haberZamanlayicisiDurumlari()
    {
        QTimer timer;
        timer.setInterval(30000);
        HaberSeridi seridi;
        YuruyenYazi akis(&timer, &seridi);
        bool hata = true;
        // Fails until hata is cleared, then returns one text with 0 seconds.
        akis.yukle = [&]() -> QList<HaberSatiri> {
            if (hata)
                throw DbError(QStringLiteral("Communication link failure"));
            return {{QStringLiteral("Duyuru"), 0}};
        };
        akis.tik();
        // After a failed reading the timer keeps its 30000 ms interval and runs on, with no text
        // shown.
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 30000);
        QVERIFY(seridi.text().isEmpty());
        hata = false;
        akis.tik();
        QCOMPARE(seridi.text(), QStringLiteral("Duyuru"));
        // The 0-second text is shown and the news timer stops.
        QVERIFY(!timer.isActive());
    }

    // The line moves to the left while on screen and draws no frames while hidden.
    void seritKayarGizliykenDurur()
    {
        QWidget sayfa;
        auto *l = new QVBoxLayout(&sayfa);
        // Owned by sayfa through the layout.
        auto *seridi = new HaberSeridi;
        l->addWidget(seridi);
        sayfa.resize(600, 40);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        seridi->setAdimGecikmesi(10);
        seridi->setText(QStringLiteral("Siparişleriniz aynı gün kargoda"));
        seridi->baslat();
        // The text starts at the right edge of the line.
        QCOMPARE(seridi->metinKonumu(), seridi->width());
        // Moves at least 30 pixels to the left while shown.
        QTRY_VERIFY(seridi->metinKonumu() < seridi->width() - 30);
        sayfa.hide();
        // Hiding the page stops frame drawing, and the position stays put.
        QVERIFY(!seridi->kareCiziliyor());
        const int konum = seridi->metinKonumu();
        QTest::qWait(100);
        QCOMPARE(seridi->metinKonumu(), konum);
        sayfa.show();
        // Showing it again resumes drawing.
        QVERIFY(seridi->kareCiziliyor());
    }

    // The settings show the line and start its timer for the first text in 30 s.
    void ayarlarHaberSeridiniAcar()
    {
        // Shown first, because isVisible on the line depends on the window being visible.
        m_pencere->show();
        TAyar ayar;
        // Default settings leave the line hidden and its timer stopped.
        m_mesajlar->ayarlariUygula(ayar);
        QVERIFY(!m_mesajlar->haberSeridi()->isVisible());
        QVERIFY(!m_yazi.isActive());
        ayar.YuruyenYazi = true;
        ayar.YaziHizi = 60;
        ayar.YYaziTekrar = 3;
        m_mesajlar->ayarlariUygula(ayar);
        QVERIFY(m_mesajlar->haberSeridi()->isVisible());
        QVERIFY(m_yazi.isActive());
        // The first text is read 30 s after the settings take effect, and YYaziTekrar becomes the
        // stream's yaziTekrar.
        QCOMPARE(m_yazi.interval(), 30000);
        QCOMPARE(m_mesajlar->yuruyenYazi().yaziTekrar, 3);
        m_pencere->hide();
    }
};

// Generates main, which creates the application object the widgets and timers need and runs each
// slot.
QTEST_MAIN(TestMesajlar)
#include "tst_mesajlar.moc"
