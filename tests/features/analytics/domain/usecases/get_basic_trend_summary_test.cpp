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

// Creation defaults to 1 March, before the window of 4 to 10 March that the tests look at. A task
// therefore cannot slip into the window by its creation day unless a test passes one.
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

// The creation time matters because a habit is due only from that day on.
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

// The scripted sources are shared pointers, so a test can change their records or make them fail
// between runs. A new use case is built for each run and reads them as they are then.
struct SummaryRig {
    std::shared_ptr<testing::ScriptedTasks> tasks = std::make_shared<testing::ScriptedTasks>();
    std::shared_ptr<testing::ScriptedHabits> habits = std::make_shared<testing::ScriptedHabits>();
    std::shared_ptr<testing::ScriptedFocus> focus = std::make_shared<testing::ScriptedFocus>();

    BasicTrendSummary run()
    {
        // The temporary use case lives until the end of the full expression, so it outlasts the
        // coroutine that is being waited for.
        return testing::waitFor(GetBasicTrendSummary(tasks, habits, focus).call(summaryAt(10, 14)));
    }
};

TEST(GetBasicTrendSummaryTest, SevenCalendarDaysEndingOnTheDay)
{
    SummaryRig rig;
    const BasicTrendSummary summary = rig.run();
    ASSERT_EQ(summary.days.size(), 7);
    // The range includes its last day: 10 March minus six days is 4 March. Index i in the days is
    // therefore 4 + i March, which the index checks in the tests below rely on.
    EXPECT_EQ(summary.from, DateTime::local(2025, 3, 4));
    EXPECT_EQ(summary.to, DateTime::local(2025, 3, 10));
    EXPECT_EQ(summary.days[6].date, DateTime::local(2025, 3, 10));
    EXPECT_FALSE(summary.hasAnyData());
}

TEST(GetBasicTrendSummaryTest, Tasks_OnTheirDayCancelledAndArchivedLeftOut)
{
    SummaryRig rig;
    // The first task is scheduled on the 9th but completed on the 10th; the schedule decides its
    // day. The task without a schedule falls back to its creation on the 8th, and the one from the
    // 3rd lies a day before the window.
    rig.tasks->tasks = {
        summaryTask(u"yesterday"_s, TaskStatus::completed, summaryAt(9), summaryAt(10)),
        summaryTask(u"created"_s, TaskStatus::inbox, std::nullopt, std::nullopt, summaryAt(8)),
        summaryTask(u"cancelled"_s, TaskStatus::cancelled, summaryAt(9), std::nullopt),
        summaryTask(u"archived"_s, TaskStatus::archived, summaryAt(9), std::nullopt),
        summaryTask(u"earlier"_s, TaskStatus::planned, summaryAt(3), std::nullopt),
    };
    const BasicTrendSummary summary = rig.run();
    // Plan and completion are both booked on the 9th, index 5, so the 10th shows no planned task
    // although one was finished then.
    EXPECT_EQ(summary.days[5].tasksPlanned, 1);
    EXPECT_EQ(summary.days[5].tasksCompleted, 1);
    EXPECT_EQ(summary.days[4].tasksPlanned, 1);
    EXPECT_EQ(summary.days[6].tasksPlanned, 0);
    EXPECT_EQ(summary.tasksPlanned(), 2);
    // One completed of two planned; the cancelled and archived tasks do not enlarge the divisor.
    EXPECT_DOUBLE_EQ(summary.taskCompletionRate(), 0.5);
}

TEST(GetBasicTrendSummaryTest, Habits_DueFromCreationCompletionsAtTheTarget)
{
    SummaryRig rig;
    rig.habits->habits = {summaryHabit(u"new"_s, summaryAt(7, 20)), summaryHabit(u"old"_s, summaryAt(1), true)};
    // Half the target is no completion, while 0.9999999999 counts as reached, so the comparison
    // tolerates rounding. The third record reaches 1.0 but belongs to an archived habit.
    rig.habits->completions = {
        {.id = u"c1"_s, .habitId = u"new"_s, .date = summaryAt(8, 0), .value = 0.5},
        {.id = u"c2"_s, .habitId = u"new"_s, .date = summaryAt(9, 0), .value = 0.9999999999},
        {.id = u"c3"_s, .habitId = u"old"_s, .date = summaryAt(9, 0), .value = 1.0},
    };
    const BasicTrendSummary summary = rig.run();
    // The new habit is due on the 7th, 8th, 9th and 10th, which makes 4; the archived one adds
    // nothing. The day of creation counts in full even though the habit was made at 20:00.
    EXPECT_EQ(summary.habitsScheduled(), 4);
    EXPECT_EQ(summary.days[2].habitsScheduled, 0);
    EXPECT_EQ(summary.days[3].habitsScheduled, 1);
    EXPECT_EQ(summary.habitCompletions(), 1);
    EXPECT_EQ(summary.days[5].habitCompletions, 1);
}

TEST(GetBasicTrendSummaryTest, Focus_CompletedSessionsInWholeMinutesAFailingReadIsEmpty)
{
    SummaryRig rig;
    // 25 minutes and 59 seconds are cut to 25 and not rounded to 26; the 40 minutes of the stopped
    // session are ignored.
    rig.focus->sessions = {
        FocusSession{
            .startedAt = summaryAt(10).toUtc(), .actualDuration = 25min + 59s, .status = FocusSessionStatus::completed},
        FocusSession{
            .startedAt = summaryAt(10).toUtc(), .actualDuration = 40min, .status = FocusSessionStatus::stopped},
    };
    EXPECT_EQ(rig.run().days[6].focusMinutes, 25);

    // The completed session is still in the source, so a result of 0 comes from the failed read.
    // Two sources fail in different ways, and the run still has to return a summary instead of
    // throwing.
    rig.focus->fail = testing::Fail::call;
    rig.tasks->fail = testing::Fail::coroutine;
    EXPECT_EQ(rig.run().focusMinutes(), 0);
}

// The summary from the records the overview read for its window gives what its own reads give:
// tasks counted on their scheduled, due, completed or created day (not a date range of the
// read), completions at the window's edges, habits created within it; a window that does not
// cover the seven days, or records from other repositories, are read again.
TEST(GetBasicTrendSummaryTest, FromTheOverviewsRecords_TheSameAsItsOwnReads)
{
    SummaryRig rig;
    const DateTime start = DateTime::local(2025, 3, 4);
    // The end is the last microsecond of 10 March and belongs to the window; one microsecond more
    // is already the next day.
    const DateTime end = DateTime::local(2025, 3, 11).subtract(1us);
    // With neither schedule nor completion, and a creation day outside the window, this task can
    // be counted by its due day only.
    const auto dueTask = [](const QString &id, DateTime due) {
        TaskFields fields;
        fields.id = id;
        fields.title = u"کار"_s;
        fields.status = TaskStatus::planned;
        fields.dueAt = due;
        fields.createdAt = summaryAt(1);
        fields.updatedAt = summaryAt(1);
        return Task(std::move(fields));
    };
    // The records sit on both sides of the window's edges and mix the dates that can place a task.
    // One completed on 20 February but created on 8 March belongs to February, because completion
    // goes before creation.
    rig.tasks->tasks = {
        summaryTask(u"scheduled"_s, TaskStatus::planned, summaryAt(6), std::nullopt),
        summaryTask(u"completed late"_s, TaskStatus::completed, std::nullopt, summaryAt(9), summaryAt(1)),
        summaryTask(u"completed early"_s, TaskStatus::completed, std::nullopt, DateTime::local(2025, 2, 20),
                    summaryAt(8)),
        summaryTask(u"scheduled before"_s, TaskStatus::completed, DateTime::local(2025, 2, 27), summaryAt(9)),
        summaryTask(u"created"_s, TaskStatus::inbox, std::nullopt, std::nullopt, summaryAt(10, 23)),
        summaryTask(u"at the first midnight"_s, TaskStatus::planned, start, std::nullopt),
        summaryTask(u"just before"_s, TaskStatus::planned, start.subtract(1us), std::nullopt),
        summaryTask(u"utc late"_s, TaskStatus::completed, end.toUtc(), summaryAt(10)),
        summaryTask(u"next day"_s, TaskStatus::planned, end.add(1us), std::nullopt),
        summaryTask(u"a year back"_s, TaskStatus::planned, DateTime::local(2024, 3, 8), std::nullopt),
        summaryTask(u"cancelled"_s, TaskStatus::cancelled, summaryAt(6), std::nullopt),
        dueTask(u"due"_s, summaryAt(5, 23)),
    };
    rig.habits->habits = {summaryHabit(u"new"_s, summaryAt(7, 20)), summaryHabit(u"old"_s, DateTime::local(2025, 1, 1)),
                          summaryHabit(u"archived"_s, summaryAt(1), true)};
    // The first four lie at the two edges, one microsecond outside or exactly on them. Others
    // belong to an archived habit or to an id that no habit has.
    rig.habits->completions = {
        {.id = u"c1"_s, .habitId = u"old"_s, .date = start.subtract(1us)},
        {.id = u"c2"_s, .habitId = u"old"_s, .date = start},
        {.id = u"c3"_s, .habitId = u"old"_s, .date = end},
        {.id = u"c4"_s, .habitId = u"old"_s, .date = end.add(1us)},
        {.id = u"c5"_s, .habitId = u"new"_s, .date = summaryAt(8), .value = 0.5},
        {.id = u"c6"_s, .habitId = u"new"_s, .date = summaryAt(9, 0).toUtc()},
        {.id = u"c7"_s, .habitId = u"archived"_s, .date = summaryAt(9)},
        {.id = u"c8"_s, .habitId = u"gone"_s, .date = summaryAt(9)},
        {.id = u"c9"_s, .habitId = u"old"_s, .date = DateTime::local(2025, 2, 26)},
        // Outside the window, though their UTC days are in it east or west of Greenwich.
        {.id = u"c10"_s, .habitId = u"new"_s, .date = end.add(30min).toUtc()},
        {.id = u"c11"_s, .habitId = u"old"_s, .date = start.subtract(30min).toUtc()},
    };
    rig.focus->sessions = {FocusSession{
        .startedAt = summaryAt(10).toUtc(), .actualDuration = 30min, .status = FocusSessionStatus::completed}};
    const DateTime day = summaryAt(10, 14);
    GetBasicTrendSummary summary(rig.tasks, rig.habits, rig.focus);
    const BasicTrendSummary own = testing::waitFor(summary.call(day));
    // The six are "scheduled", "completed late", "created", "at the first midnight", "utc late"
    // and "due". Fixing the count here keeps the comparisons below from passing on two equally
    // empty summaries.
    ASSERT_EQ(own.tasksPlanned(), 6);
    ASSERT_GT(own.habitCompletions(), 0);

    testing::ScriptedLifeSources others;
    // These hold the same pointers the summary was built with, which marks the records as its own;
    // the others are a separate set.
    const LifeSnapshotRepositories ours{.tasks = rig.tasks, .focus = rig.focus, .habits = rig.habits};
    struct Row {
        const char *name;
        DateTime from;
        DateTime to;
        bool ownRepositories;
        bool readsCompletions;
    };
    // Only a window that includes both 4 and 10 March may be reused. Starting on the 5th or ending
    // on the 9th loses one day, and that is enough to need a fresh read.
    const Row rows[] = {
        {"two weeks to today", DateTime::local(2025, 2, 25), summaryAt(10), true, false},
        {"exactly the seven days", start, summaryAt(10, 23), true, false},
        {"a year", DateTime::local(2024, 3, 11), summaryAt(10), true, false},
        {"starting a day late", DateTime::local(2025, 3, 5), summaryAt(10), true, true},
        {"ending the day before", DateTime::local(2025, 2, 1), summaryAt(9), true, true},
        {"another store's records", DateTime::local(2025, 2, 25), summaryAt(10), false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const LifeSnapshotRepositories from = row.ownRepositories ? ours : others.repositories();
        const LifeSnapshotSources read =
            testing::waitFor(LifeSnapshotBuilder(from).loadSources(row.from, row.to, u"u1"_s));
        // Taken after the records are loaded, so that reads made by the loading do not count
        // against the summary.
        const int completionReads = rig.habits->allCompletionReads;
        // The result must equal the summary's own in every row, whether records were reused or
        // read again; the counter then tells which of the two happened.
        EXPECT_EQ(testing::waitFor(summary.call(day, from, read)), own);
        EXPECT_EQ(rig.habits->allCompletionReads > completionReads, row.readsCompletions);
    }
}

} // namespace
} // namespace vevuvi
