/*
 * Builds a legend strip of stock status and product icons with their labels, laid out in a row
 * that wraps. The constructor creates every entry once. ayarla only shows, hides or recolours the
 * currency label, the three equivalent entries and the campaign label, and the constructor calls
 * it to set defaults. arayinizYazisi reads the call-us label so that cell hints can reuse its
 * text.
 */
#include "LejantSeridi.h"

#include "GridIkonlari.h"
#include "StokDurum.h"

#include "AkisDuzeni.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// An icon with its label; the label is answered so that its text can be read later.
QWidget *kayit(QLayout *satir, const QIcon &ikon, const QString &metin, const QString &ipucu,
               QLabel **etiket = nullptr)
{
    auto *kutu = new QWidget;
    auto *l = new QHBoxLayout(kutu);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(3);
    auto *resim = new QLabel;
    // The icon is drawn to a 16x16 pixmap once, so the entry keeps that image.
    resim->setPixmap(ikon.pixmap(16, 16));
    auto *yazi = new QLabel(metin);
    l->addWidget(resim);
    l->addWidget(yazi);
    // The tooltip sits on the whole box, so hovering over either the icon or the text shows it.
    if (!ipucu.isEmpty())
        kutu->setToolTip(ipucu);
    // Adding the box to the layout places it under the strip.
    satir->addWidget(kutu);
    if (etiket)
        *etiket = yazi;
    return kutu;
}

} // namespace

LejantSeridi::LejantSeridi(QWidget *parent) : QWidget(parent)
{
    // Entries wrap to a second line rather than being cut on a narrow screen.
    auto *satir = new AkisDuzeni(this, 14, 2);
    satir->setContentsMargins(4, 2, 4, 2);

    // The currency label stays hidden until ayarla is asked to show it.
    m_doviz = new QLabel(this);
    m_doviz->setObjectName(QStringLiteral("lblDoviz"));
    m_doviz->hide();
    satir->addWidget(m_doviz);

    kayit(satir, stokDurumIkonu(QStringLiteral("1VAR")), QStringLiteral("Stok Var"), {});
    kayit(satir, stokDurumIkonu(QStringLiteral("5YOK")), QStringLiteral("Stok Yok"), {});
    kayit(satir, stokDurumIkonu(QStringLiteral("2KRT")), QStringLiteral("Kritik Miktar"), {});
    kayit(satir, stokDurumIkonu(QStringLiteral("3ARA")), QStringLiteral("Arayınız.."), {}, &m_arayiniz);
    m_arayiniz->setObjectName(QStringLiteral("lblArayiniz"));
    kayit(satir, stokDurumIkonu(QStringLiteral("3YOL")), QStringLiteral("Tedarik Sürecinde"), {});
    kayit(satir, stokDurumIkonu(QStringLiteral("4SU")), QStringLiteral("Sipariş İle"), {});
    // These three entries are kept so that ayarla can switch between the two in-stock and
    // out-of-stock entries and the shared one.
    m_muadilStokta = kayit(satir, muadilStoktaIkonu(), QStringLiteral("Muadili var"),
                           QStringLiteral("Muadili var Stokta mevcut"));
    m_muadilStokYok = kayit(satir, muadilStokYokIkonu(), QStringLiteral("Muadili var"),
                            QStringLiteral("Muadili var Stokta mevcut değil"));
    m_muadilOrtak = kayit(satir, muadilOrtakIkonu(), QStringLiteral("Muadili var"), QStringLiteral("Muadili var"));
    kayit(satir, tamamlayiciIkonu(), QStringLiteral("Tamamlayıcısı var"), {});

    m_kampanya = new QLabel(QStringLiteral("Kampanyalı ürünler"), this);
    m_kampanya->setObjectName(QStringLiteral("lblKampanya"));
    // Without an auto-filled background, the Window colour that ayarla sets would not be painted.
    m_kampanya->setAutoFillBackground(true);
    m_kampanya->setContentsMargins(6, 1, 6, 1);
    satir->addWidget(m_kampanya);

    // Defaults: no currency, the shared equivalents entry, and the strip's own background behind
    // the campaign label.
    ayarla(false, {}, false, QColor());
}

void LejantSeridi::ayarla(bool dovizGoster, const QString &dovizMetni, bool muadilVarYok, const QColor &kampanyaRengi)
{
    m_doviz->setText(dovizMetni);
    m_doviz->setVisible(dovizGoster);
    m_muadilStokta->setVisible(muadilVarYok);
    m_muadilStokYok->setVisible(muadilVarYok);
    m_muadilOrtak->setVisible(!muadilVarYok);
    QPalette p = m_kampanya->palette();
    // An invalid colour falls back to the strip's window colour, which also clears a campaign
    // colour set earlier.
    p.setColor(QPalette::Window, kampanyaRengi.isValid() ? kampanyaRengi : palette().color(QPalette::Window));
    m_kampanya->setPalette(p);
}

QString LejantSeridi::arayinizYazisi() const
{
    return m_arayiniz->text();
}
