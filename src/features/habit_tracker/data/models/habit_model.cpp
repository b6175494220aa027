/*
 * Wraps stored maps as habit and completion records and reads the few fields that indexes and
 * look-ups need without building an entity. A completion takes its habit id and instant from the
 * map when it is constructed; its day and value are worked out at the first request and then
 * remembered, which is sound because the map has no setter.
 */
#include "features/habit_tracker/data/models/habit_model.h"

#include "core/datetime/civil_calendar.h"
#include "core/datetime/date_time.h"
#include "core/shared/plain_value.h"

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool hasTextKeys(const ValueMap &map)
{
    for (const auto &entry : map) {
        if (!entry.key.isString())
            return false;
    }
    return true;
}

ValueMap withTextKeys(const ValueMap &map)
{
    // A map that already has text keys is handed back as it is, so the usual record isn't rebuilt.
    if (hasTextKeys(map))
        return map;
    std::vector<ValueMap::Entry> entries;
    entries.reserve(std::size_t(map.size()));
    for (const auto &entry : map)
        entries.push_back({Value(plainText(entry.key)), entry.value});
    return ValueMap::fromEntries(std::move(entries));
}

QString textAt(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(Value(key));
    if (!value || value->isNull())
        return {};
    return value->isString() ? value->toString() : plainText(*value);
}

QString idOf(const ValueMap &map)
{
    return textAt(map, u"id"_s);
}

// The result is in whatever kind the stored value has, UTC or local; the constructor keeps just
// its instant, for which the kind makes no difference.
std::optional<DateTime> dateAt(const ValueMap &map)
{
    const Value *value = map.find(Value(u"date"_s));
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isAnyDateTime())
        return value->toDateTime();
    return DateTime::tryParse(value->isString() ? value->toString() : plainText(*value));
}

} // namespace

HabitModel HabitModel::fromMap(const ValueMap &map)
{
    return HabitModel(withTextKeys(map));
}

QString HabitModel::id() const
{
    return idOf(_map);
}

// `_map` is declared before `_habitId` and so is initialized first, which textAt() needs because
// it reads `_map` and not the moved-from parameter.
HabitCompletionModel::HabitCompletionModel(ValueMap map) : _map(std::move(map)), _habitId(textAt(_map, u"habitId"_s))
{
    const std::optional<DateTime> date = dateAt(_map);
    if (date)
        _dateMicros = date->microsecondsSinceEpoch();
}

HabitCompletionModel HabitCompletionModel::fromMap(const ValueMap &map)
{
    return HabitCompletionModel(withTextKeys(map));
}

double habitNumber(const Value *value, double fallback)
{
    if (!value || value->isNull() || value->isBool())
        return fallback;
    double number = fallback;
    if (value->isInt()) {
        number = double(value->toInt());
    } else if (value->isDouble()) {
        number = value->toDouble();
    } else {
        bool ok = false;
        number = (value->isString() ? value->toString() : plainText(*value)).trimmed().toDouble(&ok);
        if (!ok)
            return fallback;
    }
    // Checked last because a text such as "inf" or "nan" parses successfully and still must not
    // get through.
    return std::isfinite(number) ? number : fallback;
}

double HabitCompletionModel::value() const
{
    // NaN marks "not read yet". habitNumber() returns finite numbers for the finite fallback 1.0,
    // so one read is enough.
    if (std::isnan(_value))
        _value = habitNumber(_map.find(Value(u"value"_s)), 1.0);
    return _value;
}

QString HabitCompletionModel::id() const
{
    return idOf(_map);
}

int habitDayKeyOf(const DateTime &date)
{
    constexpr qint64 usPerDay = 86'400'000'000;
    // Shifting the instant by the zone offset makes the day division follow the wall clock: 22:00
    // UTC on 4 March 2024 at +03:30 is 01:30 on the 5th, so the key is 20240305. The floor matters
    // before 1970, where one microsecond before the epoch belongs to day -1 and truncation would
    // give day 0.
    const qint64 wall = date.microsecondsSinceEpoch() + date.timeZoneOffset().count();
    const civil::Date day = civil::civilFromDays(civil::floorDiv(wall, usPerDay));
    return int(day.year) * 10000 + day.month * 100 + day.day;
}

int HabitCompletionModel::dayKey() const
{
    if (_dayKey)
        return *_dayKey;
    const std::optional<DateTime> local = localDate();
    // The 0 of a record without a date is remembered too, since the optional tells it from "not
    // read yet".
    _dayKey = local ? habitDayKeyOf(*local) : 0;
    return *_dayKey;
}

std::optional<DateTime> HabitCompletionModel::localDate() const
{
    if (!_dateMicros)
        return std::nullopt;
    return DateTime::fromMicrosecondsSinceEpoch(*_dateMicros);
}

} // namespace vevuvi
