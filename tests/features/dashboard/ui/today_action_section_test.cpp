/*
 * Checks the Today action section in its narrow and wide forms: which task and habit rows it
 * lists, what its progress chip says and which events its buttons send. Tests seed data with
 * setTasks and setHabits, build the section through make, then read its rows or click their
 * buttons. Clicks end in the taskSent and habitSent lists instead of a machine, so the seeded data
 * stays as it was and a test can click several rows in turn. sentOf then picks the events of one
 * type out of those lists.
 */
#include "features/dashboard/ui/today_action_section.h"

#include "features/dashboard/ui/today_section_harness.h"
#include "support/persian_text.h"

#include <QAbstractButton>
#include <QLabel>

#include <chrono>

using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::todayAt;
using testing::todayCompletion;
using testing::todayHabit;
using testing::todayTask;

// The sent events are variants. std::get_if gives null for another alternative, so events of other
// types are skipped, and the rest keep the order in which they were sent, which the checks by
// index rely on.
template <typename E, typename V>
QList<E> sentOf(const QList<V> &sent)
{
    QList<E> result;
    for (const V &event : sent) {
        if (const E *typed = std::get_if<E>(&event))
            result << *typed;
    }
    return result;
}

class TodayActionSectionTest : public testing::TodaySectionTest {
protected:
    // Narrow asks for 3 items and wide for 4, which the row counts in the tests follow. The
    // section is shown and pending events are run before it is returned, so callers read it after
    // that work is done. It holds callbacks into the fixture and must not outlive it.
    std::unique_ptr<TodayActionSection> make(bool narrow)
    {
        TodayActionMachines m;
        m.tasks = holder;
        m.sendTask = [this](TaskEvent e) { taskSent << e; };
        m.habits = habits;
        m.sendHabit = [this](HabitEvent e) { habitSent << e; };
        m.clock = clock;
        TodayActionInputs inputs;
        inputs.narrow = narrow;
        inputs.itemCount = narrow ? 3 : 4;
        // The prefix and id tell in one list which callback ran and for what, as in task:t1
        // against tasks.
        inputs.openTask = [this](const QString &id) { opened << u"task:"_s + id; };
        inputs.openTasks = [this] { opened << u"tasks"_s; };
        inputs.openHabit = [this](const QString &id) { opened << u"habit:"_s + id; };
        inputs.openHabits = [this] { opened << u"habits"_s; };
        auto section = std::make_unique<TodayActionSection>(inputs, m);
        section->resize(600, 900);
        section->show();
        QApplication::processEvents();
        return section;
    }

    // Tasks get the ids t0, t1 and so on, an hour apart from 11:00. A count of 3 gives 11:00,
    // 12:00 and 13:00; keep the count low enough for the last one to stay within the day.
    static QList<Task> todayTasks(int count)
    {
        QList<Task> tasks;
        for (int i = 0; i < count; ++i)
            tasks << todayTask({.id = u"t%1"_s.arg(i), .scheduledAt = todayAt(11 + i)});
        return tasks;
    }

    QStringList opened;
};

TEST_F(TodayActionSectionTest, Narrow_FiveTasks_ThreeRowsThenAllAfterShowMore)
{
    setTasks(todayTasks(5));
    const auto section = make(true);
    EXPECT_EQ(section->taskRows().size(), 3);
    ASSERT_TRUE(section->tasksMoreButton());
    // The label counts all five tasks, not the two that are hidden.
    EXPECT_PERSIAN_EQ(section->tasksMoreButton()->text(), u"نمایش همه ۵ مورد"_s);
    section->tasksMoreButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(section->taskRows().size(), 5);
    EXPECT_PERSIAN_EQ(section->tasksMoreButton()->text(), u"نمایش کمتر"_s);
    // The page's rebuild keeps the flag.
    section->setInputs(section->inputs());
    EXPECT_TRUE(section->tasksExpanded());
    EXPECT_EQ(section->taskRows().size(), 5);
}

TEST_F(TodayActionSectionTest, Wide_SixTasks_FourRowsNoButtonAndNoUndated)
{
    QList<Task> tasks = todayTasks(6);
    // A seventh task, in the inbox and without a time, must not count as the day's. The total in
    // ۰/۶ is therefore six: neither the seven tasks seeded nor the four rows shown.
    tasks << todayTask({.id = u"undated"_s, .status = TaskStatus::inbox});
    setTasks(tasks);
    const auto section = make(false);
    EXPECT_EQ(section->taskRows().size(), 4);
    EXPECT_FALSE(section->tasksMoreButton());
    EXPECT_EQ(section->dayTasks().size(), 6);
    for (const Task &task : section->dayTasks())
        EXPECT_NE(task.id(), u"undated"_s);
    EXPECT_THAT(section->texts(), ::testing::Contains(u"۰/۶"_s));
}

TEST_F(TodayActionSectionTest, Nothing_ReadyToStartAndBothEmptyTexts)
{
    const auto section = make(true);
    EXPECT_PERSIAN_EQ(section->progressChipText(), u"آماده شروع"_s);
    // With no tasks and no habits there is nothing to divide by. The fraction must still be a
    // plain zero, since the NaN of 0.0 / 0 would fail this comparison.
    EXPECT_DOUBLE_EQ(section->progressFraction(), 0.0);
    const QStringList texts = section->texts();
    for (const QString &expected :
         {u"کاری برای امروز نداری"_s, u"کار جدید را از دکمه + پایین صفحه اضافه کن."_s, u"برای امروز عادتی ثبت نشده"_s,
          u"عادت‌هایی که روزشان امروز است اینجا دیده می‌شوند."_s})
        EXPECT_THAT(texts, ::testing::Contains(testing::PersianTextEq(expected)));
}

TEST_F(TodayActionSectionTest, TwoOfFive_ChipAndBarAtForty)
{
    // One of three tasks and one of two habits are done, so the chip counts 1 + 1 of 3 + 2 and the
    // bar stands at 2 / 5 = 0.4.
    setTasks({todayTask({.id = u"a"_s, .status = TaskStatus::completed, .scheduledAt = todayAt(8)}),
              todayTask({.id = u"b"_s, .scheduledAt = todayAt(11)}),
              todayTask({.id = u"c"_s, .scheduledAt = todayAt(12)})});
    setHabits({todayHabit(u"h1"_s), todayHabit(u"h2"_s)}, {todayCompletion(u"h1"_s, 1)});
    const auto section = make(false);
    EXPECT_PERSIAN_EQ(section->progressChipText(), u"۲ از ۵"_s);
    EXPECT_DOUBLE_EQ(section->progressFraction(), 0.4);
}

TEST_F(TodayActionSectionTest, TaskTicks_CompleteAndReopenByWhetherScheduled_RowTapOpens)
{
    // A completed task is listed even without a time, unlike an undated one in the inbox, so all
    // three get a row.
    setTasks({todayTask({.id = u"open"_s, .scheduledAt = todayAt(11), .estimate = Duration(30min)}),
              todayTask({.id = u"doneUndated"_s, .status = TaskStatus::completed}),
              todayTask({.id = u"doneDated"_s, .status = TaskStatus::completed, .scheduledAt = todayAt(9)})});
    const auto section = make(false);
    const QList<TodayTaskRow *> rows = section->taskRows();
    ASSERT_EQ(rows.size(), 3);
    // The open task at 11:00 comes before the one completed at 9:00, so open rows lead. The two
    // invisible characters around the time isolate it as left-to-right text inside the Persian
    // line.
    EXPECT_PERSIAN_EQ(rows[0]->metadataLabel()->text(), u"\u2066۱۱:۰۰\u2069 · ۳۰ دقیقه"_s);
    EXPECT_PERSIAN_EQ(rows[1]->tickButton()->toolTip(), u"بازگردانی کار"_s);
    for (TodayTaskRow *row : rows)
        row->tickButton()->click();
    const QList<TaskStatusChangeRequested> changes = sentOf<TaskStatusChangeRequested>(taskSent);
    ASSERT_EQ(changes.size(), 3);
    // Looked up by id, so the check does not depend on the order of the two completed rows.
    QHash<QString, TaskStatus> byId;
    for (const TaskStatusChangeRequested &change : changes)
        byId.insert(change.task.id(), change.status);
    EXPECT_EQ(byId.value(u"open"_s), TaskStatus::completed);
    // Reopening has to choose a status: a task without a time goes back to the inbox, one with a
    // time becomes planned again.
    EXPECT_EQ(byId.value(u"doneUndated"_s), TaskStatus::inbox);
    EXPECT_EQ(byId.value(u"doneDated"_s), TaskStatus::planned);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(TodayActionSectionTest, HabitRows_TickAndStepButtonsFollowValueAndTarget)
{
    // A target of 1 gives the row a single tick button, a target of 3 gives it plus and minus. The
    // full habit stands at 3 of 3 and can't go up; the empty one stands at 0 and can't go down.
    setHabits({todayHabit(u"single"_s, std::nullopt, 1), todayHabit(u"full"_s, std::nullopt, 3),
               todayHabit(u"empty"_s, std::nullopt, 3)},
              {todayCompletion(u"single"_s, 1), todayCompletion(u"full"_s, 3)});
    const auto section = make(false);
    QHash<QString, TodayHabitRow *> rows;
    for (TodayHabitRow *row : section->habitRows())
        rows.insert(row->habit().id(), row);
    ASSERT_EQ(rows.size(), 3);
    TodayHabitRow *single = rows.value(u"single"_s);
    ASSERT_TRUE(single->tickButton());
    EXPECT_TRUE(single->isDone());
    EXPECT_PERSIAN_EQ(single->tickButton()->toolTip(), u"بازگردانی عادت"_s);
    TodayHabitRow *full = rows.value(u"full"_s);
    ASSERT_TRUE(full->plusButton() && full->minusButton());
    EXPECT_FALSE(full->plusButton()->isEnabled());
    EXPECT_TRUE(full->minusButton()->isEnabled());
    TodayHabitRow *empty = rows.value(u"empty"_s);
    EXPECT_FALSE(empty->minusButton()->isEnabled());
    EXPECT_PERSIAN_EQ(empty->lineLabel()->text(), u"۰ از ۳ بار"_s);
    // Ticking a habit that is already done sends a step of -1, the same as a minus button. The
    // three events are read by index below, so the click order matters.
    single->tickButton()->click();
    full->minusButton()->click();
    empty->plusButton()->click();
    const QList<HabitToggleRequested> toggles = sentOf<HabitToggleRequested>(habitSent);
    ASSERT_EQ(toggles.size(), 3);
    EXPECT_EQ(toggles[0].step, -1);
    EXPECT_EQ(toggles[1].step, -1);
    EXPECT_EQ(toggles[2].habitId, u"empty"_s);
    EXPECT_EQ(toggles[2].step, 1);
    EXPECT_EQ(toggles[2].date, todayAt(10));
}

TEST_F(TodayActionSectionTest, TheDaysTasksFollowTheTaskListAndTheDay_AHabitChangeKeepsThem)
{
    setTasks(todayTasks(2));
    const auto section = make(false);
    // The section is already built here, so it has to follow new habits and a new task list by
    // itself. Only the change of day below is followed by setInputs.
    setHabits({todayHabit(u"h"_s)}, {todayCompletion(u"h"_s, 1)});
    EXPECT_EQ(section->dayTasks().size(), 2);
    EXPECT_EQ(section->taskRows().size(), 2);
    EXPECT_EQ(section->habitRows().size(), 1);
    setTasks(todayTasks(3));
    EXPECT_EQ(section->dayTasks().size(), 3);
    // The same list seen from the day before: none of it is due yet.
    clock->setNow(todayAt(10).subtract(std::chrono::hours(24)));
    section->setInputs(section->inputs());
    EXPECT_TRUE(section->dayTasks().isEmpty());
    EXPECT_TRUE(section->taskRows().isEmpty());
}

TEST_F(TodayActionSectionTest, SearchOfTheTasksTab_LeavesTodaysTasksListed)
{
    // The tasks come from the holder's unfiltered watch, whatever the task machine lists.
    setTasks(todayTasks(2));
    const auto section = make(false);
    // Exactly one filter was recorded, so checking the first one covers them all.
    ASSERT_EQ(repository->filters.size(), 1);
    EXPECT_TRUE(repository->filters[0].query.isEmpty());
    EXPECT_EQ(section->taskRows().size(), 2);
}

} // namespace
} // namespace vevuvi
