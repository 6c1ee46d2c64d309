/*
 * Builds the modal e-document dialog and the viewer address it loads. The constructor only sizes
 * the window and sets an empty, marginless layout. The first showEvent asks the hooks to create
 * the browser widget, adds it and loads the stored address.
 */
#include "TfrmBelge.h"

#include <QUrlQuery>
#include <QVBoxLayout>

TfrmBelge::TfrmBelge(TarayiciKancalari tarayici, QUrl adres, QWidget *parent)
    : QDialog(parent), m_kancalar(std::move(tarayici)), m_adres(std::move(adres))
{
    setWindowTitle(QStringLiteral("e-Belge"));
    setModal(true);
    resize(900, 700);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
}

void TfrmBelge::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once m_tarayici is set, later shows return here, so the browser is created only once; with
    // no creation hook the dialog stays empty.
    if (m_tarayici || !m_kancalar.olustur)
        return;
    m_tarayici = m_kancalar.olustur(this);
    layout()->addWidget(m_tarayici);
    if (m_kancalar.yukle)
        m_kancalar.yukle(m_tarayici, m_adres);
}

QUrl eBelgeAdresi(const QString &servis, const QString &musteriId, const QString &uuid, const QString &tip)
{
    QString kok = servis;
    if (!kok.endsWith(QLatin1Char('/')))
        kok += QLatin1Char('/');
    QUrl url(kok + QStringLiteral("home/index"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("MusteriId"), musteriId);
    q.addQueryItem(QStringLiteral("uuid"), uuid);
    q.addQueryItem(QStringLiteral("Tip"), tip);
    url.setQuery(q);
    return url;
}
