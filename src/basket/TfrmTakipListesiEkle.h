#pragma once
#include <QDialog>

class Connection;
class QLineEdit;
class QPushButton;

// "Takip Listesine Ekle": puts one item on the customer's watch list with the quantity wanted.
class TfrmTakipListesiEkle : public QDialog
{
    Q_OBJECT
public:
    TfrmTakipListesiEkle(Connection &db, const QString &cariKodu, const QString &stokKodu, const QString &stokAdi,
                         QWidget *parent = nullptr);

    // "Takibe Ekle": an item already watched is announced and the dialog closes; a quantity
    // that is no whole number above 0 is refused and the dialog stays open on it; otherwise
    // the row is written and the dialog closes with Accepted. Database errors go to the caller.
    void takibeEkle();
    bool yazildi() const { return m_yazildi; }

    QLineEdit *miktar() const { return m_miktar; }
    QPushButton *ekleTusu() const { return m_ekle; }

private:
    Connection &m_db;
    QString m_cariKodu;
    QString m_stokKodu;
    QLineEdit *m_miktar = nullptr;
    QPushButton *m_ekle = nullptr;
    bool m_yazildi = false;
};
