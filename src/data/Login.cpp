#include "Login.h"
#include "Connection.h"
#include "DbError.h"
#include "ErpText.h"
#include "Installation.h"
#include "ProgramEncoding.h"
#include "SettingsFolder.h"
#include "Statement.h"
#include "TDataListeModul.h"
#include "TProgramUser.h"
#include "TProperties.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTcpSocket>

namespace {

const QString kLoginSql = QStringLiteral("EXEC ap_LoginKontrol :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL");

} // namespace

QString passwordDigest(const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash(windows1254Bytes(password), QCryptographicHash::Md5).toHex())
        .toUpper();
}

bool tcpBaglantiTest(const QString &host, int port, int timeoutMs)
{
    if (host.trimmed().isEmpty() || port <= 0 || port > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host.trimmed(), quint16(port));
    const bool ok = socket.waitForConnected(timeoutMs);
    socket.abort();
    return ok;
}

int KullaniciGirisTest(TDataListeModul &data, TProperties &profile, TProgramUser &user, const QString &code,
                       const QString &password, int loginMode, QString *connectError)
{
    const bool salesman = loginMode == GirisModuPlasiyer;
    // The installation's terminal, not the session's: a salesman session says 1 after any answer.
    const int terminal = Installation::terminalNo();

    if (!profile.ZUVHost && !tcpBaglantiTest(profile.ServisHost(), profile.Port()))
        return GirisSonucu::AnaMakinaYok;

    if (data.dbSirket.isOpen())
        data.dbSirket.close();
    if (profile.HostName().trimmed().isEmpty()) {
        if (connectError)
            *connectError = QStringLiteral("Sunucu adresi tanımlı değil: %1 dosyasında [Connect] %2 değeri yok")
                                .arg(settingsFile(QStringLiteral("Ayarlar.ini")), profile.hostKey());
        return GirisSonucu::BaglantiYok;
    }
    const QString connectionText = data.SirketConnectionText(code, terminal);
    // Paint what is pending; user input waits, so no second login can start meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        data.dbSirket.open(connectionText);
    } catch (const DbError &e) {
        if (connectError)
            *connectError = e.message();
        return GirisSonucu::BaglantiYok;
    }

    Statement q(data.dbSirket, kLoginSql);
    q.bindText(QStringLiteral("GIRISKODU"), code);
    q.bindText(QStringLiteral("PASS"), passwordDigest(password));
    q.bindInt(QStringLiteral("TERMINALNO"), terminal);
    q.bindBool(QStringLiteral("ISPLASIYER"), salesman);
    q.bindBool(QStringLiteral("ISKONTROL"), false);
    q.open();
    if (q.eof())
        return GirisSonucu::TerminalYok;

    const int result = q.integer(QStringLiteral("SONUC"));
    if (!salesman) {
        user.KullaniciTipi = 0;
        user.Durumu = q.text(QStringLiteral("CARIDURUM"));
        user.Plasiyermi = QStringLiteral("H");
        user.PlasiyerKodu.clear();
        user.CepIsk = false;
        user.CariPlasiyerKodu = q.text(QStringLiteral("PLSKODU"));
        user.KargoLimitAktif = q.boolean(QStringLiteral("IS_KARGOLIMIT"));
    } else {
        user.TicarisetUser = q.text(QStringLiteral("NETSISADI"));
        user.TicarisetPassword = ProgramEncoding::decode(q.text(QStringLiteral("NETSISFIFRE")));
        user.Plasiyermi = QStringLiteral("E");
        user.PlasiyerKodu = code;
        user.TerninalNo = 1;
        user.KullaniciTipi = q.integer(QStringLiteral("KULLANICITIPI"));
        user.PlasiyerCariKisit.append(q.text(QStringLiteral("PLSKISIT")));
        user.CariPlasiyerKodu = q.text(QStringLiteral("PLSKODU"));
        user.CepIsk = q.boolean(QStringLiteral("ISK_ISACTIVE"));
        user.CepIskKisit = q.boolean(QStringLiteral("ISKKISIT_ISACTIVE"));
        user.SiparisMessage = q.boolean(QStringLiteral("SIPARIS_MESSAGE"));
        user.PosMessage = q.boolean(QStringLiteral("POS_MESSAGE"));
        user.IsOzelFiyat = q.boolean(QStringLiteral("ISOZELFIYAT"));
        user.SiparisGecebilme = true;
    }
    user.bYedek = q.boolean(QStringLiteral("BYEDEK"));
    user.FYedek = q.number(QStringLiteral("FYEDEK"));
    user.SYedek = q.text(QStringLiteral("SYEDEK"));
    user.IadeYetki = q.text(QStringLiteral("IADEYETKI"));
    user.KullaniciKodu = code;
    return result;
}

std::optional<TYetki> YetkiYukle(TDataListeModul &data, TProgramUser &user, const QString &cariKod, int terminal)
{
    user.SiparisGecebilme = true;
    user.Aramayapsin = true;
    Statement q(data.dbSirket, QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"));
    q.bindText(QStringLiteral("CARIKOD"), cariKod);
    q.bindInt(QStringLiteral("TERMINALNO"), terminal);
    q.open();
    if (q.eof())
        return std::nullopt;
    TYetki y;
    y.SIPARIS_GECME = q.boolean(QStringLiteral("SIPARIS_GECME"));
    y.ARAMA_YAPSIN = q.boolean(QStringLiteral("ARAMA_YAPSIN"));
    y.HAREKET_GORME = q.boolean(QStringLiteral("HAREKET_GORME"));
    y.YASLANDIRMA_GORME = q.boolean(QStringLiteral("YASLANDIRMA_GORME"));
    y.POS_KULLANIM = q.boolean(QStringLiteral("POS_KULLANIM"));
    y.BEKLEMEVRAK_GORME = q.boolean(QStringLiteral("BEKLEMEVRAK_GORME"));
    y.ENCOKSATAN_GORME = q.boolean(QStringLiteral("ENCOKSATAN_GORME"));
    y.REPXPERT_GORME = q.boolean(QStringLiteral("REPXPERT_GORME"));
    y.RESIM_GOSTER = q.boolean(QStringLiteral("RESIM_GOSTER"));
    y.MUADIL_GOSTER = q.boolean(QStringLiteral("MUADIL_GOSTER"));
    y.MIKTAR_GOSTERME = q.boolean(QStringLiteral("MIKTAR_GOSTERME"));
    user.SiparisGecebilme = y.SIPARIS_GECME;
    user.Aramayapsin = y.ARAMA_YAPSIN;
    return y;
}

// ---- PasswordChange -------------------------------------------------------------------

PasswordChange::PasswordChange(Connection &db, const TProgramUser &user) : m_db(db), m_user(user) {}

bool PasswordChange::isCustomerType(int kullaniciTipi)
{
    return kullaniciTipi == 0 || kullaniciTipi == 3 || kullaniciTipi == 4;
}

PasswordChange::Result PasswordChange::change(const QString &oldPassword, const QString &newPassword,
                                              const QString &repeat) const
{
    auto refuse = [](const QString &message, Box focus) {
        Result r;
        r.message = message;
        r.focus = focus;
        return r;
    };
    const QString empty = QStringLiteral("Şifre Boş Bırakılamaz");
    if (oldPassword.isEmpty())
        return refuse(empty, Box::Old);
    if (newPassword.isEmpty())
        return refuse(empty, Box::New);
    if (repeat.isEmpty())
        return refuse(empty, Box::Repeat);
    if (repeat != newPassword)
        return refuse(QStringLiteral("Şifreler Uyuşmuyor...."), Box::Repeat);
    if (newPassword == oldPassword)
        return refuse(QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."), Box::New);

    const Result wrongOld = refuse(QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz..."), Box::Old);
    const QString oldDigest = passwordDigest(oldPassword);
    const QString newDigest = passwordDigest(newPassword);

    if (!isCustomerType(m_user.KullaniciTipi)) {
        Statement q(m_db, QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu"));
        q.bindText(QStringLiteral("kodu"), m_user.KullaniciKodu);
        q.open();
        if (q.eof() || q.text(QStringLiteral("sifre")) != oldDigest)
            return wrongOld;
        Statement u(m_db, QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"));
        u.bindText(QStringLiteral("sifre"), newDigest);
        u.bindText(QStringLiteral("kodu"), m_user.KullaniciKodu);
        u.exec();
    } else {
        Statement q(m_db, QStringLiteral("select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,"
                                         "sifre10,sifre11,sifre12 from tb_carisabit where cari_kod=:cari_kod"));
        q.bindText(QStringLiteral("cari_kod"), m_user.CariKodu);
        q.open();
        const QString column = QStringLiteral("sifre") + QString::number(m_user.TerninalNo);
        // A terminal without a password column fails here, before anything is written.
        if (!q.hasColumn(column))
            throw DbError(QStringLiteral("%1: Alan bulunamadı.").arg(column));
        if (q.eof() || q.text(column) != oldDigest)
            return wrongOld;
        Statement u(m_db, QStringLiteral("update tb_carisabit set sifre") + QString::number(m_user.TerninalNo)
                              + QStringLiteral("=:sifre where cari_kod=:cari_kod"));
        u.bindText(QStringLiteral("sifre"), newDigest);
        u.bindText(QStringLiteral("cari_kod"), m_user.CariKodu);
        u.exec();
    }
    Result done;
    done.changed = true;
    done.message = QStringLiteral("Şifreniz başarıyla değiştirildi....");
    done.kind = MessageKind::Positive;
    return done;
}
