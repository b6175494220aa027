/*
 * Condenses cycles and day logs into one snapshot of statistics, trend points and frequencies. A
 * single pass over the logs assigns each to a cycle and fills the tallies, which are then sorted
 * and copied into the result. Cycles are identified by their index in the given list, so a set of
 * indexes counts distinct cycles.
 */
#include "features/cycle_tracker/domain/cycle_analytics_calculator.h"

#include "features/cycle_tracker/domain/cycle_day.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace vevuvi {

namespace {

// The cycle a log belongs to: its own link when that cycle is given, else the first given
// cycle whose span holds the log's day; -1 for none.
qsizetype cycleOfLog(const QList<MenstrualCycle> &cycles, const QHash<QString, qsizetype> &byId, const CycleDayLog &log)
{
    // A link to a cycle outside the given list is not final; the search by date below still runs.
    if (log.cycleId()) {
        const auto found = byId.constFind(*log.cycleId());
        if (found != byId.cend())
            return *found;
    }
    for (qsizetype i = 0; i < cycles.size(); ++i) {
        const MenstrualCycle &cycle = cycles[i];
        if (calendarDaysBetween(cycle.startDate(), log.date()) < 0)
            continue;
        // The next start is exclusive: for a cycle from 1 March with the next start on 29 March, a
        // log on 28 March belongs to it and one on 29 March does not. A cycle without a next start
        // takes every day from its start on.
        if (!cycle.nextCycleStartDate() || calendarDaysBetween(log.date(), *cycle.nextCycleStartDate()) > 0)
            return i;
    }
    return -1;
}

// One counted value: its days and the cycles it was logged in, in first-counted order.
template <typename Key>
struct Tally {
    Key key;
    int dayCount = 0;
    std::set<qsizetype> cycles;
    // Raised only for pain; symptom tallies leave it at none.
    CycleIntensity maxIntensity = CycleIntensity::none;
};

// Returns the tally for the key, adding an empty one if needed. The reference is good only until
// the next call on the same vector, since push_back may move the elements.
template <typename Key>
Tally<Key> &tallyOf(std::vector<Tally<Key>> &tallies, Key key)
{
    for (Tally<Key> &tally : tallies) {
        if (tally.key == key)
            return tally;
    }
    tallies.push_back({key});
    return tallies.back();
}

template <typename Key>
void sortByCyclesThenDays(std::vector<Tally<Key>> &tallies)
{
    // More cycles win over more days: 3 cycles with 4 days come before 2 cycles with 9 days. The
    // stable sort leaves full ties in first-counted order.
    std::stable_sort(tallies.begin(), tallies.end(), [](const Tally<Key> &a, const Tally<Key> &b) {
        if (a.cycles.size() != b.cycles.size())
            return a.cycles.size() > b.cycles.size();
        return a.dayCount > b.dayCount;
    });
}

} // namespace

CycleAnalyticsCalculator::CycleAnalyticsCalculator(std::shared_ptr<const CycleStatisticsCalculator> statistics,
                                                   int windowSize)
    : _statistics(std::move(statistics)), _windowSize(windowSize)
{
}

CycleAnalyticsSnapshot CycleAnalyticsCalculator::calculate(const QList<MenstrualCycle> &cycles,
                                                           const QList<CycleDayLog> &dayLogs) const
{
    CycleAnalyticsSnapshot snapshot;
    snapshot.statistics = _statistics->calculate(cycles);
    // The window size applies to the trend points only; the statistics come from the injected
    // calculator with its own settings.
    snapshot.trendPoints = CycleStatisticsCalculator(_windowSize).trendPoints(cycles);

    QHash<QString, qsizetype> byId;
    // insert() overwrites, so going backwards leaves the first cycle in the list as the winner
    // when an id occurs twice.
    for (qsizetype i = cycles.size() - 1; i >= 0; --i)
        byId.insert(cycles[i].id(), i);

    std::vector<Tally<CycleSymptomType>> symptoms;
    std::vector<Tally<CyclePainLocation>> pains;
    // Indexed by the numeric value of BleedingIntensity, so each value counted must be below 6.
    std::array<int, 6> bleedingDays{};
    int bleedingDayCount = 0;
    std::set<qsizetype> loggedCycles;

    for (const CycleDayLog &log : dayLogs) {
        if (!log.hasAnyObservation())
            continue;
        ++snapshot.loggedDayCount;
        // A log without a cycle (-1) still adds to the day counts but to no cycle count, so a
        // symptom can end with 1 day and 0 cycles.
        const qsizetype cycle = cycleOfLog(cycles, byId, log);
        if (cycle >= 0)
            loggedCycles.insert(cycle);

        // A type entered twice in one log counts as one day.
        std::vector<CycleSymptomType> seenSymptoms;
        for (const CycleSymptomEntry &entry : log.symptoms()) {
            if (std::find(seenSymptoms.begin(), seenSymptoms.end(), entry.type) != seenSymptoms.end())
                continue;
            seenSymptoms.push_back(entry.type);
            Tally<CycleSymptomType> &tally = tallyOf(symptoms, entry.type);
            ++tally.dayCount;
            if (cycle >= 0)
                tally.cycles.insert(cycle);
        }

        // This pass looks at every entry, repeats included, so the maximum is not limited to the
        // first entry per location. The comparison relies on the enum values rising with
        // intensity.
        for (const CyclePainEntry &entry : log.pain()) {
            Tally<CyclePainLocation> &tally = tallyOf(pains, entry.location);
            if (int(entry.intensity) > int(tally.maxIntensity))
                tally.maxIntensity = entry.intensity;
        }
        std::vector<CyclePainLocation> seenLocations;
        // The second pass counts each location once per log, as for symptoms.
        for (const CyclePainEntry &entry : log.pain()) {
            if (std::find(seenLocations.begin(), seenLocations.end(), entry.location) != seenLocations.end())
                continue;
            seenLocations.push_back(entry.location);
            Tally<CyclePainLocation> &tally = tallyOf(pains, entry.location);
            ++tally.dayCount;
            if (cycle >= 0)
                tally.cycles.insert(cycle);
        }

        if (log.bleeding() != BleedingIntensity::none) {
            ++bleedingDayCount;
            ++bleedingDays[std::size_t(log.bleeding())];
        }
        if (!log.pain().isEmpty())
            ++snapshot.painDayCount;
    }
    // Set before the lists are built, because each symptom and pain entry copies it as its total.
    snapshot.loggedCycleCount = int(loggedCycles.size());

    sortByCyclesThenDays(symptoms);
    for (const auto &tally : symptoms)
        snapshot.symptomFrequencies.append(
            {tally.key, tally.dayCount, int(tally.cycles.size()), snapshot.loggedCycleCount});
    sortByCyclesThenDays(pains);
    for (const auto &tally : pains)
        snapshot.painFrequencies.append(
            {tally.key, tally.dayCount, int(tally.cycles.size()), snapshot.loggedCycleCount, tally.maxIntensity});
    // Slot 0 is left out and the order follows the enum, not the counts. Counts of {0, 2, 0, 5, 0,
    // 0} give two entries, 2 of 7 days and 5 of 7 days.
    for (std::size_t i = 1; i < bleedingDays.size(); ++i) {
        if (bleedingDays[i] > 0)
            snapshot.bleedingFrequencies.append({BleedingIntensity(i), bleedingDays[i], bleedingDayCount});
    }
    return snapshot;
}

CalculateCycleAnalytics::CalculateCycleAnalytics(std::shared_ptr<const CycleAnalyticsCalculator> calculator)
    : _calculator(std::move(calculator))
{
}

CycleAnalyticsSnapshot CalculateCycleAnalytics::operator()(const QList<MenstrualCycle> &cycles,
                                                           const QList<CycleDayLog> &dayLogs) const
{
    return _calculator->calculate(cycles, dayLogs);
}

} // namespace vevuvi
