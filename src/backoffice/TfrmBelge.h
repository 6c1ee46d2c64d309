#pragma once
#include "TarayiciKancalari.h"

#include <QDialog>
#include <QUrl>

// "e-Belge": an electronic document of the software maker's viewer in an embedded browser.
// Modal; the browser is made and sent to the address when the window first shows, so a
// window that is built and never shown starts no browser engine.
class TfrmBelge : public QDialog
{
    Q_OBJECT
public:
    TfrmBelge(TarayiciKancalari tarayici, QUrl adres, QWidget *parent = nullptr);

    QUrl adres() const { return m_adres; }
    QWidget *tarayici() const { return m_tarayici; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TarayiciKancalari m_kancalar;
    QUrl m_adres;
    QWidget *m_tarayici = nullptr;
};

// The viewer's address of one e-document: servis + "home/index?MusteriId=…&uuid=…&Tip=…".
QUrl eBelgeAdresi(const QString &servis, const QString &musteriId, const QString &uuid, const QString &tip);
