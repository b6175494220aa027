/*
 * Puts a schedule's times and weekdays in order once, when it is built, and decides from it
 * whether a calendar day has doses.
 */
#include "features/medications/domain/medication.h"

#include "features/medications/domain/medication_schedule_resolver.h"

#include <algorithm>

namespace vevuvi {

MedicationSchedule::MedicationSchedule(Fields fields) : _f(std::move(fields))
{
    std::stable_sort(_f.times.begin(), _f.times.end());
    QList<int> weekdays;
    weekdays.reserve(_f.weekdays.size());
    for (int weekday : std::as_const(_f.weekdays)) {
        if (!weekdays.contains(weekday))
            weekdays.append(weekday);
    }
    _f.weekdays = std::move(weekdays);
}

// An unset length counts as 0, so true means both values can be read and the cycle is at least 2
// days long.
bool MedicationSchedule::hasRepeatCycle() const
{
    return _f.repeatCycleDoseDays.value_or(0) > 0 && _f.repeatCyclePauseDays.value_or(0) > 0;
}

bool MedicationSchedule::isActiveOn(const DateTime &day) const
{
    const QDate date = medication_days::localDate(day);
    const QDate start = medication_days::localDate(_f.startDate);
    if (date < start)
        return false;
    if (_f.endDate && date > medication_days::localDate(*_f.endDate))
        return false;
    switch (_f.type) {
    case MedicationScheduleType::asNeeded:
        return false;
    case MedicationScheduleType::selectedWeekdays:
        return _f.weekdays.contains(date.dayOfWeek());
    case MedicationScheduleType::daily:
        break;
    }
    if (!hasRepeatCycle())
        return true;
    // Calendar days from the start, so a clock change between does not shift the cycle.
    const qint64 dose = *_f.repeatCycleDoseDays;
    const qint64 length = dose + *_f.repeatCyclePauseDays;
    // The start check above keeps n at 0 or more. With 21 dose and 7 pause days, n = 20 is a dose
    // day, 21 to 27 are pause days, and 28 % 28 = 0 starts again.
    const qint64 n = start.daysTo(date);
    return n % length < dose;
}

// Weekday order counts: Monday, Wednesday is not equal to Wednesday, Monday.
bool MedicationSchedule::operator==(const MedicationSchedule &other) const
{
    const Fields &a = _f;
    const Fields &b = other._f;
    return a.id == b.id && a.medicationId == b.medicationId && a.type == b.type && a.startDate == b.startDate
           && a.endDate == b.endDate && a.times == b.times && a.repeatCycleDoseDays == b.repeatCycleDoseDays
           && a.repeatCyclePauseDays == b.repeatCyclePauseDays && a.weekdays == b.weekdays;
}

} // namespace vevuvi
