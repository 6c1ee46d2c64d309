#include "AppError.h"
#include "HizliSiparisDosya.h"
#include "Windows1254.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>

#include <zip.h>
#include <xlsxwriter.h>

using namespace HizliSiparis;

Q_DECLARE_METATYPE(HizliSiparis::Sinirlar)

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

// A workbook written part by part, so that a test can put into it what no spreadsheet
// program would: the parts compress at the highest level, as a zip bomb's do.
QString arsivYaz(const QString &yol, const QList<std::pair<QByteArray, QByteArray>> &uyeler)
{
    zipFile zip = zipOpen64(QFile::encodeName(yol).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        qFatal("zip açılamadı");
    for (const auto &[ad, veri] : uyeler) {
        if (zipOpenNewFileInZip(zip, ad.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9) != ZIP_OK
            || zipWriteInFileInZip(zip, veri.constData(), unsigned(veri.size())) != ZIP_OK || zipCloseFileInZip(zip) != ZIP_OK)
            qFatal("zip yazılamadı");
    }
    zipClose(zip, nullptr);
    return yol;
}

QByteArray sayfaXml(const QByteArray &satirlar)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" + satirlar + "</sheetData></worksheet>";
}

// One text cell at ref in a row of its own.
QByteArray hucreSatiri(const QByteArray &satir, const QByteArray &ref, const QByteArray &metin = "X")
{
    return "<row r=\"" + satir + "\"><c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + metin + "</t></is></c></row>";
}

QString kitapYazParca(const QString &yol, const QByteArray &sayfa, const QByteArray &rels = {},
                      const QByteArray &ortak = {})
{
    QList<std::pair<QByteArray, QByteArray>> uyeler = {
        {"xl/workbook.xml", "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                            "<sheets><sheet name=\"Liste\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         rels.isEmpty() ? QByteArray("<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>")
                        : rels},
        {"xl/worksheets/sheet1.xml", sayfa}};
    if (!ortak.isEmpty())
        uyeler.append({"xl/sharedStrings.xml", ortak});
    return arsivYaz(yol, uyeler);
}

// The message of the AppError the reading threw; empty when it read the file.
QString okumaHatasi(const QString &yol, const Sinirlar &sinirlar, Tablo *tablo = nullptr)
{
    Okuma okuma;
    okuma.sinirlar = sinirlar;
    try {
        const Tablo t = dosyaOku(yol, turkce, okuma);
        if (tablo)
            *tablo = t;
    } catch (const AppError &e) {
        return e.message();
    }
    return {};
}

// The default bounds with the given ones changed (-1 keeps a default).
Sinirlar sinirli(qint64 bolum = -1, int satir = -1, int kolon = -1, qint64 hucre = -1)
{
    Sinirlar s;
    if (bolum >= 0)
        s.bolumBoyutu = bolum;
    if (satir >= 0)
        s.satir = satir;
    if (kolon >= 0)
        s.kolon = kolon;
    if (hucre >= 0)
        s.hucre = hucre;
    return s;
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
    void sinirlar_data();
    void sinirlar();
    void sikistirilmisBoyutSinirli();
    void kolonAdlari_data();
    void kolonAdlari();
    void ilerlemeVeIptal();
    void dusmancaXml_data();
    void dusmancaXml();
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

// Each bound refuses one past it with its sentence and takes exactly the bound; row and
// column numbers that would not fit an int, or that would be padded out to gigabytes, are
// refused before anything is allocated for them.
void TestHizliSiparisDosya::sinirlar_data()
{
    QTest::addColumn<bool>("xlsx");
    QTest::addColumn<QByteArray>("icerik"); // the sheet's rows, or the .csv file
    QTest::addColumn<Sinirlar>("sinir");
    QTest::addColumn<QString>("mesaj");     // empty: read
    QTest::addColumn<int>("satirSayisi");
    QTest::addColumn<int>("sonSatirGenisligi");
    QTest::addColumn<QString>("sonHucre");

    const QString satirMesaji = QStringLiteral("Dosya okunamadı: en çok 100.000 satır okunabilir.");
    const QString kolonMesaji = QStringLiteral("Dosya okunamadı: en çok 16.384 kolon (A'dan XFD'ye) okunabilir.");
    QTest::newRow("satır 2.000.000.000") << true << hucreSatiri("2000000000", "A2000000000") << Sinirlar{} << satirMesaji << 0 << 0 << QString();
    QTest::newRow("satır int'e sığmıyor") << true << hucreSatiri("99999999999", "A99999999999") << Sinirlar{} << satirMesaji << 0 << 0 << QString();
    QTest::newRow("satır tam sınırda") << true << hucreSatiri("100000", "A100000") << Sinirlar{} << QString() << 100000 << 1 << "X";
    QTest::newRow("satır sınırı aşıyor") << true << hucreSatiri("100001", "A100001") << Sinirlar{} << satirMesaji << 0 << 0 << QString();
    QTest::newRow("numarasız satırlar sayılır")
        << true << QByteArray("<row><c t=\"inlineStr\"><is><t>X</t></is></c></row>").repeated(4) << sinirli(-1, 3)
        << QStringLiteral("Dosya okunamadı: en çok 3 satır okunabilir.") << 0 << 0 << QString();
    QTest::newRow("kolon ZZZZZZ") << true << hucreSatiri("1", "ZZZZZZ1") << Sinirlar{} << kolonMesaji << 0 << 0 << QString();
    QTest::newRow("kolon int'i taşırır") << true << hucreSatiri("1", "ZZZZZZZZZZ1") << Sinirlar{} << kolonMesaji << 0 << 0 << QString();
    QTest::newRow("kolon XFD") << true << hucreSatiri("1", "XFD1") << Sinirlar{} << QString() << 1 << 16384 << "X";
    QTest::newRow("kolon XFE") << true << hucreSatiri("1", "XFE1") << Sinirlar{} << kolonMesaji << 0 << 0 << QString();
    QTest::newRow("kolon AAAA") << true << hucreSatiri("1", "AAAA1") << Sinirlar{} << kolonMesaji << 0 << 0 << QString();
    QTest::newRow("hücre tam sınırda") << true << hucreSatiri("1", "J1") + hucreSatiri("2", "A2") << sinirli(-1, -1, -1, 11)
                                       << QString() << 2 << 1 << "X";
    QTest::newRow("hücre sınırı aşıyor") << true << hucreSatiri("1", "J1") + hucreSatiri("2", "B2") << sinirli(-1, -1, -1, 11)
                                         << QStringLiteral("Dosya okunamadı: en çok 11 hücre okunabilir.") << 0 << 0 << QString();

    const QByteArray uc = "A;1\nB;2\nC;3\n";
    QTest::newRow("csv satır tam sınırda") << false << uc << sinirli(-1, 3) << QString() << 3 << 2 << "3";
    QTest::newRow("csv satır sınırı aşıyor") << false << uc << sinirli(-1, 2)
                                             << QStringLiteral("Dosya okunamadı: en çok 2 satır okunabilir.") << 0 << 0 << QString();
    QTest::newRow("csv kolon tam sınırda") << false << QByteArray("A;1;;;X\n") << sinirli(-1, -1, 5) << QString() << 1 << 5 << "X";
    QTest::newRow("csv kolon sınırı aşıyor")
        << false << QByteArray("A;1;;;;X\n") << sinirli(-1, -1, 5)
        << QStringLiteral("Dosya okunamadı: en çok 5 kolon (A'dan E'ye) okunabilir.") << 0 << 0 << QString();
    QTest::newRow("csv boş hücreler sayılır") << false << QByteArray(";").repeated(40) << sinirli(-1, -1, -1, 40)
                                              << QStringLiteral("Dosya okunamadı: en çok 40 hücre okunabilir.") << 0 << 0 << QString();
    QTest::newRow("csv boyut tam sınırda") << false << uc << sinirli(uc.size()) << QString() << 3 << 2 << "3";
    QTest::newRow("csv boyut sınırı aşıyor") << false << uc << sinirli(uc.size() - 1)
                                             << QStringLiteral("Dosya okunamadı: açıldığında 0 MB sınırını aşıyor.") << 0 << 0 << QString();
}

void TestHizliSiparisDosya::sinirlar()
{
    QFETCH(bool, xlsx);
    QFETCH(QByteArray, icerik);
    QFETCH(Sinirlar, sinir);
    QFETCH(QString, mesaj);
    QFETCH(int, satirSayisi);
    QFETCH(int, sonSatirGenisligi);
    QFETCH(QString, sonHucre);
    QTemporaryDir dir;
    const QString yol = xlsx ? kitapYazParca(dir.filePath(QStringLiteral("sinir.xlsx")), sayfaXml(icerik))
                             : yaz(dir, QStringLiteral("sinir.csv"), icerik);
    Tablo t;
    QCOMPARE(okumaHatasi(yol, sinir, &t), mesaj);
    if (!mesaj.isEmpty())
        return;
    QCOMPARE(t.size(), satirSayisi);
    QCOMPARE(t.last().size(), sonSatirGenisligi);
    QCOMPARE(t.last().last(), sonHucre);
}

// A zip bomb: a part of a few kilobytes that inflates past the bound, be it the sheet or
// the shared strings. The bound is lowered so that the file stays small.
void TestHizliSiparisDosya::sikistirilmisBoyutSinirli()
{
    QCOMPARE(Sinirlar{}.bolumBoyutu, 64LL * 1024 * 1024);
    QCOMPARE(Sinirlar{}.satir, 100000);
    QCOMPARE(Sinirlar{}.kolon, 16384);
    QCOMPARE(Sinirlar{}.hucre, 2000000LL);
    QCOMPARE(boyutSiniriMesaji(Sinirlar{}.bolumBoyutu), QStringLiteral("Dosya okunamadı: açıldığında 64 MB sınırını aşıyor."));

    QTemporaryDir dir;
    // Two megabytes of blanks between the rows compress to a few kilobytes.
    const QByteArray sayfa = sayfaXml(hucreSatiri("1", "A1", "FLT.100") + QByteArray(2 << 20, ' ') + hucreSatiri("2", "A2"));
    const QString bomba = kitapYazParca(dir.filePath(QStringLiteral("bomba.xlsx")), sayfa);
    QVERIFY(QFileInfo(bomba).size() < 16 * 1024);
    Tablo t;
    QCOMPARE(okumaHatasi(bomba, sinirli(sayfa.size()), &t), QString());
    QCOMPARE(t.value(0).value(0), QStringLiteral("FLT.100"));
    QCOMPARE(okumaHatasi(bomba, sinirli(sayfa.size() - 1)), QStringLiteral("Dosya okunamadı: açıldığında 2 MB sınırını aşıyor."));

    const QByteArray ortak = "<sst><si><t>FLT.100</t></si>" + QByteArray(2 << 20, ' ') + "</sst>";
    const QString ortakBomba = kitapYazParca(
        dir.filePath(QStringLiteral("ortak.xlsx")), sayfaXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"), {}, ortak);
    QCOMPARE(okumaHatasi(ortakBomba, sinirli(ortak.size()), &t), QString());
    QCOMPARE(t.value(0).value(0), QStringLiteral("FLT.100"));
    QCOMPARE(okumaHatasi(ortakBomba, sinirli(ortak.size() - 1)), QStringLiteral("Dosya okunamadı: açıldığında 2 MB sınırını aşıyor."));
}

void TestHizliSiparisDosya::kolonAdlari_data()
{
    QTest::addColumn<int>("kolon");
    QTest::addColumn<QString>("ad");
    QTest::newRow("ilk") << 0 << "A";
    QTest::newRow("Z") << 25 << "Z";
    QTest::newRow("AA") << 26 << "AA";
    QTest::newRow("ZZ") << 701 << "ZZ";
    QTest::newRow("AAA") << 702 << "AAA";
    QTest::newRow("son") << 16383 << "XFD";
}

// The names the column lists show, and the column a reference in a sheet lands in.
void TestHizliSiparisDosya::kolonAdlari()
{
    QFETCH(int, kolon);
    QFETCH(QString, ad);
    QCOMPARE(kolonAdi(kolon), ad);
    QTemporaryDir dir;
    const QString yol = kitapYazParca(dir.filePath(QStringLiteral("kolon.xlsx")), sayfaXml(hucreSatiri("1", ad.toLatin1() + "1")));
    Tablo t;
    QCOMPARE(okumaHatasi(yol, Sinirlar{}, &t), QString());
    QCOMPARE(t.value(0).size(), kolon + 1);
    QCOMPARE(t[0][kolon], QStringLiteral("X"));
}

// The reading reports its progress up to the end, and a reading called off stops with
// OkumaIptal, not with a table.
void TestHizliSiparisDosya::ilerlemeVeIptal()
{
    QTemporaryDir dir;
    QByteArray satirlar;
    for (int i = 1; i <= 3000; ++i)
        satirlar += hucreSatiri(QByteArray::number(i), "A" + QByteArray::number(i), "K" + QByteArray::number(i));
    const QString xlsx = kitapYazParca(dir.filePath(QStringLiteral("uzun.xlsx")), sayfaXml(satirlar));
    const QString csv = yaz(dir, QStringLiteral("uzun.csv"), QByteArray("K;1\n").repeated(100000));
    for (const QString &yol : {xlsx, csv}) {
        QList<int> adimlar;
        Okuma okuma;
        okuma.ilerleme = [&](int y) { adimlar << y; };
        const Tablo t = dosyaOku(yol, turkce, okuma);
        QVERIFY(t.size() >= 3000);
        QVERIFY2(adimlar.size() > 2, qPrintable(yol));
        QVERIFY(std::is_sorted(adimlar.cbegin(), adimlar.cend()));
        QVERIFY(adimlar.last() >= 90 && adimlar.last() <= 100);

        std::atomic_bool iptal = true;
        okuma.iptal = &iptal;
        QVERIFY_THROWS_EXCEPTION(OkumaIptal, dosyaOku(yol, turkce, okuma));
    }
}

// What a hostile workbook may try and the reader keeps refusing: entities that expand
// without end, an external entity naming a file, and relationships that point out of the
// archive.
void TestHizliSiparisDosya::dusmancaXml_data()
{
    QTest::addColumn<QByteArray>("sayfa");
    QTest::addColumn<QByteArray>("rels");
    QByteArray katlar = "<!DOCTYPE worksheet [<!ENTITY a0 \"XXXXXXXXXX\">";
    for (int i = 1; i <= 9; ++i)
        katlar += QStringLiteral("<!ENTITY a%1 \"&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;\">").arg(i).arg(i - 1).toLatin1();
    katlar += "]>";
    QTest::newRow("katlanan varlıklar") << katlar + sayfaXml(hucreSatiri("1", "A1", "&a9;")) << QByteArray();
    QTest::newRow("dış varlık") << "<!DOCTYPE worksheet [<!ENTITY d SYSTEM \"file:///etc/hostname\">]>" + sayfaXml(hucreSatiri("1", "A1", "&d;"))
                                << QByteArray();
    QTest::newRow("dış DTD") << "<!DOCTYPE worksheet SYSTEM \"file:///etc/hostname\">" + sayfaXml(hucreSatiri("1", "A1"))
                             << QByteArray();
    const QByteArray sayfa = sayfaXml(hucreSatiri("1", "A1"));
    QTest::newRow("üst klasöre ilişki") << sayfa << QByteArray("<Relationships><Relationship Id=\"rId1\" "
                                                              "Target=\"../../../../../etc/hostname\"/></Relationships>");
    QTest::newRow("kök yoluna ilişki") << sayfa << QByteArray("<Relationships><Relationship Id=\"rId1\" "
                                                             "Target=\"/etc/hostname\"/></Relationships>");
}

void TestHizliSiparisDosya::dusmancaXml()
{
    QFETCH(QByteArray, sayfa);
    QFETCH(QByteArray, rels);
    QTemporaryDir dir;
    const QString yol = kitapYazParca(dir.filePath(QStringLiteral("dusman.xlsx")), sayfa, rels);
    QCOMPARE(okumaHatasi(yol, Sinirlar{}), dosyaTabloDegilMesaji());
}

QTEST_MAIN(TestHizliSiparisDosya)
#include "tst_hizlisiparisdosya.moc"
