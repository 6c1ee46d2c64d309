#pragma once
#include <QList>
#include <QString>

#include <functional>

class Connection;
class HaberSeridi;
class QTimer;
struct DuyuruKullanicisi;

// One text of the news line and the seconds it stays.
struct HaberSatiri {
    QString yazi;
    int sure = 0;
};

// The current news texts of the user ("EXEC ap_GetYuruyenYazi").
QList<HaberSatiri> HaberleriOku(Connection &db, const DuyuruKullanicisi &kullanici);

// The news timer's tick: moves to the next text, reads the list again after yaziTekrar
// passes and keeps each text on the line for its own seconds. The timer is stopped during
// the tick and started again at its end, also after an error; a text of 0 seconds leaves
// it stopped (an interval of 0 never fires).
class YuruyenYazi
{
public:
    YuruyenYazi(QTimer *timer, HaberSeridi *seridi);

    // Reads the list; may throw.
    std::function<QList<HaberSatiri>()> yukle;
    int yaziHizi = 0;   // YAZIHIZI: the scroll delay set at each reading
    int yaziTekrar = 0; // YAZI_TEKRAR: passes before the list is read again (0: never)

    void tik();

    bool listeAcik() const { return m_acik; }
    int satir() const { return m_satir; }
    int gecisSayaci() const { return m_sayac; }

private:
    QTimer *m_timer;
    HaberSeridi *m_seridi;
    QList<HaberSatiri> m_liste;
    bool m_acik = false;
    int m_satir = 0;
    bool m_sonda = false; // the last move ran past the last text
    int m_sayac = 0;
};
