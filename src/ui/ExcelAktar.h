#pragma once
#include "AppError.h"

#include <QString>

#include <functional>

class QTableView;
class QWidget;

// The one export of a grid to an Excel workbook (.xlsx): what the grid shows, in its
// visible columns and their order, with their captions; numbers as numbers in the grid's
// format, date-times as dates, a frozen caption row and widths that fit the contents.

// The user stopped the export; no file was written.
class AktarimIptal : public AppError
{
public:
    AktarimIptal() : AppError(QStringLiteral("Excel'e aktarma iptal edildi."), "EAbort") {}
};

// Writes the grid to dosya. ilerleme, when given, is told how many rows are done out of how
// many and stops the export by answering false (AktarimIptal). The workbook is written to a
// temporary file beside dosya and renamed at the end, so a failure leaves dosya as it was
// and no partial file behind. Errors are AppError with a Turkish text.
void gridiXlsxYaz(const QTableView &grid, const QString &dosya,
                  const std::function<bool(int done, int total)> &ilerleme = {});

// "Excel'e Aktar": asks for the file, writes the grid (with a progress window above 10,000
// rows) and shows what went wrong. True when the file was written; false on cancel or
// failure.
bool ExceleAktar(QTableView *grid, QWidget *parent, const QString &varsayilanAd);

// The Excel number format of a grid format (",0.00;-,0.00" -> "#,##0.00;-#,##0.00"); empty
// for an empty one.
QString excelSayiBicimi(const QString &gridBicimi);
