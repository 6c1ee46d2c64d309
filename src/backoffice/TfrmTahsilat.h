#pragma once
#include "Tahsilat.h"

#include <QDialog>

#include <functional>

class Connection;
class ListeModeli;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// "Ziyaret / Tahsilat Formu": the collections of a customer and day, and the day's visit.
// New collections and a new visit are dated today, whatever day is shown.
class TfrmTahsilat : public QDialog
{
    Q_OBJECT
public:
    TfrmTahsilat(Connection &db, const QString &cariKod, const QString &cariAdi, const QDate &gun,
                 const QString &kaydeden, QWidget *parent = nullptr);

    // The aging report of the customer ("Yaşlandirma").
    std::function<void(const QString &cariKodu)> yaslandirmaGoster;

    // The entry line's add: refuses an amount of 0, below 0 or text (nothing written).
    bool tahsilatEkle();
    void kayitSil(int satir);
    void tipDegisti();

    ListeModeli *model() const { return m_model; }
    QComboBox *tip() const { return m_tip; }
    QDateEdit *vade() const { return m_vade; }
    QLineEdit *miktar() const { return m_miktar; }
    QLineEdit *not_() const { return m_not; }
    QDateTimeEdit *cikis() const { return m_cikis; }
    QPlainTextEdit *ziyaretNotu() const { return m_ziyaretNotu; }
    QString durum(int panel) const; // "Ortalama Vade", "Toplam", "Belge Adedi" values (0, 1, 2)

protected:
    void done(int r) override;

private:
    void listeyiAc();
    void girisiSifirla();
    void ziyaretiKapat();

    Connection &m_db;
    QString m_cariKod;
    QDate m_gun;
    QString m_kaydeden;
    Tahsilat::Ziyaret m_ziyaret;
    ListeModeli *m_model;
    QTableView *m_grid;
    QComboBox *m_tip;
    QDateEdit *m_vade;
    QLineEdit *m_miktar;
    QLineEdit *m_not;
    QDateTimeEdit *m_giris;
    QDateTimeEdit *m_cikis;
    QPlainTextEdit *m_ziyaretNotu;
    QLabel *m_durum[3];
    bool m_kapandi = false;
};
