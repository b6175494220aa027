/*
 * Turns loosely typed stored values into texts, whole numbers, reals and dates without rejecting a
 * record for one bad field. Each reader deals with a missing or null value first, then takes the
 * matching kind directly, and otherwise falls back to parsing the value's plain text. wholeInt
 * builds on wholeNumber and adds the narrower range check.
 */
#include "features/tasks/data/models/record_readers.h"

#include "core/shared/plain_value.h"

#include <cmath>
#include <limits>

namespace vevuvi::records {

namespace {

// 2^63: doubles at or above it (or below -2^63) do not fit.
constexpr double kInt64Limit = 9223372036854775808.0;

// Surrounding spaces are allowed, but the rest must be a whole number: " 12 " gives 12, while
// "12.5" and "" give none.
std::optional<qint64> parseWhole(const QString &text)
{
    bool ok = false;
    const qint64 parsed = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

} // namespace

QString text(const Value *value)
{
    if (!value || value->isNull())
        return {};
    return value->isString() ? value->toString() : plainText(*value);
}

std::optional<QString> optionalText(const Value *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    return value->isString() ? value->toString() : plainText(*value);
}

qint64 wholeNumber(const Value *value, qint64 fallback)
{
    if (!value)
        return fallback;
    switch (value->kind()) {
    case ValueKind::int64:
        return value->toInt();
    case ValueKind::float64: {
        const double number = value->toDouble();
        // Checked before the cast, because converting a double that does not fit is undefined. The
        // bounds differ since -2^63 itself fits in 64 bits and 2^63 does not.
        if (!std::isfinite(number) || number >= kInt64Limit || number < -kInt64Limit)
            return fallback;
        // Cuts toward zero: 3.7 gives 3 and -3.7 gives -3.
        return qint64(std::trunc(number));
    }
    case ValueKind::null:
    case ValueKind::boolean:
        return fallback;
    case ValueKind::string:
        return parseWhole(value->toString()).value_or(fallback);
    default:
        return parseWhole(plainText(*value)).value_or(fallback);
    }
}

int wholeInt(const Value *value, int fallback)
{
    const qint64 number = wholeNumber(value, fallback);
    // Compared while still 64 bits wide, so 3000000000 yields the fallback instead of a wrapped
    // number.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return fallback;
    return int(number);
}

double realNumber(const Value *value)
{
    if (!value)
        return 0.0;
    if (value->isInt())
        return double(value->toInt());
    if (value->isDouble())
        return value->toDouble();
    if (value->isNull() || value->isBool())
        return 0.0;
    bool ok = false;
    const double parsed = (value->isString() ? value->toString() : plainText(*value)).trimmed().toDouble(&ok);
    return ok ? parsed : 0.0;
}

std::optional<DateTime> date(const Value *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isAnyDateTime())
        return value->toDateTime().toLocal();
    const std::optional<DateTime> parsed =
        DateTime::tryParse(value->isString() ? value->toString() : plainText(*value));
    if (!parsed)
        return std::nullopt;
    return parsed->toLocal();
}

} // namespace vevuvi::records
