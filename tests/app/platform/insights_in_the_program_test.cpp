// The daily activity metrics of the running program: the configured container, a store in a
// temporary folder and a signed-in account, with the task, habit and focus machines of its scope.
#include "program_fixture.h"

#include "core/analytics/analytics_event.h"
#include "core/analytics/analytics_service.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/security/secure_storage_service.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/navigator_key.h"
#include "core/shell_contracts/recording_navigator.h"
#include "features/analytics/domain/repositories/analytics_repository.h"
#include "features/analytics/presentation/analytics_bloc.h"
#include "features/analytics/ui/analytics_recommendation_route.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/focus_timer/domain/focus_setup_arguments.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "support/event_pump.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::runLoop;

// Carries the store folder from InsightsRestartTest to the child process; InsightsChildTest skips
// itself when it is not set.
const char *const kFolderVariable = "VEVUVI_INSIGHTS_PROGRAM_FOLDER";

// The base of all the tests here, the child and restart ones included. Those two choose
// storeFolder before calling this SetUp, because it is the base setup that starts the program on
// that folder.
class InsightsInTheProgramTest : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"u1"_s));
    }

    // Local midnight of the fixture clock's day, worked out anew on each call, so it follows a
    // test that moves the clock.
    DateTime today() const
    {
        const DateTime now = clock->now().toLocal();
        return DateTime::local(now.year(), now.month(), now.day());
    }

    // A task created and completed through the task machine of the account's scope.
    void completeATask()
    {
        const std::shared_ptr<TaskBloc> tasks = scope->get<TaskBloc>();
        ASSERT_NE(tasks, nullptr);
        CreateTaskInput input;
        input.title = u"نوشتن گزارش"_s;
        tasks->add(TaskCreateRequested{input, std::nullopt, std::nullopt});
        // Waits for exactly one task, so this helper fits an account without tasks and can be
        // called once per test. A failed assertion leaves only the helper, not the calling test.
        ASSERT_TRUE(testing::pumpUntil([&] { return tasks->state().tasks.size() == 1; }));
        tasks->add(TaskCompleteRequested{tasks->state().tasks.first().id()});
        ASSERT_TRUE(testing::pumpUntil([&] { return tasks->state().completedTasks.size() == 1; }));
        // Gives the work that follows a completion, such as updating the day's metric, time to run
        // before the caller looks at the result.
        runLoop(20);
    }
};

TEST_F(InsightsInTheProgramTest, ATaskAHabitStepAndAFocusRecord_UpdateTodaysMetricAndOnlyItIsRead)
{
    // A usage event in the same box.
    const QString preferences = QString::fromUtf16(DatabaseBoxes::preferences);
    // Written straight to the box, past the service, which is why the service is told to reload
    // before it is asked to record. The record call has to return true, or the later check of the
    // box would prove nothing.
    container.get<AppDatabase>()->put(preferences, Value(u"analytics_collection_enabled"_s), Value(true));
    const std::shared_ptr<AnalyticsService> usage = container.get<AnalyticsService>();
    usage->reloadActiveScope();
    ASSERT_TRUE(usage->record(AnalyticsEvent(u"e1"_s, u"page_opened"_s, u"navigation"_s, clock->utcNow())));

    completeATask();

    const std::shared_ptr<HabitBloc> habits = scope->get<HabitBloc>();
    ASSERT_NE(habits, nullptr);
    habits->add(HabitStarted{});
    runLoop(40);
    CreateHabitInput habit;
    habit.title = u"مطالعه"_s;
    habit.unit = u"بار"_s;
    habits->add(HabitCreateRequested{habit, {}, std::nullopt});
    ASSERT_TRUE(testing::pumpUntil([&] { return habits->state().habits.size() == 1; }));
    // The completion needs the id the machine gave the habit, so it is sent only after the habit
    // is listed.
    habits->add(HabitCompleteRequested{habits->state().habits.first().id()});
    ASSERT_TRUE(testing::pumpUntil([&] { return !habits->state().completions.isEmpty(); }));
    runLoop(20);

    const std::shared_ptr<FocusBloc> focus = scope->get<FocusBloc>();
    ASSERT_NE(focus, nullptr);
    focus->add(FocusStarted{});
    runLoop(20);
    focus->add(FocusSessionStartRequested{});
    // The session must have begun before the clock moves, or the 25 minutes would not fall inside
    // it.
    ASSERT_TRUE(testing::pumpUntil([&] { return focus->state().activeSession.has_value(); }));
    // Moves the test clock instead of waiting, so the session is 25 minutes long at once; this is
    // the value focusMinutes is checked against.
    clock->setNow(clock->utcNow().add(25min));
    focus->add(FocusCompleteRequested{});
    ASSERT_TRUE(testing::pumpUntil([&] { return !focus->state().activeSession.has_value(); }));
    runLoop(20);

    const std::shared_ptr<AnalyticsRepository> analytics = container.get<AnalyticsRepository>();
    // The same day as start and end is a range of one day, so exactly one metric is expected.
    const QList<DailyMetric> metrics = analytics->getMetrics(today(), today());
    ASSERT_EQ(metrics.size(), 1);
    const DailyMetric &metric = metrics[0];
    EXPECT_TRUE(metric.date.isAtSameMomentAs(today()));
    EXPECT_EQ(metric.tasksCreated, 1);
    EXPECT_EQ(metric.tasksCompleted, 1);
    EXPECT_EQ(metric.habitCompletions, 1);
    EXPECT_EQ(metric.focusMinutes, 25);
    EXPECT_EQ(metric.focusSessions, 1);
    // Only a lower bound, so the test does not depend on the exact formula of the score.
    EXPECT_GT(metric.productivityScore, 5.0);
    EXPECT_TRUE(metric.updatedAt);
    // The usage event is in the box beside it, and never a metric.
    EXPECT_EQ(usage->readEvents().size(), 1);
    // A range reaching back 400 days still gives one metric, so the usage event stored in the same
    // box is not taken for another one.
    EXPECT_EQ(analytics->getMetrics(today().add(-std::chrono::hours(24 * 400)), today()).size(), 1);
}

// This week, today included, loaded through the account shell's insights machine.
std::shared_ptr<AnalyticsBloc> loadThisWeek(ShellScope &scope, const DateTime &today)
{
    const std::shared_ptr<AnalyticsBloc> bloc = scope.get<AnalyticsBloc>();
    // A missing machine and a load that does not finish both come back as null, so the callers
    // assert on the result before using it.
    if (!bloc)
        return nullptr;
    // Today and the six days before it make seven. The day number may fall to zero or below and is
    // expected to roll back: on 3 June it is -3, which is 28 May.
    bloc->add(AnalyticsRangeChanged{DateTime::local(today.year(), today.month(), today.day() - 6), today});
    if (!testing::pumpUntil([&] { return bloc->state().status == AnalyticsViewStatus::ready; }))
        return nullptr;
    return bloc;
}

TEST_F(InsightsInTheProgramTest, TheShellsInsightsMachine_LoadsTheWeekAndReloadsOnceAfterACompletedTask)
{
    const std::shared_ptr<AnalyticsBloc> bloc = loadThisWeek(*scope, today());
    ASSERT_NE(bloc, nullptr);
    // Asking the scope again gives the same object, so the test watches the machine the shell
    // itself uses.
    EXPECT_EQ(scope->get<AnalyticsBloc>(), bloc);
    ASSERT_TRUE(bloc->state().lifeOverview.has_value());
    EXPECT_EQ(bloc->state().lifeOverview->days.size(), 7);
    EXPECT_EQ(bloc->state().lifeOverview->days.back().date, today());
    ASSERT_TRUE(bloc->state().basicSummary.has_value());

    int loads = 0;
    // Connected after the first load, so the count covers only reloads caused by what follows.
    QObject::connect(bloc.get(), &StateMachineBase::changed, [&] {
        if (bloc->state().status == AnalyticsViewStatus::loading)
            ++loads;
    });
    completeATask();
    // The reload is held back for 180 ms on the test's timers. At 179 ms, even after the event
    // loop has run, none may have begun; the next millisecond releases it.
    timers->advance(179ms);
    runLoop(20);
    EXPECT_EQ(loads, 0);
    timers->advance(1ms);
    // Both conditions are needed: the status was ready before the reload, and a count of one alone
    // could be seen while it is still loading.
    ASSERT_TRUE(testing::pumpUntil([&] { return loads == 1 && bloc->state().status == AnalyticsViewStatus::ready; }));
    // Leaves room for a second reload to show itself. Creating and completing the task are two
    // changes, yet they must lead to one load.
    runLoop(20);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(bloc->state().lifeOverview->days.back().hasTaskData);
    EXPECT_EQ(bloc->state().basicSummary->days.back().tasksCompleted, 1);

    // The machine ends with the account's shell.
    scope.reset();
    // The test's own shared pointer keeps the machine alive after the scope is gone, so its state
    // can still be asked for.
    EXPECT_TRUE(bloc->isClosed());
}

TEST_F(InsightsInTheProgramTest, ACalendarEvent_ShowsAsCalendarMinutesOfItsDay)
{
    const std::shared_ptr<AnalyticsBloc> bloc = loadThisWeek(*scope, today());
    ASSERT_NE(bloc, nullptr);
    // Shows that the day starts without calendar data, so the 105 minutes below can come only from
    // the event.
    EXPECT_FALSE(bloc->state().lifeOverview->days.back().hasCalendarData);

    CalendarEventFields fields;
    fields.id = u"meeting"_s;
    fields.title = u"جلسه تیم"_s;
    fields.start = today().add(std::chrono::hours(9));
    // From 9:00 to 10:45 is 60 + 45 = 105 minutes.
    fields.end = today().add(std::chrono::hours(10) + 45min);
    fields.status = CalendarEventStatus::confirmed;
    fields.createdAt = fields.updatedAt = clock->utcNow();
    // The save is waited for before the refresh is sent, so the reload finds the event in the
    // store.
    testing::waitFor(container.get<CalendarRepository>()->saveEvent(CalendarEvent(std::move(fields))));
    bloc->add(AnalyticsRefreshRequested{});
    // The status is already ready from the first load, so waiting for it could end before the
    // refresh was handled. An empty queue shows that the request has been worked off.
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    ASSERT_EQ(bloc->state().status, AnalyticsViewStatus::ready);
    const LifeDailySnapshot &day = bloc->state().lifeOverview->days.back();
    EXPECT_TRUE(day.hasCalendarData);
    EXPECT_EQ(day.calendarMinutes, 105);
}

TEST_F(InsightsInTheProgramTest, AFocusRecommendation_OpensTheFocusScreenWithTwentyFiveMinutes)
{
    const std::shared_ptr<NavigationService> navigation = container.get<NavigationService>();
    testing::RecordingNavigator navigator;
    navigation->navigatorKey()->attach(&navigator);
    // The recommendation is built by hand, so this checks the step from a target to a route
    // without needing data that would produce one.
    openAnalyticsRecommendation(
        *navigation,
        {.id = u"continue-sleep-focus"_s, .actionLabel = u"شروع تمرکز"_s, .target = LifeRecommendationTarget::focus});
    ASSERT_TRUE(testing::pumpUntil([&] { return !navigator.calls.empty(); }));
    EXPECT_EQ(navigator.calls.back().path, u"/focus"_s);
    // The pointer form of any_cast gives null for another type instead of throwing, so wrong
    // arguments fail at the assertion.
    const auto *arguments = std::any_cast<FocusSetupArguments>(&navigator.calls.back().arguments);
    ASSERT_NE(arguments, nullptr);
    EXPECT_EQ(arguments->minutesPerSession, 25);
    // The navigator is a local of this test while the key belongs to the service, so it is
    // detached before it goes out of scope.
    navigation->navigatorKey()->detach(&navigator);
}

// Run by the test below in a child process: completes a task, says so with the secure storage
// it used, and runs until a termination signal ends it as the program ends.
class InsightsChildTest : public InsightsInTheProgramTest {
protected:
    void SetUp() override
    {
        storeFolder = qEnvironmentVariable(kFolderVariable);
        // In an ordinary run the variable is missing and the test is skipped before the program is
        // started; it does its work only when the restart test launches it.
        if (storeFolder.isEmpty())
            GTEST_SKIP() << "run by AMetricWrittenBeforeATerminationSignal_IsReadByTheNextStart";
        InsightsInTheProgramTest::SetUp();
    }
};

TEST_F(InsightsChildTest, Child)
{
    completeATask();
    // The metric must be readable before the parent is told to go on, or the signal could arrive
    // with nothing written.
    ASSERT_TRUE(container.get<AnalyticsRepository>()->getMetric(today()));
    // Does not return to the test in the normal course: it reports to the parent and keeps the
    // program running until the signal comes.
    testing::runUntilTerminated(*secrets);
}

// Runs two starts on one folder: the child process writes and is terminated, then this process
// starts the program on the same store. The order inside SetUp is the whole point of the fixture.
class InsightsRestartTest : public InsightsInTheProgramTest {
protected:
    void SetUp() override
    {
        // The child is named by its test name, so renaming InsightsChildTest or Child means
        // changing this text too. The macro stops this SetUp when the helper fails, since a fatal
        // failure inside a helper would otherwise end only the helper.
        ASSERT_NO_FATAL_FAILURE(
            testing::runChildUntilTerminated(u"InsightsChildTest.Child"_s, kFolderVariable, folder.path(), *secrets));
        storeFolder = folder.path();
        InsightsInTheProgramTest::SetUp();
    }

    // A member, not a local of SetUp, because QTemporaryDir removes the folder when it is
    // destroyed and the store is needed through the test.
    QTemporaryDir folder;
};

TEST_F(InsightsRestartTest, AMetricWrittenBeforeATerminationSignal_IsReadByTheNextStart)
{
    // Nothing is written in this process, so the metric can come only from the child. The lookup
    // is by day, so both processes' clocks have to give the same one.
    const std::optional<DailyMetric> metric = container.get<AnalyticsRepository>()->getMetric(today());
    ASSERT_TRUE(metric);
    EXPECT_EQ(metric->tasksCreated, 1);
    EXPECT_EQ(metric->tasksCompleted, 1);
}

} // namespace
} // namespace vevuvi
