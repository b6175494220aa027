/*
 * Checks the goal_linked helpers that order, rank and describe the tasks and habits tied to a
 * goal, with Persian texts as the expected output. Small builders make Task and Habit values, and
 * each test passes them to a helper together with one fixed instant, so overdue, today and
 * tomorrow never depend on the real clock. Sorting is checked through the resulting ids, and
 * labels through EXPECT_PERSIAN_EQ. No state is shared between tests apart from that constant.
 */
#include "core/datetime/time_formatter.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/presentation/details/goal_linked_items.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// At 10:00, a 09:00 time on the same day is already past while 18:00 is still ahead; the overdue
// and today cases below rely on both.
const DateTime now = DateTime::local(2025, 6, 15, 10, 0);

// The optional dates stay unset unless given, and createdMinute moves only the creation time after
// 08:00 on 1 June, which lets a test break ties between equal dates.
Task task(const QString &id, TaskStatus status, std::optional<DateTime> scheduled = std::nullopt,
          std::optional<DateTime> due = std::nullopt, int createdMinute = 0)
{
    TaskFields f;
    f.id = id;
    f.title = u"Task "_s + id;
    f.status = status;
    f.scheduledAt = scheduled;
    f.dueAt = due;
    f.createdAt = DateTime::local(2025, 6, 1, 8, createdMinute);
    f.updatedAt = f.createdAt;
    return Task(std::move(f));
}

Habit habit(const QString &id, const QString &title, bool archived = false)
{
    HabitFields f;
    f.id = id;
    f.title = title;
    f.isArchived = archived;
    f.createdAt = DateTime::local(2025, 6, 1);
    f.updatedAt = f.createdAt;
    return Habit(std::move(f));
}

QStringList idsOf(const QList<Task> &tasks)
{
    QStringList ids;
    for (const Task &t : tasks)
        ids << t.id();
    return ids;
}

TEST(GoalLinkedItemsTest, TasksSortByRankThenDateThenCreation)
{
    // Given out of order so that an unsorted result fails. A was due yesterday, B is scheduled for
    // later today, C is in progress without a date, G is due in a week and F has no date. D comes
    // after all of them because it is completed, even though it is dated today, and E is last as
    // cancelled.
    const QList<Task> tasks{
        task(u"E"_s, TaskStatus::cancelled),
        task(u"D"_s, TaskStatus::completed, DateTime::local(2025, 6, 15, 9, 0)),
        task(u"G"_s, TaskStatus::planned, std::nullopt, DateTime::local(2025, 6, 22, 9, 0)),
        task(u"F"_s, TaskStatus::inbox),
        task(u"C"_s, TaskStatus::inProgress),
        task(u"B"_s, TaskStatus::planned, DateTime::local(2025, 6, 15, 18, 0)),
        task(u"A"_s, TaskStatus::planned, std::nullopt, DateTime::local(2025, 6, 14, 9, 0)),
    };
    EXPECT_EQ(idsOf(goal_linked::sortTasks(tasks, now)),
              (QStringList{u"A"_s, u"B"_s, u"C"_s, u"G"_s, u"F"_s, u"D"_s, u"E"_s}));

    // Two overdue tasks: the earlier date first, then the one created first.
    const QList<Task> overdue{
        task(u"late"_s, TaskStatus::planned, std::nullopt, DateTime::local(2025, 6, 14, 9, 0), 1),
        task(u"later-created"_s, TaskStatus::planned, std::nullopt, DateTime::local(2025, 6, 13, 9, 0), 5),
        task(u"first-created"_s, TaskStatus::planned, std::nullopt, DateTime::local(2025, 6, 13, 9, 0), 2),
    };
    // Both tasks due on 13 June come before the one due on 14 June; between them, creation at
    // 08:02 beats 08:05.
    EXPECT_EQ(idsOf(goal_linked::sortTasks(overdue, now)),
              (QStringList{u"first-created"_s, u"later-created"_s, u"late"_s}));
}

TEST(GoalLinkedItemsTest, RanksAndScheduleLabels)
{
    // Scheduled today but due an hour ago: overdue wins over today.
    const Task overdueToday =
        task(u"o"_s, TaskStatus::planned, DateTime::local(2025, 6, 15, 14, 0), DateTime::local(2025, 6, 15, 9, 0));
    EXPECT_EQ(goal_linked::taskRank(overdueToday, now), 0);
    EXPECT_TRUE(goal_linked::scheduleLabel(overdueToday, now).startsWith(u"عقب‌افتاده · "_s));
    // The date shown is the scheduled one.
    EXPECT_TRUE(goal_linked::scheduleLabel(overdueToday, now).endsWith(u"۱۴:۰۰"_s))
        << goal_linked::scheduleLabel(overdueToday, now).toStdString();

    // A start at exactly 00:00 is shown as the day alone, without a time, unlike the 09:30 task
    // below.
    const Task midnight = task(u"m"_s, TaskStatus::planned, DateTime::local(2025, 6, 16));
    EXPECT_PERSIAN_EQ(goal_linked::scheduleLabel(midnight, now), u"فردا"_s);
    const Task completedToday = task(u"c"_s, TaskStatus::completed, DateTime::local(2025, 6, 15, 9, 30));
    // Its 09:30 slot is past at 10:00, yet completion takes it out of the overdue rank.
    EXPECT_EQ(goal_linked::taskRank(completedToday, now), 5);
    EXPECT_PERSIAN_EQ(goal_linked::scheduleLabel(completedToday, now), u"امروز، ۰۹:۳۰"_s);

    const Task undated = task(u"u"_s, TaskStatus::inbox);
    // Without a date the subtitle opens with the status label, and without an estimate it ends
    // with the "no duration" text.
    EXPECT_PERSIAN_EQ(goal_linked::taskSubtitle(undated, Goal::create(testing::goalFields()), now),
                      taskStatusLabel(TaskStatus::inbox) + u" · بدون مدت"_s);
}

TEST(GoalLinkedItemsTest, SubtitleNamesTheMilestoneAndTheDuration)
{
    GoalFields fields = testing::goalFields();
    fields.milestones = {testing::milestone(u"m1"_s)};
    const Goal goal = Goal::create(fields);
    // The builder has no parameters for milestone or duration, so its fields are copied out,
    // extended and wrapped in a new Task.
    TaskFields f = task(u"t"_s, TaskStatus::planned, DateTime::local(2025, 6, 15, 18, 0)).fields();
    f.milestoneId = u"m1"_s;
    f.estimatedDuration = 30min;
    const QString subtitle = goal_linked::taskSubtitle(Task(f), goal, now);
    EXPECT_PERSIAN_EQ(subtitle, u"امروز، ۱۸:۰۰ · Step m1 · "_s + TimeFormatter::formatDuration(30min, true));
}

TEST(GoalLinkedItemsTest, Summaries)
{
    EXPECT_PERSIAN_EQ(goal_linked::tasksSummary({}), u"هنوز کاری تعریف نشده"_s);
    const QList<Task> tasks{task(u"a"_s, TaskStatus::completed), task(u"b"_s, TaskStatus::planned),
                            task(u"c"_s, TaskStatus::cancelled)};
    // The cancelled task counts towards the total of 3 but not as open, which leaves one done and
    // one open.
    EXPECT_PERSIAN_EQ(goal_linked::tasksSummary(tasks), u"۱ از ۳ انجام شده · ۱ باز"_s);
    EXPECT_PERSIAN_EQ(goal_linked::habitsSummary({}, {}), u"هنوز عادتی به هدف کمک نمی‌کند"_s);
}

TEST(GoalLinkedItemsTest, HabitsNotDoneFirst_ActiveBeforeArchived_ThenTitle)
{
    const QList<Habit> habits{habit(u"h1"_s, u"b"_s), habit(u"h2"_s, u"a"_s, true), habit(u"h3"_s, u"c"_s),
                              habit(u"h4"_s, u"a"_s), habit(u"h5"_s, u"d"_s)};
    // The ids still to do are h1 (b), h3 (c) and the archived h2 (a), then the done h4 (a) and h5
    // (d). By title alone h2 would lead its group, so its third place shows that archiving
    // outweighs the title.
    const QSet<QString> done{u"h4"_s, u"h5"_s};
    QStringList ids;
    for (const Habit &h : goal_linked::sortHabits(habits, done))
        ids << h.id();
    EXPECT_EQ(ids, (QStringList{u"h1"_s, u"h3"_s, u"h2"_s, u"h4"_s, u"h5"_s}));
    EXPECT_PERSIAN_EQ(goal_linked::habitsSummary(habits, done), u"۲ از ۵ امروز انجام شده"_s);
    EXPECT_PERSIAN_EQ(goal_linked::habitSubtitle(habits[1], Goal::create(testing::goalFields())),
                      u"۷ روز در هفته · بایگانی‌شده"_s);
}

} // namespace
} // namespace vevuvi
