// Invoice printing benchmark: a 500-line invoice (header row and lines as the detail window
// reads them, texts with Turkish letters) made into the invoice sheet and written to PDF
// through the report layer, as "Basım Yap" → save does. Median and slowest time over the
// runs, the page count and the file size. Target: median under 1 s.
// Usage: invoice_pdf_bench [LINES]. Prints "name=value" lines.
#include "BenchSupport.h"
#include "TFrmFaturaDetay.h"
#include "YaziIleTutar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRuns = 7;

ResultSet baslik(double genelToplam)
{
    ResultSet rs;
    rs.columns = {QStringLiteral("FATIRS_NO"), QStringLiteral("TARIH"), QStringLiteral("CARI_KOD"),
                  QStringLiteral("CARI_ISIM"), QStringLiteral("ADRES1"), QStringLiteral("ILCE"), QStringLiteral("IL"),
                  QStringLiteral("BRUTTUTAR"), QStringLiteral("SAT_ISKT"), QStringLiteral("GEN_ISK1O"),
                  QStringLiteral("GEN_ISK1T"), QStringLiteral("ARATOPLAM"), QStringLiteral("KDV"),
                  QStringLiteral("GENELTOPLAM")};
    rs.rows << QVariantList{QStringLiteral("VEL2026000000042"), QStringLiteral("2026-12-01 00:00:00.000"),
                            QStringLiteral("120.01"), QStringLiteral("ÞAHÝN OTO YEDEK PARÇA"),
                            QStringLiteral("Sanayi Sitesi 4. Blok No 12"), QStringLiteral("Yenimahalle"),
                            QStringLiteral("ANKARA"), genelToplam, 0.0, 5.0, genelToplam * 0.05, genelToplam / 1.2,
                            genelToplam - genelToplam / 1.2, genelToplam};
    return rs;
}

ResultSet kalemler(int n, double *toplam)
{
    ResultSet rs;
    rs.columns = {QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"), QStringLiteral("STHAR_GCMIK"),
                  QStringLiteral("STHAR_BF"), QStringLiteral("ISK1"), QStringLiteral("STHAR_SATISK2"),
                  QStringLiteral("STRA_SATISK3"), QStringLiteral("STRA_SATISK4"), QStringLiteral("BRUT_TUTAR")};
    *toplam = 0;
    for (int i = 0; i < n; ++i) {
        const double miktar = 1 + i % 12, fiyat = 10.5 + (i * 37 % 900);
        *toplam += miktar * fiyat;
        rs.rows << QVariantList{QStringLiteral("STK-%1").arg(i, 6, 10, QLatin1Char('0')),
                                QStringLiteral("FREN BALATASI ÖN ÞANZIMAN KAYIÞ SETÝ %1").arg(i), miktar, fiyat,
                                double(i % 3) * 5, 2.5, 0.0, 0.0, miktar * fiyat};
    }
    return rs;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    double toplam = 0;
    const ResultSet satirlar = kalemler(n, &toplam);
    const ResultSet ust = baslik(toplam * 1.2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fatura.pdf"));

    std::vector<double> ms;
    int sayfa = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        const Rapor r = faturaRaporu(ust, satirlar, QStringLiteral("YALNIZ : ") + yaziIleTutar(toplam * 1.2).value_or(QString()));
        sayfa = RaporCizici::pdfYaz(r, pdf);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("lines=%d\npages=%d\npdf_bytes=%lld\n", n, sayfa, QFileInfo(pdf).size());
    std::printf("pdf_median_ms=%.1f\npdf_max_ms=%.1f\n", percentile(ms, 0.5), percentile(ms, 1.0));
    return sayfa > 0 ? 0 : 1;
}
