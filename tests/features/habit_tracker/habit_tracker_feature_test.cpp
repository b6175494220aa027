/*
 * Registers the habit feature in a service container that holds core services over a real store
 * and a fake notification facility, then uses what the registration left there. SetUp registers
 * the core services before a test adds features. The tests take blocs, the repository, the widget
 * action and the account hook back out of the container and run them. Reminders go through the
 * scheduler to the facility, where the tests read the planned times.
 */
#include "features/habit_tracker/habit_tracker_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/errors/app_exception.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/alarms/alarms_feature.h"
#include "features/goals/di/goals_feature.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/habit_tracker/habit_samples.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/home_widgets/domain/home_widget_action_performer.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "support/event_pump.h"
#include "support/fake_notification_facility.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// The core services only: goals, alarms and settings as their least forms leave them.
class HabitTrackerFeatureTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        initialize();
        // The container and the dispatcher get the same bus, so an event dispatched by one feature
        // can reach listeners on the registered bus.
        auto bus = std::make_shared<EventBus>();
        auto notifications = std::make_shared<LocalNotificationService>(facility, clock);
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<UuidService>(std::make_shared<testing::FakeUuidService>());
        container.registerSingleton<EventBus>(bus);
        container.registerSingleton<EventDispatcher>(std::make_shared<EventDispatcher>(bus));
        container.registerSingleton<NotificationScheduler>(
            std::make_shared<NotificationScheduler>(notifications, clock));
        // The scheduler works through this service, so it is started before a test can plan
        // anything.
        testing::waitFor(notifications->initialize());
    }

    // Releases the registered services while the fixture's own members, such as the facility,
    // still exist.
    void TearDown() override { container.reset(); }

    // The planned reminders of a habit, in time order.
    QList<DateTime> planned(const QString &habitId) const
    {
        QList<DateTime> times;
        for (const testing::FakeNotificationFacility::Scheduled &s : facility->scheduled) {
            // A payload that does not decode gives an empty result and is left out.
            const auto payload = NotificationPayload::tryDecode(s.notification.payload);
            if (payload && payload->entityId() == habitId)
                times.append(s.at);
        }
        // The facility's list is not taken to be in time order; the tests rely on first() and
        // last().
        std::sort(times.begin(), times.end(), [](const DateTime &a, const DateTime &b) { return a.isBefore(b); });
        return times;
    }

    // Null until the habit feature has registered its hook. The list is searched anew on each
    // call.
    const AccountHook *hook()
    {
        for (const AccountHook &h : AccountHooks::of(container)->hooks()) {
            if (h.featureId == u"habit_tracker"_s)
                return &h;
        }
        return nullptr;
    }

    std::shared_ptr<testing::FakeNotificationFacility> facility = std::make_shared<testing::FakeNotificationFacility>();
    ServiceLocator container;
};

TEST_F(HabitTrackerFeatureTest, SecondCall_ChangesNothing)
{
    registerHabitTrackerFeature(container);
    // The count is compared rather than the objects, so what this proves is that the second call
    // adds no registration.
    const int count = container.registrationCount();
    registerHabitTrackerFeature(container);
    EXPECT_EQ(container.registrationCount(), count);
}

TEST_F(HabitTrackerFeatureTest, TheWidgetsHabitCheck_IsOfferedForTheHabitsSwitch_AndChecksTheHabitToday)
{
    registerGoalsFeature(container);
    registerHabitTrackerFeature(container);
    const HomeWidgetActionPerformers::Entry *entry = homeWidgetActionPerformers(container)->find(u"complete_habit"_s);
    ASSERT_NE(entry, nullptr);
    // The widget switch is called "habits", while the account hook is filed under "habit_tracker";
    // the two ids are not interchangeable.
    EXPECT_EQ(entry->featureId, u"habits"_s);
    EXPECT_FALSE(entry->needsConfirmation);

    const std::shared_ptr<HabitRepository> habits = container.get<HabitRepository>();
    testing::waitFor(habits->createHabit(Habit(testing::habitFields(u"h1"_s))));
    const HomeWidgetActionResult done = testing::waitFor(
        entry->performer->perform({u"complete_habit"_s, u"h1"_s, u"u1"_s, u"habits"_s}, [] { return true; }));
    EXPECT_TRUE(done.performed);
    EXPECT_EQ(testing::waitFor(habits->getCompletions(u"h1"_s)).size(), 1);
}

TEST_F(HabitTrackerFeatureTest, DistinctBlocs_OneRepository_APreRegisteredOneKept)
{
    auto mine = std::make_shared<HabitRepositoryImpl>(std::make_shared<VorrelHabitLocalDataSource>(database),
                                                      std::make_shared<DisabledHabitRemoteDataSource>(),
                                                      container.get<EventDispatcher>(), clock);
    // Registered ahead of the feature: the feature must keep this repository and build its blocs
    // on it.
    container.registerSingleton<HabitRepository>(mine);
    registerGoalsFeature(container);
    registerHabitTrackerFeature(container);
    const auto first = container.get<HabitBloc>();
    const auto second = container.get<HabitBloc>();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->dependencies().repository, mine);
    EXPECT_EQ(second->dependencies().repository, mine);
    // Each get() made a new bloc, so the test closes both itself.
    first->close();
    second->close();
}

TEST_F(HabitTrackerFeatureTest, WithTheGoalsFeature_TheBlocReachesReady_AndALinkToAnUnknownGoalIsRefused)
{
    registerGoalsFeature(container);
    registerAlarmsFeature(container);
    registerHabitTrackerFeature(container);
    const auto bloc = container.get<HabitBloc>();
    // The same pointers as in the container show that the bloc shares one instance of each use
    // case with other users.
    EXPECT_EQ(bloc->dependencies().linkHabitToGoal, container.get<LinkHabitToGoal>());
    EXPECT_EQ(bloc->dependencies().unlinkHabitFromGoal, container.get<UnlinkHabitFromGoal>());
    bloc->add(HabitStarted{});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->state().status == HabitViewStatus::ready; }));
    // Nothing has been stored yet, so the lookup fails and the exception comes out through the
    // awaited task.
    EXPECT_THROW(testing::waitFor(container.get<LinkHabitToGoal>()->call(u"g"_s, u"h"_s, std::nullopt)),
                 NotFoundException);
    bloc->close();
}

// A daily habit's reminders are planned a fixed number of days ahead: each new day moves the
// planned days along, the day that passed out and the new last day in.
TEST_F(HabitTrackerFeatureTest, ANewDay_PlansTheHabitRemindersFromIt)
{
    clock->setAutoAdvance(Duration(0));
    // At 21:00 the 20:00 reminder of 20 March has passed, so the plan must begin on the 21st.
    clock->setNow(DateTime::local(2024, 3, 20, 21, 0));
    registerHabitTrackerFeature(container);
    HabitFields f = testing::habitFields(u"h1"_s);
    f.schedule = testing::weekly({1, 2, 3, 4, 5, 6, 7}, 20h);
    testing::waitFor(container.get<HabitRepository>()->createHabit(Habit(f)));
    ASSERT_NE(hook(), nullptr);
    ASSERT_TRUE(hook()->dayChanged);
    ASSERT_TRUE(hook()->reconcileReminders);
    testing::waitFor(hook()->reconcileReminders());
    // Taken from the scheduler, so the test follows a change of the planning span.
    const int count = NotificationScheduler::dailyHabitOccurrenceCount;
    ASSERT_EQ(planned(u"h1"_s).size(), count);
    EXPECT_EQ(planned(u"h1"_s).first(), DateTime::local(2024, 3, 21, 20, 0));

    // One second after midnight the 20:00 reminder of the same day is still ahead, so in both rows
    // the first planned day is the new day itself.
    const struct {
        DateTime now;
        DateTime first;
    } days[] = {
        {DateTime::local(2024, 3, 22, 0, 0, 1), DateTime::local(2024, 3, 22, 20, 0)},
        // Two days on (the computer slept through a midnight).
        {DateTime::local(2024, 3, 24, 0, 0, 1), DateTime::local(2024, 3, 24, 20, 0)},
    };
    for (const auto &day : days) {
        SCOPED_TRACE(day.now.toIso8601String().toStdString());
        clock->setNow(day.now);
        testing::waitFor(hook()->dayChanged(u"u1"_s));
        const QList<DateTime> times = planned(u"h1"_s);
        ASSERT_EQ(times.size(), count);
        EXPECT_EQ(times.first(), day.first);
        // The first day counts as one of the planned days, hence count - 1 steps: three days from
        // the 22nd would end on the 24th.
        EXPECT_EQ(times.last(), day.first.add(std::chrono::hours(24) * (count - 1)));
    }
}

} // namespace
} // namespace vevuvi
