/*
 * Counts days by the year, month and day a DateTime shows, not by elapsed hours, so a 23- or
 * 25-hour day still counts as one, and holds the argument checks that throw on blank text or a
 * number out of range.
 */
#include "features/cycle_tracker/domain/cycle_day.h"

#include "core/datetime/civil_calendar.h"
#include "core/errors/core_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

qint64 calendarDaysBetween(const DateTime &from, const DateTime &to)
{
    // Each date becomes a day number first, so the result is signed: 3 March to 10 March gives 7,
    // the reverse -7.
    return civil::daysFromCivil(to.year(), to.month(), to.day())
           - civil::daysFromCivil(from.year(), from.month(), from.day());
}

DateTime calendarDay(const DateTime &moment)
{
    return DateTime::local(moment.year(), moment.month(), moment.day());
}

std::optional<DateTime> calendarDay(const std::optional<DateTime> &moment)
{
    if (!moment)
        return std::nullopt;
    return calendarDay(*moment);
}

DateTime addCalendarDays(const DateTime &moment, qint64 days)
{
    // The sum may run past the month and rolls over: 30 January plus 5 is day 35, which is 4
    // February.
    return DateTime::local(moment.year(), moment.month(), int(moment.day() + days));
}

namespace cycle_checks {

void requireNotBlank(const QString &value, const QString &field)
{
    if (value.trimmed().isEmpty())
        throw ArgumentError(field + u" must not be blank."_s, field);
}

void throwOutOfRange(qint64 minimum, qint64 maximum, const QString &field)
{
    throw RangeError(field + u" must be in the inclusive range "_s + QString::number(minimum) + u".."_s
                     + QString::number(maximum) + u'.');
}

void requireWithin(qint64 value, qint64 minimum, qint64 maximum, const QString &field)
{
    if (value < minimum || value > maximum)
        throwOutOfRange(minimum, maximum, field);
}

void requireWithin(const std::optional<int> &value, qint64 minimum, qint64 maximum, const QString &field)
{
    // An absent value passes; only a present one is checked.
    if (value)
        requireWithin(*value, minimum, maximum, field);
}

} // namespace cycle_checks

} // namespace vevuvi
