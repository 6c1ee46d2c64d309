#include "BannerYeri.h"

#include "AppError.h"
#include "CaughtError.h"
#include "Clock.h"
#include "ErrorLog.h"
#include "Messages.h"
#include "TBannerThread.h"

#include <QScopeGuard>
#include <QTimer>

namespace {

// The system's default handler gets at most this many characters of LINK.
constexpr int kLinkSiniri = 299;
// Fewer rows than this after a load: the place reloads far less often.
constexpr int kAzSatir = 5;
constexpr int kSeyrekTekrar = 1000;
// How long the teardown waits for a worker before leaving it to end by itself.
constexpr int kBitisBekleMs = 3000;

bool webAdresi(const QUrl &url)
{
    const QString s = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (s == QLatin1String("http") || s == QLatin1String("https"));
}

} // namespace

void BannerGunlugu::hata(BannerKonum konum, const QString &mesaj)
{
    if (m_yazildi)
        return;
    m_yazildi = true;
    const QString kaynak = konum == BannerKonum::Alt ? QStringLiteral("TFooterThread") : QStringLiteral("TBannerThread");
    appendErrorLog(errorLogLine(clockNow(), kaynak, QStringLiteral("EDatabaseError"), mesaj));
}

BannerYeri::BannerYeri(BannerKonum konum, QTimer *timer, QObject *parent)
    : QObject(parent), m_konum(konum), m_timer(timer)
{
    yukleyici = [this](std::unique_ptr<BannerDeposu> depo) { isciBaslat(std::move(depo)); };
}

BannerYeri::~BannerYeri()
{
    bitir();
}

QString BannerYeri::hataOneki() const
{
    switch (m_konum) {
    case BannerKonum::Sol: return QStringLiteral("Hata L: ");
    case BannerKonum::Sag: return QStringLiteral("Hata R: ");
    case BannerKonum::Alt: break;
    }
    return QStringLiteral("Hata : ");
}

void BannerYeri::tik()
{
    try {
        if (m_yukleniyor || m_bitti)
            return;
        if (!m_depo) {
            yenidenYukle();
            return;
        }
        m_depo->dondur();
        Q_EMIT resimDegisti();
        if (++m_sayac == tekrar)
            yenidenYukle();
    } catch (...) {
        showMessage(hataOneki() + describeError(std::current_exception()).message, MessageKind::Attention);
    }
}

void BannerYeri::yenidenYukle()
{
    m_timer->stop();
    m_depo.reset(); // the picture goes blank while the worker fills a new store
    Q_EMIT resimDegisti();
    m_yukleniyor = true;
    try {
        yukleyici(std::make_unique<BannerDeposu>(m_konum == BannerKonum::Alt));
    } catch (...) {
        m_yukleniyor = false;
        throw;
    }
    m_sayac = 1;
}

void BannerYeri::isciBaslat(std::unique_ptr<BannerDeposu> depo)
{
    const QString metin = baglantiMetni ? baglantiMetni() : QString();
    TBannerThread *isci = m_konum == BannerKonum::Alt
        ? new TFooterThread(metin, std::move(depo))
        : new TBannerThread(metin, m_konum, std::move(depo));
    m_isci = isci;
    // Queued to this object's thread, and dropped with it: the handler never runs after the
    // window is gone. The worker itself is freed once it has ended.
    connect(isci, &QThread::finished, this, [this, isci] {
        yuklemeBitti(isci->depoyuAl(), isci->hata());
    }, Qt::QueuedConnection);
    connect(isci, &QThread::finished, isci, &QObject::deleteLater);
    isci->start();
}

void BannerYeri::yuklemeBitti(std::unique_ptr<BannerDeposu> depo, const QString &hata)
{
    m_yukleniyor = false;
    if (m_bitti)
        return;
    m_depo = depo ? std::move(depo) : std::make_unique<BannerDeposu>(m_konum == BannerKonum::Alt);
    m_depo->ilk();
    // Counted on the finished load: a place with few adverts need not reload often.
    if (m_depo->adet() < kAzSatir)
        tekrar = kSeyrekTekrar;
    if (gunluk) {
        if (hata.isEmpty())
            gunluk->basarili();
        else
            gunluk->hata(m_konum, hata);
    }
    Q_EMIT resimDegisti();
    m_timer->start();
}

void BannerYeri::ileri()
{
    if (!acik())
        return;
    m_depo->dondur();
    Q_EMIT resimDegisti();
}

void BannerYeri::geri()
{
    if (!acik())
        return;
    m_depo->onceki();
    Q_EMIT resimDegisti();
}

void BannerYeri::ciftTiklandi()
{
    // A store being loaded belongs to the worker: nothing to act on, and the timer stays off.
    if (!acik())
        return;
    m_timer->stop();
    const bool banner = m_konum != BannerKonum::Alt;
    const auto sonra = qScopeGuard([this, banner] {
        m_timer->start();
        if (banner && kutulariBosalt)
            kutulariBosalt();
    });
    const BannerSatiri *s = m_depo->gecerli();
    if (!s)
        return;
    const BannerSatiri satir = *s; // the search may reach the event loop
    if (satir.ISLINK == QLatin1String("A") && (!satir.ARAMATEXT.isEmpty() || !satir.MARKA.isEmpty())) {
        if (ara)
            ara(satir.ARAMATEXT, satir.MARKA);
        if (!banner && kutulariBosalt)
            kutulariBosalt();
    }
    if (satir.ISLINK == QLatin1String("W") && !satir.LINK.isEmpty()) {
        const QUrl url(satir.LINK.left(kLinkSiniri).trimmed());
        if (webAdresi(url) && webAc)
            webAc(url);
    }
}

void BannerYeri::bitir()
{
    m_bitti = true;
    if (m_timer)
        m_timer->stop();
    if (m_isci && m_isci->isRunning()) {
        m_isci->requestInterruption();
        m_isci->wait(kBitisBekleMs);
    }
}
