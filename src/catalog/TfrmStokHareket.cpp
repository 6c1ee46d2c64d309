/*
 * Stock movement windows built on one read-only table model. HareketModel holds a ResultSet
 * together with a column list that gives each field a header, a number format and a hidden flag,
 * and it finds cells by field name, ignoring case. StokHareketPenceresi builds the shared header
 * with code, name, previous code and a year combo, plus the grid; on the first show yukle fills
 * the years and the previous code and then loads rows through the virtual hareketleriOku.
 * TfrmStokHareket adds customer rows and queries one customer's movements, and a double-click
 * opens TfrmStokHareketDetay on a row; TfrmTumStokHareket queries all movements and colours each
 * row by STHAR_GCKOD.
 */
#include "TfrmStokHareket.h"
#include "Connection.h"
#include "ErrorHandler.h"
#include "GridSunum.h"
#include "StokHareket.h"
#include "TProgramUser.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The shared money format, passed to sayiBicimle for price and discount columns.
const QString kPara = QStringLiteral(",0.00;-,0.00");

// Dates come as date-times from SQL Server and as "yyyy-MM-dd ..." texts from the embedded one.
QString tarihMetni(const QVariant &deger)
{
    // Any other value is treated as text: its first ten characters are parsed as yyyy-MM-dd and
    // shown as dd.MM.yyyy, and text that does not parse is returned unchanged.
    QDate d;
    if (deger.typeId() == QMetaType::QDateTime)
        d = deger.toDateTime().date();
    else if (deger.typeId() == QMetaType::QDate)
        d = deger.toDate();
    else
        d = QDate::fromString(deger.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : deger.toString();
}

bool tarihAlani(const QString &alan)
{
    // Every field whose name contains TARIH in any case counts as a date, such as STHAR_TARIH and
    // IRSALIYE_TARIH.
    return alan.contains(QLatin1String("TARIH"), Qt::CaseInsensitive);
}

// Checks are tried in order: null gives an empty cell, then date fields, then formatted numbers
// for columns that have a format, then plain non-text numbers through genelSayi, and anything else
// as its text.
QString hucreMetni(const QVariant &deger, const QString &alan, const QString &bicim)
{
    if (deger.isNull())
        return {};
    if (tarihAlani(alan))
        return tarihMetni(deger);
    if (!bicim.isEmpty())
        if (const auto sayi = sayiDegeri(deger))
            return sayiBicimle(*sayi, bicim);
    // Values stored as text are left as typed, even when they would parse as numbers.
    if (const auto sayi = sayiDegeri(deger); sayi && deger.typeId() != QMetaType::QString)
        return genelSayi(*sayi);
    return deger.toString();
}

} // namespace

// ---------------------------------------------------------------- model

HareketModel::HareketModel(QList<HareketKolonu> kolonlar, QObject *parent)
    : QAbstractTableModel(parent), m_kolonlar(std::move(kolonlar))
{
}

// A model reset makes attached views drop all old rows before the new result is shown.
void HareketModel::doldur(ResultSet sonuc)
{
    beginResetModel();
    m_sonuc = std::move(sonuc);
    endResetModel();
}

int HareketModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat table, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_sonuc.rows.size());
}

int HareketModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_kolonlar.size());
}

// A linear, case-insensitive column search on each call; a row out of range or an unknown field
// gives a null QVariant, which the view shows as an empty cell.
QVariant HareketModel::alan(int row, const QString &field) const
{
    if (row < 0 || row >= m_sonuc.rows.size())
        return {};
    for (int i = 0; i < m_sonuc.columns.size(); ++i)
        if (m_sonuc.columns[i].compare(field, Qt::CaseInsensitive) == 0)
            return m_sonuc.rows[row].value(i);
    return {};
}

QString HareketModel::kolonAlani(int column) const
{
    return column >= 0 && column < m_kolonlar.size() ? m_kolonlar[column].alan : QString();
}

QVariant HareketModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The column index is within m_kolonlar because columnCount reports its size.
    const HareketKolonu &k = m_kolonlar[index.column()];
    const QVariant deger = alan(index.row(), k.alan);
    switch (role) {
    case Qt::DisplayRole:
        return hucreMetni(deger, k.alan, k.bicim);
    // The edit role gives the raw, unformatted value.
    case Qt::EditRole:
        return deger;
    case Qt::TextAlignmentRole:
        // Right-aligns only numeric, non-text values in columns that are not dates.
        if (!tarihAlani(k.alan) && sayiDegeri(deger) && deger.typeId() != QMetaType::QString)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        // satirRengi is optional; an invalid colour leaves the row's default background.
        if (satirRengi) {
            const QColor c = satirRengi(index.row());
            if (c.isValid())
                return c;
        }
        return {};
    default:
        return {};
    }
}

QVariant HareketModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers come from the column list; everything else falls back to the
    // base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_kolonlar.size())
        return m_kolonlar[section].baslik;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------- shared window

StokHareketPenceresi::StokHareketPenceresi(Connection &db, TProgramUser &user, const QString &stokKodu,
                                           const QString &stokAdi, QList<HareketKolonu> kolonlar, QWidget *parent)
    : QDialog(parent), m_db(db), m_user(user)
{
    resize(980, 560);
    auto *ustPanel = new QWidget(this);
    m_ust = new QGridLayout(ustPanel);
    m_ust->setContentsMargins(0, 0, 0, 0);
    // Rows 0 and 1 are the customer's (customer window only).
    edtStokKodu = alanEkle(2, "edtStokKodu", QStringLiteral("Stok Kodu"), stokKodu);
    alanEkle(3, "edtStokAdi", QStringLiteral("Stok Adı"), stokAdi);
    // Stays empty until yukle reads the previous code.
    edtOncekiKod = alanEkle(4, "edtOncekiKod", QStringLiteral("Önceki Kodu"), QString());

    auto *btnOnceki = new QPushButton(QStringLiteral("Önceki kodu ile sorgula"), ustPanel);
    btnOnceki->setObjectName(QStringLiteral("btnOncekiKod"));
    btnOnceki->setAutoDefault(false);
    connect(btnOnceki, &QPushButton::clicked, this, [this] { guvenli([this] { oncekiKodaGec(); }); });
    // The button sits in column 2 of the previous-code row.
    m_ust->addWidget(btnOnceki, 4, 2);

    cmbYil = new QComboBox(ustPanel);
    cmbYil->setObjectName(QStringLiteral("cmbYil"));
    m_ust->addWidget(new QLabel(QStringLiteral("Yıl"), ustPanel), 5, 0);
    m_ust->addWidget(cmbYil, 5, 1);
    // While yukle clears and refills the combo, m_yuklendi is false, so the index changes it
    // causes do not fire a query for each added year.
    connect(cmbYil, &QComboBox::currentIndexChanged, this, [this] {
        if (m_yuklendi)
            guvenli([this] { hareketleriYukle(); });
    });
    m_ust->setColumnStretch(1, 1);

    m_model = new HareketModel(std::move(kolonlar), this);
    grdHareket = new QTableView(this);
    grdHareket->setObjectName(QStringLiteral("grdHareket"));
    grdHareket->setModel(m_model);
    grdHareket->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHareket->setSelectionMode(QAbstractItemView::SingleSelection);
    grdHareket->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHareket->verticalHeader()->hide();
    grdHareket->horizontalHeader()->setStretchLastSection(true);
    // Hidden columns still keep their data in the model, where the detail window and the row
    // colours can read it.
    for (int c = 0; c < m_model->kolonlar().size(); ++c)
        grdHareket->setColumnHidden(c, m_model->kolonlar()[c].gizli);

    auto *btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setAutoDefault(false);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnTamam);

    auto *l = new QVBoxLayout(this);
    l->addWidget(ustPanel);
    l->addWidget(grdHareket, 1);
    l->addLayout(alt);
}

// Puts the label in column 0 and a read-only box in column 1 of the given row, both on the header
// panel, and returns the box.
QLineEdit *StokHareketPenceresi::alanEkle(int satir, const char *name, const QString &baslik, const QString &deger)
{
    auto *panel = m_ust->parentWidget();
    auto *e = new QLineEdit(deger, panel);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    m_ust->addWidget(new QLabel(baslik, panel), satir, 0);
    m_ust->addWidget(e, satir, 1);
    return e;
}

void StokHareketPenceresi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loads on every show until one load finishes; if yukle throws before setting m_yuklendi, the
    // next show tries again.
    if (!m_yuklendi)
        guvenli([this] { yukle(); });
}

void StokHareketPenceresi::guvenli(const std::function<void()> &islem)
{
    try {
        // Any exception from islem is reported instead of escaping the slot or event handler that
        // called this.
        islem();
    } catch (...) {
        reportError(this, std::current_exception());
    }
}

void StokHareketPenceresi::yukle()
{
    // Cleared first so that clearing and refilling the combo below does not trigger
    // hareketleriYukle.
    m_yuklendi = false;
    cmbYil->clear();
    for (const HareketYili &y : hareketYillari(m_db))
        cmbYil->addItem(y.yil, y.sirket);
    // Selects the first year, or -1 when there are none; at -1 hareketleriYukle empties the grid.
    cmbYil->setCurrentIndex(cmbYil->count() > 0 ? 0 : -1);
    edtOncekiKod->setText(oncekiKodOku(m_db, edtStokKodu->text()));
    // The flag is set before loading, so later year changes reload the grid.
    m_yuklendi = true;
    kutuIsaretle();
    hareketleriYukle();
}

QString StokHareketPenceresi::sorgulananKod() const
{
    // Which code is queried depends on the toggle that oncekiKodaGec flips.
    return m_oncekiKodIle ? edtOncekiKod->text() : edtStokKodu->text();
}

void StokHareketPenceresi::hareketleriYukle()
{
    if (cmbYil->currentIndex() < 0) {
        m_model->doldur({});
        return;
    }
    // The virtual hareketleriOku decides the query, and this is the only place that calls it.
    m_model->doldur(hareketleriOku(sorgulananKod(), cmbYil->currentData().toString()));
    grdHareket->resizeColumnsToContents();
}

void StokHareketPenceresi::oncekiKodaGec()
{
    // Switches only when a previous code exists; a second click goes back to the item's own code.
    if (edtOncekiKod->text().isEmpty())
        return;
    m_oncekiKodIle = !m_oncekiKodIle;
    kutuIsaretle();
    hareketleriYukle();
}

// The box of the code in use carries a shadow.
void StokHareketPenceresi::kutuIsaretle()
{
    // setGraphicsEffect deletes a widget's previous effect, so each call clears the other box and
    // gives the box in use a fresh shadow.
    QLineEdit *kullanilan = m_oncekiKodIle ? edtOncekiKod : edtStokKodu;
    QLineEdit *diger = m_oncekiKodIle ? edtStokKodu : edtOncekiKod;
    diger->setGraphicsEffect(nullptr);
    auto *golge = new QGraphicsDropShadowEffect(kullanilan);
    golge->setBlurRadius(8);
    golge->setOffset(3, 3);
    kullanilan->setGraphicsEffect(golge);
}

// ---------------------------------------------------------------- customer movements

TfrmStokHareket::TfrmStokHareket(Connection &db, TProgramUser &user, const QString &fStokKodu,
                                 const QString &fStokAdi, QWidget *parent)
    : StokHareketPenceresi(db, user, fStokKodu, fStokAdi,
                           {{QStringLiteral("STHAR_TARIH"), QStringLiteral("Tarih"), {}},
                            {QStringLiteral("FISNO"), QStringLiteral("Belge No"), {}},
                            {QStringLiteral("STHAR_HTUR"), QStringLiteral("Tip"), {}},
                            {QStringLiteral("STHAR_NF"), QStringLiteral("Fiyat"), kPara},
                            {QStringLiteral("KDVLI"), QStringLiteral("Kdv'li Fiyat"), kPara, true},
                            {QStringLiteral("STHAR_DOVTIP"), QStringLiteral("Döviz Tipi"), {}, true},
                            {QStringLiteral("STHAR_DOVFIAT"), QStringLiteral("Döviz Fiyat"), kPara, true},
                            {QStringLiteral("SUBE_KODU"), QStringLiteral("Şube Kodu"), {}},
                            {QStringLiteral("CLC_GIRIS_MIK"), QStringLiteral("Giriş Miktarı"), {}},
                            {QStringLiteral("CLC_CIKIS_MIK"), QStringLiteral("Çıkış Miktarı"), {}}},
                           parent)
{
    // The customer rows 0 and 1 are added here, above the shared rows 2 to 5.
    setObjectName(QStringLiteral("TfrmStokHareket"));
    setWindowTitle(QStringLiteral("Cari Bazda Stok Hareket"));
    auto *panel = m_ust->parentWidget();
    cmbCariKodu = new QComboBox(panel);
    cmbCariKodu->setObjectName(QStringLiteral("cmbCariKodu"));
    // The combo holds only the user's own customer code.
    cmbCariKodu->addItem(user.CariKodu);
    cmbCariKodu->setCurrentIndex(0);
    m_ust->addWidget(new QLabel(QStringLiteral("Cari Kodu"), panel), 0, 0);
    m_ust->addWidget(cmbCariKodu, 0, 1);
    alanEkle(1, "edtCariAdi", QStringLiteral("Cari Adı"), user.Cariisim);
    // Connected after the item is added, so filling the combo does not reload; unlike the year
    // combo, this slot does not check m_yuklendi.
    connect(cmbCariKodu, &QComboBox::currentIndexChanged, this, [this] { guvenli([this] { hareketleriYukle(); }); });
    // The double-click is not wrapped in guvenli.
    connect(grdHareket, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { detayGoster(index.row()); });
}

ResultSet TfrmStokHareket::hareketleriOku(const QString &kod, const QString &sirket)
{
    // Filters by the customer chosen in the combo, besides the code, the company and the user's
    // salesperson code.
    return cariStokHareketleri(m_db, kod, cmbCariKodu->currentText(), sirket, m_user.CariPlasiyerKodu);
}

void TfrmStokHareket::detayGoster(int row)
{
    // Invalid rows, such as a double-click on empty space, are ignored.
    if (row < 0 || row >= model()->rowCount())
        return;
    // The detail window reads its fields straight from the model's row through SatirKaynagi.
    TfrmStokHareketDetay detay(*model(), row, this);
    // A modalCalistir callback, when set, runs the detail instead of exec().
    if (modalCalistir)
        modalCalistir(detay);
    else
        detay.exec();
}

// ---------------------------------------------------------------- all movements

TfrmTumStokHareket::TfrmTumStokHareket(Connection &db, TProgramUser &user, const QString &stokKodu,
                                       const QString &stokAdi, QWidget *parent)
    : StokHareketPenceresi(db, user, stokKodu, stokAdi,
                           {{QStringLiteral("STHAR_TARIH"), QStringLiteral("Tarih"), {}},
                            {QStringLiteral("FISNO"), QStringLiteral("Fiş No"), {}},
                            {QStringLiteral("STHAR_HTUR"), QStringLiteral("Tipi"), {}},
                            {QStringLiteral("STHAR_NF"), QStringLiteral("Fiyat"), QStringLiteral(",0.0000;-,0.0000")},
                            {QStringLiteral("KDVLI"), QStringLiteral("Kdv'li Fiyat"), kPara},
                            {QStringLiteral("STHAR_DOVTIP"), QStringLiteral("Doviz Tipi"), {}},
                            {QStringLiteral("STHAR_DOVFIAT"), QStringLiteral("Döviz Fiyat"), kPara},
                            {QStringLiteral("DEPO_KODU"), QStringLiteral("Depo Kodu"), {}},
                            {QStringLiteral("CLC_GIRIS_MIK"), QStringLiteral("Giriş Miktarı"), {}},
                            {QStringLiteral("CLC_CIKIS_MIK"), QStringLiteral("Çıkış Miktarı"), {}},
                            {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), {}},
                            {QStringLiteral("STHAR_GCKOD"), QStringLiteral("STHAR_GCKOD"), {}, true}},
                           parent)
{
    setObjectName(QStringLiteral("TfrmTumStokHareket"));
    setWindowTitle(QStringLiteral("Stok Hareket"));
    // Rows with STHAR_GCKOD equal to G in any case are shown in red, and every other value, null
    // included, in green; the column itself is hidden.
    model()->satirRengi = [this](int row) {
        return model()->alan(row, QStringLiteral("STHAR_GCKOD")).toString().compare(QLatin1String("G"), Qt::CaseInsensitive) == 0
                   ? QColor(255, 191, 191)
                   : QColor(193, 255, 193);
    };
}

ResultSet TfrmTumStokHareket::hareketleriOku(const QString &kod, const QString &sirket)
{
    // Unlike the customer window, this query has no customer filter.
    return tumStokHareketleri(m_db, kod, sirket, m_user.CariPlasiyerKodu);
}

// ---------------------------------------------------------------- detail

TfrmStokHareketDetay::TfrmStokHareketDetay(const SatirKaynagi &kaynak, int row, QWidget *parent) : QDialog(parent)
{
    // Fields missing from the result come back null: the money boxes then show zero formatted, and
    // the text boxes stay empty.
    setObjectName(QStringLiteral("TfrmStokHareketDetay"));
    setWindowTitle(QStringLiteral("Stok Hareket Detay"));
    auto *form = new QFormLayout;
    const auto satir = [&](const char *name, const QString &baslik, const QString &metin) {
        auto *e = new QLineEdit(metin, this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        form->addRow(baslik, e);
    };
    const auto deger = [&](const char *alan) { return kaynak.alan(row, QString::fromLatin1(alan)); };
    // A value that is null or not a number is shown as 0 in the money format.
    const auto para = [&](const QVariant &v) { return sayiBicimle(sayiDegeri(v).value_or(0), kPara); };
    satir("edtNetFiyat", QStringLiteral("Net Fiyat"), para(deger("STHAR_NF")));
    satir("edtBrutFiyat", QStringLiteral("Brüt Fiyat"), para(deger("STHAR_BF")));
    // The VAT rate uses a format without decimals.
    satir("edtKdvOrani", QStringLiteral("KDV Oranı"), sayiBicimle(sayiDegeri(deger("STHAR_KDV")).value_or(0), QStringLiteral(",0;-,0")));
    satir("edtPlasiyerKodu", QStringLiteral("Plasiyer Kodu"), deger("PLASIYER_KODU").toString());
    satir("edtAciklama", QStringLiteral("Har.Açıklama"), deger("STHAR_ACIKLAMA").toString());
    satir("edtHarTipi", QStringLiteral("Har.Tipi"), deger("STHAR_HTUR").toString());
    satir("edtFisNo", QStringLiteral("Fiş No"), deger("FISNO").toString());
    satir("edtIrsaliyeNo", QStringLiteral("İrsaliye No"), deger("IRSALIYE_NO").toString());
    // A null invoice date gives an empty box; any other value goes through tarihMetni.
    satir("edtIrsaliyeTarihi", QStringLiteral("İrsaliye Tarihi"),
          deger("IRSALIYE_TARIH").isNull() ? QString() : tarihMetni(deger("IRSALIYE_TARIH")));
    // The first discount is kept divided by 100000 in the ERP.
    satir("edtSatIsk1", QStringLiteral("Sat. İsk.1 "), sayiBicimle(sayiDegeri(deger("STHAR_SATISK")).value_or(0) * 100000, kPara));
    satir("edtSatIsk2", QStringLiteral("Sat. İsk.2"), para(deger("STHAR_SATISK2")));
    // Discounts 3 to 6 are read from STRA_SATISK3 to STRA_SATISK6 into edtSatIsk3 to edtSatIsk6;
    // the Latin-1 name buffer stays valid until the call ends.
    for (int i = 3; i <= 6; ++i)
        satir(QStringLiteral("edtSatIsk%1").arg(i).toLatin1().constData(), QStringLiteral("Sat. İsk.%1").arg(i),
              para(kaynak.alan(row, QStringLiteral("STRA_SATISK%1").arg(i))));
    satir("edtMalFazlasi", QStringLiteral("Mal Fazlası İsk."), para(deger("STHAR_MALFISK")));
    satir("edtOdemeGunu", QStringLiteral("Ödeme Günü"), deger("STHAR_ODEGUN").toString());

    auto *btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    // The OK button is aligned right, under the form.
    l->addWidget(btnTamam, 0, Qt::AlignRight);
}
