#include "TfrmGirisEkrani.h"
#include "ui_TfrmGirisEkrani.h"

#include "Clock.h"
#include "CredentialCipher.h"
#include "EnterAsTab.h"
#include "ErrorHandler.h"
#include "ErrorLog.h"
#include "GirisResmi.h"
#include "IniFile.h"
#include "Installation.h"
#include "Login.h"
#include "LoginArt.h"
#include "Messages.h"
#include "Process.h"
#include "ProgramEncoding.h"
#include "SettingsFolder.h"
#include "TDataListeModul.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TfrmTransfer.h"
#include "UzaktanDestek.h"
#include "Version.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
const QString kAyarlar = QStringLiteral("Ayarlar.ini");
const QString kGiris = QStringLiteral("Giris");
const QString kPass = QStringLiteral("Pass");

void logLine(const QString &window, const QString &className, const QString &message)
{
    appendErrorLog(errorLogLine(clockNow(), window, className, message));
}

// The remembered password is kept enciphered like the server address. A value in the older
// reversible encoding is read once and written back enciphered.
QString hatirlananSifre(const TProperties &profile, const QString &window)
{
    const QString stored = IniOku(kAyarlar, kGiris, kPass, QStringLiteral("80"));
    if (!CredentialCipher::isEnciphered(stored)) {
        const QString sifre = ProgramEncoding::decode(stored);
        if (!IniOku(kAyarlar, kGiris, kPass).isEmpty()) {
            try {
                IniYaz(kAyarlar, kGiris, kPass, profile.encipher(sifre));
            } catch (const CipherError &e) {
                logLine(window, QStringLiteral("ECipherError"), e.message());
            }
        }
        return sifre;
    }
    try {
        return profile.decipher(stored);
    } catch (const CipherError &e) {
        // The user types it again; support learns why it was not filled in.
        logLine(window, QStringLiteral("ECipherError"), settingCipherError(kAyarlar, kGiris, kPass, e).message());
        return {};
    }
}
} // namespace

TfrmGirisEkrani::TfrmGirisEkrani(TDataListeModul &dataModule, TProperties &profile, TProgramUser &user, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmGirisEkrani), m_data(dataModule), m_profile(profile), m_user(user)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui->edtKullaniciSifre->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    ui->pnlAlt->setStyleSheet(QStringLiteral("#pnlAlt { background: palette(mid); } QLabel { color: palette(bright-text); }"));

    ui->lblVersiyon->setText(QStringLiteral("Versiyon: ") + programVersion());
    m_girisModu = Installation::loginMode();
    m_user.TerninalNo = Installation::terminalNo();
    ui->chkLocal->setVisible(m_girisModu == GirisModuPlasiyer);

    resimYukle();

    ui->edtKullaniciKodu->setText(IniOku(kAyarlar, kGiris, QStringLiteral("bayi_kodu")));
    ui->chkLocal->setChecked(iniToBool(IniOku(kAyarlar, kGiris, QStringLiteral("local"), QStringLiteral("False"))));
    ui->chkSifre->setChecked(iniToBool(IniOku(kAyarlar, kGiris, QStringLiteral("PassChk"), QStringLiteral("False"))));
    ui->lblTerminal->setText(QStringLiteral("Terminal : ") + QString::number(m_user.TerninalNo));
    if (ui->chkSifre->isChecked())
        ui->edtKullaniciSifre->setText(hatirlananSifre(m_profile, objectName()));

    connect(ui->btnEvet, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnHayir, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->LinkLabel, &QLabel::linkActivated, this, [] { UzaktanDestekBaslat(); });
    connect(ui->lblPortKontrol, &QLabel::linkActivated, this, &TfrmGirisEkrani::portKontrol);
    EnterAsTab::install(this);
}

TfrmGirisEkrani::~TfrmGirisEkrani()
{
    delete ui;
}

void TfrmGirisEkrani::resimYukle()
{
    if (m_profile.GirisResmi) {
        if (const auto indirilen = girisResmiIndir(m_profile.CompanyWeb, settingsFolder())) {
            ui->ImageLogo->setPixmap(indirilen->isNull() ? QPixmap()
                                                         : indirilen->scaled(ui->ImageLogo->maximumSize(), Qt::KeepAspectRatio,
                                                                             Qt::SmoothTransformation));
            return;
        }
    }
    ui->ImageLogo->setPixmap(girisResmi(ui->ImageLogo->maximumSize()));
}

void TfrmGirisEkrani::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    if (ui->edtKullaniciKodu->text().isEmpty())
        ui->edtKullaniciKodu->setFocus();
    else
        ui->edtKullaniciSifre->setFocus();
}

void TfrmGirisEkrani::done(int r)
{
    // A close request while a login is being processed comes from the login itself.
    if (r != QDialog::Accepted || m_isleniyor) {
        kapan(r);
        return;
    }
    m_isleniyor = true;
    Sonuc sonuc;
    std::exception_ptr hata;
    {
        WaitScope bekle;
        try {
            sonuc = girisYap();
        } catch (...) {
            hata = std::current_exception();
        }
    }
    if (hata) {
        reportError(this, hata);
    } else {
        if (!sonuc.mesaj.isEmpty())
            showMessage(sonuc.mesaj, MessageKind::Attention);
        if (sonuc.kapanis >= 0)
            done(sonuc.kapanis);
    }
    m_isleniyor = false;
}

TfrmGirisEkrani::Sonuc TfrmGirisEkrani::girisYap()
{
    m_profile.LocalConnection = ui->chkLocal->isChecked();

    if (YeniVersiyonVar && YeniVersiyonVar()) {
        if (GuncellemeSihirbazi)
            GuncellemeSihirbazi();
        return {QString(), QDialog::Rejected};
    }

    // Blanks around the code would reach the server trimmed but stay in the session.
    const QString kod = ui->edtKullaniciKodu->text().trimmed();
    ui->edtKullaniciKodu->setText(kod);
    const QString sifre = ui->edtKullaniciSifre->text();
    QString baglantiHatasi;
    m_sonKod = KullaniciGirisTest(m_data, m_profile, m_user, kod, sifre, m_girisModu, &baglantiHatasi);
    if (m_sonKod == GirisSonucu::BaglantiYok)
        logLine(objectName(), QStringLiteral("EDatabaseError"), baglantiHatasi);
    switch (m_sonKod) {
    case GirisSonucu::Kabul: {
        IniYaz(kAyarlar, kGiris, QStringLiteral("bayi_kodu"), kod);
        IniYaz(kAyarlar, kGiris, QStringLiteral("Terminal"), QString::number(m_user.TerninalNo));
        GirisYapildi = true;
        if (m_girisModu == GirisModuMusteri) {
            if (MusteriYukle)
                MusteriYukle(kod);
            else
                m_user.MusteriYukle(m_data.dbSirket, kod, m_user.TerninalNo);
        }
        const QString ilkSifre = Installation::firstPasswordDigest();
        if (!ilkSifre.isEmpty() && passwordDigest(sifre) == ilkSifre)
            SifreDegistirmeZorunlu = true;
        return {QString(), QDialog::Accepted};
    }
    case GirisSonucu::BaglantiYok:
        return {QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."), -1};
    case GirisSonucu::TanimHatasi:
        return {QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın"), QDialog::Rejected};
    case GirisSonucu::AnaMakinaYok:
        return {QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz.."),
                QDialog::Rejected};
    case GirisSonucu::GirisYasak:
        return {QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız..."), QDialog::Rejected};
    case GirisSonucu::SifreYanlis:
        return {QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."), -1};
    case GirisSonucu::TerminalYok:
        return {QStringLiteral("Terminal Ayarları bulunamadı..."), QDialog::Rejected};
    default:
        return {QString(), QDialog::Rejected};
    }
}

void TfrmGirisEkrani::kapan(int r)
{
    if (r != QDialog::Accepted)
        GirisYapildi = false;
    IniYaz(kAyarlar, kGiris, QStringLiteral("local"), iniBool(ui->chkLocal->isChecked()));
    IniYaz(kAyarlar, kGiris, QStringLiteral("PassChk"), iniBool(ui->chkSifre->isChecked()));
    QString sifre;
    if (ui->chkSifre->isChecked()) {
        try {
            sifre = m_profile.encipher(ui->edtKullaniciSifre->text());
        } catch (const CipherError &e) {
            // Never kept in the clear: without the installation's key it is not kept at all.
            logLine(objectName(), QStringLiteral("ECipherError"), e.message());
        }
    }
    IniYaz(kAyarlar, kGiris, kPass, sifre);
    QDialog::done(r);
}

void TfrmGirisEkrani::portKontrol()
{
    auto *pencere = new TfrmTransfer(m_profile, this);
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    pencere->open();
}
