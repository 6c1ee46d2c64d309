#pragma once
#include "TfrmSiparisKapama.h"

#include <QObject>

#include <functional>

class QDialog;
class QTabWidget;
class TDataListeModul;
class TfrmPlsSiparisBakiye;
class TfrmSiparisBakiyeIslemSayfasi;
class TfrmSiparisOnaySayfasi;
class TfrmSiparisSayfasi;
class TProgramUser;
class TProperties;

// Order line closing and balance operations in the main window: the back office's
// "Sipariş Bakiye İşlemleri" page with the two closing windows, the salesman's
// "Müşteri Sipariş Bakiyeleri", "Sipariş İşlemleri" of the order balance page and
// "Kilitle / Aç" of the approval page.
class SiparisKapamaBaglayici : public QObject
{
public:
    struct Sayfalar {
        QTabWidget *pgcSatisDestek;
        QTabWidget *pgcPlasiyer;
        TfrmSiparisOnaySayfasi *onay;
        TfrmSiparisSayfasi *siparis;
    };
    SiparisKapamaBaglayici(TDataListeModul &data, TProgramUser &user, TProperties &profile, const Sayfalar &sayfalar,
                           QWidget *pencere);

    std::function<int(QDialog &)> modalCalistir;
    std::function<void(QTableView *grid)> excelAktar;
    // The merge window for a customer's ship requests (customer filled in, check box set,
    // lines loaded); set by whoever builds the merge window.
    std::function<void(const QString &cariKodu)> birlestirmeAc;

    // cariKodu given: opened from a cancel request, with its lines loaded.
    void kapatmaAc(TfrmSiparisKapama::Tur tur, const QString &cariKodu = {});
    void bakiyeIslemleri();
    void kilitle(int siparisNo, const QString &kilitli, const QString &kilitAciklama);

    TfrmSiparisBakiyeIslemSayfasi *islemSayfasi() const { return m_islemler; }
    TfrmPlsSiparisBakiye *plasiyerSayfasi() const { return m_plasiyer; }

private:
    int calistir(QDialog &d);

    TDataListeModul &m_data;
    TProgramUser &m_user;
    TProperties &m_profile;
    Sayfalar m_sayfalar;
    QWidget *m_pencere;
    TfrmSiparisBakiyeIslemSayfasi *m_islemler = nullptr;
    TfrmPlsSiparisBakiye *m_plasiyer = nullptr;
};
