#pragma once
#include "ListeModeli.h"

#include <QWidget>

#include <functional>

class Connection;
class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QTableView;
class Statement;
struct GridSunumBaglami;

// An item of a product list, as the picture window steps through it.
struct ListeUrunu {
    QString stokKodu;
    QString stokAdi;
};

// What the product lists of the main window share: a bar of inputs above a read-only grid
// filled by one statement, the grid's presentation, its "Excel'e Aktar" item, and for the
// product lists ordering on Enter or a double-click and the picture and equivalents cells.
// Each list is a class of its own that fills the bar and says what its statement is.
class TUrunListesi : public QWidget
{
    Q_OBJECT
public:
    // Set by the main window.
    // Hands a stock code to the add-to-basket routine (origin "liste").
    std::function<void(const QString &stokKodu, const QString &kaynak)> sepeteUrunEkle;
    // Opens the picture window on urunler[secili]; lists that do not step hand one item.
    std::function<void(const QList<ListeUrunu> &urunler, int secili)> resimGoster;
    // Opens the equivalents window for an equivalent group.
    std::function<void(const QString &muadilKod)> muadilGoster;

    QTableView *grid() const { return m_grid; }
    ListeModeli *model() const { return m_model; }
    QAction *excelMenu() const { return m_excel; }

    // Runs the list's statement; errors go to the caller and leave the list closed.
    virtual void getir() = 0;
    // The grid's icons, colours and hints.
    void sunumAyarla(const GridSunumBaglami &baglam);
    // The "Araç" column of a product list (the profile's AracMarka).
    void aracKolonuGoster(bool goster);

protected:
    enum class Tur { Urun, Bilgi };
    TUrunListesi(Connection &db, const QString &gridAdi, QList<ListeKolonu> kolonlar, Tur tur, bool excel,
                 QWidget *parent);

    // The bar above the grid, for the list's own inputs.
    QHBoxLayout *ust() const { return m_ust; }
    // A button of the bar that runs getir(); errors go to the error handler.
    QPushButton *getirDugmesi(const QString &ad, const QString &yazi);
    // Closes the list, runs the statement and shows its rows.
    void doldur(Statement &q);
    // Whether "Geri" / "İleri" of the picture window step through this list.
    virtual bool resimlerGezilir() const { return false; }

    // A double-click on a cell (Enter counts as one on the focused cell's row).
    virtual void ciftTiklandi(const QModelIndex &index);
    bool eventFilter(QObject *watched, QEvent *event) override;

    Connection &m_db;

private:
    void sepeteEkle(int satir);
    QString alanMetni(int satir, const char *alan) const;

    Tur m_tur;
    QHBoxLayout *m_ust = nullptr;
    QTableView *m_grid = nullptr;
    ListeModeli *m_model = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_excel = nullptr;
};

// "Bugün Giren Ürünler": what came in between two days, at most 10 days apart.
class TfrmBugunGiren : public TUrunListesi
{
    Q_OBJECT
public:
    TfrmBugunGiren(Connection &db, QWidget *parent = nullptr);
    // The session's customer code.
    std::function<QString()> cariKodu;
    // Both days today (the start values).
    void tarihleriSifirla();
    void getir() override;
    // Salesmen see the arrived quantity.
    void bakiyeGoster(bool goster);

protected:
    bool resimlerGezilir() const override { return true; }
};

// "En Çok Satan Ürünler".
class TfrmEnCokSatan : public TUrunListesi
{
    Q_OBJECT
public:
    TfrmEnCokSatan(Connection &db, QWidget *parent = nullptr);
    std::function<QString()> cariKodu;
    void getir() override;

protected:
    bool resimlerGezilir() const override { return true; }
};

// "Hareketsiz Stok": items that have not gone out for the given number of days.
class TfrmHareketsizStok : public TUrunListesi
{
    Q_OBJECT
public:
    TfrmHareketsizStok(Connection &db, QWidget *parent = nullptr);
    std::function<QString()> cariKodu;
    void getir() override;
};

// "Fiyatı Değişen Ürünler": items whose price changed within the given number of days.
class TfrmFiyatiDegisen : public TUrunListesi
{
    Q_OBJECT
public:
    TfrmFiyatiDegisen(Connection &db, QWidget *parent = nullptr);
    std::function<QString()> cariKodu;
    void getir() override;
};

// "Arama Sorgulama": the search log of a period, of one salesman's customers when the
// session's customer has a salesman.
class TfrmAramaSorgulama : public TUrunListesi
{
    Q_OBJECT
public:
    TfrmAramaSorgulama(Connection &db, QWidget *parent = nullptr);
    // The session's customer salesman code; empty sends NULL.
    std::function<QString()> plasiyerKodu;
    // 1 January to 31 December of the current year (the start values).
    void tarihleriSifirla();
    void getir() override;
};

// "Kritik Stok Raporu": items at or below their minimum quantity.
class TfrmKritikStok : public TUrunListesi
{
    Q_OBJECT
public:
    explicit TfrmKritikStok(Connection &db, QWidget *parent = nullptr);
    void getir() override;
};

// The catalogue page: the distributor's catalogue links beside the browser that opens them.
class TfrmKataloglar : public TUrunListesi
{
    Q_OBJECT
public:
    explicit TfrmKataloglar(Connection &db, QWidget *parent = nullptr);
    // Opens an address in the page's browser.
    std::function<void(const QUrl &adres)> adresAc;
    // Where the main window puts the browser.
    QWidget *tarayiciAlani() const { return m_tarayici; }
    void getir() override;

protected:
    void ciftTiklandi(const QModelIndex &index) override;

private:
    QWidget *m_tarayici = nullptr;
};

// The web catalogue page: its browser opens the catalogue address the first time the page
// is shown in a run; "Sayfayı Yenile" reloads it.
class TfrmWebKatalog : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmWebKatalog(QWidget *parent = nullptr);
    std::function<void(const QUrl &adres)> adresAc;
    std::function<void()> yenile;
    QWidget *tarayiciAlani() const { return m_tarayici; }
    // The page came to the front: opens adres once per run.
    void gosterildi(const QString &adres);
    bool acildi() const { return m_acildi; }

private:
    QWidget *m_tarayici = nullptr;
    bool m_acildi = false;
};
