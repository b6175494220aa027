/*
 * Conversions that answer none for a value they cannot read, and the JsonFields lookups that throw
 * instead. wholeNumberOf hands numbers to truncatedNumberOf and parses only texts and big integers
 * itself.
 */
#include "core/shared/json_fields.h"

#include "core/errors/core_error.h"

#include <cmath>

namespace vevuvi {

std::optional<DateTime> utcTimeOf(const Value &value)
{
    if (value.isAnyDateTime())
        return value.toDateTime().toUtc();
    if (!value.isString())
        return std::nullopt;
    const std::optional<DateTime> parsed = DateTime::tryParse(value.toString().trimmed());
    if (!parsed)
        return std::nullopt;
    return parsed->toUtc();
}

std::optional<qint64> truncatedNumberOf(const Value &value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Casting a double outside the qint64 range is undefined, so the bound sits just below
        // 2^63 (about 9.223e18): 9.1e18 passes, 9.2e18 gives none.
        if (!std::isfinite(number) || std::abs(number) >= 9.2e18)
            return std::nullopt;
        return qint64(std::trunc(number));
    }
    return std::nullopt;
}

std::optional<qint64> wholeNumberOf(const Value &value)
{
    if (value.isNumber())
        return truncatedNumberOf(value);
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.kind() == ValueKind::bigInt)
        text = value.toBigInt();
    else
        return std::nullopt;
    bool ok = false;
    // The whole text must be an integer: " 42 " gives 42 but "42.9" none, although the double 42.9
    // gives 42.
    const qint64 parsed = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return parsed;
}

const Value &JsonFields::present(const QString &key) const
{
    const Value *value = _map.find(key);
    // missing() throws, so a null pointer never reaches the dereference below.
    if (!value || value->isNull())
        missing(key);
    return *value;
}

void JsonFields::missing(const QString &key) const
{
    throw FormatError(_missing(key));
}

void JsonFields::invalid(const QString &key) const
{
    throw FormatError(_invalid(key));
}

} // namespace vevuvi
