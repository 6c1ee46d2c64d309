#include "MuadilBaglayici.h"

#include "KorumaliKomut.h"
#include "TProperties.h"
#include "TfrmAramaSayfasi.h"
#include "TfrmStokMuadil.h"
#include "TfrmTamamlayici.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

MuadilBaglayici::MuadilBaglayici(Connection &db, TProperties &profile, TfrmAramaSayfasi &arama,
                                 QTabWidget *pgcSatisDestek, QWidget *pencere)
    : QObject(pencere), m_db(db), m_profile(profile), m_pencere(pencere)
{
    arama.muadilAyriEkran = [this] { return m_profile.MuadilUygulama; };

    // The back office maintains the groups from the page "İşlemler" of the sales support page.
    auto *islemler = new QWidget(pgcSatisDestek);
    islemler->setObjectName(QStringLiteral("tabIslemler"));
    auto *l = new QVBoxLayout(islemler);
    const auto dugme = [this, islemler, l](const char *name, const char *text, auto ac) {
        auto *b = new QPushButton(QString::fromUtf8(text), islemler);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(220);
        l->addWidget(b, 0, Qt::AlignLeft);
        connect(b, &QPushButton::clicked, m_pencere, [this, ac] { korumali(m_pencere, ac); });
    };
    dugme("btnMuadilTanimlama", "Muadil Ürün Tanımlama", [this] {
        TfrmStokMuadil window(m_db, m_pencere);
        modalCalistir(window);
    });
    dugme("btnTamamlayiciTanimlama", "Tamamlayıcı Ürün Tanımlama", [this] {
        TfrmTamamlayici window(m_db, m_pencere);
        modalCalistir(window);
    });
    l->setAlignment(Qt::AlignTop);
    pgcSatisDestek->addTab(islemler, QStringLiteral("İşlemler"));
}
