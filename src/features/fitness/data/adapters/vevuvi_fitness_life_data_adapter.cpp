#include "features/fitness/data/adapters/vevuvi_fitness_life_data_adapter.h"

#include "features/cycle_tracker/domain/cycle_calendar_projector.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/weight/domain/weight_repository.h"

#include <QHash>

#include <algorithm>

using namespace std::chrono_literals;

namespace vevuvi {

namespace {

FitnessCyclePhase fitnessPhaseOf(CyclePhase phase)
{
    switch (phase) {
    case CyclePhase::menstrual:
        return FitnessCyclePhase::menstrual;
    case CyclePhase::follicular:
        return FitnessCyclePhase::follicular;
    case CyclePhase::ovulatory:
        return FitnessCyclePhase::ovulatory;
    case CyclePhase::luteal:
        return FitnessCyclePhase::luteal;
    case CyclePhase::unknown:
        break;
    }
    return FitnessCyclePhase::unknown;
}

// The last cycle started by the day whose next start is absent or after it.
const MenstrualCycle *cycleAt(const QList<MenstrualCycle> &sorted, const DateTime &day)
{
    const MenstrualCycle *covering = nullptr;
    for (const MenstrualCycle &cycle : sorted) {
        if (cycle.startDate().isAfter(day))
            break;
        if (!cycle.nextCycleStartDate() || cycle.nextCycleStartDate()->isAfter(day))
            covering = &cycle;
    }
    return covering;
}

bool hasData(const FitnessLifeDailyContext &c)
{
    return c.sleepMinutes || c.sleepQuality || c.mood || c.energy || c.focus || c.weightKg
           || c.phase != FitnessCyclePhase::unknown;
}

} // namespace

QCoro::Task<QList<FitnessLifeDailyContext>>
VevuviFitnessLifeDataAdapter::loadDailyContext(DateTime fromTime, DateTime toTime, QString userId)
{
    const Sources sources = _sources;
    const DateTime from = fitnessCalendarDay(fromTime);
    const DateTime toExclusive = fitnessCalendarDay(toTime);
    const DateTime last = toExclusive.subtract(1us);
    const auto energy = sources.energy ? sources.energy() : nullptr;
    const auto weight = sources.weight ? sources.weight() : nullptr;
    const auto cycleStore = sources.cycles ? sources.cycles() : nullptr;

    QHash<DateTime, FitnessLifeDailyContext> days;
    auto dayOf = [&days](const DateTime &key) -> FitnessLifeDailyContext & {
        auto it = days.find(key);
        if (it == days.end()) {
            FitnessLifeDailyContext fresh;
            fresh.date = key;
            it = days.insert(key, fresh);
        }
        return *it;
    };
    auto inRange = [&](const DateTime &day) { return !day.isBefore(from) && day.isBefore(toExclusive); };

    const QList<MorningCheckIn> checkIns = energy ? energy->getCheckIns(userId, from, last) : QList<MorningCheckIn>{};
    QList<WeightEntry> weights;
    if (weight)
        weights = co_await weight->getEntriesForRange(from, last);
    QList<MenstrualCycle> cycles;
    if (cycleStore)
        cycles = co_await cycleStore->getCycles(userId);

    for (const MorningCheckIn &checkIn : checkIns) {
        const DateTime day = fitnessCalendarDay(checkIn.date);
        if (!inRange(day))
            continue;
        FitnessLifeDailyContext &c = dayOf(day);
        c.sleepMinutes = checkIn.sleepMinutes;
        c.sleepQuality = checkIn.sleepQuality ? std::optional<double>(*checkIn.sleepQuality) : std::nullopt;
        c.mood = double(checkIn.moodScore);
        c.energy = double(checkIn.energyScore);
        c.focus = double(checkIn.focusScore);
    }
    for (const WeightEntry &entry : weights) {
        const DateTime day = fitnessCalendarDay(entry.recordedAt);
        if (inRange(day))
            dayOf(day).weightKg = entry.weightKg;
    }
    std::stable_sort(cycles.begin(), cycles.end(), [](const MenstrualCycle &a, const MenstrualCycle &b) {
        return a.startDate().isBefore(b.startDate());
    });
    if (!cycles.isEmpty()) {
        const CyclePhaseEstimator estimator;
        for (DateTime day = from; day.isBefore(toExclusive); day = fitnessAddCalendarDays(day, 1)) {
            const MenstrualCycle *cycle = cycleAt(cycles, day);
            if (!cycle)
                continue;
            FitnessLifeDailyContext &c = dayOf(day);
            c.cycleId = cycle->id();
            c.phase = fitnessPhaseOf(estimator.estimate(*cycle, day));
        }
    }

    QList<FitnessLifeDailyContext> result;
    for (const FitnessLifeDailyContext &c : std::as_const(days)) {
        if (hasData(c))
            result.append(c);
    }
    std::sort(result.begin(), result.end(), [](const FitnessLifeDailyContext &a, const FitnessLifeDailyContext &b) {
        return a.date.isBefore(b.date);
    });
    co_return result;
}

} // namespace vevuvi
