#include "LoginFixture.h"

#include "ConnectionText.h"
#include "DbError.h"
#include "Login.h"
#include "ProgramEncoding.h"
#include "Statement.h"
#include "TDataListeModul.h"
#include "TProgramUser.h"
#include "TProperties.h"

#include <QTcpServer>
#include <QtTest>

using fixture::LoginFixture;

namespace {

// One sign-in with the installation as the fixture has it now.
int login(TProgramUser &user, const QString &code, const QString &password, int mode)
{
    TProperties profile;
    TDataListeModul data(profile);
    return KullaniciGirisTest(data, profile, user, code, password, mode);
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passwordDigestOfWindows1254Bytes_data()
    {
        // Expected digests computed independently: printf '%s' TEXT | iconv -t cp1254 | md5sum
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("digest");
        QTest::newRow("şifre") << QStringLiteral("şifre") << QStringLiteral("D4DD79D98929717F0907E7057938D6B8");
        QTest::newRow("turkish letters") << QStringLiteral("İĞÜŞÖÇığüşöç") << QStringLiteral("ED619A39A2F557F69EBA9EE83B05679F");
        QTest::newRow("code page's own 0x80-0x9f") << QStringLiteral("€50‰") << QStringLiteral("FBA17A0F3F214D43C7BBE34CCBA6C74E");
        QTest::newRow("rfc 1321 abc") << QStringLiteral("abc") << QStringLiteral("900150983CD24FB0D6963F7D28E17F72");
        QTest::newRow("empty") << QString() << QStringLiteral("D41D8CD98F00B204E9800998ECF8427E");
    }
    void passwordDigestOfWindows1254Bytes()
    {
        QFETCH(QString, password);
        QFETCH(QString, digest);
        QCOMPARE(passwordDigest(password), digest);
    }

    void unrepresentableCharactersBecomeQuestionMarks()
    {
        // Latin-1's Þ and ý share their bytes with Ş and ı in 1254, so they cannot be kept.
        QCOMPARE(windows1254Bytes(QStringLiteral("Þý€ж")), QByteArray("??\x80?"));
    }

    void loginCodes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        const int bayi = GirisModuMusteri;
        const int pls = GirisModuPlasiyer;
        QTest::newRow("dealer accepted") << bayi << 1 << "120.01" << "şifre" << 0;
        QTest::newRow("dealer second terminal") << bayi << 2 << "120.01" << "ikinci" << 0;
        QTest::newRow("dealer other terminal's password") << bayi << 2 << "120.01" << "şifre" << 7;
        QTest::newRow("dealer wrong password") << bayi << 1 << "120.01" << "sifre" << 7;
        QTest::newRow("dealer barred") << bayi << 1 << "120.02" << "x" << 6;
        QTest::newRow("dealer unknown") << bayi << 1 << "999.99" << "x" << 6;
        QTest::newRow("dealer without condition") << bayi << 1 << "120.03" << "x" << 2;
        QTest::newRow("terminal without password") << bayi << 3 << "120.01" << "şifre" << 8;
        QTest::newRow("terminal above 12") << bayi << 13 << "120.01" << "şifre" << 8;
        QTest::newRow("salesman accepted") << pls << 1 << "ayse" << "plasiyer1" << 0;
        QTest::newRow("salesman wrong password") << pls << 1 << "ayse" << "plasiyer2" << 7;
        QTest::newRow("salesman code on dealer station") << bayi << 1 << "ayse" << "plasiyer1" << 6;
        QTest::newRow("salesman without code") << pls << 1 << "mehmet" << "m" << 2;
        QTest::newRow("salesman barred") << pls << 1 << "eski" << "m" << 6;
    }
    void loginCodes()
    {
        QFETCH(int, mode);
        QFETCH(int, terminal);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(int, expected);
        LoginFixture f;
        LoginFixture::setInstallation(mode, terminal);
        TProgramUser user;
        QCOMPARE(login(user, code, password, mode), expected);
        // Every answer fills the session's user code except "no row".
        QCOMPARE(user.KullaniciKodu, expected == GirisSonucu::TerminalYok ? QString() : code);
        const QString sessions = f.value(QStringLiteral("SELECT count(*) FROM tb_oturum"));
        QCOMPARE(sessions, expected == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void unreachableDatabaseAnswersOne_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("missing file") << QStringLiteral("file:/nonexistent/servanto.db");
        QTest::newRow("closed port") << QStringLiteral("127.0.0.1");
    }
    void unreachableDatabaseAnswersOne()
    {
        QFETCH(QString, host);
        LoginFixture f;
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        LoginFixture::setHost(host);
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Port"),
               CredentialCipher(fixture::key()).encipher(QString::number(port)));
        TProgramUser user;
        TProperties profile;
        TDataListeModul data(profile);
        QCOMPARE(KullaniciGirisTest(data, profile, user, QStringLiteral("120.01"), QStringLiteral("şifre"), GirisModuMusteri),
                 GirisSonucu::BaglantiYok);
        QVERIFY(!data.dbSirket.isOpen());
        QVERIFY(user.KullaniciKodu.isEmpty());
    }

    void presenceHostUnreachableAnswersThree()
    {
        LoginFixture f;
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        // The presence host is the address before the instance name.
        LoginFixture::setHost(QStringLiteral("127.0.0.1\\SQL"));
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Port"),
               CredentialCipher(fixture::key()).encipher(QString::number(port)));
        TProperties profile;
        profile.ZUVHost = false;
        TDataListeModul data(profile);
        TProgramUser user;
        QCOMPARE(KullaniciGirisTest(data, profile, user, QStringLiteral("120.01"), QStringLiteral("şifre"), GirisModuMusteri),
                 GirisSonucu::AnaMakinaYok);
        QVERIFY(!data.dbSirket.isOpen());
    }

    void dealerSessionRecord()
    {
        LoginFixture f;
        LoginFixture::setInstallation(GirisModuMusteri, 2);
        TProperties profile;
        TDataListeModul data(profile);
        TProgramUser user;
        user.TerninalNo = 2;
        user.PlasiyerKodu = QStringLiteral("önceki");
        user.KullaniciTipi = 2;
        user.CepIsk = true;
        QCOMPARE(KullaniciGirisTest(data, profile, user, QStringLiteral("120.01"), QStringLiteral("ikinci"), GirisModuMusteri), 0);
        QCOMPARE(user.KullaniciTipi, 0);
        QCOMPARE(user.KullaniciKodu, QStringLiteral("120.01"));
        QCOMPARE(user.Plasiyermi, QStringLiteral("H"));
        QVERIFY(!user.isSalesman());
        QVERIFY(user.PlasiyerKodu.isEmpty());
        QVERIFY(!user.CepIsk);
        QCOMPARE(user.Durumu, QStringLiteral("B"));
        QCOMPARE(user.CariPlasiyerKodu, QStringLiteral("P01"));
        QVERIFY(user.KargoLimitAktif);
        QCOMPARE(user.IadeYetki, QStringLiteral("BAYI"));
        QCOMPARE(user.TerninalNo, 2);
        QVERIFY(user.PlasiyerCariKisit.isEmpty());
        QVERIFY(parseConnectionText(data.dbSirket.connectionText()).applicationName.startsWith(QStringLiteral("120.01.t2.v")));
        QCOMPARE(f.value(QStringLiteral("SELECT CARI_KOD || '/' || PLASIYERMI || '/' || TERMINAL_NO FROM tb_oturum")),
                 QStringLiteral("120.01/H/2"));
    }

    void salesmanSessionHasTerminalOne()
    {
        LoginFixture f;
        LoginFixture::setInstallation(GirisModuPlasiyer, 3);
        TProperties profile;
        TDataListeModul data(profile);
        TProgramUser user;
        user.TerninalNo = 3;
        QCOMPARE(KullaniciGirisTest(data, profile, user, QStringLiteral("ayse"), QStringLiteral("plasiyer1"), GirisModuPlasiyer), 0);
        QCOMPARE(user.TerninalNo, 1);
        // The server still tells the session apart by the installation's terminal.
        QVERIFY(parseConnectionText(data.dbSirket.connectionText()).applicationName.startsWith(QStringLiteral("ayse.t3.v")));
        QCOMPARE(user.Plasiyermi, QStringLiteral("E"));
        QCOMPARE(user.PlasiyerKodu, QStringLiteral("ayse"));
        QCOMPARE(user.KullaniciKodu, QStringLiteral("ayse"));
        QCOMPARE(user.KullaniciTipi, 2);
        QCOMPARE(user.CariPlasiyerKodu, QStringLiteral("P01"));
        QCOMPARE(user.TicarisetUser, QStringLiteral("NETAYSE"));
        QCOMPARE(user.TicarisetPassword, QStringLiteral("erp-gizli"));
        QCOMPARE(user.PlasiyerCariKisit, QStringList{QStringLiteral("AND PLASIYER_KODU='P01'")});
        QVERIFY(user.CepIsk);
        QVERIFY(!user.CepIskKisit);
        QVERIFY(user.SiparisMessage);
        QVERIFY(!user.PosMessage);
        QVERIFY(user.IsOzelFiyat);
        QVERIFY(user.SiparisGecebilme);
        QCOMPARE(user.IadeYetki, QStringLiteral("PLS"));
    }

    // The salesman's card switches reach the session as they are, each way: ayse's card has
    // the discount cap off, can's has it on (and the other switches turned too).
    void salesmanSwitchesReachTheSession_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QList<bool>>("beklenen"); // CepIsk, CepIskKisit, SiparisMessage, PosMessage, IsOzelFiyat
        QTest::newRow("cap off") << "ayse" << QList<bool>{true, false, true, false, true};
        QTest::newRow("cap on") << "can" << QList<bool>{true, true, false, true, false};
    }
    void salesmanSwitchesReachTheSession()
    {
        QFETCH(QString, kod);
        QFETCH(QList<bool>, beklenen);
        LoginFixture f;
        f.exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre, PLASIYER_KODU, KULLANICITIPI, "
                              "ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT) "
                              "VALUES ('can', :a, 'P02', 1, 1, 1, 0, 1, 0)"),
               {passwordDigest(QStringLiteral("plasiyer1"))});
        LoginFixture::setInstallation(GirisModuPlasiyer, 3);
        TProperties profile;
        TDataListeModul data(profile);
        TProgramUser user;
        QCOMPARE(KullaniciGirisTest(data, profile, user, kod, QStringLiteral("plasiyer1"), GirisModuPlasiyer), 0);
        QCOMPARE((QList<bool>{user.CepIsk, user.CepIskKisit, user.SiparisMessage, user.PosMessage, user.IsOzelFiyat}),
                 beklenen);
    }

    void wrongThenRightSalesmanLoginAppendsRestrictionTwice()
    {
        LoginFixture f;
        LoginFixture::setInstallation(GirisModuPlasiyer, 3);
        TProperties profile;
        TDataListeModul data(profile);
        TProgramUser user;
        QCOMPARE(KullaniciGirisTest(data, profile, user, QStringLiteral("ayse"), QStringLiteral("yanlış"), GirisModuPlasiyer), 7);
        QCOMPARE(user.TerninalNo, 1);
        // A refused sign-in does not hand out the ERP login.
        QVERIFY(user.TicarisetUser.isEmpty());
        QVERIFY(user.TicarisetPassword.isEmpty());
        QCOMPARE(KullaniciGirisTest(data, profile, user, QStringLiteral("ayse"), QStringLiteral("plasiyer1"), GirisModuPlasiyer), 0);
        const QString fragment = QStringLiteral("AND PLASIYER_KODU='P01'");
        QCOMPARE(user.PlasiyerCariKisit, (QStringList{fragment, fragment}));
        QCOMPARE(user.TicarisetUser, QStringLiteral("NETAYSE"));
        // The second try still names the installation's terminal, not the session's.
        QVERIFY(parseConnectionText(data.dbSirket.connectionText()).applicationName.startsWith(QStringLiteral("ayse.t3.v")));
    }

    void customerLoad()
    {
        LoginFixture f;
        TProgramUser user;
        user.MusteriYukle(f.db->connection(), QStringLiteral("120.01"), 7);
        QCOMPARE(user.CariKodu, QStringLiteral("120.01"));
        QCOMPARE(user.Cariisim, QStringLiteral("DEMİR OTO YEDEK PARÇA"));
        QCOMPARE(user.CariAdres, QStringLiteral("Sanayi Sitesi 4. Blok No:12"));
        QCOMPARE(user.CariIl, QStringLiteral("KONYA"));
        QCOMPARE(user.CariIlce, QStringLiteral("SELÇUKLU"));
        QCOMPARE(user.CariTel, QStringLiteral("0332 555 11 22"));
        QCOMPARE(user.Durumu, QStringLiteral("B"));
        QCOMPARE(user.AyniCari, QStringLiteral("G7"));
        QCOMPARE(user.KosulKodu, QStringLiteral("K1"));
        QVERIFY(user.KargoLimitAktif);

        // An unknown code is kept; what came from the previous card does not stay.
        user.MusteriYukle(f.db->connection(), QStringLiteral("999.99"), 1);
        QCOMPARE(user.CariKodu, QStringLiteral("999.99"));
        QVERIFY(user.Cariisim.isEmpty());
        QVERIFY(user.Durumu.isEmpty());
        QVERIFY(user.AyniCari.isEmpty());
        QVERIFY(user.KosulKodu.isEmpty());
        QVERIFY(!user.KargoLimitAktif);
    }

    void permissions()
    {
        LoginFixture f;
        TProperties profile;
        TDataListeModul data(profile);
        data.dbSirket.open(f.db->connectionText());
        TProgramUser user;

        // No row: both permissions true, nothing else to apply.
        user.SiparisGecebilme = false;
        user.Aramayapsin = false;
        QVERIFY(!YetkiYukle(data, user, QStringLiteral("120.01"), 1).has_value());
        QVERIFY(user.SiparisGecebilme);
        QVERIFY(user.Aramayapsin);

        // The row for every terminal, then the terminal's own row wins over it.
        f.exec(QStringLiteral("INSERT INTO tb_cariyetki (cari_kod, terminal_no, SIPARIS_GECME, ARAMA_YAPSIN, RESIM_GOSTER, "
                              "MIKTAR_GOSTERME) VALUES ('120.01', 0, 0, 1, 0, 1)"));
        f.exec(QStringLiteral("INSERT INTO tb_cariyetki (cari_kod, terminal_no, SIPARIS_GECME, ARAMA_YAPSIN, POS_KULLANIM, "
                              "MUADIL_GOSTER) VALUES ('120.01', 2, 1, 0, 0, 0)"));
        std::optional<TYetki> y = YetkiYukle(data, user, QStringLiteral("120.01"), 1);
        QVERIFY(y.has_value());
        QVERIFY(!y->SIPARIS_GECME);
        QVERIFY(!y->RESIM_GOSTER);
        QVERIFY(y->MIKTAR_GOSTERME);
        QVERIFY(y->MUADIL_GOSTER);
        QVERIFY(!user.SiparisGecebilme);
        QVERIFY(user.Aramayapsin);

        y = YetkiYukle(data, user, QStringLiteral("120.01"), 2);
        QVERIFY(y.has_value());
        QVERIFY(y->SIPARIS_GECME);
        QVERIFY(!y->POS_KULLANIM);
        QVERIFY(!y->MUADIL_GOSTER);
        QVERIFY(y->RESIM_GOSTER);
        QVERIFY(!y->MIKTAR_GOSTERME);
        QVERIFY(user.SiparisGecebilme);
        QVERIFY(!user.Aramayapsin);
    }

    // Each permission column reaches its own field: one column at a time is set against its
    // usual sense, and only that field may change.
    void everyPermissionColumnReachesItsOwnField_data()
    {
        QTest::addColumn<QString>("column");
        for (const char *column : {"SIPARIS_GECME", "ARAMA_YAPSIN", "HAREKET_GORME", "YASLANDIRMA_GORME", "POS_KULLANIM",
                                   "BEKLEMEVRAK_GORME", "ENCOKSATAN_GORME", "REPXPERT_GORME", "RESIM_GOSTER",
                                   "MUADIL_GOSTER", "MIKTAR_GOSTERME"})
            QTest::newRow(column) << QString::fromLatin1(column);
    }
    void everyPermissionColumnReachesItsOwnField()
    {
        QFETCH(QString, column);
        using Field = bool TYetki::*;
        const QList<QPair<QString, Field>> fields = {
            {QStringLiteral("SIPARIS_GECME"), &TYetki::SIPARIS_GECME},
            {QStringLiteral("ARAMA_YAPSIN"), &TYetki::ARAMA_YAPSIN},
            {QStringLiteral("HAREKET_GORME"), &TYetki::HAREKET_GORME},
            {QStringLiteral("YASLANDIRMA_GORME"), &TYetki::YASLANDIRMA_GORME},
            {QStringLiteral("POS_KULLANIM"), &TYetki::POS_KULLANIM},
            {QStringLiteral("BEKLEMEVRAK_GORME"), &TYetki::BEKLEMEVRAK_GORME},
            {QStringLiteral("ENCOKSATAN_GORME"), &TYetki::ENCOKSATAN_GORME},
            {QStringLiteral("REPXPERT_GORME"), &TYetki::REPXPERT_GORME},
            {QStringLiteral("RESIM_GOSTER"), &TYetki::RESIM_GOSTER},
            {QStringLiteral("MUADIL_GOSTER"), &TYetki::MUADIL_GOSTER},
            {QStringLiteral("MIKTAR_GOSTERME"), &TYetki::MIKTAR_GOSTERME},
        };
        const TYetki usual;
        QStringList names;
        QStringList values;
        for (const auto &[name, field] : fields) {
            names << name;
            const bool value = usual.*field != (name == column);
            values << (value ? QStringLiteral("1") : QStringLiteral("0"));
        }

        LoginFixture f;
        f.exec(QStringLiteral("INSERT INTO tb_cariyetki (cari_kod, terminal_no, %1) VALUES ('120.01', 1, %2)")
                   .arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
        TProperties profile;
        TDataListeModul data(profile);
        data.dbSirket.open(f.db->connectionText());
        TProgramUser user;
        const std::optional<TYetki> y = YetkiYukle(data, user, QStringLiteral("120.01"), 1);
        QVERIFY(y.has_value());
        for (const auto &[name, field] : fields)
            QVERIFY2((*y).*field == (usual.*field != (name == column)), qPrintable(name));
        QCOMPARE(user.SiparisGecebilme, y->SIPARIS_GECME);
        QCOMPARE(user.Aramayapsin, y->ARAMA_YAPSIN);
    }

    void passwordChangeRefusals_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const QString empty = QStringLiteral("Şifre Boş Bırakılamaz");
        const int eski = int(PasswordChange::Box::Old);
        const int yeni = int(PasswordChange::Box::New);
        const int tekrar = int(PasswordChange::Box::Repeat);
        QTest::newRow("all empty") << "" << "" << "" << empty << eski;
        QTest::newRow("new empty") << "şifre" << "" << "" << empty << yeni;
        QTest::newRow("repeat empty") << "şifre" << "yeni" << "" << empty << tekrar;
        QTest::newRow("repeat differs") << "şifre" << "yeni" << "yenı" << "Şifreler Uyuşmuyor...." << tekrar;
        QTest::newRow("same as old") << "şifre" << "şifre" << "şifre" << "Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..." << yeni;
        QTest::newRow("old wrong") << "sifre" << "yeni" << "yeni" << "Eski şifreniz doğru değil. Tekrar deneyiniz..." << eski;
    }
    void passwordChangeRefusals()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        QFETCH(int, focus);
        LoginFixture f;
        TProgramUser user;
        user.CariKodu = QStringLiteral("120.01");
        user.TerninalNo = 1;
        const QString before = f.value(QStringLiteral("SELECT sifre1 FROM tb_carisabit WHERE cari_kod='120.01'"));
        const PasswordChange::Result r = PasswordChange(f.db->connection(), user).change(oldPassword, newPassword, repeat);
        QVERIFY(!r.changed);
        QCOMPARE(r.message, message);
        QVERIFY(r.kind == MessageKind::Attention);
        QCOMPARE(int(r.focus), focus);
        QCOMPARE(f.value(QStringLiteral("SELECT sifre1 FROM tb_carisabit WHERE cari_kod='120.01'")), before);
    }

    void dealerTerminalsHaveIndependentPasswords()
    {
        LoginFixture f;
        TProgramUser user;
        user.KullaniciTipi = 0;
        user.CariKodu = QStringLiteral("120.01");
        user.TerninalNo = 2;
        // The second terminal's old password is its own, not the first one's.
        QVERIFY(!PasswordChange(f.db->connection(), user).change(QStringLiteral("şifre"), QStringLiteral("yeni2"), QStringLiteral("yeni2")).changed);
        const PasswordChange::Result r = PasswordChange(f.db->connection(), user)
                                             .change(QStringLiteral("ikinci"), QStringLiteral("yeni2"), QStringLiteral("yeni2"));
        QVERIFY(r.changed);
        QCOMPARE(r.message, QStringLiteral("Şifreniz başarıyla değiştirildi...."));
        QVERIFY(r.kind == MessageKind::Positive);
        QCOMPARE(f.value(QStringLiteral("SELECT sifre2 FROM tb_carisabit WHERE cari_kod='120.01'")), passwordDigest(QStringLiteral("yeni2")));
        QCOMPARE(f.value(QStringLiteral("SELECT sifre1 FROM tb_carisabit WHERE cari_kod='120.01'")), passwordDigest(QStringLiteral("şifre")));

        // And the new password signs in on terminal 2 only.
        LoginFixture::setInstallation(GirisModuMusteri, 2);
        TProgramUser session;
        QCOMPARE(login(session, QStringLiteral("120.01"), QStringLiteral("yeni2"), GirisModuMusteri), 0);
        LoginFixture::setInstallation(GirisModuMusteri, 1);
        QCOMPARE(login(session, QStringLiteral("120.01"), QStringLiteral("yeni2"), GirisModuMusteri), 7);
    }

    void passwordChangeBranchByUserType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("onCustomerCard");
        QTest::newRow("dealer 0") << 0 << true;
        QTest::newRow("type 3") << 3 << true;
        QTest::newRow("type 4") << 4 << true;
        QTest::newRow("salesman 1") << 1 << false;
        QTest::newRow("back office 2") << 2 << false;
    }
    void passwordChangeBranchByUserType()
    {
        QFETCH(int, type);
        QFETCH(bool, onCustomerCard);
        LoginFixture f;
        // A salesman session whose customer happens to have the same old password.
        f.exec(QStringLiteral("UPDATE tb_plasiyer SET sifre = :a WHERE plasiyer_giris_kodu = 'ayse'"), {passwordDigest(QStringLiteral("ortak"))});
        f.exec(QStringLiteral("UPDATE tb_carisabit SET sifre1 = :a WHERE cari_kod = '120.01'"), {passwordDigest(QStringLiteral("ortak"))});
        TProgramUser user;
        user.KullaniciTipi = type;
        user.KullaniciKodu = QStringLiteral("ayse");
        user.CariKodu = QStringLiteral("120.01");
        user.TerninalNo = 1;
        QVERIFY(PasswordChange(f.db->connection(), user).change(QStringLiteral("ortak"), QStringLiteral("yeni"), QStringLiteral("yeni")).changed);
        const QString yeni = passwordDigest(QStringLiteral("yeni"));
        const QString ortak = passwordDigest(QStringLiteral("ortak"));
        QCOMPARE(f.value(QStringLiteral("SELECT sifre1 FROM tb_carisabit WHERE cari_kod='120.01'")), onCustomerCard ? yeni : ortak);
        QCOMPARE(f.value(QStringLiteral("SELECT sifre FROM tb_plasiyer WHERE plasiyer_giris_kodu='ayse'")), onCustomerCard ? ortak : yeni);
    }

    void codesAreBoundNotPasted()
    {
        LoginFixture f;
        TProgramUser user;
        user.CariKodu = QStringLiteral("120'04");
        user.TerninalNo = 1;
        QVERIFY(PasswordChange(f.db->connection(), user).change(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("y")).changed);
        QCOMPARE(f.value(QStringLiteral("SELECT sifre1 FROM tb_carisabit WHERE cari_kod='120''04'")), passwordDigest(QStringLiteral("y")));
        // A code that would break out of a quoted literal matches nothing and writes nothing.
        user.CariKodu = QStringLiteral("x' OR '1'='1");
        const PasswordChange::Result r = PasswordChange(f.db->connection(), user).change(QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("z"));
        QVERIFY(!r.changed);
        QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM tb_carisabit WHERE sifre1 = :a"), passwordDigest(QStringLiteral("z"))),
                 QStringLiteral("0"));
    }

    void terminalAboveTwelveFailsAndChangesNothing()
    {
        LoginFixture f;
        TProgramUser user;
        user.CariKodu = QStringLiteral("120.01");
        user.TerninalNo = 13;
        const QString before = f.value(QStringLiteral("SELECT group_concat(ifnull(sifre1,'') || ifnull(sifre12,''), '|') FROM tb_carisabit"));
        QVERIFY_THROWS_EXCEPTION(DbError, PasswordChange(f.db->connection(), user).change(QStringLiteral("şifre"), QStringLiteral("n"), QStringLiteral("n")));
        QCOMPARE(f.value(QStringLiteral("SELECT group_concat(ifnull(sifre1,'') || ifnull(sifre12,''), '|') FROM tb_carisabit")), before);
    }
};

QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
