/*
 * Runs the use cases for creating, updating and completing a habit, and for its lighter version,
 * against a real store, then checks the streak calculator on lists built in memory. The use cases
 * share the fixture's repository and a clock that stands still, so stored times can be compared
 * exactly. Results are read from the returned value and from the repository, and refusals by their
 * Persian message. The streak tests pass the day in as an argument and need neither store nor
 * clock.
 */
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/habit_tracker/domain/usecases/create_habit.h"
#include "features/habit_tracker/domain/usecases/update_habit.h"
#include "features/habit_tracker/domain/usecases/use_minimum_habit_version.h"

#include "core/errors/app_exception.h"
#include "features/habit_tracker/domain/services/streak_calculator.h"
#include "features/habit_tracker/habit_repository_fixture.h"
#include "support/fake_uuid_service.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

using testing::completion;
using testing::habitFields;
using testing::wait;

class HabitUseCasesTest : public testing::HabitRepositoryFixture {
protected:
    void SetUp() override
    {
        HabitRepositoryFixture::SetUp();
        clock->setAutoAdvance(Duration(0));
        clock->setNow(DateTime::local(2024, 3, 20, 14, 15));
    }

    // Turns a refusal into its message, so a test can compare it in one line. A call that goes
    // through gives "succeeded", which matches none of the expected texts; an exception of another
    // type passes on and fails the test.
    template <typename F>
    static QString failure(F &&call)
    {
        try {
            call();
        } catch (const AppException &e) {
            return e.message();
        }
        return u"succeeded"_s;
    }

    CreateHabitInput input(const QString &title = u"Read"_s) const
    {
        CreateHabitInput in;
        in.title = title;
        return in;
    }

    std::shared_ptr<testing::FakeUuidService> uuid = std::make_shared<testing::FakeUuidService>();
};

TEST_F(HabitUseCasesTest, Create_TrimsDefaultsAndLinks)
{
    CreateHabit createHabit(repository, uuid, clock);
    CreateHabitInput in = input(u"  Read  "_s);
    // Blank text counts as not given: the unit falls back to its default and the milestone to
    // none, while the goal id keeps its trimmed G.
    in.unit = u"  "_s;
    in.goalId = u" G "_s;
    in.milestoneId = u"  "_s;
    const Habit habit = wait(createHabit.call(in));
    EXPECT_EQ(habit.title(), u"Read"_s);
    EXPECT_EQ(habit.unit(), u"بار"_s);
    EXPECT_EQ(habit.goalId(), u"G"_s);
    EXPECT_FALSE(habit.milestoneId().has_value());
    EXPECT_EQ(habit.revision(), 1);
    EXPECT_EQ(habit.createdAt(), habit.updatedAt());
    EXPECT_TRUE(habit.createdAt().isUtc());
    EXPECT_EQ(habit.id(), uuid->generated().last());
    EXPECT_TRUE(wait(repository->getHabitById(habit.id())).has_value());
}

TEST_F(HabitUseCasesTest, Create_ChecksInOrder)
{
    CreateHabit createHabit(repository, uuid, clock);
    // This input has three faults: a milestone without a goal, a blank title and a target of 0.
    // The inputs below drop one fault at a time, so the messages show the order of the checks:
    // milestone, title, target.
    CreateHabitInput milestoneOnly = input(u" "_s);
    milestoneOnly.milestoneId = u"M"_s;
    milestoneOnly.targetValue = 0;
    EXPECT_PERSIAN_EQ(failure([&] { wait(createHabit.call(milestoneOnly)); }),
                      u"برای انتخاب مرحله، ابتدا هدف را مشخص کن."_s);
    CreateHabitInput blank = input(u" "_s);
    blank.targetValue = 0;
    try {
        wait(createHabit.call(blank));
        ADD_FAILURE();
    } catch (const ValidationException &e) {
        EXPECT_PERSIAN_EQ(e.message(), u"عنوان عادت الزامی است."_s);
        EXPECT_PERSIAN_EQ(e.fieldErrors().value(u"title"_s).value_or(QString()), u"عنوان را وارد کن."_s);
    }
    CreateHabitInput zero = input();
    zero.targetValue = 0;
    EXPECT_PERSIAN_EQ(failure([&] { wait(createHabit.call(zero)); }), u"هدف باید بیشتر از صفر باشد."_s);
    EXPECT_TRUE(wait(repository->getHabits()).isEmpty());
}

TEST_F(HabitUseCasesTest, Update_RaisesTheRevision_KeepsCreation_RefusesABadTarget)
{
    HabitFields f = habitFields(u"h"_s);
    f.revision = 4;
    const Habit stored = addHabit(f);
    UpdateHabit update(repository, clock);
    const Habit saved = wait(update.call(stored.copyWith({.title = u" Walk "_s})));
    EXPECT_EQ(saved.revision(), 5);
    EXPECT_EQ(saved.title(), u"Walk"_s);
    EXPECT_TRUE(saved.updatedAt().isAtSameMomentAs(clock->peek()));
    EXPECT_TRUE(saved.createdAt().isAtSameMomentAs(stored.createdAt()));
    EXPECT_EQ(wait(repository->getHabitById(u"h"_s))->revision(), 5);
    // Infinity is above zero, yet it gets the same refusal as 0, so a plain comparison with zero
    // is not enough for the target.
    EXPECT_PERSIAN_EQ(
        failure([&] { wait(update.call(saved.copyWith({.targetValue = std::numeric_limits<double>::infinity()}))); }),
        u"هدف باید بیشتر از صفر باشد."_s);
}

TEST_F(HabitUseCasesTest, Complete_WithoutDate_IsNowNotMidnight)
{
    addHabit(habitFields(u"h"_s));
    CompleteHabit complete(repository, uuid, clock);
    const HabitCompletion c = wait(complete.call(u"h"_s, std::nullopt, {.note = u" n "_s, .value = 2}));
    EXPECT_TRUE(c.date.isAtSameMomentAs(DateTime::local(2024, 3, 20, 14, 15)));
    EXPECT_EQ(c.note, u"n"_s);
    EXPECT_EQ(c.level, HabitCompletionLevel::standard);
    EXPECT_PERSIAN_EQ(failure([&] { wait(complete.call(u"none"_s, std::nullopt, {})); }), u"عادت پیدا نشد."_s);
}

TEST_F(HabitUseCasesTest, Minimum_OnAnOpenDayRecordsIt_OnAFullDayWritesNothing)
{
    HabitFields f = habitFields(u"h"_s);
    f.targetValue = 3;
    f.minimumVersion = MinimumHabitVersion{.title = u"one page"_s, .targetValue = 1};
    addHabit(f);
    addHabit(habitFields(u"plain"_s));
    auto complete = std::make_shared<CompleteHabit>(repository, uuid, clock);
    UseMinimumHabitVersion minimum(repository, complete, clock);

    // The record takes its value and its note from the minimum version, 1 and "one page", not from
    // the full target of 3.
    const HabitCompletion first = wait(minimum.call(u"h"_s));
    EXPECT_EQ(first.value, 1);
    EXPECT_EQ(first.level, HabitCompletionLevel::minimum);
    EXPECT_EQ(first.note, u"one page"_s);

    // The day made full: the lighter version must not lower it.
    wait(complete->call(u"h"_s, DateTime::local(2024, 3, 20, 9), {.value = 3}));
    // Completing with 3 at 09:00 lands on the record made at 14:15, as the count of one below
    // shows. The id is kept to prove that the second minimum call did not replace that record.
    const QList<HabitCompletion> before = wait(repository->getCompletions(u"h"_s));
    const HabitCompletion again = wait(minimum.call(u"h"_s));
    EXPECT_EQ(again.value, 3);
    const QList<HabitCompletion> after = wait(repository->getCompletions(u"h"_s));
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first().id, before.first().id);
    EXPECT_EQ(after.first().value, 3);

    EXPECT_PERSIAN_EQ(failure([&] { wait(minimum.call(u"plain"_s)); }), u"نسخهٔ حداقلی تعریف نشده است."_s);
    EXPECT_PERSIAN_EQ(failure([&] { wait(minimum.call(u"none"_s)); }), u"عادت پیدا نشد."_s);
}

// One row of the streak table. The name becomes part of the test's name, so it must be unique and
// hold letters, digits or underscores.
struct StreakCase {
    const char *name;
    HabitSchedule schedule;
    QList<HabitDay> done;
    HabitDay today;
    int current;
};

class StreakCalculatorTest : public ::testing::TestWithParam<StreakCase> {};

// Today being open does not break a streak: with 17 to 19 March done and the 20th open the count
// is 3. A missed due day does, so 17 and 19 give 1. Days outside the schedule are passed over, so
// Monday, Wednesday and Friday give 3 on Saturday.
TEST_P(StreakCalculatorTest, CountsCompletedDueDaysBackFromToday)
{
    const StreakCase &c = GetParam();
    QList<HabitCompletion> completions;
    for (const HabitDay &day : c.done)
        completions.append(completion(u"c"_s, u"h"_s, DateTime::local(day.year, day.month, day.day, 21)));
    const HabitStreak streak = StreakCalculator::calculateOn(completions, c.schedule, 1.0, c.today);
    EXPECT_EQ(streak.current, c.current);
    // For an empty list max_element returns end(), which must not be dereferenced.
    if (!c.done.isEmpty()) {
        EXPECT_EQ(streak.lastCompletedDate, std::max_element(c.done.begin(), c.done.end())->start());
    }
}

// 2024-03-20 is a Wednesday; 2024-03-23 a Saturday.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreakCalculatorTest,
    ::testing::Values(
        StreakCase{"todayOpen", HabitSchedule(), {{2024, 3, 17}, {2024, 3, 18}, {2024, 3, 19}}, {2024, 3, 20}, 3},
        StreakCase{"todayDone",
                   HabitSchedule(),
                   {{2024, 3, 17}, {2024, 3, 18}, {2024, 3, 19}, {2024, 3, 20}},
                   {2024, 3, 20},
                   4},
        StreakCase{"gap", HabitSchedule(), {{2024, 3, 17}, {2024, 3, 19}}, {2024, 3, 20}, 1},
        StreakCase{"mondayWednesdayFriday",
                   testing::weekly({1, 3, 5}),
                   {{2024, 3, 18}, {2024, 3, 20}, {2024, 3, 22}},
                   {2024, 3, 23},
                   3},
        StreakCase{"none", HabitSchedule(), {}, {2024, 3, 20}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StreakCalculatorEdgeTest, AValueWithinABillionthCounts_NoCompletionsGiveNoDate)
{
    const HabitDay today{2024, 3, 20};
    const auto on = [](double value) {
        return QList<HabitCompletion>{completion(u"c"_s, u"h"_s, DateTime::local(2024, 3, 20, 8), value)};
    };
    // The shortfall here is 1e-10, under the tolerance of 1e-9; in the next line it is 0.01, far
    // over it.
    EXPECT_EQ(StreakCalculator::calculateOn(on(0.9999999999), HabitSchedule(), 1.0, today).current, 1);
    EXPECT_EQ(StreakCalculator::calculateOn(on(0.99), HabitSchedule(), 1.0, today).current, 0);
    EXPECT_EQ(StreakCalculator::calculateOn({}, HabitSchedule(), 1.0, today), HabitStreak{});
}

} // namespace
} // namespace vevuvi
