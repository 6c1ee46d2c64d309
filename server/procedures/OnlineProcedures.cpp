// Who is connected: the session list of the embedded central database and ap_OnlineMusteri.
//
// SQL Server lists its sessions with their application names; the embedded database has no
// such list, so the engine keeps one in tb_baglanti. Each connection opened with an
// application name gets a row; the statement count and last activity are kept in memory
// and written at most once a minute (no write per statement), and the close stamps KAPANIS.
// A write that would wait for another writer is skipped, never waited on.
//
// - ap_OnlineMusteri: the program sessions (application names "CODE.tN.vVERSION") that are
//   open and were active in the last 15 minutes, with the customer's (or salesman's) name;
//   with a salesman code, only that salesman's customers. COMPANY names the distributor,
//   and one embedded database holds one distributor, so it does not filter.
#include "CompatFunctions.h"
#include "Connection.h"
#include "OturumKaydi.h"
#include "ProcedureRegistry.h"
#include "procedures/SqliteQuery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>

#include <mutex>

namespace {

using Type = ProcedureParameter::Type;

constexpr qint64 kYazmaAraligiMs = 60 * 1000;
constexpr int kCanliDakika = 15;
constexpr int kSaklamaGunu = 7;
constexpr int kBeklemeMs = 5000; // the connections' own busy timeout, restored after a write

struct Oturum {
    qint64 id = 0;
    qint64 sorgu = 0;
    QDateTime sonAktivite;
    QDateTime sonYazma;
};

std::mutex g_kilit;
QHash<const Connection *, Oturum> g_oturumlar;

QString zaman(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

sqlite3 *handle(Connection &c)
{
    return sqliteHandle(c.database());
}

// Runs a short write without waiting for a busy database; false when it did not happen.
template<class Is>
bool bekletmeden(Connection &c, Is &&is)
{
    sqlite3 *db = handle(c);
    if (!db)
        return false;
    sqlite3_busy_timeout(db, 0);
    bool ok = true;
    try {
        is(db);
    } catch (const DbError &) {
        ok = false; // a database from before the session list, or busy: nothing recorded
    }
    sqlite3_busy_timeout(db, kBeklemeMs);
    return ok;
}

void yaz(Connection &c, const Oturum &o)
{
    bekletmeden(c, [&](sqlite3 *db) {
        SqliteQuery(db, QStringLiteral("UPDATE tb_baglanti SET SORGU_SAYISI = :n, SON_AKTIVITE = :t "
                                       "WHERE BAGLANTI_ID = :id"))
            .bind(":n", o.sorgu)
            .bind(":t", zaman(o.sonAktivite))
            .bind(":id", o.id)
            .step();
    });
}

ResultSet bosSonuc()
{
    ResultSet rs;
    rs.columns = {QStringLiteral("cari_kod"),     QStringLiteral("cari_isim"),  QStringLiteral("UIP"),
                  QStringLiteral("UTERM"),        QStringLiteral("UVERSIYON"),  QStringLiteral("SORGU_SAYISI"),
                  QStringLiteral("AKTIF_SURE"),   QStringLiteral("UTIME"),      QStringLiteral("PERIOD")};
    return rs;
}

void apOnlineMusteri(ProcedureContext &ctx)
{
    const QString plasiyer = ctx.text(QStringLiteral("PLASIYERKODU")).trimmed();
    sqlite3 *db = handle(ctx.connection());
    const QDateTime simdi = QDateTime::currentDateTime();
    SqliteQuery q(db, QStringLiteral("SELECT b.UYGULAMA_ADI, b.MAKINE, b.BASLANGIC, b.SON_AKTIVITE, b.SORGU_SAYISI "
                                     "FROM tb_baglanti b WHERE b.KAPANIS IS NULL AND b.SON_AKTIVITE >= :canli "
                                     "ORDER BY b.BASLANGIC, b.BAGLANTI_ID"));
    q.bind(":canli", zaman(simdi.addSecs(-60 * kCanliDakika)));
    SqliteQuery cari(db, QStringLiteral("SELECT cari_isim, PLASIYER_KODU FROM tb_carisabit WHERE cari_kod = :kod"));
    SqliteQuery pls(db, QStringLiteral("SELECT ADI FROM tb_plasiyer WHERE plasiyer_giris_kodu = :kod"));

    ResultSet rs = bosSonuc();
    while (q.step()) {
        QString kod;
        QString surum;
        int terminal = 0;
        if (!uygulamaAdiCoz(q.text(0), &kod, &terminal, &surum))
            continue;
        QString isim;
        QString kartPlasiyeri;
        cari.reset();
        cari.bind(":kod", kod);
        if (cari.step()) {
            isim = cari.text(0);
            kartPlasiyeri = cari.text(1);
        } else {
            pls.reset();
            pls.bind(":kod", kod);
            if (pls.step())
                isim = pls.text(0);
        }
        // A salesman sees the workstations of his own customers.
        if (!plasiyer.isEmpty() && kartPlasiyeri.compare(plasiyer, Qt::CaseInsensitive) != 0)
            continue;
        const QDateTime baslangic = QDateTime::fromString(q.text(2), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        const QDateTime son = QDateTime::fromString(q.text(3), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        const qint64 aktifDk = baslangic.isValid() && son.isValid() ? baslangic.secsTo(son) / 60 : 0;
        const qint64 sureDk = baslangic.isValid() ? std::max<qint64>(0, baslangic.secsTo(simdi) / 60) : 0;
        rs.rows << QVariantList{kod,
                                isim,
                                q.text(1),
                                terminal,
                                surum,
                                q.integer(4),
                                aktifDk,
                                q.text(2),
                                QStringLiteral("%1:%2").arg(sureDk / 60).arg(sureDk % 60, 2, 10, QLatin1Char('0'))};
    }
    std::stable_sort(rs.rows.begin(), rs.rows.end(), [](const QVariantList &a, const QVariantList &b) {
        return a[0].toString().compare(b[0].toString(), Qt::CaseInsensitive) < 0;
    });
    ctx.setResult(std::move(rs));
}

} // namespace

bool uygulamaAdiCoz(const QString &ad, QString *kod, int *terminal, QString *surum)
{
    static const QRegularExpression bicim(QStringLiteral("^(.+)\\.t(\\d{1,4})\\.v(\\d+\\.\\d+\\.\\d+\\.\\d+)$"));
    const QRegularExpressionMatch m = bicim.match(ad);
    if (!m.hasMatch())
        return false;
    *kod = m.captured(1);
    *terminal = m.captured(2).toInt();
    *surum = m.captured(3);
    return true;
}

namespace OturumKaydi {

void acildi(Connection &connection, const QString &applicationName)
{
    if (applicationName.trimmed().isEmpty())
        return; // the admin tool and the tests' own connections are nobody's session
    const QDateTime simdi = QDateTime::currentDateTime();
    qint64 id = 0;
    const bool ok = bekletmeden(connection, [&](sqlite3 *db) {
        SqliteQuery(db, QStringLiteral("DELETE FROM tb_baglanti WHERE SON_AKTIVITE < :eski"))
            .bind(":eski", zaman(simdi.addDays(-kSaklamaGunu)))
            .step();
        SqliteQuery(db, QStringLiteral("INSERT INTO tb_baglanti (UYGULAMA_ADI, MAKINE, SUREC, BASLANGIC, SON_AKTIVITE) "
                                       "VALUES (:ad, :makine, :surec, :t, :t)"))
            .bind(":ad", applicationName)
            .bind(":makine", QSysInfo::machineHostName())
            .bind(":surec", QCoreApplication::applicationPid())
            .bind(":t", zaman(simdi))
            .step();
        id = sqlite3_last_insert_rowid(db);
    });
    if (!ok)
        return;
    std::lock_guard lock(g_kilit);
    g_oturumlar.insert(&connection, {id, 0, simdi, simdi});
}

void sorgu(Connection &connection)
{
    Oturum kopya;
    {
        std::lock_guard lock(g_kilit);
        const auto it = g_oturumlar.find(&connection);
        if (it == g_oturumlar.end())
            return;
        ++it->sorgu;
        it->sonAktivite = QDateTime::currentDateTime();
        if (it->sonYazma.msecsTo(it->sonAktivite) < kYazmaAraligiMs)
            return;
        it->sonYazma = it->sonAktivite;
        kopya = *it;
    }
    yaz(connection, kopya);
}

void kapaniyor(Connection &connection)
{
    Oturum o;
    {
        std::lock_guard lock(g_kilit);
        const auto it = g_oturumlar.find(&connection);
        if (it == g_oturumlar.end())
            return;
        o = *it;
        g_oturumlar.erase(it);
    }
    bekletmeden(connection, [&](sqlite3 *db) {
        SqliteQuery(db, QStringLiteral("UPDATE tb_baglanti SET SORGU_SAYISI = :n, SON_AKTIVITE = :t, KAPANIS = :k "
                                       "WHERE BAGLANTI_ID = :id"))
            .bind(":n", o.sorgu)
            .bind(":t", zaman(o.sonAktivite))
            .bind(":k", zaman(QDateTime::currentDateTime()))
            .bind(":id", o.id)
            .step();
    });
}

} // namespace OturumKaydi

void registerOnlineProcedures()
{
    ProcedureRegistry::add({QStringLiteral("ap_OnlineMusteri"),
                            {{QStringLiteral("PLASIYERKODU"), Type::Text}, {QStringLiteral("COMPANY"), Type::Text}},
                            apOnlineMusteri});
}
