#include "AdminCommands.h"
#include "DemoGunu.h"
#include "DemoWatch.h"
#include "AppError.h"
#include "Connection.h"
#include "CredentialCipher.h"
#include "DbError.h"
#include "DemoData.h"
#include "DemoPos.h"
#include "EmbeddedServer.h"
#include "IniFile.h"
#include "Installation.h"
#include "Login.h"
#include "MssqlKit.h"
#include "ProgramEncoding.h"
#include "SettingsFolder.h"
#include "ServerDemo.h"
#include "SqlConsole.h"
#include "Statement.h"
#include "TDataListeModul.h"
#include "TProperties.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

const QString kSettings = QStringLiteral("Ayarlar.ini");
const QString kInstall = QString::fromLatin1(Installation::fileName);
const QString kDemoDatabase = QStringLiteral("servanto.db");

// Defaults of the options that have one. The first password is the installation's: dealers
// sign in with it until they choose their own, so it is a setting, not a constant of the
// program.
struct OptionDefault {
    const char *name;
    const char *value;
};
const OptionDefault kDefaults[] = {
    {"workstation", "dealer"}, {"terminal", "1"}, {"items", "3000"}, {"seed", "1"}, {"first-password", "vlm"},
};

QString defaultOf(const char *name)
{
    for (const OptionDefault &d : kDefaults)
        if (qstrcmp(d.name, name) == 0)
            return QString::fromLatin1(d.value);
    return {};
}

// --name value options after the positional arguments.
struct Args {
    QStringList positional;
    QHash<QString, QString> options;
    QString error;

    QString value(const QString &name, const QString &def = {}) const { return options.value(name, def); }
    bool has(const QString &name) const { return options.contains(name); }
};

// A settings file holds one value a line: a line break would start a line of its own.
bool hasLineControl(const QString &value)
{
    return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')) || value.contains(QChar(u'\0'));
}

bool isPort(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port >= 1 && port <= 65535;
}

// flags are options without a value.
Args parseArgs(const QStringList &list, const QStringList &known, const QStringList &flags = {})
{
    Args a;
    for (int i = 0; i < list.size(); ++i) {
        const QString &s = list[i];
        if (!s.startsWith(QLatin1String("--"))) {
            a.positional << s;
            continue;
        }
        const QString name = s.mid(2);
        if (flags.contains(name)) {
            a.options.insert(name, QStringLiteral("1"));
            continue;
        }
        if (!known.contains(name)) {
            a.error = QStringLiteral("unknown option --%1").arg(name);
            return a;
        }
        if (i + 1 >= list.size()) {
            a.error = QStringLiteral("--%1 needs a value").arg(name);
            return a;
        }
        QString v = list[++i];
        // "-" reads the value from standard input, so a password stays off the command line.
        if (v == QLatin1String("-")) {
            char buffer[4096];
            v = std::fgets(buffer, sizeof buffer, stdin) ? QString::fromLocal8Bit(buffer).trimmed() : QString();
        }
        if (hasLineControl(v)) {
            a.error = QStringLiteral("--%1 must not hold a line break or NUL character").arg(name);
            return a;
        }
        a.options.insert(name, v);
    }
    return a;
}

bool useFolder(const Args &a, QTextStream &err)
{
    if (a.positional.size() != 1) {
        err << "a settings folder is needed\n";
        return false;
    }
    const QString dir = a.positional.first();
    if (!QDir().mkpath(dir)) {
        err << "cannot create folder " << dir << "\n";
        return false;
    }
    setSettingsFolder(dir);
    return true;
}

bool write(const QString &file, const QString &section, const QString &key, const QString &value, QTextStream &err)
{
    if (hasLineControl(value)) {
        err << "the value of " << key << " holds a line break or NUL character; nothing written\n";
        return false;
    }
    if (IniYaz(file, section, key, value))
        return true;
    err << "cannot write " << settingsFile(file) << "\n";
    return false;
}

// The folder's program key, made on first use.
QString programKey(QTextStream &err, bool *ok)
{
    QString key = Installation::profileValue(QStringLiteral("ProgramKey"));
    *ok = true;
    if (key.isEmpty()) {
        key = newProgramKey();
        *ok = write(kInstall, QStringLiteral("Profil"), QStringLiteral("ProgramKey"), key, err);
    }
    return key;
}

// An optional port option: absent, or a port number.
bool portOk(const Args &a, const QString &option, QTextStream &err)
{
    if (!a.has(option) || isPort(a.value(option)))
        return true;
    err << "--" << option << " must be a port number from 1 to 65535\n";
    return false;
}

// Makes the command's settings folder the current one; the cipher of its program key.
std::optional<CredentialCipher> folderCipher(const Args &a, QTextStream &err)
{
    if (!useFolder(a, err))
        return std::nullopt;
    bool ok = false;
    const QString key = programKey(err, &ok);
    if (!ok)
        return std::nullopt;
    return CredentialCipher(key);
}

// The mail login sends the password one byte a character; anything else would arrive changed.
bool latin1Only(const QString &text, QTextStream &err)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) {
            err << "the password may hold Latin-1 characters only ('" << QString(c) << "' is not one)\n";
            return false;
        }
    }
    return true;
}

int cmdProfile(const QStringList &list, QTextStream &out, QTextStream &err)
{
    const Args a = parseArgs(list, {QStringLiteral("db-user"), QStringLiteral("db-password"), QStringLiteral("database"),
                                    QStringLiteral("default-port"), QStringLiteral("email-pass")});
    if (!a.error.isEmpty()) {
        err << a.error << "\n";
        return 2;
    }
    if (!latin1Only(a.value(QStringLiteral("email-pass")), err))
        return 2;
    if (!portOk(a, QStringLiteral("default-port"), err))
        return 2;
    const std::optional<CredentialCipher> cipher = folderCipher(a, err);
    if (!cipher)
        return 1;
    const QList<QPair<QString, QString>> enciphered = {{QStringLiteral("db-user"), QStringLiteral("UserName")},
                                                       {QStringLiteral("db-password"), QStringLiteral("Password")},
                                                       {QStringLiteral("database"), QStringLiteral("DataBase")},
                                                       {QStringLiteral("default-port"), QStringLiteral("Port")}};
    for (const auto &[option, key] : enciphered) {
        if (!a.has(option))
            continue;
        if (!write(kInstall, QStringLiteral("Profil"), key, cipher->encipher(a.value(option)), err))
            return 1;
    }
    if (a.has(QStringLiteral("email-pass"))
        && !write(kInstall, QStringLiteral("Profil"), QStringLiteral("EmailPass"),
                  cipher->encipher(a.value(QStringLiteral("email-pass"))), err))
        return 1;
    out << "profile written to " << settingsFile(kInstall) << "\n";
    return 0;
}

int cmdConnect(const QStringList &list, QTextStream &out, QTextStream &err)
{
    const Args a = parseArgs(list, {QStringLiteral("host"), QStringLiteral("port"), QStringLiteral("host-local")});
    if (!a.error.isEmpty()) {
        err << a.error << "\n";
        return 2;
    }
    if (!a.has(QStringLiteral("host"))) {
        err << "--host is needed\n";
        return 2;
    }
    if (!portOk(a, QStringLiteral("port"), err))
        return 2;
    const std::optional<CredentialCipher> cipher = folderCipher(a, err);
    if (!cipher)
        return 1;
    const QString connect = QStringLiteral("Connect");
    if (!write(kSettings, connect, QStringLiteral("Host"), cipher->encipher(a.value(QStringLiteral("host"))), err))
        return 1;
    if (a.has(QStringLiteral("host-local"))
        && !write(kSettings, connect, QStringLiteral("Host_Local"), cipher->encipher(a.value(QStringLiteral("host-local"))), err))
        return 1;
    if (a.has(QStringLiteral("port"))
        && !write(kSettings, connect, QStringLiteral("Port"), cipher->encipher(a.value(QStringLiteral("port"))), err))
        return 1;
    out << "connection written to " << settingsFile(kSettings) << "\n";
    return 0;
}

// The installation record's values.
struct Workstation {
    int loginMode = 1;
    int terminal = 1;
    QString firstPassword;
};

// Answers false after telling what is wrong.
bool readWorkstation(const Args &a, Workstation &w, QTextStream &err)
{
    const QString kind = a.value(QStringLiteral("workstation"), defaultOf("workstation"));
    if (kind == QLatin1String("dealer"))
        w.loginMode = GirisModuMusteri;
    else if (kind == QLatin1String("salesman"))
        w.loginMode = GirisModuPlasiyer;
    else {
        err << "--workstation must be dealer or salesman\n";
        return false;
    }
    bool ok = false;
    w.terminal = a.value(QStringLiteral("terminal"), defaultOf("terminal")).toInt(&ok);
    if (!ok || w.terminal < 1 || w.terminal > 12) {
        err << "--terminal must be a number from 1 to 12\n";
        return false;
    }
    w.firstPassword = a.value(QStringLiteral("first-password"), defaultOf("first-password"));
    if (w.firstPassword.isEmpty()) {
        err << "--first-password must not be empty\n";
        return false;
    }
    return true;
}

bool writeInstallation(const Workstation &w, QTextStream &err)
{
    const QString section = QStringLiteral("Kurulum");
    return write(kInstall, section, QStringLiteral("GirisModu"), QString::number(w.loginMode), err)
           && write(kInstall, section, QStringLiteral("TerminalNo"), QString::number(w.terminal), err)
           && write(kInstall, section, QStringLiteral("IlkSifreOzeti"), passwordDigest(w.firstPassword), err);
}

// Peak resident memory of this process in kB, from /proc (0 where there is none).
qint64 peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The database file and its companions; companionsOnly leaves the file itself.
void removeDatabase(const QString &path, bool companionsOnly = false)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (!companionsOnly || !suffix.isEmpty())
            QFile::remove(path + suffix);
}

void writeSignIns(QTextStream &out)
{
    out << "sign-ins:\n";
    for (const DemoSignIn &s : demoSignIns())
        out << "  " << s.code << (s.salesman ? QString() : QStringLiteral(" terminal %1").arg(s.terminal)) << ": "
            << s.password << " (" << s.who << ")\n";
}

int cmdInitDemo(const QStringList &list, QTextStream &out, QTextStream &err)
{
    const Args a = parseArgs(list,
                             {QStringLiteral("workstation"), QStringLiteral("terminal"), QStringLiteral("items"),
                              QStringLiteral("seed"), QStringLiteral("first-password")},
                             {QStringLiteral("force"), QStringLiteral("peak-memory")});
    if (!a.error.isEmpty()) {
        err << a.error << "\n";
        return 2;
    }
    Workstation w;
    if (!readWorkstation(a, w, err))
        return 2;
    DemoOptions options;
    bool ok = false;
    options.items = a.value(QStringLiteral("items"), defaultOf("items")).toInt(&ok);
    if (!ok || options.items < 1 || options.items > 10000000) {
        err << "--items must be a number from 1 to 10000000\n";
        return 2;
    }
    options.seed = a.value(QStringLiteral("seed"), defaultOf("seed")).toULongLong(&ok);
    if (!ok) {
        err << "--seed must be a non-negative number\n";
        return 2;
    }
    if (!useFolder(a, err))
        return 1;

    const QString path = QFileInfo(settingsFile(kDemoDatabase)).absoluteFilePath();
    if (QFileInfo::exists(path) && !a.has(QStringLiteral("force"))) {
        err << path << " already exists; --force replaces it\n";
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    // Built beside its place and renamed into it at the end: a run cut off leaves the old
    // database (or none) where the settings point, never a half-filled one. A leftover of
    // such a run is overwritten.
    const QString building = path + QStringLiteral(".yapiliyor");
    createEmbeddedDatabase(building, true, true);
    options.firstPasswordDigest = passwordDigest(w.firstPassword);
    options.erpServer = QStringLiteral("file:") + kDemoDatabase;
    if (options.items >= 100000)
        options.progress = [&](const QString &step) {
            out << "  " << step << " (" << clock.elapsed() / 1000.0 << " s)\n";
            out.flush();
        };
    try {
        DemoSummary summary;
        QString posPages;
        {
            Connection connection(QStringLiteral("demo"));
            connection.open(embeddedConnectionText(building));
            summary = fillDemoDatabase(connection, options);
            posPages = writeDemoPaymentPages(connection, QFileInfo(path).absolutePath());
            markEmbeddedDatabaseComplete(connection);
        } // closing folds the write-ahead log into the file and removes it
        // The old database's log would be replayed into the new file.
        removeDatabase(path, true);
        std::error_code ec;
        std::filesystem::rename(building.toStdU16String(), path.toStdU16String(), ec);
        if (ec) {
            err << "cannot rename " << building << " to " << path << ": " << QString::fromStdString(ec.message()) << "\n";
            removeDatabase(building);
            return 1;
        }
        out << "demo database " << path << ": " << summary.items << " items, " << summary.rows << " rows in "
            << clock.elapsed() / 1000.0 << " s\n";
        out << "search index built in " << summary.searchIndexSeconds << " s\n";
        out << "stand-in payment pages in " << posPages << "\n";
    } catch (...) {
        removeDatabase(building);
        throw;
    }

    bool keyOk = false;
    const CredentialCipher cipher(programKey(err, &keyOk));
    if (!keyOk)
        return 1;
    const QString connect = QStringLiteral("Connect");
    if (!write(kSettings, connect, QStringLiteral("Host"), cipher.encipher(QStringLiteral("file:") + kDemoDatabase), err)
        || !write(kSettings, connect, QStringLiteral("Port"), cipher.encipher(QStringLiteral("1433")), err)
        || !writeInstallation(w, err))
        return 1;

    out << "settings written to " << settingsFile(kSettings) << " and " << settingsFile(kInstall) << " ("
        << (w.loginMode == GirisModuMusteri ? "dealer" : "salesman") << " workstation, terminal " << w.terminal
        << ")\n";
    writeSignIns(out);
    out << "  " << demoFirstPasswordDealer() << " terminal 1: " << w.firstPassword
        << " (the first password: the first sign-in asks for a new one)\n";
    if (a.has(QStringLiteral("peak-memory")))
        out << "peak memory: " << peakMemoryKb() << " kB\n";
    return 0;
}

int cmdInstall(const QStringList &list, QTextStream &out, QTextStream &err)
{
    const Args a = parseArgs(list, {QStringLiteral("workstation"), QStringLiteral("terminal"),
                                    QStringLiteral("first-password")});
    if (!a.error.isEmpty()) {
        err << a.error << "\n";
        return 2;
    }
    if (!a.has(QStringLiteral("workstation")) || !a.has(QStringLiteral("terminal"))) {
        err << "--workstation and --terminal are needed\n";
        return 2;
    }
    Workstation w;
    if (!readWorkstation(a, w, err))
        return 2;
    if (!useFolder(a, err) || !writeInstallation(w, err))
        return 1;
    out << "installation record written to " << settingsFile(kInstall) << "\n";
    return 0;
}

// The software maker's mail account that error reports are sent through.
int cmdMail(const QStringList &list, QTextStream &out, QTextStream &err)
{
    const Args a = parseArgs(list, {QStringLiteral("server"), QStringLiteral("account"), QStringLiteral("to"),
                                    QStringLiteral("password")},
                             {QStringLiteral("plain-local")});
    if (!a.error.isEmpty()) {
        err << a.error << "\n";
        return 2;
    }
    if (!a.has(QStringLiteral("server")) || !a.has(QStringLiteral("account")) || !a.has(QStringLiteral("to"))) {
        err << "--server, --account and --to are needed\n";
        return 2;
    }
    if (!latin1Only(a.value(QStringLiteral("password")), err))
        return 2;
    const std::optional<CredentialCipher> cipher = folderCipher(a, err);
    if (!cipher)
        return 1;
    const QString section = QStringLiteral("Hata");
    if (!write(kInstall, section, QStringLiteral("MailSunucu"), a.value(QStringLiteral("server")), err)
        || !write(kInstall, section, QStringLiteral("MailHesap"), a.value(QStringLiteral("account")), err)
        || !write(kInstall, section, QStringLiteral("MailAlici"), a.value(QStringLiteral("to")), err)
        || !write(kInstall, section, QStringLiteral("DuzMetinYerel"),
                  a.has(QStringLiteral("plain-local")) ? QStringLiteral("1") : QStringLiteral("0"), err))
        return 1;
    if (a.has(QStringLiteral("password"))
        && !write(kInstall, QStringLiteral("Profil"), QStringLiteral("EmailPass"),
                  cipher->encipher(a.value(QStringLiteral("password"))), err))
        return 1;
    out << "error report mail settings written to " << settingsFile(kInstall) << "\n";
    return 0;
}

// The update server the program fetches new versions from (FTP over TLS).
int cmdUpdate(const QStringList &list, QTextStream &out, QTextStream &err)
{
    const Args a = parseArgs(list, {QStringLiteral("server"), QStringLiteral("port"), QStringLiteral("folder"),
                                    QStringLiteral("user"), QStringLiteral("password"), QStringLiteral("ca")});
    if (!a.error.isEmpty()) {
        err << a.error << "\n";
        return 2;
    }
    if (!a.has(QStringLiteral("server"))) {
        err << "--server is needed\n";
        return 2;
    }
    if (!portOk(a, QStringLiteral("port"), err))
        return 2;
    const std::optional<CredentialCipher> cipher = folderCipher(a, err);
    if (!cipher)
        return 1;
    const QString section = QStringLiteral("Guncelleme");
    if (!write(kInstall, section, QStringLiteral("Sunucu"), a.value(QStringLiteral("server")), err)
        || !write(kInstall, section, QStringLiteral("Port"), a.value(QStringLiteral("port"), QStringLiteral("21")), err)
        || !write(kInstall, section, QStringLiteral("Kullanici"), a.value(QStringLiteral("user")), err)
        || !write(kInstall, section, QStringLiteral("Sertifika"), a.value(QStringLiteral("ca")), err))
        return 1;
    // Empty: the profile's company folder.
    if (a.has(QStringLiteral("folder"))
        && !write(kInstall, section, QStringLiteral("Klasor"), a.value(QStringLiteral("folder")), err))
        return 1;
    if (a.has(QStringLiteral("password"))
        && !write(kInstall, section, QStringLiteral("Sifre"), cipher->encipher(a.value(QStringLiteral("password"))), err))
        return 1;
    out << "update server settings written to " << settingsFile(kInstall) << "\n";
    return 0;
}

// The embedded central database named by an installation folder's settings, with the engine
// installed; empty (and said on err) when the settings name none.
QString klasorunVeritabani(const QString &klasor, QTextStream &err)
{
    setSettingsFolder(klasor);
    const QString path = embeddedDatabasePath(TProperties().HostName());
    if (path.isEmpty()) {
        err << "the settings of " << settingsFolder() << " name no embedded database (Host file:PATH)\n";
        return {};
    }
    installEmbeddedEngine();
    return path;
}

// Brings the folder's embedded central database to the schema this build knows.
int cmdUpgrade(const QStringList &list, QTextStream &out, QTextStream &err)
{
    const Args a = parseArgs(list, {});
    if (!a.error.isEmpty() || a.positional.size() != 1) {
        err << "usage: servanto-admin upgrade DIR\n";
        return 2;
    }
    const QString path = klasorunVeritabani(a.positional.first(), err);
    if (path.isEmpty())
        return 1;
    Connection db(QStringLiteral("upgrade"));
    db.open(embeddedConnectionText(path));
    const int before = schemaVersion(db);
    if (before == 0) {
        err << path << " is not a central database of this program\n";
        return 1;
    }
    if (!embeddedDatabaseComplete(db)) {
        err << path << " is incomplete: the run that built it was cut off; build it again (init-demo --force)\n";
        return 1;
    }
    // Databases made before were readable by everyone.
    restrictEmbeddedDatabaseFile(path);
    const int applied = upgradeEmbeddedDatabase(db);
    out << path << ": schema version " << schemaVersion(db) << " (" << applied << " step(s) applied)\n";
    if (const int days = demoGunuIlerlet(db, QDate::currentDate()))
        out << path << ": demo brought forward by " << days << " day(s) of deliveries and price changes\n";
    return 0;
}

// The demo's supplier delivers what a customer waits for, so its watch-list check shows an arrival.
int cmdDeliverWatched(const QStringList &list, QTextStream &out, QTextStream &err)
{
    const Args a = parseArgs(list, {QStringLiteral("customer")});
    if (!a.error.isEmpty() || a.positional.size() != 1) {
        err << "usage: servanto-admin deliver-watched DIR [--customer CODE]\n";
        return 2;
    }
    const QString path = klasorunVeritabani(a.positional.first(), err);
    if (path.isEmpty())
        return 1;
    Connection db(QStringLiteral("deliver-watched"));
    db.open(embeddedConnectionText(path));
    requireCompleteEmbeddedDatabase(db);
    const QString cari = a.value(QStringLiteral("customer"), QStringLiteral("120.01"));
    out << path << ": " << demoTakipTeslimati(db, cari, QDate::currentDate()) << " watched item(s) of " << cari
        << " delivered\n";
    return 0;
}

// The folder's SQL Server, reached as the program reaches it.
struct ServerTarget {
    QString connectionText;
    ConnectionParts parts;
    QString where() const { return QStringLiteral("%1 on %2,%3").arg(parts.catalog, parts.host).arg(parts.port); }
};

std::optional<ServerTarget> folderServer(const QString &dir, QTextStream &err)
{
    if (!QFileInfo(dir).isDir()) {
        err << "there is no settings folder " << dir << "\n";
        return std::nullopt;
    }
    setSettingsFolder(dir);
    TProperties profile;
    const QString host = profile.HostName();
    if (host.trimmed().isEmpty()) {
        err << "the settings of " << settingsFolder()
            << " name no server; servanto-admin connect DIR --host ADDRESS --port N writes it\n";
        return std::nullopt;
    }
    if (!embeddedDatabasePath(host).isEmpty()) {
        err << "the settings of " << settingsFolder() << " name the embedded database (" << host
            << "), not a SQL Server; use init-demo or upgrade for the embedded database\n";
        return std::nullopt;
    }
    ServerTarget t;
    t.connectionText = TDataListeModul(profile).SirketConnectionText(QStringLiteral("servanto-admin"), 0);
    t.parts = parseConnectionText(t.connectionText);
    if (t.parts.catalog.trimmed().isEmpty()) {
        err << "the profile of " << settingsFolder()
            << " names no database; servanto-admin profile DIR --database NAME writes it\n";
        return std::nullopt;
    }
    static const QStringList systemDatabases = {QStringLiteral("master"), QStringLiteral("model"), QStringLiteral("msdb"),
                                                QStringLiteral("tempdb")};
    if (systemDatabases.contains(t.parts.catalog.trimmed(), Qt::CaseInsensitive)) {
        err << "the profile names the system database " << t.parts.catalog << "; the kit goes into a database of its own\n";
        return std::nullopt;
    }
    return t;
}

QString stepList(QList<int> steps)
{
    if (steps.isEmpty())
        return QStringLiteral("none");
    std::sort(steps.begin(), steps.end());
    QStringList texts;
    for (const int s : steps)
        texts << QString::number(s);
    return texts.join(QLatin1Char(' '));
}

QString erpChoice(const MssqlKitOptions &options)
{
    if (!options.erpDatabase.isEmpty())
        return QStringLiteral("synonyms to the database ") + mssqlQuoteName(options.erpDatabase);
    if (options.erpTables)
        return QStringLiteral("ERP-shaped tables in the database itself");
    return QStringLiteral("left as they are");
}

// --check: what would be applied, nothing changed.
int listServerPlan(const ServerTarget &target, const MssqlKitOptions &options, bool demo, const QSet<int> &applied,
                   const QString &unreadable, QTextStream &out, QTextStream &err)
{
    const QList<MssqlKitBatch> plan = mssqlKitPlan(options, applied);
    QList<int> toApply;
    QSet<QString> files;
    for (const MssqlKitBatch &b : plan) {
        if (b.step && !toApply.contains(b.step))
            toApply << b.step;
        files.insert(b.file);
    }
    out << "server-install plan for " << target.where() << "\n";
    out << "ERP objects: " << erpChoice(options) << "\n";
    if (unreadable.isEmpty())
        out << "steps recorded: " << stepList(applied.values()) << "\n";
    else
        out << "steps recorded: not known (could not read them: " << unreadable << ")\n";
    out << "steps to apply: " << stepList(toApply) << "\n";
    out << "batches in order:\n";
    for (const MssqlKitBatch &b : plan)
        out << "  " << b.file << ":" << b.line << (b.step ? QStringLiteral(" (step %1)").arg(b.step) : QString()) << "\n";
    if (demo)
        out << "then the demo data, generated as init-demo makes it, copied into the empty tables\n";
    out << plan.size() << " batch(es) in " << files.size() << " file(s); nothing was changed\n";
    if (!unreadable.isEmpty()) {
        err << "could not read the recorded steps of " << target.where() << ": " << unreadable
            << "; the plan above assumes none is recorded\n";
        return 1;
    }
    return 0;
}

// Generates the demo into a temporary embedded database and copies it into the server.
void installServerDemo(Connection &server, const ServerTarget &target, QTextStream &out)
{
    Statement used(server, QStringLiteral("SELECT (SELECT COUNT(*) FROM dbo.tb_carisabit) + "
                                          "(SELECT COUNT(*) FROM dbo.tb_stoksabit) AS n"));
    used.open();
    if (used.integer(QStringLiteral("n")) > 0)
        throw AppError(QStringLiteral("the database already holds customers or items; the demo goes into an empty "
                                      "database only"));
    QTemporaryDir folder;
    if (!folder.isValid())
        throw AppError(QStringLiteral("cannot make a temporary folder for the demo"));
    const QString path = folder.filePath(QStringLiteral("demo.db"));
    createEmbeddedDatabase(path);
    DemoOptions options;
    options.firstPasswordDigest = Installation::firstPasswordDigest();
    if (options.firstPasswordDigest.isEmpty())
        options.firstPasswordDigest = passwordDigest(defaultOf("first-password"));
    // The ERP-shaped tables are in this database: the settings row names this server.
    options.erpServer = QStringLiteral("%1,%2").arg(target.parts.host).arg(target.parts.port);
    Connection demo(QStringLiteral("server-install-demo"));
    demo.open(embeddedConnectionText(path));
    out << "demo: generating\n";
    out.flush();
    const DemoSummary summary = fillDemoDatabase(demo, options);
    const ServerDemoCopy copy = copyDemoToServer(demo, server, [&](const QString &table, qint64 rows) {
        out << "  " << table << ": " << rows << " row(s)\n";
        out.flush();
    });
    // The rows came table by table, so the triggers saw items before their codes' other
    // tables; the kit's rebuild makes the search index from the whole catalogue.
    Statement(server, QStringLiteral("IF OBJECT_ID(N'dbo.ic_AramaDiziniYenile', N'P') IS NOT NULL "
                                     "EXEC dbo.ic_AramaDiziniYenile")).exec();
    Statement(server, QStringLiteral("UPDATE dbo.tb_ayarlar SET vtsunucu_dbase = DB_NAME()")).exec();
    out << "demo: " << summary.items << " items, " << copy.rows << " rows copied into " << copy.tables << " tables\n";
    if (!copy.kept.isEmpty())
        out << "demo: kept as the server made them: " << copy.kept.join(QStringLiteral(", ")) << "\n";
    if (!copy.notThere.isEmpty())
        out << "demo: embedded only, not copied: " << copy.notThere.join(QStringLiteral(", ")) << "\n";
    out << "demo: the back-office ERP pages sign in to the server with the ERP login of tb_ayarlar "
           "(VTSUNUCU_USER, VTSUNUCU_PASSWORD); create that login or change the row\n";
    writeSignIns(out);
}

// Installs the SQL Server kit built into this program into the folder's server database.
int cmdServerInstall(const QStringList &list, QTextStream &out, QTextStream &err)
{
    const Args a = parseArgs(list, {QStringLiteral("erp-database")},
                             {QStringLiteral("erp-tables"), QStringLiteral("demo"), QStringLiteral("check")});
    if (!a.error.isEmpty() || a.positional.size() != 1) {
        if (!a.error.isEmpty())
            err << a.error << "\n";
        err << "usage: servanto-admin server-install DIR [--erp-database NAME] [--erp-tables] [--demo] [--check]\n";
        return 2;
    }
    const MssqlKitOptions options{a.value(QStringLiteral("erp-database")), a.has(QStringLiteral("erp-tables"))};
    const bool demo = a.has(QStringLiteral("demo"));
    if (a.has(QStringLiteral("erp-database"))) {
        try {
            mssqlQuoteName(options.erpDatabase);
        } catch (const AppError &e) {
            err << "--erp-database: " << e.message() << "\n";
            return 2;
        }
    }
    if (a.has(QStringLiteral("erp-database")) && options.erpTables) {
        err << "--erp-database and --erp-tables exclude each other: the ERP objects come from one place\n";
        return 2;
    }
    if (demo && a.has(QStringLiteral("erp-database"))) {
        err << "--demo writes ERP rows of its own; it goes with --erp-tables, not with --erp-database\n";
        return 2;
    }
    const std::optional<ServerTarget> target = folderServer(a.positional.first(), err);
    if (!target)
        return 1;

    Connection server(QStringLiteral("server-install"));
    QSet<int> applied;
    QString unreadable;
    try {
        server.open(target->connectionText);
        applied = mssqlAppliedSteps(server);
    } catch (const DbError &e) {
        unreadable = e.message().simplified();
    }
    const bool noKit = mssqlKitFiles().isEmpty();
    if (noKit && a.has(QStringLiteral("check"))) {
        err << "this servanto-admin carries no SQL Server kit\n";
        return 1;
    }
    if (a.has(QStringLiteral("check")))
        return listServerPlan(*target, options, demo, applied, unreadable, out, err);
    if (!unreadable.isEmpty()) {
        err << "cannot reach " << target->where() << ": " << unreadable << "\n";
        return 1;
    }
    if (noKit) {
        err << "this servanto-admin carries no SQL Server kit\n";
        return 1;
    }
    const QList<MssqlKitBatch> plan = mssqlKitPlan(options, applied);

    out << "installing into " << target->where() << " (ERP objects: " << erpChoice(options) << ")\n";
    MssqlKitResult result;
    try {
        result = applyMssqlKit(server, plan, [&](const QString &file, int step, int batches) {
            out << "  " << file << (step ? QStringLiteral(" (step %1, ").arg(step) : QStringLiteral(" (")) << batches
                << " batch(es))\n";
            out.flush();
        });
        if (demo)
            installServerDemo(server, *target, out);
    } catch (const AppError &e) {
        err << "server-install stopped: " << e.message() << "\n";
        return 1;
    }
    out << "server-install: " << result.steps << " step(s), " << result.files << " file(s), " << result.batches
        << " batch(es) applied; " << applied.size() << " step(s) were recorded before" << (demo ? "; demo copied" : "")
        << "\n";
    return 0;
}

int cmdCipher(const QStringList &list, QTextStream &out, QTextStream &err, bool encipher)
{
    const Args a = parseArgs(list, {});
    if (!a.error.isEmpty() || a.positional.size() != 2) {
        err << "usage: servanto-admin " << (encipher ? "encipher" : "decipher") << " DIR TEXT\n";
        return 2;
    }
    setSettingsFolder(a.positional[0]);
    const CredentialCipher cipher(Installation::profileValue(QStringLiteral("ProgramKey")));
    out << (encipher ? cipher.encipher(a.positional[1]) : cipher.decipher(a.positional[1])) << "\n";
    return 0;
}

void usage(QTextStream &out)
{
    out << "usage: servanto-admin COMMAND ...\n"
           "  profile DIR [--db-user U] [--db-password P|-] [--database D] [--default-port N] [--email-pass P|-]\n"
           "      the installation's program key (made when missing) and enciphered database credentials\n"
           "  connect DIR --host ADDRESS [--port N] [--host-local ADDRESS]\n"
           "      the server address and port of Ayarlar.ini, enciphered (ADDRESS file:PATH names an embedded database)\n"
           "  sql DIR [--check]\n"
           "      runs the T-SQL batches on standard input (separated by lines holding only GO) on the folder's\n"
           "      embedded central database, as the program would; --check prepares each batch without running it\n"
           "  upgrade DIR\n"
           "      applies the missing schema steps to the folder's embedded central database\n"
           "  server-install DIR [--erp-database NAME] [--erp-tables] [--demo] [--check]\n"
           "      installs the SQL Server kit built into this program into the database the folder's settings\n"
           "      name (Host, Port, the profile's credentials): functions, ERP objects (--erp-database: synonyms\n"
           "      to that ERP database; --erp-tables: ERP-shaped tables of its own), the schema steps not yet\n"
           "      recorded, the procedures; --demo copies in the demo data of init-demo; --check lists the\n"
           "      batches it would run and changes nothing\n"
           "  deliver-watched DIR [--customer CODE]\n"
           "      the demo's supplier delivers the customer's watched items that are out of stock (default 120.01)\n"
           "  mail DIR --server HOST --account ADDRESS --to ADDRESS [--password P|-] [--plain-local]\n"
           "      the mail account error reports are sent through (port 587, TLS before the login) and the\n"
           "      mailbox they go to; --plain-local allows plain SMTP to a relay on this machine (honoured\n"
           "      only for localhost, 127.0.0.1 and ::1)\n"
           "  update DIR --server HOST [--port N] [--folder F] [--user U] [--password P|-] [--ca FILE]\n"
           "      the update server (FTP with TLS required, port 21 unless told; folder default: the company\n"
           "      folder); the password is kept enciphered; --ca names a private certificate authority's file\n"
           "  encipher DIR TEXT | decipher DIR TEXT\n"
           "      with the folder's program key\n"
           "  install DIR --workstation dealer|salesman --terminal N [--first-password P|-]\n"
           "      the workstation's installation record (first password default: "
        << defaultOf("first-password")
        << ")\n"
           "  init-demo DIR [--workstation dealer|salesman] [--terminal N] [--items N] [--seed S]\n"
           "            [--first-password P] [--force] [--peak-memory]\n"
           "      the demo central database DIR/servanto.db with its settings and installation record\n"
           "      (defaults: dealer, terminal 1, "
        << defaultOf("items") << " items, seed " << defaultOf("seed") << ", first password "
        << defaultOf("first-password") << ")\n";
}

} // namespace

QString newProgramKey()
{
    // 15 random bytes make exactly 20 characters of the encoding.
    QString raw;
    for (int i = 0; i < 15; ++i)
        raw += QChar(char16_t(1 + QRandomGenerator::system()->bounded(255)));
    return ProgramEncoding::encode(raw);
}

int runAdmin(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("help")) {
        usage(out);
        return arguments.isEmpty() ? 2 : 0;
    }
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    try {
        if (command == QLatin1String("profile"))
            return cmdProfile(rest, out, err);
        if (command == QLatin1String("connect"))
            return cmdConnect(rest, out, err);
        if (command == QLatin1String("encipher") || command == QLatin1String("decipher"))
            return cmdCipher(rest, out, err, command == QLatin1String("encipher"));
        if (command == QLatin1String("upgrade"))
            return cmdUpgrade(rest, out, err);
        if (command == QLatin1String("mail"))
            return cmdMail(rest, out, err);
        if (command == QLatin1String("update"))
            return cmdUpdate(rest, out, err);
        if (command == QLatin1String("install"))
            return cmdInstall(rest, out, err);
        if (command == QLatin1String("init-demo"))
            return cmdInitDemo(rest, out, err);
        if (command == QLatin1String("sql"))
            return cmdSql(rest, out, err);
        if (command == QLatin1String("deliver-watched"))
            return cmdDeliverWatched(rest, out, err);
        if (command == QLatin1String("server-install"))
            return cmdServerInstall(rest, out, err);
    } catch (const AppError &e) {
        err << e.message() << "\n";
        return 1;
    }
    err << "unknown command " << command << "\n";
    usage(err);
    return 2;
}
