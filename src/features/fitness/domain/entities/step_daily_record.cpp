/*
 * Checks a daily step record and returns a copy dated at local midnight, so records taken at
 * different times of one local day carry the same date.
 */
#include "features/fitness/domain/entities/step_daily_record.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/entities/fitness_range_error.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

StepDailyRecord StepDailyRecord::validated() const
{
    if (userId.trimmed().isEmpty())
        throw ArgumentError(QString(), u"userId"_s);
    if (steps < 0)
        throwFitnessRangeError(steps, u"steps"_s, 0, std::nullopt);
    if (sensorBaseline && *sensorBaseline < 0)
        throwFitnessRangeError(*sensorBaseline, u"sensorBaseline"_s, 0, std::nullopt);
    if (sensorTotal && *sensorTotal < 0)
        throwFitnessRangeError(*sensorTotal, u"sensorTotal"_s, 0, std::nullopt);
    if (bootSessionId && bootSessionId->trimmed().isEmpty())
        throw ArgumentError(QString(), u"bootSessionId"_s);
    StepDailyRecord checked = *this;
    // Converted before the day is read: with local time two hours ahead of UTC, 22:30 UTC is 00:30
    // and counts for the next day.
    const DateTime local = date.toLocal();
    checked.date = DateTime::local(local.year(), local.month(), local.day());
    return checked;
}

} // namespace vevuvi
