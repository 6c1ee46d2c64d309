#pragma once
#include "GuncellemeKiti.h"

#include <QObject>
#include <QPointer>

#include <functional>

class Connection;
class QDialog;
class QTimer;
class QWidget;
class TProperties;

// The required version differs from the program's: plain text equality, so a trailing
// blank or a lower version differs too.
bool surumFarkli(const QString &gerekli, const QString &program);
// "select VERSIYON from tb_ayarlar"; empty when the table has no row.
QString sunucuSurumu(Connection &db);

// The version check of the main window: at the end of the start-up, on its ten-minute
// timer, and the update kit's question before each login.
class GuncellemeBaglayici : public QObject
{
    Q_OBJECT
public:
    GuncellemeBaglayici(Connection &db, const TProperties &profile, QTimer *timer, QWidget *window);

    std::function<int(QDialog &)> modalCalistir;
    std::function<QString()> programSurumu;
    std::function<QString()> programKlasoru;
    // Builds the wizard's window; tests reach it through modalCalistir.
    std::function<void(QDialog &)> sihirbazHazirla;

    // Reads the kit's settings of the installation record (the profile's update folder).
    void ayarlariUygula();
    const GuncellemeAyarlari &ayarlar() const { return m_ayarlar; }
    GuncellemeKiti kit() const;

    // Before a login: whether the server offers a later version (never holds the login up
    // when there is no server or it cannot be reached).
    bool yeniSurumVar() const;
    // The login window's two hooks: the question, and the wizard it runs before closing.
    void girisKancalari(std::function<bool()> &yeniSurumVarMi, std::function<void()> &sihirbaz);
    // Runs the wizard modally; true when it installed the update and restarts the program.
    bool sihirbaziCalistir();
    // The start-up's check against VERSIYON; true when it ended the program.
    bool baslangicKontrolu(const QString &gerekli);
    // One tick of the ten-minute timer.
    void zamanlayiciTick();

private:
    Connection &m_db;
    const TProperties &m_profile;
    QTimer *m_timer;
    QPointer<QWidget> m_window;
    GuncellemeAyarlari m_ayarlar;
};
