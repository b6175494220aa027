// The seven-day summary: the day of a task, due habit days, completions at the target and
// completed focus only.
#include "features/analytics/domain/usecases/get_basic_trend_summary.h"

#include "support/wait_for.h"

#include "../life_source_fakes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// March 2025, day `day`, at the local clock time.
DateTime summaryAt(int day, int hour = 9)
{
    return DateTime::local(2025, 3, day, hour);
}

Task summaryTask(const QString &id, TaskStatus status, std::optional<DateTime> scheduled,
                 std::optional<DateTime> completed, DateTime created = summaryAt(1))
{
    TaskFields fields;
    fields.id = id;
    fields.title = u"کار"_s;
    fields.status = status;
    fields.scheduledAt = scheduled;
    fields.completedAt = completed;
    fields.createdAt = created;
    fields.updatedAt = created;
    return Task(std::move(fields));
}

Habit summaryHabit(const QString &id, DateTime created, bool archived = false)
{
    HabitFields fields;
    fields.id = id;
    fields.title = u"عادت"_s;
    fields.isArchived = archived;
    fields.createdAt = created;
    fields.updatedAt = created;
    return Habit(std::move(fields));
}

struct SummaryRig {
    std::shared_ptr<testing::ScriptedTasks> tasks = std::make_shared<testing::ScriptedTasks>();
    std::shared_ptr<testing::ScriptedHabits> habits = std::make_shared<testing::ScriptedHabits>();
    std::shared_ptr<testing::ScriptedFocus> focus = std::make_shared<testing::ScriptedFocus>();

    BasicTrendSummary run()
    {
        return testing::waitFor(GetBasicTrendSummary(tasks, habits, focus).call(summaryAt(10, 14)));
    }
};

TEST(GetBasicTrendSummaryTest, SevenCalendarDaysEndingOnTheDay)
{
    SummaryRig rig;
    const BasicTrendSummary summary = rig.run();
    ASSERT_EQ(summary.days.size(), 7);
    EXPECT_EQ(summary.from, DateTime::local(2025, 3, 4));
    EXPECT_EQ(summary.to, DateTime::local(2025, 3, 10));
    EXPECT_EQ(summary.days[6].date, DateTime::local(2025, 3, 10));
    EXPECT_FALSE(summary.hasAnyData());
}

TEST(GetBasicTrendSummaryTest, Tasks_OnTheirDayCancelledAndArchivedLeftOut)
{
    SummaryRig rig;
    rig.tasks->tasks = {
        summaryTask(u"yesterday"_s, TaskStatus::completed, summaryAt(9), summaryAt(10)),
        summaryTask(u"created"_s, TaskStatus::inbox, std::nullopt, std::nullopt, summaryAt(8)),
        summaryTask(u"cancelled"_s, TaskStatus::cancelled, summaryAt(9), std::nullopt),
        summaryTask(u"archived"_s, TaskStatus::archived, summaryAt(9), std::nullopt),
        summaryTask(u"earlier"_s, TaskStatus::planned, summaryAt(3), std::nullopt),
    };
    const BasicTrendSummary summary = rig.run();
    EXPECT_EQ(summary.days[5].tasksPlanned, 1);
    EXPECT_EQ(summary.days[5].tasksCompleted, 1);
    EXPECT_EQ(summary.days[4].tasksPlanned, 1);
    EXPECT_EQ(summary.days[6].tasksPlanned, 0);
    EXPECT_EQ(summary.tasksPlanned(), 2);
    EXPECT_DOUBLE_EQ(summary.taskCompletionRate(), 0.5);
}

TEST(GetBasicTrendSummaryTest, Habits_DueFromCreationCompletionsAtTheTarget)
{
    SummaryRig rig;
    rig.habits->habits = {summaryHabit(u"new"_s, summaryAt(7, 20)), summaryHabit(u"old"_s, summaryAt(1), true)};
    rig.habits->completions = {
        {.id = u"c1"_s, .habitId = u"new"_s, .date = summaryAt(8, 0), .value = 0.5},
        {.id = u"c2"_s, .habitId = u"new"_s, .date = summaryAt(9, 0), .value = 0.9999999999},
        {.id = u"c3"_s, .habitId = u"old"_s, .date = summaryAt(9, 0), .value = 1.0},
    };
    const BasicTrendSummary summary = rig.run();
    EXPECT_EQ(summary.habitsScheduled(), 4);
    EXPECT_EQ(summary.days[2].habitsScheduled, 0);
    EXPECT_EQ(summary.days[3].habitsScheduled, 1);
    EXPECT_EQ(summary.habitCompletions(), 1);
    EXPECT_EQ(summary.days[5].habitCompletions, 1);
}

TEST(GetBasicTrendSummaryTest, Focus_CompletedSessionsInWholeMinutesAFailingReadIsEmpty)
{
    SummaryRig rig;
    rig.focus->sessions = {
        FocusSession{
            .startedAt = summaryAt(10).toUtc(), .actualDuration = 25min + 59s, .status = FocusSessionStatus::completed},
        FocusSession{
            .startedAt = summaryAt(10).toUtc(), .actualDuration = 40min, .status = FocusSessionStatus::stopped},
    };
    EXPECT_EQ(rig.run().days[6].focusMinutes, 25);

    rig.focus->fail = testing::Fail::call;
    rig.tasks->fail = testing::Fail::coroutine;
    EXPECT_EQ(rig.run().focusMinutes(), 0);
}

} // namespace
} // namespace vevuvi
