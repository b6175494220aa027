/*
 * Checks the sections of a goal's page that list its linked tasks and habits: their order, row
 * limit, summary line and which actions are available. Each test gives a section a goal, its items
 * and a set of callbacks from Calls, then presses buttons, badges and menu items. The callbacks
 * write to one log, so comparing the whole log proves which actions ran, in what order and for
 * which item. Finished goals get a smaller set of callbacks, and setContent swaps the data of a
 * section that already exists.
 */
#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "features/goals/goal_test_support.h"
#include "features/goals/ui/details/goal_linked_sections.h"
#include "support/persian_text.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The task section takes the current time as an argument. A fixed value keeps overdue and today
// the same whatever day the tests run.
const DateTime now = DateTime::local(2025, 6, 15, 10, 0);

Goal goalWith(GoalStatus status = GoalStatus::active)
{
    GoalFields fields = testing::goalFields();
    fields.status = status;
    return Goal::create(fields);
}

// All tasks share the same creation and update times, so the order seen in the tests has to come
// from status and dates. Both dates are optional, with the scheduled one first.
Task task(const QString &id, TaskStatus status, std::optional<DateTime> scheduled = std::nullopt,
          std::optional<DateTime> due = std::nullopt)
{
    TaskFields f;
    f.id = id;
    f.title = u"Task "_s + id;
    f.status = status;
    f.scheduledAt = scheduled;
    f.dueAt = due;
    f.createdAt = DateTime::local(2025, 6, 1);
    f.updatedAt = f.createdAt;
    return Task(std::move(f));
}

Habit habit(const QString &id, bool archived = false)
{
    HabitFields f;
    f.id = id;
    f.title = u"Habit "_s + id;
    f.isArchived = archived;
    f.createdAt = DateTime::local(2025, 6, 1);
    f.updatedAt = f.createdAt;
    return Habit(std::move(f));
}

// Every callback given, each noting what it was called with.
struct Calls {
    // The callbacks capture this object by pointer, so it must outlive the section and stay where
    // it is. The tests declare it before the section for that reason.
    QStringList log;

    GoalLinkedTasksOptions tasks()
    {
        // Designated initialisers have to follow the order in which the options declare their
        // members. Row actions log a word with the item id; the three section actions have no item
        // and log the word alone.
        return {.onOpen = note(u"open"_s),
                .onUnlink = note(u"unlink"_s),
                .onComplete = note(u"complete"_s),
                .onFocus = note(u"focus"_s),
                .onViewAll = [this] { log << u"all"_s; },
                .onCreate = [this] { log << u"create"_s; },
                .onLink = [this] { log << u"link"_s; }};
    }
    // What the page gives for a finished goal.
    GoalLinkedTasksOptions finishedTasks()
    {
        // Complete, focus, create and link are left out, and the section is expected to disable or
        // drop what depends on them.
        return {.onOpen = note(u"open"_s), .onUnlink = note(u"unlink"_s), .onViewAll = [this] { log << u"all"_s; }};
    }
    GoalLinkedHabitsOptions habits()
    {
        return {.onOpen = note(u"open"_s),
                .onUnlink = note(u"unlink"_s),
                .onAdvanceToday = note(u"advance"_s),
                .onViewAll = [this] { log << u"all"_s; },
                .onCreate = [this] { log << u"create"_s; },
                .onLink = [this] { log << u"link"_s; }};
    }
    GoalLinkedHabitsOptions finishedHabits()
    {
        return {.onOpen = note(u"open"_s), .onUnlink = note(u"unlink"_s), .onViewAll = [this] { log << u"all"_s; }};
    }

private:
    // Builds a row callback that logs its name and the item id, so completing task A is recorded
    // as complete:A. The name is captured by value, because the argument is gone by the time a
    // button is pressed.
    std::function<void(const QString &)> note(const QString &what)
    {
        return [this, what](const QString &id) { log << what + u':' + id; };
    }
};

// A is overdue, B is scheduled for later today, C is in progress, G is due in a week and F has no
// date. The completed D and cancelled E come after these and fall outside the five rows. The
// summary counts all seven: one done, five open, and the cancelled one only in the total.
TEST(GoalLinkedTasksSectionTest, OrdersTheTasksAndShowsTheFirstFive)
{
    Calls calls;
    const QList<Task> tasks{
        task(u"E"_s, TaskStatus::cancelled),
        task(u"D"_s, TaskStatus::completed),
        task(u"G"_s, TaskStatus::planned, std::nullopt, DateTime::local(2025, 6, 22, 9, 0)),
        task(u"F"_s, TaskStatus::inbox),
        task(u"C"_s, TaskStatus::inProgress),
        task(u"B"_s, TaskStatus::planned, DateTime::local(2025, 6, 15, 18, 0)),
        task(u"A"_s, TaskStatus::planned, std::nullopt, DateTime::local(2025, 6, 14, 9, 0)),
    };
    GoalLinkedTasksSection section(goalWith(), tasks, calls.tasks(), now);
    EXPECT_EQ(section.shownTaskIds(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"G"_s, u"F"_s}));
    EXPECT_PERSIAN_EQ(section.summaryText(), u"۱ از ۷ انجام شده · ۵ باز"_s);
    EXPECT_EQ(section.row(u"D"_s), nullptr);
    ASSERT_NE(section.viewAllButton(), nullptr);
    section.viewAllButton()->click();

    // The overdue task's mark completes it; the focus button starts a session.
    ASSERT_NE(section.statusButton(u"A"_s), nullptr);
    EXPECT_TRUE(section.statusButton(u"A"_s)->isEnabled());
    section.statusButton(u"A"_s)->click();
    ASSERT_NE(section.focusButton(u"B"_s), nullptr);
    section.focusButton(u"B"_s)->click();
    section.triggerRowMenuItem(u"C"_s, u"برداشتن از هدف"_s);
    // The section is not shown in this test, so it gets a size by hand before the click. Without a
    // position, mouseClick aims at the centre of the row.
    section.resize(400, 800);
    QTest::mouseClick(section.row(u"G"_s), Qt::LeftButton);
    section.triggerAddMenuItem(u"اتصال کار موجود"_s);
    EXPECT_EQ(calls.log, (QStringList{u"all"_s, u"complete:A"_s, u"focus:B"_s, u"unlink:C"_s, u"open:G"_s, u"link"_s}));
}

// The completed task is given first and is scheduled for today, yet the open task without a date
// must come before it. Its mark stays visible but disabled, while the focus button is missing
// altogether.
TEST(GoalLinkedTasksSectionTest, ACompletedTaskScheduledTodayIsStruckAndItsMarkDisabled)
{
    Calls calls;
    GoalLinkedTasksSection section(goalWith(),
                                   {task(u"done"_s, TaskStatus::completed, DateTime::local(2025, 6, 15, 9, 0)),
                                    task(u"open"_s, TaskStatus::planned)},
                                   calls.tasks(), now);
    EXPECT_EQ(section.shownTaskIds(), (QStringList{u"open"_s, u"done"_s}));
    EXPECT_TRUE(section.rowStruck(u"done"_s));
    EXPECT_FALSE(section.rowStruck(u"open"_s));
    EXPECT_TRUE(section.rowSubtitle(u"done"_s).startsWith(u"امروز"_s));
    ASSERT_NE(section.statusButton(u"done"_s), nullptr);
    EXPECT_FALSE(section.statusButton(u"done"_s)->isEnabled());
    EXPECT_PERSIAN_EQ(section.statusButton(u"done"_s)->toolTip(), u"انجام شده"_s);
    EXPECT_EQ(section.focusButton(u"done"_s), nullptr);
    EXPECT_FALSE(section.rowMenuItemEnabled(u"done"_s, u"انجام شد"_s));
    EXPECT_TRUE(section.rowMenuItemEnabled(u"done"_s, u"بازکردن کار"_s));
}

// Unavailable actions stay in the row menu as disabled items, so it still has four entries. The
// focus button, by contrast, is removed from the row.
TEST(GoalLinkedTasksSectionTest, AFinishedGoalKeepsOnlyOpenUnlinkAndViewAll)
{
    Calls calls;
    GoalLinkedTasksSection section(goalWith(GoalStatus::completed), {task(u"t"_s, TaskStatus::planned)},
                                   calls.finishedTasks(), now);
    EXPECT_FALSE(section.addMenuItemEnabled(u"کار جدید"_s));
    EXPECT_FALSE(section.addMenuItemEnabled(u"اتصال کار موجود"_s));
    EXPECT_FALSE(section.statusButton(u"t"_s)->isEnabled());
    EXPECT_EQ(section.focusButton(u"t"_s), nullptr);
    EXPECT_EQ(section.rowMenuItems(u"t"_s).size(), 4);
    EXPECT_FALSE(section.rowMenuItemEnabled(u"t"_s, u"شروع تمرکز"_s));
    EXPECT_FALSE(section.rowMenuItemEnabled(u"t"_s, u"انجام شد"_s));
    EXPECT_TRUE(section.rowMenuItemEnabled(u"t"_s, u"بازکردن کار"_s));
    EXPECT_TRUE(section.rowMenuItemEnabled(u"t"_s, u"برداشتن از هدف"_s));
    EXPECT_TRUE(section.viewAllButton()->isEnabled());

    // Emptied in place: the empty state's buttons stay disabled without their callbacks.
    section.setContent(goalWith(GoalStatus::completed), {}, calls.finishedTasks(), now);
    EXPECT_TRUE(section.showsEmptyState());
    EXPECT_PERSIAN_EQ(section.summaryText(), u"هنوز کاری تعریف نشده"_s);
    ASSERT_NE(section.emptyCreateButton(), nullptr);
    EXPECT_FALSE(section.emptyCreateButton()->isEnabled());
    EXPECT_FALSE(section.emptyLinkButton()->isEnabled());
    EXPECT_EQ(section.viewAllButton(), nullptr);

    // The same section with an active goal and all callbacks must work again. The log holds only
    // this click, which also shows that nothing ran earlier.
    section.setContent(goalWith(), {}, calls.tasks(), now);
    section.emptyCreateButton()->click();
    EXPECT_EQ(calls.log, QStringList{u"create"_s});
}

// Live habits not done today come first (d, e), then the archived c, then the done ones. With a
// limit of four, a is shown and b is left out. The summary still counts all five, including the
// archived one.
TEST(GoalLinkedHabitsSectionTest, FiveHabitsTwoDone_NotDoneFirstFourShown)
{
    Calls calls;
    const QList<Habit> habits{habit(u"a"_s), habit(u"b"_s), habit(u"c"_s, true), habit(u"d"_s), habit(u"e"_s)};
    GoalLinkedHabitsSection section(goalWith(), habits, {u"a"_s, u"b"_s}, calls.habits());
    EXPECT_PERSIAN_EQ(section.summaryText(), u"۲ از ۵ امروز انجام شده"_s);
    EXPECT_EQ(section.shownHabitIds(), (QStringList{u"d"_s, u"e"_s, u"c"_s, u"a"_s}));
    EXPECT_TRUE(section.rowShowsDoneMark(u"a"_s));
    EXPECT_FALSE(section.rowShowsDoneMark(u"d"_s));

    // Done today or not, the today item reads the same and advances.
    EXPECT_TRUE(section.rowMenuItems(u"a"_s).contains(u"انجام امروز"_s));
    section.triggerRowMenuItem(u"a"_s, u"انجام امروز"_s);
    // An archived habit: the badge still advances, the menu item does not.
    EXPECT_FALSE(section.rowMenuItemEnabled(u"c"_s, u"انجام امروز"_s));
    section.pressBadge(u"c"_s);
    EXPECT_EQ(calls.log, (QStringList{u"advance:a"_s, u"advance:c"_s}));
    EXPECT_TRUE(section.rowSubtitle(u"c"_s).endsWith(u"بایگانی‌شده"_s));
}

// An archived goal counts as finished here. Pressing the badge without an advance callback must be
// harmless and leave the log empty, while opening and unlinking still work.
TEST(GoalLinkedHabitsSectionTest, AFinishedGoalsBadgeDoesNothing)
{
    Calls calls;
    GoalLinkedHabitsSection section(goalWith(GoalStatus::archived), {habit(u"h"_s)}, {}, calls.finishedHabits());
    section.pressBadge(u"h"_s);
    EXPECT_TRUE(calls.log.isEmpty());
    EXPECT_FALSE(section.rowMenuItemEnabled(u"h"_s, u"انجام امروز"_s));
    EXPECT_FALSE(section.addMenuItemEnabled(u"عادت جدید"_s));
    section.triggerRowMenuItem(u"h"_s, u"بازکردن عادت"_s);
    section.triggerRowMenuItem(u"h"_s, u"برداشتن از هدف"_s);
    EXPECT_EQ(calls.log, (QStringList{u"open:h"_s, u"unlink:h"_s}));

    section.setContent(goalWith(GoalStatus::archived), {}, {}, calls.finishedHabits());
    EXPECT_PERSIAN_EQ(section.summaryText(), u"هنوز عادتی به هدف کمک نمی‌کند"_s);
    EXPECT_FALSE(section.emptyLinkButton()->isEnabled());
}

} // namespace
} // namespace vevuvi
