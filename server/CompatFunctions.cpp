/*
 * Makes an SQLite connection accept queries written for SQL Server by registering T-SQL's date,
 * CONVERT, text and arithmetic functions, a replacement LIKE and a replacement NOCASE collation.
 * Each callback reads its sqlite3_value arguments through shared helpers: textOf for text,
 * parseDateTime and dateArgument for dates, integerArgument and numberOf for numbers. Most bodies
 * run inside guarded, so a FunctionError thrown by any helper ends up as the statement's error.
 * Date-times travel as text of the form 'yyyy-MM-dd HH:mm:ss.zzz' and are worked on as a QDate
 * plus milliseconds since midnight. The collation and LIKE share one weight table, built on first
 * use; registerCompatFunctions installs everything on a raw handle, which sqliteHandle takes out
 * of a QSqlDatabase.
 */
#include "CompatFunctions.h"
#include "DbError.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QStringList>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <cmath>
#include <limits>

// Texts compare as the distributor's server collation (Turkish_CI_AS) does: case-insensitive
// with the Turkish pairs (I/ı and İ/i are two pairs), accent-sensitive (s and ş differ),
// trailing blanks ignored, in the Turkish alphabet's order. The schema declares its text
// columns COLLATE NOCASE, and every connection replaces SQLite's ASCII-only NOCASE by this
// one, so indexes, views, procedures and the client's texts all compare alike; LIKE is
// replaced the same way and knows T-SQL's [a-c] and [^x] classes.

namespace {

// Error carrier thrown by the helpers; guarded catches it and hands the message to SQLite, so the
// exception does not leave the callback body.
struct FunctionError {
    QString message;
};

// Marked noreturn so that it can end a value-returning path, as it does in dateArgument, without a
// dummy return after it.
[[noreturn]] void fail(const QString &message)
{
    throw FunctionError{message};
}

// Runs a callback body. A FunctionError or any std::exception becomes the statement's error
// through sqlite3_result_error. The Qt message is passed as UTF-8 with its byte length; -1 lets
// SQLite measure what() up to its terminator.
template<typename F>
void guarded(sqlite3_context *ctx, F &&f)
{
    try {
        f();
    } catch (const FunctionError &e) {
        const QByteArray m = e.message.toUtf8();
        sqlite3_result_error(ctx, m.constData(), int(m.size()));
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

bool isNull(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// Whole numbers below 1e15 print without a decimal part, so 12.0 gives "12". Other values use 15
// significant digits, so 0.1 + 0.2 prints "0.3".
QString formatNumber(double d)
{
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// Integers print in decimal and floats go through formatNumber. Text and blobs are read as UTF-8,
// using the byte count that SQLite reports.
QString textOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return formatNumber(sqlite3_value_double(v));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes. That copy is needed because the QByteArray is
    // freed when this function returns.
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// ---- dates ----------------------------------------------------------------------------

constexpr qint64 msPerDay = 86400000;

// Division that rounds toward minus infinity instead of C++'s rounding toward zero: floorDiv(-1,
// 7) is -1, while -1 / 7 is 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

qint64 totalMsecs(const SqlDateTime &d)
{
    // Turns a date-time into one millisecond count from the Julian day epoch. Adding hours or
    // comparing instants then becomes plain integer arithmetic.
    return d.date.toJulianDay() * msPerDay + d.msecs;
}

SqlDateTime fromTotalMsecs(qint64 total)
{
    // The inverse of totalMsecs. floorDiv keeps the remainder between 0 and msPerDay - 1, so one
    // millisecond before midnight gives the previous day at 86399999 ms.
    const qint64 day = floorDiv(total, msPerDay);
    return {QDate::fromJulianDay(day), total - day * msPerDay};
}

std::optional<SqlDateTime> build(int y, int m, int d, int hh, int mi, int ss, const QString &fraction)
{
    // Rejects impossible dates and times. The fraction is padded and cut to three digits: "5" is
    // 500 ms, "05" is 50 ms and "123456" is 123 ms. Missing time parts arrive as empty captures
    // and read as 0.
    if (!QDate::isValid(y, m, d) || hh > 23 || mi > 59 || ss > 59)
        return {};
    const int ms = fraction.isEmpty() ? 0 : (fraction.left(3) + QStringLiteral("00")).left(3).toInt();
    return SqlDateTime{QDate(y, m, d), ((hh * 60LL + mi) * 60 + ss) * 1000 + ms};
}

std::optional<SqlDateTime> parseDateTime(const QString &input, bool monthFirst)
{
    // The optional time tail shared by every date form: blanks or a T, then h:m, with optional
    // seconds and a fraction after a dot or a comma.
    static const QString time = QStringLiteral("(?:[ T]+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,](\\d{1,9}))?)?)?");
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})") + time + QLatin1Char('$'));
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})") + time + QLatin1Char('$'));
    static const QRegularExpression local(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})") + time + QLatin1Char('$'));
    static const QRegularExpression timeOnly(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,](\\d{1,9}))?)?$"));

    const QString text = input.trimmed();
    auto number = [](const QRegularExpressionMatch &m, int i) { return m.captured(i).toInt(); };
    // ISO text such as "2024-03-05 14:30" is tried first, then the compact "20240305". Both forms
    // put year, month and day in groups 1 to 3 and the time in groups 4 to 7.
    QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        m = compact.match(text);
    if (m.hasMatch())
        return build(number(m, 1), number(m, 2), number(m, 3), number(m, 4), number(m, 5), number(m, 6), m.captured(7));
    m = local.match(text);
    if (m.hasMatch()) {
        const int first = number(m, 1), second = number(m, 2);
        // A local form has the year last, and monthFirst decides the order of the first two
        // numbers. "03/04/2024" is 3 April when read day-first and 4 March when read month-first.
        return build(number(m, 3), monthFirst ? first : second, monthFirst ? second : first, number(m, 4),
                     number(m, 5), number(m, 6), m.captured(7));
    }
    m = timeOnly.match(text);
    if (m.hasMatch())
        return build(1900, 1, 1, number(m, 1), number(m, 2), number(m, 3), m.captured(4));
    return {};
}

// A function's date argument: a stored date text or SQL Server's day number.
SqlDateTime dateArgument(sqlite3_value *v, bool monthFirst = false)
{
    // A number counts days from 1900-01-01, with the fraction as the time of day. A blank text
    // means that base day, the same as day 0. Any other text must parse, or the call fails.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return sqlDateTimeFromDays(double(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return sqlDateTimeFromDays(sqlite3_value_double(v));
    default: {
        const QString text = textOf(v);
        if (text.trimmed().isEmpty())
            return {QDate(1900, 1, 1), 0};
        if (const auto d = parseDateTime(text, monthFirst))
            return *d;
        fail(QStringLiteral("Metin tarih/saat değerine çevrilemedi: '%1'").arg(text));
    }
    }
}

enum class Part { Year, Quarter, Month, Day, Week, Hour, Minute, Second, Millisecond };

Part datePart(sqlite3_value *v, const char *function)
{
    static const QHash<QString, Part> parts = {
        {QStringLiteral("year"), Part::Year},       {QStringLiteral("yy"), Part::Year},
        {QStringLiteral("yyyy"), Part::Year},       {QStringLiteral("quarter"), Part::Quarter},
        {QStringLiteral("qq"), Part::Quarter},      {QStringLiteral("q"), Part::Quarter},
        {QStringLiteral("month"), Part::Month},     {QStringLiteral("mm"), Part::Month},
        {QStringLiteral("m"), Part::Month},         {QStringLiteral("day"), Part::Day},
        {QStringLiteral("dd"), Part::Day},          {QStringLiteral("d"), Part::Day},
        {QStringLiteral("dayofyear"), Part::Day},   {QStringLiteral("dy"), Part::Day},
        {QStringLiteral("y"), Part::Day},           {QStringLiteral("weekday"), Part::Day},
        {QStringLiteral("dw"), Part::Day},          {QStringLiteral("w"), Part::Day},
        {QStringLiteral("week"), Part::Week},       {QStringLiteral("wk"), Part::Week},
        {QStringLiteral("ww"), Part::Week},         {QStringLiteral("hour"), Part::Hour},
        {QStringLiteral("hh"), Part::Hour},         {QStringLiteral("minute"), Part::Minute},
        {QStringLiteral("mi"), Part::Minute},       {QStringLiteral("n"), Part::Minute},
        {QStringLiteral("second"), Part::Second},   {QStringLiteral("ss"), Part::Second},
        {QStringLiteral("s"), Part::Second},        {QStringLiteral("millisecond"), Part::Millisecond},
        {QStringLiteral("ms"), Part::Millisecond},
    };
    const QString word = textOf(v).trimmed();
    // Names are trimmed and lower-cased, so 'MM' and ' month ' both give Month. The day-of-year
    // and weekday names map to Day as well, so DATEADD adds whole days for them.
    const auto it = parts.constFind(word.toLower());
    if (it == parts.constEnd())
        fail(QStringLiteral("%1: tanınmayan tarih bölümü '%2'").arg(QLatin1String(function), word));
    return *it;
}

qint64 integerArgument(sqlite3_value *v, const char *function)
{
    // Numbers are truncated toward zero: "2.9" and 2.9 give 2, and -2.9 gives -2. The result must
    // then fit a 32-bit int. Text is read in the C locale, so the decimal separator is always a
    // dot.
    double d = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        d = double(sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        d = std::trunc(sqlite3_value_double(v));
        break;
    default: {
        bool ok = false;
        d = QLocale::c().toDouble(textOf(v).trimmed(), &ok);
        if (!ok)
            fail(QStringLiteral("%1: '%2' bir sayı değil").arg(QLatin1String(function), textOf(v)));
        d = std::trunc(d);
    }
    }
    if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
        fail(QStringLiteral("%1: sayı int aralığının dışında").arg(QLatin1String(function)));
    return qint64(d);
}

// Unlike SQL Server, which reads the clock once per statement, SQLite calls this per row.
void fnGetDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Uses local time, formatted in the stored text form. It is registered as non-deterministic in
    // the table below.
    resultText(ctx, formatSqlDateTime({now.date(), now.time().msecsSinceStartOfDay()}));
}

void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        // The part name is checked before the NULL test, so an unknown part fails even when the
        // other arguments are NULL.
        const Part part = datePart(argv[0], "DATEADD");
        if (isNull(argv[1]) || isNull(argv[2]))
            return sqlite3_result_null(ctx);
        const qint64 n = integerArgument(argv[1], "DATEADD");
        SqlDateTime d = dateArgument(argv[2]);
        switch (part) {
        // Calendar parts go through QDate, which keeps the day inside the target month: 31 January
        // plus one month gives the last day of February.
        case Part::Year: d.date = d.date.addYears(int(n)); break;
        case Part::Quarter: d.date = d.date.addMonths(int(n * 3)); break;
        case Part::Month: d.date = d.date.addMonths(int(n)); break;
        case Part::Day: d.date = d.date.addDays(n); break;
        case Part::Week: d.date = d.date.addDays(n * 7); break;
        // Time parts work on the total millisecond count, so 23:30 plus one hour rolls over to
        // 00:30 of the next day.
        case Part::Hour: d = fromTotalMsecs(totalMsecs(d) + n * 3600000); break;
        case Part::Minute: d = fromTotalMsecs(totalMsecs(d) + n * 60000); break;
        case Part::Second: d = fromTotalMsecs(totalMsecs(d) + n * 1000); break;
        case Part::Millisecond: d = fromTotalMsecs(totalMsecs(d) + n); break;
        }
        // A result outside years 1 to 9999 raises an error; the date is not clamped.
        if (!d.date.isValid() || d.date.year() < 1 || d.date.year() > 9999)
            fail(QStringLiteral("DATEADD: sonuç tarih aralığının dışında"));
        resultText(ctx, formatSqlDateTime(d));
    });
}

// SQL Server counts the boundaries of the part crossed between the two dates, so one
// millisecond across midnight is a day and 23:59 the day before is no hour's difference.
void fnDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        const Part part = datePart(argv[0], "DATEDIFF");
        if (isNull(argv[1]) || isNull(argv[2]))
            return sqlite3_result_null(ctx);
        const SqlDateTime a = dateArgument(argv[1]);
        const SqlDateTime b = dateArgument(argv[2]);
        const qint64 ta = totalMsecs(a), tb = totalMsecs(b);
        qint64 r = 0;
        switch (part) {
        // Year, quarter and month compare only calendar fields. So 31 December to the following 1
        // January counts as 1 year and 1 month.
        case Part::Year: r = b.date.year() - a.date.year(); break;
        case Part::Quarter:
            // Quarters are numbered year * 4 + (month - 1) / 3. March (0) to April (1) of the same
            // year is one quarter.
            r = (b.date.year() * 4 + (b.date.month() - 1) / 3) - (a.date.year() * 4 + (a.date.month() - 1) / 3);
            break;
        case Part::Month: r = (b.date.year() * 12 + b.date.month()) - (a.date.year() * 12 + a.date.month()); break;
        case Part::Day: r = b.date.toJulianDay() - a.date.toJulianDay(); break;
        // Weeks begin on Sunday whatever DATEFIRST says; Julian day 6 (mod 7) is a Sunday.
        case Part::Week: r = floorDiv(b.date.toJulianDay() + 1, 7) - floorDiv(a.date.toJulianDay() + 1, 7); break;
        // Each instant is divided by the unit, floored, and the results are subtracted. From
        // 10:59:59.999 to 11:00:00.000 this gives 1 hour, although only one millisecond passed.
        case Part::Hour: r = floorDiv(tb, 3600000) - floorDiv(ta, 3600000); break;
        case Part::Minute: r = floorDiv(tb, 60000) - floorDiv(ta, 60000); break;
        case Part::Second: r = floorDiv(tb, 1000) - floorDiv(ta, 1000); break;
        case Part::Millisecond: r = tb - ta; break;
        }
        sqlite3_result_int64(ctx, r);
    });
}

// ---- CONVERT --------------------------------------------------------------------------

QString dateStyleFormat(int style)
{
    // Maps a CONVERT style to a Qt format. Styles below 100 give two-digit years and their
    // 100-plus twins give four digits, e.g. 4 is "dd.MM.yy" and 104 is "dd.MM.yyyy". An unlisted
    // style yields an empty text, which formatDate turns into an error.
    switch (style) {
    case 1: return QStringLiteral("MM/dd/yy");
    case 101: return QStringLiteral("MM/dd/yyyy");
    case 2: return QStringLiteral("yy.MM.dd");
    case 102: return QStringLiteral("yyyy.MM.dd");
    case 3: return QStringLiteral("dd/MM/yy");
    case 103: return QStringLiteral("dd/MM/yyyy");
    case 4: return QStringLiteral("dd.MM.yy");
    case 104: return QStringLiteral("dd.MM.yyyy");
    case 5: return QStringLiteral("dd-MM-yy");
    case 105: return QStringLiteral("dd-MM-yyyy");
    case 8: case 24: case 108: return QStringLiteral("HH:mm:ss");
    case 10: return QStringLiteral("MM-dd-yy");
    case 110: return QStringLiteral("MM-dd-yyyy");
    case 11: return QStringLiteral("yy/MM/dd");
    case 111: return QStringLiteral("yyyy/MM/dd");
    case 12: return QStringLiteral("yyMMdd");
    case 112: return QStringLiteral("yyyyMMdd");
    case 20: case 120: return QStringLiteral("yyyy-MM-dd HH:mm:ss");
    case 21: case 25: case 121: return QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
    case 23: return QStringLiteral("yyyy-MM-dd");
    case 114: return QStringLiteral("HH:mm:ss:zzz");
    case 126: case 127: return QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz");
    default: return {};
    }
}

QString formatDate(const SqlDateTime &d, int style)
{
    const QString format = dateStyleFormat(style);
    if (format.isEmpty())
        fail(QStringLiteral("CONVERT: desteklenmeyen tarih biçimi %1").arg(style));
    // UTC is passed so that no local time zone or daylight-saving shift changes the clock time
    // being printed.
    return QDateTime(d.date, QTime::fromMSecsSinceStartOfDay(int(d.msecs)), Qt::UTC).toString(format);
}

// Numbers pass through unchanged, and text is trimmed and read in the C locale. With emptyIsZero a
// blank text means 0; without it, a blank fails like any other non-number.
double numberOf(sqlite3_value *v, const QString &type, bool emptyIsZero)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: break;
    }
    const QString text = textOf(v).trimmed();
    if (text.isEmpty() && emptyIsZero)
        return 0;
    bool ok = false;
    const double d = QLocale::c().toDouble(text, &ok);
    if (!ok)
        fail(QStringLiteral("'%1' değeri %2 türüne çevrilemedi").arg(textOf(v), type));
    return d;
}

// Halves round away from zero, as SQL Server's do. The scaled value is first read back at
// 15 significant digits, so 2.345 * 100 (234.49999999999997 in binary) counts as 234.5.
double roundTo(double d, int decimals)
{
    // Example: roundTo(2.345, 2) scales to 234.49999999999997, reads that back as 234.5, rounds it
    // to 235 and returns 2.35. Likewise -2.5 at 0 decimals gives -3.
    const double scale = std::pow(10.0, decimals);
    const double scaled = QString::number(d * scale, 'g', 15).toDouble();
    return std::round(scaled) / scale;
}

void fnConvert(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        // The target type arrives as text such as "decimal(18, 2)". The name before '(' is
        // upper-cased, and the comma-separated arguments inside the parentheses are trimmed,
        // giving DECIMAL with ["18", "2"].
        const QString typeText = textOf(argv[0]).trimmed();
        const qsizetype open = typeText.indexOf(u'(');
        const QString type = (open < 0 ? typeText : typeText.left(open)).trimmed().toUpper();
        QStringList typeArgs;
        if (open >= 0)
            for (const QString &a : typeText.mid(open + 1, typeText.lastIndexOf(u')') - open - 1).split(u','))
                typeArgs << a.trimmed().toUpper();
        sqlite3_value *value = argv[1];
        // The style is read before the NULL test, so a style that is not an integer fails even
        // when the value is NULL.
        const bool hasStyle = argc > 2 && !isNull(argv[2]);
        const int style = hasStyle ? int(integerArgument(argv[2], "CONVERT")) : 0;
        if (isNull(value))
            return sqlite3_result_null(ctx);

        if (type == QLatin1String("VARCHAR") || type == QLatin1String("NVARCHAR") || type == QLatin1String("CHAR")
            || type == QLatin1String("NCHAR") || type == QLatin1String("TEXT") || type == QLatin1String("NTEXT")
            || type == QLatin1String("SYSNAME")) {
            QString s = textOf(value);
            if (hasStyle && sqlite3_value_type(value) == SQLITE_TEXT) {
                // A style only matters for a date; any other text passes as it is.
                if (const auto d = parseDateTime(s, false))
                    s = formatDate(*d, style);
            }
            // TEXT types and (MAX) are never cut. Any other text type without a length argument is
            // cut to 30 characters.
            const bool unlimited = type.endsWith(QLatin1String("TEXT")) || typeArgs.value(0) == QLatin1String("MAX");
            const int length = typeArgs.isEmpty() ? 30 : typeArgs.value(0).toInt();
            if (!unlimited) {
                s = s.left(length);
                // Padding applies only to CHAR and NCHAR with an explicit length: CONVERT(CHAR(5),
                // 'ab') gives 'ab' followed by three blanks, while VARCHAR(5) gives 'ab'.
                if (type.endsWith(QLatin1String("CHAR")) && !type.contains(QLatin1String("VAR")) && !typeArgs.isEmpty())
                    s = s.leftJustified(length, u' ');
            }
            return resultText(ctx, s);
        }
        if (type == QLatin1String("INT") || type == QLatin1String("INTEGER") || type == QLatin1String("BIGINT")
            || type == QLatin1String("SMALLINT") || type == QLatin1String("TINYINT")) {
            double d = 0;
            // Text must be an integer: '12' converts, '1.5' fails, and a blank text gives 0.
            if (sqlite3_value_type(value) == SQLITE_TEXT) {
                const QString text = textOf(value).trimmed();
                bool ok = text.isEmpty();
                if (!ok)
                    d = double(text.toLongLong(&ok));
                if (!ok)
                    fail(QStringLiteral("'%1' değeri %2 türüne çevrilemedi").arg(textOf(value), typeText));
            } else {
                // Floats are truncated, so 2.9 becomes 2 before the range check.
                d = std::trunc(numberOf(value, typeText, true));
            }
            // The bounds follow the target width, and INT and INTEGER keep the 32-bit defaults.
            // CONVERT(TINYINT, 256) therefore fails, while 255 passes.
            double low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
            if (type == QLatin1String("BIGINT")) {
                low = double(std::numeric_limits<qint64>::min());
                high = double(std::numeric_limits<qint64>::max());
            } else if (type == QLatin1String("SMALLINT")) {
                low = -32768;
                high = 32767;
            } else if (type == QLatin1String("TINYINT")) {
                low = 0;
                high = 255;
            }
            if (d < low || d > high)
                fail(QStringLiteral("%1 türüne çevirirken aritmetik taşma: %2").arg(typeText, textOf(value)));
            return sqlite3_result_int64(ctx, qint64(d));
        }
        if (type == QLatin1String("BIT")) {
            const QString text = textOf(value).trimmed();
            // Accepts 'true' and 'false' in any case. Any other value is read as a number: nonzero
            // gives 1, and blank text gives 0.
            if (sqlite3_value_type(value) == SQLITE_TEXT && text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return sqlite3_result_int(ctx, 1);
            if (sqlite3_value_type(value) == SQLITE_TEXT && text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return sqlite3_result_int(ctx, 0);
            return sqlite3_result_int(ctx, numberOf(value, typeText, true) != 0 ? 1 : 0);
        }
        if (type == QLatin1String("FLOAT") || type == QLatin1String("REAL") || type == QLatin1String("DOUBLE PRECISION"))
            return sqlite3_result_double(ctx, numberOf(value, typeText, true));
        if (type == QLatin1String("MONEY") || type == QLatin1String("SMALLMONEY"))
            return sqlite3_result_double(ctx, roundTo(numberOf(value, typeText, true), 4));
        if (type == QLatin1String("DECIMAL") || type == QLatin1String("NUMERIC")) {
            // The scale is the second type argument and defaults to 0; scale 0 returns an integer.
            // CONVERT(DECIMAL(10,2), '2.345') gives 2.35 and CONVERT(NUMERIC, 2.5) gives 3. A
            // blank text fails here, because emptyIsZero is false.
            const int scale = typeArgs.value(1, QStringLiteral("0")).toInt();
            const double d = roundTo(numberOf(value, typeText, false), scale);
            if (scale == 0)
                return sqlite3_result_int64(ctx, qint64(d));
            return sqlite3_result_double(ctx, d);
        }
        if (type == QLatin1String("DATE") || type == QLatin1String("DATETIME") || type == QLatin1String("DATETIME2")
            || type == QLatin1String("SMALLDATETIME")) {
            // Local date forms are read month-first only for styles 1, 101, 10 and 110. Every
            // other style, or no style, reads them day-first.
            SqlDateTime d = dateArgument(value, hasStyle && (style == 1 || style == 101 || style == 10 || style == 110));
            // DATE keeps the day and clears the time, but the result is still in the full stored
            // form, e.g. '2024-03-05 00:00:00.000'.
            if (type == QLatin1String("DATE"))
                d.msecs = 0;
            return resultText(ctx, formatSqlDateTime(d));
        }
        fail(QStringLiteral("CONVERT: desteklenmeyen veri türü '%1'").arg(typeText));
    });
}

// ---- texts ----------------------------------------------------------------------------

void fnEngChange(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // Returns the folded text used for accent- and case-blind matching. NULL stays NULL.
    resultText(ctx, foldForComparison(textOf(argv[0])));
}

void fnEBelge(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A NULL argument gives 0, not NULL, so the result is always 0 or 1.
    sqlite3_result_int(ctx, !isNull(argv[0]) && isElectronicDocumentNumber(textOf(argv[0])) ? 1 : 0);
}

template<bool FromLeft>
void fnSide(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1]))
            return sqlite3_result_null(ctx);
        // One body serves both LEFT and RIGHT; FromLeft picks the message name and which end to
        // keep. Lengths count UTF-16 code units, and a length past the end returns the whole text.
        const qint64 n = integerArgument(argv[1], FromLeft ? "LEFT" : "RIGHT");
        if (n < 0)
            fail(QStringLiteral("%1 işlevine geçersiz uzunluk verildi: %2").arg(QLatin1String(FromLeft ? "LEFT" : "RIGHT")).arg(n));
        const QString s = textOf(argv[0]);
        resultText(ctx, FromLeft ? s.left(n) : s.right(n));
    });
}


// ---- the server's collation -----------------------------------------------------------

// Sort weight of a character, case folded the Turkish way. Letters of the Turkish alphabet
// (with q, w, x) follow one another, each letter's variants (ç after c, ı before i, â after
// a) between it and the next; other characters keep their folded code point, below the
// letters when they are ASCII and above them otherwise.
class CollationWeights
{
public:
    CollationWeights()
    {
        // Each alphabet letter gets 0x1000 plus its position: a 0x1000, â 0x1001, b 0x1002, c
        // 0x1003, ç 0x1004, and so on. Every code point below tableSize is then folded and looked
        // up once, so weighing Latin text is a table read.
        const char16_t *alphabet = u"aâbcçdefgğhıiîjklmnoöpqrsştuüûvwxyz";
        QHash<char16_t, quint32> letters;
        for (int i = 0; alphabet[i]; ++i)
            letters.insert(alphabet[i], 0x1000 + quint32(i));
        for (char32_t c = 0; c < tableSize; ++c) {
            const char32_t f = fold(c);
            // A folded code point that is not one of the letters keeps its own value when it is
            // below 0x80, as digits and punctuation do. Otherwise it becomes 0x2000 plus itself,
            // which is above every letter.
            m_table[c] = letters.value(char16_t(f), f < 0x80 ? quint32(f) : 0x2000 + quint32(f));
        }
    }
    quint32 operator()(char32_t c) const
    {
        if (c < tableSize)
            return m_table[c];
        // Past the table the weight is computed on each call. It is never a letter weight, since
        // 0x2000 plus anything lies above 0x1022, the weight of z.
        return 0x2000 + quint32(fold(c));
    }

private:
    // 0x250 covers ASCII, Latin-1 and Latin Extended-A and -B, which hold every character of the
    // alphabet string.
    static constexpr char32_t tableSize = 0x250;
    static char32_t fold(char32_t c)
    {
        if (c == u'I')
            return u'ı';
        if (c == u'İ')
            return u'i';
        return QChar::toLower(c);
    }
    quint32 m_table[tableSize];
};

const CollationWeights &collationWeights()
{
    // The table is built on the first call. C++ initialises function-local statics thread-safely,
    // so all connections share one table.
    static const CollationWeights weights;
    return weights;
}

// One code point of UTF-8 text; a malformed byte stands for itself.
char32_t nextCodePoint(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    // The lead byte decides the length: 0xC0 to 0xDF takes one continuation byte, 0xE0 to 0xEF
    // two, and 0xF0 or above three.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // Example: ç is 0xC3 0xA7. The mask 0x1F gives 0x03, and then (0x03 << 6) | 0x27 gives 0xE7.
    char32_t c = b & (0x3F >> extra);
    // A lone continuation byte (0x80 to 0xBF), or a sequence cut short by the end, returns the
    // lead byte itself and advances by that one byte.
    if (extra == 0 || end - p < extra)
        return b;
    for (; extra > 0; --extra)
        c = (c << 6) | (*p++ & 0x3F);
    return c;
}

const unsigned char *withoutTrailingBlanks(const unsigned char *begin, const unsigned char *end)
{
    // Only spaces are trimmed, not tabs, so "abc  " equals "abc".
    while (end > begin && end[-1] == ' ')
        --end;
    return end;
}

int compareServerCollation(void *, int n1, const void *s1, int n2, const void *s2)
{
    const CollationWeights &weight = collationWeights();
    auto a = static_cast<const unsigned char *>(s1), b = static_cast<const unsigned char *>(s2);
    const unsigned char *aEnd = withoutTrailingBlanks(a, a + n1), *bEnd = withoutTrailingBlanks(b, b + n2);
    while (a < aEnd && b < bEnd) {
        // Identical ASCII bytes always have equal weights, so they are skipped without being
        // decoded.
        if (*a == *b && *a < 0x80) {
            ++a;
            ++b;
            continue;
        }
        const quint32 wa = weight(nextCodePoint(a, aEnd)), wb = weight(nextCodePoint(b, bEnd));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // When one text is a prefix of the other once trailing blanks are gone, the longer one sorts
    // last: "ab" comes before "abc".
    return a < aEnd ? 1 : b < bEnd ? -1 : 0;
}

// A LIKE pattern in T-SQL's syntax, compiled to weights: % any text, _ one character,
// [abc] [a-c] [^x] one character of (or not of) a class; the escape character makes the
// next one literal. A '[' without its ']' is a literal.
struct LikePattern {
    enum Kind { Any, One, Literal, Class };
    struct Item {
        Kind kind = Literal;
        quint32 weight = 0;
        bool negated = false;
        // Inclusive pairs of weights. A single member is stored as a pair of equal weights.
        QList<QPair<quint32, quint32>> ranges;
    };
    static Item item(Kind kind, quint32 weight = 0)
    {
        Item i;
        i.kind = kind;
        i.weight = weight;
        return i;
    }
    QList<Item> items;

    // A text's weights, on the stack for the usual lengths (LIKE runs once per row).
    using Weights = QVarLengthArray<quint32, 256>;
    // out is cleared and reserved to the byte count, which is an upper bound on the number of code
    // points.
    static void weights(const unsigned char *p, const unsigned char *end, Weights &out)
    {
        const CollationWeights &weight = collationWeights();
        out.clear();
        out.reserve(end - p);
        while (p < end)
            out.append(weight(nextCodePoint(p, end)));
    }

    // Syntax characters are recognised by weight, so they are matched after case folding. The
    // escape is a weight as well.
    LikePattern(const Weights &p, std::optional<quint32> escape)
    {
        const quint32 percent = collationWeights()(u'%'), underscore = collationWeights()(u'_');
        const quint32 open = collationWeights()(u'['), close = collationWeights()(u']');
        const quint32 caret = collationWeights()(u'^'), dash = collationWeights()(u'-');
        for (qsizetype i = 0; i < p.size(); ++i) {
            const quint32 w = p[i];
            // An escape in the last position has nothing to protect, so it falls through and is
            // read as an ordinary pattern character.
            if (escape && w == *escape && i + 1 < p.size()) {
                items.append(item(Literal, p[++i]));
            } else if (w == percent) {
                // Consecutive % signs collapse into one Any item, so "a%%b" compiles to the same
                // items as "a%b".
                if (items.isEmpty() || items.last().kind != Any)
                    items.append(item(Any));
            } else if (w == underscore) {
                items.append(item(One));
            } else if (w == open && p.indexOf(close, i + 2) > i) {
                Item cls = item(Class);
                qsizetype j = i + 1;
                // ^ negates only if a ']' still follows at least two places after it. So "[^]" is
                // a class holding '^' alone.
                if (p[j] == caret && p.indexOf(close, j + 2) > j) {
                    cls.negated = true;
                    ++j;
                }
                // A ']' right after the opening belongs to the class.
                const qsizetype end = p.indexOf(close, j + 1);
                for (qsizetype k = j; k < end; ++k) {
                    // A dash between two members forms a range of weights, so [c-d] also takes ç
                    // and [a-c] takes â and b. A dash placed first or last is an ordinary member.
                    if (k + 2 < end && p[k + 1] == dash) {
                        cls.ranges.append({p[k], p[k + 2]});
                        k += 2;
                    } else {
                        cls.ranges.append({p[k], p[k]});
                    }
                }
                items.append(cls);
                // Moves the pattern position to the class's ']', so the loop continues after it.
                i = end;
            } else {
                items.append(item(Literal, w));
            }
        }
    }

    // Any never matches a single character here, because matches handles Any items before it calls
    // this.
    static bool matchesOne(const Item &item, quint32 c)
    {
        switch (item.kind) {
        case One: return true;
        case Literal: return item.weight == c;
        case Class: {
            bool in = false;
            for (const auto &[low, high] : item.ranges)
                in = in || (c >= low && c <= high);
            // For [^...] the test is flipped, so a weight outside every range matches a negated
            // class.
            return in != item.negated;
        }
        case Any: break;
        }
        return false;
    }

    // The classic wildcard walk: on a mismatch, let the last % take one character more.
    bool matches(const Weights &text) const
    {
        // Example: "%ab" against "aab". Any records starP 0 and starT 0, a matches a, and then a
        // fails against b. The walk backs up to starT 1, after which a and b match and every item
        // is used.
        qsizetype t = 0, p = 0, starP = -1, starT = 0;
        while (t < text.size()) {
            if (p < items.size() && items[p].kind == Any) {
                starP = p++;
                starT = t;
            } else if (p < items.size() && matchesOne(items[p], text[t])) {
                ++p;
                ++t;
            } else if (starP >= 0) {
                p = starP + 1;
                t = ++starT;
            } else {
                return false;
            }
        }
        // Trailing % items match empty text, so "ab%" matches "ab".
        while (p < items.size() && items[p].kind == Any)
            ++p;
        return p == items.size();
    }
};

const unsigned char *textBytes(sqlite3_value *v, int *size)
{
    // The text is fetched before the byte count, so the count measures the UTF-8 form that was
    // just produced.
    const auto *p = sqlite3_value_text(v);
    *size = sqlite3_value_bytes(v);
    return p;
}

// like(pattern, text[, escape]), the function behind "text LIKE pattern [ESCAPE e]".
void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        // Any NULL operand gives NULL, including a NULL escape.
        if (isNull(argv[0]) || isNull(argv[1]) || (argc == 3 && isNull(argv[2])))
            return sqlite3_result_null(ctx);
        std::optional<quint32> escape;
        if (argc == 3) {
            const QString e = textOf(argv[2]);
            // The escape must be a single UTF-16 code unit. The pattern compares its weight, not
            // the character itself.
            if (e.size() != 1)
                fail(QStringLiteral("LIKE: ESCAPE tek bir karakter olmalı: '%1'").arg(e));
            escape = collationWeights()(e.at(0).unicode());
        }
        // A pattern that stays the same for the statement is compiled once.
        auto *pattern = static_cast<LikePattern *>(sqlite3_get_auxdata(ctx, 0));
        // Auxdata slot 0 is tied to argument 0, so SQLite keeps the compiled pattern while that
        // argument stays the same and discards it otherwise.
        if (!pattern) {
            int n = 0;
            const unsigned char *p = textBytes(argv[0], &n);
            LikePattern::Weights w;
            LikePattern::weights(p, p + n, w);
            pattern = new LikePattern(w, escape);
            sqlite3_set_auxdata(ctx, 0, pattern, [](void *d) { delete static_cast<LikePattern *>(d); });
            // After set_auxdata, SQLite may already have destroyed the object (it does so when it
            // cannot allocate), so the pointer is read back instead of reused.
            pattern = static_cast<LikePattern *>(sqlite3_get_auxdata(ctx, 0));
            if (!pattern)
                fail(QStringLiteral("LIKE: bellek yetmedi"));
        }
        int n = 0;
        const unsigned char *t = textBytes(argv[1], &n);
        LikePattern::Weights text;
        LikePattern::weights(t, t + n, text);
        sqlite3_result_int(ctx, pattern->matches(text) ? 1 : 0);
    });
}

// ---- + as SQL Server decides it at run time -------------------------------------------

// A value in the form every date-time is stored in, which is how a date reaches "+".
std::optional<SqlDateTime> storedDateTime(sqlite3_value *v)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
    // The 23-byte check turns most texts away before the regular expression runs. Only the exact
    // stored form counts: '2024-01-01' + 1 is treated as text plus a number and fails to convert.
    if (sqlite3_value_type(v) != SQLITE_TEXT || sqlite3_value_bytes(v) != 23)
        return {};
    const QString text = textOf(v);
    if (!form.match(text).hasMatch())
        return {};
    return parseDateTime(text, false);
}

bool isNumber(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT;
}

// Text to the type of the number it is added to, as SQL Server converts it: an int takes
// only an integer text.
// text + sign * number, or number - text when textSubtracted.
void resultTextPlusNumber(sqlite3_context *ctx, sqlite3_value *text, sqlite3_value *number, int sign = 1,
                          bool textSubtracted = false)
{
    // Example: '12' + 3 gives the integer 15, and ' 1.5' + 2.0 gives 3.5. '1.5' + 3 fails, because
    // an integer operand accepts only integer text.
    const QString t = textOf(text).trimmed();
    bool ok = false;
    if (sqlite3_value_type(number) == SQLITE_INTEGER) {
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            fail(QStringLiteral("'%1' değeri int türüne çevrilemedi").arg(textOf(text)));
        const qint64 m = sqlite3_value_int64(number);
        return sqlite3_result_int64(ctx, textSubtracted ? m - n : n + sign * m);
    }
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok)
        fail(QStringLiteral("'%1' değeri float türüne çevrilemedi").arg(textOf(text)));
    const double m = sqlite3_value_double(number);
    sqlite3_result_double(ctx, textSubtracted ? m - d : d + sign * m);
}

// tsql_add(a, b): T-SQL's a + b for operands whose types only the values tell. Texts join;
// numbers add; a number and a text: the text is converted to the number's type (an error
// when it is not one); a date-time and a number: that many days (fractions are hours).
void fnAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        sqlite3_value *a = argv[0], *b = argv[1];
        if (isNull(a) || isNull(b))
            return sqlite3_result_null(ctx);
        if (sqlite3_value_type(a) == SQLITE_BLOB || sqlite3_value_type(b) == SQLITE_BLOB)
            fail(QStringLiteral("+ ikili veriyle kullanılamaz"));
        // Two integers stay an integer; if either is a float, the result is a double.
        if (isNumber(a) && isNumber(b)) {
            if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER)
                return sqlite3_result_int64(ctx, sqlite3_value_int64(a) + sqlite3_value_int64(b));
            return sqlite3_result_double(ctx, sqlite3_value_double(a) + sqlite3_value_double(b));
        }
        // Two texts join, so '12' + '3' is '123'.
        if (!isNumber(a) && !isNumber(b))
            return resultText(ctx, textOf(a) + textOf(b));
        sqlite3_value *text = isNumber(a) ? b : a;
        sqlite3_value *number = isNumber(a) ? a : b;
        if (const auto date = storedDateTime(text)) {
            const double days = sqlite3_value_double(number);
            // Example: '2024-01-01 00:00:00.000' + 1.25 gives '2024-01-02 06:00:00.000'. The day
            // fraction is rounded to the nearest millisecond, and the result must fall in years
            // 1753 to 9999.
            const qint64 total = totalMsecs(*date) + std::llround(days * double(msPerDay));
            const SqlDateTime sum = fromTotalMsecs(total);
            if (!sum.date.isValid() || sum.date.year() < 1753 || sum.date.year() > 9999)
                fail(QStringLiteral("+: sonuç tarih aralığının dışında"));
            return resultText(ctx, formatSqlDateTime(sum));
        }
        resultTextPlusNumber(ctx, text, number);
    });
}

// tsql_sub(a, b): T-SQL's a - b by the same rules; texts cannot be subtracted.
void fnSub(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        sqlite3_value *a = argv[0], *b = argv[1];
        if (isNull(a) || isNull(b))
            return sqlite3_result_null(ctx);
        if (isNumber(a) && isNumber(b)) {
            if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER)
                return sqlite3_result_int64(ctx, sqlite3_value_int64(a) - sqlite3_value_int64(b));
            return sqlite3_result_double(ctx, sqlite3_value_double(a) - sqlite3_value_double(b));
        }
        if (isNumber(b)) {
            // A stored date-time minus a number goes back that many days, so '2024-01-02
            // 06:00:00.000' - 1.25 is 1 January at midnight.
            if (const auto date = storedDateTime(a)) {
                const qint64 total = totalMsecs(*date) - std::llround(sqlite3_value_double(b) * double(msPerDay));
                const SqlDateTime difference = fromTotalMsecs(total);
                if (!difference.date.isValid() || difference.date.year() < 1753)
                    fail(QStringLiteral("-: sonuç tarih aralığının dışında"));
                return resultText(ctx, formatSqlDateTime(difference));
            }
            // Text minus a number, e.g. '10' - 3 gives 7.
            return resultTextPlusNumber(ctx, a, b, -1);
        }
        if (isNumber(a))
            return resultTextPlusNumber(ctx, b, a, -1, true);
        fail(QStringLiteral("- işleci metinlerle kullanılamaz: '%1' - '%2'").arg(textOf(a), textOf(b)));
    });
}

// tsql_datekey(x): a text that reads as a date or date-time in the stored form, so that
// '2026-12-13' meets that day's values as SQL Server's conversion to datetime would; any
// other value unchanged.
void fnDateKey(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const int n = sqlite3_value_bytes(argv[0]);
        // Only texts of 8 to 30 bytes are tried, the shortest being a compact '20261213'. Example:
        // '2026-12-13' becomes '2026-12-13 00:00:00.000'.
        if (n >= 8 && n <= 30) {
            if (const auto d = parseDateTime(textOf(argv[0]), false))
                return resultText(ctx, formatSqlDateTime(*d));
        }
    }
    // Numbers, NULLs and texts that do not parse come back as they were.
    sqlite3_result_value(ctx, argv[0]);
}

} // namespace

std::optional<SqlDateTime> parseSqlDateTime(const QString &text)
{
    // Reads local forms day-first, like every date text the functions take without a style.
    return parseDateTime(text, false);
}

SqlDateTime sqlDateTimeFromDays(double days)
{
    // Example: 1.5 gives 1900-01-02 12:00. For -0.25 the floor is -1 and the fraction is 0.75,
    // giving 1899-12-31 18:00.
    const double whole = std::floor(days);
    qint64 ms = std::llround((days - whole) * double(msPerDay));
    QDate date = QDate(1900, 1, 1).addDays(qint64(whole));
    // Rounding the fraction can reach a whole day, e.g. 0.9999999999 rounds to 86400000 ms. That
    // carries into the next day at 0 ms.
    if (ms >= msPerDay) {
        date = date.addDays(1);
        ms -= msPerDay;
    }
    return {date, ms};
}

QString formatSqlDateTime(const SqlDateTime &v)
{
    const qint64 ms = v.msecs;
    // Example: a msecs value of 45296789 prints as 12:34:56.789.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", v.date.year(), v.date.month(), v.date.day(),
                             int(ms / 3600000), int(ms / 60000 % 60), int(ms / 1000 % 60), int(ms % 1000));
}

// The folding, character by character: the Turkish letters and the ERP's Latin-1
// look-alikes (code page 1254 bytes read as 1252) become their plain Latin letter —
// Ş ş Þ þ -> s, Ç ç -> c, Ğ ğ Ð ð -> g, Ü ü Û û -> u, Ö ö -> o, İ I ı Ý ý Î î -> i,
// Â â -> a; a combining dot above (the decomposed İ) is dropped; every other character
// is lower-cased by Unicode's rules.
QString foldForComparison(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'Ş': case u'ş': case u'Þ': case u'þ': out += u's'; break;
        case u'Ç': case u'ç': out += u'c'; break;
        case u'Ğ': case u'ğ': case u'Ð': case u'ð': out += u'g'; break;
        case u'Ü': case u'ü': case u'Û': case u'û': out += u'u'; break;
        case u'Ö': case u'ö': out += u'o'; break;
        case u'İ': case u'I': case u'ı': case u'Ý': case u'ý': case u'Î': case u'î': out += u'i'; break;
        case u'Â': case u'â': out += u'a'; break;
        case 0x0307: break;
        default: out += c.toLower(); break;
        }
    }
    return out;
}

// e-Fatura and e-Arşiv numbers: a 3-letter series, the 4-digit year and a 9-digit
// sequence, 16 characters (trailing blanks of a CHAR column ignored, as LEN does).
bool isElectronicDocumentNumber(const QString &number)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{3}[0-9]{4}[0-9]{9}$"));
    QString n = number;
    while (n.endsWith(u' '))
        n.chop(1);
    // Example: "ABC2024000000123 " matches once its trailing blank has been chopped.
    return pattern.match(n).hasMatch();
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The Qt SQLite driver exposes its connection as a QVariant of type "sqlite3*". Any other
    // driver, or a handle that is null, is refused with DbError.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("Gömülü veritabanı bağlantısı SQLite değil."));
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    if (!h)
        throw DbError(QStringLiteral("Gömülü veritabanı bağlantısı açık değil."));
    return h;
}

void registerCompatFunctions(sqlite3 *db)
{
    using Function = void (*)(sqlite3_context *, int, sqlite3_value **);
    struct Definition {
        const char *name;
        int arguments;
        bool deterministic;
        Function function;
    };
    // ISNULL, LEFT and RIGHT arrive renamed by the rewrite (IFNULL is SQLite's own). The
    // client passes af_EngChange and af_EBelge a second argument that changes nothing.
    static const Definition definitions[] = {
        {"GETDATE", 0, false, fnGetDate},
        {"DATEADD", 3, true, fnDateAdd},
        {"DATEDIFF", 3, true, fnDateDiff},
        {"CONVERT", 2, true, fnConvert},
        {"CONVERT", 3, true, fnConvert},
        {"af_EngChange", 1, true, fnEngChange},
        {"af_EngChange", 2, true, fnEngChange},
        {"af_EBelge", 1, true, fnEBelge},
        {"af_EBelge", 2, true, fnEBelge},
        {"tsql_left", 2, true, fnSide<true>},
        {"tsql_right", 2, true, fnSide<false>},
        {"tsql_add", 2, true, fnAdd},
        {"tsql_sub", 2, true, fnSub},
        {"tsql_datekey", 1, true, fnDateKey},
        {"like", 2, true, fnLike},
        {"like", 3, true, fnLike},
    };
    // Each entry is registered for its exact argument count, so CONVERT with two arguments and
    // with three are separate registrations that share one callback.
    for (const Definition &d : definitions) {
        int flags = SQLITE_UTF8;
#ifdef SQLITE_INNOCUOUS
        // Added only when the SQLite header in use defines the flag.
        flags |= SQLITE_INNOCUOUS;
#endif
        // Deterministic functions may be used in indexes and let SQLite reuse results within a
        // statement. GETDATE is left out, so it is read again on each call.
        if (d.deterministic)
            flags |= SQLITE_DETERMINISTIC;
        const int rc = sqlite3_create_function_v2(db, d.name, d.arguments, flags, nullptr, d.function, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw DbError(QStringLiteral("%1 işlevi kaydedilemedi: %2").arg(QLatin1String(d.name), QString::fromUtf8(sqlite3_errstr(rc))));
    }
    // Registering under the name NOCASE replaces SQLite's own NOCASE on this handle. If any step
    // fails, DbError is thrown, and whatever was registered before that stays registered.
    const int rc = sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, compareServerCollation, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("NOCASE karşılaştırması kaydedilemedi: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
}
