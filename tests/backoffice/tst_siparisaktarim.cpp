#include "SiparisAktarim.h"

#include "BelgeBaskisi.h"
#include "TFrmSiparisDetay.h"
#include "DbError.h"
#include "EmbeddedErp.h"
#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace SiparisAktarim;

namespace {

void run(Connection &c, const QString &sql)
{
    QSqlQuery q(c.database());
    if (!q.exec(sql))
        throw DbError(sql + QStringLiteral(": ") + sqlErrorText(q.lastError()));
}

QString scalar(Connection &c, const QString &sql)
{
    Statement s(c, sql);
    s.open();
    return s.isEmpty() ? QString() : s.value(s.columns().first()).toString();
}

const QString kNot = QString(100, u'a') + QString(100, u'b') + QString(50, u'c');

// The ordering database and the ERP on files of their own, as in production: the ERP is
// not part of the ordering transaction. Order 5 of customer 120.01, two lines, one of them
// a kit code, a 250-character note and freight.
struct Ortam {
    TestDatabase siparis;
    TestDatabase netsis;
    ErpDatabase erp{&netsis.connection(), {}, nullptr};
    RecordingMessenger mesaj;
    Girdi girdi;

    Ortam()
    {
        Connection &s = siparis.connection();
        run(s, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, PLASIYER_KODU, CARICARPAN) VALUES ('120.01', 'P01', 1)"));
        run(s, QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, siparis_not, ISNAKLIYE, "
                              "NAKLIYE_TUTAR, SEVKTIPI, SEVKFIRMA, SUBE_KODU) VALUES (5, '120.01', '120.01', '%1', 1, 40, "
                              "'A', 'ARAS', 0)").arg(kNot));
        run(s, QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                              "isk1, kdv_orani, DEPO_KODU, sp_not) VALUES (5, 1, '120.01', 'ABC_K2', 3, 100, 10, 20, 1, 'acil'), "
                              "(5, 2, '120.01', 'X1', 2, 50, 0, 10, 1, '')"));
        Connection &n = netsis.connection();
        run(n, QStringLiteral("INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, VADE_GUNU) VALUES "
                              "('120.01', 'Yıldız Oto', 'P01', 30)"));
        run(n, QStringLiteral("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, SATIS_FIAT1, SATIS_FIAT2, KDV_ORANI) VALUES "
                              "('ABC', 'Fren Balatası', 100, 90, 20), ('X1', 'Filtre', 50, 45, 10)"));
        run(n, QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, NULL)"));
        girdi.siparisNo = 5;
        girdi.seri = QStringLiteral("A");
        girdi.erpTarihi = QDateTime(QDate(2026, 12, 13), QTime(0, 0));
        girdi.cevap = QStringLiteral("tamam");
        girdi.kullanici = QStringLiteral("D001");
        girdi.seriOtomatik = true;
    }

    Sonuc aktar(bool evet = true)
    {
        mesaj.answerNext(evet);
        return SiparisAktarim::aktar(siparis.connection(), erp, {QStringLiteral("SIRKET"), QStringLiteral("D001"), {}, 0}, girdi);
    }
    QString durum() { return scalar(siparis.connection(), QStringLiteral("select onaylanmis from tb_siparis where siparis_no=5")); }
    int erpBelgeSayisi() { return scalar(netsis.connection(), QStringLiteral("select count(*) from TBLSIPAMAS")).toInt(); }
};

// Stands in for the program's print preview while it lives.
struct Yazici {
    QList<ErpPrintout> basilan;
    Yazici() { setErpPrintHandler([this](const ErpPrintout &p) { basilan << p; }); }
    ~Yazici() { setErpPrintHandler({}); }
};

} // namespace

class TestSiparisAktarim : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parcalar();
    void aktarim();
    void kontroller_data();
    void kontroller();
    void erpHatasiHerCagrida();
    void siparisVeritabaniHatasi();
    void baskasininBelgesiAlinmaz_data();
    void baskasininBelgesiAlinmaz();
    void basim_data();
    void basim();
    void pencereKutusuylaBasar();
    void irsaliyeyeCevirir_data();
    void irsaliyeyeCevirir();
    void uzunSiparisPdf();
    void projeVePlasiyer_data();
    void projeVePlasiyer();
};

void TestSiparisAktarim::parcalar()
{
    QCOMPARE(erpStokKodu(QStringLiteral("ABC_K2")), QStringLiteral("ABC"));
    QCOMPARE(erpStokKodu(QStringLiteral("ABC_X_K2_K3")), QStringLiteral("ABC_X"));
    QCOMPARE(erpStokKodu(QStringLiteral("BSH-0986")), QStringLiteral("BSH-0986"));
    const auto p = notParcalari(kNot);
    QCOMPARE(p[0], QString(100, u'a'));
    QCOMPARE(p[1], QString(100, u'b'));
    QCOMPARE(p[2], QString(50, u'c'));
    QCOMPARE(notParcalari(QStringLiteral("kısa"))[1], QString());
}

// The order goes in as one sales order with an automatic number, and is marked with it.
void TestSiparisAktarim::aktarim()
{
    Ortam o;
    const Sonuc sonuc = o.aktar();
    QVERIFY2(sonuc == Sonuc::Aktarildi, qPrintable(o.mesaj.texts().join(u'|')));
    QCOMPARE(o.girdi.erpSiparisNo.size(), 15);
    QVERIFY(o.girdi.erpSiparisNo.startsWith(u'A'));
    QCOMPARE(o.mesaj.texts().last(), QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."));

    Connection &n = o.netsis.connection();
    QCOMPARE(o.erpBelgeSayisi(), 1);
    Statement h(n, QStringLiteral("select FATIRS_NO, CARI_KODU, ACIKLAMA, PLA_KODU from TBLSIPAMAS"));
    h.open();
    QCOMPARE(h.text(QStringLiteral("FATIRS_NO")), o.girdi.erpSiparisNo);
    QCOMPARE(h.text(QStringLiteral("CARI_KODU")), QStringLiteral("120.01"));
    QCOMPARE(h.text(QStringLiteral("ACIKLAMA")), QStringLiteral("5"));
    QCOMPARE(h.text(QStringLiteral("PLA_KODU")), QStringLiteral("P01"));
    Statement ek(n, QStringLiteral("select ACIK3, ACIK4, ACIK8, ACIK9, ACIK10, ACIK11, ACIK14 from TBLFATUEK"));
    ek.open();
    QCOMPARE(ek.text(QStringLiteral("ACIK3")), QStringLiteral("A"));
    QCOMPARE(ek.text(QStringLiteral("ACIK4")), QStringLiteral("ARAS"));
    QCOMPARE(ek.text(QStringLiteral("ACIK8")), QString(100, u'a'));
    QCOMPARE(ek.text(QStringLiteral("ACIK9")), QString(100, u'b'));
    QCOMPARE(ek.text(QStringLiteral("ACIK10")), QString(50, u'c'));
    QCOMPARE(ek.text(QStringLiteral("ACIK11")), QStringLiteral("120.01"));
    QCOMPARE(ek.text(QStringLiteral("ACIK14")), QStringLiteral("NAKLİYE YAZILACAK"));
    Statement k(n, QStringLiteral("select STOK_KODU, STHAR_GCMIK, STHAR_BF, STHAR_KDV, EKALAN from TBLSIPATRA order by INCKEYNO"));
    k.open();
    QCOMPARE(k.recordCount(), 2);
    QCOMPARE(k.text(QStringLiteral("STOK_KODU")), QStringLiteral("ABC"));
    QCOMPARE(k.number(QStringLiteral("STHAR_GCMIK")), 3.0);
    QCOMPARE(k.number(QStringLiteral("STHAR_BF")), 100.0);
    QCOMPARE(k.number(QStringLiteral("STHAR_KDV")), 20.0);
    QCOMPARE(k.text(QStringLiteral("EKALAN")), QStringLiteral("acil"));
    k.next();
    QCOMPARE(k.text(QStringLiteral("STOK_KODU")), QStringLiteral("X1"));

    Statement s(o.siparis.connection(), QStringLiteral("select onaylanmis, entegre, entegre_no, aktaran, siparis_yanit "
                                                       "from tb_siparis where siparis_no=5"));
    s.open();
    QCOMPARE(s.text(QStringLiteral("onaylanmis")), QStringLiteral("E"));
    QCOMPARE(s.text(QStringLiteral("entegre")), QStringLiteral("E"));
    QCOMPARE(s.text(QStringLiteral("entegre_no")), o.girdi.erpSiparisNo);
    QCOMPARE(s.text(QStringLiteral("aktaran")), QStringLiteral("D001"));
    QCOMPARE(s.text(QStringLiteral("siparis_yanit")), QStringLiteral("tamam"));

    // A second attempt (another workstation had the window open) is refused.
    QCOMPARE(o.aktar(), Sonuc::Kapat);
    QCOMPARE(o.mesaj.texts().last(), QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."));
    QCOMPARE(o.erpBelgeSayisi(), 1);
}

// The checks before the transfer, in their order; none of them writes anything.
void TestSiparisAktarim::kontroller_data()
{
    QTest::addColumn<QString>("hazirlik"); // run on the ordering database first
    QTest::addColumn<bool>("muhasebeOnay");
    QTest::addColumn<QString>("erpNo");
    QTest::addColumn<bool>("evet");
    QTest::addColumn<int>("sonuc");
    QTest::addColumn<QString>("mesaj"); // last message; empty: none

    const QString none;
    QTest::newRow("accounting approval missing")
        << none << true << QString() << true << int(Sonuc::Durdu) << "Muhasebe Onayından sonra netsise çevirebilirsiniz....";
    QTest::newRow("approval before lines")
        << "delete from tb_siparisdetay" << true << QString() << true << int(Sonuc::Durdu)
        << "Muhasebe Onayından sonra netsise çevirebilirsiniz....";
    QTest::newRow("no lines") << "delete from tb_siparisdetay" << false << "ABC" << true << int(Sonuc::Durdu)
                              << "Siparişte Kalem Bilgileri Bulunamadı";
    QTest::newRow("ERP number of 14") << none << false << QString(14, u'1') << true << int(Sonuc::ErpNoHatali) << none;
    QTest::newRow("ERP number of 16") << none << false << QString(16, u'1') << true << int(Sonuc::ErpNoHatali) << none;
    QTest::newRow("declined") << none << false << QString() << false << int(Sonuc::Kapat) << none;
    QTest::newRow("transferred elsewhere") << "update tb_siparis set onaylanmis='E'" << false << QString() << true
                                           << int(Sonuc::Kapat) << "Sipariş sisteme aktarılmış tekrar aktaramazsınız..";
    QTest::newRow("deleted meanwhile") << "update tb_siparis set onaylanmis='S'" << false << QString() << true
                                       << int(Sonuc::Kapat) << "Sipariş sisteme aktarılmış tekrar aktaramazsınız..";
}

void TestSiparisAktarim::kontroller()
{
    QFETCH(QString, hazirlik);
    QFETCH(bool, muhasebeOnay);
    QFETCH(QString, erpNo);
    QFETCH(bool, evet);
    QFETCH(int, sonuc);
    QFETCH(QString, mesaj);
    Ortam o;
    if (!hazirlik.isEmpty())
        run(o.siparis.connection(), hazirlik);
    const QString onceki = o.durum();
    o.girdi.muhasebeOnay = muhasebeOnay;
    o.girdi.erpSiparisNo = erpNo;
    QCOMPARE(int(o.aktar(evet)), sonuc);
    const auto &kayit = o.mesaj.entries();
    const auto gosterilen = std::find_if(kayit.rbegin(), kayit.rend(), [](const auto &e) { return !e.question; });
    QCOMPARE(gosterilen == kayit.rend() ? QString() : gosterilen->text, mesaj);
    QCOMPARE(o.erpBelgeSayisi(), 0);
    QCOMPARE(o.durum(), onceki);
}

// The ERP fails at each of its calls in turn. Every failure leaves the order waiting and
// the ordering database as it was, says why, and the next attempt ends with exactly one ERP
// document, also when the failure came after the ERP had saved it. Failures while closing
// do not undo a transfer.
void TestSiparisAktarim::erpHatasiHerCagrida()
{
    int cagriSayisi = 0;
    int numaraBelgesi = 0; // the call that makes the document asked for the automatic number
    {
        Ortam o;
        ErpProbe probe;
        QCOMPARE(o.aktar(), Sonuc::Aktarildi);
        cagriSayisi = int(probe.calls().size());
        numaraBelgesi = int(probe.calls().indexOf(QStringLiteral("Kernel.newDocument"))) + 1;
        QVERIFY(probe.calls().contains(QStringLiteral("Document.save")));
    }
    for (int n = 1; n <= cagriSayisi; ++n) {
        Ortam o;
        QString cagri;
        Sonuc sonuc;
        {
            ErpProbe probe;
            probe.failCall(n, QStringLiteral("kütüphane hatası"));
            sonuc = o.aktar();
            cagri = probe.calls().value(n - 1);
        }
        const QByteArray ad = QStringLiteral("call %1 %2").arg(n).arg(cagri).toUtf8();
        if (cagri == QLatin1String("Company.close") || cagri == QLatin1String("Kernel.close")) {
            QVERIFY2(sonuc == Sonuc::Aktarildi, ad.constData());
            continue;
        }
        QVERIFY2(sonuc == Sonuc::Hata, ad.constData());
        QVERIFY2(o.durum() == QLatin1String("H"), ad.constData());
        QString beklenen = netsisUyariMesaji(QStringLiteral("kütüphane hatası"));
        if (cagri == QLatin1String("Kernel.create"))
            beklenen = QStringLiteral("NetopenX ayarları bulunamıyor...kütüphane hatası");
        else if (cagri == QLatin1String("Kernel.openCompany"))
            beklenen = QStringLiteral("Netsis Hata : kütüphane hatası");
        else if (cagri == QLatin1String("Document.nextNumber") || n == numaraBelgesi)
            beklenen = netsisUyariMesaji(QStringLiteral("Numara Alınamadı. Hata mesaji: kütüphane hatası"));
        QVERIFY2(o.mesaj.texts().last() == beklenen, (ad + " " + o.mesaj.texts().last().toUtf8()).constData());
        QVERIFY2(scalar(o.siparis.connection(), QStringLiteral("select ifnull(entegre_no,'') from tb_siparis")).isEmpty(),
                 ad.constData());

        QVERIFY2(o.aktar() == Sonuc::Aktarildi, ad.constData());
        QVERIFY2(o.erpBelgeSayisi() == 1, ad.constData());
        QVERIFY2(scalar(o.netsis.connection(), QStringLiteral("select count(*) from TBLSIPATRA")).toInt() == 2, ad.constData());
        QVERIFY2(scalar(o.siparis.connection(), QStringLiteral("select entegre_no from tb_siparis")) ==
                     scalar(o.netsis.connection(), QStringLiteral("select FATIRS_NO from TBLSIPAMAS")),
                 ad.constData());
    }
}

// The ordering database fails after the ERP saved: the ERP keeps its document, the order
// stays waiting, and the retry marks the order with that document instead of writing another.
void TestSiparisAktarim::siparisVeritabaniHatasi()
{
    Ortam o;
    run(o.siparis.connection(), QStringLiteral("CREATE TRIGGER t_dolu BEFORE UPDATE OF entegre_no ON tb_siparis "
                                               "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    QCOMPARE(o.aktar(), Sonuc::Hata);
    QVERIFY(o.mesaj.texts().last().startsWith(QStringLiteral("Netsis Uyari Mesajı: ")));
    QVERIFY(o.mesaj.texts().last().contains(QStringLiteral("disk dolu")));
    QCOMPARE(o.durum(), QStringLiteral("H"));
    QCOMPARE(o.erpBelgeSayisi(), 1);
    const QString belge = scalar(o.netsis.connection(), QStringLiteral("select FATIRS_NO from TBLSIPAMAS"));
    QCOMPARE(o.girdi.erpSiparisNo, belge);

    run(o.siparis.connection(), QStringLiteral("DROP TRIGGER t_dolu"));
    o.girdi.erpSiparisNo.clear();
    QCOMPARE(o.aktar(), Sonuc::Aktarildi);
    QCOMPARE(o.erpBelgeSayisi(), 1);
    QCOMPARE(scalar(o.siparis.connection(), QStringLiteral("select entegre_no from tb_siparis")), belge);
    QCOMPARE(o.girdi.erpSiparisNo, belge);
}

// An ERP order found by its description "37" is taken as the one already written for order
// 37 only when it is a sales order of the booking account with lines; any other candidate
// leaves the transfer to write its own document.
void TestSiparisAktarim::baskasininBelgesiAlinmaz_data()
{
    QTest::addColumn<QString>("cari");    // CARI_KODU of the ERP header described "37"
    QTest::addColumn<QString>("tur");     // its FTIRSIP
    QTest::addColumn<bool>("satirli");    // it has lines
    QTest::addColumn<bool>("benimsenir"); // the transfer takes it instead of writing one
    QTest::newRow("another customer's order") << "120.02" << "6" << true << false;
    QTest::newRow("a header without lines") << "120.01" << "6" << false << false;
    QTest::newRow("a purchase order") << "120.01" << "7" << true << false;
    QTest::newRow("its own earlier document") << "120.01" << "6" << true << true;
}

void TestSiparisAktarim::baskasininBelgesiAlinmaz()
{
    QFETCH(QString, cari);
    QFETCH(QString, tur);
    QFETCH(bool, satirli);
    QFETCH(bool, benimsenir);
    Ortam o;
    Connection &s = o.siparis.connection();
    run(s, QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, kayit_carikodu, SUBE_KODU) "
                          "VALUES (37, '120.01', '120.01', 0)"));
    run(s, QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, "
                          "kdv_orani, DEPO_KODU) VALUES (37, 1, '120.01', 'X1', 4, 50, 10, 1)"));
    const QString yabanci = QStringLiteral("B00000000000099");
    Connection &n = o.netsis.connection();
    run(n, QStringLiteral("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, ACIKLAMA) "
                          "VALUES (0, '%1', '%2', '%3', '37')").arg(tur, yabanci, cari));
    if (satirli)
        run(n, QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_CARIKOD, "
                              "SUBE_KODU, STHAR_GCMIK) VALUES ('Y9', '%1', '%2', '%3', '%3', 0, 8)").arg(yabanci, tur, cari));
    o.girdi.siparisNo = 37;

    QCOMPARE(o.aktar(), Sonuc::Aktarildi);
    const QString entegreNo = scalar(s, QStringLiteral("select entegre_no from tb_siparis where siparis_no=37"));
    QCOMPARE(o.girdi.erpSiparisNo, entegreNo);
    if (benimsenir) {
        QCOMPARE(entegreNo, yabanci);
        QCOMPARE(o.erpBelgeSayisi(), 1);
        return;
    }
    QVERIFY(entegreNo != yabanci);
    QCOMPARE(o.erpBelgeSayisi(), 2);
    // The new document is order 37's own: its customer and its line.
    Statement h(n, QStringLiteral("select CARI_KODU, ACIKLAMA from TBLSIPAMAS where FATIRS_NO = :no"));
    h.bindText(QStringLiteral("no"), entegreNo).open();
    QCOMPARE(h.text(QStringLiteral("CARI_KODU")), QStringLiteral("120.01"));
    QCOMPARE(h.text(QStringLiteral("ACIKLAMA")), QStringLiteral("37"));
    Statement k(n, QStringLiteral("select STOK_KODU, STHAR_GCMIK from TBLSIPATRA where FISNO = :no"));
    k.bindText(QStringLiteral("no"), entegreNo).open();
    QCOMPARE(k.recordCount(), 1);
    QCOMPARE(k.text(QStringLiteral("STOK_KODU")), QStringLiteral("X1"));
    QCOMPARE(k.number(QStringLiteral("STHAR_GCMIK")), 4.0);
}

// Step 9: "Basım" prints the ERP order inside the same ERP session; a failure of the print
// is shown and the order stays transferred.
void TestSiparisAktarim::basim_data()
{
    QTest::addColumn<bool>("basim");
    QTest::addColumn<bool>("yaziciVar");
    QTest::addColumn<QString>("bozulan"); // the ERP call that fails
    QTest::addColumn<QString>("mesaj");   // the last message
    QTest::addColumn<int>("basilan");

    const QString aktarildi = QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...");
    QTest::newRow("not ticked") << false << true << QString() << aktarildi << 0;
    QTest::newRow("ticked") << true << true << QString() << aktarildi << 1;
    QTest::newRow("no printer") << true << false << QString() << "Hata: Yazıcı tanımlı değil." << 0;
    QTest::newRow("print fails") << true << true << "Print.print" << "Hata: kağıt bitti" << 0;
    QTest::newRow("no print object") << true << true << "Kernel.newPrint"
                                     << "Sipariş Basılamadı. Hata mesaji: kağıt bitti" << 0;
}

void TestSiparisAktarim::basim()
{
    QFETCH(bool, basim);
    QFETCH(bool, yaziciVar);
    QFETCH(QString, bozulan);
    QFETCH(int, basilan);
    Ortam o;
    o.girdi.basim = basim;
    std::optional<Yazici> yazici;
    if (yaziciVar)
        yazici.emplace();
    ErpProbe probe;
    if (!bozulan.isEmpty())
        probe.failCall(bozulan, QStringLiteral("kağıt bitti"));

    QCOMPARE(o.aktar(), Sonuc::Aktarildi);
    QCOMPARE(o.durum(), QStringLiteral("E"));
    QTEST(o.mesaj.texts().last(), "mesaj");
    QCOMPARE(probe.calls().contains(QStringLiteral("Print.print")), basim && bozulan != QLatin1String("Kernel.newPrint"));
    // Printed before the company is closed, and the company closed after all.
    if (basim)
        QVERIFY(probe.calls().indexOf(QStringLiteral("Kernel.newPrint")) < probe.calls().indexOf(QStringLiteral("Company.close")));
    QCOMPARE(probe.calls().count(QStringLiteral("Kernel.close")), 1);
    if (!yazici)
        return;
    QCOMPARE(yazici->basilan.size(), basilan);
    if (basilan == 0)
        return;

    const ErpPrintout &p = yazici->basilan.first();
    QCOMPARE(p.type, ErpDocumentType::SalesOrder);
    QCOMPARE(p.documentNumber, o.girdi.erpSiparisNo);
    QCOMPARE(p.customerCode, QStringLiteral("120.01"));
    QCOMPARE(p.customerName, QStringLiteral("Yıldız Oto"));
    QCOMPARE(p.aciklama, QStringLiteral("5"));
    QCOMPARE(p.lines.size(), 2);
    QCOMPARE(p.lines[0].stockCode, QStringLiteral("ABC"));
    QCOMPARE(p.lines[0].stockName, QStringLiteral("Fren Balatası"));
    QCOMPARE(p.lines[0].quantity, 3.0);
    QCOMPARE(p.lines[0].netPrice, 90.0);
    QCOMPARE(p.lines[0].amount, 270.0);
    QCOMPARE(p.lines[1].stockCode, QStringLiteral("X1"));
    // 300 + 100 gross, 30 discount, VAT 54 + 10, freight 40
    QCOMPARE(p.grossTotal, 400.0);
    QCOMPARE(p.vat, 64.0);
    QCOMPARE(p.total, 474.0);
}

// The window prints by its "Basım" box as the user left it, not by the setting it started from.
void TestSiparisAktarim::pencereKutusuylaBasar()
{
    Ortam o;
    SiparisDetayAyarlari ayar;
    ayar.seriOtomatik = true;
    ayar.seriNo = QStringLiteral("A");
    Yazici yazici;
    TFrmSiparisDetay w(o.siparis.connection(), o.erp, {QStringLiteral("SIRKET"), QStringLiteral("D001"), {}, 0}, ayar,
                       QStringLiteral("D001"), 5);
    QVERIFY(!w.basimKutusu()->isChecked());
    w.basimKutusu()->setChecked(true);
    o.mesaj.answerNext(true);
    w.netsiseAktar();
    QCOMPARE(o.durum(), QStringLiteral("E"));
    QCOMPARE(yazici.basilan.size(), 1);
    QCOMPARE(yazici.basilan[0].documentNumber, w.erpNoKutusu()->text());
}

// ISIRSALIYE: after the transfer the window offers the waybill and opens the merge window
// for the order's booking account.
void TestSiparisAktarim::irsaliyeyeCevirir_data()
{
    QTest::addColumn<bool>("ayarAcik");
    QTest::addColumn<bool>("evet");
    QTest::addColumn<QString>("acilan");
    QTest::newRow("yes") << true << true << QStringLiteral("120.01");
    QTest::newRow("no") << true << false << QString();
    QTest::newRow("setting off") << false << true << QString();
}

void TestSiparisAktarim::irsaliyeyeCevirir()
{
    QFETCH(bool, ayarAcik);
    QFETCH(bool, evet);
    QFETCH(QString, acilan);
    Ortam o;
    SiparisDetayAyarlari ayar;
    ayar.seriOtomatik = true;
    ayar.seriNo = QStringLiteral("A");
    ayar.isIrsaliye = ayarAcik;
    TFrmSiparisDetay w(o.siparis.connection(), o.erp, {QStringLiteral("SIRKET"), QStringLiteral("D001"), {}, 0}, ayar,
                       QStringLiteral("D001"), 5);
    QString cari;
    w.irsaliyeyeCevir = [&](const QString &c) { cari = c; };
    o.mesaj.answerNext(true);
    o.mesaj.answerNext(evet);
    w.netsiseAktar();
    QCOMPARE(o.durum(), QStringLiteral("E"));
    QCOMPARE(cari, acilan);
    QCOMPARE(o.mesaj.texts().contains(QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?")), ayarAcik);
}

// The printed order as a sheet: one page for two lines, more for a long order, the Turkish
// number format in the totals.
void TestSiparisAktarim::uzunSiparisPdf()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int sayfa[2] = {0, 0};
    for (int uzun = 0; uzun < 2; ++uzun) {
        Ortam o;
        if (uzun) {
            for (int i = 0; i < 80; ++i) {
                run(o.netsis.connection(), QStringLiteral("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, SATIS_FIAT1, KDV_ORANI) "
                                                          "VALUES ('Y%1', 'Yağ filtresi %1', 10, 20)").arg(i));
                run(o.siparis.connection(), QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, "
                                                           "miktar, brutfiyat, kdv_orani, DEPO_KODU) VALUES "
                                                           "(5, %1, '120.01', 'Y%2', 1, 10, 20, 1)").arg(i + 3).arg(i));
            }
        }
        o.girdi.basim = true;
        Yazici yazici;
        QCOMPARE(o.aktar(), Sonuc::Aktarildi);
        QCOMPARE(yazici.basilan.size(), 1);
        QCOMPARE(yazici.basilan[0].lines.size(), uzun ? 82 : 2);

        const Rapor r = belgeRaporu(yazici.basilan[0]);
        QCOMPARE(r.baslik, QStringLiteral("SATIŞ SİPARİŞİ"));
        QCOMPARE(r.satirlar.size(), uzun ? 82 : 2);
        QVERIFY(std::any_of(r.ustAlanlar.begin(), r.ustAlanlar.end(), [](const RaporAlani &a) {
            return a.etiket == QStringLiteral("Cari Ünvanı") && a.deger == QStringLiteral("Yıldız Oto");
        }));
        QCOMPARE(r.toplamlar.last().etiket, QStringLiteral("Genel Toplam"));
        QCOMPARE(r.toplamlar.last().deger, uzun ? QStringLiteral("1.434,00") : QStringLiteral("474,00"));

        const QString yol = dir.filePath(QStringLiteral("siparis%1.pdf").arg(uzun));
        sayfa[uzun] = RaporCizici::pdfYaz(r, yol);
        QVERIFY(QFileInfo(yol).size() > 0);
    }
    QLocale::setDefault(QLocale::system());
    QCOMPARE(sayfa[0], 1);
    QVERIFY2(sayfa[1] > 1, qPrintable(QString::number(sayfa[1])));
}

// IS_PROJE puts the project code on the header and every line; the salesman chosen in the
// selector is written, then the customer card's over it, so the card's is what the ERP keeps.
void TestSiparisAktarim::projeVePlasiyer_data()
{
    QTest::addColumn<bool>("projeAktif");
    QTest::addColumn<QString>("plasiyer");
    QTest::addColumn<QString>("proje");
    QTest::newRow("project on") << true << QString() << "PRJ1";
    QTest::newRow("project off") << false << QString() << QString();
    QTest::newRow("salesman chosen") << false << "P99" << QString();
}

void TestSiparisAktarim::projeVePlasiyer()
{
    QFETCH(bool, projeAktif);
    QFETCH(QString, plasiyer);
    QFETCH(QString, proje);
    Ortam o;
    o.girdi.projeAktif = projeAktif;
    o.girdi.projeKodu = QStringLiteral("PRJ1");
    o.girdi.plasiyer = plasiyer;
    ErpProbe probe;
    QCOMPARE(o.aktar(), Sonuc::Aktarildi);
    Connection &n = o.netsis.connection();
    QCOMPARE(scalar(n, QStringLiteral("select ifnull(PROJE_KODU,'') from TBLSIPAMAS")), proje);
    QCOMPARE(scalar(n, QStringLiteral("select count(*) from TBLSIPATRA where ifnull(PROJE_KODU,'') = '%1'").arg(proje)),
             QStringLiteral("2"));
    QCOMPARE(scalar(n, QStringLiteral("select PLA_KODU from TBLSIPAMAS")), QStringLiteral("P01"));
    QCOMPARE(probe.calls().count(QStringLiteral("Header.set:SalesmanCode")), plasiyer.isEmpty() ? 2 : 3);
}

QTEST_MAIN(TestSiparisAktarim)
#include "tst_siparisaktarim.moc"
