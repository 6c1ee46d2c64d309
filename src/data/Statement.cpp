#include "Statement.h"
#include "Connection.h"
#include "DbError.h"
#include "SqlText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QString key(const QString &name)
{
    return name.toLower();
}

QString withoutAt(const QString &name)
{
    return name.startsWith(QLatin1Char('@')) ? name.mid(1) : name;
}

void requireOpen(const Connection &c)
{
    if (!c.isOpen())
        throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    // Outside a transaction every statement is its own; a transaction checked at its start.
    if (!c.inTransaction())
        c.requireSameFile();
}

// The ODBC statement handle of a prepared query on SQL Server (QODBC).
SQLHANDLE statementHandle(QSqlQuery &q)
{
    const QVariant handle = q.driver() ? q.result()->handle() : QVariant();
    if (!handle.isValid())
        return nullptr;
    return *static_cast<SQLHANDLE *const *>(handle.data());
}

// SQL Server statements get their timeout on the ODBC statement handle.
void applyTimeout(QSqlQuery &q, int seconds)
{
    if (seconds <= 0)
        return;
    if (SQLHANDLE stmt = statementHandle(q))
        SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
}

ResultSet readAll(QSqlQuery &q)
{
    ResultSet rs;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        rs.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rs.rows << row;
    }
    if (q.lastError().isValid())
        throw DbError(sqlErrorText(q.lastError()));
    return rs;
}

// Replaces the :name placeholders by '?' and answers the names in order of occurrence.
QString positional(const QString &sql, QStringList *names)
{
    QString out;
    qsizetype from = 0;
    for (const Placeholder &p : placeholders(sql)) {
        out += QStringView(sql).mid(from, p.position - from);
        out += QLatin1Char('?');
        *names << p.name;
        from = p.position + p.length;
    }
    out += QStringView(sql).mid(from);
    return out;
}

} // namespace

namespace {

// The embedded database's own forms read digit by digit: QDateTime::fromString costs tens of
// microseconds a call, which a list of 20,000 dated rows feels. Invalid: not one of them.
QDateTime fastDateTime(QStringView t)
{
    const auto digits = [&](qsizetype from, qsizetype n, int *out) {
        int v = 0;
        for (qsizetype i = from; i < from + n; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c - u'0');
        }
        *out = v;
        return true;
    };
    const qsizetype n = t.size();
    if ((n != 10 && n != 16 && n != 19 && n != 23) || t[4] != u'-' || t[7] != u'-')
        return {};
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    if (!digits(0, 4, &y) || !digits(5, 2, &mo) || !digits(8, 2, &d))
        return {};
    if (n > 10) {
        // "T" only with the seconds, as the formats below have it.
        if ((t[10] != u' ' && (t[10] != u'T' || n == 16)) || t[13] != u':' || !digits(11, 2, &h) || !digits(14, 2, &mi))
            return {};
        if (n > 16 && (t[16] != u':' || !digits(17, 2, &s)))
            return {};
        if (n > 19 && (t[19] != u'.' || !digits(20, 3, &ms)))
            return {};
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s, ms);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace

QDateTime dateTimeFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (const QDateTime d = fastDateTime(t); d.isValid())
        return d;
    for (const char *format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                               "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

QString nonNullText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

namespace {

// A variant that holds a null QString is not a null variant, yet Qt's SQL drivers bind it as NULL.
QVariant boundValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && !value.isNull())
        return QVariant(nonNullText(value.toString()));
    return value;
}

} // namespace

QVariant embeddedValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.isNull() ? QVariant() : QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    case QMetaType::QDate:
        return value.isNull() ? QVariant() : QVariant(value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000")));
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    default:
        return value;
    }
}

// ---- Rows -------------------------------------------------------------------------------

void Rows::setResult(ResultSet result)
{
    m_result = std::move(result);
    m_index.clear();
    for (int i = 0; i < m_result.columns.size(); ++i) {
        const QString k = key(m_result.columns[i]);
        if (!m_index.contains(k))
            m_index.insert(k, i);
    }
    m_row = 0;
}

void Rows::clearResult()
{
    setResult({});
}

int Rows::columnIndex(const QString &column) const
{
    const auto it = m_index.constFind(key(column));
    if (it == m_index.constEnd())
        throw DbError(QStringLiteral("%1: Alan bulunamadı.").arg(column));
    return *it;
}

bool Rows::hasColumn(const QString &column) const
{
    return m_index.contains(key(column));
}

QVariant Rows::value(const QString &column) const
{
    const int c = columnIndex(column);
    if (eof())
        throw DbError(QStringLiteral("%1: Okunacak kayıt yok.").arg(column));
    return m_result.rows[m_row][c];
}

bool Rows::isNull(const QString &column) const
{
    return value(column).isNull();
}

QString Rows::text(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return v.toString();
}

qint64 Rows::bigInteger(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return 0;
    bool ok = false;
    qint64 n = v.toLongLong(&ok);
    if (!ok) {
        const double d = v.toDouble(&ok);
        n = qint64(d);
    }
    if (!ok)
        throw DbError(QStringLiteral("%1: '%2' bir tamsayı değil.").arg(column, v.toString()));
    return n;
}

int Rows::integer(const QString &column) const
{
    return int(bigInteger(column));
}

double Rows::number(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw DbError(QStringLiteral("%1: '%2' bir sayı değil.").arg(column, v.toString()));
    return d;
}

bool Rows::boolean(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return d != 0;
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw DbError(QStringLiteral("%1: '%2' bir mantıksal değer değil.").arg(column, t));
}

QDateTime Rows::dateTime(const QString &column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString t = v.toString().trimmed();
    const QDateTime d = dateTimeFromText(t);
    if (d.isValid())
        return d;
    throw DbError(QStringLiteral("%1: '%2' bir tarih değil.").arg(column, t));
}

// ---- Statement --------------------------------------------------------------------------

Statement::Statement(Connection &connection, const QString &sql) : m_connection(connection), m_sql(sql) {}

void Statement::setSql(const QString &sql)
{
    m_sql = sql;
    m_bound.clear();
    clearResult();
}

void Statement::add(const QString &line)
{
    m_sql = m_sql.isEmpty() ? line : m_sql + QLatin1Char('\n') + line;
}

Statement &Statement::bind(const QString &name, const QVariant &value)
{
    const QString wanted = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    for (const QString &n : placeholderNames(m_sql)) {
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) {
            m_bound.insert(key(n), boundValue(value));
            return *this;
        }
    }
    throw DbError(QStringLiteral("Parametre bulunamadı: %1").arg(wanted));
}

Statement &Statement::open()
{
    run();
    return *this;
}

int Statement::exec()
{
    return run();
}

QVariant Statement::output(const QString &name) const
{
    return m_outputs.value(key(withoutAt(name)));
}

int Statement::run()
{
    requireOpen(m_connection);
    const LockWaitScope lockWait(m_connection);
    clearResult();
    m_outputs.clear();
    for (const QString &n : placeholderNames(m_sql))
        if (!m_bound.contains(key(n)))
            throw DbError(QStringLiteral("Parametre değeri verilmedi: %1").arg(n));

    QSqlDatabase db = m_connection.database();
    const bool embedded = m_connection.isEmbedded();
    EmbeddedEngine *engine = embedded ? embeddedEngine() : nullptr;

    if (engine) {
        engine->statementRunning(m_connection);
        if (const auto call = engine->parseExec(m_sql)) {
            QList<ProcedureArgument> args;
            for (const ExecArgument &a : call->arguments) {
                const QVariant v = a.placeholder.isEmpty() ? a.literal : m_bound.value(key(a.placeholder));
                args.append({withoutAt(a.parameter), embeddedValue(v), a.output});
            }
            ProcedureOutcome outcome = engine->callProcedure(m_connection, call->procedure, args);
            if (outcome.result)
                setResult(std::move(*outcome.result));
            for (auto it = outcome.outputs.cbegin(); it != outcome.outputs.cend(); ++it)
                m_outputs.insert(key(it.key()), it.value());
            return outcome.rowsAffected;
        }
    }

    const QStringList texts = engine ? engine->rewrite(m_sql) : QStringList{m_sql};
    int affected = -1;
    for (const QString &text : texts) {
        QStringList names;
        const QString sql = positional(text, &names);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw DbError(sqlErrorText(q.lastError()));
        if (!embedded)
            applyTimeout(q, m_timeout);
        for (const QString &n : names) {
            const QVariant v = m_bound.value(key(n));
            q.addBindValue(embedded ? embeddedValue(v) : v);
        }
        if (!q.exec())
            throw isWriteStatement(text) ? DbError::ofWrite(q.lastError()) : DbError(sqlErrorText(q.lastError()));
        // A procedure on SQL Server may report row counts before its result set.
        while (!q.isSelect() && q.nextResult()) {
        }
        if (q.isSelect())
            setResult(readAll(q));
        affected = q.numRowsAffected();
    }
    return affected;
}

// ---- StoredProcedure --------------------------------------------------------------------

StoredProcedure::StoredProcedure(Connection &connection, const QString &name) : m_connection(connection), m_name(name) {}

StoredProcedure &StoredProcedure::input(const QString &name, Type type, const QVariant &value)
{
    m_params.append({name, type, boundValue(value), false});
    return *this;
}

StoredProcedure &StoredProcedure::output(const QString &name, Type type, int size)
{
    m_params.append({name, type, QVariant(), true, size > 0 ? size : 0});
    return *this;
}

// Qt's ODBC driver binds a text output with column size 0, which FreeTDS declares as a
// one-character parameter: the value comes back cut. So the parameters are bound here,
// each with its declared size.
StoredProcedure::Binding StoredProcedure::bindingOf(const Param &p)
{
    static_assert(sizeof(SQLWCHAR) == 2, "texts are bound as UTF-16");
    Binding b;
    b.direction = p.output ? SQL_PARAM_OUTPUT : SQL_PARAM_INPUT;
    switch (p.type) {
    case Type::Text: {
        const qint64 length = p.output ? (p.size > 0 ? p.size : defaultTextSize) : p.value.toString().size();
        b.cType = SQL_C_WCHAR;
        b.sqlType = SQL_WVARCHAR;
        b.columnSize = quint64(std::max<qint64>(length, 1));
        b.bufferBytes = (qint64(b.columnSize) + 1) * qint64(sizeof(SQLWCHAR));
        break;
    }
    case Type::Integer:
        b.cType = SQL_C_SLONG;
        b.sqlType = SQL_INTEGER;
        b.bufferBytes = sizeof(SQLINTEGER);
        break;
    case Type::Boolean:
        b.cType = SQL_C_BIT;
        b.sqlType = SQL_BIT;
        b.bufferBytes = sizeof(SQLCHAR);
        break;
    case Type::Float:
        b.cType = SQL_C_DOUBLE;
        b.sqlType = SQL_DOUBLE;
        b.bufferBytes = sizeof(SQLDOUBLE);
        break;
    case Type::DateTime:
        b.cType = SQL_C_TYPE_TIMESTAMP;
        b.sqlType = SQL_TYPE_TIMESTAMP;
        b.columnSize = 23;
        b.decimalDigits = 3;
        b.bufferBytes = sizeof(SQL_TIMESTAMP_STRUCT);
        break;
    }
    return b;
}

QList<StoredProcedure::Binding> StoredProcedure::bindings() const
{
    QList<Binding> out;
    for (const Param &p : m_params)
        out << bindingOf(p);
    return out;
}

QVariant StoredProcedure::outputValue(const QString &name) const
{
    const QString k = key(withoutAt(name));
    if (!m_outputs.contains(k))
        throw DbError(QStringLiteral("Çıkış parametresi bulunamadı: %1").arg(name));
    return m_outputs.value(k);
}

void StoredProcedure::exec()
{
    requireOpen(m_connection);
    const LockWaitScope lockWait(m_connection);
    clearResult();
    m_outputs.clear();

    if (m_connection.isEmbedded()) {
        EmbeddedEngine *engine = embeddedEngine();
        if (!engine)
            throw DbError(QStringLiteral("Saklı yordam bulunamadı: %1").arg(m_name));
        engine->statementRunning(m_connection);
        QList<ProcedureArgument> args;
        for (const Param &p : m_params)
            args.append({withoutAt(p.name), embeddedValue(p.value), p.output});
        ProcedureOutcome outcome = engine->callProcedure(m_connection, m_name, args);
        if (outcome.result)
            setResult(std::move(*outcome.result));
        for (const Param &p : m_params)
            if (p.output)
                m_outputs.insert(key(withoutAt(p.name)), outcome.outputs.value(withoutAt(p.name)));
        return;
    }

    QStringList marks;
    for (int i = 0; i < m_params.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(m_connection.database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("{CALL %1(%2)}").arg(m_name, marks.join(QLatin1Char(',')))))
        throw DbError(sqlErrorText(q.lastError()));
    applyTimeout(q, 90);
    SQLHANDLE stmt = statementHandle(q);
    if (!stmt)
        throw DbError(QStringLiteral("Saklı yordam çağrısı hazırlanamadı: %1").arg(m_name));

    // The buffers stay put until the outputs are read, after the last result.
    QList<QByteArray> buffers(m_params.size());
    std::vector<SQLLEN> indicators(m_params.size(), 0);
    for (int i = 0; i < m_params.size(); ++i) {
        const Param &p = m_params[i];
        const Binding b = bindingOf(p);
        QByteArray &data = buffers[i];
        data = QByteArray(b.bufferBytes, '\0');
        SQLLEN &indicator = indicators[i];
        if (!p.output && p.value.isNull()) {
            indicator = SQL_NULL_DATA;
        } else if (!p.output) {
            switch (p.type) {
            case Type::Text: {
                const QString text = p.value.toString();
                memcpy(data.data(), text.utf16(), size_t(text.size()) * sizeof(SQLWCHAR));
                indicator = SQLLEN(text.size() * sizeof(SQLWCHAR));
                break;
            }
            case Type::Integer: {
                const SQLINTEGER v = p.value.toInt();
                memcpy(data.data(), &v, sizeof v);
                break;
            }
            case Type::Boolean:
                data[0] = p.value.toBool() ? 1 : 0;
                break;
            case Type::Float: {
                const SQLDOUBLE v = p.value.toDouble();
                memcpy(data.data(), &v, sizeof v);
                break;
            }
            case Type::DateTime: {
                const QDateTime d = p.value.toDateTime();
                SQL_TIMESTAMP_STRUCT ts{};
                ts.year = SQLSMALLINT(d.date().year());
                ts.month = SQLUSMALLINT(d.date().month());
                ts.day = SQLUSMALLINT(d.date().day());
                ts.hour = SQLUSMALLINT(d.time().hour());
                ts.minute = SQLUSMALLINT(d.time().minute());
                ts.second = SQLUSMALLINT(d.time().second());
                ts.fraction = SQLUINTEGER(d.time().msec()) * 1000000u;
                memcpy(data.data(), &ts, sizeof ts);
                break;
            }
            }
        }
        const SQLRETURN r = SQLBindParameter(stmt, SQLUSMALLINT(i + 1), SQLSMALLINT(b.direction), SQLSMALLINT(b.cType),
                                             SQLSMALLINT(b.sqlType), SQLULEN(b.columnSize), SQLSMALLINT(b.decimalDigits),
                                             data.data(), SQLLEN(b.bufferBytes), &indicator);
        if (!SQL_SUCCEEDED(r))
            throw DbError(QStringLiteral("%1 yordamının %2 parametresi bağlanamadı.").arg(m_name, p.name));
    }
    if (!q.exec())
        throw DbError(sqlErrorText(q.lastError()));
    while (!q.isSelect() && q.nextResult()) {
    }
    if (q.isSelect())
        setResult(readAll(q));
    while (q.nextResult()) {
    }
    for (int i = 0; i < m_params.size(); ++i) {
        const Param &p = m_params[i];
        if (!p.output)
            continue;
        const QByteArray &data = buffers[i];
        const SQLLEN indicator = indicators[i];
        QVariant v;
        if (indicator != SQL_NULL_DATA) {
            switch (p.type) {
            case Type::Text: {
                const auto *chars = reinterpret_cast<const char16_t *>(data.constData());
                const qsizetype room = data.size() / qsizetype(sizeof(SQLWCHAR)) - 1;
                qsizetype length = indicator == SQL_NO_TOTAL ? room : std::min<qsizetype>(indicator / SQLLEN(sizeof(SQLWCHAR)), room);
                length = std::max<qsizetype>(length, 0);
                v = QString::fromUtf16(chars, length);
                if (const qsizetype nul = v.toString().indexOf(QChar(0)); nul >= 0)
                    v = v.toString().left(nul);
                break;
            }
            case Type::Integer: {
                SQLINTEGER n = 0;
                memcpy(&n, data.constData(), sizeof n);
                v = int(n);
                break;
            }
            case Type::Boolean:
                v = data.at(0) != 0;
                break;
            case Type::Float: {
                SQLDOUBLE d = 0;
                memcpy(&d, data.constData(), sizeof d);
                v = double(d);
                break;
            }
            case Type::DateTime: {
                SQL_TIMESTAMP_STRUCT ts{};
                memcpy(&ts, data.constData(), sizeof ts);
                v = QDateTime(QDate(ts.year, ts.month, ts.day), QTime(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000u)));
                break;
            }
            }
        }
        m_outputs.insert(key(withoutAt(p.name)), v);
    }
}
