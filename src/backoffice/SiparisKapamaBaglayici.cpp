/*
 * Builds the back office's balance-operations tab with its two closing buttons, adds the
 * salesman's customer balance tab, and hooks both pages and the order and approval pages to the
 * dialogs this class opens. Each page callback is a lambda over this, so it reads the user,
 * profile and optional hooks at call time, not at construction. Every dialog runs through
 * calistir, which uses modalCalistir when set and plain exec otherwise. The ERP connection text
 * and login for the closing window are rebuilt from the current profile each time it opens.
 */
#include "SiparisKapamaBaglayici.h"

#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "SepetVeri.h"
#include "SiparisBakiyeSayfalari.h"
#include "TDataListeModul.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TfrmSiparisBakiyeIslem.h"
#include "TfrmSiparisKilit.h"
#include "TfrmSiparisOnaySayfasi.h"
#include "TfrmSiparisSayfasi.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

SiparisKapamaBaglayici::SiparisKapamaBaglayici(TDataListeModul &data, TProgramUser &user, TProperties &profile,
                                               const Sayfalar &sayfalar, QWidget *pencere)
    : QObject(pencere), m_data(data), m_user(user), m_profile(profile), m_sayfalar(sayfalar), m_pencere(pencere)
{
    // The back office: the balance operations, and the two closing windows beside them.
    auto *sayfa = new QWidget(m_sayfalar.pgcSatisDestek);
    sayfa->setObjectName(QStringLiteral("tabSiparisBakiyeIslemleri"));
    auto *duzen = new QVBoxLayout(sayfa);
    auto *tuslar = new QHBoxLayout;
    auto *kapatma = new QPushButton(QStringLiteral("Sipariş Kapatma"), sayfa);
    kapatma->setObjectName(QStringLiteral("btnSiparisKapatma"));
    auto *marka = new QPushButton(QStringLiteral("Marka Bazında Sipariş Kapatma"), sayfa);
    marka->setObjectName(QStringLiteral("btnMarkaSiparisKapatma"));
    tuslar->addWidget(kapatma);
    tuslar->addWidget(marka);
    tuslar->addStretch(1);
    duzen->addLayout(tuslar);
    m_islemler = new TfrmSiparisBakiyeIslemSayfasi(m_data.dbSirket, sayfa);
    duzen->addWidget(m_islemler, 1);
    m_sayfalar.pgcSatisDestek->addTab(sayfa, QStringLiteral("Sipariş Bakiye İşlemleri"));
    // Read at call time, so a user who logs in later is the one recorded as closing.
    m_islemler->kapatan = [this] { return m_user.PlasiyerKodu; };
    // A cancel request opens the order-type closing window with that customer's lines already
    // loaded.
    m_islemler->iptalAc = [this](const QString &cari) { kapatmaAc(TfrmSiparisKapama::Tur::Siparis, cari); };
    // birlestirmeAc is checked on each call, so it may be set after construction; when it is unset
    // the request does nothing.
    m_islemler->sevkAc = [this](const QString &cari) {
        if (birlestirmeAc)
            birlestirmeAc(cari);
    };
    m_islemler->excelAktar = [this](QTableView *g) {
        if (excelAktar)
            excelAktar(g);
    };
    connect(kapatma, &QPushButton::clicked, this,
            [this] { korumali(m_pencere, [this] { kapatmaAc(TfrmSiparisKapama::Tur::Siparis); }); });
    connect(marka, &QPushButton::clicked, this,
            [this] { korumali(m_pencere, [this] { kapatmaAc(TfrmSiparisKapama::Tur::Marka); }); });

    // Salesmen: their customers' open balances.
    m_plasiyer = new TfrmPlsSiparisBakiye(m_data.dbSirket, m_sayfalar.pgcPlasiyer);
    m_sayfalar.pgcPlasiyer->addTab(m_plasiyer, QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    m_plasiyer->girisYapildi = [this] { return !m_user.KullaniciKodu.isEmpty(); };
    m_plasiyer->plasiyerKodu = [this] { return m_user.CariPlasiyerKodu; };
    // Copies the forwarding lambda, not the hook itself, so setting excelAktar after construction
    // still reaches both pages.
    m_plasiyer->excelAktar = m_islemler->excelAktar;

    // The order page's balance button runs under korumali with the main window, like the two
    // closing buttons.
    m_sayfalar.siparis->bakiyeIslemleri = [this] { korumali(m_pencere, [this] { bakiyeIslemleri(); }); };
    m_sayfalar.onay->kilitle = [this](int no, const QString &kilitli, const QString &aciklama) {
        kilitle(no, kilitli, aciklama);
    };
}

int SiparisKapamaBaglayici::calistir(QDialog &d)
{
    // With no modalCalistir set, the dialog falls back to its own exec; the return value is the
    // dialog's result code.
    return modalCalistir ? modalCalistir(d) : d.exec();
}

void SiparisKapamaBaglayici::kapatmaAc(TfrmSiparisKapama::Tur tur, const QString &cariKodu)
{
    // The ERP tables sit behind dbNetsis, opened on first use from the server settings.
    const ErpDatabase erp{&m_data.dbNetsis,
                          TDataListeModul::NetsisConnectionText(m_profile.vtUserName, m_profile.AktarimSirketi,
                                                                m_profile.vtHostName, m_profile.vtPassword),
                          &m_data.dbSirket};
    const ErpSessionLogin giris{m_profile.AktarimSirketi, m_user.TicarisetUser, m_user.TicarisetPassword, 0};
    TfrmSiparisKapama w(m_data.dbSirket, erp, giris, m_user.PlasiyerKodu, m_profile.IsCokluSube, tur, m_pencere);
    // The lines are loaded before the window is shown; an empty customer code opens the window
    // blank.
    if (!cariKodu.isEmpty())
        w.bakiyeIslemleriniGetir(cariKodu);
    calistir(w);
}

void SiparisKapamaBaglayici::bakiyeIslemleri()
{
    ListeModeli *bakiye = m_sayfalar.siparis->bakiyeModeli();
    QTableView *grid = m_sayfalar.siparis->bakiyeGrid();
    // A result below zero means the model has no STOK_BAKIYE column. The stock balance is passed
    // as visible only when the column exists and the grid does not hide it.
    const int kolon = bakiye->kolon(QStringLiteral("STOK_BAKIYE"));
    TfrmSiparisBakiyeIslem d(m_data.dbSirket, SepetOturum::of(m_user), *bakiye, bakiye->rowCount(),
                             kolon >= 0 && !grid->isColumnHidden(kolon), m_pencere);
    calistir(d);
}

void SiparisKapamaBaglayici::kilitle(int siparisNo, const QString &kilitli, const QString &kilitAciklama)
{
    TfrmSiparisKilit d(m_data.dbSirket, siparisNo, kilitli, kilitAciklama, m_user.KullaniciKodu, m_pencere);
    calistir(d);
}
