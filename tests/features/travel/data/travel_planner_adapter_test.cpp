// Itinerary items mirrored as tasks and calendar events: what the mirrors hold, how they follow
// the item, and that a failing step leaves nothing this call made.
#include "features/travel/data/vevuvi_travel_planner_adapter.h"

#include "core/validators/task_validator.h"
#include "features/calendar/domain/entities/calendar_event.h"
#include "features/calendar/domain/repositories/calendar_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/usecases/create_task.h"
#include "support/fake_clock.h"
#include "support/fake_uuid_service.h"
#include "support/wait_for.h"

#include <QMap>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

// Keeps tasks in a map by id that tests read and change directly, for example to play a task
// deleted elsewhere. Create and update both insert, so saving an existing id replaces that task.
class KeptTasks final : public TaskRepository {
public:
    QMap<QString, Task> tasks;
    // The filter is ignored, so callers get everything stored.
    QCoro::Task<QList<Task>> getTasks(TaskFilter) override { co_return tasks.values(); }
    TaskWatch watchTasks(TaskFilter, TasksListener, ErrorListener) override { return {}; }
    QCoro::Task<std::optional<Task>> getTaskById(QString id) override
    {
        const auto it = tasks.constFind(id);
        co_return it == tasks.cend() ? std::nullopt : std::optional<Task>(*it);
    }
    QCoro::Task<Task> createTask(Task task) override
    {
        tasks.insert(task.id(), task);
        co_return task;
    }
    QCoro::Task<Task> updateTask(Task task) override
    {
        tasks.insert(task.id(), task);
        co_return task;
    }
    QCoro::Task<void> deleteTask(QString id) override
    {
        tasks.remove(id);
        co_return;
    }
    // Throws so that an unexpected call fails the test instead of passing unnoticed.
    QCoro::Task<Task> reorderKanbanTask(TaskStatus, QString, double) override { throw std::runtime_error("unused"); }
};

// The calendar counterpart of KeptTasks, with a switch that makes saving fail.
class KeptEvents final : public CalendarRepository {
public:
    QMap<QString, CalendarEvent> events;
    bool failSaves = false;
    QCoro::Task<QList<CalendarEvent>> getEvents(DateTime, DateTime) override { co_return events.values(); }
    WatchHandle watchEvents(DateTime, DateTime, EventsListener, ErrorListener) override { return {}; }
    QCoro::Task<std::optional<CalendarEvent>> getEvent(QString id) override
    {
        const auto it = events.constFind(id);
        co_return it == events.cend() ? std::nullopt : std::optional<CalendarEvent>(*it);
    }
    QCoro::Task<CalendarEvent> saveEvent(CalendarEvent event) override
    {
        // Checked before the insert, so a refused save leaves no event behind.
        if (failSaves)
            throw std::runtime_error("calendar closed");
        events.insert(event.id(), event);
        co_return event;
    }
    QCoro::Task<void> deleteEvent(QString id) override
    {
        events.remove(id);
        co_return;
    }
    QCoro::Task<QList<ExternalCalendarAccount>> getExternalAccounts() override { co_return {}; }
    QCoro::Task<void> removeAccount(QString) override { co_return; }
    QCoro::Task<CalendarSyncResult> syncExternalAccount(QString) override { throw std::runtime_error("unused"); }
};

class TravelPlannerAdapterTest : public ::testing::Test {
protected:
    TravelPlannerAdapterTest()
    {
        trip.id = u"t1"_s;
        trip.title = u"سفر شیراز"_s;
        trip.destination = u"شیراز"_s;
        item.id = u"i1"_s;
        item.tripId = u"t1"_s;
        item.title = u"حافظیه"_s;
        // The item runs from 10:00 to 12:00. Its planner and calendar flags stay at their
        // defaults, under which both a task and an event are made.
        item.startAt = DateTime::local(2025, 6, 15, 10);
        item.endAt = DateTime::local(2025, 6, 15, 12);
    }

    // Syncs and stores the links on the item, as the use cases do.
    TravelPlannerLink sync()
    {
        // Storing the returned links is what makes the next sync update the same mirrors instead
        // of making new ones. If syncLinks throws, the item keeps the links it had.
        const TravelPlannerLink link = wait(adapter.syncLinks(item, trip));
        item.linkedTaskId = link.taskId;
        item.linkedCalendarEventId = link.calendarEventId;
        return link;
    }

    // The id must be present, since the lookup is dereferenced unchecked. The result is a copy and
    // does not follow later syncs.
    Task taskAt(const QString &id) const { return *tasks->tasks.constFind(id); }
    CalendarEvent eventAt(const QString &id) const { return *calendar->events.constFind(id); }

    std::shared_ptr<KeptTasks> tasks = std::make_shared<KeptTasks>();
    std::shared_ptr<KeptEvents> calendar = std::make_shared<KeptEvents>();
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::utc(2025, 6, 1, 8));
    std::shared_ptr<testing::FakeUuidService> uuids = std::make_shared<testing::FakeUuidService>();
    // Has to stay below the stores, clock and id source: members are initialised in declaration
    // order, and this one takes their pointers. CreateTask and the adapter share one task store,
    // so the adapter can find and remove what the use case made.
    VevuviTravelPlannerAdapter adapter{
        std::make_shared<CreateTask>(tasks, uuids, clock, std::make_shared<TaskValidator>()), tasks, calendar, uuids,
        clock};
    Trip trip;
    TravelItineraryItem item;
};

TEST_F(TravelPlannerAdapterTest, ANewItemGetsATaggedTaskAndAnEventThatNamesIt)
{
    const TravelPlannerLink link = sync();
    // Both links are dereferenced below, so the test stops here if one is missing.
    ASSERT_TRUE(link.taskId && link.calendarEventId);
    const Task task = taskAt(*link.taskId);
    EXPECT_EQ(task.tags(), (QStringList{u"travel"_s, u"travel:t1"_s}));
    EXPECT_EQ(task.scheduledAt(), item.startAt);
    EXPECT_EQ(task.dueAt(), item.endAt);
    // The length is end minus start, 12:00 − 10:00 = 2 hours.
    EXPECT_EQ(task.estimatedDuration(), Duration(2h));
    EXPECT_EQ(task.description(), u"سفر: سفر شیراز\nمقصد: شیراز"_s);
    const CalendarEvent event = eventAt(*link.calendarEventId);
    EXPECT_EQ(event.source(), CalendarEventSource::task);
    // The event refers to the task made in the same call, which means the task's id has to be
    // known before the event is built.
    EXPECT_EQ(event.taskId(), link.taskId);
    EXPECT_EQ(event.description(), u"برنامه سفر «سفر شیراز»"_s);
    EXPECT_EQ(event.revision(), 1);

    // Editing twice raises the event's revision by one each time.
    item.title = u"باغ ارم"_s;
    // The first sync carries the new title and the second an unchanged item, yet both count: 1 + 2
    // = 3. The ids from the first link still find the records, so the mirrors were updated in
    // place.
    sync();
    sync();
    EXPECT_EQ(eventAt(*link.calendarEventId).revision(), 3);
    EXPECT_EQ(taskAt(*link.taskId).title(), u"باغ ارم"_s);
}

TEST_F(TravelPlannerAdapterTest, AnItemWithoutLengthGetsHalfAnHour)
{
    // Start and end are equal, so the length is zero and 30 minutes is used for both mirrors. The
    // event ends at 10:30 although the item itself still ends at 10:00.
    item.endAt = item.startAt;
    const TravelPlannerLink link = sync();
    EXPECT_EQ(taskAt(*link.taskId).estimatedDuration(), Duration(30min));
    EXPECT_EQ(eventAt(*link.calendarEventId).end(), DateTime::local(2025, 6, 15, 10, 30));
}

TEST_F(TravelPlannerAdapterTest, TheTaskFollowsCompletionAndTheFlags)
{
    sync();
    // Copied now, because a later sync may overwrite the link on the item.
    const QString firstTask = *item.linkedTaskId;
    item.isCompleted = true;
    sync();
    EXPECT_EQ(taskAt(firstTask).status(), TaskStatus::completed);
    // The completion time is set together with the status and cleared again when the item is
    // reopened.
    EXPECT_TRUE(taskAt(firstTask).completedAt());
    item.isCompleted = false;
    sync();
    EXPECT_EQ(taskAt(firstTask).status(), TaskStatus::planned);
    EXPECT_FALSE(taskAt(firstTask).completedAt());

    // A task deleted elsewhere comes back under a new id.
    tasks->tasks.remove(firstTask);
    // The item still carries the removed task's id. The adapter finds nothing under it and creates
    // a new task.
    sync();
    ASSERT_TRUE(item.linkedTaskId);
    EXPECT_NE(*item.linkedTaskId, firstTask);

    // Turning the planner flag off deletes the task and empties its link. The event stays but
    // becomes a local one without a task id, so it does not point at a deleted task.
    item.addToPlanner = false;
    const TravelPlannerLink local = sync();
    EXPECT_FALSE(local.taskId);
    EXPECT_TRUE(tasks->tasks.isEmpty());
    EXPECT_EQ(eventAt(*local.calendarEventId).source(), CalendarEventSource::local);
    EXPECT_FALSE(eventAt(*local.calendarEventId).taskId());

    // The calendar flag works the same way for the event, and with both flags off no mirror is
    // left.
    item.addToCalendar = false;
    EXPECT_FALSE(sync().calendarEventId);
    EXPECT_TRUE(calendar->events.isEmpty());
}

TEST_F(TravelPlannerAdapterTest, AFailingEventSaveTakesBackTheTaskOfTheSameCall)
{
    calendar->failSaves = true;
    // By the time the event save fails, the task has already been created; the adapter removes it
    // before the exception reaches the caller. The item gets no links, since sync() never reaches
    // its assignments.
    EXPECT_THROW(sync(), std::runtime_error);
    EXPECT_TRUE(tasks->tasks.isEmpty());
    EXPECT_TRUE(calendar->events.isEmpty());

    // Mirrors made before stay.
    calendar->failSaves = false;
    sync();
    calendar->failSaves = true;
    // This call updates existing mirrors and creates none, so the failure must not delete them.
    EXPECT_THROW(wait(adapter.syncLinks(item, trip)), std::runtime_error);
    EXPECT_EQ(tasks->tasks.size(), 1);
    EXPECT_EQ(calendar->events.size(), 1);

    // Saving is still set to fail, but deletion does not go through saveEvent and succeeds.
    wait(adapter.deleteLinks(item));
    EXPECT_TRUE(tasks->tasks.isEmpty());
    EXPECT_TRUE(calendar->events.isEmpty());
}

} // namespace
} // namespace vevuvi
