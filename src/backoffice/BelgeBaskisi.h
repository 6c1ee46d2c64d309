#pragma once
#include "ErpLibrary.h"
#include "Rapor.h"

// The sheet of an ERP sales order ("SATIŞ SİPARİŞİ") or waybill ("SEVK İRSALİYESİ").
Rapor belgeRaporu(const ErpPrintout &belge);
// What the program prints an ERP document with: the sheet in the print preview, over the
// active window.
void belgeOnizle(const ErpPrintout &belge);
