#pragma once
#include "TfrmFinansSayfasi.h"

#include <QObject>

class QTabWidget;
class QToolButton;
class TDataListeModul;

// The finance page in the main window: its tabs, the "Finans" button's lock of the movement
// tab, the lock again on leaving the page, and the due date calculator's tool button.
class FinansBaglayici : public QObject
{
public:
    struct Pencere {
        QTabWidget *pgcWorkArea;
        QWidget *tabFinans;
        QToolButton *btnFinans;
        QToolButton *btnOrtalamaVade;
        TfrmFinansSayfasi::Sekmeler sekmeler;
    };
    FinansBaglayici(TDataListeModul &data, TProgramUser &user, TProperties &profile, const Pencere &pencere,
                    TarayiciKancalari tarayici, QWidget *anaPencere);

    TfrmFinansSayfasi *sayfa() const { return m_sayfa; }
    // The due date calculator ("Ortalama Vade Hesabı").
    void vadeHesabi();

    std::function<int(QDialog &)> modalCalistir;

private:
    TDataListeModul &m_data;
    Pencere m_pencere;
    QWidget *m_anaPencere;
    TfrmFinansSayfasi *m_sayfa = nullptr;
};
