#include "StokDurum.h"

#include "GridIkonlari.h"

const QList<StokDurumKodu> &stokDurumKodlari()
{
    static const QList<StokDurumKodu> kodlar = {
        {QStringLiteral("1VAR"), QStringLiteral("Stok Var"), QStringLiteral("S1"), QStringLiteral("Var")},
        {QStringLiteral("2KRT"), QStringLiteral("Stok Kritik Miktarda"), QStringLiteral("S2"), QStringLiteral("Kritik")},
        {QStringLiteral("3YOL"), QStringLiteral("Stok Tedarik Sürecinde"), QStringLiteral("S3"),
         QStringLiteral("Tedarik Sürecinde")},
        {QStringLiteral("4SU"), QStringLiteral("Sipariş Üzerine Getirtilir."), QStringLiteral("S4"),
         QStringLiteral("Sipariş İle")},
        {QStringLiteral("5YOK"), QStringLiteral("Stok Yok"), QStringLiteral("S5"), QStringLiteral("Yok")},
        {QStringLiteral("3ARA"), QStringLiteral("Arayınız.."), QStringLiteral("S6"), QStringLiteral("Arayınız")},
        {QStringLiteral("3MAL"), QStringLiteral("Mal Kabul Aşamasında."), QStringLiteral("S7"),
         QStringLiteral("Mal Kabul Aşamasında")},
    };
    return kodlar;
}

const StokDurumKodu *stokDurumKoduBul(const QString &kod)
{
    // Fixed-width server columns may pad the code with blanks.
    const QString aranan = kod.trimmed();
    for (const StokDurumKodu &k : stokDurumKodlari())
        if (k.kod == aranan)
            return &k;
    return nullptr;
}

QIcon stokDurumIkonu(const QString &kod)
{
    const StokDurumKodu *k = stokDurumKoduBul(kod);
    return k ? gridIkonu(QStringLiteral("durum:") + k->kod) : QIcon();
}

QIcon stokDurumFiltreIkonu(const QString &filtreDeger)
{
    for (const StokDurumKodu &k : stokDurumKodlari())
        if (k.filtreDeger == filtreDeger)
            return stokDurumIkonu(k.kod);
    return QIcon();
}
