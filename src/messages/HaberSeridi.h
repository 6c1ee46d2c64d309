#pragma once
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

// The scrolling news line: one text moving from the right edge to the left and coming in
// again. The text is drawn once into a picture and each frame only places it, on a timer
// of a modest rate that runs only while the strip is on screen.
class HaberSeridi : public QWidget
{
    Q_OBJECT
public:
    // Pixels one step of the scroll moves the text.
    static constexpr int kAdimPx = 3;

    explicit HaberSeridi(QWidget *parent = nullptr);

    // The scroll delay: milliseconds per step (YAZIHIZI).
    void setAdimGecikmesi(int ms);
    int adimGecikmesi() const { return m_gecikme; }

    // Shown as plain text.
    void setText(const QString &text);
    QString text() const { return m_text; }

    // Starts scrolling the text from the right edge; stops it where it is.
    void baslat();
    void durdur();
    bool kayiyor() const { return m_kayiyor; }
    // Whether frames are being drawn now (scrolling and on screen).
    bool kareCiziliyor() const { return m_kare.isActive(); }
    // The text's left edge in the strip now.
    int metinKonumu() const;
    // The frame interval: two pixels a frame, within 25..50 ms.
    int kareAraligi() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void kare();
    void metniCiz();
    void kareleriAyarla();

    QString m_text;
    QPixmap m_metin;
    int m_gecikme = 100;
    bool m_kayiyor = false;
    bool m_ekranda = false;
    // Pixels scrolled since the text started, and the clock of the last frame.
    double m_kayma = 0;
    QElapsedTimer m_sonKare;
    int m_sonX = 0;
    QTimer m_kare;
};
