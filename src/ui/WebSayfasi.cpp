#include "WebSayfasi.h"

#include "WebOnbellek.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cfenv>

bool sistemTarayicisindaAc(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

namespace {

// One profile for every embedded page, kept on disk where the cache worker clears it.
QWebEngineProfile *profil()
{
    static QWebEngineProfile *p = [] {
        TWebCache::bitmesiniBekle();
        auto *pr = new QWebEngineProfile(QStringLiteral("Servanto"), qApp);
        pr->setCachePath(webOnbellekKlasoru());
        pr->setPersistentStoragePath(webVeriKlasoru());
        return pr;
    }();
    return p;
}

} // namespace

TGomuluTarayici::TGomuluTarayici(QWidget *parent)
    : QWidget(parent)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_bos = new QLabel(this);
    m_bos->setAlignment(Qt::AlignCenter);
    l->addWidget(m_bos);
}

void TGomuluTarayici::yukle(const QUrl &url)
{
    if (!m_view) {
        m_view = new QWebEngineView(this);
        m_view->setObjectName(QStringLiteral("WebBrowser"));
        m_view->setPage(new QWebEnginePage(profil(), m_view));
        layout()->replaceWidget(m_bos, m_view);
        delete m_bos;
        m_bos = nullptr;
    }
    // Pages' scripts and plug-ins must not trap on floating-point exceptions: all are
    // masked for the navigation and the caller's setting comes back afterwards.
    std::fenv_t onceki;
    std::feholdexcept(&onceki);
    m_view->load(url);
    std::fesetenv(&onceki);
}

void TGomuluTarayici::yenile()
{
    if (m_view)
        m_view->reload();
}

TarayiciKancalari gomuluTarayiciKancalari()
{
    TarayiciKancalari k;
    k.olustur = [](QWidget *parent) -> QWidget * { return new TGomuluTarayici(parent); };
    k.yukle = [](QWidget *tarayici, const QUrl &adres) { qobject_cast<TGomuluTarayici *>(tarayici)->yukle(adres); };
    k.yenile = [](QWidget *tarayici) { qobject_cast<TGomuluTarayici *>(tarayici)->yenile(); };
    k.sistemdeAc = [](const QUrl &adres) { sistemTarayicisindaAc(adres); };
    return k;
}
