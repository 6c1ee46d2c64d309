#pragma once
#include "TarayiciKancalari.h"

#include <QObject>

#include <functional>

class Connection;
class QTabWidget;
class QTableView;
class QWidget;
class TfrmBekleyenIrsaliye;
class TfrmKazanilanPuan;
class TfrmMarkaAnalizi;
class TfrmPlasiyerBildirim;
class TfrmPlasiyerPrim;
class TfrmSanalPosRaporu;
class TfrmSiparisAnaliz;
class TProgramUser;
class TProperties;

// The salesman analyses in the main window: six tabs on the salesman page ("Plasiyer Sipariş
// Analiz" first), two on the back-office page, the customer's brand sales on the stock page
// and the earned points on the finance page.
class AnalizBaglayici : public QObject
{
public:
    struct Sayfalar {
        QTabWidget *pgcPlasiyer;
        QTabWidget *pgcSatisDestek;
        QWidget *tabMarkaSatis;
        QTabWidget *pgcFinans;
        QWidget *tabKazanilanPuanlar;
    };
    AnalizBaglayici(Connection &db, TProgramUser &user, TProperties &profile, const Sayfalar &sayfalar,
                    TarayiciKancalari tarayici, QWidget *pencere);

    std::function<void(QTableView *grid, const QString &ad)> excelAktar;

    // After a successful login: the salesman choice lists, the points tab by the settings.
    void oturumAcildi();
    // The export item of the customer's brand sales (salesman sessions).
    void cariMarkaExcelGoster(bool goster);

    TfrmSiparisAnaliz *siparisAnaliz() const { return m_siparis; }
    TfrmPlasiyerBildirim *bildirim() const { return m_bildirim; }
    TfrmSanalPosRaporu *sanalPos() const { return m_pos; }
    TfrmPlasiyerPrim *prim() const { return m_prim; }
    TfrmMarkaAnalizi *plsMarka() const { return m_plsMarka; }
    TfrmBekleyenIrsaliye *irsaliye() const { return m_irsaliye; }
    TfrmPlasiyerPrim *tumPrim() const { return m_tumPrim; }
    TfrmMarkaAnalizi *tumMarka() const { return m_tumMarka; }
    TfrmMarkaAnalizi *cariMarka() const { return m_cariMarka; }
    TfrmKazanilanPuan *puan() const { return m_puan; }

private:
    Connection &m_db;
    TProgramUser &m_user;
    TProperties &m_profile;
    Sayfalar m_sayfalar;
    TarayiciKancalari m_tarayici;
    QWidget *m_pencere;
    TfrmSiparisAnaliz *m_siparis;
    TfrmPlasiyerBildirim *m_bildirim;
    TfrmSanalPosRaporu *m_pos;
    TfrmPlasiyerPrim *m_prim;
    TfrmMarkaAnalizi *m_plsMarka;
    TfrmBekleyenIrsaliye *m_irsaliye;
    TfrmPlasiyerPrim *m_tumPrim;
    TfrmMarkaAnalizi *m_tumMarka;
    TfrmMarkaAnalizi *m_cariMarka;
    TfrmKazanilanPuan *m_puan;
};
