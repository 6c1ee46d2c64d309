#pragma once
#include "TarayiciKancalari.h"

#include <QUrl>
#include <QWidget>

class QWebEngineView;
class QLabel;

// Opens an address in the user's default browser. False when the system could not.
bool sistemTarayicisindaAc(const QUrl &url);

// A page area that shows web pages inside the program. The browser engine is heavy, so
// the view is created on the first load, never when the page is merely built or shown.
class TGomuluTarayici : public QWidget
{
    Q_OBJECT
public:
    explicit TGomuluTarayici(QWidget *parent = nullptr);

    // Loads the address into the main frame, creating the view if it does not exist yet.
    // The floating-point exceptions are masked around the navigation (WebBrowserOpen).
    void yukle(const QUrl &url);
    // Reloads the page shown; nothing before the first load.
    void yenile();
    // Whether the engine has been started on this page.
    bool olusturuldu() const { return m_view != nullptr; }
    QWebEngineView *gorunum() const { return m_view; }

private:
    QWebEngineView *m_view = nullptr;
    QLabel *m_bos = nullptr;
};

// The hooks that reach TGomuluTarayici and sistemTarayicisindaAc, for the page libraries.
TarayiciKancalari gomuluTarayiciKancalari();
