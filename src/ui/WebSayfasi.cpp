#include "WebSayfasi.h"

#include <QDesktopServices>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineView>

bool sistemTarayicisindaAc(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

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
        layout()->replaceWidget(m_bos, m_view);
        delete m_bos;
        m_bos = nullptr;
    }
    m_view->load(url);
}
