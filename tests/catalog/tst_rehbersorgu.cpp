#include "AppError.h"
#include "ErpText.h"
#include "ErrorLog.h"
#include "Rehber.h"
#include "RehberVerisi.h"
#include "SqlText.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(TRehberTuru)

namespace {

// Filter texts by field name, placed at their boxes' positions.
QStringList kutular(TRehberTuru tur, const QStringList &alanlar, const QStringList &metinler)
{
    const TRehberSorgu s(RehberTanimi(tur));
    QStringList out(s.Alanlar.size());
    for (int i = 0; i < alanlar.size(); ++i) {
        const qsizetype at = s.Alanlar.indexOf(alanlar[i]);
        if (at < 0)
            qFatal("no filter box %s", qPrintable(alanlar[i]));
        out[at] = metinler[i];
    }
    return out;
}

QStringList anahtarlar(Connection &c, TRehberTuru tur, const QStringList &filtreler, const QStringList &kisit = {})
{
    TRehberSorgu s(RehberTanimi(tur));
    s.KisitEkle(kisit);
    Statement q(c, s.Sql(filtreler));
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.text(s.ReturnField);
    return out;
}

} // namespace

class TestRehberSorgu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void erpLetters()
    {
        QCOMPARE(ErpKarakterCevir(QStringLiteral("ŞşİıĞğ ÇçÖöÜü Ii 'x%")), QStringLiteral("ÞþÝýÐð ÇçÖöÜü Ii 'x%"));
        QCOMPARE(ErpKarakterGeri(QStringLiteral("ÞþÝýÐð ÇçÖöÜü Ii 'x%")), QStringLiteral("ŞşİıĞğ ÇçÖöÜü Ii 'x%"));
    }

    void sqlText_data()
    {
        QTest::addColumn<TRehberTuru>("tur");
        QTest::addColumn<QStringList>("alanlar");
        QTest::addColumn<QStringList>("metinler");
        QTest::addColumn<QStringList>("kisit");
        QTest::addColumn<QStringList>("satirlar");

        QTest::newRow("stock name") << TRehberTuru::rbStok << QStringList{"stok_adi"} << QStringList{"FIL"} << QStringList()
                                    << QStringList{"select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2 from vw_liste where 1=1",
                                                   " and dbo.af_EngChange(stok_adi,'') LIKE dbo.af_EngChange('%FIL%','')",
                                                   " ORDER BY stok_kodu"};
        QTest::newRow("quote doubled, ERP letters")
            << TRehberTuru::rbMusteri << QStringList{"cari_isim"} << QStringList{"O'Şİğ"} << QStringList()
            << QStringList{"select cari_kod,cari_isim,KOSUL_KODU from VW_CARI where 1=1",
                           " and dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange('%O''ÞÝð%','')",
                           " ORDER BY cari_kod"};
        QTest::newRow("brands in server order") << TRehberTuru::rbMarka << QStringList() << QStringList() << QStringList()
                                                << QStringList{"select MARKA from VW_MARKA where 1=1"};
        QTest::newRow("two boxes, two restrictions")
            << TRehberTuru::rbCari << QStringList{"il", "cari_kod"} << QStringList{"ANK", "120"}
            << QStringList{"AND PLASIYER_KODU='P01'", " and KOSUL_KODU='K1'"}
            << QStringList{"select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu from VW_CARIBAKIYE where 1=1",
                           " and dbo.af_EngChange(cari_kod,'') LIKE dbo.af_EngChange('%120%','')",
                           " and dbo.af_EngChange(il,'') LIKE dbo.af_EngChange('%ANK%','')",
                           "AND PLASIYER_KODU='P01' and KOSUL_KODU='K1'", " ORDER BY cari_kod"};
        QTest::newRow("orders newest first")
            << TRehberTuru::rbBekleyenSip << QStringList() << QStringList() << QStringList()
            << QStringList{"select sipno,cari_kod,cari_isim,Tarih from VW_SIPARIS_TESLIM where 1=1", " ORDER BY TARIH DESC"};
    }
    void sqlText()
    {
        QFETCH(TRehberTuru, tur);
        QFETCH(QStringList, alanlar);
        QFETCH(QStringList, metinler);
        QFETCH(QStringList, kisit);
        QFETCH(QStringList, satirlar);
        TRehberSorgu s(RehberTanimi(tur));
        s.KisitEkle(kisit);
        QCOMPARE(s.Satirlar(kutular(tur, alanlar, metinler)), satirlar);
    }

    void everyKindRunsAgainstTheSchema_data()
    {
        QTest::addColumn<TRehberTuru>("tur");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<int>("satir");
        const QList<std::pair<QString, int>> beklenen = {
            {"120.01", 5}, {"BSH-0986452041", 3}, {"120.01", 2}, {"120.04", 2}, {"120.02", 3}, {"501", 1},
            {"SIP000000000123", 1}, {"7", 3}, {"3", 2}, {"120.02", 5}, {"TRW", 3}};
        QCOMPARE(beklenen.size(), RehberTuruSayisi);
        for (int i = 0; i < RehberTuruSayisi; ++i)
            QTest::newRow(qPrintable(RehberTuruAdi(TRehberTuru(i)))) << TRehberTuru(i) << beklenen[i].first << beklenen[i].second;
    }
    // Every kind's text runs as it stands, shows its columns, and its key row is found
    // again with every box filled from that row.
    void everyKindRunsAgainstTheSchema()
    {
        QFETCH(TRehberTuru, tur);
        QFETCH(QString, anahtar);
        QFETCH(int, satir);
        TestDatabase db;
        Connection &c = db.connection();
        rehberVerisiYukle(c);

        const TRehberSorgu s(RehberTanimi(tur));
        Statement q(c, s.Sql({}));
        q.open();
        QCOMPARE(q.recordCount(), satir);
        QCOMPARE(q.columns().join(QLatin1Char(',')).toLower(), s.Alanlar.join(QLatin1Char(',')).toLower());
        for (; !q.eof() && q.text(s.ReturnField) != anahtar; q.next()) {
        }
        QVERIFY2(!q.eof(), qPrintable(anahtar));
        QStringList degerler;
        for (const QString &alan : s.Alanlar)
            degerler << q.text(alan);

        QVERIFY(anahtarlar(c, tur, degerler).contains(anahtar));
    }

    // The window hands back the kind's ReturnField, wherever that column stands: the
    // equivalents lookup shows the stock code first and returns the equivalence group.
    void choiceIsTheReturnField_data()
    {
        QTest::addColumn<TRehberTuru>("tur");
        for (int i = 0; i < RehberTuruSayisi; ++i)
            QTest::newRow(qPrintable(RehberTuruAdi(TRehberTuru(i)))) << TRehberTuru(i);
    }
    void choiceIsTheReturnField()
    {
        QFETCH(TRehberTuru, tur);
        QTemporaryDir logDir;
        setErrorLogPath(logDir.filePath(QStringLiteral("hata.log")));
        TestDatabase db;
        rehberVerisiYukle(db.connection());
        const TRehberTanim &tanim = RehberTanimi(tur);
        Statement q(db.connection(), TRehberSorgu(tanim).Sql({}));
        q.open();
        QVERIFY(q.recordCount() > 0);
        const int last = q.recordCount() - 1;
        q.setRow(last);

        TBaseRehberForm form(db.connection());
        form.Uygula(tanim, {});
        form.Bul();
        QCOMPARE(form.grid()->model()->rowCount(), q.recordCount());
        form.grid()->setCurrentIndex(form.grid()->model()->index(last, 0));
        form.Sec();
        setErrorLogPath({});
        QCOMPARE(form.ReturnValue, q.text(tanim.ReturnField));
        if (tur == TRehberTuru::rbMuadil) {
            QVERIFY(tanim.Kolonlar.first().Alan.compare(tanim.ReturnField, Qt::CaseInsensitive) != 0);
            QVERIFY(form.ReturnValue != q.text(tanim.Kolonlar.first().Alan));
        }
    }

    void typedFilters_data()
    {
        QTest::addColumn<QStringList>("alanlar");
        QTest::addColumn<QStringList>("metinler");
        QTest::addColumn<QStringList>("bulunan");
        const QStringList isim{"cari_isim"};
        QTest::newRow("quote") << isim << QStringList{"o'neil"} << QStringList{"120.02"};
        QTest::newRow("percent sign") << isim << QStringList{"%50"} << QStringList{"120.03"};
        QTest::newRow("percent between words") << isim << QStringList{"şahin%parça"} << QStringList{"120.01"};
        QTest::newRow("Turkish capitals") << isim << QStringList{"ŞAHİN"} << QStringList{"120.01"};
        QTest::newRow("plain letters for Turkish ones") << isim << QStringList{"simsek"} << QStringList{"120.04"};
        QTest::newRow("dotless i") << isim << QStringList{"yıldız"} << QStringList{"120.03"};
        QTest::newRow("ERP-stored name") << isim << QStringList{"güneş"} << QStringList{"120.05"};
        QTest::newRow("city, both spellings") << QStringList{"il"} << QStringList{"izmir"} << QStringList{"120.03", "120.05"};
        QTest::newRow("district with ş and ı") << QStringList{"ilce"} << QStringList{"Karşıyaka"} << QStringList{"120.05"};
        QTest::newRow("one box") << isim << QStringList{"oto"} << QStringList{"120.01", "120.02", "120.03", "120.05"};
        QTest::newRow("two boxes") << QStringList{"cari_isim", "il"} << QStringList{"oto", "İZMİR"}
                                   << QStringList{"120.03", "120.05"};
        QTest::newRow("two boxes, both required") << QStringList{"cari_isim", "il"} << QStringList{"şahin", "izmir"}
                                                  << QStringList();
        QTest::newRow("quote trick") << isim << QStringList{"x' OR '1'='1"} << QStringList();
        QTest::newRow("statement trick") << isim << QStringList{"'; DELETE FROM tb_carisabit; --"} << QStringList();
    }
    void typedFilters()
    {
        QFETCH(QStringList, alanlar);
        QFETCH(QStringList, metinler);
        QFETCH(QStringList, bulunan);
        TestDatabase db;
        Connection &c = db.connection();
        rehberVerisiYukle(c);
        QCOMPARE(anahtarlar(c, TRehberTuru::rbCari, kutular(TRehberTuru::rbCari, alanlar, metinler)), bulunan);
        QCOMPARE(anahtarlar(c, TRehberTuru::rbCari, {}).size(), 5);
    }

    // Control characters come from pasted text and are refused before any SQL is built; a
    // NUL would end the statement's text inside the literal.
    void controlCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("reddedilir");
        QTest::newRow("NUL") << QStringLiteral("oto") + QChar(0) << true;
        QTest::newRow("NUL first") << QString(QChar(0)) + QStringLiteral("oto") << true;
        QTest::newRow("tab") << QStringLiteral("yıldız\toto") << true;
        QTest::newRow("line break") << QStringLiteral("oto\n") << true;
        QTest::newRow("DEL") << QStringLiteral("o") + QChar(0x7f) << true;
        QTest::newRow("C1 control") << QStringLiteral("o") + QChar(0x85) << true;
        QTest::newRow("Turkish letters and signs") << QStringLiteral("ŞAHİN o'neil %50 _") << false;
    }
    void controlCharactersAreRefused()
    {
        QFETCH(QString, metin);
        QFETCH(bool, reddedilir);
        const TRehberSorgu s(RehberTanimi(TRehberTuru::rbCari));
        const QStringList kutu = kutular(TRehberTuru::rbCari, {QStringLiteral("il")}, {metin});
        QCOMPARE(DenetimKarakterliFiltre(kutu), reddedilir ? int(s.Alanlar.indexOf(QStringLiteral("il"))) : -1);
        if (!reddedilir) {
            QCOMPARE(s.Satirlar(kutu).size(), 3);
            return;
        }
        try {
            s.Satirlar(kutu);
            QFAIL("a filter with a control character must not become SQL");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), DenetimKarakteriMesaji(QStringLiteral("il")));
        }
        if (metin.contains(QChar(0)))
            QVERIFY_THROWS_EXCEPTION(AppError, sqlQuote(metin));
    }

    void restrictions_data()
    {
        QTest::addColumn<TRehberTuru>("tur");
        QTest::addColumn<QStringList>("filtre");
        QTest::addColumn<QStringList>("kisit");
        QTest::addColumn<QStringList>("bulunan");
        const QString p01 = QStringLiteral("AND PLASIYER_KODU='P01'");
        QTest::newRow("none") << TRehberTuru::rbCari << QStringList() << QStringList()
                              << QStringList{"120.01", "120.02", "120.03", "120.04", "120.05"};
        QTest::newRow("salesman") << TRehberTuru::rbCari << QStringList() << QStringList{p01} << QStringList{"120.01", "120.03"};
        QTest::newRow("salesman twice") << TRehberTuru::rbCari << QStringList() << QStringList{p01, p01}
                                        << QStringList{"120.01", "120.03"};
        QTest::newRow("two lines, both apply") << TRehberTuru::rbCari << QStringList() << QStringList{p01, " AND Kosul_Kodu='K2'"}
                                               << QStringList{"120.03"};
        QTest::newRow("with a filter") << TRehberTuru::rbCari << QStringList{"", "şahin"} << QStringList{p01}
                                       << QStringList{"120.01"};
        QTest::newRow("account group") << TRehberTuru::rbMusteri << QStringList() << QStringList{AyniCariKisiti("G1")}
                                       << QStringList{"120.01", "120.02"};
        QTest::newRow("account group with a quote") << TRehberTuru::rbMusteri << QStringList()
                                                    << QStringList{AyniCariKisiti("G1' OR '1'='1")} << QStringList();
        QTest::newRow("salesman's open baskets") << TRehberTuru::rbPlsAcikSepet << QStringList()
                                                 << QStringList{AcikSepetPlasiyerKisiti("P02")} << QStringList{"120.04"};
    }
    void restrictions()
    {
        QFETCH(TRehberTuru, tur);
        QFETCH(QStringList, filtre);
        QFETCH(QStringList, kisit);
        QFETCH(QStringList, bulunan);
        TestDatabase db;
        Connection &c = db.connection();
        rehberVerisiYukle(c);
        QCOMPARE(anahtarlar(c, tur, filtre, kisit), bulunan);
    }
};

QTEST_MAIN(TestRehberSorgu)
#include "tst_rehbersorgu.moc"
