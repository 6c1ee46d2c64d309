/*
 * Connects the watch-list pages and commands to the main window. The constructor places the
 * customer's watch-list page in its tab, adds the salesman's control page, and hooks the add item
 * of the search grid and of the order balance list's popup, the check button and the timer.
 * Callbacks reach the outer window only through the public std::function members, which are tested
 * at each call, so they may be assigned after construction or left empty. Dialogs go through
 * calistir, so modalCalistir can stand in for QDialog::exec.
 */
#include "TakipListesiBaglayici.h"

#include "AramaSonucModel.h"
#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "Process.h"
#include "TProgramUser.h"
#include "TakipListesiVeri.h"
#include "TfrmAramaSayfasi.h"
#include "TfrmTakipListesi.h"
#include "TfrmTakipListesiEkle.h"
#include "TfrmTakipListesiSayfasi.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

TakipListesiBaglayici::TakipListesiBaglayici(Connection &db, TProgramUser &user, TfrmAramaSayfasi &arama,
                                             const Sayfalar &sayfalar, QWidget *pencere)
    : QObject(pencere), m_db(db), m_user(user), m_arama(arama), m_sayfalar(sayfalar), m_pencere(pencere)
{
    m_sayfa = new TfrmTakipListesiSayfasi(m_db, m_user, m_sayfalar.tabTakipListesi);
    auto *v = new QVBoxLayout(m_sayfalar.tabTakipListesi);
    v->addWidget(m_sayfa);
    // The page's request is forwarded through this object's own sepeteUrunEkle, read at call time,
    // so a handler set later still receives it.
    m_sayfa->sepeteUrunEkle = [this](const QString &kod, const QString &kaynak) {
        if (sepeteUrunEkle)
            sepeteUrunEkle(kod, kaynak);
    };
    // Either tab widget changing may bring the watch-list page to front, so both are watched and
    // sayfaGosterildi decides.
    connect(m_sayfalar.pgcSiparis, &QTabWidget::currentChanged, this, [this] { sayfaGosterildi(); });
    connect(m_sayfalar.pgcWorkArea, &QTabWidget::currentChanged, this, [this] { sayfaGosterildi(); });

    m_kontrol = new TfrmTakipListesiKontrol(m_db, m_user, m_sayfalar.pgcPlasiyer);
    m_sayfalar.pgcPlasiyer->addTab(m_kontrol, QStringLiteral("Takip Listesi Kontrol"));
    m_kontrol->excelAktar = [this](QTableView *g) {
        if (excelAktar)
            excelAktar(g);
    };

    // The search grid's item: for the focused row of an open list with rows.
    QAction *aramadan = m_arama.grid()->findChild<QAction *>(QStringLiteral("mnTakipListesineEkle"));
    aramadan->setEnabled(true);
    connect(aramadan, &QAction::triggered, this, [this] {
        AramaSonucModel *m = m_arama.model();
        if (!m->acik() || m->rowCount() == 0)
            return;
        // currentIndex().row() is -1 with no current cell; clamping makes the first row the
        // target, for example -1 becomes 0.
        const int satir = std::max(0, m_arama.grid()->currentIndex().row());
        ekle(m->alan(satir, QStringLiteral("stok_kodu")).toString(), m->alan(satir, QStringLiteral("stok_adi")).toString());
    });
    // The order balance list's popup gets the same item.
    if (auto *menu = m_sayfalar.bakiyeGrid->findChild<QMenu *>()) {
        QAction *bakiyeden = menu->addAction(QStringLiteral("Takip Listesine Ekle"));
        bakiyeden->setObjectName(QStringLiteral("mnBakiyeTakipListesineEkle"));
        connect(bakiyeden, &QAction::triggered, this, [this] {
            // The grid's model must be a ListeModeli that is open and has rows, otherwise the
            // command does nothing.
            auto *m = qobject_cast<ListeModeli *>(m_sayfalar.bakiyeGrid->model());
            if (!m || !m->acik() || m->rowCount() == 0)
                return;
            const int satir = std::max(0, m_sayfalar.bakiyeGrid->currentIndex().row());
            ekle(m->alan(satir, QStringLiteral("stok_kodu")).toString(), m->alan(satir, QStringLiteral("stok_Adi")).toString());
        });
    }

    m_sayfalar.btnDenetle->setEnabled(true);
    connect(m_sayfalar.btnDenetle, &QAbstractButton::clicked, this, [this] { denetle(); });
    connect(m_sayfalar.tmrTakipListesi, &QTimer::timeout, this, [this] { denetle(); });
}

int TakipListesiBaglayici::calistir(QDialog &d)
{
    return modalCalistir ? modalCalistir(d) : d.exec();
}

void TakipListesiBaglayici::sayfaGosterildi()
{
    // Loads only after login and only when the order tab and, inside it, the watch-list page are
    // both current.
    if (!GirisYapildi || m_sayfalar.pgcWorkArea->currentWidget() != m_sayfalar.tabSiparis
        || m_sayfalar.pgcSiparis->currentWidget() != m_sayfalar.tabTakipListesi)
        return;
    korumali(m_pencere, [this] { m_sayfa->yukle(); });
}

void TakipListesiBaglayici::ekle(const QString &stokKodu, const QString &stokAdi)
{
    korumali(m_pencere, [&] {
        TfrmTakipListesiEkle dialog(m_db, m_user.CariKodu, stokKodu, stokAdi, m_pencere);
        calistir(dialog);
        // The page is reloaded only when the dialog wrote and the page is on screen; a hidden page
        // reloads through sayfaGosterildi when it is shown next.
        if (dialog.yazildi() && m_sayfa->isVisible())
            m_sayfa->yukle();
    });
}

void TakipListesiBaglayici::denetle()
{
    // The flag stops a second check while the first one's dialog is open, because a modal dialog's
    // event loop can still deliver the button click or a timer tick.
    if (m_denetleniyor || !GirisYapildi)
        return;
    m_denetleniyor = true;
    QTimer *zamanlayici = m_sayfalar.tmrTakipListesi;
    // The timer is stopped before the query so no tick arrives during the check.
    zamanlayici->stop();
    try {
        ResultSet gelenler = takipGelenler(m_db, m_user.CariKodu);
        // With no arrivals no dialog opens, but the timer is still restarted.
        if (!gelenler.rows.isEmpty()) {
            TfrmTakipListesi dialog(m_db, m_user, std::move(gelenler), m_pencere);
            calistir(dialog);
            if (dialog.tasinan() > 0 && sepetDegisti)
                sepetDegisti();
        }
        // Reached only when nothing threw; after an exception the timer stays stopped until
        // another check succeeds.
        zamanlayici->start();
    } catch (...) {
        // Swallowed: a check is no reason to interrupt the user's work.
    }
    // Cleared on both paths, so a failed check does not block the next button click.
    m_denetleniyor = false;
}
