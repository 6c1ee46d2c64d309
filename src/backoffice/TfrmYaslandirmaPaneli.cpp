#include "TfrmYaslandirmaPaneli.h"

#include "AramaGridDelegate.h"
#include "CubukGrafik.h"
#include "GridSunum.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Yaslandirma.h"

#include <QColor>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Rows whose KirmiziMi is set are drawn red.
class KirmiziSatirlar : public ListeModeli
{
public:
    using ListeModeli::ListeModeli;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid()) {
            try {
                if (alan(index.row(), QStringLiteral("KirmiziMi")).toBool())
                    return QColor(255, 119, 119);
            } catch (const std::exception &e) {
                showMessage(QStringLiteral("hata ") + QString::fromUtf8(e.what()), MessageKind::Warning);
            }
        }
        return ListeModeli::data(index, role);
    }
};

QLineEdit *kutu(QWidget *parent, const char *ad)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(true);
    return e;
}

} // namespace

QList<double> aralikToplamlari(const ListeModeli &model, const QString &tutarAlani, const QString &gunAlani)
{
    static const int sinir[6][2] = {{-60, 0}, {1, 15}, {16, 30}, {31, 45}, {46, 90}, {91, 360}};
    QList<double> t(6, 0.0);
    for (int r = 0; r < model.rowCount(); ++r) {
        const int gun = model.alan(r, gunAlani).toInt();
        for (int i = 0; i < 6; ++i)
            if (gun >= sinir[i][0] && gun <= sinir[i][1])
                t[i] += model.alan(r, tutarAlani).toDouble();
    }
    return t;
}

TfrmYaslandirmaPaneli::TfrmYaslandirmaPaneli(Connection &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmYaslandirmaPaneli"));
    auto *baslik = new QLabel(QStringLiteral("VADESİ GELEN FATURALARINIZ BİLGİNİZE SUNULMAK ÜZERE KIRMIZI İLE "
                                             "RENKLENDİRİLMİŞTİR."),
                              this);
    baslik->setObjectName(QStringLiteral("lblYaslandirmaBaslik"));
    baslik->setWordWrap(true);
    baslik->setStyleSheet(QStringLiteral("font-weight: bold; color: #b00000;"));

    auto *kart = new QGridLayout;
    const struct {
        const char *etiket, *ad;
        int satir, sutun;
    } alanlar[] = {{"Kod:", "edtKod", 0, 0},          {"Ünvanı :", "edtUnvan", 1, 0},
                   {"Adres :", "edtAdres", 2, 0},      {"İl / İlçe", "edtIlIlce", 3, 0},
                   {"Telefon :", "edtTelefon", 4, 0},  {"MKÖ:", "edtMko", 0, 2},
                   {"OPS:", "edtOps", 1, 2},           {"SCL:", "edtScl", 2, 2},
                   {"NOT:", "edtNot", 3, 2},           {"Toplam Gecikme Günü", "edtGecikmeGun", 0, 4},
                   {"Kabuledilebilir Gecikme Günü :", "edtOdemeVade", 1, 4},
                   {"Vade Kontrol  :", "edtVadeKontrol", 2, 4}};
    for (const auto &a : alanlar) {
        kart->addWidget(new QLabel(QString::fromUtf8(a.etiket), this), a.satir, a.sutun);
        kart->addWidget(kutu(this, a.ad), a.satir, a.sutun + 1);
    }
    kart->setColumnStretch(1, 3);
    kart->setColumnStretch(3, 2);
    kart->setColumnStretch(5, 2);

    const QString tutar = QStringLiteral(",0.00;-,0.00");
    m_model = new KirmiziSatirlar({{QStringLiteral("tarih"), QStringLiteral("Tarih"), {}, true},
                                   {QStringLiteral("fisno"), QStringLiteral("Fiş No")},
                                   {QStringLiteral("aciklama"), QStringLiteral("Açıklama")},
                                   {QStringLiteral("vade"), QStringLiteral("Vade Tarihi"), {}, true},
                                   {QStringLiteral("tutar"), QStringLiteral("Tutar"), tutar},
                                   {QStringLiteral("gun"), QStringLiteral("Gün")},
                                   {QStringLiteral("TOPLAM"), QStringLiteral("Bakiye"), tutar},
                                   {QStringLiteral("ORTALAMA"), QStringLiteral("Ortalama"), tutar},
                                   {QStringLiteral("KirmiziMi"), QStringLiteral("KirmiziMi")}},
                                  this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdYaslandirma"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setItemDelegate(new AramaGridDelegate({}, m_grid));
    m_grid->setColumnHidden(8, true);
    m_altToplam = new QLabel(this);
    m_altToplam->setObjectName(QStringLiteral("lblYaslandirmaToplam"));
    m_grafik = new CubukGrafik(QStringLiteral("Yaşa göre borç"), this);
    m_grafik->setObjectName(QStringLiteral("grfYaslandirma"));
    m_grafik->setMaximumHeight(200);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(baslik);
    duzen->addLayout(kart);
    duzen->addWidget(m_grid, 1);
    duzen->addWidget(m_altToplam, 0, Qt::AlignRight);
    duzen->addWidget(m_grafik);
}

QString TfrmYaslandirmaPaneli::alan(const QString &ad) const
{
    const auto *e = findChild<QLineEdit *>(ad);
    return e ? e->text() : QString();
}

QString TfrmYaslandirmaPaneli::altToplam() const
{
    return m_altToplam->text();
}

bool TfrmYaslandirmaPaneli::doldur(const QString &cariKod)
{
    const Yaslandirma::Sonuc s = Yaslandirma::getir(m_db, cariKod, true);
    if (s.satirlar.rows.isEmpty())
        return false;
    const auto yaz = [this](const char *ad, const QString &metin) {
        if (auto *e = findChild<QLineEdit *>(QLatin1String(ad))) {
            e->setText(metin);
            e->setCursorPosition(0);
        }
    };
    if (!s.hata.isEmpty())
        showMessage(QStringLiteral("Hata : ") + s.hata, MessageKind::Attention);
    yaz("edtKod", cariKod);
    yaz("edtUnvan", s.isim);
    yaz("edtAdres", s.adres);
    yaz("edtIlIlce", s.il + QStringLiteral(" / ") + s.ilce);
    yaz("edtTelefon", s.tel);
    yaz("edtMko", s.kull6);
    yaz("edtOps", s.kull2);
    yaz("edtScl", s.kull3);
    yaz("edtNot", s.kull4);
    yaz("edtGecikmeGun", QString::number(s.gecikmeGun));
    yaz("edtOdemeVade", s.odemeVade.toString(QStringLiteral("dd.MM.yyyy")));
    yaz("edtVadeKontrol", s.kull8 + QLatin1Char(' ') + sayiBicimle(s.kull8n, QStringLiteral(",0.00;-,0.00")));
    m_model->doldur(s.satirlar);
    kolonlariSigdir(m_grid);
    double toplam = 0;
    int telafi = 0;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        toplam += m_model->alan(r, QStringLiteral("tutar")).toDouble();
        telafi = std::max(telafi, m_model->alan(r, QStringLiteral("telafi")).toInt());
    }
    m_altToplam->setText(QStringLiteral("Toplam: %1    Gün: %2")
                             .arg(sayiBicimle(toplam, QStringLiteral("#,###.##")))
                             .arg(telafi));
    m_grafik->doldur(Yaslandirma::araliklar(), aralikToplamlari(*m_model, QStringLiteral("tutar"), QStringLiteral("gun")));
    return m_model->alan(0, QStringLiteral("KirmiziMi")).toBool();
}
