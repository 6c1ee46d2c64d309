#include "TsqlRewrite.h"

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
        QStringLiteral("UNION"),  QStringLiteral("WITH"),   QStringLiteral("TOP"),
    };
    return t.kind == Kind::Word && words.contains(t.text.toUpper());
}

qsizetype dottedStart(const Tokens &t, qsizetype i)
{
    while (i >= 2 && isSymbol(t[i - 1], u'.') && isName(t[i - 2]))
        i -= 2;
    return i;
}

std::optional<Range> operandAfter(const Tokens &t, qsizetype plus)
{
    qsizetype s = nextSig(t, plus);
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
    if (t[s].kind == Kind::String || t[s].kind == Kind::Number || t[s].kind == Kind::Placeholder)
        return Range{first, s};
    if (t[s].kind != Kind::Word && t[s].kind != Kind::Quoted)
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

std::optional<Range> operandBefore(const Tokens &t, qsizetype plus)
{
    const qsizetype e = prevSig(t, plus);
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
    if (t[e].kind == Kind::String || t[e].kind == Kind::Number || t[e].kind == Kind::Placeholder)
        return Range{e, e};
    if ((t[e].kind == Kind::Word && !isClauseKeyword(t[e])) || t[e].kind == Kind::Quoted)
        return Range{dottedStart(t, e), e};
    return {};
}

// Whether an operand is surely a text: a literal, a text function, a conversion to a
// character type, ISNULL(x, 'text'), or a parenthesised concatenation.
bool isTextOperand(const Tokens &t, const Range &r)
{
    if (r.first == r.last)
        return t[r.first].kind == Kind::String;
    if (!isSymbol(t[r.last], u')'))
        return false;
    const qsizetype open = matchingOpen(t, r.last);
    auto topLevelHas = [&](auto &&predicate) {
        int depth = 0;
        for (qsizetype m = open + 1; m < r.last; ++m) {
            if (isSymbol(t[m], u'('))
                ++depth;
            else if (isSymbol(t[m], u')'))
                --depth;
            else if (depth == 0 && predicate(t[m]))
                return true;
        }
        return false;
    };
    if (open == r.first)
        return topLevelHas([](const Token &x) { return x.kind == Kind::String || x.text == QLatin1String("||"); });
    const qsizetype w = prevSig(t, open);
    if (w < 0)
        return false;
    static const QSet<QString> textFunctions = {
        QStringLiteral("LTRIM"),     QStringLiteral("RTRIM"),      QStringLiteral("TRIM"),
        QStringLiteral("UPPER"),     QStringLiteral("LOWER"),      QStringLiteral("TSQL_LEFT"),
        QStringLiteral("TSQL_RIGHT"), QStringLiteral("SUBSTRING"), QStringLiteral("REPLACE"),
        QStringLiteral("AF_ENGCHANGE"),
    };
    const QString name = t[w].text.toUpper();
    if (textFunctions.contains(name))
        return true;
    if (name == QLatin1String("IFNULL") || name == QLatin1String("COALESCE"))
        return topLevelHas([](const Token &x) { return x.kind == Kind::String; });
    if (name == QLatin1String("CONVERT")) {
        const qsizetype a = nextSig(t, open);
        if (a < 0 || t[a].kind != Kind::String)
            return false;
        const QString type = unquoteString(t[a].text).toUpper();
        for (const char *prefix : {"VARCHAR", "NVARCHAR", "CHAR", "NCHAR", "TEXT", "NTEXT"})
            if (type.startsWith(QLatin1String(prefix)))
                return true;
    }
    return false;
}

// T-SQL joins texts with +, SQLite with || (its + would add them as numbers). A chain
// a + b + c is a concatenation as soon as one operand is surely a text.
void rewriteConcatenation(Tokens &t)
{
    struct Link {
        qsizetype plus;
        Range left;
        Range right;
    };
    QList<QList<Link>> chains;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isSymbol(t[i], u'+'))
            continue;
        const auto left = operandBefore(t, i);
        const auto right = operandAfter(t, i);
        if (!left || !right)
            continue;
        const Link link{i, *left, *right};
        if (!chains.isEmpty() && chains.last().last().right == *left)
            chains.last().append(link);
        else
            chains.append({link});
    }
    // Repeat so that an outer chain sees the || of a parenthesised inner one.
    QList<bool> done(chains.size(), false);
    for (bool changed = true; changed;) {
        changed = false;
        for (qsizetype c = 0; c < chains.size(); ++c) {
            if (done[c])
                continue;
            bool text = false;
            for (const Link &l : chains[c])
                text = text || isTextOperand(t, l.left) || isTextOperand(t, l.right);
            if (!text)
                continue;
            for (const Link &l : chains[c])
                t[l.plus].text = QStringLiteral("||");
            done[c] = true;
            changed = true;
        }
    }
}

// SELECT TOP n ... -> SELECT ... LIMIT n, the LIMIT closing the same SELECT (a subquery
// ends at its closing parenthesis). TOP n PERCENT and WITH TIES are left for SQLite to refuse.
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
            }
        }
        const qsizetype last = prevSig(t, end);
        if (last <= argEnd)
            continue;
        blank(t, top, argEnd);
        if (argEnd + 1 < t.size() && t[argEnd + 1].kind == Kind::Space)
            blank(t, argEnd + 1, argEnd + 1);
        t.insert(last + 1, {Kind::Word, QStringLiteral(" LIMIT ") + limit});
    }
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
    Tokens t = tokenize(tsql);
    dropNationalPrefix(t);
    dropSchemaPrefix(t);
    dropTableHints(t);
    rewriteFunctions(t);
    rewriteConcatenation(t);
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
