// Finance benchmark: a customer with 20,000 account movements this year (every third an
// invoice with its e-document) added to a demo database, then "Cari Hesap Getir" to a filled
// movement grid (the page as the main window holds it) and this year's statement written to
// PDF through the report layer. Median, 95th percentile and slowest over the runs.
// Targets: movements under 300 ms, statement PDF under 2 s.
// Usage: finance_bench DATABASE [MOVEMENTS] [REPEATS]
#include "BenchSupport.h"
#include "CariEkstre.h"
#include "Connection.h"
#include "EmbeddedServer.h"
#include "ListeModeli.h"
#include "Messages.h"
#include "Statement.h"
#include "TProgramUser.h"
#include "TProperties.h"
#include "TfrmFinansSayfasi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Has to match the '999.99' written literally in the customer insert below; change both together.
const QString kCari = QStringLiteral("999.99");

// Wall-clock times, and the process's CPU time of the same runs: on a shared machine the
// difference is the wait for a core.
void report(const char *what, const std::vector<double> &ms, const std::vector<double> &cpu, double target)
{
    // p95 and max come from interpolated percentiles of the wall-clock times; only the median of
    // the CPU times is shown.
    std::printf("%-36s median %8.2f ms, p95 %8.2f ms, max %8.2f ms; CPU median %8.2f ms (target < %.0f ms, %zu runs)\n",
                what, percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 1.0), percentile(cpu, 0.5), target,
                ms.size());
}

// CPU time of all the process's threads, from the POSIX clock, in ms; callers take the difference
// across a run.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void hareketleriYaz(Connection &db, int adet)
{
    // Dates spread evenly from 1 January to today: with 20,000 movements and 100 days, movement
    // 10,000 falls on day 50. gunler is at least 1, so on 1 January every movement gets that day.
    const int yil = QDate::currentDate().year();
    const QDate bas(yil, 1, 1);
    const int gunler = std::max(1, int(bas.daysTo(QDate::currentDate())));
    runInTransaction(db, [&] {
        Statement(db, QStringLiteral("INSERT INTO tb_carisabit (cari_kod, cari_isim, il, ilce) "
                                     "VALUES ('999.99', 'ÇOK HAREKETLİ OTO', 'İSTANBUL', 'Ümraniye')"))
            .exec();
        Statement h(db, QStringLiteral("INSERT INTO tblcahar (cari_kod, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, "
                                       "HAREKET_TURU, PLASIYER_KODU, borc, alacak) VALUES (:cari, :tarih, :vade, :no, "
                                       ":aciklama, :tur, 'P001', :borc, :alacak)"));
        Statement e(db, QStringLiteral("INSERT INTO tb_ebelge (BELGE_NO, CARI_KOD, TIP, UUID) VALUES (:no, :cari, 'EFATURA', :uuid)"));
        for (int i = 0; i < adet; ++i) {
            const QDate d = bas.addDays(i * gunler / adet);
            // Every index divisible by 3 is an invoice, so 20,000 movements give 6,667 invoices
            // and 13,333 payments.
            const bool fatura = i % 3 == 0;
            // The prefix and the index padded to nine digits, for example "VLM000000042" for
            // invoice 42 and "TAH000000043" for payment 43; the invoice's e-document reuses the
            // same number.
            const QString no = QStringLiteral("%1%2").arg(fatura ? QStringLiteral("VLM") : QStringLiteral("TAH")).arg(i, 9, 10, QLatin1Char('0'));
            h.bindText(QStringLiteral("cari"), kCari)
                .bindDateTime(QStringLiteral("tarih"), QDateTime(d, {}))
                .bindDateTime(QStringLiteral("vade"), QDateTime(d.addDays(fatura ? 60 : 0), {}))
                .bindText(QStringLiteral("no"), no)
                .bindText(QStringLiteral("aciklama"), fatura ? QStringLiteral("Sat\u00FD\u00FE Faturas\u00FD") : QStringLiteral("Havale"))
                .bindText(QStringLiteral("tur"), fatura ? QStringLiteral("B") : QStringLiteral("G"))
                .bindDouble(QStringLiteral("borc"), fatura ? 1000.0 + i % 977 : 0.0)
                .bindDouble(QStringLiteral("alacak"), fatura ? 0.0 : 450.0 + i % 613);
            h.exec();
            if (fatura) {
                // Only invoices get an e-document row, its UUID made unique from the index
                // ("u-3").
                e.bindText(QStringLiteral("no"), no).bindText(QStringLiteral("cari"), kCari)
                    .bindText(QStringLiteral("uuid"), QStringLiteral("u-%1").arg(i));
                e.exec();
            }
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: finance_bench DATABASE [MOVEMENTS] [REPEATS]\n");
        return 2;
    }
    // The movement count is not clamped; the repeat count on the next line is raised to at least
    // 5.
    const int adet = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20000;
    const int tekrar = std::max(5, argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 9);
    // Set before the page and the report are built, so any default-constructed QLocale formats the
    // Turkish way.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    installEmbeddedEngine();
    Connection db(QStringLiteral("bench"));
    db.open(embeddedConnectionText(QString::fromLocal8Bit(argv[1])));
    RecordingMessenger mesaj;
    {
        QElapsedTimer t;
        t.start();
        hareketleriYaz(db, adet);
        std::printf("movements written: %d in %.0f ms\n", adet, t.nsecsElapsed() / 1e6);
    }

    TProgramUser user;
    // The user signs in as the bench customer itself, with Plasiyermi set to "H".
    user.KullaniciKodu = user.CariKodu = kCari;
    user.Plasiyermi = QStringLiteral("H");
    TProperties profile;
    QTabWidget sekmeler;
    // addTab reparents each widget to the tab widget, which then owns them; the page gets them in
    // this order.
    QWidget *hareket = new QWidget, *evrak = new QWidget, *babs = new QWidget, *banka = new QWidget;
    for (QWidget *w : {hareket, evrak, babs, banka})
        sekmeler.addTab(w, QString());
    sekmeler.resize(1000, 600);
    sekmeler.show();
    TfrmFinansSayfasi sayfa(db, user, profile, {&sekmeler, hareket, evrak, babs, banka}, {}, nullptr);

    std::vector<double> getir, pdf, getirCpu, pdfCpu;
    int satir = 0, sayfaSayisi = 0;
    QTemporaryDir dir;
    for (int i = 0; i < tekrar; ++i) {
        // Resets the page before each run, and its pending events are processed outside the timed
        // span.
        sayfa.musteriDegisti();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        double c = cpuMs();
        sayfa.cariHesapGetir();
        QApplication::processEvents(); // the grid laid out and painted
        getir.push_back(t.nsecsElapsed() / 1e6);
        getirCpu.push_back(cpuMs() - c);
        satir = sayfa.hareketModeli()->rowCount();

        t.restart();
        c = cpuMs();
        // With no statement returned the page count is 0, and that run still adds its time.
        const std::optional<Rapor> r = cariEkstresi(db, kCari, EkstreYili::BuYil, profile.FirmaUnvan);
        sayfaSayisi = r ? RaporCizici::pdfYaz(*r, dir.filePath(QStringLiteral("ekstre.pdf"))) : 0;
        pdf.push_back(t.nsecsElapsed() / 1e6);
        pdfCpu.push_back(cpuMs() - c);
    }
    std::printf("grid rows: %d, totals %s / %s, %s %s; statement pages: %d\n", satir,
                qPrintable(sayfa.borcToplami()), qPrintable(sayfa.alacakToplami()), qPrintable(sayfa.bakiyeBasligi()),
                qPrintable(sayfa.bakiye()), sayfaSayisi);
    report("Cari Hesap Getir to a filled grid", getir, getirCpu, 300);
    report("statement to PDF", pdf, pdfCpu, 2000);
    // The exit code is 0 only when the grid shows exactly the movements written and the PDF has at
    // least one page.
    return satir == adet && sayfaSayisi > 0 ? 0 : 1;
}
