#include "TfrmUyari.h"
#include "AppIcons.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLabel *iconLabel(const QString &objectName, const QString &icon, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setPixmap(appIcon(icon).pixmap(48, 48));
    l->setFixedSize(56, 56);
    l->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return l;
}

QLabel *messageLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("lblMesaj"));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(320);
    l->setMaximumWidth(560);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 1);
    l->setFont(f);
    return l;
}

} // namespace

TfrmUyari::TfrmUyari(const QString &text, int kind, const QString &title, QWidget *parent)
    : QDialog(parent), m_kind(qBound(0, kind, 2))
{
    setObjectName(QStringLiteral("TfrmUyari"));
    static const char *const captions[] = {"Bilgi", "Dikkat", "Uyarı"};
    setWindowTitle(title.isEmpty() ? QString::fromUtf8(captions[m_kind]) : title);

    auto *imgOlumlu = iconLabel(QStringLiteral("imgOlumlu"), QStringLiteral("olumlu"), this);
    auto *imgDikkat = iconLabel(QStringLiteral("imgDikkat"), QStringLiteral("dikkat"), this);
    auto *imgUyari = iconLabel(QStringLiteral("imgUyari"), QStringLiteral("uyari"), this);
    imgOlumlu->setVisible(m_kind == 0);
    imgDikkat->setVisible(m_kind == 1);
    imgUyari->setVisible(m_kind == 2);
    m_mesaj = messageLabel(text, this);

    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(imgOlumlu, 0, Qt::AlignTop);
    top->addWidget(imgDikkat, 0, Qt::AlignTop);
    top->addWidget(imgUyari, 0, Qt::AlignTop);
    top->addWidget(m_mesaj, 1);

    auto *copy = new QPushButton(appIcon(QStringLiteral("kopyala")), QStringLiteral("Kopyala"), this);
    copy->setObjectName(QStringLiteral("btnKopyala"));
    copy->setToolTip(QStringLiteral("Mesajı panoya kopyala"));
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(m_mesaj->text()); });

    auto *ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);
    ok->setMinimumWidth(90);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(line);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok->setFocus();
}

QString TfrmUyari::text() const
{
    return m_mesaj->text();
}

TfrmSorgu::TfrmSorgu(const QString &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmSorgu"));
    setWindowTitle(QStringLiteral("Onay"));

    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(iconLabel(QStringLiteral("imgSoru"), QStringLiteral("soru"), this), 0, Qt::AlignTop);
    top->addWidget(messageLabel(text, this), 1);

    // Both buttons answer Enter while they have the focus; "Hayır" has it at first.
    auto *yes = new QPushButton(QStringLiteral("Evet"), this);
    yes->setObjectName(QStringLiteral("btnEvet"));
    yes->setMinimumWidth(90);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    auto *no = new QPushButton(QStringLiteral("Hayır"), this);
    no->setObjectName(QStringLiteral("btnHayir"));
    no->setMinimumWidth(90);
    no->setDefault(true);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(no);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    no->setFocus();
}

TfrmPreloader::TfrmPreloader(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("TfrmPreloader"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("pnlPreloader"));
    frame->setStyleSheet(QStringLiteral("QFrame#pnlPreloader { background: #ffffff; border: 1px solid #7a8a9a;"
                                        " border-radius: 6px; }"));
    m_label = new QLabel(QStringLiteral("Lütfen Bekleyin..."), frame);
    m_label->setObjectName(QStringLiteral("lblBekle"));
    m_label->setAlignment(Qt::AlignCenter);
    QFont f = m_label->font();
    f.setPointSize(f.pointSize() + 2);
    f.setBold(true);
    m_label->setFont(f);
    auto *bar = new QProgressBar(frame);
    bar->setRange(0, 0); // busy
    bar->setTextVisible(false);
    bar->setFixedHeight(10);
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(24, 16, 24, 16);
    inner->addWidget(m_label);
    inner->addWidget(bar);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setFixedSize(280, 90);
}

void TfrmPreloader::setText(const QString &text)
{
    m_label->setText(text);
}

QString TfrmPreloader::text() const
{
    return m_label->text();
}

void TfrmPreloader::showCentred()
{
    QRect area;
    if (const QWidget *w = QApplication::activeWindow(); w && w != this)
        area = w->frameGeometry();
    else if (const QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
    show();
    raise();
    repaint();
}
