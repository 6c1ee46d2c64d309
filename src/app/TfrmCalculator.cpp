/*
 * Shows a desk calculator dialog whose arithmetic lives in the DeskCalculator member. Every button
 * click and every key the calculator accepts is handed to it as a key text, and the read-only line
 * edit is then refilled from the calculator's display. The buttons are built from a table of key
 * texts and grid positions. The buttons, the display and the Close button take no focus, so typed
 * keys arrive at the dialog's keyPressEvent.
 */
#include "TfrmCalculator.h"
#include "AppIcons.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCalculator::TfrmCalculator(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmCalculator"));
    setWindowTitle(QStringLiteral("Hesap Makinası"));
    setWindowIcon(appIcon(QStringLiteral("hesap")));

    auto *layout = new QVBoxLayout(this);
    m_display = new QLineEdit(QStringLiteral("0"), this);
    m_display->setObjectName(QStringLiteral("edtSonuc"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    // With no focus on the display or the buttons, typing always reaches keyPressEvent.
    m_display->setFocusPolicy(Qt::NoFocus);
    QFont f = m_display->font();
    f.setPointSize(f.pointSize() + 8);
    m_display->setFont(f);
    m_display->setMinimumHeight(48);
    layout->addWidget(m_display);

    // Keys by row; the button's object name is "btn" + its place so tests can press them.
    struct Key {
        QString text;
        // columnSpan comes before rowSpan in the initialisers, so a four-value entry sets the
        // column span and a fifth value sets the row span.
        int row, column, columnSpan;
        int rowSpan = 1;
    };
    // "=" is {3, 3, 1, 2}: one column wide and two rows tall, filling column 3 of rows 3 and 4.
    // "0" is {4, 0, 2} and covers columns 0 and 1 of the last row.
    const QList<Key> keys = {
        {QStringLiteral("C"), 0, 0, 1},  {QStringLiteral("←"), 0, 1, 1}, {QStringLiteral("÷"), 0, 2, 1},
        {QStringLiteral("×"), 0, 3, 1},  {QStringLiteral("7"), 1, 0, 1}, {QStringLiteral("8"), 1, 1, 1},
        {QStringLiteral("9"), 1, 2, 1},  {QStringLiteral("−"), 1, 3, 1}, {QStringLiteral("4"), 2, 0, 1},
        {QStringLiteral("5"), 2, 1, 1},  {QStringLiteral("6"), 2, 2, 1}, {QStringLiteral("+"), 2, 3, 1},
        {QStringLiteral("1"), 3, 0, 1},  {QStringLiteral("2"), 3, 1, 1}, {QStringLiteral("3"), 3, 2, 1},
        {QStringLiteral("="), 3, 3, 1, 2},  {QStringLiteral("0"), 4, 0, 2}, {QStringLiteral(","), 4, 2, 1},
    };
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    int n = 0;
    for (const Key &k : keys) {
        auto *b = new QPushButton(k.text, this);
        // Names follow table order from btnTus0: "C" is btnTus0, "=" is btnTus15, "0" is btnTus16
        // and "," is btnTus17.
        b->setObjectName(QStringLiteral("btnTus%1").arg(n++));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(52, 40);
        // No key becomes the dialog's default button, so Enter is not taken as a click and is left
        // to keyPressEvent.
        b->setAutoDefault(false);
        QFont bf = b->font();
        bf.setPointSize(bf.pointSize() + 3);
        b->setFont(bf);
        const QString text = k.text;
        // The key text is copied into the lambda, so each button keeps its own text after the loop
        // variable changes.
        connect(b, &QPushButton::clicked, this, [this, text] { press(text); });
        // Only "=" spans two rows. Vertical Expanding lets it fill both rows instead of keeping
        // one row's height.
        if (k.rowSpan > 1)
            b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        grid->addWidget(b, k.row, k.column, k.rowSpan, k.columnSpan);
    }
    layout->addLayout(grid);

    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("btnKapat"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
}

QString TfrmCalculator::display() const
{
    return m_display->text();
}

void TfrmCalculator::press(const QString &key)
{
    // press's answer is not checked here. A button always sends a key the calculator knows, and
    // the display is refreshed after every click.
    m_calculator.press(key);
    m_display->setText(m_calculator.display());
}

void TfrmCalculator::keyPressEvent(QKeyEvent *event)
{
    // The key starts as the typed text. Enter, Backspace and Delete carry no usable text and are
    // mapped to "=", "←" and "C".
    QString key = event->text();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = QStringLiteral("=");
        break;
    case Qt::Key_Backspace:
        key = QStringLiteral("←");
        break;
    case Qt::Key_Delete:
        key = QStringLiteral("C");
        break;
    default:
        break;
    }
    // A key the calculator refuses, or one with no text, goes on to QDialog, so Escape still
    // closes the dialog.
    if (!key.isEmpty() && m_calculator.press(key)) {
        m_display->setText(m_calculator.display());
        return;
    }
    QDialog::keyPressEvent(event);
}
