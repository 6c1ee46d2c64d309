#include "AnalizBaglayici.h"

#include "AnalizSayfalari.h"
#include "TAyar.h"
#include "TProgramUser.h"
#include "TProperties.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

void icineKoy(QWidget *tab, QWidget *sayfa)
{
    auto *duzen = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(sayfa);
}

} // namespace

AnalizBaglayici::AnalizBaglayici(Connection &db, TProgramUser &user, TProperties &profile, const Sayfalar &sayfalar,
                                 TarayiciKancalari tarayici, QWidget *pencere)
    : QObject(pencere), m_db(db), m_user(user), m_profile(profile), m_sayfalar(sayfalar),
      m_tarayici(std::move(tarayici)), m_pencere(pencere)
{
    const auto oturum = [this] { return !m_user.KullaniciKodu.isEmpty(); };
    const auto plasiyer = [this] { return m_user.CariPlasiyerKodu; };
    const auto cari = [this] { return m_user.CariKodu; };
    const auto aktar = [this](const QString &ad) {
        return [this, ad](QTableView *grid) {
            if (excelAktar)
                excelAktar(grid, ad);
        };
    };
    const auto faturaAc = [this](const FaturaKimligi &f) {
        faturaDetayAc(m_db, f, {m_profile.MusteriID, m_profile.EBelgeServisi, m_tarayici}, m_pencere);
    };

    QTabWidget *pls = m_sayfalar.pgcPlasiyer;
    m_siparis = new TfrmSiparisAnaliz(db, pls);
    m_siparis->plasiyerKodu = plasiyer;
    m_siparis->excelAktar = aktar(QStringLiteral("Plasiyer Sipariş Analiz"));
    m_bildirim = new TfrmPlasiyerBildirim(db, pls);
    m_pos = new TfrmSanalPosRaporu(db, pls);
    m_pos->oturumAcik = oturum;
    m_pos->plasiyerKodu = plasiyer;
    m_prim = new TfrmPlasiyerPrim(db, TfrmPlasiyerPrim::Tur::Kendi, pls);
    m_prim->oturumAcik = oturum;
    m_prim->plasiyerKodu = plasiyer;
    m_prim->faturaAc = faturaAc;
    m_prim->excelAktar = aktar(QStringLiteral("Plasiyer Prim"));
    m_plsMarka = new TfrmMarkaAnalizi(db, TfrmMarkaAnalizi::Tur::Plasiyer, pls);
    m_plsMarka->kod = plasiyer;
    m_plsMarka->excelAktar = aktar(QStringLiteral("Marka Satış Analizi"));
    m_irsaliye = new TfrmBekleyenIrsaliye(db, pls);
    m_irsaliye->oturumAcik = oturum;
    m_irsaliye->plasiyerKodu = plasiyer;
    m_irsaliye->faturaAc = faturaAc;
    m_irsaliye->excelAktar = aktar(QStringLiteral("Bekleyen İrsaliyeler"));
    int i = 0;
    pls->insertTab(i++, m_siparis, QStringLiteral("Plasiyer Sipariş Analiz"));
    pls->insertTab(i++, m_bildirim, QStringLiteral("Plasiyer Bildirim Ekranı"));
    pls->insertTab(i++, m_pos, QStringLiteral("Sanal POS Raporu"));
    pls->insertTab(i++, m_prim, QStringLiteral("Plasiyer Prim Hesabı"));
    pls->insertTab(i++, m_plsMarka, QStringLiteral("Marka Satış Analizi"));
    pls->insertTab(i++, m_irsaliye, QStringLiteral("Bekleyen İrsaliyeler"));
    pls->setCurrentWidget(m_siparis);

    QTabWidget *destek = m_sayfalar.pgcSatisDestek;
    m_tumPrim = new TfrmPlasiyerPrim(db, TfrmPlasiyerPrim::Tur::Secilen, destek);
    m_tumPrim->oturumAcik = oturum;
    m_tumPrim->excelAktar = aktar(QStringLiteral("Tüm Plasiyer Prim"));
    m_tumMarka = new TfrmMarkaAnalizi(db, TfrmMarkaAnalizi::Tur::Secilen, destek);
    m_tumMarka->excelAktar = aktar(QStringLiteral("Marka Satış Analizi"));
    destek->addTab(m_tumPrim, QStringLiteral("Tüm Plasiyer Prim Hesabı"));
    destek->addTab(m_tumMarka, QStringLiteral("Marka Satiş Analizi"));

    m_cariMarka = new TfrmMarkaAnalizi(db, TfrmMarkaAnalizi::Tur::Cari, m_sayfalar.tabMarkaSatis);
    m_cariMarka->kod = cari;
    m_cariMarka->excelAktar = aktar(QStringLiteral("Marka Satış Analizi"));
    icineKoy(m_sayfalar.tabMarkaSatis, m_cariMarka);

    m_puan = new TfrmKazanilanPuan(db, m_sayfalar.tabKazanilanPuanlar);
    m_puan->cariKodu = cari;
    icineKoy(m_sayfalar.tabKazanilanPuanlar, m_puan);
}

void AnalizBaglayici::oturumAcildi()
{
    const QList<TPlasiyerSecenek> liste = PlasiyerListesiYukle(m_db);
    plasiyerleriDoldur(m_tumPrim->plasiyer(), liste);
    plasiyerleriDoldur(m_tumMarka->plasiyer(), liste);
    QTabWidget *finans = m_sayfalar.pgcFinans;
    finans->setTabVisible(finans->indexOf(m_sayfalar.tabKazanilanPuanlar), m_profile.PuanUygulamasi);
}

void AnalizBaglayici::cariMarkaExcelGoster(bool goster)
{
    m_cariMarka->excelOgesi()->setVisible(goster);
}
