#pragma once
#include "VadeHesabi.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// "Vade Tarihi Hesaplama": amounts with their due dates, in memory; the running total, the
// weighted average days from the base date and the average due date ("Adat Tarihi").
class TFrmVade : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmVade(QWidget *parent = nullptr);

    const VadeHesabi &hesap() const { return m_hesap; }
    QLineEdit *bazTarihi() const { return m_baz; }
    QLineEdit *vadeTarihi() const { return m_vade; }
    QLineEdit *tutar() const { return m_tutar; }
    QString sonucMetni(const QString &kutu) const; // "Toplam", "Ort. Gün", "Ort Vade"
    QTableView *grid() const { return m_grid; }

    // Leaving the "Tutar" box: appends the row when the amount is above 0. A wrong amount or
    // date is refused with a message and the box keeps the focus. True when a row was added.
    bool tutarGirildi();
    void bazTarihDegistir();
    // Leaving the base date box after "Baz Tarih Değiştir".
    bool bazTarihGirildi();
    void satirSil(int row);
    void temizle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void goster();
    void sonuclariYaz(const VadeSatiri &s);

    VadeHesabi m_hesap;
    QLineEdit *m_baz = nullptr;
    QLineEdit *m_vade = nullptr;
    QLineEdit *m_tutar = nullptr;
    QLineEdit *m_toplam = nullptr;
    QLineEdit *m_ortGun = nullptr;
    QLineEdit *m_ortVade = nullptr;
    QPushButton *m_bazDegistir = nullptr;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    bool m_bazDuzenleniyor = false;
};
