#include "CariEkstre.h"
#include "TFrmVade.h"
#include "TfrmFinansSayfasi.h"
#include "VadeHesabi.h"

#include "ListeModeli.h"
#include "Login.h"
#include "Messages.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TestDatabase.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void run(Connection &c, const QString &sql)
{
    Statement(c, sql).exec();
}

QString gun(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
}

const int kBuYil = QDate::currentDate().year();

using Odemeler = QList<QPair<int, double>>;

// 120.01: an opening debt two years ago, an invoice and a payment last year, this year two
// invoices (one with an e-document sent twice) and a payment. 120.02 has no movement.
// 120.01's terminal 1 password is "gizli1"; terminal 2 holds its digest in lower case.
struct Ortam {
    TestDatabase db;
    RecordingMessenger mesaj;
    TProgramUser user;
    TProperties profile;
    QTabWidget sekmeler;
    QWidget *tabCariHareket = new QWidget;
    QWidget *tabBekleyenEvrak = new QWidget;
    QWidget *tabBaBs = new QWidget;
    QWidget *tabBankaHesaplari = new QWidget;
    std::unique_ptr<TfrmFinansSayfasi> sayfa;

    Ortam()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        Connection &c = db.connection();
        run(c, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, adres1, il, ilce, tel1, sifre1, sifre2) VALUES "
                              "('120.01', 'YILDIZ OTO', 'Sanayi Sitesi 4', 'ANKARA', 'Yenimahalle', '0312 555 00 00', '%1', '%2'), "
                              "('120.02', 'KARTAL OTO', '', 'İZMİR', 'Bornova', '', '', '')")
                   .arg(passwordDigest(QStringLiteral("gizli1")), passwordDigest(QStringLiteral("gizli2")).toLower()));
        run(c, QStringLiteral("INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM, CARI_ADRES, CARI_IL, CARI_ILCE, CARI_TEL) VALUES "
                              "('120.01', 'YILDIZ OTO \u00DEUBE', 'Sanayi Sitesi 4', 'ANKARA', 'Yenimahalle', '0312 555 00 00')"));
        const QString h = QStringLiteral("INSERT INTO tblcahar (cari_kod, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HAREKET_TURU, "
                                         "PLASIYER_KODU, borc, alacak) VALUES ('120.01', '%1', '%1', '%2', '%3', '%4', 'P001', %5, %6)");
        const auto ekle = [&](const QDate &d, const char *no, const QString &aciklama, const char *tur, double b, double a) {
            run(c, h.arg(gun(d), QLatin1String(no), aciklama, QLatin1String(tur)).arg(b).arg(a));
        };
        ekle(QDate(kBuYil - 2, 3, 1), "DEVIR", QStringLiteral("Açılış"), "A", 1000, 0);
        ekle(QDate(kBuYil - 1, 2, 10), "VLM1", QStringLiteral("Sat\u00FD\u00FE Faturas\u00FD"), "B", 2500.25, 0);
        ekle(QDate(kBuYil - 1, 5, 10), "TAH1", QStringLiteral("Havale"), "G", 0, 1200);
        ekle(QDate(kBuYil, 1, 5), "VLM2", QStringLiteral("Sat\u00FD\u00FE Faturas\u00FD"), "B", 1234.5, 0);
        ekle(QDate(kBuYil, 1, 20), "TAH2", QStringLiteral("Nakit tahsilat"), "D", 0, 4000);
        ekle(QDate(kBuYil, 1, 25), "VLM3", QStringLiteral("İade"), "C", 0, 100.75);
        run(c, QStringLiteral("INSERT INTO tb_ebelge (BELGE_NO, CARI_KOD, TIP, UUID) VALUES "
                              "('VLM2', '120.01', 'EARSIV', 'eski'), ('VLM2', '120.01', 'EFATURA', 'u-2'), "
                              "('VLM2', '120.09', 'EFATURA', 'baska')"));

        user.KullaniciKodu = user.CariKodu = QStringLiteral("120.01");
        user.Cariisim = QStringLiteral("YILDIZ OTO");
        user.CariIl = QStringLiteral("ANKARA");
        user.Plasiyermi = QStringLiteral("H");
        user.TerninalNo = 1;
        for (QWidget *w : {tabCariHareket, tabBekleyenEvrak, tabBaBs, tabBankaHesaplari})
            sekmeler.addTab(w, QString());
        sayfa = std::make_unique<TfrmFinansSayfasi>(
            c, user, profile, TfrmFinansSayfasi::Sekmeler{&sekmeler, tabCariHareket, tabBekleyenEvrak, tabBaBs, tabBankaHesaplari},
            TarayiciKancalari{}, nullptr);
        sayfa->sayfaOnde = [] { return true; };
    }
};

QString pdfMetni(const Rapor &r)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ekstre.pdf"));
    if (RaporCizici::pdfYaz(r, pdf) < 1)
        return {};
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A total line of the sheet: its label, the renderer's " :" and the amount, however spaced.
bool toplamVar(const QString &metin, const QString &etiket, const QString &tutar)
{
    return metin.contains(QRegularExpression(QRegularExpression::escape(etiket) + QStringLiteral(" :\\s+")
                                             + QRegularExpression::escape(tutar) + QStringLiteral("(\\s|$)")));
}

} // namespace

class TestFinans : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bakiye_data();
    void bakiye();
    void hareketler();
    void hareketsizCari();
    void sifreKapisi_data();
    void sifreKapisi();
    void sifreSutunuYok();
    void ciftTiklama();
    void ekstrePdf();
    void yaslandirmaHesapla();
    void digerSekmeler();
    void vade_data();
    void vade();
    void vadeSilVeBaz();
    void vadeGirdisi_data();
    void vadeGirdisi();
    void vadePenceresi();
};

void TestFinans::bakiye_data()
{
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("tutar");
    QTest::newRow("debit") << 12500.5 << 250.25 << "Borç Bakiye" << "12.250,25";
    QTest::newRow("credit") << 100.0 << 1100.1 << "Alacak Bakiye" << "1.000,10";
    QTest::newRow("zero") << 300.0 << 300.0 << "Alacak Bakiye" << "0,00";
    QTest::newRow("empty") << 0.0 << 0.0 << "Alacak Bakiye" << "0,00";
    // 0.1 + 0.2 is a hair above 0.3: still an even account, not a debt of 0,00.
    QTest::newRow("float remainder") << 0.1 + 0.2 << 0.3 << "Alacak Bakiye" << "0,00";
}

void TestFinans::bakiye()
{
    QFETCH(double, borc);
    QFETCH(double, alacak);
    QFETCH(QString, baslik);
    QFETCH(QString, tutar);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const CariBakiye b = cariBakiye(borc, alacak);
    QCOMPARE(b.baslik, baslik);
    QCOMPARE(finansTutari(b.tutar), tutar);
}

void TestFinans::hareketler()
{
    Ortam o;
    o.sayfa->cariHesapGetir();
    ListeModeli *m = o.sayfa->hareketModeli();
    // This year only, after the balance carried over from the years before (1000 + 2500,25 - 1200).
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(m->alan(0, QStringLiteral("BELGE_NO")).toString(), QStringLiteral("DEVIR"));
    QCOMPARE(m->alan(0, QStringLiteral("BORC")).toDouble(), 2300.25);
    QCOMPARE(m->alan(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("Önceki yıldan devir"));
    QCOMPARE(m->alan(1, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("Satış Faturası"));
    QCOMPARE(m->alan(3, QStringLiteral("BAKIYE")).toDouble(), -566.0);
    QCOMPARE(o.sayfa->borcToplami(), QStringLiteral("3.534,75"));
    QCOMPARE(o.sayfa->alacakToplami(), QStringLiteral("4.100,75"));
    QCOMPARE(o.sayfa->bakiyeBasligi(), QStringLiteral("Alacak Bakiye"));
    QCOMPARE(o.sayfa->bakiye(), QStringLiteral("566,00"));
    // The customer's own latest e-document; none for a payment.
    QCOMPARE(m->alan(1, QStringLiteral("EBELGE")).toString(), QStringLiteral("Getir"));
    QCOMPARE(m->alan(1, QStringLiteral("UUID")).toString(), QStringLiteral("u-2"));
    QCOMPARE(m->alan(2, QStringLiteral("EBELGE")).toString(), QString());
    QVERIFY(o.sayfa->hareketGrid()->isColumnHidden(m->kolon(QStringLiteral("UUID"))));

    // Another customer: nothing of 120.01 stays on screen.
    o.sayfa->musteriDegisti();
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(o.sayfa->borcToplami(), QStringLiteral("0,00"));
    QCOMPARE(o.sayfa->bakiye(), QStringLiteral("0,00"));
}

void TestFinans::hareketsizCari()
{
    Ortam o;
    o.user.KullaniciKodu = o.user.CariKodu = QStringLiteral("120.02");
    o.sayfa->cariHesapGetir();
    QCOMPARE(o.sayfa->hareketModeli()->rowCount(), 0);
    QCOMPARE(o.sayfa->borcToplami(), QStringLiteral("0,00"));
    QCOMPARE(o.sayfa->alacakToplami(), QStringLiteral("0,00"));
    QCOMPARE(o.sayfa->bakiye(), QStringLiteral("0,00"));
    QCOMPARE(o.sayfa->bakiyeBasligi(), QStringLiteral("Alacak Bakiye"));
    int onizleme = 0;
    o.sayfa->onizle = [&](const Rapor &) { ++onizleme; };
    o.sayfa->ekstreYazdir(EkstreYili::BuYil);
    QCOMPARE(onizleme, 0);
    QVERIFY(o.mesaj.texts().isEmpty());
    o.sayfa->ekstreYazdir(EkstreYili::OncekiSene);
    QCOMPARE(onizleme, 0);
    QCOMPARE(o.mesaj.texts(), QStringList{QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır.")});
    QCOMPARE(o.mesaj.entries().first().kind, MessageKind::Positive);
}

void TestFinans::sifreKapisi_data()
{
    QTest::addColumn<QString>("plasiyer");
    QTest::addColumn<bool>("ayar");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QStringList>("yazilan"); // one try per entry; the dialog then closes
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("acik");
    QTest::addColumn<int>("yanlisMesaji");
    QTest::newRow("salesman, setting on") << "E" << true << 1 << QStringList{} << false << true << 0;
    QTest::newRow("dealer, setting off") << "H" << false << 1 << QStringList{} << false << true << 0;
    QTest::newRow("dealer, right password") << "H" << true << 1 << QStringList{"gizli1"} << true << true << 0;
    QTest::newRow("dealer, wrong then right") << "H" << true << 1 << QStringList{"gizli", "gizli1"} << true << true << 1;
    QTest::newRow("dealer, wrong, gives up") << "H" << true << 1 << QStringList{"GIZLI1"} << true << false << 1;
    // Terminal 2's stored digest is in lower case: the right password never matches it.
    QTest::newRow("lower-case digest") << "H" << true << 2 << QStringList{"gizli2"} << true << false << 1;
}

void TestFinans::sifreKapisi()
{
    QFETCH(QString, plasiyer);
    QFETCH(bool, ayar);
    QFETCH(int, terminal);
    QFETCH(QStringList, yazilan);
    QFETCH(bool, dialog);
    QFETCH(bool, acik);
    QFETCH(int, yanlisMesaji);
    Ortam o;
    o.user.Plasiyermi = plasiyer;
    o.user.TerninalNo = terminal;
    o.profile.IsHesapPassword = ayar;
    bool sorulan = false;
    o.sayfa->modalCalistir = [&](QDialog &d) {
        sorulan = true;
        auto *w = qobject_cast<TfrmHareketSifre *>(&d);
        if (!w)
            return int(QDialog::Rejected);
        for (const QString &s : yazilan) {
            w->sifreKutusu()->setText(s);
            w->tamamDugmesi()->click();
            if (w->result() == QDialog::Accepted)
                return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    int aramaya = 0;
    o.sayfa->aramaSayfasinaDon = [&] { ++aramaya; };
    o.sayfa->finansAcildi();
    QCOMPARE(o.sekmeler.currentWidget(), o.tabCariHareket);
    QCOMPARE(sorulan, dialog);
    QCOMPARE(o.sayfa->kilitli(), !acik);
    QCOMPARE(aramaya, acik ? 0 : 1);
    QCOMPARE(o.mesaj.texts().count(QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz..")), yanlisMesaji);
    if (acik && dialog) {
        // Unlocked until the page is left or "Finans" is pressed again.
        sorulan = false;
        o.sekmeler.setCurrentWidget(o.tabBankaHesaplari);
        o.sekmeler.setCurrentWidget(o.tabCariHareket);
        QVERIFY(!sorulan);
        o.sayfa->kilitle();
        o.sekmeler.setCurrentWidget(o.tabBankaHesaplari);
        o.sekmeler.setCurrentWidget(o.tabCariHareket);
        QVERIFY(sorulan);
    }
}

// Terminal 13 has no password column: an error for the error window, never a pass; an
// unknown user has no row, which leaves the dialog open without a message.
void TestFinans::sifreSutunuYok()
{
    Ortam o;
    Connection &c = o.db.connection();
    QVERIFY_THROWS_EXCEPTION(std::exception, hareketSifresiDogru(c, QStringLiteral("120.01"), 13, QStringLiteral("gizli1")));
    QVERIFY(!hareketSifresiDogru(c, QStringLiteral("999.99"), 1, QStringLiteral("gizli1")).has_value());
    TfrmHareketSifre d(c, QStringLiteral("999.99"), 1);
    d.sifreKutusu()->setText(QStringLiteral("gizli1"));
    d.tamam();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(o.mesaj.texts().isEmpty());
}

void TestFinans::ciftTiklama()
{
    Ortam o;
    o.sayfa->cariHesapGetir();
    QList<FaturaKimligi> faturalar;
    QStringList belgeler;
    o.sayfa->faturaAc = [&](const FaturaKimligi &f) { faturalar << f; };
    o.sayfa->eBelgeAc = [&](const QString &uuid, const QString &tip) { belgeler << uuid + QLatin1Char('/') + tip; };
    ListeModeli *m = o.sayfa->hareketModeli();
    const int ebelge = m->kolon(QStringLiteral("EBELGE"));
    const int belgeNo = m->kolon(QStringLiteral("BELGE_NO"));
    o.sayfa->hareketCiftTiklandi(1, ebelge);   // invoice, e-document cell
    o.sayfa->hareketCiftTiklandi(1, belgeNo);  // invoice, other cell
    o.sayfa->hareketCiftTiklandi(2, belgeNo);  // payment
    o.sayfa->hareketCiftTiklandi(3, ebelge);   // return invoice (C) without e-document
    o.sayfa->hareketCiftTiklandi(0, belgeNo);  // carry-over
    QCOMPARE(belgeler, QStringList{QStringLiteral("u-2/EFATURA")});
    QCOMPARE(faturalar.size(), 2);
    QCOMPARE(faturalar[0].faturaNo, QStringLiteral("VLM2"));
    QCOMPARE(faturalar[0].tarih, QDate(kBuYil, 1, 5));
    QCOMPARE(faturalar[0].cariKodu, QStringLiteral("120.01"));
    QCOMPARE(faturalar[0].cariIsim, QStringLiteral("YILDIZ OTO"));
    QCOMPARE(faturalar[1].faturaNo, QStringLiteral("VLM3"));
}

void TestFinans::ekstrePdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    Ortam o;
    o.profile.FirmaUnvan = QStringLiteral("VELMORA OTO");
    o.sayfa->cariHesapGetir();
    QList<Rapor> raporlar;
    o.sayfa->onizle = [&](const Rapor &r) { raporlar << r; };
    o.sayfa->ekstreYazdir(EkstreYili::BuYil);
    o.sayfa->ekstreYazdir(EkstreYili::OncekiSene);
    QCOMPARE(raporlar.size(), 2);

    const QString buYil = pdfMetni(raporlar[0]);
    for (const QString &beklenen :
         {QStringLiteral("VELMORA OTO"), QStringLiteral("YILDIZ OTO ŞUBE"), QStringLiteral("Yenimahalle / ANKARA"),
          QStringLiteral("Önceki yıldan devir"), QStringLiteral("Satış Faturası"), QStringLiteral("Sayfa 1 / 1")})
        QVERIFY2(buYil.contains(beklenen), qPrintable(beklenen + QStringLiteral(" not in:\n") + buYil));
    // The sheet's totals are the grid's.
    QVERIFY2(toplamVar(buYil, QStringLiteral("Toplam Borç"), o.sayfa->borcToplami()), qPrintable(buYil));
    QVERIFY2(toplamVar(buYil, QStringLiteral("Toplam Alacak"), o.sayfa->alacakToplami()), qPrintable(buYil));
    QVERIFY2(toplamVar(buYil, QStringLiteral("Bakiye"), QStringLiteral("-") + o.sayfa->bakiye()), qPrintable(buYil));

    // Last year: its own carry-over, the customer texts of the session's record.
    const QString onceki = pdfMetni(raporlar[1]);
    QVERIFY2(onceki.contains(QStringLiteral("Sayın : YILDIZ OTO")) && onceki.contains(QStringLiteral("Havale")),
             qPrintable(onceki));
    QVERIFY2(toplamVar(onceki, QStringLiteral("Toplam Borç"), QStringLiteral("3.500,25")), qPrintable(onceki));
    QVERIFY2(toplamVar(onceki, QStringLiteral("Toplam Alacak"), QStringLiteral("1.200,00")), qPrintable(onceki));
    QVERIFY2(toplamVar(onceki, QStringLiteral("Bakiye"), QStringLiteral("2.300,25")), qPrintable(onceki));
    QVERIFY(!onceki.contains(QStringLiteral("VLM2")));
}

// "Yaşlandırma Hesapla" ages the session's customer: its open invoices, or the message that
// there is no debt.
void TestFinans::yaslandirmaHesapla()
{
    Ortam o;
    QList<Rapor> raporlar;
    o.sayfa->onizle = [&](const Rapor &r) { raporlar << r; };
    o.sayfa->yaslandirmaHesapla();
    // 120.01 is in credit (4.000 paid against 3.634,50 invoiced net of the return): no debt.
    QVERIFY(raporlar.isEmpty());
    QCOMPARE(o.mesaj.texts().value(0), QStringLiteral("Müşterinin borcu bulunmamaktadır."));

    run(o.db.connection(), QStringLiteral("INSERT INTO tblcahar (cari_kod, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, "
                                          "HAREKET_TURU, borc, alacak) VALUES ('120.01', '%1', '%1', 'VLM9', 'Fatura', "
                                          "'B', 5000, 0)")
                                   .arg(gun(QDate::currentDate().addDays(-40))));
    o.sayfa->yaslandirmaHesapla();
    QCOMPARE(raporlar.size(), 1);
    QVERIFY(!raporlar[0].satirlar.isEmpty());
}

void TestFinans::digerSekmeler()
{
    Ortam o;
    Connection &c = o.db.connection();
    run(c, QStringLiteral("INSERT INTO tb_ceksenet (CARI_KOD, EVRAK_TIPI, EVRAKNO, VADETARIH, TUTAR, TAHSIL_EDILDI) VALUES "
                          "('120.01', 'Çek', '2', '%1', 1500.5, 'H'), ('120.01', 'Senet', '1', '%2', 250, 'H'), "
                          "('120.01', 'Çek', '3', '%2', 999, 'E'), ('120.02', 'Çek', '4', '%2', 77, 'H')")
               .arg(gun(QDate(kBuYil + 1, 3, 1)), gun(QDate(kBuYil + 1, 2, 1))));
    o.sayfa->cekSenetGetir();
    ListeModeli *cek = o.sayfa->cekSenetModeli();
    QCOMPARE(cek->rowCount(), 2); // waiting ones only, by due date
    QCOMPARE(cek->alan(0, QStringLiteral("EVRAKNO")).toString(), QStringLiteral("1"));
    QCOMPARE(o.sayfa->cekSenetToplami(), QStringLiteral("Toplam : 1.750,50"));
    // "Ciro Edilen" stays hidden until the back office's session shows it, across reloads.
    const int ciro = cek->kolon(QStringLiteral("CIRO_ISIM"));
    QVERIFY(o.sayfa->cekSenetGrid()->isColumnHidden(ciro));
    o.sayfa->ciroEdileniGoster();
    o.sayfa->cekSenetGetir();
    QVERIFY(!o.sayfa->cekSenetGrid()->isColumnHidden(ciro));

    // BA/BS: months whose net reaches 5.000 TL, sales BS and purchases BA.
    const QString f = QStringLiteral("INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, GENELTOPLAM, KDV) "
                                     "VALUES (0, '%1', '%2', '%3', '%4', %5, %6)");
    run(c, f.arg(QStringLiteral("1"), QStringLiteral("F1"), QStringLiteral("120.01"), gun(QDate(kBuYil, 3, 2))).arg(3600).arg(600));
    run(c, f.arg(QStringLiteral("1"), QStringLiteral("F2"), QStringLiteral("120.01"), gun(QDate(kBuYil, 3, 20))).arg(2400).arg(400));
    run(c, f.arg(QStringLiteral("1"), QStringLiteral("F3"), QStringLiteral("120.01"), gun(QDate(kBuYil, 4, 2))).arg(5999).arg(1000));
    run(c, f.arg(QStringLiteral("2"), QStringLiteral("A1"), QStringLiteral("320.01"), gun(QDate(kBuYil, 3, 2))).arg(9000).arg(1500));
    o.sekmeler.setCurrentWidget(o.tabBaBs);
    ListeModeli *babs = o.sayfa->babsModeli();
    QCOMPARE(babs->rowCount(), 1);
    QCOMPARE(babs->alan(0, QStringLiteral("BELGE_ADEDI")).toInt(), 2);
    QCOMPARE(babs->alan(0, QStringLiteral("TIP")).toString(), QStringLiteral("BS"));
    QCOMPARE(babs->alan(0, QStringLiteral("NETTOPLAM")).toDouble(), 5000.0);
    QCOMPARE(babs->alan(0, QStringLiteral("CARI_ISIM")).toString(), QStringLiteral("YILDIZ OTO ŞUBE"));
    o.sayfa->tumBabsGetir();
    QCOMPARE(o.sayfa->tumBabsModeli()->rowCount(), 2);
    QCOMPARE(o.sayfa->tumBabsModeli()->alan(1, QStringLiteral("TIP")).toString(), QStringLiteral("BA"));

    run(c, QStringLiteral("INSERT INTO tb_bankabilgileri (banka_adi, iban_no, SIRA) VALUES ('B', 'TR2', 2), ('A', 'TR1', 1)"));
    o.sekmeler.setCurrentWidget(o.tabBankaHesaplari);
    QCOMPARE(o.sayfa->bankaModeli()->rowCount(), 2);
    QCOMPARE(o.sayfa->bankaModeli()->alan(0, QStringLiteral("iban_no")).toString(), QStringLiteral("TR1"));
}

// Payments as (days from the base date, amount); the figures after the last one.
void TestFinans::vade_data()
{
    QTest::addColumn<Odemeler>("odemeler");
    QTest::addColumn<int>("satir"); // rows added
    QTest::addColumn<double>("toplam");
    QTest::addColumn<int>("gun");
    QTest::newRow("one payment") << Odemeler{{45, 1000}} << 1 << 1000.0 << 45;
    QTest::newRow("weighted") << Odemeler{{10, 100}, {30, 300}} << 2 << 400.0 << 25;
    QTest::newRow("equal, 1.5 to even") << Odemeler{{1, 100}, {2, 100}} << 2 << 200.0 << 2;
    QTest::newRow("equal, 2.5 to even") << Odemeler{{2, 100}, {3, 100}} << 2 << 200.0 << 2;
    QTest::newRow("before the base date") << Odemeler{{-20, 300}, {10, 100}} << 2 << 400.0 << -12;
    QTest::newRow("-2.5 to even") << Odemeler{{-2, 100}, {-3, 100}} << 2 << 200.0 << -2;
    QTest::newRow("zero and negative add nothing") << Odemeler{{5, 100}, {50, 0}, {50, -10}} << 1 << 100.0 << 5;
    QTest::newRow("amount 0 alone adds nothing") << Odemeler{{30, 0}} << 0 << 0.0 << 0;
    QTest::newRow("amount 0 first") << Odemeler{{30, 0}, {10, 100}} << 1 << 100.0 << 10;
}

void TestFinans::vade()
{
    QFETCH(Odemeler, odemeler);
    QFETCH(int, satir);
    QFETCH(double, toplam);
    QFETCH(int, gun);
    const QDate baz(2026, 3, 1);
    VadeHesabi h(baz);
    for (const auto &[gunler, tutar] : odemeler)
        h.ekle(baz.addDays(gunler), tutar);
    QCOMPARE(h.satirlar().size(), satir);
    QCOMPARE(h.toplam(), toplam);
    if (satir == 0) {
        QVERIFY(!h.son());
        return;
    }
    QVERIFY(h.son());
    QCOMPARE(h.son()->gun, gun);
    QCOMPARE(h.son()->ortVade, baz.addDays(gun));
    QCOMPARE(h.satirlar().last().toplam, toplam);
}

void TestFinans::vadeSilVeBaz()
{
    const QDate baz(2026, 3, 1);
    VadeHesabi h(baz);
    h.ekle(baz.addDays(10), 100);
    h.ekle(baz.addDays(30), 300);
    h.ekle(baz.addDays(60), 400);
    h.sil(1);
    QCOMPARE(h.satirlar().size(), 2);
    QCOMPARE(h.satirlar()[1].no, 3); // numbers are not reused
    QCOMPARE(h.satirlar()[1].toplam, 500.0);
    QCOMPARE(h.son()->gun, 50); // (10×100 + 60×400) / 500
    h.bazDegistir(baz.addDays(10));
    QCOMPARE(h.satirlar()[0].gun, 0);
    QCOMPARE(h.son()->gun, 40);
    QCOMPARE(h.son()->ortVade, baz.addDays(50));
    // With no row left the last figures stay.
    h.sil(0);
    h.sil(0);
    QVERIFY(h.satirlar().isEmpty());
    QCOMPARE(h.son()->gun, 50); // from the recompute after the first delete
    h.ekle(baz.addDays(20), 50);
    QCOMPARE(h.toplam(), 50.0);
    QCOMPARE(h.satirlar().first().no, 4);
}

void TestFinans::vadeGirdisi_data()
{
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<double>("deger");
    QTest::addColumn<QString>("hata"); // a word of the message; empty: accepted
    QTest::newRow("turkish") << "1.250,50" << 1250.5 << "";
    QTest::newRow("plain") << "99.5" << 99.5 << "";
    QTest::newRow("zero") << "0,00" << 0.0 << "";
    QTest::newRow("empty") << "  " << 0.0 << "boş";
    QTest::newRow("negative") << "-5" << 0.0 << "eksi";
    QTest::newRow("text") << "on bin" << 0.0 << "sayı";
}

void TestFinans::vadeGirdisi()
{
    QFETCH(QString, tutar);
    QFETCH(double, deger);
    QFETCH(QString, hata);
    const VadeGirdisi g = vadeTutariOku(tutar);
    if (hata.isEmpty()) {
        QVERIFY2(g.hata.isEmpty(), qPrintable(g.hata));
        QCOMPARE(g.tutar, deger);
    } else {
        QVERIFY2(g.hata.contains(hata), qPrintable(g.hata));
    }
    QVERIFY(vadeTarihiOku(QStringLiteral("29.02.2028")).hata.isEmpty());
    QVERIFY(vadeTarihiOku(QStringLiteral("31.02.2026")).hata.contains(QStringLiteral("Geçersiz tarih")));
}

void TestFinans::vadePenceresi()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    RecordingMessenger mesaj;
    TFrmVade w;
    const QDate bugun = QDate::currentDate();
    w.vadeTarihi()->setText(bugun.addDays(10).toString(QStringLiteral("dd.MM.yyyy")));
    w.tutar()->setText(QStringLiteral("abc"));
    QVERIFY(!w.tutarGirildi());
    QCOMPARE(mesaj.entries().size(), 1);
    QCOMPARE(mesaj.entries().first().kind, MessageKind::Warning);
    QVERIFY(w.hesap().satirlar().isEmpty());

    w.vadeTarihi()->setText(QStringLiteral("31.02.2026"));
    w.tutar()->setText(QStringLiteral("100"));
    QVERIFY(!w.tutarGirildi());
    QVERIFY(mesaj.texts().last().contains(QStringLiteral("Geçersiz tarih")));
    QVERIFY(w.hesap().satirlar().isEmpty());

    w.vadeTarihi()->setText(bugun.addDays(10).toString(QStringLiteral("dd.MM.yyyy")));
    w.tutar()->setText(QStringLiteral("100"));
    QVERIFY(w.tutarGirildi());
    w.vadeTarihi()->setText(bugun.addDays(30).toString(QStringLiteral("dd.MM.yyyy")));
    w.tutar()->setText(QStringLiteral("300"));
    QVERIFY(w.tutarGirildi());
    QCOMPARE(w.sonucMetni(QStringLiteral("Toplam")), QStringLiteral("400,00"));
    QCOMPARE(w.sonucMetni(QStringLiteral("Ort. Gün")), QStringLiteral("25"));
    QCOMPARE(w.sonucMetni(QStringLiteral("Ort Vade")), bugun.addDays(25).toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(w.grid()->model()->rowCount(), 2);
    QCOMPARE(w.tutar()->text(), QStringLiteral("0,00"));
    QCOMPARE(w.vadeTarihi()->text(), bugun.toString(QStringLiteral("dd.MM.yyyy")));
    QVERIFY(!w.tutarGirildi()); // 0: no row, no message
    QCOMPARE(mesaj.entries().size(), 2);

    w.temizle();
    QCOMPARE(w.grid()->model()->rowCount(), 0);
    QCOMPARE(w.sonucMetni(QStringLiteral("Toplam")), QStringLiteral("0,00"));
    QVERIFY(w.bazTarihi()->isEnabled());
}

QTEST_MAIN(TestFinans)
#include "tst_finans.moc"
