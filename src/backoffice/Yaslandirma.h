#pragma once
#include "EmbeddedEngine.h"
#include "Rapor.h"

#include <QDate>
#include <QString>

#include <functional>

class Connection;
class QWidget;

// The aging of a customer's open debt as the server computes it: the printable report,
// the on-screen panel's data and the region list.
namespace Yaslandirma {

struct Sonuc {
    ResultSet satirlar;
    int gecikmeGun = 0;
    QDate odemeVade;
    QString isim, adres, il, ilce, tel, kosul;
    // The panel's user fields (only from the on-screen form).
    QString kull2, kull3, kull4, kull6, kull8;
    double kull8n = 0;
    // An error while reading the output values; the rows stand.
    QString hata;
};

// ap_GetYaslandirma (rapor) or ap_GetYaslandirmaRNK (panel) for the code. Output values are
// read only when rows came back.
Sonuc getir(Connection &db, const QString &cariKod, bool panel = false);

// The printed aging report. kosul: the condition code, shown to salesmen only (empty else).
Rapor rapor(const Sonuc &s, const QString &cariKod, const QString &firmaUnvan, const QString &kosul);

// The aging report for a customer code: "Müşterinin borcu bulunmamaktadır." without rows,
// otherwise the preview through onizle (the report layer's preview when unset).
void goster(Connection &db, const QString &cariKod, const QString &firmaUnvan, bool plasiyer, QWidget *parent,
            const std::function<void(const Rapor &)> &onizle = {});

QString bolgeListesiSorgusu(); // :PLASIYERKODU

// The six day ranges of the region list, in column order (S1..S6).
const QStringList &araliklar();

} // namespace Yaslandirma
