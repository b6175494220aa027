#include "core/sync/sync_values.h"

#include "core/shared/json.h"

#include <cmath>

namespace vevuvi::sync_values {

std::optional<qint64> truncatedNumber(const Value &value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (!std::isfinite(number) || std::abs(number) >= 9.2e18)
            return std::nullopt;
        return qint64(std::trunc(number));
    }
    return std::nullopt;
}

QString textOf(const Value &value)
{
    switch (value.kind()) {
    case ValueKind::null:
        return {};
    case ValueKind::string:
        return value.toString();
    case ValueKind::int64:
        return QString::number(value.toInt());
    case ValueKind::boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case ValueKind::float64:
        return toJson(value);
    case ValueKind::dateTime:
    case ValueKind::dateTimeWithoutTZ:
        return value.toDateTime().toIso8601String();
    case ValueKind::bigInt:
        return value.toBigInt();
    default:
        return toJson(value);
    }
}

std::optional<DateTime> utcTime(const Value &value)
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

QString isoUtc(const DateTime &time)
{
    return time.toUtc().toIso8601String();
}

DateTime notBefore(const DateTime &time, const DateTime &floor)
{
    return time.isBefore(floor) ? floor : time;
}

} // namespace vevuvi::sync_values
