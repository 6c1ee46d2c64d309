#include "HizliSiparisPenceresi.h"

#include "AppError.h"
#include "ErrorHandler.h"
#include "ExcelAktar.h"
#include "GridSunum.h"
#include "Messages.h"
#include "StokDurum.h"

#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

using namespace HizliSiparis;

namespace {

// Lines matched per call while a long list is read, so that the progress moves and a
// cancel is noticed.
constexpr int kParca = 250;
constexpr int kIlerlemeSiniri = 500;
// A file read in less than this shows no progress window.
constexpr int kOkumaGosterimi = 400;

QString urunMetni(const Urun &u)
{
    return u.stokAdi.isEmpty() ? u.stokKodu : u.stokKodu + QStringLiteral(" — ") + u.stokAdi;
}

// A combo box for the cells that offer choices; other cells edit as text.
class SecimDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QStringList secenekler = index.data(HizliSiparisModel::SecenekRolu).toStringList();
        if (secenekler.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *cb = new QComboBox(parent);
        cb->addItems(secenekler);
        return cb;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *cb = qobject_cast<QComboBox *>(editor)) {
            cb->setCurrentIndex(index.data(HizliSiparisModel::SecenekRolu + 1).toInt());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *cb = qobject_cast<QComboBox *>(editor)) {
            model->setData(index, cb->currentIndex(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

// ---------------------------------------------------------------- model

HizliSiparisModel::HizliSiparisModel(QObject *parent) : QAbstractTableModel(parent) {}

void HizliSiparisModel::degistir(QList<PadSatiri> satirlar)
{
    beginResetModel();
    m_satirlar = std::move(satirlar);
    endResetModel();
}

void HizliSiparisModel::yenile()
{
    if (!m_satirlar.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_satirlar.size()) - 1, KolonSayisi - 1));
}

int HizliSiparisModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int HizliSiparisModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : KolonSayisi;
}

QStringList HizliSiparisModel::secenekler(const PadSatiri &p, int kolon) const
{
    QStringList s;
    switch (kolon) {
    case StokKodu:
        if (p.eslesme.durum != Eslesme::Bulundu) {
            for (const Urun &u : p.eslesme.urunler)
                s << urunMetni(u);
        }
        break;
    case Koli:
        if (p.karar.koliSorusu)
            s << QStringLiteral("Olduğu gibi") << QStringLiteral("Koliye tamamla");
        break;
    case Sepet:
        if (p.karar.sepette)
            s << QStringLiteral("Üstüne ekle") << QStringLiteral("Değiştir");
        break;
    default:
        break;
    }
    return s;
}

QVariant HizliSiparisModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const PadSatiri &p = m_satirlar[index.row()];
    const Urun *u = p.urun();
    const int k = index.column();
    if (role == SecenekRolu)
        return secenekler(p, k);
    if (role == SecenekRolu + 1) {
        if (k == StokKodu)
            return std::max(p.secilen, 0);
        if (k == Koli)
            return p.koli == KoliSecimi::Tamamla ? 1 : 0;
        if (k == Sepet)
            return p.mevcut == MevcutSecimi::Degistir ? 1 : 0;
        return {};
    }
    if (role == Qt::DecorationRole && k == Durum && u)
        return stokDurumIkonu(u->stokDurum);
    if (role == Qt::ToolTipRole) {
        if (k == Durum && u) {
            if (const StokDurumKodu *d = stokDurumKoduBul(u->stokDurum))
                return d->bayiIpucu;
        }
        if (k == Aciklama || k == Sonuc)
            return data(index.siblingAtColumn(Aciklama), Qt::DisplayRole);
        return {};
    }
    if (role == Qt::ForegroundRole && k == Sonuc) {
        switch (p.karar.sonuc) {
        case Karar::Eklenecek:
        case Karar::Guncellenecek:
            return QBrush(QColor(0, 120, 0));
        case Karar::UrunSecilecek:
            return QBrush(QColor(180, 100, 0));
        default:
            return QBrush(Qt::red);
        }
    }
    if (role == Qt::BackgroundRole && !secenekler(p, k).isEmpty())
        return QBrush(QColor(255, 250, 220));
    if (role == Qt::TextAlignmentRole && (k == Miktar || k == SepetMiktari || k == Satir))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};

    const bool kabul = p.karar.sonuc == Karar::Eklenecek || p.karar.sonuc == Karar::Guncellenecek;
    switch (k) {
    case Satir:
        return p.girdi.kaynakSatiri;
    case Kod:
        return p.girdi.kod;
    case Miktar:
        return p.girdi.miktar;
    case StokKodu:
        if (u)
            return u->stokKodu;
        return p.eslesme.urunler.isEmpty() ? QString() : QStringLiteral("Seçiniz (%1)").arg(p.eslesme.urunler.size());
    case StokAdi:
        return u ? u->stokAdi : QString();
    case Durum:
        return {};
    case Koli:
        return p.karar.koliSorusu ? secenekler(p, k).value(p.koli == KoliSecimi::Tamamla ? 1 : 0) : QString();
    case Sepet:
        return p.karar.sepette ? secenekler(p, k).value(p.mevcut == MevcutSecimi::Degistir ? 1 : 0) : QString();
    case Sonuc:
        return sonucMetni(p.karar.sonuc);
    case SepetMiktari:
        return kabul ? genelSayi(p.karar.sepetMiktari) : QString();
    case Aciklama:
        if (p.karar.sonuc == Karar::Bulunamadi && !p.eslesme.urunler.isEmpty()) {
            QStringList yakin;
            for (const Urun &y : p.eslesme.urunler)
                yakin << y.stokKodu;
            return QStringLiteral("%1; yakın kodlar: %2").arg(p.karar.mesaj, yakin.join(QStringLiteral(", ")));
        }
        return p.karar.mesaj;
    default:
        return {};
    }
}

QVariant HizliSiparisModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList basliklar = {QStringLiteral("Satır"),    QStringLiteral("Kod"),
                                          QStringLiteral("Miktar"),   QStringLiteral("Stok Kodu"),
                                          QStringLiteral("Stok Adı"), QStringLiteral("Durum"),
                                          QStringLiteral("Koli"),     QStringLiteral("Sepette"),
                                          QStringLiteral("Sonuç"),    QStringLiteral("Sepet Miktarı"),
                                          QStringLiteral("Açıklama")};
    return basliklar.value(section);
}

Qt::ItemFlags HizliSiparisModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    const int k = index.column();
    if (k == Kod || k == Miktar || !secenekler(m_satirlar[index.row()], k).isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

bool HizliSiparisModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    PadSatiri &p = m_satirlar[index.row()];
    switch (index.column()) {
    case Kod:
        if (value.toString().trimmed() == p.girdi.kod)
            return false;
        p.girdi.kod = value.toString().trimmed();
        p.girdi.butunKod.clear();
        if (satirDuzenlendi)
            satirDuzenlendi(index.row());
        return true;
    case Miktar:
        p.girdi.miktar = value.toString().trimmed();
        p.girdi.miktarYazili = true;
        break;
    case StokKodu:
        if (value.toInt() < 0 || value.toInt() >= p.eslesme.urunler.size())
            return false;
        p.secilen = value.toInt();
        break;
    case Koli:
        p.koli = value.toInt() == 1 ? KoliSecimi::Tamamla : KoliSecimi::Oldugu;
        break;
    case Sepet:
        p.mevcut = value.toInt() == 1 ? MevcutSecimi::Degistir : MevcutSecimi::Ekle;
        break;
    default:
        return false;
    }
    if (secimDegisti)
        secimDegisti();
    return true;
}

// ---------------------------------------------------------------- window

TfrmHizliSiparis::TfrmHizliSiparis(Connection &db, const SepetOturum &oturum, QWidget *parent)
    : QDialog(parent), m_db(db), m_oturum(oturum)
{
    setObjectName(QStringLiteral("frmHizliSiparis"));
    okuyucu = [this](const QString &yol, const Okuma &okuma) { return dosyaOku(yol, m_locale, okuma); };
    setWindowTitle(QStringLiteral("Hızlı Sipariş"));
    resize(1010, 680);

    auto *ana = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    auto *yapistir = new QPushButton(QStringLiteral("Yapıştır"), this);
    yapistir->setObjectName(QStringLiteral("btnYapistir"));
    yapistir->setToolTip(QStringLiteral("Panodaki satırları ekler (Ctrl+V): kod ve miktar, sekme, noktalı virgül, "
                                        "virgül ya da boşlukla ayrılmış; yalnız kod 1 adettir."));
    auto *dosya = new QPushButton(QStringLiteral("Dosya Aç..."), this);
    dosya->setObjectName(QStringLiteral("btnDosyaAc"));
    auto *temizle = new QPushButton(QStringLiteral("Temizle"), this);
    temizle->setObjectName(QStringLiteral("btnTemizle"));
    ust->addWidget(yapistir);
    ust->addWidget(dosya);
    ust->addWidget(temizle);

    m_kolonPaneli = new QWidget(this);
    auto *kl = new QHBoxLayout(m_kolonPaneli);
    kl->setContentsMargins(12, 0, 0, 0);
    m_kodKolonu = new QComboBox(m_kolonPaneli);
    m_kodKolonu->setObjectName(QStringLiteral("cmbKodKolonu"));
    m_miktarKolonu = new QComboBox(m_kolonPaneli);
    m_miktarKolonu->setObjectName(QStringLiteral("cmbMiktarKolonu"));
    kl->addWidget(new QLabel(QStringLiteral("Kod kolonu:"), m_kolonPaneli));
    kl->addWidget(m_kodKolonu);
    kl->addWidget(new QLabel(QStringLiteral("Miktar kolonu:"), m_kolonPaneli));
    kl->addWidget(m_miktarKolonu);
    m_kolonPaneli->hide();
    ust->addWidget(m_kolonPaneli);
    ust->addStretch(1);
    ana->addLayout(ust);

    m_model = new HizliSiparisModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdHizliSiparis"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new SecimDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    const QList<std::pair<int, int>> genislikler = {
        {HizliSiparisModel::Satir, 40},    {HizliSiparisModel::Kod, 110},     {HizliSiparisModel::Miktar, 52},
        {HizliSiparisModel::StokKodu, 105}, {HizliSiparisModel::StokAdi, 125}, {HizliSiparisModel::Durum, 44},
        {HizliSiparisModel::Koli, 95},    {HizliSiparisModel::Sepet, 80},    {HizliSiparisModel::Sonuc, 105},
        {HizliSiparisModel::SepetMiktari, 84}};
    for (const auto &[kolon, genislik] : genislikler)
        m_grid->setColumnWidth(kolon, genislik);

    m_eklenenler = new QListWidget(this);
    m_eklenenler->setObjectName(QStringLiteral("lstEklenenler"));
    auto *eklenenKutusu = new QWidget(this);
    auto *el = new QVBoxLayout(eklenenKutusu);
    el->setContentsMargins(0, 0, 0, 0);
    el->addWidget(new QLabel(QStringLiteral("Sepete eklenenler:"), eklenenKutusu));
    el->addWidget(m_eklenenler);
    auto *bolucu = new QSplitter(Qt::Vertical, this);
    bolucu->addWidget(m_grid);
    bolucu->addWidget(eklenenKutusu);
    bolucu->setStretchFactor(0, 4);
    bolucu->setStretchFactor(1, 1);
    eklenenKutusu->hide();
    ana->addWidget(bolucu, 1);

    m_ozet = new QLabel(this);
    m_ozet->setObjectName(QStringLiteral("lblOzet"));
    m_ozet->setWordWrap(true);
    ana->addWidget(m_ozet);

    auto *alt = new QHBoxLayout;
    auto *kopyala = new QPushButton(QStringLiteral("Kalanları Kopyala"), this);
    kopyala->setObjectName(QStringLiteral("btnKalanKopyala"));
    auto *aktar = new QPushButton(QStringLiteral("Kalanları Excel'e Aktar"), this);
    aktar->setObjectName(QStringLiteral("btnKalanExcel"));
    m_ekle = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    m_ekle->setObjectName(QStringLiteral("btnSepeteEkle"));
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    alt->addWidget(kopyala);
    alt->addWidget(aktar);
    alt->addStretch(1);
    alt->addWidget(m_ekle);
    alt->addWidget(kapat);
    ana->addLayout(alt);

    m_model->satirDuzenlendi = [this](int satir) {
        guvenli([&] {
            PadSatiri &p = m_model->satirlar()[satir];
            const PadSatiri yeni = satirlariEsle(m_db, {p.girdi}, m_oturum.cariKodu).value(0);
            p.eslesme = yeni.eslesme;
            p.secilen = yeni.secilen;
            p.girdi = yeni.girdi;
            kararVer();
        });
    };
    m_model->secimDegisti = [this] { guvenli([this] { kararVer(); }); };

    const auto panodan = [this] { metinEkle(QApplication::clipboard()->text()); };
    connect(yapistir, &QPushButton::clicked, this, panodan);
    auto *kisayol = new QShortcut(QKeySequence::Paste, m_grid);
    kisayol->setContext(Qt::WidgetWithChildrenShortcut);
    connect(kisayol, &QShortcut::activated, this, panodan);
    connect(dosya, &QPushButton::clicked, this, [this] {
        const QString yol = dosyaSec ? dosyaSec()
                                     : QFileDialog::getOpenFileName(this, QStringLiteral("Sipariş Listesi Aç"), QString(),
                                                                    QStringLiteral("Tablolar (*.xlsx *.csv *.txt);;Tüm dosyalar (*)"));
        if (!yol.isEmpty())
            dosyaAc(yol);
    });
    connect(temizle, &QPushButton::clicked, this, [this] {
        m_model->degistir({});
        // clear() would keep the list's capacity: a sheet of 100,000 rows held on to it.
        m_tablo = {};
        m_sepet = {};
        m_kolonPaneli->hide();
        ozetGoster();
    });
    connect(m_kodKolonu, &QComboBox::activated, this, [this] { kolonlariUygula(); });
    connect(m_miktarKolonu, &QComboBox::activated, this, [this] { kolonlariUygula(); });
    connect(kopyala, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(kalanMetni()); });
    connect(aktar, &QPushButton::clicked, this,
            [this] { ExceleAktar(m_grid, this, QStringLiteral("Hızlı Sipariş Kalanlar")); });
    connect(m_ekle, &QPushButton::clicked, this, [this] { sepeteEkle(); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_model, &QAbstractItemModel::modelReset, eklenenKutusu, [this, eklenenKutusu] {
        eklenenKutusu->setVisible(m_eklenenler->count() > 0);
    });
    ozetGoster();
}

template<class F>
void TfrmHizliSiparis::guvenli(F work)
{
    try {
        work();
    } catch (...) {
        reportError(this, std::current_exception());
    }
}

void TfrmHizliSiparis::metinEkle(const QString &metin)
{
    satirlarEkle(metniAyir(metin));
}

void TfrmHizliSiparis::satirlarEkle(const QList<Satir> &satirlar)
{
    if (satirlar.isEmpty())
        return;
    guvenli([&] {
        QList<PadSatiri> yeni;
        yeni.reserve(satirlar.size());
        std::unique_ptr<QProgressDialog> ilerleme;
        if (satirlar.size() > kIlerlemeSiniri) {
            ilerleme = std::make_unique<QProgressDialog>(QStringLiteral("Satırlar eşleştiriliyor..."), QStringLiteral("İptal"),
                                                         0, int(satirlar.size()), this);
            ilerleme->setWindowTitle(QStringLiteral("Hızlı Sipariş"));
            ilerleme->setWindowModality(Qt::WindowModal);
            ilerleme->setMinimumDuration(0);
            ilerleme->setValue(0);
        }
        for (qsizetype i = 0; i < satirlar.size(); i += kParca) {
            yeni += satirlariEsle(m_db, satirlar.mid(i, kParca), m_oturum.cariKodu);
            if (ilerleme) {
                ilerleme->setValue(int(std::min(i + kParca, satirlar.size())));
                if (ilerleme->wasCanceled())
                    return;
            }
        }
        QList<PadSatiri> hepsi = m_model->satirlar();
        hepsi += yeni;
        kararlariVer(m_db, m_oturum.cariKodu, hepsi, m_locale, &m_sepet);
        m_model->degistir(std::move(hepsi));
        ozetGoster();
    });
}

std::optional<Tablo> TfrmHizliSiparis::arkadaOku(const QString &yol)
{
    QProgressDialog ilerleme(QStringLiteral("Dosya okunuyor..."), QStringLiteral("İptal"), 0, 100, this);
    ilerleme.setWindowTitle(QStringLiteral("Hızlı Sipariş"));
    ilerleme.setWindowModality(Qt::WindowModal);
    ilerleme.setMinimumDuration(kOkumaGosterimi);
    ilerleme.setAutoReset(false);
    ilerleme.setValue(0);

    std::atomic_bool iptal = false;
    Okuma okuma;
    okuma.sinirlar = sinirlar;
    okuma.iptal = &iptal;
    okuma.ilerleme = [&ilerleme](int yuzde) {
        QMetaObject::invokeMethod(&ilerleme, [&ilerleme, yuzde] { ilerleme.setValue(yuzde); }, Qt::QueuedConnection);
    };
    std::optional<Tablo> tablo;
    std::exception_ptr hata;
    std::unique_ptr<QThread> isci(QThread::create([&] {
        try {
            tablo = okuyucu(yol, okuma);
        } catch (...) {
            hata = std::current_exception();
        }
    }));
    QEventLoop dongu;
    connect(isci.get(), &QThread::finished, &dongu, &QEventLoop::quit);
    connect(&ilerleme, &QProgressDialog::canceled, &dongu, [&iptal] { iptal = true; });
    isci->start();
    dongu.exec();
    isci->wait();
    if (iptal)
        return std::nullopt;
    if (hata) {
        try {
            std::rethrow_exception(hata);
        } catch (const OkumaIptal &) {
            return std::nullopt;
        }
    }
    return tablo;
}

void TfrmHizliSiparis::dosyaAc(const QString &yol)
{
    // What is wrong with the file is the user's to fix: a message, not an error report.
    std::optional<Tablo> okunan;
    try {
        okunan = arkadaOku(yol);
    } catch (const AppError &e) {
        showMessage(e.message(), MessageKind::Warning);
        return;
    }
    if (!okunan)
        return;
    if (kolonlariBul(*okunan).kod < 0) {
        showMessage(QStringLiteral("Dosyada okunacak satır yok."), MessageKind::Warning);
        return;
    }
    guvenli([&] {
        m_tablo = std::move(*okunan);
        const Kolonlar k = kolonlariBul(m_tablo);
        // Only the columns that hold something are offered: a cell far to the right would
        // otherwise fill the lists with thousands of empty ones.
        QList<bool> dolu;
        for (const QStringList &r : std::as_const(m_tablo)) {
            if (dolu.size() < r.size())
                dolu.resize(r.size());
            for (qsizetype i = 0; i < r.size(); ++i)
                dolu[i] = dolu[i] || !r[i].trimmed().isEmpty();
        }
        m_kodKolonu->clear();
        m_miktarKolonu->clear();
        m_miktarKolonu->addItem(QStringLiteral("(yok: 1 adet)"), -1);
        const QStringList ilkSatir = [&] {
            for (const QStringList &r : std::as_const(m_tablo)) {
                if (!r.join(QString()).trimmed().isEmpty())
                    return r;
            }
            return QStringList();
        }();
        for (int i = 0; i < dolu.size(); ++i) {
            if (!dolu[i])
                continue;
            QString ad = kolonAdi(i);
            if (k.baslik && !ilkSatir.value(i).trimmed().isEmpty())
                ad += QStringLiteral(": ") + ilkSatir.value(i).trimmed();
            m_kodKolonu->addItem(ad, i);
            m_miktarKolonu->addItem(ad, i);
        }
        m_kodKolonu->setCurrentIndex(m_kodKolonu->findData(k.kod));
        m_miktarKolonu->setCurrentIndex(m_miktarKolonu->findData(k.miktar));
        m_kodKolonu->setProperty("baslik", k.baslik);
        m_kolonPaneli->show();
        m_tabloBaslangici = m_model->rowCount();
        satirlarEkle(tablodanSatirlar(m_tablo, k));
    });
}

void TfrmHizliSiparis::kolonlariUygula()
{
    Kolonlar k;
    k.kod = m_kodKolonu->currentData().toInt();
    k.miktar = m_miktarKolonu->currentData().toInt();
    k.baslik = m_kodKolonu->property("baslik").toBool();
    QList<PadSatiri> kalan = m_model->satirlar().mid(0, m_tabloBaslangici);
    m_model->degistir(std::move(kalan));
    satirlarEkle(tablodanSatirlar(m_tablo, k));
}

void TfrmHizliSiparis::kararVer()
{
    kararlariVer(m_db, m_oturum.cariKodu, m_model->satirlar(), m_locale, &m_sepet);
    m_model->yenile();
    ozetGoster();
}

void TfrmHizliSiparis::ozetGoster()
{
    int ekle = 0, guncelle = 0, red = 0, sec = 0, yok = 0;
    for (const PadSatiri &p : m_model->satirlar()) {
        switch (p.karar.sonuc) {
        case Karar::Eklenecek: ++ekle; break;
        case Karar::Guncellenecek: ++guncelle; break;
        case Karar::Reddedildi: ++red; break;
        case Karar::UrunSecilecek: ++sec; break;
        case Karar::Bulunamadi: ++yok; break;
        }
    }
    QString metin = QStringLiteral("%1 satır: %2 eklenecek, %3 güncellenecek, %4 eklenemez, %5 ürün seçilecek, %6 bulunamadı.")
                        .arg(m_model->rowCount())
                        .arg(ekle)
                        .arg(guncelle)
                        .arg(red)
                        .arg(sec)
                        .arg(yok);
    if (m_eklenenSayisi > 0)
        metin.prepend(QStringLiteral("%1 satır sepete eklendi. Kalan ").arg(m_eklenenSayisi));
    m_ozet->setText(metin);
    m_ekle->setEnabled(ekle + guncelle > 0);
}

bool TfrmHizliSiparis::sepeteEkle()
{
    bool yazildi = false;
    guvenli([&] {
        // The basket may have changed since the lines were checked.
        m_sepet.clear();
        QList<PadSatiri> &satirlar = m_model->satirlar();
        kararlariVer(m_db, m_oturum.cariKodu, satirlar, m_locale, &m_sepet);
        const QList<int> yazilan = sepeteYaz(m_db, m_oturum, satirlar);
        m_sepet.clear();
        if (yazilan.isEmpty()) {
            m_model->yenile();
            ozetGoster();
            showMessage(QStringLiteral("Sepete eklenecek satır yok."), MessageKind::Attention);
            return;
        }
        for (const int i : yazilan) {
            const PadSatiri &p = satirlar[i];
            m_eklenenler->addItem(QStringLiteral("%1  %2 × %3  →  %4 (sepette %5)")
                                      .arg(p.urun()->stokKodu, p.urun()->stokAdi, genelSayi(p.karar.miktar, m_locale),
                                           p.karar.sonuc == Karar::Eklenecek ? QStringLiteral("eklendi")
                                                                             : QStringLiteral("güncellendi"),
                                           genelSayi(p.karar.sepetMiktari, m_locale)));
        }
        QList<PadSatiri> kalan;
        for (qsizetype i = 0, j = 0; i < satirlar.size(); ++i) {
            if (j < yazilan.size() && yazilan[j] == i)
                ++j;
            else
                kalan << satirlar[i];
        }
        m_eklenenSayisi = int(yazilan.size());
        m_tablo = {};
        m_kolonPaneli->hide();
        kararlariVer(m_db, m_oturum.cariKodu, kalan, m_locale, &m_sepet);
        m_model->degistir(std::move(kalan));
        ozetGoster();
        yazildi = true;
    });
    return yazildi;
}

QString TfrmHizliSiparis::kalanMetni() const
{
    QStringList satirlar;
    for (const PadSatiri &p : m_model->satirlar()) {
        const QModelIndex i = m_model->index(int(&p - m_model->satirlar().constData()), HizliSiparisModel::Aciklama);
        satirlar << QStringList{p.girdi.kod, p.girdi.miktar, sonucMetni(p.karar.sonuc), i.data().toString()}.join(u'\t');
    }
    return satirlar.join(u'\n');
}
