/*
 * Drives the finance page's four tabs (account movements, pending cheques and notes, BA-BS, and
 * bank accounts) on tab widgets the window already owns, plus the movement password dialog. The
 * constructor lays out each tab's grid, totals and buttons. Data loads on button clicks, or on a
 * tab change through sekmeDegisti, with each action wrapped in korumali against m_pencere. The
 * movements tab is gated: finansAcildi locks it, and hareketSekmesiGirisi asks for the password
 * through TfrmHareketSifre unless the user is a salesman or the profile needs none. Optional hooks
 * replace the default dialogs, previews and viewers.
 */
#include "TfrmFinansSayfasi.h"

#include "AramaGridDelegate.h"
#include "ErpText.h"
#include "GridSunum.h"
#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "Yaslandirma.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shared display pattern for the money columns of the movement and BA-BS grids.
const QString kTutar = QStringLiteral(",0.00;-,0.00");

// Shorthand for a ListeKolonu built from UTF-8 literals, so Turkish headers such as Açıklama keep
// their letters; tarih marks a date column.
ListeKolonu k(const char *alan, const char *baslik, const QString &bicim = {}, bool tarih = false)
{
    return {QString::fromUtf8(alan), QString::fromUtf8(baslik), bicim, tarih};
}

// Case-insensitive lookup, so a request such as vergi_dairesi matches the result's column whatever
// its case; returns -1 when the column is absent.
int kolonNo(const ResultSet &rs, const QString &alan)
{
    for (int i = 0; i < rs.columns.size(); ++i)
        if (rs.columns.at(i).compare(alan, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Texts the ERP stores with its single-byte letters, shown with the Turkish ones.
void erpMetinleri(ResultSet &rs, std::initializer_list<const char *> alanlar)
{
    for (const char *alan : alanlar) {
        const int c = kolonNo(rs, QLatin1String(alan));
        // Missing columns are skipped and rows too short for the column are left untouched, so a
        // result without one of these fields passes through unchanged.
        if (c < 0)
            continue;
        for (QVariantList &r : rs.rows)
            if (c < r.size())
                r[c] = ErpKarakterGeri(r[c].toString());
    }
}

// Sums the column over the raw result set. A missing column gives 0, and a row shorter than the
// column yields an invalid QVariant that adds 0.
double topla(const ResultSet &rs, const char *alan)
{
    const int c = kolonNo(rs, QLatin1String(alan));
    double t = 0;
    if (c >= 0)
        for (const QVariantList &r : rs.rows)
            t += r.value(c).toDouble();
    return t;
}

// Builds a read-only, row-selecting grid with sorting and column moves turned off. When excel is
// given, a right-click menu offers Excel export. excel points at the page's excelAktar member, so
// the hook is read when the entry is chosen and may be set after the grid is built.
QTableView *grid(QWidget *parent, ListeModeli *model, const char *ad, QObject *sahip,
                 const std::function<void(QTableView *)> *excel)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QLatin1String(ad));
    g->setModel(model);
    g->setItemDelegate(new AramaGridDelegate(GridSunumBaglami{}, g));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSortingEnabled(false);
    g->horizontalHeader()->setSectionsMovable(false);
    g->verticalHeader()->hide();
    if (excel) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(g, &QWidget::customContextMenuRequested, sahip, [g, excel](const QPoint &at) {
            QMenu menu(g);
            QObject::connect(menu.addAction(QStringLiteral("Excel'e Aktar")), &QAction::triggered, g, [g, excel] {
                // Checked at click time: while the hook is unset, the menu entry does nothing.
                if (*excel)
                    (*excel)(g);
            });
            menu.exec(g->viewport()->mapToGlobal(at));
        });
    }
    return g;
}

// Read-only, right-aligned total box that starts at the formatted zero amount.
QLineEdit *tutarKutusu(const char *ad, QWidget *parent)
{
    auto *e = new QLineEdit(finansTutari(0), parent);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(130);
    e->setMaximumWidth(170);
    return e;
}

QVBoxLayout *sekmeDuzeni(QWidget *sekme)
{
    auto *d = new QVBoxLayout(sekme);
    d->setContentsMargins(4, 4, 4, 4);
    return d;
}

} // namespace

// ---------------------------------------------------------------- password dialog

TfrmHareketSifre::TfrmHareketSifre(Connection &db, const QString &kullaniciKodu, int terminal, QWidget *parent)
    : QDialog(parent), m_db(db), m_kod(kullaniciKodu), m_terminal(terminal)
{
    setObjectName(QStringLiteral("TfrmHareketSifre"));
    setWindowTitle(QStringLiteral("Şifrenizi giriniz.."));
    auto *kod = new QLineEdit(kullaniciKodu, this);
    kod->setObjectName(QStringLiteral("edtKullaniciAdi"));
    kod->setReadOnly(true);
    m_sifre = new QLineEdit(this);
    m_sifre->setObjectName(QStringLiteral("edtSifre"));
    m_sifre->setEchoMode(QLineEdit::Password);
    m_tamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_tamam->setObjectName(QStringLiteral("btnTamam"));
    m_tamam->setDefault(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı"), kod);
    form->addRow(QStringLiteral("Şifre"), m_sifre);
    auto *d = new QVBoxLayout(this);
    d->addLayout(form);
    auto *tus = new QHBoxLayout;
    tus->addStretch(1);
    tus->addWidget(m_tamam);
    d->addLayout(tus);
    connect(m_tamam, &QPushButton::clicked, this, [this] { korumali(this, [this] { tamam(); }); });
    // Focus starts in the password field, and Tamam is the default button, so typing and pressing
    // Enter submits.
    m_sifre->setFocus();
}

void TfrmHareketSifre::tamam()
{
    // On an empty result the dialog stays open without a message. On false the text is selected so
    // it can be retyped. Only true accepts.
    const std::optional<bool> dogru = hareketSifresiDogru(m_db, m_kod, m_terminal, m_sifre->text());
    if (!dogru)
        return;
    if (!*dogru) {
        showMessage(QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."), MessageKind::Attention);
        m_sifre->selectAll();
        m_sifre->setFocus();
        return;
    }
    accept();
}

// ---------------------------------------------------------------- the page

TfrmFinansSayfasi::TfrmFinansSayfasi(Connection &db, TProgramUser &user, TProperties &profile, const Sekmeler &sekmeler,
                                     TarayiciKancalari tarayici, QWidget *pencere)
    : QObject(pencere), m_db(db), m_user(user), m_profile(profile), m_sekmeler(sekmeler),
      m_tarayici(std::move(tarayici)), m_pencere(pencere)
{
    hareketSekmesiKur();
    cekSenetSekmesiKur();
    babsSekmesiKur();
    bankaSekmesiKur();
    connect(m_sekmeler.pgcFinans, &QTabWidget::currentChanged, this, &TfrmFinansSayfasi::sekmeDegisti);
}

int TfrmFinansSayfasi::calistir(QDialog &d)
{
    // Runs modal dialogs through modalCalistir when the host sets it, otherwise through
    // QDialog::exec; callers compare the result with QDialog::Accepted.
    return modalCalistir ? modalCalistir(d) : d.exec();
}

QWidget *TfrmFinansSayfasi::hareketSekmesiKur()
{
    QWidget *sekme = m_sekmeler.tabCariHareket;
    QVBoxLayout *duzen = sekmeDuzeni(sekme);
    auto *tuslar = new QHBoxLayout;
    auto *getir = new QPushButton(QStringLiteral("Cari Hesap Getir"), sekme);
    getir->setObjectName(QStringLiteral("btnCariHesapGetir"));
    auto *yazdir = new QPushButton(QStringLiteral("Cari Hesap Yazdır"), sekme);
    yazdir->setObjectName(QStringLiteral("btnCariHesapYazdir"));
    auto *onceki = new QPushButton(QStringLiteral("Önceki Sene "), sekme);
    onceki->setObjectName(QStringLiteral("btnOncekiSene"));
    tuslar->addWidget(getir);
    tuslar->addWidget(yazdir);
    tuslar->addWidget(onceki);
    m_yaslandirmaTusu = new QPushButton(QStringLiteral("Yaşlandırma Hesapla"), sekme);
    m_yaslandirmaTusu->setObjectName(QStringLiteral("btnYaslandirmaHesapla"));
    tuslar->addWidget(m_yaslandirmaTusu);
    tuslar->addStretch(1);
    duzen->addLayout(tuslar);

    m_hareket = new ListeModeli({k("TARIH", "Tarih", {}, true), k("BELGE_NO", "Belge No"), k("ACIKLAMA", "Açıklama"),
                                 k("PLASIYER_KODU", "Plasiyer Kodu"), k("VADE_TARIHI", "Vade Tarihi", {}, true),
                                 k("BORC", "Borç", kTutar), k("ALACAK", "Alacak", kTutar), k("BAKIYE", "Bakiye", kTutar),
                                 k("EBELGE", "E-Belge"), k("UUID", "UUID"), k("TIP", "TIP")},
                                this);
    // The movements grid gets the Excel menu. UUID and TIP stay hidden, but they are read from the
    // model when an E-Belge cell is double-clicked.
    m_hareketGrid = grid(sekme, m_hareket, "grdCariHareket", this, &excelAktar);
    m_hareketGrid->setColumnHidden(m_hareket->kolon(QStringLiteral("UUID")), true);
    m_hareketGrid->setColumnHidden(m_hareket->kolon(QStringLiteral("TIP")), true);
    duzen->addWidget(m_hareketGrid, 1);

    auto *alt = new QHBoxLayout;
    m_borc = tutarKutusu("edtBorcToplami", sekme);
    m_alacak = tutarKutusu("edtAlacakToplami", sekme);
    m_bakiye = tutarKutusu("edtBakiye", sekme);
    m_bakiyeBaslik = new QLabel(QStringLiteral("Alacak Bakiye"), sekme);
    m_bakiyeBaslik->setObjectName(QStringLiteral("lblBakiye"));
    alt->addStretch(1);
    alt->addWidget(new QLabel(QStringLiteral("Borç Toplamı"), sekme));
    alt->addWidget(m_borc);
    alt->addSpacing(12);
    alt->addWidget(new QLabel(QStringLiteral("Alacak Toplamı"), sekme));
    alt->addWidget(m_alacak);
    alt->addSpacing(12);
    alt->addWidget(m_bakiyeBaslik);
    alt->addWidget(m_bakiye);
    duzen->addLayout(alt);

    connect(getir, &QPushButton::clicked, this, [this] { korumali(m_pencere, [this] { cariHesapGetir(); }); });
    connect(yazdir, &QPushButton::clicked, this,
            [this] { korumali(m_pencere, [this] { ekstreYazdir(EkstreYili::BuYil); }); });
    connect(onceki, &QPushButton::clicked, this,
            [this] { korumali(m_pencere, [this] { ekstreYazdir(EkstreYili::OncekiSene); }); });
    connect(m_yaslandirmaTusu, &QPushButton::clicked, this,
            [this] { korumali(m_pencere, [this] { yaslandirmaHesapla(); }); });
    // A double-click passes the row and column on; hareketCiftTiklandi decides between the
    // e-document viewer and the invoice detail.
    connect(m_hareketGrid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        korumali(m_pencere, [this, i] { hareketCiftTiklandi(i.row(), i.column()); });
    });
    return sekme;
}

QWidget *TfrmFinansSayfasi::cekSenetSekmesiKur()
{
    QWidget *sekme = m_sekmeler.tabBekleyenEvrak;
    QVBoxLayout *duzen = sekmeDuzeni(sekme);
    auto *tuslar = new QHBoxLayout;
    auto *getir = new QPushButton(QStringLiteral("Getir"), sekme);
    getir->setObjectName(QStringLiteral("btnCekSenetGetir"));
    tuslar->addWidget(getir);
    tuslar->addStretch(1);
    duzen->addLayout(tuslar);
    m_cekSenet = new ListeModeli({k("EVRAK_TIPI", "Evrak Tipi"), k("EVRAKNO", "Evrak No"),
                                  k("VADETARIH", "Vade Tarihi", {}, true), k("ASIL_BORCLU", "Asıl Borçlu"),
                                  k("TUTAR", "Tutar", QStringLiteral("###,##0.00")),
                                  k("EVRAK_BILGI", "Bankası / Düzenlendiği Yer"), k("CIRO_TARIH", "Ciro Tarihi", {}, true),
                                  k("CIRO_ISIM", "Ciro Edilen"), k("SERINO", "Seri No")},
                                 this);
    m_cekSenetGrid = grid(sekme, m_cekSenet, "grdCekSenet", this, nullptr);
    // The endorsee column starts hidden, and ciroEdileniGoster reveals it.
    m_cekSenetGrid->setColumnHidden(m_cekSenet->kolon(QStringLiteral("CIRO_ISIM")), true);
    duzen->addWidget(m_cekSenetGrid, 1);
    m_cekSenetToplam = new QLabel(sekme);
    m_cekSenetToplam->setObjectName(QStringLiteral("lblCekSenetToplam"));
    m_cekSenetToplam->setAlignment(Qt::AlignRight);
    duzen->addWidget(m_cekSenetToplam);
    connect(getir, &QPushButton::clicked, this, [this] { korumali(m_pencere, [this] { cekSenetGetir(); }); });
    return sekme;
}

void TfrmFinansSayfasi::ciroEdileniGoster()
{
    m_cekSenetGrid->setColumnHidden(m_cekSenet->kolon(QStringLiteral("CIRO_ISIM")), false);
}

QWidget *TfrmFinansSayfasi::babsSekmesiKur()
{
    // The own-customer and all-customers BA-BS models both use this same column list, built once
    // for each.
    const auto kolonlar = [] {
        return QList<ListeKolonu>{k("CARI_KODU", "Cari Kodu"), k("CARI_ISIM", "Cari İsim"),
                                  k("vergi_dairesi", "Veri Dairesi"), k("vergi_no", "Vergi No"), k("AY", "Ay"),
                                  k("BELGE_ADEDI", "Belge Adedi"), k("TIP", "Tip"), k("NETTOPLAM", "Toplam", kTutar)};
    };
    QWidget *sekme = m_sekmeler.tabBaBs;
    QVBoxLayout *duzen = sekmeDuzeni(sekme);
    m_babs = new ListeModeli(kolonlar(), this);
    m_babsGrid = grid(sekme, m_babs, "grdBaBs", this, nullptr);
    duzen->addWidget(m_babsGrid, 1);
    m_babsToplam = new QLabel(sekme);
    m_babsToplam->setObjectName(QStringLiteral("lblBaBsToplam"));
    m_babsToplam->setAlignment(Qt::AlignRight);
    duzen->addWidget(m_babsToplam);

    // Every customer's figures: for the distributor's own staff only, a dealer sees its own.
    auto *kutu = new QGroupBox(QStringLiteral("BA - BS"), sekme);
    kutu->setObjectName(QStringLiteral("grpTumBaBs"));
    auto *kd = new QVBoxLayout(kutu);
    auto *tuslar = new QHBoxLayout;
    auto *yenile = new QPushButton(QStringLiteral("Yenile"), kutu);
    yenile->setObjectName(QStringLiteral("btnBaBsYenile"));
    tuslar->addWidget(yenile);
    tuslar->addStretch(1);
    kd->addLayout(tuslar);
    m_tumBabs = new ListeModeli(kolonlar(), this);
    m_tumBabsGrid = grid(kutu, m_tumBabs, "grdTumBaBs", this, &excelAktar);
    kd->addWidget(m_tumBabsGrid, 1);
    m_tumBabsToplam = new QLabel(kutu);
    m_tumBabsToplam->setAlignment(Qt::AlignRight);
    kd->addWidget(m_tumBabsToplam);
    duzen->addWidget(kutu, 1);
    // The all-customers box starts hidden; babsGetir decides its visibility again on every load.
    m_tumBabsKutusu = kutu;
    kutu->hide();
    connect(yenile, &QPushButton::clicked, this, [this] { korumali(m_pencere, [this] { tumBabsGetir(); }); });
    return sekme;
}

QWidget *TfrmFinansSayfasi::bankaSekmesiKur()
{
    QWidget *sekme = m_sekmeler.tabBankaHesaplari;
    QVBoxLayout *duzen = sekmeDuzeni(sekme);
    m_banka = new ListeModeli({k("banka_adi", "Banka Adı"), k("subesi", "Şubesi"), k("hesap_no", "Hesap No"),
                               k("iban_no", "IBAN No"), k("aciklama", "Açıklama")},
                              this);
    m_bankaGrid = grid(sekme, m_banka, "grdBankaHesaplari", this, nullptr);
    duzen->addWidget(m_bankaGrid, 1);
    return sekme;
}

// ---------------------------------------------------------------- the movement tab's gate

void TfrmFinansSayfasi::finansAcildi()
{
    // Opening the page always relocks the movements tab, so the password is asked for again on
    // every visit.
    m_kilitli = true;
    QTabWidget *p = m_sekmeler.pgcFinans;
    const int hareket = p->indexOf(m_sekmeler.tabCariHareket);
    // If the movements tab is already current, currentChanged would not fire, so sekmeDegisti is
    // called directly; otherwise switching the tab triggers it. When the tab is missing or hidden,
    // the page falls back to the bank accounts tab.
    if (hareket >= 0 && p->isTabVisible(hareket)) {
        if (p->currentIndex() == hareket)
            sekmeDegisti(hareket);
        else
            p->setCurrentIndex(hareket); // asks through sekmeDegisti
    } else {
        p->setCurrentWidget(m_sekmeler.tabBankaHesaplari);
    }
}

bool TfrmFinansSayfasi::hareketSekmesiGirisi()
{
    // Salesman users, profiles without a movement password, and pages already unlocked pass
    // without a prompt, and the tab is marked unlocked.
    if (m_user.isSalesman() || !m_profile.IsHesapPassword || !m_kilitli) {
        m_kilitli = false;
        return true;
    }
    TfrmHareketSifre d(m_db, m_user.KullaniciKodu, m_user.TerninalNo, m_pencere);
    if (calistir(d) == QDialog::Accepted) {
        m_kilitli = false;
        return true;
    }
    // A cancelled prompt keeps the lock and, if the hook is set, sends the user back to the search
    // page.
    m_kilitli = true;
    if (aramaSayfasinaDon)
        aramaSayfasinaDon();
    return false;
}

void TfrmFinansSayfasi::sekmeDegisti(int index)
{
    // Selecting tabs while the page is hidden (permissions, start-up) shows nothing.
    if (m_soruluyor || (sayfaOnde && !sayfaOnde()))
        return;
    QWidget *sekme = m_sekmeler.pgcFinans->widget(index);
    // m_soruluyor is set around the load so that a tab change raised inside it, for example while
    // the password dialog runs or through aramaSayfasinaDon, returns at once instead of starting
    // another prompt or load.
    m_soruluyor = true;
    korumali(m_pencere, [&] {
        if (sekme == m_sekmeler.tabCariHareket)
            hareketSekmesiGirisi();
        else if (sekme == m_sekmeler.tabBaBs)
            babsGetir();
        else if (sekme == m_sekmeler.tabBankaHesaplari)
            bankaHesaplariGetir();
    });
    m_soruluyor = false;
}

// ---------------------------------------------------------------- movements and statements

void TfrmFinansSayfasi::toplamlariYaz(double borc, double alacak)
{
    // The caption and the amount shown for the balance both come from cariBakiye's result for
    // these two totals.
    m_borc->setText(finansTutari(borc));
    m_alacak->setText(finansTutari(alacak));
    const CariBakiye b = cariBakiye(borc, alacak);
    m_bakiyeBaslik->setText(b.baslik);
    m_bakiye->setText(finansTutari(b.tutar));
}

void TfrmFinansSayfasi::cariHesapGetir()
{
    // A locked tab asks for the password first, so the Getir button cannot bypass the gate.
    if (m_kilitli && !hareketSekmesiGirisi())
        return;
    WaitScope bekle;
    StoredProcedure sp(m_db, QStringLiteral("ap_CariHareket"));
    sp.input(QStringLiteral("@CARIKOD"), StoredProcedure::Type::Text, m_user.CariKodu)
        .output(QStringLiteral("@TBORC"), StoredProcedure::Type::Float)
        .output(QStringLiteral("@TALACAK"), StoredProcedure::Type::Float);
    sp.exec();
    // An empty procedure result clears the grid and zeroes the totals rather than leaving the
    // previous customer's rows.
    if (sp.isEmpty()) {
        m_hareket->kapat();
        toplamlariYaz(0, 0);
        return;
    }
    ResultSet rs = sp.result();
    // Descriptions are converted from the ERP's single-byte letters before they reach the model.
    erpMetinleri(rs, {"ACIKLAMA"});
    m_hareket->doldur(std::move(rs));
    kolonlariSigdir(m_hareketGrid);
    m_hareketGrid->scrollToBottom();
    // Only the reading of the output totals is caught here, so a failure there shows a message
    // while the filled grid stays.
    try {
        toplamlariYaz(sp.outputValue(QStringLiteral("@TBORC")).toDouble(),
                      sp.outputValue(QStringLiteral("@TALACAK")).toDouble());
    } catch (const std::exception &e) {
        showMessage(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), MessageKind::Attention);
    }
}

void TfrmFinansSayfasi::ekstreYazdir(EkstreYili yil)
{
    const std::optional<Rapor> r =
        cariEkstresi(m_db, m_user.CariKodu, yil, m_profile.FirmaUnvan, oturumCarisi(m_user));
    // With no report there is nothing to preview; the onizle hook replaces the built-in preview
    // when set.
    if (!r)
        return;
    if (onizle)
        onizle(*r);
    else
        RaporCizici::onizle(*r, m_pencere);
}

void TfrmFinansSayfasi::yaslandirmaHesapla()
{
    Yaslandirma::goster(m_db, m_user.CariKodu, m_profile.FirmaUnvan, m_user.isSalesman(), m_pencere, onizle);
}

void TfrmFinansSayfasi::hareketCiftTiklandi(int row, int column)
{
    if (row < 0 || row >= m_hareket->rowCount())
        return;
    const QString alan = m_hareket->kolonAlani(column);
    // Only an E-Belge cell whose text is Getir opens the e-document, using the row's hidden UUID
    // and TIP. Other E-Belge values fall through to the invoice check below.
    if (alan == QLatin1String("EBELGE") && m_hareket->alan(row, alan).toString() == QLatin1String("Getir")) {
        const QString uuid = m_hareket->alan(row, QStringLiteral("UUID")).toString();
        const QString tip = m_hareket->alan(row, QStringLiteral("TIP")).toString();
        if (eBelgeAc)
            eBelgeAc(uuid, tip);
        else
            eBelgeGoster({m_profile.MusteriID, m_profile.EBelgeServisi, m_tarayici}, uuid, tip, m_pencere);
        return;
    }
    const QString tur = m_hareket->alan(row, QStringLiteral("HAREKET_TURU")).toString().trimmed().toUpper();
    // Only movements of kind B or C open an invoice; the value is trimmed and upper-cased first,
    // so " b" also counts.
    if (tur != QLatin1String("B") && tur != QLatin1String("C"))
        return;
    // The invoice is identified by the document number, the user's customer and the date part of
    // TARIH.
    const QVariant tarih = tarihDegeri(m_hareket->alan(row, QStringLiteral("TARIH")));
    const FaturaKimligi fatura{m_hareket->alan(row, QStringLiteral("BELGE_NO")).toString(), m_user.CariKodu,
                               tarih.toDateTime().date(), m_user.Cariisim};
    if (faturaAc)
        faturaAc(fatura);
    else
        faturaDetayAc(m_db, fatura, {m_profile.MusteriID, m_profile.EBelgeServisi, m_tarayici}, m_pencere);
}

// ---------------------------------------------------------------- the other tabs

void TfrmFinansSayfasi::cekSenetGetir()
{
    WaitScope bekle;
    Statement q(m_db, QStringLiteral("EXEC ap_CekSenet :CARIKOD"));
    q.bindText(QStringLiteral("CARIKOD"), m_user.CariKodu);
    q.open();
    m_cekSenet->doldur(q.result());
    kolonlariSigdir(m_cekSenetGrid);
    // The total is summed from the raw result rather than the model, using the same ###,##0.00
    // pattern as the Tutar column.
    m_cekSenetToplam->setText(QStringLiteral("Toplam : ")
                              + sayiBicimle(topla(q.result(), "TUTAR"), QStringLiteral("###,##0.00")));
}

void TfrmFinansSayfasi::babsGetir()
{
    // Visible only for salesman users, and decided on each load of the tab.
    m_tumBabsKutusu->setVisible(m_user.isSalesman());
    Statement q(m_db, QStringLiteral("EXEC ap_BABS :CARIKOD"));
    q.bindText(QStringLiteral("CARIKOD"), m_user.CariKodu);
    q.open();
    ResultSet rs = q.result();
    erpMetinleri(rs, {"CARI_ISIM", "vergi_dairesi"});
    m_babs->doldur(std::move(rs));
    kolonlariSigdir(m_babsGrid);
    // The sum reads q.result() again because rs has already been moved into the model.
    m_babsToplam->setText(QStringLiteral("Toplam : ") + finansTutari(topla(q.result(), "NETTOPLAM")));
}

void TfrmFinansSayfasi::tumBabsGetir()
{
    WaitScope bekle;
    Statement q(m_db, QStringLiteral("EXEC ap_BABS :CARIKOD"));
    // The customer code is bound as null instead of the user's customer; this is how this box gets
    // every customer's figures.
    q.bind(QStringLiteral("CARIKOD"), QVariant());
    q.open();
    ResultSet rs = q.result();
    erpMetinleri(rs, {"CARI_ISIM", "vergi_dairesi"});
    m_tumBabs->doldur(std::move(rs));
    kolonlariSigdir(m_tumBabsGrid);
    m_tumBabsToplam->setText(QStringLiteral("Toplam : ") + finansTutari(topla(q.result(), "NETTOPLAM")));
}

void TfrmFinansSayfasi::bankaHesaplariGetir()
{
    // Takes no parameter and is reloaded on every visit to the tab.
    Statement q(m_db, QStringLiteral("EXEC ap_BankaBilgileri"));
    q.open();
    m_banka->doldur(q.result());
    kolonlariSigdir(m_bankaGrid);
}

void TfrmFinansSayfasi::musteriDegisti()
{
    // Clears only the customer-bound tabs. The bank list and the all-customers BA-BS grid are
    // kept, since neither is queried with the user's customer.
    m_hareket->kapat();
    toplamlariYaz(0, 0);
    m_cekSenet->kapat();
    m_cekSenetToplam->clear();
    m_babs->kapat();
    m_babsToplam->clear();
}

QString TfrmFinansSayfasi::borcToplami() const { return m_borc->text(); }
QString TfrmFinansSayfasi::alacakToplami() const { return m_alacak->text(); }
QString TfrmFinansSayfasi::bakiyeBasligi() const { return m_bakiyeBaslik->text(); }
QString TfrmFinansSayfasi::bakiye() const { return m_bakiye->text(); }
QString TfrmFinansSayfasi::cekSenetToplami() const { return m_cekSenetToplam->text(); }
