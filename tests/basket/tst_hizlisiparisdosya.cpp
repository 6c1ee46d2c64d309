#include "AppError.h"
#include "HizliSiparisDosya.h"
#include "Windows1254.h"

#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>
#include <xlsxwriter.h>

using namespace HizliSiparis;

namespace {

const QLocale turkce(QLocale::Turkish, QLocale::Turkey);

// A workbook whose first sheet holds a title row, a code typed as text with leading zeros,
// a code typed as a number, a fractional quantity, an empty row and a line without a
// quantity; a second sheet that must not be read. constantMemory writes inline strings
// instead of the shared string table.
void kitapYaz(const QString &yol, bool constantMemory, const QString &tmp)
{
    const QByteArray ad = yol.toUtf8();
    const QByteArray tmpDir = tmp.toUtf8();
    lxw_workbook_options o{};
    o.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    o.tmpdir = const_cast<char *>(tmpDir.constData());
    lxw_workbook *wb = workbook_new_opt(ad.constData(), &o);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Liste");
    worksheet_write_string(ws, 0, 0, "Ürün Kodu", nullptr);
    worksheet_write_string(ws, 0, 1, "Açıklama", nullptr);
    worksheet_write_string(ws, 0, 2, "ADET", nullptr);
    worksheet_write_string(ws, 1, 0, "0012345678", nullptr);
    worksheet_write_string(ws, 1, 1, "Filtre", nullptr);
    worksheet_write_number(ws, 1, 2, 4, nullptr);
    worksheet_write_number(ws, 3, 0, 12345, nullptr);
    worksheet_write_number(ws, 3, 2, 2.5, nullptr);
    worksheet_write_string(ws, 4, 0, "ŞKD-100", nullptr);
    lxw_worksheet *ikinci = workbook_add_worksheet(wb, "Diğer");
    worksheet_write_string(ikinci, 0, 0, "OKUNMAMALI", nullptr);
    QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
}

QString yaz(const QTemporaryDir &dir, const QString &ad, const QByteArray &veri)
{
    QFile f(dir.filePath(ad));
    if (!f.open(QIODevice::WriteOnly) || f.write(veri) != veri.size())
        qFatal("yazılamadı");
    return f.fileName();
}

} // namespace

class TestHizliSiparisDosya : public QObject
{
    Q_OBJECT
private slots:
    void xlsx_data();
    void xlsx();
    void csv();
    void tabloOlmayanDosya();
};

void TestHizliSiparisDosya::xlsx_data()
{
    QTest::addColumn<bool>("constantMemory");
    QTest::newRow("shared strings") << false;
    QTest::newRow("inline strings") << true;
}

void TestHizliSiparisDosya::xlsx()
{
    QFETCH(bool, constantMemory);
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("liste.xlsx"));
    kitapYaz(yol, constantMemory, dir.path());

    const Tablo t = dosyaOku(yol, turkce);
    const Kolonlar k = kolonlariBul(t);
    QCOMPARE(k.kod, 0);
    QCOMPARE(k.miktar, 2);
    QVERIFY(k.baslik);
    const QList<Satir> s = tablodanSatirlar(t, k);
    QCOMPARE(s.size(), 3);
    QCOMPARE(s[0].kod, QStringLiteral("0012345678"));
    QCOMPARE(s[0].miktar, QStringLiteral("4"));
    QCOMPARE(s[0].kaynakSatiri, 2);
    QCOMPARE(s[1].kod, QStringLiteral("12345"));
    QCOMPARE(s[1].miktar, QStringLiteral("2,5"));
    QCOMPARE(s[1].kaynakSatiri, 4);
    QCOMPARE(s[2].kod, QStringLiteral("ŞKD-100"));
    QCOMPARE(s[2].miktar, QStringLiteral("1"));
    QVERIFY(!s[2].miktarYazili);
}

void TestHizliSiparisDosya::csv()
{
    QTemporaryDir dir;
    // Windows-1254 bytes, quoted cells holding the separator and a quote, CRLF, a blank line.
    const QByteArray veri = windows1254Bytes(QStringLiteral("\"Stok Kodu\";Açıklama;Miktar\r\n"
                                                            "\"FLT;100\";\"5\"\" jant\";3\r\n"
                                                            "\r\n"
                                                            "ŞKD-100;;2\r\n"));
    const Tablo t = dosyaOku(yaz(dir, QStringLiteral("liste.txt"), veri), turkce);
    const QList<Satir> s = tablodanSatirlar(t, kolonlariBul(t));
    QCOMPARE(s.size(), 2);
    QCOMPARE(s[0].kod, QStringLiteral("FLT;100"));
    QCOMPARE(s[0].miktar, QStringLiteral("3"));
    QCOMPARE(t[1][1], QStringLiteral("5\" jant"));
    QCOMPARE(s[1].kod, QStringLiteral("ŞKD-100"));
    QCOMPARE(s[1].kaynakSatiri, 4);

    // Without titles: the first column with text and the one after it.
    const Tablo u = csvOku(QByteArray(",FLT.100,4\n,MIN5,10\n"));
    const Kolonlar k = kolonlariBul(u);
    QCOMPARE(k.kod, 1);
    QCOMPARE(k.miktar, 2);
    QVERIFY(!k.baslik);
    QCOMPARE(tablodanSatirlar(u, k).size(), 2);
}

void TestHizliSiparisDosya::tabloOlmayanDosya()
{
    QTemporaryDir dir;
    // A zip archive that is no workbook.
    const QString zipYol = dir.filePath(QStringLiteral("arsiv.xlsx"));
    {
        zipFile zip = zipOpen64(QFile::encodeName(zipYol).constData(), APPEND_STATUS_CREATE);
        QVERIFY(zip);
        QCOMPARE(zipOpenNewFileInZip(zip, "a.txt", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
        QCOMPARE(zipWriteInFileInZip(zip, "merhaba", 7), ZIP_OK);
        QCOMPARE(zipCloseFileInZip(zip), ZIP_OK);
        QCOMPARE(zipClose(zip, nullptr), ZIP_OK);
    }
    const QList<std::pair<QString, QString>> durumlar = {
        {zipYol, dosyaTabloDegilMesaji()},
        {yaz(dir, QStringLiteral("resim.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), dosyaTabloDegilMesaji()},
        {yaz(dir, QStringLiteral("bozuk.xlsx"), QByteArray("PK\x03\x04 kesik")), dosyaTabloDegilMesaji()},
        {yaz(dir, QStringLiteral("eski.xls"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")),
         QStringLiteral("Eski Excel dosyası (.xls) okunamıyor: dosyayı Excel'de .xlsx olarak kaydediniz.")},
    };
    for (const auto &[yol, mesaj] : durumlar) {
        QString alinan;
        try {
            dosyaOku(yol, turkce);
        } catch (const AppError &e) {
            alinan = e.message();
        }
        QCOMPARE(alinan, mesaj);
    }
}

QTEST_MAIN(TestHizliSiparisDosya)
#include "tst_hizlisiparisdosya.moc"
