// The productivity report as exported JSON text.
#include "features/analytics/domain/usecases/export_report.h"

#include "core/shared/json.h"
#include "core/shared/value.h"
#include "features/analytics/domain/productivity_report.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Builds one report by hand, exports it, and checks the result twice: as raw text for what parsing
// would hide, such as indentation, nulls and the decimal point, and as a parsed document for key
// order and value types. The report also holds fields that the export leaves out, so their absence
// from the text proves something.
TEST(ExportReport, WritesTheTablesKeysInOrderIndentedByTwoSpaces)
{
    ProductivityReport report;
    report.from = DateTime::local(2024, 3, 9);
    report.to = DateTime::local(2024, 3, 9);
    // Sleep minutes and mood stay unset, which is what makes the null check below meaningful.
    DailyMetric metric = DailyMetric::emptyOn(report.from);
    metric.tasksCreated = 3;
    metric.tasksCompleted = 2;
    metric.focusMinutes = 60;
    metric.focusSessions = 2;
    metric.habitCompletions = 1;
    metric.sleepQuality = 3;
    metric.energyScore = 8;
    metric.productivityScore = 58.0;
    metric.updatedAt = DateTime::utc(2024, 3, 9, 18, 0);
    report.metrics = {metric};
    report.averageProductivityScore = 58.0;
    report.taskCompletionRate = 2.0 / 3.0;
    report.totalFocusMinutes = 60;
    report.totalHabitCompletions = 1;
    // The coefficient and sample size keep their defaults; only the keys and the interpretation
    // are compared for this entry.
    CorrelationResult correlation;
    correlation.id = u"sleep-performance"_s;
    correlation.yLabel = u"عملکرد"_s;
    report.correlations = {correlation};
    // An insight is present so that the later search for its key cannot pass merely because the
    // list was empty.
    report.insights = {InsightMessage{u"need-data"_s, u"x"_s, 0}};

    const QString text = ExportReport().call(report);
    // The opening characters fix the line break, the two-space indent and the schema version as
    // first key; a failure prints the whole text.
    EXPECT_TRUE(text.startsWith(u"{\n  \"schemaVersion\": 1,\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\"sleepMinutes\": null"_s));
    // A whole-number score has to keep its ".0", or reading it back would yield an integer instead
    // of a double.
    EXPECT_TRUE(text.contains(u"\"productivityScore\": 58.0"_s));
    EXPECT_TRUE(text.contains(u"\"averageProductivityScore\": 58.0"_s));
    // The report holds local midnight, but the text carries the same instant in UTC.
    EXPECT_TRUE(text.contains(u"\"from\": \""_s + report.from.toUtc().toIso8601String() + u'"'));

    const ValueMap document = parseJson(text).toMap();
    const ValueList topKeys = {u"schemaVersion"_s,
                               u"from"_s,
                               u"to"_s,
                               u"averageProductivityScore"_s,
                               u"taskCompletionRate"_s,
                               u"totalFocusMinutes"_s,
                               u"totalHabitCompletions"_s,
                               u"metrics"_s,
                               u"correlations"_s};
    // Comparing the key lists checks order as well as presence, so an added, missing or moved key
    // fails.
    EXPECT_EQ(document.keys(), topKeys);
    EXPECT_TRUE(document.value(u"schemaVersion"_s).isInt());
    const ValueMap day = document.value(u"metrics"_s).toList().at(0).toMap();
    const ValueList dayKeys = {u"date"_s,         u"tasksCreated"_s,     u"tasksCompleted"_s,
                               u"focusMinutes"_s, u"habitCompletions"_s, u"sleepMinutes"_s,
                               u"moodScore"_s,    u"energyScore"_s,      u"productivityScore"_s};
    // Sleep quality was set to 3 above yet has no key here.
    EXPECT_EQ(day.keys(), dayKeys);
    EXPECT_TRUE(day.value(u"productivityScore"_s).isDouble());
    EXPECT_TRUE(day.value(u"energyScore"_s).isInt());
    const ValueMap link = document.value(u"correlations"_s).toList().at(0).toMap();
    const ValueList linkKeys = {u"id"_s, u"coefficient"_s, u"sampleSize"_s, u"interpretation"_s};
    EXPECT_EQ(link.keys(), linkKeys);
    // The interpretation is computed by the correlation itself, so the expectation calls the same
    // method and does not repeat its wording.
    EXPECT_EQ(link.value(u"interpretation"_s), Value(correlation.interpretation()));
    EXPECT_FALSE(text.contains(u"insights"_s));
    // Both the session count and the update time were filled in, and the search covers the full
    // text, so they may not turn up at any level.
    EXPECT_FALSE(text.contains(u"focusSessions"_s));
    EXPECT_FALSE(text.contains(u"updatedAt"_s));
}

} // namespace
} // namespace vevuvi
