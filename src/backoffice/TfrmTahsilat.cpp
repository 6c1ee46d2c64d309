#include "TfrmTahsilat.h"

#include "AramaGridDelegate.h"
#include "GridSunum.h"
#include "KorumaliKomut.h"
#include "ListeModeli.h"
#include "Messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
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
#include <QTableView>
#include <QVBoxLayout>

TfrmTahsilat::TfrmTahsilat(Connection &db, const QString &cariKod, const QString &cariAdi, const QDate &gun,
                           const QString &kaydeden, QWidget *parent)
    : QDialog(parent), m_db(db), m_cariKod(cariKod), m_gun(gun), m_kaydeden(kaydeden)
{
    setObjectName(QStringLiteral("frmTahsilat"));
    setWindowTitle(QStringLiteral("Ziyaret / Tahsilat Formu"));
    resize(820, 560);

    auto *kod = new QLineEdit(cariKod, this);
    kod->setObjectName(QStringLiteral("edtCariKodu"));
    kod->setReadOnly(true);
    auto *adi = new QLineEdit(cariAdi, this);
    adi->setObjectName(QStringLiteral("edtCariAdi"));
    adi->setReadOnly(true);
    adi->setCursorPosition(0);
    auto *yasTusu = new QPushButton(QStringLiteral("Yaşlandirma"), this);
    yasTusu->setObjectName(QStringLiteral("btnYaslandirma"));
    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Cari Kodu"), this));
    ust->addWidget(kod);
    ust->addWidget(new QLabel(QStringLiteral("Cari Adı"), this));
    ust->addWidget(adi, 1);
    ust->addWidget(yasTusu);

    m_tip = new QComboBox(this);
    m_tip->setObjectName(QStringLiteral("cmbTahsilatSekli"));
    m_tip->addItems(Tahsilat::sekiller());
    m_vade = new QDateEdit(QDate::currentDate(), this);
    m_vade->setObjectName(QStringLiteral("edtVade"));
    m_vade->setCalendarPopup(true);
    m_vade->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_miktar = new QLineEdit(this);
    m_miktar->setObjectName(QStringLiteral("edtTahsilatMiktari"));
    m_miktar->setAlignment(Qt::AlignRight);
    m_not = new QLineEdit(this);
    m_not->setObjectName(QStringLiteral("edtNotlar"));
    auto *ekleTusu = new QPushButton(QStringLiteral("Ekle"), this);
    ekleTusu->setObjectName(QStringLiteral("btnEkle"));
    auto *giris = new QGridLayout;
    const char *basliklar[] = {"Tahsilat Şekli", "Vade", "Tahsilat Miktarı", "Notlar"};
    for (int i = 0; i < 4; ++i)
        giris->addWidget(new QLabel(QString::fromUtf8(basliklar[i]), this), 0, i);
    giris->addWidget(m_tip, 1, 0);
    giris->addWidget(m_vade, 1, 1);
    giris->addWidget(m_miktar, 1, 2);
    giris->addWidget(m_not, 1, 3);
    giris->addWidget(ekleTusu, 1, 4);
    giris->setColumnStretch(3, 1);

    const QString tutar = QStringLiteral(",0.00;-,0.00");
    m_model = new ListeModeli({{QStringLiteral("TL_TAHSILATSEKLI"), QStringLiteral("Tahsilat Şekli")},
                               {QStringLiteral("TL_VADE"), QStringLiteral("Vadesi"), {}, true},
                               {QStringLiteral("TL_MIKTAR"), QStringLiteral("Tahsilat Miktari"), tutar},
                               {QStringLiteral("TL_NOT"), QStringLiteral("Notlar")}},
                              this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdTahsilat"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new AramaGridDelegate({}, m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        QAction *sil = menu.addAction(QStringLiteral("Kayıt Sil"));
        if (menu.exec(m_grid->viewport()->mapToGlobal(at)) == sil)
            korumali(this, [this] { kayitSil(m_grid->currentIndex().row()); });
    });

    auto *ziyaret = new QGroupBox(QStringLiteral("Ziyaret"), this);
    m_giris = new QDateTimeEdit(ziyaret);
    m_giris->setObjectName(QStringLiteral("edtGirisTarih"));
    m_giris->setReadOnly(true);
    m_giris->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_cikis = new QDateTimeEdit(ziyaret);
    m_cikis->setObjectName(QStringLiteral("edtCikisTarih"));
    m_cikis->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_ziyaretNotu = new QPlainTextEdit(ziyaret);
    m_ziyaretNotu->setObjectName(QStringLiteral("memZiyaretNotlar"));
    auto *zf = new QFormLayout(ziyaret);
    zf->addRow(QStringLiteral("Giriş Tarih"), m_giris);
    zf->addRow(QStringLiteral("Çıkış Tarih"), m_cikis);
    zf->addRow(QStringLiteral("Notlar"), m_ziyaretNotu);
    ziyaret->setMaximumWidth(300);

    auto *orta = new QHBoxLayout;
    orta->addWidget(m_grid, 1);
    orta->addWidget(ziyaret);

    auto *durum = new QHBoxLayout;
    const char *paneller[] = {"Ortalama Vade", "Toplam", "Belge Adedi"};
    for (int i = 0; i < 3; ++i) {
        durum->addWidget(new QLabel(QString::fromUtf8(paneller[i]), this));
        m_durum[i] = new QLabel(this);
        m_durum[i]->setObjectName(QStringLiteral("lblDurum%1").arg(i));
        m_durum[i]->setFrameShape(QFrame::StyledPanel);
        m_durum[i]->setMinimumWidth(110);
        durum->addWidget(m_durum[i]);
    }
    durum->addStretch(1);
    auto *tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    durum->addWidget(tamam);

    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addLayout(giris);
    duzen->addLayout(orta, 1);
    duzen->addLayout(durum);

    connect(m_tip, &QComboBox::currentIndexChanged, this, [this] { tipDegisti(); });
    connect(ekleTusu, &QPushButton::clicked, this, [this] { korumali(this, [this] { tahsilatEkle(); }); });
    connect(m_miktar, &QLineEdit::returnPressed, this, [this] { korumali(this, [this] { tahsilatEkle(); }); });
    connect(yasTusu, &QPushButton::clicked, this, [this] {
        if (yaslandirmaGoster)
            korumali(this, [this] { yaslandirmaGoster(m_cariKod); });
    });
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);

    m_ziyaret = Tahsilat::ziyaretOku(m_db, m_cariKod, m_gun, QDateTime::currentDateTime());
    m_giris->setDateTime(m_ziyaret.giris);
    m_cikis->setDateTime(m_ziyaret.cikis);
    m_ziyaretNotu->setPlainText(m_ziyaret.notlar);
    girisiSifirla();
    listeyiAc();
}

QString TfrmTahsilat::durum(int panel) const
{
    return m_durum[panel]->text();
}

void TfrmTahsilat::girisiSifirla()
{
    m_tip->setCurrentIndex(0);
    tipDegisti();
    m_miktar->setText(QStringLiteral("0"));
    m_not->clear();
    m_tip->setFocus();
}

void TfrmTahsilat::tipDegisti()
{
    // With no type chosen the due date is the user's to give, as for a cheque.
    const bool vadeli = m_tip->currentIndex() < 0 || Tahsilat::vadeliMi(m_tip->currentText());
    if (!vadeli)
        m_vade->setDate(QDate::currentDate());
    m_vade->setEnabled(vadeli);
}

void TfrmTahsilat::listeyiAc()
{
    const ResultSet liste = Tahsilat::gunun(m_db, m_cariKod, m_gun);
    m_model->doldur(liste);
    kolonlariSigdir(m_grid);
    if (m_model->rowCount() == 0) {
        for (QLabel *l : m_durum)
            l->clear();
        return;
    }
    double toplam = 0;
    for (int r = 0; r < m_model->rowCount(); ++r)
        toplam += m_model->alan(r, QStringLiteral("TL_MIKTAR")).toDouble();
    m_durum[0]->setText(Tahsilat::ortalamaVade(liste, QDate::currentDate()).toString(QStringLiteral("dd.MM.yyyy")));
    m_durum[1]->setText(sayiBicimle(toplam, QStringLiteral(",0.00;-,0.00")));
    m_durum[2]->setText(QString::number(m_model->rowCount()));
}

bool TfrmTahsilat::tahsilatEkle()
{
    const std::optional<double> miktar = Tahsilat::tutar(m_miktar->text());
    if (!miktar) {
        showMessage(QStringLiteral("Tahsilat miktarı sıfırdan büyük bir sayı olmalı."), MessageKind::Warning);
        m_miktar->setFocus();
        m_miktar->selectAll();
        return false;
    }
    Tahsilat::ekle(m_db, {m_cariKod, QDate::currentDate(), m_tip->currentText(), m_vade->date(), *miktar,
                          m_not->text(), m_kaydeden});
    girisiSifirla();
    listeyiAc();
    return true;
}

void TfrmTahsilat::kayitSil(int satir)
{
    if (m_model->rowCount() == 0 || satir < 0)
        return;
    if (!askQuestion(QStringLiteral("Kayıt silinecek eminmisiniz..")))
        return;
    Tahsilat::sil(m_db, m_model->alan(satir, QStringLiteral("TL_INCKEYNO")).toLongLong());
    listeyiAc();
}

void TfrmTahsilat::ziyaretiKapat()
{
    const bool degisti = m_cikis->dateTime() != m_ziyaret.cikis || m_ziyaretNotu->toPlainText() != m_ziyaret.notlar;
    m_ziyaret.cikis = m_cikis->dateTime();
    m_ziyaret.notlar = m_ziyaretNotu->toPlainText();
    if (m_ziyaret.yeni) {
        if (m_model->rowCount() == 0 && !askQuestion(QStringLiteral("Ziyaret kaydı oluşturulsun mu?")))
            return;
    } else if (!degisti) {
        return;
    }
    Tahsilat::ziyaretKaydet(m_db, m_ziyaret);
    m_ziyaret.yeni = false;
}

void TfrmTahsilat::done(int r)
{
    if (!m_kapandi) {
        m_kapandi = true;
        korumali(this, [this] { ziyaretiKapat(); });
    }
    QDialog::done(r);
}
