#include "ExcelAktar.h"
#include "ListeModeli.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The python that can read workbooks: the one CTest names, else the usual ones.
QString pythonWithOpenpyxl()
{
    QStringList candidates;
    const QString configured = qEnvironmentVariable("SERVANTO_PYTHON");
    if (!configured.isEmpty())
        candidates << configured;
    candidates << QStringLiteral("python3") << QStringLiteral("/usr/bin/python3");
    for (const QString &python : candidates) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return {};
}

// What a reader sees in the workbook: every cell with its type and number format, and the
// frozen cell.
const char *const kOku = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None:
            continue
        v = c.value
        cells[c.coordinate] = {"type": type(v).__name__, "value": v.isoformat() if hasattr(v, "isoformat") else v,
                               "format": c.number_format, "bold": bool(c.font and c.font.b)}
print(json.dumps({"cells": cells, "freeze": ws.freeze_panes, "rows": ws.max_row, "cols": ws.max_column,
                  "widthA": ws.column_dimensions["A"].width}))
)PY";

QJsonObject oku(const QString &dosya)
{
    const QString python = pythonWithOpenpyxl();
    if (python.isEmpty())
        return {};
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(kOku), dosya});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {{QStringLiteral("hata"), QString::fromUtf8(p.readAllStandardError())}};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// A small list: code (text that looks like a number), name, price, date, a hidden note.
struct Liste {
    ListeModeli model{{{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), {}, false},
                       {QStringLiteral("stok_adi"), QStringLiteral("Ürün Adı"), {}, false},
                       {QStringLiteral("LISTE_FIAT"), QStringLiteral("Liste Fiyatı "), QStringLiteral(",0.00;-,0.00"), false},
                       {QStringLiteral("ZAMANI"), QStringLiteral("Arama Zamanı"), QString(), true},
                       {QStringLiteral("NOT"), QStringLiteral("Gizli"), {}, false}}};
    QTableView grid;

    explicit Liste(int satir = 2)
    {
        ResultSet rs;
        rs.columns = {"stok_kodu", "stok_adi", "LISTE_FIAT", "ZAMANI", "NOT"};
        rs.rows << QVariantList{"0123", "ŞİŞLİ fren balatası ığüçö", 1234.5, "2026-03-05 14:30:00.000", "x"}
                << QVariantList{"B-77", "Yağ filtresi", -7.25, "2026-03-06 00:00:00.000", "y"};
        for (int i = 2; i < satir; ++i)
            rs.rows << QVariantList{QStringLiteral("K%1").arg(i), "Ürün", double(i), QVariant(), QVariant()};
        model.doldur(rs);
        grid.setModel(&model);
        grid.setColumnHidden(4, true);
        // The user dragged the price in front of the name.
        grid.horizontalHeader()->moveSection(2, 1);
    }
};

} // namespace

class TestExcelAktar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readBack()
    {
        if (pythonWithOpenpyxl().isEmpty())
            QFAIL("no python3 with openpyxl found (scripts/setup installs python3-openpyxl)");
        QTemporaryDir dir;
        const QString dosya = dir.filePath(QStringLiteral("liste.xlsx"));
        Liste l;
        gridiXlsxYaz(l.grid, dosya);
        const QJsonObject x = oku(dosya);
        QVERIFY2(!x.contains(QStringLiteral("hata")), qPrintable(x.value(QStringLiteral("hata")).toString()));
        const QJsonObject c = x.value(QStringLiteral("cells")).toObject();
        const auto cell = [&](const char *ad) { return c.value(QLatin1String(ad)).toObject(); };

        // visible columns in visual order, with their captions, the caption row bold and frozen
        QCOMPARE(x.value(QStringLiteral("cols")).toInt(), 4);
        QCOMPARE(x.value(QStringLiteral("rows")).toInt(), 3);
        const QStringList basliklar = {cell("A1").value("value").toString(), cell("B1").value("value").toString(),
                                       cell("C1").value("value").toString(), cell("D1").value("value").toString()};
        QCOMPARE(basliklar, (QStringList{"Stok Kodu", "Liste Fiyatı ", "Ürün Adı", "Arama Zamanı"}));
        QVERIFY(cell("A1").value("bold").toBool());
        QCOMPARE(x.value(QStringLiteral("freeze")).toString(), QStringLiteral("A2"));

        // a code that looks like a number stays text, leading zero and all
        QCOMPARE(cell("A2").value("type").toString(), QStringLiteral("str"));
        QCOMPARE(cell("A2").value("value").toString(), QStringLiteral("0123"));
        // numbers are numbers in the grid's format
        QCOMPARE(cell("B2").value("type").toString(), QStringLiteral("float"));
        QCOMPARE(cell("B2").value("value").toDouble(), 1234.5);
        QCOMPARE(cell("B3").value("value").toDouble(), -7.25);
        QCOMPARE(cell("B2").value("format").toString(), QStringLiteral("#,##0.00;\"-\"#,##0.00"));
        // Turkish letters intact
        QCOMPARE(cell("C2").value("value").toString(), QStringLiteral("ŞİŞLİ fren balatası ığüçö"));
        // date-times are dates; a date at midnight is shown without the time
        QCOMPARE(cell("D2").value("type").toString(), QStringLiteral("datetime"));
        QCOMPARE(cell("D2").value("value").toString(), QStringLiteral("2026-03-05T14:30:00"));
        QCOMPARE(cell("D2").value("format").toString(), QStringLiteral("dd.mm.yyyy hh:mm"));
        QCOMPARE(cell("D3").value("format").toString(), QStringLiteral("dd.mm.yyyy"));
        // the name column is wider than the default for its long text
        QVERIFY(x.value(QStringLiteral("widthA")).toDouble() >= 10);
    }

    void gridFormatInExcel_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("excel");
        QTest::newRow("quantity") << ",0.;-,0." << "#,##0;\"-\"#,##0";
        QTest::newRow("money with unit") << ",0.00 TL;-,0.00 TL" << "#,##0.00\" TL\";\"-\"#,##0.00\" TL\"";
        QTest::newRow("optional decimals") << "#,###.##" << "#,##0.##";
        QTest::newRow("one section") << "###,##0.00" << "#,##0.00";
        QTest::newRow("no separators") << "0.0000" << "0.0000";
        QTest::newRow("none") << "" << "";
    }
    void gridFormatInExcel()
    {
        QFETCH(QString, grid);
        QFETCH(QString, excel);
        QCOMPARE(excelSayiBicimi(grid), excel);
    }

    // A folder that cannot be written gives a Turkish message and leaves no file.
    void unwritableFolder_data()
    {
        QTest::addColumn<QString>("klasor");
        QTest::addColumn<bool>("izinsiz");
        QTest::newRow("missing folder") << "yok/alt" << false;
        QTest::newRow("system folder") << "/proc" << false;
        QTest::newRow("read-only folder") << "salt-okunur" << true;
    }
    void unwritableFolder()
    {
        QFETCH(QString, klasor);
        QFETCH(bool, izinsiz);
        QTemporaryDir dir;
        QString yer = QDir::isAbsolutePath(klasor) ? klasor : dir.filePath(klasor);
        if (izinsiz) {
            if (geteuid() == 0)
                QSKIP("root writes into read-only folders");
            QVERIFY(QDir(dir.path()).mkdir(klasor));
            QVERIFY(QFile::setPermissions(yer, QFile::ReadOwner | QFile::ExeOwner));
        }
        Liste l;
        const QString dosya = QDir(yer).filePath(QStringLiteral("liste.xlsx"));
        try {
            gridiXlsxYaz(l.grid, dosya);
            QFAIL("written");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("klasör")), qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(dosya));
        if (QDir(yer).exists() && !QDir::isAbsolutePath(klasor))
            QCOMPARE(QDir(yer).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        if (izinsiz)
            QFile::setPermissions(yer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Stopping half-way keeps the file that was there and leaves nothing else behind.
    void cancelKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString dosya = dir.filePath(QStringLiteral("liste.xlsx"));
        {
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("eski");
        }
        Liste l(1200);
        QList<QPair<int, int>> raporlar;
        try {
            gridiXlsxYaz(l.grid, dosya, [&](int done, int total) {
                raporlar.append({done, total});
                return done < 500;
            });
            QFAIL("not cancelled");
        } catch (const AktarimIptal &) {
        }
        QCOMPARE(raporlar.first(), qMakePair(0, 1200));
        QCOMPARE(raporlar.last(), qMakePair(500, 1200));
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eski"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("liste.xlsx")});

        // written in full, it replaces the old file
        gridiXlsxYaz(l.grid, dosya);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("liste.xlsx")});
        QVERIFY(QFileInfo(dosya).size() > 1000);
    }
};

QTEST_MAIN(TestExcelAktar)
#include "tst_excelaktar.moc"
