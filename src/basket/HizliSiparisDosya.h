#pragma once
#include "HizliSiparis.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// Lists for the quick order pad read from files: the first sheet of an .xlsx workbook or a
// .csv file, as rows of cell texts, and the code and quantity columns found in them.
namespace HizliSiparis {

using Tablo = QList<QStringList>;

// How much of a file is read. A workbook is a zip of XML parts: a file of a few hundred
// bytes can inflate to gigabytes or put a cell in row two billion, so every measure that
// costs memory is bounded and a file beyond any of them is refused.
struct Sinirlar {
    qint64 bolumBoyutu = 64LL * 1024 * 1024; // bytes of one part of the workbook once inflated, or of a .csv file
    int satir = 100'000;                     // the last row number read
    int kolon = 16'384;                      // A to XFD, as the format itself
    qint64 hucre = 2'000'000;                // cells kept, the empty ones left of a filled cell included
};

// A reading that may run off the GUI thread.
struct Okuma {
    Sinirlar sinirlar;
    std::function<void(int yuzde)> ilerleme; // called on the reading thread
    const std::atomic_bool *iptal = nullptr; // once set, the reading stops with OkumaIptal
};
struct OkumaIptal {};

// Reads the file by what it holds, not by its name. Text cells as written (a code
// "0012345678" keeps its zeros); number cells as the workbook stores them, written in the
// locale's decimal mark; dates as the workbook's day numbers. Throws AppError with a
// Turkish text for a file that is no spreadsheet, cannot be read or is beyond the bounds.
Tablo dosyaOku(const QString &yol, const QLocale &locale, const Okuma &okuma = {});
Tablo xlsxOku(const QString &yol, const QLocale &locale, const Okuma &okuma = {});
// UTF-8, or Windows-1254 when the bytes are no UTF-8; the separator is the first of ";",
// tab and "," that the first line holds; quoted cells may hold separators and line breaks.
Tablo csvOku(const QByteArray &veri, const Okuma &okuma = {});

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

// The column's letters as the spreadsheet writes them: 0 "A", 26 "AA", 16383 "XFD".
QString kolonAdi(int kolon);

QString dosyaTabloDegilMesaji();
QString boyutSiniriMesaji(qint64 bayt);
QString satirSiniriMesaji(int satir);
QString kolonSiniriMesaji(int kolon);
QString hucreSiniriMesaji(qint64 hucre);

} // namespace HizliSiparis
