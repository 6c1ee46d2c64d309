#pragma once
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class QTimer;

// The fade of a notification: steps and ms per step in and out, and how long it stays.
struct PopupZamanlama {
    int girisAdim = 10, girisMs = 25;
    int bekleMs = 3000;
    int cikisAdim = 10, cikisMs = 50;
};

// A small notification at the bottom right of the screen that fades in, stays, fades out
// and frees itself. A click runs the action and closes it at once.
class TPopupBildirim : public QWidget
{
    Q_OBJECT
public:
    TPopupBildirim(const QString &baslik, const QString &metin, const QPixmap &resim, std::function<void()> tiklaninca,
                   PopupZamanlama zamanlama = {});
    // Places the window at the bottom right of the available screen area and starts fading in.
    void baslat();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void adim();

    std::function<void()> m_tiklaninca;
    PopupZamanlama m_z;
    QTimer *m_zaman;
    enum class Evre { Giris, Bekle, Cikis } m_evre = Evre::Giris;
    int m_adim = 0;
};

// The notification of the back office's watches: header "Uyari (count)", the text and the
// main window's alert picture. Returns the window (it frees itself).
TPopupBildirim *PopupMessage(const QString &mesaj, const QString &adet, const QPixmap &resim,
                             std::function<void()> tiklaninca);
