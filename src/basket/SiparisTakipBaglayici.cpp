#include "SiparisTakipBaglayici.h"

#include "AramaGridDelegate.h"
#include "AramaSonucModel.h"
#include "ExcelAktar.h"
#include "KorumaliKomut.h"
#include "Process.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TfrmAramaSayfasi.h"
#include "TfrmSiparisSayfasi.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

SiparisTakipBaglayici::SiparisTakipBaglayici(Connection &db, TProgramUser &user, TProperties &profile,
                                             TfrmAramaSayfasi &arama, const Sayfalar &sayfalar,
                                             TarayiciKancalari tarayici, QWidget *pencere)
    : QObject(pencere), m_db(db), m_user(user), m_profile(profile), m_arama(arama), m_sayfalar(sayfalar),
      m_tarayici(std::move(tarayici)), m_pencere(pencere)
{
    m_siparis = new TfrmSiparisSayfasi(m_db, m_user, m_sayfalar.tabOnaylanmamisSiparis, m_sayfalar.tabOnaylanmisSiparis,
                                       m_sayfalar.tabSiparisBakiye, m_pencere);
    m_siparis->oturumAcik = [] { return GirisYapildi; };
    m_siparis->excelAktar = [this](QTableView *grid) {
        ExceleAktar(grid, m_pencere, QStringLiteral("Sipariş Bakiyeleri"));
    };
    connect(m_sayfalar.pgcSiparis, &QTabWidget::currentChanged, this,
            [this](int index) { icSayfaGosterildi(m_sayfalar.pgcSiparis->widget(index)); });

    auto *iadeYazi = new QLabel(QStringLiteral("İade işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."),
                                m_sayfalar.tabIade);
    iadeYazi->setObjectName(QStringLiteral("lblIade"));
    iadeYazi->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(m_sayfalar.tabIade))->addWidget(iadeYazi);

    connect(m_sayfalar.pgcWorkArea, &QTabWidget::currentChanged, this,
            [this](int index) { calismaSayfasiGosterildi(m_sayfalar.pgcWorkArea->widget(index)); });

    aramaMenusu("mnStokBazindaBakiye", [this](const QString &stokKodu) -> std::unique_ptr<TfrmMusteriSiparis> {
        if (stokKodu.isEmpty())
            return nullptr;
        return std::make_unique<TfrmMusteriSiparis>(m_db, stokKodu, m_pencere);
    });
    aramaMenusu("mnCariBazindaBakiye", [this](const QString &) -> std::unique_ptr<TfrmMusteriSiparis> {
        return std::make_unique<TfrmMusteriSiparisCari>(m_db, m_user.CariKodu, m_pencere);
    });

    connect(m_sayfalar.btnIstekSikayet, &QAbstractButton::clicked, this, [this] {
        korumali(m_pencere, [this] {
            TfrmIstekSikayet dialog(m_db, m_user, m_pencere);
            modalCalistir(dialog);
        });
    });
}

void SiparisTakipBaglayici::icSayfaGosterildi(QWidget *sayfa)
{
    korumali(m_pencere, [&] {
        if (sayfa == m_sayfalar.tabOnaylanmamisSiparis)
            m_siparis->siparisleriYukle(false);
        else if (sayfa == m_sayfalar.tabOnaylanmisSiparis)
            m_siparis->siparisleriYukle(true);
        else if (sayfa == m_sayfalar.tabSiparisBakiye)
            m_siparis->bakiyeleriGetir();
    });
}

void SiparisTakipBaglayici::calismaSayfasiGosterildi(QWidget *sayfa)
{
    if (sayfa == m_sayfalar.tabSiparis) {
        // Product cells are drawn as the session's search grid draws them.
        if (auto *d = qobject_cast<AramaGridDelegate *>(m_arama.grid()->itemDelegate()))
            m_siparis->sunumAyarla(d->baglam());
        icSayfaGosterildi(m_sayfalar.pgcSiparis->currentWidget());
    } else if (sayfa == m_sayfalar.tabIade && GirisYapildi) {
        korumali(m_pencere, [this] { iadeBaslat(m_db, m_user, m_profile.IadeUrl, m_tarayici.sistemdeAc); });
    }
}

// A salesman session shows the two items. The session is known only after sign-in (and a
// customer change keeps it), so the menu asks as it opens.
template <typename Pencere>
void SiparisTakipBaglayici::aramaMenusu(const char *ad, Pencere pencere)
{
    QAction *a = m_arama.grid()->findChild<QAction *>(QString::fromLatin1(ad));
    a->setEnabled(true);
    if (auto *menu = qobject_cast<QMenu *>(a->parent()))
        connect(menu, &QMenu::aboutToShow, a, [this, a] { a->setVisible(GirisYapildi && m_user.isSalesman()); });
    connect(a, &QAction::triggered, this, [this, pencere] {
        korumali(m_pencere, [&] {
            QString stokKodu;
            if (m_arama.model()->acik() && m_arama.model()->rowCount() > 0)
                stokKodu = m_arama.model()
                               ->alan(std::max(0, m_arama.grid()->currentIndex().row()), QStringLiteral("stok_kodu"))
                               .toString();
            if (auto d = pencere(stokKodu))
                modalCalistir(*d);
        });
    });
}
