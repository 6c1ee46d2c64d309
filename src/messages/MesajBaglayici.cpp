/*
 * Connects the main window's timers to the announcements and the news line. The constructor adds
 * the strip, hidden, to the given layout. It gives YuruyenYazi a loader that reads news with the
 * user's codes, and routes announcement windows through modalCalistir. ayarlariUygula later shows
 * the strip and starts its timer.
 */
#include "MesajBaglayici.h"
#include "HaberSeridi.h"

#include "TAyar.h"
#include "TProgramUser.h"

#include <QBoxLayout>
#include <QDialog>
#include <QTimer>

namespace {

// The news line's first tick comes this long after the settings start it.
constexpr int kIlkHaberMs = 30000;

} // namespace

MesajBaglayici::MesajBaglayici(Connection &db, const TProgramUser &user, const TProperties &profile,
                               const Parcalar &parcalar, QWidget *pencere)
    : QObject(pencere), m_parcalar(parcalar), m_duyurular(db, user, profile, pencere),
      m_seridi(new HaberSeridi), m_yazi(parcalar.tmrYuruyenYazi, m_seridi)
{
    m_parcalar.haberYeri->addWidget(m_seridi);
    m_seridi->hide();
    // db and user are captured by reference, so they must outlive this object.
    m_yazi.yukle = [&db, &user] { return HaberleriOku(db, DuyuruKullanicisi::of(user)); };
    m_duyurular.modalCalistir = [this](QDialog &d) { return modalCalistir ? modalCalistir(d) : d.exec(); };
    connect(m_parcalar.tmrReklam, &QTimer::timeout, this, [this] { reklamTiki(m_parcalar.tmrReklam, &Duyurular::periyodik); });
    connect(m_parcalar.tmrReklam2, &QTimer::timeout, this,
            [this] { reklamTiki(m_parcalar.tmrReklam2, &Duyurular::periyodik2); });
    connect(m_parcalar.tmrYuruyenYazi, &QTimer::timeout, this, [this] { m_yazi.tik(); });
}

void MesajBaglayici::AcilisMesaji()
{
    m_duyurular.AcilisMesaji();
}

void MesajBaglayici::reklamTiki(QTimer *timer, void (Duyurular::*tik)())
{
    timer->stop();
    (m_duyurular.*tik)(); // never throws: its errors are silent
    // The restart also restores the interval the timer had before the tick.
    timer->start();
}

void MesajBaglayici::ayarlariUygula(const TAyar &ayar)
{
    m_yazi.yaziHizi = ayar.YaziHizi;
    m_yazi.yaziTekrar = ayar.YYaziTekrar;
    m_seridi->setVisible(ayar.YuruyenYazi);
    if (ayar.YuruyenYazi) {
        // The interval is set here, so this start waits the full 30 s.
        m_parcalar.tmrYuruyenYazi->setInterval(kIlkHaberMs);
        m_parcalar.tmrYuruyenYazi->start();
    }
}
