#include "DbError.h"
#include "ErrorLog.h"
#include "Messages.h"
#include "SiparisGonderim.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TfrmSiparisBilgi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using Sonuc = SiparisGonderim::Sonuc;

const QString kYetkiYok = QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..");
const QString kIsaretYok = QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");
const QString kBasarili = QStringLiteral("Sipariş Başarıyla Kaydedildi");
const QString kPos = QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.");
const QString kSube = QStringLiteral("Sipariş Merkez geçilecek eminmisiniz?");

// One submission: the session, the settings, what the server and the user answer, and
// what the submission did.
struct Kurulum {
    TProperties profile;
    TProgramUser user;
    double toplam = 1500;       // the grand total after the reload of step 1
    bool satirVar = true;
    double borc = 0;            // overdue amount
    OdemeKontrolSonucu odeme;
    int odemeNo = 0;
    std::optional<SevkBilgisi> sevk = SevkBilgisi{QStringLiteral("KARGO"), QStringLiteral("BYOK")};
    QList<bool> cevaplar;

    // What happened.
    bool yuklendi = false;
    bool bekleyenYazildi = false;
    std::optional<SiparisParametreleri> siparis;
    std::optional<SiparisParametreleri> odemeIstegi;
    double odemeTutari = -1;
    QList<QUrl> acilan;
    int sevkSoruldu = 0;

    Kurulum()
    {
        user.CariKodu = QStringLiteral("120.01");
        user.Plasiyermi = QStringLiteral("H");
        user.TerninalNo = 1;
        user.SiparisGecebilme = true;
        profile.SanalPosUrl = QStringLiteral("https://pos.example/");
        profile.SiparisLimitTutar = 2000;
        profile.SiparisLimitMesaj = QStringLiteral("Sipariş limiti altında");
        profile.KargoLimitTutar = 2000;
        profile.KargoLimitMesaj = QStringLiteral("Kargo ücreti alınacak, devam?");
        profile.FaturaMesaj = QStringLiteral("Fatura kilidi");
        profile.TumMesaj = QStringLiteral("Tüm işlemler kilitli");
        profile.Vade_AltLimit = 100;
        profile.Vade_GecmisGun = 30;
        profile.Vade_Mesaj = QStringLiteral(" Lütfen ödeyiniz.");
    }

    Sonuc gonder(RecordingMessenger &m)
    {
        for (bool c : std::as_const(cevaplar))
            m.answerNext(c);
        double gosterilen = 0; // until the reload the box still shows an old total
        SiparisGonderim g(profile, user);
        g.musteriYukle = [&] {
            yuklendi = true;
            gosterilen = toplam;
        };
        g.genelToplam = [&] { return gosterilen; };
        g.sepetSatirVar = [&] { return satirVar; };
        g.bekleyenOnayiYaz = [&] { bekleyenYazildi = true; };
        g.vadesiGecmisBorc = [&](const QString &cari, int gun) {
            return cari == user.CariKodu && gun == profile.Vade_GecmisGun ? borc : -1.0;
        };
        g.odemeKontrol = [&](const QString &, double tutar, bool) {
            if (tutar != toplam)
                throw DbError(QStringLiteral("wrong amount"));
            return odeme;
        };
        g.odemeIstekKaydet = [&](const SiparisParametreleri &p, double tutar) {
            odemeIstegi = p;
            odemeTutari = tutar;
            return odemeNo;
        };
        g.odemeSayfasiAc = [&](const QUrl &u) { acilan << u; };
        g.sevkBilgiAl = [&] {
            ++sevkSoruldu;
            return sevk;
        };
        g.siparisKaydet = [&](const SiparisParametreleri &p) { siparis = p; };
        return g.gonder(true, QStringLiteral("acil"), SevkiyatYeri{QStringLiteral("Merkez"), QStringLiteral("210"), 10});
    }
};

using Ayar = std::function<void(Kurulum &)>;

} // namespace

Q_DECLARE_METATYPE(Ayar)
Q_DECLARE_METATYPE(SiparisGonderim::Sonuc)

class TestSiparisGonderim : public QObject
{
    Q_OBJECT

    QTemporaryDir m_logDir;

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        setErrorLogPath(m_logDir.filePath(QStringLiteral("servanto.log")));
    }

    void checksRunInOrder_data()
    {
        QTest::addColumn<Ayar>("ayar");
        QTest::addColumn<Sonuc>("sonuc");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<bool>("nakliye");

        const auto satici = [](Kurulum &k) {
            k.user.Plasiyermi = QStringLiteral("E");
            k.user.PlasiyerKodu = QStringLiteral("P001");
        };
        const auto limit = [](Kurulum &k) { k.profile.SiparisLimitAktif = true; };
        const auto kargo = [](Kurulum &k) { k.user.KargoLimitAktif = true; };

        QTest::newRow("plain order") << Ayar([](Kurulum &) {}) << Sonuc::Kaydedildi << QStringList{kBasarili} << false;
        QTest::newRow("no right to order") << Ayar([](Kurulum &k) {
            k.user.SiparisGecebilme = false;
            k.profile.SiparisLimitAktif = true;
        }) << Sonuc::Durdu << QStringList{kYetkiYok} << false;
        QTest::newRow("dealer below the order limit") << Ayar(limit) << Sonuc::Durdu
                                                      << QStringList{QStringLiteral("Sipariş limiti altında")} << false;
        QTest::newRow("dealer at the order limit") << Ayar([&](Kurulum &k) {
            limit(k);
            k.toplam = 2000;
        }) << Sonuc::Kaydedildi << QStringList{kBasarili} << false;
        QTest::newRow("salesman below the order limit") << Ayar([&](Kurulum &k) {
            limit(k);
            satici(k);
        }) << Sonuc::Kaydedildi << QStringList{kBasarili} << false;
        QTest::newRow("freight, yes") << Ayar([&](Kurulum &k) {
            kargo(k);
            k.cevaplar = {true};
        }) << Sonuc::Kaydedildi << QStringList{QStringLiteral("Kargo ücreti alınacak, devam?"), kBasarili} << true;
        QTest::newRow("freight, no") << Ayar(kargo) << Sonuc::Durdu
                                     << QStringList{QStringLiteral("Kargo ücreti alınacak, devam?")} << false;
        QTest::newRow("freight limit reached") << Ayar([&](Kurulum &k) {
            kargo(k);
            k.toplam = 2500;
        }) << Sonuc::Kaydedildi << QStringList{kBasarili} << false;
        QTest::newRow("freight limit not active for the customer") << Ayar([](Kurulum &) {})
                                                                   << Sonuc::Kaydedildi << QStringList{kBasarili} << false;
        QTest::newRow("several branches, no") << Ayar([](Kurulum &k) { k.profile.IsCokluSube = true; })
                                              << Sonuc::Durdu << QStringList{kSube} << false;
        QTest::newRow("several branches, yes") << Ayar([](Kurulum &k) {
            k.profile.IsCokluSube = true;
            k.cevaplar = {true};
        }) << Sonuc::Kaydedildi << QStringList{kSube, kBasarili} << false;
        QTest::newRow("overdue debt only informs") << Ayar([](Kurulum &k) {
            k.profile.Vade_UyariSistemi = true;
            k.borc = 1234.5;
        }) << Sonuc::Kaydedildi
           << QStringList{QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 1.234,50 TL Dir. Lütfen ödeyiniz."), kBasarili}
           << false;
        QTest::newRow("overdue debt within the limit") << Ayar([](Kurulum &k) {
            k.profile.Vade_UyariSistemi = true;
            k.borc = 100;
        }) << Sonuc::Kaydedildi << QStringList{kBasarili} << false;
        QTest::newRow("B, invoice lock on") << Ayar([](Kurulum &k) {
            k.user.Durumu = QStringLiteral("B");
            k.profile.FaturaKilit = true;
            k.toplam = 0; // the lock is checked before the ticks
        }) << Sonuc::Durdu << QStringList{QStringLiteral("Fatura kilidi")} << false;
        QTest::newRow("B, invoice lock off") << Ayar([](Kurulum &k) {
            k.user.Durumu = QStringLiteral("B");
            k.profile.TumKilit = true;
        }) << Sonuc::Kaydedildi << QStringList{kBasarili} << false;
        QTest::newRow("C, full lock on") << Ayar([](Kurulum &k) {
            k.user.Durumu = QStringLiteral("C");
            k.profile.TumKilit = true;
            k.profile.FaturaKilit = true;
        }) << Sonuc::Durdu << QStringList{QStringLiteral("Tüm işlemler kilitli")} << false;
        QTest::newRow("C, full lock off") << Ayar([](Kurulum &k) {
            k.user.Durumu = QStringLiteral("C");
            k.profile.FaturaKilit = true;
        }) << Sonuc::Kaydedildi << QStringList{kBasarili} << false;
        QTest::newRow("nothing ticked") << Ayar([](Kurulum &k) { k.toplam = 0; }) << Sonuc::Durdu
                                        << QStringList{kIsaretYok} << false;
        QTest::newRow("payment required, number 0") << Ayar([](Kurulum &k) {
            k.odeme = {true, 1200};
        }) << Sonuc::OdemeyeYonlendirildi << QStringList{} << false;
        QTest::newRow("payment required, number 57") << Ayar([](Kurulum &k) {
            k.odeme = {true, 1200};
            k.odemeNo = 57;
        }) << Sonuc::OdemeyeYonlendirildi << QStringList{kPos} << false;
        QTest::newRow("payment with freight") << Ayar([&](Kurulum &k) {
            kargo(k);
            k.cevaplar = {true};
            k.odeme = {true, 1550};
            k.odemeNo = 8;
        }) << Sonuc::OdemeyeYonlendirildi << QStringList{QStringLiteral("Kargo ücreti alınacak, devam?"), kPos} << true;
        QTest::newRow("shipping dialog not confirmed") << Ayar([](Kurulum &k) { k.sevk.reset(); }) << Sonuc::Durdu
                                                       << QStringList{} << false;
        QTest::newRow("basket without rows") << Ayar([](Kurulum &k) { k.satirVar = false; }) << Sonuc::Durdu
                                             << QStringList{} << false;
    }
    void checksRunInOrder()
    {
        QFETCH(Ayar, ayar);
        QFETCH(Sonuc, sonuc);
        QFETCH(QStringList, mesajlar);
        QFETCH(bool, nakliye);
        RecordingMessenger m;
        Kurulum k;
        ayar(k);
        QCOMPARE(k.gonder(m), sonuc);
        QCOMPARE(m.texts(), mesajlar);
        QVERIFY(k.yuklendi);

        QCOMPARE(k.siparis.has_value(), sonuc == Sonuc::Kaydedildi);
        QCOMPARE(k.odemeIstegi.has_value(), sonuc == Sonuc::OdemeyeYonlendirildi);
        // The dialog is asked for only on the order path.
        QCOMPARE(k.sevkSoruldu > 0, sonuc == Sonuc::Kaydedildi || !k.sevk);
        const std::optional<SiparisParametreleri> &p = k.siparis ? k.siparis : k.odemeIstegi;
        if (p) {
            QVERIFY(k.bekleyenYazildi);
            QCOMPARE(p->nakliye, nakliye);
            QCOMPARE(p->oturum.cariKodu, QStringLiteral("120.01"));
            QCOMPARE(p->gonderenId, k.user.isSalesman() ? QStringLiteral("P001") : QStringLiteral("120.01"));
            QCOMPARE(p->siparisNot, QStringLiteral("acil"));
            QVERIFY(p->tumu);
            QCOMPARE(p->subeKodu, QStringLiteral("2"));
            QCOMPARE(p->depoKodu, 10);
        }
        if (k.odemeIstegi) {
            QCOMPARE(k.odemeTutari, k.odeme.tutar);
            QVERIFY(k.odemeIstegi->sevkTipi.isEmpty());
            QVERIFY(k.odemeIstegi->sevkFirma.isEmpty());
            const QList<QUrl> beklenen = k.odemeNo ? QList<QUrl>{QUrl(QStringLiteral(
                                                        "https://pos.example/Home/IndexNewLite?SiparisOnNo=%1").arg(k.odemeNo))}
                                                    : QList<QUrl>{};
            QCOMPARE(k.acilan, beklenen);
        } else {
            QVERIFY(k.acilan.isEmpty());
        }
    }

    void balanceTrackingChoiceIsSentOnlyWhenOn_data()
    {
        QTest::addColumn<bool>("bakiyeTakibi");
        QTest::addColumn<QString>("sevkTipi");
        QTest::newRow("on") << true << QStringLiteral("BYOK");
        QTest::newRow("off") << false << QString();
    }
    void balanceTrackingChoiceIsSentOnlyWhenOn()
    {
        QFETCH(bool, bakiyeTakibi);
        QFETCH(QString, sevkTipi);
        RecordingMessenger m;
        Kurulum k;
        k.profile.BakiyeTakibi = bakiyeTakibi;
        QCOMPARE(k.gonder(m), Sonuc::Kaydedildi);
        QCOMPARE(k.siparis->sevkTipi, sevkTipi);
        QCOMPARE(k.siparis->sevkFirma, QStringLiteral("KARGO"));
    }

    void aFailingOrderCallIsReportedAndNothingElse()
    {
        RecordingMessenger m;
        Kurulum k;
        SiparisGonderim g(k.profile, k.user);
        g.genelToplam = [] { return 10.0; };
        g.sepetSatirVar = [] { return true; };
        g.odemeKontrol = [](const QString &, double, bool) { return OdemeKontrolSonucu{}; };
        g.sevkBilgiAl = [] { return std::optional<SevkBilgisi>(SevkBilgisi{QStringLiteral("KARGO"), {}}); };
        g.siparisKaydet = [](const SiparisParametreleri &) { throw DbError(QStringLiteral("deadlock")); };
        QCOMPARE(g.gonder(false, QStringLiteral("not"), std::nullopt), Sonuc::Kaydedilemedi);
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Sipariş Kaydedilemedi")});
        QCOMPARE(m.entries().first().kind, MessageKind::Attention);
        // The reason the user is not shown is kept in the error log.
        QFile log(errorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("deadlock")));
        // Without a shipping place the branch and warehouse are sent empty.
        QCOMPARE(g.sonParametreler().subeKodu, QString());
        QCOMPARE(g.sonParametreler().depoKodu, 0);
    }

    // ------------------------------------------------------------ shipping dialog

    void shippingDialogRefusesItsFirstRow()
    {
        RecordingMessenger m;
        const ResultSet rows{{QStringLiteral("SEVK_TIPI"), QStringLiteral("SEVK_ACIKLAMA"), QStringLiteral("SEVK_DETAY")},
                             {{QStringLiteral("SEÇİNİZ"), QString(), QString()},
                              {QStringLiteral("ARAS KARGO"), QStringLiteral("Ücretsiz"), QStringLiteral("12.12.2026")},
                              {QStringLiteral("MNG"), QStringLiteral("Alıcı öder"), QStringLiteral("01.12.2026")}}};
        TfrmSiparisBilgi d(rows, false, nullptr);
        QCOMPARE(d.windowTitle(), QStringLiteral("Sipariş Bilgi"));
        QVERIFY(d.findChild<QGroupBox *>(QStringLiteral("grpBakiyeTakibi"))->isHidden());
        auto *tip = d.findChild<QComboBox *>(QStringLiteral("cmbSevkTipi"));
        auto *tamam = d.findChild<QPushButton *>(QStringLiteral("btnTamam"));
        d.show();
        tamam->click();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Lüften Sevk Şeklini seçiniz...")});
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));

        tip->setCurrentIndex(2);
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("edtSonSiparis"))->text(), QStringLiteral("01.12.2026"));
        QCOMPARE(d.findChild<QPlainTextEdit *>(QStringLiteral("memAciklama"))->toPlainText(), QStringLiteral("Alıcı öder"));
        tamam->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.sevkTipi(), QStringLiteral("MNG"));
        QCOMPARE(d.bakiyeTakibi(), QString());
    }

    void shippingDialogTakesTypedTextWithoutRows()
    {
        RecordingMessenger m;
        TfrmSiparisBilgi d(ResultSet{{QStringLiteral("SEVK_TIPI")}, {}}, true, nullptr);
        auto *tip = d.findChild<QComboBox *>(QStringLiteral("cmbSevkTipi"));
        auto *bakiye = d.findChild<QComboBox *>(QStringLiteral("cmbBakiyeTakibi"));
        QVERIFY(!d.findChild<QGroupBox *>(QStringLiteral("grpBakiyeTakibi"))->isHidden());
        QVERIFY(tip->isEditable());
        d.show();
        d.findChild<QPushButton *>(QStringLiteral("btnTamam"))->click();
        QCOMPARE(m.texts(), QStringList{QStringLiteral("Lüften Sevk Şeklini seçiniz...")});
        tip->setEditText(QStringLiteral("Kendi aracımız"));
        bakiye->setCurrentIndex(1);
        d.findChild<QPushButton *>(QStringLiteral("btnTamam"))->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.sevkTipi(), QStringLiteral("Kendi aracımız"));
        QCOMPARE(d.bakiyeTakibi(), QStringLiteral("BYOK"));
    }
};

QTEST_MAIN(TestSiparisGonderim)
#include "tst_siparisgonderim.moc"
