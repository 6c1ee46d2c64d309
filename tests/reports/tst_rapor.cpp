#include "Rapor.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kTutar = QStringLiteral(",0.00;-,0.00");

// A table of n lines: a number, a long name that wraps, a code that is cut, an amount.
Rapor tablo(int n)
{
    Rapor r;
    r.baslik = QStringLiteral("SATIŞ SİPARİŞİ {no}");
    r.degiskenler.insert(QStringLiteral("no"), QStringLiteral("A00000000000007"));
    r.basimTarihi = QDateTime(QDate(2026, 12, 13), QTime(9, 5));
    r.ustAlanlar = {{QStringLiteral("Cari Ünvanı"), QStringLiteral("Yıldız Oto Çağrı Şişli")},
                    {QStringLiteral("Tarih"), QStringLiteral("13.12.2026")},
                    {QStringLiteral("Plasiyer"), QStringLiteral("P01")}};
    r.kolonlar = {{QStringLiteral("Sıra"), Qt::AlignRight, 0.5, QStringLiteral("0")},
                  {QStringLiteral("Stok Adı"), Qt::AlignLeft, 3, {}, RaporKolonu::Tasma::Sar},
                  {QStringLiteral("Kod"), Qt::AlignLeft, 1, {}},
                  {QStringLiteral("Tutar"), Qt::AlignRight, 1.2, kTutar}};
    for (int i = 1; i <= n; ++i)
        r.satirlar.append({i, QStringLiteral("Ön fren balatası ığüşöç İĞÜŞÖÇ").repeated(i % 7 == 0 ? 6 : 1),
                           QStringLiteral("KOD-%1-UZUN-BIR-KOD-ADI-VAR").arg(i), 1234.5 * i});
    r.toplamlar = {{QStringLiteral("Genel Toplam"), QStringLiteral("9.999,99")}};
    r.altBilgiler = {QStringLiteral("Belge {no} - basım {tarih}")};
    return r;
}

QImage olcuSayfasi()
{
    QImage img(10, 10, QImage::Format_RGB32);
    img.setDotsPerMeterX(11811); // 300 dpi
    img.setDotsPerMeterY(11811);
    return img;
}

QList<RaporSayfasi> diz(const Rapor &r)
{
    QImage olcu = olcuSayfasi();
    const QSizeF a4(190 / 25.4 * 300, 277 / 25.4 * 300); // A4 less the 10 mm margins
    return RaporCizici::diz(r, a4, olcu);
}

QList<RaporOgesi> ogeler(const RaporSayfasi &s, RaporOgesi::Tur tur)
{
    QList<RaporOgesi> l;
    for (const RaporOgesi &o : s.ogeler)
        if (o.tur == tur)
            l << o;
    return l;
}

// Every stream of a PDF, the deflated ones inflated, joined.
QByteArray pdfAkislari(const QByteArray &pdf)
{
    QByteArray hepsi;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        qsizetype bas = at + 6;
        if (pdf.mid(bas, 2) == "\r\n")
            bas += 2;
        else if (pdf.at(bas) == '\n')
            bas += 1;
        else {
            at = bas;
            continue;
        }
        const qsizetype son = pdf.indexOf("endstream", bas);
        if (son < 0)
            break;
        const QByteArray z = pdf.mid(bas, son - bas);
        const qsizetype nesne = pdf.lastIndexOf(" obj", at);
        if (pdf.mid(nesne, at - nesne).contains("/FlateDecode")) {
            QByteArray boy(4, '\0');
            qToBigEndian<quint32>(quint32(1 << 24), boy.data()); // an upper bound for qUncompress
            hepsi += qUncompress(boy + z);
        } else {
            hepsi += z;
        }
        at = son + 9;
    }
    return hepsi;
}

int pdfSayfaSayisi(const QByteArray &pdf)
{
    static const QRegularExpression sayfa(QStringLiteral("/Type\\s*/Page(?!s)"));
    int n = 0;
    for (auto it = sayfa.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

// The size in points of the first page.
QSize kagit(const QByteArray &pdf)
{
    static const QRegularExpression kutu(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    const QRegularExpressionMatch m = kutu.match(QString::fromLatin1(pdf));
    return QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
}

} // namespace

class TestRapor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void degiskenler_data();
    void degiskenler();
    void hucreler();
    void uzunTabloSayfalanir();
    void hicbirOgeAltBilgiyeTasmaz();
    void pdf();
};

void TestRapor::degiskenler_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("page") << "Sayfa {sayfa} / {sayfaSayisi}" << "Sayfa 2 / 5";
    QTest::newRow("date and time") << "{tarih} {saat}" << "13.12.2026 09:05";
    QTest::newRow("own variable, Turkish letters kept") << "Şİğüİı {cari}." << "Şİğüİı 120.01 Yıldız.";
    QTest::newRow("unknown stays") << "{yok} {sayfa" << "{yok} {sayfa";
    QTest::newRow("a built-in name wins over an own variable") << "{sayfa}{sayfa}" << "22";
}

void TestRapor::degiskenler()
{
    QFETCH(QString, metin);
    Rapor r;
    r.basimTarihi = QDateTime(QDate(2026, 12, 13), QTime(9, 5));
    r.degiskenler = {{QStringLiteral("cari"), QStringLiteral("120.01 Yıldız")}, {QStringLiteral("sayfa"), QStringLiteral("X")}};
    QTEST(r.doldur(metin, 2, 5), "sonuc");
}

// Numbers in the column's format with the program's separators; texts as they are.
void TestRapor::hucreler()
{
    Rapor r;
    r.kolonlar = {{QStringLiteral("Ad"), Qt::AlignLeft, 1, {}}, {QStringLiteral("Tutar"), Qt::AlignRight, 1, kTutar},
                  {QStringLiteral("Miktar"), Qt::AlignRight, 1, QStringLiteral(",0.##")}};
    r.satirlar = {{QStringLiteral("Çıkış 12.5"), -1234567.891, 2.5}, {QStringLiteral("x"), QVariant(), 3}};
    QCOMPARE(r.hucreMetni(0, 0), QStringLiteral("Çıkış 12.5"));
    QCOMPARE(r.hucreMetni(0, 1), QStringLiteral("-1.234.567,89"));
    QCOMPARE(r.hucreMetni(0, 2), QStringLiteral("2,5"));
    QCOMPARE(r.hucreMetni(1, 1), QString());
    QCOMPARE(r.hucreMetni(1, 2), QStringLiteral("3"));
    QCOMPARE(r.hucreMetni(5, 1), QString()); // a line that is not there
}

// Each page: the title, the column headers, its share of the lines in order, and the footer
// with "Sayfa N / M"; the header fields on the first page, the totals after the last line.
void TestRapor::uzunTabloSayfalanir()
{
    const Rapor r = tablo(150);
    const QList<RaporSayfasi> sayfalar = diz(r);
    const int n = int(sayfalar.size());
    QVERIFY2(n >= 3, qPrintable(QString::number(n)));

    QList<int> siralar;
    for (int i = 0; i < n; ++i) {
        const RaporSayfasi &s = sayfalar[i];
        const QStringList metinler = s.metinler();
        QCOMPARE(ogeler(s, RaporOgesi::Tur::Baslik).value(0).metin, QStringLiteral("SATIŞ SİPARİŞİ A00000000000007"));
        QStringList basliklar;
        for (const RaporOgesi &o : ogeler(s, RaporOgesi::Tur::KolonBasligi))
            basliklar << o.metin;
        QCOMPARE(basliklar, (QStringList{QStringLiteral("Sıra"), QStringLiteral("Stok Adı"), QStringLiteral("Kod"),
                                         QStringLiteral("Tutar")}));
        QVERIFY(metinler.contains(QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(n)));
        QVERIFY(metinler.contains(QStringLiteral("Belge A00000000000007 - basım 13.12.2026")));
        QCOMPARE(metinler.contains(QStringLiteral("Yıldız Oto Çağrı Şişli")), i == 0);
        QCOMPARE(metinler.contains(QStringLiteral("Genel Toplam :")), i == n - 1);

        const QList<RaporOgesi> hucreler = ogeler(s, RaporOgesi::Tur::Hucre);
        QVERIFY(!hucreler.isEmpty());
        for (qsizetype h = 0; h < hucreler.size(); h += 4) {
            siralar << hucreler[h].metin.toInt();
            const QString ad = hucreler[h + 1].metin;
            const QString kod = hucreler[h + 2].metin;
            const int sira = siralar.last();
            // Wrapped onto at most three lines, Turkish letters kept; the code is cut.
            QVERIFY(ad.count(u'\n') <= 2);
            QVERIFY(ad.startsWith(QStringLiteral("Ön fren balatası ığüşöç")));
            QCOMPARE(ad.count(u'\n') > 0 || ad.endsWith(u'…'), sira % 7 == 0);
            QVERIFY2(kod.endsWith(u'…') && kod.size() < 26, qPrintable(kod));
            QCOMPARE(hucreler[h + 3].metin, QLocale().toString(1234.5 * sira, 'f', 2));
        }
        if (i == n - 1) {
            const double sonSatir = hucreler.last().alan.bottom();
            for (const RaporOgesi &o : ogeler(s, RaporOgesi::Tur::Toplam))
                QVERIFY(o.alan.top() >= sonSatir);
        }
    }
    QList<int> beklenen;
    for (int i = 1; i <= 150; ++i)
        beklenen << i;
    QCOMPARE(siralar, beklenen);
}

// Whatever the number of lines, nothing runs into the footer or off the page, and the
// totals find a page (a new one when the last is full).
void TestRapor::hicbirOgeAltBilgiyeTasmaz()
{
    const double sayfaBoyu = 277 / 25.4 * 300;
    int toplamYeniSayfada = 0;
    for (int n = 0; n <= 90; ++n) {
        const QList<RaporSayfasi> sayfalar = diz(tablo(n));
        for (const RaporSayfasi &s : sayfalar) {
            double altBilgi = sayfaBoyu;
            for (const RaporOgesi &o : s.ogeler) {
                QVERIFY(o.alan.bottom() <= sayfaBoyu + 0.01);
                if (o.tur == RaporOgesi::Tur::AltBilgi)
                    altBilgi = std::min(altBilgi, o.alan.top());
            }
            for (const RaporOgesi &o : s.ogeler)
                if (o.tur != RaporOgesi::Tur::AltBilgi && o.tur != RaporOgesi::Tur::Cizgi)
                    QVERIFY2(o.alan.bottom() <= altBilgi, qPrintable(QStringLiteral("%1 lines: %2").arg(n).arg(o.metin)));
        }
        const RaporSayfasi &son = sayfalar.last();
        QVERIFY(son.metinler().contains(QStringLiteral("Genel Toplam :")));
        if (ogeler(son, RaporOgesi::Tur::Hucre).isEmpty() && n > 0)
            ++toplamYeniSayfada;
    }
    QVERIFY(toplamYeniSayfada > 0);
}

// The PDF has the pages the renderer reports, the paper of the report, and its Turkish
// letters as such.
void TestRapor::pdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Rapor uzun = tablo(150);
    const QString yol = dir.filePath(QStringLiteral("uzun.pdf"));
    const int sayfa = RaporCizici::pdfYaz(uzun, yol);
    QCOMPARE(sayfa, int(diz(uzun).size()));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QCOMPARE(pdfSayfaSayisi(pdf), sayfa);
    QCOMPARE(kagit(pdf), QSize(595, 842));
    QVERIFY(pdf.contains("DejaVuSans"));
    // The font's character map names each Turkish letter the text used.
    const QByteArray akislar = pdfAkislari(pdf).toUpper();
    for (const char *harf : {"<015E>", "<015F>", "<0130>", "<0131>", "<011E>", "<011F>", "<00C7>", "<00FC>"})
        QVERIFY2(akislar.contains(harf), harf);
    QVERIFY(!akislar.contains("<0152>")); // Œ: the map lists only the letters used

    Rapor kisa = tablo(3);
    kisa.kagit = QPageSize::A5;
    kisa.yon = QPageLayout::Landscape;
    const QString yol2 = dir.filePath(QStringLiteral("a5.pdf"));
    QCOMPARE(RaporCizici::pdfYaz(kisa, yol2), 1);
    QFile f2(yol2);
    QVERIFY(f2.open(QIODevice::ReadOnly));
    const QByteArray pdf2 = f2.readAll();
    QCOMPARE(pdfSayfaSayisi(pdf2), 1);
    QCOMPARE(kagit(pdf2), QSize(595, 420));

    QCOMPARE(RaporCizici::pdfYaz(kisa, dir.filePath(QStringLiteral("yok/olmayan.pdf"))), 0);
}

QTEST_MAIN(TestRapor)
#include "tst_rapor.moc"
