/*
 * A dialog that collects amounts with their due dates into the in-memory VadeHesabi and shows each
 * row with the running total, the day count and the average due date. Input moves through the
 * three line edits: the event filter turns Enter into a move to the next box, and leaving the
 * amount box or a result box calls tutarGirildi, which reads the amount and date, adds the row and
 * redraws the grid through goster. The base date box stays disabled except after "Baz Tarih
 * Değiştir" or "Temizle", and m_bazDuzenleniyor marks that state so that leaving the base box
 * applies the new date. goster rebuilds the whole model from m_hesap after every change and copies
 * the last row's figures into the result boxes.
 */
#include "TFrmVade.h"

#include "GridSunum.h"
#include "KutuGecisi.h"
#include "Messages.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kTarihBicimi = QStringLiteral("dd.MM.yyyy");
// The same amount pattern is used for the amount box, the Toplam column and the Toplam result box,
// so all three read alike.
const QString kTutarBicimi = QStringLiteral(",0.00;-,0.00");

QString tarih(const QDate &d)
{
    return d.toString(kTarihBicimi);
}

// Starts at today's date; the mask lets only digits into the day, month and year places, and
// vadeTarihiOku checks the date itself later.
QLineEdit *tarihKutusu(const QString &ad, QWidget *parent)
{
    auto *e = new QLineEdit(tarih(QDate::currentDate()), parent);
    e->setObjectName(ad);
    e->setInputMask(QStringLiteral("99.99.9999"));
    e->setMaximumWidth(110);
    return e;
}

// The box in front with its text selected: what the user types next replaces it.
void odakla(QLineEdit *e)
{
    e->setFocus();
    e->selectAll();
}

// Read-only and right-aligned; the event filter still watches these boxes, so leaving one of them
// runs tutarGirildi like leaving the amount box.
QLineEdit *sonucKutusu(const QString &ad, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(ad);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(140);
    return e;
}

} // namespace

TFrmVade::TFrmVade(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmVade"));
    setWindowTitle(QStringLiteral("Vade Tarihi Hesaplama"));
    resize(640, 480);

    m_baz = tarihKutusu(QStringLiteral("edtBazTarihi"), this);
    m_vade = tarihKutusu(QStringLiteral("edtVadeTarihi"), this);
    m_tutar = new QLineEdit(sayiBicimle(0, kTutarBicimi), this);
    m_tutar->setObjectName(QStringLiteral("edtTutar"));
    m_tutar->setAlignment(Qt::AlignRight);
    m_tutar->setMaximumWidth(140);
    m_toplam = sonucKutusu(QStringLiteral("edtToplam"), this);
    m_ortGun = sonucKutusu(QStringLiteral("edtOrtGun"), this);
    m_ortVade = sonucKutusu(QStringLiteral("edtOrtVade"), this);

    m_bazDegistir = new QPushButton(QStringLiteral("Baz Tarih Değiştir"), this);
    m_bazDegistir->setObjectName(QStringLiteral("btnBazTarihDegistir"));
    auto *temizleBtn = new QPushButton(QStringLiteral("Temizle"), this);
    temizleBtn->setObjectName(QStringLiteral("btnTemizle"));
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    // With auto-default off, no button becomes the dialog's default, so Enter in a box is left to
    // the event filter, which moves the focus instead of clicking a button.
    for (QPushButton *b : {m_bazDegistir, temizleBtn, kapat})
        b->setAutoDefault(false);

    auto *giris = new QFormLayout;
    giris->addRow(QStringLiteral("Baz Tarihi"), m_baz);
    giris->addRow(QStringLiteral("Vade Tarihi"), m_vade);
    giris->addRow(QStringLiteral("Tutar"), m_tutar);
    auto *sonuc = new QFormLayout;
    sonuc->addRow(QStringLiteral("Toplam"), m_toplam);
    sonuc->addRow(QStringLiteral("Ort. Gün"), m_ortGun);
    sonuc->addRow(QStringLiteral("Ort Vade"), m_ortVade);
    auto *tuslar = new QVBoxLayout;
    tuslar->addWidget(m_bazDegistir);
    tuslar->addWidget(temizleBtn);
    tuslar->addWidget(kapat);
    tuslar->addStretch(1);
    auto *ust = new QHBoxLayout;
    ust->addLayout(giris);
    ust->addSpacing(16);
    ust->addLayout(sonuc);
    ust->addStretch(1);
    ust->addLayout(tuslar);

    // The five columns follow the order of the items goster builds for each row.
    m_model = new QStandardItemModel(0, 5, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Vade Tarihi"), QStringLiteral("Tutar"), QStringLiteral("Toplam"),
                                        QStringLiteral("Gün"), QStringLiteral("Adat Tarihi")});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdVade"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The model row number is passed straight to satirSil as the calculation's row index; this
    // holds because goster appends the rows in the order of satirlar().
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(m_grid);
        QAction *sil = menu.addAction(QStringLiteral("Satır Sil"));
        sil->setEnabled(m_grid->currentIndex().isValid());
        connect(sil, &QAction::triggered, this, [this] { satirSil(m_grid->currentIndex().row()); });
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });

    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addWidget(m_grid, 1);

    // Enter follows this order through focusNextChild: base date, due date, amount.
    setTabOrder(m_baz, m_vade);
    setTabOrder(m_vade, m_tutar);
    for (QLineEdit *e : {m_baz, m_vade, m_tutar, m_toplam, m_ortGun, m_ortVade})
        e->installEventFilter(this);
    connect(m_bazDegistir, &QPushButton::clicked, this, &TFrmVade::bazTarihDegistir);
    connect(temizleBtn, &QPushButton::clicked, this, &TFrmVade::temizle);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);

    m_toplam->setText(sayiBicimle(0, kTutarBicimi));
    m_ortGun->setText(sayiBicimle(0, QStringLiteral(",0;-,0")));
    m_ortVade->setText(tarih(m_hesap.baz()));
    // The base date can only be typed after "Baz Tarih Değiştir"; a new entry starts at the due
    // date.
    m_baz->setEnabled(false);
    m_vade->setFocus();
}

// Any name other than "Toplam" or "Ort. Gün" returns the average due date box.
QString TFrmVade::sonucMetni(const QString &kutu) const
{
    if (kutu == QStringLiteral("Toplam"))
        return m_toplam->text();
    if (kutu == QStringLiteral("Ort. Gün"))
        return m_ortGun->text();
    return m_ortVade->text();
}

bool TFrmVade::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes Enter, so the box itself never handles it.
    if (enterBasildi(event)) {
        focusNextChild();
        return true;
    }
    // A message box taking the focus is not the user leaving the box.
    if (kullaniciAyrildi(event)) {
        // Leaving a result box also runs tutarGirildi; with the amount back at 0 this adds nothing
        // and only resets the boxes and returns the focus to the due date.
        if (watched == m_tutar || watched == m_toplam || watched == m_ortGun)
            tutarGirildi();
        else if (watched == m_baz && m_bazDuzenleniyor)
            bazTarihGirildi();
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmVade::sonuclariYaz(const VadeSatiri &s)
{
    m_toplam->setText(sayiBicimle(s.toplam, kTutarBicimi));
    m_ortGun->setText(sayiBicimle(s.gun, QStringLiteral(",0;-,0")));
    m_ortVade->setText(tarih(s.ortVade));
}

void TFrmVade::goster()
{
    // Rows are cleared and rebuilt from m_hesap, so the grid never keeps a deleted row.
    m_model->setRowCount(0);
    for (const VadeSatiri &s : m_hesap.satirlar()) {
        QList<QStandardItem *> r;
        r << new QStandardItem(tarih(s.vade)) << new QStandardItem(sayiBicimle(s.tutar, kTutarBicimi))
          << new QStandardItem(sayiBicimle(s.toplam, kTutarBicimi)) << new QStandardItem(QString::number(s.gun))
          << new QStandardItem(tarih(s.ortVade));
        for (int i = 1; i <= 3; ++i)
            r[i]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Column 0 also carries the row's number from the calculation under Qt::UserRole.
        r[0]->setData(s.no, Qt::UserRole);
        m_model->appendRow(r);
    }
    // Without rows the result boxes keep their previous text.
    if (m_hesap.son())
        sonuclariYaz(*m_hesap.son());
}

bool TFrmVade::tutarGirildi()
{
    // The amount is checked first; a bad amount keeps the focus in the amount box.
    const VadeGirdisi tutar = vadeTutariOku(m_tutar->text());
    if (!tutar.hata.isEmpty()) {
        showMessage(tutar.hata, MessageKind::Warning);
        odakla(m_tutar);
        return false;
    }
    bool eklendi = false;
    // An amount of 0, the box's reset value, adds nothing, and then the due date is not read, so a
    // bad date goes unreported.
    if (tutar.tutar > 0) {
        const VadeGirdisi vade = vadeTarihiOku(m_vade->text());
        if (!vade.hata.isEmpty()) {
            showMessage(vade.hata, MessageKind::Warning);
            odakla(m_vade);
            return false;
        }
        eklendi = m_hesap.ekle(vade.tarih, tutar.tutar);
        goster();
    }
    // Any accepted entry closes the base date box again and ends a pending base change.
    m_baz->setEnabled(false);
    m_bazDuzenleniyor = false;
    m_vade->setText(tarih(QDate::currentDate()));
    m_tutar->setText(sayiBicimle(0, kTutarBicimi));
    odakla(m_vade);
    return eklendi;
}

void TFrmVade::bazTarihDegistir()
{
    m_baz->setEnabled(true);
    m_bazDuzenleniyor = true;
    odakla(m_baz);
}

bool TFrmVade::bazTarihGirildi()
{
    // The base date is parsed the same way as a due date; a bad one keeps the focus in the base
    // box.
    const VadeGirdisi baz = vadeTarihiOku(m_baz->text());
    if (!baz.hata.isEmpty()) {
        showMessage(baz.hata, MessageKind::Warning);
        odakla(m_baz);
        return false;
    }
    // The flag is cleared before the focus moves off the base box, so the leave event this raises
    // does not run bazTarihGirildi a second time; the box is disabled only after the focus is on
    // the due date.
    m_bazDuzenleniyor = false;
    m_hesap.bazDegistir(baz.tarih);
    odakla(m_vade);
    m_baz->setEnabled(false);
    goster();
    return true;
}

void TFrmVade::satirSil(int row)
{
    // Out-of-range rows, including -1 when the grid has no current row, are ignored.
    if (row < 0 || row >= m_hesap.satirlar().size())
        return;
    m_hesap.sil(row);
    goster();
}

void TFrmVade::temizle()
{
    m_hesap.temizle();
    goster();
    m_vade->setText(tarih(QDate::currentDate()));
    m_tutar->setText(sayiBicimle(0, kTutarBicimi));
    m_toplam->setText(sayiBicimle(0, kTutarBicimi));
    m_ortGun->setText(sayiBicimle(0, QStringLiteral(",0;-,0")));
    m_ortVade->setText(tarih(QDate::currentDate()));
    // Unlike the constructor, clearing opens the base date box for editing and puts the focus
    // there.
    m_baz->setEnabled(true);
    m_bazDuzenleniyor = true;
    odakla(m_baz);
}
