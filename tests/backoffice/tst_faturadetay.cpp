#include "TFrmFaturaDetay.h"
#include "TfrmBelge.h"
#include "YaziIleTutar.h"

#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <limits>

namespace {

void run(Connection &c, const QString &sql)
{
    Statement(c, sql).exec();
}

const QString kNo = QStringLiteral("VEL2026000000042");

// Invoice kNo of 120.01 on branch 0 (kind 1, 1234.50 in total, an e-invoice) and a waybill
// of the same number (kind 3). The stock lines share the number but differ in kind,
// direction, document type, branch or customer: each query must pick its own.
struct Ortam {
    TestDatabase db;
    RecordingMessenger mesaj;
    Ortam()
    {
        QLocale::setDefault(QLocale::c());
        Connection &c = db.connection();
        run(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, adres1, il, ilce) VALUES "
                              "('120.01', 'YILDIZ OTO', 'Sanayi Sitesi 4', 'ANKARA', 'Yenimahalle')"));
        run(c, QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, URETICI_KODU) VALUES "
                              "('A1', 'Balata \u00DEanzuman', 'M-1'), ('B2', 'Filtre', 'M-2'), ('C3', 'Kay\u00FD\u00FE', 'M-3')"));
        run(c, QStringLiteral("INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, BRUTTUTAR, "
                              "SAT_ISKT, GEN_ISK1O, GEN_ISK1T, KDV, GENELTOPLAM, KDV_DAHILMI, ACIKLAMA, FATKALEM_ADEDI) "
                              "VALUES (0, '1', '%1', '120.01', '2026-12-01 00:00:00.000', 1, 1100, 50, 5, 21.25, "
                              "205.75, 1234.5, 'E', 'KAMPANYA', 7), "
                              "(0, '3', '%1', '120.01', '2026-12-01 00:00:00.000', 2, 10, 0, 0, 0, 2, 12, 'H', '', 1)")
                           .arg(kNo));
        run(c, QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2, ACIK3, ACIK4) VALUES "
                              "(0, '1', '%1', '120.01', '3', 'MNG', 'ACİL SEVK', 'VAR'), "
                              "(0, '3', '%1', '120.01', '9', 'YURT\u00DDÇ\u00DD', '', '')")
                           .arg(kNo));
        const QString satir = QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP, "
                                             "SUBE_KODU, STHAR_ACIKLAMA, SIRA, STHAR_GCMIK, STHAR_BF, STHAR_NF, STHAR_SATISK) "
                                             "VALUES ('%1', '%2', '%3', '%4', '%5', %6, '%7', %8, %9, 100, 90, 0.0001)");
        const auto ekle = [&](const char *stok, const QString &no, const char *kind, const char *gc, const char *bg,
                              int sube, const char *cari, int sira, int miktar) {
            run(c, satir.arg(QLatin1String(stok), no, QLatin1String(kind), QLatin1String(gc), QLatin1String(bg))
                       .arg(sube)
                       .arg(QLatin1String(cari))
                       .arg(sira)
                       .arg(miktar));
        };
        ekle("B2", kNo, "1", "C", "F", 0, "120.01", 2, 3); // invoice, second
        ekle("A1", kNo, "1", "C", "F", 0, "120.01", 1, 4); // invoice, first
        ekle("C3", kNo, "1", "G", "F", 0, "120.01", 3, 5); // wrong direction
        ekle("C3", kNo, "1", "C", "I", 0, "120.01", 4, 6); // wrong document type
        ekle("C3", kNo, "1", "C", "F", 1, "120.01", 5, 7); // other branch
        ekle("C3", kNo, "1", "C", "F", 0, "120.02", 6, 8); // other customer
        ekle("C3", QStringLiteral("VEL2026000000043"), "1", "C", "F", 0, "120.01", 7, 9); // other invoice
        ekle("C3", kNo, "3", "C", "I", 0, "120.01", 1, 10); // the waybill's line
        run(c, QStringLiteral("INSERT INTO tb_ebelge (BELGE_NO, CARI_KOD, TIP, UUID) VALUES "
                              "('%1', '120.01', 'EARSIV', 'old'), ('%1', '120.01', 'EFATURA', 'a1b2-c3')")
                   .arg(kNo));
    }

    FaturaKimligi fatura(const QDate &tarih = QDate(2026, 12, 1)) const
    {
        return {kNo, QStringLiteral("120.01"), tarih, QStringLiteral("YILDIZ OTO")};
    }
    FaturaDetayAyarlari ayar() const
    {
        return {QStringLiteral("28"), QStringLiteral("https://ebelge.example.test/viewer"), {}};
    }
};

QStringList kolon(const ResultSet &rs, const QString &alan)
{
    int c = -1;
    for (int i = 0; i < rs.columns.size(); ++i)
        if (rs.columns.at(i).compare(alan, Qt::CaseInsensitive) == 0)
            c = i;
    QStringList out;
    for (const QVariantList &r : rs.rows)
        out << r.value(c).toString();
    return out;
}

} // namespace

class TestFaturaDetay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void yaziIle_data();
    void yaziIle();
    void yaziIleReddi_data();
    void yaziIleReddi();
    void satirTuru();
    void faturaAcilisi();
    void irsaliyeSatirlari();
    void bulunamayanFatura();
    void eBelge();
    void belgePenceresi();
    void basimReddi();
    void pdfMetni();
};

void TestFaturaDetay::yaziIle_data()
{
    QTest::addColumn<double>("tutar");
    QTest::addColumn<int>("bicim");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("1234.50") << 1234.50 << 0 << QStringLiteral("BİNİKİYÜZOTUZDÖRT.TL / ELLİ.KR ");
    QTest::newRow("1000 BİN") << 1000.0 << 0 << QStringLiteral("BİN.TL / .KR ");
    QTest::newRow("2000") << 2000.0 << 0 << QStringLiteral("İKİBİN.TL / .KR ");
    QTest::newRow("101000 YÜZBİRBİN") << 101000.0 << 0 << QStringLiteral("YÜZBİRBİN.TL / .KR ");
    QTest::newRow("1000000") << 1000000.0 << 0 << QStringLiteral("BİRMİLYON.TL / .KR ");
    QTest::newRow("1001001") << 1001001.0 << 0 << QStringLiteral("BİRMİLYONBİNBİR.TL / .KR ");
    QTest::newRow("0.05") << 0.05 << 0 << QStringLiteral(".TL / BEŞ.KR ");
    QTest::newRow("10.999 cut") << 10.999 << 0 << QStringLiteral("ON.TL / DOKSANDOKUZ.KR ");
    QTest::newRow("0") << 0.0 << 0 << QStringLiteral(".TL / .KR ");
    QTest::newRow("tiny") << 0.00001 << 0 << QStringLiteral(".TL / .KR ");
    QTest::newRow("largest") << 999999999999999.0 << 1
                             << QStringLiteral("DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZ"
                                               "MİLYONDOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ.TL ");
    // 15 significant digits round up to 10^15, written without an exponent.
    QTest::newRow("just under 10^15") << 999999999999999.5 << 0 << QStringLiteral("BİRKATRİLYON.TL / .KR ");
    QTest::newRow("form 1") << 1234.5 << 1 << QStringLiteral("BİNİKİYÜZOTUZDÖRT.TL ");
    QTest::newRow("form 2") << 1234.5 << 2 << QStringLiteral("ELLİ.KR ");
    QTest::newRow("form 2 ones") << 7.07 << 2 << QStringLiteral("YEDİ.KR ");
    QTest::newRow("hundreds") << 315.0 << 1 << QStringLiteral("ÜÇYÜZONBEŞ.TL ");
}

void TestFaturaDetay::yaziIle()
{
    QFETCH(double, tutar);
    QFETCH(int, bicim);
    QFETCH(QString, beklenen);
    QCOMPARE(yaziIleTutar(tutar, bicim).value_or(QStringLiteral("<reddedildi>")), beklenen);
}

void TestFaturaDetay::yaziIleReddi_data()
{
    QTest::addColumn<double>("tutar");
    QTest::addColumn<int>("bicim");
    QTest::newRow("negative") << -0.01 << 0;
    QTest::newRow("10^15") << 1e15 << 0;
    QTest::newRow("huge") << 1e20 << 1;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 0;
    QTest::newRow("form 3") << 5.0 << 3;
}

void TestFaturaDetay::yaziIleReddi()
{
    QFETCH(double, tutar);
    QFETCH(int, bicim);
    QVERIFY(!yaziIleTutar(tutar, bicim).has_value());
}

void TestFaturaDetay::satirTuru()
{
    const QList<std::tuple<QString, QString, QString>> tablo = {
        {QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("F")},
        {QStringLiteral("2"), QStringLiteral("G"), QStringLiteral("F")},
        {QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("I")},
        {QStringLiteral("4"), QStringLiteral("G"), QStringLiteral("I")},
    };
    for (const auto &[kod, gc, bg] : tablo) {
        const auto t = faturaSatirTuru(kod);
        QVERIFY2(t, qPrintable(kod));
        QCOMPARE(t->gckod, gc);
        QCOMPARE(t->bgtip, bg);
    }
    QVERIFY(!faturaSatirTuru(QStringLiteral("5")));
    QVERIFY(!faturaSatirTuru(QString()));
}

void TestFaturaDetay::faturaAcilisi()
{
    Ortam o;
    TFrmFaturaDetay w(o.db.connection(), o.fatura(), o.ayar());
    QVERIFY(w.bulundu());
    QCOMPARE(w.windowTitle(), QStringLiteral("Fatura Detay"));
    // Only the invoice's own lines, in their order, the first discount as a percentage.
    QCOMPARE(kolon(w.kalemler(), QStringLiteral("STOK_KODU")), (QStringList{"A1", "B2"}));
    QCOMPARE(kolon(w.kalemler(), QStringLiteral("STOK_ADI")), (QStringList{"Balata Şanzuman", "Filtre"}));
    QCOMPARE(kolon(w.kalemler(), QStringLiteral("ISK1")), (QStringList{"10", "10"}));
    QCOMPARE(kolon(w.kalemler(), QStringLiteral("NETTUTAR")), (QStringList{"360", "270"}));
    QCOMPARE(w.kalemTablosu()->model()->rowCount(), 2);

    QCOMPARE(w.kutuMetni(QStringLiteral("FATIRS_NO")), kNo);
    QCOMPARE(w.kutuMetni(QStringLiteral("TARIH")), QStringLiteral("01.12.2026"));
    QCOMPARE(w.kutuMetni(QStringLiteral("CARI_ISIM")), QStringLiteral("YILDIZ OTO"));
    QCOMPARE(w.kutuMetni(QStringLiteral("TIPI")), QStringLiteral("Kapalı"));
    QCOMPARE(w.kutuMetni(QStringLiteral("KDV_DAHILMI")), QStringLiteral("E"));
    QCOMPARE(w.kutuMetni(QStringLiteral("ARATOPLAM")), QStringLiteral("1,028.75"));
    QCOMPARE(w.kutuMetni(QStringLiteral("ozet.GENELTOPLAM")), QStringLiteral("1,234.50"));
    QCOMPARE(w.kutuMetni(QStringLiteral("ozet.FATKALEM_ADEDI")), QStringLiteral("7"));
    // Extra fields of the invoice, not of the waybill with the same number.
    QCOMPARE(w.kutuMetni(QStringLiteral("ACIK1")), QStringLiteral("3"));
    QCOMPARE(w.kutuMetni(QStringLiteral("ACIK2")), QStringLiteral("MNG"));
    QCOMPARE(w.kutuMetni(QStringLiteral("ACIK4")), QStringLiteral("VAR"));
    QVERIFY(!w.eBelgeDugmesi()->isHidden());
    QVERIFY(w.kargoDugmesi()->isHidden());
}

void TestFaturaDetay::irsaliyeSatirlari()
{
    // The waybill of the same number: kind 3 reads C/I lines, and its number is no e-document.
    Ortam o;
    run(o.db.connection(), QStringLiteral("DELETE FROM TBLFATUIRS WHERE FTIRSIP = '1'"));
    TFrmFaturaDetay w(o.db.connection(), o.fatura(), o.ayar());
    QCOMPARE(kolon(w.kalemler(), QStringLiteral("STOK_KODU")), QStringList{"C3"});
    QCOMPARE(kolon(w.kalemler(), QStringLiteral("STOK_ADI")), QStringList{"Kayış"});
    QCOMPARE(w.kutuMetni(QStringLiteral("TIPI")), QStringLiteral("Açık"));
    QCOMPARE(w.kutuMetni(QStringLiteral("ACIK2")), QStringLiteral("YURTİÇİ"));
    QVERIFY(!w.eBelgeBul());
}

void TestFaturaDetay::bulunamayanFatura()
{
    Ortam o;
    TFrmFaturaDetay w(o.db.connection(), o.fatura(QDate(2026, 12, 2)), o.ayar());
    QVERIFY(!w.bulundu());
    QCOMPARE(w.kutuMetni(QStringLiteral("CARI_ISIM")), QStringLiteral("YILDIZ OTO"));
    for (const char *alan : {"FATIRS_NO", "TARIH", "GENELTOPLAM", "ACIK1"})
        QVERIFY2(w.kutuMetni(QLatin1String(alan)).isEmpty(), alan);
    QCOMPARE(w.kalemTablosu()->model()->rowCount(), 0);
    QVERIFY(w.eBelgeDugmesi()->isHidden());
}

void TestFaturaDetay::eBelge()
{
    Ortam o;
    TFrmFaturaDetay w(o.db.connection(), o.fatura(), o.ayar());
    // The latest e-document of the number.
    QCOMPARE(w.eBelgeBul(), (std::pair{QStringLiteral("a1b2-c3"), QStringLiteral("EFATURA")}));
    QCOMPARE(eBelgeAdresi(QStringLiteral("https://ebelge.example.test/viewer"), QStringLiteral("28"),
                          QStringLiteral("a1b2-c3"), QStringLiteral("EFATURA"))
                 .toString(QUrl::FullyEncoded),
             QStringLiteral("https://ebelge.example.test/viewer/home/index?MusteriId=28&uuid=a1b2-c3&Tip=EFATURA"));

    // A value with the query's own delimiters stays one value.
    const QUrlQuery q(eBelgeAdresi(QStringLiteral("https://x.test/"), QStringLiteral("28"), QStringLiteral("a&b=c"),
                                   QStringLiteral("E")));
    QCOMPARE(q.queryItemValue(QStringLiteral("uuid"), QUrl::FullyDecoded), QStringLiteral("a&b=c"));
}

void TestFaturaDetay::belgePenceresi()
{
    int olusturulan = 0;
    QUrl yuklenen;
    TarayiciKancalari k;
    k.olustur = [&](QWidget *parent) {
        ++olusturulan;
        return new QWidget(parent);
    };
    k.yukle = [&](QWidget *, const QUrl &u) { yuklenen = u; };
    const QUrl adres(QStringLiteral("https://x.test/home/index?uuid=1"));
    TfrmBelge b(k, adres);
    QCOMPARE(b.windowTitle(), QStringLiteral("e-Belge"));
    QCOMPARE(olusturulan, 0); // no engine before the window shows
    b.show();
    QCOMPARE(olusturulan, 1);
    QCOMPARE(yuklenen, adres);
    QCOMPARE(b.tarayici()->parentWidget(), &b);
    b.hide();
    b.show();
    QCOMPARE(olusturulan, 1);
}

void TestFaturaDetay::basimReddi()
{
    Ortam o;
    run(o.db.connection(), QStringLiteral("UPDATE TBLFATUIRS SET GENELTOPLAM = -5"));
    TFrmFaturaDetay w(o.db.connection(), o.fatura(), o.ayar());
    QVERIFY(!w.basimRaporu());
    QCOMPARE(o.mesaj.entries().size(), 1);
}

void TestFaturaDetay::pdfMetni()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    Ortam o;
    TFrmFaturaDetay w(o.db.connection(), o.fatura(), o.ayar());
    const auto rapor = w.basimRaporu();
    QVERIFY(rapor);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fatura.pdf"));
    QCOMPARE(RaporCizici::pdfYaz(*rapor, pdf), 1);
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &beklenen :
         {kNo, QStringLiteral("YILDIZ OTO"), QStringLiteral("Yenimahalle / ANKARA"), QStringLiteral("Balata Şanzuman"),
          QStringLiteral("GENEL TOPLAM"), QStringLiteral("1,234.50"), QStringLiteral("P09-FROI"),
          QStringLiteral("Sayfa 1 / 1"), QStringLiteral("YALNIZ : BİNİKİYÜZOTUZDÖRT.TL / ELLİ.KR")})
        QVERIFY2(text.contains(beklenen), qPrintable(beklenen + QStringLiteral(" not in:\n") + text));
}

QTEST_MAIN(TestFaturaDetay)
#include "tst_faturadetay.moc"
