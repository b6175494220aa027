/*
 * Folds morning check-ins, weigh-ins and cycle phases into one record per civil day, oldest day
 * first. The load reads its three sources, merges their records into a map keyed by day number,
 * walks the range to add dates and phases, then drops the days with nothing to tell. A source that
 * is not set simply adds nothing. Dates come from one small helper that is cheap only when days
 * are asked in ascending order, so both walks go upward.
 */
#include "features/fitness/data/adapters/vevuvi_fitness_life_data_adapter.h"

#include "core/datetime/civil_calendar.h"
#include "features/cycle_tracker/domain/cycle_calendar_projector.h"
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/weight/domain/weight_repository.h"

#include <algorithm>
#include <map>
#include <optional>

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
    // Needs the list in ascending start order, as the break relies on it. With cycles starting on
    // the 1st (next start the 29th) and the 29th (no next start), the 15th gives the first and the
    // 29th the second. A day in a gap between a next start and the following cycle gives null. The
    // pointer is into the list.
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
    // The cycle id is not asked about: a day that only has a cycle whose phase is unknown counts
    // as empty.
    return c.sleepMinutes || c.sleepQuality || c.mood || c.energy || c.focus || c.weightKg
           || c.phase != FitnessCyclePhase::unknown;
}

constexpr qint64 kUsPerDay = 86'400'000'000;

// Local midnights of civil days, as fitnessCalendarDay gives them. The day after the last one
// asked is its wall midnight at the last one's offset when that offset still holds there (one
// zone lookup); any other day takes the full conversion.
class LocalMidnights {
public:
    DateTime at(qint64 day)
    {
        if (_last && day == *_last + 1) {
            // Wall midnight minus the offset is the UTC instant: day 1 at +02:00 gives
            // 86,400,000,000 - 7,200,000,000 = 79,200,000,000. When the clock changes during day
            // D, the guess for D + 1 lands under another offset, fails the check and is converted
            // in full.
            const DateTime guess = DateTime::fromMicrosecondsSinceEpoch(day * kUsPerDay - _offset.count(), false);
            if (guess.timeZoneOffset() == _offset) {
                _last = day;
                _midnight = guess;
                return guess;
            }
        }
        const civil::Date date = civil::civilFromDays(day);
        _midnight = DateTime::local(int(date.year), date.month, date.day);
        _offset = _midnight.timeZoneOffset();
        _last = day;
        return _midnight;
    }

private:
    std::optional<qint64> _last;
    DateTime _midnight;
    Duration _offset{0};
};

struct LifeDay {
    FitnessLifeDailyContext context;
    bool dated = false;
};

} // namespace

QCoro::Task<QList<FitnessLifeDailyContext>>
VevuviFitnessLifeDataAdapter::loadDailyContext(DateTime fromTime, DateTime toTime, QString userId)
{
    const Sources sources = _sources;
    const DateTime from = fitnessCalendarDay(fromTime);
    const DateTime toExclusive = fitnessCalendarDay(toTime);
    const DateTime last = toExclusive.subtract(1us);
    // An empty std::function throws when called, hence the test before each call. The repositories
    // are held as shared pointers in the coroutine's frame, so they outlive the waits below.
    const auto energy = sources.energy ? sources.energy() : nullptr;
    const auto weight = sources.weight ? sources.weight() : nullptr;
    const auto cycleStore = sources.cycles ? sources.cycles() : nullptr;

    // Days keyed by their civil day: one zone lookup per record and per day of the range.
    const qint64 firstDay = fitnessCivilDay(fromTime);
    // The end day is left out: from day 100 at 14:00 to day 103 at 09:00 covers days 100, 101 and
    // 102.
    const qint64 endDay = fitnessCivilDay(toTime);
    std::map<qint64, LifeDay> days;
    auto inRange = [&](qint64 day) { return day >= firstDay && day < endDay; };

    const QList<MorningCheckIn> checkIns = energy ? energy->getCheckIns(userId, from, last) : QList<MorningCheckIn>{};
    QList<WeightEntry> weights;
    if (weight)
        weights = co_await weight->getEntriesForRange(from, last);
    QList<MenstrualCycle> cycles;
    if (cycleStore)
        cycles = co_await cycleStore->getCycles(userId);

    for (const MorningCheckIn &checkIn : checkIns) {
        const qint64 day = fitnessCivilDay(checkIn.date);
        if (!inRange(day))
            continue;
        FitnessLifeDailyContext &c = days[day].context;
        c.sleepMinutes = checkIn.sleepMinutes;
        c.sleepQuality = checkIn.sleepQuality ? std::optional<double>(*checkIn.sleepQuality) : std::nullopt;
        c.mood = double(checkIn.moodScore);
        c.energy = double(checkIn.energyScore);
        c.focus = double(checkIn.focusScore);
    }
    for (const WeightEntry &entry : weights) {
        const qint64 day = fitnessCivilDay(entry.recordedAt);
        // Of several weigh-ins on one day, the last in the list stays.
        if (inRange(day))
            days[day].context.weightKg = entry.weightKg;
    }
    std::stable_sort(cycles.begin(), cycles.end(), [](const MenstrualCycle &a, const MenstrualCycle &b) {
        return a.startDate().isBefore(b.startDate());
    });
    LocalMidnights midnights;
    if (!cycles.isEmpty()) {
        const CyclePhaseEstimator estimator;
        for (qint64 day = firstDay; day < endDay; ++day) {
            const DateTime midnight = midnights.at(day);
            const MenstrualCycle *cycle = cycleAt(cycles, midnight);
            if (!cycle) {
                // Looked up with find, since days[day] would add an empty entry for a day that no
                // cycle covers.
                if (const auto found = days.find(day); found != days.end()) {
                    found->second.context.date = midnight;
                    found->second.dated = true;
                }
                continue;
            }
            LifeDay &d = days[day];
            d.context.date = midnight;
            d.dated = true;
            d.context.cycleId = cycle->id();
            d.context.phase = fitnessPhaseOf(estimator.estimate(*cycle, midnight));
        }
    }

    QList<FitnessLifeDailyContext> result;
    result.reserve(qsizetype(days.size()));
    for (auto &[day, d] : days) {
        if (!hasData(d.context))
            continue;
        // Left undated only when there were no cycles, as the walk above dates the days already in
        // the map.
        if (!d.dated)
            d.context.date = midnights.at(day);
        result.append(std::move(d.context));
    }
    co_return result;
}

} // namespace vevuvi
