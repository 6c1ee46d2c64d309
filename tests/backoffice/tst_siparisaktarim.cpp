#include "SiparisAktarim.h"

#include "DbError.h"
#include "EmbeddedErp.h"
#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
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

QTEST_GUILESS_MAIN(TestSiparisAktarim)
#include "tst_siparisaktarim.moc"
