/*
 * Pins down the rules of habit schedules, habits, completions and calendar days by building each
 * value directly, with no repository or event loop. The schedule tests ask which days are due,
 * while the parameterized suite feeds bad fields to the constructor and reads the argument name
 * and message off the ArgumentError. The habit tests show that a copy passes the same checks as a
 * fresh object and say which fields decide equality. Monthly days are counted in the Jalali
 * calendar, weekdays from Monday as 1, and the day tests cover month ends and a day that lacks a
 * midnight.
 */
#include "features/habit_tracker/domain/entities/habit.h"

#include "core/errors/core_error.h"
#include "features/habit_tracker/habit_samples.h"

#include <gtest/gtest.h>

#include <functional>

namespace vevuvi {
namespace {

using testing::habitFields;
using testing::jalali;
using testing::monthly;
using testing::weekly;

TEST(HabitScheduleTest, Weekly_DueOnItsWeekdaysOnly_AnEmptySetNever)
{
    const HabitSchedule mwf = weekly({1, 3, 5});
    const HabitSchedule none = weekly({});
    // 2024-03-18 is a Monday.
    for (int offset = 0; offset < 7; ++offset) {
        // The time is 15:00, so a match depends on the day and not on midnight. Offsets 0, 2 and 4
        // give the 18th, 20th and 22nd, which are weekdays 1, 3 and 5.
        const DateTime day = DateTime::local(2024, 3, 18 + offset, 15);
        EXPECT_EQ(mwf.isScheduledOn(day), offset == 0 || offset == 2 || offset == 4) << offset;
        EXPECT_FALSE(none.isScheduledOn(day)) << offset;
    }
}

TEST(HabitScheduleTest, MonthlyDaysPastTheMonthsEnd_CountOnItsLastDay_Once)
{
    // Month 7 of 1403 has 30 days, so day 31 falls back to the 30th there, and the 29th must not
    // be due. Month 6 has 31 days and needs no fallback.
    const HabitSchedule last = monthly({31});
    EXPECT_TRUE(last.isScheduledOn(jalali(1403, 7, 30)));
    EXPECT_FALSE(last.isScheduledOn(jalali(1403, 7, 29)));
    EXPECT_TRUE(last.isScheduledOn(jalali(1403, 6, 31)));
    // 1404 is a common year: Esfand has 29 days.
    EXPECT_TRUE(last.isScheduledOn(jalali(1404, 12, 29)));
    // In a 29-day month, days 30 and 31 both fall back to the 29th, which is listed as well. Three
    // entries thus meet on one day.
    const HabitSchedule tail = monthly({29, 30, 31});
    int dueDays = 0;
    for (int day = 1; day <= 29; ++day)
        dueDays += tail.isScheduledOn(jalali(1404, 12, day)) ? 1 : 0;
    // Days 1 to 28 must stay free, so the sum over the whole month is 1.
    EXPECT_EQ(dueDays, 1);
    EXPECT_TRUE(tail.isScheduledOn(jalali(1404, 12, 29)));
    // The last minute of the day still belongs to it.
    EXPECT_TRUE(tail.isScheduledOn(jalali(1404, 12, 29, 23, 59)));
}

TEST(HabitScheduleTest, DayLists_KeepTheirOrder_EachDayOnce)
{
    // A repeat is dropped at its later position and nothing is sorted: 6, 2, 6, 1 becomes 6, 2, 1.
    const HabitSchedule schedule({.weekdays = {6, 2, 6, 1}, .monthlyDays = {15, 1, 15}});
    EXPECT_EQ(schedule.weekdays(), (QList<int>{6, 2, 1}));
    EXPECT_EQ(schedule.monthlyDays(), (QList<int>{15, 1}));
}

// One set of fields that the constructor must refuse. The argument is compared in each case, the
// message only when it is not empty.
struct ScheduleErrorCase {
    const char *name;
    HabitSchedule::Fields fields;
    QString message;
    QString argument;
};

class HabitScheduleErrorTest : public ::testing::TestWithParam<ScheduleErrorCase> {};

TEST_P(HabitScheduleErrorTest, RefusedWithTheFirstBrokenRule)
{
    const ScheduleErrorCase &c = GetParam();
    try {
        HabitSchedule schedule(c.fields);
        // Reached only when the constructor did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const ArgumentError &error) {
        // The two weekly target cases leave the message empty, so for them the argument name alone
        // is checked.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(error.message(), c.message);
        }
        EXPECT_EQ(error.name(), c.argument);
    }
}

const HabitRecurrenceType kMonthly = HabitRecurrenceType::monthly;

INSTANTIATE_TEST_SUITE_P(
    Cases, HabitScheduleErrorTest,
    ::testing::Values(
        // Each case also breaks every later rule, so the order shows.
        ScheduleErrorCase{"weekday0",
                          {.weekdays = {0}, .targetDaysPerWeek = 0, .recurrenceType = kMonthly, .monthlyDays = {32}},
                          u"Weekdays must use DateTime.monday..DateTime.sunday."_s,
                          u"weekdays"_s},
        ScheduleErrorCase{
            "weekday8", {.weekdays = {8}}, u"Weekdays must use DateTime.monday..DateTime.sunday."_s, u"weekdays"_s},
        ScheduleErrorCase{"target0",
                          {.weekdays = {1}, .targetDaysPerWeek = 0, .recurrenceType = kMonthly, .monthlyDays = {0}},
                          {},
                          u"targetDaysPerWeek"_s},
        ScheduleErrorCase{"target8", {.weekdays = {1}, .targetDaysPerWeek = 8}, {}, u"targetDaysPerWeek"_s},
        ScheduleErrorCase{"monthDay0",
                          {.recurrenceType = kMonthly, .monthlyDays = {0}},
                          u"Monthly habit days must be between 1 and 31."_s,
                          u"monthlyDays"_s},
        ScheduleErrorCase{
            "monthDay32", {.monthlyDays = {32}}, u"Monthly habit days must be between 1 and 31."_s, u"monthlyDays"_s},
        ScheduleErrorCase{"monthlyWithoutDays",
                          {.recurrenceType = kMonthly},
                          u"Monthly habits require at least one day."_s,
                          u"monthlyDays"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HabitScheduleTest, TargetDaysPerWeek_OneAndSevenAccepted)
{
    // These are the ends of the accepted range; the target0 and target8 cases sit just outside it.
    EXPECT_EQ(HabitSchedule({.targetDaysPerWeek = 1}).targetDaysPerWeek(), 1);
    EXPECT_EQ(HabitSchedule({.targetDaysPerWeek = 7}).targetDaysPerWeek(), 7);
}

TEST(HabitTest, ConstructionAndEveryCopy_CheckTitleThenValues)
{
    // Turns a refusal into a pair of argument name and message. When nothing is thrown, the name
    // reads "accepted" and the message is empty, so a missing check shows up as a mismatch.
    const auto refusal = [](const std::function<void()> &make) -> std::pair<QString, QString> {
        try {
            make();
        } catch (const ArgumentError &error) {
            return {error.name(), error.message()};
        }
        return {u"accepted"_s, {}};
    };
    // The title is only spaces and the target is 0, so two rules are broken at once. Getting
    // "title" back proves that the title is checked first.
    HabitFields blank = habitFields(u"h"_s, u"   "_s);
    blank.targetValue = 0;
    EXPECT_EQ(refusal([&] { Habit h(blank); }).first, u"title"_s);
    // NaN needs its own case because each ordered comparison with it is false, so a plain test for
    // "zero or less" would let it through.
    for (double target : {0.0, -1.0, std::nan("")}) {
        HabitFields f = habitFields(u"h"_s);
        f.targetValue = target;
        EXPECT_EQ(refusal([&] { Habit h(f); }).second, u"Invalid habit values."_s) << target;
    }
    HabitFields revision = habitFields(u"h"_s);
    revision.revision = 0;
    EXPECT_EQ(refusal([&] { Habit h(revision); }).second, u"Invalid habit values."_s);
    // The source is valid, so a refusal below can only come from the patched field.
    const Habit valid(habitFields(u"h"_s));
    EXPECT_EQ(refusal([&] { valid.copyWith({.targetValue = 0.0}); }).second, u"Invalid habit values."_s);
    EXPECT_EQ(refusal([&] { valid.copyWith({.title = u" "_s}); }).first, u"title"_s);
}

TEST(HabitTest, CopyWith_TellsAnOmittedLinkFromAClearedOne_AndKeepsIdentity)
{
    HabitFields f = habitFields(u"h"_s);
    f.goalId = u"g"_s;
    f.milestoneId = u"m"_s;
    f.minimumVersion = MinimumHabitVersion{.title = u"one page"_s};
    const Habit linked(f);
    // The patch names the title alone, so both links and the minimum version must carry over.
    const Habit kept = linked.copyWith({.title = u"Walk"_s});
    EXPECT_EQ(kept.goalId(), u"g"_s);
    EXPECT_EQ(kept.milestoneId(), u"m"_s);
    EXPECT_TRUE(kept.minimumVersion().has_value());
    // A link in a patch has three states: left out keeps the old value, nullopt clears it, and a
    // value replaces it. The milestone is left out here and must remain "m".
    HabitPatch clear;
    clear.goalId = std::nullopt;
    clear.minimumVersion = std::nullopt;
    const Habit cleared = linked.copyWith(clear);
    EXPECT_FALSE(cleared.goalId().has_value());
    EXPECT_EQ(cleared.milestoneId(), u"m"_s);
    EXPECT_FALSE(cleared.minimumVersion().has_value());
    EXPECT_EQ(cleared.id(), linked.id());
    EXPECT_EQ(cleared.createdAt(), linked.createdAt());
}

TEST(HabitTest, Equality_IsIdAndRevision)
{
    // The titles differ while id and revision match, so the two are equal and must hash alike.
    // Raising the revision alone makes them differ.
    const Habit a(habitFields(u"h"_s, u"A"_s));
    const Habit b(habitFields(u"h"_s, u"B"_s));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, a.copyWith({.revision = 2}));
}

TEST(HabitCompletionTest, NormalizedDate_IsTheLocalMidnightOfItsDay)
{
    const HabitCompletion late{.id = u"c"_s, .date = DateTime::local(2024, 3, 20, 23, 30)};
    EXPECT_EQ(late.normalizedDate(), DateTime::local(2024, 3, 20));
    // Date and value differ here, yet the completions are equal because they share the id.
    EXPECT_EQ(late, (HabitCompletion{.id = u"c"_s, .value = 7}));
}

TEST(HabitDayTest, CalendarSteps_AcrossMonthsAndADayWithoutMidnight)
{
    // 2024 is a leap year, so two steps from 28 February pass the 29th and reach 1 March.
    EXPECT_EQ(HabitDay({2024, 2, 28}).plusDays(2), HabitDay({2024, 3, 1}));
    EXPECT_EQ(HabitDay({2025, 1, 1}).plusDays(-1), HabitDay({2024, 12, 31}));
    EXPECT_EQ(HabitDay({2024, 3, 18}).weekday(), 1);
    // Asia/Tehran 2021-03-22 starts at 01:00; the day is still the 22nd.
    EXPECT_EQ(HabitDay::of(HabitDay({2021, 3, 22}).start()), HabitDay({2021, 3, 22}));
    // The 21st borders on the day without a midnight, and its end must still lie after its last
    // moment.
    EXPECT_TRUE(HabitDay({2021, 3, 21}).endExclusive().isAfter(HabitDay({2021, 3, 21}).lastMoment()));
}

} // namespace
} // namespace vevuvi
