#pragma once
#include "TarayiciKancalari.h"
#include "TfrmSanalPosSayfasi.h"

#include <QObject>

#include <functional>

class Connection;
class QTimer;
class QToolButton;
class TfrmSepetSayfasi;
class TProgramUser;
class TProperties;

// The virtual POS's part of the main window: its tab and toolbar button, the payment page the
// order submission opens, the second payment system's start-up lookup and the back office's
// card payment alerts on TimerPos.
class SanalPosBaglayici : public QObject
{
public:
    struct Sayfalar {
        QWidget *tabSanalPOS;
        TfrmSanalPosSayfasi::Sayfalar pos;
        QToolButton *btnSanalPos;
        QTimer *TimerPos;
    };

    SanalPosBaglayici(Connection &db, TProgramUser &user, TProperties &profile, const Sayfalar &sayfalar,
                      TarayiciKancalari tarayici, QWidget *pencere);

    // Brings a work-area page forward and presses its toolbar button.
    std::function<void(QWidget *sayfa)> sayfaGoster;
    std::function<void()> sesCal;
    std::function<void(const QString &metin, const QString &adet)> bildirimGoster;

    TfrmSanalPosSayfasi *sayfa() const { return m_sayfa; }
    // The basket's order submission opens its payment page here.
    void sepeteBagla(TfrmSepetSayfasi &sepet);
    // DigerSanalPos of the start-up.
    void digerSanalPos() { m_sayfa->digerSanalPos(); }
    // A TimerPos tick: announces a new card payment. Failures are silent; the next tick asks again.
    void posMesajKontrol();

private:
    Connection &m_db;
    TfrmSanalPosSayfasi *m_sayfa;
};
