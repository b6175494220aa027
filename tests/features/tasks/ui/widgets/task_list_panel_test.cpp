/*
 * Puts a task list panel into a scrolling window with a fake clock and checks what it lists,
 * counts, selects and scrolls to. The fixture fills the panel's callbacks with lambdas that append
 * to lists, so a click is checked by what was recorded. Tests push tasks, mode, scope and status
 * through show() and then read the panel's accessors. Inputs that show() does not set carry over
 * from one call to the next within a test. The tests with hundreds of tasks or days also compare
 * built widgets with listed entries, because rows are built only as scrolling, a day tap or Tab
 * reaches them.
 */
#include "features/tasks/ui/widgets/task_list_panel.h"

#include "core/design_system/buttons/app_button.h"
#include "core/design_system/buttons/app_icon_button.h"
#include "core/design_system/layout/lazy_row_column.h"
#include "core/design_system/motion/app_haptics.h"
#include "core/design_system/motion/app_motion_entity_list_view.h"
#include "core/design_system/states/state_views.h"
#include "core/design_system/typography/app_text.h"
#include "core/errors/failure.h"
#include "features/tasks/task_samples.h"
#include "features/tasks/ui/overlay_window.h"
#include "features/tasks/ui/widgets/compact_task_card.h"
#include "support/fake_clock.h"
#include "support/lazy_rows.h"
#include "support/persian_text.h"
#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::OverlayWindow;
using testing::lazy_rows::nextTabStop;
using testing::lazy_rows::scrollToTheEnd;
using testing::lazy_rows::tabStops;

// Wednesday 18 June 2025, 10:00 local: the week runs Saturday 14 to Friday 20 June.
const DateTime now = DateTime::local(2025, 6, 18, 10, 0);

// Builds a task titled "task " plus its id. The status follows the dates unless the caller names
// one: with neither date the default planned turns into inbox, while an explicit completed or
// cancelled is kept.
Task task(const QString &id, std::optional<DateTime> scheduled = std::nullopt,
          std::optional<DateTime> due = std::nullopt, TaskStatus status = TaskStatus::planned,
          TaskPriority priority = TaskPriority::medium)
{
    TaskFields f = testing::sampleFields(id, u"task "_s + id);
    f.scheduledAt = scheduled;
    f.dueAt = due;
    // With a date, the given status stands. Without one, only planned is replaced: task(u"free"_s)
    // comes out as inbox, an undated completed task would stay completed.
    f.status = scheduled || due ? status : (status == TaskStatus::planned ? TaskStatus::inbox : status);
    f.priority = priority;
    // A completed task gets a completion time of 09:00 on 18 June, one hour before the fixed now,
    // so it falls within today.
    if (status == TaskStatus::completed)
        f.completedAt = now.subtract(std::chrono::hours(1));
    return Task(f);
}

// Hosts one panel per test. The panel and the tail below it are children of content, which the
// scroll area takes over, so the raw pointers here are for access and are not deleted by the
// fixture.
class TaskListPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The player is set through a static call and its lambda captures this fixture, so it has
        // to be replaced before the fixture goes away; TearDown does that.
        AppHaptics::setPlayer([this](AppHapticKind kind) { haptics << kind; });
        // These callbacks are assigned before the panel is constructed with them further down, so
        // it receives them already filled.
        operations.changeStatus = [this](const Task &t, TaskStatus s) { changes << std::pair(t.id(), s); };
        operations.setAllScope = [this](TaskAllScope s) { scopes << s; };
        operations.select = [this](const Task &t) { selected << t.id(); };
        scroll = new QScrollArea;
        // Lets the content follow the viewport's width; its height still exceeds the viewport
        // because of the tail, which is what gives the bar a range.
        scroll->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        panel = new TaskListPanel(operations, clock, content);
        column->addWidget(panel);
        auto *tail = new QWidget(content);
        tail->setFixedHeight(2000); // room to scroll
        column->addWidget(tail);
        scroll->setWidget(content);
        // Gives the panel the scroll area it sits in. A day tap then moves this bar, and how many
        // rows get built depends on this viewport.
        panel->setScrollArea(scroll);
        window.setContent(scroll);
    }
    // Drops the lambda that captured this fixture; left in place, a later haptic would call into a
    // destroyed object.
    void TearDown() override { AppHaptics::setPlayer({}); }

    // Overwrites tasks, status, failure, mode and scope on each call, with defaults for what is
    // left out. Completed tasks, filter and selection in inputs stay as the test last set them. It
    // settles before returning, so the checks after it read a laid-out panel.
    void show(QList<Task> tasks, TaskListViewMode mode, TaskAllScope scope = TaskAllScope::all,
              TaskViewStatus status = TaskViewStatus::ready, std::optional<Failure> failure = std::nullopt)
    {
        inputs.state.tasks = std::move(tasks);
        inputs.state.status = status;
        inputs.state.failure = failure;
        inputs.mode = mode;
        inputs.allScope = scope;
        panel->setInputs(inputs);
        OverlayWindow::settle();
    }

    // Holds the time at 18 June, 10:00, so "today" is the same day whenever the tests run.
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>(now);
    OverlayWindow window{1100};
    TaskListOperations operations;
    TaskListPanelInputs inputs;
    QScrollArea *scroll = nullptr;
    TaskListPanel *panel = nullptr;
    QList<AppHapticKind> haptics;
    QList<std::pair<QString, TaskStatus>> changes;
    QList<TaskAllScope> scopes;
    QStringList selected;
};

// Day keys carry no zero padding: 9 March 2024 gives 2024-3-9. Section lookups and list names such
// as "day-task-list-" plus key depend on this exact form.
const QString todayKey = u"2025-6-18"_s;
const QString yesterdayKey = u"2025-6-17"_s;

// The same empty list gives two different results: a panel-wide empty view in the today mode, but
// a week strip and a section for today, with a text inside it, in the days mode.
TEST_F(TaskListPanelTest, NoTasks_TodaysEmptyView_DaysStillShowTheWeekAndTodaysEmptyCard)
{
    show({}, TaskListViewMode::today);
    ASSERT_NE(panel->emptyView(), nullptr);
    EXPECT_PERSIAN_EQ(panel->emptyView()->titleText()->text(), u"امروز کاری برای انجام نداری"_s);
    EXPECT_PERSIAN_EQ(panel->contextLine(), u"۰ کار برای رسیدگی · ۰ انجام‌شده امروز"_s);

    show({}, TaskListViewMode::days);
    ASSERT_NE(panel->weekNavigator(), nullptr);
    EXPECT_EQ(panel->weekNavigator()->cells().size(), 7);
    EXPECT_EQ(panel->daySectionKeys(), QStringList{todayKey});
    EXPECT_PERSIAN_EQ(panel->emptyDayTexts().value(todayKey), u"برای این روز کاری ثبت نشده است."_s);
    EXPECT_PERSIAN_EQ(panel->sectionTitles().value(0), u"امروز"_s);
    // The view from the first show() must be gone after the switch: emptyView() reports what is
    // shown now, not what was last created.
    EXPECT_EQ(panel->emptyView(), nullptr);
}

// A task with only a due time is placed by that time. Due on 17 June at 12:00, it counts as left
// over in the today mode and gets a section of its own under 17 June in the days mode.
TEST_F(TaskListPanelTest, DueYesterday_UnderEarlierDaysAndYesterdaysSection)
{
    const QList<Task> tasks = {task(u"late"_s, std::nullopt, DateTime::local(2025, 6, 17, 12, 0)),
                               task(u"now"_s, DateTime::local(2025, 6, 18, 16, 0))};
    show(tasks, TaskListViewMode::today);
    EXPECT_EQ(panel->sectionTitles().size(), 2);
    EXPECT_PERSIAN_EQ(panel->sectionTitles().value(0), u"از روزهای قبل"_s);
    EXPECT_EQ(panel->taskIds(u"today-overdue-task-list"_s), QStringList{u"late"_s});
    EXPECT_EQ(panel->taskIds(u"today-planned-task-list"_s), QStringList{u"now"_s});
    // In the today mode the line counts tasks still to do, so the overdue one is included: one
    // overdue and one planned make two.
    EXPECT_PERSIAN_EQ(panel->contextLine(), u"۲ کار برای رسیدگی · ۰ انجام‌شده امروز"_s);
    EXPECT_TRUE(panel->clearStateText().isEmpty());

    show(tasks, TaskListViewMode::days);
    EXPECT_EQ(panel->daySectionKeys(), (QStringList{yesterdayKey, todayKey}));
    EXPECT_EQ(panel->taskIds(u"day-task-list-"_s + yesterdayKey), QStringList{u"late"_s});
    // In the days mode the line counts days that have tasks, then undated tasks: here 17 and 18
    // June, and none.
    EXPECT_PERSIAN_EQ(panel->contextLine(), u"۲ روز دارای کار · ۰ بدون زمان"_s);
}

TEST_F(TaskListPanelTest, Undated_OnlyTheUnscheduledCard)
{
    show({task(u"free"_s)}, TaskListViewMode::today);
    // No list is made for an undated task; it is reached through the unscheduled card alone, and
    // the clear-state text points there.
    EXPECT_TRUE(panel->listKeys().isEmpty());
    ASSERT_NE(panel->unscheduledCard(), nullptr);
    EXPECT_PERSIAN_EQ(
        panel->clearStateText(),
        u"برای امروز کاری زمان‌بندی نشده؛ می‌توانی از کارهای بدون زمان انتخاب کنی."_s);

    show({task(u"free"_s)}, TaskListViewMode::days);
    // Today keeps its section without any task in it. The context line below still says zero days,
    // since it counts days with tasks and not sections.
    EXPECT_EQ(panel->daySectionKeys(), QStringList{todayKey});
    EXPECT_TRUE(panel->emptyDayTexts().contains(todayKey));
    EXPECT_NE(panel->unscheduledCard(), nullptr);
    EXPECT_PERSIAN_EQ(panel->contextLine(), u"۰ روز دارای کار · ۱ بدون زمان"_s);
}

TEST_F(TaskListPanelTest, AllView_ScopesAndTheirEmptyViews)
{
    // The cancelled task has the highest priority of the three and would look urgent by priority
    // alone. The urgent scope below leaves it out and lists only the planned task with high
    // priority, while the all scope lists it.
    const QList<Task> tasks = {
        task(u"cancelled"_s, DateTime::local(2025, 6, 19, 9, 0), std::nullopt, TaskStatus::cancelled,
             TaskPriority::critical),
        task(u"urgent"_s, DateTime::local(2025, 6, 20, 9, 0), std::nullopt, TaskStatus::planned, TaskPriority::high),
        task(u"calm"_s, DateTime::local(2025, 6, 21, 9, 0)),
    };
    const struct {
        TaskAllScope scope;
        QList<Task> tasks;
        QStringList ids;
        QString emptyTitle;
    } cases[] = {
        {TaskAllScope::all, tasks, {u"cancelled"_s, u"urgent"_s, u"calm"_s}, {}},
        {TaskAllScope::urgent, tasks, {u"urgent"_s}, {}},
        // An empty unscheduled scope shows the filtered empty view, no filter set.
        {TaskAllScope::unscheduled, tasks, {}, u"کاری مطابق این فیلتر پیدا نشد"_s},
        {TaskAllScope::all, {}, {}, u"هنوز کاری ثبت نکرده‌ای"_s},
    };
    for (const auto &c : cases) {
        show(c.tasks, TaskListViewMode::all, c.scope);
        const QString key = u"all-task-list-"_s + taskAllScopeName(c.scope);
        QStringList shown = panel->taskIds(key);
        // Both sides are sorted because this test is about which tasks a scope lets through, not
        // about their order.
        std::sort(shown.begin(), shown.end());
        QStringList expected = c.ids;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << taskAllScopeName(c.scope).toStdString();
        if (c.emptyTitle.isEmpty()) {
            EXPECT_EQ(panel->emptyView(), nullptr);
        } else {
            ASSERT_NE(panel->emptyView(), nullptr);
            EXPECT_PERSIAN_EQ(panel->emptyView()->titleText()->text(), c.emptyTitle);
        }
    }
    // The last case had no tasks at all, and the chips are still there to switch scope with.
    ASSERT_EQ(panel->scopeChips().size(), 3);
    panel->scopeChips()[1]->click();
    // Exactly one entry also shows that the four show() calls above, which set different scopes,
    // did not report back through setAllScope. Only the click does.
    EXPECT_EQ(scopes, QList{TaskAllScope::urgent});
}

// The tasks start at 11:00 to 15:00 on the same Wednesday. The dots under a day stop at three,
// while the cell's count, its accessible name and the section header give the full five.
TEST_F(TaskListPanelTest, FiveTasksOnADay_ThreeDotsAndFiveInTheHeader)
{
    QList<Task> tasks;
    for (int i = 0; i < 5; ++i)
        tasks << task(u"t%1"_s.arg(i), DateTime::local(2025, 6, 18, 11 + i, 0));
    show(tasks, TaskListViewMode::days);
    const QList<TaskWeekDayCell *> cells = panel->weekNavigator()->cells();
    ASSERT_EQ(cells.size(), 7);
    EXPECT_EQ(cells[0]->date(), DateTime::local(2025, 6, 14)); // Saturday first
    // Index 4 is Wednesday: the week starts on Saturday 14 June, and 14 + 4 = 18.
    EXPECT_EQ(cells[4]->taskCount(), 5);
    EXPECT_EQ(cells[4]->dotCount(), 3);
    EXPECT_TRUE(cells[4]->isSelected());
    EXPECT_TRUE(cells[4]->isToday());
    EXPECT_EQ(cells[3]->dotCount(), 0);
    // The spoken name uses the Persian calendar: 18 June 2025 is day 28 of its month there, so 28
    // is expected and not 18.
    EXPECT_PERSIAN_EQ(cells[4]->accessibleName(), u"چ ۲۸، ۵ کار"_s);
    // Saturday at the start of the reading order: the right under right-to-left.
    EXPECT_GT(cells[0]->mapTo(panel, QPoint()).x(), cells[6]->mapTo(panel, QPoint()).x());
    const AppText *count = panel->daySection(todayKey)->findChild<AppText *>(u"day-count"_s);
    ASSERT_NE(count, nullptr);
    EXPECT_PERSIAN_EQ(count->text(), u"۵ کار"_s);
}

// Stepping by a week moves the selection without scrolling or haptics; tapping a day does both.
// The counters are checked after each kind of action to keep the two apart.
TEST_F(TaskListPanelTest, NextWeek_SameWeekdayItsSectionNoScroll_ADayTapScrolls)
{
    show({task(u"a"_s, DateTime::local(2025, 6, 18, 12, 0))}, TaskListViewMode::days);
    panel->weekNavigator()->nextButton()->click();
    OverlayWindow::settle();
    // The weekday is kept: Wednesday 18 June plus seven days is Wednesday 25 June, in the week
    // that starts on the 21st.
    EXPECT_EQ(panel->selectedDay(), DateTime::local(2025, 6, 25));
    EXPECT_EQ(panel->weekNavigator()->cells()[0]->date(), DateTime::local(2025, 6, 21));
    // The selected day gets a section even with no task on it, next to today's section, which
    // holds the one task.
    EXPECT_EQ(panel->daySectionKeys(), (QStringList{todayKey, u"2025-6-25"_s}));
    EXPECT_TRUE(panel->emptyDayTexts().contains(u"2025-6-25"_s));
    EXPECT_EQ(panel->scrollCount(), 0);
    EXPECT_TRUE(haptics.isEmpty());

    panel->weekNavigator()->previousButton()->click();
    OverlayWindow::settle();
    EXPECT_EQ(panel->selectedDay(), DateTime::local(2025, 6, 18));
    // A tap on another day: the selection haptic, then its section scrolled near the top.
    TaskWeekDayCell *friday = panel->weekNavigator()->cells()[6];
    friday->click();
    OverlayWindow::settle();
    EXPECT_EQ(panel->weekNavigator()->cells()[6], friday); // the same week keeps its cells
    EXPECT_TRUE(friday->isSelected());
    EXPECT_EQ(friday->selection(), 1.0);
    EXPECT_FALSE(panel->weekNavigator()->cells()[4]->isSelected());
    EXPECT_EQ(panel->selectedDay(), DateTime::local(2025, 6, 20));
    EXPECT_EQ(haptics, QList{AppHapticKind::selection});
    // One scroll in total: neither the step forward nor the step back above added to it.
    EXPECT_EQ(panel->scrollCount(), 1);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    // Another state keeps the week and the day.
    show({task(u"a"_s, DateTime::local(2025, 6, 18, 12, 0)), task(u"b"_s, DateTime::local(2025, 6, 19, 8, 0))},
         TaskListViewMode::days);
    EXPECT_EQ(panel->selectedDay(), DateTime::local(2025, 6, 20));
    // Leaving the days view and coming back starts again at today.
    show({}, TaskListViewMode::today);
    show({}, TaskListViewMode::days);
    EXPECT_EQ(panel->selectedDay(), DateTime::local(2025, 6, 18));
}

// The result is the midnight that opens the week, whatever the time of day: Friday 20 June at
// 23:00 goes back to the 14th at 00:00, and Saturday 21 June at 00:05 only drops its five minutes.
TEST(TaskListPanelWeek, StartsOnTheSaturdayOnOrBefore)
{
    // The March case needs whole calendar days. Where clocks go forward on 30 March, taking 48
    // hours from midnight on the 31st lands at 23:00 on the 28th, one day too early.
    const struct {
        DateTime day;
        DateTime start;
    } cases[] = {
        {DateTime::local(2025, 6, 20, 23, 0), DateTime::local(2025, 6, 14)}, // Friday: six days back
        {DateTime::local(2025, 6, 21, 0, 5), DateTime::local(2025, 6, 21)},  // Saturday: itself
        {DateTime::local(2025, 6, 22, 12, 0), DateTime::local(2025, 6, 21)}, // Sunday
        {DateTime::local(2025, 3, 31, 12, 0), DateTime::local(2025, 3, 29)}, // across a month and a clock change
    };
    for (const auto &c : cases)
        EXPECT_EQ(TaskListPanel::startOfPersianWeek(c.day), c.start) << c.day.toString().toStdString();
    EXPECT_EQ(TaskListPanel::dayKey(DateTime::local(2024, 3, 9, 15, 0)), u"2024-3-9"_s);
}

// Loading and failure take over the panel only while there are no tasks to show. The failure's own
// message is displayed, and a failure status without a failure object falls back to a general
// text.
TEST_F(TaskListPanelTest, LoadingAndFailure_KeepShownTasksElseTheirViews)
{
    show({}, TaskListViewMode::today, TaskAllScope::all, TaskViewStatus::loading);
    EXPECT_EQ(panel->shownKind(), u"loading"_s);
    show({}, TaskListViewMode::today, TaskAllScope::all, TaskViewStatus::failure,
         UnknownFailure(u"دیتابیس در دسترس نیست"_s, u"db"_s));
    ASSERT_EQ(panel->shownKind(), u"error"_s);
    EXPECT_PERSIAN_EQ(panel->errorView()->titleText()->text(), u"خطا در دریافت کارها"_s);
    EXPECT_PERSIAN_EQ(panel->errorView()->messageText()->text(), u"دیتابیس در دسترس نیست"_s);
    EXPECT_EQ(panel->errorView()->retryButton(), nullptr);
    show({}, TaskListViewMode::today, TaskAllScope::all, TaskViewStatus::failure, std::nullopt);
    EXPECT_PERSIAN_EQ(panel->errorView()->messageText()->text(), u"خطای ناشناخته"_s);

    // The same failure status with one task present: the list stays and no error view replaces it.
    show({task(u"a"_s, DateTime::local(2025, 6, 18, 12, 0))}, TaskListViewMode::today, TaskAllScope::all,
         TaskViewStatus::failure, UnknownFailure(u"x"_s, u"x"_s));
    EXPECT_EQ(panel->shownKind(), u"view"_s);
    EXPECT_EQ(panel->taskIds(u"today-planned-task-list"_s), QStringList{u"a"_s});
}

TEST_F(TaskListPanelTest, Rows_ReconciledByIdSelectionFrameAndStatusActions)
{
    const Task a = task(u"a"_s, DateTime::local(2025, 6, 18, 12, 0));
    const Task done = task(u"done"_s, DateTime::local(2025, 6, 18, 8, 0), std::nullopt, TaskStatus::completed);
    // Set directly on inputs because show() has no parameter for it. It stays in force for the
    // later show() calls of this test and for the copy made for the partner panel.
    inputs.state.completedTasks = {done};
    show({a, done}, TaskListViewMode::today);
    EXPECT_EQ(panel->taskIds(u"today-completed-task-list"_s), QStringList{u"done"_s});
    ASSERT_NE(panel->historyButton(), nullptr);
    EXPECT_PERSIAN_EQ(panel->historyButton()->label(), u"مشاهده همه کارهای انجام‌شده (۱)"_s);
    EXPECT_PERSIAN_EQ(panel->contextLine(), u"۱ کار برای رسیدگی · ۱ انجام‌شده امروز"_s);
    // The completed header counts in Western digits.
    const QList<AppText *> counts = panel->findChildren<AppText *>(u"section-count"_s);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts.last()->text(), u"1"_s);

    const QList<TaskListItem *> rows = panel->rows(u"today-planned-task-list"_s);
    ASSERT_EQ(rows.size(), 1);
    TaskListItem *row = rows[0];
    EXPECT_EQ(row->objectName(), u"task-row-a"_s);
    EXPECT_EQ(row->card()->objectName(), u"task-a"_s);
    EXPECT_FALSE(row->isSelected());
    // Only the selection changes here, so setInputs() is called directly with the tasks of the
    // last show().
    inputs.selected = a;
    panel->setInputs(inputs);
    EXPECT_TRUE(row->isSelected()); // same row, framed
    EXPECT_EQ(row->frameStrength(), 1.0);

    // Same id, new title and higher revision: the id decides which row is reused, and the row must
    // then take the new copy.
    TaskFields changed = a.fields();
    changed.title = u"renamed"_s;
    changed.revision += 1;
    show({Task(changed), done}, TaskListViewMode::today);
    ASSERT_EQ(panel->rows(u"today-planned-task-list"_s).size(), 1);
    EXPECT_EQ(panel->rows(u"today-planned-task-list"_s)[0], row); // reconciled, not rebuilt
    EXPECT_EQ(row->task().title(), u"renamed"_s);

    // The click only reports the wish to change. Task a does not move by itself, so the completed
    // list below still has its single row. Clicking that one asks for planned, since the task has
    // a schedule.
    row->card()->stateButton()->click();
    const QList<TaskListItem *> doneRows = panel->rows(u"today-completed-task-list"_s);
    ASSERT_EQ(doneRows.size(), 1);
    doneRows[0]->card()->stateButton()->click();
    EXPECT_EQ(changes, (QList<std::pair<QString, TaskStatus>>{{u"a"_s, TaskStatus::completed},
                                                              {u"done"_s, TaskStatus::planned}}));

    // The partner's share item of the task gives the card its flag and, unless paused, the toggle.
    QStringList toggled;
    // A copy with the extra callback is needed because the fixture's panel was constructed without
    // it. toggled is declared before the panel and so outlives the lambda's owner.
    TaskListOperations withPartner = operations;
    withPartner.togglePartnerVisibility = [&](const QString &id) { toggled << id; };
    TaskListPanel partnered(withPartner, clock);
    TaskPartnerState partner;
    partner.space = PartnerSpace{.id = u"s"_s};
    partner.ownTaskItems = {PartnerShareItem{.featureId = u"tasks"_s, .recordId = u"a"_s, .effectiveShared = true}};
    TaskListPanelInputs withSpace = inputs;
    withSpace.partner = partner;
    partnered.setInputs(withSpace);
    // The share item is matched by its record id, which equals the task's id. This second panel
    // has no scroll area and is never shown, yet its one row is there.
    TaskListItem *shared = partnered.rows(u"today-planned-task-list"_s).value(0);
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(shared->card()->partnerButton(), nullptr);
    shared->card()->partnerButton()->click();
    EXPECT_EQ(toggled, QStringList{u"a"_s});
    partner.space->status = PartnerSpaceStatus::paused;
    // The inputs hold their own copy of the partner state, so the paused status reaches the panel
    // only after this assignment and the next setInputs().
    withSpace.partner = partner;
    partnered.setInputs(withSpace);
    // Uses the row pointer taken before the pause, which holds only because the row is reconciled
    // by id and not rebuilt.
    shared->card()->partnerButton()->click();
    EXPECT_EQ(toggled, QStringList{u"a"_s}); // paused: no toggle

    // Undoing a completion depends on the dates: a scheduled task goes back to planned, an undated
    // one to inbox.
    EXPECT_EQ(TaskListItem::restoreStatus(a), TaskStatus::planned);
    EXPECT_EQ(TaskListItem::restoreStatus(task(u"x"_s)), TaskStatus::inbox);
}

// Separates entries from widgets: all 300 tasks are known to the list at once, but only a first
// stretch has row widgets.
TEST_F(TaskListPanelTest, ManyTasks_RowsBuiltAsTheyScrollIntoView_AChangeReachesItsRowOnly)
{
    QList<Task> tasks;
    // Thirty tasks an hour from 11:00, the last at 20:29, so all stay on today. Ids are padded to
    // three digits, so their text order is also their time order.
    for (int i = 0; i < 300; ++i)
        tasks << task(u"t%1"_s.arg(i, 3, 10, QChar(u'0')), DateTime::local(2025, 6, 18, 11 + i / 30, i % 30));
    show(tasks, TaskListViewMode::today);
    auto *list = panel->findChild<AppMotionEntityListView *>(u"today-planned-task-list"_s);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->entryCount(), 300);
    const int first = list->builtCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 40) << "only the rows the window reaches";
    // The widget pointers are kept to compare after the update; equal text alone would not show
    // that a row was reused.
    QList<QWidget *> views;
    for (int i = 0; i < first; ++i)
        views << list->builtEntryAt(i);

    // One task renamed: its row takes the new copy; every built row stays the same widget.
    TaskFields renamed = testing::sampleFields(u"t001"_s, u"renamed"_s);
    // The fresh sample fields are brought in line with what task() produced, so the copy is still
    // a planned task at the same time and stays second in the list.
    renamed.scheduledAt = tasks[1].scheduledAt();
    renamed.status = TaskStatus::planned;
    renamed.priority = TaskPriority::medium;
    renamed.dueAt = std::nullopt;
    renamed.revision = tasks[1].fields().revision + 1;
    tasks[1] = Task(renamed);
    show(tasks, TaskListViewMode::today);
    for (int i = 0; i < first; ++i)
        EXPECT_EQ(list->builtEntryAt(i), views[i]) << i;
    EXPECT_EQ(static_cast<TaskListItem *>(list->builtEntryAt(1))->task().title(), u"renamed"_s);
    EXPECT_EQ(list->builtCount(), first);

    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    OverlayWindow::settle();
    EXPECT_GT(list->builtCount(), first);
    EXPECT_LT(list->builtCount(), 300);
}

// One task a minute from 11:00, in id order; 300 of them end at 15:59. Up to 780 fit before the
// hour would pass 23 and leave today.
QList<Task> manyToday(int count)
{
    QList<Task> tasks;
    for (int i = 0; i < count; ++i)
        tasks << task(u"t%1"_s.arg(i, 4, 10, QChar(u'0')), DateTime::local(2025, 6, 18, 11 + i / 60, i % 60));
    return tasks;
}

// The shown list of today's planned tasks (a replaced one may linger until its deletion).
AppMotionEntityListView *plannedList(TaskListPanel *panel)
{
    // Visibility here does not mean being on screen: a list scrolled out of the viewport still
    // counts as visible.
    for (auto *list : panel->findChildren<AppMotionEntityListView *>(u"today-planned-task-list"_s)) {
        if (list->isVisible())
            return list;
    }
    return nullptr;
}

// Every built row shows the list's task at its place.
void expectBuiltRowsMatch(AppMotionEntityListView *list, const QStringList &ids)
{
    // Built rows form an unbroken run from index 0, so the built count serves as the loop's end. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    for (int i = 0; i < list->builtCount(); ++i) {
        auto *row = qobject_cast<TaskListItem *>(list->builtEntryAt(i));
        ASSERT_NE(row, nullptr) << i;
        ASSERT_LT(i, ids.size());
        EXPECT_EQ(row->task().id(), ids[i]) << i;
    }
}

TEST_F(TaskListPanelTest, ManyTasks_OffScreenChangesShowWhenReached_TheEndIsBuiltAndShown_TheRangeHolds)
{
    enum class Change { rename, remove };
    for (const Change change : {Change::rename, Change::remove}) {
        SCOPED_TRACE(change == Change::rename ? "rename" : "remove");
        // Each pass must start with a list that has few rows built. The first pass builds all of
        // them, so the bar goes back to the top and an empty show() removes that list first.
        scroll->verticalScrollBar()->setValue(0);
        show({}, TaskListViewMode::today);
        QList<Task> tasks = manyToday(300);
        show(tasks, TaskListViewMode::today);
        auto *list = plannedList(panel);
        ASSERT_NE(list, nullptr);
        const int first = list->builtCount();
        ASSERT_GT(first, 0);
        ASSERT_LT(first, 40);
        const int rangeBefore = scroll->verticalScrollBar()->maximum();

        // A task far below the built rows changes.
        const int far = 250;
        // Asking for an entry that has no widget yet gives null; index 250 is far beyond the fewer
        // than 40 built rows.
        ASSERT_EQ(list->builtEntryAt(far), nullptr);
        if (change == Change::rename) {
            TaskFields fields = tasks[far].fields();
            fields.title = u"renamed"_s;
            fields.revision += 1;
            tasks[far] = Task(fields);
        } else {
            tasks.removeAt(far);
        }
        show(tasks, TaskListViewMode::today);
        EXPECT_EQ(list->builtCount(), first) << "an unbuilt row changes without building";
        QStringList ids;
        for (const Task &t : tasks)
            ids << t.id();
        // taskIds() reports every listed task in order, with or without a row widget, so the
        // change is visible here before anything is built for it.
        EXPECT_EQ(panel->taskIds(u"today-planned-task-list"_s), ids);

        scrollToTheEnd(scroll);
        ASSERT_EQ(list->builtCount(), list->entryCount());
        ASSERT_EQ(list->entryCount(), int(tasks.size()));
        expectBuiltRowsMatch(list, ids);
        auto *changed = qobject_cast<TaskListItem *>(list->builtEntryAt(far));
        ASSERT_NE(changed, nullptr);
        // After the removal, t0251 moves up into index 250, so the row built there must show it
        // and not the task that was taken out.
        if (change == Change::rename)
            EXPECT_EQ(changed->task().title(), u"renamed"_s);
        else
            EXPECT_EQ(changed->task().id(), u"t0251"_s);
        // The stand-ins were sized from the built rows: the range barely moved once all were built.
        const int rangeAfter = scroll->verticalScrollBar()->maximum();
        // The tolerance is one twentieth of the range. In the remove pass the list is also one row
        // shorter, roughly 1/300 of its height, which fits well within that.
        EXPECT_NEAR(rangeAfter, rangeBefore, rangeBefore / 20);

        QWidget *last = list->builtEntryAt(list->entryCount() - 1);
        // The bar's end lies on the tail below the list, so the last row has to be brought into
        // the viewport before it can have a visible region.
        scroll->ensureWidgetVisible(last, 0, 0);
        OverlayWindow::settle();
        EXPECT_TRUE(last->isVisible());
        EXPECT_FALSE(last->visibleRegion().isEmpty()) << "the last row is on screen";
        EXPECT_GT(last->height(), 0);
    }
}

TEST_F(TaskListPanelTest, ManyTasks_AFilterChangeListsTheMatchesFromTheTop)
{
    const QList<Task> tasks = manyToday(300);
    show(tasks, TaskListViewMode::today);
    auto *list = plannedList(panel);
    ASSERT_NE(list, nullptr);
    QScrollBar *bar = scroll->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    OverlayWindow::settle();
    ASSERT_GT(list->builtCount(), 60);

    // Every third task matches the new query.
    QList<Task> matches;
    QStringList ids;
    // Indexes 0, 3, 6 up to 297: 100 matches, in their original order.
    for (int i = 0; i < tasks.size(); i += 3) {
        matches << tasks[i];
        ids << tasks[i].id();
    }
    // Every title begins with "task", so this query would fit all 300. The list still has 100
    // entries: the panel shows the tasks it is handed and does not filter them again.
    inputs.state.filter.query = u"task"_s;
    // Back to the top before the shorter list arrives; from the middle, more of its rows would
    // have to be built and the check for an unfinished list would mean little.
    bar->setValue(0);
    show(matches, TaskListViewMode::today);
    EXPECT_EQ(list->entryCount(), int(matches.size()));
    EXPECT_EQ(panel->taskIds(u"today-planned-task-list"_s), ids);
    expectBuiltRowsMatch(list, ids);
    EXPECT_LT(list->builtCount(), int(matches.size()));

    scrollToTheEnd(scroll);
    EXPECT_EQ(list->builtCount(), int(matches.size()));
    expectBuiltRowsMatch(list, ids);

    // Cleared, as the page's machine does it: the new filter over the old tasks while loading,
    // then all tasks again, in order. Only the rows down to the kept scroll position are built,
    // not every task that falls between the matches.
    inputs.state.filter.query.clear();
    show(matches, TaskListViewMode::today, TaskAllScope::all, TaskViewStatus::loading);
    show(tasks, TaskListViewMode::today);
    // Fetched again because the list may have been replaced meanwhile, and the old pointer would
    // then refer to one waiting for deletion.
    list = plannedList(panel);
    ASSERT_NE(list, nullptr);
    QStringList all;
    for (const Task &t : tasks)
        all << t.id();
    EXPECT_EQ(panel->taskIds(u"today-planned-task-list"_s), all);
    EXPECT_LT(list->builtCount(), 200);
    expectBuiltRowsMatch(list, all);
    scrollToTheEnd(scroll);
    EXPECT_EQ(list->builtCount(), 300);
    expectBuiltRowsMatch(list, all);
}

// Focus has to move into a row that has no widget when Tab is pressed, so the key press itself
// must get the next row built.
TEST_F(TaskListPanelTest, ManyTasks_TabAndShiftTabCrossTheLastBuiltRowInOrder)
{
    show(manyToday(300), TaskListViewMode::today);
    auto *list = plannedList(panel);
    ASSERT_NE(list, nullptr);
    const int first = list->builtCount();
    ASSERT_GT(first, 0);
    ASSERT_LT(first, 300);
    // The boundary under test: this row is the last with widgets, and index first is the next
    // entry, not built yet.
    const QList<QWidget *> lastStops = tabStops(list->builtEntryAt(first - 1));
    ASSERT_FALSE(lastStops.isEmpty());

    // Qt gives keyboard focus only within the active window, so without this the focus check below
    // would not hold.
    window.window->activateWindow();
    lastStops.last()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(lastStops.last()->hasFocus());
    QTest::keyClick(lastStops.last(), Qt::Key_Tab);
    OverlayWindow::settle();
    ASSERT_GT(list->builtCount(), first);
    QWidget *next = list->builtEntryAt(first);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(next->isAncestorOf(QApplication::focusWidget())) << "Tab goes on to the next task's row";
    const QList<QWidget *> nextStops = tabStops(next);
    ASSERT_FALSE(nextStops.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), nextStops.first());

    // Back: Shift+Tab from the new row's first stop returns to the last stop of the row above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    OverlayWindow::settle();
    EXPECT_EQ(QApplication::focusWidget(), lastStops.last());

    // The row order of the focus chain holds through every built row.
    for (int i = 1; i < list->builtCount(); ++i) {
        const QList<QWidget *> above = tabStops(list->builtEntryAt(i - 1));
        const QList<QWidget *> below = tabStops(list->builtEntryAt(i));
        ASSERT_FALSE(above.isEmpty());
        ASSERT_FALSE(below.isEmpty());
        EXPECT_EQ(nextTabStop(above.last()), below.first()) << i;
    }
}

// The same lazy building as for task rows, but one level up: here a whole day section is the unit
// that gets built.
TEST_F(TaskListPanelTest, ManyDays_SectionsBuiltAsTheyScrollIn_ADayTapBuildsItsSection_TabInOrder)
{
    // One task on each of 200 days from today.
    QList<Task> tasks;
    QStringList keys;
    for (int i = 0; i < 200; ++i) {
        // Day numbers past the month's end roll over: i = 30 asks for 48 June, which is 18 July.
        const DateTime day = DateTime::local(2025, 6, 18 + i, 12, 0);
        tasks << task(u"d%1"_s.arg(i, 3, 10, QChar(u'0')), day);
        keys << TaskListPanel::dayKey(day);
    }
    show(tasks, TaskListViewMode::days);
    LazyRowColumn *column = panel->daysColumn();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(panel->daySectionKeys(), keys);
    ASSERT_EQ(column->rowCount(), 200);
    const int first = column->builtCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 30) << "only the days the window reaches";
    // Fewer than 30 sections are built, so first + 40 is a valid index below 70 whose section has
    // no widget; its key is listed all the same.
    EXPECT_EQ(panel->daySection(keys[first + 40]), nullptr);
    const int rangeBefore = scroll->verticalScrollBar()->maximum();

    // A day four weeks on, tapped in the navigator: its section is built and scrolled to.
    for (int week = 0; week < 4; ++week)
        panel->weekNavigator()->nextButton()->click();
    OverlayWindow::settle();
    // Four weeks after Wednesday 18 June is Wednesday 16 July, and the last cell of that week is
    // Friday 18 July, index 30 in keys.
    TaskWeekDayCell *friday = panel->weekNavigator()->cells()[6];
    ASSERT_EQ(friday->date(), DateTime::local(2025, 7, 18));
    friday->click();
    OverlayWindow::settle();
    QWidget *tapped = panel->daySection(u"2025-7-18"_s);
    ASSERT_NE(tapped, nullptr);
    EXPECT_EQ(column->builtRow(int(keys.indexOf(u"2025-7-18"_s))), tapped);
    // The tap is the one scroll counted; the four steps to later weeks added none.
    EXPECT_EQ(panel->scrollCount(), 1);
    EXPECT_FALSE(tapped->visibleRegion().isEmpty()) << "the tapped day is on screen";

    // Tab past the last built day goes on to the next day's task, Shift+Tab comes back.
    const int built = column->builtCount();
    ASSERT_LT(built, 200);
    const QList<QWidget *> lastStops = tabStops(column->builtRow(built - 1));
    ASSERT_FALSE(lastStops.isEmpty());
    window.window->activateWindow();
    lastStops.last()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(lastStops.last()->hasFocus());
    QTest::keyClick(lastStops.last(), Qt::Key_Tab);
    OverlayWindow::settle();
    ASSERT_GT(column->builtCount(), built);
    const QList<QWidget *> nextStops = tabStops(column->builtRow(built));
    ASSERT_FALSE(nextStops.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), nextStops.first());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    OverlayWindow::settle();
    EXPECT_EQ(QApplication::focusWidget(), lastStops.last());

    // To the end: every day in order with its task, the range as the stand-ins promised.
    scrollToTheEnd(scroll);
    ASSERT_EQ(column->builtCount(), 200);
    for (int i = 0; i < 200; ++i) {
        // Compares the lookup by key with the lookup by index: both must lead to the same widget
        // for each day.
        ASSERT_EQ(panel->daySection(keys[i]), column->builtRow(i)) << i;
        EXPECT_EQ(panel->taskIds(u"day-task-list-"_s + keys[i]), QStringList{tasks[i].id()}) << i;
    }
    EXPECT_NEAR(scroll->verticalScrollBar()->maximum(), rangeBefore, rangeBefore / 20);
    // The sections came into being at different moments, at first show, by the tap, by Tab and by
    // scrolling, so the focus order is checked at all 199 boundaries.
    for (int i = 1; i < 200; ++i) {
        const QList<QWidget *> above = tabStops(column->builtRow(i - 1));
        const QList<QWidget *> below = tabStops(column->builtRow(i));
        ASSERT_FALSE(above.isEmpty()) << i;
        ASSERT_FALSE(below.isEmpty()) << i;
        EXPECT_EQ(nextTabStop(above.last()), below.first()) << i;
    }
}

} // namespace
} // namespace vevuvi
