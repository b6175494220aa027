/*
 * Registers the tasks and calendar features in a container and checks that they work together
 * there. The setup first supplies the services shared by the features: store, clock, ids, event
 * bus and notifications, with fakes for the ids and the notification facility. Each test then
 * registers tasks before calendar and resolves what it needs from the container.
 */
#include "features/calendar/calendar_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/uuid_service.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/calendar/domain/usecases/export_task_to_calendar.h"
#include "features/calendar/presentation/bloc/calendar_bloc.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/tasks_feature.h"
#include "support/event_pump.h"
#include "support/fake_notification_facility.h"
#include "support/fake_uuid_service.h"
#include "support/store_scope_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

class CalendarFeatureTest : public testing::StoreScopeFixture {
protected:
    void SetUp() override
    {
        // The store is started before the container hands out its database.
        initialize();
        auto bus = std::make_shared<EventBus>();
        auto notifications =
            std::make_shared<LocalNotificationService>(std::make_shared<testing::FakeNotificationFacility>(), clock);
        container.registerSingleton<AppDatabase>(database);
        container.registerSingleton<ClockService>(clock);
        container.registerSingleton<UuidService>(std::make_shared<testing::FakeUuidService>());
        // The dispatcher below is built on this same bus, so events sent through either reach the
        // same listeners.
        container.registerSingleton<EventBus>(bus);
        container.registerSingleton<EventDispatcher>(std::make_shared<EventDispatcher>(bus));
        container.registerSingleton<NotificationScheduler>(
            std::make_shared<NotificationScheduler>(notifications, clock));
    }
    void TearDown() override { container.reset(); }

    ServiceLocator container;
};

TEST_F(CalendarFeatureTest, Idempotent_DistinctBlocs_OneRepository)
{
    registerTasksFeature(container);
    registerCalendarFeature(container);
    // Counted after the first registration, so the repeated call must add nothing.
    const int count = container.registrationCount();
    registerCalendarFeature(container);
    EXPECT_EQ(container.registrationCount(), count);
    const auto first = container.get<CalendarBloc>();
    const auto second = container.get<CalendarBloc>();
    // A bloc holds the state of one screen and is closed by its user, so each request gives a new
    // one, while the repository is shared.
    EXPECT_NE(first, second);
    EXPECT_EQ(container.get<CalendarRepository>(), container.get<CalendarRepository>());
    first->add(CalendarStarted{});
    ASSERT_TRUE(testing::pumpUntil([&] { return first->state().status == CalendarViewStatus::ready; }));
    first->close();
    second->close();
}

TEST_F(CalendarFeatureTest, TaskExport_PutsAScheduledTaskOnTheCalendar)
{
    registerTasksFeature(container);
    registerCalendarFeature(container);
    TaskFields f;
    f.id = u"t"_s;
    f.title = u"Write"_s;
    f.scheduledAt = DateTime::local(2024, 3, 21, 9);
    f.estimatedDuration = 30min;
    f.createdAt = f.updatedAt = DateTime::utc(2024, 3, 1);
    // The export is given just an id and looks the task up, so the task must be stored first.
    testing::wait(container.get<TaskRepository>()->createTask(Task(f)));
    const CalendarEvent exported = testing::wait(container.get<ExportTaskToCalendar>()->call(u"t"_s));
    EXPECT_EQ(exported.source(), CalendarEventSource::task);
    EXPECT_EQ(exported.taskId(), u"t"_s);
    // The end is the start plus the estimate: 9:00 and 30 minutes give 9:30. Instants are
    // compared, so UTC or local form makes no difference.
    EXPECT_TRUE(exported.end().isAtSameMomentAs(DateTime::local(2024, 3, 21, 9, 30)));
    // Reading the event back shows that the export stored it and did not merely return it.
    EXPECT_TRUE(testing::wait(container.get<CalendarRepository>()->getEvent(exported.id())).has_value());
}

} // namespace
} // namespace vevuvi
