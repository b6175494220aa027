/*
 * Combines stored daily metrics with completed focus sessions and derives the totals, averages,
 * correlations and insights of a report from the result. call widens the given times to whole
 * local days, reads both repositories and runs _mergeFocusSessions before it computes anything, so
 * the figures all rest on the same merged days. The correlations have to be ready before the
 * insights, which take them as input. The object keeps no results between calls.
 */
#include "features/analytics/domain/usecases/get_productivity_report.h"

#include "features/analytics/domain/completion_rate_calculator.h"
#include "features/analytics/domain/correlation_calculator.h"
#include "features/analytics/domain/productivity_score_calculator.h"
#include "features/analytics/domain/repositories/analytics_repository.h"
#include "features/focus_timer/domain/focus_session.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"

#include <algorithm>
#include <chrono>
#include <map>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Drops the clock time: 14:30 on 5 May becomes local midnight of 5 May. The date fields are read
// as they stand, so a UTC time has to go through toLocal first, as a session's start does below.
DateTime dayOf(const DateTime &date)
{
    return DateTime::local(date.year(), date.month(), date.day());
}

} // namespace

GetProductivityReport::GetProductivityReport(std::shared_ptr<AnalyticsRepository> analytics,
                                             std::shared_ptr<const CompletionRateCalculator> completionRate,
                                             std::shared_ptr<const CorrelationCalculator> correlations,
                                             std::shared_ptr<const InsightGenerator> insights,
                                             std::shared_ptr<FocusRepository> focus,
                                             std::shared_ptr<const ProductivityScoreCalculator> scores)
    : _analytics(std::move(analytics)),
      _completionRate(std::move(completionRate)),
      _correlations(std::move(correlations)),
      _insights(std::move(insights)),
      _focus(std::move(focus)),
      _scores(std::move(scores))
{
}

ProductivityReport GetProductivityReport::call(const DateTime &from, const DateTime &to) const
{
    const DateTime first = dayOf(from);
    // For a last day of 31 January the day passed for the end is 32, so that line relies on
    // DateTime::local carrying it into 1 February.
    const DateTime last = dayOf(to);
    // The last microsecond of the last day: the next civil day's midnight, so a day that a
    // clock change makes 23 or 25 hours long is whole.
    const DateTime end = DateTime::local(last.year(), last.month(), last.day() + 1) - Duration(1);

    const QList<DailyMetric> stored = _analytics->getMetrics(first, last);
    const QList<FocusSession> sessions = _focus->getSessions(first, end);
    const QList<DailyMetric> merged = _mergeFocusSessions(stored, sessions);

    ProductivityReport report;
    report.from = first;
    report.to = last;
    report.correlations = {
        _correlations->calculate(
            u"sleep-performance"_s, merged, u"خواب و عملکرد"_s,
            [](const DailyMetric &metric) -> std::optional<double> {
                // A missing sleep record gives nullopt rather than 0, which keeps it apart from a
                // night without sleep. 450 minutes become 7.5 hours.
                if (!metric.sleepMinutes)
                    return std::nullopt;
                return double(*metric.sleepMinutes) / 60.0;
            },
            u"ساعت خواب"_s, [](const DailyMetric &metric) { return metric.productivityScore; }),
        _correlations->calculate(
            u"mood-performance"_s, merged, u"خلق و عملکرد"_s,
            [](const DailyMetric &metric) -> std::optional<double> {
                if (!metric.moodScore)
                    return std::nullopt;
                return double(*metric.moodScore);
            },
            u"خلق"_s, [](const DailyMetric &metric) { return metric.productivityScore; }),
        _correlations->calculate(
            u"focus-performance"_s, merged, u"تمرکز و عملکرد"_s,
            [](const DailyMetric &metric) -> std::optional<double> { return double(metric.focusMinutes); },
            u"دقایق تمرکز"_s, [](const DailyMetric &metric) { return metric.productivityScore; }),
    };
    double scoreSum = 0.0;
    for (const DailyMetric &metric : merged) {
        scoreSum += metric.productivityScore;
        report.totalFocusMinutes += metric.focusMinutes;
        report.totalHabitCompletions += metric.habitCompletions;
    }
    // No merged days give 0 instead of a division by zero. Days missing from both sources do not
    // count in the divisor: scores of 60 and 80 in a seven-day range average 70.
    report.averageProductivityScore = merged.isEmpty() ? 0.0 : scoreSum / double(merged.size());
    report.taskCompletionRate = _completionRate->calculate(merged);
    report.insights = _insights->generate(merged, report.correlations);
    report.metrics = merged;
    return report;
}

QList<DailyMetric> GetProductivityReport::_mergeFocusSessions(const QList<DailyMetric> &metrics,
                                                              const QList<FocusSession> &sessions) const
{
    // By day; a later metric of the same day replaces an earlier one.
    std::map<qint64, DailyMetric> byDay;
    for (const DailyMetric &metric : metrics)
        byDay.insert_or_assign(metric.normalizedDate().microsecondsSinceEpoch(), metric);

    struct DayFocus {
        DateTime day;
        int minutes = 0;
        int count = 0;
    };
    std::map<qint64, DayFocus> focusByDay;
    for (const FocusSession &session : sessions) {
        if (session.status != FocusSessionStatus::completed)
            continue;
        // A session counts wholly for the day it started, so one from 23:50 to 00:20 adds its 30
        // minutes to the earlier day.
        const DateTime day = dayOf(session.startedAt.toLocal());
        DayFocus &focus = focusByDay[day.microsecondsSinceEpoch()];
        focus.day = day;
        // The cast drops the spare seconds of each session before summing: two sessions of 90
        // seconds add 1 + 1 = 2 minutes.
        focus.minutes += int(std::chrono::duration_cast<std::chrono::minutes>(session.actualDuration).count());
        ++focus.count;
    }
    for (const auto &[key, focus] : focusByDay) {
        const auto found = byDay.find(key);
        DailyMetric metric = found != byDay.end() ? found->second : DailyMetric::emptyOn(focus.day);
        // Taking the larger figure instead of the sum avoids counting a session twice when the
        // stored figure already includes it. Stored 50 minutes against sessions of 30 and 25 give
        // 55; stored 60 stays 60. Minutes and count are compared separately.
        metric.focusMinutes = std::max(metric.focusMinutes, focus.minutes);
        metric.focusSessions = std::max(metric.focusSessions, focus.count);
        // Runs after both focus fields are raised, because the score is computed from the metric
        // as it then stands. Days without completed sessions keep their stored score.
        metric.productivityScore = _scores->calculate(metric);
        byDay.insert_or_assign(key, metric);
    }

    QList<DailyMetric> merged;
    merged.reserve(qsizetype(byDay.size()));
    for (const auto &[key, metric] : byDay)
        merged.append(metric);
    std::stable_sort(merged.begin(), merged.end(),
                     [](const DailyMetric &a, const DailyMetric &b) { return a.date.isBefore(b.date); });
    return merged;
}

} // namespace vevuvi
