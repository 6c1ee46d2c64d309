#include "AdminCommands.h"
#include "AppError.h"
#include "CredentialCipher.h"
#include "IniFile.h"
#include "Installation.h"
#include "ProgramEncoding.h"
#include "SettingsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

namespace {

const QString kSettings = QStringLiteral("Ayarlar.ini");
const QString kInstall = QString::fromLatin1(Installation::fileName);

// --name value options after the positional arguments.
struct Args {
    QStringList positional;
    QHash<QString, QString> options;
    QString error;

    QString value(const QString &name, const QString &def = {}) const { return options.value(name, def); }
    bool has(const QString &name) const { return options.contains(name); }
};

Args parseArgs(const QStringList &list, const QStringList &known)
{
    Args a;
    for (int i = 0; i < list.size(); ++i) {
        const QString &s = list[i];
        if (!s.startsWith(QLatin1String("--"))) {
            a.positional << s;
            continue;
        }
        const QString name = s.mid(2);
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

int cmdProfile(const QStringList &list, QTextStream &out, QTextStream &err)
{
    const Args a = parseArgs(list, {QStringLiteral("db-user"), QStringLiteral("db-password"), QStringLiteral("database"),
                                    QStringLiteral("default-port"), QStringLiteral("email-pass")});
    if (!a.error.isEmpty()) {
        err << a.error << "\n";
        return 2;
    }
    if (!useFolder(a, err))
        return 1;
    bool ok = false;
    const CredentialCipher cipher(programKey(err, &ok));
    if (!ok)
        return 1;
    const QList<QPair<QString, QString>> enciphered = {{QStringLiteral("db-user"), QStringLiteral("UserName")},
                                                       {QStringLiteral("db-password"), QStringLiteral("Password")},
                                                       {QStringLiteral("database"), QStringLiteral("DataBase")},
                                                       {QStringLiteral("default-port"), QStringLiteral("Port")}};
    for (const auto &[option, key] : enciphered) {
        if (!a.has(option))
            continue;
        if (option == QLatin1String("default-port") && a.value(option).toInt() <= 0) {
            err << "--default-port must be a port number\n";
            return 2;
        }
        if (!write(kInstall, QStringLiteral("Profil"), key, cipher.encipher(a.value(option)), err))
            return 1;
    }
    if (a.has(QStringLiteral("email-pass"))
        && !write(kInstall, QStringLiteral("Profil"), QStringLiteral("EmailPass"),
                  ProgramEncoding::encode(a.value(QStringLiteral("email-pass"))), err))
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
    if (a.has(QStringLiteral("port")) && a.value(QStringLiteral("port")).toInt() <= 0) {
        err << "--port must be a port number\n";
        return 2;
    }
    if (!useFolder(a, err))
        return 1;
    bool ok = false;
    const CredentialCipher cipher(programKey(err, &ok));
    if (!ok)
        return 1;
    const QString connect = QStringLiteral("Connect");
    if (!write(kSettings, connect, QStringLiteral("Host"), cipher.encipher(a.value(QStringLiteral("host"))), err))
        return 1;
    if (a.has(QStringLiteral("host-local"))
        && !write(kSettings, connect, QStringLiteral("Host_Local"), cipher.encipher(a.value(QStringLiteral("host-local"))), err))
        return 1;
    if (a.has(QStringLiteral("port"))
        && !write(kSettings, connect, QStringLiteral("Port"), cipher.encipher(a.value(QStringLiteral("port"))), err))
        return 1;
    out << "connection written to " << settingsFile(kSettings) << "\n";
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
           "  encipher DIR TEXT | decipher DIR TEXT\n"
           "      with the folder's program key\n";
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
    } catch (const AppError &e) {
        err << e.message() << "\n";
        return 1;
    }
    err << "unknown command " << command << "\n";
    usage(err);
    return 2;
}
