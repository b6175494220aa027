/*
 * Reads loosely typed JSON values into optional text, date-times and booleans. textOf is the base:
 * trimmedTextOf and localDateTimeOf work on its result, so null passes through them as none.
 */
#include "features/auth/domain/json_text.h"

#include "core/shared/json.h"

#include <cmath>

namespace vevuvi::auth_json {

std::optional<QString> textOf(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isString())
        return value.toString();
    if (value.isInt())
        return QString::number(value.toInt());
    if (value.isDouble()) {
        const double number = value.toDouble();
        // A whole number held as a double prints without a fraction: 7.0 gives "7". Others, such
        // as 0.5, keep up to 17 significant digits, enough to read the same double back.
        if (number == double(qint64(number)) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 17);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isAnyDateTime())
        return value.toDateTime().toIso8601String();
    try {
        return toJson(value);
    } catch (...) {
        // A value that cannot be written as JSON still yields text, so no exception leaves here.
        return value.debugString();
    }
}

std::optional<QString> trimmedTextOf(const Value &value)
{
    std::optional<QString> text = textOf(value);
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<DateTime> localDateTimeOf(const Value &value)
{
    // A value that already is a date-time skips the detour through text and parsing.
    if (value.isAnyDateTime())
        return value.toDateTime().toLocal();
    const std::optional<QString> text = textOf(value);
    if (!text)
        return std::nullopt;
    const std::optional<DateTime> parsed = DateTime::tryParse(*text);
    if (!parsed)
        return std::nullopt;
    return parsed->toLocal();
}

QString utcIso(const DateTime &dateTime)
{
    return dateTime.toUtc().toIso8601String();
}

bool isTrue(const Value &value)
{
    return value.isBool() && value.toBool();
}

} // namespace vevuvi::auth_json
