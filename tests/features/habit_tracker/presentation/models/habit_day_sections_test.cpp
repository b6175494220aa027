/*
 * Checks how one day's habits are split into done and pending, and the arithmetic behind daily
 * progress. The section tests pass in-memory habits and completions with a date to forDate and
 * compare id lists, so order counts as well as membership. The progress tests call static
 * functions on plain numbers.
 */
#include "features/habit_tracker/presentation/models/habit_day_sections.h"

#include "features/habit_tracker/habit_samples.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::completion;
using testing::habitFields;

QStringList ids(const QList<Habit> &habits)
{
    QStringList out;
    for (const Habit &h : habits)
        out << h.id();
    return out;
}

// Due on all seven weekdays, so the date a test picks never decides whether a habit is listed.
Habit habit(const QString &id, const QString &title, std::optional<Duration> reminder = std::nullopt,
            double target = 1.0, bool archived = false)
{
    HabitFields f = habitFields(id, title);
    f.schedule = HabitSchedule({.weekdays = {1, 2, 3, 4, 5, 6, 7}, .reminderTime = reminder});
    f.targetValue = target;
    f.isArchived = archived;
    return Habit(f);
}

TEST(HabitDaySectionsTest, DueHabitsInDisplayOrder_SplitByTheDaysBestValue)
{
    // Titles run against the expected order: early is titled Z yet leads because 7:30 precedes
    // 8:00, and the two without a reminder follow by title, A before B.
    const QList<Habit> habits{habit(u"late"_s, u"A"_s, 8h), habit(u"none-b"_s, u"B"_s),
                              habit(u"early"_s, u"Z"_s, 7h + 30min, 2), habit(u"none-a"_s, u"A"_s),
                              habit(u"archived"_s, u"C"_s, std::nullopt, 1, true)};
    const DateTime day = DateTime::local(2024, 3, 20, 12);
    // 1.9999999999 against a target of 2 has to count as done, so the comparison allows for
    // rounding. 23:59 still belongs to the 20th; midnight of the 21st does not, which leaves
    // none-b at 0.
    const QList<HabitCompletion> completions{
        completion(u"1"_s, u"early"_s, DateTime::local(2024, 3, 20, 0, 0), 1.9999999999),
        completion(u"2"_s, u"late"_s, DateTime::local(2024, 3, 20, 23, 59), 0.5),
        completion(u"3"_s, u"none-b"_s, DateTime::local(2024, 3, 21, 0, 0), 1),
        completion(u"4"_s, u"archived"_s, DateTime::local(2024, 3, 20, 9), 1),
    };
    const HabitDaySections sections = HabitDaySections::forDate(completions, day, habits);
    EXPECT_EQ(ids(sections.scheduled()), (QStringList{u"early"_s, u"late"_s, u"none-a"_s, u"none-b"_s}));
    EXPECT_EQ(ids(sections.completed()), QStringList{u"early"_s});
    EXPECT_EQ(ids(sections.pending()), (QStringList{u"late"_s, u"none-a"_s, u"none-b"_s}));
    EXPECT_TRUE(sections.completionFor(u"archived"_s).has_value());
    EXPECT_FALSE(sections.completionFor(u"none-b"_s).has_value());
    EXPECT_EQ(sections.valueFor(u"none-b"_s), 0);
    EXPECT_EQ(sections.valueFor(u"late"_s), 0.5);
}

TEST(HabitDaySectionsTest, TheBestValueWins_TheNewestRecordBreaksATie)
{
    const QList<Habit> habits{habit(u"h"_s, u"A"_s, std::nullopt, 3)};
    const DateTime day = DateTime::local(2024, 3, 20);
    const auto at = [](int minute) { return DateTime::utc(2024, 3, 20, 10, minute); };
    // The larger value is the older record, 3 at 10:00 against 2 at 10:01, so value outranks age.
    const HabitDaySections values = HabitDaySections::forDate(
        {completion(u"a"_s, u"h"_s, day, 2, at(1)), completion(u"b"_s, u"h"_s, day, 3, at(0))}, day, habits);
    EXPECT_EQ(values.completionFor(u"h"_s)->id, u"b"_s);
    EXPECT_EQ(values.completed().size(), 1);
    const HabitDaySections tie = HabitDaySections::forDate(
        {completion(u"new"_s, u"h"_s, day, 3, at(5)), completion(u"old"_s, u"h"_s, day, 3, at(1))}, day, habits);
    EXPECT_EQ(tie.completionFor(u"h"_s)->id, u"new"_s);
}

struct DeltaCase {
    int delta;
    double value;
    double target;
    double expected;
};

class HabitDailyProgressTest : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(HabitDailyProgressTest, ApplyDelta)
{
    const DeltaCase &c = GetParam();
    EXPECT_DOUBLE_EQ(HabitDailyProgress::applyDelta(c.delta, c.value, c.target), c.expected);
}

// The value is brought into range before the step: 5 of 3 with -1 becomes 3 and then 2, where
// stepping first would give 4 and end at 3. A target of 0 still allows a step up to 1.
INSTANTIATE_TEST_SUITE_P(Cases, HabitDailyProgressTest,
                         ::testing::Values(DeltaCase{1, 5, 3, 3}, DeltaCase{-1, 5, 3, 2}, DeltaCase{-1, 0, 3, 0},
                                           DeltaCase{1, 0, 0, 1}, DeltaCase{1, 2, 2.5, 2.5}, DeltaCase{0, -4, 3, 0},
                                           DeltaCase{1, 0.5, 3, 1.5}));

TEST(HabitDailyProgressFractionTest, ShareOfTheTarget)
{
    // The target comes first here, unlike in applyDelta. A zero target counts as fully met.
    EXPECT_EQ(HabitDailyProgress::fraction(0, 0), 1);
    EXPECT_EQ(HabitDailyProgress::fraction(4, 1), 0.25);
    EXPECT_EQ(HabitDailyProgress::fraction(4, 9), 1);
    EXPECT_EQ(HabitDailyProgress::fraction(4, -1), 0);
}

} // namespace
} // namespace vevuvi
