#pragma once
#include "HizliSiparis.h"
#include "HizliSiparisDosya.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <optional>

class Connection;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QWidget;

// The lines of the pad: what was typed, the item, the status icon, the user's choices and
// what would happen. Code and quantity are edited in place; the item, box and basket
// columns offer their choices (Qt::UserRole + 1 holds the list, setData takes the index).
class HizliSiparisModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Kolon { Satir, Kod, Miktar, StokKodu, StokAdi, Durum, Koli, Sepet, Sonuc, SepetMiktari, Aciklama, KolonSayisi };
    static constexpr int SecenekRolu = Qt::UserRole + 1;

    explicit HizliSiparisModel(QObject *parent = nullptr);

    QList<HizliSiparis::PadSatiri> &satirlar() { return m_satirlar; }
    void degistir(QList<HizliSiparis::PadSatiri> satirlar);
    // The lines changed in place (decided again).
    void yenile();

    // A typed code or quantity changed: the window matches the line again.
    std::function<void(int satir)> satirDuzenlendi;
    // A choice changed: the window decides again.
    std::function<void()> secimDegisti;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    QStringList secenekler(const HizliSiparis::PadSatiri &p, int kolon) const;
    QList<HizliSiparis::PadSatiri> m_satirlar;
};

// "Hızlı Sipariş": a list of codes and quantities pasted or opened from a file, matched,
// checked with the add-to-basket rules line by line, and put into the customer's basket
// in one transaction.
class TfrmHizliSiparis : public QDialog
{
    Q_OBJECT
public:
    TfrmHizliSiparis(Connection &db, const SepetOturum &oturum, QWidget *parent = nullptr);

    // Adds the lines of a text (a paste) to the pad. Above a few hundred lines a progress
    // window shows and can cancel: nothing is then added.
    void metinEkle(const QString &metin);
    // Opens an .xlsx or .csv file, read off the GUI thread under a progress window whose
    // "İptal" calls it off; a file that is no spreadsheet or is beyond the bounds is reported.
    void dosyaAc(const QString &yol);
    // "Sepete Ekle": answers whether rows were written.
    bool sepeteEkle();
    // The left lines as text (code, quantity, outcome, note, tab separated), for the clipboard.
    QString kalanMetni() const;

    HizliSiparisModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    QListWidget *eklenenler() const { return m_eklenenler; }
    // Lines written by the last "Sepete Ekle".
    int eklenenSayisi() const { return m_eklenenSayisi; }

    // The last opened file's cells, kept while its columns can still be chosen.
    const HizliSiparis::Tablo &tablo() const { return m_tablo; }

    // The chosen file for "Dosya Aç..."; a test replaces the file dialog.
    std::function<QString()> dosyaSec;
    // Reads a file on the reading thread (a test may stand in for it).
    std::function<HizliSiparis::Tablo(const QString &yol, const HizliSiparis::Okuma &okuma)> okuyucu;
    HizliSiparis::Sinirlar sinirlar;

private:
    void satirlarEkle(const QList<HizliSiparis::Satir> &satirlar);
    // nullopt when the user called the reading off.
    std::optional<HizliSiparis::Tablo> arkadaOku(const QString &yol);
    void kararVer();
    void ozetGoster();
    void kolonlariUygula();
    template<class F>
    void guvenli(F work);

    Connection &m_db;
    SepetOturum m_oturum;
    QLocale m_locale;
    HizliSiparis::SepetMiktarlari m_sepet;
    HizliSiparis::Tablo m_tablo; // the last opened file, read again when its columns are chosen
    int m_tabloBaslangici = 0;   // the pad's row where the file's lines begin
    int m_eklenenSayisi = 0;

    HizliSiparisModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QWidget *m_kolonPaneli = nullptr;
    QComboBox *m_kodKolonu = nullptr;
    QComboBox *m_miktarKolonu = nullptr;
    QLabel *m_ozet = nullptr;
    QListWidget *m_eklenenler = nullptr;
    QPushButton *m_ekle = nullptr;
};
