/*
 * Builds a tree of maps and lists from the report and turns it into text in one last step. The
 * days and the correlations are converted first, in the report's order, and then moved into the
 * outer map beside the range and the totals.
 */
#include "features/analytics/domain/usecases/export_report.h"

#include "core/shared/json.h"
#include "core/shared/value.h"
#include "features/analytics/domain/productivity_report.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// The date in the text can differ from the local one: local midnight at +03:30 is written as 20:30
// of the day before.
QString utcText(const DateTime &time)
{
    return time.toUtc().toIso8601String();
}

// An absent reading becomes an empty Value, not 0, so that "not recorded" stays distinct from a
// recorded 0.
Value optionalValue(const std::optional<int> &value)
{
    return value ? Value(*value) : Value();
}

} // namespace

QString ExportReport::call(const ProductivityReport &report) const
{
    ValueList metrics;
    metrics.reserve(report.metrics.size());
    for (const DailyMetric &metric : report.metrics) {
        metrics.append(ValueMap{
            {u"date"_s, utcText(metric.date)},
            {u"tasksCreated"_s, metric.tasksCreated},
            {u"tasksCompleted"_s, metric.tasksCompleted},
            {u"focusMinutes"_s, metric.focusMinutes},
            {u"habitCompletions"_s, metric.habitCompletions},
            {u"sleepMinutes"_s, optionalValue(metric.sleepMinutes)},
            {u"moodScore"_s, optionalValue(metric.moodScore)},
            {u"energyScore"_s, optionalValue(metric.energyScore)},
            {u"productivityScore"_s, metric.productivityScore},
        });
    }
    ValueList correlations;
    correlations.reserve(report.correlations.size());
    for (const CorrelationResult &correlation : report.correlations) {
        correlations.append(ValueMap{
            {u"id"_s, correlation.id},
            {u"coefficient"_s, correlation.coefficient},
            {u"sampleSize"_s, correlation.sampleSize},
            {u"interpretation"_s, correlation.interpretation()},
        });
    }
    // The version is a fixed number: renaming or removing a key here changes the format without
    // changing it, unless both are edited together.
    const ValueMap document{
        {u"schemaVersion"_s, 1},
        {u"from"_s, utcText(report.from)},
        {u"to"_s, utcText(report.to)},
        {u"averageProductivityScore"_s, report.averageProductivityScore},
        {u"taskCompletionRate"_s, report.taskCompletionRate},
        {u"totalFocusMinutes"_s, report.totalFocusMinutes},
        {u"totalHabitCompletions"_s, report.totalHabitCompletions},
        {u"metrics"_s, Value(std::move(metrics))},
        {u"correlations"_s, Value(std::move(correlations))},
    };
    return toJson(Value(document), true);
}

} // namespace vevuvi
