#include "YaslandirmaBaglayici.h"

#include "KorumaliKomut.h"
#include "TDataListeModul.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TahsilatSayfalari.h"
#include "TfrmBolgeYaslandirma.h"
#include "TfrmTahsilat.h"
#include "TfrmYaslandirmaPaneli.h"
#include "Yaslandirma.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QVBoxLayout>

YaslandirmaBaglayici::YaslandirmaBaglayici(TDataListeModul &data, TProgramUser &user, TProperties &profile,
                                           const Sayfalar &sayfalar, QWidget *pencere)
    : QObject(pencere), m_data(data), m_user(user), m_profile(profile), m_sayfalar(sayfalar), m_pencere(pencere)
{
    Connection &db = m_data.dbSirket;
    m_panel = new TfrmYaslandirmaPaneli(db, m_sayfalar.tabYaslandirma);
    auto *duzen = m_sayfalar.tabYaslandirma->layout() ? m_sayfalar.tabYaslandirma->layout()
                                                       : new QVBoxLayout(m_sayfalar.tabYaslandirma);
    duzen->addWidget(m_panel);
    QTabWidget *finans = m_sayfalar.pgcFinans;
    finans->setTabVisible(finans->indexOf(m_sayfalar.tabYaslandirma), m_profile.OzelYaslandirma);
    connect(finans, &QTabWidget::currentChanged, this, [this, finans](int i) {
        if (finans->widget(i) == m_sayfalar.tabYaslandirma && !m_user.CariKodu.isEmpty())
            korumali(m_pencere, [this] { m_panel->doldur(m_user.CariKodu); });
    });

    m_bolge = new TfrmBolgeYaslandirma(db, m_sayfalar.pgcPlasiyer);
    m_sayfalar.pgcPlasiyer->addTab(m_bolge, QStringLiteral("Bölge Yaşlandırma Listesi"));
    m_bolge->girisYapildi = [this] { return !m_user.KullaniciKodu.isEmpty(); };
    m_bolge->plasiyerKodu = [this] { return m_user.CariPlasiyerKodu; };
    m_bolge->ekstreBas = [this](const QString &cari) {
        if (ekstreBas)
            ekstreBas(cari);
    };
    m_bolge->yaslandirmaGoster = [this](const QString &cari) { yaslandirmaGoster(cari); };
    m_bolge->excelAktar = [this](QTableView *g) {
        if (excelAktar)
            excelAktar(g);
    };

    m_tahsilat = new TfrmTahsilatListesi(db, m_sayfalar.pgcPlasiyer);
    m_sayfalar.pgcPlasiyer->addTab(m_tahsilat, QStringLiteral("Tahsilat Listesi"));
    m_tahsilat->plasiyerKodu = m_bolge->plasiyerKodu;
    m_tahsilat->excelAktar = m_bolge->excelAktar;
    m_tahsilat->tahsilatAc = [this](const QString &cari, const QString &adi, const QDate &gun) {
        tahsilatAc(cari, adi, gun);
    };

    m_analiz = new TfrmOdemeAnalizi(db, m_sayfalar.pgcPlasiyer);
    m_sayfalar.pgcPlasiyer->addTab(m_analiz, QStringLiteral("Tahsilat ve İade Analizi"));
    m_analiz->plasiyerKodu = m_bolge->plasiyerKodu;
}

void YaslandirmaBaglayici::musteriDegisti()
{
    if (!m_profile.OzelYaslandirma || m_user.CariKodu.isEmpty())
        return;
    QTabWidget *finans = m_sayfalar.pgcFinans;
    finans->setTabVisible(finans->indexOf(m_sayfalar.tabYaslandirma), true);
    if (!m_panel->doldur(m_user.CariKodu))
        return;
    finans->setCurrentWidget(m_sayfalar.tabYaslandirma);
    if (m_sayfalar.btnFinans)
        m_sayfalar.btnFinans->click();
}

void YaslandirmaBaglayici::yaslandirmaGoster(const QString &cariKodu)
{
    Yaslandirma::goster(m_data.dbSirket, cariKodu, m_profile.FirmaUnvan, m_user.isSalesman(), m_pencere);
}

void YaslandirmaBaglayici::tahsilatAc(const QString &cariKod, const QString &cariAdi, const QDate &gun)
{
    const QString kod = cariKod.isEmpty() ? m_user.CariKodu : cariKod;
    if (kod.isEmpty())
        return;
    TfrmTahsilat w(m_data.dbSirket, kod, cariKod.isEmpty() ? m_user.Cariisim : cariAdi, gun, m_user.PlasiyerKodu,
                   m_pencere);
    w.yaslandirmaGoster = [this](const QString &cari) { yaslandirmaGoster(cari); };
    if (modalCalistir)
        modalCalistir(w);
    else
        w.exec();
}
