#pragma once
#include "ErpSession.h"

#include <QObject>

#include <functional>

class QCheckBox;
class QDialog;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class TAyar;
class TDataListeModul;
class TfrmSiparisOnaySayfasi;
class TProgramUser;
class TProperties;

// The back office's part of the main window: the sales support page's "Sipariş Onay" with
// its watch, the order detail it opens and the two shipping lists. The chime and the desktop
// notification live in the messages library, which the main window links: they come through
// the callbacks.
class SiparisOnayBaglayici : public QObject
{
public:
    // The main window's widgets the approval page uses.
    struct Sayfalar {
        QTabWidget *pgcWorkArea;
        QWidget *tabSatisDestek;
        QTabWidget *pgcSatisDestek;
        QWidget *tabSiparisOnay;
        QVBoxLayout *vlSiparisOnay; // the page goes here
        QCheckBox *chkSes;
        QCheckBox *chkMesaj;
        QCheckBox *chkKilit;
        QTimer *tmrSiparisOnay;
    };

    // pencere is the main window: it parents the order detail, is the sender of reported
    // errors and is raised by the notification.
    SiparisOnayBaglayici(TDataListeModul &data, TProgramUser &user, TProperties &profile, TAyar &ayar,
                         const Sayfalar &sayfalar, QWidget *pencere);

    std::function<int(QDialog &)> modalCalistir;
    // Brings a work-area page forward and presses its toolbar button.
    std::function<void(QWidget *sayfa)> sayfaGoster;
    // The chime of a new order; unset or silent for users without one.
    std::function<void()> sesCal;
    // The desktop notification: text, row count and what its click does.
    std::function<void(const QString &metin, int adet, std::function<void()> tiklaninca)> bildirimGoster;

    TfrmSiparisOnaySayfasi *sayfa() const { return m_onay; }
    // The order detail of siparisNo, on the ERP of the server settings.
    void siparisAc(int siparisNo);
    // "Sipariş Birleştirme", modal; with a customer, its lines loaded (bakiyeIslem: only those
    // with a shipping request of the balance operations).
    void birlestirmeAc(const QString &cariKodu = {}, bool bakiyeIslem = false);

private:
    void onayaGetir();
    ErpDatabase erpVeritabani() const;
    ErpSessionLogin erpGirisi() const;

    TDataListeModul &m_data;
    TProgramUser &m_user;
    TProperties &m_profile;
    TAyar &m_ayar;
    Sayfalar m_sayfalar;
    QWidget *m_pencere;
    TfrmSiparisOnaySayfasi *m_onay = nullptr;
};
