/*
 * The order detail dialog shows one order's header, totals, account balance and lines, lets the
 * user edit or delete lines, approve or cancel the order, and sends it to the ERP. The constructor
 * builds every widget and then calls yukle, which reads the header through
 * SiparisAktarim::ustSorgusu and the lines through kalemleriYukle. After any line change, the same
 * three refreshes run in order: lines, recomputed totals, then balance and score. Column 0 of each
 * grid row carries the line's inckeyno (KeyRol) and br1_payda (DegerRol + 1). Every cell keeps its
 * raw query value in DegerRol, which StokGuncelleme reads back. The ERP transfer packs the widgets
 * and settings into one SiparisAktarim::Girdi.
 */
#include "TFrmSiparisDetay.h"

#include "AppError.h"
#include "Connection.h"
#include "Messages.h"
#include "SiparisAktarim.h"
#include "Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

// Parses a user-typed quantity in the current locale after trimming it. It accepts only a finite
// number above zero, so "0", "-3", "abc" and an empty box all give nothing. In a locale with a
// comma decimal, "2,5" gives 2.5.
std::optional<double> gecerliMiktar(const QString &text)
{
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    // !(v > 0) is also true for NaN, because any comparison with NaN is false, so NaN is rejected
    // here as well as by isfinite.
    if (!ok || !(v > 0) || !std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace {

// Fixed-point text in the current locale with basamak decimals; for example tutar(12.345) gives
// "12.35" in an English locale and tutar(7, 0) gives "7".
QString tutar(double v, int basamak = 2)
{
    return QLocale().toString(v, 'f', basamak);
}

// One grid column: alan is the field read by name from the line query's row, baslik is the header
// text, and basamak picks text or number formatting.
struct Kolon {
    const char *alan;
    const char *baslik;
    int basamak; // -1: text; otherwise a number with that many decimals
};
// The array order is the grid's column order. Column 0 (SIRA) must stay first, because the row's
// key and box count are stored on it. Each alan is looked up by name in the line query's result,
// and StokGuncelleme finds cells by these same names.
const Kolon kKolonlar[] = {
    {"SIRA", "Sira", 0}, {"stok_kodu", "Stok Kodu", -1}, {"stok_adi", "Ürün Adı", -1}, {"sp_not", "Not", -1},
    {"marka", "Marka", -1}, {"URETICI_KODU", "Üretici Kodu", -1}, {"RAF_KODU", "Raf Kodu", -1},
    {"brutfiyat", "Brüt Fiyatı", 2}, {"miktar", "Miktar", 0}, {"genel_isk1", "Genel 1 %", 2},
    {"genel_isk2", "Genel 2 %", 2}, {"genel_isk3", "Genel 3 %", 2}, {"isk1", "İsk1 %", 2}, {"isk2", "İsk2 %", 2},
    {"isk3", "İsk3 %", 2}, {"isk4", "İsk4 %", 2}, {"isk5", "İsk5 %", 2}, {"isk6", "İsk6 %", 2},
    {"netfiyat", "Net Fiyat", 3}, {"nettoplam", "Net Toplam", 2}, {"stok_bakiye", "Stok Bakiye", 0},
};

// KeyRol holds inckeyno on column 0 only. DegerRol holds the unformatted query value on every
// cell. The unnamed role DegerRol + 1 holds br1_payda on column 0.
enum Rol { KeyRol = Qt::UserRole, DegerRol };

// "Stok Güncelleme": the quantity and the six discounts of one line.
class StokGuncelleme : public QDialog
{
public:
    // Reads the chosen row's raw values straight from the grid cells, not from the database. When
    // iskontoKapali is set, the discount boxes are disabled, but their values are still read by
    // the caller after exec.
    StokGuncelleme(const QTableWidget &t, int row, bool iskontoKapali, QWidget *parent) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Stok Güncelleme"));
        // Linear search of kKolonlar for the field name, returning that row's DegerRol value; a
        // name with no column gives an empty QVariant, which reads as 0 or "".
        const auto deger = [&](const char *alan) {
            for (int c = 0; c < int(std::size(kKolonlar)); ++c)
                if (qstrcmp(kKolonlar[c].alan, alan) == 0)
                    return t.item(row, c)->data(DegerRol);
            return QVariant();
        };
        auto *form = new QFormLayout(this);
        form->addRow(QStringLiteral("Stok Kodu"), new QLabel(deger("stok_kodu").toString()));
        form->addRow(QStringLiteral("Ürün Adı"), new QLabel(deger("stok_adi").toString()));
        form->addRow(QStringLiteral("Brüt Fiyatı"), new QLabel(tutar(deger("brutfiyat").toDouble())));
        form->addRow(QStringLiteral("Stok Bakiye"), new QLabel(tutar(deger("stok_bakiye").toDouble(), 0)));
        // The box count is not a grid column; it comes from br1_payda, stored on column 0 by
        // kalemleriYukle.
        form->addRow(QStringLiteral("Koli Adedi"), new QLabel(t.item(row, 0)->data(DegerRol + 1).toString()));
        // The quantity is written in the current locale, so gecerliMiktar, which parses in the
        // same locale, accepts it unchanged if the user only presses Güncelle.
        miktar = new QLineEdit(QLocale().toString(deger("miktar").toDouble()));
        form->addRow(QStringLiteral("Miktar"), miktar);
        for (int n = 0; n < 6; ++n) {
            isk[n] = new QDoubleSpinBox;
            // Discount percentages are clamped to 0–100 by the spin box itself.
            isk[n]->setRange(0, 100);
            // Builds "isk1" … "isk6", matching the kKolonlar names; the temporary byte array lives
            // until the whole expression, including the lookup, has finished.
            isk[n]->setValue(deger(QStringLiteral("isk%1").arg(n + 1).toLatin1().constData()).toDouble());
            isk[n]->setEnabled(!iskontoKapali);
            form->addRow(QStringLiteral("ISK%1").arg(n + 1), isk[n]);
        }
        auto *buttons = new QDialogButtonBox;
        guncelle = buttons->addButton(QStringLiteral("Güncelle"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
        form->addRow(buttons);
        // A quantity of 0, below 0 or not a number cannot be sent.
        connect(miktar, &QLineEdit::textChanged, this,
                [this](const QString &s) { guncelle->setEnabled(gecerliMiktar(s).has_value()); });
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    // Left public so satirDuzenle can read the quantity text and the six discount values after the
    // dialog closes.
    QLineEdit *miktar;
    QDoubleSpinBox *isk[6];
    QPushButton *guncelle;
};

} // namespace

// Every widget is created before yukle runs at the end, because yukle writes straight into the
// labels, spin boxes and grid.
TFrmSiparisDetay::TFrmSiparisDetay(Connection &db, const ErpDatabase &erp, const ErpSessionLogin &erpLogin,
                                   const SiparisDetayAyarlari &ayar, const QString &kullanici, int siparisNo,
                                   QWidget *parent)
    : QDialog(parent), m_db(db), m_erp(erp), m_erpLogin(erpLogin), m_ayar(ayar), m_kullanici(kullanici),
      m_siparisNo(siparisNo)
{
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    resize(1000, 640);
    auto *root = new QVBoxLayout(this);
    auto *ustSatir = new QHBoxLayout;
    root->addLayout(ustSatir);

    auto *bilgi = new QGroupBox(QStringLiteral("Sipariş Bilgileri"));
    auto *bilgiForm = new QFormLayout(bilgi);
    m_ust = new QLabel;
    m_ust->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bilgiForm->addRow(m_ust);
    m_sube = new QSpinBox;
    m_sube->setRange(0, 9999);
    m_depo = new QSpinBox;
    m_depo->setRange(0, 9999);
    bilgiForm->addRow(QStringLiteral("Şube"), m_sube);
    bilgiForm->addRow(QStringLiteral("Depo"), m_depo);
    ustSatir->addWidget(bilgi, 2);

    auto *toplam = new QGroupBox(QStringLiteral("Alt Toplamlar"));
    auto *toplamForm = new QFormLayout(toplam);
    // Each key is both the header query's field name and the m_toplam key. yukle and
    // toplamlariYenile fill the labels by looping over m_toplam and reading ust.number(key), so a
    // new total needs only a new pair here.
    for (const auto &[alan, baslik] : {std::pair{"brut_toplam", "Brüt Tutar"}, std::pair{"iskonto", "İskonto"},
                                       std::pair{"aratoplam", "Ara Toplam"}, std::pair{"kdv", "KDV"},
                                       std::pair{"genel_toplam", "Genel Toplam"}}) {
        auto *l = new QLabel;
        l->setAlignment(Qt::AlignRight);
        m_toplam.insert(QLatin1String(alan), l);
        toplamForm->addRow(QString::fromUtf8(baslik), l);
    }
    ustSatir->addWidget(toplam, 1);

    auto *finans = new QGroupBox(QStringLiteral("Finans"));
    auto *finansForm = new QFormLayout(finans);
    m_borc = new QLabel;
    m_alacak = new QLabel;
    m_bakiye = new QLabel;
    m_puan = new QLabel;
    finansForm->addRow(QStringLiteral("Borç"), m_borc);
    finansForm->addRow(QStringLiteral("Alacak"), m_alacak);
    finansForm->addRow(QStringLiteral("Bakiye"), m_bakiye);
    finansForm->addRow(QStringLiteral("PUAN"), m_puan);
    ustSatir->addWidget(finans, 1);

    auto *netsis = new QGroupBox(QStringLiteral("Netsis Bilgi Ekranı"));
    auto *netsisForm = new QFormLayout(netsis);
    m_erpNo = new QLineEdit;
    m_erpNo->setMaxLength(15);
    m_seri = new QLineEdit(m_ayar.seriNo);
    m_seri->setMaxLength(1);
    m_erpTarih = new QDateEdit(QDate::currentDate());
    m_erpTarih->setCalendarPopup(true);
    netsisForm->addRow(QStringLiteral("Sipariş No"), m_erpNo);
    netsisForm->addRow(QStringLiteral("Seri"), m_seri);
    netsisForm->addRow(QStringLiteral("Tarih"), m_erpTarih);
    m_basim = new QCheckBox(QStringLiteral("Basım"));
    m_basim->setChecked(m_ayar.basim);
    netsisForm->addRow(m_basim);
    // The salesman box stays hidden until plasiyerleriYukle fills it. netsiseAktar sends a
    // salesman only while the box is visible, so leaving it hidden leaves the salesman unset in
    // the transfer input.
    m_plasiyer = new QComboBox;
    auto *plasiyerListesi = new QTableView;
    plasiyerListesi->setSelectionBehavior(QAbstractItemView::SelectRows);
    plasiyerListesi->verticalHeader()->hide();
    plasiyerListesi->horizontalHeader()->setStretchLastSection(true);
    m_plasiyer->setView(plasiyerListesi);
    m_plasiyer->setVisible(false);
    netsisForm->addRow(m_plasiyer);
    ustSatir->addWidget(netsis, 1);

    auto *cevap = new QGroupBox(QStringLiteral("Cevap"));
    auto *cevapLayout = new QVBoxLayout(cevap);
    m_cevap = new QPlainTextEdit;
    m_cevap->setMaximumHeight(60);
    // At most 280 characters.
    connect(m_cevap, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_cevap->toPlainText();
        if (t.size() > 280)
            m_cevap->setPlainText(t.left(280));
    });
    cevapLayout->addWidget(m_cevap);
    root->addWidget(cevap);

    m_kalemler = new QTableWidget(0, int(std::size(kKolonlar)));
    QStringList basliklar;
    for (const Kolon &k : kKolonlar)
        basliklar << QString::fromUtf8(k.baslik);
    m_kalemler->setHorizontalHeaderLabels(basliklar);
    // Cells are never edited in place; changes go through the double-click dialog and are written
    // to the database before the grid is reloaded.
    m_kalemler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_kalemler->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_kalemler->setSelectionMode(QAbstractItemView::SingleSelection);
    m_kalemler->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_kalemler, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { satirDuzenle(row); });
    connect(m_kalemler, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // rowAt gives -1 below the last row or on an empty grid, and no menu is shown there.
        const int row = m_kalemler->rowAt(p.y());
        if (row < 0)
            return;
        QMenu menu;
        QAction *sil = menu.addAction(QStringLiteral("Satir Sil"));
        if (menu.exec(m_kalemler->viewport()->mapToGlobal(p)) == sil)
            satirSil(m_kalemler->item(row, 0)->data(KeyRol).toInt());
    });
    root->addWidget(m_kalemler, 1);

    auto *butonlar = new QHBoxLayout;
    m_muhasebe = new QPushButton(QStringLiteral("Muhasebe Onay"));
    auto *sil = new QPushButton(QStringLiteral("Siparişi Sil"));
    auto *aktar = new QPushButton(QStringLiteral("Netsis'e Aktar"));
    // Hidden here; yukle shows it from the muhasebeOnay setting, but only when the order has at
    // least one line.
    m_muhasebe->setVisible(false);
    butonlar->addStretch();
    butonlar->addWidget(m_muhasebe);
    butonlar->addWidget(sil);
    butonlar->addWidget(aktar);
    root->addLayout(butonlar);
    connect(m_muhasebe, &QPushButton::clicked, this, &TFrmSiparisDetay::muhasebeOnayla);
    connect(sil, &QPushButton::clicked, this, &TFrmSiparisDetay::siparisiSil);
    connect(aktar, &QPushButton::clicked, this, &TFrmSiparisDetay::netsiseAktar);

    yukle();
}

// An AppError from the header or the line query shows a message and stops. An order with no lines
// also stops early. In both cases the balance, score, approve button and salesman list are never
// set up. An empty header leaves the header and total labels blank, but the lines are still
// loaded.
void TFrmSiparisDetay::yukle()
{
    try {
        Statement ust(m_db, SiparisAktarim::ustSorgusu());
        ust.bindInt(QStringLiteral("siparis_no"), m_siparisNo).open();
        if (!ust.isEmpty()) {
            // The multi-argument arg fills %2–%9 in one pass. SEVKTIPI "A" shows ACİL SEVKİYAT;
            // any other value, empty included, shows NORMAL SEVKİYAT.
            m_ust->setText(QStringLiteral("Sipariş No: %1\nCari: %2 %3\nTarih: %4\nPlasiyer: %5 %6\nNot: %7\nSevk: %8 %9")
                               .arg(m_siparisNo)
                               .arg(ust.text(QStringLiteral("cari_kodu")), ust.text(QStringLiteral("cari_isim")),
                                    ust.dateTime(QStringLiteral("tarih")).toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                    ust.text(QStringLiteral("plasiyermi")),
                                    ust.text(QStringLiteral("plasiyer_kodu")), ust.text(QStringLiteral("siparis_not")),
                                    ust.text(QStringLiteral("SEVKTIPI")) == QLatin1String("A")
                                        ? QStringLiteral("ACİL SEVKİYAT")
                                        : QStringLiteral("NORMAL SEVKİYAT"),
                                    ust.text(QStringLiteral("SEVKFIRMA"))));
            m_sube->setValue(ust.integer(QStringLiteral("SUBE_KODU")));
            m_depo->setValue(ust.integer(QStringLiteral("DEPO_KODU")));
            // Kept for muhasebeOnayla, which acts only when this was "H" at load time.
            m_muhasebeOnay = ust.text(QStringLiteral("muhasebe_onay"));
            // Kept for plasiyerleriYukle, which preselects this salesman.
            m_kartPlasiyer = ust.text(QStringLiteral("kart_plasiyer_kodu"));
            for (auto it = m_toplam.begin(); it != m_toplam.end(); ++it)
                it.value()->setText(tutar(ust.number(it.key())));
        }
        kalemleriYukle();
    } catch (const AppError &e) {
        showMessage(QStringLiteral("Sipariş Açılamadı : ") + e.message(), MessageKind::Attention);
        return;
    }
    if (m_kalemler->rowCount() == 0)
        return;
    // The branch is taken from the spin box after the header has set it.
    m_subeKodu = m_sube->value();
    bakiyeVePuan();
    m_muhasebe->setVisible(m_ayar.muhasebeOnay);
    if (m_ayar.plasiyerDegisimi)
        plasiyerleriYukle();
}

void TFrmSiparisDetay::plasiyerleriYukle()
{
    Statement q(m_db, QStringLiteral("EXEC ap_GetPlasiyer"));
    q.open();
    // The model is parented to the combo box, which deletes it. The combo shows column 0, the
    // code, so currentText is the salesman code.
    auto *model = new QStandardItemModel(0, 2, m_plasiyer);
    model->setHorizontalHeaderLabels({QStringLiteral("Plasiyer Kodu"), QStringLiteral("Açıklama")});
    for (; !q.eof(); q.next())
        model->appendRow({new QStandardItem(q.text(QStringLiteral("PLASIYER_KODU"))),
                          new QStandardItem(q.text(QStringLiteral("PLASIYER_ACIKLAMA")))});
    m_plasiyer->setModel(model);
    // The customer card's salesman is the one the order goes in with.
    m_plasiyer->setCurrentIndex(m_plasiyer->findText(m_kartPlasiyer));
    m_plasiyer->setVisible(true);
}

// Sets the row count from recordCount, then replaces every cell. The same call therefore serves
// both the first load and each refresh. Numbers are shown through tutar, while the raw value stays
// in DegerRol; for example, a miktar of 12 with basamak 0 shows "12".
void TFrmSiparisDetay::kalemleriYukle()
{
    Statement k(m_db, SiparisAktarim::kalemSorgusu());
    k.bindInt(QStringLiteral("siparis_no"), m_siparisNo).open();
    m_kalemlerAcik = true;
    m_kalemler->setRowCount(k.recordCount());
    for (int r = 0; !k.eof(); k.next(), ++r) {
        // Any line with a fourth discount above zero is painted red across all its cells.
        const bool kirmizi = k.number(QStringLiteral("isk4")) > 0;
        for (int c = 0; c < int(std::size(kKolonlar)); ++c) {
            const Kolon &kol = kKolonlar[c];
            const QVariant v = k.value(QLatin1String(kol.alan));
            auto *item = new QTableWidgetItem(kol.basamak < 0 ? v.toString() : tutar(v.toDouble(), kol.basamak));
            item->setData(DegerRol, v);
            if (kol.basamak >= 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (kirmizi)
                item->setBackground(QColor(255, 138, 138));
            m_kalemler->setItem(r, c, item);
        }
        // inckeyno is the line's key for the update and delete statements.
        m_kalemler->item(r, 0)->setData(KeyRol, k.integer(QStringLiteral("inckeyno")));
        m_kalemler->item(r, 0)->setData(DegerRol + 1, k.integer(QStringLiteral("br1_payda")));
    }
}

// Recomputes the order totals in the database first, then re-reads the header so the labels show
// the new values; an empty header leaves the old labels in place.
void TFrmSiparisDetay::toplamlariYenile()
{
    SiparisToplam::yenile(m_db, m_siparisNo);
    Statement ust(m_db, SiparisAktarim::ustSorgusu());
    ust.bindInt(QStringLiteral("siparis_no"), m_siparisNo).open();
    if (!ust.isEmpty())
        for (auto it = m_toplam.begin(); it != m_toplam.end(); ++it)
            it.value()->setText(tutar(ust.number(it.key())));
}

// Finds the order's account code and sums its debit and credit rows; a missing order binds an
// empty code. Either sum is shown as 0 unless it is positive. The balance is the absolute
// difference, so debit 100 and credit 250 show 150 with no sign.
void TFrmSiparisDetay::bakiyeVePuan()
{
    Statement ust(m_db, QStringLiteral("select kayit_carikodu from tb_siparis where siparis_no=:siparis_no"));
    ust.bindInt(QStringLiteral("siparis_no"), m_siparisNo).open();
    Statement b(m_db);
    b.add(QStringLiteral("SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC "));
    b.add(QStringLiteral(",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK "));
    b.add(QStringLiteral(" from tblcahar where cari_kod=:cari_kod"));
    b.bindText(QStringLiteral("cari_kod"), ust.isEmpty() ? QString() : ust.text(QStringLiteral("kayit_carikodu"))).open();
    const double borc = b.isEmpty() ? 0 : b.number(QStringLiteral("TBORC"));
    const double alacak = b.isEmpty() ? 0 : b.number(QStringLiteral("TALACAK"));
    m_borc->setText(tutar(borc));
    m_alacak->setText(tutar(alacak));
    m_bakiye->setText(tutar(std::abs(borc - alacak)));

    Statement p(m_db);
    // This is an inner join, so lines whose stock code has no tb_stoksabit row drop out of both
    // the net and the purchase sums used for the score.
    p.add(QStringLiteral("select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam from tb_siparisdetay,tb_stoksabit where siparis_no=:siparis_no "));
    p.add(QStringLiteral("   and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu"));
    p.bindInt(QStringLiteral("siparis_no"), m_siparisNo).open();
    m_puan->setText(SiparisToplam::karPuani(p.isEmpty() ? 0 : p.number(QStringLiteral("nettoplam")),
                                            p.isEmpty() ? 0 : p.number(QStringLiteral("alistoplam"))));
}

QString TFrmSiparisDetay::puan() const
{
    return m_puan->text();
}

QString TFrmSiparisDetay::bakiyeMetni() const
{
    return m_bakiye->text();
}

QString TFrmSiparisDetay::toplamMetni(const QString &alan) const
{
    // An unknown total key gives an empty string rather than a null dereference.
    return m_toplam.value(alan) ? m_toplam.value(alan)->text() : QString();
}

// Does nothing when line editing is turned off. An accepted dialog with a valid quantity is saved
// through satirGuncelle, which refreshes on its own. A cancel or invalid text falls through to a
// plain refresh. All six discounts are written back even when their boxes were disabled.
void TFrmSiparisDetay::satirDuzenle(int row)
{
    if (!m_ayar.siparisDegisim || row < 0)
        return;
    StokGuncelleme d(*m_kalemler, row, m_ayar.iskontoDegismesin, this);
    if (d.exec() == QDialog::Accepted) {
        SiparisToplam::SatirIskontolari isk;
        for (int n = 0; n < 6; ++n)
            isk[n] = d.isk[n]->value();
        // The quantity text is parsed again here, so text that failed the check never reaches the
        // update.
        if (const auto miktar = gecerliMiktar(d.miktar->text())) {
            satirGuncelle(m_kalemler->item(row, 0)->data(KeyRol).toInt(), *miktar, isk);
            return;
        }
    }
    kalemleriYukle();
    toplamlariYenile();
    bakiyeVePuan();
}

// A quantity of zero or below is refused without touching the database. Any AppError inside the
// transaction makes the result false and shows "İşlem Tamamlanamadı..". Either way, the grid,
// totals and balance are reloaded, and the return value tells the caller whether the update ran.
bool TFrmSiparisDetay::satirGuncelle(int inckeyno, double miktar, const SiparisToplam::SatirIskontolari &isk)
{
    bool ok = miktar > 0;
    if (ok) {
        try {
            runInTransaction(m_db, [&] {
                Statement u(m_db);
                u.add(QStringLiteral("update  tb_siparisdetay set"));
                u.add(QStringLiteral("     miktar=:miktar,"));
                for (int n = 1; n <= 6; ++n)
                    u.add(QStringLiteral("     ISK%1 =:ISK%1%2").arg(n).arg(n < 6 ? QStringLiteral(",") : QString()));
                u.add(QStringLiteral("where "));
                u.add(QStringLiteral("    inckeyno =:inckeyno"));
                u.bindDouble(QStringLiteral("miktar"), miktar);
                for (int n = 1; n <= 6; ++n)
                    u.bindDouble(QStringLiteral("ISK%1").arg(n), isk[n - 1]);
                u.bindInt(QStringLiteral("inckeyno"), inckeyno).exec();
            });
        } catch (const AppError &) {
            ok = false;
        }
    }
    if (!ok)
        showMessage(QStringLiteral("İşlem Tamamlanamadı.."), MessageKind::Attention);
    kalemleriYukle();
    toplamlariYenile();
    bakiyeVePuan();
    return ok;
}

// The row is deleted only after the user confirms, and only then are the lines and totals
// reloaded; the balance and score are redrawn in both cases.
void TFrmSiparisDetay::satirSil(int inckeyno)
{
    if (askQuestion(QStringLiteral("Satır silinecek eminmisiniz..."))) {
        Statement(m_db, QStringLiteral("DELETE FROM tb_siparisdetay where inckeyno=:inckeyno"))
            .bindInt(QStringLiteral("inckeyno"), inckeyno)
            .exec();
        kalemleriYukle();
        toplamlariYenile();
    }
    bakiyeVePuan();
}

void TFrmSiparisDetay::muhasebeOnayla()
{
    // Approval runs only for an order loaded with muhasebe_onay "H".
    if (m_muhasebeOnay != QLatin1String("H"))
        return;
    // The optional aging callback, when set, is shown with the order's account code before the
    // user is asked.
    if (yaslandirmaGoster) {
        Statement ust(m_db, QStringLiteral("select kayit_carikodu from tb_siparis where siparis_no=:siparis_no"));
        ust.bindInt(QStringLiteral("siparis_no"), m_siparisNo).open();
        yaslandirmaGoster(ust.text(QStringLiteral("kayit_carikodu")));
    }
    if (!askQuestion(QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...")))
        return;
    Statement(m_db, QStringLiteral("update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan where siparis_no=:siparis_no"))
        .bindText(QStringLiteral("onaylayan"), m_kullanici)
        .bindInt(QStringLiteral("siparis_no"), m_siparisNo)
        .exec();
    // Closing the dialog as accepted follows a successful approval.
    accept();
}

void TFrmSiparisDetay::siparisiSil()
{
    if (!askQuestion(QStringLiteral("Sipariş Silinecek Eminmisiniz")))
        return;
    // The order is not deleted. It is marked onaylanmis 'S', with the user and the server's
    // current time, and its lines stay in place.
    Statement(m_db, QStringLiteral("update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() where siparis_no=:siparis_no"))
        .bindText(QStringLiteral("ONAYLAYAN"), m_kullanici)
        .bindInt(QStringLiteral("siparis_no"), m_siparisNo)
        .exec();
    accept();
}

// Writes the branch and depot from the spin boxes into the order header and keeps the branch in
// m_subeKodu.
void TFrmSiparisDetay::baslikKaydet()
{
    Statement(m_db, QStringLiteral("update tb_siparis set SUBE_KODU=:sube,DEPO_KODU=:depo where siparis_no=:siparis_no"))
        .bindInt(QStringLiteral("sube"), m_sube->value())
        .bindInt(QStringLiteral("depo"), m_depo->value())
        .bindInt(QStringLiteral("siparis_no"), m_siparisNo)
        .exec();
    m_subeKodu = m_sube->value();
}

void TFrmSiparisDetay::netsiseAktar()
{
    // The branch and depot are saved first, so the transfer reads the values on screen.
    baslikKaydet();
    SiparisAktarim::Girdi g;
    g.siparisNo = m_siparisNo;
    g.erpSiparisNo = m_erpNo->text();
    g.seri = m_seri->text();
    g.erpTarihi = m_erpTarih->date().startOfDay();
    g.cevap = m_cevap->toPlainText();
    g.kullanici = m_kullanici;
    g.muhasebeOnay = m_ayar.muhasebeOnay;
    g.seriOtomatik = m_ayar.seriOtomatik;
    g.kdvDahil = m_ayar.kdvDahil;
    g.basim = m_basim->isChecked();
    // isVisibleTo is true only after plasiyerleriYukle has shown the box, whether or not the
    // dialog itself is currently on screen.
    if (m_plasiyer->isVisibleTo(this))
        g.plasiyer = m_plasiyer->currentText();
    g.projeAktif = m_ayar.projeAktif;
    g.projeKodu = m_ayar.projeKodu;
    const auto sonuc = SiparisAktarim::aktar(m_db, m_erp, m_erpLogin, g);
    // The ERP number box is reset from g after the call, so a number the transfer puts into g is
    // shown to the user.
    m_erpNo->setText(g.erpSiparisNo);
    // A successful transfer may offer the waybill conversion, when that setting and its callback
    // are both set, and then closes. Kapat closes. A bad ERP number focuses its box and keeps the
    // dialog open, and Durdu or Hata also leave it open.
    switch (sonuc) {
    case SiparisAktarim::Sonuc::Aktarildi:
        if (m_ayar.isIrsaliye && irsaliyeyeCevir &&
            askQuestion(QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?"))) {
            Statement ust(m_db, QStringLiteral("select kayit_carikodu from tb_siparis where siparis_no=:siparis_no"));
            ust.bindInt(QStringLiteral("siparis_no"), m_siparisNo).open();
            irsaliyeyeCevir(ust.text(QStringLiteral("kayit_carikodu")));
        }
        accept();
        break;
    case SiparisAktarim::Sonuc::Kapat:
        accept();
        break;
    case SiparisAktarim::Sonuc::ErpNoHatali:
        m_erpNo->setFocus();
        break;
    case SiparisAktarim::Sonuc::Durdu:
    case SiparisAktarim::Sonuc::Hata:
        break;
    }
}
