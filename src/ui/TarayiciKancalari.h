#pragma once
#include <QUrl>

#include <functional>

class QWidget;

// The embedded browser as the page libraries reach it. Only the program links the browser
// engine; it hands these in, filled by gomuluTarayiciKancalari() (WebSayfasi.h).
struct TarayiciKancalari {
    // A browser in parent; its engine starts on the first address, not here.
    std::function<QWidget *(QWidget *parent)> olustur;
    // Loads an address into a browser made by olustur (WebBrowserOpen).
    std::function<void(QWidget *tarayici, const QUrl &adres)> yukle;
    // Reloads the page it shows; nothing before the first address.
    std::function<void(QWidget *tarayici)> yenile;
    // Opens an address in the user's default browser.
    std::function<void(const QUrl &adres)> sistemdeAc;
};
