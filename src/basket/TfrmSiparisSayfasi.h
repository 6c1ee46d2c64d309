#pragma once
#include <QDate>
#include <QDialog>
#include <QObject>
#include <QUrl>

#include <functional>

class Connection;
struct GridSunumBaglami;
class ListeModeli;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class TProgramUser;

// The customer's order tab: the waiting and the approved orders with their lines, and the
// open balances of its ERP orders. It fills the pages the main window hands over.
class TfrmSiparisSayfasi : public QObject
{
    Q_OBJECT
public:
    TfrmSiparisSayfasi(Connection &db, TProgramUser &user, QWidget *onaylanmamis, QWidget *onaylanmis, QWidget *bakiye,
                       QObject *parent = nullptr);

    // Whether a user is signed in; the lists load only then. Unset: always.
    std::function<bool()> oturumAcik;
    std::function<void(QTableView *grid)> excelAktar;

    // Showing "Onaylanmamış Siparişler" (onay false) or "Onaylanmış Siparişler".
    void siparisleriYukle(bool onay);
    // "Sipariş içeriğini sepete ekle" for the focused approved order.
    void siparisIcerigiSepeteEkle();
    // 1 January of the previous year to 31 December of this year.
    void tarihleriAyarla(const QDate &bugun);
    // "Getir", or showing "Sipariş Bakiyeleri".
    void bakiyeleriGetir();
    // "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)" for the focused balance line.
    void bakiyeSepeteEkle();
    // "Sipariş İşlemleri": the balance operation dialog over the listed balances; the button
    // is enabled while the list has rows.
    std::function<void()> bakiyeIslemleri;
    QPushButton *bakiyeIslemTusu() const { return m_bakiyeIslem; }

    // The session's way of drawing product cells (salesman hints, equivalents indicator) on
    // every grid of the tab; the connection stays the tab's own.
    void sunumAyarla(const GridSunumBaglami &sunum);

    QTableView *siparisGrid(bool onay) const { return onay ? m_onayli.baslik : m_bekleyen.baslik; }
    QTableView *satirGrid(bool onay) const { return onay ? m_onayli.satir : m_bekleyen.satir; }
    QTableView *bakiyeGrid() const { return m_bakiyeGrid; }
    ListeModeli *bakiyeModeli() const { return m_bakiye; }

private:
    struct SiparisSayfasi {
        ListeModeli *basliklar = nullptr;
        ListeModeli *satirlar = nullptr;
        QSortFilterProxyModel *filtre = nullptr;
        QTableView *baslik = nullptr;
        QTableView *satir = nullptr;
    };
    void siparisSayfasiKur(SiparisSayfasi &s, QWidget *sayfa, bool onay);
    void satirlariSuz(SiparisSayfasi &s);
    bool acik() const { return !oturumAcik || oturumAcik(); }

    Connection &m_db;
    TProgramUser &m_user;
    SiparisSayfasi m_bekleyen, m_onayli;
    ListeModeli *m_bakiye = nullptr;
    QTableView *m_bakiyeGrid = nullptr;
    QDateEdit *m_ilk = nullptr;
    QDateEdit *m_son = nullptr;
    QPushButton *m_bakiyeIslem = nullptr;
};

// The two read-only order balance dialogs, with their "Tamam" button.
class TfrmMusteriSiparis : public QDialog
{
    Q_OBJECT
public:
    // "Müşteri Sipariş Bakiyeleri": every customer's open orders of one item.
    TfrmMusteriSiparis(Connection &db, const QString &stokKodu, QWidget *parent = nullptr);
    QTableView *grid() const { return m_grid; }

protected:
    TfrmMusteriSiparis(const QString &baslik, QWidget *parent);
    void listele(ListeModeli *model);

private:
    QTableView *m_grid = nullptr;
};

class TfrmMusteriSiparisCari : public TfrmMusteriSiparis
{
    Q_OBJECT
public:
    // "Müşteri bazında sipariş bakiyeleri": the customer's open order lines of all time.
    TfrmMusteriSiparisCari(Connection &db, const QString &cariKodu, QWidget *parent = nullptr);
};

// "İstek Öneri Bildirimi": a request or suggestion of the session's user.
class TfrmIstekSikayet : public QDialog
{
    Q_OBJECT
public:
    TfrmIstekSikayet(Connection &db, const TProgramUser &user, QWidget *parent = nullptr);

    // "Gönder": refuses an empty message, otherwise writes it and closes.
    void gonder();
    QPlainTextEdit *mesaj() const { return m_mesaj; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Connection &m_db;
    const TProgramUser &m_user;
    QPlainTextEdit *m_mesaj = nullptr;
};

// Showing the returns tab: opens a return request and hands its web address to ac; a
// request numbered 0 opens nothing. Answers the number.
int iadeBaslat(Connection &db, const TProgramUser &user, const QString &iadeUrl, const std::function<void(const QUrl &)> &ac);
