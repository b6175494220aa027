/*
 * Writes a backup schedule to a map, reads it back within bounds and works out the next run.
 * fromMap() starts from a default schedule and passes each field's value as the fallback, so the
 * defaults live only in the struct. normalised() is a round trip through toMap() and fromMap(), so
 * a new field has to be added to both or it is reset there. nextRunAfter() does not look at the
 * enabled flag.
 */
#include "core/backup/backup_schedule.h"

#include "core/errors/core_error.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// One null pointer stands for both a missing and a null entry, so callers need a single test.
const Value *present(const ValueMap &map, const QString &key)
{
    const Value *value = map.find(key);
    return value && !value->isNull() ? value : nullptr;
}

[[noreturn]] void wrongType(const QString &key, const Value &value, const QString &expected)
{
    throw TypeError(u"Backup schedule field \""_s + key + u"\" must be "_s + expected + u", found "_s + value.kindName()
                    + u'.');
}

// A whole number pulled into [minimum, maximum]; a fractional number is cut toward zero.
qint64 boundedNumber(const ValueMap &map, const QString &key, qint64 fallback, qint64 minimum, qint64 maximum)
{
    const Value *value = present(map, key);
    if (!value)
        return fallback;
    if (value->isInt())
        return std::clamp(value->toInt(), minimum, maximum);
    // Clamped before the cast, since a double such as 1e30 does not fit qint64; it gives the
    // maximum. NaN cannot be clamped and is reported as a wrong type.
    if (value->isDouble() && !std::isnan(value->toDouble()))
        return qint64(std::clamp(std::trunc(value->toDouble()), double(minimum), double(maximum)));
    wrongType(key, *value, u"a number"_s);
}

template <typename E>
E namedValue(const ValueMap &map, const QString &key, E fallback)
{
    const Value *value = present(map, key);
    if (!value)
        return fallback;
    if (!value->isString())
        wrongType(key, *value, u"a String"_s);
    return enumFromName(value->toString(), fallback);
}

DateTime atMinuteOfDay(const DateTime &day, int dayOffset, int minuteOfDay)
{
    // The day may run past the end of the month (31 + 1) and is left to DateTime::local to carry
    // over. Minute 150 becomes 2:30.
    return DateTime::local(day.year(), day.month(), day.day() + dayOffset, minuteOfDay / 60, minuteOfDay % 60);
}

} // namespace

BackupSchedule BackupSchedule::on()
{
    BackupSchedule schedule;
    schedule.enabled = true;
    return schedule;
}

ValueMap BackupSchedule::toMap() const
{
    ValueMap map;
    map.insert(u"enabled"_s, enabled);
    map.insert(u"frequency"_s, enumName(frequency));
    map.insert(u"minuteOfDay"_s, minuteOfDay);
    map.insert(u"weekday"_s, weekday);
    // Parts of a minute are lost here: 90 seconds are stored as 1.
    map.insert(u"customIntervalMinutes"_s,
               qint64(std::chrono::duration_cast<std::chrono::minutes>(customInterval).count()));
    map.insert(u"keepLatest"_s, keepLatest);
    map.insert(u"protection"_s, enumName(protection));
    return map;
}

BackupSchedule BackupSchedule::fromMap(const ValueMap &map)
{
    BackupSchedule schedule;
    if (const Value *enabled = present(map, u"enabled"_s)) {
        if (!enabled->isBool())
            wrongType(u"enabled"_s, *enabled, u"a bool"_s);
        schedule.enabled = enabled->toBool();
    }
    schedule.frequency = namedValue(map, u"frequency"_s, schedule.frequency);
    schedule.minuteOfDay =
        int(boundedNumber(map, u"minuteOfDay"_s, schedule.minuteOfDay, minMinuteOfDay, maxMinuteOfDay));
    schedule.weekday = int(boundedNumber(map, u"weekday"_s, schedule.weekday, DateTime::monday, DateTime::sunday));
    schedule.customInterval = std::chrono::minutes(
        boundedNumber(map, u"customIntervalMinutes"_s,
                      std::chrono::duration_cast<std::chrono::minutes>(schedule.customInterval).count(),
                      minIntervalMinutes, maxIntervalMinutes));
    schedule.keepLatest = int(boundedNumber(map, u"keepLatest"_s, schedule.keepLatest, minKeepLatest, maxKeepLatest));
    schedule.protection = namedValue(map, u"protection"_s, schedule.protection);
    return schedule;
}

DateTime BackupSchedule::nextRunAfter(const DateTime &from) const
{
    const DateTime local = from.toLocal();
    switch (frequency) {
    case BackupScheduleFrequency::daily: {
        const DateTime today = atMinuteOfDay(local, 0, minuteOfDay);
        // The comparison is strict, so a call at exactly the run time gives tomorrow, not the same
        // moment again.
        return today.isAfter(local) ? today : atMinuteOfDay(local, 1, minuteOfDay);
    }
    case BackupScheduleFrequency::weekly: {
        // In C++ the remainder of a negative number is negative, hence the added 7. From Friday
        // (5) to Monday (1): -4 % 7 is -4, plus 7 is 3 days.
        int days = ((weekday - local.weekday()) % 7 + 7) % 7;
        // On the right weekday with the time reached or past, the next run is a full week away.
        if (days == 0 && !atMinuteOfDay(local, 0, minuteOfDay).isAfter(local))
            days = 7;
        return atMinuteOfDay(local, days, minuteOfDay);
    }
    case BackupScheduleFrequency::customInterval:
        break;
    }
    // Counts from the given moment and ignores minuteOfDay and weekday.
    return local.add(customInterval);
}

} // namespace vevuvi
