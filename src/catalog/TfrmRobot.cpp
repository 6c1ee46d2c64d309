/*
 * Edits the word correction records: a correct word together with its wrong spellings, held in a
 * RobotKayitlari. Both edit boxes force Turkish upper case while the user types, and the grid
 * lists every record, where a double-click loads one by its key. On first show baslat fills the
 * list, opens the record and starts a new one; leaving the correct-word box either finds an
 * existing record or starts a fresh one. TBaseForm's add, save, delete and cancel hooks act on the
 * record, and sorguDurumu maps the record's state back for the base form.
 */
#include "TfrmRobot.h"
#include "AramaKriterleri.h"
#include "ErrorHandler.h"
#include "Messages.h"

#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Upper case as typed, the Turkish way.
void buyukHarfle(QLineEdit *e)
{
    // textEdited fires only on user edits, not on setText, so the setText below does not re-enter
    // this lambda; the cursor is restored because setText moves it to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString u = turkceBuyukHarf(t);
        if (u != t) {
            const int pos = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(pos);
        }
    });
}

} // namespace

TfrmRobot::TfrmRobot(Connection &db, QWidget *parent) : TBaseForm(parent), m_kayit(db)
{
    setObjectName(QStringLiteral("TfrmRobot"));
    setWindowTitle(QStringLiteral("Robot Kelime Kayıtları"));
    resize(640, 520);

    edtDogruKelime = new QLineEdit(this);
    edtDogruKelime->setObjectName(QStringLiteral("edtDogruKelime"));
    edtDogruKelime->installEventFilter(this);
    buyukHarfle(edtDogruKelime);
    edtYanlisKelimeler = new QLineEdit(this);
    edtYanlisKelimeler->setObjectName(QStringLiteral("edtYanlisKelimeler"));
    buyukHarfle(edtYanlisKelimeler);
    // Bound to the record: typing puts it in edit.
    connect(edtYanlisKelimeler, &QLineEdit::textEdited, this, [this] {
        // Connected after buyukHarfle's own textEdited slot, and Qt runs slots in connection
        // order, so the text stored here is already upper case.
        m_kayit.setYanlisKelime(edtYanlisKelimeler->text());
        dugmeleriGuncelle();
    });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Doğru Kelime"), edtDogruKelime);
    form->addRow(QStringLiteral("Yanlış Kelimeler"), edtYanlisKelimeler);
    govde()->addLayout(form);

    grdRobot = new QTableWidget(0, 3, this);
    grdRobot->setObjectName(QStringLiteral("grdRobot"));
    grdRobot->setHorizontalHeaderLabels(
        {QStringLiteral("Sıra No"), QStringLiteral("Doğru Kelime"), QStringLiteral("Yanlış Kelimeler")});
    grdRobot->horizontalHeader()->setStretchLastSection(true);
    grdRobot->verticalHeader()->hide();
    grdRobot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRobot->setSelectionBehavior(QAbstractItemView::SelectRows);
    // cellDoubleClicked also passes the column; only the row is used.
    connect(grdRobot, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        try {
            satirYukle(row);
        } catch (...) {
            reportError(this, std::current_exception());
        }
    });
    govde()->addWidget(grdRobot, 1);
    dugmeleriGuncelle();
}

void TfrmRobot::showEvent(QShowEvent *event)
{
    TBaseForm::showEvent(event);
    // Runs baslat only on the first show; baslat sets the flag itself, so calling it directly
    // before showing also stops a second start.
    if (!m_basladi) {
        m_basladi = true;
        try {
            baslat();
        } catch (...) {
            reportError(this, std::current_exception());
        }
    }
}

void TfrmRobot::baslat()
{
    m_basladi = true;
    listeYukle();
    // Order matters: the list is filled first, then the record is opened, and ekle puts it into
    // insert mode for a new word.
    m_kayit.ac();
    m_kayit.ekle();
    edtYanlisKelimeler->clear();
    dugmeleriGuncelle();
    edtDogruKelime->setFocus();
}

void TfrmRobot::listeYukle()
{
    const ResultSet liste = m_kayit.liste();
    // indexOf gives -1 for a missing column, and row.value(-1) is an empty QVariant, so that
    // column's cells stay blank.
    const int anahtar = liste.columns.indexOf(QStringLiteral("inckeyno"));
    const int dogru = liste.columns.indexOf(QStringLiteral("d_kelime"));
    const int yanlis = liste.columns.indexOf(QStringLiteral("y_kelime"));
    grdRobot->setRowCount(int(liste.rows.size()));
    for (int r = 0; r < liste.rows.size(); ++r) {
        const QVariantList &row = liste.rows[r];
        grdRobot->setItem(r, 0, new QTableWidgetItem(row.value(anahtar).toString()));
        grdRobot->setItem(r, 1, new QTableWidgetItem(row.value(dogru).toString()));
        grdRobot->setItem(r, 2, new QTableWidgetItem(row.value(yanlis).toString()));
    }
}

void TfrmRobot::dogruKelimedenCikis()
{
    const QString metin = edtDogruKelime->text();
    if (metin.isEmpty())
        return;
    if (m_kayit.durum() == RobotKayitlari::Durum::Ekleme) {
        // A new record keeps what was typed into it so far unless the word is known.
        const QString yanlis = m_kayit.yanlisKelime();
        if (m_kayit.bul(metin)) {
            // A known word replaces the typed wrong words with the stored ones.
            edtYanlisKelimeler->setText(m_kayit.yanlisKelime());
        } else {
            m_kayit.ekle();
            m_kayit.setYanlisKelime(yanlis);
            m_kayit.setDogruKelime(metin);
        }
    } else if (m_kayit.bul(metin)) {
        edtYanlisKelimeler->setText(m_kayit.yanlisKelime());
    } else {
        m_kayit.ekle();
        // While browsing, an unknown word starts a new record and clears the wrong-words box.
        m_kayit.setDogruKelime(metin);
        edtYanlisKelimeler->clear();
    }
    dugmeleriGuncelle();
}

void TfrmRobot::satirYukle(int row)
{
    // Rows outside the grid are ignored.
    if (row < 0 || row >= grdRobot->rowCount())
        return;
    // The key comes from the text in column 0; text that is not a number parses as 0.
    m_kayit.anahtarIleYukle(grdRobot->item(row, 0)->text().toLongLong());
    edtDogruKelime->setText(m_kayit.dogruKelime());
    edtYanlisKelimeler->setText(m_kayit.yanlisKelime());
    dugmeleriGuncelle();
}

TBaseForm::SorguDurumu TfrmRobot::sorguDurumu() const
{
    switch (m_kayit.durum()) {
    case RobotKayitlari::Durum::Kapali: return SorguDurumu::Kapali;
    case RobotKayitlari::Durum::Gozatma: return SorguDurumu::Gozatma;
    // Every state other than Kapali and Gozatma, insert included, counts as editing for the base
    // form.
    default: return SorguDurumu::Duzenleme;
    }
}

void TfrmRobot::kayitEkle()
{
    m_kayit.ekle();
    edtYanlisKelimeler->clear();
    // A correct word that is already typed carries over into the new record.
    if (!edtDogruKelime->text().isEmpty())
        m_kayit.setDogruKelime(edtDogruKelime->text());
}

void TfrmRobot::kaydet()
{
    // The record is saved from the two boxes; the form is cleared and the list reloaded only when
    // the save succeeds.
    if (m_kayit.kaydet(edtDogruKelime->text(), edtYanlisKelimeler->text()))
        sonraki();
}

void TfrmRobot::kayitSil()
{
    // Does nothing without a current record, and asks for confirmation before deleting.
    if (!m_kayit.kayitVar())
        return;
    if (!askQuestion(QStringLiteral("Kayıt Silinecek eminmisiniz")))
        return;
    if (m_kayit.sil())
        sonraki();
}

void TfrmRobot::vazgec()
{
    m_kayit.vazgec();
    edtDogruKelime->setFocus();
    // After the cancel, the boxes show whatever the record now holds.
    edtDogruKelime->setText(m_kayit.dogruKelime());
    edtYanlisKelimeler->setText(m_kayit.yanlisKelime());
}

// After a save or a delete the window is ready for the next word.
void TfrmRobot::sonraki()
{
    // Clears both boxes and reloads the list so the saved or deleted row shows up in the grid.
    edtDogruKelime->setFocus();
    edtDogruKelime->clear();
    edtYanlisKelimeler->clear();
    listeYukle();
}

bool TfrmRobot::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the correct-word box runs the lookup; the event is not consumed and still goes on to
    // TBaseForm.
    if (watched == edtDogruKelime && event->type() == QEvent::FocusOut) {
        try {
            dogruKelimedenCikis();
        } catch (...) {
            reportError(this, std::current_exception());
        }
    }
    return TBaseForm::eventFilter(watched, event);
}
