#include "SqlText.h"

#include "AppError.h"

QString sqlQuote(const QString &value)
{
    // SQLite ends a statement's text at a NUL: the literal would be cut and the statement
    // broken (or, worse, shortened); no literal can carry one.
    if (value.contains(QChar(0)))
        throw AppError(QStringLiteral("Metin, SQL içine yazılamayan boş (NUL) bir karakter içeriyor."));
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

namespace {
bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}
} // namespace

QList<Placeholder> placeholders(const QString &sql)
{
    QList<Placeholder> found;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto skipUntil = [&](QChar close) {
        ++i;
        while (i < n) {
            if (sql[i] == close) {
                // A doubled closing character stays inside the literal.
                if (i + 1 < n && sql[i + 1] == close) {
                    i += 2;
                    continue;
                }
                break;
            }
            ++i;
        }
        ++i;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            skipUntil(QLatin1Char('\''));
        } else if (c == QLatin1Char('"')) {
            skipUntil(QLatin1Char('"'));
        } else if (c == QLatin1Char('[')) {
            skipUntil(QLatin1Char(']'));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1])
                   && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            found.append({sql.mid(i + 1, j - i - 1), i, j - i});
            i = j;
        } else {
            ++i;
        }
    }
    return found;
}

QStringList placeholderNames(const QString &sql)
{
    QStringList names;
    for (const Placeholder &p : placeholders(sql))
        if (!names.contains(p.name, Qt::CaseInsensitive))
            names << p.name;
    return names;
}
