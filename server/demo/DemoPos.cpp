/*
 * Writes two static payment pages into a "sanalpos" folder under the demo folder, then points the
 * database settings at them. page builds each document from a title, table rows and a script, and
 * write puts it on disk. writeDemoPaymentPages writes both files before it runs the two updates,
 * so the addresses only ever name pages that exist. The pages only show values read from their own
 * address in the browser.
 */
#include "DemoPos.h"

#include "CompatFunctions.h"
#include "Connection.h"
#include "DbError.h"
#include "procedures/SqliteQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// Values from the address are written with textContent, never as markup.
const char *const kStyle =
    "body{font-family:sans-serif;background:#f4f6f8;margin:0}"
    "header{background:#2c3e50;color:#fff;padding:14px 24px;font-size:20px}"
    "main{max-width:560px;margin:24px auto;background:#fff;border:1px solid #d0d7de;border-radius:6px;padding:20px 28px}"
    "td{padding:6px 10px}td:first-child{color:#555}input{width:240px;padding:4px}"
    ".not{color:#8a5a00;background:#fff6e0;border:1px solid #f0d28a;padding:8px;border-radius:4px}";

QString page(const QString &title, const QString &rows, const QString &script)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>%2</style></head><body><header>%1</header><main>%3"
                          "<p><label>Kart Numarası</label><br><input disabled placeholder=\"Bu demo sayfası kart bilgisi almaz\"></p>"
                          "<p class=\"not\">Bu sayfa demo için yerel bir örnektir; gerçek ödeme alınmaz. "
                          "Servanto kart bilgisine hiç dokunmaz: ödeme yalnız bu sitede yapılır.</p>"
                          "</main><script>var s=location.search,i=s.lastIndexOf('?');"
                          "var q=new URLSearchParams(s.substring(i+1));%4</script></body></html>\n")
        .arg(title, QString::fromLatin1(kStyle), rows, script);
}

// mkpath creates any missing folders first. Truncate replaces an older page. A failed open or
// write throws DbError naming the path.
void write(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        throw DbError(QStringLiteral("Demo ödeme sayfası yazılamadı: %1").arg(path));
}

} // namespace

// Returns the absolute "sanalpos" folder. Any DbError from write stops it before either update
// runs.
QString writeDemoPaymentPages(Connection &connection, const QString &demoFolder)
{
    const QString root = QDir(demoFolder).absoluteFilePath(QStringLiteral("sanalpos"));
    // The client appends "Home/IndexNewLite?SiparisOnNo=N" and "sanalpos3?..." to the bases. A
    // local file has no server to route those paths, so each base ends in "page.html?": the
    // appended text becomes the page's query, and the page reads its values after the last "?".
    write(root + QStringLiteral("/odeme.html"),
          page(QStringLiteral("Velmora Sanal POS"),
               QStringLiteral("<table><tr><td>Ödeme İsteği No</td><td id=\"no\"></td></tr></table>"),
               QStringLiteral("document.getElementById('no').textContent=q.get('SiparisOnNo')||'-';")));
    write(root + QStringLiteral("/odeme2.html"),
          page(QStringLiteral("ParamPOS Ödeme"),
               QStringLiteral("<table><tr><td>Kullanıcı</td><td id=\"k\"></td></tr>"
                              "<tr><td>Cari Kod</td><td id=\"c\"></td></tr></table>"),
               QStringLiteral("document.getElementById('k').textContent=q.get('KullId')||'-';"
                              "document.getElementById('c').textContent=q.get('CariKod')||'-';")));

    // FullyEncoded percent-encodes spaces and non-ASCII letters in the folder path, so the stored
    // base is a valid file URL.
    const QString base = QUrl::fromLocalFile(root).toString(QUrl::FullyEncoded);
    sqlite3 *db = sqliteHandle(connection.database());
    // This update has no WHERE clause, so every row of tb_ayarlar gets the new address.
    SqliteQuery ayar(db, QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_WEB_ADRESYENI = :adres, SANALPOS_EXTERNAL = 0"));
    ayar.bind(":adres", base + QStringLiteral("/odeme.html?"));
    ayar.step();
    // Only rows with ISAKTIF = 1 get the second page. Inactive payment systems keep their URL.
    SqliteQuery diger(db, QStringLiteral("UPDATE tb_snlps_DigerOdemeSistemleri SET URL = :adres WHERE ISAKTIF = 1"));
    diger.bind(":adres", base + QStringLiteral("/odeme2.html?"));
    diger.step();
    return root;
}
