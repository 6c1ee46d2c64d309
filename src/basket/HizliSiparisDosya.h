#pragma once
#include "HizliSiparis.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Lists for the quick order pad read from files: the first sheet of an .xlsx workbook or a
// .csv file, as rows of cell texts, and the code and quantity columns found in them.
namespace HizliSiparis {

using Tablo = QList<QStringList>;

// Reads the file by what it holds, not by its name. Text cells as written (a code
// "0012345678" keeps its zeros); number cells as the workbook stores them, written in the
// locale's decimal mark; dates as the workbook's day numbers. Throws AppError with a
// Turkish text for a file that is no spreadsheet or cannot be read.
Tablo dosyaOku(const QString &yol, const QLocale &locale);
Tablo xlsxOku(const QString &yol, const QLocale &locale);
// UTF-8, or Windows-1254 when the bytes are no UTF-8; the separator is the first of ";",
// tab and "," that the first line holds; quoted cells may hold separators and line breaks.
Tablo csvOku(const QByteArray &veri);

struct Kolonlar {
    int kod = -1;
    int miktar = -1;     // -1: every line orders 1
    bool baslik = false; // the first row holds the column titles
};
// From the titles of the first row, else the first column with text and the next one.
Kolonlar kolonlariBul(const Tablo &tablo);
// The lines of the chosen columns (kaynakSatiri: the sheet's row number from 1); empty rows
// and the title row are left out.
QList<Satir> tablodanSatirlar(const Tablo &tablo, const Kolonlar &kolonlar);

QString dosyaTabloDegilMesaji();

} // namespace HizliSiparis
