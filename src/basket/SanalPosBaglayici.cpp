#include "SanalPosBaglayici.h"

#include "SanalPos.h"
#include "TfrmSepetSayfasi.h"

#include <QTimer>
#include <QToolButton>

SanalPosBaglayici::SanalPosBaglayici(Connection &db, TProgramUser &user, TProperties &profile, const Sayfalar &sayfalar,
                                     TarayiciKancalari tarayici, QWidget *pencere)
    : QObject(pencere), m_db(db)
{
    m_sayfa = new TfrmSanalPosSayfasi(db, user, profile, sayfalar.pos, std::move(tarayici), pencere);
    QWidget *sekme = sayfalar.tabSanalPOS;
    m_sayfa->sekmeGoster = [this, sekme] {
        if (sayfaGoster)
            sayfaGoster(sekme);
    };
    // The button runs the tab's own opening instead of the main window's plain page switch.
    QObject::disconnect(sayfalar.btnSanalPos, &QToolButton::clicked, pencere, nullptr);
    connect(sayfalar.btnSanalPos, &QToolButton::clicked, this, [this] { m_sayfa->ac(); });
    connect(sayfalar.TimerPos, &QTimer::timeout, this, &SanalPosBaglayici::posMesajKontrol);
}

void SanalPosBaglayici::sepeteBagla(TfrmSepetSayfasi &sepet)
{
    sepet.posSayfasiGoster = [this] { m_sayfa->siparisOdemesiHazirla(); };
    sepet.odemeSayfasiAc = [this](const QUrl &adres) { m_sayfa->odemeSayfasiAc(adres); };
}

void SanalPosBaglayici::posMesajKontrol()
{
    std::optional<PosBildirimi> b;
    try {
        b = posBildirimiAl(m_db);
    } catch (...) {
        return;
    }
    if (!b)
        return;
    if (sesCal)
        sesCal();
    if (bildirimGoster)
        bildirimGoster(b->metin, b->adet);
}
