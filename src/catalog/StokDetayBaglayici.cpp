#include "StokDetayBaglayici.h"

#include "AramaSonucModel.h"
#include "ErrorHandler.h"
#include "KorumaliKomut.h"
#include "OemNumaralariSayfasi.h"
#include "SatirGezgini.h"
#include "TProgramUser.h"
#include "TfrmAramaSayfasi.h"
#include "TfrmResim.h"
#include "TfrmRobot.h"
#include "TfrmStokHareket.h"
#include "UrunListesi.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

StokDetayBaglayici::StokDetayBaglayici(Connection &db, TProgramUser &user, TfrmAramaSayfasi &arama,
                                       const Sayfalar &s, QWidget *pencere)
    : QObject(pencere), m_db(db), m_user(user), m_arama(arama), m_pencere(pencere)
{
    // Every entry needs an open, non-empty result and reads its focused row.
    const auto odakSatiri = [this]() -> int {
        if (!m_arama.model()->acik() || m_arama.model()->rowCount() == 0)
            return -1;
        return std::max(0, m_arama.grid()->currentIndex().row());
    };
    const auto alan = [this](int row, const char *ad) {
        return m_arama.model()->alan(row, QString::fromLatin1(ad)).toString();
    };
    const auto renklendir = [this](QDialog &d) { formRenginiVer(d); };
    const auto bagla = [this](QAction *a, std::function<void()> work) { komutBagla(a, m_pencere, std::move(work)); };
    const auto menu = [this](const char *ad) { return m_arama.grid()->findChild<QAction *>(QString::fromLatin1(ad)); };

    // "Resim Göster" from the menu or Ctrl+R: no stepping through the result.
    const auto resim = [=, this] {
        const int row = odakSatiri();
        if (row < 0 || !aramaSayfasiOnde() || alan(row, "IMG").trimmed() != QLatin1String("1"))
            return;
        stokResmiGoster(alan(row, "stok_kodu"), alan(row, "stok_adi"), nullptr);
    };
    for (QAction *a : {menu("mnResimGoster"), m_pencere->findChild<QAction *>(QStringLiteral("ackResim"))}) {
        a->setEnabled(true);
        bagla(a, resim);
    }
    // Ctrl+R is the window's (ackResim); two enabled actions on one key would cancel out
    // while the grid has the focus, so the menu item only shows it.
    QAction *resimMenu = menu("mnResimGoster");
    resimMenu->setShortcut({});
    resimMenu->setText(resimMenu->text() + QStringLiteral("\tCtrl+R"));
    // The double-click on the picture cell steps through the result; its routing calls this.
    m_resimGezinti = [=, this] {
        const int row = odakSatiri();
        if (row < 0 || alan(row, "IMG").trimmed() != QLatin1String("1"))
            return;
        GridSatirGezgini gezgin(m_arama.grid());
        stokResmiGoster(alan(row, "stok_kodu"), alan(row, "stok_adi"), &gezgin);
    };

    QAction *cariHareket = menu("mnCariBazdaStokHareket");
    cariHareket->setEnabled(true);
    bagla(cariHareket, [=, this] {
        const int row = odakSatiri();
        if (row < 0)
            return;
        cariStokHareketGoster(alan(row, "stok_kodu"), alan(row, "stok_adi"));
    });
    // Hidden and disabled unless a company's override shows it; this build's shows none.
    bagla(menu("mnStokHareket"), [=, this] {
        const int row = odakSatiri();
        if (row < 0)
            return;
        tumStokHareketGoster(alan(row, "STOK_KODU"), alan(row, "STOK_ADI"));
    });

    auto *oem = new OemNumaralariSayfasi(m_db, s.tabOemNumaralari);
    auto *oemDuzen = new QVBoxLayout(s.tabOemNumaralari);
    oemDuzen->setContentsMargins(2, 2, 2, 2);
    oemDuzen->addWidget(oem);
    // Enter there adds the focused search row, as Enter in the result grid does.
    oem->enterBasildi = [=, this] {
        const int row = odakSatiri();
        if (row >= 0)
            Q_EMIT m_arama.sepeteEkle(alan(row, "stok_kodu"), QStringLiteral("liste"));
    };
    connect(s.pgcArama, &QTabWidget::currentChanged, m_pencere, [=, this](int index) {
        if (s.pgcArama->widget(index) != s.tabOemNumaralari)
            return;
        try {
            const int row = odakSatiri();
            if (row < 0)
                oem->temizle();
            else
                oem->goster(alan(row, "stok_kodu"), alan(row, "stok_adi"));
        } catch (...) {
            reportError(m_pencere, std::current_exception());
        }
    });

    // The sales support page's "İşlemler" (the page is shown to user type 2 only).
    auto *islemler = s.pgcSatisDestek->findChild<QWidget *>(QStringLiteral("tabIslemler"));
    if (!islemler) {
        islemler = new QWidget(s.pgcSatisDestek);
        islemler->setObjectName(QStringLiteral("tabIslemler"));
        s.pgcSatisDestek->addTab(islemler, QStringLiteral("İşlemler"));
    }
    auto *islemDuzen = qobject_cast<QBoxLayout *>(islemler->layout());
    if (!islemDuzen) {
        islemDuzen = new QHBoxLayout(islemler);
        islemDuzen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    auto *robot = new QPushButton(QStringLiteral("Robot Kelime Kayıtları"), islemler);
    robot->setObjectName(QStringLiteral("btnRobotKelime"));
    robot->setMinimumWidth(220);
    islemDuzen->addWidget(robot, 0, Qt::AlignLeft);
    connect(robot, &QPushButton::clicked, m_pencere, [this, renklendir] {
        if (m_user.KullaniciTipi != 2)
            return;
        TfrmRobot w(m_db, m_pencere);
        renklendir(w);
        modalCalistir(w);
    });
}

void StokDetayBaglayici::stokResmiGoster(const QString &stokKodu, const QString &stokAdi, SatirGezgini *gezgin)
{
    resimGoster(m_db, stokKodu, stokAdi, gezgin, m_pencere, [this](QDialog &d) { return modalCalistir(d); });
}

void StokDetayBaglayici::listeResmiGoster(const QList<ListeUrunu> &urunler, int secili)
{
    QList<QPair<QString, QString>> satirlar;
    for (const ListeUrunu &u : urunler)
        satirlar.append({u.stokKodu, u.stokAdi});
    if (secili < 0 || secili >= satirlar.size())
        return;
    ListeSatirGezgini gezgin(satirlar, secili);
    stokResmiGoster(satirlar[secili].first, satirlar[secili].second, &gezgin);
}

void StokDetayBaglayici::cariStokHareketGoster(const QString &stokKodu, const QString &stokAdi)
{
    TfrmStokHareket w(m_db, m_user, stokKodu, stokAdi, m_pencere);
    w.modalCalistir = [this](QDialog &d) { return modalCalistir(d); };
    formRenginiVer(w);
    modalCalistir(w);
}

void StokDetayBaglayici::tumStokHareketGoster(const QString &stokKodu, const QString &stokAdi)
{
    TfrmTumStokHareket w(m_db, m_user, stokKodu, stokAdi, m_pencere);
    formRenginiVer(w);
    modalCalistir(w);
}

void StokDetayBaglayici::resimleriGez()
{
    if (m_resimGezinti)
        m_resimGezinti();
}
