// How a daily metric is stored and how tolerantly a stored map reads back.
#include "features/analytics/data/models/analytics_model.h"

#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Converts daily metrics to stored maps and back, and feeds the reader damaged or foreign values
// to pin down its fallbacks. Most reading tests start from a minimal stored day, insert the entry
// in question and call toEntity. This fixed time is the "now" passed to that call; it lies on
// another day than the stored dates, so a date that fell back to it cannot be mistaken for one
// that was read.
const DateTime kNow = DateTime::local(2024, 3, 20, 10, 15);

// Holds just the kind and a readable date, so each test adds only the entries it is about and the
// rest are missing.
ValueMap storedDay()
{
    return ValueMap{{u"kind"_s, u"daily_metric"_s}, {u"date"_s, DateTime::local(2024, 3, 9).toUtc().toIso8601String()}};
}

TEST(AnalyticsModel, Encoded_KindFirstEveryKeyInOrderAndAbsentValuesAsExplicitNulls)
{
    // Built from 14:00, yet the stored date has to be the start of that day.
    DailyMetric metric = DailyMetric::emptyOn(DateTime::local(2024, 3, 9, 14, 0));
    metric.tasksCreated = 3;
    metric.moodScore = 7;
    // A whole number on purpose: 58.0 must still be stored as a real and not turn into an integer.
    metric.productivityScore = 58.0;
    const ValueMap map = AnalyticsMapper::toModel(metric).map;

    ValueList keys;
    for (const char16_t *key :
         {u"kind", u"date", u"tasksCreated", u"tasksCompleted", u"focusMinutes", u"focusSessions", u"habitCompletions",
          u"sleepMinutes", u"sleepQuality", u"moodScore", u"energyScore", u"productivityScore", u"updatedAt"})
        keys.append(Value(key));
    // Compares lists, so a changed order fails as well as a missing or an extra key.
    EXPECT_EQ(map.keys(), keys);
    EXPECT_EQ(map.value(u"kind"_s), Value(u"daily_metric"_s));
    // The day's local midnight in UTC.
    EXPECT_EQ(map.value(u"date"_s), Value(DateTime::local(2024, 3, 9).toUtc().toIso8601String()));
    EXPECT_TRUE(map.value(u"date"_s).toString().endsWith(u'Z'));
    EXPECT_EQ(map.value(u"tasksCreated"_s), Value(3));
    EXPECT_EQ(map.value(u"moodScore"_s), Value(7));
    EXPECT_TRUE(map.value(u"productivityScore"_s).isDouble());
    for (const QString &key : {u"sleepMinutes"_s, u"sleepQuality"_s, u"energyScore"_s, u"updatedAt"_s}) {
        // Presence is asserted before the null check, so a key that was left out cannot pass for
        // an explicit null.
        ASSERT_TRUE(map.contains(key)) << key.toStdString();
        EXPECT_TRUE(map.value(key).isNull()) << key.toStdString();
    }
    EXPECT_FALSE(map.contains(u"id"_s));
    EXPECT_FALSE(map.contains(u"createdAt"_s));
}

TEST(AnalyticsModel, KeyOfADay_IsMetricAndTheZeroPaddedDate)
{
    // The time of day plays no part: 23:30 still belongs to the key of the 9th.
    EXPECT_EQ(analyticsMetricKey(DateTime::local(2024, 3, 9, 23, 30)), u"metric:2024-03-09"_s);
    // The year is padded to four digits, which keeps the keys at one width and their text order
    // the same as the order of the days.
    EXPECT_EQ(analyticsMetricKey(DateTime::local(987, 11, 30)), u"metric:0987-11-30"_s);
}

TEST(AnalyticsModel, RoundTrip_KeepsEveryFigureAndTheSaveTime)
{
    DailyMetric metric = DailyMetric::emptyOn(DateTime::local(2024, 3, 9));
    metric.tasksCreated = 3;
    metric.tasksCompleted = 2;
    metric.focusMinutes = 60;
    metric.focusSessions = 2;
    metric.habitCompletions = 1;
    metric.sleepMinutes = 420;
    metric.sleepQuality = 4;
    metric.moodScore = 6;
    metric.energyScore = 8;
    metric.productivityScore = 57.5;
    // Given in UTC while times read back as local, so the check at the end compares moments and
    // not fields.
    metric.updatedAt = DateTime::utc(2024, 3, 9, 18, 0);
    const DailyMetric read = AnalyticsMapper::toEntity(AnalyticsMapper::toModel(metric), kNow);
    // Had the date been lost, the entity would carry kNow, 20 March, and fail here.
    EXPECT_TRUE(read.date.isAtSameMomentAs(metric.date));
    EXPECT_FALSE(read.date.isUtc());
    EXPECT_EQ(read.tasksCreated, 3);
    EXPECT_EQ(read.tasksCompleted, 2);
    EXPECT_EQ(read.focusMinutes, 60);
    EXPECT_EQ(read.focusSessions, 2);
    EXPECT_EQ(read.habitCompletions, 1);
    EXPECT_EQ(read.sleepMinutes, 420);
    EXPECT_EQ(read.sleepQuality, 4);
    EXPECT_EQ(read.moodScore, 6);
    EXPECT_EQ(read.energyScore, 8);
    EXPECT_DOUBLE_EQ(read.productivityScore, 57.5);
    ASSERT_TRUE(read.updatedAt);
    EXPECT_TRUE(read.updatedAt->isAtSameMomentAs(*metric.updatedAt));
}

// One stored value and the number it must yield, both as a count and as a check-in value. The name
// becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct StoredNumberCase {
    const char *name;
    Value stored;
    int count;
};

class AnalyticsModelStoredNumber : public ::testing::TestWithParam<StoredNumberCase> {};

// A count and a check-in value read the same stored entry; the check-in value is present
// whatever it holds.
TEST_P(AnalyticsModelStoredNumber, ReadsAsACountAndAsAPresentCheckInValue)
{
    ValueMap map = storedDay();
    map.insert(u"tasksCreated"_s, GetParam().stored);
    map.insert(u"moodScore"_s, GetParam().stored);
    const DailyMetric metric = AnalyticsModel{map}.toEntity(kNow);
    EXPECT_EQ(metric.tasksCreated, GetParam().count);
    // Compared with a filled optional, so an unreadable entry has to give a present 0. Only a
    // missing or null entry reads as absent.
    EXPECT_EQ(metric.moodScore, std::optional<int>(GetParam().count));
}

// Reals are cut toward zero, 7.9 to 7 and -2.5 to -2, but the text "7.5" is no integer and gives
// 0. Numbers that do not fit an int also give 0 and are neither clamped nor wrapped: 1 << 40 is
// 1099511627776 and the long text is 99999999999, both above 2147483647. A bool or a list is not
// taken as a number, not even true as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsModelStoredNumber,
    ::testing::Values(
        StoredNumberCase{"int", Value(7), 7}, StoredNumberCase{"text7", Value(u"7"_s), 7},
        StoredNumberCase{"paddedText", Value(u" 12 "_s), 12}, StoredNumberCase{"negativeText", Value(u"-3"_s), -3},
        StoredNumberCase{"realCutTowardZero", Value(7.9), 7}, StoredNumberCase{"negativeReal", Value(-2.5), -2},
        StoredNumberCase{"textNoNumber", Value(u"x"_s), 0}, StoredNumberCase{"textOfAReal", Value(u"7.5"_s), 0},
        StoredNumberCase{"nan", Value(std::numeric_limits<double>::quiet_NaN()), 0},
        StoredNumberCase{"infinity", Value(std::numeric_limits<double>::infinity()), 0},
        StoredNumberCase{"huge", Value(1e30), 0}, StoredNumberCase{"intBeyondRange", Value(qint64(1) << 40), 0},
        StoredNumberCase{"textBeyondRange", Value(u"99999999999"_s), 0}, StoredNumberCase{"bool", Value(true), 0},
        StoredNumberCase{"list", Value(ValueList{Value(1)}), 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AnalyticsModel, MissingEntries_ReadAsZeroCountsAbsentCheckInValuesAndNoSaveTime)
{
    ValueMap map = storedDay();
    // An explicit null next to a mood entry that is missing altogether: both have to read as
    // absent.
    map.insert(u"sleepMinutes"_s, Value());
    const DailyMetric metric = AnalyticsModel{map}.toEntity(kNow);
    EXPECT_EQ(metric.tasksCreated, 0);
    EXPECT_EQ(metric.habitCompletions, 0);
    EXPECT_FALSE(metric.sleepMinutes);
    EXPECT_FALSE(metric.moodScore);
    EXPECT_DOUBLE_EQ(metric.productivityScore, 0.0);
    EXPECT_FALSE(metric.updatedAt);
}

// One stored value and the score it must yield. Unlike the check-in values, a score has no absent
// state, so what cannot be read becomes 0.0.
struct StoredScoreCase {
    const char *name;
    Value stored;
    double score;
};

class AnalyticsModelStoredScore : public ::testing::TestWithParam<StoredScoreCase> {};

TEST_P(AnalyticsModelStoredScore, Reads)
{
    ValueMap map = storedDay();
    map.insert(u"productivityScore"_s, GetParam().stored);
    // NaN is unequal to every number, so the two NaN cases would fail here if the value were
    // passed through.
    EXPECT_DOUBLE_EQ(AnalyticsModel{map}.toEntity(kNow).productivityScore, GetParam().score);
}

// Text with a fraction is accepted for a score, "42.5" giving 42.5, where a count read from such
// text gives 0. The text "nan" can parse as a real and has to end as 0.0 too.
INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsModelStoredScore,
                         ::testing::Values(StoredScoreCase{"real", Value(42.5), 42.5},
                                           StoredScoreCase{"int", Value(58), 58.0},
                                           StoredScoreCase{"text", Value(u"42.5"_s), 42.5},
                                           StoredScoreCase{"textNoNumber", Value(u"x"_s), 0.0},
                                           StoredScoreCase{"nan", Value(std::nan("")), 0.0},
                                           StoredScoreCase{"textNan", Value(u"nan"_s), 0.0},
                                           StoredScoreCase{"null", Value(), 0.0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AnalyticsModel, Times_ReadInAnyZoneAsLocalAndUnreadableOnesAsNowOrNone)
{
    // No kind is set, which shows that toEntity converts whatever map it gets; sorting out other
    // kinds is left to isDailyMetric.
    ValueMap map;
    map.insert(u"date"_s, u"2024-03-09T00:00:00.000+03:30"_s);
    map.insert(u"updatedAt"_s, u"2024-03-09T18:00:00Z"_s);
    const DailyMetric zoned = AnalyticsModel{map}.toEntity(kNow);
    // Midnight at +03:30 is 20:30 UTC on the day before.
    EXPECT_TRUE(zoned.date.isAtSameMomentAs(DateTime::utc(2024, 3, 8, 20, 30)));
    EXPECT_FALSE(zoned.date.isUtc());
    ASSERT_TRUE(zoned.updatedAt);
    EXPECT_TRUE(zoned.updatedAt->isAtSameMomentAs(DateTime::utc(2024, 3, 9, 18, 0)));

    // A missing date, a text that is no date and a number. The null Value marks the missing case,
    // for which the insert below is skipped.
    for (const Value &date : {Value(), Value(u"yesterday"_s), Value(7)}) {
        ValueMap unreadable;
        if (!date.isNull())
            unreadable.insert(u"date"_s, date);
        unreadable.insert(u"updatedAt"_s, u"soon"_s);
        const DailyMetric metric = AnalyticsModel{unreadable}.toEntity(kNow);
        // The two times fall back differently: the day to the given now, because a metric needs
        // one, and the save time to none.
        EXPECT_TRUE(metric.date.isAtSameMomentAs(kNow)) << date.debugString().toStdString();
        EXPECT_FALSE(metric.updatedAt);
    }
}

TEST(AnalyticsModel, Kind_OnlyTheDailyMetricTextCounts)
{
    EXPECT_TRUE(AnalyticsModel{storedDay()}.isDailyMetric());
    EXPECT_FALSE((AnalyticsModel{ValueMap{{u"kind"_s, u"usage_event"_s}}}.isDailyMetric()));
    // A map with a date but no kind does not count as a daily metric either.
    EXPECT_FALSE((AnalyticsModel{ValueMap{{u"date"_s, u"2024-03-09"_s}}}.isDailyMetric()));
}

} // namespace
} // namespace vevuvi
