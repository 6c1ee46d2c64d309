#pragma once
#include <QObject>

#include <functional>

class Connection;
class QAbstractButton;
class QDialog;
class QTabWidget;
class QTableView;
class QTimer;
class TfrmAramaSayfasi;
class TfrmTakipListesiKontrol;
class TfrmTakipListesiSayfasi;
class TProgramUser;

// The watch list's part of the main window: the add command of the search grid and of the
// order balance list, the hourly and on-demand arrivals check, the order tab's page and the
// salesman's page.
class TakipListesiBaglayici : public QObject
{
public:
    struct Sayfalar {
        QTabWidget *pgcWorkArea;
        QWidget *tabSiparis;
        QTabWidget *pgcSiparis;
        QWidget *tabTakipListesi;
        QTabWidget *pgcPlasiyer;
        QTableView *bakiyeGrid; // the order balance list, whose popup gets the add command
        QAbstractButton *btnDenetle;
        QTimer *tmrTakipListesi;
    };

    // pencere is the main window: it parents the windows and is the sender of reported errors.
    TakipListesiBaglayici(Connection &db, TProgramUser &user, TfrmAramaSayfasi &arama, const Sayfalar &sayfalar,
                          QWidget *pencere);

    std::function<int(QDialog &)> modalCalistir;
    std::function<void(const QString &stokKodu, const QString &kaynak)> sepeteUrunEkle;
    std::function<void(QTableView *grid)> excelAktar;
    // Rows went into the basket.
    std::function<void()> sepetDegisti;

    // The arrivals check (timer tick or "Takip Listesi Denetle"): the timer is off while it
    // runs and its dialog is open, so checks never overlap; a check asked for meanwhile is
    // dropped. Any failure ends the check without a word and leaves the timer off, so a lost
    // connection does not bring a message every hour.
    void denetle();
    // "Takip Listesine Ekle" for an item.
    void ekle(const QString &stokKodu, const QString &stokAdi);

    TfrmTakipListesiSayfasi *sayfa() const { return m_sayfa; }
    TfrmTakipListesiKontrol *kontrol() const { return m_kontrol; }

private:
    int calistir(QDialog &d);
    void sayfaGosterildi();

    Connection &m_db;
    TProgramUser &m_user;
    TfrmAramaSayfasi &m_arama;
    Sayfalar m_sayfalar;
    QWidget *m_pencere;
    TfrmTakipListesiSayfasi *m_sayfa = nullptr;
    TfrmTakipListesiKontrol *m_kontrol = nullptr;
    bool m_denetleniyor = false;
};
