#pragma once
#include "AramaGridAynasi.h"

#include <QDialog>
#include <QPoint>

#include <functional>

class Connection;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TProgramUser;
struct TStokBilgi;

// The settings the add-to-basket routine and its dialog follow.
struct SiparisEkleAyarlari {
    bool siparisUyarisi = false;   // SIPARIS_UYARISI: ask about open orders of the item
    bool minSiparisGelsin = false; // ISMINSIPARIS: the quantity starts at the minimum
    bool kalemNot = false;         // ISKALEMNOT: customers may write a line note
    bool puanUygulamasi = false;   // PUAN_AKTIF
    bool puanDeger = false;        // PUAN_URUN
};

// "Sipariş Ekle": one item's quantity, note, pocket discount and special price, written
// into the customer's basket as a new row or over the existing one.
class TfrmSiparisEkle : public QDialog
{
    Q_OBJECT
public:
    TfrmSiparisEkle(Connection &db, const TProgramUser &user, TStokBilgi &stok, const SiparisEkleAyarlari &ayarlar,
                    const AramaGridAynasi &grid, QWidget *parent = nullptr);

    // The routine's filling: code, prices and the status boxes from the record.
    void doldur();
    // The opening steps, the basket check included; runs once, before the first showing.
    void FormShow();

    // A click on the picture button; nothing happens when it is not set.
    std::function<void(const QString &stokKodu, const QString &stokAdi)> resimGoster;

    // Whether a row was written.
    bool yazildi() const { return m_yazildi; }

    // "Sepete Ekle": checks and writes; closes (Accepted) only when the row was written.
    void SepeteEkle();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void kur();
    void iskontoBirakildi();
    bool fiyatBirakildi();
    void kal(const QString &mesaj);
    enum class Yazim { Yazildi, Hata, Vazgecildi };
    Yazim yaz(double miktar, double cepIsk, double ozelFiyat);

    Connection &m_db;
    const TProgramUser &m_user;
    TStokBilgi &m_stok;
    SiparisEkleAyarlari m_ayarlar;
    AramaGridAynasi m_grid;

    int fKoliAdedi = 0;
    QString fBirim;
    bool m_acildi = false;
    bool m_yazildi = false;
    double m_gosterilenIskonto = 0;
    QPoint m_surukle;
    bool m_surukleniyor = false;

    QLabel *lblSepet = nullptr;
    QLabel *lblStok = nullptr;
    QLineEdit *edtStokKodu = nullptr;
    QLineEdit *edtStokAdi = nullptr;
    QLabel *lblListeFiat = nullptr;
    QLineEdit *numListeFiat = nullptr;
    QLabel *lblNetFiat = nullptr;
    QLineEdit *numNetFiat = nullptr;
    QLabel *lblKDVliNetFiyat = nullptr;
    QLineEdit *numKDVliNetFiyat = nullptr;
    QLineEdit *numMinSiparis = nullptr;
    QComboBox *cmbDurum = nullptr;
    QComboBox *cmbDurum1 = nullptr;
    QComboBox *cmbDurum2 = nullptr;
    QLabel *pnlDepo = nullptr;
    QLabel *pnlDepo1 = nullptr;
    QLabel *pnlDepo2 = nullptr;
    QComboBox *cmbDurumFabrika = nullptr;
    QLabel *PnlFabrika = nullptr;
    QWidget *pnlKoli = nullptr;
    QLineEdit *numKoli = nullptr;
    QPushButton *pnlResim = nullptr;
    QLabel *lblPuan = nullptr;
    QLineEdit *numPuan = nullptr;
    QLabel *lblPuanDegeri = nullptr;
    QLineEdit *numPuanDegeri = nullptr;
    QLineEdit *numMiktar = nullptr;
    QLabel *lblNOT = nullptr;
    QLineEdit *edtNot = nullptr;
    QLabel *lblCep = nullptr;
    QLineEdit *numCepIsk = nullptr;
    QLabel *lblFiyat = nullptr;
    QLineEdit *numFiyat = nullptr;
    QLabel *lblOzelFiyat = nullptr;
    QLineEdit *numOzelFiyat = nullptr;
    QPushButton *btnSepeteEkle = nullptr;
    QPushButton *btnIptal = nullptr;
};
