/*
 * Places the order approval page in the main window and hooks its sound, notification, "is the
 * page in front" and "open order" callbacks to this class. The approval timer's timeout drives the
 * page's refresh. It also adds the waybill button and the two shipping-list tabs. The order detail
 * and the merge window are built on demand with settings copied from TAyar and TProperties at that
 * moment, so profile changes apply on the next open. The chime, the notification, page switching
 * and modal running come in through std::function hooks set by the main window.
 */
#include "SiparisOnayBaglayici.h"

#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "Process.h"
#include "TAyar.h"
#include "TDataListeModul.h"
#include "TFrmSiparisDetay.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TfrmSiparisBirlestirme.h"
#include "TfrmSiparisOnaySayfasi.h"
#include "Yaslandirma.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

SiparisOnayBaglayici::SiparisOnayBaglayici(TDataListeModul &data, TProgramUser &user, TProperties &profile,
                                           TAyar &ayar, const Sayfalar &sayfalar, QWidget *pencere)
    : QObject(pencere), m_data(data), m_user(user), m_profile(profile), m_ayar(ayar), m_sayfalar(sayfalar),
      m_pencere(pencere)
{
    m_onay = new TfrmSiparisOnaySayfasi(m_data.dbSirket, m_sayfalar.chkSes, m_sayfalar.chkMesaj, m_sayfalar.chkKilit,
                                        m_sayfalar.tabSiparisOnay);
    m_sayfalar.vlSiparisOnay->addWidget(m_onay, 1);
    // True only when all three hold: the main window is active, the work area shows the sales
    // support page, and that page's tabs show the approval tab.
    m_onay->sayfaOnde = [this] {
        return m_pencere->isActiveWindow() && m_sayfalar.pgcWorkArea->currentWidget() == m_sayfalar.tabSatisDestek
               && m_sayfalar.pgcSatisDestek->currentWidget() == m_sayfalar.tabSiparisOnay;
    };
    // The chime hook is checked on each call; an unset hook means silence.
    m_onay->sesCal = [this] {
        if (sesCal)
            sesCal();
    };
    // The click handler passed with the notification brings the main window up on the approval
    // list.
    m_onay->bildirimGoster = [this](const QString &metin, int adet) {
        bildirimGoster(metin, adet, [this] { onayaGetir(); });
    };
    m_onay->siparisAc = [this](int siparisNo) { korumali(m_pencere, [this, siparisNo] { siparisAc(siparisNo); }); };
    // m_onay is the receiver, so the connection ends when the page is destroyed.
    connect(m_sayfalar.tmrSiparisOnay, &QTimer::timeout, m_onay, &TfrmSiparisOnaySayfasi::yenile);

    // "Sipariş İrsaliyeleştirme" stands with the approval page's boxes.
    auto *irsaliye = new QPushButton(QStringLiteral("Sipariş İrsaliyeleştirme"), m_sayfalar.tabSiparisOnay);
    irsaliye->setObjectName(QStringLiteral("btnSiparisIrsaliyelestirme"));
    // The button goes first in the approval page's hlSiparisOnay row when that row exists;
    // otherwise it goes at the top of the page's vertical layout, aligned left.
    if (auto *satir = m_sayfalar.tabSiparisOnay->findChild<QHBoxLayout *>(QStringLiteral("hlSiparisOnay")))
        satir->insertWidget(0, irsaliye);
    else
        m_sayfalar.vlSiparisOnay->insertWidget(0, irsaliye, 0, Qt::AlignLeft);
    connect(irsaliye, &QPushButton::clicked, this, [this] { korumali(m_pencere, [this] { birlestirmeAc(); }); });

    // Builds two tabs in this order: ready to ship, then not shippable. Each tab gets its own
    // object name and title from the tuple.
    for (const auto &[tur, ad, baslik] :
         {std::tuple{TfrmSevkListesi::Tur::SevkeHazir, "tabSevkeHazir", "Sevke Hazır"},
          std::tuple{TfrmSevkListesi::Tur::SevkEdilemeyen, "tabSevkEdilemeyen", "Sevk Edilemeyen"}}) {
        auto *liste = new TfrmSevkListesi(m_data.dbSirket, tur, m_sayfalar.pgcSatisDestek);
        liste->setObjectName(QLatin1String(ad));
        // Reads the global GirisYapildi each time it is called, not once at construction.
        liste->girisYapildi = [] { return GirisYapildi; };
        if (tur == TfrmSevkListesi::Tur::SevkeHazir) {
            // Only the ready-to-ship list opens anything on a row. It opens the merge window for
            // that row's CARI_KOD with every line, since bakiyeIslem is false.
            liste->satirAcildi = [this, liste](int row) {
                birlestirmeAc(liste->model()->alan(row, QStringLiteral("CARI_KOD")).toString(), false);
            };
        }
        m_sayfalar.pgcSatisDestek->addTab(liste, QString::fromUtf8(baslik));
    }
}

void SiparisOnayBaglayici::siparisAc(int siparisNo)
{
    // The settings are copied fresh on every open, so the detail reflects the current TAyar and
    // profile values.
    SiparisDetayAyarlari ayar;
    ayar.muhasebeOnay = m_ayar.MuhasebeOnay;
    ayar.seriOtomatik = m_ayar.SeriOtomatik;
    ayar.seriNo = m_ayar.SeriNo;
    ayar.kdvDahil = m_profile.KdvDahil;
    ayar.siparisDegisim = m_profile.SiparisDegisim;
    ayar.iskontoDegismesin = m_profile.SiparisIskontoDegistiremesin;
    ayar.basim = m_profile.IsPrintCheck;
    ayar.plasiyerDegisimi = m_profile.IsPlasiyerChange;
    ayar.projeAktif = m_profile.ProjeAktif;
    ayar.projeKodu = m_profile.ProjeKodu;
    ayar.isIrsaliye = m_profile.IsIrsaliye;
    TFrmSiparisDetay detay(m_data.dbSirket, erpVeritabani(), erpGirisi(), ayar, m_user.KullaniciKodu, siparisNo, m_pencere);
    detay.irsaliyeyeCevir = [this](const QString &cari) { birlestirmeAc(cari, false); };
    // Without aging enabled, the hook stays unset and the detail has no aging view.
    if (m_ayar.Yaslandirma)
        detay.yaslandirmaGoster = [this](const QString &cari) {
            Yaslandirma::goster(m_data.dbSirket, cari, m_profile.FirmaUnvan, m_user.isSalesman(), m_pencere);
        };
    modalCalistir(detay);
}

// The connection text is rebuilt on each call from the current server settings.
ErpDatabase SiparisOnayBaglayici::erpVeritabani() const
{
    // The ERP tables sit behind dbNetsis, opened on first use from the server settings.
    return {&m_data.dbNetsis,
            TDataListeModul::NetsisConnectionText(m_profile.vtUserName, m_profile.AktarimSirketi, m_profile.vtHostName,
                                                  m_profile.vtPassword),
            &m_data.dbSirket};
}

ErpSessionLogin SiparisOnayBaglayici::erpGirisi() const
{
    return {m_profile.AktarimSirketi, m_user.TicarisetUser, m_user.TicarisetPassword, 0};
}

void SiparisOnayBaglayici::birlestirmeAc(const QString &cariKodu, bool bakiyeIslem)
{
    BirlestirmeAyarlari ayar;
    ayar.basim = m_profile.IsPrintCheck;
    ayar.seriNo = m_ayar.SeriNo;
    ayar.cokluSube = m_profile.IsCokluSube;
    ayar.seriOtomatik = m_ayar.SeriOtomatik;
    ayar.projeAktif = m_profile.ProjeAktif;
    ayar.projeKodu = m_profile.ProjeKodu;
    ayar.ozelDizayn = m_profile.IrsaliyeOzelBasim;
    ayar.kullanici = m_user.KullaniciKodu;
    ayar.kullaniciPlasiyer = m_user.PlasiyerKodu;
    TfrmSiparisBirlestirme pencere(m_data.dbSirket, erpVeritabani(), erpGirisi(), ayar, m_pencere);
    // The back office compares the lines with the screen behind: no dimming while it is open.
    pencere.setProperty("karartmasiz", true);
    // With a customer, the lines are loaded before showing; bakiyeIslem narrows them to
    // balance-operation shipping requests.
    if (!cariKodu.isEmpty())
        pencere.cariIleAc(cariKodu, bakiyeIslem);
    modalCalistir(pencere);
}

// The notification's click: the main window comes up showing the approval list.
void SiparisOnayBaglayici::onayaGetir()
{
    // showNormal first restores a minimised window; raise and activateWindow then bring it
    // forward. Only after that are the work-area page and the approval tab selected.
    m_pencere->showNormal();
    m_pencere->raise();
    m_pencere->activateWindow();
    sayfaGoster(m_sayfalar.tabSatisDestek);
    m_sayfalar.pgcSatisDestek->setCurrentWidget(m_sayfalar.tabSiparisOnay);
}
