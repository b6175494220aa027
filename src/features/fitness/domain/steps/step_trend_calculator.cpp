/*
 * Derives the step summary from daily records and hourly counts, with `now` setting today and the
 * current hour. Daily records give the averages and the best day, while hourly counts give today's
 * progress and the comparison with earlier days of the same weekday. That comparison uses a day
 * only when its hourly counts add up to at least its daily record, and the same test applies to
 * today. Records and hours may arrive in any order.
 */
#include "features/fitness/domain/steps/step_trend_calculator.h"

#include "features/fitness/domain/analytics/fitness_time_range.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace vevuvi {

std::optional<qint64> stepMean(const QList<qint64> &counts)
{
    if (counts.isEmpty())
        return std::nullopt;
    // Negative counts add zero but still count in the divisor: -5, 10 and 11 give 21 / 3 = 7.
    qint64 sum = 0;
    for (qint64 c : counts)
        sum += std::max<qint64>(c, 0);
    return qint64(std::llround(double(sum) / double(counts.size())));
}

StepTrendSummary StepTrendCalculator::calculate(const QList<StepDailyRecord> &records,
                                                const QList<StepCounterHourlySnapshot> &hourly,
                                                const DateTime &now) const
{
    StepTrendSummary summary;
    const DateTime today = fitnessCalendarDay(now);
    const int hour = now.hour();

    // Each record's calendar day, found once: a local-time conversion is the costly step here.
    QList<DateTime> recordDays;
    recordDays.reserve(records.size());
    for (const auto &r : records)
        recordDays.append(fitnessCalendarDay(r.date));

    // The past days' records, newest first, each with its day.
    QList<std::pair<DateTime, qint64>> past;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // Today is left out because its count is still growing and would pull the averages down.
        if (recordDays[i].isBefore(today))
            past.append({recordDays[i], records[i].steps});
    }
    std::stable_sort(past.begin(), past.end(), [](const auto &a, const auto &b) { return a.first.isAfter(b.first); });

    for (qsizetype i = 0; i < records.size(); ++i) {
        const StepDailyRecord &r = records[i];
        // Today can be the best day too. On a tie the record that comes first in the list stays.
        if (r.steps > 0 && (!summary.bestDaySteps || r.steps > *summary.bestDaySteps)) {
            summary.bestDaySteps = r.steps;
            summary.bestDay = recordDays[i];
        }
    }

    // Hours outside 0..23 cannot address the day's table and are skipped.
    QHash<DateTime, QList<const StepCounterHourlySnapshot *>> hoursByDay;
    for (const auto &h : hourly) {
        if (h.hour < 0 || h.hour > 23)
            continue;
        const DateTime day = fitnessCalendarDay(h.date);
        if (day == today && h.hour <= hour)
            summary.todaySoFar += h.steps;
        // Stores pointers into `hourly`, which outlives this table.
        hoursByDay[day].append(&h);
    }

    // The records by day are only looked up for days with hourly counts.
    const StepDailyRecord *todayRecord = nullptr;
    QHash<DateTime, qint64> recordSteps;
    if (!hoursByDay.isEmpty())
        recordSteps.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const DateTime &day = recordDays[i];
        // Should today have several records, the first is used, whereas the table below keeps the
        // last one inserted for a day.
        if (!todayRecord && day == today)
            todayRecord = &records[i];
        if (!hoursByDay.isEmpty())
            recordSteps.insert(day, records[i].steps);
    }
    // If the record says 5000 and the hours reach only 4800, some hours are absent and a
    // comparison by time of day would mislead.
    const bool todayComplete = todayRecord && summary.todaySoFar >= todayRecord->steps;

    QList<std::pair<DateTime, qint64>> qualifying;
    for (auto it = hoursByDay.cbegin(); it != hoursByDay.cend(); ++it) {
        const DateTime &day = it.key();
        if (!day.isBefore(today) || day.weekday() != today.weekday())
            continue;
        const auto record = recordSteps.constFind(day);
        if (record == recordSteps.cend())
            continue;
        qint64 all = 0;
        qint64 byHour = 0;
        bool reachesHour = false;
        for (const StepCounterHourlySnapshot *h : it.value()) {
            all += h->steps;
            if (h->hour <= hour) {
                byHour += h->steps;
                reachesHour = true;
            }
        }
        // At hour 14, a day with 1000 steps at 9, 500 at 14 and 2000 at 18 and a record of 3500
        // qualifies with 1500. A day whose hours all lie after 14 is dropped rather than counted
        // as zero.
        if (all >= *record && reachesHour)
            qualifying.append({day, byHour});
    }
    // Hash order is arbitrary, so sorting has to come before the cut that keeps the eight newest
    // days.
    std::sort(qualifying.begin(), qualifying.end(),
              [](const auto &a, const auto &b) { return a.first.isAfter(b.first); });
    if (qualifying.size() > 8)
        qualifying.resize(8);

    auto meanSince = [&](int days) {
        // For 7 days with today the 10th, the window runs from the 3rd to the 9th. Days without a
        // record don't enter the divisor.
        const DateTime first = fitnessAddCalendarDays(today, -days);
        QList<qint64> counts;
        for (const auto &[day, steps] : past) {
            if (!day.isBefore(first))
                counts.append(steps);
        }
        return stepMean(counts);
    };
    summary.sevenDayAverage = meanSince(7);
    summary.thirtyDayAverage = meanSince(30);

    if (todayComplete) {
        // Set even when a single day qualifies, though the average needs two; it stays 0 when
        // today's hours are incomplete.
        summary.comparisonDays = int(qualifying.size());
        if (qualifying.size() >= 2) {
            QList<qint64> sums;
            for (const auto &q : qualifying)
                sums.append(q.second);
            summary.sameTimeAverage = stepMean(sums);
        }
    }
    return summary;
}

} // namespace vevuvi
