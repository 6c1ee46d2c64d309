/*
 * Builds a fixed dialog that lists keyboard shortcuts as bold key names beside their actions, in a
 * grid inside a group box, with one "Tamam" button that accepts. Each call of the helper writes
 * one key/action column pair from row 0 down, so the salesman pair sits beside the general pair
 * rather than below it.
 */
#include "TfrmTusBilgi.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Tus {
    const char *tus;
    const char *islem;
};

// Each entry puts the key in grid column sutun and the action in sutun + 1, so the calls for 0 and
// 2 fill columns 0 to 3 without overlap.
void sutunEkle(QGridLayout *izgara, int sutun, std::initializer_list<Tus> tuslar)
{
    int satir = 0;
    for (const Tus &t : tuslar) {
        auto *tus = new QLabel(QString::fromUtf8(t.tus));
        QFont f = tus->font();
        f.setBold(true);
        tus->setFont(f);
        izgara->addWidget(tus, satir, sutun);
        izgara->addWidget(new QLabel(QString::fromUtf8(t.islem)), satir, sutun + 1);
        ++satir;
    }
}

} // namespace

TfrmTusBilgi::TfrmTusBilgi(bool plasiyer, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmTusBilgi"));
    setWindowTitle(QStringLiteral("Tuş Bilgisi"));

    auto *grup = new QGroupBox(QStringLiteral("Kısa Yollar"), this);
    auto *izgara = new QGridLayout(grup);
    izgara->setHorizontalSpacing(12);
    sutunEkle(izgara, 0,
              {{"Enter", "Bul"},
               {"F3", "Temizle"},
               {"F12", "İskonto Ekranı"},
               {"Ctrl + F", "Hızlı Arama"},
               {"Ctrl + S", "Sepet"},
               {"Ctrl + R", "Resim"},
               {"Ctrl + H", "Hesap Makinası"},
               {"Ctrl + D", "Muadil Stoklar"},
               {"F11", "Banner Ekranı"}});
    if (plasiyer)
        sutunEkle(izgara, 2,
                  {{"Ctrl + M", "Plasiyer Açık Sepet Rehberi"},
                   {"Ctrl + N", "Tüm Plasiyer Açık Sepet Rehberi"},
                   {"Ctrl + B", "Müşteri Açık Sepet Rehberi"},
                   {"Ctrl + 1", "Müşteri Değiştirme Rehberi"},
                   {"Ctrl + X", "Müşteri Bilgileri"}});
    // The first pair has nine rows (0 to 8), so row 9 is the first empty one; stretching it keeps
    // the rows packed at the top.
    izgara->setRowStretch(9, 1);

    auto *dugmeler = new QDialogButtonBox(this);
    QPushButton *tamam = dugmeler->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);

    auto *l = new QVBoxLayout(this);
    l->addWidget(grup);
    l->addWidget(dugmeler);
    // The width depends on whether the second column pair exists; the height comes from the
    // layout's size hint.
    resize(plasiyer ? 541 : 235, sizeHint().height());
}
