#include "SiparisKapama.h"
#include "TfrmSiparisKilit.h"
#include "TfrmSiparisBakiyeIslem.h"
#include "TfrmSiparisKapama.h"

#include "ListeModeli.h"

#include "DbError.h"
#include "EmbeddedErp.h"
#include "Login.h"
#include "Messages.h"
#include "SepetVeri.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QAbstractItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace SiparisKapama;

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

// Every row of a statement, its fields joined by field, the rows by between; NULL as null.
QString rows(Connection &c, const QString &sql, const QString &field, const QString &between, const QString &null = {})
{
    Statement s(c, sql);
    QStringList out;
    for (s.open(); !s.eof(); s.next()) {
        QStringList fields;
        for (const QString &column : s.columns())
            fields << (s.isNull(column) ? null : s.text(column));
        out << fields.join(field);
    }
    return out.join(between);
}

// The first row's values.
QVariantList firstRow(Connection &c, const QString &sql)
{
    Statement s(c, sql);
    s.open();
    return s.result().rows.value(0);
}

// ERP order A1 of customer 120.01 with three open lines, one of them with a quote in its
// stock code, each with a stock movement line that names it; an order of another customer.
void erpSiparisleri(Connection &n)
{
    run(n, QStringLiteral("INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, SUBE_KODU, TIPI) VALUES "
                          "('A00000000000001', '6', '120.01', 0, 2), ('A00000000000002', '6', '120.02', 0, 2)"));
    run(n, QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_ACIKLAMA, STHAR_CARIKOD, "
                          "STRA_SIPKONT, STHAR_GCKOD, STHAR_HTUR, STHAR_GCMIK, STHAR_NF) VALUES "
                          "('BSH-1', 'A00000000000001', '6', '120.01', '120.01', 1, 'C', 'H', 5, 10), "
                          "('O''R-2', 'A00000000000001', '6', '120.01', '120.01', 2, 'C', 'H', 3, 20), "
                          "('X-3', 'A00000000000001', '6', '120.01', '120.01', 3, 'C', 'H', 2, 30), "
                          "('BSH-1', 'A00000000000002', '6', '120.02', '120.02', 1, 'C', 'H', 4, 10)"));
    run(n, QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_SIPNUM, STRA_SIPKONT, STHAR_GCKOD, STHAR_GCMIK) VALUES "
                          "('BSH-1', 'I1', 'A00000000000001', 1, 'C', 1), ('O''R-2', 'I1', 'A00000000000001', 2, 'C', 1), "
                          "('BSH-1', 'I2', 'A00000000000002', 1, 'C', 1)"));
    run(n, QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU) VALUES (0)"));
}

QString acikSatirlar(Connection &n)
{
    return rows(n, QStringLiteral("SELECT FISNO, STOK_KODU, STHAR_HTUR FROM TBLSIPATRA ORDER BY INCKEYNO"), QStringLiteral("/"),
                QStringLiteral(" "));
}
QString stharTurleri(Connection &n)
{
    return rows(n, QStringLiteral("SELECT STHAR_SIP_TURU FROM TBLSTHAR ORDER BY INCKEYNO"), {}, {}, QStringLiteral("-"));
}

SepetOturum bayi()
{
    SepetOturum o;
    o.cariKodu = QStringLiteral("120.01");
    o.plasiyermi = QStringLiteral("H");
    o.terminalNo = 2;
    return o;
}

const ErpSessionLogin kGiris{QStringLiteral("SIRKET"), QStringLiteral("D001"), {}, 0};

} // namespace

class TestSiparisKapama : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sorguMetinleri();
    void kaydetKontrolu_data();
    void kaydetKontrolu();
    void istekYazilipKapatilir();
    void erpHatasiHerCagrida();
    void kilitSifresi();
    void kapatmaPenceresi();
    void bakiyeIslemPenceresi();
    void kilitPenceresi();
};

// A quote inside a key value is doubled; the line number's closing quote ends its token.
void TestSiparisKapama::sorguMetinleri()
{
    const Satir s{QStringLiteral("A'1"), QStringLiteral("O'R"), QStringLiteral("2"), QStringLiteral("120.01"), 0};
    QCOMPARE(sipatraKapat(s), QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = 'A''1' "
                                             "AND STOK_KODU = 'O''R' AND STRA_SIPKONT = '2'AND STHAR_ACIKLAMA = '120.01' "
                                             "AND STHAR_GCKOD = 'C'"));
    QCOMPARE(stharKapat(s), QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = 'A''1' AND "
                                           "STOK_KODU = 'O''R' AND STRA_SIPKONT = '2'AND STHAR_GCKOD = 'C'"));
}

void TestSiparisKapama::kaydetKontrolu_data()
{
    QTest::addColumn<QStringList>("islemler"); // islem:note per row
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<double>("sevkTutari");
    QTest::newRow("nothing decided") << QStringList{":not", ":"} << "En az bir sipariş için işlem seçmelisiniz..." << 0.0;
    QTest::newRow("no rows") << QStringList{} << "En az bir sipariş için işlem seçmelisiniz..." << 0.0;
    QTest::newRow("first decided row without note")
        << QStringList{":not", "Sevk Et:  ", "İptal Et:var"} << "Açıklama kısmını doldurmalısınız..." << 20.0;
    QTest::newRow("only the first decided row has a note")
        << QStringList{":", "İptal Et:acil değil", "Sevk Et:"} << QString() << 30.0;
}

void TestSiparisKapama::kaydetKontrolu()
{
    QFETCH(QStringList, islemler);
    QList<Istek> istekler;
    double tutar = 10;
    for (const QString &i : islemler) {
        const auto p = i.split(u':');
        istekler << Istek{QStringLiteral("A1"), QStringLiteral("S"), 1, p[0], p[1], tutar};
        tutar += 10;
    }
    QTEST(kaydetKontrol(istekler), "mesaj");
    QTEST(sevkTutari(istekler), "sevkTutari");
}

// A dealer marks one line "İptal Et" and one "Sevk Et"; the back office lists the lines with
// an open cancel request, closes them in the ERP, and the cancel request is worked off while
// the ship request stays. The ERP shares the ordering database's file, as in the demo.
void TestSiparisKapama::istekYazilipKapatilir()
{
    TestDatabase t;
    Connection &db = t.connection();
    erpSiparisleri(db);
    run(db, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim) VALUES ('120.01', 'Yıldız Oto')"));
    run(db, QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI) VALUES ('BSH-1', 'Balata'), ('O''R-2', 'Filtre'), "
                           "('X-3', 'Kayış')"));

    const QString uzun(250, u'n');
    kaydet(db, bayi(),
           {{QStringLiteral("A00000000000001"), QStringLiteral("BSH-1"), 5, SevkEt, QStringLiteral("hemen"), 50},
            {QStringLiteral("A00000000000001"), QStringLiteral("O'R-2"), 3, IptalEt, uzun, 60},
            {QStringLiteral("A00000000000001"), QStringLiteral("X-3"), 2, QString(), QStringLiteral("yok"), 60}},
           QDate(2026, 12, 13));
    Statement yazilan(db, QStringLiteral("SELECT cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum, "
                                         "ACIKLAMA, KAYITID, TERMINALNO FROM tb_siparisbakiyeislem ORDER BY inc_key_no"));
    yazilan.open();
    QCOMPARE(yazilan.recordCount(), 2);
    QCOMPARE(yazilan.text(QStringLiteral("islem")), QStringLiteral("SEVK"));
    yazilan.next();
    QCOMPARE(yazilan.text(QStringLiteral("cari_kod")), QStringLiteral("120.01"));
    QCOMPARE(yazilan.text(QStringLiteral("stok_kodu")), QStringLiteral("O'R-2"));
    QCOMPARE(yazilan.text(QStringLiteral("siparis_no")), QStringLiteral("A00000000000001"));
    QCOMPARE(yazilan.number(QStringLiteral("kalan_miktar")), 3.0);
    QCOMPARE(yazilan.text(QStringLiteral("islem")), QStringLiteral("IPTAL"));
    QCOMPARE(yazilan.text(QStringLiteral("durum")), QStringLiteral("A"));
    QCOMPARE(yazilan.text(QStringLiteral("ACIKLAMA")), QString(NotUzunlugu, u'n'));
    QCOMPARE(yazilan.text(QStringLiteral("KAYITID")), QStringLiteral("120.01"));
    QCOMPARE(yazilan.integer(QStringLiteral("TERMINALNO")), 2);
    QVERIFY(yazilan.text(QStringLiteral("islem_tarih")).startsWith(QStringLiteral("2026-12-13")));

    Statement liste(db, islemListesiSorgusu());
    liste.open();
    QCOMPARE(liste.recordCount(), 2);
    QCOMPARE(liste.text(QStringLiteral("cari_isim")), QStringLiteral("Yıldız Oto"));

    // The closing window's list of lines with an open cancel request.
    Statement satirlar(db, listeSorgusu(Liste::BakiyeIslemi));
    satirlar.bindInt(QStringLiteral("SUBE_KODU"), 0)
        .bindText(QStringLiteral("CKOD1"), QStringLiteral("120.01"))
        .bindText(QStringLiteral("CKOD2"), QStringLiteral("120.01"))
        .open();
    QCOMPARE(satirlar.recordCount(), 1);
    QCOMPARE(satirlar.text(QStringLiteral("SIPDURUM")), QStringLiteral("Açık"));
    QCOMPARE(satirlar.number(QStringLiteral("KALANMIK")), 3.0);
    const Satir secilen{satirlar.text(QStringLiteral("FISNO")), satirlar.text(QStringLiteral("STOK_KODU")),
                        satirlar.text(QStringLiteral("STRA_SIPKONT")), satirlar.text(QStringLiteral("STHAR_ACIKLAMA")),
                        satirlar.integer(QStringLiteral("INC_KEY_NO"))};

    RecordingMessenger mesaj;
    const ErpDatabase erp{&db, {}, &db};
    QCOMPARE(kapat(db, erp, kGiris, {secilen}, true, QStringLiteral("D01")), Sonuc::Kapatildi);
    QCOMPARE(acikSatirlar(db), QStringLiteral("A00000000000001/BSH-1/H A00000000000001/O'R-2/K A00000000000001/X-3/H "
                                              "A00000000000002/BSH-1/H"));
    QCOMPARE(stharTurleri(db), QStringLiteral("-K-"));
    const QVariantList iptal = firstRow(db, QStringLiteral("SELECT durum, kapatan_kullanici, kapatma_tarihi FROM "
                                                           "tb_siparisbakiyeislem WHERE islem='IPTAL'"));
    QCOMPARE(iptal.value(0).toString() + iptal.value(1).toString(), QStringLiteral("KD01"));
    QVERIFY(!iptal.value(2).isNull());
    QCOMPARE(satirlar.open().recordCount(), 0);
    liste.open();
    QCOMPARE(liste.recordCount(), 1);
    QCOMPARE(liste.text(QStringLiteral("islem")), QStringLiteral("SEVK"));
}

// The ERP on a file of its own fails at each call in turn: no line is closed, no stock
// movement changed, no balance operation closed, and the user reads why. Failures while
// closing the session leave the closing done.
void TestSiparisKapama::erpHatasiHerCagrida()
{
    struct Ortam {
        TestDatabase siparis, netsis;
        RecordingMessenger mesaj;
        QList<Satir> secilen;
        Ortam()
        {
            erpSiparisleri(netsis.connection());
            run(siparis.connection(), QStringLiteral("INSERT INTO tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no, islem, durum) "
                                                     "VALUES ('120.01', 'BSH-1', 'A00000000000001', 'IPTAL', 'A'), "
                                                     "('120.01', 'O''R-2', 'A00000000000001', 'IPTAL', 'A')"));
            secilen = {{QStringLiteral("A00000000000001"), QStringLiteral("BSH-1"), QStringLiteral("1"), QStringLiteral("120.01"), 1},
                       {QStringLiteral("A00000000000001"), QStringLiteral("O'R-2"), QStringLiteral("2"), QStringLiteral("120.01"), 2}};
        }
        Sonuc kapat() { return SiparisKapama::kapat(siparis.connection(), {&netsis.connection(), {}, &siparis.connection()},
                                                    kGiris, secilen, true, QStringLiteral("D01")); }
        QString islemler()
        {
            return rows(siparis.connection(), QStringLiteral("SELECT durum FROM tb_siparisbakiyeislem ORDER BY inc_key_no"), {}, {});
        }
    };
    const QString hepsiAcik = QStringLiteral("A00000000000001/BSH-1/H A00000000000001/O'R-2/H A00000000000001/X-3/H "
                                             "A00000000000002/BSH-1/H");
    int cagriSayisi = 0;
    {
        Ortam o;
        ErpProbe probe;
        QCOMPARE(o.kapat(), Sonuc::Kapatildi);
        cagriSayisi = int(probe.calls().size());
        QCOMPARE(probe.calls().count(QStringLiteral("Query.execute")), 4);
        QCOMPARE(acikSatirlar(o.netsis.connection()), QStringLiteral("A00000000000001/BSH-1/K A00000000000001/O'R-2/K "
                                                                     "A00000000000001/X-3/H A00000000000002/BSH-1/H"));
        QCOMPARE(stharTurleri(o.netsis.connection()), QStringLiteral("KK-"));
        QCOMPARE(o.islemler(), QStringLiteral("KK"));
    }
    for (int n = 1; n <= cagriSayisi; ++n) {
        Ortam o;
        QString cagri;
        Sonuc sonuc;
        {
            ErpProbe probe;
            probe.failCall(n, QStringLiteral("kütüphane hatası"));
            sonuc = o.kapat();
            cagri = probe.calls().value(n - 1);
        }
        const QByteArray ad = QStringLiteral("call %1 %2").arg(n).arg(cagri).toUtf8();
        if (cagri == QLatin1String("Company.close") || cagri == QLatin1String("Kernel.close")) {
            QVERIFY2(sonuc == Sonuc::Kapatildi, ad.constData());
            continue;
        }
        QVERIFY2(acikSatirlar(o.netsis.connection()) == hepsiAcik, ad.constData());
        QVERIFY2(stharTurleri(o.netsis.connection()) == QLatin1String("---"), ad.constData());
        QVERIFY2(o.islemler() == QLatin1String("AA"), ad.constData());
        QString beklenen = netsisUyariMesaji(QStringLiteral("kütüphane hatası"));
        if (cagri == QLatin1String("Kernel.create"))
            beklenen = QStringLiteral("NetopenX ayarları bulunamıyor...kütüphane hatası");
        else if (cagri == QLatin1String("Kernel.openCompany"))
            beklenen = QStringLiteral("Netsis Hata : kütüphane hatası");
        QVERIFY2(o.mesaj.texts().last() == beklenen, (ad + " " + o.mesaj.texts().last().toUtf8()).constData());
    }

    // The ordering database fails after the ERP's statements: the ERP is rolled back too.
    Ortam o;
    o.siparis.failWrites(QStringLiteral("tb_siparisbakiyeislem"), TestDatabase::Write::Update, QStringLiteral("disk dolu"),
                         QStringLiteral("stok_kodu"), QStringLiteral("O'R-2"));
    QCOMPARE(o.kapat(), Sonuc::Hata);
    QVERIFY(o.mesaj.texts().last().contains(QStringLiteral("disk dolu")));
    QCOMPARE(acikSatirlar(o.netsis.connection()), hepsiAcik);
    QCOMPARE(o.islemler(), QStringLiteral("AA"));
}

// The lock password is kept salted and hashed; only the right password unlocks, and an
// order in an unknown state is locked.
void TestSiparisKapama::kilitSifresi()
{
    TestDatabase t;
    Connection &db = t.connection();
    t.withKeysGiven(QStringLiteral("tb_siparis"), [&] {
        run(db, QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, kilitli) VALUES (5, '120.01', 'H'), "
                               "(6, '120.01', 'H'), (7, '120.01', '?')"));
    });
    const QString sifre = QStringLiteral("Gizli-şifre1");
    QCOMPARE(siparisKilitle(db, 5, sifre, QStringLiteral("fiyat bekleniyor"), QStringLiteral("D001")), KilitSonucu::Kilitlendi);
    QCOMPARE(siparisKilitle(db, 6, sifre, QString(), QStringLiteral("D001")), KilitSonucu::Kilitlendi);
    QCOMPARE(siparisKilitle(db, 7, QStringLiteral("x"), QString(), QStringLiteral("D001")), KilitSonucu::Kilitlendi);

    Statement s(db, QStringLiteral("SELECT kilitli, kilit_sifre, kilit_aciklama, kilit_kullanici FROM tb_siparis ORDER BY siparis_no"));
    s.open();
    const QString saklanan5 = s.text(QStringLiteral("kilit_sifre"));
    QCOMPARE(s.text(QStringLiteral("kilitli")), QStringLiteral("E"));
    QCOMPARE(s.text(QStringLiteral("kilit_aciklama")), QStringLiteral("fiyat bekleniyor"));
    QCOMPARE(s.text(QStringLiteral("kilit_kullanici")), QStringLiteral("D001"));
    for (const QString &acik : {sifre, passwordDigest(sifre), passwordDigest(sifre).toLower()})
        QVERIFY(!saklanan5.contains(acik, Qt::CaseInsensitive));
    s.next();
    QVERIFY2(s.text(QStringLiteral("kilit_sifre")) != saklanan5, "the same password is stored differently per order");
    // The approval list does not carry the stored form.
    Statement onay(db, QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
    onay.bind(QStringLiteral("KILIT"), QVariant()).open();
    QVERIFY(!onay.hasColumn(QStringLiteral("kilit_sifre")));

    QCOMPARE(siparisKilitle(db, 5, QStringLiteral("gizli-şifre1"), QString(), QStringLiteral("D002")), KilitSonucu::SifreHatali);
    QCOMPARE(siparisKilitle(db, 5, QString(), QString(), QStringLiteral("D002")), KilitSonucu::Yok);
    QCOMPARE(firstRow(db, QStringLiteral("SELECT kilitli, kilit_sifre FROM tb_siparis WHERE siparis_no=5")),
             (QVariantList{QStringLiteral("E"), saklanan5}));
    QCOMPARE(siparisKilitle(db, 5, sifre, QString(), QStringLiteral("D002")), KilitSonucu::Acildi);
    const QVariantList acik = firstRow(db, QStringLiteral("SELECT kilitli, kilit_sifre FROM tb_siparis WHERE siparis_no=5"));
    QCOMPARE(acik.value(0).toString(), QStringLiteral("H"));
    QVERIFY(!acik.value(1).isNull());
    QCOMPARE(acik.value(1).toString(), QString());
    QCOMPARE(siparisKilitle(db, 99, sifre, QString(), QStringLiteral("D002")), KilitSonucu::Yok);

    // A lock from before the hashing keeps the password itself.
    run(db, QStringLiteral("UPDATE tb_siparis SET kilitli='E', kilit_sifre='4821' WHERE siparis_no=5"));
    QCOMPARE(siparisKilitle(db, 5, QStringLiteral("482"), QString(), QStringLiteral("D002")), KilitSonucu::SifreHatali);
    QCOMPARE(siparisKilitle(db, 5, QStringLiteral("4821"), QString(), QStringLiteral("D002")), KilitSonucu::Acildi);
}

// No selection: the caution and no ERP connection; a selected line is closed and the window
// starts over.
void TestSiparisKapama::kapatmaPenceresi()
{
    TestDatabase t;
    Connection &db = t.connection();
    erpSiparisleri(db);
    run(db, QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI) VALUES ('BSH-1', 'Balata'), ('O''R-2', 'Filtre'), "
                           "('X-3', 'Kayış')"));
    RecordingMessenger mesaj;
    TfrmSiparisKapama w(db, {&db, {}, &db}, kGiris, QStringLiteral("D01"), false, TfrmSiparisKapama::Tur::Siparis);
    w.cariKod()->setText(QStringLiteral("120.01"));
    w.stoklariGetir();
    QCOMPARE(w.model()->rowCount(), 3);
    {
        ErpProbe probe;
        w.siparisleriKapat();
        QCOMPARE(probe.calls(), QStringList());
    }
    QCOMPARE(mesaj.texts().last(), QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."));

    w.grid()->selectRow(1);
    mesaj.answerNext(true);
    w.siparisleriKapat();
    QCOMPARE(mesaj.texts().last(), QStringLiteral("Siparişler Kapatıldı"));
    QCOMPARE(acikSatirlar(db), QStringLiteral("A00000000000001/BSH-1/H A00000000000001/O'R-2/K A00000000000001/X-3/H "
                                              "A00000000000002/BSH-1/H"));
    QVERIFY(w.cariKod()->text().isEmpty());
    QVERIFY(!w.model()->acik());
    // Open but empty: the order number box gets the focus, nothing is asked.
    w.siparisNo()->setText(QStringLiteral("YOK"));
    w.stoklariGetir();
    const int soru = int(mesaj.texts().size());
    w.siparisleriKapat();
    QCOMPARE(int(mesaj.texts().size()), soru);
}

// The dialog copies the balance rows, sums the rows to ship, keeps notes to 200 characters
// and writes the decided rows.
void TestSiparisKapama::bakiyeIslemPenceresi()
{
    TestDatabase t;
    ResultSet r;
    r.columns = {QStringLiteral("FISNO"), QStringLiteral("stok_kodu"), QStringLiteral("KALANMIK"), QStringLiteral("NETTUTAR")};
    r.rows = {{QStringLiteral("A1"), QStringLiteral("S1"), 2.0, 12.5}, {QStringLiteral("A1"), QStringLiteral("S2"), 1.0, 7.25}};
    ListeModeli bakiye({{QStringLiteral("FISNO"), QStringLiteral("Sipariş No")}});
    bakiye.doldur(r);
    RecordingMessenger mesaj;
    TfrmSiparisBakiyeIslem d(t.connection(), bayi(), bakiye, bakiye.rowCount(), false);
    QStandardItemModel *m = d.model();
    QCOMPARE(m->rowCount(), 2);
    const int islem = 9, aciklama = 11;
    QVERIFY(!(m->flags(m->index(0, 2)) & Qt::ItemIsEditable));
    QVERIFY(m->flags(m->index(0, islem)) & Qt::ItemIsEditable);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    m->setData(m->index(0, islem), SevkEt);
    m->setData(m->index(1, islem), SevkEt);
    QCOMPARE(d.tutar()->text(), QStringLiteral("Seçilenlerin Tutarı : 19,75"));
    m->setData(m->index(1, islem), IptalEt);
    QCOMPARE(d.tutar()->text(), QStringLiteral("Seçilenlerin Tutarı : 12,50"));

    std::unique_ptr<QWidget> editor(d.grid()->itemDelegate()->createEditor(d.grid()->viewport(), {}, m->index(0, aciklama)));
    auto *kutu = qobject_cast<QLineEdit *>(editor.get());
    QVERIFY(kutu);
    QCOMPARE(kutu->maxLength(), NotUzunlugu);

    d.kaydet();
    QCOMPARE(mesaj.texts().last(), QStringLiteral("Açıklama kısmını doldurmalısınız..."));
    m->setData(m->index(0, aciklama), QStringLiteral("gönderin"));
    mesaj.answerNext(true);
    d.kaydet();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(rows(t.connection(), QStringLiteral("SELECT stok_kodu, islem, ACIKLAMA FROM tb_siparisbakiyeislem ORDER BY inc_key_no"),
                  {}, QStringLiteral(",")),
             QStringLiteral("S1SEVKgönderin,S2IPTAL"));
}

void TestSiparisKapama::kilitPenceresi()
{
    TestDatabase t;
    Connection &db = t.connection();
    t.withKeysGiven(QStringLiteral("tb_siparis"), [&] {
        run(db, QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu) VALUES (5, '120.01')"));
    });
    RecordingMessenger mesaj;
    {
        TfrmSiparisKilit d(db, 5, QStringLiteral("H"), QString(), QStringLiteral("D001"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Sipariş Kilitle"));
        d.tamam();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(mesaj.texts().isEmpty());
        d.sifre()->setText(QStringLiteral("abc"));
        d.sebep()->setText(QStringLiteral("kontrol"));
        d.tamam();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(mesaj.texts().last(), QStringLiteral("Sipariş İşleme Kilitlenmiştir.."));
    }
    TfrmSiparisKilit d(db, 5, QStringLiteral("E"), QStringLiteral("kontrol"), QStringLiteral("D001"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Sipariş Kilit Aç"));
    d.sifre()->setText(QStringLiteral("abd"));
    d.tamam();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(mesaj.texts().last(), QStringLiteral("Girdiğiniz şifre hatalı"));
    d.sifre()->setText(QStringLiteral("abc"));
    d.tamam();
    QCOMPARE(mesaj.texts().last(), QStringLiteral("Sipariş Kilidi Açılmıştır.."));
    QCOMPARE(scalar(db, QStringLiteral("SELECT kilitli FROM tb_siparis")), QStringLiteral("H"));
}

QTEST_MAIN(TestSiparisKapama)
#include "tst_sipariskapama.moc"
