#pragma once
#include "BannerDeposu.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

class TBannerThread;

// The log line of a failing load: written once, then not again until a load succeeds, so a
// server that stays away does not fill the log at every reload of every place.
class BannerGunlugu
{
public:
    void hata(BannerKonum konum, const QString &mesaj);
    void basarili() { m_yazildi = false; }
    bool yazildi() const { return m_yazildi; }

private:
    bool m_yazildi = false;
};

// One place (left banner, right banner, footer) without its widgets: the store, the timer,
// the rotation counter and the reload count, the reload through a worker and the
// double-click action. The picture shown is gosterilen(); resimDegisti tells when it changed.
class BannerYeri : public QObject
{
    Q_OBJECT
public:
    BannerYeri(BannerKonum konum, QTimer *timer, QObject *parent = nullptr);
    ~BannerYeri() override;

    // Set by the owner.
    std::function<QString()> baglantiMetni;                                 // BannerConnection
    std::function<void(const QString &metin, const QString &marka)> ara;    // fills both boxes, presses "Bul"
    std::function<void()> kutulariBosalt;                                   // empties both boxes
    std::function<void(const QUrl &)> webAc;                                // the system's browser
    BannerGunlugu *gunluk = nullptr;
    // How a load runs; the default starts the place's worker. Whatever runs it ends with
    // yuklemeBitti on the main thread.
    std::function<void(std::unique_ptr<BannerDeposu>)> yukleyici;

    BannerKonum konum() const { return m_konum; }
    QTimer *timer() const { return m_timer; }
    int tekrar = 100; // the reload count
    int sayac() const { return m_sayac; }
    bool yukleniyor() const { return m_yukleniyor; }
    // The store is attached (loaded once, not loading now).
    bool acik() const { return m_depo && !m_yukleniyor; }
    const BannerDeposu *depo() const { return acik() ? m_depo.get() : nullptr; }
    const BannerSatiri *gosterilen() const { return acik() ? m_depo->gecerli() : nullptr; }

    // The timer's tick; an error is shown as "Hata L: " (R, footer "Hata : ") + its text.
    void tik();
    // The navigation of one store; nothing while it is not open. The rotation counter stays.
    void ileri();
    void geri();
    // The double-click on the picture: "A" searches, "W" opens an http(s) address.
    void ciftTiklandi();
    // The end handler of a load: takes the store back and starts the timer.
    void yuklemeBitti(std::unique_ptr<BannerDeposu> depo, const QString &hata);

    // Teardown: stops the timer for good and asks a running worker to stop, waiting for it a
    // little; a load that ends later is not attached and starts nothing.
    void bitir();

Q_SIGNALS:
    void resimDegisti();

private:
    void yenidenYukle();
    void isciBaslat(std::unique_ptr<BannerDeposu> depo);
    QString hataOneki() const;

    BannerKonum m_konum;
    // The window owns the timer and may free it first at teardown.
    QPointer<QTimer> m_timer;
    std::unique_ptr<BannerDeposu> m_depo;
    int m_sayac = 0;
    bool m_yukleniyor = false;
    bool m_bitti = false;
    QPointer<TBannerThread> m_isci;
};
