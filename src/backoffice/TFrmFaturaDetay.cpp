/*
 * A read-only invoice detail dialog. The constructor builds the header, lines and totals pages,
 * registering each read-only box in m_kutular under its field name. It then calls yukle, which
 * reads the header row and fills the boxes. The header's FTIRSIP and SUBE_KODU then choose which
 * stock movement lines and extra fields to load. The loaded header and lines are kept so the print
 * button can build a Rapor through faturaRaporu. The e-document button appears only when the
 * header query reports one. Its UUID and type come from a stored procedure, and eBelgeGoster shows
 * the document.
 */
#include "TFrmFaturaDetay.h"

#include "AramaGridDelegate.h"
#include "Connection.h"
#include "ErpText.h"
#include "ExcelAktar.h"
#include "GridSunum.h"
#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Statement.h"
#include "TfrmBelge.h"
#include "YaziIleTutar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kTutar = QStringLiteral(",0.00;-,0.00");

// Finds a column by case-insensitive name and returns the first match; an unknown name gives
// nullopt.
std::optional<int> kolonNo(const ResultSet &rs, const QString &alan)
{
    for (int i = 0; i < rs.columns.size(); ++i)
        if (rs.columns.at(i).compare(alan, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

// A missing column or an out-of-range row returns an invalid QVariant, which callers turn into
// empty text or zero.
QVariant deger(const ResultSet &rs, int satir, const QString &alan)
{
    const auto c = kolonNo(rs, alan);
    if (!c || satir < 0 || satir >= rs.rows.size())
        return {};
    return rs.rows.at(satir).value(*c);
}

QString metin(const ResultSet &rs, int satir, const QString &alan)
{
    return ErpKarakterGeri(deger(rs, satir, alan).toString());
}

QString tutar(const QVariant &v)
{
    return sayiBicimle(v.toDouble(), kTutar);
}

// A value that does not parse as a date is shown as its raw text instead of an empty string.
QString tarih(const QVariant &v)
{
    const QDateTime d = tarihDegeri(v).toDateTime();
    return d.isValid() ? d.date().toString(QStringLiteral("dd.MM.yyyy")) : v.toString();
}

// Any code other than 1–5 shows an empty box.
QString tipiMetni(int tipi)
{
    switch (tipi) {
    case 1: return QStringLiteral("Kapalı");
    case 2: return QStringLiteral("Açık");
    case 3: return QStringLiteral("Muhtelif");
    case 4: return QStringLiteral("İade");
    case 5: return QStringLiteral("Zayi İade");
    default: return {};
    }
}

} // namespace

// Surrounding spaces are ignored, so " 3 " maps to {"C", "I"}. Any value other than 1–4 returns
// nullopt, and kalemleriAc then loads no lines.
std::optional<FaturaSatirTuru> faturaSatirTuru(const QString &ftirsip)
{
    const QString k = ftirsip.trimmed();
    if (k == QLatin1String("1"))
        return FaturaSatirTuru{QStringLiteral("C"), QStringLiteral("F")};
    if (k == QLatin1String("2"))
        return FaturaSatirTuru{QStringLiteral("G"), QStringLiteral("F")};
    if (k == QLatin1String("3"))
        return FaturaSatirTuru{QStringLiteral("C"), QStringLiteral("I")};
    if (k == QLatin1String("4"))
        return FaturaSatirTuru{QStringLiteral("G"), QStringLiteral("I")};
    return std::nullopt;
}

// Header values come from row 0 only; fields missing from either result set print as empty.
Rapor faturaRaporu(const ResultSet &baslik, const ResultSet &kalemler, const QString &yaziIle)
{
    Rapor r;
    r.baslik = QStringLiteral("F A T U R A");
    const auto b = [&](const char *alan) { return metin(baslik, 0, QLatin1String(alan)); };
    r.ustAlanlar = {
        {QStringLiteral("Fatura No"), b("FATIRS_NO")},
        {QStringLiteral("Tarih"), tarih(deger(baslik, 0, QStringLiteral("TARIH")))},
        {QStringLiteral("Cari Kod"), b("CARI_KOD")},
        {QStringLiteral("Cari İsim"), b("CARI_ISIM")},
        {QStringLiteral("Adres"), b("ADRES1")},
        {QStringLiteral("İlçe / İl"), b("ILCE") + QStringLiteral(" / ") + b("IL")},
    };
    const auto sayi = [](const char *ad, double genislik) {
        return RaporKolonu{QString::fromUtf8(ad), Qt::AlignRight, genislik, kTutar};
    };
    r.kolonlar = {
        {QStringLiteral("Stok Kodu"), Qt::AlignLeft, 2.6, {}},
        {QStringLiteral("Stok Adı"), Qt::AlignLeft, 3.6, {}, RaporKolonu::Tasma::Sar},
        sayi("Miktar", 1.2),
        sayi("Fiyat", 1.5),
        sayi("İsk1", 0.9),
        sayi("İsk2", 0.9),
        sayi("İsk3", 0.9),
        sayi("İsk4", 0.9),
        sayi("Tutar", 1.7),
    };
    // Must stay in the same order as r.kolonlar, because each column is filled from the field at
    // the same index.
    const char *const alanlar[] = {"STOK_KODU", "STOK_ADI", "STHAR_GCMIK", "STHAR_BF", "ISK1",
                                   "STHAR_SATISK2", "STRA_SATISK3", "STRA_SATISK4", "BRUT_TUTAR"};
    QList<int> sutun;
    // A field missing from the lines stores -1; QList::value(-1) then yields an invalid QVariant,
    // so that report cell stays empty.
    for (const char *a : alanlar)
        sutun << kolonNo(kalemler, QLatin1String(a)).value_or(-1);
    r.satirlar.reserve(kalemler.rows.size());
    for (const QVariantList &k : kalemler.rows) {
        QVariantList satir;
        for (int i = 0; i < sutun.size(); ++i) {
            const QVariant v = k.value(sutun[i]);
            // Only the first two columns, the stock code and name, are text passed back through
            // ErpKarakterGeri. The numeric ones stay raw for the column's number format.
            satir << (i < 2 ? QVariant(ErpKarakterGeri(v.toString())) : v);
        }
        r.satirlar << satir;
    }
    const auto t = [&](const QString &alan) { return tutar(deger(baslik, 0, alan)); };
    r.toplamlar = {{QStringLiteral("BRÜT TOPLAM"), t(QStringLiteral("BRUTTUTAR"))},
                   {QStringLiteral("SATIR İSKONTO"), t(QStringLiteral("SAT_ISKT"))}};
    // Each general discount row's label carries its own percentage, formatted like an amount, with
    // the discount amount as the value.
    for (int n = 1; n <= 3; ++n)
        r.toplamlar << RaporAlani{QStringLiteral("İSKONTO %") + t(QStringLiteral("GEN_ISK%1O").arg(n)),
                                  t(QStringLiteral("GEN_ISK%1T").arg(n))};
    r.toplamlar << RaporAlani{QStringLiteral("ARA TOPLAM"), t(QStringLiteral("ARATOPLAM"))}
                << RaporAlani{QStringLiteral("K.D.V.   %18"), t(QStringLiteral("KDV"))}
                << RaporAlani{QStringLiteral("GENEL TOPLAM"), t(QStringLiteral("GENELTOPLAM"))};
    // The "{YaziIle}" placeholder is filled from degiskenler with the amount in words.
    r.sonSatirlar = {QStringLiteral("{YaziIle}")};
    r.degiskenler.insert(QStringLiteral("YaziIle"), yaziIle);
    r.altBilgiler = {QStringLiteral("P09-FROI")};
    return r;
}

TFrmFaturaDetay::TFrmFaturaDetay(Connection &db, FaturaKimligi fatura, FaturaDetayAyarlari ayar, QWidget *parent)
    : QDialog(parent), m_db(db), m_fatura(std::move(fatura)), m_ayar(std::move(ayar))
{
    setWindowTitle(QStringLiteral("Fatura Detay"));
    resize(1000, 680); // fits a 1024 × 768 screen with its frame
    auto *root = new QVBoxLayout(this);
    auto *sayfalar = new QTabWidget;
    root->addWidget(sayfalar, 1);

    // Each box is stored under its field name; a second box with the same key would replace the
    // first in the map. The summary boxes therefore use the "ozet." prefix.
    const auto yeniKutu = [this](const QString &alan, bool sayi = false) {
        auto *e = new QLineEdit;
        e->setReadOnly(true);
        if (sayi)
            e->setAlignment(Qt::AlignRight);
        m_kutular.insert(alan, e);
        return e;
    };

    // "Üst Bilgiler / Kalem Bilgileri"
    auto *ust = new QWidget;
    auto *ustV = new QVBoxLayout(ust);
    auto *ustIzgara = new QGridLayout;
    // The eleven entries fill two per grid row. Entry i sits in row i / 2, with its label in
    // column (i % 2) × 2 and its box one column to the right. The check box follows as entry 11,
    // in row 5, column 3.
    const std::pair<const char *, const char *> solKutular[] = {
        {"FATIRS_NO", "Numara"}, {"TARIH", "Tarih"}, {"CARI_KODU", "Cari Kod"}, {"CARI_ISIM", "Cari İsim"},
        {"KOD1", "Özel Kod1"}, {"KOD2", "Özel Kod2"}, {"ACIKLAMA", "Açıklama"}, {"EXPORTREFNO", "Exp.Ref.No"},
        {"KAYITTARIHI", "K Tarihi"}, {"KOSULKODU", "Koşul Kodu"}, {"TIPI", "Tipi"}};
    int satir = 0;
    for (const auto &[alan, baslik] : solKutular) {
        ustIzgara->addWidget(new QLabel(QString::fromUtf8(baslik)), satir / 2, (satir % 2) * 2);
        ustIzgara->addWidget(yeniKutu(QLatin1String(alan)), satir / 2, (satir % 2) * 2 + 1);
        ++satir;
    }
    m_kdvDahil = new QCheckBox(QStringLiteral("KDV Dahil"));
    m_kdvDahil->setEnabled(false);
    ustIzgara->addWidget(m_kdvDahil, satir / 2, (satir % 2) * 2 + 1);
    ustV->addLayout(ustIzgara);
    auto *ekIzgara = new QHBoxLayout;
    for (const auto &[alan, baslik] : {std::pair{"ACIK1", "Koli Adedi"}, std::pair{"ACIK2", "Kargo"},
                                       std::pair{"ACIK4", "Bakiye Takip"}, std::pair{"ACIK3", "İstenen Sevk"}}) {
        ekIzgara->addWidget(new QLabel(QString::fromUtf8(baslik)));
        ekIzgara->addWidget(yeniKutu(QLatin1String(alan)), 1);
    }
    ustV->addLayout(ekIzgara);

    const auto kolon = [](const char *alan, const char *baslik, bool sayi = false) {
        return ListeKolonu{QLatin1String(alan), QString::fromUtf8(baslik), sayi ? kTutar : QString()};
    };
    // ISK1 is not a database column; kalemleriAc appends it to each line before filling the model.
    m_model = new ListeModeli({kolon("STOK_KODU", "Stok Kodu"), kolon("STOK_ADI", "Stok Adı"),
                               kolon("URETICI_KODU", "Üretici Kodu"), kolon("STHAR_GCMIK", "Miktar", true),
                               kolon("STHAR_BF", "Brüt Fiyat", true), kolon("STHAR_NF", "Net Fiyat", true),
                               kolon("ISK1", "1.İsk.", true), kolon("STHAR_SATISK2", "2.İsk.", true),
                               kolon("STRA_SATISK3", "3.İsk.", true), kolon("STRA_SATISK4", "İsk 4", true),
                               kolon("STRA_SATISK5", "İsk 5", true), kolon("STRA_SATISK6", "İsk 6", true),
                               kolon("NETTUTAR", "Net Tutar", true)},
                              this);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("grdFaturaKalem"));
    m_grid->setModel(m_model);
    GridSunumBaglami sunum;
    sunum.db = &m_db;
    m_grid->setItemDelegate(new AramaGridDelegate(sunum, m_grid));
    // The grid is view-only; the context menu is its only command path.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(m_grid);
    QAction *kopyala = menu->addAction(QStringLiteral("Kopyala"));
    QAction *excel = menu->addAction(QStringLiteral("Excel'e Aktar"));
    // Copies the display text of the current cell; with no current cell, nothing happens.
    komutBagla(kopyala, this, [this] {
        const QModelIndex i = m_grid->currentIndex();
        if (i.isValid())
            QApplication::clipboard()->setText(i.data().toString());
    });
    komutBagla(excel, this, [this] { ExceleAktar(m_grid, this, QStringLiteral("Fatura")); });
    // The click position is in viewport coordinates, so it is mapped from the viewport to place
    // the menu.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(m_grid->viewport()->mapToGlobal(p)); });
    ustV->addWidget(m_grid, 1);

    auto *ozet = new QHBoxLayout;
    ozet->addStretch(1);
    for (const auto &[alan, baslik] : {std::pair{"FATKALEM_ADEDI", "Top.Mik."}, std::pair{"BRUTTUTAR", "Toplam Tutar"},
                                       std::pair{"GENELTOPLAM", "Genel Toplam"}}) {
        ozet->addWidget(new QLabel(QString::fromUtf8(baslik)));
        // The summary boxes repeat fields of the totals page: keyed apart.
        ozet->addWidget(yeniKutu(QStringLiteral("ozet.") + QLatin1String(alan), true));
    }
    ustV->addLayout(ozet);
    sayfalar->addTab(ust, QStringLiteral("Üst Bilgiler / Kalem Bilgileri"));

    // "Toplam Bilgileri"
    auto *toplam = new QWidget;
    auto *form = new QFormLayout(toplam);
    form->addRow(QStringLiteral("Brüt Toplam"), yeniKutu(QStringLiteral("BRUTTUTAR"), true));
    form->addRow(QStringLiteral("İsk. %"), yeniKutu(QStringLiteral("SAT_ISKT"), true));
    for (int n = 1; n <= 3; ++n) {
        auto *h = new QHBoxLayout;
        h->addWidget(yeniKutu(QStringLiteral("GEN_ISK%1O").arg(n), true));
        h->addWidget(yeniKutu(QStringLiteral("GEN_ISK%1T").arg(n), true), 2);
        form->addRow(QStringLiteral("Genel İsk %1").arg(n), h);
    }
    form->addRow(QStringLiteral("Alt Maliyet 1"), yeniKutu(QStringLiteral("FAT_ALTM1"), true));
    form->addRow(QStringLiteral("Alt Maliyet 2"), yeniKutu(QStringLiteral("FAT_ALTM2"), true));
    form->addRow(QStringLiteral("Vade Gün"), yeniKutu(QStringLiteral("ODEMEGUNU"), true));
    form->addRow(QStringLiteral("Vade Tarih"), yeniKutu(QStringLiteral("ODEMETARIHI")));
    form->addRow(QStringLiteral("Ara Toplam"), yeniKutu(QStringLiteral("ARATOPLAM"), true));
    form->addRow(QStringLiteral("Toplam KDV"), yeniKutu(QStringLiteral("KDV"), true));
    form->addRow(QStringLiteral("Genel Toplam"), yeniKutu(QStringLiteral("GENELTOPLAM"), true));
    sayfalar->addTab(toplam, QStringLiteral("Toplam Bilgileri"));

    auto *dugmeler = new QHBoxLayout;
    m_eBelge = new QPushButton(QStringLiteral("E-Belge Getir"));
    // Stays hidden until yukle finds that the invoice has an e-document.
    m_eBelge->setVisible(false);
    // A per-company build may show it; this build keeps cargo tracking hidden.
    m_kargo = new QPushButton(QStringLiteral("Kargom Nerede"));
    m_kargo->setVisible(false);
    auto *basim = new QPushButton(QStringLiteral("Basım Yap"));
    auto *tamam = new QPushButton(QStringLiteral("Tamam"));
    dugmeler->addWidget(m_eBelge);
    dugmeler->addWidget(m_kargo);
    dugmeler->addStretch(1);
    dugmeler->addWidget(basim);
    dugmeler->addWidget(tamam);
    root->addLayout(dugmeler);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(basim, &QPushButton::clicked, this, [this] { korumali(this, [this] { basimYap(); }); });
    connect(m_eBelge, &QPushButton::clicked, this, [this] { korumali(this, [this] { eBelgeGetir(); }); });

    // The customer name box is filled from the caller's FaturaKimligi, and yukle does not
    // overwrite it.
    kutu(QStringLiteral("CARI_ISIM"), m_fatura.cariIsim);
    // Must come after every box is created, because kutu silently skips keys that are not in
    // m_kutular.
    yukle();
    m_grid->setFocus();
}

// KDV_DAHILMI has no box, so it is read from the check box as "E" or "H"; any other unknown key
// gives an empty string.
QString TFrmFaturaDetay::kutuMetni(const QString &alan) const
{
    if (alan.compare(QLatin1String("KDV_DAHILMI"), Qt::CaseInsensitive) == 0)
        return m_kdvDahil->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
    const QLineEdit *e = m_kutular.value(alan);
    return e ? e->text() : QString();
}

// The cursor is put at 0 so a long value shows its start rather than its end.
void TFrmFaturaDetay::kutu(const QString &alan, const QString &metin)
{
    if (QLineEdit *e = m_kutular.value(alan)) {
        e->setText(metin);
        e->setCursorPosition(0);
    }
}

QVariant TFrmFaturaDetay::baslikDegeri(const QString &alan) const
{
    return deger(m_baslik, 0, alan);
}

void TFrmFaturaDetay::yukle()
{
    Statement q(m_db);
    q.add(QStringLiteral("SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,"
                         "dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,"));
    // ARATOPLAM is derived in the query as the grand total minus VAT, so the totals page and the
    // report can show it.
    q.add(QStringLiteral("TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* "
                         "FROM TBLFATUIRS,TB_CARISABIT "));
    q.add(QStringLiteral("WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU"));
    q.add(QStringLiteral("AND FATIRS_NO=:NO AND CARI_KODU=:KOD"));
    q.add(QStringLiteral("AND TARIH =:TARIH"));
    // The date is bound as the start of the day, so the invoice is matched on number, customer and
    // that date together.
    q.bindText(QStringLiteral("NO"), m_fatura.faturaNo)
        .bindText(QStringLiteral("KOD"), m_fatura.cariKodu)
        .bindDateTime(QStringLiteral("TARIH"), m_fatura.tarih.startOfDay());
    q.open();
    m_baslik = q.result();
    // When the query returns more than one row, only the first is kept, and every later lookup
    // reads row 0.
    if (m_baslik.rows.size() > 1)
        m_baslik.rows.resize(1);
    if (!bulundu())
        return;

    const auto b = [this](const char *alan) { return ErpKarakterGeri(baslikDegeri(QLatin1String(alan)).toString()); };
    for (const char *alan : {"FATIRS_NO", "CARI_KODU", "KOD1", "KOD2", "ACIKLAMA", "EXPORTREFNO", "KOSULKODU"})
        kutu(QLatin1String(alan), b(alan));
    kutu(QStringLiteral("TARIH"), tarih(baslikDegeri(QStringLiteral("TARIH"))));
    kutu(QStringLiteral("KAYITTARIHI"), tarih(baslikDegeri(QStringLiteral("KAYITTARIHI"))));
    kutu(QStringLiteral("ODEMETARIHI"), tarih(baslikDegeri(QStringLiteral("ODEMETARIHI"))));
    kutu(QStringLiteral("TIPI"), tipiMetni(baslikDegeri(QStringLiteral("TIPI")).toInt()));
    m_kdvDahil->setChecked(b("KDV_DAHILMI").trimmed().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0);
    // Amounts and discount fields are all formatted with the same two-decimal pattern; a missing
    // field shows as zero.
    for (const char *alan : {"BRUTTUTAR", "SAT_ISKT", "GEN_ISK1T", "GEN_ISK2T", "GEN_ISK3T", "GEN_ISK1O", "GEN_ISK2O",
                             "GEN_ISK3O", "FAT_ALTM1", "FAT_ALTM2", "ARATOPLAM", "KDV", "GENELTOPLAM"})
        kutu(QLatin1String(alan), tutar(baslikDegeri(QLatin1String(alan))));
    kutu(QStringLiteral("ODEMEGUNU"), QString::number(baslikDegeri(QStringLiteral("ODEMEGUNU")).toInt()));
    // The line count is shown in the current locale with no decimals.
    kutu(QStringLiteral("ozet.FATKALEM_ADEDI"),
         QLocale().toString(baslikDegeri(QStringLiteral("FATKALEM_ADEDI")).toDouble(), 'f', 0));
    kutu(QStringLiteral("ozet.BRUTTUTAR"), tutar(baslikDegeri(QStringLiteral("BRUTTUTAR"))));
    kutu(QStringLiteral("ozet.GENELTOPLAM"), tutar(baslikDegeri(QStringLiteral("GENELTOPLAM"))));

    // FTIRSIP and SUBE_KODU from the header drive both the line query and the extra-field query
    // below.
    const QString ftirsip = baslikDegeri(QStringLiteral("FTIRSIP")).toString().trimmed();
    const int subeKodu = baslikDegeri(QStringLiteral("SUBE_KODU")).toInt();
    kalemleriAc(ftirsip, subeKodu);
    m_eBelge->setVisible(baslikDegeri(QStringLiteral("EBELGEMI")).toInt() > 0);
    ekAlanlariAc(ftirsip, subeKodu);
}

void TFrmFaturaDetay::kalemleriAc(const QString &ftirsip, int subeKodu)
{
    // A kind the table does not know has no lines to show.
    const auto tur = faturaSatirTuru(ftirsip);
    if (!tur)
        return;
    Statement q(m_db);
    // Lines are selected by movement kind, direction and document type from faturaSatirTuru, along
    // with the invoice number, branch and customer. They are sorted by SIRA.
    q.add(QStringLiteral("SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,STHAR_NF,STHAR_SATISK,"
                         "STHAR_SATISK2,"));
    q.add(QStringLiteral("    STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,"));
    q.add(QStringLiteral("STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR,"));
    q.add(QStringLiteral("STHAR_GCMIK*STHAR_NF AS NETTUTAR"));
    q.add(QStringLiteral("        FROM VW_LISTE,TBLSTHAR WITH (NOLOCK) "));
    q.add(QStringLiteral("WHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP"));
    q.add(QStringLiteral("AND TBLSTHAR.STHAR_GCKOD = :GCKOD"));
    q.add(QStringLiteral("AND TBLSTHAR.STHAR_BGTIP = :BGTIP"));
    q.add(QStringLiteral("AND TBLSTHAR.FISNO = :FATIRS_NO"));
    q.add(QStringLiteral("AND TBLSTHAR.SUBE_KODU = :SUBEKODU"));
    q.add(QStringLiteral("AND TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD"));
    q.add(QStringLiteral("AND VW_LISTE.STOK_KODU = TBLSTHAR.STOK_KODU"));
    q.add(QStringLiteral("ORDER BY TBLSTHAR.SIRA "));
    q.bindText(QStringLiteral("FTIRSIP"), ftirsip)
        .bindText(QStringLiteral("GCKOD"), tur->gckod)
        .bindText(QStringLiteral("BGTIP"), tur->bgtip)
        .bindText(QStringLiteral("FATIRS_NO"), m_fatura.faturaNo)
        .bindInt(QStringLiteral("SUBEKODU"), subeKodu)
        .bindText(QStringLiteral("CARIKOD"), m_fatura.cariKodu);
    q.open();
    ResultSet rs = q.result();
    // The first discount is kept as a fraction in the ERP: shown as a percentage.
    const int satisk = kolonNo(rs, QStringLiteral("STHAR_SATISK")).value_or(-1);
    // The name is appended once to the column list, and each row below appends its value, so the
    // column stays aligned with its data.
    rs.columns << QStringLiteral("ISK1");
    for (QVariantList &r : rs.rows) {
        r << QVariant(r.value(satisk).toDouble() * 100000);
        for (const char *alan : {"STOK_ADI", "URETICI_KODU"}) {
            const int c = kolonNo(rs, QLatin1String(alan)).value_or(-1);
            if (c >= 0)
                r[c] = ErpKarakterGeri(r.at(c).toString());
        }
    }
    // The processed lines are kept for the print report as well as shown in the grid.
    m_kalemler = rs;
    m_model->doldur(rs);
    kolonlariSigdir(m_grid);
}

void TFrmFaturaDetay::ekAlanlariAc(const QString &ftirsip, int subeKodu)
{
    Statement q(m_db);
    q.add(QStringLiteral("SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK"));
    q.add(QStringLiteral("WHERE"));
    q.add(QStringLiteral("  SUBE_KODU=:SUBE_KODU AND"));
    q.add(QStringLiteral("  FKOD=:FKOD AND"));
    q.add(QStringLiteral("  FATIRSNO=:FATIRSNO AND"));
    q.add(QStringLiteral("  CKOD=:CKOD"));
    q.bindInt(QStringLiteral("SUBE_KODU"), subeKodu)
        .bindText(QStringLiteral("FKOD"), ftirsip)
        .bindText(QStringLiteral("FATIRSNO"), m_fatura.faturaNo)
        .bindText(QStringLiteral("CKOD"), m_fatura.cariKodu);
    q.open();
    // With no extra-field row, the four boxes stay empty; when there are several rows, only the
    // first is used.
    if (q.eof())
        return;
    for (const char *alan : {"ACIK1", "ACIK2", "ACIK3", "ACIK4"})
        kutu(QLatin1String(alan), ErpKarakterGeri(q.text(QLatin1String(alan))));
}

std::optional<Rapor> TFrmFaturaDetay::basimRaporu()
{
    // yaziIleTutar returns nothing for amounts it cannot spell out. The message then explains the
    // range, and printing stops before any report is built.
    const auto yazi = yaziIleTutar(baslikDegeri(QStringLiteral("GENELTOPLAM")).toDouble(), 0);
    if (!yazi) {
        showMessage(QStringLiteral("Genel toplam yazıya çevrilemiyor: tutar 0 ile 999.999.999.999.999 arasında olmalı."));
        return std::nullopt;
    }
    return faturaRaporu(m_baslik, m_kalemler, QStringLiteral("YALNIZ : ") + *yazi);
}

void TFrmFaturaDetay::basimYap()
{
    if (const auto r = basimRaporu())
        RaporCizici::onizle(*r, this);
}

// Only invoices with FTIRSIP "1" are looked up. The number comes from the FATIRS_NO box, which
// yukle filled from the header.
std::optional<std::pair<QString, QString>> TFrmFaturaDetay::eBelgeBul()
{
    // Only sales invoices have an electronic document.
    if (baslikDegeri(QStringLiteral("FTIRSIP")).toString().trimmed() != QLatin1String("1"))
        return std::nullopt;
    Statement q(m_db, QStringLiteral("EXEC ap_eBelgeBilgi :BELGENO"));
    q.bindText(QStringLiteral("BELGENO"), m_kutular.value(QStringLiteral("FATIRS_NO"))->text());
    q.open();
    // When the procedure returns no row, the button does nothing.
    if (q.eof())
        return std::nullopt;
    return std::pair{q.text(QStringLiteral("UUID")), q.text(QStringLiteral("TIP"))};
}

void TFrmFaturaDetay::eBelgeGetir()
{
    if (const auto belge = eBelgeBul())
        eBelgeGoster(m_ayar, belge->first, belge->second, this);
}

// The dialog is both built and run inside korumali, so the constructor's queries run under it too.
void faturaDetayAc(Connection &db, const FaturaKimligi &fatura, const FaturaDetayAyarlari &ayar, QWidget *parent)
{
    korumali(parent, [&] {
        TFrmFaturaDetay pencere(db, fatura, ayar, parent);
        pencere.exec();
    });
}

void eBelgeGoster(const FaturaDetayAyarlari &ayar, const QString &uuid, const QString &tip, QWidget *parent)
{
    // The document address is built from the service, customer id, UUID and type; the dialog
    // receives ayar.tarayici along with it.
    TfrmBelge belge(ayar.tarayici, eBelgeAdresi(ayar.eBelgeServisi, ayar.musteriId, uuid, tip), parent);
    belge.exec();
}
