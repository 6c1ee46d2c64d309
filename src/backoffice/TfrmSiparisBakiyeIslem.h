#pragma once
#include "EmbeddedEngine.h"
#include "SepetVeri.h"

#include <QDialog>
#include <QList>

class Connection;
class QLabel;
class QStandardItemModel;
class QTableView;
class SatirKaynagi;
namespace SiparisKapama { struct Istek; }

// "Sipariş Bakiye İşlemleri": the customer's open order balance lines, each to be marked
// "İptal Et" or "Sevk Et" with a note (at most 200 characters); only those two cells edit.
class TfrmSiparisBakiyeIslem : public QDialog
{
    Q_OBJECT
public:
    // bakiyeler: the rows of the customer's order balance list; stokBakiyesi: whether that list
    // shows its stock balance column.
    TfrmSiparisBakiyeIslem(Connection &db, const SepetOturum &oturum, const SatirKaynagi &bakiyeler, int satirSayisi,
                           bool stokBakiyesi, QWidget *parent = nullptr);

    // "Kaydet": the checks, the question, the requests written; then the dialog closes.
    void kaydet();

    QList<SiparisKapama::Istek> istekler() const;
    QTableView *grid() const { return m_grid; }
    QStandardItemModel *model() const { return m_model; }
    QLabel *tutar() const { return m_tutar; }

private:
    void tutarYaz();

    Connection &m_db;
    SepetOturum m_oturum;
    QStandardItemModel *m_model;
    QTableView *m_grid;
    QLabel *m_tutar;
};
