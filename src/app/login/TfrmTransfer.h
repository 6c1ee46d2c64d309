#pragma once
#include <QDialog>

class QLabel;
class QTcpSocket;
class TProperties;

// "Port Kontrol": whether the server answers on the presence port and the database port.
class TfrmTransfer : public QDialog
{
    Q_OBJECT
public:
    enum class Durum { Bekliyor, Acik, Kapali };
    static constexpr int ZuvPort = 10255;

    explicit TfrmTransfer(TProperties &profile, QWidget *parent = nullptr, int timeoutMs = 3000);

    Durum zuvDurumu() const { return m_zuv.durum; }
    Durum sqlDurumu() const { return m_sql.durum; }
    bool bitti() const { return m_zuv.durum != Durum::Bekliyor && m_sql.durum != Durum::Bekliyor; }

Q_SIGNALS:
    void kontrolBitti();

private:
    struct Satir {
        QLabel *resim = nullptr;
        QLabel *adres = nullptr;
        QTcpSocket *soket = nullptr;
        Durum durum = Durum::Bekliyor;
    };

    void dene(Satir &satir, const QString &host, int port);
    void sonuc(Satir &satir, bool acik);

    Satir m_zuv;
    Satir m_sql;
    int m_timeoutMs;
};
