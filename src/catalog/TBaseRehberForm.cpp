#include "TBaseRehberForm.h"

#include "Connection.h"
#include "DbError.h"
#include "ErrorHandler.h"
#include "Messages.h"
#include "Statement.h"

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::function<void(QAbstractItemView *)> g_excelAktar;

constexpr int panelGenisligi = 170;
constexpr int kenar = 8;
constexpr int enDarKolon = 40;

QDateTime tarihDegeri(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.metaType().id() != QMetaType::QString)
        return {};
    const QString t = v.toString();
    if (t.size() < 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-'))
        return {};
    for (const char *format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

QStandardItem *hucre(const QVariant &v)
{
    auto *item = new QStandardItem;
    if (v.isNull())
        return item;
    const QLocale locale;
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        item->setText(locale.toString(v.toDouble(), 'f', 2));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        item->setText(v.toString());
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    default:
        break;
    }
    const QDateTime d = tarihDegeri(v);
    if (d.isValid())
        item->setText(d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd.MM.yyyy"))
                                               : d.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    else
        item->setText(v.toString());
    // Columns are narrow; the whole text is a hover away.
    item->setToolTip(item->text());
    return item;
}

} // namespace

QList<int> sigdirilmisGenislikler(const QList<int> &istenen, int alan)
{
    int toplam = 0;
    for (int w : istenen)
        toplam += w;
    if (toplam <= alan || istenen.isEmpty())
        return istenen;
    // The narrow columns keep their whole content; only the widest are cut, all to one
    // width, so that the grid fits without a horizontal scroll bar.
    QList<int> sirali = istenen;
    std::sort(sirali.begin(), sirali.end());
    int kalan = alan;
    int tavan = 0;
    for (int i = 0; i < sirali.size(); ++i) {
        const int pay = kalan / int(sirali.size() - i);
        if (sirali[i] > pay) {
            tavan = pay;
            break;
        }
        kalan -= sirali[i];
    }
    QList<int> sonuc;
    for (int w : istenen)
        sonuc << qMin(w, qMax(tavan, enDarKolon));
    return sonuc;
}

void setRehberExcelAktar(std::function<void(QAbstractItemView *grid)> aktar)
{
    g_excelAktar = std::move(aktar);
}

TBaseRehberForm::TBaseRehberForm(Connection &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("TBaseRehberForm"));
    if (parent) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, parent->window()->palette().color(QPalette::Window));
        setPalette(pal);
    }

    m_solPanel = new QWidget(this);
    m_solPanel->setObjectName(QStringLiteral("pnlFiltre"));
    m_solPanel->setFixedWidth(panelGenisligi);
    m_btnBul = new QPushButton(QStringLiteral("Bul"), m_solPanel);
    m_btnBul->setObjectName(QStringLiteral("btnBul"));
    m_btnBul->setGeometry(kenar, 4, panelGenisligi - 2 * kenar, 30);
    m_btnBul->setAutoDefault(false);
    m_btnBul->setDefault(true);
    connect(m_btnBul, &QPushButton::clicked, this, &TBaseRehberForm::Bul);

    m_model = new QStandardItemModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdRehber"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->setSortingEnabled(false);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->installEventFilter(this);

    m_bosSonuc = new QLabel(QStringLiteral("Kayıt bulunamadı"), m_grid->viewport());
    m_bosSonuc->setObjectName(QStringLiteral("lblKayitYok"));
    m_bosSonuc->setAlignment(Qt::AlignCenter);
    QFont bos = m_bosSonuc->font();
    bos.setPointSize(bos.pointSize() + 2);
    bos.setBold(true);
    m_bosSonuc->setFont(bos);
    m_bosSonuc->setStyleSheet(QStringLiteral("QLabel { color: #5f6670; background: transparent; }"));
    m_bosSonuc->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bosSonuc->hide();
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, &TBaseRehberForm::Sec);

    auto *excel = new QAction(QStringLiteral("Excel'e Aktar"), m_grid);
    excel->setObjectName(QStringLiteral("mnuExcelAktar"));
    connect(excel, &QAction::triggered, this, [this] {
        if (g_excelAktar)
            g_excelAktar(m_grid);
    });
    m_grid->addAction(excel);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnTamam->setAutoDefault(false);
    m_btnTamam->setMinimumWidth(100);
    connect(m_btnTamam, &QPushButton::clicked, this, &TBaseRehberForm::Sec);
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    m_btnIptal->setAutoDefault(false);
    m_btnIptal->setMinimumWidth(100);
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto *ust = new QHBoxLayout;
    ust->setSpacing(kenar);
    ust->addWidget(m_solPanel);
    ust->addWidget(m_grid, 1);
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(m_btnTamam);
    alt->addWidget(m_btnIptal);
    auto *ana = new QVBoxLayout(this);
    ana->setContentsMargins(kenar, kenar, kenar, kenar);
    ana->addLayout(ust, 1);
    ana->addLayout(alt);
}

void TBaseRehberForm::Uygula(const TRehberTanim &tanim, const QStringList &sListKisit)
{
    setWindowTitle(tanim.Baslik);
    Sorgu = TRehberSorgu(tanim);
    Sorgu.KisitEkle(sListKisit);
    FocusControlName = tanim.FocusControlName;
    m_kolonlar = tanim.Kolonlar;

    QStringList basliklar;
    for (const TRehberKolon &k : tanim.Kolonlar) {
        filtreEkle(k);
        basliklar << k.Baslik;
    }
    m_model->setColumnCount(int(basliklar.size()));
    m_model->setHorizontalHeaderLabels(basliklar);
    // The given widths, but never narrower than the caption.
    for (int i = 0; i < tanim.Kolonlar.size(); ++i)
        m_grid->setColumnWidth(i, qMax(tanim.Kolonlar[i].Genislik, m_grid->horizontalHeader()->sectionSizeHint(i)));

    const int panelYuksekligi = 58 + 44 * qMax(m_filtreSayisi - 1, 0) + 22 + kenar;
    m_solPanel->setMinimumHeight(panelYuksekligi);
    // The designed width, but never wider than the screen: the grid scrolls instead, so the
    // buttons stay reachable at 1024 pixels.
    int genislik = tanim.Genislik;
    int yukseklik = qMax(480, panelYuksekligi + 60);
    if (const QScreen *ekran = screen()) {
        const QRect alan = ekran->availableGeometry();
        genislik = qMin(genislik, alan.width() - 20);
        yukseklik = qMin(yukseklik, alan.height() - 40);
    }
    resize(genislik, yukseklik);
}

QLineEdit *TBaseRehberForm::filtreEkle(const TRehberKolon &kolon)
{
    const int n = m_filtreSayisi++;
    auto *etiket = new QLabel(QStringLiteral("  ") + kolon.Baslik, m_solPanel);
    etiket->setObjectName(QStringLiteral("lbl") + kolon.Alan);
    etiket->setStyleSheet(QStringLiteral("QLabel { background-color: #7f7f7f; color: white; }"));
    etiket->setGeometry(kenar, 40 + 44 * n, panelGenisligi - 2 * kenar, 18);

    auto *kutu = new QLineEdit(m_solPanel);
    kutu->setObjectName(kolon.Alan);
    kutu->setGeometry(kenar, 58 + 44 * n, panelGenisligi - 2 * kenar, 22);
    etiket->setBuddy(kutu);
    m_filtreler << kutu;
    return kutu;
}

void TBaseRehberForm::Bul()
{
    QStringList metinler;
    for (const QLineEdit *kutu : std::as_const(m_filtreler))
        metinler << kutu->text();
    if (const int i = DenetimKarakterliFiltre(metinler); i >= 0) {
        showMessage(DenetimKarakteriMesaji(m_kolonlar.value(i).Baslik), MessageKind::Attention);
        m_filtreler[i]->setFocus();
        return;
    }

    ResultSet sonuc;
    try {
        Statement q(m_db, Sorgu.Sql(metinler));
        q.open();
        if (!q.hasColumn(Sorgu.ReturnField))
            throw DbError(QStringLiteral("%1: Alan bulunamadı.").arg(Sorgu.ReturnField));
        sonuc = q.result();
    } catch (...) {
        reportError(this, std::current_exception());
        return;
    }

    m_model->removeRows(0, m_model->rowCount());
    for (const QVariantList &satir : std::as_const(sonuc.rows)) {
        QList<QStandardItem *> hucreler;
        for (int c = 0; c < m_kolonlar.size(); ++c)
            hucreler << hucre(satir.value(c));
        int donen = -1;
        for (int c = 0; c < sonuc.columns.size(); ++c)
            if (sonuc.columns[c].compare(Sorgu.ReturnField, Qt::CaseInsensitive) == 0) {
                donen = c;
                break;
            }
        const QVariant anahtar = satir.value(donen);
        hucreler.first()->setData(anahtar.isNull() ? QString() : anahtar.toString(), Qt::UserRole);
        m_model->appendRow(hucreler);
    }
    m_sorguAcik = true;
    kolonlariSigdir();
    m_bosSonuc->setVisible(m_model->rowCount() == 0);
    m_bosSonuc->setGeometry(m_grid->viewport()->rect());
    m_grid->setFocus();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void TBaseRehberForm::Sec()
{
    if (!m_sorguAcik || m_model->rowCount() == 0)
        return;
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    ReturnValue = m_model->index(current.row(), 0).data(Qt::UserRole).toString();
    accept();
}

void TBaseRehberForm::kolonlariSigdir()
{
    QHeaderView *baslik = m_grid->horizontalHeader();
    QList<int> istenen;
    // Before the first query the given widths (or the captions) are what the columns want.
    for (int c = 0; c < m_model->columnCount(); ++c)
        istenen << (m_sorguAcik ? qMax(baslik->sectionSizeHint(c),
                                       static_cast<QAbstractItemView *>(m_grid)->sizeHintForColumn(c))
                                : m_grid->columnWidth(c));
    const int alan = m_grid->viewport()->width() - 2;
    const QList<int> genislikler = sigdirilmisGenislikler(istenen, alan);
    for (int c = 0; c < genislikler.size(); ++c)
        m_grid->setColumnWidth(c, genislikler[c]);
}

bool TBaseRehberForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        m_bosSonuc->setGeometry(m_grid->viewport()->rect());
    if (watched == m_grid) {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_btnBul->setDefault(false);
            break;
        case QEvent::FocusOut:
            m_btnBul->setDefault(true);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Sec();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TBaseRehberForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_sorguAcik)
        QTimer::singleShot(0, this, [this] {
            if (!m_sorguAcik)
                kolonlariSigdir();
        });
    if (QAction *excel = m_grid->findChild<QAction *>(QStringLiteral("mnuExcelAktar")))
        excel->setEnabled(bool(g_excelAktar));
    for (QLineEdit *kutu : std::as_const(m_filtreler))
        if (kutu->objectName() == FocusControlName) {
            kutu->setFocus();
            break;
        }
}
