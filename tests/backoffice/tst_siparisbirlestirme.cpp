#include "SiparisBirlestirme.h"

#include "DbError.h"
#include "EmbeddedErp.h"
#include "EmbeddedServer.h"
#include "TfrmSiparisBirlestirme.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace SiparisBirlestirme;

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

struct Kalem {
    QString stok;
    double miktar;
    double fiyat;
    double isk1 = 0;
};

// Customer 120.01 with two ERP orders written by the ERP library itself: 5 (1 December,
// note "eski") and 6 (10 December, note "yeni"). Stock: A1 10, B2 10, C3 1. The ordering
// database holds the pending rows of orders 5, 6 and 7. tekDosya puts the ERP tables into
// the ordering database, as the demo has them.
struct Ortam {
    TestDatabase siparis;
    TestDatabase ayri;
    bool tekDosya;
    ErpDatabase erp;
    RecordingMessenger mesaj;
    QString eskiNo, yeniNo;
    ListeModeli model{{{QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu")}}};
    Girdi girdi;
    QList<Rapor> basilan;

    explicit Ortam(bool tek = false, const QString &eskiAciklama = QStringLiteral("5")) : tekDosya(tek)
    {
        erp = ErpDatabase{&netsis(), {}, tek ? &siparis.connection() : nullptr};
        Connection &s = siparis.connection();
        run(s, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, PLASIYER_KODU) VALUES ('120.01', 'P01')"));
        run(s, QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI) VALUES ('A1', 'Fren Balatası'), "
                              "('B2', 'Yağ Filtresi'), ('C3', 'Silecek')"));
        run(s, QStringLiteral("INSERT INTO tb_siparis_temp (siparis_no, cari_kodu, stok_kodu, miktar) VALUES "
                              "(5, '120.01', 'A1', 2), (5, '120.01', 'B2', 3), (6, '120.01', 'A1', 1), "
                              "(6, '120.01', 'C3', 4), (7, '120.01', 'A1', 9)"));
        Connection &n = netsis();
        run(n, QStringLiteral("INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM, CARI_IL, CARI_ILCE, PLASIYER_KODU) VALUES "
                              "('120.01', 'Yıldız Oto', 'Ankara', 'Çankaya', 'P01')"));
        // The ERP's own letters (ð for ğ) are no letters of the server's code page: bound, not pasted.
        Statement(n, QStringLiteral("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, GRUP_KODU, SATIS_FIAT1, KDV_ORANI) VALUES "
                                    "('A1', 'Fren Balatası', 'BOSCH', 100, 20), ('B2', :yag, 'MANN', 50, 20), "
                                    "('C3', 'Silecek', 'VALEO', 30, 20)"))
            .bindText(QStringLiteral("yag"), QStringLiteral("Yað Filtresi"))
            .exec();
        run(n, QStringLiteral("INSERT INTO TBLSTSABITEK (STOK_KODU, KULL1S) VALUES ('A1', 'R-01'), ('B2', 'R-02')"));
        run(n, QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, STHAR_GCKOD, STHAR_GCMIK, DEPO_KODU, STHAR_FTIRSIP) VALUES "
                              "('A1', 'G', 10, 1, '4'), ('B2', 'G', 10, 1, '4'), ('C3', 'G', 1, 1, '4')"));
        run(n, QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, NULL)"));
        eskiNo = siparisYaz(eskiAciklama, QDate(2026, 12, 1), QStringLiteral("eski"),
                            {{QStringLiteral("A1"), 2, 100, 10}, {QStringLiteral("B2"), 3, 50}});
        yeniNo = siparisYaz(QStringLiteral("6"), QDate(2026, 12, 10), QStringLiteral("yeni"),
                            {{QStringLiteral("A1"), 1, 100}, {QStringLiteral("C3"), 4, 30}});

        girdi.cariKodu = QStringLiteral("120.01");
        girdi.seri = QStringLiteral("I");
        girdi.tarih = QDate(2026, 12, 13);
        girdi.seriOtomatik = true;
        girdi.plasiyerKodu = QStringLiteral("P01");
        girdi.kullanici = QStringLiteral("D001");
        girdi.kullaniciPlasiyer = QStringLiteral("P09");
        girdi.raporBas = [this](const Rapor &r) { basilan << r; };
    }

    Connection &netsis() { return tekDosya ? siparis.connection() : ayri.connection(); }

    QString siparisYaz(const QString &aciklama, QDate tarih, const QString &not4, const QList<Kalem> &kalemler)
    {
        QString no;
        runErpOperation(erp, {QStringLiteral("SIRKET"), QStringLiteral("D001"), {}, 0}, [&](ErpSession &s) {
            auto d = s.newDocument(ErpDocumentType::SalesOrder);
            d->header().setCustomerCode(QStringLiteral("120.01"));
            d->header().setDate(1, tarih.startOfDay());
            d->header().setAciklama(aciklama);
            d->header().setAcik(4, not4);
            for (const Kalem &k : kalemler) {
                ErpLine &l = d->newLine(k.stok);
                l.setQuantity(k.miktar);
                l.setGrossPrice(k.fiyat);
                l.setDiscount(1, k.isk1);
                l.setWarehouseCode(1);
                l.setNote(QStringLiteral("not ") + k.stok);
            }
            d->save();
            no = d->header().documentNumber();
        });
        return no;
    }

    // Lists the customer's lines (statement 3, or 2 with bakiyeIslem) into the grid model and
    // reads the extra fields of the most recent order, as the window does.
    void listele(const QString &siparisNo = {})
    {
        const auto tur = listeSecimi(siparisNo, girdi.cariKodu, girdi.bakiyeIslem);
        model.doldur(SiparisBirlestirme::listele(siparis.connection(), netsis(), *tur, 0, siparisNo, girdi.cariKodu));
        girdi.listeAcik = true;
        girdi.satirlar = &model;
        girdi.satirSayisi = model.rowCount();
        if (girdi.satirSayisi > 0)
            girdi.ekAlanlar = ekAlanlar(*tur == Liste::BakiyeIslem ? siparis.connection() : netsis(),
                                        model.alan(0, QStringLiteral("FATIRS_NO")).toString(),
                                        model.alan(0, QStringLiteral("CARI_KODU")).toString());
    }
    int satir(const QString &fisno, const QString &stok) const
    {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.alan(r, QStringLiteral("FISNO")) == fisno && model.alan(r, QStringLiteral("STOK_KODU")) == stok)
                return r;
        return -1;
    }
    void hepsiniSec()
    {
        girdi.secili.clear();
        for (int r = 0; r < model.rowCount(); ++r)
            girdi.secili << r;
    }

    Sonuc birlestir(bool evet = true)
    {
        mesaj.answerNext(evet);
        return SiparisBirlestirme::birlestir(siparis.connection(), erp, {QStringLiteral("SIRKET"), QStringLiteral("D001"), {}, 0},
                                             girdi);
    }
    int irsaliyeSayisi() { return scalar(netsis(), QStringLiteral("select count(*) from TBLFATUIRS where FTIRSIP='3'")).toInt(); }
    int beklemede() { return scalar(siparis.connection(), QStringLiteral("select count(*) from tb_siparis_temp")).toInt(); }
    double teslim(const QString &fisno, const QString &stok)
    {
        Statement s(netsis(), QStringLiteral("select FIRMA_DOVTUT from TBLSIPATRA where FISNO=:f and STOK_KODU=:s"));
        s.bindText(QStringLiteral("f"), fisno).bindText(QStringLiteral("s"), stok).open();
        return s.number(QStringLiteral("FIRMA_DOVTUT"));
    }
};

} // namespace

class TestSiparisBirlestirme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listeler();
    void kontroller_data();
    void kontroller();
    void ikiSiparisTekIrsaliye();
    void aciklamaSayiDegil();
    void erpHatasiHerCagrida();
    void bakiyeIslemleri();
    void basim_data();
    void basim();
    void pencere();
};

// The customer's open lines, most recent order first, the cut quantity capped at the stock.
void TestSiparisBirlestirme::listeler()
{
    QCOMPARE(listeSecimi({}, {}, true), std::nullopt);
    QCOMPARE(listeSecimi(QStringLiteral("X"), QStringLiteral("120.01"), true), Liste::SiparisNo);
    QCOMPARE(listeSecimi({}, QStringLiteral("120.01"), true), Liste::BakiyeIslem);
    QCOMPARE(listeSecimi({}, QStringLiteral("120.01"), false), Liste::Cari);

    Ortam o;
    o.listele();
    QCOMPARE(o.model.rowCount(), 4);
    QCOMPARE(o.model.alan(0, QStringLiteral("FISNO")).toString(), o.yeniNo);
    QCOMPARE(o.model.alan(3, QStringLiteral("FISNO")).toString(), o.eskiNo);
    const int c3 = o.satir(o.yeniNo, QStringLiteral("C3"));
    QCOMPARE(o.model.alan(c3, QStringLiteral("KALANMIK")).toDouble(), 4.0);
    QCOMPARE(o.model.alan(c3, QStringLiteral("KESILECEKMIK")).toDouble(), 1.0);
    const int a1 = o.satir(o.eskiNo, QStringLiteral("A1"));
    QCOMPARE(o.model.alan(a1, QStringLiteral("STHAR_SATISK1")).toDouble(), 10.0);
    QCOMPARE(o.model.alan(a1, QStringLiteral("NETTUTAR")).toDouble(), 180.0);
    QCOMPARE(seciliTutar(o.model, {a1, c3}), 180.0 + 120.0);
    // Names come in the ERP's letters and are shown in Turkish ones.
    QCOMPARE(o.model.alan(o.satir(o.eskiNo, QStringLiteral("B2")), QStringLiteral("STOK_ADI")).toString(),
             QStringLiteral("Yağ Filtresi"));

    o.listele(o.eskiNo);
    QCOMPARE(o.model.rowCount(), 2);
    const auto ek = ekAlanlar(o.netsis(), o.yeniNo, QStringLiteral("120.01"));
    QVERIFY(ek);
    QCOMPARE((*ek)[3], QStringLiteral("yeni"));
    QVERIFY(!ekAlanlar(o.netsis(), QStringLiteral("YOK"), QStringLiteral("120.01")));
}

// The checks stop in their order; none of them writes anything.
void TestSiparisBirlestirme::kontroller_data()
{
    QTest::addColumn<bool>("listeBos");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QString>("irsaliyeNo");
    QTest::addColumn<QString>("secim"); // nothing, "sifir" (C3 alone: no stock) or "hepsi"
    QTest::addColumn<bool>("evet");
    QTest::addColumn<int>("sonuc");
    QTest::addColumn<QString>("mesaj");

    QTest::newRow("empty list first") << true << QString() << QStringLiteral("KISA") << QString() << true
                                      << int(Sonuc::SiparisNoOdak) << QString();
    QTest::newRow("no customer") << false << QString() << QStringLiteral("KISA") << QString() << true
                                 << int(Sonuc::CariOdak) << QString();
    QTest::newRow("waybill number 14") << false << QStringLiteral("120.01") << QString(14, u'I') << QString() << true
                                       << int(Sonuc::IrsaliyeNoOdak) << QString();
    QTest::newRow("waybill number 16") << false << QStringLiteral("120.01") << QString(16, u'I')
                                       << QStringLiteral("hepsi") << true << int(Sonuc::IrsaliyeNoOdak) << QString();
    QTest::newRow("nothing selected") << false << QStringLiteral("120.01") << QString() << QString() << true
                                      << int(Sonuc::Durdu)
                                      << QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...");
    QTest::newRow("only rows at 0") << false << QStringLiteral("120.01") << QString() << QStringLiteral("sifir") << true
                                    << int(Sonuc::Durdu) << QStringLiteral("Teslim edilecek stok bulunamadı......");
    QTest::newRow("declined") << false << QStringLiteral("120.01") << QString() << QStringLiteral("hepsi") << false
                              << int(Sonuc::Vazgecildi) << QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz");
}

void TestSiparisBirlestirme::kontroller()
{
    QFETCH(bool, listeBos);
    QFETCH(QString, cari);
    QFETCH(QString, irsaliyeNo);
    QFETCH(QString, secim);
    QFETCH(bool, evet);
    QFETCH(int, sonuc);
    QFETCH(QString, mesaj);

    Ortam o;
    // C3 has no stock left: its cut quantity is 0.
    run(o.netsis(), QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, STHAR_GCKOD, STHAR_GCMIK, DEPO_KODU) VALUES ('C3', 'C', 1, 1)"));
    o.listele();
    if (listeBos) {
        o.model.doldur(ResultSet{{QStringLiteral("STOK_KODU")}, {}});
        o.girdi.satirSayisi = 0;
    }
    o.girdi.cariKodu = cari;
    o.girdi.irsaliyeNo = irsaliyeNo;
    if (secim == QLatin1String("hepsi"))
        o.hepsiniSec();
    else if (secim == QLatin1String("sifir"))
        o.girdi.secili = {o.satir(o.yeniNo, QStringLiteral("C3"))};

    QCOMPARE(int(o.birlestir(evet)), sonuc);
    QCOMPARE(o.mesaj.texts().isEmpty() ? QString() : o.mesaj.texts().last(), mesaj);
    QCOMPARE(o.irsaliyeSayisi(), 0);
    QCOMPARE(o.beklemede(), 5);
}

// Lines of two orders become one waybill: notes of the most recent order, lines only for the
// rows with something to cut, delivered quantities following, the pending rows cleared.
void TestSiparisBirlestirme::ikiSiparisTekIrsaliye()
{
    Ortam o;
    run(o.netsis(), QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, STHAR_GCKOD, STHAR_GCMIK, DEPO_KODU) VALUES ('C3', 'C', 1, 1)"));
    o.listele();
    // Grid order of the selection: old A1 first, C3 (nothing to cut) in between.
    o.girdi.secili = {o.satir(o.eskiNo, QStringLiteral("A1")), o.satir(o.yeniNo, QStringLiteral("C3")),
                      o.satir(o.yeniNo, QStringLiteral("A1"))};

    QCOMPARE(o.birlestir(), Sonuc::Yazildi);
    QCOMPARE(o.mesaj.texts().last(), QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
    QCOMPARE(o.girdi.irsaliyeNo.size(), 15);
    QCOMPARE(o.irsaliyeSayisi(), 1);

    Connection &n = o.netsis();
    Statement h(n, QStringLiteral("select h.FATIRS_NO, h.CARI_KODU, h.TARIH, h.PLA_KODU, e.ACIK4 from TBLFATUIRS h "
                                  "left join TBLFATUEK e on e.FATIRSNO = h.FATIRS_NO and e.FKOD = '3' where h.FTIRSIP = '3'"));
    h.open();
    QCOMPARE(h.text(QStringLiteral("FATIRS_NO")), o.girdi.irsaliyeNo);
    QCOMPARE(h.text(QStringLiteral("CARI_KODU")), QStringLiteral("120.01"));
    QCOMPARE(h.dateTime(QStringLiteral("TARIH")).date(), QDate(2026, 12, 13));
    QCOMPARE(h.text(QStringLiteral("PLA_KODU")), QStringLiteral("P01"));
    QCOMPARE(h.text(QStringLiteral("ACIK4")), QStringLiteral("yeni"));

    Statement k(n, QStringLiteral("select STOK_KODU, STHAR_GCMIK, STHAR_SIPNUM, STRA_SIPKONT, STHAR_BF, STHAR_NF, "
                                  "STHAR_SATISK, EKALAN from TBLSTHAR where STHAR_FTIRSIP = '3' order by SIRA"));
    k.open();
    QCOMPARE(k.recordCount(), 2);
    QCOMPARE(k.text(QStringLiteral("STOK_KODU")), QStringLiteral("A1"));
    QCOMPARE(k.text(QStringLiteral("STHAR_SIPNUM")), o.eskiNo);
    QCOMPARE(k.integer(QStringLiteral("STRA_SIPKONT")), 1);
    QCOMPARE(k.number(QStringLiteral("STHAR_GCMIK")), 2.0);
    QCOMPARE(k.number(QStringLiteral("STHAR_BF")), 100.0);
    QCOMPARE(k.number(QStringLiteral("STHAR_NF")), 90.0);
    QCOMPARE(k.number(QStringLiteral("STHAR_SATISK")) * 100000, 10.0);
    QCOMPARE(k.text(QStringLiteral("EKALAN")), QStringLiteral("not A1"));
    k.next();
    QCOMPARE(k.text(QStringLiteral("STHAR_SIPNUM")), o.yeniNo);

    QCOMPARE(o.teslim(o.eskiNo, QStringLiteral("A1")), 2.0);
    QCOMPARE(o.teslim(o.yeniNo, QStringLiteral("A1")), 1.0);
    QCOMPARE(o.teslim(o.yeniNo, QStringLiteral("C3")), 0.0);
    QStringList bekleyen;
    Statement t(o.siparis.connection(), QStringLiteral("select siparis_no, stok_kodu from tb_siparis_temp order by siparis_no, stok_kodu"));
    for (t.open(); !t.eof(); t.next())
        bekleyen << t.text(QStringLiteral("siparis_no")) + t.text(QStringLiteral("stok_kodu"));
    QCOMPARE(bekleyen.join(u','), QStringLiteral("5B2,6C3,7A1"));

    // The next listing shows what is left.
    o.listele();
    QCOMPARE(o.model.rowCount(), 2);
    QVERIFY(o.satir(o.eskiNo, QStringLiteral("B2")) >= 0);
    QVERIFY(o.satir(o.yeniNo, QStringLiteral("C3")) >= 0);
}

// An ERP order whose ACIKLAMA is no order number of ours: the waybill is written, the pending
// rows stay, and no message says so.
void TestSiparisBirlestirme::aciklamaSayiDegil()
{
    Ortam o(false, QStringLiteral("WEB-12"));
    o.listele(o.eskiNo);
    o.hepsiniSec();
    QCOMPARE(o.birlestir(), Sonuc::Yazildi);
    QCOMPARE(o.irsaliyeSayisi(), 1);
    QCOMPARE(o.beklemede(), 5);
    QCOMPARE(o.mesaj.texts(), (QStringList{QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz"),
                                           QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...")}));
}

// Whichever library call fails, nothing is written in either database and the user reads why.
void TestSiparisBirlestirme::erpHatasiHerCagrida()
{
    for (const bool tek : {false, true}) {
        int cagriSayisi = 0;
        int numaraBelgesi = 0;
        {
            Ortam o(tek);
            o.listele();
            o.hepsiniSec();
            ErpProbe probe;
            QCOMPARE(o.birlestir(), Sonuc::Yazildi);
            cagriSayisi = int(probe.calls().size());
            // The second document made is the one asked for the automatic number.
            const QStringList c = probe.calls();
            numaraBelgesi = int(c.indexOf(QStringLiteral("Kernel.newDocument"), c.indexOf(QStringLiteral("Kernel.newDocument")) + 1)) + 1;
        }
        for (int n = 1; n <= cagriSayisi; ++n) {
            Ortam o(tek);
            o.listele();
            o.hepsiniSec();
            QString cagri;
            Sonuc sonuc;
            {
                ErpProbe probe;
                probe.failCall(n, QStringLiteral("kütüphane hatası"));
                sonuc = o.birlestir();
                cagri = probe.calls().value(n - 1);
            }
            const QByteArray ad = QStringLiteral("%1 call %2 %3").arg(tek ? "one file" : "two files").arg(n).arg(cagri).toUtf8();
            if (cagri == QLatin1String("Company.close") || cagri == QLatin1String("Kernel.close")) {
                QVERIFY2(sonuc == Sonuc::Yazildi, ad.constData());
                continue;
            }
            QVERIFY2(sonuc == Sonuc::Hata, ad.constData());
            QString beklenen = netsisUyariMesaji(QStringLiteral("kütüphane hatası"));
            if (cagri == QLatin1String("Kernel.create"))
                beklenen = QStringLiteral("NetopenX ayarları bulunamıyor...kütüphane hatası");
            else if (cagri == QLatin1String("Kernel.openCompany"))
                beklenen = QStringLiteral("Netsis Hata : kütüphane hatası");
            else if (cagri == QLatin1String("Document.nextNumber") || n == numaraBelgesi)
                beklenen = netsisUyariMesaji(QStringLiteral("Fatura Kaydedilemedi. Hata mesaji: kütüphane hatası"));
            QVERIFY2(o.mesaj.texts().last() == beklenen, (ad + " " + o.mesaj.texts().last().toUtf8()).constData());
            QVERIFY2(o.irsaliyeSayisi() == 0, ad.constData());
            QVERIFY2(scalar(o.netsis(), QStringLiteral("select count(*) from TBLSTHAR where STHAR_FTIRSIP='3'")).toInt() == 0,
                     ad.constData());
            QVERIFY2(o.teslim(o.eskiNo, QStringLiteral("A1")) == 0, ad.constData());
            QVERIFY2(o.beklemede() == 5, ad.constData());
        }
    }
}

// With "Sipariş Bakiye İşlemlerindekini getir": only the lines with an open shipping request
// are listed, and merging them closes those requests in the same transaction.
void TestSiparisBirlestirme::bakiyeIslemleri()
{
    Ortam o(true);
    run(o.siparis.connection(),
        QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no, islem, durum) VALUES "
                       "('120.01', 'B2', '%1', 'SEVK', 'A'), ('120.01', 'A1', '%1', 'IPTAL', 'A'), "
                       "('120.01', 'C3', '%2', 'SEVK', 'K')").arg(o.eskiNo, o.yeniNo));
    o.girdi.bakiyeIslem = true;
    o.listele();
    QCOMPARE(o.model.rowCount(), 1);
    QCOMPARE(o.model.alan(0, QStringLiteral("STOK_KODU")).toString(), QStringLiteral("B2"));
    const int istek = o.model.alan(0, QStringLiteral("INC_KEY_NO")).toInt();
    o.hepsiniSec();

    {
        ErpProbe probe;
        probe.failCall(QStringLiteral("Document.save"), QStringLiteral("kayıt hatası"));
        QCOMPARE(o.birlestir(), Sonuc::Hata);
    }
    QCOMPARE(scalar(o.siparis.connection(), QStringLiteral("select durum from tb_siparisbakiyeislem where inc_key_no=%1").arg(istek)),
             QStringLiteral("A"));

    QCOMPARE(o.birlestir(), Sonuc::Yazildi);
    Statement s(o.siparis.connection(), QStringLiteral("select durum, kapatan_kullanici, kapatma_tarihi from "
                                                       "tb_siparisbakiyeislem where inc_key_no=:n"));
    s.bindInt(QStringLiteral("n"), istek).open();
    QCOMPARE(s.text(QStringLiteral("durum")), QStringLiteral("K"));
    QCOMPARE(s.text(QStringLiteral("kapatan_kullanici")), QStringLiteral("P09"));
    QVERIFY(!s.isNull(QStringLiteral("kapatma_tarihi")));
    QCOMPARE(o.teslim(o.eskiNo, QStringLiteral("B2")), 3.0);
    QCOMPARE(scalar(o.siparis.connection(), QStringLiteral("select count(*) from tb_siparisbakiyeislem where durum='A'")),
             QStringLiteral("1"));
}

// "Basım": the control sheet of the written waybill, or the ERP's print; a print failure
// leaves the waybill standing.
void TestSiparisBirlestirme::basim_data()
{
    QTest::addColumn<bool>("ozelDizayn");
    QTest::addColumn<bool>("yaziciVar");
    QTest::newRow("control sheet") << true << true;
    QTest::newRow("ERP print") << false << true;
    QTest::newRow("ERP print fails") << false << false;
}

void TestSiparisBirlestirme::basim()
{
    QFETCH(bool, ozelDizayn);
    QFETCH(bool, yaziciVar);
    Ortam o;
    QList<ErpPrintout> erpBasilan;
    if (yaziciVar)
        setErpPrintHandler([&](const ErpPrintout &p) { erpBasilan << p; });
    o.listele();
    o.hepsiniSec();
    o.girdi.basim = true;
    o.girdi.ozelDizayn = ozelDizayn;
    o.girdi.irsaliyeNo = QStringLiteral("I00000000000777");
    const Sonuc sonuc = o.birlestir();
    setErpPrintHandler({});
    QCOMPARE(sonuc, Sonuc::Yazildi);
    QCOMPARE(o.irsaliyeSayisi(), 1);

    if (ozelDizayn) {
        QCOMPARE(o.basilan.size(), 1);
        const Rapor &r = o.basilan.first();
        QCOMPARE(r.baslik, QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ"));
        QCOMPARE(r.degiskenler.value(QStringLiteral("SiparisNumaralari")), u' ' + o.eskiNo + u' ' + o.yeniNo);
        QCOMPARE(r.degiskenler.value(QStringLiteral("SiparisTarihi")), QStringLiteral("10.12.2026 00:00:00"));
        QCOMPARE(r.degiskenler.value(QStringLiteral("Yazdiran")), QStringLiteral("D001"));
        QVERIFY(std::any_of(r.ustAlanlar.begin(), r.ustAlanlar.end(),
                            [](const RaporAlani &a) { return a.deger == QStringLiteral("Çankaya / Ankara"); }));
        QCOMPARE(r.satirlar.size(), 4);
        // By shelf code: C3 has none and comes first.
        QCOMPARE(r.satirlar.first().first().toString(), QStringLiteral("C3"));
        QCOMPARE(r.satirlar.first().at(1).toString(), QStringLiteral("1"));
        QCOMPARE(r.toplamlar.first().deger, QStringLiteral("yeni"));
        QVERIFY(!kontrolFisi(o.netsis(), QStringLiteral("YOK"), QStringLiteral("120.01"), QStringLiteral("D001")));
        QCOMPARE(o.mesaj.texts().last(), QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz..."));
    } else if (yaziciVar) {
        QCOMPARE(erpBasilan.size(), 1);
        QCOMPARE(erpBasilan.first().type, ErpDocumentType::SalesWaybill);
        QCOMPARE(erpBasilan.first().documentNumber, QStringLiteral("I00000000000777"));
        QCOMPARE(erpBasilan.first().lines.size(), 4);
    } else {
        QVERIFY2(o.mesaj.texts().last().startsWith(QStringLiteral("Irsaliye Basılamadı. Hata mesaji: ")),
                 qPrintable(o.mesaj.texts().last()));
    }
}

// The window opened for a customer: its lines loaded, the selection summed, the waybill
// written and the window reset; an ERP server out of reach is said and lists nothing.
void TestSiparisBirlestirme::pencere()
{
    Ortam o(true);
    BirlestirmeAyarlari ayar;
    ayar.seriNo = QStringLiteral("I");
    ayar.seriOtomatik = true;
    ayar.basim = false;
    TfrmSiparisBirlestirme w(o.siparis.connection(), o.erp, {QStringLiteral("SIRKET"), QStringLiteral("D001"), {}, 0}, ayar);
    QCOMPARE(w.seriKutusu()->text(), QStringLiteral("I"));
    QCOMPARE(w.tarihKutusu()->date(), QDate::currentDate());
    w.cariIleAc(QStringLiteral("120.01"), false);
    QCOMPARE(w.model()->rowCount(), 4);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    w.grid()->selectAll();
    // 2 x 90 + 3 x 50 + 1 x 100 + 4 x 30
    QCOMPARE(w.tutarEtiketi()->text(), QStringLiteral("Seçilenlerin Tutarı : 550,00"));

    o.mesaj.answerNext(true);
    w.irsaliyeOlustur();
    QCOMPARE(o.mesaj.texts().last(), QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
    QCOMPARE(o.irsaliyeSayisi(), 1);
    QVERIFY(w.cariKutusu()->text().isEmpty());
    QVERIFY(w.irsaliyeNoKutusu()->text().isEmpty());
    QVERIFY(!w.model()->acik());

    // The same customer again: only C3 is left, 3 of 4 (the stock allowed 1).
    w.cariIleAc(QStringLiteral("120.01"), false);
    QCOMPARE(w.model()->rowCount(), 1);
    QCOMPARE(w.model()->alan(0, QStringLiteral("KALANMIK")).toDouble(), 3.0);
    QCOMPARE(w.model()->alan(0, QStringLiteral("KESILECEKMIK")).toDouble(), 0.0);

    QTemporaryDir bos;
    Connection kapali(QStringLiteral("erisilemeyen"));
    const ErpDatabase uzak{&kapali, embeddedConnectionText(bos.filePath(QStringLiteral("yok/netsis.db"))), nullptr};
    TfrmSiparisBirlestirme w2(o.siparis.connection(), uzak, {QStringLiteral("SIRKET"), QStringLiteral("D001"), {}, 0}, ayar);
    w2.cariIleAc(QStringLiteral("120.01"), false);
    QVERIFY2(o.mesaj.texts().last().startsWith(QStringLiteral("Netsis Server'e bağlanamadı !...")),
             qPrintable(o.mesaj.texts().last()));
    QVERIFY(!w2.model()->acik());
}

QTEST_MAIN(TestSiparisBirlestirme)
#include "tst_siparisbirlestirme.moc"
