#pragma once
#include "EmbeddedEngine.h"
#include "ListeModeli.h"

#include <QDialog>

#include <functional>

class Connection;
class QPushButton;
class QTableView;
class TProgramUser;

// The arrivals with their "Onay" ticks: the only editable cells. A tick is posted to the
// watch-list row as it is made.
class TakipGelenModeli : public ListeModeli
{
    Q_OBJECT
public:
    explicit TakipGelenModeli(QObject *parent = nullptr);

    void doldur(ResultSet sonuc);
    bool onayli(int row) const { return m_onay.value(row); }
    qint64 anahtar(int row) const;
    // Drops the rows of these keys (moved into the basket).
    void cikar(const QList<qint64> &anahtarlar);

    // Posts a tick; false (the post failed) leaves the cell as it was.
    std::function<bool(qint64 inckeyno, bool onay)> onayYaz;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant alan(int row, const QString &field) const override;

private:
    ResultSet m_sonuc;
    QList<bool> m_onay;
};

// "Takip Listesi Gelenler": the watched items that have come into stock. The ticked rows go
// into the basket with "Sepete Ekle"; the others stay on the watch list for the next check.
class TfrmTakipListesi : public QDialog
{
    Q_OBJECT
public:
    TfrmTakipListesi(Connection &db, const TProgramUser &user, ResultSet gelenler, QWidget *parent = nullptr);

    // "Sepete Ekle". Nothing ticked: the dialog stays open with a word. Otherwise each
    // ticked row moves into the basket on its own; when every one moved the dialog closes,
    // otherwise the refused rows are named and stay, ticked, in the open dialog.
    // Database errors go to the caller.
    void sepeteEkle();
    // Rows moved into the basket so far.
    int tasinan() const { return m_tasinan; }

    TakipGelenModeli *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    QPushButton *sepeteEkleTusu() const { return m_sepeteEkle; }

private:
    Connection &m_db;
    const TProgramUser &m_user;
    TakipGelenModeli *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_sepeteEkle = nullptr;
    int m_tasinan = 0;
};
