/*
 * Shows the stored pictures of one stock item in a dialog, one tab per picture. resimGoster builds
 * the dialog, runs resimleriYukle and then shows it. resimleriYukle queries TBLEVRAK by the shown
 * code, and sayfaEkle passes each row's extension and bytes to stokResmiCoz, skipping unsupported
 * rows and wrapping the rest in a ResimSayfasi. With a SatirGezgini, Geri and İleri move it,
 * refill the code and name boxes and reload the pages; any exception from that goes to
 * reportError. The top panel also works as a drag handle that moves the window.
 */
#include "TfrmResim.h"
#include "Connection.h"
#include "ErrorHandler.h"
#include "ResimCozucu.h"
#include "SatirGezgini.h"
#include "Statement.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A picture that fills its page; a click switches between stretched and natural size.
class ResimSayfasi : public QScrollArea
{
public:
    // A picture whose status is not Tamam shows only the red note, and it gets no click toggling
    // because the event filter is installed further down.
    ResimSayfasi(const StokResmi &resim, const QByteArray &veri, QWidget *parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("pnlResim"));
        setAlignment(Qt::AlignCenter);
        m_label = new QLabel(this);
        m_label->setObjectName(QStringLiteral("imgResim"));
        m_label->setAlignment(Qt::AlignCenter);
        if (resim.durum != StokResmi::Durum::Tamam) {
            m_label->setText(QStringLiteral("Bu resim okunamadı: dosya bozuk ya da eksik."));
            m_label->setStyleSheet(QStringLiteral("color: #a01010; font-weight: bold;"));
            setWidgetResizable(true);
            setWidget(m_label);
            return;
        }
        // A multi-frame picture plays through a QMovie that reads the raw bytes from a QBuffer;
        // both are children of the page, so the buffer stays open for as long as the movie reads
        // from it. Single frames show the already decoded image.
        if (resim.kareSayisi > 1) {
            m_buffer = new QBuffer(this);
            m_buffer->setData(veri);
            m_buffer->open(QIODevice::ReadOnly);
            m_movie = new QMovie(m_buffer, resim.bicim, this);
            m_label->setMovie(m_movie);
            m_movie->start();
        } else {
            m_label->setPixmap(QPixmap::fromImage(resim.resim));
        }
        m_label->setCursor(Qt::PointingHandCursor);
        m_label->installEventFilter(this);
        // The page starts stretched: scaled contents plus a resizable scroll widget make the label
        // fill the page, so the first click switches to natural size.
        m_label->setScaledContents(true);
        setWidgetResizable(true);
        setWidget(m_label);
    }

    // True only when the QMovie branch ran, that is, when the status was Tamam and kareSayisi was
    // above 1.
    bool animasyonlu() const { return m_movie != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true consumes the release. For example, on a stretched page hasScaledContents
        // is true, so gerili becomes false: the label stops scaling and the scroll area stops
        // resizing it, and scroll bars appear when the picture is larger than the page.
        if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
            // Stretched fills the page; natural size keeps the picture's own pixels.
            const bool gerili = !m_label->hasScaledContents();
            m_label->setScaledContents(gerili);
            setWidgetResizable(gerili);
            // Without adjustSize the label would keep the page-sized geometry it had while
            // stretched, not the picture's own size.
            if (!gerili)
                m_label->adjustSize();
            return true;
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    QLabel *m_label;
    QBuffer *m_buffer = nullptr;
    QMovie *m_movie = nullptr;
};

} // namespace

// Loads no pictures; resimleriYukle must be called afterwards. A null fquery makes Geri and İleri
// do nothing.
TfrmResim::TfrmResim(Connection &db, const QString &sStok, const QString &sIsim, SatirGezgini *fquery, QWidget *parent)
    : QDialog(parent), m_db(db), m_gezgin(fquery)
{
    setObjectName(QStringLiteral("TfrmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    resize(640, 520);

    pnlUst = new QWidget(this);
    pnlUst->setObjectName(QStringLiteral("pnlUst"));
    // Mouse events on the top panel go through this dialog's eventFilter, which does the window
    // dragging.
    pnlUst->installEventFilter(this);
    edtStokKodu = new QLineEdit(sStok, pnlUst);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu->setReadOnly(true);
    edtStokAdi = new QLineEdit(sIsim, pnlUst);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    edtStokAdi->setReadOnly(true);
    auto *ust = new QHBoxLayout(pnlUst);
    ust->addWidget(new QLabel(QStringLiteral("Stok Kodu"), pnlUst));
    ust->addWidget(edtStokKodu, 1);
    ust->addWidget(new QLabel(QStringLiteral("Stok Adı"), pnlUst));
    ust->addWidget(edtStokAdi, 3);

    pgcResim = new QTabWidget(this);
    pgcResim->setObjectName(QStringLiteral("pgcResim"));

    auto dugme = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps a focused button from becoming the dialog's default and firing on Enter.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *btnGeri = dugme("btnGeri", QStringLiteral("Geri"));
    QPushButton *btnIleri = dugme("btnIleri", QStringLiteral("İleri"));
    QPushButton *btnTamam = dugme("btnTamam", QStringLiteral("Tamam"));
    // A statement error goes to the error handler; the pages already shown stay.
    const auto guvenli = [this](void (TfrmResim::*islem)()) {
        return [this, islem] {
            try {
                (this->*islem)();
            } catch (...) {
                reportError(this, std::current_exception());
            }
        };
    };
    connect(btnGeri, &QPushButton::clicked, this, guvenli(&TfrmResim::geri));
    connect(btnIleri, &QPushButton::clicked, this, guvenli(&TfrmResim::ileri));
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    auto *alt = new QHBoxLayout;
    alt->addWidget(btnGeri);
    alt->addWidget(btnIleri);
    alt->addStretch();
    alt->addWidget(btnTamam);

    auto *l = new QVBoxLayout(this);
    l->addWidget(pnlUst);
    l->addWidget(pgcResim, 1);
    l->addLayout(alt);
}

QString TfrmResim::stokKodu() const
{
    return edtStokKodu->text();
}

int TfrmResim::sayfaSayisi() const
{
    return pgcResim->count();
}

void TfrmResim::resimleriYukle()
{
    // removeTab does not delete the page, so each page is deleted here; its label, buffer and
    // movie go with it as children.
    while (pgcResim->count() > 0) {
        QWidget *w = pgcResim->widget(0);
        pgcResim->removeTab(0);
        delete w;
    }
    // UZANTI is the last three characters of DOSYAADI in upper case: "resim.png" gives "PNG", and
    // "a.jpeg" gives "PEG".
    Statement q(m_db, QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"));
    q.bind(QStringLiteral("KOD"), edtStokKodu->text()).open();
    // Every row is passed to sayfaEkle in query order; an empty result leaves no tabs.
    for (; !q.eof(); q.next())
        sayfaEkle(q.text(QStringLiteral("UZANTI")), q.value(QStringLiteral("BILGI")).toByteArray());
    // Opens on the first picture, and only when at least one page was added.
    if (pgcResim->count() > 0)
        pgcResim->setCurrentIndex(0);
}

void TfrmResim::sayfaEkle(const QString &uzanti, const QByteArray &veri)
{
    const StokResmi resim = stokResmiCoz(uzanti, veri);
    // Unsupported types get no page at all, while damaged ones get a page with the note.
    if (resim.durum == StokResmi::Durum::Desteklenmiyor)
        return;
    auto *sayfa = new ResimSayfasi(resim, veri, pgcResim);
    // The title number is the count before adding plus one, so skipped rows use no number: three
    // pages added give "Resim 1" to "Resim 3".
    pgcResim->addTab(sayfa, QStringLiteral("Resim %1").arg(pgcResim->count() + 1));
}

void TfrmResim::satirGoster()
{
    // m_gezgin is used without a check here; both callers return early when it is null.
    edtStokKodu->setText(m_gezgin->stokKodu());
    edtStokAdi->setText(m_gezgin->stokAdi());
    resimleriYukle();
}

void TfrmResim::geri()
{
    if (!m_gezgin)
        return;
    // Moves the row source first, then shows whatever row it now points at.
    m_gezgin->geri();
    satirGoster();
}

void TfrmResim::ileri()
{
    if (!m_gezgin)
        return;
    // Same order as geri: move the row source, then redisplay and reload.
    m_gezgin->ileri();
    satirGoster();
}

bool TfrmResim::eventFilter(QObject *watched, QEvent *event)
{
    // The top panel carries the window: drag it to move it.
    if (watched == pnlUst) {
        // The cast is done for every event, but m is only read in the branches whose type is a
        // mouse press or move.
        auto *m = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            // Stores the cursor's offset from the frame corner so the window keeps the same grab
            // point: with the frame at (100,100) and a press at (130,110) the offset is (30,10),
            // and a move to (230,210) places the frame at (200,200).
            m_surukle = m->globalPosition().toPoint() - frameGeometry().topLeft();
            m_suruklen = true;
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_suruklen) {
            move(m->globalPosition().toPoint() - m_surukle);
            return true;
        }
        // A release only ends the drag and is not consumed, so it passes on to QDialog.
        if (event->type() == QEvent::MouseButtonRelease)
            m_suruklen = false;
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog lives on the stack and is destroyed on return; its pictures are loaded before it is
// shown.
void resimGoster(Connection &db, const QString &stokKodu, const QString &stokAdi, SatirGezgini *fquery,
                 QWidget *parent, const std::function<int(QDialog &)> &modal)
{
    TfrmResim window(db, stokKodu, stokAdi, fquery, parent);
    window.resimleriYukle();
    // A given modal callback runs the dialog instead of exec(), letting the caller decide how it
    // is shown.
    if (modal)
        modal(window);
    else
        window.exec();
}
