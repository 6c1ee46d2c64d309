#pragma once
#include "RehberSorgu.h"

#include <QDialog>
#include <QList>

#include <functional>

class Connection;
class QAbstractItemView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

// The generic lookup window: filter boxes on the left, "Bul" above them, the result grid
// on the right. Nothing is queried until "Bul". ReturnValue is the chosen row's key, or
// empty when nothing was chosen.
class TBaseRehberForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBaseRehberForm(Connection &db, QWidget *parent = nullptr);

    // Title, source, columns, sort, focus and width of one kind, and the restriction lines.
    void Uygula(const TRehberTanim &tanim, const QStringList &sListKisit);

    TRehberSorgu Sorgu; // TableName, ReturnField, SortField, fKisit
    QString FocusControlName;
    QString ReturnValue;

    // Runs the query of the current filter texts; an error goes to the error handler and
    // the grid keeps what it showed.
    void Bul();
    // Takes the focused row's key and closes; does nothing without rows.
    void Sec();

    QTableView *grid() const { return m_grid; }
    QList<QLineEdit *> filtreKutulari() const { return m_filtreler; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *filtreEkle(const TRehberKolon &kolon);
    // Each column as wide as its caption and content, the widest cut so that all fit.
    void kolonlariSigdir();

    Connection &m_db;
    QWidget *m_solPanel = nullptr;
    QPushButton *m_btnBul = nullptr;
    QPushButton *m_btnTamam = nullptr;
    QPushButton *m_btnIptal = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_bosSonuc = nullptr; // "Kayıt bulunamadı" over an empty result
    QStandardItemModel *m_model = nullptr;
    QList<QLineEdit *> m_filtreler;
    QList<TRehberKolon> m_kolonlar;
    int m_filtreSayisi = 0; // stacks the filter boxes
    bool m_sorguAcik = false;
};

// Column widths that fit `alan`: unchanged when they fit; otherwise the widest are cut to
// one common width and the narrow ones keep theirs.
QList<int> sigdirilmisGenislikler(const QList<int> &istenen, int alan);

// The grid export of the product lists, installed by whoever owns it; without one the
// "Excel'e Aktar" item is disabled.
void setRehberExcelAktar(std::function<void(QAbstractItemView *grid)> aktar);
