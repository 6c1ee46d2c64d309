#pragma once
#include <QIcon>
#include <QList>
#include <QString>

// A stock status code as every grid shows it: the code the server sends, the dealer's cell
// hint, and the item of the search's status filter that means the same.
struct StokDurumKodu {
    QString kod;
    QString bayiIpucu;      // for 3ARA the design text of the call-us legend label
    QString filtreDeger;    // "S1" .. "S7"
    QString filtreAciklama;
};

// 1VAR, 2KRT, 3YOL, 4SU, 5YOK, 3ARA, 3MAL, in this order.
const QList<StokDurumKodu> &stokDurumKodlari();
// The entry of a code (exact, as the server sends it); nullptr for any other value.
const StokDurumKodu *stokDurumKoduBul(const QString &kod);

// The icon of a status code; a null icon for an unknown code.
QIcon stokDurumIkonu(const QString &kod);
// The icon of a status filter item "S1" .. "S7"; a null icon for the blank item and others.
QIcon stokDurumFiltreIkonu(const QString &filtreDeger);
