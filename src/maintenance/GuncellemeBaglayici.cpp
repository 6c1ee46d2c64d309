#include "GuncellemeBaglayici.h"
#include "CredentialCipher.h"
#include "ErrorHandler.h"
#include "Messages.h"
#include "Process.h"
#include "Statement.h"
#include "Version.h"
#include "WebUpdateWizard.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

bool surumFarkli(const QString &gerekli, const QString &program)
{
    return gerekli != program;
}

QString sunucuSurumu(Connection &db)
{
    Statement q(db, QStringLiteral("select VERSIYON from tb_ayarlar"));
    q.open();
    return q.eof() ? QString() : q.text(QStringLiteral("VERSIYON"));
}

GuncellemeBaglayici::GuncellemeBaglayici(Connection &db, const TProperties &profile, QTimer *timer, QWidget *window)
    : QObject(window), m_db(db), m_profile(profile), m_timer(timer), m_window(window)
{
    programSurumu = [] { return programVersion(); };
    programKlasoru = [] { return QCoreApplication::applicationDirPath(); };
    connect(m_timer, &QTimer::timeout, this, &GuncellemeBaglayici::zamanlayiciTick);
}

void GuncellemeBaglayici::ayarlariUygula()
{
    try {
        m_ayarlar = guncellemeAyarlariOku(m_profile);
    } catch (const CipherError &e) {
        // Without the password the kit has no server; the wizard then says it cannot connect.
        qWarning("%s", qPrintable(e.message()));
        m_ayarlar = {};
    }
}

GuncellemeKiti GuncellemeBaglayici::kit() const
{
    return GuncellemeKiti(m_ayarlar, programKlasoru(), programSurumu());
}

bool GuncellemeBaglayici::yeniSurumVar() const
{
    return kit().yeniSurumVar();
}

void GuncellemeBaglayici::girisKancalari(std::function<bool()> &yeniSurumVarMi, std::function<void()> &sihirbaz)
{
    yeniSurumVarMi = [this] { return yeniSurumVar(); };
    // The login runs the hooks under its wait window, which must not cover the wizard.
    sihirbaz = [this] {
        messenger().waitEnd();
        sihirbaziCalistir();
        messenger().waitBegin(QStringLiteral("Lütfen Bekleyin..."));
    };
}

bool GuncellemeBaglayici::sihirbaziCalistir()
{
    WebUpdateWizard wizard(kit(), m_window);
    if (sihirbazHazirla)
        sihirbazHazirla(wizard);
    if (modalCalistir)
        modalCalistir(wizard);
    else
        wizard.exec();
    return wizard.guncellendi();
}

bool GuncellemeBaglayici::baslangicKontrolu(const QString &gerekli)
{
    if (!surumFarkli(gerekli, programSurumu()))
        return false;
    if (!sihirbaziCalistir())
        showMessage(QStringLiteral("Güncelleme başarısız.."), MessageKind::Attention);
    endSession();
    return true;
}

void GuncellemeBaglayici::zamanlayiciTick()
{
    m_timer->stop();
    QString gerekli;
    try {
        gerekli = sunucuSurumu(m_db);
    } catch (...) {
        // The timer stays stopped.
        reportError(m_window, std::current_exception());
        return;
    }
    if (!surumFarkli(gerekli, programSurumu())) {
        m_timer->start();
        return;
    }
    showMessage(QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak.."), MessageKind::Attention);
    if (sihirbaziCalistir()) {
        endSession();
        return;
    }
    // Still signed in: the close confirmation asks, and a "no" leaves the timer stopped.
    if (m_window)
        m_window->close();
}
