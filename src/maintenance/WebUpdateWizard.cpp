#include "WebUpdateWizard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kHosgeldin = QStringLiteral("Mevcut uygulama güncelleştirmelerini\n kontrol etmek için Başlat'a basın");
const QString kYenidenNotu = QStringLiteral("Güncelleştirilmiş uygulamayı yeniden\nbaşlatmak için Yeniden Başlat'a basın");

QString boyutMetni(qint64 bayt)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).formattedDataSize(bayt);
}

QPushButton *dugme(const char *ad, const QString &metin, QWidget *parent)
{
    auto *b = new QPushButton(metin, parent);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAutoDefault(true);
    return b;
}

} // namespace

void programiYenidenBaslat()
{
    // The shell waits for this process to end, so the single-instance check lets the new one in.
    QStringList args = {QStringLiteral("-c"),
                        QStringLiteral("while kill -0 \"$0\" 2>/dev/null; do sleep 0.2; done; exec \"$@\""),
                        QString::number(QCoreApplication::applicationPid()), QCoreApplication::applicationFilePath()};
    args += QCoreApplication::arguments().mid(1);
    QProcess::startDetached(QStringLiteral("/bin/sh"), args);
}

WebUpdateWizard::WebUpdateWizard(GuncellemeKiti kit, QWidget *parent)
    : QDialog(parent), m_kit(std::move(kit)), m_vazgec(std::make_shared<std::atomic_bool>(false))
{
    setObjectName(QStringLiteral("WebUpdateWizard"));
    setWindowTitle(QStringLiteral("Program Güncelleme"));
    yenidenBaslat = programiYenidenBaslat;

    auto *ana = new QVBoxLayout(this);
    m_lblDurum = new QLabel(this);
    m_lblDurum->setObjectName(QStringLiteral("lblDurum"));
    QFont kalin = m_lblDurum->font();
    kalin.setBold(true);
    kalin.setPointSizeF(kalin.pointSizeF() * 1.15);
    m_lblDurum->setFont(kalin);
    m_lblDurum->setWordWrap(true);
    m_lblAyrinti = new QLabel(this);
    m_lblAyrinti->setObjectName(QStringLiteral("lblAyrinti"));
    m_lblAyrinti->setWordWrap(true);
    m_lblAyrinti->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ana->addWidget(m_lblDurum);
    ana->addWidget(m_lblAyrinti);

    m_sayfalar = new QStackedWidget(this);
    ana->addWidget(m_sayfalar, 1);

    // Welcome.
    m_pgHosgeldin = new QWidget(m_sayfalar);
    {
        auto *l = new QVBoxLayout(m_pgHosgeldin);
        auto *metin = new QLabel(kHosgeldin, m_pgHosgeldin);
        metin->setObjectName(QStringLiteral("lblHosgeldin"));
        l->addStretch();
        l->addWidget(metin);
        l->addStretch();
    }
    // The versions and what is new.
    m_pgSurum = new QWidget(m_sayfalar);
    {
        auto *l = new QVBoxLayout(m_pgSurum);
        auto *form = new QFormLayout;
        m_lblGecerliSurum = new QLabel(m_pgSurum);
        m_lblGecerliSurum->setObjectName(QStringLiteral("lblGecerliSurum"));
        m_lblYeniSurum = new QLabel(m_pgSurum);
        m_lblYeniSurum->setObjectName(QStringLiteral("lblYeniSurum"));
        form->addRow(QStringLiteral("Geçerli sürüm"), m_lblGecerliSurum);
        form->addRow(QStringLiteral("Yeni sürüm"), m_lblYeniSurum);
        l->addLayout(form);
        auto *grp = new QGroupBox(QStringLiteral("Neler Yeni"), m_pgSurum);
        auto *gl = new QVBoxLayout(grp);
        m_memNelerYeni = new QPlainTextEdit(grp);
        m_memNelerYeni->setObjectName(QStringLiteral("memNelerYeni"));
        m_memNelerYeni->setReadOnly(true);
        gl->addWidget(m_memNelerYeni);
        l->addWidget(grp, 1);
    }
    // The files.
    m_pgDosyalar = new QWidget(m_sayfalar);
    {
        auto *l = new QVBoxLayout(m_pgDosyalar);
        auto *g1 = new QGroupBox(QStringLiteral("Mevcut uygulama bileşenleri"), m_pgDosyalar);
        auto *l1 = new QVBoxLayout(g1);
        m_lstMevcut = new QListWidget(g1);
        m_lstMevcut->setObjectName(QStringLiteral("lstMevcut"));
        l1->addWidget(m_lstMevcut);
        auto *g2 = new QGroupBox(QStringLiteral("Yüklenecek dosyalar"), m_pgDosyalar);
        auto *l2 = new QVBoxLayout(g2);
        m_lstYuklenecek = new QListWidget(g2);
        m_lstYuklenecek->setObjectName(QStringLiteral("lstYuklenecek"));
        l2->addWidget(m_lstYuklenecek);
        l->addWidget(g1, 1);
        l->addWidget(g2, 1);
    }
    // The download.
    m_pgYukleme = new QWidget(m_sayfalar);
    {
        auto *l = new QVBoxLayout(m_pgYukleme);
        m_lblDosya = new QLabel(m_pgYukleme);
        m_lblDosya->setObjectName(QStringLiteral("lblDosya"));
        m_pbDosya = new QProgressBar(m_pgYukleme);
        m_pbDosya->setObjectName(QStringLiteral("pbDosya"));
        m_pbToplam = new QProgressBar(m_pgYukleme);
        m_pbToplam->setObjectName(QStringLiteral("pbToplam"));
        for (QProgressBar *p : {m_pbDosya, m_pbToplam}) {
            p->setRange(0, 1000);
            p->setValue(0);
            p->setFormat(QStringLiteral("%p%"));
        }
        l->addWidget(new QLabel(QStringLiteral("Geçerli dosya ilerlemesi"), m_pgYukleme));
        l->addWidget(m_lblDosya);
        l->addWidget(m_pbDosya);
        l->addSpacing(12);
        l->addWidget(new QLabel(QStringLiteral("Toplam dosya ilerlemesi"), m_pgYukleme));
        l->addWidget(m_pbToplam);
        l->addSpacing(12);
        m_lblTamamlandi = new QLabel(kYenidenNotu, m_pgYukleme);
        m_lblTamamlandi->setObjectName(QStringLiteral("lblYenidenBaslat"));
        m_lblTamamlandi->hide();
        l->addWidget(m_lblTamamlandi);
        l->addStretch();
    }
    for (QWidget *w : {m_pgHosgeldin, m_pgSurum, m_pgDosyalar, m_pgYukleme})
        m_sayfalar->addWidget(w);

    auto *alt = new QHBoxLayout;
    m_btnBaslat = dugme("btnBaslat", QStringLiteral("Başlat"), this);
    m_btnSonraki = dugme("btnSonraki", QStringLiteral("Sonraki"), this);
    m_btnGuncellemeleriAl = dugme("btnGuncellemeleriAl", QStringLiteral("Güncellemeleri Al"), this);
    m_btnYenidenBaslat = dugme("btnYenidenBaslat", QStringLiteral("Yeniden Başlat"), this);
    m_btnVazgec = dugme("btnVazgec", QStringLiteral("Vazgeç"), this);
    m_btnCikis = dugme("btnCikis", QStringLiteral("Çıkış"), this);
    alt->addStretch();
    for (QPushButton *b : {m_btnBaslat, m_btnSonraki, m_btnGuncellemeleriAl, m_btnYenidenBaslat, m_btnVazgec, m_btnCikis})
        alt->addWidget(b);
    ana->addLayout(alt);

    connect(m_btnBaslat, &QPushButton::clicked, this, &WebUpdateWizard::baslat);
    connect(m_btnSonraki, &QPushButton::clicked, this, &WebUpdateWizard::sonraki);
    connect(m_btnGuncellemeleriAl, &QPushButton::clicked, this, &WebUpdateWizard::guncellemeleriAl);
    connect(m_btnYenidenBaslat, &QPushButton::clicked, this, &WebUpdateWizard::yenidenBaslatTikla);
    connect(m_btnVazgec, &QPushButton::clicked, this, &WebUpdateWizard::reject);
    connect(m_btnCikis, &QPushButton::clicked, this, &WebUpdateWizard::reject);

    m_sayfalar->setCurrentWidget(m_pgHosgeldin);
    dugmeler({m_btnBaslat, m_btnCikis}, m_btnBaslat);
    resize(580, 460);
}

WebUpdateWizard::~WebUpdateWizard()
{
    m_vazgec->store(true);
    isciBekle();
}

QString WebUpdateWizard::durum() const
{
    return m_lblDurum->text();
}

void WebUpdateWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_basladi) {
        m_basladi = true;
        QTimer::singleShot(0, this, &WebUpdateWizard::baslat);
    }
}

void WebUpdateWizard::durumYaz(const QString &metin, const QString &ayrinti)
{
    m_lblDurum->setText(metin);
    m_lblAyrinti->setText(ayrinti);
    m_lblAyrinti->setVisible(!ayrinti.isEmpty());
}

void WebUpdateWizard::dugmeler(std::initializer_list<QPushButton *> gorunen, QPushButton *varsayilan)
{
    for (QPushButton *b : {m_btnBaslat, m_btnSonraki, m_btnGuncellemeleriAl, m_btnYenidenBaslat, m_btnVazgec, m_btnCikis}) {
        b->setVisible(std::find(gorunen.begin(), gorunen.end(), b) != gorunen.end());
        b->setDefault(b == varsayilan);
    }
    if (varsayilan)
        varsayilan->setFocus();
}

void WebUpdateWizard::isciCalistir(std::function<void()> is)
{
    isciBekle();
    m_isci = QThread::create(std::move(is));
    connect(m_isci, &QThread::finished, m_isci, &QObject::deleteLater);
    m_isci->start();
}

void WebUpdateWizard::isciBekle()
{
    if (m_isci && m_isci->isRunning())
        m_isci->wait();
}

void WebUpdateWizard::reject()
{
    // The files are already replaced: the old program must not go on running.
    if (m_guncellendi) {
        yenidenBaslatTikla();
        return;
    }
    // A running download is called off and rolls itself back before the window goes.
    m_vazgec->store(true);
    isciBekle();
    QDialog::reject();
}

void WebUpdateWizard::baslat()
{
    if (m_isci && m_isci->isRunning())
        return;
    m_sayfalar->setCurrentWidget(m_pgHosgeldin);
    durumYaz(QStringLiteral("Sunucu kontrol ediliyor..."));
    dugmeler({m_btnVazgec}, m_btnVazgec);
    const GuncellemeKiti kit = m_kit;
    const std::shared_ptr<std::atomic_bool> vazgec = m_vazgec;
    isciCalistir([this, kit, vazgec] {
        KontrolDosyasi kontrol;
        const GuncellemeKiti::Sonuc sonuc = kit.kontrolEt(kontrol, vazgec.get());
        QMetaObject::invokeMethod(this, [this, sonuc, kontrol] { kontrolBitti(sonuc, kontrol); }, Qt::QueuedConnection);
    });
}

void WebUpdateWizard::kontrolBitti(GuncellemeKiti::Sonuc sonuc, KontrolDosyasi kontrol)
{
    if (!sonuc.ok()) {
        if (sonuc.hata == GuncellemeKiti::Hata::Baglanti)
            durumYaz(QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı"), sonuc.mesaj);
        else
            durumYaz(QStringLiteral("Sunucu da hiç bir güncelleme bulunamadı.."), sonuc.mesaj);
        // Başlat tries again.
        dugmeler({m_btnBaslat, m_btnCikis}, m_btnCikis);
        return;
    }
    m_kontrol = kontrol;
    m_lblGecerliSurum->setText(m_kit.programSurumu());
    m_lblYeniSurum->setText(kontrol.surum + QStringLiteral("  (") + kontrol.tarih.toString(QStringLiteral("dd/MM/yyyy"))
                            + QLatin1Char(')'));
    m_memNelerYeni->setPlainText(kontrol.yenilikler.join(QLatin1Char('\n')));
    m_sayfalar->setCurrentWidget(m_pgSurum);
    if (surumDahaYeni(kontrol.surum, m_kit.programSurumu())) {
        durumYaz(QStringLiteral("Yeni sürümü bulundu"), QStringLiteral("Yeni sürüm mevcut."));
        dugmeler({m_btnSonraki, m_btnVazgec}, m_btnSonraki);
    } else {
        durumYaz(QStringLiteral("Yeni sürüm mevcut değil."));
        dugmeler({m_btnCikis}, m_btnCikis);
    }
}

void WebUpdateWizard::sonraki()
{
    m_lstMevcut->clear();
    m_lstYuklenecek->clear();
    const QDir program(m_kit.programKlasoru());
    for (const GuncellemeDosyasi &d : std::as_const(m_kontrol.dosyalar)) {
        const QFileInfo fi(program.filePath(d.ad));
        if (fi.isFile())
            m_lstMevcut->addItem(QStringLiteral("%1   %2").arg(d.ad, boyutMetni(fi.size())));
    }
    m_yuklenecek = m_kit.yuklenecekler(m_kontrol);
    for (const GuncellemeDosyasi &d : std::as_const(m_yuklenecek))
        m_lstYuklenecek->addItem(QStringLiteral("%1   %2").arg(d.ad, boyutMetni(d.boyut)));
    m_sayfalar->setCurrentWidget(m_pgDosyalar);
    if (m_yuklenecek.isEmpty()) {
        durumYaz(QStringLiteral("Güncelleştirme için dosya bulunamadı."));
        dugmeler({m_btnCikis}, m_btnCikis);
    } else {
        durumYaz(QStringLiteral("Yeni sürüm") + QStringLiteral(" ") + m_kontrol.surum);
        dugmeler({m_btnGuncellemeleriAl, m_btnVazgec}, m_btnGuncellemeleriAl);
    }
}

void WebUpdateWizard::guncellemeleriAl()
{
    m_sayfalar->setCurrentWidget(m_pgYukleme);
    durumYaz(QStringLiteral("Güncellemeleri Al"));
    dugmeler({m_btnVazgec}, m_btnVazgec);
    m_pbDosya->setValue(0);
    m_pbToplam->setValue(0);
    const GuncellemeKiti kit = m_kit;
    const QList<GuncellemeDosyasi> dosyalar = m_yuklenecek;
    const std::shared_ptr<std::atomic_bool> vazgec = m_vazgec;
    isciCalistir([this, kit, dosyalar, vazgec] {
        // The window hears of progress at most every 50 ms, and of every file's end.
        QElapsedTimer son;
        son.start();
        int sonDosya = -1;
        const auto ilerle = [&](int i, qint64 dg, qint64 db, qint64 tg, qint64 t) {
            if (i == sonDosya && dg < db && son.elapsed() < 50)
                return;
            sonDosya = i;
            son.restart();
            QMetaObject::invokeMethod(this, [=, this] { ilerleme(i, dg, db, tg, t); }, Qt::QueuedConnection);
        };
        const GuncellemeKiti::Sonuc sonuc = kit.guncelle(dosyalar, ilerle, vazgec.get());
        QMetaObject::invokeMethod(this, [this, sonuc] { guncellemeBitti(sonuc); }, Qt::QueuedConnection);
    });
}

void WebUpdateWizard::ilerleme(int dosya, qint64 dosyaGelen, qint64 dosyaBoyut, qint64 toplamGelen, qint64 toplam)
{
    if (dosya >= 0 && dosya < m_yuklenecek.size())
        m_lblDosya->setText(QStringLiteral("%1 (%2 / %3)")
                                .arg(m_yuklenecek[dosya].ad)
                                .arg(dosya + 1)
                                .arg(m_yuklenecek.size()));
    m_pbDosya->setValue(dosyaBoyut > 0 ? int(dosyaGelen * 1000 / dosyaBoyut) : 1000);
    m_pbToplam->setValue(toplam > 0 ? int(toplamGelen * 1000 / toplam) : 1000);
}

void WebUpdateWizard::guncellemeBitti(GuncellemeKiti::Sonuc sonuc)
{
    if (!sonuc.ok()) {
        durumYaz(QStringLiteral("Güncelleme yüklemesi yapılamadı"), sonuc.mesaj);
        dugmeler({m_btnCikis}, m_btnCikis);
        return;
    }
    m_guncellendi = true;
    m_pbDosya->setValue(1000);
    m_pbToplam->setValue(1000);
    durumYaz(QStringLiteral("Güncelleme tamamlandı ..."));
    m_lblTamamlandi->show();
    dugmeler({m_btnYenidenBaslat}, m_btnYenidenBaslat);
}

void WebUpdateWizard::yenidenBaslatTikla()
{
    if (yenidenBaslat)
        yenidenBaslat();
    accept();
}
