#pragma once
#include "ErpLibrary.h"
#include "ErpSession.h"
#include "SiparisToplam.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>

class Connection;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The server settings the order detail acts on.
struct SiparisDetayAyarlari {
    bool muhasebeOnay = false;     // MUHASEBEONAY
    bool seriOtomatik = false;     // SERIOTOGELSIN
    QString seriNo;                // SERINO
    bool kdvDahil = false;         // KDVDAHIL
    bool siparisDegisim = false;   // SIPARIS_DEGISIM: lines may be edited
    bool iskontoDegismesin = false; // SIPARIS_ISKONTODEGISTIREMESIN
    bool basim = false;            // ISPRINTCHECK: "Basım" ticked when the window opens
    bool plasiyerDegisimi = false; // ISPLSCHANGE: the salesman selector is shown
    bool projeAktif = false;       // IS_PROJE
    QString projeKodu;             // PROJE_KODU
    bool isIrsaliye = false;       // ISIRSALIYE: a transferred order may go on into a waybill
};

// A quantity typed into the line dialog: a number above 0, or nothing.
std::optional<double> gecerliMiktar(const QString &text);

// "Sipariş Detay": one order of the ordering database for the back office. Open it with
// exec(); it loads the order on construction. erp and erpLogin say where the ERP is and
// who signs in to it (the branch is the order's); kullanici is the signed-in user code.
class TFrmSiparisDetay : public QDialog
{
    Q_OBJECT
public:
    TFrmSiparisDetay(Connection &db, const ErpDatabase &erp, const ErpSessionLogin &erpLogin,
                     const SiparisDetayAyarlari &ayar, const QString &kullanici, int siparisNo,
                     QWidget *parent = nullptr);

    int siparisNo() const { return m_siparisNo; }
    int subeKodu() const { return m_subeKodu; }

    // The line edit's update; false when the database refused it (message shown).
    bool satirGuncelle(int inckeyno, double miktar, const SiparisToplam::SatirIskontolari &isk);
    // Asks, then deletes the line.
    void satirSil(int inckeyno);
    void muhasebeOnayla();
    void siparisiSil();
    void netsiseAktar();

    // Opens the merge window for the customer of the order just transferred (set by the
    // opener: the merge window lives above this one).
    std::function<void(const QString &cariKodu)> irsaliyeyeCevir;
    // With YASLANDIRMACIKSIN the accounting approval first shows the customer's aging.
    std::function<void(const QString &cariKodu)> yaslandirmaGoster;

    // For the tests and the opener.
    QTableWidget *kalemTablosu() const { return m_kalemler; }
    QString puan() const;
    QString bakiyeMetni() const;
    QString toplamMetni(const QString &alan) const;
    QLineEdit *erpNoKutusu() const { return m_erpNo; }
    QPlainTextEdit *cevapKutusu() const { return m_cevap; }
    QCheckBox *basimKutusu() const { return m_basim; }
    // Code and name per row (PLASIYER_KODU, PLASIYER_ACIKLAMA); hidden unless ISPLSCHANGE.
    QComboBox *plasiyerSecici() const { return m_plasiyer; }

private:
    void yukle();
    void kalemleriYukle();
    void toplamlariYenile();
    void bakiyeVePuan();
    void satirDuzenle(int row);
    void baslikKaydet();
    void plasiyerleriYukle();

    Connection &m_db;
    ErpDatabase m_erp;
    ErpSessionLogin m_erpLogin;
    SiparisDetayAyarlari m_ayar;
    QString m_kullanici;
    int m_siparisNo;
    int m_subeKodu = 0;
    QString m_muhasebeOnay;
    bool m_kalemlerAcik = false;

    QLabel *m_ust = nullptr;
    QSpinBox *m_sube = nullptr;
    QSpinBox *m_depo = nullptr;
    QHash<QString, QLabel *> m_toplam;
    QLabel *m_borc = nullptr;
    QLabel *m_alacak = nullptr;
    QLabel *m_bakiye = nullptr;
    QLabel *m_puan = nullptr;
    QLineEdit *m_erpNo = nullptr;
    QLineEdit *m_seri = nullptr;
    QDateEdit *m_erpTarih = nullptr;
    QCheckBox *m_basim = nullptr;
    QComboBox *m_plasiyer = nullptr;
    QString m_kartPlasiyer;
    QPlainTextEdit *m_cevap = nullptr;
    QPushButton *m_muhasebe = nullptr;
    QTableWidget *m_kalemler = nullptr;
};
