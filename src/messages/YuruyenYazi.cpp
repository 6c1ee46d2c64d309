/*
 * Reads the news texts through a stored procedure and drives the news line from a timer. Each tik
 * moves m_satir through m_liste, and after the last text sets m_sonda. At the end of a pass, and
 * before the first reading, m_sayac counts passes; the list is read again through yukle when the
 * count is 0 or has reached yaziTekrar. The current text goes to the HaberSeridi, and its seconds
 * become the timer interval.
 */
#include "YuruyenYazi.h"
#include "Duyuru.h"
#include "HaberSeridi.h"

#include "Statement.h"

#include <QTimer>

#include <algorithm>
#include <limits>

QList<HaberSatiri> HaberleriOku(Connection &db, const DuyuruKullanicisi &kullanici)
{
    Statement q(db, QStringLiteral("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD"));
    kullanici.bagla(q, false);
    q.open();
    QList<HaberSatiri> liste;
    for (; !q.eof(); q.next())
        liste.append({q.text(QStringLiteral("yazi")), q.integer(QStringLiteral("sure"))});
    return liste;
}

YuruyenYazi::YuruyenYazi(QTimer *timer, HaberSeridi *seridi) : m_timer(timer), m_seridi(seridi) {}

void YuruyenYazi::tik()
{
    m_timer->stop();
    try {
        if (m_acik) {
            if (m_sonda) {
                m_satir = 0;
                m_sonda = false;
            } else if (m_satir + 1 < m_liste.size()) {
                ++m_satir;
            } else {
                m_sonda = true; // stays on the last text
            }
        }
        if (!m_acik || m_sonda || m_liste.isEmpty()) {
            // With yaziTekrar 3: the first tick reads the list and sets the count to 1. Pass ends
            // raise it to 2, then 3, and the next pass end reads again. With 0, the count only
            // grows and the list is never read again.
            if (m_sayac != 0 && m_sayac != yaziTekrar) {
                ++m_sayac;
            } else {
                m_seridi->setAdimGecikmesi(yaziHizi);
                m_acik = false;
                m_liste.clear();
                m_satir = 0;
                m_sonda = false;
                m_liste = yukle ? yukle() : QList<HaberSatiri>();
                m_acik = true;
                m_sayac = 1;
            }
        }
        if (!m_liste.isEmpty()) {
            const HaberSatiri &h = m_liste[m_satir];
            m_seridi->durdur();
            m_seridi->setText(h.yazi);
            m_seridi->setToolTip(h.yazi);
            m_seridi->baslat();
            // Seconds become milliseconds, clamped so the product cannot overflow int; a negative
            // value becomes 0 and leaves the timer stopped.
            m_timer->setInterval(std::clamp(h.sure, 0, std::numeric_limits<int>::max() / 1000) * 1000);
        }
    } catch (...) {
        // silent: the timer runs on
    }
    if (m_timer->interval() > 0)
        m_timer->start();
}
