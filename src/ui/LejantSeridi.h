#pragma once
#include <QColor>
#include <QWidget>

class QLabel;

// The one-line strip above the result grid that explains the icons: currency rates (when
// shown), the status entries, the equivalents entries, complementary products and the
// campaign colour.
class LejantSeridi : public QWidget
{
    Q_OBJECT
public:
    explicit LejantSeridi(QWidget *parent = nullptr);

    // Applied once the server settings are known: the currency panel and its text, one or
    // two equivalents entries, the campaign entry's colour.
    void ayarla(bool dovizGoster, const QString &dovizMetni, bool muadilVarYok, const QColor &kampanyaRengi);

    // The current text of the call-us entry (object name "lblArayiniz"); the 3ARA hint.
    QString arayinizYazisi() const;
    QLabel *arayinizEtiketi() const { return m_arayiniz; }

private:
    QLabel *m_doviz = nullptr;
    QLabel *m_arayiniz = nullptr;
    QWidget *m_muadilStokta = nullptr;
    QWidget *m_muadilStokYok = nullptr;
    QWidget *m_muadilOrtak = nullptr;
    QLabel *m_kampanya = nullptr;
};
