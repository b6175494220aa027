/*
 * Folds one counter reading into the record of its day, without reading or saving anything itself.
 * The result starts as a fresh record with zero steps whose baseline is the current sensor total,
 * and is then adjusted by the platform's day count or by the stored record. Each path ends in
 * `validated()`.
 */
#include "features/fitness/domain/steps/step_daily_accumulator.h"

#include "features/fitness/domain/analytics/fitness_time_range.h"

#include <algorithm>

namespace vevuvi {

namespace {

std::optional<QString> normalBoot(const std::optional<QString> &id)
{
    if (!id || id->trimmed().isEmpty())
        return std::nullopt;
    return id->trimmed();
}

} // namespace

bool StepDailyAccumulator::sameBoot(const std::optional<QString> &a, const std::optional<QString> &b)
{
    return normalBoot(a) == normalBoot(b);
}

StepDailyRecord StepDailyAccumulator::accumulate(const DateTime &day, const std::optional<StepDailyRecord> &existing,
                                                 const StepCounterReading &reading, const DateTime &updatedAt,
                                                 const QString &userId) const
{
    const DateTime d = fitnessCalendarDay(reading.date.value_or(day));
    const qint64 total = std::max<qint64>(reading.sensorTotal, 0);
    const auto boot = normalBoot(reading.bootSessionId);

    StepDailyRecord next{.userId = userId,
                         .date = d,
                         .steps = 0,
                         .source = FitnessRecordSource::androidStepCounter,
                         .sensorBaseline = total,
                         .sensorTotal = total,
                         .bootSessionId = boot,
                         .updatedAt = updatedAt};
    // A negative platform count is ignored and the sensor total decides instead.
    if (reading.steps && *reading.steps >= 0) {
        next.steps = *reading.steps;
        if (existing && existing->sensorBaseline)
            next.sensorBaseline = existing->sensorBaseline;
        return next.validated();
    }
    if (existing && fitnessCalendarDay(existing->date) == d) {
        // The totals of two boots can't be subtracted. With 4000 steps stored and a first total of
        // 300 after a restart, the day stays at 4000 and 300 becomes the reference; a later total
        // of 450 makes it 4150.
        if (!sameBoot(existing->bootSessionId, boot)) {
            next.steps = existing->steps;
            return next.validated();
        }
        // With neither a stored total nor a baseline this falls back to the current total, so the
        // difference is zero.
        const qint64 last = existing->sensorTotal.value_or(existing->sensorBaseline.value_or(total));
        next.steps = existing->steps + std::max<qint64>(total - last, 0);
        next.sensorBaseline = existing->sensorBaseline.value_or(total);
        return next.validated();
    }
    return next.validated();
}

} // namespace vevuvi
