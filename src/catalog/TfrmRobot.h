#pragma once
#include "KelimeDuzeltme.h"
#include "TBaseForm.h"

class Connection;
class QLineEdit;
class QTableWidget;

// "Robot Kelime Kayıtları": the search word corrections, for the back office.
class TfrmRobot : public TBaseForm
{
    Q_OBJECT
public:
    explicit TfrmRobot(Connection &db, QWidget *parent = nullptr);

    // On show: the list, the edit query and a new record.
    void baslat();
    // Leaving "Doğru Kelime".
    void dogruKelimedenCikis();
    // Double-click on a list row.
    void satirYukle(int row);

    RobotKayitlari &kayit() { return m_kayit; }

protected:
    SorguDurumu sorguDurumu() const override;
    void kayitEkle() override;
    void kayitSil() override;
    void kaydet() override;
    void vazgec() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void listeYukle();
    void sonraki();

    RobotKayitlari m_kayit;
    QLineEdit *edtDogruKelime;
    QLineEdit *edtYanlisKelimeler;
    QTableWidget *grdRobot;
    bool m_basladi = false;
};
