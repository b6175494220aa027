/*
 * Builds a real CalendarMonthPage on top of controllable state holders, a fake clock and, when
 * asked, a partner cubit with a scripted server. Input reaches the page through its methods,
 * through states pushed into the holders and through the event bus. What it sends or opens is
 * collected in the fixture's lists, and its getters show what it displays. A test has to set the
 * clock, gates, education and bus before calling build, since the page is handed them there and
 * starts asking for data at once. Changes from the holders take effect on a later turn of the
 * event loop, so many tests run it before checking.
 */
#include "features/calendar/ui/pages/calendar_month_page.h"

#include "core/datetime/persian_date_converter.h"
#include "core/events/education_data_changed_event.h"
#include "core/events/event_bus.h"
#include "core/shared/state_machine.h"
#include "features/calendar/calendar_samples.h"
#include "features/calendar/presentation/partner/calendar_partner_cubit.h"
#include "features/calendar/presentation/partner/calendar_partner_fakes.h"
#include "features/calendar/ui/widgets/month_calendar.h"
#include "features/calendar/ui/widgets/selected_day_timeline_panel.h"
#include "features/education/domain/education_study_session.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/models/all_tasks_holder.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Has no logic of its own: it starts from a default state and makes emitState callable, so a test
// decides exactly when a state arrives. The this-> is needed because the base class depends on the
// template parameter.
template <typename S>
class HeldCubit final : public Cubit<S> {
public:
    HeldCubit() : Cubit<S>(S{}) {}
    void set(S state) { this->emitState(std::move(state)); }
};

// Every task at once; nothing is written through it.
class ListedTasks final : public TaskRepository {
public:
    QList<Task> tasks;
    // Keeps the callback of the latest watch, so a test can deliver a new list by calling it.
    // Changing tasks alone notifies nobody.
    TasksListener listener;
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override { throw std::logic_error("unused"); }
    // Delivers the current list during the call, before the watch is returned, and ignores the
    // filter. Ending the watch clears the listener, and since that callback captures this, the
    // repository must outlive the watch.
    TaskWatch watchTasks(TaskFilter, TasksListener onData, ErrorListener) override
    {
        listener = onData;
        onData(tasks);
        return TaskWatch([this] { listener = {}; });
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<Task> createTask(Task) override { throw std::logic_error("unused"); }
    QCoro::Task<Task> updateTask(Task) override { throw std::logic_error("unused"); }
    QCoro::Task<void> deleteTask(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::logic_error("unused"); }
};

// Counts its loads.
class CountedEducation final : public GetEducationSetup {
public:
    int loads = 0;
    QCoro::Task<EducationSetup> operator()(bool) override
    {
        ++loads;
        co_return EducationSetup{};
    }
};

DateTime jalali(int y, int m, int d)
{
    return PersianDateConverter::toGregorian(PersianDate(y, m, d));
}

// A completed task gets a fixed completion time and any other gets none, so status and completedAt
// always agree. The id doubles as the title.
Task task(const QString &id, TaskStatus status, std::optional<DateTime> scheduledAt,
          std::optional<DateTime> dueAt = std::nullopt)
{
    return Task(TaskFields{.id = id,
                           .title = id,
                           .status = status,
                           .scheduledAt = scheduledAt,
                           .dueAt = dueAt,
                           .completedAt = status == TaskStatus::completed
                                              ? std::optional<DateTime>(DateTime::local(2025, 6, 1))
                                              : std::nullopt,
                           .createdAt = DateTime::local(2025, 1, 1),
                           .updatedAt = DateTime::local(2025, 1, 1)});
}

class CalendarMonthPageTest : public ::testing::Test {
protected:
    void SetUp() override { clock->setNow(DateTime::local(2025, 6, 15, 10)); }
    void TearDown() override
    {
        // The page goes first because it uses the partner cubit and the holders. Deleting a null
        // pointer does nothing, so a test that deletes the page itself must set it to null. The
        // loop then runs while the scripted server still exists, letting held work end.
        delete page;
        if (partner)
            partner->close();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Creates the page from whatever the fixture holds at this moment. Education and bus stay null
    // unless the test has set them, and without withPartner the page gets no partner cubit. Each
    // callback only records, so sending an event here never changes a holder's state.
    void build(bool withPartner = false, bool appBar = true)
    {
        CalendarPageInputs inputs;
        inputs.showAppBar = appBar;
        inputs.openTask = [this](const QString &id) { opened << u"task "_s + id; };
        inputs.openHabit = [this](const QString &id) { opened << u"habit "_s + id; };
        inputs.openRoutines = [this] { opened << u"routines"_s; };
        inputs.openFitnessHistory = [this] { opened << u"history"_s; };
        if (withPartner) {
            partner =
                std::make_shared<CalendarPartnerCubit>(std::make_shared<testing::CalendarFakePartners>(&server),
                                                       std::make_shared<testing::CalendarFakeSharedLife>(&server),
                                                       std::make_shared<testing::CalendarFakeSharing>(&server),
                                                       std::make_shared<testing::CalendarFakeInvalidations>(), timers);
            inputs.partner = partner;
        }
        CalendarMonthPageMachines machines;
        machines.calendar = calendar;
        machines.sendCalendar = [this](CalendarPresentationEvent e) { calendarEvents << e; };
        machines.tasks = std::make_shared<AllTasksHolder>(repository);
        machines.sendTask = [this](TaskEvent e) { taskEvents << e; };
        machines.habits = habits;
        machines.sendHabit = [this](HabitEvent e) { habitEvents << e; };
        machines.clock = clock;
        machines.education = education;
        machines.bus = bus;
        page = new CalendarMonthPage(inputs, machines);
    }

    // Picks the range requests out of the recorded calendar events, in the order they were sent.
    std::vector<CalendarRangeChanged> ranges() const
    {
        std::vector<CalendarRangeChanged> out;
        for (const CalendarPresentationEvent &e : calendarEvents) {
            if (const auto *range = std::get_if<CalendarRangeChanged>(&e))
                out.push_back(*range);
        }
        return out;
    }
    // Returns the recorded habit events of one type, so a test can count toggles without the start
    // event getting in the way.
    template <typename E>
    std::vector<E> habitSent() const
    {
        std::vector<E> out;
        for (const HabitEvent &e : habitEvents) {
            if (const auto *x = std::get_if<E>(&e))
                out.push_back(*x);
        }
        return out;
    }

    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<HeldCubit<CalendarState>> calendar = std::make_shared<HeldCubit<CalendarState>>();
    std::shared_ptr<HeldCubit<HabitState>> habits = std::make_shared<HeldCubit<HabitState>>();
    std::shared_ptr<ListedTasks> repository = std::make_shared<ListedTasks>();
    // The partner cubit's fakes point into this object, so it is declared before the cubit and
    // destroyed after it.
    testing::CalendarPartnerServer server;
    std::shared_ptr<CalendarPartnerCubit> partner;
    QList<CalendarPresentationEvent> calendarEvents;
    QList<TaskEvent> taskEvents;
    QList<HabitEvent> habitEvents;
    QStringList opened;
    std::shared_ptr<CountedEducation> education;
    std::shared_ptr<EventBus> bus;
    // A plain pointer that the fixture owns; TearDown deletes it.
    CalendarMonthPage *page = nullptr;
};

TEST_F(CalendarMonthPageTest, Start_AsksForTheJalaliMonthOfToday)
{
    build();
    ASSERT_EQ(ranges().size(), 1u);
    // 2025-06-15 is 25 Khordad 1404.
    EXPECT_EQ(ranges().front().from, jalali(1404, 3, 1));
    // The end is the first day of the next Persian month, so the range covers Khordad in full
    // without naming its last day.
    EXPECT_EQ(ranges().front().to, jalali(1404, 4, 1));
    EXPECT_PERSIAN_EQ(page->monthTitleLabel()->text(), u"خرداد ۱۴۰۴"_s);
    ASSERT_EQ(habitSent<HabitStarted>().size(), 1u);
    EXPECT_EQ(taskEvents.size(), 1);
}

TEST_F(CalendarMonthPageTest, SwitchingSystems_KeepsTheSelectedDay)
{
    build();
    // June 10 lies both in Khordad 1404 and in June 2025, so the selection can survive the switch
    // in either direction while the month start moves.
    page->selectDate(DateTime::local(2025, 6, 10));
    page->changeSystem(DateCalendarSystem::gregorian);
    EXPECT_EQ(page->monthStart(), DateTime::local(2025, 6, 1));
    EXPECT_EQ(page->selectedDate(), DateTime::local(2025, 6, 10));
    EXPECT_EQ(ranges().back().to, DateTime::local(2025, 7, 1));
    page->changeSystem(DateCalendarSystem::persian);
    EXPECT_EQ(page->monthStart(), jalali(1404, 3, 1));
    EXPECT_EQ(page->selectedDate(), DateTime::local(2025, 6, 10));
}

TEST_F(CalendarMonthPageTest, GoToToday_InTodaysMonthAsksNoRange_AndKeepsGregorian)
{
    build();
    page->changeSystem(DateCalendarSystem::gregorian);
    page->selectDate(DateTime::local(2025, 6, 3));
    const std::size_t asked = ranges().size();
    page->goToToday();
    // Today's month is already on display, so only the selection moves and nothing is loaded
    // again.
    EXPECT_EQ(ranges().size(), asked);
    EXPECT_EQ(page->calendarSystem(), DateCalendarSystem::gregorian);
    EXPECT_EQ(page->selectedDate(), DateTime::local(2025, 6, 15));

    page->changeMonth(1);
    page->goToToday();
    // One request comes from changeMonth and one from the way back.
    EXPECT_EQ(ranges().size(), asked + 2);
    EXPECT_EQ(page->monthStart(), DateTime::local(2025, 6, 1)) << "back to today's Gregorian month";
}

TEST_F(CalendarMonthPageTest, ChangeMonth_FromEsfandSelectsFarvardinFirst)
{
    // The clock has to be moved before build, because the page takes its first month and selected
    // day from it.
    clock->setNow(jalali(1403, 12, 20).add(std::chrono::hours(9)));
    build();
    page->changeMonth(1);
    EXPECT_EQ(page->monthStart(), jalali(1404, 1, 1));
    EXPECT_EQ(page->selectedDate(), jalali(1404, 1, 1));
    page->changeMonth(-1);
    EXPECT_EQ(page->monthStart(), jalali(1403, 12, 1));
    // Changing the month selects its first day. Coming back does not restore the 20th of Esfand,
    // which was selected at the start.
    EXPECT_EQ(page->selectedDate(), jalali(1403, 12, 1));
}

TEST_F(CalendarMonthPageTest, TickingTasks_SendsTheStatusByScheduleAndReadsEveryTask)
{
    // The first task has a due time but no scheduled time, and the second has a scheduled time.
    // That difference alone decides where unticking sends them.
    repository->tasks = {task(u"done-inbox"_s, TaskStatus::completed, std::nullopt, DateTime::local(2025, 6, 15, 9)),
                         task(u"done-planned"_s, TaskStatus::completed, DateTime::local(2025, 6, 15, 9)),
                         task(u"open"_s, TaskStatus::planned, DateTime::local(2025, 6, 15, 11))};
    build();
    EXPECT_EQ(page->items().size(), 3) << "the store's tasks, whatever the task tab shows";
    // The fake only records, so the page's item list does not change while this loop walks over
    // it.
    for (const CalendarDayItem &item : page->items())
        page->toggleItem(item);
    QMap<QString, TaskStatus> sent;
    for (const TaskEvent &e : taskEvents) {
        // The list also holds the event sent at start, so other event types are skipped.
        if (const auto *change = std::get_if<TaskStatusChangeRequested>(&e))
            sent[change->task.id()] = change->status;
    }
    // A due time does not count as a plan: without scheduledAt a finished task returns to the
    // inbox, with it to planned. An open task becomes completed.
    EXPECT_EQ(sent.value(u"done-inbox"_s), TaskStatus::inbox);
    EXPECT_EQ(sent.value(u"done-planned"_s), TaskStatus::planned);
    EXPECT_EQ(sent.value(u"open"_s), TaskStatus::completed);
}

TEST_F(CalendarMonthPageTest, TickingHabits_StepsBackWhenDone_OnTheItemsOwnDay)
{
    HabitState state;
    // The habit is due daily at 23:50, so each item crosses midnight and is listed on two days.
    // Only the 14th has a completion.
    state.habits = {Habit(HabitFields{.id = u"late"_s,
                                      .title = u"Late"_s,
                                      .schedule = HabitSchedule(HabitSchedule::Fields{
                                          .weekdays = {1, 2, 3, 4, 5, 6, 7}, .reminderTime = Duration(23h + 50min)}),
                                      .createdAt = DateTime::local(2025, 1, 1),
                                      .updatedAt = DateTime::local(2025, 1, 1)})};
    state.completions = {HabitCompletion{.id = u"c"_s, .habitId = u"late"_s, .date = DateTime::local(2025, 6, 14)}};
    habits->set(state);
    build();
    page->selectDate(DateTime::local(2025, 6, 15));
    // A copy, so the items stay usable after the page has rebuilt its timeline.
    const QList<CalendarDayItem> today = page->timeline()->timeline().timed;
    // The 14th's 23:50 item runs into the 15th, done; the 15th's own is open.
    ASSERT_EQ(today.size(), 2);
    page->toggleItem(today.at(0));
    page->toggleItem(today.at(1));
    const auto toggles = habitSent<HabitToggleRequested>();
    ASSERT_EQ(toggles.size(), 2u);
    // The item is shown on the 15th but belongs to the 14th, so the toggle must carry the 14th. A
    // done item steps by -1 and an open one by 1.
    EXPECT_EQ(toggles[0].date, DateTime::local(2025, 6, 14));
    EXPECT_EQ(toggles[0].step, -1);
    EXPECT_EQ(toggles[1].date, DateTime::local(2025, 6, 15));
    EXPECT_EQ(toggles[1].step, 1);

    // The habit vanishes from the state and no loop turn follows, yet the old item already sends
    // nothing.
    habits->set(HabitState{});
    page->toggleItem(today.at(1));
    EXPECT_EQ(habitSent<HabitToggleRequested>().size(), 2u) << "a habit no longer loaded";
}

TEST_F(CalendarMonthPageTest, OpeningItems_GoesToTheirFeatures_EventsOpenNothing)
{
    build();
    CalendarDayItem item;
    item.sourceId = u"x"_s;
    for (CalendarDayItemType type : {CalendarDayItemType::task, CalendarDayItemType::habit,
                                     CalendarDayItemType::calendarEvent, CalendarDayItemType::fitnessRoutine,
                                     CalendarDayItemType::fitnessWorkout, CalendarDayItemType::educationExam}) {
        item.type = type;
        page->openItem(item);
    }
    // Six items are opened and four calls recorded: the calendar event and the exam lead nowhere.
    // Routine and workout open general screens, so no id is passed on.
    EXPECT_EQ(opened, (QStringList{u"task x"_s, u"habit x"_s, u"routines"_s, u"history"_s}));
}

TEST_F(CalendarMonthPageTest, PausedSpace_OffersNoSharedEvent)
{
    server.space->status = PartnerSpaceStatus::paused;
    build(true);
    testing::wait(partner->loadRange(jalali(1404, 3, 1), jalali(1404, 4, 1)));
    QCoreApplication::processEvents();
    ASSERT_NE(page->sharedEventButton(), nullptr);
    // The page is never shown here, so isVisible would be false in either case. isHidden tells
    // whether the button itself was hidden.
    EXPECT_TRUE(page->sharedEventButton()->isHidden());
    server.space->status = PartnerSpaceStatus::active;
    // A silent reload is enough to bring the button back once the space is active.
    testing::wait(partner->loadRange(jalali(1404, 3, 1), jalali(1404, 4, 1), true));
    EXPECT_FALSE(page->sharedEventButton()->isHidden());
}

TEST_F(CalendarMonthPageTest, MonthChangeDuringAPartnerLoad_LoadsThatMonthOnceAfter)
{
    SharedFuture<> gate;
    // Set before build, because the page starts its partner load as soon as it is created and the
    // gate must catch that first call.
    server.gates[u"space"_s] = gate;
    build(true);
    page->changeMonth(1);
    // The month change adds no call while the first load is held; the new month is only
    // remembered.
    EXPECT_EQ(server.calls, QStringList{u"space"_s});
    gate.complete();
    // Runs the loop until the load ends, but at most ten turns, so a load that never finishes
    // fails the checks below instead of hanging.
    for (int i = 0; i < 10 && partner->isLoadRunning(); ++i)
        QCoreApplication::processEvents();
    // The first range is the month the page opened with, the second is Tir 1404, which starts at
    // 1404/4/1.
    ASSERT_EQ(server.ranges.size(), 2);
    EXPECT_EQ(server.ranges.at(1).first, jalali(1404, 4, 1));
}

TEST_F(CalendarMonthPageTest, ShownAgain_AsksForTheWholeMonthAgain)
{
    build();
    page->resize(1100, 900);
    page->show();
    // Counted after the first show, so the comparison covers only hiding and showing again.
    const std::size_t asked = ranges().size();
    page->hide();
    page->show();
    ASSERT_EQ(ranges().size(), asked + 1);
    EXPECT_EQ(ranges().back().from, jalali(1404, 3, 1));
    EXPECT_EQ(ranges().back().to, jalali(1404, 4, 1));
}

TEST_F(CalendarMonthPageTest, Wide_GridAtTheRightOfTheTimeline_NarrowAbove)
{
    build();
    page->setLayoutDirection(Qt::RightToLeft);
    page->resize(1100, 900);
    page->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->isWide());
    // Both positions are mapped to the page, since x() alone is relative to each widget's own
    // parent. In a right-to-left layout the first widget sits on the right, so the grid has the
    // larger x.
    EXPECT_GT(page->grid()->mapTo(page, QPoint(0, 0)).x(), page->timeline()->mapTo(page, QPoint(0, 0)).x());
    page->resize(700, 900);
    // The layout is settled by events, so positions are read only after a loop turn.
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->isWide());
    EXPECT_LT(page->grid()->mapTo(page, QPoint(0, 0)).y(), page->timeline()->mapTo(page, QPoint(0, 0)).y());
    EXPECT_EQ(page->legendLabels().size(), 6);
}

TEST_F(CalendarMonthPageTest, MachinesChangingInOneTurn_RebuildOnceOnTheNextTurn)
{
    build(true);
    // Lets the work started by build, including the partner load, settle first, so the count below
    // covers only the changes made by this test.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const int before = page->rebuilds();

    CalendarState loading;
    loading.status = CalendarViewStatus::loading;
    calendar->set(loading);
    CalendarState loaded;
    loaded.status = CalendarViewStatus::ready;
    loaded.events = {testing::event(u"e"_s, DateTime::local(2025, 6, 15, 9), DateTime::local(2025, 6, 15, 10))};
    // The loading state set just before is replaced within the same turn, so the page never needs
    // to build from it.
    calendar->set(loaded);
    HabitState habitState;
    habitState.habits = {Habit(HabitFields{.id = u"h"_s,
                                           .title = u"h"_s,
                                           .schedule = HabitSchedule(HabitSchedule::Fields{.weekdays = {7}}),
                                           .createdAt = DateTime::local(2025, 1, 1),
                                           .updatedAt = DateTime::local(2025, 1, 1)})};
    habits->set(habitState);
    repository->tasks = {task(u"t"_s, TaskStatus::planned, DateTime::local(2025, 6, 15, 11))};
    // The list is pushed by hand through the stored callback, as the real watch would do when
    // tasks change.
    repository->listener(repository->tasks);
    EXPECT_EQ(page->rebuilds(), before) << "nothing before the turn ends";
    QCoreApplication::processEvents();
    // Four pushes from three sources lead to a single rebuild.
    EXPECT_EQ(page->rebuilds(), before + 1);
    QStringList shown;
    for (const CalendarDayItem &item : page->timeline()->timeline().timed)
        shown << item.id;
    for (const CalendarDayItem &item : page->timeline()->timeline().unscheduled)
        shown << item.id;
    // The items come from two lists, so they are sorted to make the comparison independent of how
    // they were grouped. The habit has no reminder time, which is why the unscheduled list is read
    // as well.
    shown.sort();
    // 2025-06-15 is a Sunday.
    EXPECT_EQ(shown, (QStringList{u"event:e"_s, u"habit:h:2025-06-15T00:00:00.000"_s, u"task:t"_s}));
    // Another turn adds nothing, so the rebuild did not queue itself again.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->rebuilds(), before + 1);

    // The page's own change rebuilds at once and answers what a machine queued.
    calendar->set(loading);
    page->selectDate(DateTime::local(2025, 6, 14));
    // selectDate rebuilds without waiting for the loop. The rebuild queued by the holder is
    // covered by it, so the next turn must not raise the count to 3 above the start.
    EXPECT_EQ(page->rebuilds(), before + 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->rebuilds(), before + 2);

    // A rebuild queued for a page that is gone does not run.
    calendar->set(loaded);
    // Deleted while a rebuild is still queued. There is no expectation after it: the test passes
    // if the last loop turn does not touch the deleted page.
    delete page;
    page = nullptr;
    QCoreApplication::processEvents();
}

TEST_F(CalendarMonthPageTest, ShownWide_KeepsWhatItBuilt)
{
    build();
    // Taken right after build. Showing the page wide and then narrowing it turns the layout
    // around, but the count must stay the same.
    const int before = page->rebuilds();
    page->resize(1100, 900);
    page->show();
    QCoreApplication::processEvents();
    page->resize(700, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->rebuilds(), before) << "the layout's direction is no change of the items";
}

TEST_F(CalendarMonthPageTest, Education_LoadedAtStartAndAgainOnEachEducationChange)
{
    // Both must exist before build, which copies the pointers into the page's inputs.
    education = std::make_shared<CountedEducation>();
    bus = std::make_shared<EventBus>();
    build();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(education->loads, 1);
    bus->publish(EducationDataChangedEvent({.changeType = u"updated"_s, .entityId = u"c1"_s}));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(education->loads, 2);
    // The bus and the loader live on in the fixture, so a subscription that survived the page
    // would show up as a third load.
    delete page;
    page = nullptr;
    bus->publish(EducationDataChangedEvent({.changeType = u"updated"_s, .entityId = u"c1"_s}));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(education->loads, 2) << "leaving the page ends the subscription";
    bus->close();
}

} // namespace
} // namespace vevuvi
