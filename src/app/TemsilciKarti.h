#pragma once
#include <QObject>
#include <QString>

class Connection;
class QGroupBox;
class QLabel;
class QToolButton;
class TProgramUser;

// "Müşteri Temsilciniz" at the top of the main window: the salesman of the customer in
// front, and a WhatsApp message to him from the phone button.
class TemsilciKarti : public QObject
{
    Q_OBJECT
public:
    struct Parcalar {
        QGroupBox *grup;
        QLabel *adi;
        QLabel *tel;
        QLabel *mail;
        QToolButton *telefon;
    };

    TemsilciKarti(Connection &db, const TProgramUser &user, const Parcalar &parcalar, QObject *parent);

    // Fills the card for the current customer, or hides it when there is no salesman to show.
    void goster();

private:
    void yaz() const;

    Connection &m_db;
    const TProgramUser &m_user;
    Parcalar m_parcalar;
    QString m_tel;
};
