#include "MssqlKit.h"
#include "AppError.h"
#include "Connection.h"
#include "DbError.h"
#include "DemoData.h"
#include "EmbeddedServer.h"
#include "Login.h"
#include "ProcedureRegistry.h"
#include "Statement.h"
#include "TestDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <memory>
#include <optional>

// The SQL Server kit's procedures against the embedded ones the client already runs on:
// the same names, parameters, defaults, OUTPUT flags and result columns. The kit's headers
// are read with a small parser of our own, since nothing here can run T-SQL.

namespace {

// The kit's files as the installer carries them. SERVANTO_MSSQL_KIT_DIR in the environment
// names a folder instead, to check a kit still being written.
QList<QPair<QString, QString>> kitFiles()
{
    const QString folder = qEnvironmentVariable("SERVANTO_MSSQL_KIT_DIR");
    if (folder.isEmpty())
        return mssqlKitFiles();
    const QDir root(folder);
    QList<QPair<QString, QString>> files;
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("Cannot read %1").arg(f.fileName()));
        files.append({root.relativeFilePath(f.fileName()), QString::fromUtf8(f.readAll())});
    }
    std::sort(files.begin(), files.end());
    return files;
}

// ---- the kit's procedure headers ------------------------------------------------------

struct Token {
    enum Kind { Word, Variable, String, Number, Symbol };
    Kind kind;
    QString text; // a string's value; a [bracketed] or "quoted" name without its quotes
    int line;
    QString written; // as in the text

    bool is(const char *word) const { return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }
    bool isSymbol(char c) const { return kind == Symbol && text == QLatin1Char(c); }
};

struct KitDefault {
    enum Kind { Null, String, Number, Word } kind;
    QString text; // as written: N'x', -1, NULL
    QString value;
};

struct KitParameter {
    QString name; // without the at-sign
    QString type;
    std::optional<KitDefault> defaultValue;
    bool output = false;
};

struct KitProcedure {
    QString file;
    int line = 0;
    QString schema;
    QString name;
    bool createOrAlter = false;
    QList<KitParameter> parameters;
    // From "-- Result columns:" directly above; nothing when that line is missing.
    std::optional<QStringList> resultColumns;

    QString where() const { return QStringLiteral("%1:%2").arg(file).arg(line); }
};

struct KitText {
    QList<KitProcedure> procedures;
    QStringList errors;
};

// T-SQL tokens without blanks and comments (block comments nest in T-SQL), each with its line.
QList<Token> tokenize(const QString &s, const QString &file, QStringList &errors)
{
    QList<Token> out;
    const qsizetype n = s.size();
    int line = 1;
    qsizetype i = 0;
    auto countLines = [&](qsizetype from, qsizetype to) {
        line += int(QStringView(s).mid(from, to - from).count(u'\n'));
    };
    // Index just past a literal opened at `open`; a doubled closing character stays inside.
    auto literal = [&](qsizetype open, QChar close, QString &value) -> qsizetype {
        for (qsizetype j = open + 1; j < n; ++j) {
            if (s[j] != close) {
                value += s[j];
            } else if (j + 1 < n && s[j + 1] == close) {
                value += close;
                ++j;
            } else {
                return j + 1;
            }
        }
        errors << QStringLiteral("%1:%2: unterminated %3").arg(file).arg(line).arg(close == u'\'' ? "string" : "name");
        return n;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        const int startLine = line;
        qsizetype j = i + 1;
        auto push = [&](Token::Kind kind, const QString &text) { out.append({kind, text, startLine, s.mid(i, j - i)}); };
        if (c.isSpace()) {
            // blanks and line breaks are counted below
        } else if (c == u'-' && next == u'-') {
            while (j < n && s[j] != u'\n')
                ++j;
        } else if (c == u'/' && next == u'*') {
            int depth = 1;
            j = i + 2;
            while (j < n && depth > 0) {
                if (s[j] == u'/' && j + 1 < n && s[j + 1] == u'*')
                    ++depth, j += 2;
                else if (s[j] == u'*' && j + 1 < n && s[j + 1] == u'/')
                    --depth, j += 2;
                else
                    ++j;
            }
            if (depth > 0)
                errors << QStringLiteral("%1:%2: unterminated comment").arg(file).arg(startLine);
        } else if (c == u'\'' || ((c == u'N' || c == u'n') && next == u'\'')) {
            QString value;
            j = literal(c == u'\'' ? i : i + 1, u'\'', value);
            push(Token::String, value);
        } else if (c == u'[' || c == u'"') {
            QString value;
            j = literal(i, c == u'[' ? u']' : u'"', value);
            push(Token::Word, value);
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            while (j < n && (s[j].isDigit() || s[j] == u'.'))
                ++j;
            push(Token::Number, s.mid(i, j - i));
        } else if (c.isLetter() || c == u'_' || c == u'@' || c == u'#') {
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'@' || s[j] == u'#' || s[j] == u'$'))
                ++j;
            const QString word = s.mid(i, j - i);
            if (word.startsWith(u'@') && !word.startsWith(QLatin1String("@@")))
                push(Token::Variable, word.mid(1));
            else
                push(Token::Word, word);
        } else {
            push(Token::Symbol, QString(c));
        }
        countLines(i, j);
        i = j;
    }
    return out;
}

// Reads "CREATE [OR ALTER] PROC[EDURE] name [(] @P type [= default] [OUT|OUTPUT], ... [)] AS"
// from tokens[i] on; throws "LINE: what was expected" on anything else.
KitProcedure readHeader(const QList<Token> &t, qsizetype &i)
{
    auto at = [&](qsizetype k) -> const Token & {
        static const Token end{Token::Symbol, QStringLiteral("end of file"), 0, {}};
        return k < t.size() ? t[k] : end;
    };
    KitProcedure p;
    auto fail = [&](const QString &what) {
        throw QStringLiteral("%1: %2%3, found '%4'")
            .arg(at(i).line ? at(i).line : t.last().line)
            .arg(p.name.isEmpty() ? QString() : p.name + QStringLiteral(": "), what, at(i).text);
    };
    p.line = at(i).line;
    p.createOrAlter = at(i).is("CREATE") && at(i + 1).is("OR") && at(i + 2).is("ALTER");
    i += p.createOrAlter ? 3 : 1;
    if (!at(i).is("PROC") && !at(i).is("PROCEDURE"))
        fail(QStringLiteral("PROCEDURE expected"));
    ++i;
    QStringList parts;
    for (;;) {
        if (at(i).kind != Token::Word)
            fail(QStringLiteral("procedure name expected"));
        parts << at(i++).text;
        if (!at(i).isSymbol('.'))
            break;
        ++i;
    }
    p.name = parts.takeLast();
    p.schema = parts.value(parts.size() - 1);
    const bool parenthesised = at(i).isSymbol('(');
    if (parenthesised)
        ++i;
    while (at(i).kind == Token::Variable) {
        KitParameter parameter;
        parameter.name = at(i++).text;
        if (at(i).is("AS"))
            ++i;
        while (at(i).kind == Token::Word) {
            parameter.type += at(i++).text;
            if (!at(i).isSymbol('.'))
                break;
            parameter.type += at(i++).text;
        }
        if (parameter.type.isEmpty())
            fail(QStringLiteral("type of @%1 expected").arg(parameter.name));
        if (at(i).isSymbol('(')) {
            for (int depth = 0;; ++i) {
                if (i >= t.size())
                    fail(QStringLiteral("')' expected"));
                parameter.type += at(i).kind == Token::String ? QStringLiteral("'%1'").arg(at(i).text) : at(i).text;
                depth += at(i).isSymbol('(') ? 1 : at(i).isSymbol(')') ? -1 : 0;
                if (depth == 0)
                    break;
            }
            ++i;
        }
        for (;;) {
            if (at(i).is("VARYING") || at(i).is("NULL") || at(i).is("READONLY")) {
                ++i;
            } else if (at(i).is("NOT") && at(i + 1).is("NULL")) {
                i += 2;
            } else if (at(i).is("OUT") || at(i).is("OUTPUT")) {
                parameter.output = true;
                ++i;
            } else if (at(i).isSymbol('=')) {
                ++i;
                QString sign;
                if (at(i).isSymbol('-') || at(i).isSymbol('+'))
                    sign = at(i++).text;
                const Token &v = at(i);
                if (v.kind == Token::Number)
                    parameter.defaultValue = KitDefault{KitDefault::Number, sign + v.text, sign + v.text};
                else if (!sign.isEmpty())
                    fail(QStringLiteral("number expected after '%1'").arg(sign));
                else if (v.kind == Token::String)
                    parameter.defaultValue = KitDefault{KitDefault::String, v.written, v.text};
                else if (v.is("NULL"))
                    parameter.defaultValue = KitDefault{KitDefault::Null, QStringLiteral("NULL"), {}};
                else if (v.kind == Token::Word)
                    parameter.defaultValue = KitDefault{KitDefault::Word, v.text, v.text};
                else
                    fail(QStringLiteral("default of @%1 expected").arg(parameter.name));
                ++i;
            } else {
                break;
            }
        }
        p.parameters << parameter;
        if (!at(i).isSymbol(','))
            break;
        ++i;
    }
    if (parenthesised) {
        if (!at(i).isSymbol(')'))
            fail(QStringLiteral("')' after the parameters expected"));
        ++i;
    }
    if (!at(i).is("AS") && !at(i).is("WITH") && !at(i).is("FOR"))
        fail(QStringLiteral("',' or AS expected"));
    return p;
}

const QRegularExpression &resultHeader()
{
    static const QRegularExpression re(QStringLiteral("^\\s*--\\s*Result columns:(.*)$"));
    return re;
}

// The result columns the nearest non-blank line above `line` (1-based) names.
std::optional<QStringList> resultColumnsAbove(const QStringList &lines, int line)
{
    for (int k = line - 2; k >= 0; --k) {
        if (lines[k].trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = resultHeader().match(lines[k]);
        if (!m.hasMatch())
            return std::nullopt;
        const QString list = m.captured(1).trimmed();
        if (list.compare(QLatin1String("(none)"), Qt::CaseInsensitive) == 0)
            return QStringList();
        QStringList columns;
        for (QString c : list.split(u','))
            columns << c.trimmed().remove(u'[').remove(u']');
        return columns;
    }
    return std::nullopt;
}

KitText readKit(const QString &file, const QString &text)
{
    KitText kit;
    const QList<Token> t = tokenize(text, file, kit.errors);
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < t.size(); ++i) {
        const bool create = t[i].is("CREATE")
                            && ((t.value(i + 1).is("OR") && t.value(i + 2).is("ALTER")
                                 && (t.value(i + 3).is("PROC") || t.value(i + 3).is("PROCEDURE")))
                                || t.value(i + 1).is("PROC") || t.value(i + 1).is("PROCEDURE"));
        const bool alter = t[i].is("ALTER") && !t.value(i - 1).is("OR")
                           && (t.value(i + 1).is("PROC") || t.value(i + 1).is("PROCEDURE"));
        if (!create && !alter)
            continue;
        try {
            KitProcedure p = readHeader(t, i);
            p.file = file;
            p.resultColumns = resultColumnsAbove(lines, p.line);
            kit.procedures << p;
        } catch (const QString &problem) {
            kit.errors << QStringLiteral("%1:%2").arg(file, problem);
        }
    }
    return kit;
}

// ---- comparing with the registry ------------------------------------------------------

// A default as a comparable text: 0, 0.0 and '0' alike; '' and N'' alike; NULL.
QString looseValue(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    bool number = false;
    const double d = v.toString().trimmed().toDouble(&number);
    return number ? QString::number(d, 'g', 17) : QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
}

QString looseValue(const KitDefault &d)
{
    switch (d.kind) {
    case KitDefault::Null: return looseValue(QVariant());
    case KitDefault::Word: return d.value.toUpper();
    case KitDefault::String:
    case KitDefault::Number: return looseValue(QVariant(d.value));
    }
    return {};
}

QString shown(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::Bool)
        return looseValue(v);
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
    return v.toString();
}

QString signature(const ProcedureDefinition &d)
{
    QStringList out;
    for (const ProcedureParameter &p : d.parameters)
        out << QLatin1Char('@') + p.name + (p.defaultValue ? QStringLiteral(" = ") + shown(*p.defaultValue) : QString())
                   + (p.isOutput() ? QStringLiteral(" OUTPUT") : QString());
    return out.join(QLatin1String(", "));
}

QString signature(const KitProcedure &k)
{
    QStringList out;
    for (const KitParameter &p : k.parameters)
        out << QLatin1Char('@') + p.name + (p.defaultValue ? QStringLiteral(" = ") + p.defaultValue->text : QString())
                   + (p.output ? QStringLiteral(" OUTPUT") : QString());
    return out.join(QLatin1String(", "));
}

// What differs between the embedded procedure's parameters and the kit's.
QStringList parameterProblems(const ProcedureDefinition &d, const KitProcedure &k)
{
    QStringList problems;
    const qsizetype n = std::max(d.parameters.size(), k.parameters.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString position = QStringLiteral("parameter %1: ").arg(i + 1);
        if (i >= k.parameters.size()) {
            problems << position + QStringLiteral("@%1 missing").arg(d.parameters[i].name);
            continue;
        }
        if (i >= d.parameters.size()) {
            problems << position + QStringLiteral("@%1 is not an embedded parameter").arg(k.parameters[i].name);
            continue;
        }
        const ProcedureParameter &e = d.parameters[i];
        const KitParameter &p = k.parameters[i];
        if (e.name != p.name) {
            // Names compare in the database's Turkish collation, where I and i are no pair.
            problems << position + QStringLiteral("expected @%1, found @%2").arg(e.name, p.name);
            continue;
        }
        if (e.isOutput() != p.output)
            problems << position + QStringLiteral("@%1 expected %2, found %3")
                                       .arg(e.name, e.isOutput() ? "OUTPUT" : "input", p.output ? "OUTPUT" : "input");
        // The embedded engine lets a caller leave out an output without a default (it starts
        // NULL); on SQL Server only "= NULL" does that, so both forms are right there.
        const bool nullOutput = e.isOutput() && !e.defaultValue && p.defaultValue && p.defaultValue->kind == KitDefault::Null;
        if (e.defaultValue && !p.defaultValue)
            problems << position + QStringLiteral("@%1 expected default %2, found none").arg(e.name, shown(*e.defaultValue));
        else if (!e.defaultValue && p.defaultValue && !nullOutput)
            problems << position + QStringLiteral("@%1 expected no default, found = %2").arg(e.name, p.defaultValue->text);
        else if (e.defaultValue && looseValue(*e.defaultValue) != looseValue(*p.defaultValue))
            problems << position + QStringLiteral("@%1 expected default %2, found = %3")
                                       .arg(e.name, shown(*e.defaultValue), p.defaultValue->text);
    }
    return problems;
}

// The kit's procedures by lower-case name; reading errors and duplicates go to problems.
QMultiHash<QString, KitProcedure> readWholeKit(const QList<QPair<QString, QString>> &files, QStringList &problems)
{
    QMultiHash<QString, KitProcedure> byName;
    for (const auto &[file, text] : files) {
        const KitText kit = readKit(file, text);
        problems << kit.errors;
        for (const KitProcedure &p : kit.procedures)
            byName.insert(p.name.toLower(), p);
    }
    QStringList keys = byName.uniqueKeys();
    keys.sort();
    for (const QString &key : std::as_const(keys)) {
        const QList<KitProcedure> same = byName.values(key);
        if (same.size() > 1) {
            QStringList where;
            for (const KitProcedure &p : same)
                where << p.where();
            problems << QStringLiteral("%1: defined %2 times (%3)").arg(same.first().name).arg(same.size()).arg(where.join(QLatin1String(", ")));
        }
    }
    return byName;
}

// Every procedure both ways: names, parameters, defaults, OUTPUT flags.
QStringList headerProblems(const QList<ProcedureDefinition> &registry, const QMultiHash<QString, KitProcedure> &kit)
{
    QStringList problems;
    QSet<QString> embedded;
    for (const ProcedureDefinition &d : registry) {
        embedded.insert(d.name.toLower());
        if (!kit.contains(d.name.toLower())) {
            problems << QStringLiteral("%1: no CREATE OR ALTER PROCEDURE dbo.%1 in the kit (expected: %2)").arg(d.name, signature(d));
            continue;
        }
        const KitProcedure k = kit.value(d.name.toLower());
        QStringList found;
        if (k.name != d.name)
            found << QStringLiteral("named %1, expected %2").arg(k.name, d.name);
        if (k.schema.compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
            found << QStringLiteral("schema '%1', expected dbo").arg(k.schema);
        if (!k.createOrAlter)
            found << QStringLiteral("CREATE OR ALTER expected");
        const QStringList parameters = parameterProblems(d, k);
        found << parameters;
        if (!parameters.isEmpty())
            found << QStringLiteral("expected (%1)").arg(signature(d)) << QStringLiteral("found    (%1)").arg(signature(k));
        if (!found.isEmpty())
            problems << QStringLiteral("%1 (%2):\n    %3").arg(d.name, k.where(), found.join(QLatin1String("\n    ")));
    }
    QStringList extra;
    for (const KitProcedure &k : kit) {
        if (k.name.startsWith(QLatin1String("ap_"), Qt::CaseInsensitive) && !embedded.contains(k.name.toLower()))
            extra << QStringLiteral("%1 (%2): not an embedded procedure").arg(k.name, k.where());
    }
    extra.sort();
    return problems + extra;
}

// The header's result columns against the ones the embedded procedure returned (nothing
// when it returned no result set).
QStringList columnProblems(const KitProcedure &k, const std::optional<QStringList> &embedded)
{
    const QString where = QStringLiteral("%1 (%2): ").arg(k.name, k.where());
    if (!k.resultColumns)
        return {where + QStringLiteral("no '-- Result columns:' line directly above")};
    const QStringList &found = *k.resultColumns;
    bool same = embedded ? embedded->size() == found.size() : found.isEmpty();
    for (qsizetype i = 0; same && i < found.size(); ++i)
        same = embedded->at(i).compare(found[i], Qt::CaseInsensitive) == 0;
    if (same)
        return {};
    auto shown = [](const QStringList &c) { return c.isEmpty() ? QStringLiteral("(none)") : c.join(QLatin1String(", ")); };
    return {where + QStringLiteral("result columns\n    expected %1\n    found    %2").arg(shown(embedded.value_or(QStringList())), shown(found))};
}

// ---- running the embedded procedures --------------------------------------------------

// Codes the demo database holds, looked up once it is filled.
struct DemoCodes {
    QString item, equivalents, brand, vehicleMake, group, eDocument, movements;
    qint64 order = 0, basketRow = 0;
};

QVariant firstValue(Connection &c, const QString &sql, const QString &item = {})
{
    Statement q(c, sql);
    if (!item.isEmpty())
        q.bindText(QStringLiteral("item"), item);
    q.open();
    if (q.eof())
        throw DbError(QStringLiteral("The demo has nothing for: %1").arg(sql));
    return q.value(q.columns().first());
}

DemoCodes demoCodes(Connection &c)
{
    DemoCodes d;
    // An item in stock, with equivalents and movements, so that its procedures find rows.
    d.item = firstValue(c, QStringLiteral("SELECT s.STOK_KODU FROM tb_stoksabit s JOIN tb_stokarama_ozet o ON o.STOK_KODU = s.STOK_KODU "
                                          "WHERE o.BAKIYE > 0 AND IFNULL(s.MUADILID, '') <> '' "
                                          "AND EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU) ORDER BY s.STOK_KODU"))
                 .toString();
    d.equivalents = firstValue(c, QStringLiteral("SELECT MUADILID FROM tb_stoksabit WHERE STOK_KODU = :item"), d.item).toString();
    d.brand = firstValue(c, QStringLiteral("SELECT MARKA FROM tb_stoksabit WHERE STOK_KODU = :item"), d.item).toString();
    d.vehicleMake = firstValue(c, QStringLiteral("SELECT ARAC_MARKA FROM tb_stokarac WHERE IFNULL(ARAC_MARKA, '') <> '' ORDER BY 1")).toString();
    d.group = firstValue(c, QStringLiteral("SELECT GRUP_KODU FROM tb_urungrup WHERE SEVIYE = 1 ORDER BY 1")).toString();
    d.eDocument = firstValue(c, QStringLiteral("SELECT BELGE_NO FROM tb_ebelge ORDER BY 1")).toString();
    d.movements = firstValue(c, QStringLiteral("SELECT SIRKET FROM TB_STOKTABLO ORDER BY YIL DESC")).toString();
    d.order = firstValue(c, QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis WHERE cari_kodu = '120.01'")).toLongLong();
    d.basketRow = firstValue(c, QStringLiteral("SELECT MIN(inckeyno) FROM tb_sepet WHERE cari_kodu = '120.01'")).toLongLong();
    return d;
}

// The arguments each procedure is called with: by parameter name for all, and a procedure's
// own values where its parameter of that name means something else. Chosen so that every
// procedure runs its main path on the demo.
QList<ProcedureArgument> argumentsFor(const ProcedureDefinition &d, const DemoCodes &demo, QStringList &problems)
{
    const QDate today = QDate::currentDate();
    const QHash<QString, QVariant> byName = {
        {QStringLiteral("CARIKOD"), QStringLiteral("120.01")},
        {QStringLiteral("CARIKODU"), QStringLiteral("120.01")},
        {QStringLiteral("CARKODS"), QStringLiteral("120.01")},
        {QStringLiteral("GIRISKODU"), QStringLiteral("120.01")},
        {QStringLiteral("PASS"), passwordDigest(QStringLiteral("velmora1"))},
        {QStringLiteral("KAYITID"), QStringLiteral("120.01")},
        {QStringLiteral("GONDERENID"), QStringLiteral("120.01")},
        {QStringLiteral("KULLID"), QStringLiteral("1")},
        {QStringLiteral("KULLISIM"), QStringLiteral("Demo Bayi")},
        {QStringLiteral("ROLE"), QStringLiteral("BAYI")},
        {QStringLiteral("PLASIYERKODU"), QStringLiteral("P001")},
        {QStringLiteral("PLSKODU"), QStringLiteral("P001")},
        {QStringLiteral("PLAKODU"), QStringLiteral("P001")},
        {QStringLiteral("KULLANICI"), QStringLiteral("D001")},
        {QStringLiteral("PLASIYERMI"), QStringLiteral("H")},
        {QStringLiteral("ISPLASIYER"), false},
        {QStringLiteral("ISKONTROL"), true},
        {QStringLiteral("TERMINALNO"), 1},
        {QStringLiteral("TUMU"), true},
        {QStringLiteral("STOKKODU"), demo.item},
        {QStringLiteral("STOK_KODU"), demo.item},
        {QStringLiteral("KODLAR"), QStringLiteral("[\"%1\"]").arg(demo.item)},
        {QStringLiteral("MUADILID"), demo.equivalents},
        {QStringLiteral("MARKA"), demo.brand},
        {QStringLiteral("METIN"), QString()},
        {QStringLiteral("ANAGRUP"), QString()},
        {QStringLiteral("ALTGRUP1"), QString()},
        {QStringLiteral("ALTGRUP2"), QString()},
        {QStringLiteral("ARACMARKA"), QString()},
        {QStringLiteral("ARACMODEL"), QString()},
        {QStringLiteral("MUADIL"), QString()},
        {QStringLiteral("TAMAMLAYICI"), QString()},
        {QStringLiteral("STOKDURUM"), QString()},
        {QStringLiteral("KMP"), false},
        {QStringLiteral("YENI"), false},
        {QStringLiteral("KOD"), demo.group},
        {QStringLiteral("YIL"), demo.movements},
        {QStringLiteral("SIPARISNO"), demo.order},
        {QStringLiteral("SIPNO"), demo.order},
        {QStringLiteral("SIFRE"), passwordDigest(QStringLiteral("4821"))},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Sayım")},
        {QStringLiteral("KEY"), demo.basketRow},
        {QStringLiteral("ONAY"), QStringLiteral("H")},
        {QStringLiteral("KILIT"), QStringLiteral("H")},
        {QStringLiteral("SUBEKODU"), 0},
        {QStringLiteral("DEPOKODU"), 1},
        {QStringLiteral("SEVKTIPI"), QStringLiteral("KARGO")},
        {QStringLiteral("SEVKFIRMA"), QStringLiteral("MNG")},
        {QStringLiteral("SIPARISNOT"), QStringLiteral("Parity")},
        {QStringLiteral("NAKLIYE"), 0},
        {QStringLiteral("TUTAR"), 1500.0},
        {QStringLiteral("TIP"), false},
        {QStringLiteral("VADE"), 30},
        {QStringLiteral("DAY"), 30},
        {QStringLiteral("KONUM"), QStringLiteral("L")},
        {QStringLiteral("IPOS"), 0},
        {QStringLiteral("YERI"), QStringLiteral("A")},
        {QStringLiteral("COMPANY"), QStringLiteral("Velmora")},
        {QStringLiteral("STARTMONTH"), 1},
        {QStringLiteral("ENDMONTH"), 12},
        {QStringLiteral("ILK"), today.addDays(-30)},
        {QStringLiteral("SON"), today},
        {QStringLiteral("ILKTARIH"), today.addDays(-90)},
        {QStringLiteral("SONTARIH"), today},
        {QStringLiteral("BASTARIH"), today.addDays(-30)},
        {QStringLiteral("BITTARIH"), today},
        {QStringLiteral("BAS"), today.addDays(-30)},
        {QStringLiteral("BIT"), today},
        {QStringLiteral("BASLAMA"), today.addDays(-90)},
        {QStringLiteral("BASLANGIC"), today.addDays(-90)},
        {QStringLiteral("BITIS"), today},
    };
    const QHash<QString, QVariantMap> own = {
        {QStringLiteral("ap_AltKategori"), {{QStringLiteral("KOD"), demo.group + QLatin1Char('%')}}},
        {QStringLiteral("ap_AracModel"), {{QStringLiteral("MARKA"), demo.vehicleMake}}},
        {QStringLiteral("ap_BankaMakbuz"), {{QStringLiteral("KOD"), QStringLiteral("120.01")}}},
        {QStringLiteral("ap_eBelgeBilgi"), {{QStringLiteral("BELGENO"), demo.eDocument}}},
        {QStringLiteral("ap_PlsOdemeAnalizi"), {{QStringLiteral("BAS"), 1}, {QStringLiteral("BIT"), 12}}},
        {QStringLiteral("ap_IadeIstekKaydet"), {{QStringLiteral("PLASIYERMI"), false}}},
        {QStringLiteral("ap_TedarikciStokAciklama"), {{QStringLiteral("PLASIYERMI"), false}}},
    };
    QList<ProcedureArgument> arguments;
    for (const ProcedureParameter &p : d.parameters) {
        if (p.isOutput())
            continue;
        const QVariantMap mine = own.value(d.name);
        if (mine.contains(p.name))
            arguments.append({p.name, mine.value(p.name)});
        else if (byName.contains(p.name))
            arguments.append({p.name, byName.value(p.name)});
        else if (!p.defaultValue)
            problems << QStringLiteral("%1: the test has no argument for @%2").arg(d.name, p.name);
    }
    return arguments;
}

QString report(const QStringList &problems)
{
    return QStringLiteral("%1 mismatch(es):\n%2").arg(problems.size()).arg(problems.join(u'\n'));
}

} // namespace

class TestMssqlParity : public QObject
{
    Q_OBJECT
private:
    QList<QPair<QString, QString>> m_files;
    QList<ProcedureDefinition> m_registry;

private Q_SLOTS:
    void initTestCase()
    {
        installEmbeddedEngine();
        m_registry = ProcedureRegistry::definitions();
        QVERIFY(!m_registry.isEmpty());
        m_files = kitFiles();
    }

    void readsHeaders_data();
    void readsHeaders();
    void comparesParameters_data();
    void comparesParameters();
    void procedureHeadersMatch();
    void resultColumnsMatch();
};

// The header reader itself, on small texts.
void TestMssqlParity::readsHeaders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("parameters"); // "@NAME type [= default] [OUTPUT]" as read
    QTest::addColumn<QString>("columns");        // joined; "-" when the header line is missing

    QTest::newRow("plain") << QStringLiteral("-- Result columns: A, b\nCREATE OR ALTER PROCEDURE dbo.ap_X @A int, @B nvarchar(35) AS SELECT 1")
                           << QStringLiteral("ap_X") << QStringList{QStringLiteral("@A int"), QStringLiteral("@B nvarchar(35)")}
                           << QStringLiteral("A,b");
    QTest::newRow("comments and line breaks")
        << QStringLiteral("GO\n-- Result columns: (none)\n\nCREATE OR ALTER PROCEDURE [dbo].[ap_Y]\n"
                          "    @KOD nvarchar(35), -- the item, @NOT int\n"
                          "    /* @GIZLI int, /* nested */ still a comment */\n"
                          "    @TUTAR decimal(19,4) = 0 OUTPUT\nAS\nBEGIN SET NOCOUNT ON; END")
        << QStringLiteral("ap_Y")
        << QStringList{QStringLiteral("@KOD nvarchar(35)"), QStringLiteral("@TUTAR decimal(19,4) = 0 OUTPUT")}
        << QString();
    QTest::newRow("defaults with commas and quotes")
        << QStringLiteral("-- Result columns: x\nCREATE OR ALTER PROCEDURE dbo.ap_Z @A nvarchar(max) = N'a, b', "
                          "@B nvarchar(10) = 'it''s', @C int = -1, @D datetime = NULL, @E nvarchar(4000) = N'' AS SELECT 1 AS x")
        << QStringLiteral("ap_Z")
        << QStringList{QStringLiteral("@A nvarchar(max) = 'a, b'"), QStringLiteral("@B nvarchar(10) = 'it's'"),
                       QStringLiteral("@C int = -1"), QStringLiteral("@D datetime = NULL"),
                       QStringLiteral("@E nvarchar(4000) = ''")}
        << QStringLiteral("x");
    QTest::newRow("OUT and OUTPUT, parenthesised list, no parameters after")
        << QStringLiteral("-- Result columns: (none)\nCREATE OR ALTER PROC dbo.ap_W (@A int OUT, @B bit = 1 output)\nAS RETURN")
        << QStringLiteral("ap_W") << QStringList{QStringLiteral("@A int OUTPUT"), QStringLiteral("@B bit = 1 OUTPUT")}
        << QString();
    QTest::newRow("no parameters, header not directly above")
        << QStringLiteral("-- Result columns: a\nSELECT 1\nGO\nCREATE OR ALTER PROCEDURE dbo.ap_V AS SELECT 1 AS a")
        << QStringLiteral("ap_V") << QStringList() << QStringLiteral("-");
    QTest::newRow("a CREATE in a string is no procedure")
        << QStringLiteral("SELECT 'CREATE PROCEDURE dbo.ap_Sahte @A int AS'\n-- Result columns: a\n"
                          "CREATE OR ALTER PROCEDURE dbo.ap_U @Q nvarchar(20) = 'AS' AS SELECT 1 AS a")
        << QStringLiteral("ap_U") << QStringList{QStringLiteral("@Q nvarchar(20) = 'AS'")} << QStringLiteral("a");
}

void TestMssqlParity::readsHeaders()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QStringList, parameters);
    QFETCH(QString, columns);
    const KitText kit = readKit(QStringLiteral("t.sql"), text);
    QVERIFY2(kit.errors.isEmpty(), qPrintable(kit.errors.join(u'\n')));
    QCOMPARE(kit.procedures.size(), 1);
    const KitProcedure &p = kit.procedures.first();
    QCOMPARE(p.name, name);
    QCOMPARE(p.schema, QStringLiteral("dbo"));
    QVERIFY(p.createOrAlter);
    QStringList read;
    for (const KitParameter &k : p.parameters)
        read << QStringLiteral("@%1 %2").arg(k.name, k.type)
                    + (k.defaultValue ? QStringLiteral(" = ") + (k.defaultValue->kind == KitDefault::String
                                                                     ? QStringLiteral("'%1'").arg(k.defaultValue->value)
                                                                     : k.defaultValue->text)
                                      : QString())
                    + (k.output ? QStringLiteral(" OUTPUT") : QString());
    QCOMPARE(read, parameters);
    QCOMPARE(p.resultColumns ? p.resultColumns->join(u',') : QStringLiteral("-"), columns);
}

// One parameter of the registry against the kit's, defaults compared loosely.
void TestMssqlParity::comparesParameters_data()
{
    using Type = ProcedureParameter::Type;
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("output");
    QTest::addColumn<bool>("hasDefault");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QString>("kit"); // after "@P "
    QTest::addColumn<bool>("same");

    const QVariant none;
    QTest::newRow("'' and N''") << int(Type::Text) << false << true << QVariant(QString()) << QStringLiteral("nvarchar(35) = N''") << true;
    QTest::newRow("0 and 0.0") << int(Type::Float) << false << true << QVariant(0.0) << QStringLiteral("decimal(19,4) = 0.0") << true;
    QTest::newRow("false and 0") << int(Type::Boolean) << false << true << QVariant(false) << QStringLiteral("bit = 0") << true;
    QTest::newRow("NULL and NULL") << int(Type::Text) << false << true << none << QStringLiteral("nvarchar(35) = NULL") << true;
    QTest::newRow("negative") << int(Type::Integer) << false << true << QVariant(-1) << QStringLiteral("int = -1") << true;
    QTest::newRow("'' is not NULL") << int(Type::Text) << false << true << QVariant(QString()) << QStringLiteral("nvarchar(35) = NULL") << false;
    QTest::newRow("0 is not 1") << int(Type::Integer) << false << true << QVariant(0) << QStringLiteral("int = 1") << false;
    QTest::newRow("default missing") << int(Type::Integer) << false << true << QVariant(0) << QStringLiteral("int") << false;
    QTest::newRow("default not in the registry") << int(Type::Integer) << false << false << none << QStringLiteral("int = NULL") << false;
    QTest::newRow("an output may be left out") << int(Type::Integer) << true << false << none << QStringLiteral("int = NULL OUTPUT") << true;
    QTest::newRow("OUT is OUTPUT") << int(Type::Integer) << true << false << none << QStringLiteral("int OUT") << true;
    QTest::newRow("OUTPUT missing") << int(Type::Integer) << true << false << none << QStringLiteral("int") << false;
    QTest::newRow("OUTPUT too many") << int(Type::Integer) << false << false << none << QStringLiteral("int OUTPUT") << false;
}

void TestMssqlParity::comparesParameters()
{
    QFETCH(int, type);
    QFETCH(bool, output);
    QFETCH(bool, hasDefault);
    QFETCH(QVariant, defaultValue);
    QFETCH(QString, kit);
    QFETCH(bool, same);
    ProcedureParameter p{QStringLiteral("P"), ProcedureParameter::Type(type),
                         output ? ProcedureParameter::Direction::Output : ProcedureParameter::Direction::Input,
                         hasDefault ? std::optional<QVariant>(defaultValue) : std::nullopt};
    const ProcedureDefinition d{QStringLiteral("ap_T"), {p}, {}};
    const KitText k = readKit(QStringLiteral("t.sql"), QStringLiteral("CREATE OR ALTER PROCEDURE dbo.ap_T @P %1 AS RETURN").arg(kit));
    QVERIFY2(k.errors.isEmpty(), qPrintable(k.errors.join(u'\n')));
    const QStringList problems = parameterProblems(d, k.procedures.value(0));
    QVERIFY2(problems.isEmpty() == same, qPrintable(problems.join(u'\n')));
}

void TestMssqlParity::procedureHeadersMatch()
{
    QVERIFY2(!m_files.isEmpty(), "no kit files found");
    QStringList problems;
    const QMultiHash<QString, KitProcedure> kit = readWholeKit(m_files, problems);
    problems << headerProblems(m_registry, kit);
    if (!problems.isEmpty())
        QFAIL(qPrintable(report(problems)));
}

void TestMssqlParity::resultColumnsMatch()
{
    QVERIFY2(!m_files.isEmpty(), "no kit files found");
    QStringList ignored; // reading problems are procedureHeadersMatch's
    const QMultiHash<QString, KitProcedure> kit = readWholeKit(m_files, ignored);

    TestDatabase db;
    DemoOptions options;
    options.items = 200;
    options.firstPasswordDigest = passwordDigest(QStringLiteral("ilk"));
    fillDemoDatabase(db.connection(), options);
    const DemoCodes demo = demoCodes(db.connection());

    QStringList problems;
    for (const ProcedureDefinition &d : std::as_const(m_registry)) {
        const QList<ProcedureArgument> arguments = argumentsFor(d, demo, problems);
        std::optional<QStringList> columns;
        // Each call sees the demo as it was: what a procedure writes is rolled back.
        db.connection().begin();
        try {
            const ProcedureOutcome out = ProcedureRegistry::call(db.connection(), d.name, arguments);
            if (out.result)
                columns = out.result->columns;
        } catch (const std::exception &e) {
            problems << QStringLiteral("%1: the embedded procedure failed on the test's arguments: %2").arg(d.name, QString::fromUtf8(e.what()));
        }
        db.connection().rollback();
        if (columns && columns->isEmpty())
            problems << QStringLiteral("%1: the embedded result carries no column names").arg(d.name);
        if (kit.contains(d.name.toLower()))
            problems << columnProblems(kit.value(d.name.toLower()), columns);
    }
    if (!problems.isEmpty())
        QFAIL(qPrintable(report(problems)));
}

QTEST_MAIN(TestMssqlParity)
#include "tst_mssqlparity.moc"
