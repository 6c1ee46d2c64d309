#include "AdminCommands.h"
#include "Connection.h"
#include "CredentialCipher.h"
#include "DbError.h"
#include "DemoData.h"
#include "EmbeddedServer.h"
#include "ErpText.h"
#include "ErrorReport.h"
#include "Installation.h"
#include "Login.h"
#include "ProgramEncoding.h"
#include "SettingsFolder.h"
#include "Statement.h"
#include "TAyar.h"
#include "TProperties.h"
#include "Version.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

constexpr int kItems = 300;

int admin(const QStringList &arguments, QString *output = nullptr)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = runAdmin(arguments, o, e);
    o.flush();
    e.flush();
    if (output)
        *output = out + err;
    return code;
}

std::unique_ptr<Connection> open(const QString &path)
{
    auto c = std::make_unique<Connection>(QStringLiteral("demo") + QString::number(quintptr(&path)));
    c->open(embeddedConnectionText(path));
    return c;
}

qint64 number(Connection &c, const QString &sql)
{
    Statement s(c, sql);
    s.open();
    return s.eof() ? -1 : s.bigInteger(s.columns().first());
}

// Everything the given tables hold, in key order, folded into one digest.
QByteArray digest(Connection &c, const QStringList &tables)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &t : tables) {
        Statement s(c, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));
        s.open();
        for (; !s.eof(); s.next())
            for (const QString &column : s.columns())
                hash.addData(s.value(column).toString().toUtf8() + '\x1f');
    }
    return hash.result();
}

// The answer of ap_LoginKontrol for a dealer's terminal (-1: no row); throws what it throws.
int signIn(Connection &c, const QString &code, int terminal, const QString &password)
{
    Statement s(c, QStringLiteral("EXEC ap_LoginKontrol :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL"));
    s.bindText(QStringLiteral("GIRISKODU"), code);
    s.bindText(QStringLiteral("PASS"), passwordDigest(password));
    s.bindInt(QStringLiteral("TERMINALNO"), terminal);
    s.bindBool(QStringLiteral("ISPLASIYER"), false);
    s.bindBool(QStringLiteral("ISKONTROL"), true);
    s.open();
    return s.eof() ? -1 : s.integer(QStringLiteral("SONUC"));
}

int fileMode(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

class TestDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void everyTableAndViewHasRows_data();
    void everyTableAndViewHasRows();
    void settingsRowHasEveryColumn();
    void settingsRowLoadsIntoTheProgram();
    void picturesDecode_data();
    void picturesDecode();
    void stockIsConsistent();
    void equivalentsShareAnOemNumber();
    void documentsAgreeWithTheirLines();
    void erpCopiesHoldConvertedTexts();
    void agingHasOverdueDebt();

    void signInsAreAccepted_data();
    void signInsAreAccepted();
    void firstPasswordIsTheInstallationsSetting();

    void sameSeedGivesSameData();

    void settingsFilesReadBack_data();
    void settingsFilesReadBack();
    void refusesToOverwriteWithoutForce();
    void badOptionsChangeNothing_data();
    void badOptionsChangeNothing();
    void installWritesTheRecord();
    void mailSettingsReachTheErrorReport();
    void upgradeBringsAnOlderDatabaseUpToDate();
    void killedInitDemoLeavesNoHalfDatabase_data();
    void killedInitDemoLeavesNoHalfDatabase();
    void incompleteDatabaseIsSaidToBe();

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Connection> m_db;
};

void TestDemo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString output;
    QCOMPARE(admin({QStringLiteral("init-demo"), m_dir.path(), QStringLiteral("--items"), QString::number(kItems)},
                   &output),
             0);
    m_path = m_dir.filePath(QStringLiteral("servanto.db"));
    QVERIFY2(QFileInfo::exists(m_path), qPrintable(output));
    m_db = open(m_path);
}

// What the program reads: the tables and views of the central database catalogue.
void TestDemo::everyTableAndViewHasRows_data()
{
    QTest::addColumn<QString>("name");
    const char *const names[] = {
        "tb_ayarlar", "TB_SUBELER", "TB_DOVIZ", "TB_STOKTABLO", "tb_bolge", "tb_kosul", "tb_kosuldetay", "tb_carisabit",
        "tb_cariyetki", "tb_plasiyer", "TB_PLSKAYIT", "tb_oturum", "tb_urungrup", "tb_stoksabit", "tb_stokarac",
        "tb_stokoem", "tb_kampanya", "tb_tamamlayici_urun", "tb_tamamlayici_urundetay", "tb_robot", "TB_ARAMA",
        "tb_katalog", "tb_sepet", "tb_sevktipi", "tb_siparis", "tb_siparisdetay", "tb_siparis_temp",
        "tb_siparisbakiyeislem", "tb_stoktakiplistesi", "TB_ISTEKSIKAYET", "tb_iadeistek", "tb_odemeistek",
        "tb_snlps_odeme", "tb_snlps_DigerOdemeSistemleri", "tb_ceksenet", "tb_bankabilgileri", "tb_ebelge", "tb_puan",
        "TB_TAHSILATLISTESI", "TB_ZIYARET", "TB_BANNER", "TB_FOOTER", "tb_reklam", "tb_reklamdetay", "tb_yuruyenyazi",
        "tb_plasiyerbildirim",
        // ERP tables
        "TBLCASABIT", "TBLCASABITEK", "tblcahar", "TBLSTSABIT", "TBLSTSABITEK", "TBLSTOKBIL", "TBLEVRAK", "TBLSFATUPRM", "TBLFATUIRS",
        "TBLFATUEK", "TBLSIPAMAS", "TBLSIPATRA", "TBLSTHAR", "SIPATRA", "STHAR",
        // views
        "VW_CARI", "VW_CARIBAKIYE", "VW_LISTE", "VW_MARKA", "vw_tamamlayici_grupstok", "vw_pls_aciksepet",
        "vw_musteri_aciksepet", "VW_SIPARIS_TESLIM", "VW_MUSTERI_SIPARIS", "ZUV_VW_STOKSABIT", "ZUV_VW_STOKBAKIYE"};
    for (const char *n : names)
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestDemo::everyTableAndViewHasRows()
{
    QFETCH(QString, name);
    QVERIFY2(number(*m_db, QStringLiteral("SELECT count(*) FROM ") + name) > 0, qPrintable(name));
}

void TestDemo::settingsRowHasEveryColumn()
{
    Statement s(*m_db, QStringLiteral("SELECT * FROM tb_ayarlar"));
    s.open();
    QCOMPARE(s.recordCount(), 1);
    for (const QString &column : s.columns())
        QVERIFY2(!s.isNull(column), qPrintable(column));
    QCOMPARE(s.text(QStringLiteral("PRG_BASLIK")), QStringLiteral("Velmora B2B Sipariş Sistemi"));
    // The ERP server named by the settings is the demo database itself.
    QCOMPARE(s.text(QStringLiteral("VTSUNUCU_ADRES")), QStringLiteral("file:servanto.db"));
}

void TestDemo::settingsRowLoadsIntoTheProgram()
{
    setSettingsFolder(m_dir.path());
    TProperties profile;
    TAyar ayar;
    AyarYukle(*m_db, profile, ayar);
    QVERIFY(ayar.AyarBulundu);
    // The required version is this program's, so the demo starts no update.
    QCOMPARE(ayar.Versiyon, programVersion());
    QVERIFY(profile.IsCokluSube);
    QCOMPARE(ayar.Subeler.size(), 3);
    QVERIFY(ayar.UstBanner && ayar.FooterIsActive && ayar.YuruyenYazi);
    QVERIFY(!QImage::fromData(ayar.PosImage, "PNG").isNull());
    const double dollar = DovizKuruGetir(*m_db, profile.DolarID);
    QVERIFY(dollar > 0);
    QVERIFY(DovizKuruGetir(*m_db, profile.EuroID) > dollar);
}

// Every picture decodes as the type its reader expects, at the size its place shows.
void TestDemo::picturesDecode_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QSize>("size");
    QTest::newRow("banners") << QStringLiteral("SELECT RESIM AS P, 'JPG' AS F FROM TB_BANNER") << QSize(345, 152);
    QTest::newRow("footers") << QStringLiteral("SELECT RESIM AS P, 'JPG' AS F FROM TB_FOOTER") << QSize(1000, 54);
    QTest::newRow("announcements") << QStringLiteral("SELECT RESIM AS P, 'PNG' AS F FROM tb_reklam WHERE TIP = 'R'")
                                   << QSize();
    QTest::newRow("virtual pos") << QStringLiteral("SELECT POS_IMAGE AS P, 'PNG' AS F FROM tb_ayarlar") << QSize();
    QTest::newRow("parts") << QStringLiteral("SELECT BILGI AS P, UPPER(substr(DOSYAADI, -3)) AS F FROM TBLEVRAK "
                                             "WHERE SIRA IN (1, 2)")
                           << QSize(240, 180);
    QTest::newRow("part sheets") << QStringLiteral("SELECT BILGI AS P, 'BMP' AS F FROM TBLEVRAK WHERE DOSYAADI LIKE '%.bmp'")
                                 << QSize(200, 150);
    QTest::newRow("part views") << QStringLiteral("SELECT BILGI AS P, 'GIF' AS F FROM TBLEVRAK WHERE DOSYAADI LIKE '%.gif'")
                                << QSize(160, 120);
}

void TestDemo::picturesDecode()
{
    QFETCH(QString, sql);
    QFETCH(QSize, size);
    Statement s(*m_db, sql);
    s.open();
    QVERIFY(!s.eof());
    for (; !s.eof(); s.next()) {
        const QImage image = QImage::fromData(s.value(QStringLiteral("P")).toByteArray(),
                                              s.text(QStringLiteral("F")).toLatin1().constData());
        QVERIFY(!image.isNull());
        if (size.isValid())
            QCOMPARE(image.size(), size);
    }
}

void TestDemo::stockIsConsistent()
{
    // Every status the search can filter by occurs, and the catalogue is complete.
    QCOMPARE(number(*m_db, QStringLiteral("SELECT count(*) FROM tb_stoksabit")), qint64(kItems));
    QCOMPARE(number(*m_db, QStringLiteral("SELECT count(DISTINCT stok_durum) FROM VW_LISTE "
                                          "WHERE stok_durum IN ('1VAR','2KRT','3YOL','4SU','5YOK')")),
             qint64(5));
    // No warehouse is below zero, at the end or at any document date.
    QCOMPARE(number(*m_db, QStringLiteral("SELECT count(*) FROM ZUV_VW_STOKBAKIYE WHERE DEPO1 < 0 OR DEPO2 < 0 OR DEPO3 < 0")),
             qint64(0));
    QCOMPARE(number(*m_db, QStringLiteral(
                               "SELECT count(*) FROM (SELECT h.STOK_KODU, h.DEPO_KODU, h.STHAR_TARIH, "
                               "(SELECT TOTAL(CASE WHEN x.STHAR_GCKOD = 'G' THEN x.STHAR_GCMIK ELSE -x.STHAR_GCMIK END) "
                               "   FROM TBLSTHAR x WHERE x.STOK_KODU = h.STOK_KODU AND x.DEPO_KODU = h.DEPO_KODU "
                               "    AND x.STHAR_TARIH <= h.STHAR_TARIH) AS b FROM TBLSTHAR h) WHERE b < 0")),
             qint64(0));
    // On the way means an open supplier order line.
    QCOMPARE(number(*m_db, QStringLiteral("SELECT count(*) FROM VW_LISTE l WHERE stok_durum = '3YOL' AND NOT EXISTS "
                                          "(SELECT 1 FROM TBLSIPATRA p WHERE p.STOK_KODU = l.stok_kodu "
                                          "AND p.STHAR_FTIRSIP = '7' AND p.STHAR_HTUR = 'H')")),
             qint64(0));
    QVERIFY(number(*m_db, QStringLiteral("SELECT count(*) FROM VW_LISTE WHERE IMG = 1")) > 0);
    QVERIFY(number(*m_db, QStringLiteral("SELECT count(*) FROM tb_stoksabit WHERE SATIS_FIAT1 <= 0")) == 0);
}

void TestDemo::equivalentsShareAnOemNumber()
{
    QVERIFY(number(*m_db, QStringLiteral("SELECT count(DISTINCT MUADILID) FROM tb_stoksabit WHERE MUADILID > 0")) > 0);
    QCOMPARE(number(*m_db, QStringLiteral("SELECT count(*) FROM (SELECT MUADILID FROM tb_stoksabit WHERE MUADILID > 0 "
                                          "GROUP BY MUADILID HAVING count(*) < 2)")),
             qint64(0));
    // Within a group of vehicle parts some OEM number is held by every member.
    QCOMPARE(number(*m_db, QStringLiteral(
                               "SELECT count(*) FROM (SELECT s.MUADILID, count(*) AS n FROM tb_stoksabit s "
                               "WHERE s.MUADILID > 0 AND EXISTS (SELECT 1 FROM tb_stokoem o WHERE o.STOK_KODU = s.STOK_KODU) "
                               "GROUP BY s.MUADILID) g WHERE NOT EXISTS (SELECT 1 FROM tb_stokoem o JOIN tb_stoksabit s "
                               "ON s.STOK_KODU = o.STOK_KODU WHERE s.MUADILID = g.MUADILID GROUP BY o.OEM_NO "
                               "HAVING count(*) = g.n)")),
             qint64(0));
    // And an OEM number held by several items names one group of equivalents.
    QCOMPARE(number(*m_db, QStringLiteral("SELECT count(*) FROM (SELECT o.OEM_NO FROM tb_stokoem o JOIN tb_stoksabit s "
                                          "ON s.STOK_KODU = o.STOK_KODU GROUP BY o.OEM_NO HAVING count(*) > 1 "
                                          "AND (min(s.MUADILID) = 0 OR min(s.MUADILID) <> max(s.MUADILID)))")),
             qint64(0));
}

void TestDemo::documentsAgreeWithTheirLines()
{
    // An invoice's header totals are its lines' totals, and its account movement carries them.
    QCOMPARE(number(*m_db, QStringLiteral(
                               "SELECT count(*) FROM TBLFATUIRS f WHERE f.FTIRSIP = '1' AND abs(f.BRUTTUTAR - "
                               "(SELECT TOTAL(h.STHAR_GCMIK * h.STHAR_BF) FROM TBLSTHAR h WHERE h.FISNO = f.FATIRS_NO "
                               "AND h.STHAR_FTIRSIP = '1' AND h.STHAR_ACIKLAMA = f.CARI_KODU)) > 0.01")),
             qint64(0));
    QCOMPARE(number(*m_db, QStringLiteral("SELECT count(*) FROM TBLFATUIRS f WHERE f.FTIRSIP = '1' AND NOT EXISTS "
                                          "(SELECT 1 FROM tblcahar c WHERE c.BELGE_NO = f.FATIRS_NO AND c.cari_kod = f.CARI_KODU "
                                          "AND c.TARIH = f.TARIH AND c.HAREKET_TURU = 'B' AND abs(c.borc - f.GENELTOPLAM) < 0.01)")),
             qint64(0));
    // A transferred order is an ERP order that names it, with the same number of lines.
    QVERIFY(number(*m_db, QStringLiteral("SELECT count(*) FROM tb_siparis WHERE onaylanmis = 'E'")) > 0);
    QCOMPARE(number(*m_db, QStringLiteral(
                               "SELECT count(*) FROM tb_siparis s WHERE s.onaylanmis = 'E' AND NOT EXISTS (SELECT 1 FROM "
                               "TBLSIPAMAS m WHERE m.FATIRS_NO = s.entegre_no AND m.FTIRSIP = '6' AND m.ACIKLAMA = "
                               "CAST(s.siparis_no AS TEXT) AND m.FATKALEM_ADEDI = (SELECT count(*) FROM tb_siparisdetay d "
                               "WHERE d.siparis_no = s.siparis_no))")),
             qint64(0));
    // Delivered quantities of ERP order lines are the quantities of the movements that name them.
    QCOMPARE(number(*m_db, QStringLiteral(
                               "SELECT count(*) FROM TBLSIPATRA t WHERE t.STHAR_FTIRSIP = '6' AND abs(t.FIRMA_DOVTUT - "
                               "(SELECT TOTAL(h.STHAR_GCMIK) FROM TBLSTHAR h WHERE h.STHAR_SIPNUM = t.FISNO "
                               "AND h.STRA_SIPKONT = t.STRA_SIPKONT)) > 0.001")),
             qint64(0));
}

// The aging views have something to show: overdue invoices of 120.01, and P001's
// customers in every range of the region list.
void TestDemo::agingHasOverdueDebt()
{
    Statement rnk(*m_db, QStringLiteral("EXEC ap_GetYaslandirmaRNK '120.01'"));
    rnk.open();
    QVERIFY(!rnk.isEmpty());
    QVERIFY(rnk.boolean(QStringLiteral("KirmiziMi")));
    Statement bolge(*m_db, QStringLiteral("EXEC ap_BolgeYaslandirmaListesi 'P001'"));
    bolge.open();
    QVERIFY(bolge.recordCount() > 5);
    for (int i = 1; i <= 6; ++i) {
        double toplam = 0;
        for (bolge.first(); !bolge.eof(); bolge.next())
            toplam += bolge.number(QStringLiteral("S%1").arg(i));
        QVERIFY2(toplam > 0, qPrintable(QStringLiteral("S%1").arg(i)));
    }
}

void TestDemo::erpCopiesHoldConvertedTexts()
{
    Statement c(*m_db, QStringLiteral("SELECT c.cari_isim, e.CARI_ISIM AS erp FROM tb_carisabit c "
                                      "JOIN TBLCASABIT e ON e.CARI_KOD = c.cari_kod WHERE c.cari_kod = '120.01'"));
    c.open();
    QVERIFY(!c.eof());
    QVERIFY(c.text(QStringLiteral("cari_isim")).contains(u'Ş'));
    QVERIFY(c.text(QStringLiteral("erp")).contains(u'Þ'));
    QVERIFY(!c.text(QStringLiteral("erp")).contains(u'Ş'));
    QCOMPARE(c.text(QStringLiteral("erp")), ErpKarakterCevir(c.text(QStringLiteral("cari_isim"))));

    // Every card exists in both databases under the same code, names converted.
    QCOMPARE(number(*m_db, QStringLiteral("SELECT count(*) FROM tb_carisabit c WHERE NOT EXISTS "
                                          "(SELECT 1 FROM TBLCASABIT e WHERE e.CARI_KOD = c.cari_kod)")),
             qint64(0));
    Statement s(*m_db, QStringLiteral("SELECT s.STOK_ADI AS ad, e.STOK_ADI AS erp FROM tb_stoksabit s "
                                      "LEFT JOIN TBLSTSABIT e ON e.STOK_KODU = s.STOK_KODU"));
    s.open();
    int turkish = 0;
    for (; !s.eof(); s.next()) {
        const QString name = s.text(QStringLiteral("ad"));
        QCOMPARE(s.text(QStringLiteral("erp")), ErpKarakterCevir(name));
        if (name != ErpKarakterCevir(name))
            ++turkish;
    }
    QVERIFY(turkish > 0);
}

void TestDemo::signInsAreAccepted_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("salesman");
    QTest::addColumn<int>("result");
    for (const DemoSignIn &s : demoSignIns()) {
        QTest::addRow("%s t%d", qPrintable(s.code), s.terminal) << s.code << s.terminal << s.password << s.salesman << 0;
        QTest::addRow("%s t%d wrong", qPrintable(s.code), s.terminal)
            << s.code << s.terminal << s.password + QStringLiteral("x") << s.salesman << 7;
    }
    // One terminal's password does not open the other.
    QTest::newRow("120.01 t2 with t1's") << QStringLiteral("120.01") << 2 << QStringLiteral("velmora1") << false << 7;
}

void TestDemo::signInsAreAccepted()
{
    QFETCH(QString, code);
    QFETCH(int, terminal);
    QFETCH(QString, password);
    QFETCH(bool, salesman);
    QFETCH(int, result);
    Statement s(*m_db, QStringLiteral("EXEC ap_LoginKontrol :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL"));
    s.bindText(QStringLiteral("GIRISKODU"), code);
    s.bindText(QStringLiteral("PASS"), passwordDigest(password));
    s.bindInt(QStringLiteral("TERMINALNO"), terminal);
    s.bindBool(QStringLiteral("ISPLASIYER"), salesman);
    s.bindBool(QStringLiteral("ISKONTROL"), true);
    s.open();
    QVERIFY(!s.eof());
    QCOMPARE(s.integer(QStringLiteral("SONUC")), result);
    if (code == QLatin1String("D001") && result == 0)
        QCOMPARE(s.integer(QStringLiteral("KULLANICITIPI")), 2);
}

void TestDemo::firstPasswordIsTheInstallationsSetting()
{
    setSettingsFolder(m_dir.path());
    const QString stored = Installation::firstPasswordDigest();
    QCOMPARE(stored.size(), 32);
    Statement s(*m_db, QStringLiteral("SELECT sifre1 FROM tb_carisabit WHERE cari_kod = :kod"));
    s.bindText(QStringLiteral("kod"), demoFirstPasswordDealer());
    s.open();
    QCOMPARE(s.text(QStringLiteral("sifre1")), stored);
    // A first password given on the command line is the one stored.
    QTemporaryDir other;
    QCOMPARE(admin({QStringLiteral("init-demo"), other.path(), QStringLiteral("--items"), QStringLiteral("20"),
                    QStringLiteral("--first-password"), QStringLiteral("ilk")}),
             0);
    const auto db = open(other.filePath(QStringLiteral("servanto.db")));
    Statement t(*db, QStringLiteral("SELECT sifre1 FROM tb_carisabit WHERE cari_kod = :kod"));
    t.bindText(QStringLiteral("kod"), demoFirstPasswordDealer());
    t.open();
    QCOMPARE(t.text(QStringLiteral("sifre1")), passwordDigest(QStringLiteral("ilk")));
    setSettingsFolder(other.path());
    QCOMPARE(Installation::firstPasswordDigest(), passwordDigest(QStringLiteral("ilk")));
}

void TestDemo::sameSeedGivesSameData()
{
    const QStringList tables = {QStringLiteral("tb_ayarlar"), QStringLiteral("tb_carisabit"),
                                QStringLiteral("tb_stoksabit"), QStringLiteral("TBLSTHAR"), QStringLiteral("tblcahar"),
                                QStringLiteral("tb_siparis"), QStringLiteral("TBLEVRAK"), QStringLiteral("TB_BANNER")};
    QTemporaryDir dir;
    auto make = [&](const QString &name, std::uint64_t seed) {
        const QString path = dir.filePath(name);
        createEmbeddedDatabase(path);
        auto c = open(path);
        DemoOptions o;
        o.seed = seed;
        o.items = 120;
        o.today = QDate(2026, 3, 14);
        o.firstPasswordDigest = passwordDigest(QStringLiteral("vlm"));
        fillDemoDatabase(*c, o);
        return digest(*c, tables);
    };
    const QByteArray first = make(QStringLiteral("a.db"), 11);
    QCOMPARE(make(QStringLiteral("b.db"), 11), first);
    QVERIFY(make(QStringLiteral("c.db"), 12) != first);
}

void TestDemo::settingsFilesReadBack_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("loginMode");
    QTest::addColumn<int>("terminal");
    QTest::newRow("defaults") << QStringList() << 1 << 1;
    QTest::newRow("salesman 3") << QStringList{QStringLiteral("--workstation"), QStringLiteral("salesman"),
                                              QStringLiteral("--terminal"), QStringLiteral("3")}
                                << 0 << 3;
}

void TestDemo::settingsFilesReadBack()
{
    QFETCH(QStringList, options);
    QFETCH(int, loginMode);
    QFETCH(int, terminal);
    QTemporaryDir dir;
    QCOMPARE(admin(QStringList{QStringLiteral("init-demo"), dir.path(), QStringLiteral("--items"), QStringLiteral("20")}
                   + options),
             0);
    setSettingsFolder(dir.path());
    const TProperties profile;
    QCOMPARE(profile.HostName(), QStringLiteral("file:servanto.db"));
    QCOMPARE(profile.Port(), 1433);
    QCOMPARE(Installation::loginMode(), loginMode);
    QCOMPARE(Installation::terminalNo(), terminal);
    // The address opens the database it names, relative to the settings folder.
    Connection c(QStringLiteral("readback"));
    c.open(embeddedConnectionText(embeddedDatabasePath(profile.HostName())));
    QVERIFY(number(c, QStringLiteral("SELECT count(*) FROM tb_stoksabit")) == 20);
}

void TestDemo::refusesToOverwriteWithoutForce()
{
    QTemporaryDir dir;
    const QStringList create = {QStringLiteral("init-demo"), dir.path(), QStringLiteral("--items"), QStringLiteral("20")};
    QCOMPARE(admin(create), 0);
    const QString path = dir.filePath(QStringLiteral("servanto.db"));
    {
        const auto c = open(path);
        Statement mark(*c, QStringLiteral("UPDATE tb_ayarlar SET PRG_BASLIK = 'eski'"));
        mark.exec();
    }
    QString output;
    QCOMPARE(admin(create, &output), 1);
    QVERIFY(output.contains(QStringLiteral("--force")));
    {
        const auto c = open(path);
        QCOMPARE(number(*c, QStringLiteral("SELECT count(*) FROM tb_ayarlar WHERE PRG_BASLIK = 'eski'")), qint64(1));
    }
    QCOMPARE(admin(create + QStringList{QStringLiteral("--force")}), 0);
    const auto c = open(path);
    QCOMPARE(number(*c, QStringLiteral("SELECT count(*) FROM tb_ayarlar WHERE PRG_BASLIK = 'eski'")), qint64(0));
    QCOMPARE(number(*c, QStringLiteral("SELECT count(*) FROM tb_stoksabit")), qint64(20));
}

void TestDemo::badOptionsChangeNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString dir = QStringLiteral("@");
    QTest::newRow("workstation") << QStringList{QStringLiteral("init-demo"), dir, QStringLiteral("--workstation"),
                                                QStringLiteral("boss")};
    QTest::newRow("terminal 13") << QStringList{QStringLiteral("init-demo"), dir, QStringLiteral("--terminal"),
                                                QStringLiteral("13")};
    QTest::newRow("items 0") << QStringList{QStringLiteral("init-demo"), dir, QStringLiteral("--items"),
                                            QStringLiteral("0")};
    QTest::newRow("seed text") << QStringList{QStringLiteral("init-demo"), dir, QStringLiteral("--seed"),
                                              QStringLiteral("abc")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("init-demo"), dir, QStringLiteral("--colour"),
                                                   QStringLiteral("red")};
    QTest::newRow("install without terminal")
        << QStringList{QStringLiteral("install"), dir, QStringLiteral("--workstation"), QStringLiteral("dealer")};
    QTest::newRow("install terminal 0") << QStringList{QStringLiteral("install"), dir, QStringLiteral("--workstation"),
                                                       QStringLiteral("dealer"), QStringLiteral("--terminal"),
                                                       QStringLiteral("0")};
    // A settings file holds a value a line; ports are 1 to 65535.
    const QStringList connect = {QStringLiteral("connect"), dir, QStringLiteral("--host")};
    const QStringList mail = {QStringLiteral("mail"), dir, QStringLiteral("--server"), QStringLiteral("127.0.0.1"),
                              QStringLiteral("--to"), QStringLiteral("hata@zuv.example"), QStringLiteral("--account")};
    QTest::newRow("host with LF") << connect + QStringList{QStringLiteral("sql\n[Connect]")};
    QTest::newRow("host with CR") << connect + QStringList{QStringLiteral("sql\rx")};
    QTest::newRow("account with NUL") << mail + QStringList{QStringLiteral("rapor") + QChar(u'\0') + QStringLiteral("x")};
    QTest::newRow("account with LF") << mail + QStringList{QStringLiteral("rapor@zuv.example\nMailAlici=x")};
    QTest::newRow("port 0") << connect + QStringList{QStringLiteral("sql"), QStringLiteral("--port"), QStringLiteral("0")};
    QTest::newRow("port 65536") << connect + QStringList{QStringLiteral("sql"), QStringLiteral("--port"), QStringLiteral("65536")};
    QTest::newRow("default port 70000")
        << QStringList{QStringLiteral("profile"), dir, QStringLiteral("--default-port"), QStringLiteral("70000")};
    QTest::newRow("install password with CR")
        << QStringList{QStringLiteral("install"), dir, QStringLiteral("--workstation"), QStringLiteral("dealer"),
                       QStringLiteral("--terminal"), QStringLiteral("1"), QStringLiteral("--first-password"),
                       QStringLiteral("a\rb")};
}

void TestDemo::badOptionsChangeNothing()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("@"), dir.path());
    QString output;
    QCOMPARE(admin(arguments, &output), 2);
    QVERIFY(!output.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

void TestDemo::installWritesTheRecord()
{
    QTemporaryDir dir;
    QCOMPARE(admin({QStringLiteral("install"), dir.path(), QStringLiteral("--workstation"), QStringLiteral("salesman"),
                    QStringLiteral("--terminal"), QStringLiteral("4"), QStringLiteral("--first-password"),
                    QStringLiteral("bayi")}),
             0);
    setSettingsFolder(dir.path());
    QCOMPARE(Installation::loginMode(), 0);
    QCOMPARE(Installation::terminalNo(), 4);
    QCOMPARE(Installation::firstPasswordDigest(), passwordDigest(QStringLiteral("bayi")));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("servanto.db"))));
}

void TestDemo::mailSettingsReachTheErrorReport()
{
    QTemporaryDir dir;
    const QStringList base = {QStringLiteral("mail"), dir.path(), QStringLiteral("--server"), QStringLiteral("smtp.zuv.example"),
                              QStringLiteral("--account"), QStringLiteral("rapor@zuv.example"), QStringLiteral("--to"),
                              QStringLiteral("hata@zuv.example"), QStringLiteral("--password")};
    QCOMPARE(admin(base + QStringList{QStringLiteral("şifre")}), 2); // would not survive the encoding
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Kurulum.ini"))));
    QCOMPARE(admin(base + QStringList{QStringLiteral("Gizli-123")}), 0);
    setSettingsFolder(dir.path());
    const ErrorMailSettings mail = errorMailSettings();
    QCOMPARE(mail.server, QStringLiteral("smtp.zuv.example"));
    QCOMPARE(mail.account, QStringLiteral("rapor@zuv.example"));
    QCOMPARE(mail.recipient, QStringLiteral("hata@zuv.example"));
    // Enciphered like the other credentials, not merely encoded.
    QVERIFY(CredentialCipher::isEnciphered(TProperties().EmailPass));
    QCOMPARE(errorMailPassword(TProperties()), QStringLiteral("Gizli-123"));
    QCOMPARE(admin({QStringLiteral("profile"), dir.path(), QStringLiteral("--email-pass"), QStringLiteral("Baska-456")}), 0);
    QVERIFY(CredentialCipher::isEnciphered(TProperties().EmailPass));
    QCOMPARE(errorMailPassword(TProperties()), QStringLiteral("Baska-456"));
    QVERIFY(!mail.plainLocal);
    QCOMPARE(admin(base + QStringList{QStringLiteral("Gizli-123"), QStringLiteral("--plain-local")}), 0);
    QVERIFY(errorMailSettings().plainLocal);
    QCOMPARE(admin(base + QStringList{QStringLiteral("Gizli-123")}), 0);
    QVERIFY(!errorMailSettings().plainLocal);
}

void TestDemo::upgradeBringsAnOlderDatabaseUpToDate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eski.db"));
    {
        // A database made by an earlier build: only the first schema step.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("eski"));
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("eski"));
    {
        auto db = open(path);
        QCOMPARE(applyMigrations(*db, schemaMigrations().mid(0, 1)), 1);
    }
    QCOMPARE(admin({QStringLiteral("upgrade"), dir.path()}), 1); // no Ayarlar.ini naming it yet
    QCOMPARE(admin({QStringLiteral("connect"), dir.path(), QStringLiteral("--host"), QStringLiteral("file:eski.db")}), 0);
    QString output;
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                            | QFileDevice::ReadOther));
    QCOMPARE(admin({QStringLiteral("upgrade"), dir.path()}, &output), 0);
    QCOMPARE(fileMode(path), 0600); // made by an earlier build readable by everyone
    auto db = open(path);
    QCOMPARE(schemaVersion(*db), schemaMigrations().last().version);
    QVERIFY2(output.contains(QStringLiteral("%1 step(s) applied").arg(schemaMigrations().size() - 1)), qPrintable(output));
    QCOMPARE(admin({QStringLiteral("upgrade"), dir.path()}, &output), 0);
    QVERIFY2(output.contains(QStringLiteral("0 step(s) applied")), qPrintable(output));
}

// init-demo killed while it fills the catalogue: where the settings point there is the old
// database or none, never a half-filled one, and the next run builds a whole one.
void TestDemo::killedInitDemoLeavesNoHalfDatabase_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("first run") << false;
    QTest::newRow("over a database, --force") << true;
}

void TestDemo::killedInitDemoLeavesNoHalfDatabase()
{
    QFETCH(bool, existing);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("servanto.db"));
    const QStringList small = {QStringLiteral("init-demo"), dir.path(), QStringLiteral("--items"), QStringLiteral("20")};
    if (existing) {
        QCOMPARE(admin(small), 0);
        const auto c = open(path);
        Statement(*c, QStringLiteral("UPDATE tb_ayarlar SET PRG_BASLIK = 'eski'")).exec();
    }

    QProcess run;
    run.start(QStringLiteral(SERVANTO_ADMIN), {QStringLiteral("init-demo"), dir.path(), QStringLiteral("--items"),
                                               QStringLiteral("100000"), QStringLiteral("--force")});
    QVERIFY(run.waitForStarted(20000));
    QByteArray line;
    while (!line.contains("catalogue") && (run.canReadLine() || run.waitForReadyRead(60000)))
        line = run.readLine();
    QVERIFY2(line.contains("catalogue"), run.readAllStandardError().constData());
    run.kill();
    QVERIFY(run.waitForFinished(20000));

    if (existing) {
        const auto c = open(path);
        QCOMPARE(number(*c, QStringLiteral("SELECT count(*) FROM tb_ayarlar WHERE PRG_BASLIK = 'eski'")), qint64(1));
        QCOMPARE(signIn(*c, QStringLiteral("120.01"), 1, QStringLiteral("velmora1")), 0);
        QString output;
        QCOMPARE(admin({QStringLiteral("upgrade"), dir.path()}, &output), 0);
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
    // What the cut-off run left says what it is.
    const QString left = path + QStringLiteral(".yapiliyor");
    QVERIFY(QFileInfo::exists(left));
    {
        const auto c = open(left);
        QVERIFY(!embeddedDatabaseComplete(*c));
    }

    QCOMPARE(admin(small + QStringList{QStringLiteral("--force")}), 0);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("servanto.db*")}, QDir::Files), QStringList{QStringLiteral("servanto.db")});
    QCOMPARE(fileMode(path), 0600);
    const auto c = open(path);
    QVERIFY(embeddedDatabaseComplete(*c));
    QCOMPARE(number(*c, QStringLiteral("SELECT count(*) FROM tb_ayarlar WHERE PRG_BASLIK = 'eski'")), qint64(0));
    QCOMPARE(signIn(*c, QStringLiteral("120.01"), 1, QStringLiteral("velmora1")), 0);
}

// A database whose build stopped after the schema: the upgrade and the sign-in say it is
// incomplete instead of applying nothing and answering "unknown user".
void TestDemo::incompleteDatabaseIsSaidToBe()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("yarim.db"));
    createEmbeddedDatabase(path, false, true);
    QCOMPARE(admin({QStringLiteral("connect"), dir.path(), QStringLiteral("--host"), QStringLiteral("file:yarim.db")}), 0);
    QString output;
    QCOMPARE(admin({QStringLiteral("upgrade"), dir.path()}, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("is incomplete")), qPrintable(output));
    QCOMPARE(admin({QStringLiteral("deliver-watched"), dir.path()}, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("Veritabanı eksik")), qPrintable(output));
    {
        const auto c = open(path);
        QString said;
        try {
            signIn(*c, QStringLiteral("120.01"), 1, QStringLiteral("velmora1"));
        } catch (const DbError &e) {
            said = e.message();
        }
        QVERIFY2(said.startsWith(QStringLiteral("Veritabanı eksik: ")) && said.contains(path), qPrintable(said));
        markEmbeddedDatabaseComplete(*c);
    }
    QCOMPARE(admin({QStringLiteral("upgrade"), dir.path()}, &output), 0);
    const auto c = open(path);
    QCOMPARE(signIn(*c, QStringLiteral("120.01"), 1, QStringLiteral("velmora1")), 6); // now truly unknown
}

QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
