#pragma once
#include <QString>
#include <QWidget>

#include <functional>

class Connection;
class ListeModeli;
class QCheckBox;
class QLabel;
class QTableView;

// What the watch does after the approval list was opened.
struct SiparisOnayUyarisi {
    bool sonSatiraGit = false;
    bool ses = false;
    bool mesaj = false;
};
// The watch keeps quiet while the user is looking at the list: main window active and the
// page showing. Otherwise new rows are announced as the two check boxes say.
SiparisOnayUyarisi siparisOnayUyarisi(bool sayfaOnde, int satirSayisi, bool sesSecili, bool mesajSecili);

// The back office's "Sipariş Onay" page: the orders waiting for approval, reloaded by the
// main window's tmrSiparisOnay and by "Yenile". The check boxes belong to the main window
// (it stores them); the page reads them.
class TfrmSiparisOnaySayfasi : public QWidget
{
    Q_OBJECT
public:
    TfrmSiparisOnaySayfasi(Connection &db, QCheckBox *ses, QCheckBox *mesaj, QCheckBox *kilitliGelmesin,
                           QWidget *parent = nullptr);

    // Opens the order detail window modally; the list is reloaded after it returns.
    std::function<void(int siparisNo)> siparisAc;
    std::function<void()> sesCal;
    // The desktop notification: text and row count.
    std::function<void(const QString &metin, int adet)> bildirimGoster;
    // Main window active and this page showing; by default read from the widgets.
    std::function<bool()> sayfaOnde;

    // Reloads the list and announces new rows; any failure is ignored, the next tick tries again.
    void yenile();
    // "Sipariş Aç" and double click.
    void siparisiAc();
    // "Hata  Göster": the order error window of a failed transfer.
    void hataGoster();
    // "Kilitle / Aç" on the focused order: kilitle gets the order, its kilitli and its lock
    // reason; the list is reloaded afterwards.
    std::function<void(int siparisNo, const QString &kilitli, const QString &kilitAciklama)> kilitle;
    void kilitleAc();

    QTableView *grid() const { return m_grid; }
    ListeModeli *model() const { return m_model; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void listeyiAc();
    void sessizYenile();
    void altBilgiYaz();

    Connection &m_db;
    QCheckBox *m_ses, *m_mesaj, *m_kilit;
    ListeModeli *m_model;
    QTableView *m_grid;
    QLabel *m_altBilgi;
};

// A shipping list page ("Sevke Hazır", "Sevk Edilemeyen") with its "Yenile".
class TfrmSevkListesi : public QWidget
{
    Q_OBJECT
public:
    enum class Tur { SevkeHazir, SevkEdilemeyen };
    TfrmSevkListesi(Connection &db, Tur tur, QWidget *parent = nullptr);

    // The lists are read only while a user is signed in.
    std::function<bool()> girisYapildi;
    // A double-clicked row; the list is refreshed afterwards.
    std::function<void(int row)> satirAcildi;
    void yenile();
    ListeModeli *model() const { return m_model; }

private:
    Connection &m_db;
    QString m_sql;
    ListeModeli *m_model;
    QTableView *m_grid;
};
