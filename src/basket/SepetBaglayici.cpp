#include "SepetBaglayici.h"

#include "KorumaliKomut.h"
#include "Rehber.h"
#include "RehberSorgu.h"
#include "SepetVeri.h"
#include "SiparisGonderim.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TfrmSepetSayfasi.h"

#include <QAction>
#include <QLayout>

SepetBaglayici::SepetBaglayici(Connection &db, TProgramUser &user, TProperties &profile, const Sayfalar &sayfalar,
                               QWidget *pencere)
    : QObject(pencere), m_db(db), m_user(user), m_profile(profile), m_sayfalar(sayfalar), m_pencere(pencere)
{
    m_sepet = new TfrmSepetSayfasi(m_db, m_user, m_profile, m_sayfalar.tabSepet);
    m_sayfalar.tabSepet->layout()->addWidget(m_sepet);
    m_sepet->modalCalistir = [this](QDialog &d) { return modalCalistir(d); };
    m_sepet->musteriYukle = [this] { musteriYukle(m_user.CariKodu, m_user.TerninalNo); };
    m_sepet->sepeteUrunEkle = [this](const QString &stokKodu, const QString &kaynak) {
        sepeteUrunEkle(stokKodu, kaynak);
    };

    komutAc(m_pencere, "ackSepet", [this] { m_sayfalar.actSepet->trigger(); });
    komutAc(m_pencere, "ackSepetSecim", [this] { acikSepetSec(int(TRehberTuru::rbPlsAcikSepet)); });
    komutAc(m_pencere, "ackTumSepetSecim", [this] { acikSepetSec(int(TRehberTuru::rbTumAcikSepet)); });
    komutAc(m_pencere, "ackMusteriSepetSecim", [this] { acikSepetSec(int(TRehberTuru::rbMusteriAcikSepet)); });
}

void SepetBaglayici::acikSepetSec(int tur)
{
    const auto kind = TRehberTuru(tur);
    QStringList kisit;
    if (kind == TRehberTuru::rbTumAcikSepet) {
        if (m_user.KullaniciTipi != 2)
            return;
    } else {
        if (!m_user.isSalesman())
            return;
        kisit = kind == TRehberTuru::rbPlsAcikSepet ? QStringList{AcikSepetPlasiyerKisiti(m_user.KullaniciKodu)}
                                                    : m_user.PlasiyerCariKisit;
    }
    const QString kod = RehberSec(kind, m_db, kisit, m_pencere);
    if (!kod.isEmpty())
        musteriYukle(kod, 1);
}

void SepetBaglayici::vadeKontrol()
{
    VadeKontrol(m_profile, m_user.CariKodu, [this](const QString &cari, int gun) {
        return vadesiGecmisBorc(m_db, cari, gun);
    });
}
