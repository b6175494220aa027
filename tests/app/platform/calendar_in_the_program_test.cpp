// The calendar routes of the running program: the configured container, a store in a temporary
// folder, the account's shell scope of a signed-in user and the program's page registry.
#include "program_fixture.h"

#include "features/calendar/presentation/models/calendar_day_items.h"
#include "features/calendar/ui/calendar_page_inputs.h"
#include "features/calendar/ui/pages/calendar_month_page.h"
#include "features/calendar/ui/pages/calendar_sync_settings_page.h"
#include "features/calendar/ui/pages/calendar_week_page.h"
#include "features/calendar/ui/widgets/program_schedule_view.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::findIn;
using testing::runLoop;

// Adds no SetUp: the tests run on the scope, container and clock that ProgramFixture prepares, and
// reach the features through their blocs or the page registry.
class CalendarInTheProgramTest : public testing::ProgramFixture {
protected:
    const CalendarDayItem *itemOf(CalendarMonthPage *page, const QString &prefix)
    {
        for (const CalendarDayItem &item : page->items()) {
            if (item.id.startsWith(prefix))
                return &item;
        }
        return nullptr;
    }
};

TEST_F(CalendarInTheProgramTest, TheCalendarRoutesShowTheRealPages)
{
    QWidget *month = open(u"/calendar"_s);
    EXPECT_NE(findIn<CalendarMonthPage>(month), nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(month), nullptr);
    QWidget *week = open(u"/calendar/week"_s);
    EXPECT_NE(findIn<CalendarWeekPage>(week), nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(week), nullptr);
    QWidget *sync = open(u"/calendar/sync"_s);
    EXPECT_NE(findIn<CalendarSyncSettingsPage>(sync), nullptr);
    EXPECT_EQ(findIn<PlaceholderPage>(sync), nullptr);
    // findChildren does not count the widget it is called on, so 1 is added if the routed widget
    // is the month page itself. A sum of 2 would mean one page nested in another.
    EXPECT_EQ(month->findChildren<CalendarMonthPage *>().size() + (qobject_cast<CalendarMonthPage *>(month) ? 1 : 0), 1)
        << "registered once";
}

TEST_F(CalendarInTheProgramTest, TodaysTaskAndHabitAreOnTodaysPlan_TicksReachTheirFeatures_SearchHidesNothing)
{
    const std::shared_ptr<TaskBloc> tasks = scope->get<TaskBloc>();
    const std::shared_ptr<HabitBloc> habits = scope->get<HabitBloc>();
    ASSERT_TRUE(tasks && habits);
    CreateTaskInput task;
    task.title = u"نوشتن گزارش"_s;
    // The task has to fall on the clock's own day to be on today's plan, so this works while the
    // fixture's clock stands before 22:00 local time; from 22:00 on, two hours more reach the next
    // day.
    task.scheduledAt = clock->now().toLocal().add(std::chrono::hours(2));
    tasks->add(TaskCreateRequested{task, std::nullopt, std::nullopt});
    CreateHabitInput habit;
    habit.title = u"مطالعه"_s;
    habit.unit = u"بار"_s;
    // HabitStarted gets a loop run of its own, so that its work is done before the create request
    // arrives.
    habits->add(HabitStarted{});
    runLoop(40);
    habits->add(HabitCreateRequested{habit, {}, std::nullopt});
    runLoop(60);
    ASSERT_EQ(tasks->state().tasks.size(), 1);
    ASSERT_EQ(habits->state().habits.size(), 1);

    auto *page = findIn<CalendarMonthPage>(open(u"/calendar"_s));
    ASSERT_NE(page, nullptr);
    runLoop(40);
    // The letter x occurs in neither Persian title, so a list filtered by this search would lose
    // the task. The calendar has to show it all the same.
    tasks->add(TaskSearchChanged{u"x"_s});
    runLoop(40);
    // A copy taken before the ticks. It serves to find the two items and does not change when they
    // are completed.
    const QList<CalendarDayItem> today = calendarItemsOn(page->items(), clock->now().toLocal());
    const auto find = [&](const QString &prefix) -> std::optional<CalendarDayItem> {
        for (const CalendarDayItem &item : today) {
            if (item.id.startsWith(prefix))
                return item;
        }
        return std::nullopt;
    };
    const std::optional<CalendarDayItem> taskItem = find(u"task:"_s);
    const std::optional<CalendarDayItem> habitItem = find(u"habit:"_s);
    ASSERT_TRUE(taskItem) << "a search in the tasks tab hides nothing in the calendar";
    ASSERT_TRUE(habitItem);

    // The ticks go in through the page and are then looked for in the two blocs, which covers the
    // way from the calendar to the features.
    page->toggleItem(*taskItem);
    page->toggleItem(*habitItem);
    runLoop(80);
    // The search is cleared before the task state is read, so that x does not narrow the lists
    // checked below.
    tasks->add(TaskSearchChanged{QString()});
    runLoop(40);
    ASSERT_FALSE(tasks->state().tasks.isEmpty());
    EXPECT_EQ(tasks->state().completedTasks.size(), 1);
    EXPECT_FALSE(habits->state().completions.isEmpty());
    const std::optional<CalendarDayItem> doneHabit = [&] {
        // Read from the page again, since today still holds the items as they were before the
        // ticks. The match is by full id, so it is the very habit ticked above.
        for (const CalendarDayItem &item : calendarItemsOn(page->items(), clock->now().toLocal())) {
            if (item.id == habitItem->id)
                return std::optional<CalendarDayItem>(item);
        }
        return std::optional<CalendarDayItem>();
    }();
    ASSERT_TRUE(doneHabit);
    EXPECT_TRUE(doneHabit->isCompleted);
}

TEST_F(CalendarInTheProgramTest, TheHubsScheduleIsTheMonthPageInProgramMode)
{
    const std::shared_ptr<PageRegistry> registry = PageRegistry::of(container);
    CalendarPageInputs inputs;
    inputs.context.scope = scope;
    inputs.programScheduleMode = true;
    inputs.showAppBar = false;
    // The registry is asked directly because the mode is chosen in the inputs, which travel inside
    // the std::any, and not by a path.
    QWidget *schedule = registry->build(AppRouteKind::calendar, std::any(inputs));
    ASSERT_NE(schedule, nullptr);
    pages.emplace_back(schedule);
    auto *page = findIn<CalendarMonthPage>(schedule);
    ASSERT_NE(page, nullptr);
    // In program mode the planner takes the place of the month grid, so the first exists and the
    // second is null.
    EXPECT_NE(page->planner(), nullptr);
    EXPECT_EQ(page->grid(), nullptr);
}

} // namespace
} // namespace vevuvi
