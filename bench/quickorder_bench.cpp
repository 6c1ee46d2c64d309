// Quick order benchmark on an embedded central database (a demo made by servanto-admin
// init-demo). Usage: quickorder_bench DATABASE [REPEATS]
//
// A 1,000-line list as a spreadsheet paste would give it (code TAB quantity): items spread
// over the catalogue, a quarter written with other separators and in lower case, a tenth by
// an OEM number, 2% unknown codes. Times, through the pad's own functions: reading,
// matching and checking the whole list against the basket rules of dealer 120.01; and
// writing 500 accepted lines into an emptied basket in one transaction. Prints median,
// 95th percentile and maximum of each. Writes into the database: run it on a copy.
#include "BenchSupport.h"
#include "Connection.h"
#include "EmbeddedServer.h"
#include "HizliSiparis.h"
#include "SepetVeri.h"
#include "Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace HizliSiparis;

namespace {

constexpr int kLines = 1000;
constexpr int kWritten = 500;

void report(const char *what, const std::vector<double> &ms, double target)
{
    std::printf("%-44s median %8.2f ms, p95 %8.2f ms, max %8.2f ms (target < %.0f ms, %zu runs)\n", what,
                percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1.0), target, ms.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: quickorder_bench DATABASE [REPEATS]\n");
        return 2;
    }
    const int repeats = std::max(5, argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 9);
    installEmbeddedEngine();
    Connection db(QStringLiteral("bench"));
    db.open(embeddedConnectionText(QString::fromLocal8Bit(argv[1])));
    const SepetOturum oturum{QStringLiteral("120.01"), QStringLiteral("H"), QStringLiteral(""), 9};

    Statement n(db, QStringLiteral("SELECT COUNT(*) AS N FROM tb_stoksabit"));
    n.open();
    const int items = n.integer(QStringLiteral("N"));
    const int step = std::max(1, items / kLines);
    Statement codes(db, QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU"));
    codes.open();
    QStringList picked;
    for (int i = 0; !codes.eof() && picked.size() < kLines; codes.next(), ++i) {
        if (i % step == 0)
            picked << codes.text(QStringLiteral("STOK_KODU"));
    }
    Statement oems(db, QStringLiteral("SELECT TOP 100 OEM_NO FROM tb_stokoem ORDER BY INCKEYNO"));
    oems.open();
    QStringList oem;
    for (; !oems.eof(); oems.next())
        oem << oems.text(QStringLiteral("OEM_NO"));

    QString text = QStringLiteral("Stok Kodu\tMiktar\n");
    for (int i = 0; i < picked.size(); ++i) {
        QString code = picked[i];
        if (i % 50 == 7)
            code = QStringLiteral("YOK") + code + QStringLiteral("ZZ");
        else if (i % 10 == 3 && !oem.isEmpty())
            code = oem[i % oem.size()];
        else if (i % 4 == 1)
            code = code.toLower().replace(u'-', u' ').replace(u'.', u'/');
        text += code + u'\t' + QString::number(1 + i % 12) + u'\n';
    }

    // The bench's customer starts with an empty basket.
    sepetSil(db, oturum, true);
    const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    std::vector<double> check;
    QList<PadSatiri> pad;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        t.start();
        pad = satirlariEsle(db, metniAyir(text), oturum.cariKodu);
        kararlariVer(db, oturum.cariKodu, pad, locale);
        check.push_back(t.nsecsElapsed() / 1e6);
    }
    int counts[5] = {};
    for (const PadSatiri &p : std::as_const(pad))
        ++counts[p.karar.sonuc];

    // 500 accepted lines, the other lines of the pad left out of the write.
    QList<PadSatiri> accepted;
    for (const PadSatiri &p : std::as_const(pad)) {
        if (p.karar.sonuc == Karar::Eklenecek && accepted.size() < kWritten)
            accepted << p;
    }
    std::vector<double> write;
    for (int r = 0; r < repeats; ++r) {
        sepetSil(db, oturum, true);
        QElapsedTimer t;
        t.start();
        const QList<int> done = sepeteYaz(db, oturum, accepted);
        write.push_back(t.nsecsElapsed() / 1e6);
        if (done.size() != accepted.size()) {
            std::fprintf(stderr, "wrote %lld of %lld lines\n", qlonglong(done.size()), qlonglong(accepted.size()));
            return 1;
        }
    }
    Statement rows(db, QStringLiteral("SELECT COUNT(*) AS N FROM tb_sepet WHERE cari_kodu = '120.01'"));
    rows.open();

    std::printf("catalogue of %d items; %lld lines: %d to add, %d to update, %d refused, %d to pick, %d not found\n", items,
                qlonglong(pad.size()), counts[Karar::Eklenecek], counts[Karar::Guncellenecek], counts[Karar::Reddedildi],
                counts[Karar::UrunSecilecek], counts[Karar::Bulunamadi]);
    report("1,000 lines read, matched and checked", check, 2000);
    report("500 accepted lines written (one transaction)", write, 300);
    std::printf("basket rows after the last write: %d of %lld\n", rows.integer(QStringLiteral("N")),
                qlonglong(accepted.size()));
    return 0;
}
