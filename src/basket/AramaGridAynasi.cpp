#include "AramaGridAynasi.h"

#include "AramaSonucModel.h"
#include "TfrmAramaSayfasi.h"

#include <QTableView>

AramaGridAynasi AramaGridAynasi::of(const TfrmAramaSayfasi &sayfa)
{
    const AramaSonucModel *model = sayfa.model();
    const QTableView *grid = sayfa.grid();
    const auto gorunur = [&](const char *alan) {
        const int c = model->kolon(QString::fromLatin1(alan));
        return c >= 0 && !grid->isColumnHidden(c);
    };
    const auto baslik = [&](const char *alan) {
        const int c = model->kolon(QString::fromLatin1(alan));
        return c < 0 ? QString() : model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    };

    AramaGridAynasi a;
    a.listeFiyat = gorunur("LISTE_FIAT");
    a.netFiyat = gorunur("netmaliyet");
    a.kdvliNetFiyat = gorunur("KDVNETMALIYET");
    a.depo1 = gorunur("stok_durum1") || gorunur("stok_bakiye1");
    a.depo2 = gorunur("stok_durum2") || gorunur("stok_bakiye2");
    a.fabrika = gorunur("TSTOKDURUM");
    a.depoBaslik = baslik("stok_durum");
    a.depo1Baslik = baslik("stok_durum1");
    a.depo2Baslik = baslik("stok_durum2");
    a.fabrikaBaslik = baslik("TSTOKDURUM");
    return a;
}
