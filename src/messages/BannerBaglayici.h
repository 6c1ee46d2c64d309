#pragma once
#include "BannerYeri.h"

#include <QObject>

#include <functional>

class BannerSeridi;
class FooterSeridi;
class QBoxLayout;
class QTimer;
class TAyar;

// The main window's banners and footer: the three places with their strips, the
// navigation, the double-clicks and "Footer Aç".
class BannerBaglayici : public QObject
{
    Q_OBJECT
public:
    struct Parcalar {
        QTimer *tmrBannerLeft;
        QTimer *tmrBannerRight;
        QTimer *tmrFooter;
        // Places the banner strip on the search page.
        std::function<void(QWidget *)> bannerYerlestir;
        QBoxLayout *footerYeri; // the main window: the strip goes at its end
    };

    BannerBaglayici(const Parcalar &parcalar, QWidget *pencere);
    ~BannerBaglayici() override;

    // Set by the main window; handed to the three places.
    std::function<QString()> baglantiMetni;
    std::function<void(const QString &metin, const QString &marka)> ara;
    std::function<void()> kutulariBosalt;
    std::function<void(const QUrl &)> webAc;
    // Runs a double-click so that an error is reported, not thrown into the event loop.
    std::function<void(const std::function<void()> &)> korumali;

    // The settings: reload counts, the footer strip, and each place's timer started every
    // BANNER_SURE seconds with one tick at once, as ALTBANNER and USTBANNER say.
    void ayarlariUygula(const TAyar &ayar);

    // "İleri" / "Geri" of the banner strip: only when both banner stores are open.
    void ileri();
    void geri();
    // The footer's own.
    void footerIleri();
    void footerGeri();
    // "Footer Aç" (F11): shows or hides the footer strip when the footer is active.
    void footerAcKapa();
    bool footerAktif() const { return m_footerAktif; }

    BannerYeri *sol() const { return m_sol; }
    BannerYeri *sag() const { return m_sag; }
    BannerYeri *alt() const { return m_alt; }
    BannerSeridi *bannerSeridi() const { return m_bannerSeridi; }
    FooterSeridi *footerSeridi() const { return m_footerSeridi; }

    // Teardown: running workers are asked to stop; their end handlers will not run.
    void bitir();

private:
    BannerYeri *yer(BannerKonum konum, QTimer *timer);
    void baslat(BannerYeri *yer, int aralikMs);

    BannerGunlugu m_gunluk;
    BannerYeri *m_sol;
    BannerYeri *m_sag;
    BannerYeri *m_alt;
    BannerSeridi *m_bannerSeridi;
    FooterSeridi *m_footerSeridi;
    bool m_footerAktif = false;
};
