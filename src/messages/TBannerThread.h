#pragma once
#include "BannerDeposu.h"

#include <QThread>

#include <memory>

// A loader of one place: opens its own connection from the banner connection text, fills
// its store and ends. It never touches a widget; the place takes the store back in its end
// handler, on the main thread.
class TBannerThread : public QThread
{
    Q_OBJECT
public:
    TBannerThread(const QString &constr, BannerKonum konum, std::unique_ptr<BannerDeposu> depo,
                  QObject *parent = nullptr);
    ~TBannerThread() override;

    QString fConstr;
    QString fBannerLR; // "L" / "R"; empty for the footer

    // After the end: the store, and the error that ended the work early (empty when none).
    std::unique_ptr<BannerDeposu> depoyuAl() { return std::move(fmemData); }
    QString hata() const { return m_hata; }

protected:
    void run() override;

private:
    BannerKonum m_konum;
    std::unique_ptr<BannerDeposu> fmemData;
    QString m_hata;
};

// The footer's loader: the same work with the footer statements.
class TFooterThread : public TBannerThread
{
    Q_OBJECT
public:
    TFooterThread(const QString &constr, std::unique_ptr<BannerDeposu> depo, QObject *parent = nullptr)
        : TBannerThread(constr, BannerKonum::Alt, std::move(depo), parent)
    {
    }
};
