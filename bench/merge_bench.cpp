// Merge benchmark on an embedded central database (a demo made by servanto-admin
// init-demo, where the ERP tables share the file). Usage: merge_bench DATABASE [REPEATS]
//
// Each run writes, untimed, one ERP sales order of 200 lines for dealer 120.01 through the
// embedded ERP library, lists it as the merge window does (statement by order number), then
// times merging all 200 selected lines into one waybill (SiparisBirlestirme::birlestir: the
// checks, the waybill with its lines through the ERP library, the delivered quantities,
// the pending rows), and prints median, 95th percentile and maximum. Writes into the
// database: run it on a copy.
#include "BenchSupport.h"
#include "Connection.h"
#include "EmbeddedErp.h"
#include "EmbeddedServer.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "SiparisBirlestirme.h"
#include "Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr int kLines = 200;

void report(const char *what, const std::vector<double> &ms, double target)
{
    std::printf("%-44s median %7.2f ms, p95 %7.2f ms, max %7.2f ms (target < %.0f ms, %zu runs)\n", what,
                percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1.0), target, ms.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: merge_bench DATABASE [REPEATS]\n");
        return 2;
    }
    const int repeats = std::max(10, argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 15);
    installEmbeddedEngine();
    Connection db(QStringLiteral("bench"));
    db.open(embeddedConnectionText(QString::fromLocal8Bit(argv[1])));
    const ErpDatabase erp{&db, {}, &db};
    const ErpSessionLogin login{QStringLiteral("SIRKET"), QStringLiteral("BENCH"), {}, 0};
    const QString cari = QStringLiteral("120.01");

    // Items with stock enough for every run.
    Statement items(db, QStringLiteral("SELECT TOP 200 s.STOK_KODU FROM ZUV_VW_STOKSABIT v, TBLSTSABIT s "
                                       "WHERE v.STOK_KODU = s.STOK_KODU AND v.STOK_BAKIYE > %1 ORDER BY s.STOK_KODU")
                            .arg(repeats));
    items.open();
    QStringList codes;
    for (; !items.eof(); items.next())
        codes << items.text(QStringLiteral("STOK_KODU"));
    if (codes.size() < kLines) {
        std::fprintf(stderr, "only %lld items have stock enough; %d are needed\n", qlonglong(codes.size()), kLines);
        return 1;
    }

    RecordingMessenger mesaj;
    std::vector<double> list, merge;
    int lines = 0;
    for (int i = 0; i < repeats; ++i) {
        QString siparisNo;
        runErpOperation(erp, login, [&](ErpSession &s) {
            runInTransaction(db, [&] {
                auto d = s.newDocument(ErpDocumentType::SalesOrder);
                d->header().setCustomerCode(cari);
                d->header().setDate(1, QDateTime::currentDateTime());
                d->header().setAciklama(QStringLiteral("BENCH"));
                for (const QString &code : codes) {
                    ErpLine &l = d->newLine(code);
                    l.setQuantity(1);
                    l.setWarehouseCode(1);
                }
                d->save();
                siparisNo = d->header().documentNumber();
            });
        });

        QElapsedTimer t;
        t.start();
        ListeModeli model({{QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu")}});
        model.doldur(SiparisBirlestirme::listele(db, db, SiparisBirlestirme::Liste::SiparisNo, 0, siparisNo, cari));
        list.push_back(t.nsecsElapsed() / 1e6);

        SiparisBirlestirme::Girdi g;
        g.siparisNo = siparisNo;
        g.cariKodu = cari;
        g.seri = QStringLiteral("B");
        g.seriOtomatik = true;
        g.tarih = QDate::currentDate();
        g.listeAcik = true;
        g.satirlar = &model;
        g.satirSayisi = model.rowCount();
        for (int r = 0; r < model.rowCount(); ++r)
            g.secili << r;
        mesaj.answerNext(true);
        t.restart();
        const auto sonuc = SiparisBirlestirme::birlestir(db, erp, login, g);
        merge.push_back(t.nsecsElapsed() / 1e6);
        if (sonuc != SiparisBirlestirme::Sonuc::Yazildi) {
            std::fprintf(stderr, "the merge failed: %s\n", qPrintable(mesaj.texts().join(QStringLiteral(" | "))));
            return 1;
        }
        Statement n(db, QStringLiteral("SELECT COUNT(*) AS N FROM TBLSTHAR WHERE FISNO = :F AND STHAR_FTIRSIP = '3'"));
        n.bindText(QStringLiteral("F"), g.irsaliyeNo).open();
        lines = n.integer(QStringLiteral("N"));
    }

    std::printf("waybill of %d lines from one order of %d selected lines\n", lines, kLines);
    report("list 200 open lines (statement by order)", list, 100);
    report("merge 200 selected lines into one waybill", merge, 500);
    return 0;
}
