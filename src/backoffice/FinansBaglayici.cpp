#include "FinansBaglayici.h"

#include "KorumaliKomut.h"
#include "TDataListeModul.h"
#include "TFrmVade.h"

#include <QTabWidget>
#include <QToolButton>

FinansBaglayici::FinansBaglayici(TDataListeModul &data, TProgramUser &user, TProperties &profile,
                                 const Pencere &pencere, TarayiciKancalari tarayici, QWidget *anaPencere)
    : QObject(anaPencere), m_data(data), m_pencere(pencere), m_anaPencere(anaPencere)
{
    m_sayfa = new TfrmFinansSayfasi(m_data.dbSirket, user, profile, m_pencere.sekmeler, std::move(tarayici), anaPencere);
    m_sayfa->modalCalistir = [this](QDialog &d) { return modalCalistir ? modalCalistir(d) : d.exec(); };
    m_sayfa->sayfaOnde = [this] { return m_pencere.pgcWorkArea->currentWidget() == m_pencere.tabFinans; };

    // The button shows the page first (its own connection), then the tab is locked and chosen.
    connect(m_pencere.btnFinans, &QToolButton::clicked, this, [this] { m_sayfa->finansAcildi(); });
    connect(m_pencere.pgcWorkArea, &QTabWidget::currentChanged, this, [this](int) {
        if (m_pencere.pgcWorkArea->currentWidget() != m_pencere.tabFinans)
            m_sayfa->kilitle();
    });

    m_pencere.btnOrtalamaVade->setEnabled(true);
    m_pencere.btnOrtalamaVade->setToolTip(QStringLiteral("Ortalama Vade Hesabı"));
    connect(m_pencere.btnOrtalamaVade, &QToolButton::clicked, this,
            [this] { korumali(m_anaPencere, [this] { vadeHesabi(); }); });
}

void FinansBaglayici::vadeHesabi()
{
    TFrmVade w(m_anaPencere);
    if (modalCalistir)
        modalCalistir(w);
    else
        w.exec();
}
