#pragma once

#include "core/datetime/date_time.h"

#include <QString>

#include <optional>

namespace vevuvi {

// Calendar days from the day of `from` to the day of `to`, each in its own kind's fields.
qint64 calendarDaysBetween(const DateTime &from, const DateTime &to);

// The local midnight of the value's own year, month and day (the date as it reads, not
// converted between UTC and local time).
DateTime calendarDay(const DateTime &moment);
std::optional<DateTime> calendarDay(const std::optional<DateTime> &moment);

// The local midnight `days` calendar days after the day of `moment`; a clock change between
// the two does not move it off midnight.
DateTime addCalendarDays(const DateTime &moment, qint64 days);

namespace cycle_checks {

// Throw ArgumentError naming the field when the text is empty after trimming.
void requireNotBlank(const QString &value, const QString &field);
// Throw RangeError naming the field and its inclusive bounds, never the value.
void requireWithin(qint64 value, qint64 minimum, qint64 maximum, const QString &field);
void requireWithin(const std::optional<int> &value, qint64 minimum, qint64 maximum, const QString &field);
[[noreturn]] void throwOutOfRange(qint64 minimum, qint64 maximum, const QString &field);

} // namespace cycle_checks

} // namespace vevuvi
