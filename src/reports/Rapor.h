#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QPrinter;
class QWidget;

// Every printed sheet of the program is a Rapor: plain data, laid out in code by the sheet
// that makes it, and put on paper by the one renderer below.
//
// Texts of the title, the header fields, the totals and the footer lines may carry
// variables in braces: {sayfa} (page number), {sayfaSayisi} (page count), {tarih} (print
// date, dd.MM.yyyy), {saat} (hh:mm) and any name of Rapor::degiskenler. An unknown name
// stays as written.

struct RaporAlani {
    QString etiket;
    QString deger;
};

struct RaporKolonu {
    enum class Tasma { Kes, Sar }; // a long text is elided, or wrapped onto up to three lines

    QString baslik;
    Qt::Alignment hiza = Qt::AlignLeft;
    double genislik = 1;     // relative to the other columns
    QString bicim;           // number format of the grids (",0.00;-,0.00"); empty: the value as text
    Tasma tasma = Tasma::Kes;
};

struct Rapor {
    QString baslik;
    QList<RaporAlani> ustAlanlar;
    QList<RaporKolonu> kolonlar;
    QList<QVariantList> satirlar;  // one value per column
    QList<RaporAlani> toplamlar;   // under the last line, right-aligned
    QStringList sonSatirlar;       // under the totals, the page's full width (an amount in words)
    QStringList altBilgiler;       // on every page, above "Sayfa N / M"
    QHash<QString, QString> degiskenler;
    QDateTime basimTarihi = QDateTime::currentDateTime();
    QPageSize::PageSizeId kagit = QPageSize::A4;
    QPageLayout::Orientation yon = QPageLayout::Portrait;

    // A4 or A5 with 10 mm margins on every side.
    QPageLayout sayfaDuzeni() const;
    // A cell as it is printed: numbers in the column's format with the program's locale.
    QString hucreMetni(int satir, int kolon) const;
    // text with the variables filled in, for the given page.
    QString doldur(const QString &metin, int sayfa, int sayfaSayisi) const;
};

// One thing drawn on a page, in device pixels of the page's printable area.
struct RaporOgesi {
    enum class Tur { Baslik, Etiket, Metin, KolonBasligi, Hucre, Toplam, AltBilgi, Cizgi };
    Tur tur;
    QRectF alan;
    QString metin;
    Qt::Alignment hiza = Qt::AlignLeft;
};

struct RaporSayfasi {
    QList<RaporOgesi> ogeler;
    QStringList metinler() const;
};

namespace RaporCizici {

// The pages of the report on a printable area of that size (pixels of olcu's resolution).
QList<RaporSayfasi> diz(const Rapor &rapor, const QSizeF &alan, QPaintDevice &olcu);
void sayfaCiz(QPainter &painter, const RaporSayfasi &sayfa);

// Sets the report's page layout on the device and draws every page; answers the page count.
int ciz(const Rapor &rapor, QPagedPaintDevice &cihaz);
int yazdir(const Rapor &rapor, QPrinter &yazici);
// Writes the PDF file; answers the page count, 0 when the file could not be written.
int pdfYaz(const Rapor &rapor, const QString &dosya);
// The print preview dialog, modal; from it the user prints or saves.
void onizle(const Rapor &rapor, QWidget *parent = nullptr);

} // namespace RaporCizici
