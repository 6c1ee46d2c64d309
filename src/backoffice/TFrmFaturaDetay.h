#pragma once
#include "EmbeddedEngine.h"
#include "Rapor.h"
#include "TarayiciKancalari.h"

#include <QDate>
#include <QDialog>
#include <QHash>

#include <optional>

class Connection;
class ListeModeli;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

// How the stock lines of an ERP document are found from its kind (FTIRSIP): the movement
// direction (STHAR_GCKOD) and the line document type (STHAR_BGTIP). Kinds 1-4 only.
struct FaturaSatirTuru {
    QString gckod;
    QString bgtip;
};
std::optional<FaturaSatirTuru> faturaSatirTuru(const QString &ftirsip);

// Which document the invoice detail shows, and the customer name of its "Cari İsim" box.
struct FaturaKimligi {
    QString faturaNo;
    QString cariKodu;
    QDate tarih;
    QString cariIsim;
};

// What the invoice detail needs besides the database: the build profile's MusteriID and
// the e-document service's address for "E-Belge Getir", and the embedded browser.
struct FaturaDetayAyarlari {
    QString musteriId;
    QString eBelgeServisi;
    TarayiciKancalari tarayici;
};

// The invoice sheet (A4): header, one row per line, the totals, the amount in words
// (yaziIle, "YALNIZ : …"), the form code and the page footer. baslik is the header row of
// the detail's statement, kalemler its lines (with ISK1).
Rapor faturaRaporu(const ResultSet &baslik, const ResultSet &kalemler, const QString &yaziIle);

// "Fatura Detay": one ERP invoice or waybill with its lines and extra fields; loads on
// construction. Open it with exec() (or faturaDetayAc).
class TFrmFaturaDetay : public QDialog
{
    Q_OBJECT
public:
    TFrmFaturaDetay(Connection &db, FaturaKimligi fatura, FaturaDetayAyarlari ayar, QWidget *parent = nullptr);

    bool bulundu() const { return !m_baslik.rows.isEmpty(); }
    const ResultSet &baslik() const { return m_baslik; }
    const ResultSet &kalemler() const { return m_kalemler; }
    // The text a box of the window shows, by its field (FATIRS_NO, TIPI, ACIK1, GENELTOPLAM …).
    QString kutuMetni(const QString &alan) const;
    QTableView *kalemTablosu() const { return m_grid; }
    QPushButton *eBelgeDugmesi() const { return m_eBelge; }
    QPushButton *kargoDugmesi() const { return m_kargo; }

    // "Basım Yap": the sheet with YaziIle filled in; nothing when the total cannot be
    // written out in words (message shown).
    std::optional<Rapor> basimRaporu();
    void basimYap();
    // "E-Belge Getir": the e-document (UUID, TIP) of the shown invoice; nothing when the
    // invoice is not a sales invoice or has no e-document.
    std::optional<std::pair<QString, QString>> eBelgeBul();
    void eBelgeGetir();

private:
    void yukle();
    void kalemleriAc(const QString &ftirsip, int subeKodu);
    void ekAlanlariAc(const QString &ftirsip, int subeKodu);
    QVariant baslikDegeri(const QString &alan) const;
    void kutu(const QString &alan, const QString &metin);

    Connection &m_db;
    FaturaKimligi m_fatura;
    FaturaDetayAyarlari m_ayar;
    ResultSet m_baslik;
    ResultSet m_kalemler;
    QHash<QString, QLineEdit *> m_kutular;
    QCheckBox *m_kdvDahil = nullptr;
    ListeModeli *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_eBelge = nullptr;
    QPushButton *m_kargo = nullptr;
};

// The way every page opens an invoice from its number (the account movements: a double
// click on an invoice row): the detail window, modal, with its errors shown.
void faturaDetayAc(Connection &db, const FaturaKimligi &fatura, const FaturaDetayAyarlari &ayar,
                   QWidget *parent = nullptr);
// The e-document viewer, modal, on one e-document (UUID and TIP): "E-Belge Getir" and the
// account movements' "Getir" cell.
void eBelgeGoster(const FaturaDetayAyarlari &ayar, const QString &uuid, const QString &tip, QWidget *parent = nullptr);
