#pragma once
// A settings folder whose Ayarlar.ini points at a fresh embedded central database holding
// a few dealers and salesmen, and an installation record that tests can change.
#include "CredentialCipher.h"
#include "IniFile.h"
#include "Login.h"
#include "ProgramEncoding.h"
#include "SettingsFolder.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace fixture {

inline QString key()
{
    return ProgramEncoding::encode(QStringLiteral("login fixture key"));
}
// The installation's default first password.
inline const QString kIlkSifre = QStringLiteral("abc");

struct LoginFixture {
    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> db;

    LoginFixture()
    {
        setSettingsFolder(dir.path());
        const CredentialCipher cipher(key());
        kurulum(QStringLiteral("Profil"), QStringLiteral("ProgramKey"), key());
        kurulum(QStringLiteral("Profil"), QStringLiteral("Port"), cipher.encipher(QStringLiteral("2500")));
        kurulum(QStringLiteral("Kurulum"), QStringLiteral("IlkSifreOzeti"), passwordDigest(kIlkSifre));
        setInstallation(1, 1);
        db = std::make_unique<TestDatabase>();
        setHost(QStringLiteral("file:") + db->path());
        fill();
    }
    ~LoginFixture() { setSettingsFolder({}); }

    static void kurulum(const QString &section, const QString &key, const QString &value)
    {
        if (!IniYaz(QStringLiteral("Kurulum.ini"), section, key, value))
            qFatal("Kurulum.ini yazılamadı");
    }
    static void setInstallation(int girisModu, int terminal)
    {
        kurulum(QStringLiteral("Kurulum"), QStringLiteral("GirisModu"), QString::number(girisModu));
        kurulum(QStringLiteral("Kurulum"), QStringLiteral("TerminalNo"), QString::number(terminal));
    }
    static void setHost(const QString &host)
    {
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host"),
               CredentialCipher(key()).encipher(host));
    }
    static QString giris(const QString &key)
    {
        return IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), key, QStringLiteral("<yok>"));
    }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        Statement st(db->connection(), sql);
        int i = 0;
        for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")})
            if (i < values.size())
                st.bind(name, values[i++]);
        st.exec();
    }
    QString value(const QString &sql, const QVariant &a = {})
    {
        Statement st(db->connection(), sql);
        if (a.isValid())
            st.bind(QStringLiteral("a"), a);
        st.open();
        return st.eof() ? QStringLiteral("<satır yok>") : st.text(st.columns().first());
    }

    void fill()
    {
        // Dealers. 120.01 has two terminals with their own passwords.
        exec(QStringLiteral(
                 "INSERT INTO tb_carisabit (cari_kod, cari_isim, adres1, il, ilce, tel1, PLASIYER_KODU, KOSUL_KODU, "
                 "cari_durumu, AYNICARI, IS_KARGOLIMIT, IADEYETKI, sifre1, sifre2) VALUES ('120.01', 'DEMİR OTO YEDEK PARÇA', "
                 "'Sanayi Sitesi 4. Blok No:12', 'KONYA', 'SELÇUKLU', '0332 555 11 22', 'P01', 'K1', 'B', 'G7', 1, 'BAYI', :a, :b)"),
             {passwordDigest(QStringLiteral("şifre")), passwordDigest(QStringLiteral("ikinci"))});
        exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, KOSUL_KODU, GIRIS_AKTIF, sifre1) "
                            "VALUES ('120.02', 'KAPALI BAYİ', 'K1', 'H', :a)"),
             {passwordDigest(QStringLiteral("x"))});
        exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, sifre1) VALUES ('120.03', 'KOŞULSUZ BAYİ', :a)"),
             {passwordDigest(QStringLiteral("x"))});
        exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, KOSUL_KODU, sifre1) VALUES ('120''04', 'TIRNAKLI', 'K1', :a)"),
             {passwordDigest(QStringLiteral("x"))});
        exec(QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, KOSUL_KODU, sifre1) VALUES ('120.05', 'İLK GİRİŞ', 'K1', :a)"),
             {passwordDigest(kIlkSifre)});

        // Salesmen and a back-office user.
        exec(QStringLiteral(
                 "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre, ADI, PLASIYER_KODU, KULLANICITIPI, NETSISADI, NETSISFIFRE, "
                 "PLSKISIT, ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT, IADEYETKI) VALUES "
                 "('ayse', :a, 'AYŞE KARA', 'P01', 2, 'NETAYSE', :b, 'AND PLASIYER_KODU=''P01''', 1, 0, 1, 0, 1, 'PLS')"),
             {passwordDigest(QStringLiteral("plasiyer1")), ProgramEncoding::encode(QStringLiteral("erp-gizli"))});
        exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre, PLASIYER_KODU) VALUES ('mehmet', :a, NULL)"),
             {passwordDigest(QStringLiteral("m"))});
        exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre, PLASIYER_KODU, GIRIS_AKTIF) VALUES ('eski', :a, 'P09', 'H')"),
             {passwordDigest(QStringLiteral("m"))});
    }
};

} // namespace fixture
