#pragma once
#include <QDialog>
#include <QPoint>

#include <functional>

class Connection;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SatirGezgini;

// "Stok Resim": the pictures of one item, a page each. With a row source, "Geri" and
// "İleri" step through its rows and show the pictures of each.
class TfrmResim : public QDialog
{
    Q_OBJECT
public:
    TfrmResim(Connection &db, const QString &sStok, const QString &sIsim, SatirGezgini *fquery = nullptr,
              QWidget *parent = nullptr);

    // Loads the shown item's pictures into pages; unknown types get none, damaged ones an
    // empty page with a note.
    void resimleriYukle();
    void geri();
    void ileri();

    QString stokKodu() const;
    int sayfaSayisi() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void satirGoster();
    void sayfaEkle(const QString &uzanti, const QByteArray &veri);

    Connection &m_db;
    SatirGezgini *m_gezgin;
    QLineEdit *edtStokKodu;
    QLineEdit *edtStokAdi;
    QTabWidget *pgcResim;
    QWidget *pnlUst;
    QPoint m_surukle;
    bool m_suruklen = false;
};

// The picture window for an item, modal; fquery (may be null) is the row source to step
// through. modal runs the dialog (exec() when empty).
void resimGoster(Connection &db, const QString &stokKodu, const QString &stokAdi, SatirGezgini *fquery,
                 QWidget *parent, const std::function<int(QDialog &)> &modal = {});
