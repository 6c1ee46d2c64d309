#pragma once
#include "EmbeddedEngine.h"
#include "SatisAnalizi.h"
#include "TFrmFaturaDetay.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>

class Connection;
class CubukGrafik;
class QAction;
class ListeModeli;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QTableView;
class QVBoxLayout;
struct ListeKolonu;
struct TPlasiyerSecenek;

// What every analysis page shares: its input row, the grids, the footer line, the chart
// and the way a list is run (closed first, so that a failed run leaves it closed).
class AnalizSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit AnalizSayfasi(Connection &db, const char *ad, QWidget *parent = nullptr);

    std::function<void(QTableView *grid)> excelAktar;
    std::function<bool()> oturumAcik; // a user is signed in

    QLabel *altToplam() const { return m_altToplam; }
    CubukGrafik *grafik() const { return m_grafik; }

protected:
    using Degerler = QList<QPair<QString, QVariant>>;
    ResultSet ac(const QString &sql, const Degerler &degerler, int zamanAsimi = 0);
    // Closes the model and fills it with the salesman's rows; with no salesman code nothing is
    // asked and the model stays closed.
    ResultSet plasiyerinkileri(ListeModeli *model, const std::function<QString()> &plasiyerKodu,
                               const QString &sql, Degerler degerler = {});
    QTableView *gridYap(ListeModeli *model, const char *ad);
    // The grid over its total and, under both, a chart of a low fixed height.
    void grafikliDuzen(QTableView *grid, const QString &grafikBasligi, const char *grafikAdi);
    // The grid over its total on the left, the chart beside them.
    void grafikYanda(QTableView *grid, const QString &grafikBasligi, const char *grafikAdi);
    // "Excel'e Aktar" on the grid's context menu; aktar writes what that grid stands for.
    void excelMenusu(QTableView *grid, std::function<void()> aktar);
    void excelMenusu(QTableView *grid);
    QDateEdit *tarihKutusu(const char *ad, const QDate &d);
    QComboBox *ayKutusu(const char *ad, int ay);
    QComboBox *plasiyerKutusu();
    void getirTusu(const QString &metin, std::function<void()> is);
    // Widths of the columns built at run time, in the grid's column order.
    static void genislikler(QTableView *grid, const QList<int> &g);
    bool imzali() const { return !oturumAcik || oturumAcik(); }

    Connection &m_db;
    QHBoxLayout *m_ust;
    QVBoxLayout *m_duzen;
    QLabel *m_altToplam;
    CubukGrafik *m_grafik = nullptr;
    QComboBox *m_plasiyer = nullptr;

};

// "Plasiyer Kodu" of the back-office lists: cleared and filled with the salesman codes;
// left as it is when there is none.
void plasiyerleriDoldur(QComboBox *kutu, const QList<TPlasiyerSecenek> &liste);

// "Plasiyer Sipariş Analiz": the salesman's orders of a day range and, under them, the
// lines of the focused order ("Stok Bilgileri").
class TfrmSiparisAnaliz : public AnalizSayfasi
{
    Q_OBJECT
public:
    explicit TfrmSiparisAnaliz(Connection &db, QWidget *parent = nullptr);

    std::function<QString()> plasiyerKodu;

    void getir();
    // "Excel'e Aktar" of a level: every field of its rows (the lines of every listed order).
    void aktar(bool satirlar);

    ListeModeli *siparisler() const { return m_siparisModel; }
    ListeModeli *satirlar() const { return m_satirModel; }
    QTableView *siparisGrid() const { return m_siparisGrid; }
    QDateEdit *baslangic() const { return m_bas; }
    QDateEdit *bitis() const { return m_bit; }
    bool detayAcik() const { return m_detayAcik; }

private:
    void satirlariGoster();

    QDateEdit *m_bas;
    QDateEdit *m_bit;
    ListeModeli *m_siparisModel;
    ListeModeli *m_satirModel;
    QTableView *m_siparisGrid;
    QTableView *m_satirGrid;
    ResultSet m_siparis;
    ResultSet m_detay;
    bool m_detayAcik = false;
};

// "Plasiyer Bildirim Ekranı": run again each time it is shown.
class TfrmPlasiyerBildirim : public AnalizSayfasi
{
    Q_OBJECT
public:
    explicit TfrmPlasiyerBildirim(Connection &db, QWidget *parent = nullptr);
    void getir();
    ListeModeli *model() const { return m_model; }
    int calismaSayisi() const { return m_calisma; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    ListeModeli *m_model;
    QTableView *m_grid;
    int m_calisma = 0;
};

// "Sanal POS Raporu": the card payments of the salesman's customers.
class TfrmSanalPosRaporu : public AnalizSayfasi
{
    Q_OBJECT
public:
    explicit TfrmSanalPosRaporu(Connection &db, QWidget *parent = nullptr);
    std::function<QString()> plasiyerKodu;
    void getir();
    ListeModeli *model() const { return m_model; }
    QDateEdit *baslangic() const { return m_bas; }
    QDateEdit *bitis() const { return m_bit; }

private:
    QDateEdit *m_bas;
    QDateEdit *m_bit;
    ListeModeli *m_model;
    QTableView *m_grid;
};

// "Plasiyer Prim Hesabı" (the signed-in salesman's, whose invoice rows open) and "Tüm
// Plasiyer Prim Hesabı" (a chosen salesman's).
class TfrmPlasiyerPrim : public AnalizSayfasi
{
    Q_OBJECT
public:
    enum class Tur { Kendi, Secilen };
    TfrmPlasiyerPrim(Connection &db, Tur tur, QWidget *parent = nullptr);

    std::function<QString()> plasiyerKodu; // Kendi: the session's code
    std::function<void(const FaturaKimligi &)> faturaAc;

    void getir();
    // A double-click on a row: true when it opened an invoice.
    bool ciftTikla(int satir);

    ListeModeli *model() const { return m_model; }
    QComboBox *plasiyer() const { return m_plasiyer; }
    QDateEdit *baslangic() const { return m_bas; }
    QDateEdit *bitis() const { return m_bit; }

private:
    Tur m_tur;
    QDateEdit *m_bas;
    QDateEdit *m_bit;
    ListeModeli *m_model;
    QTableView *m_grid;
};

// The brand sales: of the signed-in salesman ("Marka Satış Analizi"), of a chosen one
// ("Marka Satiş Analizi") or of the current customer, whose brands list their stocks.
class TfrmMarkaAnalizi : public AnalizSayfasi
{
    Q_OBJECT
public:
    enum class Tur { Plasiyer, Secilen, Cari };
    TfrmMarkaAnalizi(Connection &db, Tur tur, QWidget *parent = nullptr);

    std::function<QString()> kod; // Plasiyer: the salesman's code; Cari: the customer's

    void getir();

    ListeModeli *model() const { return m_model; }
    ListeModeli *stoklar() const { return m_stokModel; }
    QComboBox *plasiyer() const { return m_plasiyer; }
    QComboBox *baslangic() const { return m_bas; }
    QComboBox *bitis() const { return m_bit; }
    bool detayAcik() const { return m_detayAcik; }
    QAction *excelOgesi() const { return m_excel; }

private:
    void stoklariGoster();

    Tur m_tur;
    QComboBox *m_bas;
    QComboBox *m_bit;
    ListeModeli *m_model;
    QTableView *m_grid;
    ListeModeli *m_stokModel = nullptr;
    QTableView *m_stokGrid = nullptr;
    ResultSet m_detay;
    bool m_detayAcik = false;
    QAction *m_excel = nullptr;
};

// "Bekleyen İrsaliyeler": the salesman's waybills not invoiced yet; a double-click opens one.
class TfrmBekleyenIrsaliye : public AnalizSayfasi
{
    Q_OBJECT
public:
    explicit TfrmBekleyenIrsaliye(Connection &db, QWidget *parent = nullptr);
    std::function<QString()> plasiyerKodu;
    std::function<void(const FaturaKimligi &)> faturaAc;
    void getir();
    bool ciftTikla(int satir);
    ListeModeli *model() const { return m_model; }

private:
    ListeModeli *m_model;
    QTableView *m_grid;
};

// "Kazanılan Puanlar": the current customer's earned points.
class TfrmKazanilanPuan : public AnalizSayfasi
{
    Q_OBJECT
public:
    explicit TfrmKazanilanPuan(Connection &db, QWidget *parent = nullptr);
    std::function<QString()> cariKodu;
    void getir();
    ListeModeli *model() const { return m_model; }

private:
    ListeModeli *m_model;
    QTableView *m_grid;
};
