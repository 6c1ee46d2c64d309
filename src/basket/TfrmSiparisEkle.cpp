#include "TfrmSiparisEkle.h"

#include "ErrorHandler.h"
#include "GridIkonlari.h"
#include "GridSunum.h"
#include "Messages.h"
#include "SepetVeri.h"
#include "SepeteUrunEkle.h"
#include "SiparisEkleKurallari.h"
#include "StokDurum.h"
#include "TProgramUser.h"
#include "TStokBilgi.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QWindow>

using namespace SiparisEkleKurallari;

namespace {

const QString kTutar = QStringLiteral(",0.00 TL;-,0.00 TL");
const QString kOran = QStringLiteral(",0.00;-,0.00");
const QString kTam = QStringLiteral(",0.;-,0.");

// The status entries of the warehouse boxes, in the order of the design.
struct DurumGirdisi {
    const char *kod;
    const char *metin;
};
const DurumGirdisi kDurumlar[] = {
    {"1VAR", "Var"}, {"5YOK", "Yok"}, {"2KRT", "Kritik"}, {"3YOL", "Tedarik Sürecinde"},
    {"4SU", "Sipariş İle"}, {"3ARA", "Arayınız.."}, {"3MAL", ""},
};

QComboBox *durumKutusu(const char *ad, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(ad));
    for (const DurumGirdisi &d : kDurumlar)
        c->addItem(stokDurumIkonu(QString::fromLatin1(d.kod)), QString::fromUtf8(d.metin), QString::fromLatin1(d.kod));
    // Shows the item's state; nothing to choose.
    c->setFocusPolicy(Qt::NoFocus);
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    c->setMinimumWidth(170);
    return c;
}

// A status code as the server sends it may be padded with blanks; an unknown code selects nothing.
void durumSec(QComboBox *c, const QString &kod)
{
    const StokDurumKodu *k = stokDurumKoduBul(kod);
    c->setCurrentIndex(k ? c->findData(k->kod) : -1);
}

QLineEdit *sayiKutusu(const char *ad, QWidget *parent, bool saltOkunur)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setReadOnly(saltOkunur);
    if (saltOkunur)
        e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(170);
    return e;
}

QLabel *etiket(const char *ad, const QString &metin, QWidget *parent)
{
    auto *l = new QLabel(metin, parent);
    l->setObjectName(QString::fromLatin1(ad));
    return l;
}

} // namespace

TfrmSiparisEkle::TfrmSiparisEkle(Connection &db, const TProgramUser &user, TStokBilgi &stok,
                                 const SiparisEkleAyarlari &ayarlar, const AramaGridAynasi &grid, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_db(db), m_user(user), m_stok(stok),
      m_ayarlar(ayarlar), m_grid(grid)
{
    setObjectName(QStringLiteral("TfrmSiparisEkle"));
    setWindowTitle(QStringLiteral("Sipariş Ekle"));
    kur();
}

void TfrmSiparisEkle::kur()
{
    auto *cerceve = new QFrame(this);
    cerceve->setObjectName(QStringLiteral("pnlCerceve"));
    cerceve->setStyleSheet(QStringLiteral("QFrame#pnlCerceve { border: 2px solid #5a6f86; background: palette(window); }"));
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(cerceve);
    // As large as the shown controls need: hidden rows leave no gaps.
    dis->setSizeConstraint(QLayout::SetFixedSize);

    auto *baslik = new QLabel(QStringLiteral("Sipariş Ekle"), cerceve);
    baslik->setObjectName(QStringLiteral("lblBaslik"));
    baslik->setStyleSheet(QStringLiteral("background: #5a6f86; color: white; font-weight: bold; padding: 4px 8px;"));
    baslik->setCursor(Qt::SizeAllCursor);
    baslik->setToolTip(QStringLiteral("Taşımak için sürükleyin"));

    lblSepet = etiket("lblSepet", QStringLiteral("Sepete Ürün Ekleme"), cerceve);
    QFont f = lblSepet->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lblSepet->setFont(f);

    // Item and prices.
    lblStok = etiket("lblStok", QStringLiteral("Stok Kodu  :"), cerceve);
    edtStokKodu = new QLineEdit(cerceve);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu->setReadOnly(true);
    edtStokKodu->setFocusPolicy(Qt::NoFocus);
    edtStokAdi = new QLineEdit(cerceve);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    edtStokAdi->setReadOnly(true);
    edtStokAdi->setFocusPolicy(Qt::NoFocus);
    edtStokAdi->setMinimumWidth(300);
    lblListeFiat = etiket("lblListeFiat", QStringLiteral("Liste Fiyatı  :"), cerceve);
    numListeFiat = sayiKutusu("numListeFiat", cerceve, true);
    lblNetFiat = etiket("lblNetFiat", QStringLiteral("Net Fiyatı  :"), cerceve);
    numNetFiat = sayiKutusu("numNetFiat", cerceve, true);
    lblKDVliNetFiyat = etiket("lblKDVliNetFiyat", QStringLiteral("KDV'li Net Fiyatı  :"), cerceve);
    numKDVliNetFiyat = sayiKutusu("numKDVliNetFiyat", cerceve, true);
    numMinSiparis = sayiKutusu("numMinSiparis", cerceve, true);

    pnlKoli = new QWidget(cerceve);
    pnlKoli->setObjectName(QStringLiteral("pnlKoli"));
    numKoli = sayiKutusu("numKoli", pnlKoli, true);
    auto *koliSatir = new QHBoxLayout(pnlKoli);
    koliSatir->setContentsMargins(0, 0, 0, 0);
    koliSatir->addWidget(etiket("lblKoli", QStringLiteral("Koli Adedi:"), pnlKoli));
    koliSatir->addStretch(1);
    koliSatir->addWidget(numKoli);

    lblPuan = etiket("lblPuan", QStringLiteral("Puan"), cerceve);
    numPuan = sayiKutusu("numPuan", cerceve, true);
    lblPuanDegeri = etiket("lblPuanDegeri", QStringLiteral("Puan Degeri"), cerceve);
    numPuanDegeri = sayiKutusu("numPuanDegeri", cerceve, true);

    auto *bilgi = new QGridLayout;
    bilgi->setHorizontalSpacing(10);
    bilgi->setVerticalSpacing(6);
    int r = 0;
    bilgi->addWidget(lblStok, r, 0);
    bilgi->addWidget(edtStokKodu, r++, 1);
    bilgi->addWidget(etiket("lblStokAdi", QStringLiteral("Stok Adı  :"), cerceve), r, 0);
    bilgi->addWidget(edtStokAdi, r++, 1);
    bilgi->addWidget(lblListeFiat, r, 0);
    bilgi->addWidget(numListeFiat, r++, 1);
    bilgi->addWidget(lblNetFiat, r, 0);
    bilgi->addWidget(numNetFiat, r++, 1);
    bilgi->addWidget(lblKDVliNetFiyat, r, 0);
    bilgi->addWidget(numKDVliNetFiyat, r++, 1);
    bilgi->addWidget(etiket("lblMinSiparis", QStringLiteral("Min.Sip. Adedi  :"), cerceve), r, 0);
    bilgi->addWidget(numMinSiparis, r++, 1);
    bilgi->addWidget(lblPuan, r, 0);
    bilgi->addWidget(numPuan, r++, 1);
    bilgi->addWidget(lblPuanDegeri, r, 0);
    bilgi->addWidget(numPuanDegeri, r++, 1);

    // Warehouses, factory and picture.
    cmbDurum = durumKutusu("cmbDurum", cerceve);
    cmbDurum1 = durumKutusu("cmbDurum1", cerceve);
    cmbDurum2 = durumKutusu("cmbDurum2", cerceve);
    pnlDepo = etiket("pnlDepo", QString(), cerceve);
    pnlDepo1 = etiket("pnlDepo1", QString(), cerceve);
    pnlDepo2 = etiket("pnlDepo2", QString(), cerceve);
    cmbDurumFabrika = new QComboBox(cerceve);
    cmbDurumFabrika->setObjectName(QStringLiteral("cmbDurumFabrika"));
    cmbDurumFabrika->addItem(fabrikaStokIkonu(), QStringLiteral("Var"), 1);
    cmbDurumFabrika->addItem(QIcon(), QStringLiteral("Yok"), 0);
    cmbDurumFabrika->setFocusPolicy(Qt::NoFocus);
    cmbDurumFabrika->setAttribute(Qt::WA_TransparentForMouseEvents);
    PnlFabrika = etiket("PnlFabrika", QString(), cerceve);
    pnlResim = new QPushButton(resimIkonu(), QStringLiteral("Resim"), cerceve);
    pnlResim->setObjectName(QStringLiteral("pnlResim"));
    pnlResim->setFocusPolicy(Qt::NoFocus);
    connect(pnlResim, &QPushButton::clicked, this, [this] {
        if (resimGoster)
            resimGoster(m_stok.StokKodu, m_stok.StokAdi);
    });

    auto *durum = new QGridLayout;
    durum->setHorizontalSpacing(10);
    durum->setVerticalSpacing(6);
    durum->addWidget(etiket("lblDurum", QStringLiteral("Stok Durumu  :"), cerceve), 0, 0, 1, 2);
    durum->addWidget(pnlDepo, 1, 0);
    durum->addWidget(cmbDurum, 1, 1);
    durum->addWidget(pnlDepo1, 2, 0);
    durum->addWidget(cmbDurum1, 2, 1);
    durum->addWidget(pnlDepo2, 3, 0);
    durum->addWidget(cmbDurum2, 3, 1);
    durum->addWidget(PnlFabrika, 4, 0);
    durum->addWidget(cmbDurumFabrika, 4, 1);
    durum->addWidget(pnlKoli, 5, 0, 1, 2);
    durum->addWidget(pnlResim, 6, 1, Qt::AlignLeft);
    durum->setRowStretch(7, 1);

    auto *ust = new QHBoxLayout;
    ust->setSpacing(24);
    ust->addLayout(bilgi, 3);
    ust->addLayout(durum, 2);

    // What the user enters.
    numMiktar = sayiKutusu("numMiktar", cerceve, false);
    numMiktar->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.,\\s]{0,20}")), numMiktar));
    QFont mf = numMiktar->font();
    mf.setPointSize(mf.pointSize() + 3);
    mf.setBold(true);
    numMiktar->setFont(mf);
    lblNOT = etiket("lblNOT", QStringLiteral("Not  :"), cerceve);
    edtNot = new QLineEdit(cerceve);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    edtNot->setMaxLength(NotUzunlugu);
    lblCep = etiket("lblCep", QStringLiteral("Cep İskonto  :"), cerceve);
    numCepIsk = sayiKutusu("numCepIsk", cerceve, false);
    lblFiyat = etiket("lblFiyat", QStringLiteral("Fiyat"), cerceve);
    numFiyat = sayiKutusu("numFiyat", cerceve, false);
    lblOzelFiyat = etiket("lblOzelFiyat", QStringLiteral("Özel Fiyat"), cerceve);
    numOzelFiyat = sayiKutusu("numOzelFiyat", cerceve, false);
    const QRegularExpression tutarGirisi(QStringLiteral("[-0-9.,\\sTtLl]{0,24}"));
    for (QLineEdit *e : {numCepIsk, numFiyat, numOzelFiyat})
        e->setValidator(new QRegularExpressionValidator(tutarGirisi, e));
    connect(numCepIsk, &QLineEdit::editingFinished, this, &TfrmSiparisEkle::iskontoBirakildi);
    connect(numFiyat, &QLineEdit::editingFinished, this, &TfrmSiparisEkle::fiyatBirakildi);

    auto *giris = new QGridLayout;
    giris->setHorizontalSpacing(10);
    giris->setVerticalSpacing(6);
    giris->addWidget(etiket("lblMiktar", QStringLiteral("Miktar  :"), cerceve), 0, 0);
    giris->addWidget(numMiktar, 0, 1);
    giris->addWidget(lblNOT, 1, 0);
    giris->addWidget(edtNot, 1, 1, 1, 4);
    giris->addWidget(lblCep, 2, 0);
    giris->addWidget(numCepIsk, 2, 1);
    giris->addWidget(lblFiyat, 2, 2);
    giris->addWidget(numFiyat, 2, 3);
    giris->addWidget(lblOzelFiyat, 3, 0);
    giris->addWidget(numOzelFiyat, 3, 1);
    // The boxes keep their width; what is left goes to the right.
    giris->setColumnStretch(4, 1);

    btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), cerceve);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    btnSepeteEkle->setDefault(true);
    btnSepeteEkle->setAutoDefault(true);
    btnSepeteEkle->setMinimumWidth(130);
    connect(btnSepeteEkle, &QPushButton::clicked, this, &TfrmSiparisEkle::SepeteEkle);
    btnIptal = new QPushButton(QStringLiteral("İptal"), cerceve);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    btnIptal->setMinimumWidth(100);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnSepeteEkle);
    dugmeler->addWidget(btnIptal);

    auto *cizgi = new QFrame(cerceve);
    cizgi->setFrameShape(QFrame::HLine);
    cizgi->setFrameShadow(QFrame::Sunken);

    auto *icerik = new QVBoxLayout;
    icerik->setContentsMargins(16, 10, 16, 12);
    icerik->setSpacing(8);
    icerik->addWidget(lblSepet);
    icerik->addLayout(ust);
    icerik->addWidget(cizgi);
    icerik->addLayout(giris);
    icerik->addLayout(dugmeler);

    auto *govde = new QVBoxLayout(cerceve);
    govde->setContentsMargins(0, 0, 0, 0);
    govde->setSpacing(0);
    govde->addWidget(baslik);
    govde->addLayout(icerik);

    // Hidden until the session's rights and the settings allow them.
    for (QWidget *w : std::initializer_list<QWidget *>{lblNOT, edtNot, lblCep, numCepIsk, lblFiyat, numFiyat,
                                                       lblOzelFiyat, numOzelFiyat, lblPuan, numPuan, lblPuanDegeri,
                                                       numPuanDegeri, pnlKoli, pnlResim})
        w->hide();
    cerceve->setMinimumWidth(720);
}

void TfrmSiparisEkle::doldur()
{
    edtStokKodu->setText(m_stok.StokKodu);
    numListeFiat->setText(sayiBicimle(m_stok.ListeFiat, kTutar, locale()));
    numNetFiat->setText(sayiBicimle(m_stok.NetFiat, kTutar, locale()));
    numKDVliNetFiyat->setText(sayiBicimle(m_stok.KdvliNetFiyat, kTutar, locale()));
    durumSec(cmbDurum, m_stok.StokDurum);
    durumSec(cmbDurum1, m_stok.StokDurum1);
    durumSec(cmbDurum2, m_stok.StokDurum2);
    cmbDurumFabrika->setCurrentIndex(cmbDurumFabrika->findData(m_stok.FabrikaDurum));
}

void TfrmSiparisEkle::FormShow()
{
    if (m_acildi)
        return;
    m_acildi = true;

    // 1-2: what the search grid shows.
    lblListeFiat->setVisible(m_grid.listeFiyat);
    numListeFiat->setVisible(m_grid.listeFiyat);
    lblNetFiat->setVisible(m_grid.netFiyat);
    numNetFiat->setVisible(m_grid.netFiyat);
    lblKDVliNetFiyat->setVisible(m_grid.kdvliNetFiyat);
    numKDVliNetFiyat->setVisible(m_grid.kdvliNetFiyat);
    cmbDurum1->setVisible(m_grid.depo1);
    pnlDepo1->setVisible(m_grid.depo1);
    cmbDurum2->setVisible(m_grid.depo2);
    pnlDepo2->setVisible(m_grid.depo2);
    pnlDepo->setText(m_grid.depoBaslik);
    pnlDepo1->setText(m_grid.depo1Baslik);
    pnlDepo2->setText(m_grid.depo2Baslik);
    const bool fabrika = cmbDurumFabrika->currentData().toInt() == 1;
    if (fabrika)
        PnlFabrika->setText(m_grid.fabrikaBaslik);
    PnlFabrika->setVisible(fabrika && m_grid.fabrika);
    cmbDurumFabrika->setVisible(fabrika && m_grid.fabrika);

    // 3-5: points, note and special price by the settings and the session.
    lblPuan->setVisible(m_ayarlar.puanUygulamasi);
    numPuan->setVisible(m_ayarlar.puanUygulamasi);
    lblPuanDegeri->setVisible(m_ayarlar.puanDeger);
    numPuanDegeri->setVisible(m_ayarlar.puanDeger);
    const bool not_ = m_user.isSalesman() || m_ayarlar.kalemNot;
    lblNOT->setVisible(not_);
    edtNot->setVisible(not_);
    lblOzelFiyat->setVisible(m_user.IsOzelFiyat);
    numOzelFiyat->setVisible(m_user.IsOzelFiyat);

    // 6-9: the basket row, then the item.
    SepetKotrol(m_db, m_user.CariKodu, m_stok);
    m_gosterilenIskonto = m_stok.CepIsk;
    numCepIsk->setText(sayiBicimle(m_stok.CepIsk, kOran, locale()));
    edtStokAdi->setText(m_stok.StokAdi);
    edtStokAdi->setCursorPosition(0); // a long name shows its beginning
    edtNot->setText(m_stok.SatirNot);
    numOzelFiyat->setText(sayiBicimle(m_stok.OzelFiyat, kTutar, locale()));
    numMinSiparis->setText(sayiBicimle(m_stok.MinSiparis, kTam, locale()));
    fKoliAdedi = m_stok.KoliAdedi;
    fBirim = m_stok.Birim;
    numMiktar->setText(sayiBicimle(m_ayarlar.minSiparisGelsin ? m_stok.MinSiparis : 0, kTam, locale()));
    numKoli->setText(sayiBicimle(m_stok.KoliAdedi, kTam, locale()));
    pnlKoli->setVisible(m_stok.KoliAdedi > 1);
    pnlResim->setVisible(m_stok.Image == 1);
    // The picture window is handed in by the caller; without one the button only shows
    // that the item has pictures.
    pnlResim->setEnabled(bool(resimGoster));

    // 10: out of stock in the main warehouse stands out.
    if (stokDurumKoduBul(m_stok.StokDurum) && stokDurumKoduBul(m_stok.StokDurum)->kod == QLatin1String("5YOK"))
        cmbDurum->setStyleSheet(QStringLiteral("QComboBox { background: #d40000; color: white; }"));

    numMiktar->setFocus();

    // 12: an existing row is being changed.
    if (!m_stok.Yeni) {
        lblSepet->setText(QStringLiteral("Siparişi Güncelle"));
        btnSepeteEkle->setText(QStringLiteral("Sepeti Güncelle"));
        numMiktar->setStyleSheet(QStringLiteral("QLineEdit, QLineEdit:focus { background: #d40000; color: white; }"));
        numMiktar->setText(sayiBicimle(m_stok.SiparisMiktar, kTam, locale()));
    }

    // 13-14: the pocket discount of a salesman who may give one.
    if (m_stok.IskontoKisit > 0 && m_user.isSalesman() && m_user.CepIsk) {
        for (QWidget *w : {static_cast<QWidget *>(lblCep), static_cast<QWidget *>(numCepIsk),
                           static_cast<QWidget *>(lblFiyat), static_cast<QWidget *>(numFiyat)})
            w->show();
        lblStok->setText(QStringLiteral("Stok Kodu  : (") + QString::number(m_stok.IskontoKisit) + QLatin1Char(')'));
    }
    numFiyat->setText(sayiBicimle(iskontodanFiyat(m_stok.NetFiat, m_stok.CepIsk), kTutar, locale()));

    numMiktar->selectAll();
}

void TfrmSiparisEkle::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
    numMiktar->setFocus();
    numMiktar->selectAll();
}

void TfrmSiparisEkle::iskontoBirakildi()
{
    if (!numCepIsk->isModified())
        return;
    const std::optional<double> d = sayiOku(numCepIsk->text(), locale());
    if (!d || !iskontoAralikta(*d)) {
        showMessage(iskontoAralikMesaji(), MessageKind::Attention);
        numCepIsk->setText(sayiBicimle(m_gosterilenIskonto, kOran, locale()));
        return;
    }
    m_gosterilenIskonto = *d;
    numCepIsk->setText(sayiBicimle(*d, kOran, locale()));
    numFiyat->setText(sayiBicimle(iskontodanFiyat(m_stok.NetFiat, *d), kTutar, locale()));
}

bool TfrmSiparisEkle::fiyatBirakildi()
{
    if (!numFiyat->isModified())
        return true;
    numFiyat->setModified(false);
    const std::optional<double> f = sayiOku(numFiyat->text(), locale());
    // Without a net price (or a readable price) no discount follows: the price goes back
    // to the one of the discount, which stays.
    const std::optional<double> d = f ? fiyattanIskonto(m_stok.NetFiat, *f) : std::nullopt;
    const bool aralikDisi = d && !iskontoAralikta(*d);
    if (!d || aralikDisi) {
        numFiyat->setText(sayiBicimle(iskontodanFiyat(m_stok.NetFiat, m_gosterilenIskonto), kTutar, locale()));
        if (aralikDisi)
            showMessage(iskontoAralikMesaji(), MessageKind::Attention);
        return !aralikDisi;
    }
    m_gosterilenIskonto = *d;
    numCepIsk->setText(sayiBicimle(*d, kOran, locale()));
    numFiyat->setText(sayiBicimle(*f, kTutar, locale()));
    return true;
}

void TfrmSiparisEkle::kal(const QString &mesaj)
{
    numMiktar->setFocus();
    if (!mesaj.isEmpty())
        showMessage(mesaj, MessageKind::Attention);
    btnSepeteEkle->setEnabled(true);
}

void TfrmSiparisEkle::SepeteEkle()
{
    btnSepeteEkle->setEnabled(false);
    // A price typed and not yet left counts as left; a refused one keeps the dialog open.
    if (!fiyatBirakildi()) {
        kal({});
        return;
    }

    // Untouched boxes keep the exact values read from the row; their display is rounded.
    const QLocale l = locale();
    const auto tam = [&l](double v) { return l.toString(v, 'f', QLocale::FloatingPointShortest); };
    Girdi g;
    g.miktar = numMiktar->isModified() || m_stok.Yeni ? numMiktar->text() : tam(m_stok.SiparisMiktar);
    g.cepIsk = numCepIsk->isModified() ? numCepIsk->text() : tam(m_gosterilenIskonto);
    g.ozelFiyat = numOzelFiyat->isModified() ? numOzelFiyat->text() : tam(m_stok.OzelFiyat);
    g.minSiparis = m_stok.MinSiparis;
    g.koliAdedi = fKoliAdedi;
    g.iskontoKisit = m_stok.IskontoKisit;
    g.cepIskKisit = m_user.CepIskKisit;
    g.birim = fBirim;

    const Karar k = onayla(g, l);
    if (k.sonuc != Karar::Yaz) {
        kal(k.mesaj);
        return;
    }
    const double miktar = k.koliSor && askQuestion(k.soru) ? k.koliMiktari : k.miktar;
    switch (yaz(miktar, k.cepIsk, k.ozelFiyat)) {
    case Yazim::Hata:
        kal({});
        return;
    case Yazim::Vazgecildi:
        btnSepeteEkle->setEnabled(true);
        reject();
        return;
    case Yazim::Yazildi:
        break;
    }
    m_yazildi = true;
    btnSepeteEkle->setEnabled(true);
    accept();
}

TfrmSiparisEkle::Yazim TfrmSiparisEkle::yaz(double miktar, double cepIsk, double ozelFiyat)
{
    SepetYazim y;
    y.stokKodu = edtStokKodu->text();
    y.miktar = miktar;
    y.cepIsk = cepIsk;
    y.spNot = edtNot->isModified() ? edtNot->text() : m_stok.SatirNot;
    y.ozelFiyat = ozelFiyat;
    try {
        const SepetOturum oturum = SepetOturum::of(m_user);
        SepetYazimSonucu sonuc =
            SepeteYaz(m_db, oturum, y, m_stok.Yeni ? std::nullopt : std::optional<qint64>(m_stok.KayitNumarasi));
        if (sonuc.durum == SepetYazimSonucu::SatirYok) {
            // The row was ordered or deleted elsewhere while the dialog was open.
            showMessage(sepetSatiriYokMesaji(), MessageKind::Attention);
            if (!askQuestion(sepeteYenidenEkleSorusu()))
                return Yazim::Vazgecildi;
            sonuc = SepeteYaz(m_db, oturum, y, std::nullopt);
        }
        if (sonuc.durum == SepetYazimSonucu::Birlestirildi)
            showMessage(sepetBirlestirildiMesaji(sonuc.miktar), MessageKind::Attention);
        return Yazim::Yazildi;
    } catch (...) {
        reportError(this, std::current_exception());
        return Yazim::Hata;
    }
}

// The window has no border: the title strip and the frame move it.
void TfrmSiparisEkle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (windowHandle() && windowHandle()->startSystemMove()) {
            event->accept();
            return;
        }
        m_surukleniyor = true;
        m_surukle = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TfrmSiparisEkle::mouseMoveEvent(QMouseEvent *event)
{
    if (m_surukleniyor && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_surukle);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void TfrmSiparisEkle::mouseReleaseEvent(QMouseEvent *event)
{
    m_surukleniyor = false;
    QDialog::mouseReleaseEvent(event);
}
