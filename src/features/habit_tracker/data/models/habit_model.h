#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/value.h"

#include <limits>
#include <optional>

namespace vevuvi {

// One stored habit record: a map with text keys.
class HabitModel {
public:
    HabitModel() = default;
    // Takes the map as it is (its keys must already be texts).
    explicit HabitModel(ValueMap map) : _map(std::move(map)) {}

    // A copy of any map, each key replaced by its text form.
    static HabitModel fromMap(const ValueMap &map);

    const ValueMap &map() const noexcept { return _map; }
    // The "id" as text; "" when missing or null.
    QString id() const;

private:
    ValueMap _map;
};

// The day of `date` in its own kind as yyyymmdd (HabitDay::of(date).key()), with one look at
// the time zone instead of one per field.
int habitDayKeyOf(const DateTime &date);

// A finite number as it is, a text parsed, `fallback` for anything else (missing, unparseable
// or not finite).
double habitNumber(const Value *value, double fallback);

// One stored completion record: a map with text keys, with its habit and local day read once.
class HabitCompletionModel {
public:
    HabitCompletionModel() = default;
    explicit HabitCompletionModel(ValueMap map);

    static HabitCompletionModel fromMap(const ValueMap &map);

    const ValueMap &map() const noexcept { return _map; }
    QString id() const;
    // The "habitId" as text; "" when missing or null.
    const QString &habitId() const noexcept { return _habitId; }
    // The local day of "date" as year * 10000 + month * 100 + day; 0 when it is not a date.
    int dayKey() const;
    // The instant of "date" in microseconds since the epoch; none when it is not a date.
    std::optional<qint64> dateMicros() const noexcept { return _dateMicros; }
    // "date" as a local date and time; none when it is not a date.
    std::optional<DateTime> localDate() const;
    // "value" as habitNumber() reads it, 1 when it has none.
    double value() const;

private:
    ValueMap _map;
    QString _habitId;
    std::optional<qint64> _dateMicros;
    // dayKey() once read (a record never changes): the day's index reads it at each add and
    // removal of the record.
    mutable std::optional<int> _dayKey;
    // value() once read; NaN until then (a read value is finite).
    mutable double _value = std::numeric_limits<double>::quiet_NaN();
};

} // namespace vevuvi
