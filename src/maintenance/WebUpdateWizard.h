#pragma once
#include "GuncellemeKiti.h"

#include <QDialog>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QThread;

// The update wizard: checks the server as soon as it opens, shows what the new version
// brings and which files it replaces, fetches them off the main thread and, once they are
// all in place, restarts the program. Accepted only when an update was installed and the
// restart chosen.
class WebUpdateWizard : public QDialog
{
    Q_OBJECT
public:
    explicit WebUpdateWizard(GuncellemeKiti kit, QWidget *parent = nullptr);
    ~WebUpdateWizard() override;

    // Starts the updated program once this one has ended; tests replace it.
    std::function<void()> yenidenBaslat;

    // What the wizard shows in its status line (the last message).
    QString durum() const;
    bool guncellendi() const { return m_guncellendi; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void baslat();
    void kontrolBitti(GuncellemeKiti::Sonuc sonuc, KontrolDosyasi kontrol);
    void sonraki();
    void guncellemeleriAl();
    void ilerleme(int dosya, qint64 dosyaGelen, qint64 dosyaBoyut, qint64 toplamGelen, qint64 toplam);
    void guncellemeBitti(GuncellemeKiti::Sonuc sonuc);
    void yenidenBaslatTikla();
    void durumYaz(const QString &metin, const QString &ayrinti = {});
    void dugmeler(std::initializer_list<QPushButton *> gorunen, QPushButton *varsayilan);
    void isciCalistir(std::function<void()> is);
    void isciBekle();

    GuncellemeKiti m_kit;
    KontrolDosyasi m_kontrol;
    QList<GuncellemeDosyasi> m_yuklenecek;
    std::shared_ptr<std::atomic_bool> m_vazgec;
    QPointer<QThread> m_isci;
    bool m_basladi = false;
    bool m_guncellendi = false;

    QStackedWidget *m_sayfalar = nullptr;
    QWidget *m_pgHosgeldin = nullptr;
    QWidget *m_pgSurum = nullptr;
    QWidget *m_pgDosyalar = nullptr;
    QWidget *m_pgYukleme = nullptr;
    QLabel *m_lblDurum = nullptr;
    QLabel *m_lblAyrinti = nullptr;
    QLabel *m_lblGecerliSurum = nullptr;
    QLabel *m_lblYeniSurum = nullptr;
    QPlainTextEdit *m_memNelerYeni = nullptr;
    QListWidget *m_lstMevcut = nullptr;
    QListWidget *m_lstYuklenecek = nullptr;
    QLabel *m_lblDosya = nullptr;
    QProgressBar *m_pbDosya = nullptr;
    QProgressBar *m_pbToplam = nullptr;
    QLabel *m_lblTamamlandi = nullptr;
    QPushButton *m_btnBaslat = nullptr;
    QPushButton *m_btnSonraki = nullptr;
    QPushButton *m_btnGuncellemeleriAl = nullptr;
    QPushButton *m_btnYenidenBaslat = nullptr;
    QPushButton *m_btnVazgec = nullptr;
    QPushButton *m_btnCikis = nullptr;
};

// Starts this program again with its own arguments as soon as this process has ended (a
// second copy is refused while the first runs).
void programiYenidenBaslat();
