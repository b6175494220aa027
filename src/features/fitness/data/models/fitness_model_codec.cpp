/*
 * Converts single stored values to and from the types that fitness records use, without keeping
 * any state. Readers of numbers, maps and lists answer with none or an empty list when a value
 * does not fit, while readers of texts, flags, dates and timestamps throw when the kind is wrong.
 * The narrower readers rest on the wider ones: asInt and asSeconds add a range check to asWhole,
 * and mapList passes each item through safeMap.
 */
#include "features/fitness/data/models/fitness_model_codec.h"

#include "core/datetime/persian_date_converter.h"
#include "core/errors/core_error.h"
#include "core/shared/plain_value.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// 2^63: reals at or above it (or below -2^63) do not fit in 64 bits.
constexpr double kInt64Limit = 9223372036854775808.0;

} // namespace

std::optional<double> FitnessModelCodec::asDouble(const Value *value)
{
    if (!value)
        return std::nullopt;
    return value->asNumber();
}

std::optional<qint64> FitnessModelCodec::asWhole(const Value *value)
{
    if (!value)
        return std::nullopt;
    if (value->isInt())
        return value->toInt();
    if (!value->isDouble())
        return std::nullopt;
    const double number = value->toDouble();
    // This must come before the cast, because converting a real outside the 64-bit range is
    // undefined in C++. The bounds differ on purpose: 2^63 itself does not fit, but -2^63 does.
    if (!std::isfinite(number) || number >= kInt64Limit || number < -kInt64Limit)
        return std::nullopt;
    // Cuts toward zero on both sides: 2.9 gives 2 and -2.9 gives -2.
    return qint64(std::trunc(number));
}

std::optional<int> FitnessModelCodec::asInt(const Value *value)
{
    const std::optional<qint64> whole = asWhole(value);
    // A count such as 3000000000 fits in 64 bits but not in a 32-bit int, so it reads as none
    // instead of wrapping.
    if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*whole);
}

std::optional<Duration> FitnessModelCodec::asSeconds(const Value *value)
{
    // The largest tick count divided by the ticks per second gives the most whole seconds a
    // duration can hold. Without this bound the conversion from seconds below could overflow.
    constexpr qint64 limit = Duration::max().count() / Duration::period::den;
    const std::optional<qint64> whole = asWhole(value);
    if (!whole || *whole > limit || *whole < -limit)
        return std::nullopt;
    return std::chrono::seconds(*whole);
}

std::optional<ValueMap> FitnessModelCodec::safeMap(const Value *value)
{
    if (!value || !value->isMap())
        return std::nullopt;
    const ValueMap &map = value->toMap();
    bool allText = true;
    for (const ValueMap::Entry &entry : map) {
        if (!entry.key.isString()) {
            allText = false;
            break;
        }
    }
    // With text keys throughout, the map is returned as a plain copy and no entry is rebuilt.
    if (allText)
        return map;
    // Only this level gets text keys; a nested map keeps its own until it is read through safeMap
    // too. Two different keys may end up with the same text, which is left to fromEntries.
    std::vector<ValueMap::Entry> entries;
    entries.reserve(std::size_t(map.size()));
    for (const ValueMap::Entry &entry : map)
        entries.push_back({Value(entry.key.isString() ? entry.key.toString() : plainText(entry.key)), entry.value});
    return ValueMap::fromEntries(std::move(entries));
}

QList<ValueMap> FitnessModelCodec::mapList(const Value *value)
{
    QList<ValueMap> maps;
    if (!value || !value->isList())
        return maps;
    for (const Value &item : value->toList()) {
        if (std::optional<ValueMap> map = safeMap(&item))
            maps.append(std::move(*map));
    }
    return maps;
}

QString FitnessModelCodec::encodeTimestamp(const DateTime &moment)
{
    return moment.toUtc().toIso8601String();
}

Value FitnessModelCodec::encodeNullableTimestamp(const std::optional<DateTime> &moment)
{
    return moment ? Value(encodeTimestamp(*moment)) : Value();
}

DateTime FitnessModelCodec::decodeTimestamp(const Value *value)
{
    if (!value || !value->isString() || value->toString().trimmed().isEmpty())
        throw FormatError(u"Fitness timestamp is missing or invalid."_s);
    // The text as stored, untrimmed: blanks around it fail the parse. The error names no value.
    const std::optional<DateTime> parsed = PersianDateConverter::requireAccepted(DateTime::tryParse(value->toString()));
    if (!parsed)
        throw FormatError(u"Fitness timestamp is missing or invalid."_s);
    return parsed->toLocal();
}

// Only a missing or null value counts as none. A blank text still reaches decodeTimestamp and
// throws.
std::optional<DateTime> FitnessModelCodec::decodeNullableTimestamp(const Value *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    return decodeTimestamp(value);
}

// The time of day is dropped. For example "2024-03-21T23:30:00-05:00" is 04:30 UTC on the 22nd, so
// it gives local midnight of 22 March.
DateTime FitnessModelCodec::decodeDate(const Value *value)
{
    if (!value || !value->isString() || value->toString().size() < 10)
        throw FormatError(u"Fitness date is missing or invalid."_s);
    const std::optional<DateTime> parsed = PersianDateConverter::requireAccepted(DateTime::tryParse(value->toString()));
    if (!parsed)
        throw FormatError(u"Fitness date is missing or invalid."_s);
    // A text with a zone parses as UTC and counts by its UTC date; one without, as written.
    return DateTime::local(parsed->year(), parsed->month(), parsed->day());
}

QString FitnessModelCodec::dayText(const DateTime &day)
{
    // The date of the ISO text, as the reader parses it back (a sign and six digits beyond four).
    const QString text = day.toLocal().toIso8601String();
    // Cutting at the T rather than after ten characters keeps years longer than four digits whole.
    return text.left(text.indexOf(u'T'));
}

DateTime FitnessModelCodec::localDay(const DateTime &moment)
{
    // The shift to local time has to come before the date is taken: 22:30 UTC on the 20th is 02:00
    // on the 21st at +03:30, so the result is the 21st.
    const DateTime local = moment.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

std::optional<QString> FitnessModelCodec::optionalText(const Value *value, const char *key)
{
    if (!value || value->isNull())
        return std::nullopt;
    if (!value->isString())
        throw TypeError(u"Fitness record field \""_s + QLatin1String(key) + u"\" must be a text."_s);
    return value->toString();
}

// Unlike optionalText, a stored null throws here as well. An empty text is accepted and returned
// as it is.
QString FitnessModelCodec::requiredText(const Value *value, const char *key)
{
    if (!value || !value->isString())
        throw TypeError(u"Fitness record field \""_s + QLatin1String(key) + u"\" must be a text."_s);
    return value->toString();
}

// The fallback covers absence only; a stored 1 or "true" throws rather than counting as true.
bool FitnessModelCodec::flag(const Value *value, bool fallback, const char *key)
{
    if (!value || value->isNull())
        return fallback;
    if (!value->isBool())
        throw TypeError(u"Fitness record field \""_s + QLatin1String(key) + u"\" must be a boolean."_s);
    return value->toBool();
}

} // namespace vevuvi
