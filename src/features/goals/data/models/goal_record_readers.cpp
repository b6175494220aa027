/*
 * Turns loosely typed stored values into text, numbers, dates and lists, giving none or a fallback
 * where a value does not fit instead of throwing on a wrong kind. Each reader first rules out a
 * missing value, then tests the kinds it accepts in turn. The readers share no state, so call
 * order is free.
 */
#include "features/goals/data/models/goal_record_readers.h"

#include "core/shared/value_text.h"

#include <cmath>

namespace vevuvi::goal_records {

namespace {

bool missing(const Value *value)
{
    // The pointer test must come first, as callers dereference the value once this returns false.
    return !value || value->isNull();
}

} // namespace

QString text(const Value *value, const QString &fallback)
{
    if (missing(value))
        return fallback;
    if (value->isString())
        return value->toString();
    ValueTextOptions options;
    options.times = ValueTextOptions::Times::iso8601;
    options.containers = ValueTextOptions::Containers::plain;
    return valueText(*value, options);
}

std::optional<double> optionalReal(const Value *value)
{
    // A boolean leaves here, so a stored true yields the caller's fallback, not 1.
    if (missing(value) || value->isBool())
        return std::nullopt;
    if (const std::optional<double> number = value->asNumber())
        return number;
    if (!value->isString())
        return std::nullopt;
    bool ok = false;
    const double parsed = value->toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(parsed) : std::nullopt;
}

std::optional<qint64> optionalWhole(const Value *value)
{
    if (missing(value) || value->isBool())
        return std::nullopt;
    if (value->isInt())
        return value->toInt();
    if (value->isDouble()) {
        // The range check must precede the cast, since converting NaN or an oversized double to
        // qint64 is undefined; -3.7 gives -3.
        const double number = value->toDouble();
        // 2^63 is the first double beyond the range.
        if (!std::isfinite(number) || number >= 9223372036854775808.0 || number < -9223372036854775808.0)
            return std::nullopt;
        return qint64(std::trunc(number));
    }
    if (!value->isString())
        return std::nullopt;
    bool ok = false;
    // Text must be whole: " 42 " gives 42, but "3.7" gives none, unlike the double 3.7.
    const qint64 parsed = value->toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

std::optional<int> optionalInt(const Value *value)
{
    const std::optional<qint64> number = optionalWhole(value);
    // Comparing as 64 bits before narrowing makes 3000000000 none instead of a wrapped int.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*number);
}

std::optional<DateTime> date(const Value *value)
{
    if (missing(value))
        return std::nullopt;
    if (value->isAnyDateTime())
        return value->toDateTime().toLocal();
    if (!value->isString())
        return std::nullopt;
    const std::optional<DateTime> parsed = DateTime::tryParse(value->toString());
    return parsed ? std::optional<DateTime>(parsed->toLocal()) : std::nullopt;
}

std::optional<ValueList> list(const Value *value)
{
    if (missing(value) || !value->isAnyList())
        return std::nullopt;
    return value->asList();
}

} // namespace vevuvi::goal_records
