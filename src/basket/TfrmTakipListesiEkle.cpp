#include "TfrmTakipListesiEkle.h"

#include "KorumaliKomut.h"
#include "Messages.h"
#include "SiparisEkleKurallari.h"
#include "TakipListesiVeri.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TfrmTakipListesiEkle::TfrmTakipListesiEkle(Connection &db, const QString &cariKodu, const QString &stokKodu,
                                           const QString &stokAdi, QWidget *parent)
    : QDialog(parent), m_db(db), m_cariKodu(cariKodu), m_stokKodu(stokKodu)
{
    setObjectName(QStringLiteral("TfrmTakipListesiEkle"));
    setWindowTitle(QStringLiteral("Takip Listesine Ekle"));
    setWindowFlag(Qt::Tool);
    auto *v = new QVBoxLayout(this);

    auto *urun = new QGroupBox(QStringLiteral("Ürün Bilgileri"), this);
    auto *uf = new QFormLayout(urun);
    for (const auto &[ad, baslik, deger] : {std::tuple{"edtStokKodu", "Stok Kodu", stokKodu},
                                          std::tuple{"edtUrunAdi", "Ürün Adı", stokAdi}}) {
        auto *e = new QLineEdit(deger, urun);
        e->setObjectName(QLatin1String(ad));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setCursorPosition(0);
        // The whole name where the screen allows: catalogue names run long.
        e->setMinimumWidth(std::clamp(e->fontMetrics().horizontalAdvance(deger) + 16, 280, 560));
        uf->addRow(QString::fromUtf8(baslik), e);
    }
    v->addWidget(urun);

    auto *siparis = new QGroupBox(QStringLiteral("Sipariş Miktarı"), this);
    auto *sf = new QFormLayout(siparis);
    m_miktar = new QLineEdit(QStringLiteral("0"), siparis);
    m_miktar->setObjectName(QStringLiteral("edtMiktar"));
    m_miktar->setAlignment(Qt::AlignRight);
    m_miktar->setMaximumWidth(120);
    sf->addRow(QStringLiteral("Miktar"), m_miktar);
    v->addWidget(siparis);

    auto *tuslar = new QDialogButtonBox(this);
    m_ekle = tuslar->addButton(QStringLiteral("Takibe Ekle"), QDialogButtonBox::AcceptRole);
    m_ekle->setObjectName(QStringLiteral("btnTakibeEkle"));
    m_ekle->setDefault(true);
    QPushButton *iptal = tuslar->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(m_ekle, &QPushButton::clicked, this, [this] { korumali(this, [this] { takibeEkle(); }); });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    v->addWidget(tuslar);

    m_miktar->setFocus();
    m_miktar->selectAll();
}

void TfrmTakipListesiEkle::takibeEkle()
{
    const std::optional<qint64> miktar = takipMiktariOku(m_miktar->text(), locale());
    switch (::takibeEkle(m_db, m_cariKodu, m_stokKodu, miktar ? double(*miktar) : 0.0)) {
    case TakipEklemeSonucu::ZatenVar:
        showMessage(takipteVarMesaji(), MessageKind::Attention);
        reject();
        return;
    case TakipEklemeSonucu::MiktarYok:
        showMessage(SiparisEkleKurallari::miktarGecersizMesaji(), MessageKind::Attention);
        m_miktar->setFocus();
        m_miktar->selectAll();
        return;
    case TakipEklemeSonucu::Eklendi:
        m_yazildi = true;
        accept();
        return;
    }
}
