/*
 * Turns what a QTableView shows into an .xlsx workbook through libxlsxwriter. gridiXlsxYaz
 * collects the visible columns in their on-screen order and the rows the view does not hide,
 * builds one cell format per distinct grid number format, sizes the columns from a sample of rows,
 * then writes the caption row and the data rows in order into a temporary file that is renamed
 * over the target only after the workbook closed without error. excelSayiBicimi and excelBolumu
 * translate grid formats into Excel ones, and ExceleAktar wraps the export in a save dialog, an
 * optional progress window and a warning on failure.
 */
#include "ExcelAktar.h"

#include "GridSunum.h"
#include "Messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QProgressDialog>
#include <QTableView>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

constexpr int kIlerlemeSiniri = 10000;  // above this many rows a progress window shows
constexpr int kIlerlemeAdimi = 500;     // rows between two progress reports
constexpr int kGenislikOrnegi = 1000;   // rows read to size the columns
constexpr int kEnUzunMetin = 32767;     // the most characters an Excel cell holds
// The widest a column is made, in the units worksheet_set_column takes; wider content is still
// written, only the column stays narrower.
constexpr double kEnGenisKolon = 60;

// Drops any double quotes inside the text so the result has exactly one pair; empty text stays
// empty so no empty pair is added.
QString tirnakla(const QString &metin)
{
    if (metin.isEmpty())
        return {};
    QString t = metin;
    t.remove(QLatin1Char('"'));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// One section of a grid format in Excel's words: its text before and after the digits
// stays text, "," asks for thousands, the zeros and hashes after "." are the decimals.
QString excelBolumu(const QString &bolum)
{
    // Characters that belong to the number itself; everything before the first and after the last
    // one is literal text.
    const auto yerTutucu = [](QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; };
    qsizetype bas = 0;
    while (bas < bolum.size() && !yerTutucu(bolum.at(bas)))
        ++bas;
    qsizetype son = bolum.size();
    while (son > bas && !yerTutucu(bolum.at(son - 1)))
        --son;
    // For example "TL #,##0.00" has bas 3 and the core "#,##0.00"; two zeros follow the point, so
    // enAz and enCok are 2 and the result is the quoted prefix "TL " followed by #,##0.00.
    const QString cekirdek = bolum.mid(bas, son - bas);
    int enAz = 0, enCok = 0;
    const qsizetype nokta = cekirdek.indexOf(QLatin1Char('.'));
    // Counting starts just after the point and does nothing when there is none: each zero is a
    // decimal always shown, each zero or hash one that may be, so ".0#" gives one required and two
    // possible decimals.
    for (qsizetype i = nokta + 1; nokta >= 0 && i < cekirdek.size(); ++i) {
        if (cekirdek.at(i) == u'0')
            ++enAz;
        if (cekirdek.at(i) == u'0' || cekirdek.at(i) == u'#')
            ++enCok;
    }
    // Any comma in the core asks for grouping; placeholders before the point are not kept, the
    // integer part is always #,##0 or 0.
    QString sayi = cekirdek.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (enCok > 0)
        sayi += QLatin1Char('.') + QString(enAz, QLatin1Char('0')) + QString(enCok - enAz, QLatin1Char('#'));
    // A section without any placeholder has an empty core, so it becomes its whole text in quotes
    // followed by 0.
    return tirnakla(bolum.left(bas)) + sayi + tirnakla(bolum.mid(son));
}

// A visible grid column: its model column, the grid's format, the shared libxlsxwriter format for
// that text (null when the column has none) and its width.
struct Kolon {
    int mantiksal = 0;
    QString bicim;          // the grid's format; empty: none
    lxw_format *sayi = nullptr;
    double genislik = 8;
};

// Milliseconds go into the fractional seconds, since lxw_datetime holds seconds as a double.
lxw_datetime excelTarihi(const QDateTime &d)
{
    const QDate g = d.date();
    const QTime s = d.time();
    return {g.year(), g.month(), g.day(), s.hour(), s.minute(), s.second() + s.msec() / 1000.0};
}

// Metatype ids written as numbers without looking at any format; any other value needs a grid
// format and a value sayiDegeri can read.
bool sayiTuru(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Frees a workbook that never reaches workbook_close, for instance when an error is thrown
// mid-export.
struct WorkbookSil {
    void operator()(lxw_workbook *wb) const { lxw_workbook_free(wb); }
};

QString libHatasi(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

} // namespace

// Each ';' section is translated on its own and rejoined in order, so the positive, negative and
// zero sections keep their places.
QString excelSayiBicimi(const QString &gridBicimi)
{
    if (gridBicimi.isEmpty())
        return {};
    QStringList bolumler;
    for (const QString &b : gridBicimi.split(QLatin1Char(';')))
        bolumler << excelBolumu(b);
    return bolumler.join(QLatin1Char(';'));
}

void gridiXlsxYaz(const QTableView &grid, const QString &dosya, const std::function<bool(int, int)> &ilerleme)
{
    const QAbstractItemModel *model = grid.model();
    if (!model)
        throw AppError(QStringLiteral("Aktarılacak liste boş."));
    const QFileInfo hedef(dosya);
    const QDir klasor = hedef.absoluteDir();
    // The folder is checked first so a missing one gets its own message instead of a
    // temporary-file failure.
    if (!klasor.exists())
        throw AppError(QStringLiteral("\"%1\" klasörü bulunamadı.").arg(QDir::toNativeSeparators(klasor.path())));

    // Reserves a name beside the target: the workbook is written there and renamed at the end.
    QTemporaryFile gecici(klasor.filePath(QStringLiteral(".") + hedef.completeBaseName() + QStringLiteral(".XXXXXX.tmp")));
    if (!gecici.open())
        throw AppError(QStringLiteral("\"%1\" klasörüne yazılamıyor; başka bir klasör seçin.")
                           .arg(QDir::toNativeSeparators(klasor.path())));
    // Closed at once so libxlsxwriter can create the file itself under the reserved name; until
    // setAutoRemove(false) at the end, the QTemporaryFile removes that name again when an
    // exception unwinds this function.
    gecici.close();
    const QByteArray geciciAd = QFile::encodeName(gecici.fileName());

    const QHeaderView *baslik = grid.horizontalHeader();
    QList<Kolon> kolonlar;
    // Columns follow the header's visual order, mapped back to model columns; hidden ones are left
    // out.
    for (int v = 0; v < baslik->count(); ++v) {
        const int m = baslik->logicalIndex(v);
        if (m < 0 || grid.isColumnHidden(m))
            continue;
        kolonlar.append({m, kolonBicimi(model, m)});
    }
    // Rows are the model rows the view does not hide, in the model's order.
    QList<int> satirlar;
    for (int r = 0; r < model->rowCount(); ++r)
        if (!grid.isRowHidden(r))
            satirlar << r;

    lxw_workbook_options secenek = {};
    // constant_memory keeps memory flat for large grids but needs rows written in increasing
    // order, which the loops below keep: captions in row 0, then the data rows; use_zip64 lifts
    // the zip size limit for very large files.
    secenek.constant_memory = LXW_TRUE;
    secenek.use_zip64 = LXW_TRUE;
    std::unique_ptr<lxw_workbook, WorkbookSil> wb(workbook_new_opt(geciciAd.constData(), &secenek));
    if (!wb)
        throw AppError(QStringLiteral("Excel dosyası hazırlanamadı."));
    lxw_worksheet *ws = workbook_add_worksheet(wb.get(), "Sayfa1");

    lxw_format *baslikBicimi = workbook_add_format(wb.get());
    format_set_bold(baslikBicimi);
    format_set_bg_color(baslikBicimi, 0xD9D9D9);
    format_set_bottom(baslikBicimi, LXW_BORDER_THIN);
    lxw_format *tarihSaat = workbook_add_format(wb.get());
    format_set_num_format(tarihSaat, "dd.mm.yyyy hh:mm");
    lxw_format *tarih = workbook_add_format(wb.get());
    format_set_num_format(tarih, "dd.mm.yyyy");

    // Widths from the captions and the first rows as the grid shows them.
    const QLocale yerel;
    // One format per number format: the library looks a duplicate up again at every cell.
    QHash<QString, lxw_format *> sayiBicimleri;
    for (Kolon &k : kolonlar) {
        if (!k.bicim.isEmpty()) {
            // The reference inserts a null entry for a new format text, filled once here; columns
            // with the same format share the pointer.
            lxw_format *&f = sayiBicimleri[k.bicim];
            if (!f) {
                f = workbook_add_format(wb.get());
                format_set_num_format(f, excelSayiBicimi(k.bicim).toUtf8().constData());
            }
            k.sayi = f;
        }
        qsizetype en = model->headerData(k.mantiksal, Qt::Horizontal).toString().size();
        for (int i = 0; i < satirlar.size() && i < kGenislikOrnegi; ++i) {
            const QVariant v = model->data(model->index(satirlar[i], k.mantiksal), Qt::EditRole);
            qsizetype boy = 0;
            // Dates count as 16, the length of the dd.mm.yyyy hh:mm text; formatted numbers by
            // their formatted text in the default locale; anything else by its display text.
            if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
                boy = 16;
            else if (const std::optional<double> d = k.bicim.isEmpty() ? std::nullopt : sayiDegeri(v))
                boy = sayiBicimle(*d, k.bicim, yerel).size();
            else
                boy = model->data(model->index(satirlar[i], k.mantiksal), Qt::DisplayRole).toString().size();
            en = std::max(en, boy);
        }
        // A 10% margin plus 2 characters, capped: a longest text of 20 characters gives 24, and
        // anything of 53 characters or more gives 60.
        k.genislik = std::min(kEnGenisKolon, double(en) * 1.1 + 2);
    }
    for (int c = 0; c < kolonlar.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), kolonlar[c].genislik, nullptr);
    // Freezes the first row, so the captions stay in view while scrolling.
    worksheet_freeze_panes(ws, 1, 0);

    for (int c = 0; c < kolonlar.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c),
                               model->headerData(kolonlar[c].mantiksal, Qt::Horizontal).toString().toUtf8().constData(),
                               baslikBicimi);

    const int toplam = int(satirlar.size());
    for (int i = 0; i < toplam; ++i) {
        // Progress is reported at rows 0, 500, 1000 and so on; a false answer abandons the export
        // through AktarimIptal, and unwinding frees the workbook and removes the temporary file.
        if (ilerleme && i % kIlerlemeAdimi == 0 && !ilerleme(i, toplam))
            throw AktarimIptal();
        const lxw_row_t satir = lxw_row_t(i + 1);
        for (int c = 0; c < kolonlar.size(); ++c) {
            const Kolon &k = kolonlar[c];
            const QVariant v = model->data(model->index(satirlar[i], k.mantiksal), Qt::EditRole);
            // Null and invalid values leave the cell empty instead of writing a blank string.
            if (!v.isValid() || v.isNull())
                continue;
            const int tur = v.metaType().id();
            lxw_error e = LXW_NO_ERROR;
            if (tur == QMetaType::QDateTime || tur == QMetaType::QDate) {
                // A plain date becomes midnight of that day; any value at exactly midnight,
                // date-time included, gets the date-only format.
                const QDateTime d = tur == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                if (!d.isValid())
                    continue;
                lxw_datetime x = excelTarihi(d);
                e = worksheet_write_datetime(ws, satir, lxw_col_t(c), &x, d.time() == QTime(0, 0) ? tarih : tarihSaat);
            } else if (tur == QMetaType::Bool) {
                e = worksheet_write_boolean(ws, satir, lxw_col_t(c), v.toBool(), nullptr);
            } else if (sayiTuru(tur) || (!k.bicim.isEmpty() && sayiDegeri(v))) {
                const double d = sayiTuru(tur) ? v.toDouble() : *sayiDegeri(v);
                // Infinities and NaN are left as empty cells.
                if (!std::isfinite(d))
                    continue;
                e = worksheet_write_number(ws, satir, lxw_col_t(c), d, k.sayi);
            } else if (tur == QMetaType::QByteArray) {
                continue; // pictures stay in the program
            } else {
                // Cut to kEnUzunMetin UTF-16 units; text that is empty after conversion is
                // skipped.
                const QString metin = v.toString().left(kEnUzunMetin);
                if (metin.isEmpty())
                    continue;
                e = worksheet_write_string(ws, satir, lxw_col_t(c), metin.toUtf8().constData(), nullptr);
            }
            if (e != LXW_NO_ERROR)
                throw AppError(QStringLiteral("Excel dosyası yazılamadı: %1").arg(libHatasi(e)));
        }
    }
    // A last report at total completes the progress window; its answer no longer matters, as every
    // row is written.
    if (ilerleme)
        ilerleme(toplam, toplam);

    // workbook_close writes the file and frees the workbook itself, so ownership is released first
    // to keep WorkbookSil from freeing it again.
    const lxw_error e = workbook_close(wb.release());
    if (e != LXW_NO_ERROR)
        throw AppError(QStringLiteral("Excel dosyası yazılamadı: %1").arg(libHatasi(e)));
    std::error_code hata;
#ifdef Q_OS_UNIX
    // The reserved name was private to the user; the workbook gets what a new file gets.
    const mode_t maske = ::umask(0);
    ::umask(maske);
    // The umask can only be read by setting it, so it is set to 0 and put straight back; the file
    // then gets 0666 minus the mask, e.g. 0644 under a 022 mask.
    std::filesystem::permissions(std::filesystem::path(geciciAd.toStdString()),
                                 std::filesystem::perms(0666 & ~maske), hata);
#endif
    // Renaming replaces an existing file of that name; this call's error code is what the test
    // below sees.
    std::filesystem::rename(std::filesystem::path(geciciAd.toStdString()),
                            std::filesystem::path(QFile::encodeName(hedef.absoluteFilePath()).toStdString()), hata);
    if (hata)
        throw AppError(QStringLiteral("\"%1\" dosyası yazılamadı: %2")
                           .arg(QDir::toNativeSeparators(hedef.absoluteFilePath()), QString::fromLocal8Bit(hata.message())));
    // The temporary name no longer exists after the rename, so automatic removal is turned off.
    gecici.setAutoRemove(false);
}

bool ExceleAktar(QTableView *grid, QWidget *parent, const QString &varsayilanAd)
{
    if (!grid || !grid->model())
        return false;
    QString dosya = QFileDialog::getSaveFileName(parent, QStringLiteral("Excel'e Aktar"),
                                                 QDir::home().filePath(varsayilanAd + QStringLiteral(".xlsx")),
                                                 QStringLiteral("Excel (*.xlsx)"));
    if (dosya.isEmpty())
        return false;
    // Any other extension gets .xlsx appended, so "rapor.xls" becomes "rapor.xls.xlsx".
    if (QFileInfo(dosya).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        dosya += QStringLiteral(".xlsx");

    std::unique_ptr<QProgressDialog> pencere;
    std::function<bool(int, int)> ilerleme;
    // The threshold counts all model rows, hidden ones included, while each report resets the
    // bar's maximum to the visible row count.
    if (grid->model()->rowCount() > kIlerlemeSiniri) {
        pencere = std::make_unique<QProgressDialog>(QStringLiteral("Excel'e aktarılıyor..."), QStringLiteral("İptal"), 0,
                                                    grid->model()->rowCount(), parent);
        pencere->setObjectName(QStringLiteral("frmExcelIlerleme"));
        // Window-modal and shown at once; processEvents in the callback keeps it painted and lets
        // the cancel button be pressed during the export.
        pencere->setWindowModality(Qt::WindowModal);
        pencere->setMinimumDuration(0);
        ilerleme = [&pencere](int done, int total) {
            pencere->setMaximum(total);
            pencere->setValue(done);
            QCoreApplication::processEvents();
            return !pencere->wasCanceled();
        };
    }
    // AktarimIptal is an AppError, so it has to be caught before the general handler; a cancel
    // shows no message.
    try {
        gridiXlsxYaz(*grid, dosya, ilerleme);
    } catch (const AktarimIptal &) {
        return false;
    } catch (const AppError &e) {
        // The progress window is closed before the warning so it does not stay over the message.
        pencere.reset();
        showMessage(e.message(), MessageKind::Warning);
        return false;
    }
    return true;
}
