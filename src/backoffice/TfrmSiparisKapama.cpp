#include "TfrmSiparisKapama.h"

#include "ErpText.h"
#include "KorumaliKomut.h"
#include "KutuGecisi.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "SiparisKapama.h"
#include "Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace SiparisKapama;

namespace {

QList<ListeKolonu> kolonlar()
{
    const auto k = [](const char *alan, const char *baslik, const QString &bicim = {}, bool tarih = false) {
        return ListeKolonu{QString::fromUtf8(alan), QString::fromUtf8(baslik), bicim, tarih};
    };
    return {k("STHAR_TARIH", "Belge Tarihi", {}, true), k("FISNO", "Belge No"), k("SIPDURUM", "Sipariş Türü"),
            k("STRA_SIPKONT", "KN"), k("STHAR_TESTAR", "Teslim Tarihi", {}, true), k("STOK_KODU", "Stok Kodu"),
            k("STOK_ADI", "Stok Adı"), k("STHAR_GCMIK", "Miktar"), k("TESLIMMIK", "Teslim Miktar"),
            k("KALANMIK", "Kalan Miktar"), k("STHAR_BF", "Brüt Fiyat", QStringLiteral(",0.00;-,0.00")),
            k("INCKEYNO", "Sıra"), k("STHAR_NF", "STHAR_NF"), k("DEPO_KODU", "DEPO_KODU"),
            k("INC_KEY_NO", "INC_KEY_NO"), k("STHAR_ACIKLAMA", "Cari Kod")};
}

} // namespace

TfrmSiparisKapama::TfrmSiparisKapama(Connection &db, const ErpDatabase &erp, const ErpSessionLogin &giris,
                                     const QString &kapatan, bool cokluSube, Tur tur, QWidget *parent)
    : QDialog(parent), m_db(db), m_erp(erp), m_giris(giris), m_kapatan(kapatan), m_tur(tur)
{
    setObjectName(tur == Tur::Siparis ? QStringLiteral("frmSiparisKapama") : QStringLiteral("frmMarkaSiparisKapama"));
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    resize(1000, 600);
    auto *ust = new QGridLayout;
    int sutun = 0;
    const auto kutu = [&](const char *etiket, const char *ad) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ad));
        ust->addWidget(new QLabel(QString::fromUtf8(etiket), this), 0, sutun++);
        ust->addWidget(e, 0, sutun++);
        e->installEventFilter(this);
        return e;
    };
    if (tur == Tur::Siparis) {
        m_siparisNo = kutu("Sipariş No", "edtSiparisNo");
        m_cari = kutu("Cari Kod", "edtCariKod");
        m_bakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
        m_bakiyeIslem->setObjectName(QStringLiteral("chkBakiyeIslem"));
        ust->addWidget(m_bakiyeIslem, 0, sutun++);
        connect(m_siparisNo, &QLineEdit::editingFinished, this, [this] {
            if (!m_siparisNo->text().isEmpty())
                kontrolEt(m_siparisNo, siparisNoSorgusu(), QStringLiteral("BELGENO"), m_siparisNo->text());
        });
        connect(m_cari, &QLineEdit::editingFinished, this, [this] {
            if (!m_cari->text().isEmpty())
                kontrolEt(m_cari, cariSorgusu(), QStringLiteral("CARI_KOD"), m_cari->text());
        });
        for (QLineEdit *e : {m_siparisNo, m_cari})
            connect(e, &QLineEdit::textEdited, this, [this] { m_model->kapat(); });
    } else {
        m_marka = kutu("Marka", "edtMarka");
        connect(m_marka, &QLineEdit::editingFinished, this, [this] {
            if (!m_marka->text().isEmpty())
                kontrolEt(m_marka, markaSorgusu(), QStringLiteral("MARKA"), ErpKarakterCevir(m_marka->text()));
        });
        connect(m_marka, &QLineEdit::textEdited, this, [this] { m_model->kapat(); });
    }
    m_sube = new QComboBox(this);
    m_sube->setObjectName(QStringLiteral("cmbSube"));
    ust->addWidget(new QLabel(QStringLiteral("Şube Kodu"), this), 0, sutun++);
    ust->addWidget(m_sube, 0, sutun++);
    auto *getir = new QPushButton(QStringLiteral("Stokları Getir"), this);
    getir->setObjectName(QStringLiteral("btnStokGetir"));
    ust->addWidget(getir, 0, sutun++);
    ust->setColumnStretch(sutun, 1);

    m_model = new ListeModeli(kolonlar(), this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdKapama"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    for (const char *gizli : {"STHAR_NF", "DEPO_KODU", "INC_KEY_NO", "STHAR_ACIKLAMA"})
        m_grid->setColumnHidden(m_model->kolon(QLatin1String(gizli)), true);
    auto *kapat = new QPushButton(QStringLiteral("Siparişleri Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnSiparisKapat"));

    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addWidget(m_grid, 1);
    duzen->addWidget(kapat, 0, Qt::AlignRight);

    Statement subeler(m_db, subeSorgusu(cokluSube));
    subeler.open();
    for (; !subeler.eof(); subeler.next())
        m_sube->addItem(subeler.text(QStringLiteral("SUBE_KODU")));
    m_sube->setCurrentIndex(0);

    connect(getir, &QPushButton::clicked, this, [this] { korumali(this, [this] { stoklariGetir(); }); });
    connect(kapat, &QPushButton::clicked, this, [this] { korumali(this, [this] { siparisleriKapat(); }); });
}

// Enter moves on to the next control.
bool TfrmSiparisKapama::eventFilter(QObject *watched, QEvent *event)
{
    if (enterBasildi(event)) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmSiparisKapama::kontrolEt(QLineEdit *kutu, const QString &sql, const QString &ad, const QString &deger)
{
    Statement q(m_db, sql);
    q.bindText(ad, deger).open();
    if (q.isEmpty()) {
        kutu->setFocus();
        return false;
    }
    return true;
}

void TfrmSiparisKapama::stoklariGetir()
{
    const int sube = m_sube->currentText().toInt();
    Statement q(m_db);
    if (m_tur == Tur::Marka) {
        if (m_marka->text().isEmpty()) {
            m_marka->setFocus();
            return;
        }
        q.setSql(listeSorgusu(Liste::Marka));
        q.bindText(QStringLiteral("MKOD"), m_marka->text()).bindInt(QStringLiteral("SUBEKODU"), sube);
    } else if (!m_siparisNo->text().isEmpty()) {
        q.setSql(listeSorgusu(Liste::SiparisNo));
        q.bindInt(QStringLiteral("SUBE_KODU"), sube).bindText(QStringLiteral("FISNO"), m_siparisNo->text());
    } else if (!m_cari->text().isEmpty()) {
        q.setSql(listeSorgusu(m_bakiyeIslem->isChecked() ? Liste::BakiyeIslemi : Liste::Cari));
        q.bindInt(QStringLiteral("SUBE_KODU"), sube)
            .bindText(QStringLiteral("CKOD1"), m_cari->text())
            .bindText(QStringLiteral("CKOD2"), m_cari->text());
    } else {
        m_cari->setFocus();
        return;
    }
    q.open();
    m_model->doldur(q.result());
    kolonlariSigdir(m_grid);
}

void TfrmSiparisKapama::bakiyeIslemleriniGetir(const QString &cariKodu)
{
    m_bakiyeIslem->setChecked(true);
    m_cari->setText(cariKodu);
    stoklariGetir();
}

void TfrmSiparisKapama::siparisleriKapat()
{
    if (m_model->acik() && m_model->rowCount() == 0) {
        (m_tur == Tur::Marka ? m_marka : m_siparisNo)->setFocus();
        return;
    }
    const QModelIndexList secilen = m_grid->selectionModel() ? m_grid->selectionModel()->selectedRows() : QModelIndexList();
    if (secilen.isEmpty()) {
        showMessage(m_tur == Tur::Marka ? QStringLiteral("Kapatılacak satırları seçmelisiniz...")
                                        : QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."),
                    MessageKind::Attention);
        return;
    }
    if (!askQuestion(QStringLiteral("Siparişler Kapatılacak. Eminmisiniz")))
        return;
    QList<Satir> satirlar;
    for (const QModelIndex &i : secilen) {
        const int r = i.row();
        satirlar << Satir{m_model->alan(r, QStringLiteral("FISNO")).toString(),
                          m_model->alan(r, QStringLiteral("STOK_KODU")).toString(),
                          m_model->alan(r, QStringLiteral("STRA_SIPKONT")).toString(),
                          m_model->alan(r, QStringLiteral("STHAR_ACIKLAMA")).toString(),
                          m_model->alan(r, QStringLiteral("INC_KEY_NO")).toInt()};
    }
    ErpSessionLogin giris = m_giris;
    giris.branch = m_sube->currentText().toInt();
    const bool bakiye = m_bakiyeIslem && m_bakiyeIslem->isChecked();
    if (kapat(m_db, m_erp, giris, satirlar, bakiye, m_kapatan) != Sonuc::Kapatildi)
        return;
    showMessage(QStringLiteral("Siparişler Kapatıldı"), MessageKind::Positive);
    sifirla();
}

void TfrmSiparisKapama::sifirla()
{
    if (m_tur == Tur::Marka) {
        m_marka->clear();
    } else {
        m_siparisNo->clear();
        m_cari->clear();
        m_bakiyeIslem->setChecked(false);
    }
    m_model->kapat();
}
