#pragma once
#include "EmbeddedEngine.h"
#include "SatirKaynagi.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDialog>

#include <functional>

class Connection;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class TProgramUser;

// A movement grid's column: the field, its caption, its number format (empty: as it comes).
struct HareketKolonu {
    QString alan;
    QString baslik;
    QString bicim;
    bool gizli = false;
};

// The movement rows, read-only; dates are shown as dates, numbers in their column's format.
class HareketModel : public QAbstractTableModel, public SatirKaynagi
{
    Q_OBJECT
public:
    HareketModel(QList<HareketKolonu> kolonlar, QObject *parent = nullptr);

    void doldur(ResultSet sonuc);
    // The background of a row (by its fields); none when empty.
    std::function<QColor(int row)> satirRengi;
    const QList<HareketKolonu> &kolonlar() const { return m_kolonlar; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QVariant alan(int row, const QString &field) const override;
    QString kolonAlani(int column) const override;

private:
    QList<HareketKolonu> m_kolonlar;
    ResultSet m_sonuc;
};

// What the two movement windows share: the item, its previous code, the year list and the
// grid; the subclass says which movements are read.
class StokHareketPenceresi : public QDialog
{
    Q_OBJECT
public:
    void yukle();
    // "Önceki kodu ile sorgula": switches to the previous code and back; nothing without one.
    void oncekiKodaGec();
    bool oncekiKodIleMi() const { return m_oncekiKodIle; }
    QString sorgulananKod() const;
    HareketModel *model() const { return m_model; }
    QTableView *grid() const { return grdHareket; }

protected:
    StokHareketPenceresi(Connection &db, TProgramUser &user, const QString &stokKodu, const QString &stokAdi,
                         QList<HareketKolonu> kolonlar, QWidget *parent);
    virtual ResultSet hareketleriOku(const QString &kod, const QString &sirket) = 0;
    void hareketleriYukle();
    void showEvent(QShowEvent *event) override;
    QLineEdit *alanEkle(int satir, const char *name, const QString &baslik, const QString &deger);
    // Runs a user's action; a statement error goes to the error handler.
    void guvenli(const std::function<void()> &islem);

    Connection &m_db;
    TProgramUser &m_user;
    QGridLayout *m_ust;
    QTableView *grdHareket;

private:
    void kutuIsaretle();

    HareketModel *m_model;
    QLineEdit *edtStokKodu;
    QLineEdit *edtOncekiKod;
    QComboBox *cmbYil;
    bool m_oncekiKodIle = false;
    bool m_yuklendi = false;
};

// "Cari Bazda Stok Hareket": the item's movements with the session's customer.
class TfrmStokHareket : public StokHareketPenceresi
{
    Q_OBJECT
public:
    TfrmStokHareket(Connection &db, TProgramUser &user, const QString &fStokKodu, const QString &fStokAdi,
                    QWidget *parent = nullptr);
    // "Stok Hareket Detay" for a movement row.
    void detayGoster(int row);
    std::function<int(QDialog &)> modalCalistir;

protected:
    ResultSet hareketleriOku(const QString &kod, const QString &sirket) override;

private:
    QComboBox *cmbCariKodu;
};

// "Stok Hareket": all the item's movements, coloured by direction.
class TfrmTumStokHareket : public StokHareketPenceresi
{
    Q_OBJECT
public:
    TfrmTumStokHareket(Connection &db, TProgramUser &user, const QString &stokKodu, const QString &stokAdi,
                       QWidget *parent = nullptr);

protected:
    ResultSet hareketleriOku(const QString &kod, const QString &sirket) override;
};

// "Stok Hareket Detay": one movement of the customer window.
class TfrmStokHareketDetay : public QDialog
{
    Q_OBJECT
public:
    TfrmStokHareketDetay(const SatirKaynagi &kaynak, int row, QWidget *parent = nullptr);
};
