/*
 * Gathers the open order lines of one customer, found by order number or customer code and
 * optionally taken from the balance operations list, and turns the rows the user selects into one
 * SiparisBirlestirme::Girdi for birlestir to write. Leaving the order box looks up its customer.
 * Leaving the customer box loads the card's ISKOSUL and salesman code into m_isKosul and
 * m_plasiyerKodu. Both texts are remembered, so each is checked only once. Typing in either box
 * closes the list, so a selection always belongs to the texts on screen. sifirla clears the form
 * after a write or an error.
 */
#include "TfrmSiparisBirlestirme.h"

#include "Connection.h"
#include "GridSunum.h"
#include "KorumaliKomut.h"
#include "KutuGecisi.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Rehber.h"
#include "SiparisBirlestirme.h"
#include "Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Headers are read as UTF-8 because they carry Turkish letters, while field names and formats are
// read as Latin-1.
ListeKolonu k(const char *alan, const char *baslik, const char *bicim = "", bool tarih = false)
{
    return {QLatin1String(alan), QString::fromUtf8(baslik), QLatin1String(bicim), tarih};
}

// The position of each entry is its column index. Index 22 is STHAR_NF and 25 is NETTUTAR, and
// kGizliKolonlar hides 22 to 25 by number, so inserting a column before them changes which ones
// hide.
QList<ListeKolonu> kolonlar()
{
    return {k("STHAR_TARIH", "Belge Tarihi", "", true), k("FISNO", "Belge No"), k("STRA_SIPKONT", "KN"),
            k("STHAR_TESTAR", "Teslim Tarihi", "", true), k("STOK_KODU", "Stok Kodu"), k("STOK_ADI", "Stok Adı"),
            k("STHAR_GCMIK", "Miktar"), k("TESLIMMIK", "Teslim Miktar"), k("KALANMIK", "Kalan Miktar"),
            k("BAKIYE", "Stok Bakiye"), k("KESILECEKMIK", "Kesilecek Miktar"), k("STHAR_BF", "Brüt Fiyat", ",0.00;-,0.00"),
            k("INCKEYNO", "Sıra"), k("STHAR_CARIKOD", "Tes.Cari Kodu"), k("KOSULKODU", "Koşul Kodu"),
            k("ACIKLAMA", "Açıklama"), k("STHAR_SATISK1", "İsk 1"), k("STHAR_SATISK2", "İsk 2"),
            k("STRA_SATISK3", "İsk 3"), k("STRA_SATISK4", "İsk 4"), k("STRA_SATISK5", "İsk 5"),
            k("STRA_SATISK6", "İsk 6"), k("STHAR_NF", "Net Fiyat"), k("DEPO_KODU", "Depo Kodu"),
            k("INC_KEY_NO", "İstek No"), k("NETTUTAR", "Net Tutar"), k("EKALAN1", "Ek Alan1"),
            k("VADE_TARIHI", "Vade Tarih", "", true), k("STHAR_ODEGUN", "Vade Gün")};
}

// Net price, warehouse, request number and net amount are read, not shown.
constexpr int kGizliKolonlar[] = {22, 23, 24, 25};

} // namespace

TfrmSiparisBirlestirme::TfrmSiparisBirlestirme(Connection &db, const ErpDatabase &erp, const ErpSessionLogin &erpLogin,
                                               const BirlestirmeAyarlari &ayar, QWidget *parent)
    : QDialog(parent), m_db(db), m_erp(erp), m_erpLogin(erpLogin), m_ayar(ayar)
{
    setWindowTitle(QStringLiteral("Sipariş Birleştirme"));
    resize(1000, 640); // fits a 1024 × 768 screen with its frame
    auto *root = new QVBoxLayout(this);

    auto *ust = new QGridLayout;
    root->addLayout(ust);
    m_siparisNo = new QLineEdit;
    m_siparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    auto *siparisRehber = new QToolButton;
    siparisRehber->setText(QStringLiteral("..."));
    m_cari = new QLineEdit;
    m_cari->setObjectName(QStringLiteral("edtCariKodu"));
    auto *cariRehber = new QToolButton;
    cariRehber->setText(QStringLiteral("..."));
    m_sube = new QComboBox;
    m_sube->setObjectName(QStringLiteral("cmbSubeKodu"));
    m_bakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"));
    m_getir = new QPushButton(QStringLiteral("Stokları Getir"));
    // Neither button is an auto-default, so Enter in a box cannot press it. The event filter turns
    // Enter into a focus move instead.
    m_getir->setAutoDefault(false);
    ust->addWidget(new QLabel(QStringLiteral("Sipariş No")), 0, 0);
    ust->addWidget(m_siparisNo, 0, 1);
    ust->addWidget(siparisRehber, 0, 2);
    ust->addWidget(new QLabel(QStringLiteral("Cari Kodu")), 1, 0);
    ust->addWidget(m_cari, 1, 1);
    ust->addWidget(cariRehber, 1, 2);
    ust->addWidget(new QLabel(QStringLiteral("Şube Kodu")), 0, 3);
    ust->addWidget(m_sube, 0, 4);
    ust->addWidget(m_bakiyeIslem, 1, 3, 1, 2);
    ust->addWidget(m_getir, 0, 5, 2, 1);
    // The empty column 6 takes the spare width, so the fields keep their size at the left.
    ust->setColumnStretch(6, 1);

    m_model = new ListeModeli(kolonlar(), this);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("grdSiparisKalem"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setWordWrap(false);
    // The hidden columns stay in the model and remain readable by row and field.
    for (int c : kGizliKolonlar)
        m_grid->setColumnHidden(c, true);
    root->addWidget(m_grid, 1);

    auto *alt = new QHBoxLayout;
    root->addLayout(alt);
    m_tutar = new QLabel(QStringLiteral("Seçilenlerin Tutarı :"));
    m_irsaliyeNo = new QLineEdit;
    m_irsaliyeNo->setObjectName(QStringLiteral("edtIrsaliyeNo"));
    m_irsaliyeNo->setMaxLength(15);
    // The series starts from the settings and is limited to one character.
    m_seri = new QLineEdit(m_ayar.seriNo);
    m_seri->setMaxLength(1);
    m_seri->setFixedWidth(30);
    m_tarih = new QDateEdit(QDate::currentDate());
    m_tarih->setCalendarPopup(true);
    m_tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_basim = new QCheckBox(QStringLiteral("Basım"));
    m_basim->setChecked(m_ayar.basim);
    m_olustur = new QPushButton(QStringLiteral("İrsaliye Oluştur"));
    m_olustur->setAutoDefault(false);
    alt->addWidget(m_tutar);
    alt->addStretch(1);
    alt->addWidget(new QLabel(QStringLiteral("İrsaliye No")));
    alt->addWidget(m_irsaliyeNo);
    alt->addWidget(m_seri);
    alt->addWidget(new QLabel(QStringLiteral("Tarih")));
    alt->addWidget(m_tarih);
    alt->addWidget(m_basim);
    alt->addWidget(m_olustur);

    // The filter turns Enter into a focus move on each input and catches the moment the order box
    // or the customer box is left.
    for (QWidget *w : std::initializer_list<QWidget *>{m_siparisNo, m_cari, m_sube, m_bakiyeIslem, m_irsaliyeNo, m_seri,
                                                        m_tarih, m_basim})
        w->installEventFilter(this);
    // Typing forgets the checked text, so leaving the box checks it again. The list closes so that
    // no rows from the old text can be combined with the new one.
    connect(m_siparisNo, &QLineEdit::textEdited, this, [this] {
        m_bakilanSiparisNo.clear();
        listeyiKapat();
    });
    connect(m_cari, &QLineEdit::textEdited, this, [this] {
        m_bakilanCari.clear();
        listeyiKapat();
    });
    // setText raises no textEdited signal, so a pick from the guide closes the list and runs the
    // lookup itself.
    connect(siparisRehber, &QToolButton::clicked, this, [this] {
        korumali(this, [this] {
            const QString no = RehberSec(TRehberTuru::rbMusteriSiparis, m_db, {}, this);
            if (!no.isEmpty()) {
                m_siparisNo->setText(no);
                listeyiKapat();
                siparisNoCikti();
            }
        });
    });
    connect(cariRehber, &QToolButton::clicked, this, [this] {
        korumali(this, [this] {
            const QString cari = RehberSec(TRehberTuru::rbCari, m_db, {}, this);
            if (!cari.isEmpty()) {
                m_cari->setText(cari);
                listeyiKapat();
                cariCikti();
            }
        });
    });
    connect(m_getir, &QPushButton::clicked, this, [this] { korumali(this, [this] { stoklariGetir(); }); });
    connect(m_olustur, &QPushButton::clicked, this, [this] { korumali(this, [this] { irsaliyeOlustur(); }); });
    // The amount follows both the selection and every model reset, whether from a reload or a
    // close.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { tutariYaz(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { tutariYaz(); });

    subeleriDoldur();
}

void TfrmSiparisBirlestirme::subeleriDoldur()
{
    // cokluSube chooses which branch query runs. The list is filled once, at construction.
    Statement q(m_db, SiparisBirlestirme::subeSorgusu(m_ayar.cokluSube));
    q.open();
    m_sube->clear();
    for (q.first(); !q.eof(); q.next())
        m_sube->addItem(q.text(QStringLiteral("SUBE_KODU")));
    // With no branches nothing is selected, so currentText is empty and toInt passes branch 0 on.
    m_sube->setCurrentIndex(m_sube->count() > 0 ? 0 : -1);
}

bool TfrmSiparisBirlestirme::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is consumed after the focus moves, so it never reaches the dialog's own key handling.
    if (enterBasildi(event)) {
        focusNextChild();
        return true;
    }
    if (kullaniciAyrildi(event)) {
        // Each text is checked once: two boxes refused in turn would otherwise hand the
        // focus back and forth.
        if (watched == m_siparisNo && !m_siparisNo->text().isEmpty() && m_siparisNo->text() != m_bakilanSiparisNo)
            korumali(this, [this] { siparisNoCikti(); });
        else if (watched == m_cari && !m_cari->text().isEmpty() && m_cari->text() != m_bakilanCari)
            korumali(this, [this] { cariCikti(); });
    }
    // Every other event goes on to the base class.
    return QDialog::eventFilter(watched, event);
}

void TfrmSiparisBirlestirme::siparisNoCikti()
{
    // The text is remembered before the query, so an order number that is not found is not looked
    // up again until the text changes.
    m_bakilanSiparisNo = m_siparisNo->text();
    Statement q(m_db, SiparisBirlestirme::siparisCarisiSorgusu());
    q.bindText(QStringLiteral("BELGENO"), m_siparisNo->text()).open();
    // If no order is found, the focus stays in the order box and the customer box is left as it
    // was. If one is found, its CARI_KODU fills the customer box, but cariCikti is not called
    // here.
    if (q.isEmpty()) {
        m_siparisNo->setFocus();
        return;
    }
    m_cari->setText(q.text(QStringLiteral("CARI_KODU")));
    m_cari->setFocus();
}

bool TfrmSiparisBirlestirme::cariCikti()
{
    // As with the order box, the text is remembered before the lookup.
    m_bakilanCari = m_cari->text();
    Statement q(m_db, SiparisBirlestirme::cariKartSorgusu());
    q.bindText(QStringLiteral("CARI_KOD"), m_cari->text()).open();
    // A customer with no card resets both values, so a previous customer's ISKOSUL and salesman
    // code never reach birlestir.
    if (q.isEmpty()) {
        m_isKosul = false;
        m_plasiyerKodu.clear();
        m_cari->setFocus();
        return false;
    }
    m_isKosul = q.boolean(QStringLiteral("ISKOSUL"));
    m_plasiyerKodu = q.text(QStringLiteral("PLASIYER_KODU"));
    return true;
}

// cariCikti's result is not checked, so the lines load even when the customer has no card.
void TfrmSiparisBirlestirme::cariIleAc(const QString &cariKodu, bool bakiyeIslem)
{
    // The order box is emptied so that the customer code and the checkbox choose the list.
    m_siparisNo->clear();
    m_cari->setText(cariKodu);
    m_bakiyeIslem->setChecked(bakiyeIslem);
    cariCikti();
    stoklariGetir();
}

void TfrmSiparisBirlestirme::listeyiKapat()
{
    // The notes are dropped together with the list, because they belong to its first row.
    m_model->kapat();
    m_ekAlanlar.reset();
}

void TfrmSiparisBirlestirme::stoklariGetir()
{
    // listeSecimi returns no value when the texts and the checkbox make no valid choice, and the
    // focus then goes to the customer box.
    const auto tur = SiparisBirlestirme::listeSecimi(m_siparisNo->text(), m_cari->text(), m_bakiyeIslem->isChecked());
    if (!tur) {
        m_cari->setFocus();
        return;
    }
    Connection *baglanti = &m_db;
    // The balance operations list is read from this program's database, and the other lists need
    // the ERP connection. Without one the method returns and the previous list stays.
    if (*tur != SiparisBirlestirme::Liste::BakiyeIslem) {
        baglanti = SiparisBirlestirme::erpBaglantisi(m_erp);
        if (!baglanti)
            return;
    }
    m_model->doldur(SiparisBirlestirme::listele(m_db, *baglanti, *tur, m_sube->currentText().toInt(),
                                                m_siparisNo->text(), m_cari->text()));
    // The notes are reset before the check, so an empty result leaves none.
    m_ekAlanlar.reset();
    if (m_model->rowCount() > 0) {
        // The waybill takes its notes from the most recent order listed.
        m_ekAlanlar = SiparisBirlestirme::ekAlanlar(*baglanti, m_model->alan(0, QStringLiteral("FATIRS_NO")).toString(),
                                                    m_model->alan(0, QStringLiteral("CARI_KODU")).toString());
    }
    kolonlariSigdir(m_grid);
}

QList<int> TfrmSiparisBirlestirme::seciliSatirlar() const
{
    QList<int> satirlar;
    // selectedRows gives one index per fully selected row, in the order the rows were picked. For
    // example, picking 5 then 2 returns 2, 5 after the sort.
    for (const QModelIndex &i : m_grid->selectionModel()->selectedRows())
        satirlar << i.row();
    // The selection in the order the grid lists it.
    std::sort(satirlar.begin(), satirlar.end());
    return satirlar;
}

void TfrmSiparisBirlestirme::tutariYaz()
{
    // A closed model shows 0 without touching any rows.
    const double tutar = m_model->acik() ? SiparisBirlestirme::seciliTutar(*m_model, seciliSatirlar()) : 0.0;
    m_tutar->setText(QStringLiteral("Seçilenlerin Tutarı : ") + sayiBicimle(tutar, QStringLiteral("0.00")));
}

// The form's values, the settings, the card values and the remembered notes all go into one Girdi.
// The rows go as the m_model pointer together with the sorted selected indexes.
void TfrmSiparisBirlestirme::irsaliyeOlustur()
{
    SiparisBirlestirme::Girdi g;
    g.siparisNo = m_siparisNo->text();
    g.cariKodu = m_cari->text();
    g.sube = m_sube->currentText().toInt();
    g.irsaliyeNo = m_irsaliyeNo->text();
    g.seri = m_seri->text();
    g.tarih = m_tarih->date();
    g.basim = m_basim->isChecked();
    g.bakiyeIslem = m_bakiyeIslem->isChecked();
    g.listeAcik = m_model->acik();
    g.satirlar = m_model;
    g.satirSayisi = m_model->rowCount();
    g.secili = seciliSatirlar();
    g.ekAlanlar = m_ekAlanlar;
    g.isKosul = m_isKosul;
    g.plasiyerKodu = m_plasiyerKodu;
    g.kullanici = m_ayar.kullanici;
    g.kullaniciPlasiyer = m_ayar.kullaniciPlasiyer;
    g.seriOtomatik = m_ayar.seriOtomatik;
    g.projeAktif = m_ayar.projeAktif;
    g.projeKodu = m_ayar.projeKodu;
    g.ozelDizayn = m_ayar.ozelDizayn;
    // The raporBas hook is used when set, and otherwise the report preview with this dialog as
    // parent.
    g.raporBas = raporBas ? raporBas : [this](const Rapor &r) { RaporCizici::onizle(r, this); };

    using SiparisBirlestirme::Sonuc;
    // Three outcomes send the focus to the box to correct. Durdu and Vazgecildi keep everything as
    // typed, and Yazildi and Hata both clear the form.
    switch (SiparisBirlestirme::birlestir(m_db, m_erp, m_erpLogin, g)) {
    case Sonuc::SiparisNoOdak:
        m_siparisNo->setFocus();
        break;
    case Sonuc::CariOdak:
        m_cari->setFocus();
        break;
    case Sonuc::IrsaliyeNoOdak:
        m_irsaliyeNo->setFocus();
        break;
    case Sonuc::Durdu:
    case Sonuc::Vazgecildi:
        break;
    case Sonuc::Yazildi:
    case Sonuc::Hata:
        sifirla();
        break;
    }
}

void TfrmSiparisBirlestirme::sifirla()
{
    // The branch, the checkbox, the series and "Basım" are kept. The date returns to today, the
    // list closes and the focus goes to the customer box.
    m_siparisNo->clear();
    m_cari->clear();
    m_irsaliyeNo->clear();
    m_tarih->setDate(QDate::currentDate());
    listeyiKapat();
    m_cari->setFocus();
}
