// Step records and their summaries: keys, maps and the readers' tolerance.
#include "features/fitness/data/models/step_daily_record_model.h"

#include "core/errors/core_error.h"
#include "support/expect_throws.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Checks the day key, the stored map and the reader's answers to odd fields, first for step
// records and then for step summaries. The sample record has been through validated(), which cuts
// 17:45 down to midnight of its day. Tests store a sound value as a map, replace one entry through
// with() and read it again. The two readers differ on a missing step count: the record's takes it
// as zero, the summary's refuses it.
StepDailyRecord may1()
{
    return StepDailyRecord{.userId = u"u-1"_s,
                           .date = DateTime::local(2024, 5, 1, 17, 45),
                           .steps = 4200,
                           .sensorBaseline = 100,
                           .sensorTotal = 4300,
                           .bootSessionId = u"boot"_s,
                           .updatedAt = DateTime::local(2024, 5, 1, 18)}
        .validated();
}

// The map is taken by value, so the caller's map stays as it was and a whole table of cases can be
// derived from one stored map. An existing entry under the key is replaced.
ValueMap with(ValueMap map, const char *key, Value value)
{
    map.insert(Value(key), std::move(value));
    return map;
}

TEST(StepDailyRecordModelTest, DayKeyAndRoundTrip)
{
    const StepDailyRecord record = may1();
    EXPECT_EQ(record.date, DateTime::local(2024, 5, 1));
    const StepDailyRecordModel model{record};
    // The key holds the user and the day but no time, so two records of one user and one day share
    // it.
    EXPECT_EQ(model.storageKey(), u"u-1::2024-05-01"_s);
    const ValueMap map = model.toMap();
    EXPECT_EQ(map.value(Value("date")), Value(u"2024-05-01"_s));
    // The count catches a key that toMap() gains or loses even where the reader would overlook it.
    EXPECT_EQ(map.size(), 9);
    EXPECT_EQ(StepDailyRecordModel::fromMap(map).entity, record);
}

// A day is written as ISO 8601 writes it, also a year before 1000, before the common era or
// beyond four digits; the reader takes back the calendar's years 1601..2499 and refuses the
// others, which the store then leaves out.
TEST(StepDailyRecordModelTest, FarDaysAreWrittenInFull_OnlyTheCalendarsYearsReadBack)
{
    // Up to four digits the year is padded to four, so -985 becomes -0985. A year of five digits
    // takes a sign and is padded to six, so 12345 becomes +012345. 1601 and 2499 are the outermost
    // years that read back.
    const struct {
        int year;
        QString text;
        bool readsBack;
    } days[] = {{987, u"0987-05-01"_s, false},      {-985, u"-0985-05-01"_s, false},
                {12345, u"+012345-05-01"_s, false}, {-12345, u"-012345-05-01"_s, false},
                {1601, u"1601-05-01"_s, true},      {2499, u"2499-05-01"_s, true}};
    for (const auto &[year, text, readsBack] : days) {
        StepDailyRecord record = may1();
        // The day is set after validated() has run, so the far year reaches toMap() directly. The
        // other fields stay sound, which leaves the date as the cause of a refusal.
        record.date = DateTime::local(year, 5, 1);
        const ValueMap map = StepDailyRecordModel{record}.toMap();
        EXPECT_EQ(map.value(Value("date")), Value(text)) << year;
        if (readsBack)
            EXPECT_EQ(StepDailyRecordModel::fromMap(map).entity.date, record.date) << year;
        else
            EXPECT_ANY_THROW(StepDailyRecordModel::fromMap(map)) << year;
    }
}

TEST(StepDailyRecordModelTest, ReaderTolerance)
{
    const ValueMap stored = StepDailyRecordModel{may1()}.toMap();
    ValueMap noSteps = stored;
    noSteps.remove(Value("steps"));
    EXPECT_EQ(StepDailyRecordModel::fromMap(noSteps).entity.steps, 0);
    // A fraction is cut, not rounded: 12.7 gives 12.
    EXPECT_EQ(StepDailyRecordModel::fromMap(with(stored, "steps", 12.7)).entity.steps, 12);
    // An unknown source name falls back to the step counter instead of failing the record.
    EXPECT_EQ(StepDailyRecordModel::fromMap(with(stored, "source", u"phone"_s)).entity.source,
              FitnessRecordSource::androidStepCounter);
    // The time of day in a longer text is dropped, and the day is taken as local.
    EXPECT_EQ(StepDailyRecordModel::fromMap(with(stored, "date", u"2024-05-01T23:30:00.000"_s)).entity.date,
              DateTime::local(2024, 5, 1));
    // 1e300 fits no 64-bit integer. The sensor total is optional, so it reads as absent and the
    // record survives.
    EXPECT_FALSE(StepDailyRecordModel::fromMap(with(stored, "sensorTotal", 1e300)).entity.sensorTotal.has_value());

    // These entries are refused, not replaced by a default. An absent step count is tolerated, but
    // a negative one is not.
    const std::pair<const char *, ValueMap> cases[] = {
        {"blank boot session", with(stored, "bootSessionId", u" "_s)},
        {"boot session not a text", with(stored, "bootSessionId", 3)},
        {"short date", with(stored, "date", u"2024-5-1"_s)},
        {"negative steps", with(stored, "steps", -3)},
        {"user not a text", with(stored, "userId", 1)},
    };
    for (const auto &[name, map] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(StepDailyRecordModel::fromMap(map), core::Error);
    }
    // The table above settles only the base type; this pins the exact error and its message for a
    // day whose month and day lack their leading zeros.
    const auto shortDate =
        testing::expectThrows<FormatError>([&] { StepDailyRecordModel::fromMap(with(stored, "date", u"2024-5-1"_s)); });
    EXPECT_EQ(shortDate.message(), u"Fitness date is missing or invalid."_s);
}

TEST(StepDailyRecordTest, ChecksNameTheField)
{
    // The user is filled in so that the blank-user check cannot fire first. The error carries the
    // field, the lower bound of 0 and the refused value.
    const auto negative =
        testing::expectThrows<RangeError>([] { StepDailyRecord{.userId = u"u"_s, .steps = -1}.validated(); });
    EXPECT_EQ(negative.name(), u"steps"_s);
    EXPECT_EQ(negative.minimum(), 0);
    EXPECT_EQ(negative.invalidValue(), -1);
    const auto total =
        testing::expectThrows<RangeError>([] { StepDailyRecord{.userId = u"u"_s, .sensorTotal = -1}.validated(); });
    EXPECT_EQ(total.name(), u"sensorTotal"_s);
    const auto user = testing::expectThrows<ArgumentError>([] { StepDailyRecord{.userId = u" "_s}.validated(); });
    EXPECT_EQ(user.name(), u"userId"_s);
}

TEST(FitnessStepSummaryModelTest, ReadsTextFormsAndRefusesBadSummaries)
{
    // Built without a validity check, so a year as early as 987 can get as far as toMap().
    const FitnessStepSummaryModel summary{.id = u"s-1"_s,
                                          .userId = u"u-1"_s,
                                          .date = DateTime::local(987, 5, 1),
                                          .steps = 0,
                                          .updatedAt = DateTime::local(2024, 5, 1, 18)};
    EXPECT_EQ(summary.semanticKey(), u"u-1::0987-05-01"_s);
    // Only the beginning is compared, since the text may go on after the day.
    EXPECT_TRUE(summary.toMap().value(Value("date")).toString().startsWith(u"0987-05-01"_s));
    // A day before the calendar's years is written but never read back: the store skips it.
    testing::expectThrows<RangeError>([&] { FitnessStepSummaryModel::fromMap(summary.toMap()); });

    FitnessStepSummaryModel sound = summary;
    sound.date = DateTime::local(2024, 5, 1);
    const ValueMap stored = sound.toMap();
    const FitnessStepSummaryModel read = FitnessStepSummaryModel::fromMap(stored);
    EXPECT_EQ(read.steps, 0);
    EXPECT_EQ(read.date, DateTime::local(2024, 5, 1));
    // A numeric id is turned into its text, unlike the user of a step record, which must already
    // be a text.
    EXPECT_EQ(FitnessStepSummaryModel::fromMap(with(stored, "id", 7)).id, u"7"_s);
    // A summary knows no sensor values, so the record made from it has none and is marked as
    // imported.
    const StepDailyRecord asRecord = read.toRecord();
    EXPECT_EQ(asRecord.source, FitnessRecordSource::imported);
    EXPECT_FALSE(asRecord.sensorTotal.has_value());

    ValueMap noSteps = stored;
    noSteps.remove(Value("steps"));
    // Three different faults share one message, so a caller cannot tell from it which entry was
    // bad.
    for (const ValueMap &bad : {noSteps, with(stored, "steps", -3), with(stored, "userId", u"  "_s)}) {
        const auto error = testing::expectThrows<FormatError>([&] { FitnessStepSummaryModel::fromMap(bad); });
        EXPECT_EQ(error.message(), u"Invalid fitness step summary."_s);
    }
}

} // namespace
} // namespace vevuvi
