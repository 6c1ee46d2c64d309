#include "ErpLibrary.h"
#include "EmbeddedErp.h"

namespace {

ErpPrintHandler g_printHandler;

} // namespace

QString netsisUyariMesaji(const QString &libraryMessage)
{
    return QStringLiteral("Netsis Uyari Mesajı: %1").arg(libraryMessage);
}

ErpHeaderField ErpHeader::dateField(int n)
{
    if (n < 1 || n > 6)
        throw ErpError(QStringLiteral("Tarih alanı yok: D%1").arg(n));
    return ErpHeaderField(int(ErpHeaderField::D1) + n - 1);
}

ErpHeaderField ErpHeader::acikField(int n)
{
    if (n < 1 || n > 14)
        throw ErpError(QStringLiteral("Açıklama alanı yok: ACIK%1").arg(n));
    return ErpHeaderField(int(ErpHeaderField::Acik1) + n - 1);
}

ErpLineField ErpLine::discountField(int n)
{
    if (n < 1 || n > 6)
        throw ErpError(QStringLiteral("İskonto alanı yok: %1").arg(n));
    return ErpLineField(int(ErpLineField::Discount1) + n - 1);
}

std::unique_ptr<ErpKernel> newErpKernel(const ErpDatabase &database)
{
    // A NetOpenX COM implementation (CoKernel {65EB3876-89FF-459F-BF24-02E8DD7F2DB2}) would
    // be chosen here on Windows when the library is registered. Everywhere else the library
    // is played on the ERP tables of the ERP database.
    return newEmbeddedErpKernel(database);
}

void setErpPrintHandler(ErpPrintHandler handler)
{
    g_printHandler = std::move(handler);
}

const ErpPrintHandler &erpPrintHandler()
{
    return g_printHandler;
}

QString ErpPrintout::title() const
{
    return type == ErpDocumentType::SalesOrder ? QStringLiteral("SATIŞ SİPARİŞİ") : QStringLiteral("SEVK İRSALİYESİ");
}
