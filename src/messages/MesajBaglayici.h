#pragma once
#include "Duyuru.h"
#include "YuruyenYazi.h"

#include <QObject>

#include <functional>

class Connection;
class HaberSeridi;
class QBoxLayout;
class QDialog;
class QTimer;
class TAyar;
class TProgramUser;
class TProperties;

// The main window's messages: the sign-in announcement, the two periodic announcement
// timers and the scrolling news line of the search page.
class MesajBaglayici : public QObject
{
public:
    struct Parcalar {
        QTimer *tmrReklam;
        QTimer *tmrReklam2;
        QTimer *tmrYuruyenYazi;
        QBoxLayout *haberYeri; // the news line goes at its end
    };

    MesajBaglayici(Connection &db, const TProgramUser &user, const TProperties &profile, const Parcalar &parcalar,
                   QWidget *pencere);

    // How announcement windows are shown; exec() when unset.
    std::function<int(QDialog &)> modalCalistir;

    void AcilisMesaji();
    // The settings: YURUYENYAZI shows the news line and starts its timer (first tick after
    // 30 s); YAZIHIZI and YAZI_TEKRAR govern it.
    void ayarlariUygula(const TAyar &ayar);

    HaberSeridi *haberSeridi() const { return m_seridi; }
    YuruyenYazi &yuruyenYazi() { return m_yazi; }
    Duyurular &duyurular() { return m_duyurular; }

private:
    // Stops the timer for the tick and starts it again after, also after an error, so
    // that a window left open does not stack further windows.
    void reklamTiki(QTimer *timer, void (Duyurular::*tik)());

    Parcalar m_parcalar;
    Duyurular m_duyurular;
    HaberSeridi *m_seridi;
    YuruyenYazi m_yazi;
};
