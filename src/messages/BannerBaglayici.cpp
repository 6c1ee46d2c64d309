/*
 * Builds the three banner places, each driven by its own timer, and the two strips that show them,
 * then wires the strips' buttons and double-clicks back to the places. The main window's callbacks
 * are read through lambdas at call time, so they may be set after construction and may stay empty.
 * Nothing rotates until ayarlariUygula starts the timers, and the destructor's bitir ends the
 * places' work.
 */
#include "BannerBaglayici.h"
#include "BannerSeridi.h"

#include "TAyar.h"

#include <QBoxLayout>
#include <QTimer>
#include <QToolButton>

// m_gunluk is declared before the three places, so it already exists when yer() hands its address
// to each of them.
BannerBaglayici::BannerBaglayici(const Parcalar &parcalar, QWidget *pencere)
    : QObject(pencere), m_sol(yer(BannerKonum::Sol, parcalar.tmrBannerLeft)),
      m_sag(yer(BannerKonum::Sag, parcalar.tmrBannerRight)), m_alt(yer(BannerKonum::Alt, parcalar.tmrFooter))
{
    m_bannerSeridi = new BannerSeridi(m_sol, m_sag);
    parcalar.bannerYerlestir(m_bannerSeridi);
    m_bannerSeridi->hide(); // until USTBANNER asks for it

    m_footerSeridi = new FooterSeridi(m_alt);
    parcalar.footerYeri->addWidget(m_footerSeridi);
    m_footerSeridi->hide();

    connect(m_bannerSeridi->ileriDugmesi(), &QToolButton::clicked, this, &BannerBaglayici::ileri);
    connect(m_bannerSeridi->geriDugmesi(), &QToolButton::clicked, this, &BannerBaglayici::geri);
    connect(m_footerSeridi->ileriDugmesi(), &QToolButton::clicked, this, &BannerBaglayici::footerIleri);
    connect(m_footerSeridi->geriDugmesi(), &QToolButton::clicked, this, &BannerBaglayici::footerGeri);
    // The lambda captures the place rather than the picture, and it reads korumali on every click,
    // so a wrapper set after construction still applies.
    for (BannerResmi *r : {m_bannerSeridi->solResim(), m_bannerSeridi->sagResim(), m_footerSeridi->resim()}) {
        BannerYeri *y = r->yer();
        connect(r, &BannerResmi::ciftTiklandi, this, [this, y] {
            if (korumali)
                korumali([y] { y->ciftTiklandi(); });
            else
                y->ciftTiklandi();
        });
    }
}

BannerBaglayici::~BannerBaglayici()
{
    bitir();
}

BannerYeri *BannerBaglayici::yer(BannerKonum konum, QTimer *timer)
{
    auto *y = new BannerYeri(konum, timer, this);
    y->gunluk = &m_gunluk;
    // Each forwarder checks the member when it is called: with nothing set, the text comes back
    // empty and the other calls do nothing.
    y->baglantiMetni = [this] { return baglantiMetni ? baglantiMetni() : QString(); };
    y->ara = [this](const QString &metin, const QString &marka) {
        if (ara)
            ara(metin, marka);
    };
    y->kutulariBosalt = [this] {
        if (kutulariBosalt)
            kutulariBosalt();
    };
    y->webAc = [this](const QUrl &url) {
        if (webAc)
            webAc(url);
    };
    // The timer is only connected here; ayarlariUygula sets its interval and starts it.
    connect(timer, &QTimer::timeout, y, &BannerYeri::tik);
    return y;
}

void BannerBaglayici::baslat(BannerYeri *yer, int aralikMs)
{
    yer->timer()->setInterval(aralikMs);
    yer->timer()->start();
    // The immediate tick shows a first picture at once instead of after a full interval.
    yer->tik();
}

void BannerBaglayici::ayarlariUygula(const TAyar &ayar)
{
    // Reload counts and visibility are applied before the interval check, so they take effect even
    // when no timer is started.
    m_sol->tekrar = ayar.BannerLeftTekrar;
    m_sag->tekrar = ayar.BannerRightTekrar;
    m_alt->tekrar = ayar.FootherTekrar;
    m_footerAktif = ayar.FooterIsActive;
    m_footerSeridi->setVisible(ayar.FooterIsActive);
    m_bannerSeridi->setVisible(ayar.UstBanner);
    // No interval, no rotation: a timer of 0 ms would reload without pause.
    const int aralik = ayar.BannerAralikMs();
    if (aralik <= 0)
        return;
    if (ayar.FooterIsActive)
        baslat(m_alt, aralik);
    if (ayar.UstBanner) {
        baslat(m_sol, aralik);
        baslat(m_sag, aralik);
    }
}

void BannerBaglayici::ileri()
{
    // Both places must be open, so the left and right pictures always move together.
    if (!m_sol->acik() || !m_sag->acik())
        return;
    m_sol->ileri();
    m_sag->ileri();
}

void BannerBaglayici::geri()
{
    if (!m_sol->acik() || !m_sag->acik())
        return;
    m_sol->geri();
    m_sag->geri();
}

void BannerBaglayici::footerIleri()
{
    m_alt->ileri();
}

void BannerBaglayici::footerGeri()
{
    m_alt->geri();
}

void BannerBaglayici::footerAcKapa()
{
    // isHidden() serves as the toggle; while the footer is inactive, F11 has no effect.
    if (m_footerAktif)
        m_footerSeridi->setVisible(m_footerSeridi->isHidden());
}

void BannerBaglayici::bitir()
{
    for (BannerYeri *y : {m_sol, m_sag, m_alt})
        y->bitir();
}
