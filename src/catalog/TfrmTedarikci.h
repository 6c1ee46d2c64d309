#pragma once
#include <QDialog>
#include <QStringList>

class QListWidget;

// "Tedarikçi Listesi": the supplier brands as cards. A key jumps to the first brand that
// begins with it; clicking a card chooses it and closes.
class TfrmTedarikci : public QDialog
{
    Q_OBJECT
public:
    TfrmTedarikci(const QStringList &markalar, QWidget *parent = nullptr);

    // The chosen brand; empty when the window was left without a choice.
    QString Secilen;

    // Moves to the first brand that begins with the text (case-sensitive); false when none does.
    bool konumlan(const QString &baslangic);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QListWidget *m_kartlar;
};
