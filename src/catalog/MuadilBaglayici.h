#pragma once
#include <QObject>

#include <functional>

class Connection;
class QDialog;
class QTabWidget;
class TProperties;
class TfrmAramaSayfasi;

// The equivalents' part of the main window: whether the search shows equivalents in their
// own window, and the back office's equivalent and complementary group windows on the sales
// support page's "İşlemler".
class MuadilBaglayici : public QObject
{
public:
    // pencere is the main window: it parents the windows and is the sender of reported errors.
    MuadilBaglayici(Connection &db, TProperties &profile, TfrmAramaSayfasi &arama, QTabWidget *pgcSatisDestek,
                    QWidget *pencere);

    std::function<int(QDialog &)> modalCalistir;

private:
    Connection &m_db;
    TProperties &m_profile;
    QWidget *m_pencere;
};
