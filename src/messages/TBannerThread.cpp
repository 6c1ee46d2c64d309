/*
 * A worker thread fills its store from a connection of its own. Any error is kept as text in
 * m_hata rather than escaping run, for the place to read after finished.
 */
#include "TBannerThread.h"

#include "AppError.h"
#include "Connection.h"

TBannerThread::TBannerThread(const QString &constr, BannerKonum konum, std::unique_ptr<BannerDeposu> depo,
                             QObject *parent)
    : QThread(parent), fConstr(constr), fBannerLR(konumKodu(konum)), m_konum(konum), fmemData(std::move(depo))
{
}

TBannerThread::~TBannerThread() = default;

void TBannerThread::run()
{
    // The connection is made, used and closed on this thread only; its name is unique.
    Connection db(QStringLiteral("banner"));
    try {
        db.open(fConstr);
        // The interruption check lets bitir ask a running load to stop early.
        bannerYukle(db, m_konum, *fmemData, [this] { return isInterruptionRequested(); });
    } catch (const AppError &e) {
        m_hata = e.message();
    } catch (const std::exception &e) {
        m_hata = QString::fromUtf8(e.what());
    } catch (...) {
        m_hata = QStringLiteral("bilinmeyen hata");
    }
    // It is reached after success and after each caught error.
    db.close();
}
