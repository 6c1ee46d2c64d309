#include "ProcedureRegistry.h"
#include "CompatFunctions.h"
#include "Connection.h"
#include "DbError.h"
#include "Statement.h"

#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct Registry {
    QMutex mutex;
    QHash<QString, std::shared_ptr<const ProcedureDefinition>> byName; // keyed lower-case
};

Registry &registry()
{
    static Registry r;
    return r;
}

std::shared_ptr<const ProcedureDefinition> find(const QString &name)
{
    QMutexLocker lock(&registry().mutex);
    return registry().byName.value(name.toLower());
}

QString at(const QString &name)
{
    return QLatin1Char('@') + name;
}

QString withoutAt(const QString &name)
{
    return name.startsWith(u'@') ? name.mid(1) : name;
}

qsizetype parameterIndex(const ProcedureDefinition &d, const QString &name)
{
    const QString wanted = withoutAt(name);
    for (qsizetype i = 0; i < d.parameters.size(); ++i)
        if (d.parameters[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString typeName(ProcedureParameter::Type t)
{
    switch (t) {
    case ProcedureParameter::Type::Text: return QStringLiteral("metin");
    case ProcedureParameter::Type::Integer: return QStringLiteral("tamsayı");
    case ProcedureParameter::Type::Boolean: return QStringLiteral("mantıksal");
    case ProcedureParameter::Type::Float: return QStringLiteral("sayı");
    case ProcedureParameter::Type::DateTime: return QStringLiteral("tarih");
    }
    return {};
}

bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// A value in the declared type, as SQL Server converts an argument to its parameter.
QVariant toDeclaredType(const QVariant &v, const ProcedureParameter &p, const QString &procedure)
{
    if (v.isNull())
        return QVariant();
    auto refuse = [&]() -> QVariant {
        throw DbError(QStringLiteral("%1 yordamının %2 parametresine verilen '%3' değeri %4 türüne çevrilemedi.")
                          .arg(procedure, at(p.name), v.toString(), typeName(p.type)));
    };
    bool ok = false;
    switch (p.type) {
    case ProcedureParameter::Type::Text:
        return QVariant(v.toString());
    case ProcedureParameter::Type::Integer: {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return QVariant(qlonglong(std::trunc(v.toDouble())));
        const qlonglong n = isNumeric(v) ? v.toLongLong(&ok) : v.toString().trimmed().toLongLong(&ok);
        return ok ? QVariant(n) : refuse();
    }
    case ProcedureParameter::Type::Boolean: {
        if (isNumeric(v))
            return QVariant(v.toDouble() != 0);
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return QVariant(false);
        const double d = t.toDouble(&ok);
        return ok ? QVariant(d != 0) : refuse();
    }
    case ProcedureParameter::Type::Float: {
        const double d = isNumeric(v) ? v.toDouble(&ok) : v.toString().trimmed().toDouble(&ok);
        return ok ? QVariant(d) : refuse();
    }
    case ProcedureParameter::Type::DateTime: {
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(formatSqlDateTime({v.toDateTime().date(), v.toDateTime().time().msecsSinceStartOfDay()}));
        if (v.typeId() == QMetaType::QDate)
            return QVariant(formatSqlDateTime({v.toDate(), 0}));
        if (isNumeric(v))
            return QVariant(formatSqlDateTime(sqlDateTimeFromDays(v.toDouble())));
        const auto d = parseSqlDateTime(v.toString());
        return d ? QVariant(formatSqlDateTime(*d)) : refuse();
    }
    }
    return refuse();
}

} // namespace

// ---- ProcedureContext -----------------------------------------------------------------

ProcedureContext::ProcedureContext(Connection &connection, const ProcedureDefinition &definition, QList<QVariant> values)
    : m_connection(connection), m_definition(definition), m_values(std::move(values))
{
}

QString ProcedureContext::procedure() const
{
    return m_definition.name;
}

int ProcedureContext::indexOf(const QString &parameter) const
{
    const qsizetype i = parameterIndex(m_definition, parameter);
    if (i < 0)
        throw DbError(QStringLiteral("%1 yordamının %2 adlı bir parametresi yok.").arg(m_definition.name, at(withoutAt(parameter))));
    return int(i);
}

QVariant ProcedureContext::value(const QString &parameter) const
{
    return m_values.at(indexOf(parameter));
}

QString ProcedureContext::text(const QString &parameter) const
{
    const QVariant v = value(parameter);
    return v.isNull() ? QString() : v.toString();
}

qint64 ProcedureContext::integer(const QString &parameter) const
{
    const QVariant v = value(parameter);
    return v.isNull() ? 0 : v.toLongLong();
}

double ProcedureContext::number(const QString &parameter) const
{
    const QVariant v = value(parameter);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool ProcedureContext::boolean(const QString &parameter) const
{
    const QVariant v = value(parameter);
    return !v.isNull() && (v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() != 0);
}

QDateTime ProcedureContext::dateTime(const QString &parameter) const
{
    const QVariant v = value(parameter);
    if (v.isNull())
        return {};
    const auto d = parseSqlDateTime(v.toString());
    return d ? QDateTime(d->date, QTime::fromMSecsSinceStartOfDay(int(d->msecs))) : QDateTime();
}

void ProcedureContext::setOutput(const QString &parameter, const QVariant &value)
{
    const int i = indexOf(parameter);
    if (!m_definition.parameters[i].isOutput())
        throw DbError(QStringLiteral("%1 yordamının %2 parametresi bir çıkış parametresi değil.")
                          .arg(m_definition.name, at(m_definition.parameters[i].name)));
    m_values[i] = value;
}

void ProcedureContext::setResult(const Rows &rows)
{
    m_result = rows.result();
}

ProcedureOutcome ProcedureContext::outcome() const
{
    ProcedureOutcome out;
    out.result = m_result;
    out.rowsAffected = m_rowsAffected;
    for (qsizetype i = 0; i < m_definition.parameters.size(); ++i)
        if (m_definition.parameters[i].isOutput())
            out.outputs.insert(m_definition.parameters[i].name, m_values[i]);
    return out;
}

// ---- ProcedureRegistry ----------------------------------------------------------------

void ProcedureRegistry::add(ProcedureDefinition definition)
{
    const QString key = definition.name.toLower();
    QMutexLocker lock(&registry().mutex);
    if (registry().byName.contains(key))
        throw AppError(QStringLiteral("Saklı yordam iki kez kaydedildi: %1").arg(definition.name));
    registry().byName.insert(key, std::make_shared<const ProcedureDefinition>(std::move(definition)));
}

bool ProcedureRegistry::contains(const QString &name)
{
    return find(name) != nullptr;
}

QList<ProcedureDefinition> ProcedureRegistry::definitions()
{
    QList<ProcedureDefinition> all;
    {
        QMutexLocker lock(&registry().mutex);
        for (const auto &d : std::as_const(registry().byName))
            all << *d;
    }
    std::sort(all.begin(), all.end(), [](const ProcedureDefinition &a, const ProcedureDefinition &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return all;
}

namespace {

// The declared parameters' values from a call's arguments; DbError naming the procedure
// and the parameter when they do not fit.
QList<QVariant> parameterValues(const ProcedureDefinition &d, const QList<ProcedureArgument> &arguments)
{
    QList<std::optional<QVariant>> given(d.parameters.size());
    qsizetype positional = 0;
    bool named = false;
    for (const ProcedureArgument &a : arguments) {
        qsizetype i = -1;
        if (a.name.isEmpty()) {
            // SQL Server's rule: once one argument is named, all that follow must be.
            if (named)
                throw DbError(QStringLiteral("%1 yordamına adlı argümanlardan sonra konumsal argüman verildi.").arg(d.name));
            i = positional++;
            if (i >= d.parameters.size())
                throw DbError(QStringLiteral("%1 yordamı en çok %2 parametre alır; %3 argüman verildi.")
                                  .arg(d.name)
                                  .arg(d.parameters.size())
                                  .arg(arguments.size()));
        } else {
            named = true;
            i = parameterIndex(d, a.name);
            if (i < 0)
                throw DbError(QStringLiteral("%1 yordamının %2 adlı bir parametresi yok.").arg(d.name, at(withoutAt(a.name))));
        }
        const ProcedureParameter &p = d.parameters[i];
        if (given[i])
            throw DbError(QStringLiteral("%1 yordamının %2 parametresi birden çok kez verildi.").arg(d.name, at(p.name)));
        if (a.output && !p.isOutput())
            throw DbError(QStringLiteral("%1 yordamının %2 parametresi çıkış parametresi değil, OUTPUT olarak verilemez.")
                              .arg(d.name, at(p.name)));
        given[i] = toDeclaredType(a.value, p, d.name);
    }

    QList<QVariant> values;
    values.reserve(d.parameters.size());
    for (qsizetype i = 0; i < d.parameters.size(); ++i) {
        const ProcedureParameter &p = d.parameters[i];
        if (given[i])
            values << *given[i];
        else if (p.defaultValue)
            values << *p.defaultValue;
        else if (p.isOutput())
            values << QVariant();
        else
            throw DbError(QStringLiteral("%1 yordamı %2 parametresini bekliyor; değer verilmedi.").arg(d.name, at(p.name)));
    }

    return values;
}

std::shared_ptr<const ProcedureDefinition> require(const QString &name)
{
    std::shared_ptr<const ProcedureDefinition> definition = find(name);
    if (!definition)
        throw DbError(QStringLiteral("Saklı yordam bulunamadı: %1").arg(name));
    return definition;
}

} // namespace

void ProcedureRegistry::check(const QString &name, const QList<ProcedureArgument> &arguments)
{
    parameterValues(*require(name), arguments);
}

ProcedureOutcome ProcedureRegistry::call(Connection &connection, const QString &name, const QList<ProcedureArgument> &arguments)
{
    const std::shared_ptr<const ProcedureDefinition> definition = require(name);
    const ProcedureDefinition &d = *definition;
    const QList<QVariant> values = parameterValues(d, arguments);

    ProcedureContext context(connection, d, values);
    d.body(context);
    ProcedureOutcome out = context.outcome();
    // Callers read an output back by the name they wrote it with.
    for (const ProcedureArgument &a : arguments) {
        if (a.name.isEmpty() || !a.output)
            continue;
        const qsizetype i = parameterIndex(d, a.name);
        out.outputs.insert(withoutAt(a.name), out.outputs.value(d.parameters[i].name));
    }
    return out;
}
