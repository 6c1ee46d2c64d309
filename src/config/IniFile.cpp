#include "IniFile.h"
#include "Messages.h"
#include "SettingsFolder.h"
#include "Windows1254.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace {

// A settings file as read: each line's bytes as they were, so that a rewrite changes only
// the lines the program changed, in the file's own encoding (UTF-8, or the Windows-1254 of
// a file written by a Windows tool: a file with any line that is not UTF-8).
struct Line {
    QByteArray raw; // without the line feed; a carriage return stays part of it
    QString text;
    bool changed = false;
};

struct Lines {
    bool ok = true;
    bool utf8 = true;
    bool bom = false;
    QByteArray lineBreak = QByteArrayLiteral("\r\n");
    QList<Line> lines;

    QByteArray encode(const QString &text) const { return utf8 ? text.toUtf8() : windows1254Bytes(text); }
    void set(qsizetype at, const QString &text) { lines[at] = {{}, text, true}; }
    void insert(qsizetype at, const QString &text) { lines.insert(at, {{}, text, true}); }
};

bool isUtf8(const QByteArray &data)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless); // a cut sequence at the end is an error too
    const QString decoded = decoder.decode(data); // the conversion runs only when taken
    return !decoder.hasError();
}

// Line by line, so that one line a Windows tool added does not garble the others.
QString decodeLine(const QByteArray &bytes)
{
    return isUtf8(bytes) ? QString::fromUtf8(bytes) : fromWindows1254(bytes);
}

Lines readLines(const QString &path)
{
    Lines result;
    QFile file(path);
    if (!file.exists())
        return result;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        result.ok = false;
        return result;
    }
    QByteArray data = file.readAll();
    if (data.startsWith("\xEF\xBB\xBF")) {
        data.remove(0, 3);
        result.bom = true;
    }
    result.utf8 = result.bom || isUtf8(data);
    QList<QByteArray> raw = data.split('\n');
    if (!raw.isEmpty() && raw.constLast().isEmpty())
        raw.removeLast();
    if (!raw.isEmpty() && !raw.constFirst().endsWith('\r'))
        result.lineBreak = QByteArrayLiteral("\n");
    for (const QByteArray &bytes : std::as_const(raw)) {
        const QByteArray content = bytes.endsWith('\r') ? bytes.chopped(1) : bytes;
        result.lines.append({bytes, decodeLine(content), false});
    }
    return result;
}

bool isSection(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool isKey(const QString &line, const QString &key, QString *value)
{
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return false;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QString IniOku(const QString &fileName, const QString &section, const QString &key, const QString &def)
{
    const Lines file = readLines(settingsFile(fileName));
    if (!file.ok) {
        showMessage(QStringLiteral("Ini dosyadan okunamadı"), MessageKind::SystemError, QStringLiteral("Hata"));
        return {};
    }
    bool inSection = false;
    QString name;
    QString value;
    for (const Line &line : file.lines) {
        if (isSection(line.text, &name))
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
        else if (inSection && isKey(line.text, key, &value))
            return value;
    }
    return def;
}

bool IniYaz(const QString &fileName, const QString &section, const QString &key, const QString &value)
{
    const QString path = settingsFile(fileName);
    Lines file = readLines(path);
    if (!file.ok)
        return false;

    QList<Line> &lines = file.lines;
    const QString entry = key + QLatin1Char('=') + value;
    int sectionAt = -1;
    int lastInSection = -1;
    bool done = false;
    QString name;
    QString old;
    for (int i = 0; i < lines.size() && !done; ++i) {
        const QString &text = lines[i].text;
        if (isSection(text, &name)) {
            if (sectionAt >= 0)
                break;
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = lastInSection = i;
        } else if (sectionAt >= 0) {
            if (isKey(text, key, &old)) {
                if (old != value)
                    file.set(i, entry);
                done = true;
            } else if (!text.trimmed().isEmpty()) {
                lastInSection = i;
            }
        }
    }
    if (!done) {
        if (sectionAt < 0) {
            if (!lines.isEmpty() && !lines.constLast().text.trimmed().isEmpty())
                file.insert(lines.size(), QString());
            file.insert(lines.size(), QLatin1Char('[') + section + QLatin1Char(']'));
            file.insert(lines.size(), entry);
        } else {
            file.insert(lastInSection + 1, entry);
        }
    }

    QByteArray bytes;
    if (file.bom)
        bytes += "\xEF\xBB\xBF";
    for (const Line &line : std::as_const(lines))
        bytes += (line.changed ? file.encode(line.text) + file.lineBreak : line.raw + '\n');

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Credentials and the remembered password live here: the owner's alone.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(bytes);
    return out.commit();
}

QString iniBool(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool iniToBool(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n != 0;
}
