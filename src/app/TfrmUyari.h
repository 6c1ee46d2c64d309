#pragma once
#include <QDialog>

class QLabel;

// The message window: one text with the icon of its kind (0 positive, 1 attention,
// 2 warning), "Tamam", and a button that copies the text to the clipboard.
class TfrmUyari : public QDialog
{
    Q_OBJECT
public:
    TfrmUyari(const QString &text, int kind, const QString &title = {}, QWidget *parent = nullptr);

    int kind() const { return m_kind; }
    QString text() const;

private:
    int m_kind;
    QLabel *m_mesaj = nullptr;
};

// The confirmation window "Onay": answers yes only when left with "Evet".
class TfrmSorgu : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSorgu(const QString &text, QWidget *parent = nullptr);

    bool answeredYes() const { return result() == QDialog::Accepted; }
};

// "Lütfen Bekleyin...": a small borderless window above the others, centred.
class TfrmPreloader : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPreloader(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    // Shows it centred on the active window (or the screen) and paints it at once.
    void showCentred();

private:
    QLabel *m_label = nullptr;
};
