#include "AramaGridAynasi.h"
#include "AramaSonucModel.h"
#include "DbError.h"
#include "ErrorHandler.h"
#include "KolonDuzeni.h"
#include "Messages.h"
#include "SepeteUrunEkle.h"
#include "SiparisEkleKurallari.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TStokBilgi.h"
#include "TestDatabase.h"
#include "TfrmAramaSayfasi.h"
#include "TfrmHata.h"
#include "TfrmSiparisEkle.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <functional>

using namespace SiparisEkleKurallari;

namespace {

// A basket row as the table holds it.
struct Satir {
    qint64 inckeyno = 0;
    double miktar = 0;
    QString plasiyermi;
    QString plasiyerKodu;
    int terminal = 0;
    double cepIsk = 0;
    QString kayitId;
    QString spNot;
    double ozelFiyat = 0;
};

// The add routine on a fresh central database with a few items. The dialog runs through a
// script instead of a modal loop; the messenger answers the questions.
struct Ekleme {
    RecordingMessenger mesajlar;
    TestDatabase db;
    TProgramUser user;
    TStokBilgi stok;
    SiparisEkleAyarlari ayarlar;
    AramaGridAynasi grid;
    std::function<void(TfrmSiparisEkle &)> betik;
    bool acildi = false;
    QStringList hatalar;

    Ekleme()
    {
        musteri();
        grid.listeFiyat = grid.netFiyat = grid.kdvliNetFiyat = true;
        grid.depoBaslik = QStringLiteral("Stok Durumu");
        exec(QStringLiteral(
            "INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, OLCU_BR1, BR1_PAYDA, BR2_PAYDA, SATIS_FIAT1, KDV_ORANI, "
            "ISKONTO_KISIT) VALUES "
            "('SIFIR', 'FİYATSIZ PARÇA', 'ADET', 1, 1, 0, 20, 0), "
            "('MIN5', 'BUJİ', 'ADET', 5, 1, 40, 20, 0), "
            "('KOLI10', 'YAĞ FİLTRESİ', 'ADET', 1, 10, 120, 20, 0), "
            "('NET100', 'FREN BALATASI', 'TAKIM', 1, 1, 100, 20, 20), "
            "('KISIT15', 'AMORTİSÖR', 'ADET', 1, 1, 100, 20, 15)"));
        setErrorWindowPresenter([this](TfrmHata &w) { hatalar << w.fHata; });
    }
    ~Ekleme() { setErrorWindowPresenter({}); }

    void musteri(bool plasiyer = false, const QString &plasiyerKodu = QStringLiteral("P01"), int terminal = 1)
    {
        user.CariKodu = QStringLiteral("120.01");
        user.Plasiyermi = plasiyer ? QStringLiteral("E") : QStringLiteral("H");
        user.PlasiyerKodu = plasiyer ? plasiyerKodu : QString();
        user.KullaniciKodu = plasiyer ? plasiyerKodu : QStringLiteral("120.01");
        user.TerninalNo = terminal;
    }

    // The dealer's row of NET100 (3, 5 % pocket discount, note "acil", special price 80), and
    // salesman P02 on terminal 7, who may give both, at it.
    void mevcutSatirVeSatisci()
    {
        exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                            "cep_isk, kayit_id, sp_not, OZELFIYAT) VALUES "
                            "('120.01', 'NET100', 3, 'H', '', 1, 5, '120.01', 'acil', 80)"));
        musteri(true, QStringLiteral("P02"), 7);
        user.CepIsk = true;
        user.IsOzelFiyat = true;
    }

    void exec(const QString &sql)
    {
        Statement q(db.connection(), sql);
        q.exec();
    }

    bool ekle(const QString &kod, const QString &kaynak = QStringLiteral("liste"))
    {
        TSepeteEkleme e(db.connection(), user, stok, ayarlar, grid, [this](QDialog &d) {
            acildi = true;
            d.show();
            d.activateWindow();
            if (!QTest::qWaitForWindowActive(&d))
                qWarning("the dialog did not become active");
            if (betik)
                betik(static_cast<TfrmSiparisEkle &>(d));
            return d.result();
        });
        return e.SepeteUrunEkle(kod, kaynak);
    }

    QList<Satir> satirlar()
    {
        Statement q(db.connection(), QStringLiteral("SELECT inckeyno, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                                                    "cep_isk, kayit_id, sp_not, OZELFIYAT FROM tb_sepet ORDER BY inckeyno"));
        q.open();
        QList<Satir> out;
        for (q.first(); !q.eof(); q.next())
            out.append({q.bigInteger(QStringLiteral("inckeyno")), q.number(QStringLiteral("miktar")),
                        q.text(QStringLiteral("plasiyermi")), q.text(QStringLiteral("plasiyer_kodu")),
                        q.integer(QStringLiteral("terminal_no")), q.number(QStringLiteral("cep_isk")),
                        q.text(QStringLiteral("kayit_id")), q.text(QStringLiteral("sp_not")),
                        q.number(QStringLiteral("OZELFIYAT"))});
        return out;
    }
};

template<class T>
T *c(QWidget &w, const char *name)
{
    T *x = w.findChild<T *>(QLatin1String(name));
    if (!x)
        qFatal("%s bulunamadı", name);
    return x;
}

// Types a quantity as a user does: select all, type, and press the add button.
void miktarGir(TfrmSiparisEkle &d, const QString &metin)
{
    QLineEdit *m = c<QLineEdit>(d, "numMiktar");
    m->selectAll();
    QTest::keyClick(m, Qt::Key_Delete);
    QTest::keyClicks(m, metin);
}

void ekle(TfrmSiparisEkle &d)
{
    QTest::mouseClick(c<QPushButton>(d, "btnSepeteEkle"), Qt::LeftButton);
}

// The dialog is still open, ready for another try.
void acikKaldi(TfrmSiparisEkle &d)
{
    QVERIFY(d.isVisible());
    QVERIFY(!d.yazildi());
    QVERIFY(c<QPushButton>(d, "btnSepeteEkle")->isEnabled());
    QCOMPARE(d.focusWidget(), c<QLineEdit>(d, "numMiktar"));
}

} // namespace

class TestSiparisEkle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void sifirFiyatDialogAcmaz_data();
    void sifirFiyatDialogAcmaz();
    void sorular_data();
    void sorular();
    void minimumKati();
    void koliTamamlama_data();
    void koliTamamlama();
    void mevcutSatirGuncellenir_data();
    void mevcutSatirGuncellenir();
    void silinenSatirSorulur_data();
    void silinenSatirSorulur();
    void aradaEklenenSatiraEklenir();
    void fiyatIskontoyuBelirler();
    void iskontoKisiti_data();
    void iskontoKisiti();
    void hataliGirisYazmaz_data();
    void hataliGirisYazmaz();
    void notVeIskontoSinirlari();
    void klavyeIleEkleVeVazgec();
    void yazmaHatasiDialogAcikKalir();
    void gridAynasi();
};

// An item without a price, or one the server does not know (after another item was read),
// never opens the dialog.
void TestSiparisEkle::sifirFiyatDialogAcmaz_data()
{
    QTest::addColumn<QString>("kod");
    QTest::newRow("price 0") << "SIFIR";
    QTest::newRow("unknown item") << "YOK-BOYLE";
}

void TestSiparisEkle::sifirFiyatDialogAcmaz()
{
    QFETCH(QString, kod);
    Ekleme e;
    e.stok.StokKodu = QStringLiteral("NET100"); // the item read before
    e.stok.BilgiGetir(e.db.connection(), e.user.CariKodu);
    QCOMPARE(e.stok.ListeFiat, 100.0);
    QVERIFY(!e.ekle(kod));
    QVERIFY(!e.acildi);
    QCOMPARE(e.mesajlar.texts(), QStringList{TSepeteEkleme::sifirFiyatMesaji()});
    QCOMPARE(e.mesajlar.entries().first().kind, MessageKind::Attention);
    QVERIFY(e.satirlar().isEmpty());
}

// The item's warning and the open-order question come before the dialog; "Hayır" stops.
void TestSiparisEkle::sorular_data()
{
    QTest::addColumn<bool>("uyari");
    QTest::addColumn<bool>("bekleyen");
    QTest::addColumn<bool>("cevap");
    QTest::newRow("warning no") << true << false << false;
    QTest::newRow("warning yes") << true << false << true;
    QTest::newRow("open order no") << false << true << false;
    QTest::newRow("open order yes") << false << true << true;
}

void TestSiparisEkle::sorular()
{
    QFETCH(bool, uyari);
    QFETCH(bool, bekleyen);
    QFETCH(bool, cevap);
    Ekleme e;
    if (uyari)
        e.exec(QStringLiteral("UPDATE tb_stoksabit SET UYARI = 'Bu ürün sadece takım satılır.' WHERE STOK_KODU = 'MIN5'"));
    if (bekleyen) {
        e.ayarlar.siparisUyarisi = true;
        e.exec(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis) VALUES (7, '120.01', 'H')"));
        e.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar) VALUES (7, 'MIN5', 1250)"));
    }
    e.mesajlar.answerNext(cevap);
    e.betik = [](TfrmSiparisEkle &d) { d.reject(); };
    QVERIFY(!e.ekle(QStringLiteral("MIN5")));
    QCOMPARE(e.acildi, cevap);
    const QString soru = uyari ? QStringLiteral("Bu ürün sadece takım satılır.")
                               : QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede 1250 adet bulunmakta. "
                                                "Tekrar sipariş geçmek istiyormusunuz...");
    QCOMPARE(e.mesajlar.texts(), QStringList{soru});
    QVERIFY(e.mesajlar.entries().first().question);
}

void TestSiparisEkle::minimumKati()
{
    Ekleme e;
    e.betik = [&e](TfrmSiparisEkle &d) {
        QCOMPARE(c<QLineEdit>(d, "numMinSiparis")->text(), QStringLiteral("5"));
        miktarGir(d, QStringLiteral("12"));
        ekle(d);
        acikKaldi(d);
        QCOMPARE(e.mesajlar.texts(), QStringList{minimumKatMesaji()});
        QVERIFY(e.satirlar().isEmpty());
        miktarGir(d, QStringLiteral("15"));
        ekle(d);
        QVERIFY(!d.isVisible());
    };
    QVERIFY(e.ekle(QStringLiteral("MIN5")));
    const QList<Satir> s = e.satirlar();
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].miktar, 15.0);
    QCOMPARE(s[0].kayitId, QStringLiteral("120.01"));
    QCOMPARE(s[0].plasiyermi, QStringLiteral("H"));
    QCOMPARE(s[0].terminal, 1);
}

void TestSiparisEkle::koliTamamlama_data()
{
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<bool>("cevap");
    QTest::addColumn<bool>("sorar");
    QTest::addColumn<double>("yazilan");
    QTest::newRow("13 yes") << "13" << true << true << 20.0;
    QTest::newRow("13 no") << "13" << false << true << 13.0;
    QTest::newRow("4 no question") << "4" << true << false << 4.0;
    QTest::newRow("10 no question") << "10" << true << false << 10.0;
}

void TestSiparisEkle::koliTamamlama()
{
    QFETCH(QString, miktar);
    QFETCH(bool, cevap);
    QFETCH(bool, sorar);
    QFETCH(double, yazilan);
    Ekleme e;
    e.mesajlar.answerNext(cevap);
    e.betik = [&](TfrmSiparisEkle &d) {
        QVERIFY(c<QWidget>(d, "pnlKoli")->isVisible());
        QCOMPARE(c<QLineEdit>(d, "numKoli")->text(), QStringLiteral("10"));
        miktarGir(d, miktar);
        ekle(d);
    };
    QVERIFY(e.ekle(QStringLiteral("KOLI10")));
    QCOMPARE(e.mesajlar.texts(),
             sorar ? QStringList{QStringLiteral("Ürünün Kolisi 10 ADET Koliye tamamlamak istermisiniz..")} : QStringList{});
    QCOMPARE(e.satirlar().size(), 1);
    QCOMPARE(e.satirlar()[0].miktar, yazilan);
}

// A row written by the customer's own terminal is changed by a salesman: the dialog shows it,
// the row is updated in place and passes to the salesman's scope.
void TestSiparisEkle::mevcutSatirGuncellenir_data()
{
    QTest::addColumn<QString>("kaynak");
    QTest::addColumn<QStringList>("mesajlar");
    QTest::newRow("liste") << "liste"
                           << QStringList{QStringLiteral("Bu ürün 120.01 kullanıcı tarafından 3 adet eklenmiş değiştirmek üzeresiniz..")};
    QTest::newRow("sepet") << "sepet" << QStringList{};
}

void TestSiparisEkle::mevcutSatirGuncellenir()
{
    QFETCH(QString, kaynak);
    QFETCH(QStringList, mesajlar);
    Ekleme e;
    e.mevcutSatirVeSatisci();
    e.betik = [&e, &mesajlar](TfrmSiparisEkle &d) {
        QCOMPARE(e.mesajlar.texts(), mesajlar);
        QCOMPARE(c<QLabel>(d, "lblSepet")->text(), QStringLiteral("Siparişi Güncelle"));
        QCOMPARE(c<QPushButton>(d, "btnSepeteEkle")->text(), QStringLiteral("Sepeti Güncelle"));
        QCOMPARE(c<QLineEdit>(d, "numMiktar")->text(), QStringLiteral("3"));
        QVERIFY(c<QLineEdit>(d, "numMiktar")->styleSheet().contains(QLatin1String("white")));
        QVERIFY(c<QLineEdit>(d, "edtNot")->isVisible());
        QCOMPARE(c<QLineEdit>(d, "edtNot")->text(), QStringLiteral("acil"));
        QVERIFY(c<QLineEdit>(d, "numCepIsk")->isVisible());
        QCOMPARE(c<QLineEdit>(d, "numCepIsk")->text(), QStringLiteral("5,00"));
        QCOMPARE(c<QLineEdit>(d, "numFiyat")->text(), QStringLiteral("95,00 TL"));
        QVERIFY(c<QLineEdit>(d, "numOzelFiyat")->isVisible());
        QCOMPARE(c<QLineEdit>(d, "numOzelFiyat")->text(), QStringLiteral("80,00 TL"));
        miktarGir(d, QStringLiteral("6"));
        ekle(d);
    };
    QVERIFY(e.ekle(QStringLiteral("NET100"), kaynak));
    const QList<Satir> s = e.satirlar();
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].miktar, 6.0);
    QCOMPARE(s[0].plasiyermi, QStringLiteral("E"));
    QCOMPARE(s[0].plasiyerKodu, QStringLiteral("P02"));
    QCOMPARE(s[0].terminal, 7);
    QCOMPARE(s[0].kayitId, QStringLiteral("P02"));
    QCOMPARE(s[0].spNot, QStringLiteral("acil"));
    QCOMPARE(s[0].cepIsk, 5.0);
    QCOMPARE(s[0].ozelFiyat, 80.0);
}

// The row was ordered from another terminal while the dialog was open: the update finds
// no row. The user is told and asked; "Evet" adds the typed values as a new row.
void TestSiparisEkle::silinenSatirSorulur_data()
{
    QTest::addColumn<bool>("evet");
    QTest::newRow("Evet adds it anew") << true;
    QTest::newRow("Hayır writes nothing") << false;
}

void TestSiparisEkle::silinenSatirSorulur()
{
    QFETCH(bool, evet);
    Ekleme e;
    e.mevcutSatirVeSatisci();
    bool kapandi = false;
    e.betik = [&](TfrmSiparisEkle &d) {
        e.exec(QStringLiteral("DELETE FROM tb_sepet")); // ordered elsewhere meanwhile
        miktarGir(d, QStringLiteral("6"));
        e.mesajlar.answerNext(evet);
        ekle(d);
        kapandi = !d.isVisible();
    };
    QCOMPARE(e.ekle(QStringLiteral("NET100"), QStringLiteral("sepet")), evet);
    QVERIFY(kapandi);
    QCOMPARE(e.mesajlar.texts(), (QStringList{sepetSatiriYokMesaji(), sepeteYenidenEkleSorusu()}));
    QCOMPARE(e.mesajlar.entries()[0].kind, MessageKind::Attention);
    QVERIFY(!e.mesajlar.entries()[0].question);
    QVERIFY(e.mesajlar.entries()[1].question);
    const QList<Satir> s = e.satirlar();
    if (!evet) {
        QVERIFY(s.isEmpty());
        return;
    }
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].miktar, 6.0);
    QCOMPARE(s[0].spNot, QStringLiteral("acil"));
    QCOMPARE(s[0].cepIsk, 5.0);
    QCOMPARE(s[0].ozelFiyat, 80.0);
    QCOMPARE(s[0].kayitId, QStringLiteral("P02"));
    QCOMPARE(s[0].terminal, 7);
}

// The dialog opened for a new item, and another terminal added the item meanwhile: the
// basket keeps one row, holding both quantities, and the user is told.
void TestSiparisEkle::aradaEklenenSatiraEklenir()
{
    Ekleme e;
    e.betik = [&](TfrmSiparisEkle &d) {
        QCOMPARE(c<QLabel>(d, "lblSepet")->text(), QStringLiteral("Sepete Ürün Ekleme"));
        e.exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                              "kayit_id) VALUES ('120.01', 'NET100', 4, 'H', '', 2, '120.01')"));
        miktarGir(d, QStringLiteral("3"));
        ekle(d);
    };
    QVERIFY(e.ekle(QStringLiteral("NET100")));
    const QList<Satir> s = e.satirlar();
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].miktar, 7.0);
    QCOMPARE(s[0].terminal, 1);
    QCOMPARE(e.mesajlar.texts(), QStringList{sepetBirlestirildiMesaji(7)});
    QCOMPARE(e.mesajlar.entries()[0].kind, MessageKind::Attention);
}

void TestSiparisEkle::fiyatIskontoyuBelirler()
{
    Ekleme e;
    e.musteri(true);
    e.user.CepIsk = true;
    e.betik = [](TfrmSiparisEkle &d) {
        QCOMPARE(c<QLabel>(d, "lblStok")->text(), QStringLiteral("Stok Kodu  : (20)"));
        QCOMPARE(c<QLineEdit>(d, "numNetFiat")->text(), QStringLiteral("100,00 TL"));
        QLineEdit *fiyat = c<QLineEdit>(d, "numFiyat");
        QVERIFY(fiyat->isVisible());
        fiyat->setFocus();
        fiyat->selectAll();
        QTest::keyClicks(fiyat, QStringLiteral("90"));
        QTest::keyClick(fiyat, Qt::Key_Tab);
        QCOMPARE(c<QLineEdit>(d, "numCepIsk")->text(), QStringLiteral("10,00"));
        QCOMPARE(fiyat->text(), QStringLiteral("90,00 TL"));
        miktarGir(d, QStringLiteral("2"));
        ekle(d);
    };
    QVERIFY(e.ekle(QStringLiteral("NET100")));
    QCOMPARE(e.satirlar().size(), 1);
    QCOMPARE(e.satirlar()[0].cepIsk, 10.0);
}

void TestSiparisEkle::iskontoKisiti_data()
{
    QTest::addColumn<bool>("kisitli");
    QTest::newRow("capped session") << true;
    QTest::newRow("free session") << false;
}

void TestSiparisEkle::iskontoKisiti()
{
    QFETCH(bool, kisitli);
    Ekleme e;
    e.musteri(true);
    e.user.CepIsk = true;
    e.user.CepIskKisit = kisitli;
    e.betik = [&](TfrmSiparisEkle &d) {
        QLineEdit *cep = c<QLineEdit>(d, "numCepIsk");
        cep->setFocus();
        cep->selectAll();
        QTest::keyClicks(cep, QStringLiteral("15,5"));
        QTest::keyClick(cep, Qt::Key_Tab);
        QCOMPARE(c<QLineEdit>(d, "numFiyat")->text(), QStringLiteral("84,50 TL"));
        miktarGir(d, QStringLiteral("1"));
        ekle(d);
        if (kisitli) {
            acikKaldi(d);
            d.reject();
        }
    };
    QCOMPARE(e.ekle(QStringLiteral("KISIT15")), !kisitli);
    if (kisitli) {
        QCOMPARE(e.mesajlar.texts(), QStringList{QStringLiteral("En Fazla Yapabileceğiniz iskonto 15 dır.")});
        QVERIFY(e.satirlar().isEmpty());
    } else {
        QVERIFY(e.mesajlar.texts().isEmpty());
        QCOMPARE(e.satirlar()[0].cepIsk, 15.5);
    }
}

void TestSiparisEkle::hataliGirisYazmaz_data()
{
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<bool>("mesajli");
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("negative") << "-3" << false;
    QTest::newRow("fraction") << "2,5" << true;
    QTest::newRow("beyond 32 bits") << "2147483648" << true;
    QTest::newRow("text") << "onbeş" << true;
}

// Typed or pasted, a bad quantity never writes and never closes the dialog.
void TestSiparisEkle::hataliGirisYazmaz()
{
    QFETCH(QString, miktar);
    QFETCH(bool, mesajli);
    Ekleme e;
    e.betik = [&](TfrmSiparisEkle &d) {
        c<QLineEdit>(d, "numMiktar")->setText(miktar); // pasted: past the typing filter
        ekle(d);
        acikKaldi(d);
        d.reject();
    };
    QVERIFY(!e.ekle(QStringLiteral("KOLI10")));
    QCOMPARE(e.mesajlar.texts(), mesajli ? QStringList{miktarGecersizMesaji()} : QStringList{});
    QVERIFY(e.satirlar().isEmpty());
}

void TestSiparisEkle::notVeIskontoSinirlari()
{
    Ekleme e;
    e.musteri(true);
    e.user.CepIsk = true;
    e.betik = [&e](TfrmSiparisEkle &d) {
        QLineEdit *not_ = c<QLineEdit>(d, "edtNot");
        QTest::keyClicks(not_, QStringLiteral("Carsamba gunu ogleden once teslim edilmeli"));
        QCOMPARE(not_->text(), QStringLiteral("Carsamba gunu ogleden once teslim e"));
        QCOMPARE(not_->text().size(), NotUzunlugu);
        QLineEdit *cep = c<QLineEdit>(d, "numCepIsk");
        cep->setFocus();
        cep->selectAll();
        QTest::keyClicks(cep, QStringLiteral("150"));
        QTest::keyClick(cep, Qt::Key_Tab);
        QCOMPARE(e.mesajlar.texts(), QStringList{iskontoAralikMesaji()});
        QCOMPARE(cep->text(), QStringLiteral("0,00"));
        miktarGir(d, QStringLiteral("1"));
        ekle(d);
    };
    QVERIFY(e.ekle(QStringLiteral("NET100")));
    QCOMPARE(e.satirlar()[0].cepIsk, 0.0);
    QCOMPARE(e.satirlar()[0].spNot, QStringLiteral("Carsamba gunu ogleden once teslim e"));
}

void TestSiparisEkle::klavyeIleEkleVeVazgec()
{
    Ekleme e;
    e.ayarlar.minSiparisGelsin = true;
    e.betik = [](TfrmSiparisEkle &d) {
        QLineEdit *m = c<QLineEdit>(d, "numMiktar");
        QCOMPARE(m->text(), QStringLiteral("5"));
        QCOMPARE(m->selectedText(), QStringLiteral("5"));
        QTest::keyClick(m, Qt::Key_Escape);
    };
    QVERIFY(!e.ekle(QStringLiteral("MIN5")));
    QVERIFY(e.satirlar().isEmpty());

    e.betik = [](TfrmSiparisEkle &d) {
        QLineEdit *m = c<QLineEdit>(d, "numMiktar");
        QTest::keyClicks(m, QStringLiteral("10"));
        QTest::keyClick(m, Qt::Key_Return);
    };
    QVERIFY(e.ekle(QStringLiteral("MIN5")));
    QCOMPARE(e.satirlar().size(), 1);
    QCOMPARE(e.satirlar()[0].miktar, 10.0);
}

void TestSiparisEkle::yazmaHatasiDialogAcikKalir()
{
    Ekleme e;
    // The engine's own statement, past the T-SQL rewrite: the insert fails inside the database.
    const auto motor = [&e](const char *sql) { QVERIFY(QSqlQuery(e.db.connection().database()).exec(QLatin1String(sql))); };
    e.betik = [&e, &motor](TfrmSiparisEkle &d) {
        motor("CREATE TRIGGER sepet_dolu BEFORE INSERT ON tb_sepet BEGIN SELECT RAISE(ABORT, 'sepet kilitli'); END");
        miktarGir(d, QStringLiteral("3"));
        ekle(d);
        acikKaldi(d);
        QCOMPARE(e.hatalar.size(), 1);
        QVERIFY(e.hatalar[0].contains(QLatin1String("sepet kilitli")));
        QVERIFY(e.hatalar[0].contains(DbError::notSavedText()));
        motor("DROP TRIGGER sepet_dolu");
        ekle(d);
    };
    QVERIFY(e.ekle(QStringLiteral("NET100")));
    QCOMPARE(e.satirlar().size(), 1);
}

// The dialog shows what the search grid shows, read from the grid itself.
void TestSiparisEkle::gridAynasi()
{
    Ekleme e;
    TProperties profile;
    profile.StokDurum = 3;
    profile.StokDurumCaption1 = QStringLiteral("Ankara");
    TfrmAramaSayfasi sayfa(e.db.connection(), e.user, profile);
    sayfa.sabitBasliklariUygula();
    KolonDuzeni duzen;
    duzen.kayitVar = true;
    for (const char *kl : {"kl_liste_fiyati", "kl_kdv_dahil_net_maliyet", "kl_stok_durumu", "kl_tedarikcidurum"})
        duzen.deger.insert(QLatin1String(kl), 1);
    duzen.deger.insert(QStringLiteral("kl_net_maliyet"), 2);
    sayfa.kolonDuzeniUygula(duzen, false, false);
    const AramaGridAynasi a = AramaGridAynasi::of(sayfa);
    QVERIFY(a.listeFiyat && !a.netFiyat && a.kdvliNetFiyat && a.depo1 && a.depo2 && a.fabrika);
    QCOMPARE(a.depoBaslik, QStringLiteral("Stok Durumu"));
    QCOMPARE(a.depo1Baslik, QStringLiteral("Ankara"));
    QCOMPARE(a.fabrikaBaslik, QStringLiteral("Fabrika Stok"));

    e.grid = a;
    e.grid.depo2 = false;
    e.exec(QStringLiteral("UPDATE tb_stoksabit SET TEDARIKCI_STOK = 1 WHERE STOK_KODU = 'NET100'"));
    e.betik = [](TfrmSiparisEkle &d) {
        QVERIFY(c<QLineEdit>(d, "numListeFiat")->isVisible());
        QVERIFY(!c<QLineEdit>(d, "numNetFiat")->isVisible());
        QVERIFY(!c<QLabel>(d, "lblNetFiat")->isVisible());
        QVERIFY(c<QLineEdit>(d, "numKDVliNetFiyat")->isVisible());
        QVERIFY(c<QComboBox>(d, "cmbDurum1")->isVisible());
        QCOMPARE(c<QLabel>(d, "pnlDepo1")->text(), QStringLiteral("Ankara"));
        QVERIFY(!c<QComboBox>(d, "cmbDurum2")->isVisible());
        QVERIFY(!c<QLabel>(d, "pnlDepo2")->isVisible());
        QVERIFY(c<QComboBox>(d, "cmbDurumFabrika")->isVisible());
        QCOMPARE(c<QLabel>(d, "PnlFabrika")->text(), QStringLiteral("Fabrika Stok"));
        QVERIFY(!c<QLineEdit>(d, "edtNot")->isVisible()); // a customer without ISKALEMNOT
        QVERIFY(!c<QLineEdit>(d, "numCepIsk")->isVisible());
        QVERIFY(!c<QLineEdit>(d, "numOzelFiyat")->isVisible());
        d.reject();
    };
    QVERIFY(!e.ekle(QStringLiteral("NET100")));
}

QTEST_MAIN(TestSiparisEkle)
#include "tst_siparisekle.moc"
