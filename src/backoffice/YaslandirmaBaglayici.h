#pragma once
#include <QDate>
#include <QObject>

#include <functional>

class QAbstractButton;
class QDialog;
class QTabWidget;
class QTableView;
class QWidget;
class TDataListeModul;
class TfrmBolgeYaslandirma;
class TfrmOdemeAnalizi;
class TfrmTahsilatListesi;
class TfrmYaslandirmaPaneli;
class TProgramUser;
class TProperties;

// Aging, collections and visits in the main window: the aging panel in the finance page's
// "Yaşlandırma Hesaplama" tab, and on the salesman page the region aging list, the
// collection list and the collection and returns analysis.
class YaslandirmaBaglayici : public QObject
{
public:
    struct Sayfalar {
        QTabWidget *pgcFinans;
        QWidget *tabYaslandirma;
        QTabWidget *pgcPlasiyer;
        QAbstractButton *btnFinans;
    };
    YaslandirmaBaglayici(TDataListeModul &data, TProgramUser &user, TProperties &profile, const Sayfalar &sayfalar,
                         QWidget *pencere);

    std::function<int(QDialog &)> modalCalistir;
    std::function<void(QTableView *grid)> excelAktar;
    // The account statement of a customer, printed by the finance page.
    std::function<void(const QString &cariKodu)> ekstreBas;

    // A customer account became current: with the profile's OzelYaslandirma the aging tab
    // shows and is filled, and a due invoice brings the finance page forward.
    void musteriDegisti();
    void yaslandirmaGoster(const QString &cariKodu);
    // No code: the current customer account.
    void tahsilatAc(const QString &cariKod, const QString &cariAdi, const QDate &gun);

    TfrmYaslandirmaPaneli *panel() const { return m_panel; }
    TfrmBolgeYaslandirma *bolgeListesi() const { return m_bolge; }
    TfrmTahsilatListesi *tahsilatListesi() const { return m_tahsilat; }
    TfrmOdemeAnalizi *odemeAnalizi() const { return m_analiz; }

private:
    TDataListeModul &m_data;
    TProgramUser &m_user;
    TProperties &m_profile;
    Sayfalar m_sayfalar;
    QWidget *m_pencere;
    TfrmYaslandirmaPaneli *m_panel;
    TfrmBolgeYaslandirma *m_bolge;
    TfrmTahsilatListesi *m_tahsilat;
    TfrmOdemeAnalizi *m_analiz;
};
