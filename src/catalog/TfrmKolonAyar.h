#pragma once
#include <QDialog>
#include <QStringList>

class Connection;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;

// "Ayarlar": the user's own column layout. One check-box row per layout column the user may
// change (value 2 rows are hidden and keep their value), the caption and multiplier of the
// sales price column. "Kaydet" writes the record and accepts; the caller then re-applies
// the layout.
class TfrmKolonAyar : public QDialog
{
    Q_OBJECT
public:
    TfrmKolonAyar(Connection &db, bool plasiyer, const QString &cariKod, const QString &kullaniciKodu,
                  const QStringList &iskKolonBasliklari, QWidget *parent = nullptr);

    // Writes every value back with one statement and accepts. A failing statement throws
    // and the window stays open.
    void kaydet();

private:
    void yukle();

    Connection &m_db;
    bool m_plasiyer;
    QString m_kod;
    QLineEdit *m_baslik = nullptr;
    QDoubleSpinBox *m_carpan = nullptr;
    QListWidget *m_satirlar = nullptr;
};
