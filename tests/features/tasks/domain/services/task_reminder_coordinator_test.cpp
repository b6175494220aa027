/*
 * Runs the reminder coordinator against a fake notification facility and checks which reminders
 * stay scheduled after tasks, settings or time change. Tests write tasks through the fixture's
 * repository, while the coordinator reads the same data through a gated wrapper, so a read can be
 * held open while a write goes on. A run goes from settings and tasks through the scheduler and
 * the notification service to the facility, whose scheduled list and call log the tests read back.
 * The clock stands at 08:00 local time on 20 March 2024 unless a test moves it, and the expected
 * times are worked out from that.
 */
#include "features/tasks/domain/services/task_reminder_coordinator.h"

#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/shared_future.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "features/tasks/data/mappers/task_mapper.h"
#include "features/tasks/task_repository_fixture.h"
#include "features/tasks/task_samples.h"
#include "support/fake_notification_facility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeNotificationFacility;
using testing::sampleFields;
using testing::wait;

// Settings that can fail or hold a read until released.
class ScriptedSettings final : public SettingsRepository {
public:
    // Tests change this directly, and the next getSettings() call picks the change up.
    AppSettings settings;
    bool fail = false;

    QCoro::Task<AppSettings> getSettings() override
    {
        // The co_return below makes this body a coroutine, so the exception is kept in the task
        // and reaches the caller when it awaits the result, not at the call itself.
        if (fail)
            throw std::runtime_error("settings unreadable");
        const AppSettings copy = settings;
        co_return copy;
    }
    QCoro::Task<AppSettings> saveSettings(AppSettings next) override
    {
        settings = next;
        co_return next;
    }
};

// The real repository, whose task reads wait for a gate once one is set.
class GatedTaskRepository final : public TaskRepository {
public:
    explicit GatedTaskRepository(std::shared_ptr<TaskRepository> inner) : _inner(std::move(inner)) {}

    // Holds back one read only: the next getTasks() call takes the gate out, and later reads pass
    // freely until a test sets another one.
    std::optional<SharedFuture<void>> gate;

    QCoro::Task<QList<Task>> getTasks(TaskFilter filter = {}) override
    {
        // A local copy keeps the inner repository alive in the coroutine frame, even if this
        // wrapper goes away while the read is suspended.
        const std::shared_ptr<TaskRepository> inner = _inner;
        // The gate is taken before the first co_await, so an overlapping second read finds it
        // empty and does not wait on it too.
        const std::optional<SharedFuture<void>> held = std::exchange(gate, std::nullopt);
        // Reading comes before waiting on purpose: the caller gets the tasks as they were before
        // the gate opened, without any write made in between. Waiting first would return fresh
        // data, and the overlap test would no longer see a stale plan.
        QList<Task> tasks = co_await inner->getTasks(std::move(filter));
        if (held)
            co_await *held;
        co_return tasks;
    }
    TaskWatch watchTasks(TaskFilter filter, TasksListener onData, ErrorListener onError = {}) override
    {
        return _inner->watchTasks(std::move(filter), std::move(onData), std::move(onError));
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString id) override { return _inner->getTaskById(std::move(id)); }
    QCoro::Task<Task> createTask(Task task) override { return _inner->createTask(std::move(task)); }
    QCoro::Task<Task> updateTask(Task task) override { return _inner->updateTask(std::move(task)); }
    QCoro::Task<void> deleteTask(QString id) override { return _inner->deleteTask(std::move(id)); }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus status, QString taskId, double kanbanOrder) override
    {
        return _inner->reorderKanbanTask(status, std::move(taskId), kanbanOrder);
    }

private:
    std::shared_ptr<TaskRepository> _inner;
};

class TaskReminderCoordinatorTest : public testing::TaskRepositoryFixture {
protected:
    void SetUp() override
    {
        TaskRepositoryFixture::SetUp();
        // With no automatic advance, time moves only through setNow(), so the checks against "now"
        // do not depend on how often the clock is read.
        clock->setAutoAdvance(Duration(0));
        clock->setNow(DateTime::local(2024, 3, 20, 8, 0));
        wait(service->initialize());
        // The wrapper shares the fixture's repository, so a task stored through either one is seen
        // by both.
        gated = std::make_shared<GatedTaskRepository>(repository);
        coordinator = std::make_unique<TaskReminderCoordinator>(gated, settings, scheduler, clock);
    }

    // Stores a task through the ungated repository and returns the locally built value, not the
    // one createTask() gives back. The default reminder is on with no lead time, so a task at
    // 12:00 is reminded at 12:00.
    Task add(const QString &id, std::optional<DateTime> scheduledAt, TaskReminder reminder = {.enabled = true},
             TaskStatus status = TaskStatus::planned)
    {
        TaskFields f = sampleFields(id, u"Title "_s + id);
        f.scheduledAt = scheduledAt;
        f.reminder = reminder;
        f.status = status;
        Task task(f);
        wait(repository->createTask(task));
        return task;
    }

    // The id depends on the task id alone, so a test can look for the reminder of a task that is
    // already closed or deleted.
    static int reminderId(const QString &taskId) { return NotificationScheduler::notificationId(u"task:"_s + taskId); }

    // Gives the time held by the facility, or nullopt when no reminder is scheduled for the task;
    // tests use the empty result to prove a cancellation.
    std::optional<DateTime> scheduledAt(const QString &taskId) const
    {
        const FakeNotificationFacility::Scheduled *s = facility->findScheduled(reminderId(taskId));
        return s ? std::optional<DateTime>(s->at) : std::nullopt;
    }

    // Members are initialised in the order they are declared: the service needs the facility and
    // the scheduler needs the service, so these lines must keep their order.
    std::shared_ptr<FakeNotificationFacility> facility = std::make_shared<FakeNotificationFacility>();
    std::shared_ptr<LocalNotificationService> service = std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<NotificationScheduler> scheduler = std::make_shared<NotificationScheduler>(service, clock);
    std::shared_ptr<ScriptedSettings> settings = std::make_shared<ScriptedSettings>();
    // This and the coordinator are filled in SetUp(), where the repository is wrapped.
    std::shared_ptr<GatedTaskRepository> gated;
    std::unique_ptr<TaskReminderCoordinator> coordinator;
};

TEST_F(TaskReminderCoordinatorTest, SchedulesTimedAndDayRemindersAhead)
{
    // 10:00 less 30 minutes gives 09:30.
    add(u"timed"_s, DateTime::local(2024, 3, 20, 10, 0), {.enabled = true, .offsetMinutes = 30});
    // A date at midnight counts as a whole day, so the reminder uses the minute of the day: 540
    // gives 09:00 on the 21st.
    add(u"day"_s, DateTime::local(2024, 3, 21), {.enabled = true, .minuteOfDay = 540});
    // The slash and the space must be percent-encoded in the route, or the id would be split into
    // two path segments; the payload's entity id stays raw.
    add(u"a/b c"_s, DateTime::local(2024, 3, 20, 12, 0), {.enabled = true});
    wait(coordinator->reconcileAll());

    EXPECT_EQ(scheduledAt(u"timed"_s), DateTime::local(2024, 3, 20, 9, 30));
    EXPECT_EQ(scheduledAt(u"day"_s), DateTime::local(2024, 3, 21, 9, 0));
    const FakeNotificationFacility::Scheduled *timed = facility->findScheduled(reminderId(u"timed"_s));
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->notification.title, u"Title timed"_s);
    EXPECT_FALSE(timed->notification.body.isEmpty());
    const auto payload =
        NotificationPayload::tryDecode(facility->findScheduled(reminderId(u"a/b c"_s))->notification.payload);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->route(), u"/tasks/a%2Fb%20c"_s);
    EXPECT_EQ(payload->entityId(), u"a/b c"_s);

    // 09:45 lies after the 09:30 reminder but before the 10:00 task. The reminder time decides, so
    // the timed one must go even though its task is still ahead.
    clock->setNow(DateTime::local(2024, 3, 20, 9, 45));
    wait(coordinator->reconcileAll());
    EXPECT_FALSE(scheduledAt(u"timed"_s).has_value());
    EXPECT_TRUE(scheduledAt(u"day"_s).has_value());
}

TEST_F(TaskReminderCoordinatorTest, NoReminderForClosedOffOrUnscheduledTasks)
{
    // Noon is four hours ahead of the clock, so a task left out below is left out for its status,
    // its switch or its missing time, not for being late.
    const DateTime at = DateTime::local(2024, 3, 20, 12, 0);
    add(u"completed"_s, at, {.enabled = true}, TaskStatus::completed);
    add(u"cancelled"_s, at, {.enabled = true}, TaskStatus::cancelled);
    add(u"archived"_s, at, {.enabled = true}, TaskStatus::archived);
    add(u"off"_s, at, {.enabled = false});
    add(u"unscheduled"_s, std::nullopt, {.enabled = true});
    add(u"open"_s, at, {.enabled = true});
    wait(coordinator->reconcileAll());
    // Comparing the whole list also proves that nothing else was scheduled, which a lookup of
    // single ids would miss.
    EXPECT_EQ(facility->scheduledIds(), QList<int>{reminderId(u"open"_s)});
}

TEST_F(TaskReminderCoordinatorTest, OneTask_SchedulesThatTaskAlone_AndCancelsItWhenClosedOrGone)
{
    const DateTime at = DateTime::local(2024, 3, 20, 12, 0);
    const Task saved = add(u"saved"_s, at, {.enabled = true});
    add(u"other"_s, at, {.enabled = true});
    // The other task is just as eligible but must stay unscheduled until reconcileAll() runs
    // further down.
    wait(coordinator->reconcileTask(u"saved"_s));
    EXPECT_EQ(facility->scheduledIds(), QList<int>{reminderId(u"saved"_s)});

    // Moved later, then completed, then deleted: each re-plan touches this task only.
    wait(repository->updateTask(saved.copyWith(TaskPatch{.scheduledAt = DateTime::local(2024, 3, 20, 15, 0)})));
    wait(coordinator->reconcileTask(u"saved"_s));
    EXPECT_EQ(scheduledAt(u"saved"_s), DateTime::local(2024, 3, 20, 15, 0));
    wait(coordinator->reconcileAll());
    EXPECT_EQ(facility->scheduledIds().size(), 2);
    // The task is read again because `saved` still holds the 12:00 time; a copy made from it would
    // undo the move to 15:00.
    wait(repository->updateTask(
        (*wait(repository->getTaskById(u"saved"_s))).copyWith(TaskPatch{.status = TaskStatus::completed})));
    wait(coordinator->reconcileTask(u"saved"_s));
    EXPECT_EQ(facility->scheduledIds(), QList<int>{reminderId(u"other"_s)});
    wait(repository->deleteTask(u"other"_s));
    // The task no longer exists, so the coordinator has only the id to find and cancel the
    // reminder with.
    wait(coordinator->reconcileTask(u"other"_s));
    EXPECT_TRUE(facility->scheduledIds().isEmpty());
}

// One way to change a single task. The change may touch only the task named by taskId, since the
// test re-plans nothing else before it compares.
struct OneTaskChange {
    const char *name;
    QString taskId;
    std::function<void(TaskRepository &)> change;
};

class TaskReminderOneTaskTest : public TaskReminderCoordinatorTest,
                                public ::testing::WithParamInterface<OneTaskChange> {};

// After a change of one task, planning that task alone leaves what a full re-plan leaves.
TEST_P(TaskReminderOneTaskTest, PlansWhatAFullReplanPlans)
{
    // Starting plan: a at 11:45 on the 20th, b at 10:00 on the 21st (minute 600), and c stored but
    // switched off, which makes two reminders.
    add(u"a"_s, DateTime::local(2024, 3, 20, 12, 0), {.enabled = true, .offsetMinutes = 15});
    add(u"b"_s, DateTime::local(2024, 3, 21), {.enabled = true, .minuteOfDay = 600});
    add(u"c"_s, DateTime::local(2024, 3, 20, 18, 0), {.enabled = false});
    wait(coordinator->reconcileAll());
    ASSERT_EQ(facility->scheduledIds().size(), 2);

    GetParam().change(*repository);
    wait(coordinator->reconcileTask(GetParam().taskId));
    // The result must be captured before the full run, which would otherwise repair whatever the
    // single re-plan missed and hide the difference.
    const QStringList alone = facility->scheduledAsText();
    wait(coordinator->reconcileAll());
    EXPECT_EQ(alone, facility->scheduledAsText());
}

// Dereferences the lookup without a check, so the id must exist in the repository.
Task storedTask(TaskRepository &tasks, const QString &id)
{
    return *wait(tasks.getTaskById(id));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TaskReminderOneTaskTest,
    ::testing::Values(
        OneTaskChange{"add", u"n"_s,
                      [](TaskRepository &tasks) {
                          TaskFields f = sampleFields(u"n"_s, u"New"_s);
                          // 16:00 less 5 minutes gives a new reminder at 15:55.
                          f.scheduledAt = DateTime::local(2024, 3, 20, 16, 0);
                          f.reminder = {.enabled = true, .offsetMinutes = 5};
                          wait(tasks.createTask(Task(f)));
                      }},
        OneTaskChange{
            "edit time", u"a"_s,
            [](TaskRepository &tasks) {
                // The patch leaves the 15 minute lead alone, so the reminder moves from 11:45 on
                // the 20th to 08:45 on the 22nd.
                wait(tasks.updateTask(
                    storedTask(tasks, u"a"_s).copyWith(TaskPatch{.scheduledAt = DateTime::local(2024, 3, 22, 9, 0)})));
            }},
        OneTaskChange{
            "time moved behind now", u"a"_s,
            [](TaskRepository &tasks) {
                // 07:00 is an hour before the clock's 08:00, so the reminder planned for 11:45 has
                // to be cancelled and none takes its place.
                wait(tasks.updateTask(
                    storedTask(tasks, u"a"_s).copyWith(TaskPatch{.scheduledAt = DateTime::local(2024, 3, 20, 7, 0)})));
            }},
        OneTaskChange{"complete", u"a"_s,
                      [](TaskRepository &tasks) {
                          wait(tasks.updateTask(
                              storedTask(tasks, u"a"_s).copyWith(TaskPatch{.status = TaskStatus::completed})));
                      }},
        OneTaskChange{
            "reopen", u"b"_s,
            [](TaskRepository &tasks) {
                // Both writes happen before the re-plan, so the coordinator sees only the final
                // planned status. The second write starts from a fresh read, so it builds on the
                // stored result of the first.
                wait(tasks.updateTask(storedTask(tasks, u"b"_s).copyWith(TaskPatch{.status = TaskStatus::cancelled})));
                wait(tasks.updateTask(storedTask(tasks, u"b"_s).copyWith(TaskPatch{.status = TaskStatus::planned})));
            }},
        OneTaskChange{"delete", u"b"_s, [](TaskRepository &tasks) { wait(tasks.deleteTask(u"b"_s)); }},
        OneTaskChange{
            "disable reminder", u"a"_s,
            [](TaskRepository &tasks) {
                // The patch replaces the whole reminder value, so the 15 minute lead is dropped
                // along with the switch.
                wait(tasks.updateTask(
                    storedTask(tasks, u"a"_s).copyWith(TaskPatch{.reminder = TaskReminder{.enabled = false}})));
            }},
        OneTaskChange{
            "enable reminder", u"c"_s,
            [](TaskRepository &tasks) {
                // The default lead applies, so c gets a reminder at its own time, 18:00.
                wait(tasks.updateTask(
                    storedTask(tasks, u"c"_s).copyWith(TaskPatch{.reminder = TaskReminder{.enabled = true}})));
            }},
        OneTaskChange{"retitle", u"b"_s,
                      [](TaskRepository &tasks) {
                          wait(tasks.updateTask(storedTask(tasks, u"b"_s).copyWith(TaskPatch{.title = u"Renamed"_s})));
                      }}),
    [](const ::testing::TestParamInfo<OneTaskChange> &info) {
        // GoogleTest allows only letters, digits and underscores in parameter names, so "edit
        // time" becomes "edit_time". The results must also be unique within the suite.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(TaskReminderCoordinatorTest, SwitchedOffSettingsCancelEverything)
{
    add(u"open"_s, DateTime::local(2024, 3, 20, 12, 0));
    wait(coordinator->reconcileAll());
    ASSERT_EQ(facility->scheduledIds().size(), 1);
    // Each pair turns off one switch and leaves the other on, so either switch alone must be
    // enough to cancel.
    for (const NotificationPreferences preferences :
         {NotificationPreferences{.enabled = false, .taskReminders = true},
          NotificationPreferences{.enabled = true, .taskReminders = false}}) {
        // Default preferences bring the reminder back first. Without this the second round would
        // start from an empty list and pass without cancelling anything.
        settings->settings.notificationPreferences = {};
        wait(coordinator->reconcileAll());
        ASSERT_EQ(facility->scheduledIds().size(), 1);
        settings->settings.notificationPreferences = preferences;
        wait(coordinator->reconcileAll());
        EXPECT_TRUE(facility->scheduledIds().isEmpty());
    }
}

TEST_F(TaskReminderCoordinatorTest, ReschedulesOnceWhenNotPendingThenGoesOn)
{
    add(u"flaky"_s, DateTime::local(2024, 3, 20, 11, 0));
    add(u"lost"_s, DateTime::local(2024, 3, 20, 12, 0));
    add(u"plain"_s, DateTime::local(2024, 3, 20, 13, 0));
    // The number of times each notification is still to be dropped. Flaky vanishes once and
    // survives the second attempt; lost vanishes twice and is then given up.
    QHash<int, int> dropsLeft{{reminderId(u"flaky"_s), 1}, {reminderId(u"lost"_s), 2}};
    // The platform forgets a notification as it is asked for the pending list.
    facility->beforeEach = [&](const QString &operation, int) {
        if (operation != u"pendingNotificationRequests"_s)
            return;
        // Walks backwards because removeAt() shifts the later entries down, and a forward loop
        // would skip the one after each removal.
        for (qsizetype i = facility->scheduled.size() - 1; i >= 0; --i) {
            const int id = facility->scheduled.at(i).notification.id;
            // value() returns 0 for an id that is not in the hash and does not insert it, so plain
            // is left alone.
            if (dropsLeft.value(id) > 0) {
                --dropsLeft[id];
                facility->scheduled.removeAt(i);
            }
        }
    };
    wait(coordinator->reconcileAll());
    EXPECT_EQ(facility->calls.count(u"zonedSchedule:%1"_s.arg(reminderId(u"flaky"_s))), 2);
    // Two calls mean one first attempt and one retry. A third would show that the coordinator
    // keeps trying a notification the platform will not hold.
    EXPECT_EQ(facility->calls.count(u"zonedSchedule:%1"_s.arg(reminderId(u"lost"_s))), 2);
    // The plain task comes after the lost one in time and must still be scheduled, so a failed
    // retry may not end the run.
    EXPECT_EQ(facility->calls.count(u"zonedSchedule:%1"_s.arg(reminderId(u"plain"_s))), 1);
    EXPECT_TRUE(scheduledAt(u"flaky"_s).has_value());
    EXPECT_FALSE(scheduledAt(u"lost"_s).has_value());
    EXPECT_TRUE(scheduledAt(u"plain"_s).has_value());
}

TEST_F(TaskReminderCoordinatorTest, FailedReadsKeepEarlierReminders)
{
    add(u"open"_s, DateTime::local(2024, 3, 20, 12, 0));
    wait(coordinator->reconcileAll());
    ASSERT_EQ(facility->scheduledIds().size(), 1);

    settings->fail = true;
    // The run must end without throwing: wait() would pass the exception on and fail the test.
    // Unknown settings must not be treated as switched off, which would cancel the reminder.
    wait(coordinator->reconcileAll());
    EXPECT_EQ(facility->scheduledIds().size(), 1);
    settings->fail = false;

    // Starts from a valid model and alters only the title, then stores the raw map directly,
    // without going through createTask().
    ValueMap broken = TaskMapper::toModel(testing::sampleTask(u"broken"_s)).map();
    broken.insert(u"title"_s, u""_s);
    putRaw(u"broken"_s, broken);
    wait(coordinator->reconcileAll());
    EXPECT_EQ(facility->scheduledIds(), QList<int>{reminderId(u"open"_s)});
}

TEST_F(TaskReminderCoordinatorTest, OverlappingCallsRunOneAfterTheOther)
{
    const Task task = add(u"open"_s, DateTime::local(2024, 3, 20, 12, 0));
    // The copy given to the repository shares its state with this one, so completing it here
    // releases the held read.
    SharedFuture<void> gate;
    gated->gate = gate;
    // The first run has read the task as open and waits; the task is completed meanwhile.
    QCoro::Task<void> first = coordinator->reconcileAll();
    // This write uses the ungated repository, so it lands while the first run still holds its old
    // list.
    wait(repository->updateTask(task.copyWith({.status = TaskStatus::completed, .completedAt = clock->utcNow()})));
    // Both calls arrive while the first run is suspended, so they have to queue behind it.
    QCoro::Task<void> second = coordinator->reconcileAll();
    QCoro::Task<void> third = coordinator->reconcileAll();
    // The first run now goes on with its stale list and schedules noon; the run after it reads the
    // completed task and cancels that. Run side by side or in the other order, they could leave
    // the stale reminder behind.
    gate.complete();
    wait(first);
    wait(second);
    wait(third);
    EXPECT_TRUE(facility->scheduledIds().isEmpty());
    // The two later callers shared one more run.
    EXPECT_EQ(facility->calls.count(u"zonedSchedule:%1"_s.arg(reminderId(u"open"_s))), 1);

    // Once idle, a call runs at once again.
    add(u"next"_s, DateTime::local(2024, 3, 20, 12, 0));
    wait(coordinator->reconcileAll());
    EXPECT_EQ(facility->scheduledIds(), QList<int>{reminderId(u"next"_s)});
}

} // namespace
} // namespace vevuvi
