#include "features/tasks/tasks_feature.h"

#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/repositories/task_repository_impl.h"
#include "features/tasks/domain/services/task_alarm_coordinator.h"
#include "features/tasks/domain/services/task_goal_links.h"
#include "features/tasks/domain/services/task_reminder_coordinator.h"
#include "features/tasks/domain/usecases/create_task.h"
#include "features/tasks/domain/usecases/get_tasks.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/task_samples.h"
#include "features/tasks/task_store_fixture.h"
#include "support/fake_notification_facility.h"
#include "support/fake_uuid_service.h"
#include "support/goal_doubles.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The core services and the least forms of goals, settings and alarms, as their own
// registrations leave them.
class TasksFeatureTest : public testing::TaskStoreFixture {
protected:
    void SetUp() override
    {
        TaskStoreFixture::SetUp();
        auto bus = std::make_shared<EventBus>();
        auto notifications = std::make_shared<LocalNotificationService>(facility, clock);
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<UuidService>(std::make_shared<testing::FakeUuidService>());
        container.registerSingleton<EventBus>(bus);
        container.registerSingleton<EventDispatcher>(std::make_shared<EventDispatcher>(bus));
        container.registerSingleton<NotificationScheduler>(
            std::make_shared<NotificationScheduler>(notifications, clock));
        container.registerLazySingleton<GoalRepository>(
            [] { return std::make_shared<testing::MemoryGoalRepository>(); });
        container.registerLazySingleton<TaskGoalLinks>([] {
            return std::make_shared<TaskGoalLinks>(
                TaskGoalLinks{.link = std::make_shared<testing::GoalMissingLinkTask>(),
                              .unlink = std::make_shared<testing::GoalMissingUnlinkTask>()});
        });
        container.registerLazySingleton<SettingsRepository>(
            [] { return std::make_shared<InMemorySettingsRepository>(); });
        container.registerLazySingleton<AlarmPlatformBridge>(
            [this, bus] { return std::make_shared<AlarmPlatformBridge>(bus, database, clock); });
        testing::waitFor(notifications->initialize());
    }

    void TearDown() override { container.reset(); }

    static int reminderId(const QString &taskId) { return NotificationScheduler::notificationId(u"task:"_s + taskId); }

    std::shared_ptr<testing::FakeNotificationFacility> facility = std::make_shared<testing::FakeNotificationFacility>();
    ServiceLocator container;
};

TEST_F(TasksFeatureTest, SecondCall_ChangesNothing)
{
    registerTasksFeature(container);
    const int count = container.registrationCount();
    registerTasksFeature(container);
    EXPECT_EQ(container.registrationCount(), count);
}

TEST_F(TasksFeatureTest, TwoBlocsAreDistinct_TheRepositoryIsOne)
{
    registerTasksFeature(container);
    const auto first = container.get<TaskBloc>();
    const auto second = container.get<TaskBloc>();
    EXPECT_NE(first, second);
    EXPECT_EQ(container.get<TaskRepository>(), container.get<TaskRepository>());
    EXPECT_EQ(first->dependencies().repository, second->dependencies().repository);
    first->close();
    second->close();
}

TEST_F(TasksFeatureTest, RepositoryRegisteredBefore_KeptAndUsedByUseCasesAndBloc)
{
    auto own = std::make_shared<TaskRepositoryImpl>(std::make_shared<VorrelTaskLocalDataSource>(database),
                                                    std::make_shared<DisabledTaskRemoteDataSource>(),
                                                    container.get<EventDispatcher>(), clock);
    container.registerSingleton<TaskRepository>(own);
    registerTasksFeature(container);
    EXPECT_EQ(container.get<TaskRepository>(), own);
    const auto bloc = container.get<TaskBloc>();
    EXPECT_EQ(bloc->dependencies().repository, own);
    const Task created = testing::waitFor(container.get<CreateTask>()->call({.title = u"Mine"_s}));
    EXPECT_TRUE(testing::waitFor(own->getTaskById(created.id())));
    bloc->close();
}

TEST_F(TasksFeatureTest, NothingBuiltWhileRegistering_ServicesOfLaterFeaturesFoundOnRequest)
{
    ServiceLocator bare;
    registerTasksFeature(bare); // nothing it needs is there yet
    EXPECT_TRUE(bare.isRegistered<TaskBloc>());
    EXPECT_THROW(bare.get<GetTasks>(), StateError);
    bare.reset();
}

TEST_F(TasksFeatureTest, BlocResolvesWithOnlyTheLeastForms_AndLoads)
{
    registerTasksFeature(container);
    const auto bloc = container.get<TaskBloc>();
    bloc->add(TaskStarted{});
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(bloc->state().status, TaskViewStatus::ready);
    bloc->close();
}

// A new day plans the task reminders again from the stored tasks: one that passed is gone,
// one stored meanwhile without being planned (as a sync writes it) is planned.
TEST_F(TasksFeatureTest, ANewDay_PlansTheTaskRemindersAgain)
{
    clock->setAutoAdvance(Duration(0));
    clock->setNow(DateTime::local(2024, 3, 20, 8, 0));
    registerTasksFeature(container);
    const std::shared_ptr<TaskRepository> tasks = container.get<TaskRepository>();
    const auto add = [&](const QString &id, const DateTime &at) {
        TaskFields f = testing::sampleFields(id, u"Title "_s + id);
        f.scheduledAt = at;
        f.reminder = {.enabled = true};
        testing::waitFor(tasks->createTask(Task(f)));
    };
    add(u"tonight"_s, DateTime::local(2024, 3, 20, 21, 0));
    add(u"later"_s, DateTime::local(2024, 3, 23, 9, 0));
    const AccountHook *hook = nullptr;
    for (const AccountHook &h : AccountHooks::of(container)->hooks()) {
        if (h.featureId == u"tasks"_s)
            hook = &h;
    }
    ASSERT_NE(hook, nullptr);
    ASSERT_TRUE(hook->reconcileReminders);
    ASSERT_TRUE(hook->dayChanged);
    testing::waitFor(hook->reconcileReminders());
    QList<int> ids = facility->scheduledIds();
    std::sort(ids.begin(), ids.end());
    QList<int> expected{reminderId(u"tonight"_s), reminderId(u"later"_s)};
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(ids, expected);

    add(u"synced"_s, DateTime::local(2024, 3, 22, 9, 0));
    clock->setNow(DateTime::local(2024, 3, 21, 0, 0, 1));
    testing::waitFor(hook->dayChanged(u"u1"_s));
    ids = facility->scheduledIds();
    std::sort(ids.begin(), ids.end());
    expected = {reminderId(u"later"_s), reminderId(u"synced"_s)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
}

} // namespace
} // namespace vevuvi
