#include "TsqlRewrite.h"
#include "CompatFunctions.h"

#include <QRegularExpression>
#include <QSet>

namespace {

enum class Kind { Space, Comment, String, Quoted, Placeholder, Number, Word, Symbol };

struct Token {
    Kind kind;
    QString text;
};
using Tokens = QList<Token>;

struct Range {
    qsizetype first = -1;
    qsizetype last = -1;
    bool operator==(const Range &) const = default;
};

// The same placeholder rule as the data layer's scanner, so both agree on what is bound.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
bool isWordStart(QChar c)
{
    return isNameStart(c) || c == u'@' || c == u'#';
}
bool isWordChar(QChar c)
{
    return isNameChar(c) || c == u'@' || c == u'#' || c == u'$';
}

Tokens tokenize(const QString &s)
{
    Tokens out;
    const qsizetype n = s.size();
    // Index just past a literal opened at `open`; a doubled closing character stays inside.
    auto pastLiteral = [&](qsizetype open, QChar close) {
        qsizetype j = open + 1;
        while (j < n) {
            if (s[j] == close) {
                if (j + 1 < n && s[j + 1] == close) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        qsizetype j = i + 1;
        Kind kind = Kind::Symbol;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            kind = Kind::Space;
        } else if (c == u'-' && next == u'-') {
            while (j < n && s[j] != u'\n')
                ++j;
            kind = Kind::Comment;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            j = end < 0 ? n : end + 2;
            kind = Kind::Comment;
        } else if (c == u'\'') {
            j = pastLiteral(i, u'\'');
            kind = Kind::String;
        } else if ((c == u'N' || c == u'n') && next == u'\'') {
            j = pastLiteral(i + 1, u'\'');
            kind = Kind::String;
        } else if (c == u'"') {
            j = pastLiteral(i, u'"');
            kind = Kind::Quoted;
        } else if (c == u'[') {
            j = pastLiteral(i, u']');
            kind = Kind::Quoted;
        } else if (c == u':' && isNameStart(next) && (i == 0 || s[i - 1] != u':')) {
            while (j < n && isNameChar(s[j]))
                ++j;
            kind = Kind::Placeholder;
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            j = i;
            while (j < n && s[j].isDigit())
                ++j;
            if (j < n && s[j] == u'.') {
                ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    j = k;
                    while (j < n && s[j].isDigit())
                        ++j;
                }
            }
            kind = Kind::Number;
        } else if (isWordStart(c)) {
            while (j < n && isWordChar(s[j]))
                ++j;
            kind = Kind::Word;
        }
        out.append({kind, s.mid(i, j - i)});
        i = j;
    }
    return out;
}

bool significant(const Token &t)
{
    return t.kind != Kind::Space && t.kind != Kind::Comment;
}

bool isWord(const Token &t, const char *word)
{
    return t.kind == Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token &t, char16_t c)
{
    return t.kind == Kind::Symbol && t.text.size() == 1 && t.text.at(0) == c;
}

bool isName(const Token &t)
{
    return (t.kind == Kind::Word && !t.text.startsWith(u'@')) || t.kind == Kind::Quoted;
}

qsizetype nextSig(const Tokens &t, qsizetype i)
{
    for (++i; i < t.size(); ++i)
        if (significant(t[i]))
            return i;
    return -1;
}

qsizetype prevSig(const Tokens &t, qsizetype i)
{
    for (--i; i >= 0; --i)
        if (significant(t[i]))
            return i;
    return -1;
}

qsizetype matchingClose(const Tokens &t, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (isSymbol(t[i], u'('))
            ++depth;
        else if (isSymbol(t[i], u')') && --depth == 0)
            return i;
    }
    return -1;
}

qsizetype matchingOpen(const Tokens &t, qsizetype close)
{
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        if (isSymbol(t[i], u')'))
            ++depth;
        else if (isSymbol(t[i], u'(') && --depth == 0)
            return i;
    }
    return -1;
}

void blank(Tokens &t, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i <= to; ++i)
        t[i] = {Kind::Space, QString()};
}

QString unquoteIdentifier(const Token &t)
{
    if (t.kind != Kind::Quoted)
        return t.text;
    const QChar close = t.text.startsWith(u'[') ? QChar(u']') : QChar(u'"');
    QString inner = t.text.mid(1, t.text.size() - 2);
    inner.replace(QString(2, close), QString(close));
    return inner;
}

QString unquoteString(const QString &literal)
{
    const qsizetype start = literal.startsWith(u'\'') ? 1 : 2;
    QString inner = literal.mid(start, literal.size() - start - 1);
    inner.replace(QLatin1String("''"), QLatin1String("'"));
    return inner;
}

// ---- the rewrite steps ----------------------------------------------------------------

void dropNationalPrefix(Tokens &t)
{
    for (Token &tk : t)
        if (tk.kind == Kind::String && !tk.text.startsWith(u'\''))
            tk.text.remove(0, 1);
}

void dropSchemaPrefix(Tokens &t)
{
    for (qsizetype i = 0; i + 2 < t.size(); ++i) {
        const bool dbo = isWord(t[i], "dbo")
            || (t[i].kind == Kind::Quoted && unquoteIdentifier(t[i]).compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0);
        if (dbo && isSymbol(t[i + 1], u'.') && isName(t[i + 2]))
            blank(t, i, i + 1);
    }
}

bool isHintList(const Tokens &t, qsizetype open, qsizetype close)
{
    static const QSet<QString> hints = {
        QStringLiteral("NOLOCK"),   QStringLiteral("READUNCOMMITTED"), QStringLiteral("READCOMMITTED"),
        QStringLiteral("REPEATABLEREAD"), QStringLiteral("SERIALIZABLE"), QStringLiteral("ROWLOCK"),
        QStringLiteral("PAGLOCK"),  QStringLiteral("TABLOCK"),  QStringLiteral("TABLOCKX"),
        QStringLiteral("UPDLOCK"),  QStringLiteral("XLOCK"),    QStringLiteral("HOLDLOCK"),
        QStringLiteral("READPAST"), QStringLiteral("NOWAIT"),
    };
    bool any = false;
    for (qsizetype i = open + 1; i < close; ++i) {
        if (!significant(t[i]) || isSymbol(t[i], u','))
            continue;
        if (t[i].kind != Kind::Word || !hints.contains(t[i].text.toUpper()))
            return false;
        any = true;
    }
    return any;
}

// "WITH (NOLOCK)" and the older "table (NOLOCK)": SQLite has no table hints, and its own
// locking gives readers a consistent snapshot anyway.
void dropTableHints(Tokens &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isSymbol(t[i], u'('))
            continue;
        const qsizetype close = matchingClose(t, i);
        if (close < 0 || !isHintList(t, i, close))
            continue;
        const qsizetype before = prevSig(t, i);
        qsizetype from = i;
        if (before >= 0 && isWord(t[before], "WITH"))
            from = before;
        else if (before < 0 || !(t[before].kind == Kind::Word || t[before].kind == Kind::Quoted))
            continue;
        blank(t, from, close);
        const bool spaceBefore = from > 0 && t[from - 1].kind == Kind::Space && !t[from - 1].text.isEmpty();
        const bool openAfter = close + 1 >= t.size() || t[close + 1].kind == Kind::Space || t[close + 1].kind == Kind::Symbol;
        if (spaceBefore && openAfter)
            blank(t, from - 1, from - 1);
        else if (!spaceBefore && !openAfter)
            t[close].text = QStringLiteral(" ");
    }
}

// DATEADD(dd, ...) and DATEDIFF(day, ...): the part becomes 'dd', 'day'.
void quoteDatePart(Tokens &t, qsizetype open)
{
    const qsizetype a = nextSig(t, open);
    if (a < 0 || t[a].kind != Kind::Word || t[a].text.startsWith(u'@'))
        return;
    const qsizetype comma = nextSig(t, a);
    if (comma >= 0 && isSymbol(t[comma], u','))
        t[a] = {Kind::String, QLatin1Char('\'') + t[a].text + QLatin1Char('\'')};
}

// CONVERT(VARCHAR(10), ...): the type becomes 'VARCHAR(10)'.
void quoteTypeWord(Tokens &t, qsizetype open)
{
    const qsizetype a = nextSig(t, open);
    if (a < 0 || t[a].kind != Kind::Word || t[a].text.startsWith(u'@'))
        return;
    QString type = t[a].text;
    qsizetype end = a;
    qsizetype k = nextSig(t, a);
    if (k >= 0 && isSymbol(t[k], u'(')) {
        const qsizetype close = matchingClose(t, k);
        if (close < 0)
            return;
        for (qsizetype m = k; m <= close; ++m)
            if (significant(t[m]))
                type += t[m].text;
        end = close;
        k = nextSig(t, close);
    }
    if (k < 0 || !isSymbol(t[k], u','))
        return;
    blank(t, a + 1, end);
    t[a] = {Kind::String, QLatin1Char('\'') + type + QLatin1Char('\'')};
}

// CAST(x AS T) -> CONVERT('T', x): SQLite's own CAST gives a date type numeric affinity
// (CAST('2024-05-10' AS DATETIME) is 2024) and never shortens a VARCHAR(n).
void castToConvert(Tokens &t, qsizetype name, qsizetype open)
{
    const qsizetype close = matchingClose(t, open);
    if (close < 0)
        return;
    qsizetype as = -1;
    int depth = 0;
    for (qsizetype m = open + 1; m < close; ++m) {
        if (isSymbol(t[m], u'('))
            ++depth;
        else if (isSymbol(t[m], u')'))
            --depth;
        else if (depth == 0 && isWord(t[m], "AS"))
            as = m;
    }
    if (as < 0)
        return;
    QString type;
    Kind previous = Kind::Symbol;
    for (qsizetype m = as + 1; m < close; ++m) {
        if (!significant(t[m]))
            continue;
        if (t[m].kind == Kind::Word && previous == Kind::Word)
            type += QLatin1Char(' ');
        type += t[m].text;
        previous = t[m].kind;
    }
    if (type.isEmpty())
        return;
    blank(t, as, close - 1);
    for (qsizetype m = as - 1; m > open && t[m].kind == Kind::Space; --m)
        blank(t, m, m);
    t[name].text = QStringLiteral("CONVERT");
    t.insert(open + 1, {Kind::Space, QStringLiteral(" ")});
    t.insert(open + 1, {Kind::Symbol, QStringLiteral(",")});
    t.insert(open + 1, {Kind::String, QLatin1Char('\'') + type + QLatin1Char('\'')});
}

void rewriteFunctions(Tokens &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].kind != Kind::Word)
            continue;
        const qsizetype open = nextSig(t, i);
        if (open < 0 || !isSymbol(t[open], u'('))
            continue;
        const QString name = t[i].text.toUpper();
        // SQLite parses ISNULL, LEFT and RIGHT as keywords, so they cannot be called by name.
        if (name == QLatin1String("ISNULL"))
            t[i].text = QStringLiteral("IFNULL");
        else if (name == QLatin1String("LEFT"))
            t[i].text = QStringLiteral("tsql_left");
        else if (name == QLatin1String("RIGHT"))
            t[i].text = QStringLiteral("tsql_right");
        else if (name == QLatin1String("DATEADD") || name == QLatin1String("DATEDIFF"))
            quoteDatePart(t, open);
        else if (name == QLatin1String("CONVERT"))
            quoteTypeWord(t, open);
        else if (name == QLatin1String("CAST"))
            castToConvert(t, i, open);
    }
}

bool isClauseKeyword(const Token &t)
{
    static const QSet<QString> words = {
        QStringLiteral("SELECT"), QStringLiteral("WHERE"),  QStringLiteral("AND"),     QStringLiteral("OR"),
        QStringLiteral("NOT"),    QStringLiteral("ON"),     QStringLiteral("THEN"),    QStringLiteral("ELSE"),
        QStringLiteral("WHEN"),   QStringLiteral("CASE"),   QStringLiteral("SET"),     QStringLiteral("BY"),
        QStringLiteral("AS"),     QStringLiteral("IN"),     QStringLiteral("IS"),      QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"), QStringLiteral("VALUES"), QStringLiteral("FROM"),   QStringLiteral("RETURN"),
        QStringLiteral("HAVING"), QStringLiteral("EXISTS"), QStringLiteral("DISTINCT"), QStringLiteral("ALL"),
        QStringLiteral("UNION"),  QStringLiteral("WITH"),   QStringLiteral("TOP"),     QStringLiteral("END"),
        QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("ORDER"), QStringLiteral("GROUP"),
        QStringLiteral("WHERE"),  QStringLiteral("JOIN"),   QStringLiteral("COLLATE"), QStringLiteral("ESCAPE"),
    };
    return t.kind == Kind::Word && words.contains(t.text.toUpper());
}

qsizetype dottedStart(const Tokens &t, qsizetype i)
{
    while (i >= 2 && isSymbol(t[i - 1], u'.') && isName(t[i - 2]))
        i -= 2;
    return i;
}

// CASE ... END as one operand, nested CASEs included.
qsizetype matchingEnd(const Tokens &t, qsizetype caseAt)
{
    int depth = 0;
    for (qsizetype i = caseAt; i < t.size(); ++i) {
        if (isWord(t[i], "CASE"))
            ++depth;
        else if (isWord(t[i], "END") && --depth == 0)
            return i;
    }
    return -1;
}

qsizetype matchingCase(const Tokens &t, qsizetype endAt)
{
    int depth = 0;
    for (qsizetype i = endAt; i >= 0; --i) {
        if (isWord(t[i], "END"))
            ++depth;
        else if (isWord(t[i], "CASE") && --depth == 0)
            return i;
    }
    return -1;
}

// One operand right after the operator at `op`: a literal, placeholder, name, call,
// parenthesis or CASE, with a sign before it.
std::optional<Range> operandAfter(const Tokens &t, qsizetype op)
{
    qsizetype s = nextSig(t, op);
    if (s < 0)
        return {};
    const qsizetype first = s;
    if (isSymbol(t[s], u'-') || isSymbol(t[s], u'+')) {
        s = nextSig(t, s);
        if (s < 0)
            return {};
    }
    if (isSymbol(t[s], u'(')) {
        const qsizetype close = matchingClose(t, s);
        return close < 0 ? std::nullopt : std::optional<Range>(Range{first, close});
    }
    if (isWord(t[s], "CASE")) {
        const qsizetype end = matchingEnd(t, s);
        return end < 0 ? std::nullopt : std::optional<Range>(Range{first, end});
    }
    if (t[s].kind == Kind::String || t[s].kind == Kind::Number || t[s].kind == Kind::Placeholder)
        return Range{first, s};
    if ((t[s].kind != Kind::Word || isClauseKeyword(t[s])) && t[s].kind != Kind::Quoted)
        return {};
    qsizetype e = s;
    while (e + 2 < t.size() && isSymbol(t[e + 1], u'.') && isName(t[e + 2]))
        e += 2;
    const qsizetype k = nextSig(t, e);
    if (k >= 0 && isSymbol(t[k], u'(')) {
        const qsizetype close = matchingClose(t, k);
        return close < 0 ? std::nullopt : std::optional<Range>(Range{first, close});
    }
    return Range{first, e};
}

// One operand right before the operator at `op` (without a sign).
std::optional<Range> operandBefore(const Tokens &t, qsizetype op)
{
    const qsizetype e = prevSig(t, op);
    if (e < 0)
        return {};
    if (isSymbol(t[e], u')')) {
        const qsizetype open = matchingOpen(t, e);
        if (open < 0)
            return {};
        const qsizetype w = prevSig(t, open);
        if (w >= 0 && t[w].kind == Kind::Word && !isClauseKeyword(t[w]))
            return Range{dottedStart(t, w), e};
        return Range{open, e};
    }
    if (isWord(t[e], "END")) {
        const qsizetype c = matchingCase(t, e);
        return c < 0 ? std::nullopt : std::optional<Range>(Range{c, e});
    }
    if (t[e].kind == Kind::String || t[e].kind == Kind::Number || t[e].kind == Kind::Placeholder)
        return Range{e, e};
    if ((t[e].kind == Kind::Word && !isClauseKeyword(t[e])) || t[e].kind == Kind::Quoted)
        return Range{dottedStart(t, e), e};
    return {};
}

// Whether the token at i ends an operand, so that a following + or - is binary.
bool endsOperand(const Tokens &t, qsizetype i)
{
    if (i < 0)
        return false;
    const Token &x = t[i];
    return x.kind == Kind::String || x.kind == Kind::Number || x.kind == Kind::Placeholder || x.kind == Kind::Quoted
        || isSymbol(x, u')') || isWord(x, "END") || (x.kind == Kind::Word && !isClauseKeyword(x));
}

bool isMultiplicative(const Token &x)
{
    return isSymbol(x, u'*') || isSymbol(x, u'/') || isSymbol(x, u'%');
}

bool isAdditive(const Tokens &t, qsizetype i)
{
    return i >= 0 && (isSymbol(t[i], u'+') || isSymbol(t[i], u'-')) && endsOperand(t, prevSig(t, i));
}

// What "+" and "-" need to know of an operand.
enum class Type { Text, Number, Date, Unknown };

QString columnName(const Tokens &t, const Range &r)
{
    return unquoteIdentifier(t[r.last]).toUpper();
}

bool isColumn(const Tokens &t, const Range &r)
{
    if (!isName(t[r.first]) || isSymbol(t[r.last], u')') || isWord(t[r.last], "END"))
        return false;
    return !isWord(t[r.last], "NULL");
}

Type typeOf(const Tokens &t, const Range &r, const SchemaColumns &columns);

Type columnType(const SchemaColumns &columns, const QString &name)
{
    const SchemaColumn c = columns.value(name);
    if (c.text && !c.number && !c.loose)
        return Type::Text;
    if (c.number && !c.text && !c.loose)
        return Type::Number;
    return Type::Unknown;
}

Type callType(const Tokens &t, const Range &r, qsizetype open, const SchemaColumns &columns)
{
    const QString name = t[prevSig(t, open)].text.toUpper();
    auto args = [&] {
        QList<Range> out;
        int depth = 0;
        qsizetype start = nextSig(t, open);
        for (qsizetype m = open + 1; m < r.last; ++m) {
            if (isSymbol(t[m], u'('))
                ++depth;
            else if (isSymbol(t[m], u')'))
                --depth;
            else if (depth == 0 && isSymbol(t[m], u',')) {
                out.append({start, prevSig(t, m)});
                start = nextSig(t, m);
            }
        }
        if (start >= 0 && start < r.last)
            out.append({start, prevSig(t, r.last)});
        return out;
    };
    static const QSet<QString> text = {
        QStringLiteral("LTRIM"),      QStringLiteral("RTRIM"),     QStringLiteral("TRIM"),
        QStringLiteral("UPPER"),      QStringLiteral("LOWER"),     QStringLiteral("TSQL_LEFT"),
        QStringLiteral("TSQL_RIGHT"), QStringLiteral("SUBSTRING"), QStringLiteral("REPLACE"),
        QStringLiteral("AF_ENGCHANGE"), QStringLiteral("STR"),     QStringLiteral("SPACE"),
        QStringLiteral("REPLICATE"),
    };
    static const QSet<QString> number = {
        QStringLiteral("COUNT"), QStringLiteral("SUM"),   QStringLiteral("AVG"),      QStringLiteral("LEN"),
        QStringLiteral("ROUND"), QStringLiteral("ABS"),   QStringLiteral("FLOOR"),    QStringLiteral("CEILING"),
        QStringLiteral("DATEDIFF"), QStringLiteral("CHARINDEX"), QStringLiteral("DATALENGTH"), QStringLiteral("YEAR"),
        QStringLiteral("MONTH"), QStringLiteral("DAY"),   QStringLiteral("AF_EBELGE"),
    };
    if (text.contains(name))
        return Type::Text;
    if (number.contains(name))
        return Type::Number;
    if (name == QLatin1String("GETDATE") || name == QLatin1String("DATEADD"))
        return Type::Date;
    const QList<Range> a = args();
    if ((name == QLatin1String("MAX") || name == QLatin1String("MIN")) && a.size() == 1)
        return typeOf(t, a[0], columns);
    if (name == QLatin1String("IFNULL") || name == QLatin1String("COALESCE")) {
        // ISNULL(x, '') is how the client's texts make a text of a nullable column.
        for (const Range &x : a)
            if (x.first == x.last && t[x.first].kind == Kind::String)
                return Type::Text;
        return a.isEmpty() ? Type::Unknown : typeOf(t, a[0], columns);
    }
    if (name == QLatin1String("CONVERT") && !a.isEmpty() && t[a[0].first].kind == Kind::String) {
        const QString type = unquoteString(t[a[0].first].text).toUpper();
        for (const char *prefix : {"VARCHAR", "NVARCHAR", "CHAR", "NCHAR", "TEXT", "NTEXT"})
            if (type.startsWith(QLatin1String(prefix)))
                return Type::Text;
        for (const char *prefix : {"DATE", "SMALLDATETIME"})
            if (type.startsWith(QLatin1String(prefix)))
                return Type::Date;
        for (const char *prefix : {"INT", "BIGINT", "SMALLINT", "TINYINT", "BIT", "FLOAT", "REAL", "MONEY", "SMALLMONEY",
                                   "DECIMAL", "NUMERIC"})
            if (type.startsWith(QLatin1String(prefix)))
                return Type::Number;
    }
    return Type::Unknown;
}

// The type an operand surely has, from the literals, the functions and the schema.
Type typeOf(const Tokens &t, const Range &r, const SchemaColumns &columns)
{
    qsizetype first = r.first;
    const bool signed_ = isSymbol(t[first], u'-') || isSymbol(t[first], u'+');
    if (signed_)
        first = nextSig(t, first);
    Type type = Type::Unknown;
    if (first == r.last) {
        const Token &x = t[first];
        if (x.kind == Kind::String)
            type = Type::Text;
        else if (x.kind == Kind::Number)
            type = Type::Number;
        else if (isName(x) && !isWord(x, "NULL"))
            type = columnType(columns, columnName(t, r));
    } else if (isSymbol(t[r.last], u')')) {
        const qsizetype open = matchingOpen(t, r.last);
        if (open == first) {
            // A parenthesis holding one operand, or a chain already made a concatenation.
            bool joined = false;
            int depth = 0;
            for (qsizetype m = open + 1; m < r.last; ++m) {
                if (isSymbol(t[m], u'('))
                    ++depth;
                else if (isSymbol(t[m], u')'))
                    --depth;
                else if (depth == 0 && t[m].text == QLatin1String("||"))
                    joined = true;
            }
            if (joined)
                type = Type::Text;
            else if (const auto inner = operandAfter(t, open); inner && nextSig(t, inner->last) == r.last)
                type = typeOf(t, *inner, columns);
        } else {
            type = callType(t, {first, r.last}, open, columns);
        }
    } else if (isName(t[first]) && !isWord(t[first], "CASE")) {
        type = columnType(columns, columnName(t, r));
    }
    if (signed_ && type != Type::Number)
        return Type::Unknown;
    return type;
}

// An additive expression: terms joined by binary + and -, each term operands joined by
// *, / and %.
struct Additive {
    QList<Range> terms;
    QList<qsizetype> operators; // the + or - before terms[i + 1]
};

struct Term {
    Range range;
    QList<Range> operands;
};

std::optional<Term> termAfter(const Tokens &t, qsizetype op)
{
    auto o = operandAfter(t, op);
    if (!o)
        return {};
    Term term{*o, {*o}};
    for (qsizetype k = nextSig(t, term.range.last); k >= 0 && isMultiplicative(t[k]); k = nextSig(t, term.range.last)) {
        o = operandAfter(t, k);
        if (!o)
            return {};
        term.operands.append(*o);
        term.range.last = o->last;
    }
    return term;
}

std::optional<Term> termBefore(const Tokens &t, qsizetype op)
{
    auto o = operandBefore(t, op);
    if (!o)
        return {};
    Term term{*o, {*o}};
    for (qsizetype k = prevSig(t, term.range.first); k >= 0 && isMultiplicative(t[k]); k = prevSig(t, term.range.first)) {
        o = operandBefore(t, k);
        if (!o)
            return {};
        term.operands.prepend(*o);
        term.range.first = o->first;
    }
    // A sign that starts the expression belongs to its first operand.
    const qsizetype s = prevSig(t, term.range.first);
    if (s >= 0 && (isSymbol(t[s], u'-') || isSymbol(t[s], u'+')) && !endsOperand(t, prevSig(t, s))) {
        term.range.first = s;
        term.operands.first().first = s;
    }
    return term;
}

Type termType(const Tokens &t, const Term &term, const SchemaColumns &columns)
{
    if (term.operands.size() == 1)
        return typeOf(t, term.operands.first(), columns);
    for (const Range &o : term.operands)
        if (typeOf(t, o, columns) != Type::Number)
            return Type::Unknown;
    return Type::Number;
}

// T-SQL's + joins texts, adds numbers, converts a text added to a number, and adds days
// to a date; SQLite's + only adds numbers and || only joins. Where the operands' types
// are known (literals, functions, the schema's columns) the expression becomes || or
// stays; otherwise tsql_add / tsql_sub decide by the values at run time.
void rewriteArithmetic(Tokens &t, const SchemaColumns &columns)
{
    struct Expression {
        QList<Term> terms;
        QList<qsizetype> operators;
        bool decided = false;
    };
    QList<Expression> expressions;
    QSet<qsizetype> seen;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isAdditive(t, i) || seen.contains(i))
            continue;
        Expression e;
        auto first = termBefore(t, i);
        auto second = termAfter(t, i);
        if (!first || !second)
            continue;
        e.terms = {*first, *second};
        e.operators = {i};
        for (qsizetype k = prevSig(t, first->range.first); isAdditive(t, k); k = prevSig(t, e.terms.first().range.first)) {
            const auto before = termBefore(t, k);
            if (!before)
                break;
            e.terms.prepend(*before);
            e.operators.prepend(k);
        }
        for (qsizetype k = nextSig(t, second->range.last); k >= 0 && isAdditive(t, k); k = nextSig(t, e.terms.last().range.last)) {
            const auto after = termAfter(t, k);
            if (!after)
                break;
            e.terms.append(*after);
            e.operators.append(k);
        }
        for (qsizetype op : e.operators)
            seen.insert(op);
        expressions.append(e);
    }

    // Repeat so that an outer expression sees the || of a parenthesised inner one.
    for (bool changed = true; changed;) {
        changed = false;
        for (Expression &e : expressions) {
            if (e.decided)
                continue;
            bool allText = true, allNumber = true;
            for (const Term &term : e.terms) {
                const Type type = termType(t, term, columns);
                allText = allText && type == Type::Text;
                allNumber = allNumber && type == Type::Number;
            }
            for (qsizetype op : e.operators)
                allText = allText && isSymbol(t[op], u'+');
            if (allText)
                for (qsizetype op : e.operators)
                    t[op].text = QStringLiteral("||");
            e.decided = allText || allNumber;
            changed = changed || e.decided;
        }
    }

    // The rest, left to right: ((a op b) op c) ...
    QHash<qsizetype, QString> before, after;
    for (const Expression &e : expressions) {
        if (e.decided)
            continue;
        QString opens;
        for (qsizetype k = 0; k < e.operators.size(); ++k) {
            const bool plus = isSymbol(t[e.operators[k]], u'+');
            opens.prepend(plus ? QStringLiteral("tsql_add(") : QStringLiteral("tsql_sub("));
            const qsizetype op = e.operators[k];
            t[op].text = QStringLiteral(",");
            if (op > 0 && t[op - 1].kind == Kind::Space)
                t[op - 1].text.clear();
            after[e.terms[k + 1].range.last] += QLatin1Char(')');
        }
        before[e.terms.first().range.first].prepend(opens);
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        t[it.key()].text.prepend(it.value());
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        t[it.key()].text.append(it.value());
}

bool isComparison(const Tokens &t, qsizetype i, qsizetype *last)
{
    if (isSymbol(t[i], u'=')) {
        if (i > 0 && (isSymbol(t[i - 1], u'<') || isSymbol(t[i - 1], u'>') || isSymbol(t[i - 1], u'!')))
            return false;
        *last = i;
        return true;
    }
    if (isSymbol(t[i], u'<') || isSymbol(t[i], u'>') || isSymbol(t[i], u'!')) {
        const bool two = i + 1 < t.size() && (isSymbol(t[i + 1], u'=') || (isSymbol(t[i], u'<') && isSymbol(t[i + 1], u'>')));
        if (!two && isSymbol(t[i], u'!'))
            return false;
        *last = two ? i + 1 : i;
        return true;
    }
    return false;
}

// Whether an operand stands alone on its side of a comparison (nothing binds it tighter).
bool standsAlone(const Tokens &t, const Range &r)
{
    const qsizetype b = prevSig(t, r.first), a = nextSig(t, r.last);
    auto loose = [&](qsizetype k) {
        return k < 0
            || (!(t[k].kind == Kind::Symbol && QStringLiteral("+-*/%|").contains(t[k].text.at(0))) && !isWord(t[k], "COLLATE"));
    };
    return loose(b) && loose(a);
}

// A date column takes a date text as SQL Server's conversion to datetime would read it.
void asDate(Tokens &t, const Range &value)
{
    if (value.first != value.last)
        return;
    Token &x = t[value.first];
    if (x.kind == Kind::Placeholder) {
        x.text = QStringLiteral("tsql_datekey(") + x.text + QLatin1Char(')');
    } else if (x.kind == Kind::String) {
        if (const auto d = parseSqlDateTime(unquoteString(x.text)))
            x.text = QLatin1Char('\'') + formatSqlDateTime(*d) + QLatin1Char('\'');
    }
}

bool mayHoldDates(const Tokens &t, const Range &r, const SchemaColumns &columns)
{
    return isColumn(t, r) && columns.value(columnName(t, r)).loose;
}

// Comparisons as SQL Server makes them. A text column compares by its own collation (the
// server's); a comparison without a column (two literals, a parameter and a literal, a
// function's result) gets the server's collation explicitly. A column that holds
// date-times is compared with a date text converted to the stored form.
void rewriteComparisons(Tokens &t, const SchemaColumns &columns)
{
    QHash<qsizetype, QString> before, after;
    for (qsizetype i = 0; i < t.size(); ++i) {
        qsizetype last = -1;
        if (isWord(t[i], "LIKE")) {
            // LIKE is a function of its own, which SQLite cannot search an index for; a
            // literal prefix becomes a range of the column's index as well.
            const auto column = operandBefore(t, i);
            const auto pattern = operandAfter(t, i);
            const qsizetype next = pattern ? nextSig(t, pattern->last) : -1;
            if (!column || !pattern || !isColumn(t, *column) || pattern->first != pattern->last
                || t[pattern->first].kind != Kind::String || !standsAlone(t, *column) || (next >= 0 && isWord(t[next], "ESCAPE")))
                continue;
            const SchemaColumn c = columns.value(columnName(t, *column));
            const QString text = unquoteString(t[pattern->first].text);
            const qsizetype wild = text.indexOf(QRegularExpression(QStringLiteral("[%_\\[]")));
            const QString prefix = text.left(wild < 0 ? text.size() : wild);
            if (!c.text || c.number || c.loose || prefix.trimmed().isEmpty())
                continue;
            QString name;
            for (qsizetype m = column->first; m <= column->last; ++m)
                name += t[m].text;
            const QString quoted = QLatin1Char('\'') + QString(prefix).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
            before[column->first] += QLatin1Char('(');
            after[pattern->last] += QStringLiteral(" AND %1 >= %2 AND %1 < %2 || char(1114111))").arg(name, quoted);
            continue;
        }
        if (isWord(t[i], "BETWEEN")) {
            const auto column = operandBefore(t, i);
            const auto low = operandAfter(t, i);
            const qsizetype andAt = low ? nextSig(t, low->last) : -1;
            const auto high = andAt >= 0 && isWord(t[andAt], "AND") ? operandAfter(t, andAt) : std::nullopt;
            if (column && high && mayHoldDates(t, *column, columns)) {
                asDate(t, *low);
                asDate(t, *high);
            }
            continue;
        }
        if (t[i].kind != Kind::Symbol || !isComparison(t, i, &last))
            continue;
        const auto left = operandBefore(t, i);
        const auto right = operandAfter(t, last);
        if (!left || !right || !standsAlone(t, *left) || !standsAlone(t, *right))
            continue;
        const bool leftColumn = isColumn(t, *left), rightColumn = isColumn(t, *right);
        if (leftColumn || rightColumn) {
            if (mayHoldDates(t, *left, columns) && !rightColumn)
                asDate(t, *right);
            else if (mayHoldDates(t, *right, columns) && !leftColumn)
                asDate(t, *left);
            continue;
        }
        auto mayBeText = [&](const Range &r) { return r.first != r.last || t[r.first].kind != Kind::Number; };
        if (mayBeText(*left) || mayBeText(*right))
            after[right->last] += QStringLiteral(" COLLATE NOCASE");
        i = last;
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        t[it.key()].text.prepend(it.value());
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        t[it.key()].text.append(it.value());
}

bool isCompoundWord(const Token &x)
{
    return isWord(x, "UNION") || isWord(x, "EXCEPT") || isWord(x, "INTERSECT");
}

// SELECT TOP n ... -> SELECT ... LIMIT n, the LIMIT closing the same SELECT (a subquery
// ends at its closing parenthesis). A SELECT of a UNION is limited on its own, as a
// subquery, since SQLite would limit the whole compound. TOP n PERCENT and WITH TIES are
// left for SQLite to refuse.
void rewriteTop(Tokens &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isWord(t[i], "SELECT"))
            continue;
        qsizetype top = nextSig(t, i);
        if (top >= 0 && (isWord(t[top], "DISTINCT") || isWord(t[top], "ALL")))
            top = nextSig(t, top);
        if (top < 0 || !isWord(t[top], "TOP"))
            continue;
        const qsizetype a = nextSig(t, top);
        if (a < 0)
            continue;
        QString limit;
        qsizetype argEnd = -1;
        if (t[a].kind == Kind::Number || t[a].kind == Kind::Placeholder) {
            limit = t[a].text;
            argEnd = a;
        } else if (isSymbol(t[a], u'(')) {
            const qsizetype b = nextSig(t, a);
            const qsizetype c = b < 0 ? -1 : nextSig(t, b);
            if (c < 0 || !(t[b].kind == Kind::Number || t[b].kind == Kind::Placeholder) || !isSymbol(t[c], u')'))
                continue;
            limit = t[b].text;
            argEnd = c;
        } else {
            continue;
        }
        const qsizetype after = nextSig(t, argEnd);
        if (after >= 0 && (isWord(t[after], "PERCENT") || isWord(t[after], "WITH")))
            continue;
        qsizetype end = t.size();
        qsizetype orderBy = -1;
        bool compoundAfter = false;
        int depth = 0;
        for (qsizetype m = argEnd + 1; m < t.size(); ++m) {
            if (isSymbol(t[m], u'(')) {
                ++depth;
            } else if (isSymbol(t[m], u')')) {
                if (depth == 0) {
                    end = m;
                    break;
                }
                --depth;
            } else if (depth == 0 && isSymbol(t[m], u';')) {
                end = m;
                break;
            } else if (depth == 0 && isCompoundWord(t[m])) {
                end = m;
                compoundAfter = true;
                break;
            } else if (depth == 0 && isWord(t[m], "ORDER") && orderBy < 0) {
                orderBy = m;
            }
        }
        qsizetype before = prevSig(t, i);
        if (before >= 0 && isWord(t[before], "ALL"))
            before = prevSig(t, before);
        const bool compoundBefore = before >= 0 && isCompoundWord(t[before]);
        const bool member = compoundBefore || compoundAfter;
        // The ORDER BY after the last SELECT of a UNION orders the whole union.
        if (member && !compoundAfter && orderBy >= 0)
            end = orderBy;
        const qsizetype last = prevSig(t, end);
        if (last <= argEnd)
            continue;
        blank(t, top, argEnd);
        if (argEnd + 1 < t.size() && t[argEnd + 1].kind == Kind::Space)
            blank(t, argEnd + 1, argEnd + 1);
        if (member) {
            t.insert(last + 1, {Kind::Word, QStringLiteral(" LIMIT ") + limit + QLatin1Char(')')});
            t.insert(i, {Kind::Word, QStringLiteral("SELECT * FROM (")});
            ++i;
        } else {
            t.insert(last + 1, {Kind::Word, QStringLiteral(" LIMIT ") + limit});
        }
    }
}

QString joined(const Tokens &t)
{
    QString out;
    for (const Token &tk : t)
        out += tk.text;
    return out;
}

QStringList splitStatements(const Tokens &t)
{
    QStringList statements;
    QString current;
    bool hasContent = false;
    for (const Token &tk : t) {
        if (isSymbol(tk, u';')) {
            if (hasContent)
                statements << current;
            current.clear();
            hasContent = false;
            continue;
        }
        current += tk.text;
        hasContent = hasContent || (significant(tk) && !tk.text.isEmpty());
    }
    if (hasContent)
        statements << current;
    return statements;
}

QVariant numberLiteral(const QString &text, bool negative)
{
    const QString signedText = negative ? QLatin1Char('-') + text : text;
    if (!text.contains(u'.') && !text.contains(u'e', Qt::CaseInsensitive)) {
        bool ok = false;
        const qlonglong v = signedText.toLongLong(&ok);
        if (ok)
            return QVariant(v);
    }
    return QVariant(signedText.toDouble());
}

// Words that start a statement of their own; a batch starting with any other bare word is
// a procedure call.
bool isStatementKeyword(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("SELECT"),   QStringLiteral("INSERT"),  QStringLiteral("UPDATE"),   QStringLiteral("DELETE"),
        QStringLiteral("REPLACE"),  QStringLiteral("UPSERT"),  QStringLiteral("MERGE"),    QStringLiteral("WITH"),
        QStringLiteral("VALUES"),   QStringLiteral("CREATE"),  QStringLiteral("DROP"),     QStringLiteral("ALTER"),
        QStringLiteral("TRUNCATE"), QStringLiteral("BEGIN"),   QStringLiteral("COMMIT"),   QStringLiteral("ROLLBACK"),
        QStringLiteral("END"),      QStringLiteral("SAVE"),    QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"),
        QStringLiteral("PRAGMA"),   QStringLiteral("VACUUM"),  QStringLiteral("ANALYZE"),  QStringLiteral("EXPLAIN"),
        QStringLiteral("ATTACH"),   QStringLiteral("DETACH"),  QStringLiteral("REINDEX"),  QStringLiteral("DECLARE"),
        QStringLiteral("SET"),      QStringLiteral("IF"),      QStringLiteral("WHILE"),    QStringLiteral("PRINT"),
        QStringLiteral("RETURN"),   QStringLiteral("USE"),     QStringLiteral("GO"),       QStringLiteral("GRANT"),
        QStringLiteral("REVOKE"),   QStringLiteral("DENY"),    QStringLiteral("RAISERROR"), QStringLiteral("THROW"),
        QStringLiteral("WAITFOR"),  QStringLiteral("OPEN"),    QStringLiteral("CLOSE"),    QStringLiteral("FETCH"),
        QStringLiteral("DEALLOCATE"), QStringLiteral("CHECKPOINT"), QStringLiteral("DBCC"), QStringLiteral("KILL"),
        QStringLiteral("BACKUP"),   QStringLiteral("RESTORE"), QStringLiteral("SHUTDOWN"), QStringLiteral("TABLE"),
    };
    return words.contains(word.toUpper());
}

} // namespace

QStringList rewriteTsql(const QString &tsql)
{
    return rewriteTsql(tsql, schemaColumns());
}

QStringList rewriteTsql(const QString &tsql, const SchemaColumns &columns)
{
    Tokens t = tokenize(tsql);
    dropNationalPrefix(t);
    dropSchemaPrefix(t);
    dropTableHints(t);
    rewriteFunctions(t);
    rewriteArithmetic(t, columns);
    // The calls made above become tokens of their own for the steps that follow.
    t = tokenize(joined(t));
    rewriteComparisons(t, columns);
    rewriteTop(t);
    return splitStatements(t);
}

std::optional<ExecCall> parseExecCall(const QString &tsql)
{
    Tokens t;
    for (const Token &tk : tokenize(tsql))
        if (significant(tk))
            t << tk;
    if (t.isEmpty())
        return {};
    qsizetype i = 0;
    if (isWord(t[0], "EXEC") || isWord(t[0], "EXECUTE"))
        i = 1;
    else if (t[0].kind != Kind::Word || t[0].text.startsWith(u'@') || isStatementKeyword(t[0].text))
        return {};
    if (i >= t.size() || !isName(t[i]))
        return {};

    ExecCall call;
    call.procedure = unquoteIdentifier(t[i++]);
    while (i + 1 < t.size() && isSymbol(t[i], u'.') && isName(t[i + 1])) {
        call.procedure = unquoteIdentifier(t[i + 1]);
        i += 2;
    }
    auto atEnd = [&] { return i == t.size() || (i + 1 == t.size() && isSymbol(t[i], u';')); };
    if (atEnd())
        return call;
    for (;;) {
        ExecArgument arg;
        if (i + 1 < t.size() && t[i].kind == Kind::Word && t[i].text.startsWith(u'@') && isSymbol(t[i + 1], u'=')) {
            arg.parameter = t[i].text;
            i += 2;
        }
        if (i >= t.size())
            return {};
        const Token &v = t[i];
        if (v.kind == Kind::Placeholder) {
            arg.placeholder = v.text.mid(1);
        } else if (v.kind == Kind::String) {
            arg.literal = unquoteString(v.text);
        } else if (v.kind == Kind::Number) {
            arg.literal = numberLiteral(v.text, false);
        } else if ((isSymbol(v, u'-') || isSymbol(v, u'+')) && i + 1 < t.size() && t[i + 1].kind == Kind::Number) {
            arg.literal = numberLiteral(t[i + 1].text, isSymbol(v, u'-'));
            ++i;
        } else if (isWord(v, "NULL")) {
            arg.literal = QVariant();
        } else {
            return {};
        }
        ++i;
        if (i < t.size() && (isWord(t[i], "OUTPUT") || isWord(t[i], "OUT"))) {
            arg.output = true;
            ++i;
        }
        call.arguments.append(arg);
        if (atEnd())
            return call;
        if (!isSymbol(t[i], u','))
            return {};
        ++i;
    }
}
