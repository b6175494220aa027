/*
 * Turns unordered water and weight records into figures for a run of local calendar days ending on
 * the end date's day. Water is first summed per date in a hash, from which the averages, goal
 * share and daily totals are read. Weigh-ins are filtered to the range and sorted by time before
 * the first and latest are taken.
 */
#include "features/water_weight/domain/services/water_weight_statistics_calculator.h"

#include "core/errors/core_error.h"

#include <QDate>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Converts to local time before the date is taken, so a record near midnight counts on the user's
// day and not the UTC one.
QDate localDate(const DateTime &at)
{
    const DateTime local = at.toLocal();
    return QDate(local.year(), local.month(), local.day());
}

// Totals of the days in [first, last] by date.
QHash<QDate, double> waterTotals(const QList<WaterIntake> &intakes, const QDate &first, const QDate &last)
{
    // A day gets a key only when an intake falls on it; hydration() relies on this to count logged
    // days by the hash's size.
    QHash<QDate, double> totals;
    for (const WaterIntake &intake : intakes) {
        const QDate day = localDate(intake.consumedAt);
        if (day >= first && day <= last)
            totals[day] += intake.amountMl;
    }
    return totals;
}

void requireDays(int days)
{
    if (days < 1)
        throw ArgumentError(u"Must be at least one day."_s, u"days"_s);
}

double sum(const QHash<QDate, double> &totals)
{
    double total = 0;
    for (double value : totals)
        total += value;
    return total;
}

} // namespace

HydrationStatistics WaterWeightStatisticsCalculator::hydration(int days, const QList<WaterIntake> &intakes,
                                                               const DateTime &endDate, double dailyGoalMl)
{
    requireDays(days);
    const QDate last = localDate(endDate);
    // Both ends are inclusive, hence days - 1: 7 days ending on the 20th run from the 14th, and
    // the previous range from the 7th to the 13th.
    const QDate first = last.addDays(-(days - 1));
    const QDate previousLast = first.addDays(-1);
    const QDate previousFirst = previousLast.addDays(-(days - 1));
    const QHash<QDate, double> current = waterTotals(intakes, first, last);
    const QHash<QDate, double> previous = waterTotals(intakes, previousFirst, previousLast);
    int goalMet = 0;
    // Without this check a goal of 0 would count each logged day as met.
    if (dailyGoalMl > 0) {
        for (auto it = current.cbegin(); it != current.cend(); ++it) {
            if (it.value() >= dailyGoalMl)
                ++goalMet;
        }
    }
    HydrationStatistics statistics;
    statistics.loggedDays = int(current.size());
    // Divides by the whole range, not the logged days: 7000 ml logged on two days of seven
    // averages 1000.
    statistics.averageDailyMl = sum(current) / days;
    statistics.goalMetRatio = double(goalMet) / days;
    statistics.previousAverageDailyMl = sum(previous) / days;
    return statistics;
}

std::map<int, double> WaterWeightStatisticsCalculator::hydrationDailyTotals(int days, const QList<WaterIntake> &intakes,
                                                                            const DateTime &endDate)
{
    std::map<int, double> totals;
    if (days < 1)
        return totals;
    const QDate last = localDate(endDate);
    const QDate first = last.addDays(-(days - 1));
    const QHash<QDate, double> byDay = waterTotals(intakes, first, last);
    // Reads with a default, so days without water still get an entry of 0.
    for (int i = 0; i < days; ++i)
        totals[i] = byDay.value(first.addDays(i), 0.0);
    return totals;
}

WeightStatistics WaterWeightStatisticsCalculator::weight(int days, const QList<WeightEntry> &entries,
                                                         const DateTime &endDate)
{
    requireDays(days);
    const QDate last = localDate(endDate);
    const QDate first = last.addDays(-(days - 1));
    // Points into the caller's list, which outlives this call, so sorting moves no entries.
    QList<const WeightEntry *> kept;
    for (const WeightEntry &entry : entries) {
        const QDate day = localDate(entry.recordedAt);
        if (day >= first && day <= last)
            kept.append(&entry);
    }
    WeightStatistics statistics;
    if (kept.isEmpty())
        return statistics;
    // Stable, so of two weigh-ins at the same instant the one later in the input counts as the
    // latest.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const WeightEntry *a, const WeightEntry *b) { return a->recordedAt.isBefore(b->recordedAt); });
    double total = 0;
    double lowest = kept.first()->weightKg;
    double highest = lowest;
    for (const WeightEntry *entry : kept) {
        total += entry->weightKg;
        lowest = std::min(lowest, entry->weightKg);
        highest = std::max(highest, entry->weightKg);
    }
    statistics.entryCount = int(kept.size());
    statistics.firstKg = kept.first()->weightKg;
    statistics.latestKg = kept.last()->weightKg;
    statistics.averageKg = total / double(kept.size());
    statistics.lowestKg = lowest;
    statistics.highestKg = highest;
    return statistics;
}

} // namespace vevuvi
