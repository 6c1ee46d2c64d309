#pragma once
#include "ErpLibrary.h"
#include "ErpSession.h"
#include "Rapor.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class Connection;
class ListeModeli;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// What the window takes from the settings and the session.
struct BirlestirmeAyarlari {
    bool basim = false;        // ISPRINTCHECK: "Basım" ticked when the window opens
    QString seriNo;            // SERINO
    bool cokluSube = false;    // IS_COKLUSUBE
    bool seriOtomatik = false; // SERIOTOGELSIN
    bool projeAktif = false;   // IS_PROJE
    QString projeKodu;         // PROJE_KODU
    bool ozelDizayn = false;   // IRSALIYE_OZELDIZAYN
    QString kullanici;         // signed-in user code
    QString kullaniciPlasiyer; // its salesman code
};

// "Sipariş Birleştirme": open ERP order lines of one customer into one waybill.
class TfrmSiparisBirlestirme : public QDialog
{
    Q_OBJECT
public:
    TfrmSiparisBirlestirme(Connection &db, const ErpDatabase &erp, const ErpSessionLogin &erpLogin,
                           const BirlestirmeAyarlari &ayar, QWidget *parent = nullptr);

    // The openers other than its button: the customer preset, checked and its lines loaded.
    void cariIleAc(const QString &cariKodu, bool bakiyeIslem);

    void siparisNoCikti();
    // False when the customer has no card (the box keeps the focus).
    bool cariCikti();
    void stoklariGetir();
    void irsaliyeOlustur();
    void sifirla();

    // Puts the control sheet on paper; the print preview unless set.
    std::function<void(const Rapor &)> raporBas;

    QLineEdit *siparisNoKutusu() const { return m_siparisNo; }
    QLineEdit *cariKutusu() const { return m_cari; }
    QComboBox *subeSecici() const { return m_sube; }
    QCheckBox *bakiyeIslemKutusu() const { return m_bakiyeIslem; }
    QTableView *grid() const { return m_grid; }
    ListeModeli *model() const { return m_model; }
    QLabel *tutarEtiketi() const { return m_tutar; }
    QLineEdit *irsaliyeNoKutusu() const { return m_irsaliyeNo; }
    QLineEdit *seriKutusu() const { return m_seri; }
    QDateEdit *tarihKutusu() const { return m_tarih; }
    QCheckBox *basimKutusu() const { return m_basim; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void subeleriDoldur();
    void listeyiKapat();
    QList<int> seciliSatirlar() const;
    void tutariYaz();

    Connection &m_db;
    ErpDatabase m_erp;
    ErpSessionLogin m_erpLogin;
    BirlestirmeAyarlari m_ayar;
    bool m_isKosul = false;
    QString m_plasiyerKodu;
    std::optional<std::array<QString, 14>> m_ekAlanlar;
    QString m_bakilanSiparisNo;
    QString m_bakilanCari;

    QLineEdit *m_siparisNo;
    QLineEdit *m_cari;
    QComboBox *m_sube;
    QCheckBox *m_bakiyeIslem;
    QPushButton *m_getir;
    ListeModeli *m_model;
    QTableView *m_grid;
    QLabel *m_tutar;
    QLineEdit *m_irsaliyeNo;
    QLineEdit *m_seri;
    QDateEdit *m_tarih;
    QCheckBox *m_basim;
    QPushButton *m_olustur;
};
