// The snapshot's core sections: which tasks are today's, their order, habit completion within
// 1e-9, the overall rate over the available rates, and what a failed or switched-off feature leaves.
#include "features/home_widgets/snapshot/home_widget_core_sections.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// 2025-03-30 in Berlin has 23 hours.
const DateTime kCoreShortDay = DateTime::local(2025, 3, 30);

// Creation defaults to 1 March, well before the day under test, so a task without times is not
// today's unless a case passes another creation date.
Task coreTask(const QString &id, TaskStatus status = TaskStatus::planned, std::optional<DateTime> scheduledAt = {},
              std::optional<DateTime> dueAt = {}, double kanbanOrder = 0.0,
              DateTime createdAt = DateTime::local(2025, 3, 1))
{
    TaskFields fields;
    fields.id = id;
    fields.title = u"کار "_s + id;
    fields.status = status;
    fields.scheduledAt = scheduledAt;
    fields.dueAt = dueAt;
    fields.kanbanOrder = kanbanOrder;
    fields.createdAt = createdAt;
    fields.updatedAt = createdAt;
    return Task(fields);
}

// An empty value means that nothing was recorded for the habit, and it counts as not completed.
HomeWidgetDueHabit dueHabit(const QString &id, std::optional<double> value, double target = 1.0)
{
    HabitFields fields;
    fields.id = id;
    fields.title = u"عادت "_s + id;
    fields.targetValue = target;
    fields.createdAt = DateTime::local(2025, 1, 1);
    fields.updatedAt = fields.createdAt;
    return HomeWidgetDueHabit{Habit(fields), value};
}

// A starting point where every read succeeded and found nothing. The inputs are optionals: an
// empty list means no data, while a reset optional stands for a read that failed. Tests change
// just the part they are about.
HomeWidgetCoreInputs coreInputs()
{
    HomeWidgetCoreInputs inputs{DayBoundary::forDate(kCoreShortDay)};
    inputs.tasks = QList<Task>{};
    inputs.dueHabits = QList<HomeWidgetDueHabit>{};
    inputs.focus = HomeWidgetFocusToday{};
    return inputs;
}

QStringList ids(const QList<Task> &tasks)
{
    QStringList out;
    for (const Task &task : tasks)
        out << task.id();
    return out;
}

QStringList itemIds(const Value &items)
{
    QStringList out;
    for (const Value &item : items.toList())
        out << *item.get(u"id"_s).asString();
    return out;
}

TEST(HomeWidgetCoreSectionsTest, TodaysTasksEndAtTheNextLocalMidnight_AndLeaveArchivedOnesOut)
{
    const DayBoundary day = DayBoundary::forDate(kCoreShortDay);
    // The scheduled time decides if there is one, then the due time, then the creation time. So
    // scheduledElsewhere stays out although it is due today, dueOnly counts through its due time
    // of 12:00Z, which is 14:00 local, and createdToday counts through its creation. The day
    // includes its own midnight but not the next one, which comes after 23 hours.
    const QList<Task> tasks{
        coreTask(u"late"_s, TaskStatus::planned, DateTime::local(2025, 3, 30, 23, 30)),
        coreTask(u"tomorrow"_s, TaskStatus::planned, DateTime::local(2025, 3, 31)),
        coreTask(u"midnight"_s, TaskStatus::planned, DateTime::local(2025, 3, 30)),
        coreTask(u"archived"_s, TaskStatus::archived, DateTime::local(2025, 3, 30, 9)),
        coreTask(u"dueOnly"_s, TaskStatus::planned, std::nullopt, DateTime::utc(2025, 3, 30, 12)),
        coreTask(u"scheduledElsewhere"_s, TaskStatus::planned, DateTime::local(2025, 3, 29, 12),
                 DateTime::local(2025, 3, 30, 12)),
        coreTask(u"createdToday"_s, TaskStatus::inbox, std::nullopt, std::nullopt, 0.0,
                 DateTime::local(2025, 3, 30, 7)),
        coreTask(u"yesterday"_s, TaskStatus::inbox),
    };
    // The filter keeps the input order, so late still stands before midnight. Sorting is left to
    // homeWidgetOrderedTasks().
    EXPECT_EQ(ids(homeWidgetTodayTasks(tasks, day)),
              (QStringList{u"late"_s, u"midnight"_s, u"dueOnly"_s, u"createdToday"_s}));
}

TEST(HomeWidgetCoreSectionsTest, TasksAreOrderedOpenFirst_ThenByTime_ThenByKanbanOrder)
{
    // The scheduled time goes before the due time here too: at9 sorts by 9:00 and not by its due
    // time of 23:00, so it precedes due10. Tasks without a time follow the timed ones, with kanban
    // order 1.0 before 2.0. Completed tasks come last under the same rule, so doneEarly is behind
    // every open task despite having the earliest time.
    const QList<Task> tasks{
        coreTask(u"doneEarly"_s, TaskStatus::completed, DateTime::local(2025, 3, 30, 6)),
        coreTask(u"noTime2"_s, TaskStatus::planned, std::nullopt, std::nullopt, 2.0),
        coreTask(u"due10"_s, TaskStatus::planned, std::nullopt, DateTime::local(2025, 3, 30, 10)),
        coreTask(u"noTime1"_s, TaskStatus::planned, std::nullopt, std::nullopt, 1.0),
        coreTask(u"at9"_s, TaskStatus::inProgress, DateTime::local(2025, 3, 30, 9), DateTime::local(2025, 3, 30, 23)),
        coreTask(u"doneNoTime"_s, TaskStatus::completed),
    };
    EXPECT_EQ(ids(homeWidgetOrderedTasks(tasks)),
              (QStringList{u"at9"_s, u"due10"_s, u"noTime1"_s, u"noTime2"_s, u"doneEarly"_s, u"doneNoTime"_s}));
}

TEST(HomeWidgetCoreSectionsTest, AHabitIsCompletedWithinOneBillionthOfItsTarget)
{
    // 0.9999999995 falls short of 1.0 by 5e-10, which is within the tolerance of 1e-9, so a sum
    // with small floating-point errors still completes a habit. Going past the target, 3.0 of 2.0,
    // completes it as well.
    const struct {
        std::optional<double> value;
        double target;
        bool completed;
    } cases[] = {
        {0.9999999995, 1.0, true},
        {0.99, 1.0, false},
        {std::nullopt, 1.0, false},
        {3.0, 2.0, true},
    };
    for (const auto &c : cases) {
        HomeWidgetCoreInputs inputs = coreInputs();
        inputs.dueHabits = QList<HomeWidgetDueHabit>{dueHabit(u"h"_s, c.value, c.target)};
        const ValueMap habits = homeWidgetHabitsSection(inputs);
        // The -1 stands for an empty value in the failure message and plays no part in the check.
        EXPECT_EQ(habits.value(u"completed"_s), Value(qint64(c.completed ? 1 : 0))) << c.value.value_or(-1);
        EXPECT_EQ(habits.value(u"items"_s).toList().at(0).get(u"completed"_s), Value(c.completed));
    }
}

TEST(HomeWidgetCoreSectionsTest, TheOverallRateIsTheMeanOfTheAvailableRates)
{
    // A rate joins the mean only if there is something to measure. In the first case habits give 1
    // / 2 = 0.5 and focus 90 / 120 = 0.75, so the mean is 0.625; counting the missing tasks as 0
    // would lower it to about 0.417. Focus of 150 minutes is capped at 1.0. With no rate at all
    // the result is 0.0, not a division by zero. With focus off, its target is 0 and one completed
    // task of four gives 0.25.
    const struct {
        const char *name;
        QList<Task> tasks;
        QList<HomeWidgetDueHabit> habits;
        std::optional<HomeWidgetFocusToday> focus;
        bool focusOn;
        double overall;
        qint64 target;
    } cases[] = {
        {"habits and focus, no task today",
         {},
         {dueHabit(u"a"_s, 1.0), dueHabit(u"b"_s, {})},
         HomeWidgetFocusToday{90, 2},
         true,
         (0.5 + 0.75) / 2,
         120},
        {"focus past its target", {}, {}, HomeWidgetFocusToday{150, 3}, true, 1.0, 120},
        {"focus off, nothing else", {}, {}, std::nullopt, false, 0.0, 0},
        {"tasks only, focus off",
         {coreTask(u"t1"_s, TaskStatus::completed, DateTime::local(2025, 3, 30, 8)),
          coreTask(u"t2"_s, TaskStatus::planned, DateTime::local(2025, 3, 30, 9)),
          coreTask(u"t3"_s, TaskStatus::planned, DateTime::local(2025, 3, 30, 10)),
          coreTask(u"t4"_s, TaskStatus::planned, DateTime::local(2025, 3, 30, 11))},
         {},
         std::nullopt,
         false,
         0.25,
         0},
    };
    for (const auto &c : cases) {
        HomeWidgetCoreInputs inputs = coreInputs();
        inputs.tasks = c.tasks;
        inputs.dueHabits = c.habits;
        inputs.focus = c.focus;
        inputs.focusOn = c.focusOn;
        const ValueMap today = homeWidgetTodaySection(inputs);
        EXPECT_DOUBLE_EQ(*today.value(u"overallRate"_s).asDouble(), c.overall) << c.name;
        EXPECT_EQ(today.value(u"targetFocusMinutes"_s), Value(c.target)) << c.name;
        // In the last two cases focus is missing but also switched off, so its missing data does
        // not hold back dataReady.
        EXPECT_EQ(today.value(u"dataReady"_s), Value(true)) << c.name;
    }
}

TEST(HomeWidgetCoreSectionsTest, WithTasksOff_TheTasksSectionStillCounts_ButListsNothing)
{
    HomeWidgetCoreInputs inputs = coreInputs();
    // Switching tasks off affects the two sections differently. The tasks section keeps its counts
    // and rate and empties its items, while the today section drops the tasks altogether, with a
    // total of 0 and no next task.
    inputs.tasksOn = false;
    inputs.tasks = QList<Task>{coreTask(u"t1"_s, TaskStatus::completed, DateTime::local(2025, 3, 30, 8)),
                               coreTask(u"t2"_s, TaskStatus::planned, DateTime::local(2025, 3, 30, 9)),
                               coreTask(u"gone"_s, TaskStatus::archived)};

    const ValueMap tasks = homeWidgetTasksSection(inputs);
    EXPECT_EQ(tasks.value(u"completed"_s), Value(qint64(1)));
    // Three tasks go in, but the archived one is not counted, so the rate is 1 / 2.
    EXPECT_EQ(tasks.value(u"total"_s), Value(qint64(2)));
    EXPECT_EQ(tasks.value(u"rate"_s), Value(0.5));
    EXPECT_TRUE(tasks.value(u"items"_s).toList().isEmpty());

    const ValueMap today = homeWidgetTodaySection(inputs);
    EXPECT_EQ(today.value(u"totalTasks"_s), Value(qint64(0)));
    EXPECT_TRUE(today.value(u"nextTask"_s).isNull());
    EXPECT_TRUE(today.value(u"tasks"_s).toList().isEmpty());

    inputs.tasksOn = true;
    // With tasks on again, the open t2 at 9:00 is listed before the completed t1 at 8:00, and it
    // is also the next task.
    EXPECT_EQ(itemIds(homeWidgetTasksSection(inputs).value(u"items"_s)), (QStringList{u"t2"_s, u"t1"_s}));
    EXPECT_EQ(homeWidgetTodaySection(inputs).value(u"nextTask"_s).get(u"id"_s), Value(u"t2"_s));
}

TEST(HomeWidgetCoreSectionsTest, AFailedReadKeepsEveryKey_WithWhatTheMissingDataLeaves)
{
    HomeWidgetCoreInputs inputs = coreInputs();
    // Resetting the optional stands for a failed read, as opposed to the empty list that
    // coreInputs() sets.
    inputs.tasks.reset();
    inputs.dueHabits = QList<HomeWidgetDueHabit>{dueHabit(u"h"_s, 1.0)};

    const ValueMap tasks = homeWidgetTasksSection(inputs);
    // A reader of the snapshot can rely on the same keys after a failure. DataReady tells it that
    // the zeros beside it are not real counts.
    EXPECT_EQ(tasks.keys(), (ValueList{u"dataReady"_s, u"completed"_s, u"total"_s, u"rate"_s, u"items"_s}));
    EXPECT_EQ(tasks.value(u"dataReady"_s), Value(false));
    EXPECT_EQ(tasks.value(u"rate"_s), Value(0.0));

    const ValueMap today = homeWidgetTodaySection(inputs);
    EXPECT_EQ(today.value(u"dataReady"_s), Value(false));
    // The failed task read does not spoil the habits, which are still counted in the same section.
    EXPECT_EQ(today.value(u"totalHabits"_s), Value(qint64(1)));
    // The habit's 1.0 and the focus's 0.0.
    EXPECT_DOUBLE_EQ(*today.value(u"overallRate"_s).asDouble(), 0.5);

    // The tasks are still missing here, but a feature that is switched off is not waited for, so
    // the section is ready again.
    inputs.tasksOn = false;
    EXPECT_EQ(homeWidgetTodaySection(inputs).value(u"dataReady"_s), Value(true));

    inputs.dueHabits.reset();
    const ValueMap habits = homeWidgetHabitsSection(inputs);
    EXPECT_EQ(habits.value(u"dataReady"_s), Value(false));
    EXPECT_EQ(habits.value(u"total"_s), Value(qint64(0)));
}

TEST(HomeWidgetCoreSectionsTest, TodayShowsAtMostFiveTasksAndHabits_AndTheHabitsSectionSix)
{
    HomeWidgetCoreInputs inputs = coreInputs();
    QList<Task> tasks;
    QList<HomeWidgetDueHabit> habits;
    // Hours 8 to 15 keep all eight tasks within the day, so the shorter lists below come from the
    // limits and not from the day filter.
    for (int i = 0; i < 8; ++i) {
        tasks << coreTask(u"t%1"_s.arg(i), TaskStatus::planned, DateTime::local(2025, 3, 30, 8 + i));
        habits << dueHabit(u"h%1"_s.arg(i), {});
    }
    inputs.tasks = tasks;
    inputs.dueHabits = habits;
    const ValueMap today = homeWidgetTodaySection(inputs);
    EXPECT_EQ(today.value(u"tasks"_s).toList().size(), 5);
    EXPECT_EQ(today.value(u"habits"_s).toList().size(), 5);
    // The total is taken before the list is cut to five, so the widget can show how many tasks
    // there really are.
    EXPECT_EQ(today.value(u"totalTasks"_s), Value(qint64(8)));
    EXPECT_EQ(homeWidgetHabitsSection(inputs).value(u"items"_s).toList().size(), 6);
    // All eight are listed, so the tasks section does not share the limits of five and six.
    EXPECT_EQ(homeWidgetTasksSection(inputs).value(u"items"_s).toList().size(), 8);
}

} // namespace
} // namespace vevuvi
