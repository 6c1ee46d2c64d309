#pragma once
#include <QDialog>
#include <QPixmap>

#include <exception>
#include <functional>

class QFrame;
class QLabel;
class QVBoxLayout;

// The announcement window: borderless, on top, centred, a text message under the
// distributor's heading or a picture. A click anywhere closes it; closing a periodic
// announcement records it as seen.
class TfrmBildirim : public QDialog
{
    Q_OBJECT
public:
    // The size of a text window, and of a picture window whose picture could not be used.
    static constexpr QSize kMetinBoyu{400, 250};
    static constexpr QSize kResimsizBoy{408, 371};

    // baslik: the caption (the profile's Company); mesajBaslik: the heading of a text
    // message (the profile's MesajBaslik).
    TfrmBildirim(const QString &baslik, const QString &mesajBaslik, QWidget *parent = nullptr);

    // Set before the window is shown.
    QString fTip;   // "M" text message, "R" picture; anything else shows an empty window
    QString fMesaj; // shown as plain text, never as markup
    QString fYeri;  // "A" sign-in, "P" periodic
    QString fIslem; // "INSERT" or "UPDATE": how a periodic announcement is recorded on close
    int finckeyno = 0;
    // Records a periodic announcement as seen (fIslem, finckeyno); may throw.
    std::function<void(const QString &islem, int reklamId)> kaydet;

    // Loads a PNG picture; false (and no picture) when the data is not one.
    bool resimYukle(const QByteArray &png);
    // The error of recording the announcement on close, if it failed.
    std::exception_ptr kayitHatasi() const { return m_kayitHatasi; }
    bool kapandi() const { return m_kapandi; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void FormShow();

    QLabel *imgResim;
    QFrame *pnlMesaj;
    QLabel *lblCompany;
    QLabel *lblMesaj;
    QVBoxLayout *m_duzen;
    QPixmap m_resim;
    QString m_mesajBaslik;
    bool m_kapandi = false;
    std::exception_ptr m_kayitHatasi;
};
