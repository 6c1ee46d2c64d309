#include "AracMarkaKolonlari.h"

#include "SatirKaynagi.h"

#include <QAbstractItemModel>
#include <QTableView>

void aracMarkaKolonlariniGoster(QWidget *sayfa, bool goster)
{
    for (QTableView *grid : sayfa->findChildren<QTableView *>()) {
        QAbstractItemModel *model = grid->model();
        if (!model)
            continue;
        const auto *kaynak = dynamic_cast<const SatirKaynagi *>(model);
        for (int c = 0; c < model->columnCount(); ++c) {
            const bool arac = kaynak ? kaynak->kolonAlani(c).compare(QLatin1String("arac_marka"), Qt::CaseInsensitive) == 0
                                     : model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Araç");
            if (arac)
                grid->setColumnHidden(c, !goster);
        }
    }
}
