#include "KelimeDuzeltme.h"
#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"
#include "TfrmRobot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// Search word corrections: the folding, the editing window and what a correction does to
// the next search.
class TestRobot : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_db;

    QStringList ara(const QString &metin)
    {
        Statement s(m_db->connection(),
                    QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                                   ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
        s.bindText(QStringLiteral("METIN"), metin);
        for (const char *p : {"MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL", "MUADIL",
                              "TAMAMLAYICI", "STOKDURUM"})
            s.bindText(QString::fromLatin1(p), QString());
        s.bindText(QStringLiteral("CARIKOD"), QStringLiteral("C1"))
            .bindBool(QStringLiteral("KMP"), false)
            .bindBool(QStringLiteral("YENI"), false)
            .bindBool(QStringLiteral("ISPLASIYER"), false);
        s.open();
        QStringList kodlar;
        for (; !s.eof(); s.next())
            kodlar << s.text(QStringLiteral("stok_kodu"));
        return kodlar;
    }

    QList<QStringList> kayitlar()
    {
        Statement s(m_db->connection(), QStringLiteral("SELECT d_kelime, y_kelime FROM tb_robot ORDER BY inckeyno"));
        s.open();
        QList<QStringList> list;
        for (; !s.eof(); s.next())
            list << QStringList{s.text(QStringLiteral("d_kelime")), s.text(QStringLiteral("y_kelime"))};
        return list;
    }

    static void yaz(QLineEdit *e, const QString &metin)
    {
        e->clear();
        // Typed key by key, Turkish letters included.
        for (const QChar ch : metin)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        Statement(m_db->connection(), QStringLiteral("INSERT INTO tb_carisabit (cari_kod) VALUES ('C1')")).exec();
        Statement(m_db->connection(),
                  QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1) VALUES "
                                 "('NGK-BKR6', 'BUJİ', 'NGK', 40), ('SKF-1', 'RULMAN', 'SKF', 90)"))
            .exec();
    }

    void sadelestir_data()
    {
        QTest::addColumn<QString>("kelime");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("the seven letters") << QStringLiteral("İĞŞıÇÖÜ") << QStringLiteral("IGSICOU");
        QTest::newRow("a word") << QStringLiteral("ŞAFT") << QStringLiteral("SAFT");
        QTest::newRow("a list") << QStringLiteral("ŞAFT, SAFF") << QStringLiteral("SAFT, SAFF");
        QTest::newRow("lower case stays") << QStringLiteral("ğşçöüi") << QStringLiteral("ğşçöüi");
        QTest::newRow("plain") << QStringLiteral("BALATA 12") << QStringLiteral("BALATA 12");
    }

    void sadelestir()
    {
        QFETCH(QString, kelime);
        QFETCH(QString, beklenen);
        QCOMPARE(KelimeHarfSadelestir(kelime), beklenen);
    }

    // A correction saved in the window makes the next search find the item.
    void duzeltmeAramayiDegistirir()
    {
        QCOMPARE(ara(QStringLiteral("KIVILCIM")), QStringList());
        TfrmRobot w(m_db->connection());
        w.show();
        auto *dogru = w.findChild<QLineEdit *>(QStringLiteral("edtDogruKelime"));
        auto *yanlis = w.findChild<QLineEdit *>(QStringLiteral("edtYanlisKelimeler"));
        yaz(dogru, QStringLiteral("buji"));
        QCOMPARE(dogru->text(), QStringLiteral("BUJİ"));
        w.dogruKelimedenCikis();
        yaz(yanlis, QStringLiteral("kıvılcım, ateşleyici"));
        QVERIFY(w.findChild<QPushButton *>(QStringLiteral("btnKaydet"))->isEnabled());
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnKaydet")), Qt::LeftButton);

        QCOMPARE(kayitlar(), (QList<QStringList>{{QStringLiteral("BUJI"), QStringLiteral("KIVILCIM, ATESLEYICI")}}));
        QVERIFY(dogru->text().isEmpty());
        QCOMPARE(w.findChild<QTableWidget *>(QStringLiteral("grdRobot"))->rowCount(), 1);
        QCOMPARE(ara(QStringLiteral("KIVILCIM")), QStringList{QStringLiteral("NGK-BKR6")});
        QCOMPARE(ara(QStringLiteral("ateşleyici")), QStringList{QStringLiteral("NGK-BKR6")});
    }

    void bosKelimeReddedilir_data()
    {
        QTest::addColumn<QString>("dogru");
        QTest::addColumn<QString>("yanlis");
        QTest::newRow("no wrong spelling") << QStringLiteral("RULMAN") << QString();
        QTest::newRow("blank wrong spelling") << QStringLiteral("RULMAN") << QStringLiteral("   ");
        QTest::newRow("no correct word") << QString() << QStringLiteral("RULMN");
    }

    void bosKelimeReddedilir()
    {
        QFETCH(QString, dogru);
        QFETCH(QString, yanlis);
        RecordingMessenger mesajlar;
        RobotKayitlari k(m_db->connection());
        k.ac();
        k.ekle();
        QVERIFY(!k.kaydet(dogru, yanlis));
        QCOMPARE(k.durum(), RobotKayitlari::Durum::Ekleme);
        QVERIFY(kayitlar().isEmpty());
        QVERIFY(mesajlar.entries().isEmpty());
    }

    // A known word opens its record; saving updates it, deleting asks first.
    void kayitDuzenleVeSil()
    {
        Statement(m_db->connection(),
                  QStringLiteral("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('RULMAN', 'RULMN')"))
            .exec();
        RecordingMessenger mesajlar;
        TfrmRobot w(m_db->connection());
        w.show();
        auto *dogru = w.findChild<QLineEdit *>(QStringLiteral("edtDogruKelime"));
        auto *yanlis = w.findChild<QLineEdit *>(QStringLiteral("edtYanlisKelimeler"));
        auto *sil = w.findChild<QPushButton *>(QStringLiteral("btnKayitSil"));
        // The typed word goes to the database unfolded; the collation finds it.
        yaz(dogru, QStringLiteral("rulman"));
        w.dogruKelimedenCikis();
        QCOMPARE(yanlis->text(), QStringLiteral("RULMN"));
        QVERIFY(sil->isEnabled());
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("btnKaydet"))->isEnabled());

        yaz(yanlis, QStringLiteral("RULMN, RULMANN"));
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("btnKaydet")), Qt::LeftButton);
        QCOMPARE(kayitlar(), (QList<QStringList>{{QStringLiteral("RULMAN"), QStringLiteral("RULMN, RULMANN")}}));

        w.satirYukle(0);
        QCOMPARE(dogru->text(), QStringLiteral("RULMAN"));
        mesajlar.answerNext(false);
        QTest::mouseClick(sil, Qt::LeftButton);
        QCOMPARE(kayitlar().size(), 1);
        mesajlar.answerNext(true);
        QTest::mouseClick(sil, Qt::LeftButton);
        QVERIFY(kayitlar().isEmpty());
        QCOMPARE(mesajlar.texts().count(QStringLiteral("Kayıt Silinecek eminmisiniz")), 2);
    }
};

QTEST_MAIN(TestRobot)
#include "tst_robot.moc"
