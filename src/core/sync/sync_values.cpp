/*
 * Turns dynamic values and instants into the text the sync code stores, and picks the later of two
 * instants, keeping no state of its own.
 */
#include "core/sync/sync_values.h"

#include "core/shared/json.h"

namespace vevuvi::sync_values {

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

QString isoUtc(const DateTime &time)
{
    return time.toUtc().toIso8601String();
}

DateTime notBefore(const DateTime &time, const DateTime &floor)
{
    // On a tie the given time is returned. With a floor of 10:05, 10:00 becomes 10:05 and 10:07
    // stays 10:07.
    return time.isBefore(floor) ? floor : time;
}

} // namespace vevuvi::sync_values
