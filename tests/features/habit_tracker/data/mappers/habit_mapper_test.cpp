/*
 * Checks how habits and their completions are turned into stored records and read back. Writing is
 * compared key by key; reading goes from a ValueMap through the model to the entity, with a fixed
 * clock standing in for dates that are missing or unreadable. The cases draw a line between stored
 * values that are converted or replaced by a default and those that make the whole read throw
 * ArgumentError.
 */
#include "features/habit_tracker/data/mappers/habit_mapper.h"

#include "core/errors/core_error.h"
#include "features/habit_tracker/habit_samples.h"
#include "support/fake_clock.h"
#include "support/value_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeClockService;
using testing::habitFields;

// Returned by reference, hence the static. Tests that expect a date to fall back compare it with
// this same moment, 2024-03-20 08:30 UTC, so changing it means changing them too.
const FakeClockService &clock()
{
    static const FakeClockService c(DateTime::utc(2024, 3, 20, 8, 30));
    return c;
}

Habit read(ValueMap record)
{
    // Fills in a title when the key is absent, so that cases about other fields needn't carry one.
    // A title that is present stays as it is, which lets the blank title " " reach the mapper and
    // fail there. The record is a copy, so the caller's map is untouched.
    if (!record.contains(Value(u"title"_s)))
        record.insert(Value(u"title"_s), Value(u"Read"_s));
    return HabitMapper::toEntity(HabitModel::fromMap(record), clock());
}

Habit readSchedule(ValueMap schedule)
{
    return read(ValueMap{{Value(u"id"_s), Value(u"h"_s)}, {Value(u"schedule"_s), Value(schedule)}});
}

TEST(HabitMapperTest, Writes_TheRecordInItsKeyOrder)
{
    HabitFields f = habitFields(u"h1"_s);
    // Weekdays out of order and a reminder with a fraction of a second show what writing keeps and
    // what it drops. 7h 30min 45.6s is stored as 25200 + 1800 + 45 = 27045 seconds.
    f.schedule = HabitSchedule({.weekdays = {6, 2},
                                .targetDaysPerWeek = 2,
                                .reminderTime = 7h + 30min + 45s + 600ms,
                                .alarmEnabled = true,
                                .alarmPrivacy = u"full"_s});
    f.minimumVersion = MinimumHabitVersion{.title = u"t"_s, .description = u"d"_s, .targetValue = 0.5, .duration = 90s};
    f.goalId = u"g"_s;
    const ValueMap map = HabitMapper::toModel(Habit(f)).map();
    // Collected by walking the map, so the comparison fails on a changed order as well as on a
    // missing or extra key.
    QStringList keys;
    for (const auto &entry : map)
        keys << entry.key.toString();
    EXPECT_EQ(keys, (QStringList{u"schemaVersion"_s, u"id"_s, u"title"_s, u"description"_s, u"targetValue"_s, u"unit"_s,
                                 u"colorValue"_s, u"iconCodePoint"_s, u"isArchived"_s, u"goalId"_s, u"milestoneId"_s,
                                 u"createdAt"_s, u"updatedAt"_s, u"revision"_s, u"schedule"_s, u"minimumVersion"_s}));
    EXPECT_EQ(map.value(Value(u"schemaVersion"_s)), Value(5));
    // A field without a value is still written, as null: milestoneId also stands in the key list
    // above.
    EXPECT_EQ(map.value(Value(u"milestoneId"_s)), Value());
    EXPECT_EQ(map.value(Value(u"createdAt"_s)), Value(u"2024-03-01T08:00:00.000Z"_s));
    const ValueMap schedule = map.value(Value(u"schedule"_s)).toMap();
    // Weekdays keep the order they were given in, unlike the month days, which come out sorted.
    EXPECT_EQ(schedule.value(Value(u"weekdays"_s)).asIntList(), (QList<qint64>{6, 2}));
    EXPECT_EQ(schedule.value(Value(u"reminderSeconds"_s)), Value(27045));
    EXPECT_EQ(schedule.value(Value(u"monthlyDays"_s)).asIntList(), QList<qint64>{});
    EXPECT_EQ(schedule.value(Value(u"monthlyDay"_s)), Value());
    EXPECT_EQ(map.value(Value(u"minimumVersion"_s)).toMap().value(Value(u"durationSeconds"_s)), Value(90));
    // And reads back as the same values.
    const Habit back = HabitMapper::toEntity(HabitModel(map), clock());
    // The 600ms are gone after the round trip, so the reminder is compared with whole seconds and
    // not with the field it was made from.
    EXPECT_EQ(back.schedule().reminderTime(), Duration(27045s));
    EXPECT_EQ(back.schedule().weekdays(), (QList<int>{6, 2}));
    EXPECT_EQ(back.minimumVersion(), f.minimumVersion);
    EXPECT_EQ(back.goalId(), u"g"_s);
    EXPECT_TRUE(back.createdAt().isAtSameMomentAs(f.createdAt));
}

TEST(HabitMapperTest, MonthDays_AreWrittenSortedWithTheOlderSingleDay)
{
    HabitFields f = habitFields(u"h1"_s);
    // Given as 15, 1 and stored as 1, 15. The single monthlyDay holds the first of the sorted
    // days, 1, and not the one given first.
    f.schedule = testing::monthly({15, 1});
    const ValueMap schedule = HabitMapper::toModel(Habit(f)).map().value(Value(u"schedule"_s)).toMap();
    EXPECT_EQ(schedule.value(Value(u"monthlyDays"_s)).asIntList(), (QList<qint64>{1, 15}));
    EXPECT_EQ(schedule.value(Value(u"monthlyDay"_s)), Value(1));
    EXPECT_EQ(schedule.value(Value(u"recurrenceType"_s)), Value(u"monthly"_s));
}

TEST(HabitMapperTest, MissingSchedule_ReadsAsEveryDayWithoutReminder)
{
    // With nothing but an id and the title that read() adds, the other fields show their defaults.
    // The colour 0xFF4F8F87 and the icon 59500 come back in the field cases below, as the result
    // for values that can't be used.
    const Habit habit = read(ValueMap{{Value(u"id"_s), Value(u"h"_s)}});
    EXPECT_EQ(habit.schedule().weekdays(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(habit.schedule().targetDaysPerWeek(), 7);
    EXPECT_FALSE(habit.schedule().reminderTime().has_value());
    EXPECT_EQ(habit.schedule().alarmPrivacy(), u"discreet"_s);
    EXPECT_EQ(habit.unit(), u"بار"_s);
    EXPECT_EQ(habit.revision(), 1);
    EXPECT_EQ(habit.colorValue(), 0xFF4F8F87);
    EXPECT_EQ(habit.iconCodePoint(), 59500);
    EXPECT_TRUE(habit.createdAt().isAtSameMomentAs(DateTime::utc(2024, 3, 20, 8, 30)));
}

struct MonthCase {
    const char *name;
    ValueMap schedule;
    HabitRecurrenceType type;
    QList<int> days;
};

class HabitMapperMonthTest : public ::testing::TestWithParam<MonthCase> {};

TEST_P(HabitMapperMonthTest, MonthDaysAndRecurrence)
{
    const Habit habit = readSchedule(GetParam().schedule);
    EXPECT_EQ(habit.schedule().recurrenceType(), GetParam().type);
    EXPECT_EQ(habit.schedule().monthlyDays(), GetParam().days);
}

// Matched exactly: the caseMatters case stores "Monthly" and reads as weekly, with its day
// dropped.
const Value kMonthly(u"monthly"_s);

// Days 0 and 40 are outside a month and are dropped; with no day left, the habit reads as weekly
// instead of failing. In mixedItems "5" becomes 5, 7.9 is cut to 7, "x" is skipped and the second
// 5 is merged, which leaves 5, 7. The single monthlyDay serves when there is no monthlyDays list.
INSTANTIATE_TEST_SUITE_P(
    Cases, HabitMapperMonthTest,
    ::testing::Values(MonthCase{"olderSingleDay",
                                {{Value(u"recurrenceType"_s), kMonthly}, {Value(u"monthlyDay"_s), Value(31)}},
                                HabitRecurrenceType::monthly,
                                {31}},
                      MonthCase{"noValidDay",
                                {{Value(u"recurrenceType"_s), kMonthly},
                                 {Value(u"monthlyDays"_s), Value::list({Value(0), Value(40)})}},
                                HabitRecurrenceType::weekly,
                                {}},
                      MonthCase{"mixedItems",
                                {{Value(u"recurrenceType"_s), kMonthly},
                                 {Value(u"monthlyDays"_s),
                                  Value::list({Value(u"5"_s), Value(7.9), Value(u"x"_s), Value(5)})}},
                                HabitRecurrenceType::monthly,
                                {5, 7}},
                      MonthCase{"caseMatters",
                                {{Value(u"recurrenceType"_s), Value(u"Monthly"_s)}, {Value(u"monthlyDay"_s), Value(3)}},
                                HabitRecurrenceType::weekly,
                                {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct FieldCase {
    const char *name;
    const char16_t *key;
    Value stored;
    // Takes the whole habit, so one table can cover fields of different types, nested ones
    // included.
    std::function<bool(const Habit &)> check;
};

class HabitMapperFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(HabitMapperFieldTest, ReadsLeniently)
{
    const FieldCase &c = GetParam();
    const Habit habit = read(ValueMap{{Value(u"id"_s), Value(u"h"_s)}, {Value(QString::fromUtf16(c.key)), c.stored}});
    EXPECT_TRUE(c.check(habit));
}

// Numbers may be stored as text or as doubles: "2.5" reads as 2.5 and a revision of 3.9 is cut to
// 3. Text that is no number, NaN, infinity and values out of range give the field's default; 1 <<
// 40 is too large for an icon, while the colour 4294901760 must pass although it exceeds a signed
// 32-bit int. Booleans are not converted: the text "true" leaves isArchived false, and 1 leaves
// the alarm off.
INSTANTIATE_TEST_SUITE_P(Cases, HabitMapperFieldTest,
                         ::testing::Values(FieldCase{"targetText", u"targetValue", Value(u"2.5"_s),
                                                     [](const Habit &h) { return h.targetValue() == 2.5; }},
                                           FieldCase{"targetGarbage", u"targetValue", Value(u"abc"_s),
                                                     [](const Habit &h) { return h.targetValue() == 1; }},
                                           FieldCase{"targetNaN", u"targetValue", Value(std::nan("")),
                                                     [](const Habit &h) { return h.targetValue() == 1; }},
                                           FieldCase{"targetInfinity", u"targetValue",
                                                     Value(std::numeric_limits<double>::infinity()),
                                                     [](const Habit &h) { return h.targetValue() == 1; }},
                                           FieldCase{"colourTooLarge", u"colorValue", Value(1e30),
                                                     [](const Habit &h) { return h.colorValue() == 0xFF4F8F87; }},
                                           FieldCase{"colourDouble", u"colorValue", Value(4294901760.0),
                                                     [](const Habit &h) { return h.colorValue() == 4294901760LL; }},
                                           FieldCase{"iconText", u"iconCodePoint", Value(u"61000"_s),
                                                     [](const Habit &h) { return h.iconCodePoint() == 61000; }},
                                           FieldCase{"iconOutOfRange", u"iconCodePoint", Value(qint64(1) << 40),
                                                     [](const Habit &h) { return h.iconCodePoint() == 59500; }},
                                           FieldCase{"revisionText", u"revision", Value(u"5"_s),
                                                     [](const Habit &h) { return h.revision() == 5; }},
                                           FieldCase{"revisionCut", u"revision", Value(3.9),
                                                     [](const Habit &h) { return h.revision() == 3; }},
                                           FieldCase{"archivedText", u"isArchived", Value(u"true"_s),
                                                     [](const Habit &h) { return !h.isArchived(); }},
                                           FieldCase{"archivedTrue", u"isArchived", Value(true),
                                                     [](const Habit &h) { return h.isArchived(); }},
                                           FieldCase{"blankGoal", u"goalId", Value(u"  "_s),
                                                     [](const Habit &h) { return !h.goalId(); }},
                                           FieldCase{"paddedGoal", u"goalId", Value(u" g "_s),
                                                     [](const Habit &h) { return h.goalId() == u"g"_s; }},
                                           FieldCase{"badDate", u"updatedAt", Value(u"yesterday"_s),
                                                     [](const Habit &h) {
                                                         return h.updatedAt().isAtSameMomentAs(
                                                             DateTime::utc(2024, 3, 20, 8, 30));
                                                     }},
                                           FieldCase{
                                               "scheduleNotMap", u"schedule", Value(u"x"_s),
                                               [](const Habit &h) { return h.schedule().weekdays().size() == 7; }},
                                           FieldCase{"unknownPrivacy", u"schedule",
                                                     Value(ValueMap{{Value(u"alarmPrivacy"_s), Value(u"secret"_s)}}),
                                                     [](const Habit &h) {
                                                         return h.schedule().alarmPrivacy() == u"discreet"_s;
                                                     }},
                                           FieldCase{"alarmNotBool", u"schedule",
                                                     Value(ValueMap{{Value(u"alarmEnabled"_s), Value(1)}}),
                                                     [](const Habit &h) { return !h.schedule().alarmEnabled(); }},
                                           FieldCase{
                                               "weekdaysText", u"schedule",
                                               Value(ValueMap{{Value(u"weekdays"_s),
                                                               Value::list({Value(u"3"_s), Value(3.0), Value(1)})}}),
                                               [](const Habit &h) {
                                                   // "3" and 3.0 both become 3, and the repeat is
                                                   // dropped after conversion. The rest keeps its
                                                   // stored order, so the result is 3, 1 and not 1, 3.
                                                   return h.schedule().weekdays() == QList<int>{3, 1};
                                               }},
                                           FieldCase{"minimumDefaults", u"minimumVersion", Value(ValueMap{}),
                                                     [](const Habit &h) {
                                                         // An empty map still counts as a minimum version,
                                                         // filled with defaults. The presence test comes
                                                         // first because the two checks after it dereference
                                                         // the optional.
                                                         return h.minimumVersion()
                                                                && h.minimumVersion()->targetValue == 1
                                                                && h.minimumVersion()->duration == Duration(120s);
                                                     }}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(HabitMapperTest, ARecordBreakingTheEntityRules_FailsTheRead)
{
    // An unreadable weekday fails the read, whereas an unreadable month day is skipped, as
    // mixedItems shows.
    EXPECT_THROW(readSchedule(ValueMap{{Value(u"weekdays"_s), Value::list({Value(1), Value(u"x"_s)})}}), ArgumentError);
    EXPECT_THROW(readSchedule(ValueMap{{Value(u"targetDaysPerWeek"_s), Value(9)}}), ArgumentError);
    EXPECT_THROW(read(ValueMap{{Value(u"id"_s), Value(u"h"_s)}, {Value(u"title"_s), Value(u" "_s)}}), ArgumentError);
    // -2 is a readable number, so it doesn't fall back to 1 as "abc" does; it gets as far as the
    // entity's rules and is refused there.
    EXPECT_THROW(read(ValueMap{{Value(u"id"_s), Value(u"h"_s)}, {Value(u"targetValue"_s), Value(-2)}}), ArgumentError);
}

// The day key of a completion's date is the day of its own kind, as HabitDay reads it: UTC
// values by their UTC fields, local ones by the zone the tests run in (around local midnight,
// before 1970 and at a year's end).
TEST(HabitMapperTest, DayKeyOfADate_IsTheDayOfItsOwnKind)
{
    // The pairs around 20:30 UTC matter in a zone 3:30 ahead of UTC: there 20:30 is midnight on
    // the 21st and 20:29 is still 23:59 on the 20th. The same moment kept as UTC belongs to the
    // 20th in both cases.
    const DateTime cases[] = {
        DateTime::utc(2024, 3, 20, 8, 30),
        DateTime::utc(2024, 3, 20, 23, 59, 59),
        DateTime::utc(2024, 3, 20, 20, 30),
        DateTime::local(2024, 3, 21),
        DateTime::local(2024, 3, 20, 23, 59, 59, 999),
        DateTime::local(2024, 12, 31, 23, 30),
        DateTime::utc(2024, 3, 20, 20, 30).toLocal(),
        DateTime::utc(2024, 3, 20, 20, 29).toLocal(),
        DateTime::local(1969, 12, 31, 23, 59),
        DateTime::utc(1960, 1, 1),
        DateTime::local(2022, 3, 22, 0, 30),
        DateTime::local(2022, 9, 21, 23, 30),
    };
    for (const DateTime &date : cases) {
        SCOPED_TRACE(date.toIso8601String().toStdString());
        // The expected key is computed rather than written out, because the day of a local value
        // converted from UTC depends on the zone of the machine.
        EXPECT_EQ(habitDayKeyOf(date), HabitDay::of(date).key());
    }
}

TEST(HabitMapperTest, Completions_RoundTripAndReadLeniently)
{
    const HabitCompletion written{.id = u"c"_s,
                                  .habitId = u"h"_s,
                                  .date = DateTime::local(2024, 3, 20),
                                  .level = HabitCompletionLevel::excellent,
                                  .value = 2.5,
                                  .note = u"n"_s,
                                  .createdAt = DateTime::utc(2024, 3, 20, 9)};
    const ValueMap map = HabitMapper::completionToModel(written).map();
    QStringList keys;
    for (const auto &entry : map)
        keys << entry.key.toString();
    EXPECT_EQ(keys, (QStringList{u"id"_s, u"habitId"_s, u"date"_s, u"level"_s, u"value"_s, u"note"_s, u"createdAt"_s}));
    const HabitCompletion back = HabitMapper::completionToEntity(HabitCompletionModel(map), clock());
    EXPECT_TRUE(back.date.isAtSameMomentAs(written.date));
    // The date must come back local as well as at the same moment. Read as UTC, local midnight in
    // a zone ahead of UTC would fall on the day before and change the day key.
    EXPECT_FALSE(back.date.isUtc());
    EXPECT_EQ(back.level, HabitCompletionLevel::excellent);
    EXPECT_EQ(back.value, 2.5);

    // A missing level, one in the wrong case and a number all read as standard; the NaN value
    // reads as 1.0 and the absent date as the clock's time.
    for (const Value &level : {Value(), Value(u"Excellent"_s), Value(2)}) {
        ValueMap stored{{Value(u"id"_s), Value(u"c"_s)}, {Value(u"value"_s), Value(std::nan(""))}};
        // Leaves the key out for the null entry, so this covers a record without a level and not
        // one that stores null.
        if (!level.isNull())
            stored.insert(Value(u"level"_s), level);
        const HabitCompletion lenient = HabitMapper::completionToEntity(HabitCompletionModel(stored), clock());
        EXPECT_EQ(lenient.level, HabitCompletionLevel::standard) << level.debugString().toStdString();
        EXPECT_EQ(lenient.value, 1.0);
        EXPECT_TRUE(lenient.date.isAtSameMomentAs(DateTime::utc(2024, 3, 20, 8, 30)));
    }
    // The value as the model reads it (once) and as the entity gets it.
    const std::pair<Value, double> values[] = {
        {Value(u" 2.5"_s), 2.5}, {Value(3), 3.0}, {Value(true), 1.0}, {Value(u"many"_s), 1.0}, {Value(), 1.0}};
    for (const auto &[stored, expected] : values) {
        const HabitCompletionModel model(ValueMap{{Value(u"id"_s), Value(u"c"_s)}, {Value(u"value"_s), stored}});
        EXPECT_EQ(model.value(), expected) << stored.debugString().toStdString();
        // Asked a second time on purpose: a repeated call must return the same number as the
        // first.
        EXPECT_EQ(model.value(), expected);
        EXPECT_EQ(HabitMapper::completionToEntity(model, clock()).value, expected);
    }
}

} // namespace
} // namespace vevuvi
