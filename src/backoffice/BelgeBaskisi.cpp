#include "BelgeBaskisi.h"

#include "GridSunum.h"

#include <QApplication>

namespace {

const QString kTutar = QStringLiteral(",0.00;-,0.00");

} // namespace

Rapor belgeRaporu(const ErpPrintout &b)
{
    Rapor r;
    r.baslik = b.title();
    const bool siparis = b.type == ErpDocumentType::SalesOrder;
    r.ustAlanlar = {
        {siparis ? QStringLiteral("Sipariş No") : QStringLiteral("İrsaliye No"), b.documentNumber},
        {QStringLiteral("Tarih"), b.date.toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("Plasiyer"), b.salesmanCode},
        {QStringLiteral("Cari Kodu"), b.customerCode},
        {QStringLiteral("Cari Ünvanı"), b.customerName},
        {QStringLiteral("Açıklama"), b.aciklama},
    };
    const auto sag = Qt::AlignRight;
    r.kolonlar = {
        {QStringLiteral("Sıra"), sag, 0.8, QStringLiteral("0")},
        {QStringLiteral("Stok Kodu"), Qt::AlignLeft, 2.2, {}},
        {QStringLiteral("Stok Adı"), Qt::AlignLeft, 4, {}, RaporKolonu::Tasma::Sar},
        {QStringLiteral("Miktar"), sag, 1, QStringLiteral(",0.##")},
        {QStringLiteral("Brüt Fiyat"), sag, 1.5, kTutar},
        {QStringLiteral("Net Fiyat"), sag, 1.5, kTutar},
        {QStringLiteral("KDV %"), sag, 1, QStringLiteral("0")},
        {QStringLiteral("Tutar"), sag, 1.6, kTutar},
    };
    int sira = 0;
    for (const ErpPrintLine &l : b.lines)
        r.satirlar.append({++sira, l.stockCode, l.stockName, l.quantity, l.grossPrice, l.netPrice, l.vatRate, l.amount});
    r.toplamlar = {
        {QStringLiteral("Brüt Tutar"), sayiBicimle(b.grossTotal, kTutar)},
        {QStringLiteral("İskonto"), sayiBicimle(b.discount, kTutar)},
        {QStringLiteral("KDV"), sayiBicimle(b.vat, kTutar)},
        {QStringLiteral("Genel Toplam"), sayiBicimle(b.total, kTutar)},
    };
    r.altBilgiler = {QStringLiteral("{belge} {no} - {cari}")};
    r.degiskenler = {{QStringLiteral("belge"), r.baslik},
                     {QStringLiteral("no"), b.documentNumber},
                     {QStringLiteral("cari"), b.customerCode}};
    return r;
}

void belgeOnizle(const ErpPrintout &belge)
{
    RaporCizici::onizle(belgeRaporu(belge), QApplication::activeWindow());
}
